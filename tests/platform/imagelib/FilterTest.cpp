// Filters, fills, blends and overlays.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

using Filter = std::function<BOOL(const BYTE*, BYTE*, UINT32 w, UINT32 h, UINT32 bpp, UINT32 mask)>;

} // namespace

TEST(Filters, FlatPicturesStayFlatAndMaskedChannelsStayPut)
{
    // The lambdas fit three different argument lists to the one Filter signature. Rows are packed,
    // so the stride is w * b on both sides.
    const struct
    {
        const char* name;
        Filter run;
    } filters[] = {
        {"blur", [](const BYTE* in, BYTE* out, UINT32 w, UINT32 h, UINT32 b,
                    UINT32 m) { return _is6_BlurImage(in, w, h, b, w * b, out, w * b, 3, 1.5, m); }},
        {"sharpen", [](const BYTE* in, BYTE* out, UINT32 w, UINT32 h, UINT32 b,
                       UINT32 m) { return _is6_SharpenImage(in, w, h, b, w * b, out, w * b, 3, 0.5, m); }},
        {"unsharp", [](const BYTE* in, BYTE* out, UINT32 w, UINT32 h, UINT32 b,
                       UINT32 m) { return _is6_UnsharpMaskImage(in, w, h, b, w * b, out, w * b, 0, 1.0, 2.0, m); }},
    };
    const UINT32 w = 9, h = 7, bpp = 4;
    std::vector<BYTE> flat(w * h * bpp);
    // The channels hold 40, 90, 140 and 190. Mask 7 selects the first three and out starts at
    // zero, so the fourth matches only if a filter copies unselected channels across.
    for (size_t i = 0; i < flat.size(); ++i)
        flat[i] = static_cast<BYTE>(40 + (i % 4) * 50);
    std::vector<BYTE> spot(w * h * bpp, 100);
    // Only channel 0 of the centre pixel (4, 3) stands out, so mask 2 filters a flat channel and
    // must carry the spot over unchanged.
    spot[(3 * w + 4) * bpp] = 250;
    for (const auto& f : filters) {
        SCOPED_TRACE(f.name);
        std::vector<BYTE> out(flat.size());
        ASSERT_TRUE(f.run(flat.data(), out.data(), w, h, bpp, 7));
        EXPECT_EQ(flat, out);
        ASSERT_TRUE(f.run(spot.data(), out.data(), w, h, bpp, 2)); // channel 1 only
        EXPECT_EQ(spot, out);
        ASSERT_TRUE(f.run(spot.data(), out.data(), w, h, bpp, 1));
        EXPECT_NE(spot[(3 * w + 3) * bpp], out[(3 * w + 3) * bpp]); // the spot touches its neighbour
    }
}

TEST(Filters, SharpenRaisesContrastAndDespeckleRemovesSpots)
{
    const UINT32 w = 6, h = 1;
    const BYTE edge[6] = {50, 50, 50, 150, 150, 150};
    BYTE out[6];
    ASSERT_TRUE(_is6_SharpenImage(edge, w, h, 1, w, out, w, 3, 0.5, 7));
    // Sharpening overshoots on both sides of the step: the last 50 gets darker and the first 150
    // brighter.
    EXPECT_LT(out[2], 50);
    EXPECT_GT(out[3], 150);
    ASSERT_TRUE(_is6_UnsharpMaskImage(edge, w, h, 1, w, out, w, 255, 1.0, 1.0, 7));
    EXPECT_EQ(0, memcmp(edge, out, 6)); // nothing differs by more than the threshold

    std::vector<BYTE> noisy(5 * 5 * 3, 80);
    noisy[(2 * 5 + 2) * 3 + 1] = 255;
    // Despeckle works in place; the lone 255 in channel 1 of the middle pixel must fall back to
    // 80.
    ASSERT_TRUE(_is6_DespeckleImage(noisy.data(), 5, 5, 3, 15, 7));
    EXPECT_EQ(std::vector<BYTE>(75, 80), noisy);
}

