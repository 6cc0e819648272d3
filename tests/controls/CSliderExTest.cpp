/*
 * Drives the slider control with mouse, keyboard and typed input, and compares its value with the
 * WM_HSCROLL notifications it posts. A drag posts TB_THUMBTRACK for changes and closes with
 * TB_ENDTRACK, a key posts its own single code, and a typed number posts only TB_ENDTRACK. Setting
 * the value from code posts nothing in these tests, so they use SetValue freely to prepare a case.
 * Label text and painted pixels are checked last.
 */
#include <gtest/gtest.h>

#include "controls/CSliderEx.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// A slider 212 x 30 over a trackbar, range 0..99: 200 usable pixels, 2 per value.
class CSliderExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before Create so that the control starts out with the range the tests count on.
        m_slider.m_nMax = 99;
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 222, 40), &m_host, 300));
        m_slider.UpdateWindow();
        // Drops whatever was posted during creation, so that a test sees only its own
        // notifications.
        TakePosted(WM_HSCROLL);
    }
    // Takes the notifications out of the queue, so the next call reports only what came later.
    std::vector<Notification> Posted() { return TakeNotifications(WM_HSCROLL, m_slider); }
    void Send(UINT message, int x, int y = 20) { m_slider.SendMessage(message, 0, MAKELPARAM(x, y)); }
    // The edit box for typed values is the slider's only child window; null means that it is not
    // open.
    HWND Editor() const { return ::GetWindow(m_slider.m_hWnd, GW_CHILD); }

    CTestHost m_host;
    CSliderEx m_slider;
};

TEST_F(CSliderExTest, PositionsFromPoints)
{
    struct Case
    {
        // The value is (x - 6) / 2 rounded down, with a margin of 6 at both ends: 7 still gives 0,
        // 8 gives 1 and 205 gives 99. Points outside are clamped.
        int x, expected;
    } cases[] = {{6, 0}, {7, 0}, {8, 1}, {106, 50}, {205, 99}, {300, 99}, {-40, 0}};
    for (const Case& c : cases) {
        // Starts from a different value, so that the click has to change it.
        m_slider.SetValue(c.expected == 50 ? 0 : 50);
        Send(WM_LBUTTONDOWN, c.x);
        Send(WM_LBUTTONUP, c.x);
        EXPECT_EQ(m_slider.GetValue(), c.expected) << c.x;
    }
}

TEST_F(CSliderExTest, DragNotifiesTrackingThenTheEnd)
{
    m_slider.SetValue(0);
    Send(WM_LBUTTONDOWN, 106);
    EXPECT_EQ(::GetCapture(), m_slider.m_hWnd);
    EXPECT_EQ(m_slider.m_nPressGlow, 120);
    Send(WM_MOUSEMOVE, 106); // no change: nothing
    Send(WM_MOUSEMOVE, 126);
    Send(WM_LBUTTONUP, 126);
    EXPECT_EQ(::GetCapture(), nullptr);
    // x 106 is (106 - 6) / 2 = 50 and x 126 is 60. The release at 126 adds no tracking code,
    // because the value is already there.
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_THUMBTRACK, 50}, {TB_THUMBTRACK, 60}, {TB_ENDTRACK, 60}}));

    // A click on the value's own position notifies nothing.
    Send(WM_LBUTTONDOWN, 126);
    Send(WM_LBUTTONUP, 126);
    EXPECT_TRUE(Posted().empty());

    // Past the right end the position is the maximum + 1, so every move there notifies again.
    Send(WM_LBUTTONDOWN, 400);
    Send(WM_MOUSEMOVE, 401);
    Send(WM_LBUTTONUP, 402);
    // Press, move and release each find position 100 against a stored 99 and track once; then
    // comes the end.
    EXPECT_EQ(Posted(), (std::vector<Notification>{
                            {TB_THUMBTRACK, 99}, {TB_THUMBTRACK, 99}, {TB_THUMBTRACK, 99}, {TB_ENDTRACK, 99}}));
}

