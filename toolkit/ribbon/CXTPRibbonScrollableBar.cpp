/*
 * Scrolls a bar's ribbon groups sideways and gives them a hot group and keyboard access. The class
 * is mixed into a command bar without deriving from one, so it casts across between the two at run
 * time. A held scroll button calls OnGroupsScroll, which the bar implements, while
 * ShowScrollButtons places or hides the buttons over the edges of the groups area.
 * m_nGroupsScrollPos is the requested position, kept apart from the one the groups report.
 * InitScrollButtons has to come first, since the owner bar and both buttons are null until then.
 */
#include "toolkit/ribbon/CXTPRibbonScrollableBar.h"

#include <algorithm>

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonKeyboardTips.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"

CXTPRibbonScrollableBar::CControlGroupsScroll::CControlGroupsScroll(BOOL bScrollLeft) : m_bScrollLeft(bScrollLeft)
{
    // No keyboard tip, never on the quick-access toolbar.
    m_dwFlags = 0x12;
}

void CXTPRibbonScrollableBar::CControlGroupsScroll::Draw(CDC* pDC)
{
    CXTPCommandBar* pParent = GetParent();
    CXTPRibbonPaintManager* pPaintManager =
        pParent != nullptr ? pParent->GetPaintManager()->GetRibbonPainter() : nullptr;
    if (pPaintManager != nullptr)
        pPaintManager->DrawGroupsScrollButton(pDC, this, m_bScrollLeft);
}

