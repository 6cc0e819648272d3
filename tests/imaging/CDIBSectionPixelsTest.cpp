/*
 * Checks the pixel operations of CDIBSection: fills, alpha and channel transfers, checkerboards,
 * cropping, sharpening and detail boosting. The tests build a small bitmap with SetPixel, run an
 * operation and compare single pixels through PixelOf or the whole buffer. A pixel is four bytes
 * in the order blue, green, red, alpha, and y in SetPixel and PixelOf is the memory row, so y 0 is
 * the bottom of the picture. Crop rectangles count rows from the top instead, and the expected
 * crop values turn on that difference.
 */
#include <gtest/gtest.h>

#include "imaging/CDIBSection.h"
#include "tests/imaging/TestSupport.h"

namespace {

using Px = std::vector<BYTE>;

void FillAll(CDIBSection& bmp, BYTE b, BYTE g, BYTE r, BYTE a)
{
    for (int y = 0; y < bmp.m_nHeight; ++y)
        for (int x = 0; x < bmp.m_nWidth; ++x)
            SetPixel(bmp, x, y, b, g, r, a);
}

// Blue holds the picture column and green the picture row (y down), so a
// misplaced or flipped pixel shows at once.
void MakeCoordinatePicture(CDIBSection& bmp, int w, int h)
{
    // Column and row are stored as bytes, so w and h must stay at 256 or below for the coordinates
    // to be unique. With h = 100, memory row 0 gets green 99.
    bmp.Create(w, h);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
            SetPixel(bmp, x, r, static_cast<BYTE>(x), static_cast<BYTE>(h - 1 - r), 7, 99);
}

// A grey picture with one value per pixel, memory row order.
void MakeGrey(CDIBSection& bmp, int w, int h, const std::vector<int>& values)
{
    // values needs at least w * h entries. Alpha is 10 plus the pixel's index, so a filter that
    // changes it is caught: index 12 carries 22.
    bmp.Create(w, h);
    for (int i = 0; i < w * h; ++i)
        SetPixel(bmp, i % w, i / w, static_cast<BYTE>(values[i]), static_cast<BYTE>(values[i]),
                 static_cast<BYTE>(values[i]), static_cast<BYTE>(10 + i));
}

TEST(CDIBSectionPixels, FillOpaqueAndFillColor)
{
    CDIBSection bmp;
    bmp.Create(2, 2);
    FillAll(bmp, 1, 2, 3, 77);
    bmp.FillColor(RGB(255, 0, 0));
    EXPECT_EQ((Px{0, 0, 255, 77}), PixelOf(bmp, 1, 1));
    bmp.FillOpaque(RGB(255, 0, 0));
    EXPECT_EQ((Px{0, 0, 255, 255}), PixelOf(bmp, 0, 1));
    bmp.FillOpaque(RGB(10, 20, 30));
    EXPECT_EQ((Px{30, 20, 10, 255}), PixelOf(bmp, 1, 0));
}

TEST(CDIBSectionPixels, EmptyBitmapIsLeftAlone)
{
    CDIBSection bmp;
    bmp.FillOpaque(RGB(255, 255, 255));
    bmp.SetAlpha(255);
    bmp.FillChecker(2, 2);
    EXPECT_TRUE(AllZero(bmp.GetBits(), 8 * 8 * 4));
    // An empty bitmap still has an 8 x 8 buffer of zero bytes, yet its 64 black pixels do not
    // count as picture.
    EXPECT_EQ(0, bmp.CountPixelsOfColor(RGB(0, 0, 0)));
}

TEST(CDIBSectionPixels, SetAlphaTakesTheLowByte)
{
    CDIBSection bmp;
    bmp.Create(2, 1);
    FillAll(bmp, 1, 2, 3, 4);
    // 0x1C8 is 456, more than a byte holds; the low byte 0xC8 is kept and the colours stay.
    bmp.SetAlpha(0x1C8);
    EXPECT_EQ((Px{1, 2, 3, 0xC8}), PixelOf(bmp, 1, 0));
}

TEST(CDIBSectionPixels, SetAlphaFromPlanePutsTheFirstRowOnTop)
{
    CDIBSection bmp;
    bmp.Create(2, 3);
    const BYTE plane[] = {1, 2, 3, 4, 5, 6};
    // The plane runs top row first while memory runs bottom row first, so 1, 2 land in memory row
    // 2 and 5, 6 in memory row 0.
    bmp.SetAlphaFromPlane(plane);
    EXPECT_EQ(1, PixelOf(bmp, 0, 2)[3]);
    EXPECT_EQ(2, PixelOf(bmp, 1, 2)[3]);
    EXPECT_EQ(3, PixelOf(bmp, 0, 1)[3]);
    EXPECT_EQ(6, PixelOf(bmp, 1, 0)[3]);
    EXPECT_EQ(0, PixelOf(bmp, 1, 0)[0]);
}

TEST(CDIBSectionPixels, SubtractAlphaOverTheOverlapNeverGoesBelowZero)
{
    CDIBSection dest;
    dest.Create(3, 2);
    FillAll(dest, 5, 6, 7, 100);
    CDIBSection source;
    source.Create(2, 2);
    FillAll(source, 0, 0, 0, 30);
    SetPixel(source, 0, 0, 0, 0, 0, 200);
    // The offset counts memory rows. Source (0, 0) meets (1, 1): 100 - 200 stops at 0. Source (1,
    // 0) meets (2, 1): 100 - 30 = 70. The source's row 1 falls outside the destination and is
    // dropped.
    dest.SubtractAlphaFrom(&source, 1, 1);
    EXPECT_EQ((Px{5, 6, 7, 0}), PixelOf(dest, 1, 1));
    EXPECT_EQ((Px{5, 6, 7, 70}), PixelOf(dest, 2, 1));
    EXPECT_EQ(100, PixelOf(dest, 0, 1)[3]);
    EXPECT_EQ(100, PixelOf(dest, 1, 0)[3]);

    // Placed off the left edge: only its second column meets column 0.
    dest.SubtractAlphaFrom(&source, -1, 0);
    EXPECT_EQ(70, PixelOf(dest, 0, 0)[3]);
    EXPECT_EQ(70, PixelOf(dest, 0, 1)[3]);
    EXPECT_EQ(100, PixelOf(dest, 1, 0)[3]);
}

TEST(CDIBSectionPixels, ChannelsRoundTripInMemoryOrder)
{
    CDIBSection bmp;
    bmp.Create(3, 2);
    for (int i = 0; i < 6; ++i)
        SetPixel(bmp, i % 3, i / 3, static_cast<BYTE>(i), static_cast<BYTE>(10 + i), static_cast<BYTE>(20 + i),
                 static_cast<BYTE>(30 + i));
    BYTE plane[6] = {};
    bmp.GetChannel(plane, 2);
    EXPECT_EQ(20, plane[0]);
    EXPECT_EQ(25, plane[5]);
    bmp.GetChannel(plane, 3);
    EXPECT_EQ(34, plane[4]);

    const BYTE fresh[6] = {9, 8, 7, 6, 5, 4};
    bmp.SetChannel(fresh, 0);
    EXPECT_EQ((Px{9, 10, 20, 30}), PixelOf(bmp, 0, 0));
    EXPECT_EQ((Px{4, 15, 25, 35}), PixelOf(bmp, 2, 1));

    // A byte index beyond the pixel is refused.
    BYTE guard[7] = {1, 1, 1, 1, 1, 1, 1};
    // Index 4 would reach the blue of the next pixel and -1 the byte before the buffer, so both
    // calls must leave their target as it was.
    bmp.GetChannel(guard, 4);
    bmp.SetChannel(fresh, -1);
    EXPECT_EQ(1, guard[0]);
    EXPECT_EQ((Px{9, 10, 20, 30}), PixelOf(bmp, 0, 0));
}

TEST(CDIBSectionPixels, CountPixelsOfColorIgnoresAlpha)
{
    CDIBSection bmp;
    bmp.Create(3, 1);
    SetPixel(bmp, 0, 0, 0, 0, 255, 0);
    SetPixel(bmp, 1, 0, 0, 0, 255, 255);
    SetPixel(bmp, 2, 0, 1, 0, 255, 255);
    EXPECT_EQ(2, bmp.CountPixelsOfColor(RGB(255, 0, 0)));
}

TEST(CDIBSectionPixels, FillCheckerCells)
{
    struct Case
    {
        // columns and rows are numbers of cells, not cell sizes. The grey is 240 where cell column
        // plus cell row is even and 200 where it is odd: in the 4 x 4 picture cells are 2 pixels
        // wide, so (2, 0) lies in cell column 1 and is 200.
        int w, h, columns, rows;
        int x, y;
        BYTE grey;
    } cases[] = {
        {4, 4, 2, 2, 0, 0, 240},
        {4, 4, 2, 2, 1, 1, 240},
        {4, 4, 2, 2, 2, 0, 200},
        {4, 4, 2, 2, 0, 2, 200},
        {4, 4, 2, 2, 3, 3, 240},
        // 5 / 2 = 2: the last, narrower column continues the pattern.
        {5, 1, 2, 1, 4, 0, 240},
        // More columns than pixels: each pixel is a cell.
        {3, 1, 10, 1, 0, 0, 240},
        {3, 1, 10, 1, 1, 0, 200},
        {3, 1, 10, 1, 2, 0, 240},
    };
    for (const Case& c : cases) {
        CDIBSection bmp;
        bmp.Create(c.w, c.h);
        FillAll(bmp, 0, 0, 0, 33);
        bmp.FillChecker(c.columns, c.rows);
        EXPECT_EQ((Px{c.grey, c.grey, c.grey, 33}), PixelOf(bmp, c.x, c.y))
            << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
}

TEST(CDIBSectionPixels, FillCheckerWithoutCellsDoesNothing)
{
    CDIBSection bmp;
    bmp.Create(2, 2);
    // Without cells there is no cell size to work out, so a count of zero or less on either axis
    // leaves the pixels zeroed.
    bmp.FillChecker(0, 2);
    bmp.FillChecker(2, -1);
    EXPECT_TRUE(AllZero(bmp.GetBits(), 2 * 2 * 4));
}

TEST(CDIBSectionPixels, CropNormalisesTheRectangleAndKeepsTheArrangement)
{
    CDIBSection source;
    MakeCoordinatePicture(source, 100, 100);
    CDIBSection bmp;
    // Left and right, and top and bottom, are in reverse order here; CropFrom writes the ordered
    // rectangle back into the caller's variable.
    CRect rect(30, 40, 10, 20);
    bmp.CropFrom(&source, rect);
    EXPECT_EQ(CRect(10, 20, 30, 40), rect);
    ASSERT_EQ(20, bmp.m_nWidth);
    ASSERT_EQ(20, bmp.m_nHeight);
    EXPECT_FALSE(bmp.IsEmpty());
    // Memory row 0 is the lowest row of the area, picture row 39.
    EXPECT_EQ((Px{10, 39, 7, 99}), PixelOf(bmp, 0, 0));
    EXPECT_EQ((Px{29, 20, 7, 99}), PixelOf(bmp, 19, 19));
}

TEST(CDIBSectionPixels, CropClipsToTheSource)
{
    CDIBSection source;
    MakeCoordinatePicture(source, 10, 8);
    CDIBSection bmp;
    // Cut to the 10 x 8 source this is columns 0 to 2 and rows 6 to 7, a 3 x 2 picture with row 7
    // in memory row 0.
    CRect rect(-5, 6, 3, 20);
    bmp.CropFrom(&source, rect);
    ASSERT_EQ(3, bmp.m_nWidth);
    ASSERT_EQ(2, bmp.m_nHeight);
    EXPECT_EQ((Px{0, 7, 7, 99}), PixelOf(bmp, 0, 0));
    EXPECT_EQ((Px{2, 6, 7, 99}), PixelOf(bmp, 2, 1));
}

TEST(CDIBSectionPixels, CropOutsideOrFromNothingKeepsThePicture)
{
    CDIBSection source;
    MakeCoordinatePicture(source, 10, 10);
    CDIBSection bmp;
    MakeCoordinatePicture(bmp, 3, 2);
    CRect outside(20, 20, 30, 30);
    bmp.CropFrom(&source, outside);
    CDIBSection empty;
    CRect inside(0, 0, 2, 2);
    bmp.CropFrom(&empty, inside);
    bmp.CropFrom(nullptr, inside);
    EXPECT_EQ(3, bmp.m_nWidth);
    EXPECT_EQ(2, bmp.m_nHeight);
    EXPECT_EQ((Px{2, 0, 7, 99}), PixelOf(bmp, 2, 1));
}

TEST(CDIBSectionPixels, CropOfItself)
{
    CDIBSection bmp;
    MakeCoordinatePicture(bmp, 6, 6);
    CRect rect(2, 1, 5, 3);
    // Source and target are one bitmap, so the cropped pixels must be copied out before the old
    // ones are overwritten or freed.
    bmp.CropFrom(&bmp, rect);
    ASSERT_EQ(3, bmp.m_nWidth);
    ASSERT_EQ(2, bmp.m_nHeight);
    EXPECT_EQ((Px{2, 2, 7, 99}), PixelOf(bmp, 0, 0));
    EXPECT_EQ((Px{4, 1, 7, 99}), PixelOf(bmp, 2, 1));
}

TEST(CDIBSectionPixels, SharpenLiftsAPeakAndLowersItsNeighbours)
{
    std::vector<int> values(25, 100);
    values[12] = 200;
    CDIBSection bmp;
    MakeGrey(bmp, 5, 5, values);
    // The values follow v - (sum of 8 neighbours - 8v) k, with k = 0.5 here. The peak gives 200 +
    // 800 * 0.5 = 600, held at 255; a neighbour gives 100 - (900 - 800) * 0.5 = 50. The 50s also
    // need the neighbours read from the unsharpened picture.
    bmp.Sharpen(100);
    EXPECT_EQ((Px{255, 255, 255, 22}), PixelOf(bmp, 2, 2));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx || dy) {
                EXPECT_EQ(50, PixelOf(bmp, 2 + dx, 2 + dy)[1]);
            }
        }
    }
    EXPECT_EQ((Px{100, 100, 100, 10}), PixelOf(bmp, 0, 0));
    EXPECT_EQ(100, PixelOf(bmp, 4, 2)[0]);
}

