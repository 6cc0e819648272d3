/*
 * Checks colour reduction of packed three-byte pictures: exact results on tiny ones, palette size
 * and mean error on a gradient, and refused input. Quantize overwrites the pixels it is given and
 * returns 1 on success or 0 on refusal, so RunWu works on its own copy and hands that back for
 * comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CWuQuantizer.h"
#include "tests/imaging/QuantizerTestPictures.h"

namespace {

typedef std::vector<BYTE> ByteList;

ByteList RunWu(ByteList pixels, int width, int height, int colours)
{
    CWuQuantizer quantizer(width, height);
    EXPECT_EQ(1, quantizer.Quantize(pixels.data(), colours));
    return pixels;
}

ByteList Repeat(const ByteList& pixel, int times)
{
    ByteList out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

TEST(WuQuantizer, SmallPicturesKeepOrMergeTheirColours)
{
    struct Case
    {
        const char* what;
        ByteList pixels;
        int colours;
        ByteList expected;
    };
    // Colours are gathered in cells eight levels wide per channel. 8 and 15 share one, so both
    // become 11.5 + 0.5 = 12 although four colours were allowed. In the last case 0, 1, 1 average
    // 0.67, and adding 0.5 before truncation gives 1.
    const Case cases[] = {
        {"one colour", Repeat({40, 80, 120}, 6), 16, Repeat({40, 80, 120}, 6)},
        {"two cells to two", {10, 20, 30, 200, 150, 100, 10, 20, 30}, 2, {10, 20, 30, 200, 150, 100, 10, 20, 30}},
        {"n = 1 counts as 2", {10, 20, 30, 200, 150, 100}, 1, {10, 20, 30, 200, 150, 100}},
        {"one cell", {8, 8, 8, 15, 15, 15}, 4, {12, 12, 12, 12, 12, 12}},
        {"box mean plus a half",
         {0, 0, 0, 1, 1, 1, 1, 1, 1, 250, 250, 250},
         2,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 250, 250, 250}},
    };
    for (const Case& c : cases) {
        int count = static_cast<int>(c.pixels.size() / 3);
        EXPECT_EQ(c.expected, RunWu(c.pixels, count, 1, c.colours)) << c.what;
    }
}

TEST(WuQuantizer, GradientKeepsThePaletteSizeAndAClosePicture)
{
    const int w = 64, h = 48;
    const ByteList picture = GradientRGB(w, h);
    struct Case
    {
        int colours;
        double maxError;
    };
    const Case cases[] = {{2, 60.0}, {16, 17.0}, {64, 9.5}, {255, 5.0}, {1000, 5.0}};
    for (const Case& c : cases) {
        ByteList result = RunWu(picture, w, h, c.colours);
        // A request for 1000 colours is still held to 256.
        EXPECT_LE(DistinctColours(result, 3), static_cast<size_t>(c.colours < 256 ? c.colours : 256));
        EXPECT_LT(MeanChannelError(picture, result, 3), c.maxError) << c.colours;
    }
}

TEST(WuQuantizer, RefusesWhatItHasNoTablesFor)
{
    ByteList pixels = {1, 2, 3};
    CWuQuantizer tooWide(70000, 1);
    // The buffer holds a single pixel, so the refusal has to come before pixels are read.
    EXPECT_EQ(0, tooWide.Quantize(pixels.data(), 4));
    CWuQuantizer quantizer(1, 1);
    EXPECT_EQ(0, quantizer.Quantize(nullptr, 4));
    // The refused null pointer must leave the same quantizer usable.
    EXPECT_EQ(1, quantizer.Quantize(pixels.data(), 4));
    EXPECT_EQ((ByteList{1, 2, 3}), pixels);
}

} // namespace
