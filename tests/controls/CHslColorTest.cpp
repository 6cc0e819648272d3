/*
 * Checks the conversion between RGB and hue, saturation and lightness in both directions, and the
 * setters for single components. Hue is in degrees, the other two run from 0 to 1.
 */
#include <gtest/gtest.h>

#include "controls/CHslColor.h"

namespace {

TEST(CHslColorTest, RgbToHsl)
{
    // With green's formula yellow gives 120 - 60 = 60. For (255, 128, 0) red's formula gives 360 +
    // 60 * 128/255 = 390.12, which drops to 30.12.
    struct Case
    {
        COLORREF clr;
        float hue, saturation, lightness;
    } cases[] = {
        {RGB(255, 0, 0), 360.0f, 1.0f, 0.5f}, // a red hue of exactly 360 stays
        {RGB(0, 255, 0), 120.0f, 1.0f, 0.5f},         {RGB(0, 0, 255), 240.0f, 1.0f, 0.5f},
        {RGB(255, 255, 0), 60.0f, 1.0f, 0.5f}, // red and green tie: green's formula wins
        {RGB(255, 128, 0), 30.1176f, 1.0f, 0.5f}, // above 360 loses 360
        {RGB(100, 50, 200), 260.0f, 0.6f, 0.490196f}, {RGB(200, 220, 240), 210.0f, 0.571429f, 0.862745f},
        {RGB(128, 128, 128), 0.0f, 0.0f, 0.501961f},
    };
    for (const Case& c : cases) {
        CHslColor hsl(c.clr);
        EXPECT_NEAR(hsl.GetHue(), c.hue, 1e-3) << std::hex << c.clr;
        EXPECT_NEAR(hsl.GetSaturation(), c.saturation, 1e-5) << std::hex << c.clr;
        EXPECT_NEAR(hsl.GetLightness(), c.lightness, 1e-5) << std::hex << c.clr;
        EXPECT_EQ(hsl.GetRGB(), c.clr);
    }
}

TEST(CHslColorTest, HslToRgb)
{
    // Channels are cut to whole numbers. Hue 200, saturation 0.5 and lightness 0.25 give channel
    // limits of 0.125 and 0.375: red 31.9 becomes 31, green 74.4 becomes 74 and blue 95.6 becomes
    // 95.
    struct Case
    {
        float hue, saturation, lightness;
        COLORREF expected;
    } cases[] = {
        {0.0f, 1.0f, 0.5f, RGB(255, 0, 0)},
        {360.0f, 1.0f, 0.5f, RGB(255, 0, 0)},
        {180.0f, 1.0f, 0.5f, RGB(0, 255, 255)},
        {200.0f, 0.5f, 0.25f, RGB(31, 74, 95)},
        {30.0f, 1.0f, 0.75f, RGB(255, 191, 127)},
        {90.0f, 0.0f, 0.5f, RGB(127, 127, 127)}, // no saturation: grey, truncated
        {500.0f, 1.0f, 0.5f, RGB(255, 0, 0)}, // hues above 360 become 360
    };
    for (const Case& c : cases) {
        CHslColor hsl;
        hsl.SetHue(c.hue);
        hsl.SetSaturation(c.saturation);
        hsl.SetLightness(c.lightness);
        EXPECT_EQ(hsl.GetRGB(), c.expected) << c.hue << " " << c.saturation << " " << c.lightness;
    }
}

TEST(CHslColorTest, OneComponentChangesKeepTheOthers)
{
    CHslColor hsl(RGB(0, 0, 255));
    hsl.SetLightness(0.75f);
    // Lightness 0.75 lifts the low channels to 0.5, and 127.5 is cut to 127.
    EXPECT_EQ(hsl.GetRGB(), RGB(127, 127, 255));
    EXPECT_FLOAT_EQ(hsl.GetHue(), 240.0f);
    hsl.SetSaturation(0.0f);
    EXPECT_EQ(hsl.GetRGB(), RGB(191, 191, 191));
}

} // namespace
