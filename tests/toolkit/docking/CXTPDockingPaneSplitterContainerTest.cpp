/*
 * Checks how a splitter container divides a rectangle among its child nodes, places the bars
 * between them, edits its child list, predicts drop rectangles, copies itself and loads from saved
 * data. Layout tests build nodes through the fixture's manager, add them to a container, run one
 * arrange pass and then read back the rectangles. Expected numbers have a bar thickness of 4
 * worked into them, so 404 units leave 400 for two children. Bar windows come and go with the
 * child list and its visible children, while their positions are set by the arrange pass. The
 * loading test goes through the registry under HKEY_CURRENT_USER.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"
#include "toolkit/foundation/CXTPPropExchangeRegistry.h"

namespace {

// Both sizes run along the splitter's axis: widths for children side by side, heights for stacked
// ones.
struct ChildSize
{
    int nDocking;
    int nMin;
};

// Helpers build nodes in the fixture's layout. CreateNode returns a general node, so the casts
// hold only because the requested node type matches the class cast to.
class SplitterContainerTest : public DockingLayoutFixture
{
protected:
    CXTPDockingPaneSplitterContainer* NewSplitter(BOOL bHorizontal)
    {
        auto* pSplitter =
            static_cast<CXTPDockingPaneSplitterContainer*>(m_pManager->CreateNode(NodeTypeSplitterContainer, Layout()));
        pSplitter->SetHorizontal(bHorizontal);
        return pSplitter;
    }
    // The two sizes go on the axis named by bHorizontal, which must match the splitter the pane is
    // added to. Across the axis the pane gets a docking size of 50 and a minimum of 0.
    CXTPDockingPane* NewPane(int nDocking, int nMin, BOOL bHorizontal = TRUE)
    {
        auto* pPane = static_cast<CXTPDockingPane*>(m_pManager->CreateNode(NodeTypePane, Layout()));
        pPane->SetDockingSize(bHorizontal ? CSize(nDocking, 50) : CSize(50, nDocking));
        pPane->SetMinTrackSize(bHorizontal ? CSize(nMin, 0) : CSize(0, nMin));
        return pPane;
    }
    // A layout pass with a real deferred-positioning batch.
    static void Arrange(CXTPDockingPaneBase* pNode, CWnd* pSite, CRect rc)
    {
        AFX_SIZEPARENTPARAMS params = {};
        // The 8 is only a starting capacity; Windows enlarges the batch when more windows are
        // deferred.
        params.hDWP = ::BeginDeferWindowPos(8);
        pNode->ArrangeInRect(pSite, rc, &params);
        // The handle is read back from params because deferring a window can return a different
        // one, or null on failure, when there is no batch left to end. Windows in the batch move
        // only at this call, so bar positions must be read after it.
        if (params.hDWP)
            ::EndDeferWindowPos(params.hDWP);
    }
    int Splitter() const { return m_pManager->GetPaintManager()->m_nSplitterSize; }
};

struct ShareCase
{
    const char* name;
    std::vector<ChildSize> children;
    // Full length along the axis, bars included; the children share what remains.
    int nWidth;
    std::vector<int> expected; // widths of the children
};

// Children share the length in proportion to their docking sizes. In the third case 408 less two
// bars leaves 400; an even share would give the middle child 100, below its minimum of 150, so it
// keeps 150 and the other 250 splits 1:2 into 83 and 167. In the fourth, 101 is shared by three:
// 33 first, then the remaining 68 gives 34 and 34, so rounding is carried along and not left to
// pile up at the end.
TEST_F(SplitterContainerTest, SharesLengthAlongTheAxis)
{
    // The expected widths depend on this thickness, so another value stops the test here instead
    // of failing row by row.
    ASSERT_EQ(4, Splitter());
    const ShareCase cases[] = {
        {"exact fit", {{100, 0}, {300, 0}}, 404, {100, 300}},
        {"half the room", {{100, 0}, {300, 0}}, 204, {50, 150}},
        {"minimum kept, rest in proportion", {{100, 0}, {100, 150}, {200, 0}}, 408, {83, 150, 167}},
        {"last child takes the remainder", {{1, 0}, {1, 0}, {1, 0}}, 109, {33, 34, 34}},
        {"uneven weights", {{1, 0}, {2, 0}}, 104, {33, 67}},
    };
    for (const ShareCase& c : cases) {
        // The same numbers must hold on both axes, which catches code that mixes up width and
        // height.
        for (BOOL bHorizontal : {TRUE, FALSE}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(bHorizontal ? "side by side" : "stacked");
            CXTPDockingPaneSplitterContainer* pSplitter = NewSplitter(bHorizontal);
            std::vector<CXTPDockingPane*> panes;
            for (const ChildSize& child : c.children) {
                panes.push_back(NewPane(child.nDocking, child.nMin, bHorizontal));
                pSplitter->AddChild(panes.back());
            }
            // The origin differs per axis, 10 along and 5 across, so a dropped offset or a swapped
            // axis shows up in the edge checks.
            const CRect rc = bHorizontal ? CRect(10, 5, 10 + c.nWidth, 105) : CRect(5, 10, 105, 10 + c.nWidth);
            Arrange(pSplitter, m_pFrame, rc);
            // Running near edge of the next child. In the first case it goes from 10 to 10 + 100 +
            // 4 = 114.
            int nNear = 10;
            for (size_t i = 0; i < panes.size(); i++) {
                const CRect rcPane = panes[i]->GetWindowRect();
                EXPECT_EQ(c.expected[i], bHorizontal ? rcPane.Width() : rcPane.Height()) << i;
                EXPECT_EQ(nNear, bHorizontal ? rcPane.left : rcPane.top) << i;
                EXPECT_EQ(5, bHorizontal ? rcPane.top : rcPane.left);
                nNear += c.expected[i] + Splitter();
            }
            // The last child must end exactly at the far edge, with no units lost to rounding: 114
            // + 300 = 414 in the first case.
            const CRect rcLast = panes.back()->GetWindowRect();
            EXPECT_EQ(10 + c.nWidth, bHorizontal ? rcLast.right : rcLast.bottom);
        }
    }
}

// The client area is not weighed against the pane: the pane keeps its 100, the bar takes 4 and the
// client gets the remaining 400 of 504.
TEST_F(SplitterContainerTest, ClientSideTakesWhatTheOthersLeave)
{
    CXTPDockingPaneSplitterContainer* pTop = m_pManager->GetTopContainer();
    ASSERT_TRUE(pTop->IsHorizontal());
    CXTPDockingPane* pPane = NewPane(100, 0);
    // A null reference child with FALSE inserts at the front, so the pane lands left of the
    // client.
    pTop->AddChild(pPane, nullptr, FALSE);
    Arrange(pTop, m_pFrame, CRect(0, 0, 504, 300));
    EXPECT_EQ(CRect(0, 0, 100, 300), pPane->GetWindowRect());
    EXPECT_EQ(CRect(104, 0, 504, 300), m_pManager->GetClientContainer()->GetWindowRect());
    ASSERT_EQ(1, pTop->GetSplitterWindows().GetCount());

    // The client's own docking size follows what it was given.
    EXPECT_EQ(400, m_pManager->GetClientContainer()->GetDockingSize().cx);
}

// Without a reference child the pane goes after the client, giving client 0 to 400, bar 400 to 404
// and pane 404 to 504.
TEST_F(SplitterContainerTest, OneVisibleChildGetsAllAndNoBar)
{
    CXTPDockingPaneSplitterContainer* pTop = m_pManager->GetTopContainer();
    CXTPDockingPane* pPane = NewPane(100, 0);
    pTop->AddChild(pPane);
    // The bar already exists here, before any arrange pass; arranging only positions it.
    ASSERT_EQ(1, pTop->GetSplitterWindows().GetCount());
    CXTPDockingPaneSplitterWnd* pBar = pTop->GetSplitterWindows().GetHead();
    wchar_t szClass[64] = {};
    ::GetClassNameW(pBar->GetSafeHwnd(), szClass, 64);
    EXPECT_STREQ(L"DAVDockingPaneSplitter", szClass);
    EXPECT_EQ(m_pFrame->GetSafeHwnd(), ::GetParent(pBar->GetSafeHwnd()));
    Arrange(pTop, m_pFrame, CRect(0, 0, 504, 300));
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    // The bar is a real window and reports screen coordinates, while pane rectangles are compared
    // in the frame's client coordinates.
    m_pFrame->ScreenToClient(&rcBar);
    EXPECT_EQ(CRect(400, 0, 404, 300), rcBar);

    // With the client area hidden the client is empty: the pane takes all.
    m_pManager->HideClient(TRUE);
    // Bars are rebuilt explicitly after the visibility change so that the bar list matches the one
    // child still shown.
    pTop->RecreateSplitters();
    EXPECT_EQ(0, pTop->GetSplitterWindows().GetCount());
    Arrange(pTop, m_pFrame, CRect(0, 0, 504, 300));
    EXPECT_EQ(CRect(0, 0, 504, 300), pPane->GetWindowRect());
    EXPECT_TRUE(m_pManager->GetClientContainer()->GetWindowRect().IsRectEmpty());
    m_pManager->HideClient(FALSE);
}

// Along the axis the limits add up, plus one bar. Across it the children share one height, so the
// largest minimum (20) and the smallest maximum (500) win.
TEST_F(SplitterContainerTest, MinMaxInfoCombinesChildren)
{
    CXTPDockingPaneSplitterContainer* pSplitter = NewSplitter(TRUE);
    CXTPDockingPane* pA = NewPane(100, 50);
    CXTPDockingPane* pB = NewPane(100, 80);
    pA->SetMinTrackSize(CSize(50, 10));
    pA->SetMaxTrackSize(CSize(300, 500));
    pB->SetMinTrackSize(CSize(80, 20));
    pB->SetMaxTrackSize(CSize(400, 600));
    pSplitter->AddChild(pA);
    pSplitter->AddChild(pB);
    // Left uninitialised, so the four fields checked below must be written by the call itself.
    MINMAXINFO mm;
    pSplitter->GetMinMaxInfo(&mm);
    EXPECT_EQ(50 + 80 + 4, mm.ptMinTrackSize.x);
    EXPECT_EQ(300 + 400 + 4, mm.ptMaxTrackSize.x);
    EXPECT_EQ(20, mm.ptMinTrackSize.y);
    EXPECT_EQ(500, mm.ptMaxTrackSize.y);
}

// One child list is edited step by step, so each check depends on the edits before it.
TEST_F(SplitterContainerTest, ChildListOperations)
{
    CXTPDockingPaneSplitterContainer* pSplitter = NewSplitter(TRUE);
    CXTPDockingPane* pA = NewPane(10, 0);
    CXTPDockingPane* pB = NewPane(10, 0);
    CXTPDockingPane* pC = NewPane(10, 0);
    CXTPDockingPane* pD = NewPane(10, 0);
    pSplitter->AddChild(pA);
    // TRUE inserts after the reference child and FALSE before it: A, then A C, then A B C, and D
    // goes to the front.
    pSplitter->AddChild(pC, pA, TRUE);
    pSplitter->AddChild(pB, pC, FALSE);
    pSplitter->AddChild(pD, nullptr, FALSE);
    // Walks the list afresh on each call; GetNextChild advances pos, which turns null after the
    // last child.
    auto order = [&] {
        std::vector<CXTPDockingPaneBase*> v;
        POSITION pos = pSplitter->GetHeadPosition();
        while (pos)
            v.push_back(pSplitter->GetNextChild(pos));
        return v;
    };
    EXPECT_EQ((std::vector<CXTPDockingPaneBase*>{pD, pA, pB, pC}), order());
    EXPECT_EQ(pSplitter, pB->GetParentContainer());
    EXPECT_EQ(3, pSplitter->GetSplitterWindows().GetCount());

    CXTPDockingPaneSplitterContainer* pInner = NewSplitter(FALSE);
    // The new child takes over the exact place of the old one, which is left without a parent and
    // can be added elsewhere, as happens further down.
    pSplitter->ReplaceChild(pB, pInner);
    EXPECT_EQ((std::vector<CXTPDockingPaneBase*>{pD, pA, pInner, pC}), order());
    EXPECT_EQ(nullptr, pB->GetParentContainer());
    EXPECT_EQ(pSplitter, pInner->GetParentContainer());

    pSplitter->RemoveChild(pD);
    EXPECT_EQ(nullptr, pD->GetParentContainer());
    EXPECT_EQ((std::vector<CXTPDockingPaneBase*>{pA, pInner, pC}), order());
    // The empty inner splitter gets no bar on either side.
    EXPECT_EQ(1, pSplitter->GetSplitterWindows().GetCount());
    // Contains supplies the child's list position, which is what IsChildBefore takes as its second
    // argument.
    EXPECT_TRUE(pSplitter->IsChildBefore(pA, pSplitter->Contains(pC)));
    EXPECT_FALSE(pSplitter->IsChildBefore(pC, pSplitter->Contains(pA)));

    // A container whose last child leaves takes itself out of its parent.
    pInner->AddChild(pB);
    pInner->RemoveChild(pB);
    EXPECT_EQ((std::vector<CXTPDockingPaneBase*>{pA, pC}), order());
    EXPECT_EQ(nullptr, pInner->GetParentContainer());

    // A layout that is only stored creates no bars.
    CXTPDockingPaneLayout* pStored = m_pManager->CreateLayout();
    auto* pStoredSplitter =
        static_cast<CXTPDockingPaneSplitterContainer*>(m_pManager->CreateNode(NodeTypeSplitterContainer, pStored));
    pStoredSplitter->AddChild(m_pManager->CreateNode(NodeTypePane, pStored));
    pStoredSplitter->AddChild(m_pManager->CreateNode(NodeTypePane, pStored));
    EXPECT_EQ(0, pStoredSplitter->GetSplitterWindows().GetCount());
    pStored->InternalRelease();
}

// Predicts where a new pane would land, without adding it. Results are in screen coordinates,
// hence the shift by the frame's client origin.
TEST_F(SplitterContainerTest, InsertAndSideRectangles)
{
    CXTPDockingPaneSplitterContainer* pSplitter = NewSplitter(TRUE);
    CXTPDockingPane* pA = NewPane(100, 0);
    pSplitter->AddChild(pA);
    Arrange(pSplitter, m_pFrame, CRect(0, 0, 404, 200));
    CPoint ptOrigin(0, 0);
    m_pFrame->ClientToScreen(&ptOrigin);

    CXTPDockingPane* pNew = NewPane(300, 0);
    CRect rc;
    // Pane A alone fills 404, yet the shares use docking sizes: 400 split 100 to 300 puts the new
    // pane at 104 to 404 on the right, or 0 to 300 on the left.
    pSplitter->ComputeInsertRect(rc, pNew, DockSideRight, pA);
    EXPECT_EQ(CRect(104, 0, 404, 200) + ptOrigin, rc);
    pSplitter->ComputeInsertRect(rc, pNew, DockSideLeft, pA);
    EXPECT_EQ(CRect(0, 0, 300, 200) + ptOrigin, rc);

    CXTPDockingPane* pSide = NewPane(0, 0);
    pSide->SetDockingSize(CSize(100, 100));
    pA->SetDockingSize(CSize(300, 100));
    // Here the target's own rectangle is split in two. Its height of 200 less the bar leaves 196,
    // halved by equal docking heights to 98, so the lower part starts at 98 + 4 = 102.
    CXTPDockingPaneSplitterContainer::ComputeSideRect(rc, pA, pSide, DockSideBottom);
    EXPECT_EQ(CRect(0, 102, 404, 200) + ptOrigin, rc);
    CXTPDockingPaneSplitterContainer::ComputeSideRect(rc, pA, pSide, DockSideLeft);
    EXPECT_EQ(CRect(0, 0, 100, 200) + ptOrigin, rc);
}

TEST_F(SplitterContainerTest, CopyClonesChildrenAndSizes)
{
    CXTPDockingPaneSplitterContainer* pSource = NewSplitter(FALSE);
    pSource->AddChild(NewPane(70, 0, FALSE));
    pSource->AddChild(NewPane(90, 0, FALSE));
    pSource->SetDockingSize(CSize(33, 44));
    // Created with the opposite direction, so the check below proves that the direction is copied
    // too.
    CXTPDockingPaneSplitterContainer* pCopy = NewSplitter(TRUE);
    pCopy->CopyFrom(pSource, nullptr, 0);
    EXPECT_FALSE(pCopy->IsHorizontal());
    EXPECT_EQ(CSize(33, 44), pCopy->GetDockingSize());
    ASSERT_EQ(2, pCopy->GetChildCount());
    EXPECT_EQ(90, pCopy->GetLastChild()->GetDockingSize().cy);
    // The children must be new nodes, not shared ones, since a node has a single parent container.
    EXPECT_NE(pSource->GetLastChild(), pCopy->GetLastChild());
    EXPECT_EQ(pCopy, pCopy->GetFirstChild()->GetParentContainer());

    // Copying a container onto itself must leave its children in place.
    pCopy->CopyFrom(pCopy, nullptr, 0);
    EXPECT_EQ(2, pCopy->GetChildCount());
}

// Saved layouts written value by value into the registry: node 1 the
// client, node 2 the top splitter (side by side: node 3, then the client),
// node 3 an empty stacked splitter; each case changes a few values.
using SavedValues = std::map<std::pair<std::wstring, std::wstring>, DWORD>;

// The whole subtree below this key is deleted before each write and at the end of the test, so it
// must hold nothing else.
const wchar_t kSavedKey[] = L"Software\\PantelloTests\\SplitterLayout";

// Clearing the tree first keeps values of the previous case from leaking into the next. The
// function returns void because gtest's ASSERT macros need that.
void WriteSaved(const SavedValues& values)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kSavedKey);
    for (const auto& [key, value] : values) {
        std::wstring path = kSavedKey;
        if (!key.first.empty())
            path += L"\\" + key.first;
        HKEY hKey = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                                   &hKey, nullptr));
        ::RegSetValueExW(hKey, key.second.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
        ::RegCloseKey(hKey);
    }
}

// Each damaged case breaks one rule of the saved tree, and the load must then fail as a whole and
// leave the layout's top container as it was.
TEST_F(SplitterContainerTest, LoadsChildrenAndRefusesDamagedLists)
{
    // "Pane-N" has two meanings: as a key it is node N, as a value inside a container it is the
    // Nth child, holding a node number. So Pane-2 / Pane-1 = 3 makes node 3 the first child of
    // node 2.
    const SavedValues base = {
        {{L"Summary", L"Panes"}, 3}, {{L"Summary", L"TopContainer"}, 2}, {{L"Summary", L"Client"}, 1},
        {{L"Pane-1", L"Type"}, 4},   {{L"Pane-2", L"Type"}, 2},          {{L"Pane-2", L"Horiz"}, 1},
        {{L"Pane-2", L"Panes"}, 2},  {{L"Pane-2", L"Pane-1"}, 3},        {{L"Pane-2", L"Pane-2"}, 1},
        {{L"Pane-3", L"Type"}, 2},   {{L"Pane-3", L"Horiz"}, 0},         {{L"Pane-3", L"Panes"}, 0},
    };
    struct Case
    {
        const char* name;
        // Laid over the base values: an existing entry is replaced, a new one is added. The wrong
        // type case also raises the node count to 4, so that its extra node is counted and only
        // its type is out of place.
        SavedValues changes;
        BOOL bLoads;
    };
    const Case cases[] = {
        {"intact", {}, TRUE},
        {"absurd count", {{{L"Pane-2", L"Panes"}, 1000}}, FALSE},
        {"negative count", {{{L"Pane-3", L"Panes"}, 0xFFFFFFFF}}, FALSE},
        {"missing node", {{{L"Pane-2", L"Pane-1"}, 9}}, FALSE},
        {"itself", {{{L"Pane-3", L"Panes"}, 1}, {{L"Pane-3", L"Pane-1"}, 3}}, FALSE},
        {"cycle", {{{L"Pane-3", L"Panes"}, 1}, {{L"Pane-3", L"Pane-1"}, 2}}, FALSE},
        {"in two containers", {{{L"Pane-3", L"Panes"}, 1}, {{L"Pane-3", L"Pane-1"}, 1}}, FALSE},
        {"wrong type",
         {{{L"Summary", L"Panes"}, 4},
          {{L"Pane-4", L"Type"}, NodeTypeAutoHidePanel},
          {{L"Pane-3", L"Panes"}, 1},
          {{L"Pane-3", L"Pane-1"}, 4}},
         FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedValues values = base;
        for (const auto& [key, value] : c.changes)
            values[key] = value;
        WriteSaved(values);
        CXTPDockingPaneLayout* pLayout = m_pManager->CreateLayout();
        // Remembered before loading, so that a refused load can be shown to have kept the same
        // container.
        CXTPDockingPaneSplitterContainer* pOldTop = pLayout->GetTopContainer();
        {
            CXTPPropExchangeRegistry px(TRUE, HKEY_CURRENT_USER, kSavedKey);
            EXPECT_EQ(c.bLoads, pLayout->DoPropExchange(&px));
        }
        if (c.bLoads) {
            CXTPDockingPaneSplitterContainer* pTop = pLayout->GetTopContainer();
            ASSERT_NE(nullptr, pTop);
            EXPECT_TRUE(pTop->IsHorizontal());
            ASSERT_EQ(2, pTop->GetChildCount());
            EXPECT_EQ(NodeTypeSplitterContainer, pTop->GetFirstChild()->GetType());
            EXPECT_FALSE(static_cast<CXTPDockingPaneSplitterContainer*>(pTop->GetFirstChild())->IsHorizontal());
            EXPECT_EQ(pLayout->GetClientContainer(), pTop->GetLastChild());
            EXPECT_EQ(pTop, pTop->GetLastChild()->GetParentContainer());
        } else {
            EXPECT_EQ(pOldTop, pLayout->GetTopContainer());
            // The saved data describes at least three nodes, so a count of two shows that none of
            // the partly loaded ones stayed behind.
            EXPECT_EQ(2, pLayout->GetNodeList().GetCount());
        }
        pLayout->InternalRelease();
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kSavedKey);
}

} // namespace
