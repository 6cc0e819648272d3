/*
 * Runs a splitter bar as a child window: creation, painting and the mouse drag that moves the
 * boundary between two panes. A press starts TrackDrag, which takes its limits from
 * GetTrackBounds, follows the mouse with an outline tracker or with TrackLive, and hands the bar's
 * position to ApplyTrackedPosition. That function only rewrites the neighbours' docking sizes; the
 * panes move when the manager's RecalcFramesLayout lays them out again. Creation stores the
 * neighbours as plain pointers, so a bar must not be used once either of them is gone.
 */
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CPaintDC.h"
#include "resources/Resource.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPSplitterTracker.h"

namespace {
const wchar_t kSplitterClassName[] = L"DAVDockingPaneSplitter";
} // namespace

IMPLEMENT_DYNAMIC(CXTPDockingPaneSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CXTPDockingPaneSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CXTPDockingPaneSplitterWnd::CXTPDockingPaneSplitterWnd() = default;

CXTPDockingPaneSplitterWnd::~CXTPDockingPaneSplitterWnd()
{
    // Done here because DestroyWindow sends messages, and this class's handlers can still take
    // them while its own destructor runs.
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CXTPDockingPaneSplitterWnd::CreateBarWindow(CWnd* pParent)
{
    if (!pParent || !::IsWindow(pParent->GetSafeHwnd()))
        return FALSE;
    // The window class has to be registered before Create can name it. The bar starts with an
    // empty rectangle and shows nothing until a layout gives it a size.
    CXTPDrawHelpers::RegisterWndClass(CXTPDrawHelpers::GetResourceInstance(), kSplitterClassName, 0);
    return CWnd::Create(kSplitterClassName, L"Splitter", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        CRect(0, 0, 0, 0), pParent, 0);
}

BOOL CXTPDockingPaneSplitterWnd::Create(CXTPDockingPaneSplitterContainer* pContainer, CXTPDockingPaneBase* pFirst,
                                        CXTPDockingPaneBase* pSecond)
{
    if (!pContainer)
        return FALSE;
    m_pContainer = pContainer;
    m_pFirst = pFirst;
    m_pSecond = pSecond;
    m_pManager = pContainer->GetManager();
    // The bar lies across the container's axis: children side by side get an upright bar.
    m_bHorizontalBar = !pContainer->IsHorizontal();
    m_hCursor = DAVGetResourceManager()->LoadCursor(pContainer->IsHorizontal() ? XTP_IDC_HSPLITBAR : XTP_IDC_VSPLITBAR);

    // The side of the neighbour that is not the client's branch.
    m_nDockSide = -1;
    if (m_pManager) {
        CXTPDockingPaneBase* pClient = m_pManager->GetClientContainer();
        // A neighbour qualifies when it does not hold the client container, and the first is asked
        // before the second. Without a client container the first neighbour, if there is one,
        // decides.
        if (pFirst && !(pClient && pFirst->Contains(pClient)))
            m_nDockSide = m_pManager->GetPaneDirection(pFirst);
        else if (pSecond && !(pClient && pSecond->Contains(pClient)))
            m_nDockSide = m_pManager->GetPaneDirection(pSecond);
    }
    return CreateBarWindow(pContainer->GetDockingSite());
}

BOOL CXTPDockingPaneSplitterWnd::CreateMarginBar(CXTPDockingPaneManager* pManager, BOOL bHorizontalBar)
{
    if (!pManager)
        return FALSE;
    m_pManager = pManager;
    // The null container and neighbours make GetTrackBounds and TrackDrag give up at once, which
    // keeps a margin bar fixed.
    m_pContainer = nullptr;
    m_pFirst = m_pSecond = nullptr;
    m_bHorizontalBar = bHorizontalBar;
    m_nDockSide = -1;
    return CreateBarWindow(pManager->GetSite());
}

BOOL CXTPDockingPaneSplitterWnd::GetTrackBounds(CRect& rcBounds, CRect& rcUnion) const
{
    if (!m_pManager || !m_pFirst || !m_pSecond || !m_pContainer)
        return FALSE;
    CRect r1 = m_pFirst->GetScreenRect();
    CRect r2 = m_pSecond->GetScreenRect();
    // UnionRect ignores a rectangle with no positive width or height, so swapped edges are put in
    // order first.
    r1.NormalizeRect();
    r2.NormalizeRect();
    MINMAXINFO mm1, mm2;
    m_pFirst->GetMinMaxInfo(&mm1);
    m_pSecond->GetMinMaxInfo(&mm2);

    rcUnion.UnionRect(&r1, &r2);
    CRect rc = rcUnion;
    const int nGap = m_pManager->GetSplitterGap();
    const int nSize = m_pManager->GetPaintManager() ? m_pManager->GetPaintManager()->m_nSplitterSize : 0;

    if (IsAxisHorizontal()) {
        // The bounds limit the bar's near edge, so the far side also gives up the bar's thickness.
        // With a union from 0 to 500, minimums 50 and 80, gap 30 and thickness 4, the edge may run
        // from 50 to 416; at 416 the bar ends at 420 and leaves 80.
        rc.left += std::max(nGap, static_cast<int>(mm1.ptMinTrackSize.x));
        rc.right -= std::max(nGap, static_cast<int>(mm2.ptMinTrackSize.x) + nSize);
        // A maximum counts only when the union exceeds it, so a huge "no limit" value is never
        // added to a coordinate. In the example above, a first maximum of 300 lowers the right
        // bound from 416 to 300.
        if (rcUnion.Width() > mm1.ptMaxTrackSize.x)
            rc.right = std::min(rc.right, rcUnion.left + mm1.ptMaxTrackSize.x);
        if (rcUnion.Width() > mm2.ptMaxTrackSize.x)
            rc.left = std::max(rc.left, rcUnion.right - mm2.ptMaxTrackSize.x - nSize);
        rcBounds = rc;
        return rc.left < rc.right;
    }
    // The same limits for stacked children, using heights.
    rc.top += std::max(nGap, static_cast<int>(mm1.ptMinTrackSize.y));
    rc.bottom -= std::max(nGap, static_cast<int>(mm2.ptMinTrackSize.y) + nSize);
    if (rcUnion.Height() > mm1.ptMaxTrackSize.y)
        rc.bottom = std::min(rc.bottom, rcUnion.top + mm1.ptMaxTrackSize.y);
    if (rcUnion.Height() > mm2.ptMaxTrackSize.y)
        rc.top = std::max(rc.top, rcUnion.bottom - mm2.ptMaxTrackSize.y - nSize);
    rcBounds = rc;
    return rc.top < rc.bottom;
}

void CXTPDockingPaneSplitterWnd::ApplyTrackedPosition(CRect rcBar, CRect rcUnion)
{
    if (!m_pFirst || !m_pSecond || !m_pManager)
        return;
    CXTPDockingPanePaintManager* pPaintManager = m_pManager->GetPaintManager();
    const int nSize = pPaintManager ? pPaintManager->m_nSplitterSize : 0;
    // The indent shifts the measured position only while captions are shown.
    const int nIndent = pPaintManager && pPaintManager->m_bShowCaption ? pPaintManager->m_nSplitterIndent : 0;
    CSize sz1 = m_pFirst->GetDockingSize();
    CSize sz2 = m_pSecond->GetDockingSize();

    if (IsAxisHorizontal()) {
        if (rcUnion.Width() <= 0)
            return;
        // Summed in 64 bits so that two large docking sizes cannot overflow.
        const long long nSum = static_cast<long long>(sz1.cx) + sz2.cx + nSize;
        const double dRatio = static_cast<double>(rcBar.left - rcUnion.left + nIndent) / rcUnion.Width();
        // The bar's share of the union becomes the same share of the sum. Sizes 200 and 296 with a
        // 4 pixel bar sum to 500; a bar 125 into a 500 wide union, without indent, gives 125 and
        // 371. The two new sizes add up to the old total, so repeated calls during a live drag do
        // not make it drift.
        long long nFirst = static_cast<long long>(nSum * dRatio);
        // In a mirrored window the first child is on the right, so it takes the remainder: 371 in
        // the example above, leaving 125 for the second.
        if (GetExStyle() & WS_EX_LAYOUTRTL)
            nFirst = nSum - nFirst - nSize;
        sz1.cx = static_cast<int>(nFirst);
        sz2.cx = static_cast<int>(nSum - nFirst - nSize);
    } else {
        if (rcUnion.Height() <= 0)
            return;
        const long long nSum = static_cast<long long>(sz1.cy) + sz2.cy + nSize;
        const double dRatio = static_cast<double>(rcBar.top - rcUnion.top + nIndent) / rcUnion.Height();
        const long long nFirst = static_cast<long long>(nSum * dRatio);
        sz1.cy = static_cast<int>(nFirst);
        sz2.cy = static_cast<int>(nSum - nFirst - nSize);
    }
    m_pFirst->SetDockingSize(sz1);
    m_pSecond->SetDockingSize(sz2);
}

void CXTPDockingPaneSplitterWnd::OnPaint()
{
    // Constructed even when there is nothing to draw with, because it validates the update region;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_pManager && m_pManager->GetPaintManager())
        m_pManager->GetPaintManager()->DrawSplitter(&dc, this);
}

LRESULT CXTPDockingPaneSplitterWnd::OnPrintClient(CDC* pDC, UINT /*nFlags*/)
{
    if (m_pManager && m_pManager->GetPaintManager() && pDC)
        m_pManager->GetPaintManager()->DrawSplitter(pDC, this);
    return TRUE;
}

BOOL CXTPDockingPaneSplitterWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the erase as done, so no background flashes before DrawSplitter paints.
    return TRUE;
}

BOOL CXTPDockingPaneSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CRect rcBounds, rcUnion;
    // Nearly the same conditions as in TrackDrag, so the resize cursor is not offered on a bar
    // that is locked or has no room to move.
    if (m_pContainer && m_hCursor && m_pManager && !m_pManager->IsSplittersLocked() &&
        GetTrackBounds(rcBounds, rcUnion)) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CXTPDockingPaneSplitterWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    TrackDrag(point);
}

