/*
 * Drives pane drags from start to drop and checks where the pane ends up and which actions the
 * owner is told about. A drag runs its own message loop, so a test first queues moves, keys and a
 * drop, then starts the drag, which works through the queue. To look at the state during a drag, a
 * test queues a step to the probe window, which the loop dispatches between the other messages.
 * The recorder window is the manager's owner; it logs each action and can refuse some. Each script
 * ends by releasing the capture, so that the loop cannot wait for input that does not come.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/MessagePump.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneContext.h"
#include "toolkit/docking/CXTPDockingPaneContextStickerWnd.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/docking/DockingStickerGeometryTables.h"

namespace {

using Sticker = CXTPDockingPaneContextStickerWnd;

// Records every action with its target and extra value (the dock side);
// answers BeforeDock/BeforeAttach with m_bRefuse.
class ActionRecorder : public CWnd
{
public:
    // pTarget is kept for comparison by address. Docking can change the layout after the record
    // was made, so the node behind it should not be used.
    struct Record
    {
        int nAction;
        int nPaneId;
        CXTPDockingPaneBase* pTarget;
        int nExtra;
    };

    // The window stays hidden; it exists only so that notifications have a handle to go to and
    // reach WindowProc.
    ActionRecorder() { CreateEx(0, L"STATIC", L"Actions", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    ~ActionRecorder() override { DestroyWindow(); }

    std::vector<int> Actions() const
    {
        std::vector<int> result;
        for (const Record& r : m_records)
            result.push_back(r.nAction);
        return result;
    }
    // The last record of that action, or null.
    const Record* Last(int nAction) const
    {
        // Searches from the newest record back. The pointer returned goes into m_records, so it is
        // good only until the next action is logged or the log is cleared.
        for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
            if (it->nAction == nAction)
                return &*it;
        }
        return nullptr;
    }

    std::vector<Record> m_records;
    BOOL m_bRefuseFloat = FALSE;
    BOOL m_bRefuseDock = FALSE;

protected:
    // Logs docking actions and passes every other message on. The action belongs to the sender,
    // which reads bCancel once the call returns. Only BeforeFloat and BeforeDock can be refused
    // here; a BeforeAttach is recorded and goes ahead.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != DAV_DOCKINGPANE_NOTIFY || wParam != DAVDPN_ACTION)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* pAction = reinterpret_cast<DAV_DOCKINGPANE_ACTION*>(lParam);
        m_records.push_back({pAction->action, pAction->pPane->GetID(), pAction->pDockContainer, pAction->nExtra});
        if ((pAction->action == BeforeFloat && m_bRefuseFloat) || (pAction->action == BeforeDock && m_bRefuseDock))
            pAction->bCancel = TRUE;
        return 0;
    }
};

// Runs the steps posted to it from inside the drag's message loop.
class DragProbe : public CWnd
{
public:
    DragProbe() { CreateEx(0, L"STATIC", L"Probe", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    ~DragProbe() override { DestroyWindow(); }

    void Post(std::function<void()> fn)
    {
        // The message carries only the index of the step, so the function is stored first. Steps
        // are not removed after they ran, which keeps the indexes of those still queued right.
        m_steps.push_back(std::move(fn));
        PostMessage(WM_APP, m_steps.size() - 1, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP && wParam < m_steps.size()) {
            m_steps[wParam]();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<std::function<void()>> m_steps;
};

// Sets up a frame with pane 1 docked left and pane 2 at the bottom and offers helpers that queue
// input. Points passed to the helpers are screen points.
class CXTPDockingPaneContextTest : public DockingLayoutFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the manager and the frame used below come from it.
        // The owner is set before the panes are made, and Settle then drops whatever their
        // creation has logged.
        DockingLayoutFixture::SetUp();
        m_pManager->SetOwner(&m_actions);
        m_pFrame->ShowWindow(SW_SHOW);
        m_p1 = Create(1, DockSideLeft);
        m_p2 = Create(2, DockSideBottom);
        Settle();
    }
    void TearDown() override
    {
        // The key state belongs to the thread and would carry a pressed Ctrl over into the next
        // test.
        SetCtrl(false);
        DockingLayoutFixture::TearDown();
    }

    // The next case of a table starts on an empty layout.
    void ResetLayout()
    {
        // The panes of the old layout are not part of the new one, so cases that call this create
        // their own instead of using m_p1 and m_p2.
        CXTPDockingPaneLayout fresh(m_pManager);
        m_pManager->SetLayout(&fresh);
    }
    // Lays out the panes just made; the action log starts empty.
    void Settle()
    {
        RecalcLayout();
        m_actions.m_records.clear();
    }

    CXTPDockingPaneContext* Context() const { return m_pManager->GetDockingContext(); }
    CRect ClientRect() const { return m_pManager->GetClientContainer()->GetScreenRect(); }
    CRect TopRect() const { return m_pManager->GetTopContainer()->GetScreenRect(); }

    // A mouse move to a screen point as the capturing site receives it.
    void PostMove(CPoint pt)
    {
        // Mouse messages carry client coordinates of the window that receives them. Points left of
        // or above the frame become negative and are cut to 16 bits: -15 travels as 0xFFF1 and
        // reads as -15 again when taken as a signed word.
        m_pFrame->ScreenToClient(&pt);
        m_pFrame->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    }
    void PostKey(UINT nMessage, WPARAM nKey) { m_pFrame->PostMessage(nMessage, nKey, 0); }
    // The button-up carries the point (0, 0), while the tests expect the drop where the last move
    // went. The drop point therefore comes from the moves, not from this message.
    void PostDrop() { m_pFrame->PostMessage(WM_LBUTTONUP, 0, 0); }
    // Whatever happens, the loop ends after the posted steps.
    void PostEnd()
    {
        // Posted messages keep their order, so this step comes after the ones queued before it. If
        // a drop or Escape ended the loop earlier, the step runs in PumpPending after the drag and
        // does nothing harmful.
        m_probe.Post([] { ::ReleaseCapture(); });
    }
    // Runs the drag; what the loop left in the queue goes before the next one.
    void RunDrag(CXTPDockingPaneBase* pNode, CPoint pt)
    {
        // Does not return before the loop has ended, so the whole script has to be queued by now.
        Context()->Drag(pNode, pt);
        PumpPending();
    }
    // Drags pNode from pt through the given points and drops it.
    void DragTo(CXTPDockingPaneBase* pNode, CPoint ptFrom, std::vector<CPoint> points)
    {
        ::SetCursorPos(ptFrom.x, ptFrom.y);
        // Posted moves do not move the real cursor, which is why it was put at the start point
        // first.
        for (CPoint pt : points)
            PostMove(pt);
        PostDrop();
        PostEnd();
        RunDrag(pNode, ptFrom);
    }
    static void SetCtrl(bool bDown)
    {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // The high bit, 0x80, marks a key as down. SetKeyboardState changes only the calling
        // thread's table, which is enough because the drag runs on this same thread.
        keys[VK_CONTROL] = bDown ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }

    ActionRecorder m_actions;
    DragProbe m_probe;
    CXTPDockingPane* m_p1 = nullptr;
    CXTPDockingPane* m_p2 = nullptr;
};

} // namespace

TEST_F(CXTPDockingPaneContextTest, ShortMovesEscapeAndLostCaptureCommitNothing)
{
    struct Case
    {
        const char* name;
        CSize szMove;
        UINT nEnd; // WM_LBUTTONUP, WM_KEYDOWN (Escape) or 0 (capture lost)
        bool bFloats;
    };
    // A drag starts at a distance of 5 pixels: (4, -4) stays below that in both directions, (5, 0)
    // reaches it. With an nEnd of 0 nothing but PostEnd is queued after the move, so the loop ends
    // by the loss of the capture.
    const Case cases[] = {
        {"4 pixels", CSize(4, -4), WM_LBUTTONUP, false},
        {"5 pixels", CSize(5, 0), WM_LBUTTONUP, true},
        {"escape", CSize(60, 40), WM_KEYDOWN, false},
        {"capture lost", CSize(60, 40), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLayout();
        CXTPDockingPane* p1 = Create(1, DockSideLeft);
        Settle();
        // From the middle of the group, far from every edge: nothing to dock to.
        const CPoint pt = p1->GetContainer()->GetScreenRect().CenterPoint() + CSize(0, 40);
        ::SetCursorPos(pt.x, pt.y);
        PostMove(pt + c.szMove);
        if (c.nEnd == WM_LBUTTONUP)
            PostDrop();
        else if (c.nEnd == WM_KEYDOWN)
            PostKey(WM_KEYDOWN, VK_ESCAPE);
        PostEnd();
        RunDrag(p1->GetContainer(), pt);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(p1->IsFloating() != FALSE, c.bFloats);
        if (c.bFloats) {
            EXPECT_EQ(m_actions.Actions(), (std::vector<int>{BeforeFloat, AfterFloat}));
            // Floating keeps the pane's own size, moved with the cursor.
            EXPECT_EQ(Context()->GetDragRect().Size(), CSize(120, 100));
            CRect rcFrame;
            ::GetWindowRect(p1->GetDockingSite()->GetSafeHwnd(), &rcFrame);
            EXPECT_EQ(rcFrame, Context()->GetDragRect());
        } else {
            // The owner is asked before the drag has moved anywhere, so BeforeFloat is logged even
            // for a move that is too short. What tells an abandoned drag from a finished one is
            // the missing AfterFloat.
            EXPECT_EQ(m_actions.Actions(), (std::vector<int>{BeforeFloat}));
        }
    }
}

TEST_F(CXTPDockingPaneContextTest, DocksAtTheSideUnderTheCursorWithoutStickers)
{
    // Pane 2 (docked at the bottom) dragged from its group's centre.
    const CRect rcClient = ClientRect();
    const CRect rcTop = TopRect();
    const CRect rcGroup1 = m_p1->GetContainer()->GetScreenRect();
    struct Case
    {
        const char* name;
        CPoint pt;
        int nAction; // the after-action
        CXTPDockingPaneBase* pTarget;
        int nSide;
    };
    CXTPDockingPaneBase* pClient = m_pManager->GetClientContainer();
    CXTPDockingPaneBase* pTop = m_pManager->GetTopContainer();
    CXTPDockingPaneBase* pGroup1 = m_p1->GetContainer();
    // The points mark the limits of each zone: 15 pixels above the frame still dock to its top, 25
    // pixels do not. A point 6 pixels above the bottom of a group docks below it, but 6 pixels
    // below its top is the caption and adds the pane as a tab.
    const Case cases[] = {
        {"client top", CPoint(rcClient.CenterPoint().x, rcClient.top + 5), AfterDock, pClient, DockSideTop},
        {"client right", CPoint(rcClient.right - 3, rcClient.CenterPoint().y), AfterDock, pClient, DockSideRight},
        {"client centre", rcClient.CenterPoint(), AfterFloat, nullptr, -1},
        {"group bottom", CPoint(rcGroup1.CenterPoint().x, rcGroup1.bottom - 6), AfterDock, pGroup1, DockSideBottom},
        {"frame top, outside", CPoint(rcTop.CenterPoint().x, rcTop.top - 15), AfterDock, pTop, DockSideTop},
        {"too far outside", CPoint(rcTop.CenterPoint().x, rcTop.top - 25), AfterFloat, nullptr, -1},
        {"group caption", CPoint(rcGroup1.CenterPoint().x, rcGroup1.top + 6), AfterAttach, pGroup1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLayout();
        CXTPDockingPane* p1 = Create(1, DockSideLeft);
        CXTPDockingPane* p2 = Create(2, DockSideBottom);
        RecalcLayout();
        // The case's targets belong to the first layout: map them by role.
        CXTPDockingPaneBase* pTarget = c.pTarget == pClient   ? m_pManager->GetClientContainer()
                                       : c.pTarget == pTop    ? m_pManager->GetTopContainer()
                                       : c.pTarget == pGroup1 ? p1->GetContainer()
                                                              : nullptr;
        // The points in the table were measured in the first layout, so they are only right if the
        // rebuilt one has the same geometry.
        ASSERT_EQ(p1->GetContainer()->GetScreenRect(), rcGroup1);
        // The log is emptied after the layout is made, so that Last cannot find an action from
        // building it.
        m_actions.m_records.clear();
        DragTo(p2->GetContainer(), p2->GetContainer()->GetScreenRect().CenterPoint(), {c.pt});
        // Last returns the action that ended the drag; for docking it carries the target node and
        // the side, while floating and attaching are judged by the pane's state below.
        const ActionRecorder::Record* pRecord = m_actions.Last(c.nAction);
        ASSERT_NE(pRecord, nullptr);
        EXPECT_EQ(pRecord->nPaneId, 2);
        if (c.nAction == AfterFloat) {
            EXPECT_TRUE(p2->IsFloating());
            continue;
        }
        EXPECT_FALSE(p2->IsFloating());
        if (c.nAction == AfterAttach) {
            EXPECT_EQ(p2->GetContainer(), p1->GetContainer());
            continue;
        }
        EXPECT_EQ(pRecord->pTarget, pTarget);
        EXPECT_EQ(pRecord->nExtra, c.nSide);
        // The pane's direction is measured against the client area, so it matches the dock side
        // only when the client itself was the target.
        if (pTarget == m_pManager->GetClientContainer()) {
            EXPECT_EQ(m_pManager->GetPaneDirection(p2), c.nSide);
        }
    }
}

TEST_F(CXTPDockingPaneContextTest, CtrlNeverDocksAndUpdatesAtOnce)
{
    const CPoint ptDock(ClientRect().CenterPoint().x, ClientRect().top + 5);
    // The two pointers start with the opposite of what is expected, null here and the client
    // below, so a step that did not run fails the checks.
    CXTPDockingPaneBase* pTargetBefore = nullptr;
    CXTPDockingPaneBase* pTargetWithCtrl = m_pManager->GetClientContainer();
    ::SetCursorPos(m_p2->GetContainer()->GetScreenRect().CenterPoint().x,
                   m_p2->GetContainer()->GetScreenRect().CenterPoint().y);
    PostMove(ptDock);
    // Ctrl goes down inside the loop, after the first move has found its target. Set before the
    // drag, it would have kept that target from being found at all.
    m_probe.Post([&] {
        pTargetBefore = Context()->GetTarget();
        SetCtrl(true);
    });
    // Pressing Ctrl updates the target at once.
    PostKey(WM_KEYDOWN, VK_CONTROL);
    // Queued between the key and the next move, so a target that is null here was dropped by the
    // key press alone.
    m_probe.Post([&] { pTargetWithCtrl = Context()->GetTarget(); });
    // Another move over the same docking spot must not bring the target back while Ctrl is down.
    PostMove(ptDock + CSize(1, 0));
    PostDrop();
    PostEnd();
    RunDrag(m_p2->GetContainer(), m_p2->GetContainer()->GetScreenRect().CenterPoint());
    SetCtrl(false);
    EXPECT_EQ(pTargetBefore, m_pManager->GetClientContainer());
    EXPECT_EQ(pTargetWithCtrl, nullptr);
    EXPECT_TRUE(m_p2->IsFloating());
    EXPECT_EQ(m_actions.Last(AfterDock), nullptr);
}

TEST_F(CXTPDockingPaneContextTest, RefusalsRemoveTheTargetOrTheFloat)
{
    struct Case
    {
        const char* name;
        BOOL bRefuseDock;
        BOOL bRefuseFloat;
        std::vector<int> actions;
    };
    // A refused dock takes away only the target, and the drop falls back to floating. With
    // floating refused as well the pane stays where it was, but the drag still runs and still asks
    // about the dock.
    const Case cases[] = {
        {"dock refused: floats", TRUE, FALSE, {BeforeFloat, BeforeDock, AfterFloat}},
        {"both refused: nothing", TRUE, TRUE, {BeforeFloat, BeforeDock}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLayout();
        Create(1, DockSideLeft);
        CXTPDockingPane* p2 = Create(2, DockSideBottom);
        Settle();
        // Set only after the layout has settled and cleared again below, so that the refusals
        // apply to the drag and not to building the next case.
        m_actions.m_bRefuseDock = c.bRefuseDock;
        m_actions.m_bRefuseFloat = c.bRefuseFloat;
        const CRect rcClient = ClientRect();
        DragTo(p2->GetContainer(), p2->GetContainer()->GetScreenRect().CenterPoint(),
               {CPoint(rcClient.CenterPoint().x, rcClient.top + 5)});
        m_actions.m_bRefuseDock = m_actions.m_bRefuseFloat = FALSE;
        EXPECT_EQ(m_actions.Actions(), c.actions);
        EXPECT_EQ(p2->IsFloating() != FALSE, !c.bRefuseFloat);
    }
}

TEST_F(CXTPDockingPaneContextTest, NoDragWhileAnotherWindowHoldsTheMouse)
{
    ::SetCapture(m_probe.GetSafeHwnd());
    // Nothing is queued for this drag: it has to return at once, without asking the owner and
    // without taking the capture from its holder.
    RunDrag(m_p2->GetContainer(), m_p2->GetContainer()->GetScreenRect().CenterPoint());
    EXPECT_EQ(::GetCapture(), m_probe.GetSafeHwnd());
    ::ReleaseCapture();
    EXPECT_TRUE(m_actions.Actions().empty());
    EXPECT_FALSE(m_p2->IsFloating());
}

TEST_F(CXTPDockingPaneContextTest, KeyboardDragStartsBelowTheTopCentreAndStepsByTenPixels)
{
    struct Case
    {
        const char* name;
        WPARAM nEndKey;
        bool bFloats;
    };
    const Case cases[] = {{"enter", VK_RETURN, true}, {"escape", VK_ESCAPE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLayout();
        CXTPDockingPane* p1 = Create(1, DockSideLeft);
        Settle();
        // A docked group floats at the pane's own size from its top left.
        const CRect rcGroup = p1->GetContainer()->GetScreenRect();
        const CRect rcStart(rcGroup.TopLeft(), CSize(120, 100));
        CPoint ptStart(-1, -1);
        CPoint ptAfter(-1, -1);
        CRect rcAfter;
        m_probe.Post([&] { ::GetCursorPos(&ptStart); });
        // Five steps right and one left give 4 x 10 = 40 pixels, and one step down gives 10. The
        // step that reads the start point was queued first, so it sees the cursor before the keys
        // move it.
        for (WPARAM nKey : {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_LEFT, VK_RIGHT, VK_RIGHT, VK_RIGHT})
            PostKey(WM_KEYDOWN, nKey);
        m_probe.Post([&] {
            ::GetCursorPos(&ptAfter);
            rcAfter = Context()->GetDragRect();
        });
        PostKey(WM_KEYDOWN, c.nEndKey);
        PostEnd();
        // The point (-1, -1) asks for a drag by keyboard. The drag places the cursor itself, at
        // the middle of the 120 pixel width and 15 pixels below the top, that is, at left + 60 and
        // top + 15.
        RunDrag(p1->GetContainer(), CPoint(-1, -1));
        EXPECT_EQ(ptStart, CPoint(rcStart.left + 60, rcStart.top + 15));
        EXPECT_EQ(ptAfter, ptStart + CSize(40, 10));
        EXPECT_EQ(rcAfter, rcStart + CPoint(40, 10));
        EXPECT_EQ(p1->IsFloating() != FALSE, c.bFloats);
        EXPECT_EQ(m_actions.Last(AfterFloat) != nullptr, c.bFloats);
    }
}

TEST_F(CXTPDockingPaneContextTest, NodeThatMayNotFloatDocksAnywhereInsideAndNowhereElse)
{
    const CRect rcClient = ClientRect();
    struct Case
    {
        const char* name;
        CPoint pt;
        int nSide; // -1: nothing happens
    };
    // The first two points lie well inside the client, a quarter of its height from the top and a
    // fifth of its width from the right. No edge zone is needed here: the pane docks at the side
    // the point is nearest to.
    const Case cases[] = {
        {"upper middle", CPoint(rcClient.CenterPoint().x, rcClient.top + rcClient.Height() / 4), DockSideTop},
        {"right middle", CPoint(rcClient.right - rcClient.Width() / 5, rcClient.CenterPoint().y), DockSideRight},
        {"outside", CPoint(TopRect().right + 100, TopRect().bottom + 100), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLayout();
        Create(1, DockSideLeft);
        CXTPDockingPane* p2 = Create(2, DockSideBottom);
        p2->SetOptions(davPaneNoFloatable);
        Settle();
        const CRect rcGroup = p2->GetContainer()->GetScreenRect();
        DragTo(p2->GetContainer(), rcGroup.CenterPoint(), {c.pt});
        EXPECT_FALSE(p2->IsFloating());
        if (c.nSide < 0) {
            // The owner is asked about floating even though the pane does not allow it; the drop
            // outside then changes nothing, and the group keeps its rectangle.
            EXPECT_EQ(m_actions.Actions(), (std::vector<int>{BeforeFloat}));
            EXPECT_EQ(p2->GetContainer()->GetScreenRect(), rcGroup);
        } else {
            ASSERT_NE(m_actions.Last(AfterDock), nullptr);
            EXPECT_EQ(m_actions.Last(AfterDock)->nExtra, c.nSide);
            EXPECT_EQ(m_pManager->GetPaneDirection(p2), c.nSide);
        }
    }
}

TEST(CXTPDockingPaneContextStaticTest, KeepRectOnScreenLeavesTenPixelsInside)
{
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    struct Case
    {
        const char* name;
        CRect rc;
        CRect rcExpected;
    };
    // The rectangle is moved, not resized. For "below", a height of 100 starting 50 pixels under
    // the work area is lifted until its top is 10 pixels above the bottom, which leaves 90 pixels
    // outside. For "left", a width of 200 is pushed right until its last 10 pixels are inside, so
    // it starts at left - 190.
    const Case cases[] = {
        {"inside", CRect(100, 100, 300, 200), CRect(100, 100, 300, 200)},
        {"below", CRect(100, rcWork.bottom + 50, 300, rcWork.bottom + 150),
         CRect(100, rcWork.bottom - 10, 300, rcWork.bottom + 90)},
        {"above", CRect(100, rcWork.top - 500, 300, rcWork.top - 400),
         CRect(100, rcWork.top - 90, 300, rcWork.top + 10)},
        {"right", CRect(rcWork.right + 5, 100, rcWork.right + 205, 200),
         CRect(rcWork.right - 10, 100, rcWork.right + 190, 200)},
        {"left", CRect(rcWork.left - 400, 100, rcWork.left - 200, 200),
         CRect(rcWork.left - 190, 100, rcWork.left + 10, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect rc = c.rc;
        CXTPDockingPaneContext::KeepRectOnScreen(rc);
        EXPECT_EQ(rc, c.rcExpected);
    }
}

TEST_F(CXTPDockingPaneContextTest, DropAboveTheWorkAreaKeepsTheTopOnIt)
{
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const CRect rcGroup = m_p2->GetContainer()->GetScreenRect();
    const CPoint ptFrom = rcGroup.CenterPoint();
    // Far above the screen: the rectangle keeps 10 pixels on screen while
    // dragged and drops with its top on the work area.
    DragTo(m_p2->GetContainer(), ptFrom, {CPoint(ptFrom.x + 50, rcWork.top - 30)});
    ASSERT_TRUE(m_p2->IsFloating());
    CRect rcFrame;
    ::GetWindowRect(m_p2->GetDockingSite()->GetSafeHwnd(), &rcFrame);
    // Two rules apply in turn: during the drag 10 visible pixels are enough, but at the drop the
    // top edge has to be on the work area so that the frame can be grabbed again. The size is not
    // changed by either.
    EXPECT_EQ(rcFrame.top, rcWork.top);
    EXPECT_EQ(rcFrame.Size(), CSize(120, 100));
}

TEST_F(CXTPDockingPaneContextTest, FloatingFrameAndSidePanelDrags)
{
    // A floating frame's content moves its frame.
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(m_p2->GetContainer(), CRect(300, 300, 460, 420));
    ASSERT_NE(pFrame, nullptr);
    CRect rcBefore;
    ::GetWindowRect(pFrame->GetSafeHwnd(), &rcBefore);
    // A point 5 pixels below the frame's top, where its caption is.
    const CPoint ptCaption(rcBefore.CenterPoint().x, rcBefore.top + 5);
    // Floating the pane directly may have logged actions of its own; the check below is about the
    // drag alone.
    m_actions.m_records.clear();
    DragTo(pFrame->GetTopContainer(), ptCaption, {ptCaption + CSize(30, 20)});
    CRect rcAfter;
    ::GetWindowRect(pFrame->GetSafeHwnd(), &rcAfter);
    EXPECT_EQ(rcAfter, rcBefore + CPoint(30, 20));
    EXPECT_EQ(m_actions.Actions(), (std::vector<int>{BeforeFloat, AfterFloat}));

    // Dropped on the client's left edge it docks there.
    const CRect rcClient = ClientRect();
    ::GetWindowRect(pFrame->GetSafeHwnd(), &rcBefore);
    DragTo(pFrame->GetTopContainer(), CPoint(rcBefore.CenterPoint().x, rcBefore.top + 5),
           {CPoint(rcClient.left + 4, rcClient.CenterPoint().y)});
    EXPECT_FALSE(m_p2->IsFloating());
    EXPECT_EQ(m_pManager->GetPaneDirection(m_p2), DockSideLeft);

    // A side panel's group dragged away floats.
    CXTPDockingPane* p3 = Create(3, DockSideRight);
    CXTPDockingPaneSidePanel* pPanel = m_pManager->DockSidePanel(p3, DockSideRight, CRect(300, 20, 400, 200));
    ASSERT_NE(pPanel, nullptr);
    RecalcLayout();
    CRect rcPanel;
    ::GetWindowRect(pPanel->GetSafeHwnd(), &rcPanel);
    const CPoint ptPanel = rcPanel.CenterPoint();
    ::SetCursorPos(ptPanel.x, ptPanel.y);
    PostMove(ptPanel + CSize(200, 150));
    PostDrop();
    PostEnd();
    // Starts from a given rectangle instead of going through Drag, but runs the same kind of loop.
    // RunDrag is not involved, so the queue is pumped by hand afterwards.
    Context()->StartDrag(pPanel->GetTabbedContainer(), ptPanel, rcPanel);
    PumpPending();
    EXPECT_TRUE(p3->IsFloating());
}

TEST_F(CXTPDockingPaneContextTest, SidePanelDockingSnapsTheDragRectangleToTheClientEdge)
{
    m_pManager->SetSidePanelDocking(TRUE);
    const CRect rcClient = ClientRect();
    const CRect rcGroup = m_p2->GetContainer()->GetScreenRect();
    const CPoint ptFrom = rcGroup.CenterPoint();
    ::SetCursorPos(ptFrom.x, ptFrom.y);
    // First far into the client, then so that the drag rectangle's left lies
    // 3 pixels right of the client's left edge.
    const CPoint ptInside = rcClient.CenterPoint();
    PostMove(ptInside);
    CRect rcDock;
    // The second move depends on where the drag rectangle lies after the first, so it can only be
    // computed inside the loop. With the client's left at 160 and the rectangle's at 300, the
    // shift is 163 - 300 = -137, which puts the rectangle 3 pixels inside the edge.
    m_probe.Post([&] {
        const CRect rcDrag = Context()->GetDragRect();
        PostMove(ptInside + CSize(rcClient.left + 3 - rcDrag.left, 0));
        // Queued from within the first step so that it runs after the move just posted. The drop
        // and the end have to be queued here too; queued outside, they would end the loop before
        // that move.
        m_probe.Post([&] {
            rcDock = Context()->GetDockRect();
            PostDrop();
            PostEnd();
        });
    });
    RunDrag(m_p2->GetContainer(), ptFrom);
    EXPECT_EQ(rcDock.left, rcClient.left);
    ASSERT_NE(m_actions.Last(AfterDock), nullptr);
    EXPECT_EQ(m_actions.Last(AfterDock)->nExtra, DockSideLeft);
    // The dock made a side panel: the group's parent is the panel node, not a splitter of the
    // normal layout.
    EXPECT_EQ(m_p2->GetContainer()->GetContainer()->GetType(), NodeTypeSidePanel);
}

TEST_F(CXTPDockingPaneContextTest, StickersOfferTheSidesAndTheCentre)
{
    m_pManager->SetAlphaDockingContext(TRUE);
    m_pManager->SetShowDockingContextStickers(TRUE);
    const int nStyle = m_pManager->GetStickerStyle();
    const DockingStickerPiece* pPieces = DockingStickerGeometryTables::GetStickerPieces(nStyle);
    ASSERT_NE(pPieces, nullptr);
    auto pieceCentre = [&](int nEntry) {
        const DockingStickerPiece& piece = pPieces[nEntry];
        return CPoint(piece.ptDest) +
               CSize((piece.rcSrc.right - piece.rcSrc.left) / 2, (piece.rcSrc.bottom - piece.rcSrc.top) / 2);
    };
    struct Case
    {
        const char* name;
        // Entries 1, 2 and 8 are the left arrow, the bottom arrow and the centre of the cross.
        int nEntry; // the piece of the compound sticker; -1: the top edge sticker
        int nAction;
        int nSide;
    };
    const Case cases[] = {
        {"left arrow", 1, AfterDock, DockSideLeft},
        {"bottom arrow", 2, AfterDock, DockSideBottom},
        {"centre", 8, AfterAttach, -1},
        {"top edge sticker", -1, AfterDock, DockSideTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLayout();
        CXTPDockingPane* p1 = Create(1, DockSideLeft);
        CXTPDockingPane* p2 = Create(2, DockSideBottom);
        Settle();
        const CRect rcGroup1 = p1->GetContainer()->GetScreenRect();
        const CPoint ptFrom = p2->GetContainer()->GetScreenRect().CenterPoint();
        // Read before the drag, because docking at the frame's edge can put another node at the
        // top, and the recorded target is the one from before.
        CXTPDockingPaneBase* pTopBefore = m_pManager->GetTopContainer();
        ::SetCursorPos(ptFrom.x, ptFrom.y);
        // Over the middle of pane 1's group, below its caption.
        const CPoint ptOver(rcGroup1.CenterPoint().x, rcGroup1.CenterPoint().y + 30);
        PostMove(ptOver);
        int nStickers = 0;
        int nCompoundFlags = 0;
        bool bRegionHasArrow = false;
        // Starts as true so that the check fails unless the region was really read and leaves the
        // corner out.
        bool bRegionHasCorner = true;
        CPoint ptPart(0, 0);
        BOOL bHighlighted = FALSE;
        m_probe.Post([&] {
            nStickers = static_cast<int>(Context()->GetStickers().size());
            for (Sticker* pSticker : Context()->GetStickers()) {
                CRect rc;
                pSticker->GetWindowRect(&rc);
                if (pSticker->GetFlags() & Sticker::StickerCompound) {
                    nCompoundFlags = pSticker->GetFlags();
                    // The window's region is the drawn cross: arrows in, corners out.
                    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
                    // GetWindowRgn copies into a region that must already exist and returns ERROR
                    // when the window has none, in which case both flags keep values that fail the
                    // checks.
                    if (::GetWindowRgn(pSticker->GetSafeHwnd(), hRegion) != ERROR) {
                        const CPoint ptArrow = pieceCentre(1);
                        bRegionHasArrow = ::PtInRegion(hRegion, ptArrow.x, ptArrow.y) != FALSE;
                        bRegionHasCorner = ::PtInRegion(hRegion, 0, 0) != FALSE;
                    }
                    ::DeleteObject(hRegion);
                    if (c.nEntry >= 0)
                        ptPart = rc.TopLeft() + pieceCentre(c.nEntry);
                } else if (c.nEntry < 0 && pSticker->GetFlags() == Sticker::StickerTop) {
                    ptPart = rc.CenterPoint();
                }
            }
            // The sticker windows exist only during the drag, so the point on them is found here
            // and the move to it queued from inside the loop.
            PostMove(ptPart);
            m_probe.Post([&] {
                for (Sticker* pSticker : Context()->GetStickers())
                    bHighlighted |= pSticker->GetHighlighted() != 0;
                PostDrop();
                PostEnd();
            });
        });
        RunDrag(p2->GetContainer(), ptFrom);
        // The compound sticker with every arrow and the centre, and four edge stickers.
        EXPECT_EQ(nStickers, 5);
        // 63 is six bits set: the four arrows, the centre and the compound mark.
        EXPECT_EQ(nCompoundFlags, 63);
        EXPECT_TRUE(bRegionHasArrow);
        EXPECT_FALSE(bRegionHasCorner);
        EXPECT_TRUE(bHighlighted);
        EXPECT_TRUE(Context()->GetStickers().empty());
        const ActionRecorder::Record* pRecord = m_actions.Last(c.nAction);
        ASSERT_NE(pRecord, nullptr);
        if (c.nAction == AfterAttach) {
            EXPECT_EQ(p2->GetContainer(), p1->GetContainer());
        } else {
            EXPECT_EQ(pRecord->nExtra, c.nSide);
            // An arrow of the cross docks beside the group under the cursor, while an edge sticker
            // docks at the side of the whole site.
            EXPECT_EQ(pRecord->pTarget, c.nEntry < 0 ? pTopBefore : p1->GetContainer());
        }
    }
}

TEST_F(CXTPDockingPaneContextTest, AlphaPreviewsAreLayeredAndFollowTheTarget)
{
    m_pManager->SetAlphaDockingContext(TRUE);
    const CRect rcClient = ClientRect();
    const CRect rcGroup1 = m_p1->GetContainer()->GetScreenRect();
    const CPoint ptFrom = m_p2->GetContainer()->GetScreenRect().CenterPoint();
    ::SetCursorPos(ptFrom.x, ptFrom.y);
    PostMove(CPoint(rcClient.CenterPoint().x, rcClient.top + 5));
    DWORD dwExStyle = 0;
    CRect rcPreview;
    CRect rcDock;
    BOOL bTabShown = TRUE;
    // Runs between the two moves, while the client's top is the target: the preview covers the
    // dock rectangle and has no tab.
    m_probe.Post([&] {
        dwExStyle = Context()->GetPreviewWnd().GetExStyle();
        Context()->GetPreviewWnd().GetWindowRect(&rcPreview);
        rcDock = Context()->GetDockRect();
        bTabShown = Context()->GetTabPreviewWnd().GetSafeHwnd() != nullptr;
    });
    // Over pane 1's caption: the preview gains a tab.
    PostMove(CPoint(rcGroup1.CenterPoint().x, rcGroup1.top + 6));
    BOOL bTabWhenAttaching = FALSE;
    m_probe.Post([&] { bTabWhenAttaching = Context()->GetTabPreviewWnd().GetSafeHwnd() != nullptr; });
    // Escape instead of a drop, since only the previews matter here; they have to be gone after a
    // cancelled drag too.
    PostKey(WM_KEYDOWN, VK_ESCAPE);
    PostEnd();
    RunDrag(m_p2->GetContainer(), ptFrom);
    EXPECT_EQ(dwExStyle & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    EXPECT_EQ(rcPreview, rcDock);
    // Guards the comparison above, which two rectangles that were never filled would pass as well.
    EXPECT_FALSE(rcDock.IsRectEmpty());
    EXPECT_FALSE(bTabShown);
    EXPECT_TRUE(bTabWhenAttaching);
    EXPECT_EQ(Context()->GetPreviewWnd().GetSafeHwnd(), nullptr);
    EXPECT_EQ(Context()->GetTabPreviewWnd().GetSafeHwnd(), nullptr);
}

TEST_F(CXTPDockingPaneContextTest, ShowingContentsFloatsThePaneWhileDragging)
{
    m_pManager->SetShowContentsWhileDragging(TRUE);
    const CPoint ptFrom = m_p2->GetContainer()->GetScreenRect().CenterPoint();
    ::SetCursorPos(ptFrom.x, ptFrom.y);
    // Outside the site, away from its edges: nothing to dock to.
    const CPoint ptFar(TopRect().right + 150, TopRect().top + 100);
    PostMove(ptFar);
    BOOL bFloatingWhileDragging = FALSE;
    CRect rcDrag;
    // Reads the state between the two moves. The pane must be floating already, and the rectangle
    // seen here is the base for the final check, as the second move adds (20, 10) to it.
    m_probe.Post([&] {
        bFloatingWhileDragging = m_p2->IsFloating();
        rcDrag = Context()->GetDragRect();
    });
    PostMove(ptFar + CSize(20, 10));
    PostDrop();
    PostEnd();
    RunDrag(m_p2->GetContainer(), ptFrom);
    EXPECT_TRUE(bFloatingWhileDragging);
    ASSERT_TRUE(m_p2->IsFloating());
    CRect rcFrame;
    ::GetWindowRect(m_p2->GetDockingSite()->GetSafeHwnd(), &rcFrame);
    EXPECT_EQ(rcFrame, rcDrag + CPoint(20, 10));
    // AfterFloat is logged twice: once when the pane is floated during the drag and once at the
    // drop.
    EXPECT_EQ(m_actions.Actions(), (std::vector<int>{BeforeFloat, AfterFloat, AfterFloat}));
}

TEST_F(CXTPDockingPaneContextTest, StickyFramesSnapToTheSiteWhenMovedAndSized)
{
    m_pManager->SetStickyFloatingFrames(TRUE);
    CXTPDockingPaneMiniWnd* pFrame = m_pManager->FloatPane(m_p2->GetContainer(), CRect(300, 300, 460, 420));
    ASSERT_NE(pFrame, nullptr);
    CRect rcSite;
    m_pFrame->GetWindowRect(&rcSite);
    struct Case
    {
        const char* name;
        UINT nEdge;
        CRect rc;
        CRect rcExpected;
    };
    // The site spans 40..640 x 40..440; snapping distance 15.
    const Case cases[] = {
        {"left to the site's right", WMSZ_LEFT, CRect(650, 100, 800, 200), CRect(640, 100, 800, 200)},
        {"bottom to the site's top", WMSZ_BOTTOM, CRect(100, -200, 300, 30), CRect(100, -200, 300, 40)},
        {"far away", WMSZ_LEFT, CRect(700, 100, 800, 200), CRect(700, 100, 800, 200)},
    };
    // The numbers in the table are written for a site at exactly this place.
    ASSERT_EQ(rcSite, CRect(40, 40, 640, 440));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect rc = c.rc;
        // Only the edge being sized moves. A left edge at 650 is 10 pixels from the site's right
        // edge at 640 and snaps to it, so the width grows from 150 to 160; at 700 the distance is
        // 60 and nothing changes.
        Context()->AdjustSizingRect(pFrame, c.nEdge, &rc);
        EXPECT_EQ(rc, c.rcExpected);
    }
    // Moved: the right edge meets the site's left edge.
    CRect rcMoved(-130, 200, 30, 300);
    // Moving keeps the size: the right edge at 30 is 10 pixels short of the site's left edge at
    // 40, so the whole rectangle shifts by 10 and stays 160 wide.
    Context()->AdjustMovingRect(rcMoved);
    EXPECT_EQ(rcMoved, CRect(-120, 200, 40, 300));
}
