/*
 * Exercises a tabbed group of docking panes through its window messages, its accessibility methods
 * and direct calls. Group builds panes 1 to n in one container, Settle brings the layout to rest
 * and Paint draws the container, which gives the caption buttons their rectangles. Notifications
 * go to m_canceller, which logs them, can refuse chosen actions and keeps the last menu request.
 * Tests then compare the pane order, the active pane and the log. The last test also saves a
 * layout to the registry and loads it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CWinApp.h"
#include "tests/support/MessagePump.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButtons.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

// Answers the actions listed in m_cancel with a cancel.
// Keeps the last menu request.
class CancellingOwner : public DockingNotifyRecorder
{
public:
    // Action ids to refuse. The list stays in force until a test changes it, even across a
    // TearDown and SetUp inside one test.
    std::vector<int> m_cancel;
    DockingPaneMenuRequest m_menu = {};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The request is copied because the pointer in lParam belongs to the sender and need not
        // outlive the message.
        if (message == DAV_DOCKINGPANE_NOTIFY && wParam == DAVDPN_CONTEXTMENU)
            m_menu = *reinterpret_cast<DockingPaneMenuRequest*>(lParam);
        if (message == DAV_DOCKINGPANE_NOTIFY && wParam == DAVDPN_ACTION) {
            auto* pAction = reinterpret_cast<DAV_DOCKINGPANE_ACTION*>(lParam);
            // The flag is combined with |=, so a cancel that is already set stays set. The base
            // class runs afterwards and logs the action whether it was refused or not.
            for (int nAction : m_cancel)
                pAction->bCancel |= pAction->action == nAction;
        }
        return DockingNotifyRecorder::WindowProc(message, wParam, lParam);
    }
};

LPARAM Point(CPoint pt)
{
    return MAKELPARAM(pt.x, pt.y);
}

// Lists the pane ids in the group's child order, which is what the reorder, close and load tests
// compare. GetNextChild moves pos on and makes it null after the last child, so an empty group
// gives an empty list.
std::vector<int> PaneIds(CXTPDockingPaneTabbedContainer* pGroup)
{
    std::vector<int> ids;
    for (POSITION pos = pGroup->GetHeadPosition(); pos != nullptr;)
        ids.push_back(static_cast<CXTPDockingPane*>(pGroup->GetNextChild(pos))->GetID());
    return ids;
}

} // namespace

class CXTPDockingPaneTabbedContainerTest : public DockingLayoutFixture
{
protected:
    // The base has to run first because it provides m_pManager. From here on notifications reach
    // m_canceller instead of the owner that the base fixture set.
    void SetUp() override
    {
        DockingLayoutFixture::SetUp();
        m_pManager->SetOwner(&m_canceller);
    }

    // Panes 1..n in one group at the left edge, laid out; pane n is active.
    CXTPDockingPaneTabbedContainer* Group(int nPanes)
    {
        // Pane 1 founds the group. The others are created at the right edge and then moved into
        // its container, and the pane attached last ends up active.
        CXTPDockingPane* pFirst = Create(1, DockSideLeft);
        for (int i = 2; i <= nPanes; i++)
            m_pManager->AttachPane(Create(i, DockSideRight), pFirst);
        Settle();
        return static_cast<CXTPDockingPaneTabbedContainer*>(pFirst->GetContainer());
    }

    // Lays out, lets queued messages run, and lays out again, so that changes made by those
    // messages are in the final positions.
    void Settle()
    {
        RecalcLayout();
        PumpPending();
        RecalcLayout();
    }

    // Draws the container into a memory bitmap: places the caption buttons.
    static void Paint(CXTPDockingPaneTabbedContainer* pGroup)
    {
        // The bitmap is made compatible with the screen, not with the memory DC, because a new
        // memory DC holds a 1 by 1 monochrome bitmap and would give a monochrome one.
        HDC hdcScreen = ::GetDC(nullptr);
        HDC hdc = ::CreateCompatibleDC(hdcScreen);
        HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 800, 600);
        HGDIOBJ hOld = ::SelectObject(hdc, hbm);
        // Sent, not posted, so the drawing is finished and the button rectangles are set when
        // Paint returns.
        pGroup->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
        ::SelectObject(hdc, hOld);
        ::DeleteObject(hbm);
        ::DeleteDC(hdc);
        ::ReleaseDC(nullptr, hdcScreen);
    }

    static CPoint TabPoint(CXTPDockingPaneTabbedContainer* pGroup, int nTab)
    {
        return pGroup->GetItem(nTab)->GetRect().CenterPoint();
    }

    // Gives a point four pixels in from the caption's left end, where the hit test reports the
    // caption (-2) and not a button.
    static CPoint CaptionPoint(CXTPDockingPaneTabbedContainer* pGroup)
    {
        CRect rc;
        pGroup->GetPanePaintManager()->GetCaptionRect(pGroup, rc);
        return CPoint(rc.left + 4, rc.CenterPoint().y);
    }

    static CXTPDockingPaneMiniWnd* FloatingFrameOf(CXTPDockingPane* pPane)
    {
        // Null for a docked pane, whose site is not a mini window; the double-click test uses this
        // to tell floating from docked.
        return dynamic_cast<CXTPDockingPaneMiniWnd*>(pPane->GetDockingSite());
    }

    CancellingOwner m_canceller;
};

// Starts with one pane and adds a second, to show what the tab strip changes: its visibility, the
// height left for the active pane and the window text.
TEST_F(CXTPDockingPaneTabbedContainerTest, WindowAndTabsOnlyFromTwoPanes)
{
    CXTPDockingPaneTabbedContainer* pGroup = Group(1);
    ASSERT_NE(pGroup, nullptr);
    ASSERT_NE(pGroup->GetSafeHwnd(), nullptr);
    wchar_t szClass[64] = {};
    ::GetClassNameW(pGroup->GetSafeHwnd(), szClass, 64);
    EXPECT_STREQ(szClass, L"DAVDockingPaneTabbedContainer");
    EXPECT_EQ(pGroup->GetStyle() & (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(::GetParent(pGroup->GetSafeHwnd()), m_pFrame->GetSafeHwnd());
    EXPECT_EQ(pGroup->GetItemCount(), 1);
    EXPECT_FALSE(pGroup->IsTabStripVisible());
    EXPECT_TRUE(pGroup->IsCaptionVisible());
    // Measured while no tab strip is shown, as the height that the strip must later reduce.
    const int nOneHeight = pGroup->GetActivePane()->GetWindowRect().Height();

    // One pane shows tabs only when the paint manager always shows them.
    pGroup->GetPanePaintManager()->m_bAlwaysShowTabs = TRUE;
    EXPECT_TRUE(pGroup->IsTabStripVisible());
    pGroup->GetPanePaintManager()->m_bAlwaysShowTabs = FALSE;

    CXTPDockingPane* p2 = Create(2, DockSideRight);
    m_pManager->AttachPane(p2, pGroup->GetActivePane());
    Settle();
    ASSERT_EQ(pGroup->GetItemCount(), 2);
    EXPECT_TRUE(pGroup->IsTabStripVisible());
    EXPECT_EQ(pGroup->GetActivePane(), p2);
    EXPECT_EQ(pGroup->GetCurSel(), 1);
    EXPECT_EQ(pGroup->GetItem(1)->GetCaption(), p2->GetTabCaption());
    // The data of a tab item is the pointer to its pane, so tab and pane can be matched without
    // searching by title.
    EXPECT_EQ(reinterpret_cast<CXTPDockingPane*>(pGroup->GetItem(0)->GetData()), m_pManager->FindPane(1));
    // The tab strip takes its height off the active pane; the other is hidden.
    EXPECT_LT(p2->GetWindowRect().Height(), nOneHeight);
    EXPECT_TRUE(m_pManager->FindPane(1)->GetWindowRect().IsRectEmpty());
    CString strText;
    pGroup->GetWindowText(strText);
    EXPECT_EQ(strText, p2->GetTitle());
}

TEST_F(CXTPDockingPaneTabbedContainerTest, ClosingTheActiveOfThreeSelectsTheLastRemaining)
{
    CXTPDockingPaneTabbedContainer* pGroup = Group(3);
    CXTPDockingPane* p1 = m_pManager->FindPane(1);
    CXTPDockingPane* p2 = m_pManager->FindPane(2);
    CXTPDockingPane* p3 = m_pManager->FindPane(3);
    // The middle pane is made active, so closing it leaves a neighbour on both sides and shows
    // which one is chosen.
    pGroup->SelectPane(p2, FALSE, FALSE);
    ASSERT_EQ(pGroup->GetActivePane(), p2);
    m_canceller.m_records.clear();

    // The owner keeps the pane with -1: it stays, but both actions ran.
    m_canceller.m_nCloseAnswer = -1;
    pGroup->ClosePane(p2);
    EXPECT_EQ(PaneIds(pGroup), (std::vector<int>{1, 2, 3}));
    m_canceller.m_nCloseAnswer = 0;
    pGroup->ClosePane(p2);
    EXPECT_EQ(PaneIds(pGroup), (std::vector<int>{1, 3}));
    EXPECT_EQ(pGroup->GetActivePane(), p3);
    // Both attempts were logged in full, so AfterClose alone doesn't prove that a pane has closed:
    // the first one followed the answer -1 and the pane stayed.
    EXPECT_EQ(m_canceller.Actions(), (std::vector<int>{BeforeClose, AfterClose, BeforeClose, AfterClose}));
    EXPECT_EQ(m_canceller.Count(DAVDPN_CLOSEPANE), 2);

    // A cancelled BeforeClose asks nobody; option 1 is never closed.
    m_canceller.m_cancel = {BeforeClose};
    pGroup->ClosePane(p1);
    m_canceller.m_cancel.clear();
    p3->SetOptions(davPaneNoCloseable);
    pGroup->ClosePane(p3);
    EXPECT_EQ(PaneIds(pGroup), (std::vector<int>{1, 3}));
    // Still 2, so neither the cancelled attempt nor the pane with the option reached the question
    // to the owner.
    EXPECT_EQ(m_canceller.Count(DAVDPN_CLOSEPANE), 2);

    // The last pane leaving destroys the window.
    p3->SetOptions(0);
    pGroup->ClosePane(p1);
    pGroup->ClosePane(p3);
    EXPECT_TRUE(PaneIds(pGroup).empty());
    // The container object is still there after its window has gone, and it answers with null for
    // both the handle and the active pane.
    EXPECT_EQ(pGroup->GetSafeHwnd(), nullptr);
    EXPECT_EQ(pGroup->GetActivePane(), nullptr);
    EXPECT_TRUE(p1->IsClosed() && p2->IsClosed() && p3->IsClosed());
}

TEST_F(CXTPDockingPaneTabbedContainerTest, CloseButtonClosesTheActiveOrAllButOption1)
{
    struct Case
    {
        BOOL bCloseAll;
        std::vector<int> remaining;
    };
    // Pane 3 is active. With the switch off, only it closes and 1 and 2 remain; with the switch
    // on, 1 and 3 close and pane 2 stays because of its option.
    const Case cases[] = {{FALSE, {1, 2}}, {TRUE, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bCloseAll);
        // Closes the fixture that is open and starts a new one, so each row has its own manager
        // and frame. In this order the calls stay paired with the SetUp before the test body and
        // the TearDown after it.
        TearDown();
        SetUp();
        m_pManager->SetCloseGroupOnButtonClick(c.bCloseAll);
        CXTPDockingPaneTabbedContainer* pGroup = Group(3);
        m_pManager->FindPane(2)->SetOptions(davPaneNoCloseable);
        // Child 2 + tabs + 0 is the Close button, the first caption button.
        VARIANT var;
        var.vt = VT_I4;
        // Three tabs take children 2 to 4, so the first caption button is child 5.
        var.lVal = 2 + 3;
        BSTR bstrAction = nullptr;
        ASSERT_EQ(pGroup->GetAccessibleDefaultAction(var, &bstrAction), S_OK);
        EXPECT_STREQ(bstrAction, L"Press");
        ::SysFreeString(bstrAction);
        EXPECT_EQ(pGroup->AccessibleDoDefaultAction(var), S_OK);
        EXPECT_EQ(PaneIds(pGroup), c.remaining);
    }
}

// Covers the press on a caption button, which runs its own message loop until the release, like
// the drag of a splitter bar.
TEST_F(CXTPDockingPaneTabbedContainerTest, CaptionButtonPressLoop)
{
    struct Case
    {
        int nEnabled;
        BOOL bReleaseInside;
        BOOL bClosed;
    };
    // The pane closes only if the button can be pressed and the release falls on it. The second
    // row releases elsewhere; the third takes away the enabled bit that the button needs.
    const Case cases[] = {{3, TRUE, TRUE}, {3, FALSE, FALSE}, {1, TRUE, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nEnabled * 10 + c.bReleaseInside);
        TearDown();
        SetUp();
        CXTPDockingPaneTabbedContainer* pGroup = Group(2);
        CXTPDockingPane* pActive = pGroup->GetActivePane();
        pActive->SetEnabled(c.nEnabled);
        // Before the first drawing the buttons have no rectangles to aim at.
        Paint(pGroup);
        CXTPDockingPaneCaptionButton* pClose = pGroup->FindCaptionButton(CaptionButtonClose);
        ASSERT_FALSE(pClose->GetRect().IsRectEmpty());
        const CPoint pt = pClose->GetRect().CenterPoint();
        // The bit test binds before the conditional: 3 & 2 is 2, so the button is found; 1 & 2 is
        // 0, so the same point hits no button.
        EXPECT_EQ(pGroup->CaptionButtonAt(pt), c.nEnabled & 2 ? pClose : nullptr);
        const CPoint ptUp = c.bReleaseInside ? pt : CPoint(pt.x, pt.y + 200);
        // The move and the release are queued first, because the press below doesn't return until
        // its loop has read the release.
        pGroup->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(ptUp));
        pGroup->PostMessage(WM_LBUTTONUP, 0, Point(ptUp));
        pGroup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(pt));
        // With the disabled button no loop ran, and the two queued messages are handled here
        // instead.
        PumpPending();
        EXPECT_EQ(pActive->IsClosed(), c.bClosed);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(CXTPDockingPaneTabbedContainerTest, CaptionButtonsShownByOptions)
{
    struct Case
    {
        int nOptions;
        bool bClose, bAutoHide, bMenu;
    };
    const Case cases[] = {
        {0, true, true, false},
        {davPaneNoCloseable, false, true, false},
        {davPaneNoHideable, true, false, false},
        {davPaneHasMenuButton, true, true, true},
    };
    CXTPDockingPaneTabbedContainer* pGroup = Group(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nOptions);
        // The options belong to the active pane, and the buttons of the container follow them
        // without a new layout.
        pGroup->GetActivePane()->SetOptions(c.nOptions);
        EXPECT_EQ(!!pGroup->FindCaptionButton(CaptionButtonClose)->IsVisible(), c.bClose);
        EXPECT_EQ(!!pGroup->FindCaptionButton(CaptionButtonAutoHide)->IsVisible(), c.bAutoHide);
        EXPECT_EQ(!!pGroup->FindCaptionButton(CaptionButtonMenu)->IsVisible(), c.bMenu);
        EXPECT_FALSE(pGroup->FindCaptionButton(CaptionButtonMaximize)->IsVisible());
        EXPECT_FALSE(pGroup->FindCaptionButton(CaptionButtonRestore)->IsVisible());
    }
    // Docked, the auto-hide button has state 1; the order is the hit-test order.
    EXPECT_EQ(pGroup->FindCaptionButton(CaptionButtonAutoHide)->GetState(), 1);
    // The position in this list also fixes the accessible child number: a button at index i is
    // child 2 + tabs + i, so Auto Hide at index 3 is child 7 in a group of two.
    const int order[] = {CaptionButtonClose, CaptionButtonMaximize, CaptionButtonRestore, CaptionButtonAutoHide,
                         CaptionButtonMenu};
    ASSERT_EQ(pGroup->GetCaptionButtons()->GetSize(), 5);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(pGroup->GetCaptionButtons()->GetAt(i)->GetID(), order[i]);
}

TEST_F(CXTPDockingPaneTabbedContainerTest, DoubleClickRules)
{
    enum Where { Caption, Tab0 };
    struct Case
    {
        Where where;
        int nOptions; // of pane 1 (active for the caption cases)
        bool bPane1Floats;
        bool bPane2Floats;
    };
    // A double click on the caption floats the whole group, one on a tab floats just that pane.
    // The matching option of pane 1 turns either of them off.
    const Case cases[] = {
        {Caption, 0, true, true},
        {Caption, davPaneNoHandleCaptionDblClick, false, false},
        {Tab0, 0, true, false},
        {Tab0, davPaneNoHandleTabDblClick, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where * 1000 + c.nOptions);
        TearDown();
        SetUp();
        CXTPDockingPaneTabbedContainer* pGroup = Group(2);
        CXTPDockingPane* p1 = m_pManager->FindPane(1);
        CXTPDockingPane* p2 = m_pManager->FindPane(2);
        p1->SetOptions(c.nOptions);
        // The caption goes by the active pane, so pane 1, which carries the options, has to be
        // selected.
        pGroup->SelectPane(p1, FALSE, FALSE);
        Paint(pGroup);
        const CPoint pt = c.where == Caption ? CaptionPoint(pGroup) : TabPoint(pGroup, 0);
        // Confirms what the point hits before it is used: -2 stands for the caption, 0 for the
        // first tab.
        ASSERT_EQ(pGroup->HitTestCaptionOrTab(pt), c.where == Caption ? -2 : 0);
        pGroup->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, Point(pt));
        // The new docking sites are examined only after queued messages and the layout have run.
        Settle();
        EXPECT_EQ(FloatingFrameOf(p1) != nullptr, c.bPane1Floats);
        EXPECT_EQ(FloatingFrameOf(p2) != nullptr, c.bPane2Floats);
    }
}

TEST_F(CXTPDockingPaneTabbedContainerTest, MaximizeRules)
{
    // Two groups stacked in a column beside the client, and one right of it.
    CXTPDockingPane* p1 = Create(1, DockSideLeft);
    // Docked below pane 1, not below the frame's client, so the two groups share one column and
    // one parent container.
    CXTPDockingPane* p2 = Create(2, DockSideBottom, p1);
    CXTPDockingPane* p3 = Create(3, DockSideRight);
    Settle();
    auto* pTop = static_cast<CXTPDockingPaneTabbedContainer*>(p1->GetContainer());
    auto* pBottom = static_cast<CXTPDockingPaneTabbedContainer*>(p2->GetContainer());
    auto* pBeside = static_cast<CXTPDockingPaneTabbedContainer*>(p3->GetContainer());
    ASSERT_EQ(pTop->GetParentContainer(), pBottom->GetParentContainer());

    EXPECT_FALSE(pTop->CanMaximize()); // the manager's feature is off
    m_pManager->SetShowMaximizeButton(TRUE);
    EXPECT_TRUE(pTop->CanMaximize());
    EXPECT_FALSE(pBeside->CanMaximize()); // its splitter holds the client
    EXPECT_TRUE(pTop->FindCaptionButton(CaptionButtonMaximize)->IsVisible());
    EXPECT_FALSE(pTop->FindCaptionButton(CaptionButtonRestore)->IsVisible());

    // The sibling's limits before maximizing are the reference for both checks: the one during and
    // the one after.
    MINMAXINFO before = {};
    pBottom->GetMinMaxInfo(&before);
    pTop->Maximize();
    EXPECT_TRUE(pTop->IsMaximized());
    EXPECT_FALSE(pTop->FindCaptionButton(CaptionButtonMaximize)->IsVisible());
    EXPECT_TRUE(pTop->FindCaptionButton(CaptionButtonRestore)->IsVisible());
    // The sibling keeps only its caption and border overhead along the column.
    MINMAXINFO during = {};
    pBottom->GetMinMaxInfo(&during);
    // AdjustClientRect takes the caption and borders off a 1000-pixel square. What is missing from
    // the height is the overhead: if 975 were left, the sibling's maximum would have to be 25.
    CRect rc(0, 0, 1000, 1000);
    pBottom->GetPanePaintManager()->AdjustClientRect(pBottom, rc, FALSE);
    EXPECT_EQ(during.ptMaxTrackSize.y, 1000 - rc.Height());
    // The groups are stacked, so the limit changes along the height and the width stays as it was.
    EXPECT_EQ(during.ptMaxTrackSize.x, before.ptMaxTrackSize.x);
    // Maximizing the other group takes the state away from the first, so the two are not maximized
    // together.
    pBottom->Maximize();
    EXPECT_FALSE(pTop->IsMaximized());
    pBottom->Restore();
    MINMAXINFO after = {};
    pBottom->GetMinMaxInfo(&after);
    // After Restore the original limit has to return, or the group would stay squeezed to its
    // caption.
    EXPECT_EQ(after.ptMaxTrackSize.y, before.ptMaxTrackSize.y);
}

TEST_F(CXTPDockingPaneTabbedContainerTest, DropTargetSelectsTheRestingTab)
{
    struct Case
    {
        int nMode;
        bool bAtOnce;
        bool bAfterDelay;
    };
    // Mode 0 leaves the tabs alone, mode 1 selects the tab as soon as the drag is over it, and
    // mode 2 waits for the delay.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMode);
        TearDown();
        SetUp();
        CXTPDockingPaneTabbedContainer* pGroup = Group(2);
        CXTPDockingPane* p1 = m_pManager->FindPane(1);
        pGroup->GetPaintManager()->m_nSelectOnDragOver = c.nMode;
        auto* pTarget = pGroup->GetDropTarget();
        const CPoint pt = TabPoint(pGroup, 0);
        // The group takes no drop itself: it only switches tabs under the drag, so the effect
        // stays DROPEFFECT_NONE throughout.
        EXPECT_EQ(pTarget->OnDragEnter(pGroup, nullptr, 0, pt), DROPEFFECT_NONE);
        EXPECT_EQ(pTarget->OnDragOver(pGroup, nullptr, 0, pt), DROPEFFECT_NONE);
        EXPECT_EQ(pGroup->GetActivePane() == p1, c.bAtOnce);
        // The drag has rested longer than the delay.
        if (pTarget->m_dwHoverStart != static_cast<DWORD>(-1))
            pTarget->m_dwHoverStart = ::GetTickCount() - CXTPTabPaintManager::DragOverActivationDelay - 50;
        // The start of the hover was moved back by the delay plus 50 milliseconds, so this call at
        // the same point sees the delay as over and the test need not sleep.
        EXPECT_EQ(pTarget->OnDragOver(pGroup, nullptr, 0, pt), DROPEFFECT_NONE);
        EXPECT_EQ(pGroup->GetActivePane() == p1, c.bAfterDelay);
        pTarget->OnDragLeave(pGroup);
        // Leaving clears the time and the point, so the next drag can't inherit the rest time of
        // this one.
        EXPECT_EQ(pTarget->m_dwHoverStart, 0u);
        EXPECT_EQ(pTarget->m_ptLast, CPoint(-1, -1));
    }
}

TEST_F(CXTPDockingPaneTabbedContainerTest, TabDragReordersAndDetachCanBeRefused)
{
    CXTPDockingPaneTabbedContainer* pGroup = Group(3);
    // Refusing the detach keeps the pane in the group when the pointer leaves the strip, so the
    // same drag can be followed to its release.
    m_canceller.m_cancel = {BeforeDetach};
    // Both points are taken before the drag, because reordering moves the tabs under them.
    const CPoint pt0 = TabPoint(pGroup, 0);
    const CPoint pt1 = TabPoint(pGroup, 1);
    // Unlike the press on a caption button, this one returns at once. The drag lives on in the
    // container's state, so the moves and the release can be sent one by one.
    pGroup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(pt0));
    EXPECT_EQ(pGroup->GetDraggedPane(), m_pManager->FindPane(1));
    EXPECT_EQ(pGroup->GetActivePane(), m_pManager->FindPane(1));
    pGroup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(pt1));
    // Pane 1 was dragged onto the second tab and changes places with pane 2: 1, 2, 3 becomes 2, 1,
    // 3.
    EXPECT_EQ(PaneIds(pGroup), (std::vector<int>{2, 1, 3}));
    // Out of the strip: the owner refuses the detach, the drag goes on.
    m_canceller.m_records.clear();
    pGroup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(CaptionPoint(pGroup)));
    EXPECT_EQ(m_canceller.Actions(), (std::vector<int>{BeforeDetach}));
    EXPECT_EQ(pGroup->GetDraggedPane(), m_pManager->FindPane(1));
    pGroup->SendMessage(WM_LBUTTONUP, 0, Point(pt1));
    EXPECT_EQ(pGroup->GetDraggedPane(), nullptr);
    // The release has to give up both the dragged pane and the mouse capture.
    EXPECT_EQ(::GetCapture(), nullptr);

    // A refused BeforeDrag only selects.
    m_canceller.m_cancel = {BeforeDrag};
    // The point is computed afresh for the new order; the third tab still belongs to pane 3.
    pGroup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(TabPoint(pGroup, 2)));
    EXPECT_EQ(pGroup->GetDraggedPane(), nullptr);
    EXPECT_EQ(pGroup->GetActivePane(), m_pManager->FindPane(3));
}

TEST_F(CXTPDockingPaneTabbedContainerTest, RightClickNotificationsAndHelp)
{
    CXTPDockingPaneTabbedContainer* pGroup = Group(2);
    CXTPDockingPane* p1 = m_pManager->FindPane(1);
    m_canceller.m_records.clear();
    pGroup->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, Point(TabPoint(pGroup, 0)));
    // The right button selects the tab on the press and reports the click; the menu request
    // follows with the release.
    EXPECT_EQ(pGroup->GetActivePane(), p1);
    EXPECT_EQ(m_canceller.Count(DAVDPN_RCLICK), 1);
    pGroup->SendMessage(WM_RBUTTONUP, 0, Point(TabPoint(pGroup, 1)));
    EXPECT_EQ(m_canceller.Count(DAVDPN_CONTEXTMENU), 1);

    struct Case
    {
        int nTab;
        int nHelpId;
        LRESULT expected;
    };
    // The answer is 0x20000 plus the pane's help id, or plus the pane id when the help id is 0.
    // Pane 1 without one gives 0x20001, and help id 777 gives 0x20309.
    const Case cases[] = {{0, 0, 0x20000 + 1}, {1, 0, 0x20000 + 2}, {1, 777, 0x20000 + 777}};
    for (const Case& c : cases) {
        // Tab numbers start at 0 and pane ids at 1, and the group was built in id order, hence the
        // + 1.
        m_pManager->FindPane(c.nTab + 1)->SetHelpID(c.nHelpId);
        EXPECT_EQ(pGroup->SendMessage(WM_HELPHITTEST, 0, Point(TabPoint(pGroup, c.nTab))), c.expected);
    }
}

TEST_F(CXTPDockingPaneTabbedContainerTest, AccessibleChildrenAndTitle)
{
    CXTPDockingPaneTabbedContainer* pGroup = Group(2);
    long nCount = 0;
    ASSERT_EQ(pGroup->GetAccessibleChildCount(&nCount), S_OK);
    // Five caption buttons count whether shown or not, then the two tabs and one more child that
    // comes before them: 8 in total.
    EXPECT_EQ(nCount, 5 + 2 + 1);
    VARIANT var;
    var.vt = VT_I4;
    var.lVal = CHILDID_SELF;
    VARIANT role;
    ASSERT_EQ(pGroup->GetAccessibleRole(var, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PAGETABLIST);
    BSTR bstrName = nullptr;
    ASSERT_EQ(pGroup->GetAccessibleName(var, &bstrName), S_OK);
    EXPECT_EQ(CString(bstrName), pGroup->GetActivePane()->GetTitle());
    ::SysFreeString(bstrName);
    var.lVal = 2 + 2 + 3; // the Auto Hide button
    ASSERT_EQ(pGroup->GetAccessibleName(var, &bstrName), S_OK);
    EXPECT_STREQ(bstrName, L"Auto Hide");
    ::SysFreeString(bstrName);
    ASSERT_EQ(pGroup->GetAccessibleRole(var, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    VARIANT state;
    ASSERT_EQ(pGroup->GetAccessibleState(var, &state), S_OK);
    EXPECT_EQ(state.lVal, 0);
    pGroup->GetActivePane()->SetOptions(davPaneNoHideable);
    ASSERT_EQ(pGroup->GetAccessibleState(var, &state), S_OK);
    // A hidden button keeps its child number and is merely marked invisible, so the numbers of the
    // other children don't shift with the options.
    EXPECT_EQ(state.lVal, STATE_SYSTEM_INVISIBLE);
    // WM_GETOBJECT answers the container's object.
    EXPECT_GT(pGroup->SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
}

TEST_F(CXTPDockingPaneTabbedContainerTest, MenuButtonSendsItsRectangle)
{
    CXTPDockingPaneTabbedContainer* pGroup = Group(1);
    // The menu button is shown only with this option, so it must be set before Paint gives the
    // button its place.
    pGroup->GetActivePane()->SetOptions(davPaneHasMenuButton);
    Paint(pGroup);
    CXTPDockingPaneCaptionButton* pMenu = pGroup->FindCaptionButton(CaptionButtonMenu);
    CRect rcScreen = pMenu->GetRect();
    ASSERT_FALSE(rcScreen.IsRectEmpty());
    // The button's rectangle is in client coordinates while the request carries screen
    // coordinates, so it is converted before the comparison.
    pGroup->ClientToScreen(&rcScreen);
    // The press alone sends the request, so no release has to be queued here as it is for the
    // Close button.
    pGroup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(pMenu->GetRect().CenterPoint()));
    EXPECT_EQ(m_canceller.Count(DAVDPN_CONTEXTMENU), 1);
    EXPECT_EQ(m_canceller.m_menu.pPane, pGroup->GetActivePane());
    EXPECT_EQ(m_canceller.m_menu.pContainer, static_cast<CXTPDockingPaneBase*>(pGroup));
    // The menu opens at the button's lower left corner, and the button itself is the area that the
    // menu must not cover.
    EXPECT_EQ(CPoint(m_canceller.m_menu.pt), CPoint(rcScreen.left, rcScreen.bottom));
    EXPECT_EQ(CRect(m_canceller.m_menu.rcExclude), rcScreen);
    // The button must not stay drawn as pressed once the request has been handled.
    EXPECT_FALSE(pMenu->IsPressed());

    // A right click on the caption asks for the active pane's menu, no exclusion.
    pGroup->SendMessage(WM_RBUTTONUP, 0, Point(CaptionPoint(pGroup)));
    EXPECT_EQ(m_canceller.Count(DAVDPN_CONTEXTMENU), 2);
    EXPECT_TRUE(CRect(m_canceller.m_menu.rcExclude).IsRectEmpty());
}

TEST_F(CXTPDockingPaneTabbedContainerTest, AutoHideButtonMovesTheGroupToItsSide)
{
    struct Case
    {
        bool bCancel;
        bool bHidden;
        std::vector<int> actions;
    };
    // A refused BeforeUnpin stops the whole change, so no AfterUnpin follows and the group stays
    // docked.
    const Case cases[] = {{true, false, {BeforeUnpin}}, {false, true, {BeforeUnpin, AfterUnpin}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bCancel);
        TearDown();
        SetUp();
        CXTPDockingPaneTabbedContainer* pGroup = Group(2);
        // Taken while the group is docked, since the hidden pane must remember this width as its
        // docking size.
        const int nWidth = pGroup->GetWindowRect().Width();
        ASSERT_GT(nWidth, 0);
        m_canceller.m_records.clear();
        // m_canceller is a member of the fixture object and survives the TearDown and SetUp above,
        // so the refusal of the first row would still apply in the second.
        m_canceller.m_cancel.clear();
        if (c.bCancel)
            m_canceller.m_cancel = {BeforeUnpin};
        VARIANT var;
        var.vt = VT_I4;
        // Two tabs and button index 3 make child 7, the Auto Hide button.
        var.lVal = 2 + 2 + 3;
        EXPECT_EQ(pGroup->AccessibleDoDefaultAction(var), S_OK);
        EXPECT_EQ(m_canceller.Actions(), c.actions);
        EXPECT_EQ(!!m_pManager->FindPane(2)->IsAutoHidden(), c.bHidden);
        if (c.bHidden) {
            EXPECT_EQ(m_pManager->FindPane(2)->GetDockingSize().cx, nWidth);
        }
    }
}

TEST_F(CXTPDockingPaneTabbedContainerTest, ToolTipsOfButtonsCaptionAndTabs)
{
    CXTPDockingPaneTabbedContainer* pGroup = Group(2);
    pGroup->GetActivePane()->SetTitleToolTip(L"Caption tip");
    m_pManager->FindPane(1)->SetTitle(L"First");
    Settle();
    Paint(pGroup);
    const CWnd* pWnd = pGroup;
    // The hit test returns its text in memory that is released with free, so the structure is
    // cleared before the next query and no old pointer is carried over.
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(pWnd->OnToolHitTest(CaptionPoint(pGroup), &ti), 2);
    EXPECT_STREQ(ti.lpszText, L"Caption tip");
    ::free(ti.lpszText);

    ti = {};
    ti.cbSize = sizeof(ti);
    const CPoint ptClose = pGroup->FindCaptionButton(CaptionButtonClose)->GetRect().CenterPoint();
    // Over a button the answer is the button's id and its name, although the button lies inside
    // the caption, which has a tip of its own.
    EXPECT_EQ(pWnd->OnToolHitTest(ptClose, &ti), CaptionButtonClose);
    EXPECT_STREQ(ti.lpszText, L"Close");
    ::free(ti.lpszText);

    // The tab manager answers over the tabs (always, in this mode).
    pGroup->GetPaintManager()->m_nToolTipMode = CXTPTabPaintManager::davTabToolTipAlways;
    ti = {};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(pWnd->OnToolHitTest(TabPoint(pGroup, 0), &ti), 0);
    EXPECT_STREQ(ti.lpszText, L"First");
    ::free(ti.lpszText);
}

TEST_F(CXTPDockingPaneTabbedContainerTest, DropAreaBandsAndCaptionDirection)
{
    CXTPDockingPaneTabbedContainer* pGroup = Group(2);
    CXTPDockingPanePaintManager* pPaint = pGroup->GetPanePaintManager();
    const CRect rcScreen = pGroup->GetScreenRect();
    // The band at the top is the caption height plus 3 pixels; the third test point lies in the
    // tab strip at the bottom.
    const int nCaption = pPaint->m_nCaptionHeight + 3;
    struct Case
    {
        CPoint pt;
        bool bHit;
    };
    const Case cases[] = {
        {CPoint(rcScreen.left + 5, rcScreen.top + 1), true},
        {CPoint(rcScreen.left + 5, rcScreen.top + nCaption + 5), false},
        {CPoint(rcScreen.left + 5, rcScreen.bottom - 2), true},
    };
    for (const Case& c : cases) {
        // HitTestDropArea also writes to its rectangle: it comes back as the part between caption
        // and tab strip, on a miss as well as on a hit. Each case therefore starts from a new
        // copy.
        CRect rc = rcScreen;
        EXPECT_EQ(!!pGroup->HitTestDropArea(rc, c.pt), c.bHit) << c.pt.y - rcScreen.top;
        EXPECT_EQ(rc, CRect(rcScreen.left, rcScreen.top + nCaption, rcScreen.right,
                            rcScreen.bottom - pPaint->m_nTabStripHeight));
    }

    // Caption direction 0 never, 1 always, 2 docked top or bottom, 3 wider than tall.
    struct Direction
    {
        int nDirection;
        bool bVertical;
    };
    // Direction 3 depends on the shape that the layout produced, so the expectation is worked out
    // from the window itself.
    const bool bWide = pGroup->GetWindowRect().Width() > pGroup->GetWindowRect().Height();
    // Direction 2 gives false because the group is docked at the left, not at the top or bottom.
    const Direction directions[] = {{0, false}, {1, true}, {2, false}, {3, bWide}};
    for (const Direction& d : directions) {
        m_pManager->SetCaptionDirection(d.nDirection);
        EXPECT_EQ(!!pGroup->IsCaptionVertical(), d.bVertical) << d.nDirection;
    }
}

TEST_F(CXTPDockingPaneTabbedContainerTest, FocusInsideMakesTheCaptionActive)
{
    CXTPDockingPaneTabbedContainer* pGroup = Group(2);
    CXTPDockingPane* p1 = m_pManager->FindPane(1);
    CXTPDockingPane* p2 = m_pManager->FindPane(2);
    HWND hwndEdit1 =
        ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 10, 10, m_pFrame->GetSafeHwnd(), nullptr, nullptr, nullptr);
    HWND hwndEdit2 =
        ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 10, 10, m_pFrame->GetSafeHwnd(), nullptr, nullptr, nullptr);
    // The panes need windows of their own, as the focus is what decides whether the group is
    // active.
    p1->Attach(hwndEdit1);
    p2->Attach(hwndEdit2);
    m_pFrame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_pFrame->GetSafeHwnd());
    Settle();
    // Showing the frame and settling may already have logged actions; the sequence checked at the
    // end starts here.
    m_canceller.m_records.clear();

    pGroup->FocusActive();
    EXPECT_EQ(::GetFocus(), hwndEdit2);
    EXPECT_TRUE(pGroup->IsActive());
    EXPECT_EQ(m_pManager->GetActivePane(), p2);

    // Selecting with focus in an active group moves the active pane along.
    pGroup->SelectPane(p1, TRUE, FALSE);
    // The focus moves to the other pane's window, and the manager's active pane follows it.
    EXPECT_EQ(::GetFocus(), hwndEdit1);
    EXPECT_EQ(m_pManager->GetActivePane(), p1);

    // Focus elsewhere: the caption turns inactive.
    ::SetFocus(m_pFrame->GetSafeHwnd());
    // The manager is told to look at the focus again, as the focus was moved without going through
    // the group.
    m_pManager->UpdateFocusState();
    EXPECT_FALSE(pGroup->IsActive());
    EXPECT_EQ(m_pManager->GetActivePane(), nullptr);
    // Focusing pane 2 activates it; selecting pane 1 deactivates 2 and activates 1; moving the
    // focus to the frame deactivates 1.
    EXPECT_EQ(m_canceller.Actions(),
              (std::vector<int>{PaneActivated, PaneDeactivated, PaneActivated, PaneDeactivated}));
}

namespace {

// The name given here becomes the key below the registry root under which the layout is saved, and
// the path built in the test relies on it.
class GroupLayoutApp : public CWinApp
{
public:
    GroupLayoutApp() : CWinApp(L"GroupProbe") {}
};

constexpr const wchar_t* kGroupAppKey = L"Software\\PantelloGroupTests";

DWORD ReadDword(const std::wstring& strKey, const wchar_t* pszName)
{
    // The start value is what comes back for a missing key or value, so the node search can read
    // numbers that were not saved without taking them for a node type.
    DWORD dw = 0xFFFFFFFF, cb = sizeof(dw);
    ::RegGetValueW(HKEY_CURRENT_USER, strKey.c_str(), pszName, RRF_RT_REG_DWORD, nullptr, &dw, &cb);
    return dw;
}

} // namespace

TEST_F(CXTPDockingPaneTabbedContainerTest, SavedGroupKeepsOrderSelectionAndRefusesAForeignSelection)
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kGroupAppKey);
    // The application object and its registry key have to be in place before Save, as they
    // determine where the layout is written.
    GroupLayoutApp app;
    app.SetRegistryKey(L"PantelloGroupTests");
    CXTPDockingPaneTabbedContainer* pGroup = Group(3);
    // Swapping the outer panes turns 1, 2, 3 into 3, 2, 1, and selecting the middle one differs
    // from the default of the last pane. Both settings must therefore come from the saved data.
    pGroup->SwapPanes(m_pManager->FindPane(1), m_pManager->FindPane(3));
    pGroup->SelectPane(m_pManager->FindPane(2), FALSE, FALSE);
    Layout()->Save(L"Probe");

    const std::wstring strLayout = std::wstring(kGroupAppKey) + L"\\GroupProbe\\DockingPaneLayouts\\Probe";
    std::wstring strGroup, strClient;
    // The numbers of the container nodes depend on the whole layout, so the group and the client
    // are found by the type stored under their keys.
    for (int i = 1; i <= 8; i++) {
        const std::wstring strNode = strLayout + L"\\Pane-" + std::to_wstring(i);
        if (ReadDword(strNode, L"Type") == NodeTypeTabbedContainer)
            strGroup = strNode;
        if (ReadDword(strNode, L"Type") == NodeTypeClientContainer)
            strClient = L"Pane-" + std::to_wstring(i);
    }
    ASSERT_FALSE(strGroup.empty());
    // Panes are numbered first, in creation order.
    EXPECT_EQ(ReadDword(strGroup, L"Panes"), 3u);
    // These values are node numbers. They equal the pane ids here because the panes were created
    // in the order 1, 2, 3.
    EXPECT_EQ(ReadDword(strGroup, L"Pane-1"), 3u);
    EXPECT_EQ(ReadDword(strGroup, L"Pane-2"), 2u);
    EXPECT_EQ(ReadDword(strGroup, L"Pane-3"), 1u);
    EXPECT_EQ(ReadDword(strGroup, L"Selected"), 2u);
    EXPECT_EQ(ReadDword(strGroup, L"Maximized"), 0u);

    // Loads into a separate layout object, so the checks look at the loaded group and not at the
    // one still on screen.
    CXTPDockingPaneLayout* pLoaded = m_pManager->CreateLayout();
    ASSERT_TRUE(pLoaded->Load(L"Probe"));
    auto* pLoadedGroup = static_cast<CXTPDockingPaneTabbedContainer*>(pLoaded->FindPane(2)->GetContainer());
    EXPECT_EQ(pLoadedGroup->GetActivePane(), pLoaded->FindPane(2));
    EXPECT_EQ(PaneIds(pLoadedGroup), (std::vector<int>{3, 2, 1}));
    pLoaded->InternalRelease();

    // "Selected" naming a node outside the group fails the load.
    DWORD dwClient = static_cast<DWORD>(std::stoi(strClient.substr(5)));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, strGroup.c_str(), L"Selected", REG_DWORD, &dwClient, sizeof(dwClient));
    // A new layout is used, so nothing from the successful load can affect the result. It is
    // released below even though its load fails.
    pLoaded = m_pManager->CreateLayout();
    EXPECT_FALSE(pLoaded->Load(L"Probe"));
    pLoaded->InternalRelease();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kGroupAppKey);
}
