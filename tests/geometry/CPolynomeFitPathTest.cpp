/*
 * Checks how FitAlongPath bends a target shape onto a guide path, by comparing the resulting
 * corners with pixel positions worked out by hand. Each test builds both paths in units of 1000
 * per box side, calls the method on the target, which is rewritten in place, and reads the items
 * back through PixelX and PixelY or compares them with an earlier copy. The sizes passed are in
 * pixels, the guide's box first and then the target's. Later tests cover guides that are empty,
 * cut short, broken by a gap or extremely long.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/CPolynome.h"

namespace {

struct Item
{
    double x, y;
    int type;
};

// Clears the path first, so items it already held cannot mix with the new ones. The types are GDI
// path codes: 6 starts a figure, 2 ends a line and 4 is a cubic point, which comes in threes.
void Build(CPolynome& path, std::initializer_list<Item> items)
{
    path.RemoveAll();
    for (const Item& i : items)
        path.AddItem(i.x, i.y, i.type);
}

// A 50 x 20 rectangle target: top-left, top-right, bottom-right, bottom-left.
void BuildTarget(CPolynome& target)
{
    Build(target, {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}});
}

// Guide: horizontal line across a 200 x 100 box at y = 50 (pixels).
void BuildGuide(CPolynome& guide)
{
    Build(guide, {{0, 500, 6}, {1000, 500, 2}});
}

// Output items are in guide pixels divided by the 50 x 20 target box, x 1000.
double PixelX(const CPolynome& path, int i)
{
    // An x of 1000 is one target width, so 4000 reads as 200 pixels; values beyond 1000 are normal
    // here.
    return path.GetItem(i)->m_x * 50 / 1000.0;
}
double PixelY(const CPolynome& path, int i)
{
    return path.GetItem(i)->m_y * 20 / 1000.0;
}

} // namespace

TEST(CPolynomeFitPath, EachStretchModeOnAStraightGuide)
{
    // Single copy at the target's width; columns: left x, right x, y of the
    // top edge, y of the bottom edge (pixels).
    struct Case
    {
        int mode;
        double left, right, top, bottom;
    };
    // The line is at pixel y = 50 and the target is 20 high, so the top edge lies at 50 - 20 = 30
    // in mode 0 and at 50 - 10 = 40 in mode 1.
    const Case cases[] = {
        {0, 0.1, 49.9, 30, 50}, // outside: top h above the line
        {1, 0.1, 49.9, 40, 60}, // centre: straddles the line
        {2, 199.9, 150.1, 70, 50}, // inside: turned, from the guide's end
    };
    for (const Case& c : cases) {
        CPolynome guide, target;
        BuildGuide(guide);
        BuildTarget(target);
        target.FitAlongPath(guide, 200, 100, 50, 20, c.mode, 1, 0);
        ASSERT_EQ(4, target.GetCount()) << c.mode;
        EXPECT_EQ(6, target.GetItem(0)->m_type);
        EXPECT_EQ(2, target.GetItem(3)->m_type);
        EXPECT_NEAR(c.left, PixelX(target, 0), 0.15) << c.mode;
        EXPECT_NEAR(c.right, PixelX(target, 1), 0.15) << c.mode;
        EXPECT_NEAR(c.top, PixelY(target, 0), 1e-6) << c.mode;
        EXPECT_NEAR(c.bottom, PixelY(target, 2), 1e-6) << c.mode;
        EXPECT_NEAR(c.right, PixelX(target, 2), 0.15) << c.mode;
    }
}

TEST(CPolynomeFitPath, EachRepeatModeLaysCopiesAlongTheGuide)
{
    // Guide length 200 over target width 50: four copies.
    struct Case
    {
        int mode;
        double firstLeft, step, top;
    };
    const Case cases[] = {
        {3, 0.1, 50, 30},
        {4, 0.1, 50, 40},
        {5, 199.9, -50, 70},
    };
    for (const Case& c : cases) {
        CPolynome guide, target;
        BuildGuide(guide);
        BuildTarget(target);
        // The 0 before the start percentage asks for repeated copies, where the single-copy tests
        // pass 1. Four copies of 4 items make 16, and item 4 * k opens copy k; in mode 5 copy 2
        // starts at 199.9 - 2 * 50 = 99.9.
        target.FitAlongPath(guide, 200, 100, 50, 20, c.mode, 0, 0);
        ASSERT_EQ(16, target.GetCount()) << c.mode;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(6, target.GetItem(4 * k)->m_type);
            EXPECT_NEAR(c.firstLeft + k * c.step, PixelX(target, 4 * k), 0.25) << c.mode << " copy " << k;
            EXPECT_NEAR(c.top, PixelY(target, 4 * k), 1e-6) << c.mode;
        }
    }
}

TEST(CPolynomeFitPath, StartPercentMovesTheSingleCopy)
{
    CPolynome guide, target;
    BuildGuide(guide);
    BuildTarget(target);
    // Half of the 200 pixel guide is 100, so the copy runs from about 100 to 150.
    target.FitAlongPath(guide, 200, 100, 50, 20, 0, 1, 50);
    EXPECT_NEAR(100.1, PixelX(target, 0), 0.15);
    EXPECT_NEAR(149.9, PixelX(target, 1), 0.15);
}

TEST(CPolynomeFitPath, StartAtTheEndCollapsesOntoTheLastFrame)
{
    CPolynome guide, target;
    BuildGuide(guide);
    BuildTarget(target);
    target.FitAlongPath(guide, 200, 100, 50, 20, 0, 1, 100);
    ASSERT_EQ(4, target.GetCount());
    // No guide length remains after 100 percent, so the corners share one x while the height still
    // spans 30 to 50.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(PixelX(target, 0), PixelX(target, i), 1e-9);
    EXPECT_NEAR(30, PixelY(target, 0), 1e-6);
    EXPECT_NEAR(50, PixelY(target, 2), 1e-6);
}

TEST(CPolynomeFitPath, GuideOfOneMoveIsOneVerticalFrame)
{
    CPolynome guide, target;
    // The lone point is pixel (100, 50). It gives no length to follow, so the width collapses and
    // only the height survives.
    Build(guide, {{500, 500, 6}});
    BuildTarget(target);
    target.FitAlongPath(guide, 200, 100, 50, 20, 0, 1, 0);
    ASSERT_EQ(4, target.GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(100, PixelX(target, i), 1e-9);
    EXPECT_NEAR(30, PixelY(target, 1), 1e-6);
    EXPECT_NEAR(50, PixelY(target, 3), 1e-6);
}

TEST(CPolynomeFitPath, GuideEndingInsideACurveLeavesTheTarget)
{
    CPolynome guide, target, before;
    // A cubic needs three points after its start and only two follow, so the whole call must be
    // refused.
    Build(guide, {{0, 500, 6}, {300, 0, 4}, {600, 0, 4}});
    BuildTarget(target);
    before.Copy(target);
    // Set after the copy was taken, so the extent gets its own check below.
    target.m_drawExtent = 700;
    target.FitAlongPath(guide, 200, 100, 50, 20, 0, 1, 0);
    EXPECT_TRUE(target.IsEqual(&before));
    EXPECT_EQ(700, target.m_drawExtent);
}

TEST(CPolynomeFitPath, EmptyGuideChangesNothing)
{
    CPolynome guide, target, before;
    BuildTarget(target);
    before.Copy(target);
    target.FitAlongPath(guide, 200, 100, 50, 20, 0, 1, 0);
    EXPECT_TRUE(target.IsEqual(&before));
}

TEST(CPolynomeFitPath, CopiesCrossingAGapLoseTheRestOfTheFigure)
{
    // Two figures, 70 pixels each, 60 apart: length 200, three copies of 66.
    CPolynome guide;
    // The figures cover pixels 0 to 70 and 130 to 200. Copies start at 0, 66 and 132, so the
    // middle one begins on the first figure and runs into the gap.
    Build(guide, {{0, 500, 6}, {350, 500, 2}, {650, 500, 6}, {1000, 500, 2}});
    {
        CPolynome target;
        Build(target, {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}});
        target.FitAlongPath(guide, 200, 100, 66, 20, 3, 0, 0);
        // The middle copy keeps only its first point.
        ASSERT_EQ(9, target.GetCount());
        // The count is 4 + 1 + 4: item 4 is the middle copy's lone move and item 5 opens the third
        // copy.
        EXPECT_EQ(6, target.GetItem(4)->m_type);
        EXPECT_EQ(6, target.GetItem(5)->m_type);
    }
    {
        CPolynome target;
        Build(target, {{0, 0, 6}, {500, 0, 4}, {1000, 0, 4}, {1000, 500, 4}});
        target.FitAlongPath(guide, 200, 100, 66, 20, 3, 0, 0);
        // The middle copy's curve is closed with duplicates of its last point.
        ASSERT_EQ(12, target.GetCount());
        for (int i = 5; i < 8; ++i)
            EXPECT_EQ(4, target.GetItem(i)->m_type);
        EXPECT_DOUBLE_EQ(target.GetItem(5)->m_x, target.GetItem(6)->m_x);
        EXPECT_DOUBLE_EQ(target.GetItem(5)->m_x, target.GetItem(7)->m_x);
    }
}

TEST(CPolynomeFitPath, DamagedHugeGuideLeavesTheTarget)
{
    CPolynome guide, target, before;
    // This guide is 2e11 pixels long; at 50 pixels a copy it would need 4e9 copies, more than a
    // 32-bit int can count.
    Build(guide, {{0, 0, 6}, {1e12, 0, 2}});
    BuildTarget(target);
    before.Copy(target);
    target.FitAlongPath(guide, 200, 100, 50, 20, 3, 0, 0);
    EXPECT_TRUE(target.IsEqual(&before));
}
