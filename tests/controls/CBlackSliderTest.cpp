/*
 * Drives CBlackSlider with window messages and checks the position it ends up at, the
 * notifications it posts to its parent and the pixels it paints. SetRange picks range and style
 * together, and the style decides how an x coordinate becomes a value. Input is usually reported
 * as a step or track code with the new position, followed by TB_ENDTRACK, while SetValue posts
 * nothing. Posted returns what has arrived since its last call, so its place between the inputs
 * matters.
 */
#include <gtest/gtest.h>

#include "controls/CBlackSlider.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

const COLORREF kBackground = RGB(132, 137, 150);
const COLORREF kFrame = RGB(99, 105, 124);

// A dark slider 220 x 20 over a trackbar in a host window.
class CBlackSliderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 230, 30), &m_host, 100));
        TakePosted(WM_HSCROLL);
    }

    // The notifications posted to the host since the last call; all must carry the slider.
    std::vector<Notification> Posted() { return TakeNotifications(WM_HSCROLL, m_slider, &m_host); }

    void Press(int x, int y = 12) { m_slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Move(int x, int y = 12) { m_slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Release(int x, int y = 12) { m_slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void Key(UINT vk)
    {
        m_slider.SendMessage(WM_KEYDOWN, vk, 0);
        m_slider.SendMessage(WM_KEYUP, vk, 0);
    }
    void Wheel(short delta, CPoint ptScreen)
    {
        m_slider.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    CPoint Inside() const
    {
        CRect rect;
        m_slider.GetWindowRect(&rect);
        return rect.CenterPoint();
    }
    // The real 80 ms timer is replaced by ticks the test sends itself.
    void Ticks(int n)
    {
        ::KillTimer(m_slider.m_hWnd, CBlackSlider::timerEndTrack);
        for (int i = 0; i < n; ++i)
            m_slider.SendMessage(WM_TIMER, CBlackSlider::timerEndTrack);
    }

    CTestHost m_host;
    CBlackSlider m_slider;
};

} // namespace

TEST_F(CBlackSliderTest, DragPostsTrackingWithThePositionAndEndsOnRelease)
{
    m_slider.SetRange(0, 100, CBlackSlider::styleBar);
    m_slider.SetValue(0);
    // Usable width 201 over 101 values, thumb half-width 10, one added.
    Press(110);
    // (110 - 10) * 101 / 201 = 49.8 + 0.4 = 50.2, cut to 50, plus one makes 51. In the same way x
    // 60 gives 25 + 1 = 26.
    EXPECT_EQ(m_slider.GetPosition(), 51);
    Move(60);
    EXPECT_EQ(m_slider.GetPosition(), 26);
    Move(60);
    Release(60);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 51}, {TB_THUMBTRACK, 26}, {TB_ENDTRACK, 26}}));
    EXPECT_EQ(m_slider.GetDragState(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(::GetFocus(), m_slider.m_hWnd);

    // A click that lands on the current value changes nothing and reports nothing.
    Press(110);
    Release(110);
    Press(110);
    Release(110);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 51}, {TB_ENDTRACK, 51}}));
}

TEST_F(CBlackSliderTest, RelativeDragMovesFromWhereTheValueWas)
{
    m_slider.SetRange(0, 100, CBlackSlider::styleBar);
    m_slider.m_bRelative = TRUE;
    m_slider.SetValue(50);
    Press(100); // a press alone changes nothing
    EXPECT_EQ(m_slider.GetPosition(), 50);
    Move(144); // 101 values over 221 pixels, 44 pixels to the right
    // 44 * 101 / 221 = 20.1, so the value goes from 50 to 70. The move to 56 lies 44 pixels left
    // of the press and gives 50 - 20 = 30.
    EXPECT_EQ(m_slider.GetPosition(), 70);
    Move(56);
    EXPECT_EQ(m_slider.GetPosition(), 30);
    Release(56);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 70}, {TB_THUMBTRACK, 30}, {TB_ENDTRACK, 30}}));
}

TEST_F(CBlackSliderTest, BlocksTakeTheValueUnderThePointWithoutTheThumbOffset)
{
    m_slider.SetRange(0, 9, CBlackSlider::styleBlocks);
    m_slider.SetValue(0);
    // 100 * 10 / 221 = 4.5, cut to 4. The bar's formula would give 90 * 10 / 201, cut to 4, plus
    // one, so the result tells the two apart.
    Press(100); // 221 pixels over 10 values
    Release(100);
    EXPECT_EQ(m_slider.GetPosition(), 4);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 4}, {TB_ENDTRACK, 4}}));
}