TEST(CDIBSectionPixels, SharpenReplicatesEdgesAndTruncates)
{
    // Amount 10: k = 0.05. Left: 10 - (110 - 80) k = 8.5; middle 18.5; right 43.
    CDIBSection bmp;
    // Pixels past the border repeat the nearest edge pixel: the left pixel's eight neighbours sum
    // to 3 * (10 + 10 + 20) - 10 = 110. Fractions are cut off, so 8.5 becomes 8.
    MakeGrey(bmp, 3, 1, {10, 20, 40});
    bmp.Sharpen(10);
    EXPECT_EQ(8, PixelOf(bmp, 0, 0)[2]);
    EXPECT_EQ(18, PixelOf(bmp, 1, 0)[2]);
    EXPECT_EQ(43, PixelOf(bmp, 2, 0)[2]);
}

TEST(CDIBSectionPixels, SharpenAmountIsClamped)
{
    const std::vector<int> values = {0, 50, 90, 120, 255, 30, 60, 10, 200};
    for (int amount : {0, -20}) {
        CDIBSection bmp;
        MakeGrey(bmp, 3, 3, values);
        bmp.Sharpen(amount);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(values[i], PixelOf(bmp, i % 3, i / 3)[0]) << amount;
    }
    CDIBSection full, beyond;
    MakeGrey(full, 3, 3, values);
    MakeGrey(beyond, 3, 3, values);
    full.Sharpen(100);
    beyond.Sharpen(500);
    EXPECT_EQ(0, memcmp(full.GetBits(), beyond.GetBits(), 3 * 3 * 4));
}

