/*
 * Slides a tab group out from a docking edge, lets the user resize it, and slides it shut again.
 * The constructor works out the fully open rectangle, m_rcFull, and the timer steps show a growing
 * or shrinking part of it. Each size change passes through OnSize to RecalcLayout, which places
 * the group inside the window. Resizing goes through ApplyResize, which updates both m_rcFull and
 * the size remembered by the selected pane. Close hands the group back before the posted WM_CLOSE
 * destroys the window, and PostNcDestroy then drops the window's own reference.
 */
#include "toolkit/docking/CXTPDockingPaneAutoHideWnd.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/classlib/CPaintDC.h"
#include "resources/Resource.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPSplitterTracker.h"

IMPLEMENT_DYNAMIC(CXTPDockingPaneAutoHideWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CXTPDockingPaneAutoHideWnd, CMiniFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

int EdgeX()
{
    return DAVGetDpiHelper()->ScaleX(4);
}

int EdgeY()
{
    return DAVGetDpiHelper()->ScaleY(4);
}

} // namespace

int CXTPDockingPaneAutoHideWnd::GetStepCount()
{
    // A positive factor is never set here; it slides like a negative one.
    if (AnimationFactor == 0.0 || AnimationInterval <= 0)
        return 1;
    // The defaults give 128 / 16 = 8 steps. An interval longer than the duration divides to 0,
    // which is raised to 1 because PositionForStep divides by the step count.
    return std::max(1, AnimationDuration / AnimationInterval);
}

