/*
 * Checks a stack blur against numbers worked out by hand and against hashes of whole pictures.
 * Radius 1 weighs a sample and its neighbours 1, 2, 1, and the result is rounded down after each
 * of the two passes, so 255 / 4 shows up as 63. The calls change the buffer in place, so a case
 * that compares results starts from freshly filled pixels. The small tests show which rule broke;
 * the hash table at the end spreads over larger sizes, radii and SIMD levels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CGaussianRecBlur.h"
#include "tests/imaging/KernelChecksum.h"

// The division by the weight sum (radius + 1)² is a multiplication followed by a right shift.
// Radius 2 has the sum 9, and 456 / 2^12 lies just above 1 / 9. Radius 999 gives the entry of 254,
// so larger radii are held at that end of the table.
TEST(CGaussianRecBlurTest, DivisionTables)
{
    struct Row
    {
        UINT radius;
        UINT multiplier;
        UINT shift;
    };
    const Row rows[] = {{0, 512, 9},   {1, 512, 11},   {2, 456, 12},   {3, 512, 13},   {4, 328, 13},   {5, 456, 14},
                        {6, 335, 14},  {7, 512, 15},   {8, 405, 15},   {9, 328, 15},   {10, 271, 15},  {11, 456, 16},
                        {12, 388, 16}, {13, 335, 16},  {14, 292, 16},  {15, 512, 17},  {16, 454, 17},  {31, 512, 19},
                        {64, 497, 21}, {127, 512, 23}, {200, 416, 24}, {253, 261, 24}, {254, 259, 24}, {999, 259, 24}};
    for (const Row& r : rows) {
        EXPECT_EQ(r.multiplier, CGaussianRecBlur::Multiplier(r.radius)) << r.radius;
        EXPECT_EQ(r.shift, CGaussianRecBlur::Shift(r.radius)) << r.radius;
    }
    // Both sides of a step in the shift are pinned, since a table that is off by one place would
    // still pass for most radii.
    EXPECT_EQ(23u, CGaussianRecBlur::Shift(180));
    EXPECT_EQ(24u, CGaussianRecBlur::Shift(181));
}

// The pass across turns 255 into 63, 127, 63. The pass down then turns 127 into 31, 63, 31 and
// each 63 into 15, 31, 15, rounding down again.
TEST(CGaussianRecBlurTest, SingleBrightPixel)
{
    std::vector<BYTE> plane(5 * 5, 0);
    plane[2 * 5 + 2] = 255;
    CGaussianRecBlur().StackBlurPlane(plane.data(), 5, 5, 1, 1);
    const BYTE expected[25] = {0, 0,  0,  0,  0, //
                               0, 15, 31, 15, 0, //
                               0, 31, 63, 31, 0, //
                               0, 15, 31, 15, 0, //
                               0, 0,  0,  0,  0};
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(expected[i], plane[i]) << i;
}

// A radius of 0 has to leave its direction untouched. Pixel 12 is the centre of the 5 x 5 plane,
// so its neighbours are 1 apart along a row and 5 apart along a column.
TEST(CGaussianRecBlurTest, OneDirectionOnly)
{
    struct Case
    {
        UINT radiusH;
        UINT radiusV;
        int step; // neighbours that pick up light lie this far apart in the buffer
    };
    const Case cases[] = {{1, 0, 1}, {0, 1, 5}};
    for (const Case& c : cases) {
        std::vector<BYTE> plane(5 * 5, 0);
        plane[12] = 255;
        CGaussianRecBlur().StackBlurPlane(plane.data(), 5, 5, c.radiusH, c.radiusV);
        // Counting the lit pixels catches light that leaked into the other direction, which the
        // three value checks below would miss.
        int lit = 0;
        for (BYTE v : plane)
            lit += v != 0;
        EXPECT_EQ(3, lit);
        EXPECT_EQ(127, plane[12]);
        EXPECT_EQ(63, plane[12 - c.step]);
        EXPECT_EQ(63, plane[12 + c.step]);
    }
}

TEST(CGaussianRecBlurTest, EdgesRepeatTheOuterSamples)
{
    // Taps of x = 0 are 0, 0, 255 (1, 2, 1 over 4); of x = 1: 0, 255, 255.
    BYTE row[2] = {0, 255};
    CGaussianRecBlur().StackBlurPlane(row, 2, 1, 1, 0);
    EXPECT_EQ(63, row[0]);
    EXPECT_EQ(191, row[1]);
}

// A multiplier slightly too small would turn v into v - 1 after the shift. At the largest radius
// 254 the product 255 x 255² x 259 = 4294576125 still fits 32 unsigned bits, and shifting it by 24
// gives 255. Most radii here exceed the 7 x 5 plane, so windows reach past both edges at once.
TEST(CGaussianRecBlurTest, ConstantPlaneStaysConstant)
{
    const UINT radii[] = {1, 2, 5, 11, 50, 181, 254, 300};
    const BYTE values[] = {1, 128, 200, 255};
    for (UINT r : radii) {
        for (BYTE v : values) {
            std::vector<BYTE> plane(7 * 5, v);
            CGaussianRecBlur().StackBlurPlane(plane.data(), 7, 5, r, r);
            for (BYTE got : plane)
                ASSERT_EQ(v, got) << "radius " << r << " value " << int(v);
        }
    }
}

// With a width of 1 the pass across sees only repeats of the same sample, and radius 0 turns the
// pass down off, so the column must come back as it was.
TEST(CGaussianRecBlurTest, SingleLineAlongThePassIsUnchanged)
{
    BYTE column[4] = {10, 200, 30, 90};
    CGaussianRecBlur().StackBlurPlane(column, 1, 4, 7, 0);
    EXPECT_EQ(10, column[0]);
    EXPECT_EQ(200, column[1]);
    EXPECT_EQ(90, column[3]);
}

// Zero width, zero height, a null pointer and a pixel size of 2 bytes must all return without
// harm. The last call blurs a single pixel, whose window holds nothing but itself.
TEST(CGaussianRecBlurTest, EmptyPicturesAreLeftAlone)
{
    BYTE pixel[4] = {1, 2, 3, 4};
    CGaussianRecBlur blur;
    blur.StackBlurPlane(pixel, 0, 4, 3, 3);
    blur.StackBlur32(pixel, 1, 0, 3, 3);
    blur.StackBlurColour32(nullptr, 4, 4, 3, 3);
    blur.StackBlurColour(pixel, 1, 1, 3, 3, 2);
    blur.StackBlur32(pixel, 1, 1, 3, 3);
    EXPECT_EQ(1, pixel[0]);
    EXPECT_EQ(4, pixel[3]);
}

TEST(CGaussianRecBlurTest, ColourKeepsAlphaAndFullBlursIt)
{
    // Three pixels in a row, the middle one bright in every byte.
    auto picture = [] {
        std::vector<BYTE> p(3 * 4, 0);
        for (int c = 0; c < 4; ++c)
            p[4 + c] = 255;
        return p;
    };
    std::vector<BYTE> colour = picture();
    // The picture is one row high, so the vertical radius of 1 changes nothing and the values are
    // those of a single pass.
    CGaussianRecBlur().StackBlurColour32(colour.data(), 3, 1, 1, 1);
    std::vector<BYTE> full = picture();
    CGaussianRecBlur().StackBlur32(full.data(), 3, 1, 1, 1);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(63, colour[c]);
        EXPECT_EQ(127, colour[4 + c]);
        EXPECT_EQ(63, full[c]);
    }
    EXPECT_EQ(0, colour[3]);
    EXPECT_EQ(255, colour[7]);
    EXPECT_EQ(63, full[3]);
    EXPECT_EQ(127, full[7]);

    // Three bytes a pixel: each channel is blurred on its own.
    BYTE rgb[9] = {0, 0, 255, 255, 0, 0, 0, 0, 255};
    CGaussianRecBlur().StackBlurColour(rgb, 3, 1, 1, 0, 3);
    EXPECT_EQ(63, rgb[0]); // 255 x 1 / 4
    EXPECT_EQ(0, rgb[1]);
    EXPECT_EQ(191, rgb[2]); // 255 x 3 / 4: the left edge repeats 255
    EXPECT_EQ(127, rgb[3]);
    EXPECT_EQ(127, rgb[5]);
}

// Sharpening adds amount x (pixel - blurred) and clamps. With amount 1.0 the bright pixel gives
// 200 + 75 = 275, held at 255, and the neighbour 100 - 12 = 88. With 0.5 the bright pixel gives
// 237.5, cut to 237.
TEST(CGaussianRecBlurTest, Sharpen)
{
    struct Case
    {
        double amount;
        BYTE bright;
        BYTE neighbour;
    };
    // Blurred with radius 1 both ways the bright 200 becomes 125 and its left
    // neighbour 112 (100 elsewhere around it).
    const Case cases[] = {{1.0, 255, 88}, {0.5, 237, 94}, {0.0, 200, 100}};
    for (const Case& c : cases) {
        std::vector<BYTE> p(4 * 4 * 4, 100);
        for (int b = 0; b < 4; ++b)
            p[(1 * 4 + 1) * 4 + b] = 200;
        CGaussianRecBlur().StackSharpen32(p.data(), 4, 4, 1, 1, c.amount);
        // All four bytes are compared, because this call sharpens alpha along with the colours.
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(c.bright, p[(1 * 4 + 1) * 4 + b]) << c.amount;
            EXPECT_EQ(c.neighbour, p[(1 * 4 + 0) * 4 + b]) << c.amount;
        }
    }
}

// A width of 3 is enough to skip the picture whatever its height, while the 4 x 4 picture of the
// test above is sharpened.
TEST(CGaussianRecBlurTest, SharpenSkipsSmallPictures)
{
    std::vector<BYTE> p(3 * 100 * 4, 0);
    for (size_t i = 0; i < p.size(); i += 7)
        p[i] = 250;
    const std::vector<BYTE> before = p;
    CGaussianRecBlur().StackSharpen32(p.data(), 3, 100, 2, 2, 1.0);
    EXPECT_EQ(before, p);
}

// Every entry point over sizes and radius pairs; the hashes pin the bytes the
// blurs have always produced.
TEST(CGaussianRecBlurTest, PinnedOutputs)
{
    enum Entry { Plane, Colour24, Colour32, Full32, Sharpen32 };
    const struct
    {
        Entry entry;
        UINT width, height, radiusH, radiusV;
        PictureKind kind;
        uint64_t hash;
    } cases[] = {
        {Plane, 1, 1, 3, 3, PictureKind::Noise, 0xaf63b84c8601af60ull},
        {Plane, 67, 45, 1, 1, PictureKind::Noise, 0x89773b14d2916622ull},
        {Plane, 67, 45, 2, 0, PictureKind::Bands, 0x7b03db627147d05eull},
        {Plane, 67, 45, 0, 7, PictureKind::Bands, 0xdcc9538f5024aa11ull},
        {Plane, 130, 71, 10, 50, PictureKind::Noise, 0x89aa72bf6cdd4aabull},
        {Plane, 3, 200, 300, 254, PictureKind::Noise, 0x4e52c04b4b085de1ull},
        {Colour24, 61, 37, 2, 2, PictureKind::Noise, 0xc005dd6e06251bbfull},
        {Colour24, 61, 37, 9, 20, PictureKind::Bands, 0x6ac2b125fe2eb721ull},
        {Colour32, 61, 37, 2, 5, PictureKind::Noise, 0xb2591dfa1bc99ac3ull},
        {Full32, 1, 9, 2, 2, PictureKind::Noise, 0xfd05b00b97704164ull},
        {Full32, 67, 45, 2, 2, PictureKind::Noise, 0xd13a491a53a54edaull},
        {Full32, 67, 45, 1, 0, PictureKind::Bands, 0x35fb3db7900e798cull},
        {Full32, 67, 45, 0, 1, PictureKind::Bands, 0x1d8b982749c1080full},
        {Full32, 130, 71, 10, 10, PictureKind::Noise, 0xcc67343e3d632b4aull},
        {Full32, 130, 71, 50, 50, PictureKind::Bands, 0xd4339f9b3cc13aa1ull},
        {Full32, 43, 300, 254, 100, PictureKind::Noise, 0x53cc466c05e20d32ull},
        {Full32, 35, 19, 17, 3, PictureKind::Noise, 0xb93c0a8decab37efull},
        {Sharpen32, 67, 45, 1, 1, PictureKind::Noise, 0x532cd2de85e67cb7ull},
    };
    // Each level is held to the same hash, so a vector path must match the others byte for byte,
    // rounding included.
    ForEachSimdLevel([&](SimdLevel level) {
        // Restarts for each level, so a failure message names the row of the table.
        int i = 0;
        for (const auto& c : cases) {
            const UINT bytesPerPixel = c.entry == Plane ? 1 : c.entry == Colour24 ? 3 : 4;
            std::vector<BYTE> pixels = TestPicture(static_cast<size_t>(c.width) * c.height * bytesPerPixel, c.kind);
            CGaussianRecBlur blur;
            switch (c.entry) {
            case Plane:
                blur.StackBlurPlane(pixels.data(), c.width, c.height, c.radiusH, c.radiusV);
                break;
            case Colour24:
                blur.StackBlurColour(pixels.data(), c.width, c.height, c.radiusH, c.radiusV, 3);
                break;
            case Colour32:
                blur.StackBlurColour32(pixels.data(), c.width, c.height, c.radiusH, c.radiusV);
                break;
            case Full32:
                blur.StackBlur32(pixels.data(), c.width, c.height, c.radiusH, c.radiusV);
                break;
            case Sharpen32:
                // The amount 0.7 is part of what the hash pins; changing it means a new hash.
                blur.StackSharpen32(pixels.data(), c.width, c.height, c.radiusH, c.radiusV, 0.7);
                break;
            }
            EXPECT_EQ(Fnv1a(pixels.data(), pixels.size()), c.hash)
                << "case " << i << " at level " << static_cast<int>(level);
            ++i;
        }
    });
}
