/*
 * Checks rotation at two levels: the shear rotator, which takes degrees and returns a buffer to be
 * released with FreeBuffer, and RotateImageBuffer, which takes radians and returns a global block
 * that TakeBlock copies and frees. Quarter turns given in degrees must move pixels without
 * changing them. Other angles are checked by output size, by the sum of alpha, which shows that no
 * coverage is lost, and by the colour of the corners that the turned picture leaves uncovered.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <vector>

#include "imaging/CRotateByShearRGB.h"
#include "imaging/RotateImageBuffer.h"

namespace {

// Copies a rotated block out and frees it.
std::vector<BYTE> TakeBlock(HGLOBAL block)
{
    std::vector<BYTE> out(GlobalSize(block));
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
    std::copy(p, p + out.size(), out.begin());
    GlobalUnlock(block);
    GlobalFree(block);
    return out;
}

// Pixel values that tell every position apart: 0xAAxxyyFF-like.
std::vector<UINT32> NumberedPixels(int w, int h)
{
    // Pixel (2, 1) becomes 0xFF100201. Values stay distinct as long as y is below 256.
    std::vector<UINT32> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * w + x] = 0xFF000000u | (x << 8) | y | 0x00100000u;
    return px;
}

// Slightly less than pi / 180, so 90 of these fall just short of a quarter turn.
const double kCallerDegree = 3.1415926535 / 180.0;

} // namespace

TEST(CRotateByShear, QuarterTurnsAreExactPermutations)
{
    struct Case
    {
        double degrees;
        int outW, outH;
        // Where source pixel (x, y) lands, for a 3 x 2 source.
        int (*destX)(int x, int y);
        int (*destY)(int x, int y);
    };
    // 270 and -90 degrees are the same turn and share one mapping. Source pixel (2, 1) lands at
    // column 1 - 1 = 0, row 2, which is index 2 * 2 + 0 = 4 of the 2-wide result.
    const Case cases[] = {
        {270, 2, 3, [](int, int y) { return 1 - y; }, [](int x, int) { return x; }},
        {-90, 2, 3, [](int, int y) { return 1 - y; }, [](int x, int) { return x; }},
        {180, 3, 2, [](int x, int) { return 2 - x; }, [](int, int y) { return 1 - y; }},
    };
    const std::vector<UINT32> src = NumberedPixels(3, 2);
    for (const Case& c : cases) {
        CRotateByShearRGB rotator;
        SIZE out = {};
        UINT32* result = rotator.Rotate(src.data(), SIZE{3, 2}, c.degrees, &out, 0);
        ASSERT_NE(nullptr, result);
        ASSERT_EQ(c.outW, out.cx) << c.degrees;
        ASSERT_EQ(c.outH, out.cy) << c.degrees;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(src[y * 3 + x], result[c.destY(x, y) * out.cx + c.destX(x, y)]) << c.degrees;
        rotator.FreeBuffer(result, out);
    }
}

// Width is 50 * sin 30 + 100 * cos 30 = 111.6, cut to 111 plus 1; height is 100 * sin 30 + 50 *
// cos 30 = 93.3, giving 94.
TEST(CRotateByShear, ShearSizesOfThirtyDegrees)
{
    std::vector<UINT32> src(100 * 50, 0xFF336699u);
    CRotateByShearRGB rotator;
    SIZE out = {};
    UINT32* result = rotator.Rotate(src.data(), SIZE{100, 50}, 30, &out, 0x336699u);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(112, out.cx);
    EXPECT_EQ(94, out.cy);
    rotator.FreeBuffer(result, out);
}

TEST(CRotateByShear, AbortingProgressGivesNothing)
{
    std::vector<UINT32> src(20 * 10, 0xFFFFFFFFu);
    // Returning false from the callback stops the work, here at the first report of 50 percent or
    // more. The result is then null, so there is nothing to free.
    CRotateByShearRGB rotator([](BYTE percent) { return percent < 50; });
    SIZE out = {};
    EXPECT_EQ(nullptr, rotator.Rotate(src.data(), SIZE{20, 10}, 100, &out, 0));
}

TEST(RotateImageBuffer, ZeroAngleCopies)
{
    const std::vector<UINT32> src = NumberedPixels(4, 3);
    int w = 0, h = 0;
    HGLOBAL block =
        RotateImageBuffer(reinterpret_cast<const BYTE*>(src.data()), 4, 3, 4, nullptr, 0, 0.0, 0, &w, &h, 0);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(4, w);
    EXPECT_EQ(3, h);
    const std::vector<BYTE> out = TakeBlock(block);
    ASSERT_EQ(src.size() * 4, out.size());
    EXPECT_EQ(0, memcmp(src.data(), out.data(), out.size()));
}

// The angle is just under a right angle, so the output size is cut to a whole number and raised by
// one: 4 x 6 becomes 5 x 7. The pixels go through the shears instead of being copied as a plain
// quarter turn.
TEST(RotateImageBuffer, CallersNinetyDegreesGrowsByOnePixel)
{
    // 6 x 4 opaque, first pixel blue-ish, the rest grey.
    std::vector<UINT32> src(6 * 4, 0xFF808080u);
    // In memory the bytes are C0, 00, 00, FF, so the corner check below looks for 0xC0 in the
    // first byte.
    src[0] = 0xFF0000C0u;
    int w = 0, h = 0;
    HGLOBAL block = RotateImageBuffer(reinterpret_cast<const BYTE*>(src.data()), 6, 4, 4, nullptr, 0,
                                      90 * kCallerDegree, 0, &w, &h, 0);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(5, w);
    EXPECT_EQ(7, h);
    const std::vector<BYTE> out = TakeBlock(block);
    ASSERT_EQ(static_cast<size_t>(w) * h * 4, out.size());
    // Corners: transparent, in the first pixel's colour.
    const size_t corners[] = {0, static_cast<size_t>(w - 1), static_cast<size_t>(w) * (h - 1),
                              static_cast<size_t>(w) * h - 1};
    int transparentCorners = 0;
    for (size_t c : corners) {
        if (out[c * 4 + 3] == 0) {
            ++transparentCorners;
            EXPECT_EQ(0xC0, out[c * 4]);
            EXPECT_EQ(0, out[c * 4 + 1]);
        }
    }
    EXPECT_GE(transparentCorners, 2);
    // Coverage is kept: the alpha sum is that of 24 opaque pixels.
    long long alpha = 0;
    for (size_t i = 3; i < out.size(); i += 4)
        alpha += out[i];
    // 24 * 255 = 6120, with no tolerance.
    EXPECT_EQ(24 * 255, alpha);
}

TEST(RotateImageBuffer, OddAngleKeepsCoverageAndFadesCorners)
{
    const int W = 40, H = 30;
    std::vector<UINT32> src(W * H, 0xFF204060u);
    int w = 0, h = 0;
    HGLOBAL block = RotateImageBuffer(reinterpret_cast<const BYTE*>(src.data()), W, H, 4, nullptr, 0,
                                      -17 * kCallerDegree, 0, &w, &h, 0);
    ASSERT_NE(nullptr, block);
    // The size does not depend on the direction of the turn, so the positive angle serves. Height
    // is 40 * sin 17 + 30 * cos 17 = 40.4, giving 41; width is 30 * sin 17 + 40 * cos 17 = 47.02,
    // giving 48.
    const double r = 17 * 3.141592653589793 / 180.0;
    const int h2 = static_cast<int>(W * std::sin(r) + H * std::cos(r)) + 1;
    const int w3 = static_cast<int>(H * std::sin(r) + W * std::cos(r)) + 1;
    EXPECT_EQ(w3, w);
    EXPECT_EQ(h2, h);
    const std::vector<BYTE> out = TakeBlock(block);
    long long alpha = 0;
    for (size_t i = 3; i < out.size(); i += 4)
        alpha += out[i];
    // Coverage is kept up to the fractions that the shears push off the edges.
    EXPECT_NEAR(static_cast<double>(W) * H * 255, static_cast<double>(alpha), W * H * 255 * 0.002);
    // Corners are fully transparent but still carry the source colour, stored as 60, 40, 20, so
    // partly covered edge pixels have no foreign colour beside them.
    for (size_t c : {size_t(0), size_t(w - 1), size_t(w) * (h - 1), size_t(w) * h - 1}) {
        EXPECT_EQ(0, out[c * 4 + 3]);
        EXPECT_EQ(0x60, out[c * 4]);
        EXPECT_EQ(0x40, out[c * 4 + 1]);
        EXPECT_EQ(0x20, out[c * 4 + 2]);
    }
    // The middle stays opaque in the source colour.
    const BYTE* mid = out.data() + (static_cast<size_t>(h / 2) * w + w / 2) * 4;
    EXPECT_EQ(255, mid[3]);
    EXPECT_NEAR(0x60, mid[0], 1);
}

// Without an alpha byte the uncovered corners need a real colour, here white from a colour value
// of -1. The angle of 0.5 is in radians, about 28.6 degrees, and the black source makes the
// corners stand out.
TEST(RotateImageBuffer, ThreeBytePixelsGetWhiteCorners)
{
    const int W = 20, H = 10;
    std::vector<BYTE> src(W * H * 3, 0);
    int w = 0, h = 0;
    HGLOBAL block = RotateImageBuffer(src.data(), W, H, 3, nullptr, 0, 0.5, static_cast<COLORREF>(-1), &w, &h, 0);
    ASSERT_NE(nullptr, block);
    EXPECT_GT(w, W);
    EXPECT_GT(h, H);
    const std::vector<BYTE> out = TakeBlock(block);
    // Rows are packed: three bytes a pixel with no padding, even when the new width is not a
    // multiple of four.
    ASSERT_EQ(static_cast<size_t>(w) * h * 3, out.size());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(255, out[k]);
        EXPECT_EQ(255, out[out.size() - 3 + k]);
    }
    const BYTE* mid = out.data() + (static_cast<size_t>(h / 2) * w + w / 2) * 3;
    EXPECT_EQ(0, mid[0]);
}

// Each call has one bad argument, in turn a null picture, a width of 0 and an angle that is not a
// number.
TEST(RotateImageBuffer, BadInputGivesNull)
{
    BYTE px[4] = {};
    int w = 0, h = 0;
    EXPECT_EQ(nullptr, RotateImageBuffer(nullptr, 1, 1, 4, nullptr, 0, 1.0, 0, &w, &h, 0));
    EXPECT_EQ(nullptr, RotateImageBuffer(px, 0, 1, 4, nullptr, 0, 1.0, 0, &w, &h, 0));
    EXPECT_EQ(nullptr, RotateImageBuffer(px, 1, 1, 4, nullptr, 0, NAN, 0, &w, &h, 0));
}
