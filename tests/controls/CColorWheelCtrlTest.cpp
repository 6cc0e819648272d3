/*
 * Checks a hue ring with a saturation and value square inside it, first as plain colour
 * arithmetic, then as a live child window. The fixture tests create the wheel on a host, set a
 * colour and read back painted pixels, marker points and drag state. Mouse input is sent, so its
 * effect can be read on the next line, while the end of a drag is posted and has to be taken from
 * the queue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "controls/CColorWheelCtrl.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

struct Hsv
{
    int h, s, v;
};

} // namespace

TEST(CColorWheelCtrlTest, Conversions)
{
    // Channels are cut, not rounded: hue 30 puts green at 127.5, which gives 127. For (90, 128,
    // 200) blue is 200 * (1 - 128/255) = 99.6, so 99, and red is 200 * (1 - 0.5 * 128/255) =
    // 149.8, so 149.
    struct Case
    {
        Hsv hsv;
        COLORREF clr;
    } cases[] = {
        {{0, 255, 255}, RGB(255, 0, 0)},     {{60, 255, 255}, RGB(255, 255, 0)},  {{120, 255, 255}, RGB(0, 255, 0)},
        {{180, 255, 255}, RGB(0, 255, 255)}, {{240, 255, 255}, RGB(0, 0, 255)},   {{300, 255, 255}, RGB(255, 0, 255)},
        {{30, 255, 255}, RGB(255, 127, 0)},  {{90, 128, 200}, RGB(149, 200, 99)}, {{0, 0, 128}, RGB(128, 128, 128)},
        {{0, 0, 0}, RGB(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CColorWheelCtrl::HsvToColor(c.hsv.h, c.hsv.s, c.hsv.v), c.clr) << c.hsv.h;

    // The way back cuts too. (100, 50, 25) has a spread of 75: hue 60 * 25/75 = 20, saturation 255
    // * 75/100 = 191.25, so 191. (255, 0, 128) gives 360 - 30.12 = 329.88, so 329. A grey has no
    // hue and reports 0.
    struct Back
    {
        COLORREF clr;
        Hsv hsv;
    } back[] = {
        {RGB(255, 0, 0), {0, 255, 255}},     {RGB(0, 255, 255), {180, 255, 255}}, {RGB(128, 128, 128), {0, 0, 128}},
        {RGB(255, 0, 128), {329, 255, 255}}, {RGB(100, 50, 25), {20, 191, 100}},  {RGB(0, 0, 0), {0, 0, 0}},
    };
    for (const Back& c : back) {
        Hsv hsv{};
        CColorWheelCtrl::ColorToHsv(c.clr, hsv.h, hsv.s, hsv.v);
        EXPECT_EQ(hsv.h, c.hsv.h) << std::hex << c.clr;
        EXPECT_EQ(hsv.s, c.hsv.s) << std::hex << c.clr;
        EXPECT_EQ(hsv.v, c.hsv.v) << std::hex << c.clr;
    }
}

// A wheel over a 200 x 260 host: the wheel is 200 across, centred at (100, 100).
class CColorWheelWindowTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_wheel.Create(&m_host)); }

    // Declared before the wheel, so the parent is built first and destroyed last.
    CTestHost m_host{200, 260};
    CColorWheelCtrl m_wheel;
};

TEST_F(CColorWheelWindowTest, RingHuesFollowTheScreenAngle)
{
    m_wheel.SetColor(RGB(255, 0, 0));
    EXPECT_EQ(m_wheel.m_nWheelSize, 200);
    const double r = (m_wheel.m_nInnerRadius + m_wheel.m_nOuterRadius) / 2.0;
    for (int angle : {0, 45, 90, 180, 270, 315}) {
        const double a = angle * std::numbers::pi / 180.0;
        // Screen y grows downwards, so the hue rises clockwise: 90 lies straight below the centre.
        const COLORREF clr = WindowPixel(m_wheel, 100 + static_cast<int>(std::lround(r * std::cos(a))),
                                         100 + static_cast<int>(std::lround(r * std::sin(a))));
        int h = 0, s = 0, v = 0;
        CColorWheelCtrl::ColorToHsv(clr, h, s, v);
        // Hue wraps at 360, so 359 against 0 counts as a difference of 1.
        const int diff = std::abs(h - angle);
        EXPECT_LE(std::min(diff, 360 - diff), 6) << angle << " " << std::hex << clr;
        EXPECT_GE(s, 230) << angle;
    }
    // Outside the ring and in the middle of the square.
    EXPECT_EQ(WindowPixel(m_wheel, 2, 2), RGB(240, 240, 240));
    const CRect sq = m_wheel.GetSquareRect();
    // Offsets run up to size - 1 but are divided by the size, so even this corner pixel stays just
    // short of full saturation and value.
    EXPECT_EQ(
        WindowPixel(m_wheel, sq.right - 1, sq.top),
        CColorWheelCtrl::HsvToColor(0, 255 * (sq.Width() - 1) / sq.Width(), 255 * (sq.Height() - 1) / sq.Height()));
}

TEST_F(CColorWheelWindowTest, MarkersFollowTheColour)
{
    m_wheel.SetColor(RGB(255, 0, 0));
    const CRect sq = m_wheel.GetSquareRect();
    EXPECT_EQ(sq.left, 100 - sq.Width() / 2);
    EXPECT_EQ(sq.top, 100 - sq.Height() / 2);
    EXPECT_EQ(m_wheel.m_ptSquareMarker, CPoint(sq.right, sq.top));
    EXPECT_EQ(m_wheel.m_ptRingMarker, CPoint(100 + m_wheel.m_nRingMarkerRadius + 1, 100));

    m_wheel.SetColor(RGB(0, 0, 255)); // hue 240: up and to the left
    const double a = 240 * std::numbers::pi / 180.0;
    const int r = m_wheel.m_nRingMarkerRadius + 1;
    // The casts cut the offsets toward zero, so a rounded marker position could differ by a pixel.
    EXPECT_EQ(m_wheel.m_ptRingMarker,
              CPoint(100 + static_cast<int>(std::cos(a) * r), 100 + static_cast<int>(std::sin(a) * r)));

    m_wheel.SetColor(RGB(128, 128, 128)); // no saturation: the left edge
    EXPECT_EQ(m_wheel.m_nHue, 0);
    EXPECT_EQ(m_wheel.m_nSaturation, 0);
    // Value falls from top to bottom, so 128 sits 255 - 128 = 127 steps down.
    EXPECT_EQ(m_wheel.m_ptSquareMarker, CPoint(sq.left, sq.top + static_cast<int>(127 / 255.0 * sq.Height())));
}

TEST_F(CColorWheelWindowTest, DragsInTheSquareClampAndEndWithOneNotification)
{
    m_wheel.SetColor(RGB(255, 0, 0));
    const CRect sq = m_wheel.GetSquareRect();
    // Drops notifications from the setup, so that the count after the release covers this drag
    // alone.
    TakePosted(WM_VSCROLL);
    m_wheel.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(sq.left + 2, sq.top + 2));
    EXPECT_EQ(m_wheel.m_nDragMode, 1);
    m_wheel.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(sq.right + 40, sq.bottom + 40));
    EXPECT_EQ(m_wheel.m_nSaturation, 255);
    EXPECT_EQ(m_wheel.m_nValue, 0);
    m_wheel.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(sq.left - 30, sq.top - 30));
    EXPECT_EQ(m_wheel.m_nSaturation, 0);
    EXPECT_EQ(m_wheel.m_nValue, 255);
    EXPECT_TRUE(TakePosted(WM_VSCROLL).empty());
    m_wheel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(sq.left - 30, sq.top - 30));
    const std::vector<MSG> posted = TakePosted(WM_VSCROLL);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(TB_ENDTRACK));
    EXPECT_EQ(reinterpret_cast<HWND>(posted[0].lParam), m_wheel.m_hWnd);
    // Saturation 0 and value 255 make white whatever the hue.
    EXPECT_EQ(m_wheel.m_clrColor, RGB(255, 255, 255));
    EXPECT_EQ(m_wheel.m_nDragMode, 0);
}
