// CXTPCommandBar: tracking mode, selection and popups, key navigation and
// access keys, mouse hot tracking, the bar's timers and the customize-mode
// drop target.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBarAnimation.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlCustom.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/commandbars/CXTPKeyboardManager.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPScrollBase.h"

namespace {

// Accessibility: the focus moved to a child of the menu object.
constexpr DWORD kEventObjectFocus = 0x8005;
// The value of OBJID_MENU.
constexpr LONG kObjectMenu = -3;

// The top bit of the result is set while the key is down, which makes the value negative. The
// toggle bit alone gives 1 and does not count.
BOOL IsKeyDown(int nKey)
{
    return ::GetKeyState(nKey) < 0;
}

// The range test relies on the popup types standing next to each other in the enum; a type placed
// between the two limits would count as a popup here.
BOOL IsEnabledPopupControl(const CXTPControl* pControl)
{
    return pControl != nullptr && pControl->GetEnabled() && pControl->GetCommandBar() != nullptr &&
           pControl->GetType() >= CXTPControl::xtpControlPopup &&
           pControl->GetType() <= CXTPControl::xtpControlSplitButtonPopup;
}

// Holds one reference on a bar while a call may release it.
class CBarRef
{
public:
    // The bar must not be null.
    explicit CBarRef(CXTPCommandBar* pBar) : m_pBar(pBar) { m_pBar->InternalAddRef(); }
    ~CBarRef() { m_pBar->InternalRelease(); }
    // A copy would release the same reference a second time.
    CBarRef(const CBarRef&) = delete;
    CBarRef& operator=(const CBarRef&) = delete;

private:
    CXTPCommandBar* m_pBar;
};

} // namespace

// ---- access keys ----------------------------------------------------------------

WCHAR CXTPCommandBar::GetAccessKeyChar(const CString& strCaption, BOOL& bExplicit)
{
    // A marker counts only with a character after it: "&File" gives F as explicit, "File" gives F
    // as not explicit. A marker in last place is passed over for the first character, and an empty
    // caption gives 0.
    const int nPos = CXTPShortcutManager::FindMnemonicPos(strCaption);
    bExplicit = nPos >= 0 && nPos + 1 < strCaption.GetLength();
    if (bExplicit)
        return strCaption[nPos + 1];
    return strCaption.IsEmpty() ? 0 : strCaption[0];
}

// Goes once around the controls, starting after the selected one, and prefers marked access keys
// to first letters. For F, "Find", "&File" and "Format" give "&File" alone. "Find" and "Format"
// without it are ambiguous, and since the start moves with the selection, repeated presses walk
// through them. Returns -1 when nothing matches.
int CXTPCommandBar::FindAccessKey(UINT nChar, BOOL& bAmbiguous) const
{
    bAmbiguous = FALSE;
    int nAccess = -1;
    int nLetter = -1;
    BOOL bLetterTwice = FALSE;
    const int nFirst = m_pControls->GetNextIndex(m_nSelected, 1);
    for (int i = nFirst; i != -1;) {
        const CXTPControl* pControl = GetControl(i);
        const CString strCaption = pControl->GetCaption();
        if (pControl->GetEnabled() && !strCaption.IsEmpty()) {
            BOOL bExplicit = FALSE;
            const WCHAR ch = GetAccessKeyChar(strCaption, bExplicit);
            if (CXTPShortcutManager::IsMnemonicKey(ch, nChar)) {
                if (bExplicit) {
                    // A second marked match settles the result, so the search ends with the first
                    // one and the ambiguous flag.
                    if (nAccess != -1) {
                        bAmbiguous = TRUE;
                        return nAccess;
                    }
                    nAccess = i;
                } else if (nLetter == -1) {
                    nLetter = i;
                } else {
                    bLetterTwice = TRUE;
                }
            }
        }
        // Back at the start means each control was seen once; -1 means there is none to go to.
        i = m_pControls->GetNextIndex(i, 1);
        if (i == nFirst)
            break;
    }
    if (nAccess != -1)
        return nAccess;
    bAmbiguous = nLetter != -1 && bLetterTwice;
    return nLetter;
}

// ---- tracking mode --------------------------------------------------------------

BOOL CXTPCommandBar::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // A switch between two active modes, such as popup to keyboard, only stores the mode, since
    // the hooks and the caret are already set up. FALSE says that tracking neither began nor
    // ended.
    if ((m_bTracking != davTrackingNone && nMode != davTrackingNone) || nMode == m_bTracking) {
        m_bTracking = nMode;
        return FALSE;
    }
    // Stored before the site and the managers are called, so code they run sees the new mode.
    m_bTracking = nMode;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPMouseManager* pMouseManager = pCommandBars != nullptr ? pCommandBars->GetMouseManager() : DAVGetMouseManager();
    CXTPKeyboardManager* pKeyboardManager =
        pCommandBars != nullptr ? pCommandBars->GetKeyboardManager() : DAVGetKeyboardManager();
    CWnd* pSite = GetSite();
    if (nMode != davTrackingNone) {
        if (m_barType == xtpBarTypeMenuBar && pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
            pSite->SendMessage(DAV_WM_TRACKINGMENUBAR, reinterpret_cast<WPARAM>(this), 0);
        m_bMouseStartedTracking = !bSelectFirst && !bKeyboard;
        m_nSelectionKind = bKeyboard;
        // HideCaret adds up, so one hide must meet one ShowCaret. The window is remembered until
        // tracking ends, and while it is set the caret is not hidden again.
        if (m_bHideCaretWhileTracking && m_hwndFocus == nullptr) {
            m_hwndFocus = ::GetFocus();
            if (m_hwndFocus == nullptr && pSite != nullptr)
                m_hwndFocus = pSite->GetSafeHwnd();
            if (m_hwndFocus != nullptr)
                ::HideCaret(m_hwndFocus);
        }
        pMouseManager->SetTrack(this);
        pKeyboardManager->HookKeyboard(this);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        if (bSelectFirst)
            SetSelected(m_pControls->GetNextIndex(-1, 1), davSelectForward);
    } else {
        m_bMouseStartedTracking = 0;
        m_nSelectionKind = 0;
        pMouseManager->RemoveTrack(this);
        pKeyboardManager->UnhookKeyboard(this);
        // The mode is already none here, so the popup closes on a bar that no longer tracks.
        SetPopuped(-1, FALSE);
        // When tracking ends, bSelectFirst has another meaning: TRUE clears the selection, FALSE
        // leaves it.
        if (bSelectFirst)
            SetSelected(-1, 0);
        if (m_bHideCaretWhileTracking && m_hwndFocus != nullptr) {
            ::ShowCaret(m_hwndFocus);
            m_hwndFocus = nullptr;
        }
        Redraw(nullptr, TRUE);
        // Other bars may still be tracked, such as the parent of a closing submenu; the flag is
        // dropped only with the last one.
        if (pMouseManager->GetTrackedCount() == 0)
            pMouseManager->SetForceExpanded(FALSE);
        // A bar that holds the focus itself passes it to the next tab stop of its parent. The
        // branch below covers a thread left with no focus while its frame is active.
        if (m_hWnd != nullptr && ::GetFocus() == m_hWnd) {
            if (HWND hParent = ::GetParent(m_hWnd)) {
                if (HWND hNext = ::GetNextDlgTabItem(hParent, m_hWnd, FALSE))
                    ::SetFocus(hNext);
            }
        } else if (::GetFocus() == nullptr && pSite != nullptr && pSite->GetSafeHwnd() != nullptr &&
                   ::GetActiveWindow() == pSite->GetSafeHwnd()) {
            // Keys typed next belong to the frame's own window again.
            pSite->SetFocus();
        }
        m_bInputSuspended = 0;
    }
    if (pCommandBars != nullptr)
        pCommandBars->OnTrackingModeChanged(this, nMode);
    return TRUE;
}

