#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPScrollBarPaintManager.h"

// The flat scroll bar of the Office 2013 themes: framed arrow buttons and a
// framed thumb on a flat back, coloured by state from the style's
// "Common.ScrollBar" section. The back follows the thumb's state.
class CXTPScrollBarThemeOffice2013 : public CXTPScrollBarPaintManager
{
public:
    enum { xtpStateNormal, xtpStatePressed, xtpStateSelected, xtpStateDisabled, xtpStateCount };
    enum {
        xtpColorBack,
        xtpColorScrollBack,
        xtpColorScrollArrow,
        xtpColorScrollBorder,
        xtpColorThumbBack,
        xtpColorThumbBorder,
        xtpColorCount
    };

    // The colours of one draw.
    struct SCROLLBARCOLORS
    {
        COLORREF clrBack = 0;
        COLORREF clrArrow1Back = 0;
        COLORREF clrArrow1Glyph = 0;
        COLORREF clrArrow1Border = 0;
        COLORREF clrThumbBack = 0;
        COLORREF clrThumbBorder = 0;
        COLORREF clrArrow2Back = 0;
        COLORREF clrArrow2Glyph = 0;
        COLORREF clrArrow2Border = 0;
    };

    CXTPScrollBarThemeOffice2013() = default;

    void PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll) override;
    void RefreshMetrics() override;
    void DrawBackgroundHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawBackgroundVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowButtonsHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowButtonsVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowGlyphsHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowGlyphsVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawThumbHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawThumbVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawSizeBox(CDC* pDC, CXTPScrollBase* pScroll, const CRect& rc) override;

    // Picks the colours of a draw from the hot and pressed part codes.
    virtual void SelectScrollBarColors(SCROLLBARCOLORS& colors, int nHot, int nPressed, BOOL bEnabled);

    CXTPPaintManagerColor m_arrColors[xtpStateCount][xtpColorCount];
    SCROLLBARCOLORS m_colors;

private:
    void DrawFramedBox(CDC* pDC, const CRect& rc, COLORREF clrBack, COLORREF clrBorder);
    void DrawArrows(CDC* pDC, const CParts& parts);
    void DrawThumb(CDC* pDC, const CParts& parts);
};
