// CXTPControl: running the command, the press loop of buttons and the
// customize-mode mouse handling (drag and edge resize).
#include "toolkit/commandbars/CXTPControl.h"

#include <algorithm>

#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/commandbars/CXTPKeyboardManager.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPSoundManager.h"

namespace {

// Holds one reference on a control while its command may remove it.
class CControlRef
{
public:
    explicit CControlRef(CXTPControl* pControl) : m_pControl(pControl) { m_pControl->InternalAddRef(); }
    ~CControlRef() { m_pControl->InternalRelease(); }
    // A copy would release a second time for a single added reference.
    CControlRef(const CControlRef&) = delete;
    CControlRef& operator=(const CControlRef&) = delete;

private:
    CXTPControl* m_pControl;
};

// Closes the open menus of a root bar: a tracking bar leaves tracking,
// else the command bars (or the thread's mouse manager) close them.
void CloseMenus(CXTPCommandBar* pRootBar, CXTPCommandBars* pCommandBars)
{
    if (pRootBar != nullptr && pRootBar->GetTrackingMode() != CXTPCommandBar::davTrackingNone)
        pRootBar->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
    else if (pCommandBars != nullptr)
        pCommandBars->ClosePopups();
    else
        DAVGetMouseManager()->SendTrackLost();
}

// The inverted frame of a customize resize, drawn twice to erase it.
void InvertFrame(HDC hDC, const CRect& rc, int cx, int cy)
{
    ::PatBlt(hDC, rc.left, rc.top, rc.Width(), cy, DSTINVERT);
    ::PatBlt(hDC, rc.left, rc.bottom - cy, rc.Width(), cy, DSTINVERT);
    ::PatBlt(hDC, rc.left, rc.top + cy, cx, rc.Height() - 2 * cy, DSTINVERT);
    ::PatBlt(hDC, rc.right - cx, rc.top + cy, cx, rc.Height() - 2 * cy, DSTINVERT);
}

CPoint PointFromLParam(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

// ---- execution ------------------------------------------------------------------

LRESULT CXTPControl::NotifySite(UINT nCode)
{
    DAV_CONTROL_NOTIFY notify;
    return NotifySite(nullptr, nCode, &notify);
}

LRESULT CXTPControl::NotifySite(CWnd* pSite, UINT nCode, DAV_CONTROL_NOTIFY* pNotify)
{
    // A control without a bar has no default site. The result is then 0, which callers take as
    // "not handled".
    if (pSite == nullptr)
        pSite = m_pParent != nullptr ? m_pParent->GetSite() : nullptr;
    if (pSite == nullptr || pNotify == nullptr)
        return 0;
    // The control is not a window, so there is no handle to give; pControl tells the receiver who
    // sent it.
    pNotify->hwndFrom = nullptr;
    pNotify->idFrom = static_cast<UINT_PTR>(m_nId);
    pNotify->code = nCode;
    pNotify->pControl = this;
    if (pSite->GetSafeHwnd() != nullptr) {
        // The first of two routes: a direct message to the site window. A non-zero answer ends the
        // notification here.
        const LRESULT lResult =
            pSite->SendMessage(DAV_WM_EXECUTE, static_cast<WPARAM>(m_nId), reinterpret_cast<LPARAM>(pNotify));
        if (lResult != 0)
            return lResult;
    }
    // The message handler may have taken the control off its bar, in which case the second route
    // is skipped.
    if (m_pParent == nullptr)
        return 0;
    LRESULT lResult = 0;
    // The second route is MFC command routing, which expects the code in the low word, WM_NOTIFY
    // in the high word and the header inside an AFX_NOTIFY. The cast relies on the notification
    // beginning with the NMHDR fields filled in above.
    AFX_NOTIFY notify = {&lResult, reinterpret_cast<NMHDR*>(pNotify)};
    if (pSite->OnCmdMsg(static_cast<UINT>(m_nId), static_cast<int>(MAKELONG(nCode, WM_NOTIFY)), &notify, nullptr))
        return lResult;
    return 0;
}

void CXTPControl::Execute(CWnd* pSite)
{
    if (pSite == nullptr)
        pSite = m_pParent != nullptr ? m_pParent->GetSite() : nullptr;
    DAV_CONTROL_NOTIFY notify;
    // The site is asked first; a non-zero answer replaces the WM_COMMAND below.
    if (NotifySite(pSite, davNotifyExecute, &notify) != 0)
        return;
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return;
    // Inside the keyboard hook the command is posted, so its handler runs after the hook has
    // returned. A handler that opened a dialog would otherwise run its message loop inside the
    // hook.
    if (DAVGetKeyboardManager()->IsInKeyboardHook())
        pSite->PostMessage(WM_COMMAND, static_cast<WPARAM>(m_nId), 0);
    else
        pSite->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_nId), 0);
}

