#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPRibbonMarkupFrameTheme.h"

// The default frame theme of every command-bar paint manager, made on the
// first request for its frame painter: a 4-pixel frame with rounded top
// corners (and bottom ones beside a status bar drawn in the frame) in the
// system caption colours. Borders and caption fill with those colours so
// far; the rest (the style's drawn parts) comes with the themes subsystem.
class CXTPFrameThemeOffice2007System : public CXTPRibbonMarkupFrameTheme
{
public:
    explicit CXTPFrameThemeOffice2007System(CXTPPaintManager* pPaintManager);

    CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) override;
    HRGN CreateFrameRegion(CXTPCommandBarsFrameHook* pHook, CSize sz) override;
    void DrawFrameBorders(CDC* pDC, CXTPCommandBarsFrameHook* pHook) override;
    void DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed, BOOL bActive) override;
    void RefreshMetrics() override;
    // No drawn border parts yet: DrawFrameBorders fills the borders.
    CXTPMarkupThemePart* GetBorderPart(int /*nKind*/, BOOL /*bActive*/) override { return nullptr; }
};
