#pragma once
#include <windows.h>
#include "platform/classlib/CPen.h"

// Selects a pen of its own into a DC for the length of a block.
class CXTPPenDC
{
public:
    CXTPPenDC(HDC hDC, COLORREF clr);
    CXTPPenDC(HDC hDC, int nStyle, int nWidth, COLORREF clr);
    virtual ~CXTPPenDC();

    CXTPPenDC(const CXTPPenDC&) = delete;
    CXTPPenDC& operator=(const CXTPPenDC&) = delete;

    // A pen of the same style and width in a new colour.
    void Color(COLORREF clr);
    COLORREF GetColor() const { return m_clr; }

private:
    void Create(int nStyle, int nWidth, COLORREF clr);
    void Release();

    CPen m_pen;
    HDC m_hDC;
    HGDIOBJ m_hOldPen = nullptr;
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_clr = 0;
};
