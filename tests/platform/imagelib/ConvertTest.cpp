// Depth conversions, quantisation, grey and 1-bit reduction, colour matching.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace imagetest;

// Four colours fit easily in 256 palette entries, so going to indexes and back must lose nothing.
TEST(Convert, QuantiseKeepsFewColoursExactly)
{
    const UINT32 w = 9, h = 5;
    const BYTE colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    std::vector<BYTE> rgb(size_t(w) * h * 3);
    // Since 7 leaves 3 when divided by 4, the colours run 0, 3, 2, 1 and repeat, so no pixel
    // equals its left neighbour.
    for (size_t i = 0; i < size_t(w) * h; ++i)
        memcpy(&rgb[i * 3], colours[(i * 7) % 4], 3);
    std::vector<BYTE> index(size_t(w) * h);
    RGBQUAD palette[256];
    // Dithering is on here, yet an exact palette match leaves no error to spread to other pixels.
    ASSERT_TRUE(_is6_QuantizeRGBTo8Bit(rgb.data(), w, h, w * 3, index.data(), w, 256, palette, 1, 20, 0));
    std::vector<BYTE> back(rgb.size());
    ASSERT_TRUE(_is6_8BitToRGB(index.data(), w, h, w, back.data(), w * 3, palette, 256));
    EXPECT_EQ(rgb, back);
}

TEST(Convert, QuantiseToPaletteSizes)
{
    const UINT32 w = 64, h = 64;
    std::vector<BYTE> rgb = Pattern(w, h, 3);
    for (UINT32 colours : {2u, 16u, 256u}) {
        SCOPED_TRACE(colours);
        for (UINT32 dither : {0u, 1u}) {
            std::vector<BYTE> index(size_t(w) * h);
            RGBQUAD palette[256];
            ASSERT_TRUE(
                _is6_QuantizeRGBTo8Bit(rgb.data(), w, h, w * 3, index.data(), w, colours, palette, dither, 20, 0));
            // The set is sorted, so its last element is the highest index used, which must lie
            // inside the requested palette. More than half the entries must be used too: both of
            // 2, at least 9 of 16, at least 129 of 256.
            std::set<BYTE> used(index.begin(), index.end());
            EXPECT_LE(used.size(), colours);
            EXPECT_LT(*used.rbegin(), colours);
            EXPECT_GT(used.size(), colours / 2);
            // Without dithering each pixel takes the nearest palette colour.
            if (!dither)
                for (size_t i = 0; i < index.size(); i += 97) {
                    // Every 97th pixel gives 43 samples out of 4096, which keeps the comparison
                    // with the whole palette short. The step also moves to another column each
                    // time.
                    const RGBQUAD c = palette[index[i]];
                    const int d = std::abs(c.rgbRed - rgb[i * 3]) + std::abs(c.rgbGreen - rgb[i * 3 + 1]) +
                                  std::abs(c.rgbBlue - rgb[i * 3 + 2]);
                    for (UINT32 k = 0; k < colours; ++k) {
                        const int e = std::abs(palette[k].rgbRed - rgb[i * 3]) +
                                      std::abs(palette[k].rgbGreen - rgb[i * 3 + 1]) +
                                      std::abs(palette[k].rgbBlue - rgb[i * 3 + 2]);
                        // The factor of 2 leaves room for a matcher that measures distance
                        // differently: the nearest entry by squared distance can be up to about
                        // 1.73 times farther in summed differences. An exact match elsewhere (e =
                        // 0) still forces d to 0.
                        EXPECT_LE(d, e * 2);
                    }
                }
        }
    }
}

