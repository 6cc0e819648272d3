/*
 * Drives splitter bars with real window messages and checks the pane sizes, the owner's action log
 * and the bar's geometry. Build sets up a splitter with two panes and picks up the bar made
 * between them; Drag queues the rest of the gesture and then sends the press, so the gesture is
 * over when it returns. Widths and the log kept by m_owner then show the outcome. Because the log
 * accumulates, it is emptied before a gesture whose actions are compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/MessagePump.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"

namespace {

// Two panes side by side (docking widths 100 and 300) in a 404-pixel row of
// the site, so the bar lies at x 100..104; a press at (2, 10) of the bar and
// a move of dx drag it.
class SplitterWndTest : public DockingLayoutFixture
{
protected:
    void Build(CWnd* pSite, int nMin1 = 0, int nMin2 = 0)
    {
        m_pSplitter =
            static_cast<CXTPDockingPaneSplitterContainer*>(m_pManager->CreateNode(NodeTypeSplitterContainer, Layout()));
        m_pSplitter->SetHorizontal(TRUE);
        m_pSplitter->SetDockingSite(pSite);
        m_pFirst = NewPane(100, nMin1);
        m_pSecond = NewPane(300, nMin2);
        m_pSplitter->AddChild(m_pFirst);
        m_pSplitter->AddChild(m_pSecond);
        // The batch of window moves belongs to this method. ArrangeInRect works through
        // params.hDWP, and the handle is read back from there for EndDeferWindowPos because
        // deferring a move may replace it.
        AFX_SIZEPARENTPARAMS params = {};
        params.hDWP = ::BeginDeferWindowPos(4);
        m_pSplitter->ArrangeInRect(pSite, CRect(0, 0, 404, 300), &params);
        ::EndDeferWindowPos(params.hDWP);
        // Two children give one bar. A failed ASSERT returns from Build alone, not from the test
        // that called it.
        ASSERT_EQ(1, m_pSplitter->GetSplitterWindows().GetCount());
        m_pBar = m_pSplitter->GetSplitterWindows().GetHead();
        // Drops whatever the arranging logged, so that the tests compare just the actions of the
        // drag.
        m_owner.m_records.clear();
    }
    CXTPDockingPane* NewPane(int nWidth, int nMin)
    {
        auto* pPane = static_cast<CXTPDockingPane*>(m_pManager->CreateNode(NodeTypePane, Layout()));
        pPane->SetDockingSize(CSize(nWidth, 50));
        pPane->SetMinTrackSize(CSize(nMin, 0));
        return pPane;
    }
    // Queues the move (and the ending message), then presses the bar: the
    // drag loop runs inside the press.
    void Drag(int dx, UINT nEnd = WM_LBUTTONUP)
    {
        // The message carries x in 16 bits, so a drag to the left goes out as a negative word: dx
        // -200 gives 2 - 200 = -198, sent as 0xFF3A.
        const HWND hBar = m_pBar->GetSafeHwnd();
        ::PostMessageW(hBar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 + dx, 10));
        // Either ending must already be in the queue before the press is sent, since SendMessage
        // does not return until the drag loop has seen it.
        if (nEnd == WM_KEYDOWN)
            ::PostMessageW(hBar, WM_KEYDOWN, VK_ESCAPE, 0);
        else
            ::PostMessageW(hBar, WM_LBUTTONUP, 0, MAKELPARAM(2 + dx, 10));
        ::SendMessageW(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 10));
        // When the press starts no loop, the queued move and release are still waiting; they are
        // drained here so that they can't leak into the next gesture.
        PumpPending();
    }
    CSize Widths() const { return CSize(m_pFirst->GetDockingSize().cx, m_pSecond->GetDockingSize().cx); }

    CXTPDockingPaneSplitterContainer* m_pSplitter = nullptr;
    CXTPDockingPane* m_pFirst = nullptr;
    CXTPDockingPane* m_pSecond = nullptr;
    CXTPDockingPaneSplitterWnd* m_pBar = nullptr;
};

struct DragCase
{
    const char* name;
    BOOL bTracker;
    int dx;
    int nMin1, nMin2;
    CSize expected;
};

TEST_F(SplitterWndTest, DragStopsAtMinimumLengths)
{
    m_pFrame->ShowWindow(SW_SHOWNA);
    // The 4-pixel bar leaves 400 pixels for the panes, so both expected widths add up to 400. With
    // no minimum set the bar stops 22 pixels from either outer edge. On the right those 22 pixels
    // include the bar itself: 404 - 22 = 382 for the first pane and 22 - 4 = 18 for the second.
    const DragCase cases[] = {
        {"live, free move", FALSE, 50, 0, 0, CSize(150, 250)},
        {"live, first stops at 22", FALSE, -200, 0, 0, CSize(22, 378)},
        {"live, second stops at 22 less the bar", FALSE, 400, 0, 0, CSize(382, 18)},
        {"live, first minimum", FALSE, -200, 60, 0, CSize(60, 340)},
        {"live, second minimum", FALSE, 400, 0, 100, CSize(300, 100)},
        {"tracker, free move", TRUE, 50, 0, 0, CSize(150, 250)},
        {"tracker, first stops at 22", TRUE, -200, 0, 0, CSize(22, 378)},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_pManager->UseSplitterTracker(c.bTracker);
        Build(m_pFrame, c.nMin1, c.nMin2);
        Drag(c.dx);
        EXPECT_EQ(c.expected, Widths());
        // Both neighbours are reported separately, which gives two actions before the drag and two
        // after it.
        EXPECT_EQ((std::vector<int>{BeforeSplitterDrag, BeforeSplitterDrag, AfterSplitterDrag, AfterSplitterDrag}),
                  m_owner.Actions());
        EXPECT_EQ(nullptr, ::GetCapture());
        // Takes the second pane out again before the next round builds a new splitter and new
        // panes in the same frame.
        m_pSplitter->RemoveChild(m_pSecond);
    }
}

TEST_F(SplitterWndTest, EscapeVetoAndLockLeaveSizes)
{
    m_pFrame->ShowWindow(SW_SHOWNA);
    Build(m_pFrame);
    m_pManager->UseSplitterTracker(TRUE);
    Drag(50, WM_KEYDOWN);
    EXPECT_EQ(CSize(100, 300), Widths());
    // Escape still ends the drag in the regular way: two actions before and two after, although
    // the sizes stay as they were.
    EXPECT_EQ(4u, m_owner.Actions().size());

    // A pane whose actions are not allowed vetoes the drag.
    m_owner.m_records.clear();
    m_pSecond->SetEnabled(1);
    Drag(50);
    EXPECT_EQ(CSize(100, 300), Widths());
    // The refusal comes after both neighbours were announced, and no closing actions follow
    // because no drag took place.
    EXPECT_EQ((std::vector<int>{BeforeSplitterDrag, BeforeSplitterDrag}), m_owner.Actions());
    // Gives the pane its full value back, so that the next refusal can come from the lock alone.
    m_pSecond->SetEnabled(3);

    // Locked splitters neither drag nor show the sizing cursor.
    m_owner.m_records.clear();
    const HWND hBar = m_pBar->GetSafeHwnd();
    // Without a cursor of its own the bar would make the comparisons below meaningless.
    ASSERT_NE(nullptr, m_pBar->GetCursor());
    ::SendMessageW(hBar, WM_SETCURSOR, reinterpret_cast<WPARAM>(hBar), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(m_pBar->GetCursor(), ::GetCursor());
    m_pManager->LockSplitters(TRUE);
    ::SendMessageW(hBar, WM_SETCURSOR, reinterpret_cast<WPARAM>(hBar), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(m_pBar->GetCursor(), ::GetCursor());
    Drag(50);
    EXPECT_EQ(CSize(100, 300), Widths());
    // An empty log shows that the lock is honoured before the owner is asked, unlike the veto
    // above.
    EXPECT_TRUE(m_owner.Actions().empty());
    m_pManager->LockSplitters(FALSE);
}

TEST_F(SplitterWndTest, RightToLeftDragMovesTheMirroredBoundary)
{
    CWnd site;
    ASSERT_TRUE(site.CreateEx(WS_EX_LAYOUTRTL, L"STATIC", L"RTL site", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                              CRect(60, 60, 60 + 404, 60 + 300), nullptr, 0));
    m_pManager->UseSplitterTracker(FALSE);
    Build(&site);
    ASSERT_TRUE(m_pBar->GetExStyle() & WS_EX_LAYOUTRTL);
    CRect rcBar;
    m_pBar->GetWindowRect(&rcBar);
    // In a mirrored site x counts from the right edge: the bar's 100..104 becomes 404 - 104 = 300
    // to 404 - 100 = 304 on screen.
    EXPECT_EQ(CRect(60 + 300, 60, 60 + 304, 360), rcBar);

    // 50 pixels further along the bar's own (mirrored) x is 50 to the left
    // on screen: the first pane, on the right, grows.
    Drag(50);
    EXPECT_EQ(CSize(150, 250), Widths());
    // The pane leaves the splitter while the site window still exists; destroying the site also
    // destroys its child windows.
    m_pSplitter->RemoveChild(m_pSecond);
    site.DestroyWindow();
}

TEST_F(SplitterWndTest, BarFieldsAndTrackBounds)
{
    Build(m_pFrame, 30, 0);
    EXPECT_EQ(m_pFirst, m_pBar->GetFirstNeighbour());
    EXPECT_EQ(m_pSecond, m_pBar->GetSecondNeighbour());
    EXPECT_FALSE(m_pBar->IsHorizontalBar());
    wchar_t szText[32] = {};
    ::GetWindowTextW(m_pBar->GetSafeHwnd(), szText, 32);
    EXPECT_STREQ(L"Splitter", szText);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    EXPECT_EQ(dwStyle, m_pBar->GetStyle() & dwStyle);

    // GetTrackBounds answers in screen coordinates, so the expected client rectangles are shifted
    // by the frame's client origin.
    CPoint ptOrigin(0, 0);
    m_pFrame->ClientToScreen(&ptOrigin);
    CRect rcBounds, rcUnion;
    ASSERT_TRUE(m_pBar->GetTrackBounds(rcBounds, rcUnion));
    EXPECT_EQ(CRect(0, 0, 404, 300) + ptOrigin, rcUnion);
    // The left limit is the first pane's minimum of 30. The second pane has none, so the right
    // limit is the default 404 - 22 = 382.
    EXPECT_EQ(CRect(30, 0, 382, 300) + ptOrigin, rcBounds);

    // A maximum on the second neighbour keeps the bar from going too far left.
    m_pSecond->SetMaxTrackSize(CSize(200, 32000));
    ASSERT_TRUE(m_pBar->GetTrackBounds(rcBounds, rcUnion));
    // The second pane may not exceed 200, so the bar can't go left of 404 - 200 - 4 = 200, which
    // now outweighs the first pane's minimum of 30.
    EXPECT_EQ(404 - 200 - 4 + ptOrigin.x, rcBounds.left);
    m_pSplitter->RemoveChild(m_pSecond);
}

TEST_F(SplitterWndTest, MarginBarPaintsButDoesNotDrag)
{
    CXTPDockingPaneSplitterWnd bar;
    ASSERT_TRUE(bar.CreateMarginBar(m_pManager, TRUE));
    EXPECT_EQ(m_pFrame->GetSafeHwnd(), ::GetParent(bar.GetSafeHwnd()));
    EXPECT_TRUE(bar.IsHorizontalBar());
    EXPECT_EQ(nullptr, bar.GetContainer());
    bar.MoveWindow(0, 0, 200, 6);
    CRect rcBounds, rcUnion;
    // A margin bar has no container and so no neighbours to size, which leaves no range to track.
    EXPECT_FALSE(bar.GetTrackBounds(rcBounds, rcUnion));

    HDC hdc = ::CreateCompatibleDC(nullptr);
    HBITMAP hbm = ::CreateBitmap(200, 6, 1, 32, nullptr);
    // The former bitmap is kept because it has to be selected back before the test's own bitmap
    // can be deleted.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    EXPECT_EQ(TRUE, ::SendMessageW(bar.GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT));
    EXPECT_EQ(TRUE, ::SendMessageW(bar.GetSafeHwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0));
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);

    // The release is queued ahead of the press as in Drag: should the press enter a drag loop,
    // that loop would end and the checks below would fail instead of hanging.
    m_owner.m_records.clear();
    ::PostMessageW(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
    ::SendMessageW(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
    PumpPending();
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(m_owner.m_records.empty());
    bar.DestroyWindow();
}

} // namespace
