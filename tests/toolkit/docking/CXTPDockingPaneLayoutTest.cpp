/*
 * Checks how a docking layout keeps its tree of splitters, tab groups and panes in order while
 * panes are docked, closed, floated, hidden, normalized and copied. The tests build a tree through
 * the manager or from bare nodes, run one operation and compare the text form of the tree: H and V
 * are splitters, T[...] is a tab group, A an auto-hide panel, C the client, and the pane list
 * follows the bar. Beside the tree, a layout keeps a node list and a record per pane with pointers
 * to its holders, so several tests check that these still agree with the tree afterwards.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

class CXTPDockingPaneLayoutTest : public DockingLayoutFixture
{
protected:
    // The node belongs to the live layout but has no container and no pane record yet; a test that
    // needs either adds it by hand.
    CXTPDockingPaneBase* NewNode(int nType) { return m_pManager->CreateNode(nType, Layout()); }
    CXTPDockingPaneTabbedContainer* GroupOf(CXTPDockingPane* pPane)
    {
        return static_cast<CXTPDockingPaneTabbedContainer*>(pPane->GetContainer());
    }
    // The tests dereference the result unchecked, so this is used for panes made with Create,
    // which have a record.
    DAV_DOCKINGPANE_INFO* Info(CXTPDockingPane* pPane) { return Layout()->FindPaneInfo(pPane); }
};

} // namespace

TEST_F(CXTPDockingPaneLayoutTest, NewLayoutHoldsATopSplitterWithTheClient)
{
    CXTPDockingPaneLayout* pLayout = m_pManager->CreateLayout();
    EXPECT_TRUE(pLayout->IsValid());
    EXPECT_TRUE(pLayout->IsUserLayout());
    // The two nodes are the top splitter and the client inside it. Nothing follows the bar in the
    // text below because there is no pane yet.
    EXPECT_EQ(pLayout->GetNodeList().GetCount(), 2);
    EXPECT_EQ(DescribeLayout(pLayout), L"H(C) |");
    EXPECT_EQ(pLayout->GetClientContainer()->GetContainer(), pLayout->GetTopContainer());
    EXPECT_EQ(pLayout->GetManager(), m_pManager);
    // Free empties the node list and makes the layout invalid, but the object can still be queried
    // until InternalRelease gives it up.
    pLayout->Free();
    EXPECT_FALSE(pLayout->IsValid());
    EXPECT_EQ(pLayout->GetNodeList().GetCount(), 0);
    pLayout->InternalRelease();
    EXPECT_FALSE(Layout()->IsUserLayout());
}

TEST_F(CXTPDockingPaneLayoutTest, PaneDirectionTable)
{
    CXTPDockingPane* pLeft = Create(1, DockSideLeft);
    CXTPDockingPane* pRight = Create(2, DockSideRight);
    CXTPDockingPane* pTop = Create(3, DockSideTop);
    CXTPDockingPane* pBottom = Create(4, DockSideBottom);
    // P5 is created with DockSideBottom, but below P1 and so inside the left column. Its direction
    // is therefore 0 like that of P1, not 3.
    CXTPDockingPane* pBelowLeft = Create(5, DockSideBottom, pLeft);
    CXTPDockingPane* pClosed = Create(6, DockSideLeft);
    m_pManager->ClosePane(pClosed);
    CXTPDockingPane* pFloating = Create(7, DockSideLeft);
    m_pManager->FloatPane(pFloating, CRect(100, 100, 300, 300));
    // The expected numbers are 0 left, 1 right, 2 top, 3 bottom and 4 floating. Nodes without a
    // side give -1: the closed pane, the client and the top container. A tab group answers like
    // the pane in it.
    struct Case
    {
        CXTPDockingPaneBase* pNode;
        int nExpected;
    } cases[] = {
        {pLeft, 0},
        {pRight, 1},
        {pTop, 2},
        {pBottom, 3},
        {pBelowLeft, 0},
        {pLeft->GetContainer(), 0},
        {pClosed, -1},
        {pFloating, 4},
        {Layout()->GetClientContainer(), -1},
        {Layout()->GetTopContainer(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout()->GetPaneDirection(c.pNode), c.nExpected) << DescribeNode(c.pNode);
}

TEST_F(CXTPDockingPaneLayoutTest, HidingJoinsTheGroupWithTheSameDockingHolder)
{
    CXTPDockingPane* pA = Create(1, DockSideLeft);
    CXTPDockingPane* pB = Create(2, DockSideLeft);
    m_pManager->AttachPane(pB, pA->GetContainer());
    // Both records must name the shared group as docking holder before anything is hidden, since
    // this common holder is what brings the two panes together again in the panel.
    m_pManager->SyncPaneHolders();
    CXTPDockingPaneBase* pHolder = Info(pA)->pDockingHolder;
    ASSERT_NE(pHolder, nullptr);
    ASSERT_EQ(Info(pB)->pDockingHolder, pHolder);

    Layout()->HidePane(pA);
    CXTPDockingPaneAutoHidePanel* pPanel = Layout()->GetAutoHidePanel(DockSideLeft);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetDirection(), DockSideLeft);
    EXPECT_EQ(DescribeNode(pPanel), L"A(T[P1])");
    // P2 is hidden in a second step and still lands in the group of P1. Without the match it would
    // get a group of its own, A(T[P1],T[P2]).
    Layout()->HidePane(pB);
    EXPECT_EQ(DescribeNode(pPanel), L"A(T[P1,P2])");
    EXPECT_TRUE(pA->IsHidden());
    EXPECT_TRUE(pB->IsHidden());
}

TEST_F(CXTPDockingPaneLayoutTest, HidingAGroupLeavesPanesThatCannotHide)
{
    CXTPDockingPane* pA = Create(1, DockSideRight);
    CXTPDockingPane* pB = Create(2, DockSideRight);
    m_pManager->AttachPane(pB, pA->GetContainer());
    pB->SetOptions(davPaneNoHideable);
    // Remembered before the hide, because P1 has a different container afterwards while P2 stays
    // in this one.
    CXTPDockingPaneBase* pGroup = pA->GetContainer();
    Layout()->HidePane(pGroup);
    EXPECT_EQ(DescribeNode(Layout()->GetAutoHidePanel(DockSideRight)), L"A(T[P1])");
    EXPECT_EQ(pB->GetContainer(), pGroup);
    EXPECT_FALSE(pB->IsHidden());
    EXPECT_TRUE(pA->IsHidden());
}

TEST_F(CXTPDockingPaneLayoutTest, FloatingNodeHidesToTheLeft)
{
    CXTPDockingPane* pA = Create(1, DockSideTop);
    m_pManager->FloatPane(pA, CRect(100, 100, 300, 300));
    // P1 was docked at the top before it floated, but that side does not count here: the left
    // panel takes it.
    Layout()->HidePane(pA);
    EXPECT_EQ(DescribeNode(Layout()->GetAutoHidePanel(DockSideLeft)), L"A(T[P1])");
}

TEST_F(CXTPDockingPaneLayoutTest, NormalizationRemovesUnusedGroupsAndCollapsesSplitterChains)
{
    // top: H( outer( inner V( group A, group B ) ), C )
    CXTPDockingPane* pA = static_cast<CXTPDockingPane*>(NewNode(NodeTypePane));
    CXTPDockingPane* pB = static_cast<CXTPDockingPane*>(NewNode(NodeTypePane));
    pA->SetID(1);
    pB->SetID(2);
    auto* pGroupA = static_cast<CXTPDockingPaneTabbedContainer*>(NewNode(NodeTypeTabbedContainer));
    auto* pGroupB = static_cast<CXTPDockingPaneTabbedContainer*>(NewNode(NodeTypeTabbedContainer));
    pGroupA->InitWithPane(pA, m_pFrame);
    pGroupB->InitWithPane(pB, m_pFrame);
    auto* pInner = static_cast<CXTPDockingPaneSplitterContainer*>(NewNode(NodeTypeSplitterContainer));
    // The second argument sets the orientation: FALSE gives the inner V, TRUE the outer H in the
    // text below.
    pInner->InitTopContainer(pGroupA, FALSE, m_pFrame);
    // The last argument picks the side of the neighbour: TRUE puts group B after group A, while
    // FALSE below puts the outer splitter before the client.
    pInner->AddChild(pGroupB, pGroupA, TRUE);
    auto* pOuter = static_cast<CXTPDockingPaneSplitterContainer*>(NewNode(NodeTypeSplitterContainer));
    pOuter->InitTopContainer(pInner, TRUE, m_pFrame);
    Layout()->GetTopContainer()->AddChild(pOuter, Layout()->GetClientContainer(), FALSE);
    // CreateNode adds no pane record, so without this loop no pane would be listed after the bar.
    for (CXTPDockingPane* pPane : {pA, pB}) {
        DAV_DOCKINGPANE_INFO info;
        info.pPane = pPane;
        Layout()->GetPaneList().AddTail(info);
    }
    EXPECT_EQ(DescribeLayout(Layout()), L"H(H(V(T[P1],T[P2])),C) | P1 P2");

    // B is dragged away: its group empties and nothing refers to it.
    pGroupB->RemoveChild(pB);
    // Counted after P2 has left its group, so that the difference below comes from the
    // normalization alone.
    INT_PTR nNodes = Layout()->GetNodeList().GetCount();
    Layout()->NormalizeLayout();
    EXPECT_EQ(DescribeLayout(Layout()), L"H(H(T[P1]),C) | P1 P2x");
    // The two nodes that go are the empty group B and the inner V, which had only group A left.
    // Group A moves up into the outer splitter, which stays although it too has a single child
    // now.
    EXPECT_EQ(Layout()->GetNodeList().GetCount(), nNodes - 2);
    EXPECT_EQ(pGroupA->GetContainer(), pOuter);
}

TEST_F(CXTPDockingPaneLayoutTest, NormalizationKeepsHoldersAndClearsReferencesToRemovedGroups)
{
    CXTPDockingPane* pA = Create(1, DockSideLeft);
    CXTPDockingPane* pB = Create(2, DockSideRight);
    CXTPDockingPaneBase* pGroupB = pB->GetContainer();
    m_pManager->ClosePane(pB);
    Layout()->NormalizeLayout();
    // The docking holder of B stays although it is empty.
    EXPECT_NE(Layout()->GetNodeList().Find(pGroupB), nullptr);
    EXPECT_EQ(Info(pB)->pDockingHolder, pGroupB);

    // A last holder that is no floating or docking holder goes, and with it the reference.
    CXTPDockingPaneBase* pStray = NewNode(NodeTypeTabbedContainer);
    Info(pA)->pLastHolder = pStray;
    Layout()->NormalizeLayout();
    EXPECT_EQ(Layout()->GetNodeList().Find(pStray), nullptr);
    // A pointer left here would name a node that is no longer in the list.
    EXPECT_EQ(Info(pA)->pLastHolder, nullptr);
}

TEST_F(CXTPDockingPaneLayoutTest, MoveToEndAndFind)
{
    CXTPDockingPane* pA = Create(1, DockSideLeft);
    Create(2, DockSideLeft);
    CXTPDockingPane* pA2 = Create(1, DockSideTop);
    EXPECT_EQ(Layout()->FindPane(1), pA);
    // Two panes share the id 1; the search returns the one created first.
    EXPECT_NE(Layout()->FindPane(1), pA2);
    EXPECT_EQ(Layout()->FindPane(3), nullptr);
    EXPECT_EQ(Layout()->FindPaneInfo(nullptr), nullptr);
    Layout()->MoveToEnd(pA);
    EXPECT_EQ(Layout()->GetNodeList().GetTail(), pA);
    INT_PTR nCount = Layout()->GetNodeList().GetCount();
    CXTPDockingPane stray(nullptr);
    // The stray pane is not in the node list, so the call must not append it.
    Layout()->MoveToEnd(&stray);
    EXPECT_EQ(Layout()->GetNodeList().GetCount(), nCount);
}

TEST_F(CXTPDockingPaneLayoutTest, CopyKeepsClosedPanesAndTheirHolders)
{
    CXTPDockingPane* pA = Create(1, DockSideLeft);
    CXTPDockingPane* pB = Create(2, DockSideBottom);
    m_pManager->AttachPane(Create(3, DockSideTop), pA->GetContainer());
    m_pManager->ClosePane(pB);
    std::wstring strLive = DescribeLayout(Layout());

    CXTPDockingPaneLayout* pCopy = m_pManager->CreateLayout();
    m_pManager->GetLayout(pCopy);
    EXPECT_EQ(DescribeLayout(pCopy), strLive);
    CXTPDockingPane* pCopiedB = pCopy->FindPane(2);
    ASSERT_NE(pCopiedB, nullptr);
    EXPECT_NE(pCopiedB, pB);
    EXPECT_TRUE(pCopiedB->IsClosed());
    DAV_DOCKINGPANE_INFO* pInfo = pCopy->FindPaneInfo(pCopiedB);
    // The holder has to be translated to the matching node of the copy. A pointer into the live
    // tree would send P2 back to the wrong layout.
    ASSERT_NE(pInfo->pLastHolder, nullptr);
    EXPECT_NE(pCopy->GetNodeList().Find(pInfo->pLastHolder), nullptr);
    EXPECT_EQ(pInfo->pLastHolder->GetLayout(), pCopy);
    // Nodes are in the copy's list only once each.
    EXPECT_EQ(pCopy->GetNodeList().GetCount(), Layout()->GetNodeList().GetCount());

    m_pManager->SetLayout(pCopy);
    // The live layout does not depend on the copy after SetLayout, so the copy can be released
    // before the tree is compared.
    pCopy->InternalRelease();
    EXPECT_EQ(DescribeLayout(Layout()), strLive);
    // Looked up by id again, because pB belongs to the tree from before SetLayout.
    CXTPDockingPane* pLiveB = m_pManager->FindPane(2);
    m_pManager->ShowPane(pLiveB);
    EXPECT_FALSE(pLiveB->IsClosed());
    EXPECT_EQ(Layout()->GetPaneDirection(pLiveB), DockSideBottom);
}

TEST_F(CXTPDockingPaneLayoutTest, CopyFromItselfChangesNothing)
{
    Create(1, DockSideLeft);
    std::wstring str = DescribeLayout(Layout());
    // A copy that emptied its target first would lose its source here.
    Layout()->Copy(Layout());
    EXPECT_EQ(DescribeLayout(Layout()), str);
}

TEST_F(CXTPDockingPaneLayoutTest, LayoutPassGivesTheClientTheRestAndHonoursMargins)
{
    Create(1, DockSideLeft);
    RecalcLayout();
    CRect rcClient = Layout()->GetClientContainer()->GetWindowRect();
    CRect rcFrame;
    m_pFrame->GetClientRect(&rcFrame);
    EXPECT_EQ(rcClient.right, rcFrame.right);
    EXPECT_GT(rcClient.left, 0);
    EXPECT_EQ(rcClient.top, 0);

    // The rectangle is read as four widths, not as an area: the client starts at y = 5 and ends 6
    // short of the right edge and 7 short of the bottom.
    m_pManager->SetClientMargin(CRect(4, 5, 6, 7));
    RecalcLayout();
    CRect rcInner = Layout()->GetClientContainer()->GetWindowRect();
    EXPECT_EQ(rcInner.top, 5);
    EXPECT_EQ(rcInner.right, rcFrame.right - 6);
    EXPECT_EQ(rcInner.bottom, rcFrame.bottom - 7);
    // The bar between the pane's group and the client is a child window of the frame, found by its
    // class name.
    HWND hBar = ::FindWindowExW(m_pFrame->GetSafeHwnd(), nullptr, L"DAVDockingPaneSplitter", nullptr);
    EXPECT_NE(hBar, nullptr);
}