// Moves the selection and returns TRUE if it changed. Without a window only the kind is stored and
// the index stays as it was.
BOOL CXTPCommandBar::SetSelected(int nSelected, int nKind)
{
    if (nSelected == m_nSelected)
        return FALSE;
    m_nSelectionKind = nKind;
    if (m_hWnd == nullptr)
        return FALSE;
    if (CXTPControl* pOld = GetControl(m_nSelected)) {
        // The point (-1, -1) lies outside the client area, so the old control hears that the mouse
        // has left before it loses the selection.
        pOld->OnMouseMove(CPoint(-1, -1));
        pOld->SetSelected(0);
    }
    m_nSelected = nSelected;
    if (nSelected == -1) {
        KillTimer(kHoverTimer);
        return TRUE;
    }
    // The old control is already unselected, so a bad index leaves the bar with no selection
    // instead of the old one.
    CXTPControl* pControl = GetControl(nSelected);
    if (pControl == nullptr) {
        m_nSelected = -1;
        return FALSE;
    }
    if (nKind == davSelectMouse) {
        pControl->SetSelected(1);
    } else {
        EnsureVisible(pControl);
        // The mouse gives the control state 1; any other kind gives at least 2, so even kind 0
        // would come through as 2.
        pControl->SetSelected(std::max(nKind, 2));
    }
    // Child ids in accessibility events start at 1, as 0 means the object itself; the control at
    // index 0 is reported as child 1.
    if (m_bTracking != davTrackingNone && m_hWnd != nullptr)
        ::NotifyWinEvent(kEventObjectFocus, m_hWnd, kObjectMenu, nSelected + 1);
    DAVGetMouseManager()->SetSelected(this);
    // Setting a timer that is already running restarts it, so the delay counts from the latest
    // change of control.
    if (nKind == davSelectMouse && m_bHoverTracking && m_hWnd != nullptr)
        SetTimer(kHoverTimer, kHoverDelay, nullptr);
    return TRUE;
}

// Closes the open popup, then opens that of nPopuped; -1 only closes. If the new one cannot open,
// the old one stays closed and the result is FALSE.
BOOL CXTPCommandBar::SetPopuped(int nPopuped, BOOL bKeyboard)
{
    if (nPopuped == m_nPopuped)
        return FALSE;
    if (m_nPopuped != -1) {
        CXTPControl* pOpen = GetControl(m_nPopuped);
        // Cleared before the control is told, so a nested call to close finds nothing open and
        // returns at once.
        m_nPopuped = -1;
        if (pOpen != nullptr)
            pOpen->OnSetPopup(FALSE);
    }
    if (nPopuped == -1)
        return TRUE;
    CXTPControl* pControl = GetControl(nPopuped);
    if (pControl == nullptr || !pControl->GetEnabled())
        return FALSE;
    m_nPopuped = nPopuped;
    SetTrackingMode(davTrackingPopup, FALSE, bKeyboard);
    SetSelected(nPopuped, bKeyboard);
    // The calls above send messages and notify other objects, and tracking may have ended
    // meanwhile. The selection and index are then taken back and no popup opens.
    if (m_bTracking == davTrackingNone) {
        SetSelected(-1, 0);
        m_nPopuped = -1;
        return FALSE;
    }
    // Opening a popup can run code that releases the bar; the reference keeps the members valid
    // for the lines after it.
    CBarRef ref(this);
    if (!pControl->OnSetPopup(TRUE)) {
        m_nPopuped = -1;
        return FALSE;
    }
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay && m_hWnd != nullptr)
        SetTimer(kExpandTimer, kExpandDelay, nullptr);
    return TRUE;
}

// ---- keys -----------------------------------------------------------------------

BOOL CXTPCommandBar::IsHorizontalForKeys() const
{
    // On these bars Left and Right step between controls while Up and Down open popups or change
    // rows. On the others the two pairs swap roles.
    return m_barPosition == xtpBarTop || m_barPosition == xtpBarBottom || m_barPosition == xtpBarFloating ||
           IsPopupToolBar();
}

