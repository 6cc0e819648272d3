/*
 * Checks how a scroll bar turns range, page and position into pixels and back, and which scroll
 * codes it reports while the mouse is held. TestScroll supplies the range and rectangle through
 * the virtual queries and logs each OnScroll call. The tracking tests fill the message queue first
 * and then call TrackMouse, which takes the queued messages itself and returns after the
 * button-up. TestScroll does not apply the reported positions, so the thumb's range data stays the
 * same throughout a test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPScrollBarPaintManager.h"
#include "toolkit/foundation/CXTPScrollBase.h"

namespace {

using Scroll = std::pair<UINT, int>;

// A vertical bar of 16 x 100 at the top-left of a window of its own, with
// 16-pixel arrows; logs what it reports.
class TestScroll : public CXTPScrollBase
{
public:
    TestScroll()
    {
        m_painter.m_cxHScroll = m_painter.m_cyVScroll = 16;
        m_painter.m_cyHScroll = m_painter.m_cxVScroll = 16;
    }
    ~TestScroll() override
    {
        // Tests that need only geometry never create the window.
        if (m_wnd.m_hWnd != nullptr)
            m_wnd.DestroyWindow();
    }

    void CreateWindowAt(CPoint ptScreen)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
        m_wnd.CreateEx(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, lpszClass, L"scroll", WS_POPUP | WS_VISIBLE, ptScreen.x,
                       ptScreen.y, 40, 120, nullptr, nullptr);
    }

    // The range and rectangle are stored before UpdateGeometry, which reads them back through
    // QueryScrollInfo and GetScrollRect.
    void SetRange(int nMin, int nMax, int nPage, int nPos, int nHeight = 100)
    {
        m_si = {sizeof(SCROLLINFO), SIF_ALL, nMin, nMax, static_cast<UINT>(nPage), nPos, 0};
        m_rc = CRect(0, 0, 16, nHeight);
        UpdateGeometry();
    }

    CWnd* GetOwnerWindow() const override { return const_cast<CWnd*>(&m_wnd); }
    BOOL IsScrollEnabled() const override { return TRUE; }
    CXTPScrollBarPaintManager* GetScrollBarPainter() const override
    {
        return const_cast<CXTPScrollBarPaintManager*>(&m_painter);
    }
    CRect GetScrollRect() const override { return m_rc; }
    void QueryScrollInfo(SCROLLINFO* pScrollInfo) override
    {
        // SCROLLINFO has seven 4-byte fields, 28 bytes. The caller has to fill in the size and
        // mask before it asks.
        EXPECT_EQ(28u, pScrollInfo->cbSize);
        EXPECT_EQ(static_cast<UINT>(SIF_ALL), pScrollInfo->fMask);
        *pScrollInfo = m_si;
    }
    void InvalidateScrollBar() override { m_nRedraws++; }
    void OnScroll(UINT nSBCode, int nPos) override
    {
        m_scrolls.emplace_back(nSBCode, nPos);
        // The delay is taken during the report, so m_delays[i] is the repeat delay in force when
        // m_scrolls[i] was sent.
        m_delays.push_back(m_nRepeatDelay);
    }

    CXTPScrollBarPaintManager m_painter;
    CWnd m_wnd;
    SCROLLINFO m_si = {};
    CRect m_rc;
    std::vector<Scroll> m_scrolls;
    std::vector<int> m_delays;
    int m_nRedraws = 0;
};

// One row of the geometry table: the range and sizes that go in, then the arrow edges, thumb
// edges, free track length and part flags expected out.
struct GeometryCase
{
    int nMin, nMax, nPage, nPos, nHeight, nFixedThumb;
    int nUpArrow, nDownArrow, nThumbTop, nThumbBottom, nTrack;
    BOOL bEnabled, bHasThumb;
};

LPARAM PointParam(int x, int y)
{
    return MAKELPARAM(x, y);
}

// Dispatches messages for about 50 ms, so that those caused by creating the window or moving the
// cursor are gone before a test posts its own. Left in the queue, they would reach TrackMouse and
// could add reports.
void DrainMessages()
{
    MSG msg;
    const DWORD dwEnd = ::GetTickCount() + 50;
    while (::GetTickCount() < dwEnd) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(5);
    }
}

} // namespace

TEST(CXTPScrollBaseTest, Geometry)
{
    // The highest position is 99 - 10 + 1 = 90, so position 45 puts the thumb at 16 + 45 * 60 / 90
    // = 46. Position 500 is clamped to 99, not 90, which gives 16 + 66 = 82. That thumb would end
    // at 90, past the down arrow's edge at 84, so the bar stays enabled but has no thumb.
    const GeometryCase cases[] = {
        // thumb 68 * 10 / 100 = 7, at least half an arrow: 8; track 100 - 8 - 32.
        {0, 99, 10, 0, 100, 0, 16, 84, 16, 24, 60, TRUE, TRUE},
        {0, 99, 10, 45, 100, 0, 16, 84, 46, 54, 60, TRUE, TRUE},
        {0, 99, 10, 500, 100, 0, 16, 84, 82, 90, 60, TRUE, FALSE}, // position clamped to 99
        {0, 99, 10, 0, 20, 0, 10, 10, 10, 18, -8, TRUE, FALSE}, // short bar: half-length arrows
        {0, 9, 10, 0, 100, 0, 16, 84, 15, 83, 0, FALSE, FALSE}, // page covers the range
        {0, 99, 50, 0, 100, 11, 16, 84, 16, 27, 57, TRUE, TRUE}, // fixed thumb length
    };
    for (const GeometryCase& c : cases) {
        TestScroll scroll;
        // The fixed length has to be set before SetRange, which computes the geometry. Zero leaves
        // the length proportional to the page.
        scroll.m_painter.m_nThumbLength = c.nFixedThumb;
        scroll.SetRange(c.nMin, c.nMax, c.nPage, c.nPos, c.nHeight);
        const CXTPScrollBase::SCROLLBARPOSINFO& spi = scroll.m_spi;
        EXPECT_EQ(c.nUpArrow, spi.pxUpArrow) << c.nPos << "/" << c.nHeight;
        EXPECT_EQ(c.nDownArrow, spi.pxDownArrow) << c.nPos << "/" << c.nHeight;
        EXPECT_EQ(c.nThumbTop, spi.pxThumbTop) << c.nPos << "/" << c.nHeight;
        EXPECT_EQ(c.nThumbBottom, spi.pxThumbBottom) << c.nPos << "/" << c.nHeight;
        EXPECT_EQ(c.nTrack, spi.cpx) << c.nPos << "/" << c.nHeight;
        const CXTPScrollBarPaintManager::CParts parts = CXTPScrollBarPaintManager::CalcParts(&scroll);
        EXPECT_EQ(c.bEnabled, parts.bEnabled) << c.nPos << "/" << c.nHeight;
        EXPECT_EQ(c.bHasThumb, parts.bHasThumb) << c.nPos << "/" << c.nHeight;
    }
}

TEST(CXTPScrollBaseTest, HitTestAndPositionFromCoordinate)
{
    TestScroll scroll;
    scroll.SetRange(0, 99, 10, 45); // thumb 46..54, track 16..76
    // Up arrow, down arrow, page area above and below the thumb, then the thumb's first pixel,
    // which already belongs to it. The last point is right of the 16-pixel bar and hits nothing.
    const std::pair<CPoint, int> hits[] = {
        {CPoint(8, 5), 60},  {CPoint(8, 90), 61}, {CPoint(8, 30), 62},
        {CPoint(8, 60), 63}, {CPoint(8, 46), 64}, {CPoint(20, 50), 0},
    };
    for (const auto& hit : hits)
        EXPECT_EQ(hit.second, scroll.HitTest(hit.first)) << hit.first.y;
    scroll.m_spi.pxPopup = 70;
    EXPECT_EQ(65, scroll.HitTest(CPoint(8, 75)));

    // Coordinates are clamped to the track and the result is rounded: 75 gives 59 * 90 / 60 =
    // 88.5, so 89, while 99 counts as 76 and gives 90.
    const std::pair<int, int> positions[] = {{10, 0}, {16, 0}, {46, 45}, {75, 89}, {76, 90}, {99, 90}};
    for (const auto& p : positions)
        EXPECT_EQ(p.second, scroll.PositionFromCoordinate(&scroll.m_spi, p.first)) << p.first;
    // Without a page the highest position is the range's maximum, so the end of the track gives 99
    // instead of 90.
    scroll.m_spi.page = 0;
    EXPECT_EQ(99, scroll.PositionFromCoordinate(&scroll.m_spi, 80));
}

TEST(CXTPScrollBaseTest, ArrowRepeatsWhileHeld)
{
    TestScroll scroll;
    scroll.CreateWindowAt(CPoint(300, 200));
    scroll.SetRange(0, 99, 10, 45);
    ::SetCursorPos(300 + 8, 200 + 5);
    // The cursor was just placed on the up arrow, because a repeat tick looks at the real pointer
    // and not at a posted coordinate.
    DrainMessages();
    const HWND hWnd = scroll.m_wnd.m_hWnd;
    ::PostMessageW(hWnd, WM_TIMER, CXTPScrollBase::kRepeatTimer, 0);
    ::PostMessageW(hWnd, WM_TIMER, CXTPScrollBase::kRepeatTimer, 0);
    ::PostMessageW(hWnd, WM_LBUTTONUP, 0, PointParam(8, 5));
    scroll.TrackMouse(hWnd, CPoint(8, 5), &scroll.m_spi, FALSE);

    // The press sends the first line-up, each of the two posted ticks sends another, and the
    // button-up ends the scroll.
    const std::vector<Scroll> expected = {{SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_LINEUP, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(expected, scroll.m_scrolls);
    // With a double-click time of 500 ms the first delay would be 400 ms and the later ones 50 ms.
    const int nDoubleClick = static_cast<int>(::GetDoubleClickTime());
    EXPECT_EQ(nDoubleClick * 4 / 5, scroll.m_delays[0]);
    EXPECT_EQ(nDoubleClick / 10, scroll.m_delays[1]);
    // Tracking is over and the capture released, but the arrow stays the hit part because the
    // button was let go above it.
    EXPECT_EQ(nullptr, scroll.m_spi.pSBTrack);
    EXPECT_NE(hWnd, ::GetCapture());
    EXPECT_EQ(CXTPScrollBase::xtpHitUpArrow, scroll.m_spi.ht);
}

TEST(CXTPScrollBaseTest, PageRepeatStopsWhileThePointerIsOutside)
{
    TestScroll scroll;
    scroll.CreateWindowAt(CPoint(300, 200));
    // The thumb does not move as pages are reported, so y 60 stays in the page area for the whole
    // test.
    scroll.SetRange(0, 99, 10, 0); // thumb 16..24: page down below it
    ::SetCursorPos(300 + 30, 200 + 60); // beside the bar
    DrainMessages();
    const HWND hWnd = scroll.m_wnd.m_hWnd;
    ::PostMessageW(hWnd, WM_TIMER, CXTPScrollBase::kRepeatTimer, 0);
    ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, PointParam(8, 60));
    ::PostMessageW(hWnd, WM_LBUTTONUP, 0, PointParam(8, 60));
    scroll.TrackMouse(hWnd, CPoint(8, 60), &scroll.m_spi, FALSE);
    // Pressed at once; the tick finds the pointer outside; back inside sends again.
    const std::vector<Scroll> expected = {{SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(expected, scroll.m_scrolls);
}

// A press point, the moves that follow it and the reports expected up to the end of the scroll.
struct DragCase
{
    CPoint ptStart;
    BOOL bThumbJump;
    std::vector<CPoint> moves;
    std::vector<Scroll> expected;
};

TEST(CXTPScrollBaseTest, ThumbDragReportsChangedPositions)
{
    // Pointer 50 less the grab offset 4 puts the thumb's top at 46, position 45. The repeated
    // point reports nothing, and 51 gives 46.5, rounded to 47. At x 300 the pointer is too far
    // from the bar and the drag falls back to its starting position 0 until it returns.
    const DragCase cases[] = {
        // Grabbed 4 pixels into the thumb (16..24).
        {CPoint(8, 20),
         FALSE,
         {CPoint(8, 50), CPoint(8, 50), CPoint(8, 51), CPoint(300, 51), CPoint(8, 50)},
         {{SB_THUMBTRACK, 0},
          {SB_THUMBTRACK, 45},
          {SB_THUMBTRACK, 47},
          {SB_THUMBTRACK, 0},
          {SB_THUMBTRACK, 45},
          {SB_THUMBPOSITION, 45},
          {SB_ENDSCROLL, 0}}},
        // A page click with thumb jump: the thumb's middle goes to the pointer.
        {CPoint(8, 50), TRUE, {}, {{SB_THUMBTRACK, 0}, {SB_THUMBTRACK, 45}, {SB_THUMBPOSITION, 45}, {SB_ENDSCROLL, 0}}},
    };
    for (const DragCase& c : cases) {
        TestScroll scroll;
        scroll.CreateWindowAt(CPoint(300, 200));
        scroll.SetRange(0, 99, 10, 0);
        DrainMessages();
        const HWND hWnd = scroll.m_wnd.m_hWnd;
        // The whole drag is queued before TrackMouse runs. The release point (8, 50) maps to 45 in
        // both cases.
        for (CPoint pt : c.moves)
            ::PostMessageW(hWnd, WM_MOUSEMOVE, MK_LBUTTON, PointParam(pt.x, pt.y));
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, PointParam(8, 50));
        scroll.TrackMouse(hWnd, c.ptStart, &scroll.m_spi, c.bThumbJump);
        EXPECT_EQ(c.expected, scroll.m_scrolls) << c.bThumbJump;
        EXPECT_EQ(nullptr, scroll.m_spi.pSBTrack);
    }
}

TEST(CXTPScrollBaseTest, NoDragWithoutRoomForTheThumb)
{
    TestScroll scroll;
    scroll.CreateWindowAt(CPoint(300, 200));
    // The page covers the range, so the track length is 0. No button-up is posted either:
    // TrackMouse has to return at once, as a wait for the release would hang the test.
    scroll.SetRange(0, 9, 10, 0);
    scroll.TrackMouse(scroll.m_wnd.m_hWnd, CPoint(8, 50), &scroll.m_spi, FALSE);
    EXPECT_TRUE(scroll.m_scrolls.empty());
    EXPECT_NE(scroll.m_wnd.m_hWnd, ::GetCapture());
}