TEST(CDIBSectionPixels, BoostDetailSkipsSmallBitmaps)
{
    CDIBSection bmp;
    bmp.Create(9, 100);
    for (int i = 0; i < 9 * 100 * 4; ++i)
        bmp.m_pBits[i] = static_cast<BYTE>(i * 13);
    std::vector<BYTE> before(bmp.m_pBits, bmp.m_pBits + 9 * 100 * 4);
    // A width of 9 is too small even with a height of 100, so one short side is enough to skip the
    // work.
    bmp.BoostDetail(100);
    EXPECT_EQ(0, memcmp(before.data(), bmp.m_pBits, before.size()));
}

TEST(CDIBSectionPixels, BoostDetailOfZeroIsARoundTrip)
{
    CDIBSection bmp;
    bmp.Create(13, 11);
    for (int i = 0; i < 13 * 11 * 4; ++i)
        bmp.m_pBits[i] = static_cast<BYTE>((i * 37) ^ (i >> 3));
    std::vector<BYTE> before(bmp.m_pBits, bmp.m_pBits + 13 * 11 * 4);
    bmp.BoostDetail(0);
    EXPECT_EQ(0, memcmp(before.data(), bmp.m_pBits, before.size()));
    bmp.BoostDetail(-5);
    EXPECT_EQ(0, memcmp(before.data(), bmp.m_pBits, before.size()));
}

