// CXTPCommandBars: popup menus tracked modally at a point, the frame's key
// pre-translation, Alt+letter access to the bars, moving the keyboard
// focus between bars and the keyboard cues that follow the Alt key.
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPKeyboardManager.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

namespace {

// These six bits have the values of the Windows TPM_ flags of the same meaning, so a caller can
// hand over flags meant for the system's own TrackPopupMenu.
constexpr UINT kTrackRecurse = 0x1;
constexpr UINT kTrackRightButton = 0x2;
constexpr UINT kTrackRightAlign = 0x8;
constexpr UINT kTrackBottomAlign = 0x20;
constexpr UINT kTrackNoNotify = 0x80;
constexpr UINT kTrackReturnCommand = 0x100;
constexpr UINT kKickIdle = 0x36A;

// Tells a context menu asked for by keyboard from one asked for by mouse: Windows sends
// WM_CONTEXTMENU with -1 in lParam for the keyboard. The cast keeps the low 32 bits, so the test
// also holds where LPARAM is 64 bits wide and -1 is sign-extended.
BOOL IsContextMenuKey()
{
    const MSG* pMsg = CWnd::GetCurrentMessage();
    return pMsg != nullptr && pMsg->message == WM_CONTEXTMENU && static_cast<DWORD>(pMsg->lParam) == 0xFFFFFFFF;
}

} // namespace

// ---- popup tracking -------------------------------------------------------------

int CXTPCommandBars::TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpExclude,
                                    CWnd* pWndOwner)
{
    if (pPopup == nullptr)
        return 0;
    CXTPCommandBars* pCommandBars = pPopup->GetCommandBars();
    if (pCommandBars != nullptr && IsContextMenuKey())
        pCommandBars->ShowKeyboardCues(TRUE);
    // The popup's site stands in for a missing window. It can still be null, which is why the
    // style test below checks the window and its handle first.
    if (pWnd == nullptr)
        pWnd = pPopup->GetSite();
    pPopup->SetOwner(pWnd);
    pPopup->SetNotifyWnd(pWndOwner != nullptr ? pWndOwner : pWnd);
    // A right-to-left or right-aligned window makes the popup open to the left of the point even
    // if the caller did not ask for it.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)))
        nFlags |= kTrackRightAlign;

    // Without kTrackReturnCommand the result is 1 for a popup that was shown. With it the popup
    // gets the address of this local, which starts at 0 so that a menu closed without a choice
    // returns 0.
    int nResult = 1;
    if (nFlags & kTrackReturnCommand) {
        nResult = 0;
        pPopup->SetReturnCmd(&nResult);
    }
    pPopup->SetRightButtonExecutes((nFlags & kTrackRightButton) != 0);
    pPopup->SetNoNotify((nFlags & kTrackNoNotify) != 0);
    pPopup->SetPopupFlags(((nFlags & kTrackRightAlign) ? CXTPPopupBar::davPopupLeft : 0) |
                          ((nFlags & kTrackBottomAlign) ? CXTPPopupBar::davPopupUp : CXTPPopupBar::davPopupDown));
    const BOOL bRecurse = (nFlags & kTrackRecurse) != 0;
    pPopup->SetRecursePopup(bRecurse);

    CXTPMouseManager* pMouseManager = DAVGetMouseManager();
    // A recursive popup opens while others are tracked: just the unlocked ones are closed, and the
    // lock stays on until this call ends. A plain popup instead ends the tracking in progress and
    // takes the mouse capture away from whichever window of this thread holds it.
    if (bRecurse) {
        pMouseManager->CloseUnlockedPopups();
        pMouseManager->LockTrackRecurse(TRUE);
    } else {
        pMouseManager->SendTrackLost();
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
    }
    pMouseManager->SetIgnoreLButtonUp(TRUE);

    // The modal loop runs arbitrary handlers that may drop their references to the popup. This one
    // keeps it alive until the clean-up below is finished.
    pPopup->InternalAddRef();
    // A popup shown again must not keep the exclusion of its last showing.
    const CRect rcExclude = lpExclude != nullptr ? CRect(*lpExclude) : CRect(0, 0, 0, 0);
    // Popup has to succeed before the loop starts. If it fails, the result becomes 0 in both
    // result modes, and the clean-up still runs.
    if (pPopup->Popup(x, y, &rcExclude))
        PumpTrackingLoop(pPopup);
    else
        nResult = 0;
    // The result lives on this stack and the windows may go: the popup
    // must not keep pointing at them.
    pPopup->SetReturnCmd(nullptr);
    pPopup->SetNotifyWnd(nullptr);
    pPopup->SetOwner(nullptr);
    // This comes after the last use of pPopup, since it may free the object.
    pPopup->InternalRelease();
    if (bRecurse)
        pMouseManager->LockTrackRecurse(FALSE);
    return nResult;
}