TEST(Convert, DitheringOntoTwoColoursMixesThem)
{
    const UINT32 w = 32, h = 32;
    std::vector<BYTE> grey(size_t(w) * h * 3, 128);
    const RGBQUAD bw[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    std::vector<BYTE> index(size_t(w) * h);
    // Index 1 is white, so adding up the indexes counts the white pixels. Grey 128 of 255 is
    // 0.502, so about half of the 1024 pixels should be white; 461 to 563 pass.
    ASSERT_TRUE(_is6_RGBTo8BitDithered(grey.data(), w, h, w * 3, index.data(), w, bw, 2, 1, 20, 0));
    size_t white = 0;
    for (BYTE v : index)
        white += v;
    EXPECT_NEAR(double(white) / index.size(), 0.5, 0.05);
    // Without dithering equal pixels all take the same entry. Which of the two it is stays open.
    ASSERT_TRUE(_is6_RGBTo8BitDithered(grey.data(), w, h, w * 3, index.data(), w, bw, 2, 0, 20, 0));
    EXPECT_EQ(std::set<BYTE>(index.begin(), index.end()).size(), 1u);
}

TEST(Convert, GreyAndOneBit)
{
    const BYTE rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    BYTE grey[4];
    // The usual luma weights 0.299, 0.587 and 0.114 give 76.2, 149.7 and 29.1 for pure red, green
    // and blue, rounded to the nearest integer.
    ASSERT_TRUE(_is6_ImageToGrayScaleSingle(rgb, 4, 1, 3, 12, grey, 4));
    EXPECT_EQ(76, grey[0]);
    EXPECT_EQ(150, grey[1]);
    EXPECT_EQ(29, grey[2]);
    EXPECT_EQ(255, grey[3]);

    const BYTE levels[10] = {0, 127, 128, 255, 200, 10, 128, 127, 0, 255};
    BYTE bits[2];
    // The threshold is inclusive: 127 gives 0 and 128 gives 1. The first pixel goes to the highest
    // bit, and the six unused bits of the second byte are 0.
    ASSERT_TRUE(_is6_GrayscaleTo1Bit(levels, 10, 1, 10, bits, 2, 0, 128));
    EXPECT_EQ(0x3A, bits[0]); // 0011 1010
    EXPECT_EQ(0x40, bits[1]); // 01

    const BYTE mid[64] = {};
    std::vector<BYTE> half(64, 128);
    BYTE out[8 * 1];
    // With 8 in place of 0 as the seventh argument, equal mid-grey pixels come out as a mix, about
    // 32 of 64 set, where a plain threshold would make them all alike.
    ASSERT_TRUE(_is6_GrayscaleTo1Bit(half.data(), 64, 1, 64, out, 8, 8, 0));
    int ones = 0;
    for (BYTE b : out)
        ones += __builtin_popcount(b);
    EXPECT_NEAR(ones, 32, 2);
    // Despite its name, mid is all zero: black must stay black, checked in the first and last
    // output bytes.
    ASSERT_TRUE(_is6_GrayscaleTo1Bit(mid, 64, 1, 64, out, 8, 8, 0));
    EXPECT_EQ(0, out[0] | out[7]);
}

TEST(Convert, PackAndUnpackRows)
{
    const BYTE values[7] = {1, 0, 3, 2, 1, 1, 0};
    for (UINT32 bits : {1u, 2u, 4u}) {
        SCOPED_TRACE(bits);
        BYTE in[7], packed[7] = {}, back[7] = {};
        // Values are cut to the bits that fit, or the round trip could not match: at 1 bit, 3
        // becomes 1 and 2 becomes 0. Seven pixels leave the last byte partly filled at each of the
        // three depths.
        for (int i = 0; i < 7; ++i)
            in[i] = static_cast<BYTE>(values[i] & ((1u << bits) - 1));
        ASSERT_TRUE(_is6_Pack8BitBuffer(in, 7, bits, packed));
        ASSERT_TRUE(_is6_UnpackBufferTo8Bit(packed, 7, bits, back));
        EXPECT_EQ(0, memcmp(in, back, 7));
    }
    const BYTE in[3] = {1, 0, 1};
    // Starting from 0xFF shows that the spare bits are cleared: 1, 0, 1 gives 1010 0000.
    BYTE packed = 0xFF;
    _is6_Pack8BitBuffer(in, 3, 1, &packed);
    EXPECT_EQ(0xA0, packed);
}

TEST(Convert, ChannelsAndExpansion)
{
    const BYTE rgba[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    BYTE rgb[6], alpha[2];
    ASSERT_TRUE(_is6_SplitRGBAToRGBPlusA(rgba, 2, 1, 8, rgb, 6, alpha, 2));
    const BYTE wantRgb[6] = {1, 2, 3, 5, 6, 7};
    EXPECT_EQ(0, memcmp(rgb, wantRgb, 6));
    EXPECT_EQ(4, alpha[0]);
    EXPECT_EQ(8, alpha[1]);

    BYTE wide[8];
    ASSERT_TRUE(_is6_RGBToRGBA(rgb, 2, 1, 6, wide, 8, 255));
    EXPECT_EQ(255, wide[3]);
    EXPECT_EQ(7, wide[6]);
    const BYTE plane[2] = {9, 10};
    // Channel 3 is alpha, so the 255 values just written are replaced by 9 and 10. With 4 bytes a
    // pixel the channels end at 3, so 4 is refused below.
    ASSERT_TRUE(_is6_SetImageChannel(wide, 2, 1, 4, 8, plane, 2, 3));
    EXPECT_EQ(9, wide[3]);
    EXPECT_EQ(10, wide[7]);
    EXPECT_FALSE(_is6_SetImageChannel(wide, 2, 1, 4, 8, plane, 2, 4));
    EXPECT_EQ(IS_ERR_BADPARAM, _is6_GetLastError());

    // RGBQUAD stores blue first, so this entry is red 10, green 20, blue 30, with 77 in the
    // reserved byte. Alpha comes out as 0 in mode 0, as that reserved byte in mode 1 and as 255 in
    // mode 2.
    const RGBQUAD palette[2] = {{30, 20, 10, 77}, {0, 0, 0, 0}};
    const BYTE index[1] = {0};
    BYTE out[4];
    for (UINT32 mode : {0u, 1u, 2u}) {
        ASSERT_TRUE(_is6_8BitToRGBA(index, 1, 1, 1, out, 4, palette, 2, mode));
        EXPECT_EQ(10, out[0]);
        EXPECT_EQ(30, out[2]);
        EXPECT_EQ(mode == 0 ? 0 : mode == 1 ? 77 : 255, out[3]);
    }
}

TEST(Convert, ColourMatcherAndCompare)
{
    const std::vector<RGBQUAD> palette = Palette(200);
    HISCOLORMATCH m = _is6_CreateColorMatcher(palette.data(), 200);
    ASSERT_NE(nullptr, m);
    for (UINT32 i : {0u, 5u, 199u})
        EXPECT_EQ(i, _is6_FindClosestColor(m, palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue));
    _is6_DestroyColorMatcher(m);

    // The tolerance is compared with the sum of squared differences and is inclusive: 3 * 5 * 5 =
    // 75 passes at 75 and fails at 74.
    EXPECT_TRUE(_is6_ColorCompare(RGB(255, 255, 255), RGB(250, 250, 250), 75));
    EXPECT_FALSE(_is6_ColorCompare(RGB(255, 255, 255), RGB(250, 250, 250), 74));
    EXPECT_TRUE(_is6_ColorCompare(RGB(0, 0, 0), RGB(0, 0, 0), 0));
}
