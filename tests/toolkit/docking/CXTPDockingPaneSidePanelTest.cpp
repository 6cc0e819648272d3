/*
 * Drives docking side panels through real windows and messages, and checks how they are packed
 * along an edge, sized, slid shut, opened, closed and restored. Most tests dock a pane into a
 * panel, run a layout pass, and compare the window with the saved rectangle, which is relative to
 * the client area. Timer ticks are sent by hand, so delays and slide steps can be counted without
 * waiting for a clock. Presses that track the mouse have their later messages posted first. The
 * packing test needs no window and works on plain records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/MessagePump.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

using PackRecord = CXTPDockingPaneSidePanel::PackRecord;

// Adds helpers that dock, measure and tick side panels to the layout fixture. Area and WindowOf
// use the same coordinates, so a test can add a saved offset to one and compare it with the other.
class CXTPDockingPaneSidePanelTest : public DockingLayoutFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the frame shown below is the one it provides.
        DockingLayoutFixture::SetUp();
        // Keep the real cursor and the focus away from the panels.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        // Child windows of a hidden frame get no WM_PAINT, and some tests call UpdateWindow before
        // they read caption rectangles.
        m_pFrame->ShowWindow(SW_SHOW);
    }

    // The pane is first docked at the left in the ordinary way, and DockSidePanel then moves it
    // into a panel at nDirection. The layout pass places the window, so the caller can measure it
    // at once.
    CXTPDockingPaneSidePanel* Panel(int nId, int nDirection, CRect rc)
    {
        CXTPDockingPaneSidePanel* pPanel = m_pManager->DockSidePanel(Create(nId, DockSideLeft), nDirection, rc);
        RecalcLayout();
        return pPanel;
    }
    // The client area and a panel's window, both in the site's client coordinates.
    CRect Area() const { return m_pManager->GetClientContainer()->GetWindowRect(); }
    CRect WindowOf(CXTPDockingPaneSidePanel* pPanel) const
    {
        CRect rc;
        // The call is qualified because the panel's own GetWindowRect gives the saved rectangle,
        // not the place of the window on the screen.
        pPanel->CWnd::GetWindowRect(&rc);
        m_pFrame->ScreenToClient(&rc);
        return rc;
    }
    static int Thickness(CXTPDockingPaneSidePanel* pPanel, const CRect& rc)
    {
        return pPanel->IsHorizontal() ? rc.Height() : rc.Width();
    }
    // Sending WM_TIMER runs the handler before the call returns, so one call is exactly one tick.
    void Tick(CXTPDockingPaneSidePanel* pPanel, UINT_PTR nTimer) { pPanel->SendMessage(WM_TIMER, nTimer, 0); }
};

} // namespace

TEST(CXTPDockingPaneSidePanelPackTest, RecordsAlongOneEdge)
{
    struct Case
    {
        const char* name;
        int nEdge;
        std::vector<CPoint> input; // position, length, in list order
        std::vector<CPoint> expected; // position, length, in list order
    };
    // An earlier record in the list keeps its place and a later one gives way. With {100, 100}
    // first, {50, 100} overlaps it from above and moves to 100 - 100 = 0. At the end of a 400
    // edge, 350 + 100 is 50 too far, so the start becomes 300. Lengths 200, 100 and 100 add up to
    // 400 on a 300 edge, so each is cut to three quarters, 150, 75 and 75, and they are laid end
    // to end from 0.
    const Case cases[] = {
        {"apart panels stay", 400, {{0, 100}, {200, 100}}, {{0, 100}, {200, 100}}},
        {"a later panel below is pushed below", 400, {{0, 100}, {50, 100}}, {{0, 100}, {100, 100}}},
        {"a later panel above is pushed above", 400, {{100, 100}, {50, 100}}, {{100, 100}, {0, 100}}},
        {"pushes run on", 400, {{100, 100}, {150, 100}, {220, 50}}, {{100, 100}, {200, 100}, {300, 50}}},
        {"the end pulls back", 400, {{350, 100}}, {{300, 100}}},
        {"the start pushes forward", 400, {{-30, 100}, {80, 100}}, {{0, 100}, {100, 100}}},
        {"too long: shrunk in proportion", 300, {{0, 200}, {200, 100}, {300, 100}}, {{0, 150}, {150, 75}, {225, 75}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PackRecord> records;
        for (size_t i = 0; i < c.input.size(); i++) {
            PackRecord r;
            r.nPosition = c.input[i].x;
            r.nLength = c.input[i].y;
            // The list position travels with the record, because packing may change the order of
            // the vector.
            r.nIndex = static_cast<int>(i);
            records.push_back(r);
        }
        // The records come back sorted by position. When the later panel is pushed above, it ends
        // up first in the vector with nIndex 1, so the expected values are looked up by nIndex and
        // not by place.
        CXTPDockingPaneSidePanel::PackRecords(records, c.nEdge);
        ASSERT_EQ(records.size(), c.expected.size());
        for (size_t i = 1; i < records.size(); i++)
            EXPECT_LE(records[i - 1].nPosition, records[i].nPosition);
        for (const PackRecord& r : records) {
            SCOPED_TRACE(r.nIndex);
            EXPECT_EQ(r.nPosition, c.expected[r.nIndex].x);
            EXPECT_EQ(r.nLength, c.expected[r.nIndex].y);
        }
    }
}

TEST_F(CXTPDockingPaneSidePanelTest, PanelsLieAgainstTheirEdgeOfTheClientArea)
{
    struct Case
    {
        int nDirection;
        CRect rcSaved; // relative to the client area
    };
    const Case cases[] = {
        {DockSideLeft, CRect(0, 30, 150, 230)},
        {DockSideRight, CRect(0, 10, 150, 210)},
        {DockSideTop, CRect(40, 0, 240, 100)},
        {DockSideBottom, CRect(20, 0, 220, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDirection);
        // Each row starts from an empty layout, so the panel of the row before does not share the
        // client area with this one.
        CXTPDockingPaneLayout fresh(m_pManager);
        m_pManager->SetLayout(&fresh);
        CXTPDockingPane* p1 = Create(1, DockSideLeft);
        CXTPDockingPaneSidePanel* pPanel = m_pManager->DockSidePanel(p1, c.nDirection, c.rcSaved);
        ASSERT_NE(pPanel, nullptr);
        EXPECT_EQ(pPanel->GetType(), NodeTypeSidePanel);
        EXPECT_EQ(pPanel->GetActivePane(), p1);
        EXPECT_EQ(p1->GetDockingSite(), pPanel);
        EXPECT_EQ(m_pManager->GetPaneDirection(p1), c.nDirection);
        // The panel has a caption band of its own, so the container inside it shows none.
        EXPECT_FALSE(pPanel->GetTabbedContainer()->IsShowCaption());

        RecalcLayout();
        ASSERT_NE(pPanel->GetSafeHwnd(), nullptr);
        EXPECT_TRUE(pPanel->GetStyle() & WS_VISIBLE);
        CRect rcWindow;
        pPanel->CWnd::GetWindowRect(&rcWindow);
        m_pFrame->ScreenToClient(&rcWindow);
        const CRect rcClient = m_pManager->GetClientContainer()->GetWindowRect();
        EXPECT_EQ(rcWindow.Width(), c.rcSaved.Width());
        EXPECT_EQ(rcWindow.Height(), c.rcSaved.Height());
        // Across the edge the saved rectangle gives only the thickness; along the edge it also
        // gives the offset. The left row, CRect(0, 30, 150, 230), becomes a window 150 wide and
        // 200 high that starts 30 below the client top. The right row is saved with left 0, yet
        // its window ends at the right side of the client area.
        switch (c.nDirection) {
        case DockSideLeft:
            EXPECT_EQ(rcWindow.left, rcClient.left);
            EXPECT_EQ(rcWindow.top, rcClient.top + 30);
            break;
        case DockSideRight:
            EXPECT_EQ(rcWindow.right, rcClient.right);
            break;
        case DockSideTop:
            EXPECT_EQ(rcWindow.top, rcClient.top);
            EXPECT_EQ(rcWindow.left, rcClient.left + 40);
            break;
        default:
            EXPECT_EQ(rcWindow.bottom, rcClient.bottom);
            break;
        }
    }
}

TEST_F(CXTPDockingPaneSidePanelTest, MovingAndEmptying)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPaneSidePanel* pPanel = m_pManager->DockSidePanel(p1, DockSideLeft, CRect(0, 0, 100, 100));
    Create(2, DockSideRight);
    // Pane 2 adds a node after the panel, so the panel is not the tail here. Without this, finding
    // it at the tail after MoveTo would prove nothing.
    ASSERT_EQ(Layout()->GetNodeList().GetTail() == pPanel, false);
    pPanel->MoveTo(DockSideRight, CRect(0, 0, 120, 120));
    EXPECT_EQ(pPanel->GetDirection(), DockSideRight);
    EXPECT_EQ(Layout()->GetNodeList().GetTail(), pPanel);
    // A panel without panes refuses to start.
    auto* pEmpty = static_cast<CXTPDockingPaneSidePanel*>(m_pManager->CreateNode(NodeTypeSidePanel, Layout()));
    EXPECT_FALSE(pEmpty->Init(DockSideLeft, m_pManager->GetClientContainer(), CRect(0, 0, 10, 10)));
    // Closing its pane leaves it empty; normalisation removes it.
    m_pManager->ClosePane(p1);
    EXPECT_EQ(pPanel->GetSafeHwnd(), nullptr);
}

TEST_F(CXTPDockingPaneSidePanelTest, APaneBesideASidePanelGoesToTheFrameEdge)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    m_pManager->DockSidePanel(p1, DockSideLeft, CRect(0, 0, 100, 100));
    CXTPDockingPane* p2 = Create(2, DockSideBottom, p1);
    ASSERT_NE(p2, nullptr);
    // T[P2] stands beside the whole H group that holds the client C, so pane 2 runs along the
    // bottom of the frame and is not split off from pane 1 inside the panel.
    EXPECT_EQ(DescribeNode(m_pManager->GetTopContainer()), L"V(H(T[],C),T[P2])");
    EXPECT_EQ(m_pManager->GetPaneDirection(p2), DockSideBottom);
}

TEST_F(CXTPDockingPaneSidePanelTest, OverlappingSavedRectanglesArePacked)
{
    // The first panel takes 100 to 200 and stays. The second, saved at 50 to 150, starts above it
    // and is pushed up to 0 to 100. The third, saved at 180 to 260, is pushed down to 200 to 280
    // and keeps its 80 pixels.
    CXTPDockingPaneSidePanel* pFirst = Panel(1, DockSideLeft, CRect(0, 100, 150, 200));
    CXTPDockingPaneSidePanel* pLater = Panel(2, DockSideLeft, CRect(0, 50, 150, 150));
    CXTPDockingPaneSidePanel* pBelow = Panel(3, DockSideLeft, CRect(0, 180, 150, 260));
    const CRect rcArea = Area();
    EXPECT_EQ(WindowOf(pFirst), CRect(rcArea.left, rcArea.top + 100, rcArea.left + 150, rcArea.top + 200));
    EXPECT_EQ(WindowOf(pLater).bottom, rcArea.top + 100);
    EXPECT_EQ(WindowOf(pLater).Height(), 100);
    EXPECT_EQ(WindowOf(pBelow).top, rcArea.top + 200);
    EXPECT_EQ(WindowOf(pBelow).Height(), 80);
    // The saved rectangles stay as they were; the order follows the saved starts.
    EXPECT_EQ(pLater->GetWindowRect(), CRect(0, 50, 150, 150));
    // The saved starts are 50, 100 and 180, so the panel docked second comes first in the order.
    EXPECT_EQ(pLater->GetOrderIndex(), 0);
    EXPECT_EQ(pFirst->GetOrderIndex(), 1);
    EXPECT_EQ(pBelow->GetOrderIndex(), 2);
}

TEST_F(CXTPDockingPaneSidePanelTest, OverLongPanelsShrinkEndToEnd)
{
    // The client area has its size only after a layout pass, and the panel lengths below are
    // derived from it.
    RecalcLayout();
    const int nHeight = Area().Height();
    ASSERT_GT(nHeight, 200);
    std::vector<CXTPDockingPaneSidePanel*> panels;
    for (int i = 0; i < 3; i++)
        panels.push_back(Panel(1 + i, DockSideRight, CRect(0, i * 10, 120, i * 10 + nHeight / 2 + i * 20)));
    const CRect rcArea = Area();
    int nTop = rcArea.top;
    int nSum = 0;
    for (int i = 0; i < 3; i++)
        nSum += nHeight / 2 + i * 20;
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const CRect rc = WindowOf(panels[i]);
        EXPECT_EQ(rc.top, nTop);
        EXPECT_EQ(rc.right, rcArea.right);
        // With a height of 300 the lengths 150, 170 and 190 add up to 510, so the shares are about
        // 88, 100 and 111. One pixel of tolerance leaves room for rounding, while the running top
        // and the last bottom still demand that there is no gap or overlap.
        EXPECT_NEAR(rc.Height(), (nHeight / 2 + i * 20) * nHeight / nSum, 1);
        nTop = rc.bottom;
    }
    EXPECT_EQ(nTop, rcArea.bottom);
}

TEST_F(CXTPDockingPaneSidePanelTest, MinMaxInfoAddsTheCaptionBand)
{
    const int nCaption = m_pManager->GetPaintManager()->m_nCaptionHeight;
    for (int nDirection : {DockSideLeft, DockSideBottom}) {
        SCOPED_TRACE(nDirection);
        // Both panels stay in the same layout, so the pane id is varied with the direction.
        CXTPDockingPaneSidePanel* pPanel = Panel(1 + nDirection, nDirection, CRect(0, 0, 150, 150));
        MINMAXINFO inner;
        pPanel->GetTabbedContainer()->GetMinMaxInfo(&inner);
        MINMAXINFO mmi;
        pPanel->GetMinMaxInfo(&mmi);
        // The caption band of a left panel runs down its side and adds to the width; that of a
        // bottom panel adds to the height. Another 6 is added both ways.
        const CSize szExtra = nDirection == DockSideLeft ? CSize(nCaption + 6, 6) : CSize(6, nCaption + 6);
        EXPECT_EQ(mmi.ptMaxTrackSize.x, inner.ptMaxTrackSize.x + szExtra.cx);
        EXPECT_EQ(mmi.ptMaxTrackSize.y, inner.ptMaxTrackSize.y + szExtra.cy);
        // The minimum never falls below two caption heights. With a caption of 20, an inner
        // minimum width of 10 on the left panel gives 10 + 26 = 36, which is raised to 40.
        EXPECT_EQ(mmi.ptMinTrackSize.x, std::max<LONG>(inner.ptMinTrackSize.x + szExtra.cx, 2 * nCaption));
        EXPECT_EQ(mmi.ptMinTrackSize.y, std::max<LONG>(inner.ptMinTrackSize.y + szExtra.cy, 2 * nCaption));
    }
}

TEST_F(CXTPDockingPaneSidePanelTest, ResizeEdgesBySide)
{
    struct Case
    {
        int nDirection;
        UINT nLeft, nRight, nTop, nBottom, nTopLeft, nTopRight, nBottomLeft;
    };
    // The side that lies against the client edge cannot be dragged and answers HTBORDER. A corner
    // touching that side falls back to its other edge: the top left of a left panel gives HTTOP,
    // while its top right still gives HTTOPRIGHT.
    const Case cases[] = {
        {DockSideLeft, HTBORDER, HTRIGHT, HTTOP, HTBOTTOM, HTTOP, HTTOPRIGHT, HTBOTTOM},
        {DockSideRight, HTLEFT, HTBORDER, HTTOP, HTBOTTOM, HTTOPLEFT, HTTOP, HTBOTTOMLEFT},
        {DockSideTop, HTLEFT, HTRIGHT, HTBORDER, HTBOTTOM, HTLEFT, HTRIGHT, HTBOTTOMLEFT},
        {DockSideBottom, HTLEFT, HTRIGHT, HTTOP, HTBORDER, HTTOPLEFT, HTTOPRIGHT, HTLEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDirection);
        CXTPDockingPaneLayout fresh(m_pManager);
        m_pManager->SetLayout(&fresh);
        CXTPDockingPaneSidePanel* pPanel = Panel(1, c.nDirection, CRect(20, 20, 180, 180));
        CRect rc;
        pPanel->CWnd::GetWindowRect(&rc);
        const CPoint ptMiddle = rc.CenterPoint();
        // WM_NCHITTEST carries screen coordinates, so the points come from the window rectangle
        // before any conversion to the client.
        auto hit = [&](int x, int y) {
            return static_cast<UINT>(pPanel->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)));
        };
        EXPECT_EQ(hit(rc.left + 1, ptMiddle.y), c.nLeft);
        // The right and bottom of a rectangle lie outside it, so minus 2 is one pixel in from the
        // last one, matching plus 1 at the left and top.
        EXPECT_EQ(hit(rc.right - 2, ptMiddle.y), c.nRight);
        EXPECT_EQ(hit(ptMiddle.x, rc.top + 1), c.nTop);
        EXPECT_EQ(hit(ptMiddle.x, rc.bottom - 2), c.nBottom);
        EXPECT_EQ(hit(rc.left + 1, rc.top + 1), c.nTopLeft);
        EXPECT_EQ(hit(rc.right - 2, rc.top + 1), c.nTopRight);
        EXPECT_EQ(hit(rc.left + 1, rc.bottom - 2), c.nBottomLeft);
        EXPECT_EQ(hit(ptMiddle.x, ptMiddle.y), static_cast<UINT>(HTCLIENT));
        // A shut panel is all client.
        pPanel->Collapse(FALSE);
        EXPECT_EQ(hit(rc.left + 1, rc.top + 1), static_cast<UINT>(HTCLIENT));
    }
}

TEST_F(CXTPDockingPaneSidePanelTest, DraggingAnEdgeResizesTheSavedRectangle)
{
    struct Case
    {
        UINT nHitTest;
        CSize szMove;
        CRect rcExpected; // relative to the client area; 0 in a size: the minimum
    };
    // Only the dragged edge moves: HTTOP with -15 takes the top from 40 to 25 and leaves the
    // bottom at 200. Moving the right edge by -1000 would turn the panel inside out, so it stops
    // at the minimum width.
    const Case cases[] = {
        {HTRIGHT, CSize(30, 0), CRect(0, 40, 180, 200)},
        {HTBOTTOM, CSize(0, 25), CRect(0, 40, 150, 225)},
        {HTTOP, CSize(0, -15), CRect(0, 25, 150, 200)},
        {HTRIGHT, CSize(-1000, 0), CRect(0, 40, 0, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHitTest);
        CXTPDockingPaneLayout fresh(m_pManager);
        m_pManager->SetLayout(&fresh);
        CXTPDockingPaneSidePanel* pPanel = Panel(1, DockSideLeft, CRect(0, 40, 150, 200));
        // The second panel is docked later and so follows the first in the node list, which gives
        // the tail check after the drag something to show.
        Panel(2, DockSideRight, CRect(0, 0, 100, 100));
        CRect rc;
        pPanel->CWnd::GetWindowRect(&rc);
        // The edge is chosen by the hit-test code sent with the press, not by the point, so one
        // start serves every row.
        const CPoint ptStart(rc.right - 1, rc.top + 1);
        CPoint ptEnd = ptStart + c.szMove;
        // The move and button-up messages carry client coordinates, but the non-client press
        // carries screen coordinates, so only the end point is converted.
        pPanel->ScreenToClient(&ptEnd);
        // Old messages are drained first, so that the drag meets just the two posted here. They
        // have to be in the queue before the press, because SendMessage returns only when its
        // handler has finished with the drag.
        PumpPending();
        pPanel->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptEnd.x, ptEnd.y));
        pPanel->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptEnd.x, ptEnd.y));
        pPanel->SendMessage(WM_NCLBUTTONDOWN, c.nHitTest, MAKELPARAM(ptStart.x, ptStart.y));
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(Layout()->GetNodeList().GetTail(), static_cast<CXTPDockingPaneBase*>(pPanel));

        MINMAXINFO mmi;
        pPanel->GetMinMaxInfo(&mmi);
        CRect rcExpected = c.rcExpected;
        // An empty width in the table stands for the minimum, which is known only from the live
        // panel and is filled in here.
        if (rcExpected.Width() == 0)
            rcExpected.right = rcExpected.left + mmi.ptMinTrackSize.x;
        EXPECT_EQ(pPanel->GetWindowRect(), rcExpected);
        const CRect rcWindow = WindowOf(pPanel);
        EXPECT_EQ(rcWindow.Size(), rcExpected.Size());
        EXPECT_EQ(rcWindow.top, Area().top + rcExpected.top);
    }
}

TEST_F(CXTPDockingPaneSidePanelTest, PinCollapsesAfterSixTicksInEightSlideSteps)
{
    CXTPDockingPaneSidePanel* pPanel = Panel(1, DockSideLeft, CRect(0, 0, 160, 200));
    ::SetFocus(m_pFrame->GetSafeHwnd());
    const int nCaption = pPanel->GetCaptionThickness();
    m_owner.m_records.clear();
    // Unpinning sets the collapsed state at once, but the window stays open until the check timer
    // has ticked often enough and the slide has run.
    pPanel->ToggleCollapse();
    EXPECT_TRUE(pPanel->IsCollapsed());
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeUnpin, AfterUnpin}));
    // Five ticks must leave the panel still; the sixth starts the slide. The test pumps no
    // messages itself, so the panel's own timers do not add to the count.
    for (int i = 0; i < 5; i++)
        Tick(pPanel, CXTPDockingPaneSidePanel::TimerCollapseCheck);
    EXPECT_FALSE(pPanel->IsSliding());
    Tick(pPanel, CXTPDockingPaneSidePanel::TimerCollapseCheck);
    EXPECT_TRUE(pPanel->IsSliding());
    // The widths expected below are worked out from eight steps, so another count would make them
    // meaningless.
    ASSERT_EQ(pPanel->GetStepCount(), 8);
    // Each step takes off 160 / 8 = 20 pixels, giving 140, 120 and so on. Once the result would be
    // less than the caption band, the band's thickness is used, so step 0 shows the band and not
    // an empty window.
    for (int nStep = 7; nStep >= 0; nStep--) {
        SCOPED_TRACE(nStep);
        Tick(pPanel, CXTPDockingPaneSidePanel::TimerSlide);
        EXPECT_EQ(WindowOf(pPanel).Width(), std::max(nCaption, nStep * 160 / 8));
        EXPECT_EQ(WindowOf(pPanel).Height(), 200);
    }
    // Reaching step 0 does not end the slide. One more tick is needed to finish it and leave the
    // panel shut.
    EXPECT_TRUE(pPanel->IsSliding());
    Tick(pPanel, CXTPDockingPaneSidePanel::TimerSlide);
    EXPECT_FALSE(pPanel->IsSliding());
    EXPECT_FALSE(pPanel->IsExpanded());
    EXPECT_EQ(WindowOf(pPanel).Width(), nCaption);
    // The collapse pair comes after the unpin pair, once the slide is through.
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeUnpin, AfterUnpin, BeforeCollapse, AfterCollapse}));

    // The pin button shows pinned while collapsed; pinning again restores.
    CXTPDockingPaneCaptionButton* pPin = pPanel->FindCaptionButton(CaptionButtonAutoHide);
    EXPECT_TRUE(pPin->IsVisible());
    EXPECT_EQ(pPin->GetState(), CXTPDockingPaneCaptionButton::StatePinned);
    pPanel->ToggleCollapse();
    EXPECT_FALSE(pPanel->IsCollapsed());
    // Pinning brings back the full width straight away, with no slide ticks and no layout pass.
    EXPECT_EQ(WindowOf(pPanel).Width(), 160);
}

TEST_F(CXTPDockingPaneSidePanelTest, HoverOpensAndEightTicksAwayShutIt)
{
    CXTPDockingPaneSidePanel* pPanel = Panel(1, DockSideTop, CRect(10, 0, 210, 120));
    pPanel->Collapse(FALSE);
    RecalcLayout();
    const int nCaption = pPanel->GetCaptionThickness();
    // For a top panel the thickness is the height, so shutting it leaves the band's height and the
    // full 200 pixels along the edge.
    EXPECT_EQ(WindowOf(pPanel).Height(), nCaption);
    EXPECT_EQ(WindowOf(pPanel).Width(), 200);

    m_pFrame->SetForegroundWindow();
    ::SetFocus(m_pFrame->GetSafeHwnd());
    // The hover message is sent directly, so the panel opens without the real cursor or the
    // system's hover delay.
    pPanel->SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(pPanel->IsExpanded());
    EXPECT_EQ(WindowOf(pPanel).Height(), 120);
    EXPECT_EQ(WindowOf(pPanel).top, Area().top);
    // A panel opened by the mouse waits for eight ticks, not the six that follow unpinning, so
    // seven must leave it open.
    for (int i = 0; i < 7; i++)
        Tick(pPanel, CXTPDockingPaneSidePanel::TimerCollapseCheck);
    EXPECT_FALSE(pPanel->IsSliding());
    Tick(pPanel, CXTPDockingPaneSidePanel::TimerCollapseCheck);
    EXPECT_TRUE(pPanel->IsSliding());

    // Left to its own timers, the slide ends at the caption band.
    EXPECT_TRUE(PumpUntil([&] { return !pPanel->IsExpanded(); }));
    EXPECT_EQ(WindowOf(pPanel).Height(), nCaption);
    EXPECT_EQ(WindowOf(pPanel).top, Area().top);

    // Opened by the mouse again, a change of the contents shuts it at once.
    pPanel->SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(pPanel->IsExpanded());
    m_pManager->AttachPane(Create(2, DockSideLeft), pPanel->GetTabbedContainer());
    EXPECT_FALSE(pPanel->IsExpanded());
    RecalcLayout();
    EXPECT_EQ(WindowOf(pPanel).Height(), nCaption);
}

TEST_F(CXTPDockingPaneSidePanelTest, CaptionButtonsFollowTheActivePane)
{
    struct Case
    {
        int nOptions;
        bool bClose;
        bool bPin;
    };
    // Each option takes away one button and leaves the other; with no options both are shown.
    const Case cases[] = {{0, true, true}, {davPaneNoCloseable, false, true}, {davPaneNoHideable, true, false}};
    CXTPDockingPaneSidePanel* pPanel = Panel(1, DockSideLeft, CRect(0, 0, 160, 200));
    CXTPDockingPane* pPane = pPanel->GetActivePane();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nOptions);
        // The options are changed on a pane already in the panel, and the buttons must follow
        // without a layout pass in between.
        pPane->SetOptions(c.nOptions);
        EXPECT_EQ(pPanel->FindCaptionButton(CaptionButtonClose)->IsVisible() != FALSE, c.bClose);
        EXPECT_EQ(pPanel->FindCaptionButton(CaptionButtonAutoHide)->IsVisible() != FALSE, c.bPin);
    }
}

TEST_F(CXTPDockingPaneSidePanelTest, CloseButtonClosesTheClosablePanes)
{
    CXTPDockingPaneSidePanel* pPanel = Panel(1, DockSideRight, CRect(0, 0, 160, 200));
    CXTPDockingPane* p1 = pPanel->GetActivePane();
    CXTPDockingPane* p2 = Create(2, DockSideLeft);
    p2->SetOptions(davPaneNoCloseable);
    m_pManager->AttachPane(p2, pPanel->GetTabbedContainer());
    // Pane 1 has to be the active one, because the close button is hidden while a pane with
    // davPaneNoCloseable is active.
    pPanel->GetTabbedContainer()->SelectPane(p1, FALSE, FALSE);
    RecalcLayout();
    // The panel is painted before the button's rectangle is read. An empty rectangle would send
    // the click to the wrong place, hence the assertion below.
    pPanel->UpdateWindow();
    const CRect rcClose = pPanel->FindCaptionButton(CaptionButtonClose)->GetRect();
    ASSERT_FALSE(rcClose.IsRectEmpty());
    const CPoint pt = rcClose.CenterPoint();
    m_owner.m_records.clear();
    PumpPending();
    // The release is queued before the press is sent, so that it is already waiting if the handler
    // tracks the button until it comes up.
    pPanel->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    pPanel->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(p1->IsClosed());
    // Pane 2 refuses to close and stays in the container, so the panel lives on and only one pair
    // of close events is reported.
    EXPECT_FALSE(p2->IsClosed());
    EXPECT_EQ(p2->GetContainer(), pPanel->GetTabbedContainer());
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeClose, AfterClose}));
}

TEST_F(CXTPDockingPaneSidePanelTest, CaptionBandMouse)
{
    CXTPDockingPaneSidePanel* pPanel = Panel(1, DockSideLeft, CRect(0, 0, 160, 200));
    CXTPDockingPane* pPane = pPanel->GetActivePane();
    pPanel->UpdateWindow();
    const CRect rcCaption = m_pManager->GetPaintManager()->GetSidePanelCaptionRect(pPanel);
    // One point serves both messages: centred across the band and 4 pixels below its top, where no
    // button lies.
    const CPoint pt(rcCaption.CenterPoint().x, rcCaption.top + 4);

    m_owner.m_records.clear();
    pPanel->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(m_owner.Count(DAVDPN_CONTEXTMENU), 1);

    // A double click in the band, off the buttons, floats the panel's panes.
    pPanel->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(pPane->IsFloating());
    // With its only pane floating, the panel is left empty and its window is gone.
    EXPECT_EQ(pPanel->GetSafeHwnd(), nullptr);
}

TEST_F(CXTPDockingPaneSidePanelTest, ARestoredLayoutShowsItsPanelsShut)
{
    CXTPDockingPaneSidePanel* pPanel = Panel(1, DockSideBottom, CRect(30, 0, 230, 140));
    pPanel->Collapse(FALSE);
    CXTPDockingPaneLayout saved(m_pManager);
    m_pManager->GetLayout(&saved);
    CXTPDockingPaneLayout fresh(m_pManager);
    // Setting an empty layout first takes the panel away, so what is found later comes from the
    // saved layout alone.
    m_pManager->SetLayout(&fresh);
    m_pManager->SetLayout(&saved);
    RecalcLayout();

    CXTPDockingPaneBaseList lst;
    // The panel is looked up again, because pPanel belongs to the layout that was in place before
    // the two swaps.
    Layout()->GetSidePanels(lst);
    ASSERT_EQ(lst.GetCount(), 1);
    auto* pRestored = static_cast<CXTPDockingPaneSidePanel*>(lst.GetHead());
    ASSERT_NE(pRestored->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(pRestored->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(pRestored->IsCollapsed());
    const CRect rc = WindowOf(pRestored);
    // The place along the edge, 30 to 230, survives the round trip. The saved height of 140 does
    // not show while the panel is shut: only the caption band is seen, flush with the bottom of
    // the client area.
    EXPECT_EQ(rc, CRect(Area().left + 30, Area().bottom - pRestored->GetCaptionThickness(), Area().left + 230,
                        Area().bottom));
}