CXTPDockingPaneAutoHideWnd::CXTPDockingPaneAutoHideWnd(CXTPDockingPaneAutoHidePanel* pPanel,
                                                       CXTPDockingPaneTabbedContainer* pContainer)
    : m_pContainer(pContainer), m_pPanel(pPanel)
{
    if (pPanel == nullptr || pContainer == nullptr || pContainer->GetSelected() == nullptr)
        return;
    CXTPDockingPaneManager* pManager = GetManager();
    CWnd* pSite = pPanel->GetDockingSite();
    if (pManager == nullptr || pSite == nullptr || !::IsWindow(pSite->GetSafeHwnd()))
        return;

    // Both members must be set before the geometry helpers below run: GetLayoutSide reads m_nSide
    // and GetMinMaxInfo reads m_bHorizontal.
    m_nSide = pPanel->GetDirection();
    m_bHorizontal = m_nSide == DockSideTop || m_nSide == DockSideBottom;
    const CRect rcArea = GetDockingArea();
    MINMAXINFO mmi = {};
    GetMinMaxInfo(&mmi, TRUE);
    CRect rcRange;
    // The result only decides the cursor further down. The range itself limits the opening size
    // even when there is no room to resize.
    const BOOL bRange = GetDragRange(rcRange);

    const CSize szPane = pContainer->GetSelected()->GetDockingSize();
    int nWidth = szPane.cx + EdgeX();
    int nHeight = szPane.cy + EdgeY();
    const int nSide = GetLayoutSide();
    switch (nSide) {
    case DockSideLeft:
        // The range limits the left edge of the strip, so the strip's width is added to get the
        // window's right edge. With an area from 0 to 1000, a strip of 4 and a range ending at
        // 992, the window is at most 996 wide.
        nWidth = std::min<int>(nWidth, rcRange.right + EdgeX() - rcArea.left);
        break;
    case DockSideRight:
        // On this side the strip's left edge is also the window's edge, so nothing is added.
        nWidth = std::min<int>(nWidth, rcArea.right - rcRange.left);
        break;
    case DockSideTop:
        nHeight = std::min<int>(nHeight, rcRange.bottom + EdgeY() - rcArea.top);
        break;
    default:
        nHeight = std::min<int>(nHeight, rcArea.bottom - rcRange.top);
        break;
    }
    // The minimum wins over the maximum.
    nWidth = std::max(std::min(nWidth, static_cast<int>(mmi.ptMaxTrackSize.x)), static_cast<int>(mmi.ptMinTrackSize.x));
    nHeight =
        std::max(std::min(nHeight, static_cast<int>(mmi.ptMaxTrackSize.y)), static_cast<int>(mmi.ptMinTrackSize.y));
    // Starting from the whole area makes the window span it along the panel; only the inner edge
    // is moved in below.
    CRect rc = rcArea;
    switch (nSide) {
    case DockSideLeft:
        rc.right = rcArea.left + nWidth;
        break;
    case DockSideRight:
        rc.left = rcArea.right - nWidth;
        break;
    case DockSideTop:
        rc.bottom = rcArea.top + nHeight;
        break;
    default:
        rc.top = rcArea.bottom - nHeight;
        break;
    }
    ::MapWindowPoints(HWND_DESKTOP, pSite->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
    m_rcFull = rc;

    HCURSOR hCursor = nullptr;
    if (bRange && !pManager->IsSplittersLocked())
        hCursor = DAVGetResourceManager()->LoadCursor(m_bHorizontal ? XTP_IDC_VSPLITBAR : XTP_IDC_HSPLITBAR);
    if (hCursor == nullptr)
        hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    LPCTSTR lpszClass = AfxRegisterWndClass(0, hCursor);
    // The window takes the site's mirrored layout, so that client coordinates run the same way in
    // both.
    const DWORD dwExStyle = (pSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? WS_EX_LAYOUTRTL : 0;
    // Created at full size but without WS_VISIBLE. PositionForStep cuts it down to the first step
    // and shows it, so the full size does not flash up before the slide.
    if (!CWnd::CreateEx(dwExStyle, lpszClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, m_rcFull, pSite, 0))
        return;

    m_nStep = 0;
    m_nSteps = GetStepCount();
    m_bCollapsing = FALSE;
    // With a single step PositionForStep below already opens the window fully, so no expand timer
    // is needed.
    if (m_nSteps > 1)
        SetTimer(TimerExpand, static_cast<UINT>(AnimationInterval), nullptr);
    // The group's window has to exist before PositionForStep, because the size change there leads
    // to RecalcLayout, which returns early without it.
    if (pContainer->GetSafeHwnd() == nullptr)
        pContainer->CreateContainerWindow();
    PositionForStep();
    if (pContainer->GetSafeHwnd() != nullptr)
        pContainer->ShowWindow(SW_SHOW);
    SetTimer(TimerCollapseCheck, static_cast<UINT>(CollapseCheckInterval), nullptr);
    m_nCountdown = kCollapseChecks;
}

CXTPDockingPaneManager* CXTPDockingPaneAutoHideWnd::GetManager() const
{
    return m_pPanel != nullptr ? m_pPanel->GetManager() : nullptr;
}

// Use this for geometry. m_nSide keeps the panel's own direction, which OnPaint hands to the paint
// manager.
int CXTPDockingPaneAutoHideWnd::GetLayoutSide() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    return pManager != nullptr ? pManager->MirrorDirection(m_nSide) : m_nSide;
}

CRect CXTPDockingPaneAutoHideWnd::GetDockingArea() const
{
    CXTPDockingPaneManager* pManager = GetManager();
    CXTPDockingPaneSplitterContainer* pTop = pManager != nullptr ? pManager->GetTopContainer() : nullptr;
    // Without a manager or top container the area is empty, so callers get a zero rectangle rather
    // than a failure.
    return pTop != nullptr ? pTop->GetScreenRect() : CRect(0, 0, 0, 0);
}

void CXTPDockingPaneAutoHideWnd::GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo, BOOL bEdge) const
{
    *pMinMaxInfo = MINMAXINFO{};
    // Limits that hold when the group has no selected pane: no minimum, and a maximum of 32000
    // each way.
    pMinMaxInfo->ptMaxTrackSize = CPoint(32000, 32000);
    if (m_pContainer != nullptr && m_pContainer->GetSelected() != nullptr)
        m_pContainer->GetMinMaxInfo(pMinMaxInfo);
    // The strip takes room only across the panel, so just that axis grows: a minimum width of 100
    // becomes 104 with a 4-pixel strip.
    if (!bEdge)
        return;
    if (m_bHorizontal) {
        pMinMaxInfo->ptMinTrackSize.y += EdgeY();
        pMinMaxInfo->ptMaxTrackSize.y += EdgeY();
    } else {
        pMinMaxInfo->ptMinTrackSize.x += EdgeX();
        pMinMaxInfo->ptMaxTrackSize.x += EdgeX();
    }
}

