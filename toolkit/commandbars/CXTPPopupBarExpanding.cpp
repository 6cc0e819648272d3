// CXTPPopupBar: personalised menus (rarely used commands behind an expand
// button), tearing a popup off into a floating toolbar, and the resize
// gripper of a popup holding a resizable gallery.
#include "toolkit/commandbars/CXTPPopupBar.h"

#include <windowsx.h>

#include <algorithm>

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/DAVGetTrackingMessage.h"

namespace {

// Unscaled length, put through the DPI helper before use: it widens the area the cursor must leave
// before the popup tears off, and sets how far below the floating bar's top edge the cursor holds
// it.
constexpr int kTearOffMargin = 10;

} // namespace

// The button under the rows of a personalised menu: executing it shows
// every command.
class CXTPPopupBar::CControlExpandButton : public CXTPControlButton
{
public:
    CControlExpandButton()
    {
        m_dwFlags = 0x5A;
        // GetExpandButton finds the button by this id, and UpdateExpandingState and SwitchTearOff
        // use it to leave the button out of their work.
        m_nId = kExpandButtonId;
    }
    void OnExecute() override
    {
        // The class check makes the cast below valid; on a bar that is not a popup the button does
        // nothing.
        if (m_pParent != nullptr && m_pParent->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
            static_cast<CXTPPopupBar*>(m_pParent)->ExpandBar();
    }
    void Draw(CDC* pDC) override
    {
        if (m_pParent != nullptr)
            m_pParent->GetPaintManager()->DrawSpecialControl(pDC, CXTPPaintManager::xtpButtonExpandMenu, this,
                                                             m_pParent, TRUE, nullptr);
    }
};

// Creates the button on first use. Later calls find it by id, so the control list does not gain a
// second one.
CXTPControl* CXTPPopupBar::GetExpandButton()
{
    if (CXTPControl* pButton = m_pControls->FindControl(kExpandButtonId))
        return pButton;
    return m_pControls->Add(new CControlExpandButton, kExpandButtonId, nullptr, -1, TRUE);
}

// ---- rarely used commands ---------------------------------------------------------

void CXTPPopupBar::UpdateExpandingState()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    if (pCommandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus) {
        for (int i = 0; i < GetControlCount(); i++) {
            // A control whose parent is another bar is passed over here and in both loops below,
            // so this popup changes only the flags of its own controls.
            if (GetControl(i)->GetParent() == this)
                GetControl(i)->SetRarelyUsed(FALSE);
        }
        m_bExpanded = TRUE;
        m_bShowExpandButton = FALSE;
        return;
    }
    m_bShowExpandButton = FALSE;
    // Visibility is asked with these two reasons left out. The second loop sets xtpHideExpand
    // itself, and counting it would make a command hidden by an earlier call look invisible and
    // lose its rarely-used mark.
    const DWORD dwIgnored = CXTPControl::xtpHideScroll | CXTPControl::xtpHideExpand;
    BOOL bFrequentVisible = FALSE;
    // The first pass only marks and counts. It must finish before a control is hidden, because
    // whether to hide depends on bFrequentVisible, which the last control may still set.
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (pControl->GetParent() != this)
            continue;
        const BOOL bVisible = pControl->IsVisible(dwIgnored);
        if (pCommandBars->IsControlHidden(pControl)) {
            // A command that would not be shown anyway is not marked, so it cannot bring up the
            // expand button with nothing behind it.
            pControl->SetRarelyUsed(bVisible);
        } else {
            pControl->SetRarelyUsed(FALSE);
            // The expand button is not counted as a frequent command; otherwise a menu of nothing
            // but rare commands would hide them all and show only the button.
            if (bVisible && pControl->GetID() != kExpandButtonId)
                bFrequentVisible = TRUE;
        }
    }
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (pControl->GetParent() != this)
            continue;
        // Only the expand bit is recomputed; the other reasons for hiding a control are kept.
        DWORD dwFlags = pControl->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::xtpHideExpand);
        // With three frequent and two rare commands the two are hidden and the button is wanted.
        // With no frequent and two rare ones nothing is hidden, so the menu does not open empty.
        // Once expanded, the bit stays cleared.
        if (pControl->IsRarelyUsed() && !m_bExpanded && bFrequentVisible) {
            dwFlags |= CXTPControl::xtpHideExpand;
            m_bShowExpandButton = TRUE;
        }
        pControl->SetHideFlags(dwFlags);
    }
}

