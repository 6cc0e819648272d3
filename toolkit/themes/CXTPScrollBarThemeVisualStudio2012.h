#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPScrollBarPaintManager.h"

// The flat scroll bar of the Visual Studio 2012 themes: arrow glyphs and a
// slim thumb on a flat back, without frames. A scroll base of style 9
// draws in the dark colours, others in the light ones.
class CXTPScrollBarThemeVisualStudio2012 : public CXTPScrollBarPaintManager
{
public:
    CXTPScrollBarThemeVisualStudio2012() = default;

    void PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll) override;
    void DrawBackgroundHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawBackgroundVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowButtonsHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowButtonsVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowGlyphsHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawArrowGlyphsVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawThumbHorz(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawThumbVert(CDC* pDC, CXTPScrollBase* pScroll, const CParts& parts) override;
    void DrawSizeBox(CDC* pDC, CXTPScrollBase* pScroll, const CRect& rc) override;

    // The colours of the next draw, chosen for its scroll base.
    virtual void SelectColors(const CXTPScrollBase* pScroll);

    int m_nPressed = 0;
    int m_nHot = 0;
    BOOL m_bEnabled = FALSE;
    int m_nThumbSize = 0;
    int m_nThumbOffset = 0;
    COLORREF m_clrBack = 0;
    COLORREF m_clrArrowDisabled = 0;
    COLORREF m_clrArrowNormal = 0;
    COLORREF m_clrArrowHot = 0;
    COLORREF m_clrArrowPressed = 0;
    COLORREF m_clrThumbNormal = 0;
    COLORREF m_clrThumbHot = 0;
    COLORREF m_clrThumbPressed = 0;

private:
    COLORREF GetArrowColor(int nPart) const;
    COLORREF GetThumbColor() const;
};
