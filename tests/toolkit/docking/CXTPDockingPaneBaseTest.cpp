/*
 * Checks the tree of docking nodes: collecting by type, containment, emptiness, size limits and
 * caption buttons. The first tests build small trees from bare nodes with no layout or window,
 * where containers own their children and release them when destroyed. The later ones use a real
 * layout, to see how hiding the client and floating a pane show up in the same calls.
 */
#include <gtest/gtest.h>

#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButtons.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"

namespace {

// Window-less nodes without a layout, deleted by the test.
class TestLeaf : public CXTPDockingPaneBase
{
public:
    explicit TestLeaf(int nType = NodeTypePane) : CXTPDockingPaneBase(nType, nullptr) {}
    // Release destroys the node, so a node given to a container must come from the heap. The nodes
    // that tests put on the stack are never added to one.
    void Release() override { delete this; }
    BOOL IsEmpty() const override { return m_bEmpty; }
    // Lets a test make a pane count as empty without any layout behind it.
    BOOL m_bEmpty = FALSE;
};

class TestContainer : public CXTPDockingPaneBaseContainer
{
public:
    explicit TestContainer(int nType) : CXTPDockingPaneBaseContainer(nType, nullptr) {}
    ~TestContainer() override
    {
        // A child leaves the list before it is released, so the list never holds a deleted node.
        // Child containers do the same in turn, which frees the whole subtree.
        while (!m_lstChildren.IsEmpty())
            m_lstChildren.RemoveHead()->Release();
    }
    void Release() override { delete this; }
    // Takes ownership of the child and links it both ways. It returns the child in its own type,
    // so a tree can be built in initialisers.
    template <class T>
    T* Add(T* pChild)
    {
        m_lstChildren.AddTail(pChild);
        pChild->SetParentContainer(this);
        return pChild;
    }
    void AddButton(int nId)
    {
        // The list is made with the first button. A container without buttons keeps a null list,
        // which the lookup has to cope with.
        if (!m_pCaptionButtons)
            m_pCaptionButtons = new CXTPDockingPaneCaptionButtons();
        m_pCaptionButtons->Add(new CXTPDockingPaneCaptionButton(nId, this));
    }
};

// splitter { tab group { pane a, pane b }, empty tab group { empty pane }, splitter { tab group { pane c } } }
struct Tree
{
    // Members are initialised in the order they are declared, so a parent must stand above its
    // children. That order also sets the order of siblings, which the tests rely on.
    TestContainer* pRoot = new TestContainer(NodeTypeSplitterContainer);
    TestContainer* pGroup1 = pRoot->Add(new TestContainer(NodeTypeTabbedContainer));
    TestLeaf* pA = pGroup1->Add(new TestLeaf());
    TestLeaf* pB = pGroup1->Add(new TestLeaf());
    TestContainer* pEmptyGroup = pRoot->Add(new TestContainer(NodeTypeTabbedContainer));
    TestLeaf* pHidden = pEmptyGroup->Add(new TestLeaf());
    TestContainer* pInner = pRoot->Add(new TestContainer(NodeTypeSplitterContainer));
    TestContainer* pGroup3 = pInner->Add(new TestContainer(NodeTypeTabbedContainer));
    TestLeaf* pC = pGroup3->Add(new TestLeaf());
    // Its group has no other child, so marking this pane empty makes the group empty too.
    Tree() { pHidden->m_bEmpty = TRUE; }
    ~Tree() { delete pRoot; }
};

// Copies the list into a vector, so that contents and order can be compared in one check.
std::vector<CXTPDockingPaneBase*> Collect(CXTPDockingPaneBase* pNode, int nType)
{
    CXTPDockingPaneBaseList lst;
    pNode->CollectByType(nType, lst);
    std::vector<CXTPDockingPaneBase*> result;
    for (POSITION pos = lst.GetHeadPosition(); pos;)
        result.push_back(lst.GetNext(pos));
    return result;
}

} // namespace