void CXTPControl::OnExecute()
{
    if (m_pParent == nullptr)
        return;
    DAVGetSoundManager()->PlaySystemSound(CXTPSoundManager::xtpSoundMenuCommand);
    // On an ordinary bar the button stays pressed (2) while its command runs; on a popup it is
    // released at once.
    m_bPressed = m_pParent->GetPosition() != CXTPCommandBar::xtpBarPopup ? 2 : 0;

    CXTPCommandBar* pRootBar = m_pParent->GetTopLevelBar();
    CWnd* pSite = m_pParent->GetSite();
    // A popup tracked for a window sends its commands there.
    if (pRootBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) && static_cast<CXTPPopupBar*>(pRootBar)->GetNotifyWnd())
        pSite = static_cast<CXTPPopupBar*>(pRootBar)->GetNotifyWnd();
    CXTPCommandBars* pCommandBars = m_pParent->GetCommandBars();
    if (pCommandBars != nullptr) {
        pCommandBars->MarkCommandUsed(m_nId);
        if (m_pParent->IsPopupBar()) {
            // The control that opened the popup is marked too, so the way to a used command counts
            // as used.
            CXTPControlPopup* pOwner = static_cast<CXTPPopupBar*>(m_pParent)->GetControlPopup();
            if (pOwner != nullptr && pOwner->GetID() != 0)
                pCommandBars->MarkCommandUsed(pOwner->GetID());
        }
    }

    // Here the caller wants the chosen id and not a command: the id is stored and nothing is sent
    // to the site. The pointer is fetched before the menus close, as closing can end the root
    // bar's tracking.
    if (int* pReturnCmd = pRootBar->GetReturnCmd()) {
        CloseMenus(pRootBar, pCommandBars);
        *pReturnCmd = m_nId;
        return;
    }

    // The handler may remove this control, and its members are still read after Execute returns.
    CControlRef ref(this);
    // The menus close before the command runs, so a handler that opens a dialog does not do so
    // under an open menu. The site was looked up earlier for the same reason.
    if (m_bCloseSubMenuOnClick)
        CloseMenus(pRootBar, pCommandBars);
    if (m_nId != 0) {
        Execute(pSite);
        // The parent is read again because the command may have removed the control. On a popup
        // that has just closed there is nothing to refresh.
        if ((!m_bCloseSubMenuOnClick || m_bPressed) && m_pParent != nullptr) {
            m_bPressed = 0;
            m_pParent->UpdateCommandUI();
            RedrawParent(TRUE);
        }
    }
}

