// CXTPCommandBar: its keyboard tips. The bar makes one tip per captioned
// control and, when it is a top-level bar, one per other visible toolbar;
// typed characters narrow the shown tips down to one.
#include "toolkit/commandbars/CXTPCommandBar.h"

#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

// Only makes the tips and hands them to the command bars, which keep them from then on. Hidden
// controls, galleries, controls flagged against keyboard use and those without a caption get none.
void CXTPCommandBar::CreateKeyboardTips()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (!pControl->IsVisible() || (pControl->GetFlags() & CXTPControl::davControlNoKeyboard) ||
            pControl->GetType() == CXTPControl::xtpControlGallery)
            continue;
        const CString strCaption = pControl->GetCaption();
        if (strCaption.IsEmpty())
            continue;
        // The anchor lies 12 units right of the left edge and 11 above the bottom, scaled for DPI:
        // at 96 DPI a control at (100, 0, 124, 22) gives (112, 11).
        const CRect rc = pControl->GetRect();
        auto* pTip = new CXTPCommandBarKeyboardTip(pCommandBars, pControl, strCaption,
                                                   CPoint(rc.left + pDpi->ScaleX(12), rc.bottom - pDpi->ScaleY(11)), 0,
                                                   pControl->GetEnabled() != 0);
        const CString strKeyboardTip = pControl->GetKeyboardTip();
        if (!strKeyboardTip.IsEmpty()) {
            pTip->m_strTip = strKeyboardTip;
            pTip->m_bExplicit = TRUE;
        }
        pCommandBars->AddKeyboardTip(pTip);
    }
    // Submenus and popups stop here, so tips for the other toolbars come only from a top-level
    // bar.
    if (GetParentCommandBar() != nullptr || m_barType == xtpBarTypePopup)
        return;
    for (int i = 0; i < pCommandBars->GetCount(); i++) {
        CXTPToolBar* pBar = pCommandBars->GetAt(i);
        if (pBar == nullptr || pBar == this || !pBar->IsVisible() || pBar->GetSafeHwnd() == nullptr)
            continue;
        CRect rcWindow;
        pBar->GetWindowRect(&rcWindow);
        pCommandBars->AddKeyboardTip(
            new CXTPCommandBarKeyboardTip(pCommandBars, pBar, pBar->GetTitle(), rcWindow.TopLeft(), 0, TRUE));
    }
}

// Takes one typed key. The typed count is also the index of the next letter to compare. With tips
// "A", "F1" and "F2", F raises the count to 1 and removes "A"; then 2 matches the last letter of
// "F2" and activates it.
void CXTPCommandBar::FilterKeyboardTips(UINT nChar)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    const int nTyped = pCommandBars->GetKeyboardTipsTyped();
    for (int i = 0; i < pCommandBars->GetKeyboardTipCount(); i++) {
        CXTPCommandBarKeyboardTip* pTip = pCommandBars->GetKeyboardTip(i);
        const CString strTip = pTip->m_strTip;
        if (strTip.GetLength() <= nTyped || !CXTPShortcutManager::IsMnemonicKey(strTip[nTyped], nChar))
            continue;
        // The first tip completed by the key wins, even when a longer tip begins with the same
        // letters. A disabled target only beeps, and the tips stay as they are.
        if (nTyped == strTip.GetLength() - 1) {
            if (pTip->m_bEnabled)
                OnKeyboardTip(pTip);
            else
                ::MessageBeep(0);
            return;
        }
        pCommandBars->SetKeyboardTipsTyped(nTyped + 1);
        const CString strPrefix = strTip.Left(nTyped + 1);
        // Runs backward so that a removal does not shift the indexes still to be visited.
        for (int j = pCommandBars->GetKeyboardTipCount() - 1; j >= 0; j--) {
            if (pCommandBars->GetKeyboardTip(j)->m_strTip.Left(nTyped + 1) != strPrefix)
                pCommandBars->RemoveKeyboardTip(j);
        }
        return;
    }
    // No tip goes on with this key. Shift and Ctrl pressed alone stay silent.
    if (nChar != VK_SHIFT && nChar != VK_CONTROL)
        ::MessageBeep(0);
}

// The run-time class of the target decides: a control is activated as if by its access key, a bar
// becomes the active one.
void CXTPCommandBar::OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip)
{
    CCmdTarget* pTarget = pTip != nullptr ? pTip->m_pTarget : nullptr;
    if (pTarget == nullptr)
        return;
    if (pTarget->IsKindOf(RUNTIME_CLASS(CXTPControl))) {
        static_cast<CXTPControl*>(pTarget)->OnUnderlineActivate();
    } else if (pTarget->IsKindOf(RUNTIME_CLASS(CXTPCommandBar))) {
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->ActivateBar(static_cast<CXTPCommandBar*>(pTarget));
    }
}
