/*
 * Checks how a progress bar derives its shades from one base colour and where it paints them. The
 * first test compares the colour fields after SetColor without creating a window. The second
 * creates the bar in a host window, sets range and position, and reads single pixels from the
 * filled part, its right end and the empty rest.
 */
#include <gtest/gtest.h>

#include "controls/CMacProgressCtrl.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// Halfway from the shadow to the dark shadow, rounding down, per channel.
BYTE Mid(int shadow, int dark)
{
    // Integer division cuts towards zero, so a falling channel needs its own branch to round down.
    // From 160 to 105 diff is -55, (1 + 55) / 2 = 28 and the result is 132, where diff / 2 would
    // give 133.
    const int diff = dark - shadow;
    return static_cast<BYTE>(shadow + (diff >= 0 ? diff / 2 : -((1 - diff) / 2)));
}

} // namespace

TEST(CMacProgressCtrlTest, ShadesStepBy51FromTheBase)
{
    CMacProgressCtrl bar;
    EXPECT_EQ(bar.GetColor(), ::GetSysColor(COLOR_HIGHLIGHT));
    bar.SetColor(RGB(100, 150, 220));
    // Each step adds or takes 51 per channel and stops at 0 and 255: blue 220 + 51 = 271 becomes
    // 255, and red 100 - 102 in m_clrDark2 becomes 0.
    EXPECT_EQ(bar.m_clrLight1, RGB(151, 201, 255));
    EXPECT_EQ(bar.m_clrLight2, RGB(202, 252, 255));
    EXPECT_EQ(bar.m_clrLight3, RGB(253, 255, 255));
    EXPECT_EQ(bar.m_clrDark1, RGB(49, 99, 169));
    EXPECT_EQ(bar.m_clrDark2, RGB(0, 48, 118));
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
    EXPECT_EQ(bar.m_clrMidShadow, RGB(Mid(GetRValue(shadow), GetRValue(dark)), Mid(GetGValue(shadow), GetGValue(dark)),
                                      Mid(GetBValue(shadow), GetBValue(dark))));
}

TEST(CMacProgressCtrlTest, TubeIsShadedLineByLine)
{
    CTestHost host;
    CMacProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 30), &host, 1003));
    bar.SetColor(RGB(100, 150, 220));
    bar.SetRange(0, 100);
    bar.SetPos(0);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(WindowPixel(bar, 0, 10), face); // nothing filled at the lower limit
    EXPECT_EQ(WindowPixel(bar, 100, 10), face);

    bar.SetPos(50); // R = 100 of a 200 x 20 client
    struct Case
    {
        // The points at x = 50 go down through the rows of the tube. Those at y = 10 go across it:
        // the base colour at the left edge, two dark columns at 98 and 99, two shadow columns just
        // past the fill, then the plain face.
        int x, y;
        COLORREF expected;
    } cases[] = {
        {50, 0, bar.m_clrDark1},   {50, 1, bar.m_clrBase},        {50, 2, bar.m_clrLight1},
        {50, 3, bar.m_clrLight2},  {50, 10, bar.m_clrLight3},     {50, 15, bar.m_clrLight2},
        {50, 16, bar.m_clrLight1}, {50, 17, bar.m_clrBase},       {50, 18, bar.m_clrDark1},
        {50, 19, bar.m_clrDark2},  {0, 10, bar.m_clrBase},        {98, 10, bar.m_clrDark1},
        {99, 10, bar.m_clrDark2},  {100, 10, bar.m_clrMidShadow}, {101, 10, ::GetSysColor(COLOR_BTNSHADOW)},
        {150, 10, face},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPixel(bar, c.x, c.y), c.expected) << c.x << "," << c.y;
    bar.DestroyWindow();
}