void CXTPControl::TrackPress(CRect rc)
{
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return;
    CXTPCommandBar* pBar = m_pParent;
    // An empty rectangle stands for the whole control; a caller can pass a smaller one to limit
    // where the press counts.
    if (rc.IsRectEmpty())
        rc = m_rcControl;
    CControlRef ref(this);
    pBar->SetPopuped(-1);
    pBar->SetSelected(m_nIndex, 0);
    m_bPressed = 1;
    RedrawParent(FALSE);

    pBar->SetCapture();
    const BOOL bRepeat = m_nExecuteOnPressInterval >= 1;
    // With a repeat interval the command runs at the press and then at each timer tick, so the
    // code after the loop does not treat the release as an ordinary click.
    if (bRepeat) {
        pBar->SetTimer(kExecuteOnPressTimer, static_cast<UINT>(m_nExecuteOnPressInterval), nullptr);
        Execute();
    }

    BOOL bAccept = FALSE;
    BOOL bMoved = FALSE;
    CPoint ptLast(0, 0);
    // Kept as a plain handle, so it can still be tested if a message handled in the loop destroys
    // the bar.
    const HWND hBar = pBar->GetSafeHwnd();
    while (::GetCapture() == hBar) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hBar) {
            bMoved = TRUE;
            ptLast = PointFromLParam(msg.lParam);
            const int nSelected = rc.PtInRect(ptLast) ? 1 : 0;
            // Sliding off the button shows it released, and sliding back shows it pressed again,
            // without ending the press.
            if (nSelected != m_bSelected) {
                m_bSelected = nSelected;
                RedrawParent(FALSE);
            }
            continue;
        }
        if (msg.message == WM_LBUTTONUP) {
            // Without a mouse move ptLast is still (0, 0) and says nothing, so the selection alone
            // decides. After a move the last position must lie inside too.
            bAccept = m_bSelected != 0 && (!bMoved || rc.PtInRect(ptLast));
            break;
        }
        // Off the button the timer keeps ticking but runs no command.
        if (msg.message == WM_TIMER && msg.hwnd == hBar && msg.wParam == kExecuteOnPressTimer && m_bSelected != 0)
            Execute();
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }

    if (::IsWindow(hBar))
        pBar->KillTimer(kExecuteOnPressTimer);
    // An accepted click on an ordinary bar stays pressed into OnExecute. A cancelled or repeating
    // press is released here.
    m_bPressed = bAccept && !bRepeat && pBar->GetPosition() != CXTPCommandBar::xtpBarPopup ? 2 : 0;
    if (::GetCapture() == hBar)
        ::ReleaseCapture();

    // The highlight is cleared before the command runs, so the button does not stay hot behind a
    // window the handler opens.
    if (!bRepeat && m_bSelected != 0) {
        if (m_pParent != nullptr) {
            m_pParent->SetSelected(-1, 0);
            m_pParent->SetLastPressedIndex(m_nIndex);
        }
        m_bSelected = 0;
    }
    if (bAccept && !bRepeat) {
        OnExecute();
        // OnExecute leaves 0 on a popup or once it has redrawn the control. With a control id of
        // 0, for instance, the 2 remains and is cleared here before the redraw.
        if (m_bPressed == 0)
            return;
        m_bPressed = 0;
    } else if (bAccept && bRepeat && m_pParent != nullptr && m_pParent->IsPopupBar() && m_bCloseSubMenuOnClick) {
        // A repeating item on a popup ends with one more OnExecute, since that is the path that
        // also closes the menus.
        m_bPressed = 0;
        OnExecute();
        return;
    }
    RedrawParent(TRUE);
}

// ---- mouse ----------------------------------------------------------------------

void CXTPControl::OnLButtonDown(CPoint point)
{
    // In customize mode a control that cannot be moved takes no press at all, so its command
    // cannot run either.
    if (IsCustomizeMode() && !IsCustomizeMovable())
        return;
    OnClick(FALSE, point);
}

BOOL CXTPControl::OnLButtonDblClk(CPoint point)
{
    // Windows sends the second of two quick presses as a double click; treating it as a press
    // keeps fast clicking from losing every other one.
    OnClick(FALSE, point);
    return TRUE;
}

void CXTPControl::OnMouseHover()
{
    if (m_pParent == nullptr)
        return;
    // Hovering here closes a popup opened by another control. If one was closed and the bar was
    // tracking popups, the bar leaves that mode; a popup bar stays in it.
    if (m_pParent->SetPopuped(-1) && m_pParent->GetTrackingMode() == CXTPCommandBar::davTrackingPopup &&
        m_pParent->GetPosition() != CXTPCommandBar::xtpBarPopup)
        m_pParent->SetTrackingMode(CXTPCommandBar::davTrackingNone, TRUE, FALSE);
}

BOOL CXTPControl::IsCursorOver() const
{
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    // m_rcControl is in the bar's client coordinates, while GetCursorPos reports screen
    // coordinates.
    m_pParent->ScreenToClient(&pt);
    return m_rcControl.PtInRect(pt);
}

// ---- customize mode -------------------------------------------------------------

BOOL CXTPControl::IsCustomizeMovable() const
{
    return m_pParent != nullptr && m_pParent->IsCustomizable() && !(m_dwFlags & davControlNoMovable);
}

void CXTPControl::OnParentLayoutChanged()
{
    if (m_pParent != nullptr) {
        m_pParent->DelayLayout();
        m_pParent->OnRecalcLayout();
    }
}

