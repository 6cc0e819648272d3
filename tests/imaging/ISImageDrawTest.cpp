/*
 * Runs CISImageEx against GDI, drawing it on a test device and turning it into and out of bitmaps,
 * then checks its fills, blending, filters, crops and comparison on the pixel buffer alone. Image
 * rows are top-down and red first, while device and bitmap colours are read back blue first, so
 * the same pixel appears as {10, 20, 7} on one side and {7, 20, 10} on the other.
 * MakeCoordinateImage codes each pixel's position into its colour, and ImagePixel and BitmapColor
 * bring both sides into the same vector type for comparison. Return codes are compared as plain
 * numbers: 0 is success, and the others tell the refusals apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CISImageEx.h"
#include "platform/classlib/classlib_windows.h"
#include "tests/imaging/ISImageTestSupport.h"
#include "tests/imaging/TestSupport.h"
#include "tests/support/TestDib.h"

namespace {

using Px = std::vector<BYTE>;

// A 24- or 32-bit image whose pixel (x, y) is R = 10 x, G = 10 y, B = 7
// (alpha 255), so misplaced, flipped or swapped pixels show.
void MakeCoordinateImage(CISImageEx& img, int w, int h, int bpp)
{
    img.Create(w, h, bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = const_cast<BYTE*>(PixelAt(img, x, y));
            // The cast keeps the low byte, so values repeat from column 26 on: column 99 gives 990
            // - 768 = 222. Positions are unique only in small images.
            p[0] = static_cast<BYTE>(10 * x);
            p[1] = static_cast<BYTE>(10 * y);
            p[2] = 7;
            if (bpp == 32)
                p[3] = 255;
        }
}

// B, G, R of a pixel of a bitmap, read back as 32-bit top-down rows.
Px BitmapColor(HBITMAP bitmap, int x, int y)
{
    BITMAP info = {};
    ::GetObjectW(bitmap, sizeof info, &info);
    // The negative height asks GetDIBits for top-down rows, so y can be used directly as the row
    // index below.
    BITMAPINFO bi = TestDibInfo(info.bmWidth, -info.bmHeight);
    // Rows of 32-bit pixels are already aligned to four bytes, so width x 4 is the exact row size.
    std::vector<BYTE> rows(static_cast<size_t>(info.bmWidth) * info.bmHeight * 4);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, info.bmHeight, rows.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    // The fourth byte of each pixel is left out, so callers compare colour only.
    const BYTE* p = rows.data() + (static_cast<size_t>(y) * info.bmWidth + x) * 4;
    return {p[0], p[1], p[2]};
}

Px ImagePixel(const CISImageEx& img, int x, int y)
{
    const BYTE* p = PixelAt(img, x, y);
    // The length follows the depth: one index byte for 8 bits, three or four bytes above that. A
    // one-bit image would give an empty vector, so it cannot be checked this way.
    return Px(p, p + img.m_bpp / 8);
}

void SetColourPalette(CISImageEx& img)
{
    img.m_palette[0] = RGBQUAD{0, 0, 0, 0};
    img.m_palette[1] = RGBQUAD{0, 0, 255, 0}; // red
    img.m_palette[2] = RGBQUAD{0, 255, 0, 0}; // green
    img.m_palette[3] = RGBQUAD{255, 255, 255, 0};
    // Create set the count to 256; lowering it to 4 limits the palette to the entries filled here.
    img.m_paletteCount = 4;
}

// ---- drawing ----

TEST(ISImageDraw, Draw24PlacesTheTopLeftAtThePoint)
{
    CISImageEx img;
    MakeCoordinateImage(img, 2, 2, 24);
    TestDevice device(4, 4);
    device.Fill(1, 1, 1);
    EXPECT_EQ(0u, img.Draw(device.dc, CPoint(1, 1)));
    // Image pixel (0, 0) is red 0, green 0, blue 7, and the device lists blue first. Device pixel
    // (2, 2) takes image pixel (1, 1), and (3, 3) lies outside and keeps the fill.
    EXPECT_EQ((Px{7, 0, 0}), device.Color(1, 1));
    EXPECT_EQ((Px{7, 10, 10}), device.Color(2, 2));
    EXPECT_EQ((Px{1, 1, 1}), device.Color(3, 3));
}

TEST(ISImageDraw, Draw32BlendsByAlpha)
{
    CISImageEx img;
    MakeImage(img, 1, 1, 32, {{0, 0, 0}}, 128);
    TestDevice device(2, 1);
    device.Fill(255, 255, 255);
    EXPECT_EQ(0u, img.Draw(device.dc, CPoint(1, 0)));
    // Black at alpha 128 leaves 127/255 of the white, about 127; the tolerance of 1 allows for
    // rounding. The pixel to the left of the draw point must stay white.
    EXPECT_NEAR(127, device.Color(1, 0)[0], 1);
    EXPECT_EQ(255, device.Color(0, 0)[0]);
}

TEST(ISImageDraw, DrawIndexedImagesThroughTheirPalette)
{
    CISImageEx eight;
    eight.Create(2, 1, 8);
    eight.GetBits()[0] = 1;
    eight.GetBits()[1] = 2;
    SetColourPalette(eight);
    CISImageEx one;
    one.Create(3, 1, 1);
    // 0x40 is 01000000, and the highest bit is the leftmost pixel.
    one.GetBits()[0] = 0x40; // pixel 1 is set
    one.m_palette[0] = RGBQUAD{0, 0, 0, 0};
    one.m_palette[1] = RGBQUAD{255, 0, 0, 0}; // blue
    one.m_paletteCount = 2;
    TestDevice device(4, 2);
    EXPECT_EQ(0u, eight.Draw(device.dc, CPoint(0, 0)));
    EXPECT_EQ(0u, one.Draw(device.dc, CPoint(0, 1)));
    EXPECT_EQ((Px{0, 0, 255}), device.Color(0, 0));
    EXPECT_EQ((Px{0, 255, 0}), device.Color(1, 0));
    EXPECT_EQ((Px{0, 0, 0}), device.Color(0, 1));
    EXPECT_EQ((Px{255, 0, 0}), device.Color(1, 1));
}

TEST(ISImageDraw, NothingToDrawAnswersFive)
{
    CISImageEx img;
    TestDevice device(2, 2);
    EXPECT_EQ(5u, img.Draw(device.dc, CPoint(0, 0)));
    EXPECT_EQ(5u, img.DrawRGB24(device.dc, CPoint(0, 0)));
    EXPECT_EQ(5u, img.DrawPart(device.dc, 0, 0, 1, 1));
}

TEST(ISImageDraw, DrawRGB24DrawsOnlyTwentyFourBits)
{
    CISImageEx img;
    MakeCoordinateImage(img, 2, 2, 32);
    TestDevice device(2, 2);
    device.Fill(1, 2, 3);
    img.DrawRGB24(device.dc, CPoint(0, 0));
    // A 32-bit image leaves the device as it was; only the pixels are checked here, not the return
    // value.
    EXPECT_EQ((Px{1, 2, 3}), device.Color(1, 1));
    MakeCoordinateImage(img, 2, 2, 24);
    EXPECT_EQ(0u, img.DrawRGB24(device.dc, CPoint(0, 0)));
    EXPECT_EQ((Px{7, 10, 10}), device.Color(1, 1));
}

TEST(ISImageDraw, DrawPartClipsToTheTopLeft)
{
    CISImageEx img;
    MakeCoordinateImage(img, 3, 3, 24);
    TestDevice device(5, 5);
    device.Fill(1, 1, 1);
    // The arguments are the target point, then the width and height of the part. A 2 x 1 part at
    // (1, 1) covers device pixels (1, 1) and (2, 1), and the second takes image pixel (1, 0), red
    // 10.
    EXPECT_EQ(0u, img.DrawPart(device.dc, 1, 1, 2, 1));
    EXPECT_EQ((Px{7, 0, 0}), device.Color(1, 1));
    EXPECT_EQ((Px{7, 0, 10}), device.Color(2, 1));
    EXPECT_EQ((Px{1, 1, 1}), device.Color(3, 1));
    EXPECT_EQ((Px{1, 1, 1}), device.Color(1, 2));

    // Larger than the image: the whole image.
    EXPECT_EQ(0u, img.DrawPart(device.dc, 0, 0, 50, 50));
    // The requested 50 x 50 is cut to the image's 3 x 3, so (2, 2) is the last pixel drawn.
    EXPECT_EQ((Px{7, 20, 20}), device.Color(2, 2));
    EXPECT_EQ((Px{1, 1, 1}), device.Color(3, 3));
}

TEST(ISImageDraw, DrawPartOfOtherDepthsAndRawBuffers)
{
    CISImageEx img;
    img.Create(4, 4, 8);
    img.SetGrayPalette();
    TestDevice device(4, 4);
    // Draw shows eight-bit images through their palette, but drawing a part of one is refused.
    EXPECT_EQ(28u, img.DrawPart(device.dc, 0, 0, 2, 2));
    // A null buffer counts as nothing to do and returns success, unlike an empty image, for which
    // DrawPart answers 5.
    EXPECT_EQ(0u, DrawRGB24Part(device.dc, nullptr, 4, 4, 0, 0, 2, 2));
    const BYTE rgb[] = {1, 2, 3, 4, 5, 6};
    device.Fill(0, 0, 0);
    EXPECT_EQ(0u, DrawRGB24Part(device.dc, rgb, 2, 1, 0, 0, 1, 1));
    EXPECT_EQ((Px{3, 2, 1}), device.Color(0, 0));
    EXPECT_EQ((Px{0, 0, 0}), device.Color(1, 0));
}

// A part too large to copy (beyond the address space, so that its allocation
// fails at once) is the memory error.
TEST(ISImageDraw, APartTooLargeForMemoryIsTheMemoryError)
{
    TestDevice device(4, 4);
    const BYTE rgb[3] = {};
    UINT32 result = 0;
    // The part needs 2^24 x 2^24 x 3 bytes, about 844 TB. The source array holds only three bytes,
    // so the call must fail at the allocation, before it reads a pixel, and must turn that failure
    // into a return code.
    EXPECT_NO_THROW(result = DrawRGB24Part(device.dc, rgb, 1 << 25, 1 << 25, 0, 0, 1 << 24, 1 << 24));
    EXPECT_EQ(UINT32(IS_ERR_MEM), result);
}

// ---- bridges ----

TEST(ISImageBridge, FromHBITMAPTurnsAnyBitmapIntoTopDownRGB)
{
    // A bottom-up 32-bit section: memory row 0 is the bottom row.
    BITMAPINFO bi = TestDibInfo(2, 2);
    BYTE* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    ASSERT_NE(nullptr, section);
    const BYTE pixels[] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
    // The pixels go straight into the section's memory; the GdiFlush that follows finishes any
    // batched GDI work before the bitmap is read.
    memcpy(bits, pixels, sizeof pixels);
    ::GdiFlush();

    CISImageEx img;
    EXPECT_EQ(0u, img.FromHBITMAP(section));
    ::DeleteObject(section);
    ASSERT_TRUE(img.HasPixels());
    EXPECT_EQ(24, img.m_bpp);
    // The top row is the second memory row, so the first pixel is 7, 8, 9 in blue-first order and
    // 9, 8, 7 in the image. The section is already deleted here, so the pixels must have been
    // copied.
    EXPECT_EQ((Px{9, 8, 7}), ImagePixel(img, 0, 0));
    EXPECT_EQ((Px{6, 5, 4}), ImagePixel(img, 1, 1));
}

TEST(ISImageBridge, FromNothingLeavesTheImageEmpty)
{
    CISImageEx img;
    // The image starts with pixels to show that a failed conversion also clears what was there.
    MakeCoordinateImage(img, 2, 2, 24);
    EXPECT_EQ(5u, img.FromHBITMAP(nullptr));
    EXPECT_FALSE(img.HasPixels());
    // A bitmap that is gone: no pixels and no success.
    HBITMAP gone = ::CreateBitmap(2, 2, 1, 32, nullptr);
    ::DeleteObject(gone);
    EXPECT_NE(0u, img.FromHBITMAP(gone));
    EXPECT_FALSE(img.HasPixels());
}

TEST(ISImageBridge, ToHBITMAPOf24Bits)
{
    CISImageEx img;
    MakeCoordinateImage(img, 3, 2, 24);
    CBitmap bitmap;
    EXPECT_EQ(0u, img.ToHBITMAP(&bitmap, nullptr, RGB(0, 0, 0)));
    ASSERT_NE(nullptr, bitmap.m_hObject);
    // The raw handle is kept so that its end can be checked after the CBitmap holds another one;
    // GetObjectType answers 0 for a handle that no longer exists.
    HBITMAP first = bitmap;
    // Three 24-bit pixels take 9 bytes in the image but 12 in a padded DIB row, so a pixel of the
    // second row also shows that the row sizes were not mixed up.
    EXPECT_EQ((Px{7, 10, 20}), BitmapColor(bitmap, 2, 1));
    EXPECT_EQ((Px{7, 0, 0}), BitmapColor(bitmap, 0, 0));

    // A second bitmap replaces (and deletes) the first.
    EXPECT_EQ(0u, img.ToHBITMAP(&bitmap, nullptr, RGB(0, 0, 0)));
    EXPECT_EQ(0u, ::GetObjectType(first));
}

TEST(ISImageBridge, ToHBITMAPOf32BitsBlendsTowardsTheBackground)
{
    CISImageEx img;
    MakeImage(img, 2, 1, 32, {{0, 0, 0}}, 128);
    // 4 + 3 is the alpha byte of the second pixel. Fully transparent, it must come out as pure
    // background.
    img.GetBits()[4 + 3] = 0;
    CBitmap bitmap;
    EXPECT_EQ(0u, img.ToHBITMAP(&bitmap, nullptr, RGB(255, 255, 255)));
    ASSERT_NE(nullptr, bitmap.m_hObject);
    const Px half = BitmapColor(bitmap, 0, 0);
    EXPECT_NEAR(127, half[0], 1);
    EXPECT_NEAR(127, half[2], 1);
    EXPECT_EQ((Px{255, 255, 255}), BitmapColor(bitmap, 1, 0));
}

TEST(ISImageBridge, ToHBITMAPOfIndexedImages)
{
    CISImageEx eight;
    eight.Create(2, 1, 8);
    eight.GetBits()[0] = 2;
    eight.GetBits()[1] = 1;
    SetColourPalette(eight);
    CBitmap colour;
    EXPECT_EQ(0u, eight.ToHBITMAP(&colour, nullptr, 0));
    ASSERT_NE(nullptr, colour.m_hObject);
    EXPECT_EQ((Px{0, 255, 0}), BitmapColor(colour, 0, 0));
    EXPECT_EQ((Px{0, 0, 255}), BitmapColor(colour, 1, 0));

    CISImageEx one;
    one.Create(9, 1, 1);
    one.GetBits()[0] = 0x80;
    // Nine pixels spill into a second byte, whose highest bit is pixel 8.
    one.GetBits()[1] = 0x80;
    one.m_palette[0] = RGBQUAD{0, 0, 0, 0};
    one.m_palette[1] = RGBQUAD{255, 255, 255, 0};
    one.m_paletteCount = 2;
    CBitmap mono;
    EXPECT_EQ(0u, one.ToHBITMAP(&mono, nullptr, 0));
    ASSERT_NE(nullptr, mono.m_hObject);
    BITMAP info = {};
    ::GetObjectW(mono, sizeof info, &info);
    // The bitmap stays at one bit per pixel instead of being widened to colour.
    EXPECT_EQ(1, info.bmBitsPixel);
    EXPECT_EQ((Px{255, 255, 255}), BitmapColor(mono, 0, 0));
    EXPECT_EQ((Px{0, 0, 0}), BitmapColor(mono, 1, 0));
    EXPECT_EQ((Px{255, 255, 255}), BitmapColor(mono, 8, 0));
}

TEST(ISImageBridge, ToHBITMAPWithoutPixels)
{
    CISImageEx img;
    CBitmap bitmap;
    EXPECT_EQ(5u, img.ToHBITMAP(&bitmap, nullptr, 0));
    EXPECT_EQ(nullptr, bitmap.m_hObject);
}

TEST(ISImageBridge, SetRGB)
{
    CISImageEx img;
    // A null source has a code of its own, 1, not the 5 that an image without pixels gives
    // elsewhere.
    EXPECT_EQ(1u, img.SetRGB(nullptr, 2, 2));
    EXPECT_FALSE(img.HasPixels());
    const BYTE rgb[] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(0u, img.SetRGB(rgb, 1, 2));
    EXPECT_EQ(24, img.m_bpp);
    // The source rows follow each other without padding, so the second row of this one-pixel-wide
    // picture starts at byte 3.
    EXPECT_EQ((Px{4, 5, 6}), ImagePixel(img, 0, 1));
}

TEST(ISImageBridge, SetFromDIB32FlipsRowsSwapsRedAndBlueAndDropsAlpha)
{
    // Bottom-up B, G, R, A: memory row 0 is the bottom row.
    const BYTE dib[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    CISImageEx img;
    // Set beforehand so that the test fails unless the call clears it; the 24-bit result has no
    // alpha to match the flag.
    img.m_hasAlpha = true;
    EXPECT_EQ(0u, img.SetFromDIB32(dib, 2, 2));
    EXPECT_FALSE(img.m_hasAlpha);
    EXPECT_EQ(24, img.m_bpp);
    // The top row begins at byte 8 with blue 9, green 10, red 11 and alpha 12. Pixel (1, 1) is the
    // second one in memory, bytes 5 to 8.
    EXPECT_EQ((Px{11, 10, 9}), ImagePixel(img, 0, 0));
    EXPECT_EQ((Px{7, 6, 5}), ImagePixel(img, 1, 1));
    // A null source is refused, and the picture from the call above is gone as well.
    EXPECT_NE(0u, img.SetFromDIB32(nullptr, 2, 2));
    EXPECT_FALSE(img.HasPixels());
}

// ---- fills and compositing ----

TEST(ISImageFill, FillsEachDepth)
{
    CISImageEx rgb;
    rgb.Create(2, 1, 24);
    EXPECT_EQ(0u, rgb.Fill(RGB(10, 20, 30)));
    EXPECT_EQ((Px{10, 20, 30}), ImagePixel(rgb, 1, 0));

    CISImageEx rgba;
    rgba.Create(1, 1, 32);
    EXPECT_EQ(0u, rgba.Fill(RGB(10, 20, 30)));
    // A COLORREF carries no alpha, so filling a 32-bit image makes it opaque.
    EXPECT_EQ((Px{10, 20, 30, 255}), ImagePixel(rgba, 0, 0));

    CISImageEx eight;
    eight.Create(3, 1, 8);
    SetColourPalette(eight);
    EXPECT_EQ(0u, eight.Fill(RGB(250, 5, 5)));
    // An eight-bit fill writes the index of the closest palette colour: (250, 5, 5) is nearest to
    // the red of entry 1, and the palette itself gains no entry.
    EXPECT_EQ((Px{1}), ImagePixel(eight, 2, 0));
    EXPECT_EQ(0u, eight.Fill(RGB(5, 240, 5)));
    EXPECT_EQ((Px{2}), ImagePixel(eight, 0, 0));

    CISImageEx one;
    one.Create(10, 2, 1);
    memset(one.GetBits(), 0, 4);
    // The value 1 is almost black as a colour, yet it sets the bits of a one-bit image.
    EXPECT_EQ(0u, one.Fill(1));
    EXPECT_EQ(0xFF, one.GetBits()[0]);
    // Byte 3 ends the second row, and only its top two bits are pixels 8 and 9. The mask leaves
    // the six padding bits out of the check.
    EXPECT_EQ(0xC0, one.GetBits()[3] & 0xC0);

    CISImageEx none;
    EXPECT_EQ(5u, none.Fill(0));
}

TEST(ISImageFill, AlphaBlendFromPlacesTheSource)
{
    CISImageEx target;
    MakeImage(target, 3, 2, 24, {{0, 0, 0}});
    CISImageEx source;
    MakeImage(source, 1, 1, 32, {{200, 100, 50}}, 255);
    EXPECT_EQ(0u, target.AlphaBlendFrom(source, CPoint(2, 1), 0, 1.0));
    EXPECT_EQ((Px{200, 100, 50}), ImagePixel(target, 2, 1));
    EXPECT_EQ((Px{0, 0, 0}), ImagePixel(target, 1, 1));

    CISImageEx eight;
    eight.Create(1, 1, 8);
    CISImageEx empty;
    // Source and target are both checked for depth: an eight-bit image is refused on either side,
    // while an empty source gives 5.
    EXPECT_EQ(28u, target.AlphaBlendFrom(eight, CPoint(0, 0), 0, 1.0));
    EXPECT_EQ(28u, eight.AlphaBlendFrom(source, CPoint(0, 0), 0, 1.0));
    EXPECT_EQ(5u, target.AlphaBlendFrom(empty, CPoint(0, 0), 0, 1.0));
}

TEST(ISImageFill, OverlayInTheTargetsDepth)
{
    CISImageEx white;
    MakeImage(white, 1, 1, 32, {{200, 200, 200}}, 255);

    CISImageEx rgb;
    MakeImage(rgb, 2, 1, 24, {{0, 0, 0}});
    EXPECT_EQ(0u, rgb.Overlay(white, 1, 0, 0.5));
    // Opacity 0.5 over black halves the 200 to 100.
    EXPECT_EQ((Px{100, 100, 100}), ImagePixel(rgb, 1, 0));
    EXPECT_EQ((Px{0, 0, 0}), ImagePixel(rgb, 0, 0));

    CISImageEx rgba;
    MakeImage(rgba, 1, 1, 32, {{0, 0, 0}}, 0);
    EXPECT_EQ(0u, rgba.Overlay(white, 0, 0, 1.0));
    // The target started fully transparent, so the overlay must raise its alpha along with the
    // colour.
    EXPECT_EQ((Px{200, 200, 200, 255}), ImagePixel(rgba, 0, 0));

    CISImageEx eight;
    eight.Create(2, 1, 8);
    memset(eight.GetBits(), 0, 2);
    eight.m_palette[0] = RGBQUAD{0, 0, 0, 0};
    eight.m_palette[1] = RGBQUAD{210, 210, 210, 0};
    eight.m_paletteCount = 2;
    EXPECT_EQ(0u, eight.Overlay(white, 1, 0, 1.0));
    EXPECT_EQ((Px{0}), ImagePixel(eight, 0, 0));
    // The overlay colour 200 is not in the palette; entry 1 at 210 is much closer than black, so
    // its index is written.
    EXPECT_EQ((Px{1}), ImagePixel(eight, 1, 0));

    CISImageEx one;
    one.Create(8, 1, 1);
    one.GetBits()[0] = 0;
    EXPECT_EQ(0u, one.Overlay(white, 3, 0, 1.0));
    // Pixel 3 is bit 0x80 >> 3 = 0x10, and the light overlay colour becomes a set bit.
    EXPECT_EQ(0x10, one.GetBits()[0]);

    CISImageEx empty;
    EXPECT_EQ(5u, rgb.Overlay(empty, 0, 0, 1.0));
    EXPECT_EQ(5u, empty.Overlay(white, 0, 0, 1.0));
}

// ---- filters ----

TEST(ISImageFilter, FlatPicturesStayFlat)
{
    for (int bpp : {24, 32}) {
        CISImageEx img;
        MakeImage(img, 4, 3, bpp, {{90, 90, 90}});
        EXPECT_EQ(0u, img.Blur(100));
        EXPECT_EQ(0u, img.Sharpen(100));
        EXPECT_EQ(0u, img.UnsharpMask(0, 1.0, 1.0));
        // On a flat area these filters must change nothing, not even by a rounding step after
        // three passes. Only the three colour bytes are compared.
        EXPECT_EQ((Px{90, 90, 90}), Px(PixelAt(img, 3, 2), PixelAt(img, 3, 2) + 3)) << bpp;
        EXPECT_EQ(bpp, img.m_bpp);
    }
}

TEST(ISImageFilter, BlurSpreadsAPeakAndSharpenRaisesIt)
{
    CISImageEx img;
    MakeImage(img, 5, 5, 24, {{100, 100, 100}});
    BYTE* centre = const_cast<BYTE*>(PixelAt(img, 2, 2));
    centre[0] = centre[1] = centre[2] = 200;
    CISImageEx copy;
    // Copied after the peak is set and before the blur, so both filters start from the same
    // picture.
    copy.CopyFrom(img);
    EXPECT_EQ(0u, img.Blur(100));
    EXPECT_LT(PixelAt(img, 2, 2)[0], 200);
    EXPECT_GT(PixelAt(img, 1, 2)[0], 100);
    EXPECT_EQ(0u, copy.Sharpen(100));
    EXPECT_GT(PixelAt(copy, 2, 2)[0], 200);
    // Sharpening overshoots on both sides of an edge: the peak rises above 200 and its neighbours
    // sink below the surrounding 100.
    EXPECT_LT(PixelAt(copy, 1, 2)[0], 100);
}

TEST(ISImageFilter, EightBitImagesNeedAGreyPalette)
{
    CISImageEx colour;
    colour.Create(3, 3, 8);
    memset(colour.GetBits(), 1, 9);
    SetColourPalette(colour);
    // The refusal code depends on the filter: Blur and UnsharpMask answer 5 for a colour palette,
    // Sharpen 28. For one-bit images Blur answers 28 too, so callers should not test for one
    // value.
    EXPECT_EQ(5u, colour.Blur(50));
    EXPECT_EQ(28u, colour.Sharpen(50));
    EXPECT_EQ(5u, colour.UnsharpMask(0, 1.0, 1.0));

    CISImageEx grey;
    grey.Create(3, 3, 8);
    memset(grey.GetBits(), 60, 9);
    grey.SetGrayPalette();
    EXPECT_EQ(0u, grey.Blur(50));
    EXPECT_EQ(0u, grey.Sharpen(50));
    EXPECT_EQ(0u, grey.UnsharpMask(0, 1.0, 1.0));
    EXPECT_EQ(60, grey.GetBits()[4]);
    EXPECT_EQ(256u, grey.m_paletteCount);

    CISImageEx none;
    EXPECT_EQ(5u, none.Blur(50));
    CISImageEx one;
    one.Create(8, 1, 1);
    EXPECT_EQ(28u, one.Blur(50));
    EXPECT_EQ(28u, one.Sharpen(50));
}

TEST(ISImageFilter, SharpenResetsFileTypeWhereBlurKeepsIt)
{
    CISImageEx img;
    MakeImage(img, 3, 3, 24, {{50, 50, 50}});
    img.m_fileType = CISImageEx::typePNG;
    img.m_srcResX = 72;
    img.Blur(20);
    EXPECT_EQ(CISImageEx::typePNG, img.m_fileType);
    EXPECT_EQ(72, img.m_srcResX);
    img.UnsharpMask(0, 1.0, 0.5);
    EXPECT_EQ(CISImageEx::typePNG, img.m_fileType);
    // Sharpen runs last because it wipes the attributes that the two checks before it need.
    img.Sharpen(20);
    EXPECT_EQ(CISImageEx::typeUnknown, img.m_fileType);
    EXPECT_EQ(0, img.m_srcResX);
}

// ---- geometry and comparison ----

TEST(ISImageGeometry, CropCentredKeepsTheMiddleRows)
{
    CISImageEx img;
    MakeCoordinateImage(img, 100, 200, 24);
    // G = 10 y wraps at 256; check the rows through a row-coded copy instead.
    for (int y = 0; y < 200; ++y)
        const_cast<BYTE*>(PixelAt(img, 0, y))[1] = static_cast<BYTE>(y);
    EXPECT_EQ(0u, img.Crop(100, 50, TRUE));
    ASSERT_EQ(100, img.m_width);
    ASSERT_EQ(50, img.m_height);
    // Centring skips (200 - 50) / 2 = 75 rows, so the kept rows are 75 to 124.
    EXPECT_EQ(75, PixelAt(img, 0, 0)[1]);
    EXPECT_EQ(124, PixelAt(img, 0, 49)[1]);
    // Column 99 is still the last one, so the width was not shifted.
    EXPECT_EQ(990 % 256, PixelAt(img, 99, 0)[0]);
}

TEST(ISImageGeometry, CropCases)
{
    CISImageEx img;
    MakeCoordinateImage(img, 4, 6, 24);
    img.m_fileType = CISImageEx::typeJPEG;
    // The requested width of 10 is cut to the image's 4. Without centring the rows are kept from
    // the top, so (3, 1) still holds its own coordinates.
    EXPECT_EQ(0u, img.Crop(10, 2, FALSE));
    EXPECT_EQ(4, img.m_width);
    EXPECT_EQ(2, img.m_height);
    EXPECT_EQ((Px{30, 10, 7}), ImagePixel(img, 3, 1));
    EXPECT_EQ(CISImageEx::typeUnknown, img.m_fileType);
    EXPECT_EQ(2u, img.Crop(0, 2, FALSE));

    CISImageEx empty;
    // Cropping an empty image counts as success here, while CropTopLeft answers 5 for it.
    EXPECT_EQ(0u, empty.Crop(2, 2, TRUE));
    CISImageEx rgba;
    MakeCoordinateImage(rgba, 4, 4, 32);
    // The refused crop must leave the 32-bit image at its full width.
    EXPECT_EQ(28u, rgba.Crop(2, 2, TRUE));
    EXPECT_EQ(4, rgba.m_width);
}

TEST(ISImageGeometry, CropTopLeft)
{
    CISImageEx img;
    MakeCoordinateImage(img, 3, 2, 24);
    img.m_fileType = CISImageEx::typeBMP;
    EXPECT_EQ(0u, img.CropTopLeft(2, 9));
    EXPECT_EQ(2, img.m_width);
    EXPECT_EQ(2, img.m_height);
    EXPECT_EQ((Px{10, 10, 7}), ImagePixel(img, 1, 1));
    EXPECT_EQ(CISImageEx::typeUnknown, img.m_fileType);
    EXPECT_EQ(2u, img.CropTopLeft(-1, 1));

    CISImageEx rgba;
    MakeCoordinateImage(rgba, 3, 2, 32);
    // A 32-bit image gives 5 here, where Crop answers 28 for the same refusal.
    EXPECT_EQ(5u, rgba.CropTopLeft(1, 1));
    CISImageEx empty;
    EXPECT_EQ(5u, empty.CropTopLeft(1, 1));
}

TEST(ISImageGeometry, PasteAtColumnWritesOneSlot)
{
    CISImageEx strip;
    MakeImage(strip, 55, 2, 24, {{0, 0, 0}});
    CISImageEx sprite;
    MakeImage(sprite, 10, 3, 24, {{9, 9, 9}});
    // The column counts in sprite widths: slot 3 of a 10-pixel sprite covers 30 to 39. The
    // sprite's third row has no place in the two-row strip and is cut.
    EXPECT_EQ(0u, strip.PasteAtColumn(sprite, 3));
    EXPECT_EQ((Px{0, 0, 0}), ImagePixel(strip, 29, 0));
    EXPECT_EQ((Px{9, 9, 9}), ImagePixel(strip, 30, 0));
    EXPECT_EQ((Px{9, 9, 9}), ImagePixel(strip, 39, 1));
    EXPECT_EQ((Px{0, 0, 0}), ImagePixel(strip, 40, 1));
    // The sixth slot is cut at the strip's edge.
    EXPECT_EQ(0u, strip.PasteAtColumn(sprite, 5));
    // Slot 5 would cover 50 to 59, but the strip ends at 54. Slot 7 starts at 70, wholly outside,
    // and still counts as success.
    EXPECT_EQ((Px{9, 9, 9}), ImagePixel(strip, 54, 1));
    EXPECT_EQ(0u, strip.PasteAtColumn(sprite, 7));

    CISImageEx rgba;
    MakeImage(rgba, 10, 1, 32, {{1, 1, 1}});
    EXPECT_EQ(5u, strip.PasteAtColumn(rgba, 0));
}

TEST(ISImageGeometry, IsSimilarCountsDifferingPixels)
{
    CISImageEx a, b;
    MakeCoordinateImage(a, 4, 3, 32);
    b.CopyFrom(a);
    // The second argument is the number of pixels that may differ before the images stop being
    // similar.
    EXPECT_EQ(1, a.IsSimilar(b, 0));
    const_cast<BYTE*>(PixelAt(b, 3, 2))[3] = 0; // alpha is not compared
    EXPECT_EQ(1, a.IsSimilar(b, 0));
    // The same pixel now differs in blue, which makes one differing pixel: too many for 0, allowed
    // by 1.
    const_cast<BYTE*>(PixelAt(b, 3, 2))[2] = 0;
    EXPECT_EQ(0, a.IsSimilar(b, 0));
    EXPECT_EQ(1, a.IsSimilar(b, 1));
    const_cast<BYTE*>(PixelAt(b, 0, 0))[0] = 99;
    EXPECT_EQ(0, a.IsSimilar(b, 1));
    EXPECT_EQ(1, a.IsSimilar(b, 2));

    CISImageEx c;
    MakeCoordinateImage(c, 4, 3, 24);
    // Different depths are not similar, even though the allowance of 100 exceeds the 12 pixels
    // there are.
    EXPECT_EQ(0, a.IsSimilar(c, 100));
    CISImageEx empty;
    // An image without pixels is not similar even to itself.
    EXPECT_EQ(0, empty.IsSimilar(empty, 0));
}

TEST(ISImageGeometry, IsSimilarOfSmallDepthsComparesWholePixels)
{
    CISImageEx a, b;
    a.Create(3, 1, 8);
    memset(a.GetBits(), 5, 3);
    b.CopyFrom(a);
    b.GetBits()[2] = 6;
    // One index differs, 6 against 5, and counts as one pixel, as in the deeper images.
    EXPECT_EQ(0, a.IsSimilar(b, 0));
    EXPECT_EQ(1, a.IsSimilar(b, 1));
}

} // namespace
