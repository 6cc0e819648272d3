/*
 * Checks growing and shrinking an alpha channel by a disc. WithAlpha and AlphaOf convert between
 * one byte a pixel and 32-bit pixels, so the tests state alpha values alone. Fixed results cover
 * the disc profile and small bitmaps, and DiscReference recomputes both operations by brute force
 * for pseudo-random alpha. The operations work in place, so pixels are built anew for each
 * independent run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging/CAlphaProcess.h"

namespace {

// Alpha bytes of a w x h 32-bit buffer, given as one byte a pixel.
std::vector<BYTE> WithAlpha(const std::vector<BYTE>& alpha)
{
    std::vector<BYTE> pixels(alpha.size() * 4, 0x11);
    for (size_t i = 0; i < alpha.size(); ++i)
        pixels[i * 4 + 3] = alpha[i];
    return pixels;
}

std::vector<BYTE> AlphaOf(const std::vector<BYTE>& pixels)
{
    std::vector<BYTE> alpha(pixels.size() / 4);
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = pixels[i * 4 + 3];
    return alpha;
}

// The disc extreme taken the slow way, over every offset of the disc.
std::vector<BYTE> DiscReference(const std::vector<BYTE>& alpha, int w, int h, int r, bool maximum)
{
    // Entry dx + r tells how far the disc reaches up and down in column dx. It comes from the
    // class under test, so this reference checks how the disc is applied, while DiscHalfHeights
    // pins its shape.
    std::vector<int> half(static_cast<size_t>(2 * r + 1));
    CAlphaProcess().DiscProfile(half.data(), r, r);
    std::vector<BYTE> out(alpha.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Neutral starts: the centre offset lies inside the bitmap, so a real alpha value
            // takes over.
            int best = maximum ? 0 : 255;
            for (int dx = -r; dx <= r; ++dx) {
                for (int dy = -half[static_cast<size_t>(dx + r)]; dy <= half[static_cast<size_t>(dx + r)]; ++dy) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    // Outside positions are skipped, not read as 0; otherwise shrinking would eat
                    // in from the edges.
                    if (sx < 0 || sx >= w || sy < 0 || sy >= h)
                        continue;
                    const int v = alpha[static_cast<size_t>(sy) * w + sx];
                    best = maximum ? std::max(best, v) : std::min(best, v);
                }
            }
            out[static_cast<size_t>(y) * w + x] = static_cast<BYTE>(best);
        }
    }
    return out;
}

} // namespace

TEST(CAlphaProcess, DiscHalfHeights)
{
    struct Case
    {
        int radius;
        std::vector<int> heights;
    } cases[] = {
        {1, {1, 1, 1}},
        {2, {1, 2, 2, 2, 1}},
        {3, {2, 3, 3, 3, 3, 3, 2}},
        {5, {2, 4, 4, 5, 5, 5, 5, 5, 4, 4, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int> heights(c.heights.size(), -1);
        CAlphaProcess().DiscProfile(heights.data(), c.radius, c.radius);
        EXPECT_EQ(c.heights, heights) << c.radius;
    }
    // Another scale stretches the heights.
    std::vector<int> doubled(5, -1);
    // The ends go from 1 to 3, not 2, so a taller profile cannot be had by doubling the smaller
    // one.
    CAlphaProcess().DiscProfile(doubled.data(), 2, 4);
    EXPECT_EQ((std::vector<int>{3, 4, 4, 4, 3}), doubled);
}

TEST(CAlphaProcess, SpreadGrowsPixelIntoDisc)
{
    const int w = 9;
    const int h = 9;
    std::vector<BYTE> alpha(static_cast<size_t>(w) * h, 0);
    alpha[4 * w + 4] = 200;
    {
        std::vector<BYTE> pixels = WithAlpha(alpha);
        CAlphaProcess().Spread(pixels.data(), w, h, 1, 4);
        std::vector<BYTE> result = AlphaOf(pixels);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Radius 1 has half-heights 1, 1, 1, so its disc is a full 3 by 3 square.
                const bool inside = std::abs(x - 4) <= 1 && std::abs(y - 4) <= 1;
                EXPECT_EQ(inside ? 200 : 0, result[static_cast<size_t>(y) * w + x]) << x << "," << y;
            }
        }
        // Colour bytes are not touched.
        EXPECT_EQ(0x11, pixels[0]);
    }
    {
        std::vector<BYTE> pixels = WithAlpha(alpha);
        CAlphaProcess().Spread(pixels.data(), w, h, 2, 4);
        std::vector<BYTE> result = AlphaOf(pixels);
        int count = 0;
        for (BYTE b : result)
            count += b == 200;
        // Half-heights 1, 2, 2, 2, 1 make columns of 3, 5, 5, 5 and 3 pixels, 21 in all. The pixel
        // two left and two up stays out, as the outer column reaches one row.
        EXPECT_EQ(21, count);
        EXPECT_EQ(0, result[2 * w + 2]);
        EXPECT_EQ(200, result[2 * w + 3]);
        EXPECT_EQ(200, result[4 * w + 2]);
    }
}

TEST(CAlphaProcess, ShrinkRemovesThinLinesAndKeepsFullAlpha)
{
    const int w = 7;
    const int h = 6;
    std::vector<BYTE> line(static_cast<size_t>(w) * h, 0);
    for (int x = 0; x < w; ++x)
        line[2 * w + x] = 255;
    std::vector<BYTE> pixels = WithAlpha(line);
    // Rows 1 and 3 are zero, so each pixel of the line has a zero in reach and the minimum removes
    // it.
    CAlphaProcess().Shrink(pixels.data(), w, h, 1, 4);
    EXPECT_EQ(std::vector<BYTE>(line.size(), 0), AlphaOf(pixels));

    std::vector<BYTE> full(static_cast<size_t>(w) * h, 255);
    pixels = WithAlpha(full);
    CAlphaProcess().Shrink(pixels.data(), w, h, 3, 4);
    EXPECT_EQ(full, AlphaOf(pixels));
}

TEST(CAlphaProcess, MatchesDiscOverEveryPixelInsideTheBitmap)
{
    struct Case
    {
        // The last three discs outgrow their bitmaps: 11 rows against 3, 9 columns against 6, and
        // 19 both ways against 12.
        int w, h, r;
    } cases[] = {{23, 17, 1}, {23, 17, 2}, {23, 17, 5}, {40, 3, 5}, {6, 30, 4}, {12, 12, 9}};
    for (const Case& c : cases) {
        std::vector<BYTE> alpha(static_cast<size_t>(c.w) * c.h);
        unsigned seed = 12345u + c.r;
        for (BYTE& b : alpha) {
            seed = seed * 1103515245u + 12345u;
            const unsigned v = (seed >> 16) & 0xFF;
            // Values from 60 to 159 are common, 0 and 255 rarer, so minimum and maximum both meet
            // scattered extremes.
            b = static_cast<BYTE>(v < 200 ? v / 2 + 60 : (v < 230 ? 0 : 255));
        }
        for (bool maximum : {true, false}) {
            std::vector<BYTE> pixels = WithAlpha(alpha);
            if (maximum)
                CAlphaProcess().Spread(pixels.data(), c.w, c.h, c.r, 4);
            else
                CAlphaProcess().Shrink(pixels.data(), c.w, c.h, c.r, 4);
            EXPECT_EQ(DiscReference(alpha, c.w, c.h, c.r, maximum), AlphaOf(pixels))
                << c.w << "x" << c.h << " r " << c.r << (maximum ? " spread" : " shrink");
        }
    }
}

TEST(CAlphaProcess, RadiusZeroChangesNothing)
{
    std::vector<BYTE> alpha = {0, 10, 255, 3, 7, 99};
    std::vector<BYTE> pixels = WithAlpha(alpha);
    CAlphaProcess().Spread(pixels.data(), 3, 2, 0, 4);
    // A negative radius is accepted and does nothing, like zero. This call works on the output of
    // the one before.
    CAlphaProcess().Shrink(pixels.data(), 3, 2, -2, 4);
    EXPECT_EQ(alpha, AlphaOf(pixels));
}
