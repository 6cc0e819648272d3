/*
 * Reduces small RGB pictures to a palette and checks the indices, the palette entries and the
 * error of the rebuilt picture. RunTree fills both outputs with marker values before quantizing,
 * so a test can tell an entry that was written from one left alone. Rebuild turns indices and
 * palette back into packed RGB, which lets the tests compare colours without depending on the
 * order of the palette.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CColorTreeQuantizer.h"
#include "tests/imaging/QuantizerTestPictures.h"

namespace {

typedef std::vector<BYTE> ByteList;

struct TreeResult
{
    int ok = 0;
    ByteList indices;
    std::vector<RGBQUAD> palette;
};

// Indices start as 0xCC and palette entries as red 0x33, reserved 0x77. The palette must have at
// least as many entries as the quantizer may write; the clamping test passes 300 to see past entry
// 255.
TreeResult RunTree(const ByteList& rgb, int width, int height, int colours, int dither, size_t paletteSize = 256)
{
    TreeResult r;
    r.indices.assign(static_cast<size_t>(width) * height, 0xCC);
    RGBQUAD marker = {0x11, 0x22, 0x33, 0x77};
    r.palette.assign(paletteSize, marker);
    CColorTreeQuantizer quantizer;
    r.ok = quantizer.Quantize(rgb.data(), r.indices.data(), width, height, colours, r.palette.data(), dither);
    return r;
}

// The picture the indices and palette stand for, as packed R, G, B.
ByteList Rebuild(const TreeResult& r)
{
    ByteList out;
    for (BYTE i : r.indices)
        out.insert(out.end(), {r.palette[i].rgbRed, r.palette[i].rgbGreen, r.palette[i].rgbBlue});
    return out;
}

TEST(ColorTreeQuantizer, GradientKeepsThePaletteSizeAndAClosePicture)
{
    const int w = 64, h = 48;
    ByteList picture = GradientRGB(w, h);
    struct Case
    {
        int colours;
        int dither;
        double maxError;
    };
    // The limits are mean errors per channel. Dithering gets a looser one at 16 colours, 21
    // against 18, because spreading the error moves single pixels away from their nearest entry.
    const Case cases[] = {{16, 0, 18.0}, {16, 1, 21.0}, {16, 2, 21.0}, {64, 0, 10.0}, {256, 2, 6.0}, {2, 0, 50.0}};
    for (const Case& c : cases) {
        TreeResult r = RunTree(picture, w, h, c.colours, c.dither);
        ASSERT_EQ(1, r.ok);
        for (BYTE i : r.indices)
            ASSERT_LT(i, c.colours) << c.colours << " colours, dither " << c.dither;
        EXPECT_LE(DistinctColours(Rebuild(r), 3), static_cast<size_t>(c.colours));
        EXPECT_LT(MeanChannelError(picture, Rebuild(r), 3), c.maxError) << c.colours << " colours, dither " << c.dither;
    }
}

TEST(ColorTreeQuantizer, SingleColourGivesEntryZeroAndBlackEntries)
{
    ByteList picture;
    for (int i = 0; i < 12; ++i)
        picture.insert(picture.end(), {200, 100, 50});
    TreeResult r = RunTree(picture, 4, 3, 16, 0);
    ASSERT_EQ(1, r.ok);
    EXPECT_EQ(ByteList(12, 0), r.indices);
    EXPECT_EQ(200, r.palette[0].rgbRed);
    EXPECT_EQ(100, r.palette[0].rgbGreen);
    EXPECT_EQ(50, r.palette[0].rgbBlue);
    // The reserved byte keeps its marker: only the three colour bytes are written, in used entries
    // and in the black ones that fill up the palette.
    EXPECT_EQ(0x77, r.palette[0].rgbReserved);
    for (int i = 1; i < 16; ++i) {
        EXPECT_EQ(0, r.palette[i].rgbRed + r.palette[i].rgbGreen + r.palette[i].rgbBlue) << i;
        EXPECT_EQ(0x77, r.palette[i].rgbReserved);
    }
    // Entries past n are not written.
    EXPECT_EQ(0x33, r.palette[16].rgbRed);
}

TEST(ColorTreeQuantizer, ColourCountIsClampedToOneThrough256)
{
    ByteList picture = GradientRGB(40, 40);
    // A count of 0 acts as 1, so every pixel gets index 0 and entry 1 keeps its marker. A count of
    // 300 acts as 256, so entry 255 is written and entry 256 is not.
    TreeResult none = RunTree(picture, 40, 40, 0, 0);
    ASSERT_EQ(1, none.ok);
    EXPECT_EQ(ByteList(40 * 40, 0), none.indices);
    EXPECT_EQ(0x33, none.palette[1].rgbRed);

    TreeResult many = RunTree(picture, 40, 40, 300, 0, 300);
    ASSERT_EQ(1, many.ok);
    EXPECT_NE(0x33, many.palette[255].rgbRed);
    EXPECT_EQ(0x33, many.palette[256].rgbRed);
}

TEST(ColorTreeQuantizer, CellsUpToTheCountKeepTheirOwnMeans)
{
    // Four cells: the first holds (8, 8, 8) and (15, 15, 15), which share
    // one colour (23 + 1) / 2 = 12.
    ByteList picture = {8, 8, 8, 15, 15, 15, 200, 0, 0, 0, 200, 0, 0, 0, 200};
    TreeResult r = RunTree(picture, 5, 1, 4, 0);
    ASSERT_EQ(1, r.ok);
    EXPECT_EQ(ByteList({12, 12, 12, 12, 12, 12, 200, 0, 0, 0, 200, 0, 0, 0, 200}), Rebuild(r));
    EXPECT_EQ(r.indices[0], r.indices[1]);
}

// Modes 2 and 3 must agree exactly, while mode 1 must differ, which shows that it takes a separate
// path.
TEST(ColorTreeQuantizer, AnyDitherAboveOneIsFloydSteinberg)
{
    ByteList picture = GradientRGB(33, 21);
    TreeResult two = RunTree(picture, 33, 21, 8, 2);
    TreeResult three = RunTree(picture, 33, 21, 8, 3);
    TreeResult simple = RunTree(picture, 33, 21, 8, 1);
    EXPECT_EQ(two.indices, three.indices);
    EXPECT_NE(two.indices, simple.indices);
}

TEST(ColorTreeQuantizer, MissingBuffersFailWithoutWritingThePalette)
{
    ByteList picture = GradientRGB(4, 4);
    ByteList indices(16);
    RGBQUAD palette[4] = {};
    palette[0].rgbRed = 99;
    CColorTreeQuantizer quantizer;
    EXPECT_EQ(0, quantizer.Quantize(nullptr, indices.data(), 4, 4, 4, palette, 0));
    EXPECT_EQ(0, quantizer.Quantize(picture.data(), nullptr, 4, 4, 4, palette, 0));
    EXPECT_EQ(0, quantizer.Quantize(picture.data(), indices.data(), 4, 4, 4, nullptr, 0));
    // A negative width is refused like a null buffer: the result is 0 and the caller's palette
    // stays as it was.
    EXPECT_EQ(0, quantizer.Quantize(picture.data(), indices.data(), -4, 4, 4, palette, 2));
    EXPECT_EQ(99, palette[0].rgbRed);
}

} // namespace