// Moves to the row below or above, near the same left edge. From a control at left 50, a next row
// with lefts 0, 23, 46 and 69 gives 46, the last one not beyond 50. Going backward the row is read
// from its right end, and the last control not left of 50 wins. With a single row nothing moves,
// but the key still counts as handled.
BOOL CXTPCommandBar::NavigateRows(int nCode)
{
    const int nDirection = nCode == davNavForward ? 1 : -1;
    if (m_nSelected == -1) {
        SetSelected(m_pControls->GetNextIndex(-1, nDirection), davSelectForward);
        return TRUE;
    }
    const CXTPControl* pStart = GetControl(m_nSelected);
    const int nStartLeft = pStart->GetRect().left;
    const int nStartRow = pStart->GetRowRect().top;
    int nCandidate = -1;
    int nCandidateRow = 0;
    for (int i = m_pControls->GetNextIndex(m_nSelected, nDirection); i != -1 && i != m_nSelected;
         i = m_pControls->GetNextIndex(i, nDirection)) {
        const CXTPControl* pControl = GetControl(i);
        const CRect rcRow = pControl->GetRowRect();
        // Looks for the first control of another row; those with an empty row rectangle cannot
        // start one.
        if (nCandidate == -1) {
            if (!rcRow.IsRectEmpty() && rcRow.top != nStartRow) {
                nCandidate = i;
                nCandidateRow = rcRow.top;
            }
            continue;
        }
        // A third row begins here, so the candidate row has been read to its end.
        if (rcRow.top != nCandidateRow)
            break;
        const int nLeft = pControl->GetRect().left;
        if (nDirection > 0 ? nLeft <= nStartLeft : nLeft >= nStartLeft)
            nCandidate = i;
        else
            break;
    }
    if (nCandidate != -1)
        SetSelected(nCandidate, nDirection > 0 ? davSelectForward : davSelectBackward);
    return TRUE;
}

// Rewrites the code according to the bar and what is open, then acts on the result in the switch.
// FALSE means the bar had no use for the key.
BOOL CXTPCommandBar::ProcessNavigationKey(int nCode)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (nCode == davNavSystemMenu) {
        if (m_barType != xtpBarTypeMenuBar)
            return FALSE;
        if (pCommandBars != nullptr)
            pCommandBars->ClosePopups();
        else
            DAVGetMouseManager()->SendTrackLost();
        CWnd* pSite = GetSite();
        // Posted, not sent, so the window menu opens after this key has been dealt with. 32 is the
        // space character, as with Alt+Space.
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
            pSite->PostMessage(WM_SYSCOMMAND, SC_KEYMENU, 32);
        return TRUE;
    }
    if (nCode == davNavPrevHorz)
        nCode = davNavPrev;
    else if (nCode == davNavNextHorz)
        nCode = davNavNext;
    if ((nCode == davNavNext || nCode == davNavPrev) && pCommandBars != nullptr)
        pCommandBars->HideKeyboardTips();

    CXTPControl* pSelected = GetSelected();
    BOOL bRowStep = FALSE;
    // Beside an open popup, Next is refused and Previous turns into Back, which closes the popup.
    if (IsPopupToolBar() && pSelected != nullptr && pSelected->GetPopuped()) {
        if (nCode == davNavNext)
            return FALSE;
        if (nCode == davNavPrev)
            nCode = davNavBack;
        bRowStep = nCode == davNavBack || nCode == davNavForward;
    } else if (nCode == davNavBack) {
        // With nothing open, Back on an enabled popup control becomes Forward, so Up opens a menu
        // just as Down does. In a submenu that is not a popup toolbar it stays Back.
        if (m_nPopuped == -1) {
            if (pSelected != nullptr && (IsPopupToolBar() || GetParentCommandBar() == nullptr) &&
                IsEnabledPopupControl(pSelected))
                nCode = davNavForward;
            bRowStep = TRUE;
        }
    } else if (nCode == davNavForward) {
        bRowStep = TRUE;
    }
    // A row step happens only with no popup open and a selected control that cannot open one. Down
    // on a plain button therefore changes rows, while on a popup button it opens the popup.
    if (bRowStep && m_nPopuped == -1 && (IsPopupToolBar() || m_barPosition == xtpBarFloating)) {
        if (m_nSelected == -1 || !IsEnabledPopupControl(pSelected))
            return NavigateRows(nCode);
    }

    switch (nCode) {
    case davNavNext:
        SetSelected(m_pControls->GetNextIndex(m_nSelected, 1), davSelectForward);
        return TRUE;
    case davNavPrev:
        SetSelected(m_pControls->GetNextIndex(m_nSelected, -1), davSelectBackward);
        return TRUE;
    case davNavBack:
        // With a popup open, only that popup closes and the bar goes on in keyboard mode. With
        // none open the key is left unhandled.
        if (m_nPopuped == -1)
            return FALSE;
        SetPopuped(-1, FALSE);
        SetTrackingMode(davTrackingKeyboard, FALSE, FALSE);
        return TRUE;
    case davNavForward:
        if (pSelected == nullptr || m_nPopuped == m_nSelected || pSelected->GetCommandBar() == nullptr)
            return FALSE;
        // SetPopuped selects the same index again, which returns early and leaves the control's
        // state alone, so the keyboard state is set here first.
        pSelected->SetSelected(2);
        return SetPopuped(m_nSelected, FALSE);
    case davNavEscape:
        if (CXTPCommandBars* pCommandBars = GetCommandBars(); pCommandBars != nullptr) {
            // Deeper tip levels are left one at a time: at level 2 Escape shows level 1 again and
            // the bar stays in tracking.
            const int nLevel = pCommandBars->GetKeyboardTipsLevel(this);
            if (nLevel > 1) {
                pCommandBars->ShowKeyboardTips(this, nLevel - 1);
                return TRUE;
            }
        }
        // The parent returns to keyboard mode before this bar stops, so the keys go on one level
        // up. TRUE in the next call clears the selection here.
        if (CXTPCommandBar* pParent = GetParentCommandBar())
            pParent->SetTrackingMode(davTrackingKeyboard, FALSE, FALSE);
        SetTrackingMode(davTrackingNone, TRUE, FALSE);
        return TRUE;
    case davNavExecute:
        if (pSelected != nullptr) {
            pSelected->SetSelected(2);
            pSelected->OnClick(TRUE, CPoint(0, 0));
        }
        return TRUE;
    case davNavFirst:
        // Starting from -1, a step of 1 finds the first control that can be selected and a step of
        // -1 the last.
        SetSelected(m_pControls->GetNextIndex(-1, 1), davSelectForward);
        return TRUE;
    case davNavLast:
        SetSelected(m_pControls->GetNextIndex(-1, -1), davSelectBackward);
        return TRUE;
    default:
        return FALSE;
    }
}