// Builds a temporary popup from a menu, then tracks it through the overload above. Returns 0 if
// the popup can't be created or the menu can't be loaded, otherwise that overload's result.
int CXTPCommandBars::TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpExclude,
                                    CWnd* pWndOwner, CXTPCommandBars* pCommandBars)
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
    if (pPopup == nullptr)
        return 0;
    // Owner and notify window are in place before LoadMenu runs. The other overload sets them
    // again and clears them when tracking ends.
    pPopup->SetOwner(pWnd);
    pPopup->SetNotifyWnd(pWndOwner != nullptr ? pWndOwner : pWnd);
    // With no command bars given, the popup takes the calling window as its site.
    if (pCommandBars == nullptr && pWnd != nullptr)
        pPopup->SetSite(pWnd);
    int nResult = 0;
    if (pPopup->LoadMenu(pMenu)) {
        if (pCommandBars != nullptr && IsContextMenuKey())
            pCommandBars->ShowKeyboardCues(TRUE);
        nResult = TrackPopupMenu(pPopup, nFlags, x, y, pWnd, lpExclude, pWndOwner);
    }
    // Gives up the reference that came with CreatePopupBar, on the path where LoadMenu failed as
    // well.
    pPopup->InternalRelease();
    return nResult;
}

// Runs a nested message loop until the bar leaves tracking mode, so the caller is blocked while
// its windows keep working. Whatever ends the menu does so by setting the bar's mode to
// davTrackingNone, which the loop tests before each message.
void CXTPCommandBars::PumpTrackingLoop(CXTPCommandBar* pBar)
{
    if (pBar == nullptr)
        return;
    CXTPMouseManager* pMouseManager = DAVGetMouseManager();
    pBar->InternalAddRef();
    while (pBar->GetTrackingMode() != CXTPCommandBar::davTrackingNone) {
        MSG msg;
        // The message is first looked at without being removed. PreviewTrackLost can then end the
        // menu while the press stays in the queue, for the loop that runs next to deliver.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        // A press outside the menus ends them and still reaches its target.
        if (pMouseManager->PreviewTrackLost(static_cast<CXTPCommandBar*>(pBar), &msg)) {
            pBar->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
            break;
        }
        // The queue can differ from what the first peek saw, so an empty result just starts the
        // next round.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (msg.message == WM_QUIT) {
            // The application's own loop must still see it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // PeekMessage also delivers messages sent from other threads, and their handlers may have
        // ended the tracking. The message already taken out is then posted back, to its window or,
        // if it has none, to this thread, so that it isn't lost.
        if (pBar->GetTrackingMode() == CXTPCommandBar::davTrackingNone) {
            if (msg.hwnd != nullptr)
                ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            else
                ::PostThreadMessageW(::GetCurrentThreadId(), msg.message, msg.wParam, msg.lParam);
            break;
        }
        // Idle kicks are dropped, and a message that pre-translation consumed must not be
        // dispatched a second time.
        if (msg.message == kKickIdle || AfxPreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    pBar->InternalRelease();
}

// ---- key pre-translation --------------------------------------------------------

BOOL CXTPCommandBars::PreTranslateFrameMessage(MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    CXTPMouseManager* pMouseManager = GetMouseManager();
    CXTPKeyboardManager* pKeyboardManager = GetKeyboardManager();
    // Read once at the start: the tests below use the state from before this message, even if
    // handling it opens or closes a popup.
    const BOOL bTracked = pMouseManager->GetTrackedCount() > 0;
    const UINT nMessage = pMsg->message;
    // Bit 29 of lParam is set while Alt is held. WM_SYSKEYDOWN also arrives with the bit clear
    // when no window has the keyboard focus, and such keys are no mnemonics. With a popup tracked
    // or the mouse locked, the key goes on to the steps below.
    if (nMessage == WM_SYSKEYDOWN && (pMsg->lParam & 0x20000000) && !pMouseManager->IsMouseLocked() && !bTracked &&
        m_pFrame != nullptr && CXTPDrawHelpers::IsTopParentActive(m_pFrame->GetSafeHwnd())) {
        const UINT nChar = static_cast<UINT>(pMsg->wParam);
        if (nChar == VK_MENU) {
            // Shown, not consumed: the system still sees the Alt key.
            ShowKeyboardCues(TRUE);
            return FALSE;
        }
        // GetKeyState is negative while the key is down, so with m_bShiftCancelsMnemonics set,
        // Alt+Shift+letter skips the bars and can still match a shortcut further down.
        if (nChar != 0 && !(m_bShiftCancelsMnemonics && ::GetKeyState(VK_SHIFT) < 0) && HandleMnemonicKey(nChar)) {
            // The default handling must still see a key go down while Alt
            // is held: otherwise it takes the coming Alt release for Alt
            // alone and sends the key menu, which closes the popup just
            // opened (Wine decides this from the messages it handled).
            if (pMsg->hwnd != nullptr)
                ::DefWindowProcW(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    // The release of any key, not just of Alt, hides the cues, provided no popup is tracked.
    if ((nMessage == WM_KEYUP || nMessage == WM_SYSKEYUP) && m_bKeyboardCuesFollowAlt && m_bKeyboardCuesVisible &&
        !bTracked)
        ShowKeyboardCues(FALSE);
    // While something is tracked, the release of a system key is passed to the hooks as if it were
    // WM_CONTEXTMENU. The message is consumed whatever the hooks answer, so the frame doesn't act
    // on it behind the menu.
    if ((nMessage == WM_CONTEXTMENU || nMessage == WM_SYSKEYUP) && bTracked) {
        pKeyboardManager->ProcessKeyboardHooks(WM_CONTEXTMENU, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    // The wheel goes to the keyboard hooks if there are any, and their answer decides whether the
    // message is consumed.
    if (nMessage == WM_MOUSEWHEEL) {
        if (pKeyboardManager->GetHookCount() > 0)
            return pKeyboardManager->ProcessKeyboardHooks(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
        return FALSE;
    }
    // The range runs from WM_KEYDOWN to WM_SYSDEADCHAR. Shortcuts come last: an Alt+letter taken
    // by HandleMnemonicKey has already returned, so a mnemonic on a bar wins over an accelerator
    // with the same keys.
    if (nMessage >= WM_KEYFIRST && nMessage <= WM_SYSDEADCHAR)
        return m_pShortcutManager->TranslateAccelerator(pMsg);
    return FALSE;
}

// ---- mnemonics ------------------------------------------------------------------

BOOL CXTPCommandBars::HandleMnemonicKey(UINT nChar)
{
    const int nUse = m_pOptions->keyboardCuesUse;
    if (nUse == CXTPCommandBarsOptions::davKeyboardCuesUseNone)
        return FALSE;
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9 && !m_pOptions->bUseNumpadMnemonics)
        return FALSE;
    // Keys that produce no character can't match a caption. Alt+F4 ends here, for example, and is
    // left to the shortcuts and the system.
    if (::MapVirtualKeyW(nChar, MAPVK_VK_TO_CHAR) == 0)
        return FALSE;
    // The bar to search is chosen in this order: one that is already tracked, the visible menu
    // bar, and, if cues are in use for all bars, the first visible bar.
    CXTPCommandBar* pBar = nullptr;
    for (int i = 0; i < GetCount() && pBar == nullptr; i++) {
        if (m_arrBars[i]->GetTrackingMode() != CXTPCommandBar::davTrackingNone)
            pBar = m_arrBars[i];
    }
    if (pBar == nullptr) {
        CXTPMenuBar* pMenuBar = GetMenuBar();
        if (pMenuBar != nullptr && pMenuBar->IsVisible())
            pBar = pMenuBar;
    }
    if (pBar == nullptr && (nUse & CXTPCommandBarsOptions::davKeyboardCuesUseAll)) {
        const int nIndex = GetNextVisibleBar(-1, 1);
        pBar = nIndex >= 0 ? GetAt(nIndex) : nullptr;
    }
    if (pBar == nullptr || !pBar->IsVisible())
        return FALSE;
    // The bar gets the key before captions are searched.
    if (pBar->HandleKeyMenu(nChar))
        return TRUE;
    BOOL bAmbiguous = FALSE;
    CXTPControl* pControl = FindMnemonicControl(pBar, nChar, bAmbiguous);
    if (pControl == nullptr)
        return FALSE;
    // The match may sit on another bar than the one the search began with, so from here on the
    // control's own bar is used. Open popups are closed unless that bar is already tracked.
    CXTPCommandBar* pControlBar = pControl->GetParent();
    if (pControlBar->GetTrackingMode() == CXTPCommandBar::davTrackingNone)
        ClosePopups();
    ShowKeyboardCues(TRUE);
    m_nKeyboardMode = 1;
    pControlBar->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
    // The selection is set even for an ambiguous key, because the next search starts behind it:
    // pressing the key again moves on to the next match. A single match is activated at once.
    pControlBar->SetSelected(pControl->GetIndex(), CXTPCommandBar::davSelectKeyboard);
    if (!bAmbiguous)
        pControl->OnUnderlineActivate();
    return TRUE;
}

// Walks the controls from the one after the selection until it is back at its start. A letter
// marked in the caption beats a plain first letter, wherever the two stand. Two marked matches
// make the key ambiguous and the nearer one is returned: with "&Save" and "&Send", S selects one
// and a second S the other.
CXTPControl* CXTPCommandBars::FindMnemonicControl(CXTPCommandBar* pBar, UINT nChar, BOOL& bAmbiguous)
{
    bAmbiguous = FALSE;
    if (pBar == nullptr)
        return nullptr;
    const BOOL bFirstLetters = !(m_pOptions->keyboardCuesUse & CXTPCommandBarsOptions::davKeyboardCuesUseNoFirstLetter);
    CXTPControl* pFirst = NextMnemonicCandidate(pBar->GetControls(), pBar->GetSelectedIndex());
    CXTPControl* pExplicit = nullptr;
    CXTPControl* pLetter = nullptr;
    BOOL bLetterTwice = FALSE;
    for (CXTPControl* pControl = pFirst; pControl != nullptr;) {
        const CString strText = pControl->IsCaptionVisible() ? pControl->GetCaption() : CString();
        if (!strText.IsEmpty() && pControl->GetEnabled() && pControl->GetRibbonGroup() == nullptr) {
            const int nPos = CXTPShortcutManager::FindMnemonicPos(strText);
            // A marker at the very end of the caption has no letter after it, so such a caption is
            // treated like one without a marker.
            if (nPos >= 0 && nPos + 1 < strText.GetLength()) {
                if (CXTPShortcutManager::IsMnemonicKey(strText[nPos + 1], nChar)) {
                    if (pExplicit != nullptr) {
                        bAmbiguous = TRUE;
                        return pExplicit;
                    }
                    pExplicit = pControl;
                }
            } else if (bFirstLetters && CXTPShortcutManager::IsMnemonicKey(strText[0], nChar)) {
                // First letters count just on a menu bar or on a bar being tracked. Otherwise Alt
                // and a letter would hit unmarked buttons on idle toolbars.
                CXTPCommandBar* pParent = pControl->GetParent();
                if (pParent != nullptr && (pParent->GetType() == CXTPCommandBar::xtpBarTypeMenuBar ||
                                           pParent->GetTrackingMode() != CXTPCommandBar::davTrackingNone)) {
                    if (pLetter == nullptr)
                        pLetter = pControl;
                    else
                        bLetterTwice = TRUE;
                }
            }
        }
        pControl = NextMnemonicCandidate(pControl->GetControls(), pControl->GetIndex());
        if (pControl == pFirst)
            break;
    }
    if (pExplicit != nullptr)
        return pExplicit;
    bAmbiguous = pLetter != nullptr && bLetterTwice;
    return pLetter;
}

// Returns the control that follows nStart, going on to other bars if cues are in use for all of
// them. An index that did not grow means the end was passed: with controls 0 to 3 and nStart 3,
// the next index is 0, and the search moves to the next bar.
CXTPControl* CXTPCommandBars::NextMnemonicCandidate(CXTPControls* pControls, int nStart)
{
    if (pControls == nullptr)
        return nullptr;
    const int nNext = pControls->GetNextIndex(nStart, 1);
    if ((m_pOptions->keyboardCuesUse & CXTPCommandBarsOptions::davKeyboardCuesUseAll) && nNext <= nStart) {
        // Wrapped: on to the next visible bar that has a navigable control.
        CXTPCommandBar* pStartBar = pControls->GetParent();
        int nBar = IndexOf(pStartBar);
        // GetCount bounds the steps. Bars without a navigable control are passed over.
        for (int nStep = 0; nStep < GetCount(); nStep++) {
            nBar = GetNextVisibleBar(nBar, 1);
            if (nBar == -1 || GetAt(nBar) == pStartBar)
                break;
            CXTPToolBar* pBar = GetAt(nBar);
            const int nFirst = pBar->GetControls()->GetNextIndex(-1, 1);
            if (nFirst != -1)
                return pBar->GetControl(nFirst);
        }
        // Back at the starting bar: the walk goes on through its own
        // controls, so a repeated key reaches the ones before the selection.
        return pControls->GetAt(pControls->GetNextIndex(-1, 1));
    }
    return pControls->GetAt(nNext);
}

// ---- keyboard focus among bars --------------------------------------------------

BOOL CXTPCommandBars::ActivateBar(CXTPCommandBar* pBar, int nDirection)
{
    if (pBar == nullptr)
        return FALSE;
    CXTPCommandBar* pTarget = pBar;
    // A direction of 1 or -1 moves to the neighbouring visible bar and fails if there is none.
    // Other values activate pBar itself.
    if (nDirection == 1 || nDirection == -1) {
        if (GetCount() < 2)
            return FALSE;
        const int nIndex = IndexOf(pBar);
        const int nNext = GetNextVisibleBar(nIndex, nDirection);
        if (nNext == -1 || nNext == nIndex)
            return FALSE;
        pTarget = GetAt(nNext);
    }
    ClosePopups();
    ShowKeyboardCues(TRUE);
    m_nKeyboardMode = 1;
    pTarget->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
    CXTPControls* pControls = pTarget->GetControls();
    const BOOL bMenuBar = pTarget->GetType() == CXTPCommandBar::xtpBarTypeMenuBar;
    int nFirst = pControls->GetNextIndex(-1, 1);
    // Disabled controls are skipped except on a menu bar. The index must keep growing: with
    // controls 0, 1 and 2 all disabled it runs 0, 1, 2 and back to 0, which ends the loop with -1,
    // so no control is selected.
    for (int nStart = nFirst; nFirst != -1 && !bMenuBar && !pControls->GetAt(nFirst)->GetEnabled();) {
        nFirst = pControls->GetNextIndex(nFirst, 1);
        if (nFirst == nStart || nFirst <= nStart)
            nFirst = -1;
    }
    pTarget->SetSelected(nFirst, CXTPCommandBar::davSelectForward);
    return TRUE;
}

// ---- tracking changes -----------------------------------------------------------

void CXTPCommandBars::OnTrackingModeChanged(CXTPCommandBar* /*pBar*/, int nMode)
{
    // When one of several tracked bars closes, the cues stay. They go once nothing is tracked any
    // more.
    if (nMode == CXTPCommandBar::davTrackingNone && m_bKeyboardCuesFollowAlt &&
        GetMouseManager()->GetTrackedCount() == 0)
        ShowKeyboardCues(FALSE);
    // The tips belong to the bar that was on top before the change. They are hidden first, then
    // the bar now tracked last is asked to show its own.
    if (m_nKeyboardMode > 0 && m_pOptions->bShowKeyboardTips) {
        HideKeyboardTips();
        CXTPMouseManager* pMouseManager = GetMouseManager();
        CXTPCommandBar* pLast = pMouseManager->GetTrackedAt(pMouseManager->GetTrackedCount() - 1);
        // The timer message is posted, not sent, so the popup handles it after the current mode
        // change has run to its end.
        if (pLast != nullptr && pLast->GetSafeHwnd() != nullptr && pLast->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) &&
            static_cast<CXTPPopupBar*>(pLast)->IsKeyboardTips())
            pLast->PostMessage(WM_TIMER, CXTPCommandBar::kKeyboardTipsTimer, 0);
    }
    m_pToolTipContext->CancelToolTips();
}