void CXTPDockingPaneSplitterWnd::TrackDrag(CPoint point)
{
    CXTPDockingPaneSplitterContainer* pContainer = m_pContainer;
    CXTPDockingPaneManager* pManager = m_pManager;
    if (!pContainer || !pManager || pManager->IsSplittersLocked())
        return;
    CRect rcBounds, rcUnion;
    if (!GetTrackBounds(rcBounds, rcUnion))
        return;
    // A nonzero answer cancels the drag. It is asked before SnapshotSizes, so a refused drag
    // leaves the docking sizes untouched.
    if (pContainer->NotifyPanesAction(BeforeSplitterDrag))
        return;

    // Docking sizes are weights and may be far from pixels. ApplyTrackedPosition adds the bar's
    // pixel thickness to them, which would distort the split if they were, say, 1 and 1.
    pContainer->SnapshotSizes();
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CRect rcBar;
    GetWindowRect(&rcBar);

    if (pManager->IsSplitterTrackerUsed()) {
        CXTPSplitterTracker tracker;
        // When tracking reports failure no new sizes are applied, but the closing notification is
        // still sent.
        if (tracker.Track(this, rcBounds, rcBar, ptScreen, IsAxisHorizontal())) {
            ApplyTrackedPosition(rcBar, rcUnion);
            pManager->RecalcFramesLayout(pContainer, TRUE);
        }
    } else {
        TrackLive(rcBar, rcBounds, rcUnion, ptScreen);
    }
    // The owner may change the layout here: nothing of this bar is used after.
    pContainer->NotifyPanesAction(AfterSplitterDrag);
}

