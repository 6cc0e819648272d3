#pragma once
#include <windows.h>
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"

// Selects a font (and optionally a text colour) into a DC for the length of
// a block; the destructor puts back the font and the colour found before.
class CXTPFontDC
{
public:
    CXTPFontDC(CDC* pDC, CFont* pFont);
    CXTPFontDC(CDC* pDC, CFont* pFont, COLORREF clrTextColor);
    virtual ~CXTPFontDC();

    CXTPFontDC(const CXTPFontDC&) = delete;
    CXTPFontDC& operator=(const CXTPFontDC&) = delete;

    // Restores the previous font first, so the destructor always puts back
    // the font that was there before this object.
    void SetFont(CFont* pFont);
    // Sets the text colour; the first call remembers the DC's colour.
    void SetColor(COLORREF clrTextColor);
    void ReleaseFont();

private:
    CDC* m_pDC;
    CFont* m_pOldFont = nullptr;
    COLORREF m_clrOldTextColor = static_cast<COLORREF>(-1);
};
