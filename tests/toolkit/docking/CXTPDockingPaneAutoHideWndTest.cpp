/*
 * Checks the window that slides a hidden pane out of its panel, running its timers by hand so that
 * no test waits for real time. A pane is hidden, then shown through its panel, and expand ticks
 * take the window from step 0 to step 7. Check ticks count down from 6 while mouse and focus are
 * away, and collapse ticks then lead back to step 0. One more tick hands the pane group back to
 * the site, and the window is destroyed when pending messages run. The animation factor and the
 * auto-collapse switch are static, so tests that change them must restore them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/docking/AutoHideFixture.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "resources/Resource.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

class CXTPDockingPaneAutoHideWndTest : public AutoHideFixture
{
protected:
    // Slides the pane out of its panel and returns the window.
    CXTPDockingPaneAutoHideWnd* Out(CXTPDockingPane* pPane, int nSide)
    {
        // Opened without the focus, since focus inside the window would stop the countdown to its
        // collapse.
        Panel(nSide)->ShowPane(pPane, FALSE);
        return Slid(nSide);
    }
    // The slide-out window is placed against an edge of this rectangle.
    CRect Area() const { return m_pManager->GetTopContainer()->GetWindowRect(); }
    // The extent that changes while sliding: the width for the left and right sides, the height
    // for top and bottom.
    static int Moving(const CRect& rc, int nSide)
    {
        return nSide == DockSideTop || nSide == DockSideBottom ? rc.Height() : rc.Width();
    }
};

} // namespace

TEST_F(CXTPDockingPaneAutoHideWndTest, OpensAlongItsSideInEightSteps)
{
    // The resize strip is 4 units wide, scaled to the screen: 4 pixels at 96 dpi, 6 at 144.
    const int nEdgeX = DAVGetDpiHelper()->ScaleX(4), nEdgeY = DAVGetDpiHelper()->ScaleY(4);
    // Relies on the side constants being consecutive from left to bottom. The area check at the
    // end also needs left and right to come before top.
    for (int nSide = DockSideLeft; nSide <= DockSideBottom; nSide++) {
        SCOPED_TRACE(nSide);
        TearDown();
        SetUp();
        CXTPDockingPane* p1 = Hidden(1, nSide);
        m_owner.m_records.clear();
        CXTPDockingPaneAutoHideWnd* pWnd = Out(p1, nSide);
        ASSERT_NE(pWnd, nullptr);
        const CRect rcArea = Area();
        // The full rectangle spans the area along the side. Across it, it takes the pane's 120 by
        // 100 docking size plus the resize strip. With an area starting at 20 and a strip of 4, a
        // left window ends at 144.
        CRect rcFull = rcArea;
        switch (nSide) {
        case DockSideLeft:
            rcFull.right = rcArea.left + 120 + nEdgeX;
            break;
        case DockSideRight:
            rcFull.left = rcArea.right - 120 - nEdgeX;
            break;
        case DockSideTop:
            rcFull.bottom = rcArea.top + 100 + nEdgeY;
            break;
        default:
            rcFull.top = rcArea.bottom - 100 - nEdgeY;
            break;
        }
        EXPECT_EQ(pWnd->GetFullRect(), rcFull);
        EXPECT_EQ(pWnd->GetSteps(), 8);
        const int nExtent = Moving(rcFull, nSide);
        for (int s = 0; s < 8; s++) {
            SCOPED_TRACE(s);
            EXPECT_EQ(pWnd->GetStep(), s);
            const CRect rc = InSite(pWnd->GetSafeHwnd());
            // The first eighth is already visible before any tick. An extent of 124 gives 15 at
            // step 0, 62 at step 3 and 124 at step 7; multiplying before dividing makes the last
            // step come out at the full size.
            EXPECT_EQ(Moving(rc, nSide), nExtent * (s + 1) / 8);
            // The panel-side edge stays put.
            switch (nSide) {
            case DockSideLeft:
                EXPECT_EQ(rc.left, rcFull.left);
                break;
            case DockSideRight:
                EXPECT_EQ(rc.right, rcFull.right);
                break;
            case DockSideTop:
                EXPECT_EQ(rc.top, rcFull.top);
                break;
            default:
                EXPECT_EQ(rc.bottom, rcFull.bottom);
                break;
            }
            Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerExpand);
        }
        // The eighth tick no longer grows the window or raises the step; it raises AfterExpand.
        EXPECT_EQ(pWnd->GetStep(), 7);
        EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeExpand, AfterExpand}));
        // The group fills the window but for the resize strip.
        const CRect rcGroup = InSite(p1->GetContainer()->GetWindowHandle());
        // Areas are compared so that one formula serves all sides, wherever the strip lies. A left
        // window of 124 by 380 with a strip of 4 leaves 120 by 380 for the group.
        EXPECT_EQ(rcGroup.Width() * rcGroup.Height(), (rcFull.Width() - (nSide < DockSideTop ? nEdgeX : 0)) *
                                                          (rcFull.Height() - (nSide >= DockSideTop ? nEdgeY : 0)));
    }
}

TEST_F(CXTPDockingPaneAutoHideWndTest, CollapsesAfterSixChecksInEightSteps)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideLeft);
    CXTPDockingPaneAutoHideWnd* pWnd = Out(p1, DockSideLeft);
    ASSERT_NE(pWnd, nullptr);
    // Seven ticks go from step 0 to step 7, the full size.
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerExpand, 7);
    m_owner.m_records.clear();
    // The countdown starts at 6, so five checks leave 1 and the sixth begins the collapse.
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapseCheck, 5);
    EXPECT_FALSE(pWnd->IsCollapsing());
    EXPECT_EQ(pWnd->GetCountdown(), 1);
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapseCheck);
    EXPECT_TRUE(pWnd->IsCollapsing());
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeCollapse}));
    // Seven ticks lead back to step 0 with the window still held by the panel. It takes an eighth
    // to raise AfterCollapse and let go of it.
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapse, 7);
    EXPECT_EQ(pWnd->GetStep(), 0);
    EXPECT_EQ(Panel(DockSideLeft)->GetActiveWnd(), pWnd);
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapse);
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeCollapse, AfterCollapse}));
    EXPECT_EQ(Panel(DockSideLeft)->GetActiveWnd(), nullptr);
    // The group went back to the site, hidden; the window closes itself.
    EXPECT_EQ(::GetParent(p1->GetContainer()->GetWindowHandle()), m_pFrame->GetSafeHwnd());
    EXPECT_FALSE(::GetWindowLongW(p1->GetContainer()->GetWindowHandle(), GWL_STYLE) & WS_VISIBLE);
    // The handle is copied while the window still exists; after the pump pWnd must not be used to
    // ask for it.
    const HWND hwnd = pWnd->GetSafeHwnd();
    PumpPending();
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(CXTPDockingPaneAutoHideWndTest, MouseComingBackReopensMidCollapse)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideBottom);
    CXTPDockingPaneAutoHideWnd* pWnd = Out(p1, DockSideBottom);
    ASSERT_NE(pWnd, nullptr);
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerExpand, 7);
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapseCheck, 6);
    ASSERT_TRUE(pWnd->IsCollapsing());
    // Three collapse ticks go from step 7 to step 4.
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapse, 3);
    EXPECT_EQ(pWnd->GetStep(), 4);
    // Over the panel counts as near.
    CRect rcPanel;
    // The qualified call gives the window rectangle in screen coordinates, which are what
    // SetCursorPos takes.
    Panel(DockSideBottom)->CWnd::GetWindowRect(&rcPanel);
    ::SetCursorPos(rcPanel.CenterPoint().x, rcPanel.CenterPoint().y);
    // One check with the mouse near is enough to cancel the collapse and set the countdown back to
    // its full 6.
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapseCheck);
    EXPECT_FALSE(pWnd->IsCollapsing());
    EXPECT_EQ(pWnd->GetCountdown(), 6);
    // Collapse steps are ignored now; it opens again from step 4.
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapse);
    EXPECT_EQ(pWnd->GetStep(), 4);
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerExpand);
    EXPECT_EQ(pWnd->GetStep(), 5);
    // The real cursor was moved, so it is taken away again before it can hold a window open in
    // another test.
    ParkCursor();
}

TEST_F(CXTPDockingPaneAutoHideWndTest, FocusInsideKeepsItOpen)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideLeft);
    Panel(DockSideLeft)->ShowPane(p1, TRUE);
    CXTPDockingPaneAutoHideWnd* pWnd = Slid(DockSideLeft);
    ASSERT_NE(pWnd, nullptr);
    HWND hwndGroup = p1->GetContainer()->GetWindowHandle();
    ::SetFocus(hwndGroup);
    // The group may pass the focus on to a child window, so either counts. This must hold, or the
    // checks below would test nothing.
    ASSERT_TRUE(::GetFocus() == hwndGroup || ::IsChild(hwndGroup, ::GetFocus()));
    // Twenty checks would be enough to collapse it three times over, yet the countdown does not
    // even start.
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapseCheck, 20);
    EXPECT_FALSE(pWnd->IsCollapsing());
    EXPECT_EQ(pWnd->GetCountdown(), 6);
    // Once the focus leaves, the countdown runs.
    m_pFrame->SetFocus();
    Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapseCheck, 6);
    EXPECT_TRUE(pWnd->IsCollapsing());
}

TEST_F(CXTPDockingPaneAutoHideWndTest, ExtentStaysInsideTheDragRangeAndAboveTheMinimum)
{
    const int nEdge = DAVGetDpiHelper()->ScaleX(4);
    struct Case
    {
        const char* name;
        int nDocking;
        int nMinTrack; // 0: none
        int nExpected; // -1: the drag range's limit
    };
    // In the last case a remembered width of 40 gives way to the minimum of 200, and the resize
    // strip is added on top: 204 at 96 dpi.
    const Case cases[] = {
        {"as remembered", 150, 0, 150 + nEdge},
        {"too wide: the drag range", 5000, 0, -1},
        {"below the minimum", 40, 200, 200 + nEdge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        CXTPDockingPane* p1 = Hidden(1, DockSideLeft, CSize(c.nDocking, 100));
        if (c.nMinTrack > 0)
            p1->SetMinTrackSize(CSize(c.nMinTrack, 0));
        CXTPDockingPaneAutoHideWnd* pWnd = Out(p1, DockSideLeft);
        ASSERT_NE(pWnd, nullptr);
        CRect rcRange;
        ASSERT_TRUE(pWnd->GetDragRange(rcRange));
        CRect rcArea = m_pManager->GetTopContainer()->GetScreenRect();
        // Resizing stops short of the far side of the area by the strip and one splitter gap. With
        // an area from 20 to 600 and both at 4, the range ends at 592 and the widest window is 592
        // + 4 - 20 = 576.
        const int nMargin = nEdge + m_pManager->GetSplitterGap();
        EXPECT_EQ(rcRange.right, rcArea.right - nMargin);
        const int nExpected = c.nExpected >= 0 ? c.nExpected : rcRange.right + nEdge - rcArea.left;
        EXPECT_GE(pWnd->GetFullRect().Width(), nExpected);
        EXPECT_LE(pWnd->GetFullRect().Width(), nExpected);
    }
}

TEST_F(CXTPDockingPaneAutoHideWndTest, WithoutAnimationOpensAtOnce)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideTop);
    const double dFactor = CXTPDockingPaneAutoHideWnd::AnimationFactor;
    CXTPDockingPaneAutoHideWnd::AnimationFactor = 0;
    m_owner.m_records.clear();
    CXTPDockingPaneAutoHideWnd* pWnd = Out(p1, DockSideTop);
    // Put back before the ASSERT, which could otherwise leave the test with animation off for the
    // tests that follow.
    CXTPDockingPaneAutoHideWnd::AnimationFactor = dFactor;
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(pWnd->GetSteps(), 1);
    EXPECT_EQ(InSite(pWnd->GetSafeHwnd()), pWnd->GetFullRect());
    // Both actions come from the call that shows the pane, without a single tick.
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeExpand, AfterExpand}));
}

TEST_F(CXTPDockingPaneAutoHideWndTest, DelayedCloseHandsTheGroupBackFirst)
{
    CXTPDockingPane* p1 = Hidden(1, DockSideRight);
    CXTPDockingPaneAutoHideWnd* pWnd = Out(p1, DockSideRight);
    ASSERT_NE(pWnd, nullptr);
    const HWND hwnd = pWnd->GetSafeHwnd();
    // The delayed close takes the group out and clears the panel's active window at once, but the
    // empty window stays until its close timer fires.
    Panel(DockSideRight)->CloseActiveWindow(TRUE);
    EXPECT_EQ(Panel(DockSideRight)->GetActiveWnd(), nullptr);
    EXPECT_EQ(pWnd->GetContainer(), nullptr);
    EXPECT_EQ(::GetParent(p1->GetContainer()->GetWindowHandle()), m_pFrame->GetSafeHwnd());
    ASSERT_TRUE(::IsWindow(hwnd));
    ::SendMessageW(hwnd, WM_TIMER, CXTPDockingPaneAutoHideWnd::TimerClose, 0);
    PumpPending();
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(CXTPDockingPaneAutoHideWndTest, ResizeByTheEdge)
{
    // Resizing with and without the splitter tracker must end in the same rectangle and the same
    // actions.
    for (BOOL bTracker : {FALSE, TRUE}) {
        SCOPED_TRACE(bTracker);
        TearDown();
        SetUp();
        m_pManager->UseSplitterTracker(bTracker);
        CXTPDockingPane* p1 = Hidden(1, DockSideLeft);
        CXTPDockingPaneAutoHideWnd* pWnd = Out(p1, DockSideLeft);
        ASSERT_NE(pWnd, nullptr);
        Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerExpand, 7);
        const CRect rcBefore = InSite(pWnd->GetSafeHwnd());
        CRect rcClient;
        pWnd->GetClientRect(&rcClient);
        // Two pixels in from the right edge, which is inside the resize strip of a left window.
        const CPoint ptDown(rcClient.right - 2, 50);
        m_owner.m_records.clear();
        // Drag the edge 60 pixels right, then release.
        pWnd->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDown.x + 60, ptDown.y));
        pWnd->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDown.x + 60, ptDown.y));
        // The button-down handler returns after the drag has ended, taking the move and the
        // release from the queue while it runs. Both must therefore be posted before this call, or
        // it would wait for a release that has not been queued.
        pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
        EXPECT_FALSE(pWnd->IsResizing());
        EXPECT_EQ(::GetCapture(), nullptr);
        const CRect rcAfter = InSite(pWnd->GetSafeHwnd());
        EXPECT_EQ(rcAfter.left, rcBefore.left);
        EXPECT_EQ(rcAfter.right, rcBefore.right + 60);
        EXPECT_EQ(pWnd->GetFullRect(), rcAfter);
        // The pane remembers its own width without the resize strip. At 96 dpi the window grows
        // from 124 to 184, and 180 is stored.
        EXPECT_EQ(p1->GetDockingSize().cx, rcAfter.Width() - DAVGetDpiHelper()->ScaleX(4));
        EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeSplitterDrag, AfterSplitterDrag}));

        // Locked splitters: nothing.
        m_pManager->LockSplitters(TRUE);
        m_owner.m_records.clear();
        // Nothing is posted this time, because with the splitters locked no drag starts and the
        // call returns by itself.
        pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptDown.x, ptDown.y));
        EXPECT_TRUE(m_owner.m_records.empty());
    }
}

TEST_F(CXTPDockingPaneAutoHideWndTest, EdgeCursorBySideAndLock)
{
    struct Case
    {
        int nSide;
        BOOL bLocked;
        UINT nCursor; // 0: the arrow
    };
    const Case cases[] = {
        {DockSideLeft, FALSE, XTP_IDC_HSPLITBAR},
        {DockSideBottom, FALSE, XTP_IDC_VSPLITBAR},
        {DockSideRight, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSide);
        TearDown();
        SetUp();
        // The lock is set before the window opens because the cursor checked below belongs to the
        // window class.
        m_pManager->LockSplitters(c.bLocked);
        CXTPDockingPaneAutoHideWnd* pWnd = Out(Hidden(1, c.nSide), c.nSide);
        ASSERT_NE(pWnd, nullptr);
        const HCURSOR hExpected =
            c.nCursor != 0 ? DAVGetResourceManager()->LoadCursor(c.nCursor) : ::LoadCursorW(nullptr, IDC_ARROW);
        // Without this, a cursor that failed to load would match a window class that has none.
        ASSERT_NE(hExpected, nullptr);
        EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtrW(pWnd->GetSafeHwnd(), GCLP_HCURSOR)), hExpected);
    }
}

TEST_F(CXTPDockingPaneAutoHideWndTest, AutoCollapseSwitchDecidesWhatClosesIt)
{
    struct Case
    {
        int nAutoCollapse;
        bool bStaysOut;
    };
    const Case cases[] = {{0, true}, {1, false}};
    // Puts the class-wide switch back however the case ends.
    struct Restore
    {
        int nSaved = CXTPDockingPaneAutoHideWnd::AutoCollapse;
        ~Restore() { CXTPDockingPaneAutoHideWnd::AutoCollapse = nSaved; }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAutoCollapse);
        TearDown();
        SetUp();
        CXTPDockingPaneAutoHideWnd::AutoCollapse = c.nAutoCollapse;
        CXTPDockingPane* p1 = Hidden(1, DockSideLeft);
        CXTPDockingPaneAutoHidePanel* pPanel = Panel(DockSideLeft);
        CXTPDockingPaneAutoHideWnd* pWnd = Out(p1, DockSideLeft);
        ASSERT_NE(pWnd, nullptr);
        // Fully open: the last step raises AfterExpand.
        Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerExpand, 8);
        m_owner.m_records.clear();

        if (c.bStaysOut) {
            // Twelve checks away only start the countdown over.
            Tick(pWnd, CXTPDockingPaneAutoHideWnd::TimerCollapseCheck, 12);
            EXPECT_FALSE(pWnd->IsCollapsing());
            EXPECT_EQ(pWnd->GetCountdown(), 6);
            EXPECT_TRUE(m_owner.m_records.empty());
            // Closing it is refused too.
            pPanel->CloseActiveWindow(FALSE);
            EXPECT_EQ(pPanel->GetActiveWnd(), pWnd);
        }

        // A change inside the group closes the window only with the switch on.
        pPanel->OnChildChanged(p1->GetContainer());
        // Messages are pumped before looking, so a close that goes through the queue has happened
        // by now.
        PumpPending();
        // The window may be gone here, so pWnd is compared as an address and not used.
        EXPECT_EQ(pPanel->GetActiveWnd() == pWnd, c.bStaysOut);
        EXPECT_EQ(m_owner.Actions(),
                  c.bStaysOut ? std::vector<int>{} : (std::vector<int>{BeforeCollapse, AfterCollapse}));

        // Off, a new frame layout rectangle leaves it out as well.
        if (c.bStaysOut) {
            // With the switch on, the same resize closes the window.
            m_pFrame->SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            Settle();
            EXPECT_EQ(pPanel->GetActiveWnd(), pWnd);
        }
        // Restored within the loop as well, so that the next pass tears down and sets up with the
        // saved value.
        CXTPDockingPaneAutoHideWnd::AutoCollapse = restore.nSaved;
    }
}
