#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPColorSetCaptionButton.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/themes/CXTPFrameThemeModernUI.h"

// The flat frame of the Office 2013 command-bar themes, drawn from the parts
// of the style archive "XAML_STYLE": a line under the caption, a close
// button coloured apart from the others, other button colours while the
// ribbon's backstage view covers the window, and a black shadow. Skinned
// frames stop using desktop composition once it exists.
class CXTPFrameThemeOffice2013 : public CXTPFrameThemeModernUI
{
public:
    explicit CXTPFrameThemeOffice2013(CXTPPaintManager* pPaintManager);

    // A maximised MDI child keeps the system caption height at its top.
    CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) override;
    void RefreshMetrics() override;
    void FillCaptionBackground(CDC* pDC, CRect rc, HWND hwndFrame, BOOL bActive) override;
    // Replaces any shadow the window had.
    CXTPFrameShadow* CreateFrameShadow(HWND hwndFrame) override;
    LPCWSTR GetStyleResourceName() override { return L"XAML_STYLE"; }

    CXTPPaintManagerColor m_clrCaptionBorder;
    CXTPColorSetCaptionButton m_csCloseActive;
    CXTPColorSetCaptionButton m_csCloseInactive;
    CXTPColorSetCaptionButton m_csCloseHot;
    CXTPColorSetCaptionButton m_csClosePressed;
    CXTPColorSetCaptionButton m_csBackstageCloseActive;
    CXTPColorSetCaptionButton m_csBackstageCloseInactive;
    CXTPColorSetCaptionButton m_csBackstageButtonInactive;
    CXTPColorSetCaptionButton m_csBackstageButtonActive;
    CXTPColorSetCaptionButton m_csBackstageButtonHot;
    CXTPColorSetCaptionButton m_csBackstageButtonPressed;

protected:
    // Pressed wins over hot, hot over active; the close button has sets of
    // its own, and the backstage view others, except for the close button's
    // hot and pressed states.
    CXTPColorSetCaptionButton* GetCaptionButtonColorSet(int nId, BOOL bHot, BOOL bPressed, BOOL bActive) override;
    // Drops the window's shadow and gives it a new one in the colour.
    static CXTPFrameShadow* ReplaceFrameShadow(HWND hwndFrame, COLORREF clr);
};
