/*
 * Checks a Laplacian pyramid, which splits a picture into detail levels and a small remainder.
 * Building shrinks the picture step by step and keeps at each level the difference from the
 * expanded next one; the last level holds the shrunken picture itself. Collapsing adds the levels
 * back from the small end, after which level 0 can be written to pixels. The static enhance calls
 * run the whole path with a factor on the detail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CLaplacePyramid.h"

namespace {
std::vector<BYTE> NoisePixels(int width, int height, int bytesPerPixel, unsigned seed)
{
    std::vector<BYTE> p(static_cast<size_t>(width) * height * bytesPerPixel);
    for (BYTE& b : p) {
        seed = seed * 1103515245u + 12345u;
        // Takes higher bits of the seed, since the low bits of such a generator repeat after short
        // periods.
        b = static_cast<BYTE>(seed >> 23);
    }
    return p;
}

// 3 x 3 picture, every row 0, 64, 128 in all three channels.
std::vector<BYTE> Ramp24()
{
    std::vector<BYTE> p(3 * 3 * 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                p[(y * 3 + x) * 3 + c] = static_cast<BYTE>(64 * x);
    return p;
}
} // namespace

// Halving goes on while both sides are at least 3 and the limit allows it. A side of 10 runs 10,
// 5, 3, 2, which makes 4 levels, and 9 x 500 stops as early because of its short side.
TEST(CLaplacePyramidTest, LevelCounts)
{
    struct Case
    {
        int width;
        int height;
        int maxLevels;
        int levels;
    };
    const Case cases[] = {{10, 10, 10, 4}, {1000, 600, 10, 10}, {1000, 600, 3, 3}, {2, 5, 10, 1},
                          {3, 3, 10, 2},   {5, 3, 1, 1},        {1, 1, 10, 1},     {9, 500, 10, 4}};
    for (const Case& c : cases) {
        const std::vector<BYTE> pixels(static_cast<size_t>(c.width) * c.height * 4, 9);
        CLaplacePyramid pyramid;
        pyramid.BuildFrom32(pixels.data(), c.width, c.height, c.maxLevels);
        EXPECT_EQ(c.levels, pyramid.GetLevelCount()) << c.width << "x" << c.height;
        EXPECT_EQ(c.width, pyramid.GetWidth());
        EXPECT_EQ(c.height, pyramid.GetHeight());
        EXPECT_EQ(nullptr, pyramid.GetLevelData(c.levels));
        EXPECT_NE(nullptr, pyramid.GetLevelData(c.levels - 1));
    }
}

// The next size is (n + 1) / 2, so 5 becomes 3 and 6 also becomes 3.
TEST(CLaplacePyramidTest, LevelSizesRoundUp)
{
    struct Case
    {
        int width;
        int height;
        int nextWidth;
        int nextHeight;
    };
    const Case cases[] = {{5, 3, 3, 2}, {6, 4, 3, 2}, {10, 10, 5, 5}};
    for (const Case& c : cases) {
        const std::vector<BYTE> pixels = NoisePixels(c.width, c.height, 3, 1);
        CLaplacePyramid pyramid;
        pyramid.BuildFrom24(pixels.data(), c.width, c.height, 2);
        // Starting at -1 proves that both outputs are written, also by the query for an absent
        // level, which must give 0.
        int w = -1;
        int h = -1;
        pyramid.GetLevelSize(1, w, h);
        EXPECT_EQ(c.nextWidth, w);
        EXPECT_EQ(c.nextHeight, h);
        pyramid.GetLevelSize(2, w, h);
        EXPECT_EQ(0, w);
        EXPECT_EQ(0, h);
    }
}

// Reduce of the ramp: (11 x 0 + 4 x 64 + 128) x 16 / 256 = 24 and
// (0 + 4 x 64 + 11 x 128) x 16 / 256 = 104. Expanding 24, 104 back gives
// 248 / 7 = 35, 64 and 648 / 7 = 92, so the detail row is -35, 0, 36.
TEST(CLaplacePyramidTest, HandWorkedRamp)
{
    const std::vector<BYTE> pixels = Ramp24();
    CLaplacePyramid pyramid;
    pyramid.BuildFrom24(pixels.data(), 3, 3, 10);
    ASSERT_EQ(2, pyramid.GetLevelCount());
    const short detail[3] = {-35, 0, 36};
    const short* level0 = pyramid.GetLevelData(0);
    const short* level1 = pyramid.GetLevelData(1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(detail[x], level0[(y * 3 + x) * 3 + c]) << x << "," << y;
    const short low[2] = {24, 104};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(low[x], level1[(y * 2 + x) * 3 + c]);
}

// An even size leaves the last output sample beyond the last coarse one, with nothing to its right
// to mix in. At the near corner the weights are 6 and 1 each way, so the divisor is 7 x 7 = 49.
TEST(CLaplacePyramidTest, BorderRulesOfExpand)
{
    // 6 x 4 onto 3 x 2: output (5, 3) repeats the last coarse sample, and
    // (0, 0) is (6 (6 s00 + s10) + (6 s01 + s11)) / 49.
    const std::vector<BYTE> pixels = NoisePixels(6, 4, 3, 5);
    CLaplacePyramid pyramid;
    pyramid.BuildFrom24(pixels.data(), 6, 4, 2);
    const short* detail = pyramid.GetLevelData(0);
    const short* low = pyramid.GetLevelData(1);
    for (int c = 0; c < 3; ++c) {
        auto s = [&](int x, int y) { return static_cast<int>(low[(y * 3 + x) * 3 + c]); };
        const int corner = (6 * (6 * s(0, 0) + s(1, 0)) + (6 * s(0, 1) + s(1, 1))) / 49;
        EXPECT_EQ(pixels[c] - corner, detail[c]);
        const size_t last = (3 * 6 + 5) * 3 + c;
        EXPECT_EQ(pixels[last] - s(2, 1), detail[last]);
    }
}

// Any position whose weights do not add up to their divisor would leave detail in a flat picture.
// Odd and even sizes are both needed, as their far borders differ.
TEST(CLaplacePyramidTest, ConstantPictureHasNoDetail)
{
    const int sizes[][2] = {{10, 10}, {7, 5}, {6, 4}, {33, 17}};
    for (const auto& size : sizes) {
        const std::vector<BYTE> pixels(static_cast<size_t>(size[0]) * size[1] * 3, 173);
        CLaplacePyramid pyramid;
        pyramid.BuildFrom24(pixels.data(), size[0], size[1], 10);
        const int n = pyramid.GetLevelCount();
        for (int k = 0; k < n; ++k) {
            int w = 0;
            int h = 0;
            pyramid.GetLevelSize(k, w, h);
            const short* data = pyramid.GetLevelData(k);
            // The last level carries the shrunken picture and so keeps the value 173; the others
            // carry differences.
            const short expected = k == n - 1 ? 173 : 0;
            for (int i = 0; i < w * h * 3; ++i)
                ASSERT_EQ(expected, data[i]) << size[0] << "x" << size[1] << " level " << k << " sample " << i;
        }
    }
}

// Exact equality is possible despite the rounded divisions, because collapsing adds the same
// rounded expansion that building subtracted. Sizes 1 x 1 and 2 x 2 have a single level and no
// detail.
TEST(CLaplacePyramidTest, RoundTripWithGainOneReturnsTheInput)
{
    const int sizes[][2] = {{1, 1}, {2, 2}, {3, 3}, {5, 3}, {6, 4}, {17, 9}, {64, 31}};
    for (const auto& size : sizes) {
        const int w = size[0];
        const int h = size[1];
        const std::vector<BYTE> source32 = NoisePixels(w, h, 4, 11);
        std::vector<BYTE> pixels32 = source32;
        CLaplacePyramid::EnhanceDetail32(pixels32.data(), w, h, 10, 1.0);
        EXPECT_EQ(source32, pixels32) << w << "x" << h;

        const std::vector<BYTE> source24 = NoisePixels(w, h, 3, 12);
        std::vector<BYTE> pixels24 = source24;
        CLaplacePyramid::EnhanceDetail24(pixels24.data(), w, h, 8, 1.0);
        EXPECT_EQ(source24, pixels24) << w << "x" << h;
    }
}

// The three sums are -35, held at 0, then 64, and 72 + 92 = 164.
TEST(CLaplacePyramidTest, DetailBoostOfTheRamp)
{
    // 2 x (-35, 0, 36) + (35, 64, 92), clamped.
    std::vector<BYTE> pixels = Ramp24();
    CLaplacePyramid::EnhanceDetail24(pixels.data(), 3, 3, 10, 2.0);
    const BYTE expected[3] = {0, 64, 164};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(expected[x], pixels[(y * 3 + x) * 3 + c]);
}

// The single level is the remainder, and the factor reaches it too: 200 x 1.5 = 300 is held at
// 255. Alpha keeps its 7.
TEST(CLaplacePyramidTest, TinyPictureIsScaledItself)
{
    // A side of 2 builds one level, so the factor applies to the pixels.
    BYTE pixels[2 * 2 * 4] = {100, 200, 10, 7, 100, 200, 10, 7, 100, 200, 10, 7, 100, 200, 10, 7};
    CLaplacePyramid::EnhanceDetail32(pixels, 2, 2, 10, 1.5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(150, pixels[i * 4 + 0]);
        EXPECT_EQ(255, pixels[i * 4 + 1]);
        EXPECT_EQ(15, pixels[i * 4 + 2]);
        EXPECT_EQ(7, pixels[i * 4 + 3]);
    }
}

// Levels are stored as short, and 36 x 5000 = 180000 is far outside that type. Wrapped to 16 bits
// it would be -16608 and turn the bright column black. The middle column has zero detail and keeps
// 64 under any factor.
TEST(CLaplacePyramidTest, HugeBoostSaturatesInsteadOfWrapping)
{
    std::vector<BYTE> pixels = Ramp24();
    CLaplacePyramid::EnhanceDetail24(pixels.data(), 3, 3, 10, 5000.0);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(0, pixels[(y * 3 + 0) * 3]);
        EXPECT_EQ(64, pixels[(y * 3 + 1) * 3]);
        EXPECT_EQ(255, pixels[(y * 3 + 2) * 3]);
    }
}

// A buffer of another size must stay as it was, even where it is larger than the pyramid, as 6 x 5
// is here.
TEST(CLaplacePyramidTest, WriteBackNeedsTheSameSize)
{
    const std::vector<BYTE> source = NoisePixels(6, 4, 4, 3);
    CLaplacePyramid pyramid;
    pyramid.BuildFrom32(source.data(), 6, 4, 10);
    // Level 0 holds detail until the pyramid is collapsed, so this has to come before writing
    // back.
    pyramid.Collapse();
    std::vector<BYTE> other(6 * 5 * 4, 1);
    pyramid.WriteLevel0To32(other.data(), 6, 5);
    EXPECT_EQ(std::vector<BYTE>(6 * 5 * 4, 1), other);
    std::vector<BYTE> same(6 * 4 * 4, 1);
    pyramid.WriteLevel0To32(same.data(), 6, 4);
    // Every fourth byte still has the 1 of the target buffer: alpha is not written.
    for (size_t i = 0; i < same.size(); ++i)
        EXPECT_EQ(i % 4 == 3 ? 1 : source[i], same[i]) << i;
}

// Each call must cope with a pyramid that has no levels, before any build and after a build from
// an empty picture.
TEST(CLaplacePyramidTest, EmptyPyramidAndEmptyPictures)
{
    CLaplacePyramid pyramid;
    EXPECT_EQ(0, pyramid.GetWidth());
    EXPECT_EQ(0, pyramid.GetHeight());
    EXPECT_EQ(nullptr, pyramid.GetLevelData(0));
    pyramid.Collapse();

    pyramid.BuildFrom32(nullptr, 0, 0, 10);
    EXPECT_EQ(0, pyramid.GetWidth());
    pyramid.Collapse();
    pyramid.WriteLevel0To32(nullptr, 0, 0);
    pyramid.FreeLevels();
    EXPECT_EQ(0, pyramid.GetLevelCount());

    CIntImage plane;
    // A negative side makes Create return 0 and leaves no data, so callers can test the result.
    // The later call names no channel count and gets 3.
    EXPECT_EQ(0, plane.Create(-1, 4));
    EXPECT_EQ(nullptr, plane.GetData());
    EXPECT_EQ(1, plane.Create(2, 3));
    EXPECT_EQ(2, plane.GetWidth());
    EXPECT_EQ(3, plane.GetChannels());
}
