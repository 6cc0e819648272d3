#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPFrameThemeModernUI.h"

// The frame of the Visual Studio 2012 command-bar themes: the flat frame
// with the "DAV_VAV_VS2012_STYLE" parts, wide caption buttons and a blue
// shadow that turns grey when the frame loses the activation.
class CXTPFrameThemeVisualStudio2012 : public CXTPFrameThemeModernUI
{
public:
    explicit CXTPFrameThemeVisualStudio2012(CXTPPaintManager* pPaintManager);

    CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) override;
    CSize GetCaptionButtonSize(int nId, HWND hwndFrame) override;
    CSize GetCaptionButtonSizeDefault() override;
    CXTPFrameShadow* CreateFrameShadow(HWND hwndFrame) override;
    void OnFrameActivate(BOOL bActive, HWND hwndFrame, CXTPFrameShadow* pShadow) override;
    LPCWSTR GetStyleResourceName() override { return L"DAV_VAV_VS2012_STYLE"; }

    // The caption colours of the loaded style, light grey where it sets none.
    virtual void RefreshCaptionColors();

protected:
    // The caption background, active and inactive, as the variant shows it
    // until a style says otherwise.
    void SetCaptionBackground(COLORREF clr);
};