TEST(CXTPDockingPaneBaseTest, CollectByTypeIsPreOrderAndSkipsEmptyContainers)
{
    Tree t;
    // The empty tab group is skipped with its subtree, but its pane is
    // still found when panes are asked for.
    EXPECT_EQ(Collect(t.pRoot, NodeTypeTabbedContainer), (std::vector<CXTPDockingPaneBase*>{t.pGroup1, t.pGroup3}));
    EXPECT_EQ(Collect(t.pRoot, NodeTypePane), (std::vector<CXTPDockingPaneBase*>{t.pA, t.pB, t.pHidden, t.pC}));
    // The starting node is collected too, ahead of the nodes below it.
    EXPECT_EQ(Collect(t.pRoot, NodeTypeSplitterContainer), (std::vector<CXTPDockingPaneBase*>{t.pRoot, t.pInner}));
    EXPECT_TRUE(Collect(t.pEmptyGroup, NodeTypeTabbedContainer).empty());
}

TEST(CXTPDockingPaneBaseTest, ContainsAnswersThePositionOfTheChildThatHoldsTheNode)
{
    Tree t;
    POSITION pos = t.pRoot->Contains(t.pC);
    ASSERT_NE(pos, nullptr);
    // The pane is three levels down, yet the position is that of the root's direct child on the
    // way to it.
    EXPECT_EQ(t.pRoot->GetChildren().GetAt(pos), t.pInner);
    // A node contains itself, a leaf included. Only a non-null answer is expected, as the node is
    // not in its own child list.
    EXPECT_NE(t.pRoot->Contains(t.pRoot), nullptr);
    EXPECT_NE(t.pA->Contains(t.pA), nullptr);
    EXPECT_EQ(t.pGroup1->Contains(t.pC), nullptr);
    EXPECT_EQ(t.pA->Contains(t.pB), nullptr);
}

TEST(CXTPDockingPaneBaseTest, ContainerIsEmptyWhenEveryChildIs)
{
    Tree t;
    EXPECT_TRUE(t.pEmptyGroup->IsEmpty());
    EXPECT_FALSE(t.pRoot->IsEmpty());
    // With no children at all a container counts as empty, and its first and last child are null.
    TestContainer none(NodeTypeSplitterContainer);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.GetFirstChild(), nullptr);
    EXPECT_EQ(none.GetLastChild(), nullptr);
    EXPECT_EQ(t.pRoot->GetFirstChild(), t.pGroup1);
    EXPECT_EQ(t.pRoot->GetLastChild(), t.pInner);
}

TEST(CXTPDockingPaneBaseTest, BaseMinMaxInfoAndArrange)
{
    TestLeaf leaf(NodeTypeTabbedContainer);
    MINMAXINFO mmi;
    // Filled with a pattern so that a zero found below must have been written by the call, and was
    // not there before.
    memset(&mmi, 0x55, sizeof(mmi));
    leaf.GetMinMaxInfo(&mmi);
    EXPECT_EQ(mmi.ptMinTrackSize.x, 0);
    EXPECT_EQ(mmi.ptMinTrackSize.y, 0);
    EXPECT_EQ(mmi.ptMaxTrackSize.x, 32000);
    EXPECT_EQ(mmi.ptMaxTrackSize.y, 32000);
    EXPECT_EQ(mmi.ptMaxSize.x, 0);

    AFX_SIZEPARENTPARAMS params = {};
    // Arranging without a window still stores the rectangle in the node and passes it on through
    // the parameters.
    leaf.ArrangeInRect(nullptr, CRect(1, 2, 30, 40), &params);
    EXPECT_EQ(leaf.GetWindowRect(), CRect(1, 2, 30, 40));
    EXPECT_EQ(CRect(params.rect), CRect(1, 2, 30, 40));
}

TEST(CXTPDockingPaneBaseTest, FindCaptionButtonAndNotifyWithoutPanes)
{
    TestContainer group(NodeTypeTabbedContainer);
    EXPECT_EQ(group.FindCaptionButton(CaptionButtonClose), nullptr);
    group.AddButton(CaptionButtonClose);
    group.AddButton(CaptionButtonAutoHide);
    // A second button with the same id: the lookup must return the first one added, at index 0.
    group.AddButton(CaptionButtonClose);
    ASSERT_NE(group.FindCaptionButton(CaptionButtonAutoHide), nullptr);
    EXPECT_EQ(group.FindCaptionButton(CaptionButtonClose), group.GetCaptionButtons()->GetAt(0));
    EXPECT_EQ(group.FindCaptionButton(CaptionButtonMenu), nullptr);
    // The group has no panes to notify, and the answer is then FALSE.
    EXPECT_FALSE(group.NotifyPanesAction(BeforeClose));
}