TEST_F(CBlackSliderTest, TickPressSnapsToTheTickAndReleasesTheCapture)
{
    m_slider.SetRange(0, 100, CBlackSlider::styleBar);
    m_slider.SetValue(10);
    m_slider.m_arrTicks.Add(50);
    // On the bar the same x would give 51, so the 50 shows that the tick took precedence over the
    // position under the pointer.
    Press(110, 3); // tick 50 is hit from x 108 to 111
    EXPECT_EQ(m_slider.GetPosition(), 50);
    Release(110, 3);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 50}, {TB_ENDTRACK, 50}}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(CBlackSliderTest, WheelStepsAtOnceAndEndsAfterElevenQuietTicks)
{
    m_slider.SetRange(0, 100, CBlackSlider::styleBar);
    m_slider.SetValue(50);
    // A positive delta, the wheel turned away from the user, lowers the value by one. No button
    // release follows a wheel step, so the end code has to come from the timer.
    Wheel(120, Inside());
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 49}}));
    Ticks(5);
    EXPECT_EQ(m_slider.GetEndTrackTicks(), 5);
    Wheel(-120, Inside()); // a second step restarts the count
    EXPECT_EQ(m_slider.GetEndTrackTicks(), 0);
    // Five earlier ticks plus these ten would exceed eleven, so the missing end code shows that
    // the count did start again.
    Ticks(10);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 50}}));
    Ticks(1);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 50}}));
    EXPECT_EQ(m_slider.GetEndTrackTicks(), 0);

    // Outside the window the wheel only hands the focus to the parent.
    m_slider.SetFocus();
    Wheel(120, CPoint(1000, 1000));
    EXPECT_EQ(m_slider.GetPosition(), 50);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(::GetFocus(), m_host.m_hWnd);

    // A disabled slider ignores the wheel.
    m_slider.m_bEnabled = FALSE;
    Wheel(120, Inside());
    EXPECT_EQ(m_slider.GetPosition(), 50);
}

TEST_F(CBlackSliderTest, KeysStepAndWrapAroundTheValues)
{
    // The range holds ten values, and a step past either end goes on from the other: page up from
    // 1 is 1 - 4 + 10 = 7, page down from 8 is 8 + 4 - 10 = 2. Up and left lower the value, down
    // and right raise it.
    m_slider.SetRange(0, 9, CBlackSlider::styleBar);
    m_slider.SetPageSize(4);
    m_slider.SetLineSize(1);
    struct Case
    {
        int from;
        UINT vk;
        int to;
        int code;
    } cases[] = {
        {9, VK_RIGHT, 0, TB_LINEDOWN}, {0, VK_LEFT, 9, TB_LINEUP},  {4, VK_UP, 3, TB_LINEUP},
        {4, VK_DOWN, 5, TB_LINEDOWN},  {1, VK_PRIOR, 7, TB_PAGEUP}, {8, VK_NEXT, 2, TB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        m_slider.SetValue(c.from);
        Key(c.vk);
        EXPECT_EQ(m_slider.GetPosition(), c.to) << c.vk;
        EXPECT_EQ(Posted(), (std::vector<Notification>{{c.code, c.to}, {TB_ENDTRACK, c.to}})) << c.vk;
    }
    m_slider.SetValue(5);
    Key(VK_HOME);
    Key(VK_END);
    EXPECT_EQ(m_slider.GetPosition(), 5);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(CBlackSliderTest, UndefinedRangesNeitherDivideByZeroNorLoop)
{
    m_slider.SetRange(5, 2, CBlackSlider::styleBar); // empty
    // A wrap made by adding the range size again and again would take very many rounds with a page
    // this large. With the minimum above the maximum, the position has to stay at 5 throughout.
    m_slider.SetPageSize(1000000);
    Key(VK_PRIOR);
    Key(VK_RIGHT);
    Press(50);
    Release(50);
    Wheel(120, Inside());
    EXPECT_EQ(m_slider.GetPosition(), 5);

    m_slider.SetRange(0, 3, CBlackSlider::stylePaged); // narrower than six
    m_slider.SetValue(2);
    EXPECT_EQ(m_slider.GetPage(), 1);
    Press(40);
    Release(40);
    Press(200); // the page selector
    Release(200);
    m_slider.UpdateWindow();

    m_slider.SetRange(0, 2000000000, CBlackSlider::styleBlocks); // far more values than pixels
    // The range comes close to the largest int, 2147483647, so a value multiplied by a pixel width
    // no longer fits in 32 bits.
    m_slider.SetValue(1000000000);
    m_slider.UpdateWindow();
    TakePosted(WM_HSCROLL);
}

TEST_F(CBlackSliderTest, PagedStyleKeepsPagesOfASixthAndItsSelectorMovesWithinThePage)
{
    m_slider.SetRange(0, 60, CBlackSlider::stylePaged);
    struct Case
    {
        int value;
        // The expected pages follow value * 6 / 61 without remainder: 10 gives 60 / 61 = 0, 11
        // gives 66 / 61 = 1 and 60 gives 360 / 61 = 5. Dividing by 60 would put 10 on page 1 and
        // 60 on a seventh page.
        int page;
    } cases[] = {{0, 0}, {10, 0}, {11, 1}, {25, 2}, {30, 2}, {59, 5}, {60, 5}};
    for (const Case& c : cases) {
        m_slider.SetValue(c.value);
        EXPECT_EQ(m_slider.GetPage(), c.page) << c.value;
    }
    m_slider.SetValue(25);
    // Cell 3 of the selector: right of 170, cells of 50/6 pixels from 172.
    Press(201);
    // (201 - 172) / 8.33 = 3.5, so cell 3. The value keeps its place within the page and moves on
    // by ten, from 25 to 35.
    EXPECT_EQ(m_slider.GetPage(), 3);
    EXPECT_EQ(m_slider.GetPosition(), 35);
    Release(201);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 35}, {TB_THUMBTRACK, 35}, {TB_ENDTRACK, 35}}));
}

