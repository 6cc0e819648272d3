// Resizing and rotation on small known pictures.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;
}

using namespace imagetest;

TEST(Resize, NearestDoublesEveryPixel)
{
    // Bytes a pixel. Whole pixels are compared below, so channels in the wrong order fail too.
    for (UINT32 bpp : {1u, 3u, 4u}) {
        SCOPED_TRACE(bpp);
        const std::vector<BYTE> in = Pattern(3, 2, bpp);
        std::vector<BYTE> out(6 * 4 * bpp);
        ASSERT_TRUE(_is6_ResizeImage(in.data(), 3, 2, 3 * bpp, out.data(), 6, 4, 6 * bpp, bpp, IS_RESIZE_NEAREST));
        for (UINT32 y = 0; y < 4; ++y)
            for (UINT32 x = 0; x < 6; ++x)
                EXPECT_EQ(0, memcmp(&out[(y * 6 + x) * bpp], &in[((y / 2) * 3 + x / 2) * bpp], bpp));
    }
}

TEST(Resize, AreaAverageOfBlocks)
{
    const BYTE in[16] = {0, 10, 100, 100, 20, 30, 200, 0, 1, 1, 50, 50, 1, 1, 50, 51};
    BYTE out[4];
    ASSERT_TRUE(_is6_ResizeImage(in, 4, 4, 4, out, 2, 2, 2, 1, IS_RESIZE_AREA));
    // The top-left block is 0, 10, 20 and 30, whose mean is 15; the top-right one is 100, 100, 200
    // and 0, whose mean is 100.
    EXPECT_EQ(15, out[0]);
    EXPECT_EQ(100, out[1]);
    EXPECT_EQ(1, out[2]);
    EXPECT_EQ(50, out[3]); // 50.25
}

TEST(Resize, EveryModeKeepsAFlatPictureFlat)
{
    std::vector<BYTE> in(7 * 5 * 3);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<BYTE>(i % 3 == 0 ? 200 : i % 3 == 1 ? 13 : 77);
    // Each mode both shrinks and enlarges. The three channels hold different values, so weights
    // that do not add up to one, or channels that mix, change a byte.
    for (UINT32 mode = 0; mode <= 18; ++mode)
        for (auto size : {std::pair<UINT32, UINT32>{3, 2}, {16, 11}}) {
            SCOPED_TRACE(mode);
            std::vector<BYTE> out(size.first * size.second * 3);
            ASSERT_TRUE(
                _is6_ResizeImage(in.data(), 7, 5, 21, out.data(), size.first, size.second, size.first * 3, 3, mode));
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_EQ(in[i % 3], out[i]);
        }
}

TEST(Resize, OneBitLevelDecidesThinDetail)
{
    // One set pixel in every 2 x 2 block: a quarter coverage.
    const BYTE in[4] = {0xA0, 0x00, 0xA0, 0x00}; // 4 x 4, rows of one byte
    BYTE out[2];
    // A quarter of 255 is 63.75, which rounds to 64 and just reaches this level, so each output
    // pixel is set. At 192 none is.
    ASSERT_TRUE(_is6_ResizeImage1(in, 4, 4, 1, out, 2, 2, 1, IS_RESIZE_AREA, 64));
    // Two pixels fill the two highest bits of the row's byte.
    EXPECT_EQ(0xC0, out[0]);
    EXPECT_EQ(0xC0, out[1]);
    ASSERT_TRUE(_is6_ResizeImage1(in, 4, 4, 1, out, 2, 2, 1, IS_RESIZE_AREA, 192));
    EXPECT_EQ(0x00, out[0] | out[1]);
    UINT32 counts[2];
    ASSERT_TRUE(_is6_GetOneBitHistogram(in, 4, 4, 1, counts));
    // Clear pixels are counted first, set ones second.
    EXPECT_EQ(12u, counts[0]);
    EXPECT_EQ(4u, counts[1]);

    BYTE grey[4];
    ASSERT_TRUE(_is6_ResizeImage1To8Gray(in, 4, 4, 1, grey, 2, 2, 2, IS_RESIZE_AREA, TRUE));
    EXPECT_EQ(64, grey[0]); // 255 / 4
    ASSERT_TRUE(_is6_ResizeImage1To8Gray(in, 4, 4, 1, grey, 2, 2, 2, IS_RESIZE_AREA, FALSE));
    // With FALSE the set bits count as black instead of white: 255 - 63.75 = 191.25.
    EXPECT_EQ(191, grey[0]);
}