// Works out how far the strip's left or top edge may travel, keeping a margin on the far side and
// respecting the pane's limits. For an area from 0 to 1000, a margin of 8, a strip of 4 and a
// minimum width of 100, a left panel gets 100 to 992 and a right panel gets 8 to 896.
BOOL CXTPDockingPaneAutoHideWnd::GetDragRange(CRect& rcRange) const
{
    CXTPDockingPaneManager* pManager = GetManager();
    const CRect rcArea = GetDockingArea();
    rcRange = rcArea;
    if (pManager == nullptr)
        return FALSE;
    const int nMargin = EdgeX() + pManager->GetSplitterGap();
    const int nSide = GetLayoutSide();
    MINMAXINFO mmi = {};
    // On the right and bottom the strip lies between the measured edge and the pane, so its size
    // must be part of the limits. On the left and top the pane ends where the strip starts, so the
    // plain limits fit.
    GetMinMaxInfo(&mmi, nSide == DockSideRight || nSide == DockSideBottom);
    const int nMinW = mmi.ptMinTrackSize.x, nMaxW = mmi.ptMaxTrackSize.x;
    const int nMinH = mmi.ptMinTrackSize.y, nMaxH = mmi.ptMaxTrackSize.y;
    switch (nSide) {
    case DockSideLeft:
        rcRange.right = rcArea.right - nMargin;
        rcRange.left = rcArea.left + std::max(nMinW, nMargin);
        // A maximum smaller than the available room pulls the far end of the range in; otherwise
        // the margin decides.
        if (nMaxW < rcArea.right - nMargin - rcArea.left)
            rcRange.right = rcArea.left + nMaxW;
        return rcRange.left < rcRange.right;
    case DockSideRight:
        rcRange.left = rcArea.left + nMargin;
        rcRange.right = rcArea.right - std::max(nMinW, nMargin);
        if (nMaxW < rcArea.right - nMargin - rcArea.left)
            rcRange.left = rcArea.right - nMaxW;
        return rcRange.left < rcRange.right;
    case DockSideTop:
        rcRange.bottom = rcArea.bottom - nMargin;
        rcRange.top = rcArea.top + std::max(nMinH, nMargin);
        if (nMaxH < rcArea.bottom - nMargin - rcArea.top)
            rcRange.bottom = rcArea.top + nMaxH;
        return rcRange.top < rcRange.bottom;
    default:
        rcRange.top = rcArea.top + nMargin;
        rcRange.bottom = rcArea.bottom - std::max(nMinH, nMargin);
        if (nMaxH < rcArea.bottom - nMargin - rcArea.top)
            rcRange.top = rcArea.bottom - nMaxH;
        return rcRange.top < rcRange.bottom;
    }
}

// Taken from the window's present rectangle rather than m_rcFull, so the strip is right in the
// middle of a slide too.
CRect CXTPDockingPaneAutoHideWnd::GetBarRect() const
{
    CRect rc;
    ::GetWindowRect(m_hWnd, &rc);
    switch (GetLayoutSide()) {
    case DockSideLeft:
        rc.left = rc.right - EdgeX();
        break;
    case DockSideRight:
        rc.right = rc.left + EdgeX();
        break;
    case DockSideTop:
        rc.top = rc.bottom - EdgeY();
        break;
    default:
        rc.bottom = rc.top + EdgeY();
        break;
    }
    return rc;
}