void CXTPDockingPaneSplitterWnd::TrackLive(CRect rcBar, CRect rcBounds, CRect rcUnion, CPoint ptScreen)
{
    const BOOL bHorizontal = IsAxisHorizontal();
    // Distance from the mouse to the bar's near edge, kept so the bar does not jump on the first
    // move. Pressed at 302 with the edge at 300 it is -2, so a mouse at 350 puts the edge at 348.
    const int nOffset = bHorizontal ? rcBar.left - ptScreen.x : rcBar.top - ptScreen.y;
    SetCapture();
    // Losing the capture to another window also ends the drag.
    while (::GetCapture() == m_hWnd) {
        // A WM_QUIT met there is posted again for the outer loop.
        if (!CXTPDrawHelpers::ProcessPendingPaintMessages(nullptr))
            break;
        MSG msg;
        // GetMessage has taken WM_QUIT off the queue, so it is posted again with its exit code for
        // the outer loop to see.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Escape and button release end the loop alike; sizes already applied stay.
        if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_LBUTTONUP)
            break;
        if (msg.message != WM_MOUSEMOVE) {
            ::DispatchMessageW(&msg);
            continue;
        }
        // The casts keep the sign: a captured mouse can be left of or above the window, where
        // 0xFFF6 means -10.
        POINT pt = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        ::MapWindowPoints(msg.hwnd, HWND_DESKTOP, &pt, 1);
        if (bHorizontal) {
            // std::clamp is undefined when its upper limit is below the lower one, hence the max.
            const int nLeft = std::clamp(static_cast<int>(pt.x) + nOffset, static_cast<int>(rcBounds.left),
                                         std::max(static_cast<int>(rcBounds.left), static_cast<int>(rcBounds.right)));
            // Moves that leave the bar in place, such as those beyond a bound, cost no layout
            // pass.
            if (nLeft == rcBar.left)
                continue;
            rcBar.OffsetRect(nLeft - rcBar.left, 0);
        } else {
            const int nTop = std::clamp(static_cast<int>(pt.y) + nOffset, static_cast<int>(rcBounds.top),
                                        std::max(static_cast<int>(rcBounds.top), static_cast<int>(rcBounds.bottom)));
            if (nTop == rcBar.top)
                continue;
            rcBar.OffsetRect(0, nTop - rcBar.top);
        }
        ApplyTrackedPosition(rcBar, rcUnion);
        if (m_pManager)
            m_pManager->RecalcFramesLayout(m_pContainer, TRUE);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}
