#pragma once
#include <windows.h>
#include "platform/classlib/CBrush.h"

// Selects a solid brush of its own into a DC for the length of a block.
class CXTPBrushDC
{
public:
    CXTPBrushDC(HDC hDC, COLORREF clr);
    virtual ~CXTPBrushDC();

    CXTPBrushDC(const CXTPBrushDC&) = delete;
    CXTPBrushDC& operator=(const CXTPBrushDC&) = delete;

private:
    CBrush m_brush;
    HDC m_hDC;
    HGDIOBJ m_hOldBrush = nullptr;
};