// Step s shows (s + 1) / n of the full size while the outer edge stays put. A width of 240 in 8
// steps gives 30, 60 and so on up to 240. Multiplying before dividing makes the last step exactly
// the full size.
void CXTPDockingPaneAutoHideWnd::PositionForStep()
{
    if (m_hWnd == nullptr)
        return;
    const int n = std::max(1, m_nSteps);
    const int s = m_nStep + 1;
    CRect rc = m_rcFull;
    switch (GetLayoutSide()) {
    case DockSideLeft:
        rc.right = m_rcFull.left + m_rcFull.Width() * s / n;
        break;
    case DockSideRight:
        rc.left = m_rcFull.right - m_rcFull.Width() * s / n;
        break;
    case DockSideTop:
        rc.bottom = m_rcFull.top + m_rcFull.Height() * s / n;
        break;
    default:
        rc.top = m_rcFull.bottom - m_rcFull.Height() * s / n;
        break;
    }
    // Kept above its siblings in the site, and not activated, so that sliding out does not take
    // the activation from the window in use.
    SetWindowPos(&CWnd::wndTop, rc.left, rc.top, rc.Width(), rc.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    Invalidate(FALSE);
}

// The group keeps its full size during the slide and is clipped by the window, so its contents are
// not laid out anew for each step.
void CXTPDockingPaneAutoHideWnd::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_hWnd == nullptr || m_pContainer == nullptr || m_pContainer->GetSafeHwnd() == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rc(0, 0, m_rcFull.Width(), m_rcFull.Height());
    switch (GetLayoutSide()) {
    case DockSideLeft:
        // Shifted left by the part not yet open, so the group's inner edge moves with the window.
        // At 240 full and 60 open it starts at -180, and with a strip of 4 it ends at 56.
        rc.OffsetRect(-(m_rcFull.Width() - rcClient.Width()), 0);
        rc.right -= EdgeX();
        break;
    case DockSideRight:
        // No shift here: the window's own left edge moves, and the group follows it just after the
        // strip.
        rc.left += EdgeX();
        break;
    case DockSideTop:
        rc.OffsetRect(0, -(m_rcFull.Height() - rcClient.Height()));
        rc.bottom -= EdgeY();
        break;
    default:
        rc.top += EdgeY();
        break;
    }
    AFX_SIZEPARENTPARAMS params = {};
    params.hDWP = ::BeginDeferWindowPos(8);
    m_pContainer->ArrangeInRect(this, rc, &params);
    // Tested again after the arranging, since deferring a window position can fail and leave a
    // null handle, which must not be passed on.
    if (params.hDWP != nullptr)
        ::EndDeferWindowPos(params.hDWP);
}

void CXTPDockingPaneAutoHideWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// Clears the pointers without calling the objects behind them. Without a group IsActiveWnd is
// FALSE, so the slide and check timers do nothing more, while TimerClose still works. Without a
// panel GetManager returns null and PostNcDestroy leaves the panel alone.
void CXTPDockingPaneAutoHideWnd::Detach(BOOL bPanel)
{
    m_pContainer = nullptr;
    if (bPanel)
        m_pPanel = nullptr;
}

// Hides at once but destroys later through the posted message, because callers such as OnTimer are
// still running inside this window's handlers.
void CXTPDockingPaneAutoHideWnd::Close()
{
    if (m_hWnd == nullptr)
        return;
    ShowWindow(SW_HIDE);
    CXTPDockingPaneManager* pManager = GetManager();
    // The group may already have been moved to another parent; then it is no longer this window's
    // to hide or hand back.
    if (m_pContainer != nullptr && m_pContainer->GetSafeHwnd() != nullptr &&
        ::GetParent(m_pContainer->GetSafeHwnd()) == m_hWnd) {
        m_pContainer->ShowWindow(SW_HIDE);
        // Must come before the destruction, since destroying a window also destroys its child
        // windows.
        m_pContainer->SetDockingSite(pManager != nullptr ? pManager->GetSite() : nullptr);
    }
    m_pContainer = nullptr;
    if (m_pPanel != nullptr && m_pPanel->GetActiveWnd() == this)
        m_pPanel->SetActiveWnd(nullptr);
    PostMessage(WM_CLOSE);
}