TEST(Filters, FillsClipToThePicture)
{
    std::vector<BYTE> rgba(4 * 3 * 4, 0);
    // Right and bottom lie past the 4 x 3 picture, so only columns 2 and 3 of rows 1 and 2 are
    // filled. RGB carries no alpha, yet the fill must store 255 there.
    const RECT r = {2, 1, 10, 10};
    ASSERT_TRUE(_is6_FillSolidRect(rgba.data(), 4, 3, 4, 16, &r, RGB(1, 2, 3)));
    EXPECT_EQ(0, rgba[(1 * 4 + 1) * 4]);
    const BYTE want[4] = {1, 2, 3, 255};
    EXPECT_EQ(0, memcmp(&rgba[(1 * 4 + 2) * 4], want, 4));
    EXPECT_EQ(0, memcmp(&rgba[(2 * 4 + 3) * 4], want, 4));

    BYTE bits[2] = {0, 0};
    // The right edge is exclusive and the leftmost pixel is the high bit: pixels 1 and 2 give 0x40
    // | 0x20 = 0x60.
    const RECT row = {1, 0, 3, 1};
    ASSERT_TRUE(_is6_FillSolidRect1Bit(bits, 9, 1, 2, &row, 1));
    EXPECT_EQ(0x60, bits[0]);
    EXPECT_EQ(0, bits[1]);
}

TEST(Filters, AlphaBlendAndOverlays)
{
    const BYTE red50[4] = {255, 0, 0, 128};
    BYTE blue[3] = {0, 0, 255};
    ASSERT_TRUE(_is6_AlphaBlendRGBA(blue, 1, 1, 3, 3, red50, 1, 1, 4, 4, 0, 0, 1.0, 0));
    EXPECT_EQ(128, blue[0]);
    EXPECT_EQ(127, blue[2]);

    BYTE clear[4] = {0, 0, 0, 0};
    // Over a fully clear pixel the colour must stay at 255 and only the alpha become 128, because
    // there is nothing behind to mix with.
    ASSERT_TRUE(_is6_AlphaBlendRGBA(clear, 1, 1, 4, 4, red50, 1, 1, 4, 4, 0, 0, 1.0, 0));
    EXPECT_EQ(255, clear[0]);
    EXPECT_EQ(128, clear[3]);

    // Placed partly outside: only the overlap changes.
    std::vector<BYTE> target(3 * 3 * 3, 0);
    const std::vector<BYTE> white(2 * 2 * 3, 200);
    // At (-1, 2) only source pixel (1, 0) lands inside, on target pixel (0, 2): 200 * 0.5 = 100.
    ASSERT_TRUE(_is6_OverlayImage(target.data(), 3, 3, 9, white.data(), 2, 2, 6, 3, -1, 2, 0.5));
    EXPECT_EQ(100, target[(2 * 3 + 0) * 3]);
    EXPECT_EQ(0, target[(2 * 3 + 1) * 3]);
    EXPECT_EQ(0, target[(1 * 3 + 0) * 3]);

    BYTE rgba[4] = {0, 0, 0, 0};
    const BYTE grey[3] = {100, 100, 100};
    ASSERT_TRUE(_is6_OverlayRGBOnRGBA(rgba, 1, 1, 4, grey, 1, 1, 3, 0, 0, 0.5));
    EXPECT_EQ(50, rgba[0]);
    EXPECT_EQ(128, rgba[3]);

    const RGBQUAD palette[3] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {128, 128, 128, 0}};
    BYTE index = 0;
    const BYTE source = 1;
    // Half black and half white is mid grey, and the result must be its palette index, 2, not a
    // colour value.
    ASSERT_TRUE(_is6_Overlay8Bit(&index, 1, 1, 1, palette, 3, &source, 1, 1, 1, palette, 3, 0, 0, 0.5));
    EXPECT_EQ(2, index);

    BYTE bits = 0;
    const BYTE ones = 0xFF;
    // The source is two pixels wide, so only pixels 3 and 4 are set, 0x10 | 0x08, though all eight
    // of its bits are 1.
    ASSERT_TRUE(_is6_Overlay1Bit(&bits, 8, 1, 1, &ones, 2, 1, 1, 3, 0, 1.0));
    EXPECT_EQ(0x18, bits);
}

// The sharpen that the export and the capture use writes a separate output
// and leaves its input as it was.
TEST(Filters, SharpenIntoASeparateBufferKeepsTheInput)
{
    const UINT32 w = 5, h = 4;
    // The pattern wraps at 256, which leaves hard edges to sharpen: in row 0, channel 2 goes from
    // 253 at x = 3 to 34 at x = 4.
    const std::vector<BYTE> in = Pattern(w, h, 3);
    const std::vector<BYTE> copy = in;
    std::vector<BYTE> out(in.size(), 0);
    ASSERT_TRUE(_is6_SharpenImage(in.data(), w, h, 3, 3 * w, out.data(), 3 * w, 3, 0.7, 7));
    EXPECT_EQ(copy, in);
    EXPECT_NE(in, out);
}