TEST_F(CBlackSliderTest, StepperLabelsValuesAndWrapAround)
{
    m_slider.SetRange(0, 0, CBlackSlider::styleStepper);
    m_slider.AddTickLabel(L"30 FPS", 30);
    m_slider.AddTickLabel(L"25 FPS", 25);
    m_slider.AddTickLabel(L"24 FPS", -1); // a negative value stands for the index
    EXPECT_EQ(m_slider.GetMax(), 2);
    m_slider.SetValue(25);
    EXPECT_EQ(m_slider.GetPosition(), 1);
    EXPECT_EQ(m_slider.GetValue(), 25);
    m_slider.SetValue(2);
    EXPECT_EQ(m_slider.GetValue(), 2);
    m_slider.SetValue(99); // no label carries it: the first label
    EXPECT_EQ(m_slider.GetPosition(), 0);
    EXPECT_EQ(m_slider.GetValue(), 30);

    EXPECT_EQ(m_slider.GetTickLabel(1), CString(L"25 FPS"));
    EXPECT_EQ(m_slider.GetTickLabel(3), CString());
    EXPECT_EQ(m_slider.GetTickLabel(-1), CString());
    m_slider.SetTickLabel(L"x", 7);
    m_slider.SetTickLabel(L"25", 1);
    EXPECT_EQ(m_slider.GetTickLabel(1), CString(L"25"));

    // Hovering marks the arrow under the pointer until the pointer leaves.
    Move(210);
    EXPECT_EQ(m_slider.GetDragState(), 2);
    m_slider.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(m_slider.GetDragState(), 0);

    // The left square (20 pixels) steps down, the right one up, wrapping at the ends.
    m_slider.m_bStepNotify = TRUE;
    Press(5);
    EXPECT_EQ(m_slider.GetDragState(), 1);
    Release(5);
    EXPECT_EQ(m_slider.GetPosition(), 2);
    Press(215);
    Release(215);
    EXPECT_EQ(m_slider.GetPosition(), 0);
    EXPECT_EQ(m_slider.GetValue(), 30);
    Press(100); // between the arrows nothing is pressed
    EXPECT_NE(::GetCapture(), m_slider.m_hWnd);
    // Releasing an arrow does not end the tracking; eleven quiet ticks do, as with the wheel, so
    // two steps share one end code. The list carries positions, not label values: 0 is reported
    // where GetValue gives 30.
    Ticks(11);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 2}, {TB_THUMBTRACK, 0}, {TB_ENDTRACK, 0}}));
}

TEST_F(CBlackSliderTest, ZonesReportWhichOneWasPushed)
{
    m_slider.SetRange(0, 2, CBlackSlider::styleZones);
    m_slider.AddTickLabel(L"#FF8000", 0);
    m_slider.AddTickLabel(L"Copy", 1);
    m_slider.AddTickLabel(L"Paste", 2);
    // No label carries 5, so position 0 is chosen. In this style the position then names the zone
    // pushed last: 1 for left, 2 for right.
    m_slider.SetValue(5);
    EXPECT_EQ(m_slider.GetPosition(), 0);
    m_slider.UpdateWindow(); // the zones are measured when painted
    ASSERT_GT(m_slider.GetLeftZoneWidth(), 0);
    ASSERT_GT(m_slider.GetRightZoneWidth(), 0);
    Press(2);
    EXPECT_EQ(WindowPixel(m_slider, m_slider.GetLeftZoneWidth() + 2, 1), RGB(255, 150, 150));
    Release(2);
    EXPECT_EQ(m_slider.GetPosition(), 1);
    Press(218);
    Release(218);
    EXPECT_EQ(m_slider.GetPosition(), 2);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_ENDTRACK, 1}, {TB_ENDTRACK, 2}}));
}

