#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPScrollBarPaintManager.h"

class CXTPResourceImage;

// The gallery-style scroll bar of the resource theme, drawn from the style's
// "CONTROLGALLERYSCROLL..." images: a light set, or a dark one for scroll
// bases of style 6. Nothing is drawn while no style INI is loaded, or when
// the style has no arrow glyphs or no background for the bar.
class CXTPScrollBarThemeResource : public CXTPScrollBarPaintManager
{
public:
    CXTPScrollBarThemeResource() = default;

    void PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll) override;
    void DrawBackgroundHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawBackgroundVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowButtonsHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowButtonsVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowGlyphsHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowGlyphsVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawTrackHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawTrackVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawThumbHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawThumbVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawSizeBox(CDC* pDC, CXTPScrollBase* pScroll, const CRect& rc) override;

    BOOL m_bLight = TRUE;
    int m_nPressed = 0;
    int m_nHot = 0;
    BOOL m_bEnabled = FALSE;
    int m_nThumbSize = 0;
    int m_nThumbOffset = 0;
    CRect m_rcGlyphCell{0, 0, 9, 9};
    CRect m_rcBar;
    CRect m_rcArrowUp; // vertical bars
    CRect m_rcArrowDown;
    CRect m_rcArrowLeft; // horizontal bars
    CRect m_rcArrowRight;
    CXTPResourceImage* m_pGlyphImage = nullptr;
    CXTPResourceImage* m_pBackgroundImage = nullptr;

private:
    void DrawBackground(CDC* pDC, CXTPScrollBase* pScroll, BOOL bVert);
    void DrawArrows(CDC* pDC, BOOL bVert);
    void DrawGlyphs(CDC* pDC, BOOL bVert);
    void DrawPages(CDC* pDC, const CParts& parts, BOOL bVert);
    void DrawThumb(CDC* pDC, const CParts& parts, BOOL bVert);
    // The arrow state: 3 pressed, 2 hot, 1 another part active, 0 idle.
    int GetArrowState(int nPart) const;
};
