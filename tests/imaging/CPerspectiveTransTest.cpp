/*
 * Warps small patterned pictures onto four corners and checks which source pixel lands where, and
 * what is cleared outside the quadrilateral. The corners are fractions of the width and height,
 * passed as x, y pairs in the order top left, top right, bottom left, bottom right. Pixels are
 * stored bottom row first but masks top row first, so the picture helper hides the difference
 * behind image coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/CPerspectiveTrans.h"

namespace {

// A width x height picture in the 32-bit layout (bottom row first) whose
// bytes tell their pixel apart, with a top-down mask of its own pattern.
struct WarpPicture
{
    // The largest picture here is 40 x 40, so x * 5 reaches 195 and 100 + x reaches 139 without
    // wrapping. Alpha is 255 and the mask is at least 100, so neither can be mistaken for a
    // cleared pixel.
    WarpPicture(int width, int height)
        : width(width), height(height), bits(static_cast<size_t>(width) * height * 4),
          mask(static_cast<size_t>(width) * height)
    {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                BYTE* p = Pixel(x, y);
                p[0] = static_cast<BYTE>(x * 5);
                p[1] = static_cast<BYTE>(y * 5);
                p[2] = static_cast<BYTE>(x + y);
                p[3] = 255;
                mask[static_cast<size_t>(y) * width + x] = static_cast<BYTE>(100 + x);
            }
        }
    }
    // Pixel at image column x, image row y (counted from the top).
    BYTE* Pixel(int x, int y) { return bits.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4; }
    BYTE Mask(int x, int y) const { return mask[static_cast<size_t>(y) * width + x]; }

    int width, height;
    std::vector<BYTE> bits;
    std::vector<BYTE> mask;
};

// Pixels outside the warped shape are white with zero alpha, not all zero bytes.
bool IsClear(const BYTE* p)
{
    return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 0;
}

} // namespace

TEST(CPerspectiveTrans, IdentityCornersCopyExactly)
{
    WarpPicture src(9, 7);
    WarpPicture dst(9, 7);
    // The constructor gives both pictures the same pattern, so without zeroing the destination the
    // comparison would pass even if nothing were copied.
    std::fill(dst.bits.begin(), dst.bits.end(), 0);
    std::fill(dst.mask.begin(), dst.mask.end(), 0);
    CPerspectiveTrans warp;
    warp.Warp(src.mask.data(), dst.mask.data(), src.bits.data(), dst.bits.data(), 9, 7, 0, 0, 1, 0, 0, 1, 1, 1);
    EXPECT_EQ(src.bits, dst.bits);
    EXPECT_EQ(src.mask, dst.mask);
    EXPECT_TRUE(CPerspectiveTrans().ValidateCorners(9, 7, 0, 0, 1, 0, 0, 1, 1, 1));
}

TEST(CPerspectiveTrans, MirroredCornersAreRefusedAndSampledNearest)
{
    const int w = 8;
    const int h = 4;
    CPerspectiveTrans check;
    // The first set swaps left and right, the second top and bottom. Validation refuses both, yet
    // the warp below still runs with the first.
    EXPECT_FALSE(check.ValidateCorners(w, h, 1, 0, 0, 0, 1, 1, 0, 1));
    EXPECT_FALSE(check.ValidateCorners(w, h, 0, 1, 1, 1, 0, 0, 1, 0));

    WarpPicture src(w, h);
    WarpPicture dst(w, h);
    CPerspectiveTrans warp;
    warp.Warp(src.mask.data(), dst.mask.data(), src.bits.data(), dst.bits.data(), w, h, 1, 0, 0, 0, 1, 1, 0, 1);
    for (int y = 0; y < h; ++y) {
        // Column x reads source column w - x, so column 0 would need column 8, one past the last,
        // and is cleared. Column 1 takes column 7.
        EXPECT_TRUE(IsClear(dst.Pixel(0, y)));
        EXPECT_EQ(0, dst.Mask(0, y));
        for (int x = 1; x < w; ++x) {
            EXPECT_EQ(0, std::memcmp(dst.Pixel(x, y), src.Pixel(w - x, y), 4)) << x << "," << y;
            EXPECT_EQ(src.Mask(w - x, y), dst.Mask(x, y));
        }
    }
}

TEST(CPerspectiveTrans, HalfWidthStretchesAndClearsTheRest)
{
    const int w = 8;
    const int h = 4;
    WarpPicture src(w, h);
    WarpPicture dst(w, h);
    CPerspectiveTrans warp;
    warp.Warp(src.mask.data(), dst.mask.data(), src.bits.data(), dst.bits.data(), w, h, 0, 0, 0.5f, 0, 0, 1, 0.5f, 1);
    for (int y = 0; y < h; ++y) {
        // u = 2x: whole source pixels, so bilinear sampling gives them exactly.
        for (int x = 0; x < w / 2; ++x) {
            EXPECT_EQ(0, std::memcmp(dst.Pixel(x, y), src.Pixel(2 * x, y), 4)) << x << "," << y;
            EXPECT_EQ(src.Mask(2 * x, y), dst.Mask(x, y));
        }
        // The destination began with the full pattern, so these columns are clear only if the warp
        // overwrites what lies outside the shape.
        for (int x = w / 2; x < w; ++x) {
            EXPECT_TRUE(IsClear(dst.Pixel(x, y))) << x << "," << y;
            EXPECT_EQ(0, dst.Mask(x, y));
        }
    }
}

TEST(CPerspectiveTrans, WithoutSourceMaskTheDestinationMaskStays)
{
    WarpPicture src(6, 6);
    WarpPicture dst(6, 6);
    std::vector<BYTE> before = dst.mask;
    CPerspectiveTrans warp;
    warp.Warp(nullptr, dst.mask.data(), src.bits.data(), dst.bits.data(), 6, 6, 0, 0, 0.5f, 0, 0, 1, 0.5f, 1);
    EXPECT_EQ(before, dst.mask);
    // Column 5 is outside the half-width shape, so its pixel is cleared although its mask byte
    // keeps the old value.
    EXPECT_TRUE(IsClear(dst.Pixel(5, 2)));
}

TEST(CPerspectiveTrans, TrapezoidKeepsItsEdgesStraight)
{
    // The top edge shrinks to the middle half; the left side runs from
    // (10, 0) to (0, 40) and the right one from (30, 0) to (40, 40), so at
    // row 20 they are at x = 5 and x = 35.
    const int w = 40;
    const int h = 40;
    // Byte 0 grows by 5 a column and is 100 at column 20, so the tolerance of 3 used for the
    // middle column is less than one column's step.
    WarpPicture src(w, h);
    WarpPicture dst(w, h);
    CPerspectiveTrans warp;
    EXPECT_TRUE(warp.ValidateCorners(w, h, 0.25f, 0, 0.75f, 0, 0, 1, 1, 1));
    warp.Warp(src.mask.data(), dst.mask.data(), src.bits.data(), dst.bits.data(), w, h, 0.25f, 0, 0.75f, 0, 0, 1, 1, 1);
    struct Case
    {
        // The points lie just either side of the slanted edges: at row 20, x = 3 is outside and 7
        // inside the left edge at 5. At row 0 the shape spans 10 to 30, so 28 is inside and 31
        // outside.
        int x, y;
        bool clear;
    } cases[] = {{3, 20, true},  {7, 20, false},  {8, 0, true},   {12, 0, false}, {33, 20, false},
                 {37, 20, true}, {20, 39, false}, {1, 39, false}, {28, 0, false}, {31, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.clear, IsClear(dst.Pixel(c.x, c.y))) << c.x << "," << c.y;
    // The middle column comes from the middle column of the source.
    for (int y = 0; y < h; y += 5)
        EXPECT_NEAR(100, static_cast<int>(dst.Pixel(20, y)[0]), 3) << y;
}

TEST(CPerspectiveTrans, CornersOnOneLineStayWithinTheBuffers)
{
    WarpPicture src(5, 5);
    WarpPicture dst(5, 5);
    CPerspectiveTrans warp;
    // All four corners have y = 0, so the shape has no area and all 25 pixels must come out clear.
    warp.Warp(src.mask.data(), dst.mask.data(), src.bits.data(), dst.bits.data(), 5, 5, 0, 0, 1, 0, 0, 0, 1, 0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x)
            EXPECT_TRUE(IsClear(dst.Pixel(x, y)));
    }
}