// Runs its own message loop, so the call returns only when the mouse button is let go, the capture
// is lost, this control becomes hidden or the application quits.
void CXTPRibbonScrollableBar::CControlGroupsScroll::OnClick(BOOL, CPoint)
{
    CXTPCommandBar* pParent = GetParent();
    CXTPRibbonScrollableBar* pScrollable = GetScrollableBar(pParent);
    // GetKeyState is negative while the key is down, so a call without the left button held, as
    // from the keyboard, scrolls nothing.
    if (::GetKeyState(VK_LBUTTON) >= 0 || pScrollable == nullptr || pParent->GetSafeHwnd() == nullptr)
        return;

    SetPressed(TRUE);
    pScrollable->OnGroupsScroll(m_bScrollLeft);
    // With a double-click time of 500 ms the first repeat comes after 400 ms and the later ones 50
    // ms apart.
    const UINT nDoubleClick = ::GetDoubleClickTime();
    HWND hWnd = pParent->GetSafeHwnd();
    ::SetTimer(hWnd, kRepeatTimer, nDoubleClick * 4 / 5, nullptr);
    ::SetCapture(hWnd);

    // The first repeat waits longer, as a held key does.
    BOOL bFirstRepeat = TRUE;
    // Visibility is tested again after each message, because a scroll step can reach the end of
    // the groups and hide this button while it is still held.
    while (::GetCapture() == hWnd && IsVisible()) {
        MSG msg;
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        // The loop has taken WM_QUIT off the queue, so it is posted again for the message loop
        // outside.
        if (!bGot || msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The repeat tick is used up here and not dispatched; other messages go on to their
        // windows, so painting continues during the hold.
        if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == kRepeatTimer) {
            pScrollable->OnGroupsScroll(m_bScrollLeft);
            if (bFirstRepeat) {
                // Setting a timer with the same window and id replaces the running one, so just
                // the interval changes.
                bFirstRepeat = FALSE;
                ::SetTimer(hWnd, kRepeatTimer, nDoubleClick / 10, nullptr);
            }
            continue;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }

    // The capture may have gone to another window by now, and that window must keep it.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    ::KillTimer(hWnd, kRepeatTimer);
    SetPressed(FALSE);
    // A button that vanished under the mouse must not stay selected, or the bar would keep an
    // invisible control as its selection.
    if (!IsVisible()) {
        SetSelectedState(0);
        if (pParent->GetSelectedIndex() == GetIndex())
            pParent->SetSelected(-1);
    }
    pParent->Redraw(GetRect(), FALSE);
}

void CXTPRibbonScrollableBar::InitScrollButtons(CXTPCommandBar* pOwner)
{
    m_pOwnerBar = pOwner;
    m_nGroupsScrollPos = 0;
    m_pControlScrollGroupsRight = new CControlGroupsScroll(FALSE);
    pOwner->GetControls()->Add(m_pControlScrollGroupsRight, 0, nullptr, -1, TRUE);
    m_pControlScrollGroupsLeft = new CControlGroupsScroll(TRUE);
    pOwner->GetControls()->Add(m_pControlScrollGroupsLeft, 0, nullptr, -1, TRUE);
    // Both buttons start hidden and stay so until ShowScrollButtons clears this flag.
    m_pControlScrollGroupsRight->SetHideFlags(CXTPControl::xtpHideScroll);
    m_pControlScrollGroupsLeft->SetHideFlags(CXTPControl::xtpHideScroll);
}

void CXTPRibbonScrollableBar::ShowScrollButtons(BOOL bShowLeft, BOOL bShowRight)
{
    if (m_pControlScrollGroupsLeft == nullptr || m_pControlScrollGroupsRight == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rcGroups = GetGroupsRect();
    const DWORD dwScroll = CXTPControl::xtpHideScroll;
    // Only the scroll bit is changed. Hide flags set for other reasons survive, so a button asked
    // for here can still be invisible.
    DWORD dwLeft = m_pControlScrollGroupsLeft->GetHideFlags() & ~dwScroll;
    if (bShowLeft) {
        // The button covers the edge of the groups and sticks out by one unit: at 100% scaling
        // with rcGroups.left at 4 it spans 3 to 16. A hidden button keeps its last rectangle.
        m_pControlScrollGroupsLeft->SetRect(CRect(rcGroups.left - pDpi->ScaleX(1), rcGroups.top,
                                                  rcGroups.left + pDpi->ScaleX(12), rcGroups.bottom));
    } else {
        dwLeft |= dwScroll;
    }
    m_pControlScrollGroupsLeft->SetHideFlags(dwLeft);
    DWORD dwRight = m_pControlScrollGroupsRight->GetHideFlags() & ~dwScroll;
    if (bShowRight) {
        m_pControlScrollGroupsRight->SetRect(CRect(rcGroups.right - pDpi->ScaleX(12), rcGroups.top,
                                                   rcGroups.right + pDpi->ScaleX(1), rcGroups.bottom));
    } else {
        dwRight |= dwScroll;
    }
    m_pControlScrollGroupsRight->SetHideFlags(dwRight);
}

BOOL CXTPRibbonScrollableBar::IsScrollLeftVisible() const
{
    return m_pControlScrollGroupsLeft != nullptr && m_pControlScrollGroupsLeft->IsVisible();
}

BOOL CXTPRibbonScrollableBar::IsScrollRightVisible() const
{
    return m_pControlScrollGroupsRight != nullptr && m_pControlScrollGroupsRight->IsVisible();
}

void CXTPRibbonScrollableBar::EnsureVisible(CXTPRibbonGroups* pGroups, CRect rc)
{
    if (pGroups == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Since rc reflects the current layout, the sum starts from the position the groups report and
    // not from the last request. At 100% scaling, rc.left 5 at offset 100 gives 93, which puts the
    // control at 12. With groups from 4 to 404, rc.right 450 at offset 0 gives 62, which puts its
    // right edge at 388, clear of the right button.
    int nOffset = pGroups->GetScrollPos();
    const CRect rcGroups = GetGroupsRect();
    // The edge test is in plain pixels while the move is scaled: a control
    // close to the left button moves a scaled button width clear of it.
    if (rc.left < 12 && IsScrollLeftVisible())
        nOffset = std::max(0, nOffset + static_cast<int>(rc.left) - pDpi->ScaleX(12));
    else if (rc.right > rcGroups.right && IsScrollRightVisible())
        nOffset = std::max(0, static_cast<int>(rc.right - rcGroups.Width()) + nOffset + pDpi->ScaleX(12));
    // The comparison is with the request, so even when neither edge applies, a request that
    // differs from the groups' position is replaced by it and laid out again.
    if (nOffset == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nOffset;
    CXTPRibbonTab* pTab = pGroups->GetParentTab();
    if (pTab != nullptr && pTab->GetParentBar() != nullptr)
        pTab->GetParentBar()->OnRecalcLayout();
}

void CXTPRibbonScrollableBar::SetHighlightedGroup(CXTPRibbonGroup* pGroup)
{
    if (m_pHighlightedGroup != nullptr) {
        const CRect rc = m_pHighlightedGroup->GetRect();
        // The pointer is cleared before the redraw so that the old group is no longer the hot one
        // when it paints.
        m_pHighlightedGroup = nullptr;
        if (m_pOwnerBar != nullptr)
            m_pOwnerBar->Redraw(rc, TRUE);
    }
    m_pHighlightedGroup = pGroup;
    if (pGroup != nullptr && m_pOwnerBar != nullptr)
        m_pOwnerBar->Redraw(pGroup->GetRect(), TRUE);
}

CXTPRibbonScrollableBar* CXTPRibbonScrollableBar::GetScrollableBar(CXTPCommandBar* pBar)
{
    // The two classes are unrelated bases, so this is a cross-cast that depends on the bar's real
    // type; a null bar gives null.
    return dynamic_cast<CXTPRibbonScrollableBar*>(pBar);
}

BOOL CXTPRibbonScrollableBar::MayHighlightGroups(CXTPCommandBar* pPopup, CXTPRibbonBar* pRibbonBar)
{
    CXTPCommandBars* pCommandBars = pPopup->GetCommandBars();
    // A popup that belongs to no command bars falls back to the global mouse manager.
    CXTPMouseManager* pMouseManager =
        pCommandBars != nullptr ? pCommandBars->GetMouseManager() : DAVGetMouseManager();
    if (pMouseManager != nullptr && pMouseManager->GetTrackedCount() > 0)
        return FALSE;
    // The popup need not be the active window itself, so activity is judged at its root owner: the
    // last active popup there has to be the foreground window.
    HWND hTop = ::GetAncestor(pPopup->GetSafeHwnd(), GA_ROOTOWNER);
    if (hTop == nullptr || ::GetLastActivePopup(hTop) != ::GetForegroundWindow())
        return FALSE;
    if (pMouseManager != nullptr && pMouseManager->IsMouseLocked(pPopup))
        return FALSE;
    if (pPopup->GetPopupedIndex() != -1 || pRibbonBar == nullptr)
        return FALSE;
    CXTPRibbonPaintManager* pPaintManager = pRibbonBar->GetRibbonPaintManager();
    return pPaintManager != nullptr && pPaintManager->IsHotTrackingGroups();
}

void CXTPRibbonScrollableBar::CreateGroupKeyboardTips(CXTPRibbonTab* pTab)
{
    // The cast gives null if the object holding this part is not a command bar.
    CXTPRibbonKeyboardTips::CreateGroupKeyboardTips(dynamic_cast<CXTPCommandBar*>(this), pTab, GetGroupsRect());
}

void CXTPRibbonScrollableBar::CreateControlKeyboardTip(CXTPControl* pControl, LPCTSTR lpszPrefix, BOOL bGroupVisible)
{
    CXTPRibbonKeyboardTips::CreateControlKeyboardTip(dynamic_cast<CXTPCommandBar*>(this), pControl, lpszPrefix,
                                                     bGroupVisible, GetGroupsRect());
}

BOOL CXTPRibbonScrollableBar::NavigateSpatially(int nCode)
{
    return CXTPRibbonKeyboardTips::NavigateSpatially(dynamic_cast<CXTPCommandBar*>(this), nCode);
}

void CXTPRibbonScrollableBar::PlaceGroupControlTip(const CXTPCommandBar* pBar, CXTPControl* pControl, INT_PTR nHit,
                                                   TOOLINFO* pTI, const CRect& rcGroups)
{
    // lParam is read below as a pointer to the extra tool data. It lies within the structure only
    // from the V2 size on, so a smaller cbSize must be turned away before lParam is touched.
    if (nHit == -1 || pTI == nullptr || pTI->cbSize < TTTOOLINFOW_V2_SIZE || pTI->lParam == 0)
        return;
    CXTPToolTipContext* pContext = pBar->GetToolTipContext();
    if (pContext != nullptr && pContext->IsShowTitleAndDescription() && pControl != nullptr &&
        pControl->GetRibbonGroup() != nullptr)
        reinterpret_cast<DAV_TOOLINFO_EXTRA*>(pTI->lParam)->rcPlacement = rcGroups;
}
