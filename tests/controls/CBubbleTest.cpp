/*
 * Checks the size, place, roll-out and timing of a tip window that is created for real on a test
 * host. The fixture sends the timer messages by hand, so roll-out, hover delay and hiding advance
 * one step per call and no test has to wait. The pointer is really moved, because the bubble
 * compares its position with an earlier one to decide whether to show or hide.
 */
#include <gtest/gtest.h>

#include "controls/CBubble.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// The size a bubble takes for a text: its longer line measured in the shared font.
CSize ExpectedSize(LPCTSTR lpszLongerLine, int nLines)
{
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, CBubble::GetSharedFont());
    SIZE size = {};
    ::GetTextExtentPoint32W(hdc, lpszLongerLine, lstrlenW(lpszLongerLine), &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    // The 4 pixels are added once, not per line: with 1-pixel borders, a text 60 wide and 11 high
    // gives 66 x 15 on one line and 66 x 26 on two.
    return CSize(size.cx + 6 * ::GetSystemMetrics(SM_CXBORDER), nLines * size.cy + 4);
}

CRect WindowRect(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

class CBubbleTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_bubble.Create(&m_host)); }
    // The creation test has already destroyed its window when this runs, so the call must also
    // work on a bubble without one.
    void TearDown() override { m_bubble.DestroyWindow(); }
    // Sending instead of posting runs the handler before the call returns, so a check on the next
    // line sees its effect.
    void Tick(UINT_PTR nTimer) { m_bubble.SendMessage(WM_TIMER, nTimer); }

    CTestHost m_host;
    CBubble m_bubble;
};

} // namespace

TEST_F(CBubbleTest, CreationMakesTheSharedFontAndLineHeight)
{
    EXPECT_TRUE(m_bubble.IsCreated());
    EXPECT_EQ(m_bubble.GetStyle() & (WS_POPUP | WS_BORDER), static_cast<DWORD>(WS_POPUP | WS_BORDER));
    EXPECT_EQ(m_bubble.GetOwner()->m_hWnd, TestStage()); // a pop-up is owned by the top-level window
    ASSERT_NE(CBubble::GetSharedFont(), nullptr);
    LOGFONT lf = {};
    ::GetObjectW(CBubble::GetSharedFont(), sizeof(lf), &lf);
    // 8 * 96 / 72 is 10.67, rounded to 11. The positive sign asks for a cell height; a negative
    // one would mean the character height.
    EXPECT_EQ(lf.lfHeight, 11); // 8 points as a cell height at 96 pixels per inch
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, CBubble::GetSharedFont());
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_EQ(m_bubble.GetLineHeight(), tm.tmHeight + tm.tmExternalLeading + 6 * ::GetSystemMetrics(SM_CYBORDER));

    m_bubble.DestroyWindow();
    EXPECT_FALSE(m_bubble.IsCreated());
    m_bubble.Show(CPoint(10, 10), L"gone"); // does nothing without a window
    EXPECT_FALSE(m_bubble.IsShown());
}

TEST_F(CBubbleTest, OneAndTwoLinesGiveTheirSizes)
{
    struct Case
    {
        LPCTSTR text;
        LPCTSTR longer;
        int lines;
    } cases[] = {
        {L"Click to place", L"Click to place", 1},
        {L"Short\nA longer second line", L"A longer second line", 2},
        {L"A longer first line\nShort", L"A longer first line", 2},
    };
    for (const Case& c : cases) {
        m_bubble.Show(CPoint(50, 60), c.text);
        const CSize expected = ExpectedSize(c.longer, c.lines);
        // The bubble stays visible from case to case, so the later passes also check that a new
        // text resizes a tip that is already open.
        EXPECT_EQ(WindowRect(m_bubble), CRect(CPoint(50, 60), expected)) << c.lines;
        EXPECT_TRUE(m_bubble.IsWindowVisible());
        EXPECT_TRUE(m_bubble.IsShown());
    }
    EXPECT_EQ(WindowPixel(m_bubble, 1, 1), ::GetSysColor(COLOR_INFOBK));
}