// Does nothing when the menu is already expanded or the last UpdateExpandingState hid nothing.
// m_bExpanded is set before OnRecalcLayout so that the new layout is computed in the expanded
// state.
void CXTPPopupBar::ExpandBar()
{
    if (m_bExpanded || !m_bShowExpandButton)
        return;
    if (m_pToolTipContext != nullptr)
        m_pToolTipContext->CancelToolTips();
    m_bAnimateExpand = TRUE;
    m_bExpanded = TRUE;
    SetPopuped(-1, FALSE);
    SetSelected(-1, davSelectMouse);
    OnRecalcLayout();
    CXTPMouseManager* pMouseManager = DAVGetMouseManager();
    pMouseManager->SetForceExpanded(TRUE);
    // The release of a click that expanded the menu (a double-click) executes
    // nothing. Expanded by a release, a key or the timer, no release is due:
    // a flag left set would swallow the release of a later click.
    if (::GetKeyState(VK_LBUTTON) < 0)
        pMouseManager->SetIgnoreLButtonUp(TRUE);
}

// ---- tear-off -------------------------------------------------------------------

BOOL CXTPPopupBar::OnTearOffMouseMove(CPoint point)
{
    // Returns TRUE for each move over the gripper, including those that start no timer, so the
    // caller can tell the point belongs to it.
    if (!m_bTearOffPopup || m_rcTearOffGripper.IsRectEmpty() || !m_rcTearOffGripper.PtInRect(point))
        return FALSE;
    // The highlight is left to OnTearOffTimer. The test for a zero timer id keeps further moves
    // from restarting the wait; if SetTimer fails the id stays zero and the next move tries again.
    if (!IsCustomizeMode() && !m_bTearOffSelected && m_nTearOffTimer == 0) {
        SetPopuped(-1, FALSE);
        SetSelected(-1, davSelectMouse);
        m_nTearOffTimer = SetTimer(kTearOffTimer, kTearOffInterval, nullptr);
    }
    return TRUE;
}

void CXTPPopupBar::OnTearOffTimer()
{
    // A timer message carries no mouse position, so the cursor is read and converted to the client
    // coordinates of the gripper rectangle.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    const BOOL bOver = m_rcTearOffGripper.PtInRect(pt);
    if (!m_bTearOffSelected) {
        if (bOver) {
            m_bTearOffSelected = TRUE;
            Redraw(nullptr, FALSE);
        }
        return;
    }
    // During a drag the cursor leaves the gripper as a matter of course, so the highlight and the
    // timer stay until m_bTearOffTracking is cleared. Zeroing the id afterwards lets
    // OnTearOffMouseMove start the timer again.
    if (!bOver && !m_bTearOffTracking) {
        m_bTearOffSelected = FALSE;
        Redraw(nullptr, FALSE);
        KillTimer(kTearOffTimer);
        m_nTearOffTimer = 0;
    }
}

// Centres the bar on the cursor horizontally. For a bar 200 wide, the cursor at (500, 300) and no
// scaling, the corner goes to (400, 290). Without a floating bar it does nothing, so the drag loop
// can call it for each move.
void CXTPPopupBar::MoveTearOffBar(CPoint pt)
{
    if (m_pTearOffBar == nullptr || m_pTearOffBar->GetSafeHwnd() == nullptr)
        return;
    const int nAbove = DAVGetDpiHelper()->ScaleY(kTearOffMargin);
    ::SetWindowPos(m_pTearOffBar->m_hWnd, nullptr, pt.x - m_szTearOffBar.cx / 2, pt.y - nAbove, m_szTearOffBar.cx,
                   m_szTearOffBar.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Swaps the popup and the floating toolbar while the drag goes on: bInside shows the popup again,
// otherwise the popup is hidden and the toolbar takes its place under the cursor. The popup is
// only hidden, so the swap can be undone.
void CXTPPopupBar::SwitchTearOff(BOOL bInside, POINT pt)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || m_hWnd == nullptr)
        return;
    if (bInside) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if (m_pTearOffBar != nullptr)
            m_pTearOffBar->SetVisible(FALSE);
        // A null pointer tells TrackTearOff that the drag ended without a tear-off, and makes
        // MoveTearOffBar do nothing.
        m_pTearOffBar = nullptr;
        return;
    }
    ::ShowWindow(m_hWnd, SW_HIDE);
    // The toolbar is looked up by id first, so crossing the border again, or tearing off the same
    // popup later, reuses the bar and its controls. It may have been docked meanwhile, hence the
    // switch to floating.
    CXTPToolBar* pToolBar = pCommandBars->GetToolBar(m_nTearOffID);
    if (pToolBar != nullptr) {
        pToolBar->SetPosition(xtpBarFloating);
        pToolBar->SetVisible(TRUE);
        pCommandBars->RecalcFrameLayout(FALSE);
    } else {
        pToolBar = pCommandBars->AddCustomBar(m_strTearOffCaption, m_nTearOffID, TRUE);
        if (pToolBar == nullptr)
            return;
        pToolBar->SetMRUWidth(m_nTearOffWidth);
        for (int i = 0; i < GetControlCount(); i++) {
            CXTPControl* pControl = GetControl(i);
            // The toolbar shows all the commands, so it needs no expand button.
            if (pControl->GetParent() != this || pControl->GetID() == kExpandButtonId)
                continue;
            // The clone drops the hiding caused by the popup's scrolling and collapsed state,
            // which would otherwise leave commands missing from the toolbar.
            if (CXTPControl* pClone = pToolBar->GetControls()->AddClone(pControl, -1, FALSE))
                pClone->SetHideFlags(pClone->GetHideFlags() &
                                     ~static_cast<DWORD>(CXTPControl::xtpHideScroll | CXTPControl::xtpHideExpand));
        }
    }
    m_pTearOffBar = pToolBar;
    // SendMessage returns only after the site has handled the news, so whatever the handler does
    // to the toolbar is in place when its size is measured below.
    if (CWnd* pSite = pCommandBars->GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr)
        pSite->SendMessage(DAV_WM_TEAROFFDONE, reinterpret_cast<WPARAM>(pToolBar), reinterpret_cast<LPARAM>(this));
    // Must come before MoveTearOffBar, which takes both the size and the horizontal centring from
    // m_szTearOffBar.
    m_szTearOffBar = pToolBar->CalcDynamicLayout(-1, 0x46);
    MoveTearOffBar(pt);
    pToolBar->OnIdleUpdateCmdUI(TRUE, TRUE);
    pToolBar->Redraw(nullptr, FALSE);
}

