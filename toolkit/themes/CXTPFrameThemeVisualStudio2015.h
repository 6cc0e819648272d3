#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPFrameThemeOffice2013.h"

// The frame of the Visual Studio 2015 command-bar theme: the Office 2013
// frame with edges on hot and pressed caption buttons, a shadow whose colour
// follows activation and an accent colour for the active border.
class CXTPFrameThemeVisualStudio2015 : public CXTPFrameThemeOffice2013
{
public:
    explicit CXTPFrameThemeVisualStudio2015(CXTPPaintManager* pPaintManager);

    // A maximised MDI child's top gives up 4 pixels.
    CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) override;
    void DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed, BOOL bActive) override;
    void RefreshMetrics() override;
    CXTPFrameShadow* CreateFrameShadow(HWND hwndFrame) override;
    void OnFrameActivate(BOOL bActive, HWND hwndFrame, CXTPFrameShadow* pShadow) override;

    // Overrides the style's active border colour; -1 goes back to it.
    virtual void SetAccentColor(COLORREF clr);

    COLORREF m_clrActiveShadow;
    COLORREF m_clrInactiveShadow;
};