void CXTPControl::OnCustomizeMouseDown(CPoint point)
{
    CXTPCommandBar* pBar = m_pParent;
    if (pBar == nullptr)
        return;
    // A popup opened by this very control stays open, so its items can be customized.
    if (pBar->GetPopupedIndex() != m_nIndex) {
        pBar->SetPopuped(-1);
        pBar->SetSelected(-1, 0);
    }
    CXTPCommandBars* pCommandBars = pBar->GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    // Resizing needs a control that is already the drag control: the first press selects or drags
    // it, and a later one at an edge resizes. Away from the edges OnCustomizeResize returns FALSE
    // and the press goes on as a drag.
    if (pCommandBars->GetDragControl() == this && IsCustomizeResizeAllowed() && OnCustomizeResize(point))
        return;
    pCommandBars->SetDragControl(this);
    if (m_dwFlags & davControlNoMovable)
        return;

    // The drag runs its own message loop, in which the control may be removed.
    CControlRef ref(this);
    const DROPEFFECT dropEffect = pCommandBars->GetDragContext()->DoDragDrop(this, FALSE);
    // A drop on no target and a move both take this control off its bar. Another effect, such as a
    // copy, leaves it in place.
    if (dropEffect == CXTPCustomizeDragContext::davDropNone || dropEffect == CXTPCustomizeDragContext::davDropMove) {
        CXTPControls* pControls = m_pControls;
        if (pControls != nullptr && m_pParent != nullptr) {
            // Removing the control can clear m_pParent, and the layout afterwards still needs the
            // bar.
            CXTPCommandBar* pParent = m_pParent;
            pParent->SetPopuped(-1);
            pParent->SetSelected(-1, 0);
            if (pCommandBars->GetDragControl() == this)
                pCommandBars->SetDragControl(nullptr);
            // Fetched before the removal, while m_nIndex is still valid. The next control inherits
            // the group separator, but if it becomes the first on the bar it loses it, so the
            // index 0 test has to come second.
            CXTPControl* pNext = pControls->GetAt(m_nIndex + 1);
            if (m_bBeginGroup && pNext != nullptr)
                pNext->SetBeginGroup(TRUE);
            if (m_nIndex == 0 && pNext != nullptr)
                pNext->SetBeginGroup(FALSE);
            pControls->Remove(this);
            pParent->DelayLayout();
            pParent->OnRecalcLayout();
        }
    }
    pCommandBars->SetDragControl(pCommandBars->GetDragControl());
}

HCURSOR CXTPControl::GetCustomizeCursor(CPoint point) const
{
    if (!IsCustomizeResizeAllowed() || !m_rcControl.PtInRect(point))
        return nullptr;
    const int nGap = DAVGetDpiHelper()->ScaleX(2);
    // With a gap of 2 and a control from 10 to 60, x = 10..12 and x = 58..59 count as edges.
    // OnCustomizeResize applies the same test, so the cursor appears where a press resizes.
    if (point.x - m_rcControl.left > nGap && m_rcControl.right - point.x > nGap)
        return nullptr;
    return DAVGetResourceManager()->LoadCursor(kCustomizeResizeCursor);
}