// Answers 1 when the key is used up, 2 when it goes on to the window it was meant for, and 0 when
// navigation declined it. The tests run from the most specific owner to the bar: site, focused
// control, Tab, Enter and Escape, a child window with the focus, arrows, tips, access keys.
int CXTPCommandBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (IsCustomizeMode() || IsHelpMode())
        return 2;
    if (m_bInputSuspended)
        return 1;
    CWnd* pSite = GetSite();
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        // The handler may destroy the bar, so a reference is held across the message. A release
        // that returns 0 was the last one, and no member may be touched after it. The site gets
        // the address of nChar and can replace the key for all that follows.
        InternalAddRef();
        pSite->SendMessage(DAV_WM_TOOLBARKEYDOWN, reinterpret_cast<WPARAM>(&nChar), reinterpret_cast<LPARAM>(this));
        if (InternalRelease() == 0)
            return 1;
    }
    CXTPControl* pSelected = GetSelected();
    // The focused control comes before the bar; any answer other than 1 or 2 leaves the key to the
    // code below.
    if (pSelected != nullptr && pSelected->IsFocused()) {
        const int nAnswer = pSelected->OnHookKeyDown(nChar, lParam);
        if (nAnswer == 1 || nAnswer == 2)
            return nAnswer;
    }
    // The calls above may have destroyed the window while the object lives on.
    if (m_hWnd == nullptr)
        return 1;
    // A shortcut typed at a menu bar whose menu Escape closed is not the
    // bar's: the bar lets go and the key goes on to the frame.
    if (m_barType == xtpBarTypeMenuBar && m_nPopuped == -1 && IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU) &&
        nChar != VK_CONTROL && nChar != VK_SHIFT && nChar != VK_TAB) {
        SetTrackingMode(davTrackingNone, TRUE, FALSE);
        return 2;
    }
    CXTPCommandBars* pCommandBars = GetCommandBars();
    switch (nChar) {
    case VK_TAB: {
        // Tab inside a hosted window belongs to that window.
        if (pSelected != nullptr && pSelected->IsKindOf(RUNTIME_CLASS(CXTPControlCustom))) {
            HWND hHosted = static_cast<CXTPControlCustom*>(pSelected)->GetControlHwnd();
            HWND hFocus = ::GetFocus();
            if (hHosted != nullptr && hFocus != nullptr && (hFocus == hHosted || ::IsChild(hHosted, hFocus)))
                return 2;
        }
        CXTPCommandBar* pTop = GetTopLevelBar();
        // Ctrl+Tab goes to the next toolbar and Ctrl+Shift+Tab to the previous one. If no bar is
        // activated, Tab steps inside this bar instead.
        if (IsKeyDown(VK_CONTROL) && pCommandBars != nullptr && pTop->IsKindOf(RUNTIME_CLASS(CXTPToolBar)) &&
            pCommandBars->ActivateBar(pTop, IsKeyDown(VK_SHIFT) ? -1 : 1))
            return 1;
        ProcessNavigationKey(IsKeyDown(VK_SHIFT) ? davNavPrev : davNavNext);
        // The selection may have moved, so the control is fetched anew and takes the focus if it
        // can.
        if (CXTPControl* pNew = GetSelected(); pNew != nullptr && pNew->IsFocusable())
            pNew->SetFocused(TRUE);
        return 1;
    }
    case VK_RETURN:
        return ProcessNavigationKey(davNavExecute) ? 1 : 0;
    case VK_ESCAPE:
        return ProcessNavigationKey(davNavEscape) ? 1 : 0;
    case VK_SPACE:
        // Only a menu bar opens the window menu; on other bars Space goes on and is tried as an
        // access key.
        if (ProcessNavigationKey(davNavSystemMenu))
            return 1;
        break;
    default:
        break;
    }
    // Typing in a child window, such as an edit box, stays with that window. The test stands after
    // Tab, Enter and Escape, so the bar still gets those three.
    if (nChar != VK_SPACE && ::IsChild(m_hWnd, ::GetFocus()))
        return 2;
    const BOOL bHorizontal = IsHorizontalForKeys();
    const BOOL bRTL = IsLayoutRTL();
    switch (nChar) {
    case VK_END:
        return ProcessNavigationKey(davNavLast) ? 1 : 0;
    case VK_HOME:
        return ProcessNavigationKey(davNavFirst) ? 1 : 0;
    case VK_LEFT:
        // A right-to-left layout swaps the two sides: Left means previous on a normal horizontal
        // bar and next on a mirrored one. On a vertical bar it means Back, or Forward when
        // mirrored.
        return ProcessNavigationKey(bHorizontal ? (bRTL ? davNavNextHorz : davNavPrevHorz)
                                                : (bRTL ? davNavForward : davNavBack))
                   ? 1
                   : 0;
    case VK_RIGHT:
        return ProcessNavigationKey(bHorizontal ? (bRTL ? davNavPrevHorz : davNavNextHorz)
                                                : (bRTL ? davNavBack : davNavForward))
                   ? 1
                   : 0;
    case VK_UP:
        return ProcessNavigationKey(bHorizontal ? davNavBack : davNavPrev) ? 1 : 0;
    case VK_DOWN:
        return ProcessNavigationKey(bHorizontal ? davNavForward : davNavNext) ? 1 : 0;
    default:
        break;
    }
    // Keys that make no character, such as F5, are swallowed without a beep.
    if (nChar == 0 || ::MapVirtualKeyW(nChar, MAPVK_VK_TO_CHAR) == 0)
        return 1;
    // While tips are shown, letters narrow them down and never reach the access keys below.
    if (pCommandBars != nullptr && pCommandBars->GetKeyboardTipCount() > 0 && !IsKeyDown(VK_CONTROL)) {
        FilterKeyboardTips(nChar);
        return 1;
    }
    if (IsKindOf(RUNTIME_CLASS(CXTPToolBar)) && pCommandBars != nullptr && pCommandBars->HandleMnemonicKey(nChar))
        return 1;
    if (!IsKeyDown(VK_CONTROL)) {
        BOOL bAmbiguous = FALSE;
        const int nFound = FindAccessKey(nChar, bAmbiguous);
        if (nFound != -1) {
            // An ambiguous letter only selects, so the next press can move on to the following
            // match; a single match is also activated.
            SetSelected(nFound, davSelectForward);
            if (!bAmbiguous) {
                if (CXTPControl* pControl = GetControl(nFound))
                    pControl->OnUnderlineActivate();
            }
            return 1;
        }
    }
    if (nChar != VK_SHIFT && nChar != VK_CONTROL)
        ::MessageBeep(0);
    return 1;
}