// Runs the drag as its own message loop until the button is released, Escape is pressed, the
// capture is lost or no message can be fetched. What counts at the end is where the last move left
// the cursor: outside, the toolbar stays and the popups close; inside, the popup stays open.
void CXTPPopupBar::TrackTearOff()
{
    CRect rc = m_rcTearOffGripper;
    ClientToScreen(&rc);
    m_pTearOffBar = nullptr;
    if (::GetCapture() != nullptr || m_hWnd == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The cursor must go past this margin to tear off. Unscaled, a gripper at 100..300 by 50..58
    // on the screen gives 90..310 by 40..68.
    rc.InflateRect(pDpi->ScaleX(kTearOffMargin), pDpi->ScaleY(kTearOffMargin));
    // The loop compares against a saved handle because the messages it dispatches may change
    // m_hWnd.
    const HWND hWnd = m_hWnd;
    ::SetCapture(hWnd);
    BOOL bInside = TRUE;
    // A point no cursor reaches, so the first move is not taken for a repeat.
    CPoint ptLast(-100000, -100000);
    while (::GetCapture() == hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE)
                break;
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            CPoint pt;
            ::GetCursorPos(&pt);
            // A message with a window carries client coordinates of that window; one without keeps
            // the cursor position read above.
            if (msg.hwnd != nullptr) {
                pt = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
                ::ClientToScreen(msg.hwnd, &pt);
            }
            // Windows also sends moves when the mouse has not moved; these are dropped.
            if (pt == ptLast)
                continue;
            ptLast = pt;
            const BOOL bNowInside = rc.PtInRect(pt);
            // The bars are swapped only when the border is crossed; other moves just shift the
            // toolbar.
            if (bNowInside != bInside) {
                bInside = bNowInside;
                SwitchTearOff(bInside, pt);
            }
            MoveTearOffBar(pt);
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    if (m_pTearOffBar != nullptr) {
        if (CXTPCommandBars* pCommandBars = GetCommandBars())
            pCommandBars->ClosePopups();
    }
}

// ---- resizing ---------------------------------------------------------------------

CXTPControlGallery* CXTPPopupBar::GetResizeGallery() const
{
    // The first gallery in control order is the one resized; null means TrackResize has nothing to
    // work on.
    for (int i = 0; i < GetControlCount(); i++) {
        if (auto* pGallery = dynamic_cast<CXTPControlGallery*>(GetControl(i)))
            return pGallery;
    }
    return nullptr;
}

// Type 2 can be gripped along the whole strip. Other nonzero types answer only in a square at its
// end: for a strip 200 wide and 12 high, the last 12 by 12, or the first 12 by 12 in a
// right-to-left window.
BOOL CXTPPopupBar::HitTestResizeGripper(POINT pt) const
{
    if (m_nResizeType == 0 || m_rcResizeGripper.IsRectEmpty() || !m_rcResizeGripper.PtInRect(pt))
        return FALSE;
    if (m_nResizeType == 2)
        return TRUE;
    const int nSide = m_rcResizeGripper.Height();
    const BOOL bRTL = m_hWnd != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL);
    CRect rcCorner = m_rcResizeGripper;
    if (bRTL)
        rcCorner.right = rcCorner.left + nSide;
    else
        rcCorner.left = rcCorner.right - nSide;
    return rcCorner.PtInRect(pt);
}

