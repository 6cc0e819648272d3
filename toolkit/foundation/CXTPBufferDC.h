#pragma once
#include <windows.h>
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"

// An off-screen buffer for flicker-free painting. Drawing goes through this
// object in the target's own coordinates (the buffer bitmap starts at the
// target's origin and reaches the rectangle's right and bottom edges); the
// destructor copies the rectangle to the target, so the target must still be
// valid then.
class CXTPBufferDC : public CDC
{
public:
    // Buffers the paint DC's update rectangle and clips to it.
    explicit CXTPBufferDC(CPaintDC& paintDC);
    CXTPBufferDC(HDC hDestDC, const CRect& rect);
    ~CXTPBufferDC() override;

    HDC GetDestDC() const { return m_hDestDC; }
    const CRect& GetRect() const { return m_rect; }

private:
    void CreateBuffer(int cx, int cy);

    HDC m_hDestDC;
    CBitmap m_bitmap;
    CRect m_rect;
    HGDIOBJ m_hOldBitmap = nullptr;
};