int CXTPCommandBar::OnHookMessage(HWND /*hWnd*/, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& /*lResult*/)
{
    if (m_bTracking == davTrackingNone)
        return 0;
    // A key handler may change or destroy the bar, so its answer is returned with nothing done
    // after it.
    if (nMessage == WM_KEYDOWN)
        return OnHookKeyDown(static_cast<UINT>(wParam), lParam);
    if (nMessage == WM_MOUSEWHEEL) {
        CXTPControl* pSelected = GetSelected();
        if (pSelected != nullptr && pSelected->IsFocused()) {
            // The delta and the coordinates are signed: on a monitor left of the main one, a low
            // word of 0xFFF6 means -10, not 65526.
            pSelected->OnHookMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                                        CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
            return 1;
        }
        const HWND hFocus = ::GetFocus();
        // The wheel goes on to a child window of the bar that has the focus; otherwise it is
        // swallowed so that nothing behind the bar scrolls.
        return m_hWnd != nullptr && hFocus != m_hWnd && ::IsChild(m_hWnd, hFocus) ? 2 : 1;
    }
    return 0;
}

// ---- captured control -----------------------------------------------------------

void CXTPCommandBar::SetCapturedControl(CXTPControl* pControl)
{
    // Releasing first keeps locks and unlocks paired: changing the capture from one control to
    // another unlocks once and locks once. Null just releases.
    ReleaseCapturedControl();
    m_pCapturedControl = pControl;
    if (pControl != nullptr)
        DAVGetMouseManager()->LockMouseMove();
}

void CXTPCommandBar::ReleaseCapturedControl()
{
    // Without a capture no lock was taken here, so none may be given back.
    if (m_pCapturedControl == nullptr)
        return;
    m_pCapturedControl = nullptr;
    DAVGetMouseManager()->UnlockMouseMove();
}

// ---- mouse ----------------------------------------------------------------------

void CXTPCommandBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (m_hWnd == nullptr)
        return;
    CXTPMouseManager* pMouseManager = DAVGetMouseManager();
    if (pMouseManager->IsTrackedLock(this))
        return;
    // Hovering does nothing in an inactive top-level window, unless the bar is tracking or is a
    // popup.
    if (m_bTracking == davTrackingNone && !IsPopupBar() && !CXTPDrawHelpers::IsTopParentActive(m_hWnd))
        return;
    CXTPControl* pHit = HitTestControl(point);
    // While the mouse is locked only the captured control reacts. Off the control it keeps state
    // 1, over it the move is handled as usual. A lock without a captured control blocks all moves.
    if (IsMouseLocked()) {
        if (m_pCapturedControl == nullptr)
            return;
        if (pHit != m_pCapturedControl) {
            m_pCapturedControl->SetSelected(1);
        } else {
            pMouseManager->TrackMouseLeave(m_hWnd);
            pHit->OnMouseMove(point);
            SetSelected(pHit->GetIndex(), davSelectMouse);
        }
        return;
    }
    if (IsCustomizeMode()) {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        CXTPControl* pDrag = pCommandBars != nullptr ? pCommandBars->GetDragControl() : nullptr;
        // In customize mode nothing is highlighted; only the drag control of this bar may change
        // the cursor.
        if (pDrag != nullptr && pDrag->GetParent() == this) {
            if (HCURSOR hCursor = pDrag->GetCustomizeCursor(point))
                ::SetCursor(hCursor);
        }
        return;
    }
    // With a popup open and no hover tracking, moving over other controls must not shift the
    // selection away from the open one.
    if (m_nPopuped != -1 && !m_bHoverTracking)
        return;
    int nTarget = -1;
    if (pHit != nullptr) {
        // A leave message comes once per request, so it is asked for again on each move over a
        // control.
        pMouseManager->TrackMouseLeave(m_hWnd);
        pHit->OnMouseMove(point);
        nTarget = pHit->GetIndex();
    } else if ((m_bTracking != davTrackingNone && !IsPopupBar()) || m_nPopuped != -1 || m_nSelectionKind != 0) {
        nTarget = m_nSelected;
    }
    SetSelected(nTarget, davSelectMouse);
}

void CXTPCommandBar::OnMouseLeave()
{
    // A tracking bar keeps its selection when the mouse leaves, except for a popup with nothing
    // open, which drops the highlight.
    const BOOL bKeep =
        IsMouseLocked() || m_bInputSuspended || (m_bTracking != davTrackingNone && !(IsPopupBar() && m_nPopuped == -1));
    if (!bKeep)
        SetSelected(-1, davSelectMouse);
}

void CXTPCommandBar::OnNcMouseMove(UINT /*nHitTest*/, CPoint /*point*/)
{
    // The border and caption hold no controls, so moving onto them counts as leaving.
    OnMouseLeave();
    Default();
}

