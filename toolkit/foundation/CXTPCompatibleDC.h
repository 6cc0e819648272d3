#pragma once
#include <windows.h>
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CDC.h"

// A memory DC compatible with another DC (the screen when none is given)
// with one bitmap selected for its lifetime.
class CXTPCompatibleDC : public CDC
{
public:
    CXTPCompatibleDC(CDC* pDC, CBitmap* pBitmap);
    CXTPCompatibleDC(CDC* pDC, HBITMAP hBitmap);
    ~CXTPCompatibleDC() override;

private:
    void Init(CDC* pDC, HBITMAP hBitmap);

    HGDIOBJ m_hOldBitmap = nullptr;
};