TEST_F(CSliderExTest, KeysStepAndWrapAround)
{
    struct Case
    {
        // Steps wrap modulo the 100 values of the range: 3 - 10 = -7 becomes 93, and 95 + 10 = 105
        // becomes 5.
        int start;
        UINT key;
        int expected, code;
    } cases[] = {
        {0, VK_LEFT, 99, TB_LINEUP},  {5, VK_UP, 4, TB_LINEUP},     {99, VK_RIGHT, 0, TB_LINEDOWN},
        {5, VK_DOWN, 6, TB_LINEDOWN}, {3, VK_PRIOR, 93, TB_PAGEUP}, {95, VK_NEXT, 5, TB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        m_slider.SetValue(c.start);
        m_slider.SendMessage(WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(m_slider.GetValue(), c.expected) << c.start << " " << c.key;
        EXPECT_EQ(Posted(), (std::vector<Notification>{{c.code, c.expected}})) << c.start << " " << c.key;
    }
    m_slider.m_nLineSize = 250; // a step wider than the range still lands inside it
    m_slider.SetValue(10);
    m_slider.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    // 10 - 250 = -240, and adding 100 three times gives 60.
    EXPECT_EQ(m_slider.GetValue(), 60);
    m_slider.SendMessage(WM_KEYDOWN, VK_HOME, 0); // not a stepping key
    EXPECT_EQ(m_slider.GetValue(), 60);
    EXPECT_EQ(Posted(), (std::vector<Notification>{{TB_LINEUP, 60}}));
}

TEST_F(CSliderExTest, TypedValueEndsTheGestureOnlyWhenItChanges)
{
    m_slider.SetValue(42);
    struct Case
    {
        // The second "17" finds the value already set and stays silent; "300" is clamped to the
        // maximum.
        LPCTSTR text;
        int expected;
        bool notified;
    } cases[] = {{L"17", 17, true}, {L"17", 17, false}, {L"300", 99, true}};
    for (const Case& c : cases) {
        Send(WM_RBUTTONDOWN, 50);
        HWND hEdit = Editor();
        ASSERT_NE(hEdit, nullptr);
        CRect rect;
        ::GetWindowRect(hEdit, &rect);
        m_slider.ScreenToClient(&rect);
        // The editor covers the whole client area of the slider.
        EXPECT_EQ(rect, CRect(0, 0, 212, 30));
        ::SetWindowTextW(hEdit, c.text);
        m_host.SetFocus(); // the editor reports its text when it loses the focus
        const auto posted = Posted();
        EXPECT_EQ(m_slider.GetValue(), c.expected) << c.text;
        const std::vector<Notification> expected =
            c.notified ? std::vector<Notification>{{TB_ENDTRACK, c.expected}} : std::vector<Notification>{};
        EXPECT_EQ(posted, expected) << c.text;
        PumpPending();
        // Looked for only after the pending messages have run; it must be gone before the next
        // right click opens a new one.
        EXPECT_EQ(Editor(), nullptr);
    }
}

TEST_F(CSliderExTest, LabelFormats)
{
    m_slider.m_bShowLabel = 1;
    struct Case
    {
        // Normally the label is (value - offset) / divisor: (50 - 10) / 4 gives 10, 45 / 4 = 11.25
        // reads "11", but 1 / 2 reads "0.5". A centred label counts from 50 and leaves the divisor
        // out, so 30 gives -20 and not -5. With the idle flag off, the dragging flag decides
        // whether the value shows.
        int value, offset;
        double divisor;
        BYTE centred, idle, dragging;
        LPCTSTR expected;
    } cases[] = {
        {50, 0, 1.0, 0, 1, 0, L"50"},  {50, 10, 1.0, 0, 1, 0, L"40"},  {50, 10, 4.0, 0, 1, 0, L"10"},
        {55, 10, 4.0, 0, 1, 0, L"11"}, {51, 50, 2.0, 0, 1, 0, L"0.5"}, {50, 0, 1.0, 1, 1, 0, L"0"},
        {30, 0, 4.0, 1, 1, 0, L"-20"}, {50, 0, 1.0, 0, 0, 0, L""},     {50, 0, 1.0, 0, 0, 1, L"50"},
    };
    for (const Case& c : cases) {
        m_slider.m_nValue = c.value;
        m_slider.m_nLabelOffset = c.offset;
        m_slider.m_dLabelDivisor = c.divisor;
        m_slider.m_bCentred = c.centred;
        m_slider.m_bLabelWhenIdle = c.idle;
        m_slider.m_bDragging = c.dragging;
        EXPECT_EQ(m_slider.GetLabelText(), CString(c.expected)) << c.value << " " << c.offset << " " << c.divisor;
    }
    // The last case leaves the flag set although no drag is under way.
    m_slider.m_bDragging = 0;
}

TEST_F(CSliderExTest, PaintsTrackBarThumbAndTicks)
{
    m_slider.SetValue(50); // thumb at x 106, y 25
    struct Case
    {
        // The track has one colour left of the thumb, at x 20, and another right of it, at x 180.
        // COLORREF keeps blue in the high byte, so 0xE79B52 is a blue.
        int x, y;
        COLORREF expected;
    } cases[] = {
        {20, 25, 0xE79B52},  {180, 24, 0x696969}, {6, 23, 0x808080}, {103, 22, 0xECE6E0},
        {100, 20, 0x19191C}, {106, 24, 0xA0A0A0}, {6, 19, 0x808080}, {105, 19, 0x808080},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPixel(m_slider, c.x, c.y), c.expected) << c.x << "," << c.y;

    // Disabled: no input, and a thumb box in the face colour.
    m_slider.EnableWindow(FALSE);
    EXPECT_EQ(WindowPixel(m_slider, 103, 22), ::GetSysColor(COLOR_BTNFACE));
    // Messages sent directly reach even a disabled window, so the control has to refuse them
    // itself; x 20 would otherwise set the value to 7.
    Send(WM_LBUTTONDOWN, 20);
    Send(WM_LBUTTONUP, 20);
    Send(WM_RBUTTONDOWN, 20);
    EXPECT_EQ(m_slider.GetValue(), 50);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(Posted().empty());
}

} // namespace