TEST_F(CBlackSliderTest, BuddyShowsTheValueWithFactorOffsetAndDecimals)
{
    CWnd buddy;
    ASSERT_TRUE(buddy.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 40, 100, 60), &m_host, 101));
    m_slider.SetRange(0, 255, CBlackSlider::styleBar);
    m_slider.m_pBuddy = &buddy;
    m_slider.m_nTextOffset = 5;
    m_slider.m_dTextFactor = 0.5;
    m_slider.SetValue(40);
    CString text;
    buddy.GetWindowText(text);
    // The offset is taken off before the factor applies: (40 - 5) * 0.5 = 17.5. Without decimals
    // the fraction is dropped, not rounded up.
    EXPECT_EQ(text, CString(L"17"));
    m_slider.m_bDecimalText = TRUE;
    m_slider.SetValue(40);
    buddy.GetWindowText(text);
    EXPECT_EQ(text, CString(L"17.50"));
    // The buddy is a local and is destroyed before the slider, which belongs to the fixture, so
    // the pointer must not outlive it.
    m_slider.m_pBuddy = nullptr;
}

TEST_F(CBlackSliderTest, BarPixels)
{
    m_slider.SetRange(0, 100, CBlackSlider::styleBar);
    m_slider.SetValue(100);
    struct Case
    {
        int x, y;
        COLORREF expected;
    } enabled[] = {
        {100, 2, kBackground},         {100, 10, RGB(61, 66, 78)},    {100, 11, RGB(86, 152, 223)},
        {100, 14, RGB(185, 188, 200)}, {100, 15, kBackground},        {201, 7, kBackground},
        {205, 7, RGB(28, 25, 25)},     {202, 12, RGB(224, 230, 236)}, {207, 10, kFrame},
    };
    for (const Case& c : enabled)
        EXPECT_EQ(WindowPixel(m_slider, c.x, c.y), c.expected) << c.x << "," << c.y;

    m_slider.m_bEnabled = FALSE;
    // Value 0 moves the thumb to the left end: x 100 is now on the unfilled part, and x 10 is one
    // thumb half-width in from the edge.
    m_slider.SetValue(0);
    EXPECT_EQ(WindowPixel(m_slider, 100, 12), RGB(128, 135, 151));
    EXPECT_EQ(WindowPixel(m_slider, 100, 10), RGB(112, 117, 130));
    EXPECT_EQ(WindowPixel(m_slider, 10, 12), RGB(112, 117, 130));
}

TEST_F(CBlackSliderTest, StepperAndBlockPixels)
{
    m_slider.SetRange(0, 0, CBlackSlider::styleStepper);
    m_slider.AddTickLabel(L"A", 0);
    m_slider.SetValue(0);
    EXPECT_EQ(WindowPixel(m_slider, 100, 0), kFrame);
    // The arrow widens to the right around row 10: one pixel at x 9, rows 9 to 11 at x 10, rows 8
    // to 12 at x 11.
    EXPECT_EQ(WindowPixel(m_slider, 9, 10), RGB(0, 0, 0)); // left arrow's point
    EXPECT_EQ(WindowPixel(m_slider, 11, 8), RGB(0, 0, 0)); // its column of five
    EXPECT_EQ(WindowPixel(m_slider, 10, 9), RGB(0, 0, 0)); // its column of three
    EXPECT_NE(WindowPixel(m_slider, 9, 9), RGB(0, 0, 0)); // nothing beyond the point

    m_slider.SetRange(0, 9, CBlackSlider::styleBlocks);
    m_slider.SetValue(4);
    // Blocks are 221 / 10 = 22.1 pixels wide, so block 4 runs from about 88 to 110 and block 5
    // from there to 132.
    EXPECT_EQ(WindowPixel(m_slider, 100, 18), RGB(86, 152, 233)); // block 4, filled
    EXPECT_EQ(WindowPixel(m_slider, 120, 18), kBackground); // block 5, empty
    EXPECT_EQ(WindowPixel(m_slider, 108, 18), kFrame); // block 4's right frame
}
