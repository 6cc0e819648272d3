/*
 * Exercises three pixel buffers: a 32-bit picture with a bitmap header, a packed one with a chosen
 * channel count, and an 8-bit plane. Tests load a few known bytes, run one operation and compare
 * raw memory, so 32-bit pixels read blue, green, red, alpha and row 0 is the lowest row of the
 * picture. Blends are expected as (colour * alpha + backdrop * (255 - alpha)) >> 8, which turns a
 * bare backdrop of 244 into 243 and one of 204 into 203. Comparing block pointers tells a kept
 * buffer from a new one, and the drawing tests read colours back from a small device.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/CQuickBitmap.h"
#include "imaging/CQuickBitmap8.h"
#include "imaging/CQuickBitmapUni.h"
#include "platform/classlib/classlib.h"
#include "tests/imaging/TestSupport.h"

namespace {

using Px = std::vector<BYTE>;

// Reads four bytes at (y * width + x) * 4 with no padding between rows. Nothing is range-checked,
// so the picture must be valid and x, y inside it.
Px QuickPixel(const CQuickBitmap& bmp, int x, int y)
{
    const BYTE* p = bmp.GetBits() + (static_cast<size_t>(y) * bmp.GetWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A buffer of w x h identical 4-byte pixels.
std::vector<BYTE> Uniform(int w, int h, BYTE b0, BYTE b1, BYTE b2, BYTE b3)
{
    std::vector<BYTE> out;
    for (int i = 0; i < w * h; ++i)
        out.insert(out.end(), {b0, b1, b2, b3});
    return out;
}

// The class library throws its exceptions by pointer, so the handler takes a pointer and must
// release it with Delete. The action is a plain function pointer, so a lambda passed here can
// capture nothing. An exception of another type passes through to the test.
bool RaisesMemoryException(void (*action)())
{
    try {
        action();
    } catch (CMemoryException* e) {
        e->Delete();
        return true;
    }
    return false;
}

TEST(QuickBitmap, CreateMakesAZeroedBottomUpPicture)
{
    CQuickBitmap bmp;
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_EQ(32, bmp.m_nBitDepth);
    bmp.Create(3, 2);
    ASSERT_TRUE(bmp.IsValid());
    EXPECT_EQ(2, bmp.GetHeight());
    const BITMAPINFOHEADER& h = *bmp.m_pHeader;
    EXPECT_EQ(40u, h.biSize);
    EXPECT_EQ(3, h.biWidth);
    // A positive height in a bitmap header means the rows are stored bottom-up.
    EXPECT_EQ(2, h.biHeight);
    EXPECT_EQ(1, h.biPlanes);
    EXPECT_EQ(32, h.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), h.biCompression);
    // Zero is a legal image size for an uncompressed BI_RGB bitmap.
    EXPECT_EQ(0u, h.biSizeImage);
    EXPECT_TRUE(AllZero(bmp.GetBits(), 3 * 2 * 4));
}

TEST(QuickBitmap, CreateOfTheSameSizeKeepsTheBlockAndClearsIt)
{
    CQuickBitmap bmp;
    bmp.Create(2, 2);
    BYTE* block = bmp.GetBits();
    // Dirties every byte, so the zero check below proves that the second Create clears the block
    // it keeps.
    bmp.Fill(RGB(1, 2, 3), 4);
    bmp.Create(2, 2);
    EXPECT_EQ(block, bmp.GetBits());
    EXPECT_TRUE(AllZero(bmp.GetBits(), 2 * 2 * 4));
}

TEST(QuickBitmap, CreateWithoutAreaLeavesNoPixels)
{
    CQuickBitmap bmp;
    bmp.Create(2, 2);
    bmp.Create(0, 5);
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_EQ(nullptr, bmp.GetBits());
    // The product of two negative sides is positive (12 here), so each side has to be tested by
    // itself. The height then reads 0, not -4.
    bmp.Create(-3, -4);
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_EQ(0, bmp.GetHeight());
}

TEST(QuickBitmap, AttachingNothingRaisesTheMemoryException)
{
    EXPECT_TRUE(RaisesMemoryException([] {
        CQuickBitmap bmp;
        bmp.AttachPixels(nullptr, 2, 2);
    }));
}

TEST(QuickBitmap, AttachTakesTheBlock)
{
    CQuickBitmap bmp;
    bmp.Create(5, 5);
    // The block comes from malloc and is not freed here, because the bitmap takes it over. The
    // bitmap already holds a 5 x 5 block, so attaching must also replace the old size in the
    // header.
    BYTE* block = static_cast<BYTE*>(malloc(2 * 1 * 4));
    memcpy(block, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    bmp.AttachPixels(block, 2, 1);
    EXPECT_EQ(block, bmp.GetBits());
    EXPECT_EQ(2, bmp.m_pHeader->biWidth);
    EXPECT_EQ(1, bmp.m_pHeader->biHeight);
    EXPECT_EQ((Px{5, 6, 7, 8}), QuickPixel(bmp, 1, 0));
}

TEST(QuickBitmap, FillAndCopy)
{
    CQuickBitmap bmp;
    bmp.Fill(RGB(1, 2, 3), 4); // not valid: nothing
    bmp.Create(2, 2);
    // Only the low byte of the alpha argument is kept: 0x180 becomes 0x80. RGB(10, 20, 30) is
    // stored as 30, 20, 10.
    bmp.Fill(RGB(10, 20, 30), 0x180);
    EXPECT_EQ((Px{30, 20, 10, 0x80}), QuickPixel(bmp, 1, 1));

    CQuickBitmap copy;
    copy.CopyFrom(bmp);
    EXPECT_EQ((Px{30, 20, 10, 0x80}), QuickPixel(copy, 0, 1));
    // Copying onto itself must keep the pixels, so the source must not be cleared or released
    // first.
    copy.CopyFrom(copy);
    EXPECT_EQ((Px{30, 20, 10, 0x80}), QuickPixel(copy, 0, 0));
    CQuickBitmap none;
    // An empty source leaves the target as it was instead of emptying it.
    copy.CopyFrom(none);
    EXPECT_TRUE(copy.IsValid());
}

TEST(QuickBitmap, SetFromRGBFlipsRowsAndSwapsRedAndBlue)
{
    // Top-down R, G, B: top row (1,2,3) (4,5,6), bottom row (7,8,9) (10,11,12).
    const BYTE rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    CQuickBitmap bmp;
    bmp.SetFromRGB(rgb, 2, 2);
    // Memory row 0 is the source's bottom row, so its first pixel (7, 8, 9) arrives as 9, 8, 7.
    // The source has no alpha, and 255 is filled in.
    EXPECT_EQ((Px{9, 8, 7, 255}), QuickPixel(bmp, 0, 0));
    EXPECT_EQ((Px{6, 5, 4, 255}), QuickPixel(bmp, 1, 1));
}

TEST(QuickBitmap, SetFromBGRAAndAlphaAsGrey)
{
    const BYTE bgra[] = {1, 2, 3, 40, 5, 6, 7, 80};
    CQuickBitmap bmp;
    bmp.SetFromBGRA(bgra, 2, 1);
    EXPECT_EQ((Px{5, 6, 7, 80}), QuickPixel(bmp, 1, 0));
    bmp.SetFromAlphaAsGrey(bgra, 2, 1);
    // The source alpha 40 goes into all three colour bytes, and the result itself is opaque.
    EXPECT_EQ((Px{40, 40, 40, 255}), QuickPixel(bmp, 0, 0));
    EXPECT_EQ((Px{80, 80, 80, 255}), QuickPixel(bmp, 1, 0));
}

TEST(QuickBitmap, TransparentBufferOverTheCheckerboardShowsItsBands)
{
    const std::vector<BYTE> clear = Uniform(20, 20, 0, 0, 0, 0);
    CQuickBitmap bmp;
    bmp.SetFromBGRAOverChecker(clear.data(), 20, 20);
    struct Case
    {
        int x, y;
        // The samples sit on the cell edges. Along each axis the first cell covers 0 to 7 and the
        // next 8 to 16, one pixel longer, so the shade turns at 8 and at 17. At (8, 8) both axes
        // have turned once and the light grey is back. Alpha keeps the source's 0.
        BYTE grey;
    } cases[] = {{0, 0, 243}, {7, 0, 243}, {8, 0, 203},  {16, 0, 203}, {17, 0, 243}, {19, 0, 243},
                 {0, 7, 243}, {0, 8, 203}, {0, 16, 203}, {0, 17, 243}, {8, 8, 243},  {17, 8, 203}};
    for (const Case& c : cases)
        EXPECT_EQ((Px{c.grey, c.grey, c.grey, 0}), QuickPixel(bmp, c.x, c.y)) << c.x << "," << c.y;
}

TEST(QuickBitmap, CheckerCompositeUsesAShiftByEight)
{
    // Opaque white: (255 * 255) >> 8 = 254; half alpha 128 over grey 244:
    // (127 * 244 + 100 * 128) >> 8 = 171.
    const BYTE pixels[] = {255, 255, 255, 255, 100, 100, 100, 128};
    CQuickBitmap bmp;
    bmp.SetFromBGRAOverChecker(pixels, 2, 1);
    EXPECT_EQ((Px{254, 254, 254, 255}), QuickPixel(bmp, 0, 0));
    EXPECT_EQ((Px{171, 171, 171, 128}), QuickPixel(bmp, 1, 0));
    // A null buffer changes nothing: the previous result is still there.
    bmp.SetFromBGRAOverChecker(nullptr, 2, 1);
    EXPECT_EQ((Px{254, 254, 254, 255}), QuickPixel(bmp, 0, 0));
}

TEST(QuickBitmap, FlippedCheckerCompositeReadsTopDownRGBA)
{
    // 3 x 3, cell size 2, top-down R, G, B, A. Top-left opaque (10, 20, 30);
    // the rest transparent.
    std::vector<BYTE> rgba = Uniform(3, 3, 0, 0, 0, 0);
    rgba[0] = 10;
    rgba[1] = 20;
    rgba[2] = 30;
    rgba[3] = 255;
    CQuickBitmap bmp;
    bmp.SetFromBGRAFlippedOverChecker(rgba.data(), 3, 3, 2);
    // The source's top row lands in memory row 2. Blending the opaque pixel gives (30 * 255) >> 8
    // = 29, and likewise 19 and 9. Unlike the unflipped composite, this one sets alpha to 255
    // throughout, even where the source was transparent.
    EXPECT_EQ((Px{29, 19, 9, 255}), QuickPixel(bmp, 0, 2));
    // The checkerboard is counted from memory row 0, the bottom of the picture, not from the
    // source's top row: light grey starts here.
    EXPECT_EQ((Px{243, 243, 243, 255}), QuickPixel(bmp, 1, 0));
    EXPECT_EQ((Px{203, 203, 203, 255}), QuickPixel(bmp, 2, 0));
    // The third row starts the second band: grey 204 first, then 244.
    EXPECT_EQ((Px{203, 203, 203, 255}), QuickPixel(bmp, 1, 2));
    EXPECT_EQ((Px{243, 243, 243, 255}), QuickPixel(bmp, 2, 2));
}

TEST(QuickBitmap, FillCheckerCountsCellsOfNThenNPlusOne)
{
    CQuickBitmap bmp;
    bmp.Create(6, 4);
    bmp.Fill(RGB(0, 0, 0), 9);
    bmp.FillChecker(2, RGB(1, 2, 3), RGB(4, 5, 6));
    const Px first = {3, 2, 1, 9};
    const Px second = {6, 5, 4, 9};
    // The corner cell takes the last colour argument. Across, columns 0 and 1 have it, 2 to 4 the
    // other colour, and 5 has it again. Alpha stays at the 9 filled in before.
    EXPECT_EQ(second, QuickPixel(bmp, 0, 0));
    EXPECT_EQ(second, QuickPixel(bmp, 1, 0));
    EXPECT_EQ(first, QuickPixel(bmp, 2, 0));
    EXPECT_EQ(first, QuickPixel(bmp, 4, 0));
    EXPECT_EQ(second, QuickPixel(bmp, 5, 0));
    EXPECT_EQ(second, QuickPixel(bmp, 0, 1));
    EXPECT_EQ(first, QuickPixel(bmp, 0, 2));
    // Row 3 lies in the second band and column 2 in the second cell, so the two changes cancel
    // out.
    EXPECT_EQ(second, QuickPixel(bmp, 2, 3));
}

TEST(QuickBitmap, FillCheckerCellSizes)
{
    CQuickBitmap bmp;
    bmp.Create(16, 1);
    // A cell size of 0 paints nothing, so the zeroed picture stays zero.
    bmp.FillChecker(0, RGB(1, 1, 1), RGB(2, 2, 2));
    EXPECT_TRUE(AllZero(bmp.GetBits(), 16 * 4));
    // Negative: width / 8 = 2.
    bmp.FillChecker(-1, RGB(1, 1, 1), RGB(2, 2, 2));
    EXPECT_EQ(2, QuickPixel(bmp, 1, 0)[0]);
    EXPECT_EQ(1, QuickPixel(bmp, 2, 0)[0]);
    // The second cell is one pixel longer (2 to 4), so the colour returns at 5, not at 4.
    EXPECT_EQ(2, QuickPixel(bmp, 5, 0)[0]);
}

TEST(QuickBitmap, CompositeOverCheckerMixesByItsOwnAlpha)
{
    // Two cells across a 4 x 1 picture: cell size 2, grey first, then white.
    CQuickBitmap bmp;
    bmp.Create(4, 1);
    bmp.Fill(RGB(0, 0, 0), 0);
    bmp.GetBits()[3 * 4 + 0] = 100;
    bmp.GetBits()[3 * 4 + 3] = 255;
    // The argument is a number of cells across, not a cell size: 4 / 2 gives cells two pixels
    // wide. The white here is a full 255, which blends to 254, and the opaque blue of 100 becomes
    // 99. Each pixel keeps its alpha.
    bmp.CompositeOverChecker(2);
    EXPECT_EQ((Px{203, 203, 203, 0}), QuickPixel(bmp, 0, 0));
    EXPECT_EQ((Px{203, 203, 203, 0}), QuickPixel(bmp, 1, 0));
    EXPECT_EQ((Px{254, 254, 254, 0}), QuickPixel(bmp, 2, 0));
    EXPECT_EQ((Px{99, 0, 0, 255}), QuickPixel(bmp, 3, 0));
}

TEST(QuickBitmap, CompositeWithMoreCellsThanPixelsLaysOverBlack)
{
    CQuickBitmap bmp;
    bmp.Create(4, 1);
    bmp.Fill(RGB(200, 200, 200), 0);
    // 4 / 10 truncates to a cell size of 0, so no checkerboard is laid down and the transparent
    // pixels come out black.
    bmp.CompositeOverChecker(10);
    EXPECT_EQ((Px{0, 0, 0, 0}), QuickPixel(bmp, 2, 0));
}

TEST(QuickBitmap, SetAlphaFromPlaneNeedsTheSameSize)
{
    CQuickBitmap bmp;
    bmp.Create(2, 2);
    const BYTE plane[] = {1, 2, 3, 4};
    // The plane's height of 1 does not match, so the call leaves the alpha at 0.
    bmp.SetAlphaFromPlane(plane, 2, 1);
    EXPECT_EQ(0, QuickPixel(bmp, 0, 0)[3]);
    bmp.SetAlphaFromPlane(plane, 2, 2);
    EXPECT_EQ(1, QuickPixel(bmp, 0, 0)[3]);
    // The plane is read in memory order without a flip: index 2 is the start of row 1.
    EXPECT_EQ(3, QuickPixel(bmp, 0, 1)[3]);
}

TEST(QuickBitmap, ResizeScalesAndUpdatesTheHeader)
{
    CQuickBitmap bmp;
    bmp.Create(2, 2);
    bmp.Fill(RGB(40, 80, 120), 200);
    BYTE* block = bmp.GetBits();
    // Neither the current size nor one without area may touch the block.
    bmp.Resize(2, 2);
    bmp.Resize(0, 3);
    EXPECT_EQ(block, bmp.GetBits());
    bmp.Resize(5, 3);
    ASSERT_TRUE(bmp.IsValid());
    EXPECT_EQ(5, bmp.GetWidth());
    EXPECT_EQ(3, bmp.m_pHeader->biHeight);
    // A picture of one colour must keep that colour, alpha included, however the scaling weighs
    // its neighbours.
    EXPECT_EQ((Px{120, 80, 40, 200}), QuickPixel(bmp, 4, 2));
    EXPECT_EQ((Px{120, 80, 40, 200}), QuickPixel(bmp, 2, 1));
}

TEST(QuickBitmap, DrawPutsTheBottomRowLowest)
{
    CQuickBitmap bmp;
    bmp.Create(2, 2);
    BYTE* p = bmp.GetBits();
    p[0] = 10; // memory row 0, column 0: the bottom-left pixel
    p[1] = 20;
    p[2] = 30;
    p[2 * 4 + 2] = 99; // memory row 1, column 0: top-left, red 99
    TestDevice device(4, 4);
    device.Fill(1, 1, 1);
    bmp.Draw(device.dc, 1, 1);
    // The 2 x 2 picture covers device columns and rows 1 to 2. Device rows run downwards, so
    // memory row 0 appears at y 2 and memory row 1 at y 1.
    EXPECT_EQ((Px{10, 20, 30}), device.Color(1, 2));
    EXPECT_EQ((Px{0, 0, 99}), device.Color(1, 1));
    EXPECT_EQ((Px{1, 1, 1}), device.Color(0, 0));
    EXPECT_EQ((Px{1, 1, 1}), device.Color(3, 3));
}

TEST(QuickBitmap, DrawFittedStretchesAndRestoresTheMode)
{
    CQuickBitmap bmp;
    bmp.Create(2, 1);
    bmp.Fill(RGB(200, 100, 50), 255);
    TestDevice device(8, 8);
    device.Fill(0, 0, 0);
    ::SetStretchBltMode(device.dc, COLORONCOLOR);
    bmp.DrawFitted(device.dc, 2, 2, 4, 3);
    EXPECT_EQ(COLORONCOLOR, ::GetStretchBltMode(device.dc));
    // The target covers columns 2 to 5 and rows 2 to 4. Its two opposite corners are checked, then
    // one pixel just past the right edge and one just below.
    EXPECT_EQ((Px{50, 100, 200}), device.Color(2, 2));
    EXPECT_EQ((Px{50, 100, 200}), device.Color(5, 4));
    EXPECT_EQ((Px{0, 0, 0}), device.Color(6, 4));
    EXPECT_EQ((Px{0, 0, 0}), device.Color(2, 5));
    EXPECT_EQ(1, bmp.StretchDraw(device.dc, 0, 0, 1, 1, 0, 0, 2, 1));
}

TEST(QuickBitmap, DrawFittedOutsideTheClipBoxDrawsNothing)
{
    CQuickBitmap bmp;
    bmp.Create(2, 2);
    bmp.Fill(RGB(255, 255, 255), 255);
    TestDevice device(8, 8);
    device.Fill(0, 0, 0);
    ::IntersectClipRect(device.dc, 0, 0, 4, 4);
    bmp.DrawFitted(device.dc, 5, 0, 2, 2); // clip right 4 < x 5
    bmp.DrawFitted(device.dc, -10, 0, 4, 4); // x < clip left - width
    ::SelectClipRgn(device.dc, nullptr);
    // Reads the whole device, so a stray pixel anywhere fails the test.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ((Px{0, 0, 0}), device.Color(x, y)) << x << "," << y;
}

TEST(QuickBitmapUni, TransfersSwapRedAndBlue)
{
    const BYTE bgra[] = {1, 2, 3, 4, 5, 6, 7, 8};
    CQuickBitmapUni uni(3);
    uni.SetFromBGRA(bgra, 2, 1);
    ASSERT_EQ(1, uni.GetHeight());
    // Three channels are packed without alpha or padding, two pixels in six bytes, with red first.
    const BYTE expected[] = {3, 2, 1, 7, 6, 5};
    EXPECT_EQ(0, memcmp(expected, uni.GetData(), 6));

    uni.GetData()[3] = 70;
    // The alpha bytes 44 and 55 must survive, since a three-channel buffer has none to write. Byte
    // 3 of the buffer is the second pixel's red, so the 70 comes out at index 6.
    BYTE out[8] = {0, 0, 0, 44, 0, 0, 0, 55};
    uni.CopyToBGRA(out, 2, 1);
    const BYTE back[] = {1, 2, 3, 44, 5, 6, 70, 55};
    EXPECT_EQ(0, memcmp(back, out, 8));
}

TEST(QuickBitmapUni, CopyOfAnotherSizeWritesNothing)
{
    const BYTE bgra[] = {1, 2, 3, 4, 5, 6, 7, 8};
    CQuickBitmapUni uni(3);
    uni.SetFromBGRA(bgra, 2, 1);
    BYTE out[8] = {};
    // 1 x 2 holds as many pixels as 2 x 1, so comparing the pixel counts alone would let this
    // through.
    uni.CopyToBGRA(out, 1, 2);
    EXPECT_TRUE(AllZero(out, 8));
}

TEST(QuickBitmapUni, ExtraChannelsStayZeroAndCreateReuses)
{
    const BYTE bgra[] = {1, 2, 3, 4};
    CQuickBitmapUni uni(4);
    uni.SetFromBGRA(bgra, 1, 1);
    // The fourth channel is 0 and not the source's alpha of 4: only the colours are carried over.
    const BYTE expected[] = {3, 2, 1, 0};
    EXPECT_EQ(0, memcmp(expected, uni.GetData(), 4));
    BYTE* block = uni.GetData();
    uni.Create(1, 1);
    EXPECT_EQ(block, uni.GetData());
    EXPECT_TRUE(AllZero(uni.GetData(), 4));
}

TEST(QuickBitmap8, CreateWithoutAreaHasNoBuffer)
{
    CQuickBitmap8 plane;
    plane.Create(0, 5);
    EXPECT_FALSE(plane.IsValid());
    EXPECT_EQ(nullptr, plane.GetData());
    plane.Create(-2, -2);
    EXPECT_FALSE(plane.IsValid());
    const BYTE pixel[] = {10, 20, 31, 40};
    // Here too the negative sides multiply to a positive area, and nothing may be allocated or
    // read.
    plane.SetFromGray32(pixel, -1, -1);
    EXPECT_EQ(nullptr, plane.GetData());
}

TEST(QuickBitmap8, GreyIsTheTruncatedMeanAndAlphaTravels)
{
    const BYTE pixels[] = {10, 20, 31, 40, 255, 255, 254, 7};
    CQuickBitmap8 plane;
    plane.SetFromGray32(pixels, 2, 1);
    // (10 + 20 + 31) / 3 is 20.33, cut to 20; the next pixel's 254.67 is cut to 254. Alpha takes
    // no part in the mean.
    EXPECT_EQ(20, plane.GetData()[0]);
    EXPECT_EQ(254, plane.GetData()[1]);
    plane.SetFromAlpha32(pixels, 2, 1);
    EXPECT_EQ(40, plane.GetData()[0]);
    EXPECT_EQ(7, plane.GetData()[1]);

    BYTE target[8] = {};
    // The swapped sides have the same area, yet nothing is written.
    plane.CopyToAlpha32(target, 1, 2);
    EXPECT_TRUE(AllZero(target, 8));
    plane.CopyToAlpha32(target, 2, 1);
    // Only every fourth byte is written, so the target's colours stay as they were.
    const BYTE expected[] = {0, 0, 0, 40, 0, 0, 0, 7};
    EXPECT_EQ(0, memcmp(expected, target, 8));
}

TEST(QuickBitmap8, CopyAndResize)
{
    CQuickBitmap8 plane;
    plane.Create(2, 2);
    memset(plane.GetData(), 90, 4);
    CQuickBitmap8 copy;
    copy.CopyFrom(plane);
    ASSERT_TRUE(copy.IsValid());
    copy.Resize(3, 5);
    ASSERT_EQ(3, copy.GetWidth());
    ASSERT_EQ(5, copy.GetHeight());
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(90, copy.GetData()[i]);
    BYTE* block = copy.GetData();
    // The current size and a negative side both leave the block in place.
    copy.Resize(3, 5);
    copy.Resize(-1, 5);
    EXPECT_EQ(block, copy.GetData());
}

} // namespace
