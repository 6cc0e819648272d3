/*
 * Runs whole splitter drags with no user by filling a window's message queue first and then
 * calling Track, which takes the posted moves and the ending message from that queue before it
 * returns. A subclass of the tracker notes each bar on its way to the real drawing code. The tests
 * compare those notes, the returned rectangle and the screen with what the drag should leave.
 * Because the tests post nothing while Track is running, the button release or the Escape key has
 * to be in the queue before the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPSplitterTracker.h"

namespace {

// A tracker that records each bar it draws and how it draws it.
class RecordingTracker : public CXTPSplitterTracker
{
public:
    using CXTPSplitterTracker::CXTPSplitterTracker;

    struct Draw
    {
        CRect rc;
        BOOL bLayered;
        BOOL bHasDC;
        DWORD dwExStyle;
        BYTE nAlpha;
    };
    std::vector<Draw> m_draws;

protected:
    // Notes the tracker's state before the base class acts on it, then lets the base draw, since
    // the tests also check the real screen and preview window.
    void OnInvertTracker(const CRect& rect) override
    {
        Draw draw = {rect, m_pWndPreview != nullptr, m_pDC != nullptr, 0, 0};
        if (m_pWndPreview != nullptr) {
            draw.dwExStyle = m_pWndPreview->GetExStyle();
            ::GetLayeredWindowAttributes(m_pWndPreview->m_hWnd, nullptr, &draw.nAlpha, nullptr);
        }
        m_draws.push_back(draw);
        CXTPSplitterTracker::OnInvertTracker(rect);
    }
};

class Host : public CWnd
{
public:
    Host()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // A popup without borders has its client origin at its screen corner, so screen (200, 200)
        // is client (100, 100) here.
        CreateEx(0, lpszClass, L"splitter host", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr);
        ::SetForegroundWindow(m_hWnd);
    }
    ~Host() override { DestroyWindow(); }

    // Posts a mouse move to a screen point.
    void PostMove(int x, int y) const
    {
        CPoint pt(x, y);
        // WM_MOUSEMOVE carries client coordinates in two 16-bit halves. Screen x = 0 becomes -100,
        // which survives only if the receiver reads the half as a signed number.
        ScreenToClient(&pt);
        PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }
};

struct DragCase
{
    const char* name;
    BOOL bHoriz;
    CPoint moves[3]; // screen points, the last decides
    UINT nEnd; // WM_LBUTTONUP or VK_ESCAPE
    BOOL bResult;
    CRect rcExpected;
};

} // namespace

TEST(CXTPSplitterTrackerTest, DragsFromPostedMessages)
{
    // Bar 5 pixels wide at x = 200 (screen), allowed left edge 150..260.
    const CRect rcAvail(150, 120, 260, 360);
    // The bar is grabbed at its left edge, so pointer x is the wanted left edge: 230 gives
    // 230..235, while 400 is held at 260 and gives 260..265. The y of the moves leaves 110..390 as
    // it is.
    const DragCase cases[] = {
        {"moves right", TRUE, {{210, 200}, {220, 200}, {230, 150}}, WM_LBUTTONUP, TRUE, CRect(230, 110, 235, 390)},
        {"pinned at the right bound",
         TRUE,
         {{220, 200}, {300, 200}, {400, 200}},
         WM_LBUTTONUP,
         TRUE,
         CRect(260, 110, 265, 390)},
        {"pinned at the left bound",
         TRUE,
         {{100, 200}, {20, 200}, {0, 200}},
         WM_LBUTTONUP,
         TRUE,
         CRect(150, 110, 155, 390)},
        {"escape keeps the last bar",
         TRUE,
         {{210, 200}, {240, 200}, {240, 220}},
         VK_ESCAPE,
         FALSE,
         CRect(240, 110, 245, 390)},
    };
    for (const DragCase& c : cases) {
        Host host;
        RecordingTracker tracker(FALSE, TRUE);
        ::SetCursorPos(200, 200);
        for (const CPoint& pt : c.moves)
            host.PostMove(pt.x, pt.y);
        if (c.nEnd == WM_LBUTTONUP)
            host.PostMessage(WM_LBUTTONUP, 0, 0);
        else
            host.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        // Track updates this rectangle in place and Escape does not put it back: the last case
        // returns FALSE with the left edge at 240, not 200. A caller has to look at the result
        // before using the rectangle.
        CRect rcTracker(200, 110, 205, 390);
        EXPECT_EQ(c.bResult, tracker.Track(&host, rcAvail, rcTracker, CPoint(200, 200), c.bHoriz)) << c.name;
        EXPECT_EQ(c.rcExpected, rcTracker) << c.name;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.name;
        // Drawn and erased in pairs: every bar shown is taken away again.
        EXPECT_EQ(0u, tracker.m_draws.size() % 2) << c.name;
        EXPECT_EQ(c.rcExpected, tracker.m_draws.back().rc) << c.name;
    }
}

TEST(CXTPSplitterTrackerTest, VerticalDragIgnoresHorizontalMotionAndClampsY)
{
    Host host;
    RecordingTracker tracker(FALSE, TRUE);
    ::SetCursorPos(250, 200);
    host.PostMove(300, 200);
    host.PostMove(150, 200);
    host.PostMessage(WM_LBUTTONUP, 0, 0);
    CRect rcTracker(120, 198, 380, 203);
    EXPECT_TRUE(tracker.Track(&host, CRect(110, 150, 390, 250), rcTracker, CPoint(250, 200), FALSE));
    EXPECT_EQ(CRect(120, 198, 380, 203), rcTracker);
    // The first bar and its erasing only: the moves drew nothing.
    EXPECT_EQ(2u, tracker.m_draws.size());

    ::SetCursorPos(250, 200);
    host.PostMove(250, 400);
    host.PostMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(tracker.Track(&host, CRect(110, 150, 390, 250), rcTracker, CPoint(250, 200), FALSE));
    // The grab point is 2 pixels below the top, so y = 400 asks for a top of 398. The limit holds
    // it at 250, and the bar keeps its height of 5.
    EXPECT_EQ(CRect(120, 250, 380, 255), rcTracker);
}

TEST(CXTPSplitterTrackerTest, LayeredBarOnTheDesktopAndInvertedBarOnTheWindow)
{
    struct ModeCase
    {
        BOOL bDesktop;
        BOOL bLayered;
    };
    const ModeCase cases[] = {{TRUE, TRUE}, {FALSE, FALSE}};
    for (const ModeCase& c : cases) {
        Host host;
        RecordingTracker tracker(FALSE, c.bDesktop);
        ::SetCursorPos(200, 200);
        host.PostMove(220, 200);
        host.PostMessage(WM_LBUTTONUP, 0, 0);
        CRect rcTracker(200, 110, 205, 390);
        EXPECT_TRUE(tracker.Track(&host, CRect(150, 0, 260, 0), rcTracker, CPoint(200, 200), TRUE));
        ASSERT_FALSE(tracker.m_draws.empty());
        for (const auto& draw : tracker.m_draws) {
            EXPECT_EQ(c.bLayered, draw.bLayered) << c.bDesktop;
            EXPECT_EQ(!c.bLayered, draw.bHasDC) << c.bDesktop;
            if (c.bLayered) {
                EXPECT_EQ(static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
                          draw.dwExStyle & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
                EXPECT_EQ(100, draw.nAlpha);
            }
        }
    }
}

TEST(CXTPSplitterTrackerTest, InvertedBarRestoresThePixels)
{
    Host host;
    host.UpdateWindow();
    HDC hDC = ::GetDC(host.m_hWnd);
    // Client (105, 50) is screen (205, 150), in the middle of the bar at x 200..210. The window
    // has to be painted by now, or the reading would not be its background.
    const COLORREF clrBefore = ::GetPixel(hDC, 105, 50);
    ::ReleaseDC(host.m_hWnd, hDC);

    RecordingTracker tracker(TRUE, FALSE);
    ::SetCursorPos(200, 200);
    host.PostMessage(WM_LBUTTONUP, 0, 0);
    CRect rcTracker(200, 110, 210, 390);
    EXPECT_TRUE(tracker.Track(&host, CRect(150, 0, 260, 0), rcTracker, CPoint(200, 200), TRUE));
    hDC = ::GetDC(host.m_hWnd);
    // Inverting a pixel twice gives back its first colour, so drawing and erasing must cover the
    // same area.
    EXPECT_EQ(clrBefore, ::GetPixel(hDC, 105, 50));
    ::ReleaseDC(host.m_hWnd, hDC);
}

TEST(CXTPSplitterTrackerTest, ExtraRectangleForcesTheInversion)
{
    Host host;
    RecordingTracker tracker(FALSE, TRUE);
    // The same constructor arguments gave a layered bar on the desktop above; the extra rectangle
    // overrides that choice.
    tracker.SetExtraRect(CRect(180, 110, 185, 390));
    ::SetCursorPos(200, 200);
    host.PostMessage(WM_LBUTTONUP, 0, 0);
    CRect rcTracker(200, 110, 205, 390);
    EXPECT_TRUE(tracker.Track(&host, CRect(150, 0, 260, 0), rcTracker, CPoint(200, 200), TRUE));
    ASSERT_EQ(4u, tracker.m_draws.size()); // bar, extra, extra, bar
    EXPECT_EQ(CRect(180, 110, 185, 390), tracker.m_draws[1].rc);
    EXPECT_FALSE(tracker.m_draws[0].bLayered);
}
