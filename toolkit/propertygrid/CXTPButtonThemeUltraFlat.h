#pragma once
#include "toolkit/propertygrid/CXTPButtonTheme.h"

// Theme 2 and the base of the Office and Visual Studio looks: one-pixel
// frames, tinted hot, pushed and checked faces, and check and radio glyphs
// drawn by hand (a framed box with the check mark, smooth discs) unless the
// visual style draws them. The shadow colour is the normal border, the
// light edge the hot border.
class CXTPButtonThemeUltraFlat : public CXTPButtonTheme
{
public:
    CXTPButtonThemeUltraFlat();

    void DrawFace(CDC* pDC, CXTPButton* pButton) override;
    void RefreshMetrics(CXTPButton* pButton) override;
    void DrawCheckGlyph(CDC* pDC, CXTPButton* pButton) override;
    void DrawRadioGlyph(CDC* pDC, CXTPButton* pButton) override;
    void DrawGroupFrame(CDC* pDC, CXTPButton* pButton) override;

    CXTPPaintManagerColor m_crBackHilite;
    CXTPPaintManagerColor m_crBackPushed;
    CXTPPaintManagerColor m_crBackChecked;
    CXTPPaintManagerColor m_crBorderPushed;
    CXTPPaintManagerColor m_crTextPushed;
    CXTPPaintManagerColor m_crTextHilite;
    CXTPPaintManagerColor m_crMark; // -1: chosen by state
    BOOL m_bHotGlyphs = TRUE; // glyph backgrounds follow hot and pressed

protected:
    void GetGlyphColors(CXTPButton* pButton, BOOL bRadio, COLORREF& clrBorder, COLORREF& clrBack);
    COLORREF GetMarkColor(CXTPButton* pButton);
    // The frame (or header line nLineHeight high) of a group box in one colour.
    void DrawFlatGroupFrame(CDC* pDC, CXTPButton* pButton, COLORREF clr, int nLineHeight);
};
