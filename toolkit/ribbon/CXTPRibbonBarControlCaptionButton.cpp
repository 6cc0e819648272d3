/*
 * Window buttons living as ordinary controls on the ribbon. The control id does double duty: it is
 * the system command posted on a click and it tells the frame paint manager which button to draw.
 */
#include "toolkit/ribbon/CXTPRibbonBarControlCaptionButton.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/themes/CXTPFramePaintManager.h"

IMPLEMENT_DYNAMIC(CXTPRibbonBarControlCaptionButton, CXTPControlButton)

CXTPRibbonBarControlCaptionButton::CXTPRibbonBarControlCaptionButton()
{
    SetTemporary(TRUE);
    // Caption buttons take no keyboard tip and no quick-access copy.
    SetFlags(0x1A);
}

void CXTPRibbonBarControlCaptionButton::OnExecute()
{
    CXTPCommandBar* pParent = GetParent();
    CWnd* pSite = pParent != nullptr ? pParent->GetSite() : nullptr;
    // Posted, not sent: a close command could otherwise destroy the bar while this control is
    // still executing.
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->PostMessage(WM_SYSCOMMAND, static_cast<WPARAM>(GetID()), 0);
}

void CXTPRibbonBarControlCaptionButton::Draw(CDC* pDC)
{
    CXTPCommandBar* pParent = GetParent();
    CXTPCommandBars* pCommandBars = pParent != nullptr ? pParent->GetCommandBars() : nullptr;
    CXTPCommandBarsFrameHook* pHook = pCommandBars != nullptr ? pCommandBars->GetFrameHook() : nullptr;
    if (pHook == nullptr)
        return;
    auto* pFrame = dynamic_cast<CXTPFramePaintManager*>(pHook->GetFramePaintManager());
    if (pFrame == nullptr)
        return;
    // The last argument combines both states, so an enabled button in an inactive frame is passed
    // on like a disabled one.
    pFrame->DrawCaptionButton(pDC, GetRect(), GetID(), GetSelected() != 0, GetPressed(),
                              GetEnabled() && pHook->IsFrameActive());
}