BOOL CXTPControl::OnCustomizeResize(CPoint point)
{
    CXTPCommandBar* pBar = m_pParent;
    const int nGap = DAVGetDpiHelper()->ScaleX(2);
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || !m_rcControl.PtInRect(point))
        return FALSE;
    // On a control so narrow that both edges match, the left one wins.
    const BOOL bLeft = point.x - m_rcControl.left <= nGap;
    if (!bLeft && m_rcControl.right - point.x > nGap)
        return FALSE;

    CControlRef ref(this);
    CXTPCommandBars* pCommandBars = pBar->GetCommandBars();
    // The selection is dropped and the bar repainted at once, because painting is locked during
    // the resize.
    if (pCommandBars != nullptr)
        pCommandBars->SetDragControl(nullptr);
    pBar->Redraw(nullptr, FALSE);
    pBar->UpdateWindow();

    CRect rc = m_rcControl;
    // The frame is drawn on the desktop, so its rectangle has to be in screen coordinates.
    pBar->ClientToScreen(&rc);
    const HWND hBar = pBar->GetSafeHwnd();
    pBar->SetCapture();
    if (HCURSOR hCursor = DAVGetResourceManager()->LoadCursor(kCustomizeResizeCursor))
        ::SetCursor(hCursor);

    const HWND hDesktop = ::GetDesktopWindow();
    // The lock keeps windows from painting over the inverted frame. It can fail, so the flag that
    // allows drawing despite a lock is passed just when it succeeded.
    const BOOL bLocked = ::LockWindowUpdate(hDesktop);
    const HDC hDC = ::GetDCEx(hDesktop, nullptr, DCX_WINDOW | DCX_CACHE | (bLocked ? DCX_LOCKWINDOWUPDATE : 0));
    const int cx = DAVGetDpiHelper()->ScaleX(2);
    const int cy = DAVGetDpiHelper()->ScaleY(2);
    const int nMinWidth = GetCustomizeMinWidth();
    if (hDC != nullptr)
        InvertFrame(hDC, rc, cx, cy);

    CPoint ptStart = point;
    pBar->ClientToScreen(&ptStart);
    const CRect rcStart = rc;
    BOOL bAccept = FALSE;
    while (::GetCapture() == hBar) {
        MSG msg;
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Escape ends the loop with bAccept still FALSE, and the old width stays.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if (msg.message == WM_LBUTTONUP) {
            bAccept = TRUE;
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // The position is relative to the window that got the message, so it is converted
            // through that window.
            CPoint pt = PointFromLParam(msg.lParam);
            ::ClientToScreen(msg.hwnd, &pt);
            CRect rcNew = rcStart;
            const int nTravel = pt.x - ptStart.x;
            // The dragged edge stops at the minimum width. From 100..180 with a minimum of 30,
            // moving the left edge by 70 gives min(170, 150) = 150.
            if (bLeft)
                rcNew.left = std::min(rcStart.left + nTravel, rcStart.right - nMinWidth);
            else
                rcNew.right = std::max(rcStart.right + nTravel, rcStart.left + nMinWidth);
            if (rcNew != rc) {
                if (hDC != nullptr) {
                    // Inverting the old frame again erases it. rc must always equal the frame on
                    // screen, or the final erase would leave marks.
                    InvertFrame(hDC, rc, cx, cy);
                    InvertFrame(hDC, rcNew, cx, cy);
                }
                rc = rcNew;
            }
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }

    // Erased while the lock still holds; once other windows paint, a second inversion would no
    // longer cancel the first.
    if (hDC != nullptr)
        InvertFrame(hDC, rc, cx, cy);
    if (::GetCapture() == hBar)
        ::ReleaseCapture();
    if (bLocked)
        ::LockWindowUpdate(nullptr);
    if (hDC != nullptr)
        ::ReleaseDC(hDesktop, hDC);
    if (pCommandBars != nullptr)
        pCommandBars->SetDragControl(this);

    // A changed width is applied only after a button-up and while the control is still on a bar.
    if (bAccept && rc.Width() != rcStart.Width() && m_pParent != nullptr) {
        int nWidth = rc.Width();
        if (m_pParent->IsPopupBar()) {
            // On a popup the margins are taken off first: a frame 120 wide with margins of 3 on
            // both sides sets a width of 114.
            const CRect rcMargins = m_pParent->GetPaintManager()->GetScaledDefaultMargins(m_pParent);
            nWidth -= rcMargins.left + rcMargins.right;
        }
        SetWidth(nWidth);
        OnParentLayoutChanged();
    }
    if (m_pParent != nullptr)
        m_pParent->Redraw(nullptr, FALSE);
    // A cancelled resize also returns TRUE, so the caller does not start a drag with the same
    // press.
    return TRUE;
}

void CXTPControl::OnCustomizeDragOverControl(CXTPControl* /*pDragControl*/, CPoint /*point*/,
                                             DROPEFFECT& /*dropEffect*/)
{
    // The drop effect is left as the caller set it; this version just closes popups and clears the
    // highlight.
    if (m_pParent == nullptr)
        return;
    m_pParent->SetPopuped(-1);
    m_pParent->SetSelected(-1, 0);
}

void CXTPControl::ResetCustomization()
{
    // With nothing customized the bar is spared a new layout. A style of -1 means no custom style.
    if (m_nCustomIconId == 0 && m_nCustomStyle == -1 && m_strCustomCaption.IsEmpty())
        return;
    m_nCustomIconId = 0;
    m_nCustomStyle = -1;
    // The caption notification is limited to a caption that really changes.
    if (!m_strCustomCaption.IsEmpty()) {
        m_strCustomCaption.Empty();
        OnCaptionChanged();
    }
    OnParentLayoutChanged();
}