void CXTPCommandBar::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    CXTPControl* pHit = HitTestControl(point);
    if (IsPopupToolBar() && m_nPopuped != -1 && GetControl(m_nPopuped) != pHit) {
        // Read before SetPopuped, which resets m_nPopuped to -1.
        const BOOL bWasSelected = m_nPopuped == m_nSelected;
        SetPopuped(-1, FALSE);
        if (bWasSelected)
            SetSelected(-1, davSelectMouse);
    }
    if (pHit == nullptr) {
        Default();
        return;
    }
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!IsCustomizeMode() && IsKindOf(RUNTIME_CLASS(CXTPToolBar)) && IsKeyDown(VK_MENU) &&
        pHit->IsCustomizeMovable() && pCommandBars != nullptr && pCommandBars->IsCustomizable() &&
        pCommandBars->GetCommandBarsOptions()->bAltDragCustomization) {
        // Alt+drag moves a button without opening the customize dialog.
        pCommandBars->SetQuickCustomizeMode(TRUE);
        // The popup and the selection go before the drag, since the controls may change places
        // during it.
        SetPopuped(-1, FALSE);
        SetSelected(-1, davSelectMouse);
        pHit->OnCustomizeMouseDown(point);
        // Quick mode lasts only for the call above. It is off again before the frame is laid out
        // and the popups close.
        pCommandBars->SetQuickCustomizeMode(FALSE);
        pCommandBars->RecalcFrameLayout(FALSE);
        pCommandBars->ClosePopups();
        return;
    }
    pHit->OnLButtonDown(point);
}

void CXTPCommandBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (IsCustomizeMode())
        return;
    if (CXTPControl* pHit = HitTestControl(point))
        pHit->OnLButtonUp(point);
    else
        Default();
}

void CXTPCommandBar::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    if (IsCustomizeMode())
        return;
    if (CXTPControl* pHit = HitTestControl(point))
        pHit->OnLButtonDblClk(point);
    else
        Default();
}

void CXTPCommandBar::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    CXTPControl* pHit = HitTestControl(point);
    if (pHit != nullptr && pHit->OnRButtonDown(point))
        return;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (IsCustomizeMode() && IsCustomizable() && pCommandBars != nullptr) {
        // The control becomes the drag control, which the menu commands then work on. The menu
        // appears only while the customize sheet exists, and it needs the point in screen
        // coordinates.
        if (pHit != nullptr && pHit->IsVisible() && pHit->IsCustomizeMovable()) {
            SetPopuped(-1, FALSE);
            SetSelected(-1, davSelectMouse);
            pCommandBars->SetDragControl(pHit);
            CXTPCustomizeDragContext* pDragContext = pCommandBars->GetDragContext();
            if (pDragContext->GetCustomizeSheet() != nullptr) {
                CPoint ptScreen = point;
                ClientToScreen(&ptScreen);
                pDragContext->ShowContextMenu(ptScreen);
            }
        }
        return;
    }
    Default();
}

void CXTPCommandBar::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (IsCustomizeMode())
        return;
    CXTPCommandBar* pTop = GetTopLevelBar();
    if (CXTPControl* pHit = HitTestControl(point)) {
        CWnd* pSite = GetSite();
        // The site gets a copy, so changes it makes to the point do not reach the handlers below.
        // An answer of 1 ends the handling.
        CPoint pt = point;
        if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr &&
            pSite->SendMessage(DAV_WM_CONTROLRBUTTONUP, reinterpret_cast<WPARAM>(&pt),
                               reinterpret_cast<LPARAM>(pHit)) == 1)
            return;
        // The flag is read from the top-level bar, so it also holds for the submenus below it. The
        // right button then acts like the left one.
        if (pTop->m_bRightButtonExecutes) {
            pHit->OnLButtonUp(point);
            return;
        }
        if (pHit->OnRButtonUp(point))
            return;
    }
    // What no control took goes to the top-level bar, with the point still in this bar's client
    // coordinates.
    if (pTop != this)
        pTop->OnPopupRButtonUp(this, point);
}

LRESULT CXTPCommandBar::OnNcHitTest(CPoint point)
{
    // In help mode a popup control with id 0 answers as a menu and all else as client area. Its
    // click then arrives as a non-client press, which OnNcLButtonDown turns back into
    // OnLButtonDown.
    if (IsHelpMode()) {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        CXTPControl* pHit = HitTestControl(ptClient);
        if (pHit != nullptr && pHit->GetType() >= CXTPControl::xtpControlPopup &&
            pHit->GetType() <= CXTPControl::xtpControlSplitButtonPopup && pHit->GetID() == 0)
            return HTMENU;
        return HTCLIENT;
    }
    return CWnd::OnNcHitTest(point);
}

void CXTPCommandBar::OnNcLButtonDown(UINT /*nHitTest*/, CPoint point)
{
    if (IsHelpMode()) {
        // Non-client messages carry screen coordinates, while OnLButtonDown expects client ones.
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        OnLButtonDown(0, ptClient);
        return;
    }
    Default();
}

