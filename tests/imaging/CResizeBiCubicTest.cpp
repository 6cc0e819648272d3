/*
 * Checks that the resizer copies, picks or smooths pixels as the two sizes demand, on small
 * pictures built from rules. Each test fills a source with MakeBicubicSource, hands it with a
 * zeroed destination to Resize, and then reads single bytes back or compares whole buffers. Rows
 * are packed without padding, and both helpers rely on that same layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CResizeBiCubic.h"

namespace {

// A packed picture of bpp bytes a pixel whose every byte is given by a rule.
template <class Rule>
std::vector<BYTE> MakeBicubicSource(int width, int height, int bpp, Rule rule)
{
    std::vector<BYTE> out(static_cast<size_t>(width) * height * bpp);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < bpp; ++c)
                out[(static_cast<size_t>(y) * width + x) * bpp + c] = rule(x, y, c);
        }
    }
    return out;
}

BYTE ByteAt(const std::vector<BYTE>& buffer, int width, int bpp, int x, int y, int c)
{
    return buffer[(static_cast<size_t>(y) * width + x) * bpp + c];
}

} // namespace

TEST(CResizeBiCubic, EqualSizesCopyExactly)
{
    auto src = MakeBicubicSource(7, 5, 3, [](int x, int y, int c) { return static_cast<BYTE>(x * 37 + y * 11 + c); });
    std::vector<BYTE> dst(src.size(), 0);
    CResizeBiCubic resize;
    resize.Resize(src.data(), 7, 5, dst.data(), 7, 5);
    EXPECT_EQ(src, dst);
}

TEST(CResizeBiCubic, SmallDownscaleUsesNearestPixels)
{
    // The bytes are 40y + 10x + c, at most 152, so none wraps and no two are equal: a wrong
    // neighbour cannot pass unnoticed. Destination (1, 1) must be source (2, 2), which holds 100
    // to 102.
    auto src = MakeBicubicSource(4, 4, 3, [](int x, int y, int c) { return static_cast<BYTE>(y * 40 + x * 10 + c); });
    std::vector<BYTE> dst(2 * 2 * 3, 0);
    CResizeBiCubic resize;
    resize.Resize(src.data(), 4, 4, dst.data(), 2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(ByteAt(src, 4, 3, 2 * x, 2 * y, c), ByteAt(dst, 2, 3, x, y, c)) << x << "," << y;
        }
    }
}

TEST(CResizeBiCubic, InteriorIsSmoothedBordersStaySharp)
{
    // Columns 1, 2, 3 hold 10, 100, 31; every row alike.
    const BYTE columns[8] = {0, 10, 100, 31, 200, 50, 60, 70};
    for (int bpp : {3, 4}) {
        auto src = MakeBicubicSource(8, 8, bpp, [&](int x, int, int) { return columns[x]; });
        std::vector<BYTE> dst(static_cast<size_t>(16) * 16 * bpp, 0);
        CResizeBiCubic resize;
        // Resize gets no pixel size as an argument, so this must match bpp before the call; the
        // other tests keep the default with three-byte pixels.
        resize.m_nBytesPerPixel = bpp;
        resize.Resize(src.data(), 8, 8, dst.data(), 16, 16);
        for (int c = 0; c < bpp; ++c) {
            // Destination 4 sits on source 2: (10 + 4 x 100 + 31) / 6 = 73.5.
            EXPECT_EQ(73, ByteAt(dst, 16, bpp, 4, 4, c)) << bpp;
            // Column 0 and the last two source columns are copied.
            EXPECT_EQ(0, ByteAt(dst, 16, bpp, 0, 4, c));
            // Destinations 12 and 13 map to source 6 and 6.5, both cut to column 6; 15 maps to
            // 7.5, cut to column 7.
            EXPECT_EQ(60, ByteAt(dst, 16, bpp, 12, 4, c));
            EXPECT_EQ(60, ByteAt(dst, 16, bpp, 13, 4, c));
            EXPECT_EQ(70, ByteAt(dst, 16, bpp, 15, 4, c));
            // The first row lies outside the spline zone as well.
            EXPECT_EQ(100, ByteAt(dst, 16, bpp, 4, 0, c));
        }
    }
}

TEST(CResizeBiCubic, ConstantAreaStaysWithinOne)
{
    auto src = MakeBicubicSource(10, 10, 3, [](int, int, int) { return BYTE{200}; });
    std::vector<BYTE> dst(static_cast<size_t>(23) * 17 * 3, 0);
    CResizeBiCubic resize;
    resize.Resize(src.data(), 10, 10, dst.data(), 23, 17);
    for (BYTE b : dst) {
        // The spline weights may sum to a hair under 200 and be truncated to 199, but a flat area
        // must never come out brighter.
        ASSERT_GE(b, 199);
        ASSERT_LE(b, 200);
    }
}