TEST(CXTPDockingPaneBaseTest, UpdateHotStateVisitsEveryButton)
{
    // Not a tab group type: the buttons find no pane behind the caption.
    TestContainer group(NodeTypeSplitterContainer);
    group.AddButton(CaptionButtonClose);
    group.AddButton(CaptionButtonAutoHide);
    CXTPDockingPaneCaptionButtons* pButtons = group.GetCaptionButtons();
    pButtons->GetAt(0)->SetRect(CRect(0, 0, 10, 10));
    // The buttons leave a gap from 10 to 20, so no point lies on both.
    pButtons->GetAt(1)->SetRect(CRect(20, 0, 30, 10));
    // The cases run in order, each starting from the hot state the one before left. The result is
    // TRUE when a button becomes hot: moving from 5 to 6 stays on the first button and gives
    // FALSE. Leaving for (-1, -1) cools the second button but still gives FALSE, so the result
    // does not report that change.
    struct Case
    {
        CPoint pt;
        BOOL bResult;
        BOOL bHot0;
        BOOL bHot1;
    } cases[] = {
        {CPoint(5, 5), TRUE, TRUE, FALSE},
        {CPoint(6, 5), FALSE, TRUE, FALSE}, // already hot
        {CPoint(25, 5), TRUE, FALSE, TRUE},
        {CPoint(-1, -1), FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pButtons->UpdateHotState(c.pt), c.bResult) << c.pt.x;
        EXPECT_EQ(pButtons->GetAt(0)->IsHot(), c.bHot0) << c.pt.x;
        EXPECT_EQ(pButtons->GetAt(1)->IsHot(), c.bHot1) << c.pt.x;
    }
}

TEST(CXTPDockingPaneBaseTest, ClientContainerWithoutManagerIsNotEmpty)
{
    CXTPDockingPaneClientContainer* pClient = new CXTPDockingPaneClientContainer(nullptr);
    EXPECT_EQ(pClient->GetType(), NodeTypeClientContainer);
    EXPECT_FALSE(pClient->IsEmpty());
    // Created on the heap because Release ends its life.
    pClient->Release();
}

namespace {
using CXTPDockingPaneClientContainerTest = DockingLayoutFixture;
} // namespace

TEST_F(CXTPDockingPaneClientContainerTest, EmptyWithoutMinimumExactlyWhileTheClientIsHidden)
{
    CXTPDockingPaneBase* pClient = Layout()->GetClientContainer();
    struct Case
    {
        BOOL bHide;
        BOOL bEmpty;
        // The first row reads the minimum from the manager and the last expects 60 outright, so
        // showing the client again must bring back the same limit. While hidden it asks for no
        // space.
        LONG nMin;
    } cases[] = {{FALSE, FALSE, m_pManager->GetClientMinSize().cx}, {TRUE, TRUE, 0}, {FALSE, FALSE, 60}};
    for (const Case& c : cases) {
        m_pManager->HideClient(c.bHide);
        MINMAXINFO mmi;
        pClient->GetMinMaxInfo(&mmi);
        EXPECT_EQ(pClient->IsEmpty(), c.bEmpty);
        EXPECT_EQ(mmi.ptMinTrackSize.x, c.nMin);
        EXPECT_EQ(mmi.ptMaxTrackSize.x, 32000);
        // The top splitter holding only the client is empty with it.
        EXPECT_EQ(Layout()->GetTopContainer()->IsEmpty(), c.bEmpty);
    }
}

TEST_F(CXTPDockingPaneClientContainerTest, FloatingFrameCollectsOnlyItselfAndContainsNoPane)
{
    CXTPDockingPane* pPane = m_pManager->CreatePane(5, CRect(0, 0, 100, 100), DockSideLeft);
    CXTPDockingPaneBase* pFrame = m_pManager->FloatPane(pPane, CRect(100, 100, 300, 300));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(Collect(pFrame, NodeTypeFloatingFrame), (std::vector<CXTPDockingPaneBase*>{pFrame}));
    // The search from the frame does not enter the splitter inside it, so a floating pane cannot
    // be found this way even though the frame shows it.
    EXPECT_EQ(pFrame->Contains(pPane), nullptr);
    EXPECT_NE(pFrame->Contains(pFrame), nullptr);
    // The splitter inside the frame does hold the pane.
    EXPECT_NE(pPane->GetContainer()->GetContainer()->Contains(pPane), nullptr);
}
