/*
 * Runs the quantizer over 4-byte pixels and checks both of its results: the pixels, which it
 * rewrites in place, and the palette it fills. The helpers build a pixel buffer, run a fresh
 * quantizer on it and turn palette entries into red, green, blue, reserved lists for comparison.
 * Because the input is overwritten, tests that need the original picture copy it first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/COctreeQuantizer.h"
#include "tests/imaging/QuantizerTestPictures.h"

namespace {

typedef std::vector<BYTE> ByteList;

// 4-byte pixels from (c0, c1, c2) triples: bytes 2, 1, 0 hold c0, c1, c2 and
// byte 3 a marker that must survive.
ByteList Pixels(const std::vector<std::vector<int>>& colours)
{
    ByteList out;
    for (const auto& c : colours)
        out.insert(out.end(), {static_cast<BYTE>(c[2]), static_cast<BYTE>(c[1]), static_cast<BYTE>(c[0]), 0xA5});
    return out;
}

// Swaps each RGB triple into blue, green, red order. Byte 3 takes the low byte of the triple's
// offset (0, 3, 6, and 2 at offset 258), so it varies between pixels and a lost or moved one
// shows.
ByteList FromRGB(const ByteList& rgb)
{
    ByteList out;
    for (size_t i = 0; i < rgb.size(); i += 3)
        out.insert(out.end(), {rgb[i + 2], rgb[i + 1], rgb[i], static_cast<BYTE>(i)});
    return out;
}

// Rewrites the caller's pixels and returns the palette. Entries start as {1, 2, 3, 4}, so a zero
// found later was written by the quantizer and not left from the setup.
std::vector<RGBQUAD> Quantize(ByteList& pixels, int width, int height, int colours)
{
    std::vector<RGBQUAD> palette(colours, RGBQUAD{1, 2, 3, 4});
    COctreeQuantizer quantizer;
    quantizer.Quantize(pixels.data(), width, height, colours, palette.data());
    return palette;
}

std::vector<int> Entry(const RGBQUAD& q)
{
    return {q.rgbRed, q.rgbGreen, q.rgbBlue, q.rgbReserved};
}

TEST(OctreeQuantizer, FewColoursStayExactAndSortByComponentSum)
{
    // The component sums are 220, 15 and 180, so the palette order must be 5,5,5, then 90,90,0,
    // then 200,10,10, whatever order the pixels come in.
    ByteList pixels = Pixels({{200, 10, 10}, {5, 5, 5}, {90, 90, 0}, {5, 5, 5}, {200, 10, 10}, {90, 90, 0}});
    ByteList before = pixels;
    std::vector<RGBQUAD> palette = Quantize(pixels, 3, 2, 8);
    EXPECT_EQ(before, pixels);
    EXPECT_EQ((std::vector<int>{5, 5, 5, 0}), Entry(palette[0]));
    EXPECT_EQ((std::vector<int>{90, 90, 0, 0}), Entry(palette[1]));
    EXPECT_EQ((std::vector<int>{200, 10, 10, 0}), Entry(palette[2]));
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Entry(palette[i])) << i;
}

TEST(OctreeQuantizer, OneColourStaysItself)
{
    ByteList pixels = Pixels({{7, 8, 9}, {7, 8, 9}, {7, 8, 9}});
    ByteList before = pixels;
    std::vector<RGBQUAD> palette = Quantize(pixels, 1, 3, 1);
    EXPECT_EQ(before, pixels);
    EXPECT_EQ((std::vector<int>{7, 8, 9, 0}), Entry(palette[0]));
}

TEST(OctreeQuantizer, NeighboursMergeToTheirTruncatedMean)
{
    struct Case
    {
        int first, second; // pixel counts of (10, 20, 30) and (11, 20, 30)
    };
    const Case cases[] = {{1, 1}, {1, 3}, {3, 1}};
    for (const Case& c : cases) {
        std::vector<std::vector<int>> colours(c.first, {10, 20, 30});
        colours.insert(colours.end(), c.second, {11, 20, 30});
        ByteList pixels = Pixels(colours);
        int n = c.first + c.second;
        std::vector<RGBQUAD> palette = Quantize(pixels, n, 1, 1);
        // Integer division drops the fraction: the red means 21/2, 43/4 and 41/4 all give 10, even
        // where three of four pixels are 11.
        EXPECT_EQ((std::vector<int>{(10 * c.first + 11 * c.second) / n, 20, 30, 0}), Entry(palette[0]));
        EXPECT_EQ(Pixels(std::vector<std::vector<int>>(n, {10, 20, 30})), pixels);
    }
}

TEST(OctreeQuantizer, LeavesOfEqualCostGoTogether)
{
    // Four single pixels in four octants: reducing to three removes all four
    // at once and leaves their mean.
    ByteList pixels = Pixels({{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}});
    // Each channel sums to 255 over four pixels, and 255 / 4 truncates to 63. Only one of the
    // three entries allowed is used.
    std::vector<RGBQUAD> palette = Quantize(pixels, 2, 2, 3);
    EXPECT_EQ((std::vector<int>{63, 63, 63, 0}), Entry(palette[0]));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Entry(palette[1]));
    EXPECT_EQ(Pixels(std::vector<std::vector<int>>(4, {63, 63, 63})), pixels);
}

TEST(OctreeQuantizer, GradientKeepsThePaletteSizeAndAClosePicture)
{
    const int w = 64, h = 48;
    const ByteList original = FromRGB(GradientRGB(w, h));
    struct Case
    {
        int colours;
        double maxError;
    };
    const Case cases[] = {{2, 60.0}, {16, 17.0}, {64, 9.5}, {255, 4.0}};
    for (const Case& c : cases) {
        ByteList pixels = original;
        std::vector<RGBQUAD> palette = Quantize(pixels, w, h, c.colours);
        EXPECT_LE(DistinctColours(pixels, 4), static_cast<size_t>(c.colours));
        EXPECT_LT(MeanChannelError(original, pixels, 4), c.maxError) << c.colours;
        for (size_t i = 3; i < pixels.size(); i += 4)
            ASSERT_EQ(original[i], pixels[i]) << "byte 3 of pixel " << i / 4;
        for (int i = 1; i < c.colours; ++i) {
            int previous = palette[i - 1].rgbRed + palette[i - 1].rgbGreen + palette[i - 1].rgbBlue;
            int current = palette[i].rgbRed + palette[i].rgbGreen + palette[i].rgbBlue;
            // Unused entries are zero and follow the used ones, so a zero sum would break the
            // ascending order and is skipped.
            if (current != 0) {
                EXPECT_LE(previous, current) << c.colours << " entry " << i;
            }
        }
    }
}

TEST(OctreeQuantizer, NothingHappensWithoutColoursOrPixels)
{
    ByteList pixels = Pixels({{1, 2, 3}, {4, 5, 6}});
    ByteList before = pixels;
    COctreeQuantizer quantizer;
    // The palette is null in these calls, so each must return before writing an entry.
    quantizer.Quantize(pixels.data(), 2, 1, 0, nullptr);
    quantizer.Quantize(pixels.data(), 0, 1, 4, nullptr);
    quantizer.Quantize(pixels.data(), 2, 0, 4, nullptr);
    EXPECT_EQ(before, pixels);
}

} // namespace