void CXTPDockingPaneAutoHideWnd::OnClose()
{
    DestroyWindow();
}

void CXTPDockingPaneAutoHideWnd::PostNcDestroy()
{
    // Covers a window destroyed without Close, for example along with its parent, so the panel
    // does not keep a dead pointer.
    if (m_pPanel != nullptr && m_pPanel->GetActiveWnd() == this)
        m_pPanel->SetActiveWnd(nullptr);
    // Must stay last, as it may delete the object.
    InternalRelease();
}

BOOL CXTPDockingPaneAutoHideWnd::IsActiveWnd() const
{
    return m_pContainer != nullptr && m_pPanel != nullptr && m_pPanel->GetActiveWnd() == this;
}

// The result matters for BeforeCollapse, where CheckMouseAway takes nonzero as a veto. Without a
// manager or group it is FALSE, which vetoes nothing.
BOOL CXTPDockingPaneAutoHideWnd::Notify(int nAction)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr || m_pContainer == nullptr)
        return FALSE;
    return pManager->NotifyAction(nAction, m_pContainer->GetSelected(), m_pContainer);
}

// Runs from the check timer, and from OnMouseMove during a collapse so that a returning mouse
// reverses the slide without waiting for the next check. It does nothing during a resize, when the
// mouse may well leave the window.
void CXTPDockingPaneAutoHideWnd::CheckMouseAway()
{
    if (m_bResizing || m_hWnd == nullptr)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    // The panel counts as inside, so resting on its tabs keeps the window open. If it has no
    // window the empty rectangle contains no point.
    CRect rcWindow, rcPanel(0, 0, 0, 0);
    GetWindowRect(&rcWindow);
    if (m_pPanel != nullptr && m_pPanel->GetSafeHwnd() != nullptr)
        ::GetWindowRect(m_pPanel->GetSafeHwnd(), &rcPanel);
    BOOL bActive = FALSE;
    if (m_pContainer != nullptr) {
        HWND hwndFocus = ::GetFocus();
        HWND hwndContainer = m_pContainer->GetSafeHwnd();
        bActive = m_pContainer->IsActive() || (hwndFocus != nullptr && hwndContainer != nullptr &&
                                               (hwndFocus == hwndContainer || ::IsChild(hwndContainer, hwndFocus)));
    }
    if (!bActive && !rcWindow.PtInRect(pt) && !rcPanel.PtInRect(pt)) {
        // The countdown holds its value while the application is not active, and a collapse
        // already under way needs no second start.
        if (m_bCollapsing || !CXTPDrawHelpers::IsTopParentActive(m_hWnd))
            return;
        // Counts 6 down to 0, so the sixth check away goes on to the collapse, about 0.6 seconds
        // at 100 ms each.
        if (--m_nCountdown > 0)
            return;
        m_nCountdown = 0;
        BOOL bCancel = FALSE;
        if (AutoCollapse) {
            // The owner may destroy the window in this notification. The extra reference keeps the
            // object readable afterwards, and m_hWnd is read before that reference is dropped.
            InternalAddRef();
            bCancel = Notify(BeforeCollapse);
            const BOOL bGone = m_hWnd == nullptr;
            InternalRelease();
            if (bGone)
                return;
        }
        if (!AutoCollapse || bCancel) {
            // After a veto the full count starts again, so the owner is asked again six checks
            // later.
            m_nCountdown = kCollapseChecks;
            return;
        }
        // The collapse starts from the present step. An expand timer that is still running is
        // ignored by OnTimer while this flag is set.
        m_bCollapsing = TRUE;
        SetTimer(TimerCollapse, static_cast<UINT>(AnimationInterval), nullptr);
        return;
    }
    m_nCountdown = kCollapseChecks;
    // The mouse or focus came back in mid-slide: open again from the step reached, not from the
    // start.
    if (m_bCollapsing) {
        m_bCollapsing = FALSE;
        KillTimer(TimerCollapse);
        SetTimer(TimerExpand, static_cast<UINT>(AnimationInterval), nullptr);
    }
}

