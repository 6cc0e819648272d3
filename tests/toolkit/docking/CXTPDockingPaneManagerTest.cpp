/*
 * Drives the docking manager through its public calls and checks the resulting tree, the
 * rectangles and the notifications sent to the owner. Most tests dock panes with Create, call the
 * manager, then compare the text of the tree and the actions recorded in m_owner. Those records
 * pile up, so a test clears them just before the step it checks. Rectangles come from the layout
 * pass, so geometry is read after RecalcLayout. An emptied group shows as T[] and stays in the
 * tree while a pane's record still names it as a holder. Two tests bring their own site: a
 * complete program frame, and a plain window that is no frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/MessagePump.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "tests/toolkit/docking/TestDockingFrame.h"
#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"
#include "toolkit/docking/CXTPDockingPaneAutoHideWnd.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

using CXTPDockingPaneManagerTest = DockingLayoutFixture;

CXTPDockingPaneBase* Top(CXTPDockingPaneManager* pManager)
{
    return pManager->GetTopContainer();
}

// Covers the docked tree only. Floating frames, auto-hide panels and the pane list do not appear
// in it, so tests describe those separately.
std::wstring Tree(CXTPDockingPaneManager* pManager)
{
    return DescribeNode(Top(pManager));
}

} // namespace

TEST_F(CXTPDockingPaneManagerTest, ConstructionAndInstallation)
{
    // This manager is not installed on a site. It has no tree and can create no pane, but it
    // already has a paint manager, and calls with a null pane must return normally.
    CXTPDockingPaneManager manager;
    EXPECT_EQ(manager.FindPane(1), nullptr);
    EXPECT_EQ(manager.GetTopContainer(), nullptr);
    EXPECT_EQ(manager.GetStickerStyle(), 1);
    EXPECT_EQ(manager.GetCurrentTheme(), 0);
    EXPECT_NE(manager.GetPaintManager(), nullptr);
    // For a null pane the manager answers 2, the same number as for a pane docked at the top, so
    // the result does not tell whether there was a pane.
    EXPECT_EQ(manager.GetPaneDirection(nullptr), 2);
    EXPECT_EQ(manager.CreatePane(1, CRect(0, 0, 10, 10), DockSideLeft), nullptr);
    manager.ShowPane(static_cast<CXTPDockingPane*>(nullptr));
    EXPECT_FALSE(manager.InstallDockingPanes(nullptr));

    // The fixture's manager: a hidden child of the site with id 1300 and a
    // new layout of a horizontal top splitter holding the client.
    ASSERT_NE(m_pManager->GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_pManager->GetDlgCtrlID(), 1300);
    EXPECT_EQ(m_pManager->GetParent(), m_pFrame);
    EXPECT_EQ(m_pManager->GetStyle() & WS_VISIBLE, 0u);
    wchar_t szClass[64] = {};
    ::GetClassNameW(m_pManager->GetSafeHwnd(), szClass, 64);
    EXPECT_STREQ(szClass, L"DAVDockingPaneManager");
    EXPECT_EQ(Tree(m_pManager), L"H(C)");
    EXPECT_FALSE(Layout()->IsUserLayout());
    // Both bits have to be set, so the masked value is compared with the whole mask; a test for
    // non-zero would accept one of them.
    EXPECT_EQ(m_pFrame->GetStyle() & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS),
              static_cast<DWORD>(WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    EXPECT_FALSE(m_pManager->GetMoveCommandText().IsEmpty());

    // A second installation keeps the first site.
    // A frame deletes itself when its window is destroyed.
    auto* other = new CFrameWnd;
    other->Create(nullptr, L"Other", WS_POPUP, CRect(0, 0, 100, 100));
    EXPECT_FALSE(m_pManager->InstallDockingPanes(other));
    EXPECT_EQ(m_pManager->GetSite(), m_pFrame);
    other->DestroyWindow();
}

TEST_F(CXTPDockingPaneManagerTest, DockingAtTheFrameEdges)
{
    struct Case
    {
        int nDirection;
        const wchar_t* pszTree;
    };
    // Left and right fit into the horizontal top splitter. Top and bottom do not, so a new V
    // becomes the top container and the old H(C) its child. The top container can thus change with
    // any docking and has to be asked for anew.
    const Case cases[] = {
        {DockSideLeft, L"H(T[P1],C)"},
        {DockSideRight, L"H(C,T[P1])"},
        {DockSideTop, L"V(T[P1],H(C))"},
        {DockSideBottom, L"V(H(C),T[P1])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDirection);
        CXTPDockingPaneLayout fresh(m_pManager);
        // Each case starts from an empty layout, so the pane of the case before is gone and the id
        // 1 is free again.
        m_pManager->SetLayout(&fresh);
        ASSERT_EQ(Tree(m_pManager), L"H(C)");
        CXTPDockingPane* pPane = Create(1, c.nDirection);
        ASSERT_NE(pPane, nullptr);
        EXPECT_EQ(Tree(m_pManager), c.pszTree);
        EXPECT_EQ(m_pManager->FindPane(1), pPane);
        EXPECT_EQ(m_pManager->GetPaneDirection(pPane), c.nDirection);
        // The new pane's group is its docking and last holder.
        DAV_DOCKINGPANE_INFO* pInfo = Layout()->FindPaneInfo(pPane);
        ASSERT_NE(pInfo, nullptr);
        EXPECT_EQ(pInfo->pDockingHolder, pPane->GetContainer());
        EXPECT_EQ(pInfo->pLastHolder, pPane->GetContainer());
        // The pane has not floated yet, so there is no floating place to return to.
        EXPECT_EQ(pInfo->pFloatingHolder, nullptr);
    }
}

TEST_F(CXTPDockingPaneManagerTest, DockingBesideAPane)
{
    struct Case
    {
        int nDirection;
        const wchar_t* pszTree;
    };
    // P2 goes left or right of P1 within the existing H. Above or below needs the other
    // orientation, so a new V takes the place of P1's group in the H and holds both groups.
    const Case cases[] = {
        {DockSideLeft, L"H(T[P2],T[P1],C)"},
        {DockSideRight, L"H(T[P1],T[P2],C)"},
        {DockSideTop, L"H(V(T[P2],T[P1]),C)"},
        {DockSideBottom, L"H(V(T[P1],T[P2]),C)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDirection);
        CXTPDockingPaneLayout fresh(m_pManager);
        m_pManager->SetLayout(&fresh);
        CXTPDockingPane* p1 = Create(1, DockSideLeft);
        // Passing P1 as the neighbour is what makes the direction relative to P1 and not to the
        // frame.
        Create(2, c.nDirection, p1);
        EXPECT_EQ(Tree(m_pManager), c.pszTree);
    }
}

TEST_F(CXTPDockingPaneManagerTest, SecondPaneAtTheBottomJoinsTheVerticalSplitter)
{
    Create(1, DockSideBottom);
    // The first pane has already made a V the top container, so the second is added as one more
    // child and not wrapped in another V.
    Create(2, DockSideBottom);
    EXPECT_EQ(Tree(m_pManager), L"V(H(C),T[P1],T[P2])");
    // The example of the docking operations: A bottom, B right, C below B.
    CXTPDockingPaneLayout fresh(m_pManager);
    m_pManager->SetLayout(&fresh);
    // P1 turns H(C) into V(H(C),T[P1]). P2 at the right needs a horizontal top, so that V is
    // wrapped in a new H. P3 then splits only the place of P2. The right column therefore runs the
    // full height, beside the bottom pane and not above it.
    Create(1, DockSideBottom);
    CXTPDockingPane* pB = Create(2, DockSideRight);
    Create(3, DockSideBottom, pB);
    EXPECT_EQ(Tree(m_pManager), L"H(V(H(C),T[P1]),V(T[P2],T[P3]))");
}

TEST_F(CXTPDockingPaneManagerTest, NeighbourThatIsClosedOrHiddenDocksAtTheEdge)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    m_pManager->ClosePane(p1);
    ASSERT_TRUE(p1->IsClosed());
    // A closed neighbour has no place in the tree, so only the direction counts and P2 goes to the
    // right edge of the frame, after the client.
    Create(2, DockSideRight, p1);
    // The closed pane's empty group stays as its holder.
    EXPECT_EQ(Tree(m_pManager), L"H(T[],C,T[P2])");

    CXTPDockingPane* p3 = Create(3, DockSideLeft);
    m_pManager->HidePane(p3);
    ASSERT_TRUE(m_pManager->IsPaneHidden(p3));
    // P3 sits in an auto-hide panel, so P4 goes above the whole tree. The two empty groups in the
    // result are the holders that P3 and P1 left behind, in this order because P3 was docked at
    // the edge later.
    Create(4, DockSideTop, p3);
    EXPECT_EQ(Tree(m_pManager), L"V(T[P4],H(T[],T[],C,T[P2]))");
}

TEST_F(CXTPDockingPaneManagerTest, RectanglesAfterTheLayoutPass)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideBottom);
    RecalcLayout();
    EXPECT_TRUE(m_pManager->IsLayoutDone());
    const CRect rc1 = p1->GetContainer()->GetWindowRect();
    const CRect rc2 = p2->GetContainer()->GetWindowRect();
    const CRect rcClient = m_pManager->GetClientContainer()->GetWindowRect();
    // P1's group at the left edge, above P2's group along the bottom; the
    // client takes what is left.
    EXPECT_EQ(rc1.left, 0);
    EXPECT_EQ(rc1.top, 0);
    // Create asks for 120 by 100. A pane at the left uses the width of that size, a pane at the
    // bottom the height, as checked for P2 below.
    EXPECT_EQ(rc1.Width(), 120);
    EXPECT_EQ(rc2.left, 0);
    EXPECT_EQ(rc2.right, kWidth);
    EXPECT_EQ(rc2.bottom, kHeight);
    EXPECT_EQ(rc2.Height(), 100);
    // A splitter bar separates the two groups, so the order of their edges is checked and not an
    // exact pixel.
    EXPECT_LT(rc1.bottom, rc2.top);
    EXPECT_GT(rcClient.left, rc1.right - 1);
    EXPECT_EQ(rcClient.right, kWidth);
    EXPECT_EQ(rcClient.top, 0);
    EXPECT_LE(rcClient.bottom, rc2.top);
    // Every layout pass that gives a pane a rectangle asks for its window.
    const int nShows = m_owner.Count(DAVDPN_SHOWWINDOW);
    // A lower bound of one request for each of the two panes, so extra passes do not break the
    // test. The second pass asks again even though the panes were already shown.
    EXPECT_GE(nShows, 2);
    RecalcLayout();
    EXPECT_GE(m_owner.Count(DAVDPN_SHOWWINDOW), nShows + 2);
}

TEST_F(CXTPDockingPaneManagerTest, FloatingAndDockingAgain)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    Create(2, DockSideRight);
    m_owner.m_records.clear();

    // P1 has no floating holder yet, so no target is passed and the manager makes a new frame for
    // it.
    ASSERT_TRUE(m_pManager->SwitchPaneDocking(p1, nullptr));
    EXPECT_TRUE(p1->IsFloating());
    EXPECT_EQ(m_pManager->GetPaneDirection(p1), 4);
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeFloat, AfterFloat}));
    // Normalization has to leave the empty group on the left, because the record of P1 names it as
    // docking holder and ToggleDocking needs it below.
    Layout()->NormalizeLayout();
    EXPECT_EQ(Tree(m_pManager), L"H(T[],C,T[P2])");
    CXTPDockingPaneBaseList frames;
    Layout()->GetFloatingFrames(frames);
    ASSERT_EQ(frames.GetCount(), 1);
    auto* pFrame = static_cast<CXTPDockingPaneMiniWnd*>(frames.GetHead());
    EXPECT_EQ(DescribeNode(pFrame), L"F{H(T[P1])}");
    ASSERT_NE(pFrame->GetSafeHwnd(), nullptr);
    wchar_t szClass[64] = {};
    ::GetClassNameW(pFrame->GetSafeHwnd(), szClass, 64);
    EXPECT_STREQ(szClass, L"DAVDockingPaneMiniWnd");
    DAV_DOCKINGPANE_INFO* pInfo = Layout()->FindPaneInfo(p1);
    // While P1 floats, its record keeps both places: the group in the frame and the one it left in
    // the docked tree.
    EXPECT_EQ(pInfo->pFloatingHolder, p1->GetContainer());
    EXPECT_NE(pInfo->pDockingHolder, nullptr);

    // Docking back through the docking holder (a double-click).
    m_owner.m_records.clear();
    // A floating pane toggles to its docking holder, so it returns to the left without being given
    // a direction.
    m_pManager->ToggleDocking(p1);
    EXPECT_FALSE(p1->IsFloating());
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeDock, AfterDock}));
    EXPECT_EQ(m_pManager->GetPaneDirection(p1), DockSideLeft);
}

TEST_F(CXTPDockingPaneManagerTest, OptionsAndCancelsStopSwitching)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    const std::wstring strBefore = Tree(m_pManager);

    p1->SetOptions(davPaneNoFloatable);
    m_owner.m_records.clear();
    EXPECT_FALSE(m_pManager->SwitchPaneDocking(p1, nullptr));
    // The option is looked at before the owner is asked, so not even BeforeFloat is sent.
    EXPECT_TRUE(m_owner.Actions().empty());
    EXPECT_EQ(Tree(m_pManager), strBefore);

    // Without bit 2 of the enabled state every action starts cancelled.
    p1->SetOptions(0);
    p1->SetEnabled(1);
    EXPECT_FALSE(m_pManager->SwitchPaneDocking(p1, nullptr));
    // Here the owner does hear BeforeFloat, unlike with the option above, but the switch stops
    // there and no AfterFloat follows.
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeFloat}));
    EXPECT_EQ(Tree(m_pManager), strBefore);

    // A floating pane with option 0x20 cannot be docked again.
    p1->SetEnabled(7);
    ASSERT_TRUE(m_pManager->SwitchPaneDocking(p1, nullptr));
    p1->SetOptions(davPaneNoDockable);
    m_owner.m_records.clear();
    EXPECT_FALSE(m_pManager->SwitchPaneDocking(p1, m_pManager->GetPaneHolder(p1, FALSE)));
    // As with the option against floating, the refusal comes before any action is sent.
    EXPECT_TRUE(m_owner.Actions().empty());
    EXPECT_TRUE(p1->IsFloating());
}

TEST_F(CXTPDockingPaneManagerTest, AttachingMovesThePanesIntoTheTargetGroup)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideRight);
    // P3 shares a vertical splitter with P2, so one of the two groups in it is about to lose its
    // pane.
    CXTPDockingPane* p3 = Create(3, DockSideBottom, p2);
    // The source is a group and the target a pane: the panes of the source go into the group that
    // holds P1, behind P1, and P3 ends up selected.
    m_pManager->AttachPane(p3->GetContainer(), p1);
    Layout()->NormalizeLayout();
    // The old group of P3 is gone, since an attached pane leaves no empty holder behind as a
    // closed or floated one does. The V stays although it has one child left.
    EXPECT_EQ(Tree(m_pManager), L"H(T[P1,P3],C,V(T[P2]))");
    EXPECT_EQ(p1->GetContainer(), p3->GetContainer());
    EXPECT_TRUE(p3->IsSelected());
    // A target that is no tab group and no pane in one does nothing.
    m_pManager->AttachPane(p2, m_pManager->GetClientContainer());
    EXPECT_EQ(Tree(m_pManager), L"H(T[P1,P3],C,V(T[P2]))");
}

TEST_F(CXTPDockingPaneManagerTest, DockNodeTakesTheSingleGroupOfASplitter)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    Create(2, DockSideRight);
    m_pManager->FloatPane(p1, CRect(50, 50, 250, 250));
    CXTPDockingPaneBaseList frames;
    Layout()->GetFloatingFrames(frames);
    ASSERT_EQ(frames.GetCount(), 1);
    auto* pFrame = static_cast<CXTPDockingPaneMiniWnd*>(frames.GetHead());
    // The node passed is the frame's splitter H(T[P1]), not the group. Because it holds a single
    // group, that group is docked without the splitter; otherwise the result would show an extra H
    // around T[P1].
    m_pManager->DockNode(pFrame->GetTopContainer(), DockSideTop, nullptr);
    // The group moved as a copy; the emptied groups stay as the pane's holders.
    EXPECT_EQ(Tree(m_pManager), L"V(T[P1],H(T[],C,T[P2]))");
    EXPECT_FALSE(p1->IsFloating());
    // A destroyed window and a hidden one both pass; the emptied frame just must not be visible
    // any more.
    EXPECT_FALSE(pFrame->GetSafeHwnd() && pFrame->IsWindowVisible());
}

TEST_F(CXTPDockingPaneManagerTest, HidingAndShowingAnAutoHiddenPane)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideLeft, p1);
    // Create gives P2 a group of its own beside P1. Only after this call do they share one, which
    // is why hiding P1 takes P2 along.
    m_pManager->AttachPane(p2, p1);
    Layout()->NormalizeLayout();
    ASSERT_EQ(Tree(m_pManager), L"H(T[P1,P2],C)");

    // The whole group goes to the left panel.
    m_pManager->HidePane(p1);
    EXPECT_TRUE(p1->IsHidden());
    EXPECT_TRUE(p2->IsHidden());
    CXTPDockingPaneAutoHidePanel* pPanel = Layout()->GetAutoHidePanel(DockSideLeft);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(DescribeNode(pPanel), L"A(T[P1,P2])");
    // A hidden pane answers with the side of its panel.
    EXPECT_EQ(m_pManager->GetPaneDirection(p1), DockSideLeft);

    // Showing slides it out; hiding it again collapses instead of moving.
    m_owner.m_records.clear();
    m_pManager->ShowPane(p2, FALSE);
    EXPECT_EQ(pPanel->GetShownPane(), p2);
    // The slide ends with AfterExpand.
    for (int i = 0; i < 8 && pPanel->GetActiveWnd() != nullptr; i++)
        pPanel->GetActiveWnd()->SendMessage(WM_TIMER, CXTPDockingPaneAutoHideWnd::TimerExpand, 0);
    // The slide advances with timer messages. They are sent by hand above, at most eight, so the
    // test does not have to wait for real ticks.
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeExpand, AfterExpand}));
    m_owner.m_records.clear();
    m_pManager->HidePane(p2);
    EXPECT_EQ(pPanel->GetShownPane(), nullptr);
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforeCollapse, AfterCollapse}));
    EXPECT_EQ(DescribeNode(pPanel), L"A(T[P1,P2])");

    // The panel takes its strip in the layout pass.
    RecalcLayout();
    ASSERT_NE(pPanel->GetSafeHwnd(), nullptr);
    const CRect rcClient = m_pManager->GetClientContainer()->GetWindowRect();
    // The docked group on the left is empty now and takes no width, so the client starts right
    // behind the strip.
    EXPECT_EQ(rcClient.left, pPanel->GetPanelThickness());

    // Pinning it back docks the group where it was.
    m_owner.m_records.clear();
    m_pManager->ToggleDocking(p1->GetContainer());
    EXPECT_FALSE(p1->IsHidden());
    // The group is passed once but its panes are pinned one by one, hence one Before and After
    // pair for P1 and one for P2.
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{BeforePin, AfterPin, BeforePin, AfterPin}));
    EXPECT_EQ(m_pManager->GetPaneDirection(p1), DockSideLeft);
}

TEST_F(CXTPDockingPaneManagerTest, CloseVetoedAndShownAgain)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideRight);
    CXTPDockingPaneBase* pGroup = p1->GetContainer();

    struct Answer
    {
        LRESULT nAnswer;
        bool bClosed;
    };
    // An answer of -1 keeps the pane open, 0 lets it close. The refusal has to come first, because
    // the second round needs a pane that is still open.
    const Answer answers[] = {{-1, false}, {0, true}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.nAnswer);
        m_owner.m_nCloseAnswer = a.nAnswer;
        m_owner.m_records.clear();
        m_pManager->ClosePane(p1);
        EXPECT_EQ(m_owner.Count(DAVDPN_CLOSEPANE), 1);
        EXPECT_EQ(p1->IsClosed(), a.bClosed);
    }
    EXPECT_TRUE(m_pManager->IsPaneClosed(p1));
    // A closed pane is not deleted: it stays in the pane list and is still found by its id.
    EXPECT_EQ(m_pManager->FindPane(1), p1);
    // The empty group must survive this, because it is the last holder to which ShowPane returns
    // P1 below.
    Layout()->NormalizeLayout();

    // Shown again in its last holder.
    m_pManager->ShowPane(p1, FALSE);
    EXPECT_FALSE(p1->IsClosed());
    EXPECT_EQ(p1->GetContainer(), pGroup);
    EXPECT_EQ(Tree(m_pManager), L"H(T[P1],C,T[P2])");
    (void)p2;

    // A pane that was never docked has no last holder and stays closed.
    CXTPDockingPane* pLoose = static_cast<CXTPDockingPane*>(m_pManager->CreateNode(NodeTypePane, Layout()));
    pLoose->SetID(9);
    DAV_DOCKINGPANE_INFO info;
    info.pPane = pLoose;
    Layout()->GetPaneList().AddTail(info);
    m_pManager->ShowPane(pLoose, FALSE);
    EXPECT_TRUE(pLoose->IsClosed());
}

TEST_F(CXTPDockingPaneManagerTest, ShowPaneBeforeTheFirstLayoutPassWaitsForIt)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideLeft, p1);
    m_pManager->AttachPane(p2, p1);
    ASSERT_FALSE(m_pManager->IsLayoutDone());
    m_owner.m_records.clear();
    // The selection takes effect at once, but no window is requested while there has been no
    // layout pass to give the group its place.
    m_pManager->ShowPane(p1, TRUE);
    EXPECT_TRUE(p1->IsSelected());
    EXPECT_EQ(m_owner.Count(DAVDPN_SHOWWINDOW), 0);
    // The pass makes up for the request that ShowPane left out. From then on ShowPane sends it
    // directly, as the call for P2 shows.
    RecalcLayout();
    EXPECT_GE(m_owner.Count(DAVDPN_SHOWWINDOW), 1);
    m_owner.m_records.clear();
    m_pManager->ShowPane(p2, TRUE);
    EXPECT_GE(m_owner.Count(DAVDPN_SHOWWINDOW), 1);
}

TEST_F(CXTPDockingPaneManagerTest, ActivePaneAndActivationOrder)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideRight);
    CXTPDockingPane* p3 = Create(3, DockSideBottom);
    m_owner.m_records.clear();
    m_pManager->SetActivePane(TRUE, p1);
    m_pManager->SetActivePane(TRUE, p1);
    m_pManager->SetActivePane(TRUE, p2);
    m_pManager->SetActivePane(FALSE, p1);
    EXPECT_EQ(m_pManager->GetActivePane(), p2);
    m_pManager->SetActivePane(FALSE, p2);
    EXPECT_EQ(m_pManager->GetActivePane(), nullptr);
    // Five calls give four actions. P1 becomes active and the repeated call adds nothing.
    // Activating P2 first deactivates P1. Deactivating P1 again is ignored, as it is no longer the
    // active pane, and the last call deactivates P2.
    EXPECT_EQ(m_owner.Actions(), (std::vector<int>{PaneActivated, PaneDeactivated, PaneActivated, PaneDeactivated}));

    struct Step
    {
        CXTPDockingPane* pFrom;
        BOOL bForward;
        CXTPDockingPane* pShown;
    };
    p2->SetEnabled(2); // not enabled for input: skipped
    const Step steps[] = {
        {p3, TRUE, p1}, // wraps from the last to the first
        {p1, TRUE, p3}, // skips the disabled pane
        {nullptr, TRUE, p1}, // no active pane: the first enabled one
        {nullptr, FALSE, p3}, {p1, FALSE, p3}, // wraps backwards
    };
    for (const Step& s : steps) {
        m_owner.m_records.clear();
        EXPECT_TRUE(m_pManager->ActivateNextPane(s.pFrom, s.bForward));
        // A window is requested at once only after the first layout pass, so the expected count
        // depends on whether one has run.
        ASSERT_EQ(m_owner.Count(DAVDPN_SHOWWINDOW), m_pManager->IsLayoutDone() ? 1 : 0);
    }
    p1->SetEnabled(2);
    p3->SetEnabled(2);
    // P2 was disabled above, so no pane takes input now. The search has to end after one round and
    // report FALSE.
    EXPECT_FALSE(m_pManager->ActivateNextPane(nullptr, TRUE));
    // The system command asks the same of the active pane.
    EXPECT_FALSE(m_pManager->SendMessage(WM_SYSCOMMAND, SC_NEXTWINDOW, 0));
}

TEST_F(CXTPDockingPaneManagerTest, ThemesAndStickerStyles)
{
    struct Case
    {
        int nTheme;
        int nStickerStyle;
    };
    // In order: each theme keeps the style the one before left unless it brings one.
    const Case cases[] = {{9, 1}, {15, 2}, {16, 3}, {0, 3}, {20, 4}, {21, 6}, {22, 6}, {-1, 6}, {2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        m_pManager->SetTheme(c.nTheme);
        EXPECT_EQ(m_pManager->GetStickerStyle(), c.nStickerStyle);
        // The id is kept as it was passed, even 22 or -1, for which only the paint manager falls
        // back to the default.
        EXPECT_EQ(m_pManager->GetCurrentTheme(), c.nTheme);
        ASSERT_NE(m_pManager->GetPaintManager(), nullptr);
        EXPECT_EQ(m_pManager->GetPaintManager()->m_nThemeId, c.nTheme);
    }
    // Ids outside 0-21 give the default theme.
    m_pManager->SetTheme(22);
    EXPECT_NE(dynamic_cast<CXTPDockingPaneDefaultTheme*>(m_pManager->GetPaintManager()), nullptr);
}

TEST_F(CXTPDockingPaneManagerTest, LayoutSnapshotAndRestore)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    Create(2, DockSideBottom);
    // With P1 closed, the snapshot has to carry a pane that stands in no group, together with the
    // empty group it returns to.
    m_pManager->ClosePane(p1);
    CXTPDockingPaneLayout snapshot(m_pManager);
    m_pManager->GetLayout(&snapshot);
    EXPECT_TRUE(snapshot.IsUserLayout());
    const std::wstring strSaved = DescribeLayout(&snapshot);

    CXTPDockingPaneLayout fresh(m_pManager);
    // Empties the live tree first, so that the restore cannot pass just because the old tree is
    // still in place.
    m_pManager->SetLayout(&fresh);
    EXPECT_EQ(Tree(m_pManager), L"H(C)");
    m_pManager->SetLayout(&snapshot);
    EXPECT_EQ(DescribeLayout(Layout()), strSaved);
    // The closed pane still goes back to its last holder in the copy.
    CXTPDockingPane* pCopy = m_pManager->FindPane(1);
    ASSERT_NE(pCopy, nullptr);
    m_pManager->ShowPane(pCopy, FALSE);
    EXPECT_FALSE(pCopy->IsClosed());

    // An invalid layout changes nothing.
    CXTPDockingPaneLayout broken(m_pManager);
    // Free makes the layout invalid, and SetLayout has to notice this before it touches the live
    // tree.
    broken.Free();
    const std::wstring strLive = DescribeLayout(Layout());
    m_pManager->SetLayout(&broken);
    EXPECT_EQ(DescribeLayout(Layout()), strLive);
}

TEST_F(CXTPDockingPaneManagerTest, AccessibleManager)
{
    Create(1, DockSideLeft);
    Create(2, DockSideRight);
    VARIANT self;
    self.vt = VT_I4;
    // CHILDID_SELF addresses the manager itself and not one of its children.
    self.lVal = CHILDID_SELF;
    BSTR bstrName = nullptr;
    ASSERT_EQ(m_pManager->GetAccessibleName(self, &bstrName), S_OK);
    // The returned string belongs to the caller, so it is freed after the comparison.
    EXPECT_STREQ(bstrName, L"DAVDockingPaneManager");
    ::SysFreeString(bstrName);
    VARIANT role;
    ASSERT_EQ(m_pManager->GetAccessibleRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PROPERTYPAGE);
    long nCount = 0;
    ASSERT_EQ(m_pManager->GetAccessibleChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    // The start values differ from the ones expected for x and cx, so an output that is never
    // written shows up.
    long x = -1, y = -1, cx = 0, cy = 0;
    ASSERT_EQ(m_pManager->AccessibleLocation(&x, &y, &cx, &cy, self), S_OK);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(cx, 10);
}

TEST(CXTPDockingPaneManagerFrameTest, ProgramPanesDockedInTheirFrame)
{
    TestDockingFrame frame;
    ASSERT_TRUE(frame.CreateFrame(1000, 700));
    CXTPDockingPaneManager& manager = frame.m_paneManager;
    // The same shape as a pane at the bottom, one at the right and a third below that one: the
    // timeline is 33086, the properties 33087 and the quick palette 33067.
    EXPECT_EQ(DescribeNode(manager.GetTopContainer()), L"H(V(H(C),T[P33086]),V(T[P33087],T[P33067]))");
    CXTPDockingPane* pTimeline = manager.FindPane(TestDockingFrame::IdTimeline);
    CXTPDockingPane* pProperties = manager.FindPane(TestDockingFrame::IdProperties);
    CXTPDockingPane* pPalette = manager.FindPane(TestDockingFrame::IdQuickPalette);
    // Stops the test if a pane is missing, since the pointers are used unchecked from here on.
    ASSERT_TRUE(pTimeline && pProperties && pPalette);
    // Titles from the string resources of the pane ids.
    EXPECT_EQ(pTimeline->GetTitle(), L"Timeline");
    EXPECT_EQ(pPalette->GetTitle(), L"Quick Palette");

    frame.RecalcLayout();
    const CRect rcTimeline = pTimeline->GetContainer()->GetWindowRect();
    const CRect rcProperties = pProperties->GetContainer()->GetWindowRect();
    const CRect rcPalette = pPalette->GetContainer()->GetWindowRect();
    EXPECT_EQ(rcTimeline.left, 0);
    EXPECT_EQ(rcTimeline.bottom, 700);
    EXPECT_EQ(rcTimeline.Height(), 250);
    EXPECT_EQ(rcProperties.right, 1000);
    EXPECT_EQ(rcProperties.top, 0);
    EXPECT_EQ(rcProperties.Width(), 228);
    EXPECT_EQ(rcPalette.right, 1000);
    EXPECT_EQ(rcPalette.bottom, 700);
    EXPECT_LT(rcProperties.bottom, rcPalette.top);
    // The right column has the full height, so the timeline ends at its left side and does not run
    // beneath it.
    EXPECT_LT(rcTimeline.right, rcProperties.left);
    // Each pane got its window when it was first shown.
    EXPECT_EQ(frame.m_mapPaneWindows.size(), 3u);
    EXPECT_TRUE(pTimeline->HasChildWindow());
    // The pane's window is a child of the tab group's window, not of the frame.
    EXPECT_EQ(::GetParent(pTimeline->GetChild()), pTimeline->GetContainer()->GetWindowHandle());

    // The timeline cannot be closed by the user; closing the palette and
    // showing it again puts it back below the properties.
    EXPECT_TRUE(pTimeline->GetOptions() & davPaneNoCloseable);
    manager.ClosePane(pPalette);
    EXPECT_TRUE(pPalette->IsClosed());
    // The emptied group in the right column is still the palette's last holder, so the tree reads
    // exactly as it did at the start.
    manager.ShowPane(pPalette);
    EXPECT_EQ(DescribeNode(manager.GetTopContainer()), L"H(V(H(C),T[P33086]),V(T[P33087],T[P33067]))");
}

TEST_F(CXTPDockingPaneManagerTest, SetIconsNeedsTheRightImageCount)
{
    // Twelve ids, some not positive: only the positive ones get an icon.
    const int ids[12] = {33068, 0, 33073, -1, 33071, 33077, 33078, 33072, 33075, 33074, 33070, 33067};
    // The number of ids has to equal the number of images. The entries 0 and -1 count as well:
    // twelve ids go with twelve images although only ten receive an icon.
    EXPECT_TRUE(m_pManager->SetIcons(30412, ids, 12, RGB(0, 255, 0)));
    for (int i = 0; i < 12; i++) {
        SCOPED_TRACE(i);
        if (ids[i] > 0) {
            EXPECT_NE(m_pManager->GetPaneIcon(ids[i], 16), nullptr);
        }
    }
    EXPECT_EQ(m_pManager->GetPaneIcon(0, 16), nullptr);
    // The icon shows the image's colour in the middle and the mask around it.
    HICON hIcon = m_pManager->GetPaneIcon(33067, 16);
    ASSERT_NE(hIcon, nullptr);
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    ::ReleaseDC(nullptr, hdcScreen);
    // The bitmap selected before is put back at the end, because a bitmap cannot be deleted while
    // it is selected into a device context.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    // White is painted first so that masked pixels can be told apart: the one at (1,1) stays
    // white, while the one at (8,8) takes the image's colour.
    RECT rc = {0, 0, 16, 16};
    ::FillRect(hdc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawIconEx(hdc, 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(::GetPixel(hdc, 8, 8), RGB(0, 0xC0, 0xFF));
    EXPECT_EQ(::GetPixel(hdc, 1, 1), RGB(255, 255, 255));
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);

    // Eleven images for twelve ids: nothing is set.
    const int other[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_FALSE(m_pManager->SetIcons(30411, other, 12, RGB(0, 255, 0)));
    // The ids are refused as a whole, so even the first one, for which there is an image, gets no
    // icon.
    EXPECT_EQ(m_pManager->GetPaneIcon(1, 16), nullptr);
}

TEST_F(CXTPDockingPaneManagerTest, CreatePaneTakesItsTitleFromTheStringResource)
{
    CXTPDockingPane* pPane = Create(33086, DockSideBottom);
    EXPECT_EQ(pPane->GetTitle(), L"Timeline");
    ASSERT_NE(pPane->GetContainer(), nullptr);
    EXPECT_EQ(pPane->GetContainer()->GetType(), NodeTypeTabbedContainer);
    // Both dimensions are kept, although a pane at the bottom edge uses only the height.
    EXPECT_EQ(pPane->GetDockingSize(), CSize(120, 100));
}

TEST_F(CXTPDockingPaneManagerTest, ToggleDockingSendsAFloatingGroupBackToItsHolders)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideRight);
    // A pane that was never docked: no docking holder.
    auto* p3 = static_cast<CXTPDockingPane*>(m_pManager->CreateNode(NodeTypePane, Layout()));
    p3->SetID(3);
    DAV_DOCKINGPANE_INFO info;
    info.pPane = p3;
    Layout()->GetPaneList().AddTail(info);

    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(p1, CRect(100, 100, 300, 300));
    ASSERT_NE(pFrame, nullptr);
    // P2 moves over from its docked group on the right, but its docking holder stays there, which
    // is what sends it back below.
    m_pManager->AttachPane(p2, p1);
    m_pManager->AttachPane(p3, p1);
    ASSERT_EQ(DescribeNode(pFrame), L"F{H(T[P1,P2,P3])}");
    // The precondition for the last step: joining a floating group does not give P3 a place in the
    // docked tree.
    ASSERT_EQ(Layout()->FindPaneInfo(p3)->pDockingHolder, nullptr);

    m_owner.m_records.clear();
    m_pManager->ToggleDocking(p1->GetContainer());
    // P1 and P2 go home; P3 follows the pane before it.
    EXPECT_EQ(Tree(m_pManager), L"H(T[P1],C,T[P2,P3])");
    // The group is docked pane by pane, so three panes give three Before and After pairs.
    EXPECT_EQ(m_owner.Actions(),
              (std::vector<int>{BeforeDock, AfterDock, BeforeDock, AfterDock, BeforeDock, AfterDock}));
    EXPECT_FALSE(p3->IsFloating());
}

TEST_F(CXTPDockingPaneManagerTest, DockingRectangleAtTheFrameEdge)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideRight);
    // The docking rectangles are worked out from the places of the current tree, so a layout pass
    // has to come first.
    RecalcLayout();
    CRect rcFrame;
    m_pFrame->GetClientRect(&rcFrame);
    // CalcDockingRect answers in screen coordinates, so the frame's client area is converted
    // before the comparison.
    m_pFrame->ClientToScreen(&rcFrame);
    const CRect rcRight = m_pManager->CalcDockingRect(p2->GetContainer(), DockSideRight, nullptr);
    EXPECT_FALSE(rcRight.IsRectEmpty());
    EXPECT_EQ(rcRight.right, rcFrame.right);
    EXPECT_EQ(rcRight.top, rcFrame.top);
    // P1 starts in the top left corner of the frame, so the place above it starts there too.
    const CRect rcTop = m_pManager->CalcDockingRect(p2->GetContainer(), DockSideTop, p1);
    EXPECT_FALSE(rcTop.IsRectEmpty());
    EXPECT_EQ(rcTop.top, rcFrame.top);
    EXPECT_EQ(rcTop.left, rcFrame.left);
    // A neighbour outside the tree has no place to offer.
    auto* pLoose = static_cast<CXTPDockingPane*>(m_pManager->CreateNode(NodeTypePane, Layout()));
    // The empty rectangle is the sign that the pane cannot be docked at this target.
    EXPECT_TRUE(m_pManager->CalcDockingRect(p2, DockSideLeft, pLoose).IsRectEmpty());
}

TEST(CXTPDockingPaneManagerSiteTest, SiteThatIsNoFrameGetsOneQueuedSize)
{
    CWnd site;
    ASSERT_TRUE(site.CreateEx(0, L"STATIC", L"Site", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    {
        CXTPDockingPaneManager manager;
        ASSERT_TRUE(manager.InstallDockingPanes(&site));
        MSG msg;
        // Removes size messages left over from the installation, so that the loop below counts
        // only those caused by the two calls that follow.
        while (::PeekMessageW(&msg, site.GetSafeHwnd(), WM_SIZE, WM_SIZE, PM_REMOVE)) {}
        manager.RecalcFramesLayout(nullptr, TRUE);
        // A second request before the queue is read must not queue another message.
        manager.RecalcFramesLayout(nullptr, TRUE);
        int nSizes = 0;
        while (::PeekMessageW(&msg, site.GetSafeHwnd(), WM_SIZE, WM_SIZE, PM_REMOVE)) {
            nSizes++;
            // The low word is the width and the high word the height, here the 300 by 200 with
            // which the site was created.
            EXPECT_EQ(msg.lParam, MAKELPARAM(300, 200));
        }
        EXPECT_EQ(nSizes, 1);

        EXPECT_FALSE(manager.IsInitialUpdateDone());
        manager.SendMessage(WM_INITIALUPDATE);
        EXPECT_TRUE(manager.IsInitialUpdateDone());
        // The manager's window is a child of the site, so it is destroyed, and the manager itself
        // leaves its scope, before the site goes.
        manager.DestroyWindow();
    }
    site.DestroyWindow();
}

namespace {

// Ends the pane system menu's modal loop from inside it.
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(nullptr, idEvent);
    ::EndMenu();
}

// Walks up the z-order from the window directly above hwndLower and looks for hwndUpper. It
// returns false when the walk reaches the top without finding it, and also when both handles are
// the same, because hwndLower itself is not compared.
bool IsAbove(HWND hwndUpper, HWND hwndLower)
{
    for (HWND h = ::GetWindow(hwndLower, GW_HWNDPREV); h; h = ::GetWindow(h, GW_HWNDPREV)) {
        if (h == hwndUpper)
            return true;
    }
    return false;
}

} // namespace

TEST_F(CXTPDockingPaneManagerTest, AltMinusOpensTheActivePanesMenu)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    RecalcLayout();
    // Without an active pane the key is not handled here.
    EXPECT_FALSE(m_pManager->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, '-'));
    m_pManager->SetActivePane(TRUE, p1);
    m_pFrame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_pFrame->GetSafeHwnd());
    ::SetTimer(nullptr, 0, 50, EndMenuSoon);
    // The menu runs its modal loop inside this call, so the timer has to be set beforehand;
    // without it the call would wait for a user to close the menu.
    EXPECT_TRUE(m_pManager->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, '-'));
    // A closed active pane gets no menu.
    m_pManager->ClosePane(p1);
    EXPECT_FALSE(m_pManager->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, '-'));
    // A null pane counts as closed, so a check for a closed pane also covers the case of no active
    // pane.
    EXPECT_TRUE(m_pManager->IsPaneClosed(nullptr));
}

TEST_F(CXTPDockingPaneManagerTest, BringPaneToTopRaisesItsFloatingFrame)
{
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    CXTPDockingPane* p2 = Create(2, DockSideRight);
    CXTPDockingPaneMiniWnd* pFrame1 = m_pManager->FloatPane(p1, CRect(100, 100, 300, 300));
    CXTPDockingPaneMiniWnd* pFrame2 = m_pManager->FloatPane(p2, CRect(150, 150, 350, 350));
    ASSERT_TRUE(pFrame1 && pFrame2);
    // Both frames are shown without activation, because activating one would change the order that
    // the test sets up itself.
    pFrame1->ShowWindow(SW_SHOWNOACTIVATE);
    pFrame2->ShowWindow(SW_SHOWNOACTIVATE);
    // Puts the second frame on top explicitly. Without this start order, confirmed by the assert,
    // the last check could pass even if BringPaneToTop did nothing.
    pFrame2->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(IsAbove(pFrame2->GetSafeHwnd(), pFrame1->GetSafeHwnd()));
    // The call names a pane, but what moves in the z-order is the frame that contains it. The pane
    // is also selected in its group.
    m_pManager->BringPaneToTop(p1);
    EXPECT_TRUE(IsAbove(pFrame1->GetSafeHwnd(), pFrame2->GetSafeHwnd()));
    EXPECT_TRUE(p1->IsSelected());
}