void CXTPPopupBar::RecalcSizeLayout()
{
    // With no window or no open popup there is nothing to resize, and a repaint is enough.
    if (m_bDynamicLayout || m_hWnd == nullptr || m_bTracking == davTrackingNone) {
        Redraw(nullptr, FALSE);
        return;
    }
    const CSize sz = CalcDynamicLayout(0, 0);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcNew(rcWindow.TopLeft(), sz);
    // Right to left, the right edge stays put and the popup grows leftwards: a window at 100..300
    // that becomes 250 wide moves to 50..300.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        rcNew = CRect(rcWindow.right - sz.cx, rcWindow.top, rcWindow.right, rcWindow.top + sz.cy);
    if (rcNew != rcWindow) {
        if (CXTPCommandBars* pCommandBars = GetCommandBars();
            pCommandBars != nullptr && pCommandBars->GetKeyboardTipsBar() == this)
            pCommandBars->HideKeyboardTips();
        ::SetWindowRgn(m_hWnd, nullptr, FALSE);
        ::SetWindowPos(m_hWnd, nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                       SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
        // The old region was removed before the resize, since it would have clipped the larger
        // window; here one is made for the new size.
        GetPaintManager()->SetCommandBarRegion(this);
        SetShadow();
        // The shadows get the change in size, not the new size: from 200 by 300 to 240 by 320
        // passes 40 and 20.
        if (CXTPShadowManager* pShadows = GetPaintManager()->GetShadowManager())
            pShadows->OffsetShadows(this, CSize(rcNew.Width() - rcWindow.Width(), rcNew.Height() - rcWindow.Height()));
    }
    Redraw(nullptr, FALSE);
}

void CXTPPopupBar::TrackResize()
{
    CXTPControlGallery* pGallery = GetResizeGallery();
    if (::GetCapture() != nullptr || pGallery == nullptr || m_hWnd == nullptr)
        return;
    // Each size is computed from this starting size and the total mouse travel, not from the
    // previous step, so clamping does not add up over the drag. Escape restores the same values.
    const CSize szStart(pGallery->GetWidth(), pGallery->GetHeight());
    const CSize szMin(pGallery->GetCustomizeMinWidth(), pGallery->GetCustomizeMinHeight());
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    SetSelected(-1, davSelectMouse);
    const HWND hWnd = m_hWnd;
    ::SetCapture(hWnd);
    CPoint ptStart;
    ::GetCursorPos(&ptStart);
    CPoint ptLast = ptStart;
    while (::GetCapture() == hWnd) {
        MSG msg;
        if (!DAVGetTrackingMessage(&msg))
            break;
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            pGallery->SetWidth(szStart.cx);
            pGallery->SetHeight(szStart.cy);
            RecalcSizeLayout();
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            if (msg.hwnd != nullptr)
                ::ClientToScreen(msg.hwnd, &pt);
            if (pt == ptLast)
                continue;
            ptLast = pt;
            // In a right-to-left window the free edge is the left one, so moving left counts as
            // growth.
            const int dx = bRTL ? ptStart.x - pt.x : pt.x - ptStart.x;
            const int dy = pt.y - ptStart.y;
            // Bit 1 of the type allows a change of width, bit 2 a change of height. Starting at
            // 300 with a minimum of 120, a drag of 250 inwards asks for 50 and gets 120.
            if (m_nResizeType & 1)
                pGallery->SetWidth(std::max(static_cast<int>(szMin.cx), static_cast<int>(szStart.cx + dx)));
            if (m_nResizeType & 2)
                pGallery->SetHeight(std::max(static_cast<int>(szMin.cy), static_cast<int>(szStart.cy + dy)));
            RecalcSizeLayout();
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
}

void CXTPPopupBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_hWnd != nullptr && !IsCustomizeMode()) {
        const BOOL bTearOff =
            m_bTearOffPopup && !m_rcTearOffGripper.IsRectEmpty() && m_rcTearOffGripper.PtInRect(point);
        // Where both grippers contain the point, tearing off wins.
        const BOOL bResize = !bTearOff && HitTestResizeGripper(point);
        if (bTearOff || bResize) {
            CXTPMouseManager* pMouseManager = DAVGetMouseManager();
            // Both tracking loops return normally on each of their exits, so the unlock below is
            // reached; an early return added between the two would leave mouse moves locked.
            pMouseManager->LockMouseMove();
            if (bTearOff) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
                // Holds off OnTearOffTimer, whose messages are still dispatched inside the
                // tracking loop.
                m_bTearOffTracking = TRUE;
                TrackTearOff();
                m_bTearOffTracking = FALSE;
            } else {
                TrackResize();
            }
            pMouseManager->UnlockMouseMove();
            pMouseManager->RefreshCursorPos();
            return;
        }
    }
    CXTPCommandBar::OnLButtonDown(nFlags, point);
}