TEST(CDIBSectionPixels, BoostDetailSteepensAnEdgeAndKeepsAlpha)
{
    // Columns 0..7 at 60, 8..15 at 180: the sides of the edge move apart,
    // a flat picture would stay as it is.
    CDIBSection bmp;
    bmp.Create(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const BYTE v = x < 8 ? 60 : 180;
            SetPixel(bmp, x, y, v, v, v, 123);
        }
    // The exact values beside the edge are left open; columns 0 and 15 lie far enough from it to
    // keep theirs.
    bmp.BoostDetail(100);
    EXPECT_LT(PixelOf(bmp, 7, 6)[0], 60);
    EXPECT_GT(PixelOf(bmp, 8, 6)[0], 180);
    EXPECT_EQ(60, PixelOf(bmp, 0, 6)[1]);
    EXPECT_EQ(180, PixelOf(bmp, 15, 6)[2]);
    EXPECT_EQ(123, PixelOf(bmp, 7, 6)[3]);
}

TEST(CDIBSectionPixels, BoostDetailClampsInsteadOfWrapping)
{
    CDIBSection bmp;
    bmp.Create(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const BYTE v = x < 8 ? 0 : 255;
            SetPixel(bmp, x, y, v, v, v, 255);
        }
    // The edge already sits at both ends of the byte range: going below 0 would wrap to a high
    // value and above 255 to a low one.
    bmp.BoostDetail(100);
    EXPECT_EQ(0, PixelOf(bmp, 7, 6)[0]);
    EXPECT_EQ(255, PixelOf(bmp, 8, 6)[0]);
}

} // namespace