void CXTPCommandBar::OnTimer(UINT_PTR nIDEvent)
{
    Default();
    if (nIDEvent == CXTPCommandBarAnimation::kTimerId) {
        m_pAnimation->OnAnimate();
    } else if (nIDEvent == CXTPScrollBase::kAnimationTimer) {
        // Smooth scrolling of the bar's windowless scroll bars (galleries).
        BOOL bAnimating = FALSE;
        // All scroll bars of the bar share one timer. It is stopped on the first tick that finds
        // none of them moving.
        for (int i = 0; i < GetControlCount(); i++) {
            auto* pScroll = dynamic_cast<CXTPScrollBase*>(GetControl(i));
            if (pScroll != nullptr && pScroll->m_bAnimating) {
                bAnimating = TRUE;
                pScroll->OnAnimationTimer();
            }
        }
        if (!bAnimating)
            KillTimer(CXTPScrollBase::kAnimationTimer);
    } else if (nIDEvent == kHoverTimer) {
        // The timer is left running while input is suspended, so the hover comes on a later tick
        // instead of being lost.
        if (m_bInputSuspended)
            return;
        // Stopped before the call, so the hover fires once and a timer set by the handler
        // survives.
        KillTimer(kHoverTimer);
        if (CXTPControl* pSelected = GetSelected())
            pSelected->OnMouseHover();
    } else if (nIDEvent == kExpandTimer) {
        if (m_bInputSuspended)
            return;
        KillTimer(kExpandTimer);
        CXTPControl* pPopuped = GetControl(m_nPopuped);
        // The menu may have changed since the timer was set. It expands only if its control is
        // still the selected one, is open and has the cursor over it.
        if (pPopuped != nullptr && m_nPopuped == m_nSelected && pPopuped->GetType() == CXTPControl::xtpControlPopup &&
            pPopuped->GetPopuped() && pPopuped->IsCursorOver() && pPopuped->GetCommandBar() != nullptr &&
            pPopuped->GetCommandBar()->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
            static_cast<CXTPPopupBar*>(pPopuped->GetCommandBar())->ExpandBar();
    } else if (nIDEvent == kKeyboardTipsTimer) {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        if (pCommandBars == nullptr)
            return;
        CXTPMouseManager* pMouseManager = pCommandBars->GetMouseManager();
        // Only the bar tracked last shows tips, so an open submenu keeps its parent from doing so.
        // Ticks that come while this bar's tips are up do nothing.
        if (pMouseManager->GetTrackedAt(pMouseManager->GetTrackedCount() - 1) == this &&
            pCommandBars->GetKeyboardTipsBar() != this)
            pCommandBars->ShowKeyboardTips(this, 1);
    }
}

// ---- customize drop target ------------------------------------------------------

DROPEFFECT CXTPCommandBar::OnCustomizeDragEnter(CXTPControl* pDataObject, CPoint point)
{
    // The empty marker makes the first valid position differ, so it is drawn at once.
    m_rcMarker.SetRectEmpty();
    return OnCustomizeDragOver(pDataObject, point);
}

void CXTPCommandBar::OnCustomizeDragLeave()
{
    if (m_rcMarker.IsRectEmpty())
        return;
    // Emptied first, so the redraw paints the bar without it.
    m_rcMarker.SetRectEmpty();
    Redraw(nullptr, FALSE);
}

DROPEFFECT CXTPCommandBar::OnCustomizeDragOver(CXTPControl* pDataObject, CPoint point)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || pDataObject == nullptr || !IsVisible() || !IsCustomizable())
        return DROPEFFECT_NONE;
    CRect rcMarker;
    int nIndex = -1;
    BOOL bAfter = FALSE;
    // Only the marker is used here; the drop works out the index again from its own point.
    FindDropPosition(pDataObject, point, rcMarker, nIndex, bAfter);
    DROPEFFECT dropEffect = DROPEFFECT_MOVE;
    if (CXTPControl* pHit = HitTestControl(point)) {
        // Over a top-level bar, moving to a control other than the open one closes the popups.
        if (GetParentCommandBar() == nullptr && pHit->GetIndex() != m_nPopuped)
            pCommandBars->GetMouseManager()->SendTrackLost();
        // The control under the point may change the effect, but the dragged object's own refusal
        // below overrules it.
        pHit->OnCustomizeDragOverControl(pDataObject, point, dropEffect);
    }
    if (!pDataObject->IsCustomizeDropAllowed(this))
        dropEffect = DROPEFFECT_NONE;
    if (dropEffect == DROPEFFECT_NONE)
        return dropEffect;
    // Redraws only when the marker has moved, not on each mouse move.
    if (rcMarker != m_rcMarker) {
        m_rcMarker = rcMarker;
        Redraw(nullptr, FALSE);
    }
    return dropEffect;
}

// Picks the movable control whose centre is nearest to the point along the bar. With controls at
// 0..23 and 23..46 and the point at 30, the centres are 11 and 34, so the second wins at distance
// 4. The point lies before its centre, which gives index 1, "before", and at 96 DPI a marker from
// 23 to 29.
void CXTPCommandBar::FindDropPosition(CXTPControl* pDataObject, CPoint point, CRect& rcMarker, int& nDropIndex,
                                      BOOL& bDropAfter)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const BOOL bVertical = m_barPosition == xtpBarLeft || m_barPosition == xtpBarRight || m_barType == xtpBarTypePopup;
    rcMarker.SetRectEmpty();
    nDropIndex = -1;
    bDropAfter = TRUE;
    int nBest = -1;
    int nBestDistance = INT_MAX;
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (!pControl->IsVisible() || !pControl->IsCustomizeMovable())
            continue;
        const CRect rc = pControl->GetRect();
        // Here only controls whose span across the bar holds the point take part, so rows need no
        // further handling.
        if (m_bRowBoundDrop) {
            const BOOL bInSpan =
                bVertical ? (point.x >= rc.left && point.x < rc.right) : (point.y >= rc.top && point.y < rc.bottom);
            if (!bInSpan)
                continue;
        }
        const int nDistance =
            bVertical ? std::abs(point.y - rc.CenterPoint().y) : std::abs(point.x - rc.CenterPoint().x);
        if (!m_bRowBoundDrop && pControl->IsWrap() && nBest != -1) {
            // A new row (column) past the point ends the search; one before
            // it starts the search anew.
            if (bVertical ? rc.left > point.x : rc.top > point.y)
                break;
            nBestDistance = nDistance;
            nBest = i;
            continue;
        }
        if (nDistance < nBestDistance) {
            nBestDistance = nDistance;
            nBest = i;
        }
    }
    m_bMarkerVertical = bVertical;
    // No control qualified. The index stays -1 with "after" set, which OnCustomizeDrop turns into
    // position 0. The marker stands at the left end, 6 units wide, and a ribbon bar shows none.
    if (nBest == -1) {
        m_bMarkerVertical = FALSE;
        if (IsRibbonBar())
            return;
        CRect rcClient;
        if (m_hWnd != nullptr)
            GetClientRect(&rcClient);
        rcMarker.SetRect(rcClient.left + pDpi->ScaleX(2), rcClient.top + pDpi->ScaleY(2),
                         rcClient.left + pDpi->ScaleX(8), rcClient.bottom - pDpi->ScaleY(2));
        return;
    }
    CXTPControl* pWinner = GetControl(nBest);
    const CRect rc = pWinner->GetRect();
    bDropAfter = bVertical ? rc.CenterPoint().y < point.y : rc.CenterPoint().x < point.x;
    nDropIndex = nBest;
    // The control is over itself: the index tells the drop so, and no marker is shown.
    if (pWinner == pDataObject)
        return;
    const int nThick = bVertical ? pDpi->ScaleY(6) : pDpi->ScaleX(6);
    CXTPControl* pNext = nullptr;
    for (int j = nBest + 1; j < GetControlCount() && pNext == nullptr; j++) {
        if (GetControl(j)->IsVisible())
            pNext = GetControl(j);
    }
    if (!bDropAfter) {
        rcMarker = bVertical ? CRect(rc.left, rc.top, rc.right, rc.top + nThick)
                             : CRect(rc.left, rc.top, rc.left + nThick, rc.bottom);
    } else if (pNext == nullptr || pNext->GetBeginGroup() || (!bVertical && pNext->IsWrap())) {
        // The next control is missing, starts a group or stands in another row, so the marker
        // stays inside the winner's far edge.
        rcMarker = bVertical ? CRect(rc.left, rc.bottom - nThick, rc.right, rc.bottom)
                             : CRect(rc.right - nThick, rc.top, rc.right, rc.bottom);
    } else {
        // Drawn over the near edge of the next control. Where the two touch, this is the same
        // place as "before" that control, so the marker does not jump as the point crosses over.
        rcMarker = bVertical ? CRect(rc.left, rc.bottom, rc.right, rc.bottom + nThick)
                             : CRect(rc.right, rc.top, rc.right + nThick, rc.bottom);
    }
}