TEST(Resize, PaletteImagesStayOnTheirPalette)
{
    const RGBQUAD palette[3] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {128, 128, 128, 0}};
    const BYTE in[4] = {0, 1, 1, 0};
    BYTE out[16];
    ASSERT_TRUE(_is6_ResizeImage8(in, 2, 2, 2, out, 4, 4, 4, palette, 3, IS_RESIZE_NEAREST));
    EXPECT_EQ(0, out[0]);
    // The output holds palette indexes, not colours: the top-right source pixel is index 1.
    EXPECT_EQ(1, out[3]);
    BYTE one;
    ASSERT_TRUE(_is6_ResizeImage8(in, 2, 2, 2, &one, 1, 1, 1, palette, 3, IS_RESIZE_AREA));
    // Two black and two white pixels average 127.5, and entry 2, grey 128, is the nearest.
    // Averaging the indexes instead would give 0 or 1.
    EXPECT_EQ(2, one); // the average grey is in the palette
}

TEST(Rotate, SizesAndQuarterTurn)
{
    UINT32 w = 0, h = 0;
    const struct
    {
        // At 45 degrees each side is (100 + 50) x 0.7071 = 106.07, rounded up to 107. The cosine
        // of kPi / 2 is not exactly 0 in floating point, yet quarter turns must not gain a pixel
        // from it.
        double angle;
        UINT32 w, h;
    } sizes[] = {{0, 100, 50}, {kPi / 2, 50, 100}, {-kPi / 2, 50, 100}, {kPi, 100, 50}, {kPi / 4, 107, 107}};
    for (const auto& s : sizes) {
        ASSERT_TRUE(_is6_GetRotatedPixelSize(100, 50, s.angle, &w, &h));
        EXPECT_EQ(s.w, w);
        EXPECT_EQ(s.h, h);
    }

    // A quarter turn clockwise: the top-left pixel ends top-right.
    const std::vector<BYTE> in = Pattern(3, 2, 3);
    std::vector<BYTE> out(2 * 3 * 3, 0);
    // Source pixel (x, y) lands at (1 - y, x) in a picture 2 wide and 3 high, whose rows are 6
    // bytes.
    ASSERT_TRUE(_is6_RotateImage(in.data(), 3, 2, 9, out.data(), 6, 3, nullptr, 0, kPi / 2, TRUE));
    for (UINT32 y = 0; y < 2; ++y)
        for (UINT32 x = 0; x < 3; ++x)
            EXPECT_EQ(0, memcmp(&in[(y * 3 + x) * 3], &out[(x * 2 + (1 - y)) * 3], 3)) << x << "," << y;
}

TEST(Rotate, UncoveredCornersKeepTheBackground)
{
    const UINT32 w = 20, h = 20;
    std::vector<BYTE> in(w * h * 3, 0);
    UINT32 ow = 0, oh = 0;
    ASSERT_TRUE(_is6_GetRotatedPixelSize(w, h, kPi / 6, &ow, &oh));
    std::vector<BYTE> out(ow * oh * 3);
    // The white fill has to come before the rotation, which writes only the pixels that the turned
    // picture covers.
    ASSERT_TRUE(_is6_FillSolidRect(out.data(), ow, oh, 3, ow * 3, nullptr, 0xFFFFFFFF));
    ASSERT_TRUE(_is6_RotateImage(in.data(), w, h, w * 3, out.data(), ow * 3, 3, nullptr, 0, kPi / 6, FALSE));
    EXPECT_EQ(255, out[0]);
    EXPECT_EQ(255, out[(ow * oh - 1) * 3]);
    // The centre is covered at any angle, so it shows the black source and proves that something
    // was drawn.
    EXPECT_EQ(0, out[((oh / 2) * ow + ow / 2) * 3]);
}
