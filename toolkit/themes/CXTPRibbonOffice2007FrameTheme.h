#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPFramePaintManager.h"

class CXTPResourceImage;

// The frame theme of the resource-image command-bar themes: the frame of a
// skinned window painted from the loaded style set, in device pixels. The
// caption band, its buttons and glyphs, the bottom corners and the strips
// beside a status bar drawn in the frame are style images; the side and
// bottom borders are four colour columns from the style's "Window" section.
// The style key "FlatFrame" selects a flat border look.
class CXTPRibbonOffice2007FrameTheme : public CXTPFramePaintManager
{
public:
    enum { xtpBorderColorCount = 4 };

    explicit CXTPRibbonOffice2007FrameTheme(CXTPPaintManager* pPaintManager);
    ~CXTPRibbonOffice2007FrameTheme() override;

    CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) override;
    HRGN CreateFrameRegion(CXTPCommandBarsFrameHook* pHook, CSize sz) override;
    void DrawFrame(CDC* pDC, CXTPCommandBarsFrameHook* pHook) override;
    void DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed, BOOL bActive) override;
    void RefreshMetrics() override;

    // Border colours by column, 0 the outermost; the last also fills the
    // wide inner part of a side border.
    COLORREF m_clrBorderActive[xtpBorderColorCount];
    COLORREF m_clrBorderInactive[xtpBorderColorCount];

protected:
    static CXTPResourceImage* FindImage(LPCTSTR lpszName);
    void DrawCaptionBand(CDC* pDC, CXTPCommandBarsFrameHook* pHook, const CRect& rcWindow, int nBorder, BOOL bActive);
    void DrawRibbonCaptionEdges(CDC* pDC, CXTPCommandBarsFrameHook* pHook, const CRect& rcWindow, int nBorder,
                                BOOL bActive);
    void DrawStatusBarStrips(CDC* pDC, CXTPCommandBarsFrameHook* pHook, const CRect& rcStrip, int nBorder);
    void DrawBottomCorners(CDC* pDC, const CRect& rcWindow, BOOL bActive);
    void RefreshCaptionFont();
};
