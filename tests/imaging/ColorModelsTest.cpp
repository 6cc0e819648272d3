/*
 * Checks both conversions between RGB and HSV against fixed values, then chains them over a grid
 * of colours. Hue is in degrees from 0 to 359 and the other values run from 0 to 255. Each
 * function fills the caller's array and returns its address, which lets the calls be nested.
 */
#include <gtest/gtest.h>

#include "imaging/ColorModels.h"

TEST(ColorModels, RGBtoHSVCases)
{
    // Results are truncated: 255, 0, 128 has hue 360 - 60 x 128 / 255 = 329.9, giving 329, and
    // 200, 100, 100 has saturation 255 x 100 / 200 = 127.5, giving 127. Greys have no hue and
    // report 0.
    struct Case
    {
        int r, g, b, h, s, v;
    } cases[] = {
        {255, 128, 0, 30, 255, 255},  {0, 0, 0, 0, 0, 0},         {255, 0, 128, 329, 255, 255},
        {0, 255, 0, 120, 255, 255},   {0, 0, 255, 240, 255, 255}, {100, 100, 100, 0, 0, 100},
        {200, 100, 100, 0, 127, 200}, {255, 0, 1, 359, 255, 255},
    };
    for (const Case& c : cases) {
        const int rgb[3] = {c.r, c.g, c.b};
        int hsv[3] = {-1, -1, -1};
        EXPECT_EQ(hsv, RGBtoHSV(rgb, hsv));
        EXPECT_EQ(c.h, hsv[0]) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(c.s, hsv[1]) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(c.v, hsv[2]) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColorModels, HSVtoRGBCases)
{
    struct Case
    {
        int h, s, v, r, g, b;
    } cases[] = {
        {0, 0, 200, 200, 200, 200},   {120, 255, 255, 0, 255, 0},  {240, 255, 255, 0, 0, 255},
        {0, 255, 255, 255, 0, 0},     {30, 255, 255, 255, 127, 0}, {300, 255, 255, 255, 0, 255},
        {180, 255, 255, 0, 255, 255}, {60, 255, 255, 255, 255, 0},
    };
    for (const Case& c : cases) {
        const int hsv[3] = {c.h, c.s, c.v};
        int rgb[3] = {-1, -1, -1};
        EXPECT_EQ(rgb, HSVtoRGB(hsv, rgb));
        EXPECT_EQ(c.r, rgb[0]) << c.h << "," << c.s << "," << c.v;
        EXPECT_EQ(c.g, rgb[1]) << c.h << "," << c.s << "," << c.v;
        EXPECT_EQ(c.b, rgb[2]) << c.h << "," << c.s << "," << c.v;
    }
}

TEST(ColorModels, RoundTripStaysClose)
{
    // Truncation on both ways loses at most a few levels per channel.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 51) {
                const int rgb[3] = {r, g, b};
                int hsv[3];
                int back[3];
                HSVtoRGB(RGBtoHSV(rgb, hsv), back);
                // One lost degree of hue alone can move a channel by 255 / 60 = 4.25 levels, hence
                // a tolerance of 6.
                for (int k = 0; k < 3; ++k)
                    ASSERT_NEAR(rgb[k], back[k], 6) << r << "," << g << "," << b;
            }
        }
    }
}
