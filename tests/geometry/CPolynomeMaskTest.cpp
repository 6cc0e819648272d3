/*
 * Draws paths as masks on a black bitmap and checks them by counting covered pixels and probing
 * single points. The helpers build squares whose areas are easy to work out, and BuildCombined
 * joins two of them through AppendPart, which puts a marker item between the parts. RenderMask
 * draws the path as a whole, while RenderPartMask draws one part and returns the mode with which
 * the caller must fold it into the parts before it. The last tests check the marker layout and
 * KeepPart without drawing.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "geometry/CPolynome.h"
#include "tests/support/TestDib.h"

namespace {

// A black 32-bit memory bitmap to draw masks on; top row first in memory.
class MaskCanvas : public TestDib
{
public:
    MaskCanvas(int width, int height) : TestDib(width, height) { PatBlt(dc, 0, 0, width, height, BLACKNESS); }
    // Byte 2 of a 32-bit DIB pixel is red. White reads as 255 and the black background as 0, so
    // the threshold separates drawn from untouched pixels.
    bool Inside(int x, int y) const { return PixelBytes(x, y)[2] > 128; }
    std::vector<bool> Mask() const
    {
        std::vector<bool> m(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                m[static_cast<size_t>(y) * width + x] = Inside(x, y);
        return m;
    }
    int Count() const
    {
        int n = 0;
        for (bool b : Mask())
            n += b ? 1 : 0;
        return n;
    }
};

// Starts with a move, so each call adds a separate figure, and leaves the closing edge to the
// fill. All squares run in the same direction, which matters for the winding rule.
void AddSquare(CPolynome& path, double a, double b)
{
    path.AddItem(a, a, 6);
    path.AddItem(b, a, 2);
    path.AddItem(b, b, 2);
    path.AddItem(a, b, 2);
}

// Path of two overlapping squares: 100..600 (part 0) and 400..900 (part 1).
void BuildCombined(CPolynome& path, int mode)
{
    AddSquare(path, 100, 600);
    CPolynome second;
    AddSquare(second, 400, 900);
    // Both boxes are the same, so the second square keeps its coordinates. The squares share 400
    // to 600, which is 20 x 20 = 400 pixels in a 100 pixel box.
    path.AppendPart(0, 0, 100, 100, second, 0, 0, 100, 100, mode, 0);
}

} // namespace

TEST(CPolynomeMask, SquareFillsItsBox)
{
    CPolynome path;
    AddSquare(path, 100, 900);
    MaskCanvas canvas(100, 100);
    path.RenderMask(canvas.dc, 0, 0, 100, 100, 0, 0);
    EXPECT_EQ(80 * 80, canvas.Count());
    EXPECT_TRUE(canvas.Inside(50, 50));
    EXPECT_FALSE(canvas.Inside(5, 50));
}

TEST(CPolynomeMask, InsetShrinksByTenPixelsPlusHalfThePercentage)
{
    CPolynome path;
    AddSquare(path, 0, 1000);
    MaskCanvas canvas(200, 200);
    // Each side loses 10 pixels plus half of 10 percent of 200, 20 in all, which leaves 200 - 40 =
    // 160.
    path.RenderMask(canvas.dc, 0, 0, 200, 200, 10, 0);
    EXPECT_EQ(160 * 160, canvas.Count());
    EXPECT_FALSE(canvas.Inside(19, 100));
    EXPECT_TRUE(canvas.Inside(20, 100));
}

TEST(CPolynomeMask, WholePathFillRules)
{
    CPolynome path;
    BuildCombined(path, 3);
    MaskCanvas alternate(100, 100);
    path.RenderMask(alternate.dc, 0, 0, 100, 100, 0, 0);
    // The alternate rule leaves the overlap empty, so its 400 pixels drop out of both squares:
    // 5000 - 800 = 4200. The winding rule fills it once, giving 4600.
    EXPECT_EQ(2 * 2500 - 2 * 400, alternate.Count());
    MaskCanvas winding(100, 100);
    path.RenderMask(winding.dc, 0, 0, 100, 100, 0, 1);
    EXPECT_EQ(2 * 2500 - 400, winding.Count());
}

TEST(CPolynomeMask, PartMasksFoldWithTheirModes)
{
    struct Case
    {
        int mode;
        int pixels;
    };
    const Case cases[] = {
        {0, 4200}, // exclusive-or
        {1, 4600}, // union
        {2, 4200}, // exclusive-or
        {3, 4600}, // union
        {4, 400}, // intersection
        {5, 2100}, // subtraction
    };
    for (const Case& c : cases) {
        CPolynome path;
        BuildCombined(path, c.mode);
        ASSERT_EQ(1, path.GetPartCount());
        std::vector<bool> accumulated(100 * 100, false);
        // GetPartCount counts markers, and one marker separates two parts, so the last part number
        // equals the count.
        for (int part = 0; part <= path.GetPartCount(); ++part) {
            // Each part gets a fresh canvas, because RenderPartMask draws it unfolded; the overlap
            // must still be present in both masks.
            MaskCanvas canvas(100, 100);
            const int mode = path.RenderPartMask(canvas.dc, 0, 0, 100, 100, 0, part);
            EXPECT_EQ(part == 0 ? 0 : c.mode, mode) << "mode " << c.mode;
            EXPECT_EQ(2500, canvas.Count()) << "mode " << c.mode << " part " << part;
            const std::vector<bool> m = canvas.Mask();
            for (size_t i = 0; i < m.size(); ++i) {
                switch (mode) {
                case 1:
                case 3:
                    accumulated[i] = accumulated[i] || m[i];
                    break;
                case 4:
                    accumulated[i] = accumulated[i] && m[i];
                    break;
                case 5:
                    accumulated[i] = accumulated[i] && !m[i];
                    break;
                default:
                    // Part 0 reports mode 0 and lands here. Exclusive-or with the all-false start
                    // simply copies its mask, whereas an intersection would stay empty for good.
                    accumulated[i] = accumulated[i] != m[i];
                    break;
                }
            }
        }
        int count = 0;
        for (bool b : accumulated)
            count += b ? 1 : 0;
        EXPECT_EQ(c.pixels, count) << "mode " << c.mode;
    }
}

TEST(CPolynomeMask, OpenPartIsStrokedNotFilled)
{
    CPolynome path;
    AddSquare(path, 100, 600);
    CPolynome line;
    line.AddItem(0, 800, 6);
    line.AddItem(1000, 800, 2);
    path.AppendPart(0, 0, 100, 100, line, 0, 0, 100, 100, 3, 1);
    // A marker's type is 8 plus the mode, and an open part adds 16 more: 8 + 3 + 16 = 27. The flag
    // does not show in the mode returned below.
    EXPECT_EQ(3 + 24, path.GetItem(4)->m_type);
    path.SetStrokeWidth(3);
    MaskCanvas canvas(100, 100);
    EXPECT_EQ(3, path.RenderPartMask(canvas.dc, 0, 0, 100, 100, 0, 1));
    const int count = canvas.Count();
    EXPECT_GT(count, 250);
    EXPECT_LT(count, 350);
    EXPECT_TRUE(canvas.Inside(50, 80));
    EXPECT_FALSE(canvas.Inside(50, 70));
}

TEST(CPolynomeMask, PartNumberBeyondTheMarkersDrawsNothing)
{
    CPolynome path;
    BuildCombined(path, 4);
    MaskCanvas canvas(100, 100);
    // One marker gives parts 0 and 1. Asking for part 2 returns 0 instead of the marker's mode 4.
    EXPECT_EQ(0, path.RenderPartMask(canvas.dc, 0, 0, 100, 100, 0, 2));
    EXPECT_EQ(0, canvas.Count());
}

TEST(CPolynomeMask, ExtentRevealsWholeFiguresOfAFilledPath)
{
    CPolynome path;
    AddSquare(path, 0, 200);
    AddSquare(path, 400, 600);
    AddSquare(path, 800, 1000);
    // Half of three equal squares ends inside the second one. A filled figure is not cut, so the
    // second appears whole and the third not at all.
    path.m_drawExtent = 500;
    MaskCanvas canvas(100, 100);
    path.RenderMask(canvas.dc, 0, 0, 100, 100, 0, 0);
    EXPECT_TRUE(canvas.Inside(10, 10));
    EXPECT_TRUE(canvas.Inside(50, 50));
    EXPECT_FALSE(canvas.Inside(90, 90));

    path.m_drawExtent = 0;
    MaskCanvas none(100, 100);
    path.RenderMask(none.dc, 0, 0, 100, 100, 0, 0);
    EXPECT_EQ(0, none.Count());
}

TEST(CPolynomeMask, StrokeOnlyAtExtentZeroDrawsNothing)
{
    CPolynome path;
    AddSquare(path, 100, 900);
    path.SetStrokeOnly();
    path.m_drawExtent = 0;
    MaskCanvas canvas(100, 100);
    path.RenderMask(canvas.dc, 0, 0, 100, 100, 0, 0);
    EXPECT_EQ(0, canvas.Count());
}

TEST(CPolynomeParts, AppendMapsIntoThisBoxBehindAMarker)
{
    CPolynome path;
    AddSquare(path, 0, 1000);
    CPolynome source;
    source.AddItem(0, 0, 6);
    source.AddItem(1000, 500, 2);
    // Source box (150, 20, 100 x 40) inside this box (100, 0, 200 x 80).
    path.AppendPart(100, 0, 200, 80, source, 150, 20, 100, 40, 5, 0);
    ASSERT_EQ(7, path.GetCount());
    EXPECT_EQ(13, path.GetItem(4)->m_type);
    EXPECT_DOUBLE_EQ(250.0, path.GetItem(4)->m_x);
    EXPECT_DOUBLE_EQ(250.0, path.GetItem(4)->m_y);
    EXPECT_EQ(6, path.GetItem(5)->m_type);
    EXPECT_DOUBLE_EQ(750.0, path.GetItem(6)->m_x);
    EXPECT_DOUBLE_EQ(500.0, path.GetItem(6)->m_y);
}

TEST(CPolynomeParts, SourceOfOneItemAppendsNothing)
{
    CPolynome path;
    CPolynome source;
    source.AddItem(10, 10, 6);
    // One item cannot form a line, so not even a marker is added.
    path.AppendPart(0, 0, 10, 10, source, 0, 0, 10, 10, 1, 0);
    EXPECT_EQ(0, path.GetCount());
}

TEST(CPolynomeParts, KeepPartTakesOnePartWithoutItsMarker)
{
    CPolynome path;
    BuildCombined(path, 2);
    path.m_drawExtent = 300;
    // Dropping the marker matters: the kept part becomes an ordinary path with a part count of 0,
    // and the extent carries over.
    ASSERT_EQ(1, path.KeepPart(1));
    ASSERT_EQ(4, path.GetCount());
    EXPECT_EQ(6, path.GetItem(0)->m_type);
    EXPECT_DOUBLE_EQ(400.0, path.GetItem(0)->m_x);
    EXPECT_EQ(0, path.GetPartCount());
    EXPECT_EQ(300, path.m_drawExtent);
}

TEST(CPolynomeParts, KeepPartOfAnEmptyPartLeavesThePath)
{
    CPolynome path;
    CPolynome source;
    AddSquare(source, 0, 500);
    // The path is still empty, so the marker becomes its first item and part 0 has nothing in it.
    // KeepPart must then return 0 and leave the marker and the four corners.
    path.AppendPart(0, 0, 100, 100, source, 0, 0, 100, 100, 1, 0);
    EXPECT_EQ(8 + 1, path.GetItem(0)->m_type);
    EXPECT_EQ(0, path.KeepPart(0));
    EXPECT_EQ(5, path.GetCount());
}