TEST_F(CBubbleTest, PlacementStaysInsideTheDesktop)
{
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    const CSize size = ExpectedSize(L"Edge", 1);
    // At the far corner one pixel stays free: on a desktop 1024 wide, a bubble 30 wide starts at
    // 1024 - 30 - 1 = 993. A negative x gives the centre instead of the left edge, so -300 puts
    // the same bubble at 300 - 15 = 285.
    struct Case
    {
        CPoint point;
        CPoint expected;
    } cases[] = {
        {CPoint(desktop.right - 3, desktop.bottom - 3),
         CPoint(desktop.right - size.cx - 1, desktop.bottom - size.cy - 1)},
        {CPoint(40, -25), CPoint(40, 0)},
        {CPoint(-300, 10), CPoint(300 - size.cx / 2, 10)}, // a negative x centres the bubble
    };
    for (const Case& c : cases) {
        m_bubble.Show(c.point, L"Edge");
        EXPECT_EQ(WindowRect(m_bubble).TopLeft(), c.expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(CBubbleTest, RollOutGrowsThreePixelsATick)
{
    m_bubble.m_bRollOut = TRUE;
    m_bubble.Show(CPoint(20, 20), L"Rolling");
    const int nFull = ExpectedSize(L"Rolling", 1).cy;
    EXPECT_EQ(WindowRect(m_bubble).Height(), 1);
    Tick(CBubble::timerRollOut);
    EXPECT_EQ(WindowRect(m_bubble).Height(), 4);
    // Twenty more steps of 3 from a height of 4 would reach 64, far above one line in this font,
    // so the growth has to stop at the full height.
    for (int i = 0; i < 20; ++i)
        Tick(CBubble::timerRollOut);
    EXPECT_EQ(WindowRect(m_bubble).Height(), nFull);
    // Shown again while visible: no second roll-out.
    m_bubble.Show(CPoint(20, 20), L"Rolling");
    EXPECT_EQ(WindowRect(m_bubble).Height(), nFull);
}

TEST_F(CBubbleTest, PointerMovesAndTimeHideTheTip)
{
    const CPoint pointer(200, 200);
    ::SetCursorPos(pointer.x, pointer.y);
    m_bubble.ShowNow(L"Tip");
    ASSERT_TRUE(m_bubble.IsShown());
    // The tip opens 20 pixels below the pointer, at the same x.
    EXPECT_EQ(WindowRect(m_bubble).TopLeft(), CPoint(200, 220));
    ::SetCursorPos(pointer.x + 5, pointer.y - 5); // still inside the square
    Tick(CBubble::timerWatch);
    EXPECT_TRUE(m_bubble.IsShown());
    ::SetCursorPos(pointer.x + 6, pointer.y);
    // Six pixels along one axis is enough to leave the square, which reaches 5 to each side.
    Tick(CBubble::timerWatch);
    EXPECT_FALSE(m_bubble.IsShown());
    EXPECT_FALSE(m_bubble.IsArmed());
    EXPECT_FALSE(m_bubble.IsWindowVisible());

    ::SetCursorPos(pointer.x, pointer.y);
    m_bubble.ShowNow(L"Tip");
    for (int i = 0; i < 20; ++i)
        Tick(CBubble::timerWatch);
    EXPECT_TRUE(m_bubble.IsShown());
    Tick(CBubble::timerWatch); // the 21st tick
    EXPECT_FALSE(m_bubble.IsShown());
}

TEST_F(CBubbleTest, HoverShowsOnceUntilTheTextChanges)
{
    const CPoint pointer(150, 120);
    ::SetCursorPos(pointer.x, pointer.y);
    m_bubble.ShowAfterHover(L"Rectangle");
    EXPECT_TRUE(m_bubble.IsArmed());
    EXPECT_FALSE(m_bubble.IsShown());
    Tick(CBubble::timerHover);
    ASSERT_TRUE(m_bubble.IsShown());
    EXPECT_EQ(WindowRect(m_bubble).TopLeft(), CPoint(150, 140));

    ::SetCursorPos(pointer.x + 20, pointer.y);
    Tick(CBubble::timerWatch);
    EXPECT_FALSE(m_bubble.IsShown());
    m_bubble.ShowAfterHover(L"Rectangle"); // the same thing again
    // The bubble remembers the text it showed last, so asking again for the same one does not
    // start the delay.
    EXPECT_FALSE(m_bubble.IsArmed());
    m_bubble.ShowAfterHover(L"Ellipse");
    EXPECT_TRUE(m_bubble.IsArmed());
    ::SetCursorPos(pointer.x + 40, pointer.y); // moved away before the delay ran out
    // The pointer was at x = 170 when the delay began and is at 190 now, so this tick drops the
    // tip instead of showing it.
    Tick(CBubble::timerHover);
    EXPECT_FALSE(m_bubble.IsShown());
    EXPECT_FALSE(m_bubble.IsArmed());
}
