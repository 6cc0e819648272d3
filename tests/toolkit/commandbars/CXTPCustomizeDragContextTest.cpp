/*
 * Runs the customize drag loop against real windows, a topmost frame with test bars as its
 * children. Mouse and key messages are posted to the frame first; DoDragDrop then works through
 * them in order and returns the drop effect once one of them ends the drag. TestDropBar records
 * what reaches a target, and StateProbe reads the drag's state halfway through the loop. A bar is
 * registered with the frame's drag context once created and leaves it when its window is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/foundation/CXTPResourceManager.h"

namespace {

// The test frame on top of every other window, so that points on it find
// its windows.
void RaiseFrame(FrameScope& frame)
{
    ShowForeground(frame.Get());
    // Topmost keeps the frame above ordinary windows even if another one is activated during the
    // test.
    frame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// True once the window under a point of the frame's client area is hWnd.
bool IsUnder(FrameScope& frame, CPoint pt, HWND hWnd)
{
    // The point is a copy, so the caller's stays in client coordinates. Showing and raising
    // windows may need messages to be handled first, hence the repeated check.
    frame->ClientToScreen(&pt);
    return PumpUntil([&] { return ::WindowFromPoint(pt) == hWnd; });
}

// A drop target that takes every control and records what reaches it.
class TestDropBar : public CXTPCommandBar
{
public:
    // The rectangle is in the parent's client coordinates, the same ones the posted mouse messages
    // use when the parent is the frame.
    BOOL Make(CXTPCommandBars* pBars, CWnd* pParent, const CRect& rc)
    {
        SetCommandBars(pBars);
        if (!CreateWindowOfClass(AfxRegisterWndClass(0), 0, WS_CHILD | WS_VISIBLE, rc, pParent, 0))
            return FALSE;
        // Above the frame's MDI client.
        return ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    BOOL IsVisible() const override { return TRUE; }
    // Answers move even while Ctrl is held. Where a test expects a copy, that comes from the drag
    // context and not from this bar.
    DROPEFFECT OnCustomizeDragEnter(CXTPControl*, CPoint) override
    {
        m_nEnter++;
        return DROPEFFECT_MOVE;
    }
    DROPEFFECT OnCustomizeDragOver(CXTPControl*, CPoint) override { return DROPEFFECT_MOVE; }
    void OnCustomizeDragLeave() override { m_nLeave++; }
    // The effect comes in by reference; it is recorded and left as it is, so DoDragDrop returns
    // what the context decided.
    void OnCustomizeDrop(CXTPControl* pControl, DROPEFFECT& dropEffect, CPoint, CPoint) override
    {
        m_pDropped = pControl;
        m_dropEffect = dropEffect;
    }

    int m_nEnter = 0;
    int m_nLeave = 0;
    CXTPControl* m_pDropped = nullptr;
    DROPEFFECT m_dropEffect = 0;
};

// Reads the drag's state from inside its loop: a posted WM_APP to this
// window records the cursor and the move flag.
class StateProbe : public CWnd
{
public:
    explicit StateProbe(CXTPCustomizeDragContext* pContext) : m_pContext(pContext)
    {
        CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    }
    // The window goes while this class's WindowProc is still in force, before the base destructor
    // runs.
    ~StateProbe() override { DestroyWindow(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            m_hCursor = m_pContext->GetDragCursor();
            m_bMove = m_pContext->IsMove();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    CXTPCustomizeDragContext* m_pContext;
    HCURSOR m_hCursor = nullptr;
    BOOL m_bMove = FALSE;
};

// One step stands for one message posted to the frame.
enum Step { kMoveBar, kMoveBarCtrl, kMoveBarNoButton, kMoveClient, kCtrlDown, kCtrlUp, kEscape, kRightDown, kUp };

struct DragCase
{
    const char* pszName;
    std::vector<Step> steps;
    BOOL bCopyOnly;
    // In OLE's values 0 is none, 1 copy and 2 move. 5 comes back when the drag is cancelled, or
    // when the button is released before any move.
    DROPEFFECT expected;
    BOOL bDropped;
};

} // namespace

TEST(CXTPCustomizeDragContextTest, DropEffectsFollowMovesKeysAndButtons)
{
    FrameScope frame;
    RaiseFrame(frame);
    CXTPCustomizeDragContext* pContext = frame.Bars()->GetDragContext();
    TestDropBar* pBar = new TestDropBar;
    ASSERT_TRUE(pBar->Make(frame.Bars(), frame.Get(), CRect(300, 200, 400, 240)));
    EXPECT_TRUE(pContext->IsRegistered(pBar));
    CXTPControlButton control;

    // Keys after the move still count: move, Ctrl down and Ctrl up give 2, then 1, then 2 again,
    // and the release returns the last. A move without the button flag ends the drag like a
    // release, so that case needs no kUp.
    const DragCase cases[] = {
        {"press without moving", {kUp}, FALSE, 5, FALSE},
        {"release over the client area", {kMoveClient, kUp}, FALSE, 0, FALSE},
        {"release on a bar", {kMoveBar, kUp}, FALSE, 2, TRUE},
        {"Ctrl held while moving copies", {kMoveBarCtrl, kUp}, FALSE, 1, TRUE},
        {"Ctrl pressed after the move copies", {kMoveBar, kCtrlDown, kUp}, FALSE, 1, TRUE},
        {"Ctrl released moves again", {kMoveBar, kCtrlDown, kCtrlUp, kUp}, FALSE, 2, TRUE},
        {"a move without the button drops", {kMoveBarNoButton}, FALSE, 2, TRUE},
        {"Esc cancels", {kMoveBar, kEscape}, FALSE, 5, FALSE},
        {"the right button cancels", {kMoveBar, kRightDown}, FALSE, 5, FALSE},
    };
    // The bar covers 300 to 400 by 200 to 240, so this is its centre; the other point lies well
    // outside it.
    const CPoint ptBar(350, 220);
    const CPoint ptClient(100, 350);
    ASSERT_TRUE(IsUnder(frame, ptBar, pBar->m_hWnd));
    for (const DragCase& c : cases) {
        // The bar serves all cases, so a drop from the case before would otherwise pass for one of
        // this case.
        pBar->m_pDropped = nullptr;
        for (Step step : c.steps) {
            switch (step) {
            case kMoveBar:
                frame->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptBar.x, ptBar.y));
                break;
            case kMoveBarCtrl:
                frame->PostMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(ptBar.x, ptBar.y));
                break;
            case kMoveBarNoButton:
                frame->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptBar.x, ptBar.y));
                break;
            case kMoveClient:
                frame->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
                break;
            case kCtrlDown:
                frame->PostMessage(WM_KEYDOWN, VK_CONTROL, 0);
                break;
            case kCtrlUp:
                frame->PostMessage(WM_KEYUP, VK_CONTROL, 0);
                break;
            case kEscape:
                frame->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
                break;
            case kRightDown:
                frame->PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(ptBar.x, ptBar.y));
                break;
            case kUp:
                // The release carries the bar's point even after kMoveClient, and that case still
                // expects 0 and no drop: the target is the one found by the last move, not by the
                // release.
                frame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptBar.x, ptBar.y));
                break;
            }
        }
        // Blocks until a queued message ends the drag, so a case without such a message would hang
        // here.
        EXPECT_EQ(c.expected, pContext->DoDragDrop(&control, c.bCopyOnly)) << c.pszName;
        EXPECT_EQ(c.bDropped ? &control : nullptr, pBar->m_pDropped) << c.pszName;
        // The capture must be given back however the drag ended. The pump below then clears what
        // is left in the queue, so that it can't reach the next case.
        EXPECT_EQ(nullptr, ::GetCapture()) << c.pszName;
        PumpPending();
    }
    // Destroying the window takes the bar out of the context. The reference is released last, as
    // the check still uses the pointer.
    pBar->DestroyWindow();
    EXPECT_FALSE(pContext->IsRegistered(pBar));
    pBar->InternalRelease();
}

TEST(CXTPCustomizeDragContextTest, CursorsShowNoDropMoveAndCopy)
{
    FrameScope frame;
    RaiseFrame(frame);
    CXTPCustomizeDragContext* pContext = frame.Bars()->GetDragContext();
    TestDropBar* pBar = new TestDropBar;
    ASSERT_TRUE(pBar->Make(frame.Bars(), frame.Get(), CRect(300, 200, 400, 240)));
    StateProbe probe(pContext);
    CXTPControlButton control;
    ASSERT_TRUE(IsUnder(frame, CPoint(350, 220), pBar->m_hWnd));
    const HCURSOR hNoDrop = DAVGetResourceManager()->LoadCursor(CXTPCustomizeDragContext::kNoDropCursor);
    const HCURSOR hMove = DAVGetResourceManager()->LoadCursor(CXTPCustomizeDragContext::kMoveCursor);
    const HCURSOR hCopy = DAVGetResourceManager()->LoadCursor(CXTPCustomizeDragContext::kCopyCursor);
    // The probe's cursor starts out null, so a cursor that failed to load would match a probe that
    // was never reached.
    ASSERT_NE(nullptr, hNoDrop);
    ASSERT_NE(nullptr, hMove);
    ASSERT_NE(nullptr, hCopy);

    struct Case
    {
        CPoint pt;
        WPARAM wFlags;
        BOOL bCopyOnly;
        HCURSOR hExpected;
        BOOL bMove;
    };
    // IsMove follows the Ctrl key alone: it is FALSE only in the third case. In the last case the
    // cursor shows a copy while IsMove stays TRUE, so the two must be checked apart.
    const Case cases[] = {
        {CPoint(100, 350), MK_LBUTTON, FALSE, hNoDrop, TRUE},
        {CPoint(350, 220), MK_LBUTTON, FALSE, hMove, TRUE},
        {CPoint(350, 220), MK_LBUTTON | MK_CONTROL, FALSE, hCopy, FALSE},
        // Drags from the commands list always show the copy cursor over a bar.
        {CPoint(350, 220), MK_LBUTTON, TRUE, hCopy, TRUE},
    };
    for (const Case& c : cases) {
        probe.m_hCursor = nullptr;
        // The order matters: the move sets the cursor, WM_APP lets the probe read it while the
        // loop is still running, and Esc ends the drag with 5. After DoDragDrop has returned it
        // would be too late to read.
        frame->PostMessage(WM_MOUSEMOVE, c.wFlags, MAKELPARAM(c.pt.x, c.pt.y));
        probe.PostMessage(WM_APP);
        frame->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(5u, static_cast<unsigned>(pContext->DoDragDrop(&control, c.bCopyOnly)));
        EXPECT_EQ(c.hExpected, probe.m_hCursor) << c.pt.x << " " << c.bCopyOnly;
        EXPECT_EQ(c.bMove, probe.m_bMove) << c.pt.x << " " << c.bCopyOnly;
    }
    pBar->DestroyWindow();
    pBar->InternalRelease();
}

TEST(CXTPCustomizeDragContextTest, TheLaterRegisteredBarWins)
{
    FrameScope frame;
    RaiseFrame(frame);
    CXTPCustomizeDragContext* pContext = frame.Bars()->GetDragContext();
    // The inner bar lies inside the outer one: both hold the point.
    TestDropBar* pOuter = new TestDropBar;
    ASSERT_TRUE(pOuter->Make(frame.Bars(), frame.Get(), CRect(300, 200, 460, 260)));
    TestDropBar* pInner = new TestDropBar;
    // Given in the outer bar's client area, the inner bar covers 310 to 390 by 210 to 250 of the
    // frame, and the point (350, 230) lies in both.
    ASSERT_TRUE(pInner->Make(frame.Bars(), pOuter, CRect(10, 10, 90, 50)));
    const CPoint pt(350, 230);
    CXTPControlButton control;
    ASSERT_TRUE(IsUnder(frame, pt, pInner->m_hWnd));

    frame->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    frame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(2u, static_cast<unsigned>(pContext->DoDragDrop(&control, FALSE)));
    EXPECT_EQ(&control, pInner->m_pDropped);
    EXPECT_EQ(nullptr, pOuter->m_pDropped);
    EXPECT_EQ(0, pOuter->m_nEnter);

    // Unregistered, the inner bar gives way to the outer one.
    pContext->UnregisterBar(pInner);
    // The inner window still exists and lies on top at this point, yet the outer bar gets the
    // drop: a bar must be registered to be a target.
    frame->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    frame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(2u, static_cast<unsigned>(pContext->DoDragDrop(&control, FALSE)));
    EXPECT_EQ(&control, pOuter->m_pDropped);
    // The inner window is a child of the outer one, so it goes first. The references are released
    // once both windows are gone.
    pInner->DestroyWindow();
    pOuter->DestroyWindow();
    pInner->InternalRelease();
    pOuter->InternalRelease();
}