void CXTPCommandBar::OnCustomizeDrop(CXTPControl* pDataObject, DROPEFFECT& dropEffect, CPoint ptDrop, CPoint ptDrag)
{
    if (pDataObject == nullptr)
        return;
    CRect rcMarker;
    int nIndex = -1;
    BOOL bAfter = FALSE;
    FindDropPosition(pDataObject, ptDrop, rcMarker, nIndex, bAfter);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // Dropped on itself, the control does not move. A pull of more than 4 units in either
    // direction sets or clears its group start: past the centre sets it, before the centre clears
    // it. The first control never starts a group. The cancel effect tells the caller that nothing
    // was moved.
    if (nIndex != -1 && GetControl(nIndex) == pDataObject) {
        if (std::abs(ptDrop.x - ptDrag.x) > pDpi->ScaleX(4) || std::abs(ptDrop.y - ptDrag.y) > pDpi->ScaleY(4))
            pDataObject->SetBeginGroup(bAfter && nIndex > 0);
        dropEffect = CXTPCustomizeDragContext::davDropCancel;
    } else {
        // "After i" becomes "before i + 1", the form the insertion needs.
        if (bAfter)
            nIndex++;
        // Both are kept as indexes and would point to the wrong control after the insertion.
        SetPopuped(-1, FALSE);
        SetSelected(-1, davSelectMouse);
        CXTPControl* pBefore = nIndex >= 0 ? GetControl(nIndex) : nullptr;
        BOOL bTakeGroup = FALSE;
        // The new control takes over the group start, so the separator stays in front of the group
        // and does not come between the two.
        if (!bAfter && pBefore != nullptr && pBefore->GetBeginGroup()) {
            pBefore->SetBeginGroup(FALSE);
            bTakeGroup = TRUE;
        }
        // Only the clone is added; the dragged control stays where it is and the drop effect keeps
        // the caller's value. The clone then becomes the drag control.
        CXTPControl* pClone = m_pControls->AddClone(pDataObject, nIndex == -1 ? -1 : nIndex, TRUE);
        if (pClone != nullptr) {
            pClone->SetBeginGroup(bTakeGroup);
            if (pCommandBars != nullptr)
                pCommandBars->SetDragControl(pClone);
        }
    }
    // The layout comes first, so the single redraw shows the new places without a marker.
    OnRecalcLayout();
    m_rcMarker.SetRectEmpty();
    Redraw(nullptr, FALSE);
}

void CXTPCommandBar::DrawDropMarker(CDC* pDC)
{
    if (pDC == nullptr || m_rcMarker.IsRectEmpty())
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    HDC hDC = pDC->GetSafeHdc();
    HBRUSH hBrush = ::CreateSolidBrush(DAVGetColorManager()->GetColor(15));
    // The old brush must be selected again before the deletion, as a brush still selected into a
    // device context cannot be deleted.
    HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
    const CRect rc = m_rcMarker;
    const int one = pDpi->ScaleX(1);
    const int two = pDpi->ScaleX(2);
    // PATINVERT combines the brush with what is on the screen by XOR, so a pixel covered twice
    // would turn back. The strips therefore touch but never overlap. At 96 DPI a marker 6 wide and
    // 20 high gets strips 6 and 4 wide at each end and a stem 2 wide and 16 high.
    if (!m_bMarkerVertical) {
        // An I-beam standing in a horizontal bar.
        const int oneY = pDpi->ScaleY(1);
        const int twoY = pDpi->ScaleY(2);
        ::PatBlt(hDC, rc.left, rc.top, rc.Width(), oneY, PATINVERT);
        ::PatBlt(hDC, rc.left + one, rc.top + oneY, rc.Width() - 2 * one, oneY, PATINVERT);
        ::PatBlt(hDC, rc.left + two, rc.top + twoY, two, rc.Height() - 2 * twoY, PATINVERT);
        ::PatBlt(hDC, rc.left + one, rc.bottom - 2 * oneY, rc.Width() - 2 * one, oneY, PATINVERT);
        ::PatBlt(hDC, rc.left, rc.bottom - oneY, rc.Width(), oneY, PATINVERT);
    } else {
        // The same shape lying on its side: the end strips stand upright and the stem runs across
        // the width.
        const int twoY = pDpi->ScaleY(2);
        ::PatBlt(hDC, rc.left, rc.top, one, rc.Height(), PATINVERT);
        ::PatBlt(hDC, rc.left + one, rc.top + pDpi->ScaleY(1), one, rc.Height() - 2 * pDpi->ScaleY(1), PATINVERT);
        ::PatBlt(hDC, rc.left + two, rc.top + twoY, rc.Width() - 2 * two, twoY, PATINVERT);
        ::PatBlt(hDC, rc.right - 2 * one, rc.top + pDpi->ScaleY(1), one, rc.Height() - 2 * pDpi->ScaleY(1), PATINVERT);
        ::PatBlt(hDC, rc.right - one, rc.top, one, rc.Height(), PATINVERT);
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBrush);
}