void CXTPDockingPaneAutoHideWnd::OnTimer(UINT_PTR nIDEvent)
{
    // Handled ahead of the IsActiveWnd test, so it still closes a window whose group has been
    // detached.
    if (nIDEvent == TimerClose) {
        KillTimer(TimerClose);
        Close();
        return;
    }
    if (!IsActiveWnd())
        return;
    switch (nIDEvent) {
    case TimerCollapseCheck:
        CheckMouseAway();
        break;
    case TimerExpand:
        if (m_bCollapsing)
            break;
        // With 8 steps the window is fully open at step 7. The next tick would reach 8, so the
        // step is put back to 7, the timer stops and the owner is told.
        if (++m_nStep >= m_nSteps) {
            m_nStep = m_nSteps - 1;
            KillTimer(TimerExpand);
            InternalAddRef();
            Notify(AfterExpand);
            InternalRelease();
        } else {
            PositionForStep();
        }
        break;
    case TimerCollapse:
        if (!m_bCollapsing)
            break;
        // Step 0 still shows a slice, so the window closes one tick after it. The reference spans
        // both calls because the owner may destroy the window first, in which case Close returns
        // at once.
        if (--m_nStep < 0) {
            m_bCollapsing = FALSE;
            KillTimer(TimerCollapse);
            InternalAddRef();
            Notify(AfterCollapse);
            Close();
            InternalRelease();
        } else {
            PositionForStep();
        }
        break;
    default:
        CMiniFrameWnd::OnTimer(nIDEvent);
        break;
    }
}

void CXTPDockingPaneAutoHideWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bCollapsing)
        CheckMouseAway();
    CMiniFrameWnd::OnMouseMove(nFlags, point);
}

BOOL CXTPDockingPaneAutoHideWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so nothing is filled in before OnPaint and the slide
    // flickers less.
    return TRUE;
}

void CXTPDockingPaneAutoHideWnd::OnPaint()
{
    CXTPDockingPaneManager* pManager = GetManager();
    CXTPDockingPanePaintManager* pPaintManager = pManager != nullptr ? pManager->GetPaintManager() : nullptr;
    if (pPaintManager == nullptr) {
        // Default processing validates the window; otherwise WM_PAINT would keep coming. It has to
        // run before a CPaintDC is made, which would use up the update region.
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    pPaintManager->DrawAutoHidePanel(&dc, rc, m_nSide);
}

void CXTPDockingPaneAutoHideWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (pManager == nullptr || pManager->IsSplittersLocked() || m_pContainer == nullptr)
        return;
    CRect rcRange;
    if (!GetDragRange(rcRange))
        return;
    // A nonzero answer cancels the drag before any state has changed.
    if (m_pContainer->NotifyPanesAction(BeforeSplitterDrag))
        return;
    // Messages are still handled while dragging, timers included, so this flag is what stops
    // CheckMouseAway from collapsing the window meanwhile.
    m_bResizing = TRUE;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CRect rcBar = GetBarRect();
    if (pManager->IsSplitterTrackerUsed()) {
        CXTPSplitterTracker tracker(TRUE, TRUE);
        const CPoint ptStart = (GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? rcBar.TopLeft() : ptScreen;
        // The bar's rectangle is read back afterwards for the new position of the window's inner
        // edge; the window does not move until then.
        if (tracker.Track(this, rcRange, rcBar, ptStart, !m_bHorizontal)) {
            CRect rcWindow;
            GetWindowRect(&rcWindow);
            switch (GetLayoutSide()) {
            case DockSideLeft:
                rcWindow.right = rcBar.right;
                break;
            case DockSideRight:
                rcWindow.left = rcBar.left;
                break;
            case DockSideTop:
                rcWindow.bottom = rcBar.bottom;
                break;
            default:
                rcWindow.top = rcBar.top;
                break;
            }
            ApplyResize(rcWindow);
        }
    } else {
        TrackLive(rcRange, ptScreen);
    }
    m_bResizing = FALSE;
    // Tested again, since the group may have been detached while the drag was handling messages.
    if (m_pContainer != nullptr)
        m_pContainer->NotifyPanesAction(AfterSplitterDrag);
}

void CXTPDockingPaneAutoHideWnd::TrackLive(CRect rcRange, CPoint ptStart)
{
    const CRect rcBarStart = GetBarRect();
    // Keeps the grip point under the mouse. If the strip starts at 240 and is caught at 242, the
    // offset is -2, so a mouse at 300 puts the strip at 298 and a left panel's window edge at 302.
    const CPoint ptOffset(rcBarStart.left - ptStart.x, rcBarStart.top - ptStart.y);
    SetCapture();
    // Losing the capture to another window also ends the drag.
    while (::GetCapture() == m_hWnd) {
        MSG msg;
        // Zero means WM_QUIT. It is posted again so that the outer message loop sees it too.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Escape ends the drag like releasing the button: the size reached stays, because each
        // move has already been applied.
        if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        if (msg.message != WM_MOUSEMOVE) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            continue;
        }
        // Mouse positions are relative to the window that got the message and can be negative,
        // hence the signed macros and the mapping by msg.hwnd.
        CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        ::ClientToScreen(msg.hwnd, &pt);
        pt += ptOffset;
        pt.x =
            std::max(static_cast<int>(rcRange.left), std::min(static_cast<int>(pt.x), static_cast<int>(rcRange.right)));
        pt.y =
            std::max(static_cast<int>(rcRange.top), std::min(static_cast<int>(pt.y), static_cast<int>(rcRange.bottom)));
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        switch (GetLayoutSide()) {
        case DockSideLeft:
            rcWindow.right = pt.x + EdgeX();
            break;
        case DockSideRight:
            rcWindow.left = pt.x;
            break;
        case DockSideTop:
            rcWindow.bottom = pt.y + EdgeY();
            break;
        default:
            rcWindow.top = pt.y;
            break;
        }
        ApplyResize(rcWindow);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// Pins the outer edge to the docking area, so only the inner edge follows the given rectangle.
void CXTPDockingPaneAutoHideWnd::ApplyResize(CRect rc)
{
    CXTPDockingPaneManager* pManager = GetManager();
    CWnd* pSite = pManager != nullptr ? pManager->GetSite() : nullptr;
    if (pSite == nullptr || m_hWnd == nullptr)
        return;
    const CRect rcArea = GetDockingArea();
    switch (GetLayoutSide()) {
    case DockSideLeft:
        rc.left = rcArea.left;
        break;
    case DockSideRight:
        rc.right = rcArea.right;
        break;
    case DockSideTop:
        rc.top = rcArea.top;
        break;
    default:
        rc.bottom = rcArea.bottom;
        break;
    }
    // The remembered size leaves out the resize strip, which opening adds.
    if (m_pContainer != nullptr && m_pContainer->GetSelected() != nullptr) {
        CXTPDockingPane* pPane = m_pContainer->GetSelected();
        // Only the size across the panel is replaced; the other one keeps its remembered value. A
        // window 304 wide with a strip of 4 stores 300.
        CSize sz = pPane->GetDockingSize();
        if (m_bHorizontal)
            sz.cy = std::max(0, rc.Height() - EdgeY());
        else
            sz.cx = std::max(0, rc.Width() - EdgeX());
        pPane->SetDockingSize(sz);
    }
    ::MapWindowPoints(HWND_DESKTOP, pSite->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
    // Must be set before MoveWindow, whose size change makes RecalcLayout place the group by this
    // rectangle.
    m_rcFull = rc;
    MoveWindow(&rc, TRUE);
    Invalidate();
}
