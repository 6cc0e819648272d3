/*
 * Checks how signature strokes are stored, mapped to pixels, undone, thinned and flattened. Points
 * hold coordinates as fractions of a unit square plus a type number, and a 6 starts a new stroke.
 * Make fills an object from a table, a test changes it, and Types reads the type sequence back, so
 * that a whole result compares as one vector. The tests share no objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fileio/CSignatureStrokes.h"

namespace {

struct P
{
    double x, y;
    int type;
};

CSignatureStrokes Make(const std::vector<P>& points)
{
    CSignatureStrokes strokes;
    for (const P& p : points)
        strokes.AddPoint(p.x, p.y, static_cast<BYTE>(p.type));
    return strokes;
}

std::vector<int> Types(const CSignatureStrokes& strokes)
{
    std::vector<int> types;
    for (int i = 0; i < strokes.GetCount(); ++i)
        types.push_back(strokes.GetType(i));
    return types;
}

TEST(CSignatureStrokesTest, PointsReadBackAndMap)
{
    CSignatureStrokes strokes = Make({{0.25, 0.5, 6}, {0.75, 1.0, 2}});
    double x = 0, y = 0;
    EXPECT_EQ(strokes.GetPoint(1, x, y), 2);
    EXPECT_DOUBLE_EQ(x, 0.75);
    // Index 2 is one past the end: GetPoint answers -1 there, while GetType answers 0 for a bad
    // index.
    EXPECT_EQ(strokes.GetPoint(2, x, y), -1);
    EXPECT_EQ(strokes.GetType(-1), 0);
    // 0.25 * 200 + 10 = 60 and 0.5 * 100 + 5 = 55; a bad index gives (0, 0) without the offset.
    EXPECT_EQ(strokes.MapPoint(0, 200, 100, 10, 5), CPoint(60, 55));
    EXPECT_EQ(strokes.MapPoint(9, 200, 100, 10, 5), CPoint(0, 0));

    // The span follows the width; y is scaled by the aspect and clamped.
    strokes.SetAspect(400, 200);
    EXPECT_DOUBLE_EQ(strokes.GetAspect(), 0.5);
    // With height over width at 0.5, y is 20 + 0.5 * 0.5 * 1000 = 270.
    EXPECT_EQ(strokes.MapPointToRect(0, CRect(10, 20, 1010, 1020)), CPoint(260, 270));
    strokes.SetAspect(100, 400);
    // An aspect of 4 would put y at 4000, so it stops at the bottom edge.
    EXPECT_EQ(strokes.MapPointToRect(1, CRect(0, 0, 1000, 1000)), CPoint(750, 1000));
    EXPECT_EQ(strokes.MapPointToRect(5, CRect(0, 0, 1000, 1000)), CPoint(0, 0));
    // A zero width gives no ratio, so the aspect falls back to 1.
    strokes.SetAspect(0, 10);
    EXPECT_DOUBLE_EQ(strokes.GetAspect(), 1.0);

    CSignatureStrokes copy;
    copy.CopyFrom(strokes);
    EXPECT_EQ(Types(copy), (std::vector<int>{6, 2}));
}

TEST(CSignatureStrokesTest, UndoStrokeTakesTheLastStrokeButNeverTheFirstPoint)
{
    // Undo cuts from the end through the last 6, but index 0 stays: {6, 2, 6, 4, 4, 4} loses four
    // points, {6, 2, 2} loses two.
    struct Case
    {
        std::vector<int> in, out;
    } cases[] = {
        {{}, {}},
        {{6}, {6}},
        {{6, 2, 2}, {6}},
        {{6, 4, 4, 4}, {6}},
        {{6, 2, 6, 4, 4, 4}, {6, 2}},
        {{6, 2, 6}, {6, 2}},
        {{2, 2, 2}, {2}},
    };
    for (const Case& c : cases) {
        CSignatureStrokes strokes;
        for (int type : c.in)
            strokes.AddPoint(0.5, 0.5, static_cast<BYTE>(type));
        strokes.RemoveLastStroke();
        EXPECT_EQ(Types(strokes), c.out) << c.in.size();
    }
}

TEST(CSignatureStrokesTest, OrphansAreShortStrokesBySummedSquaredSteps)
{
    // In the 0..1000 square: steps of 30 sum 900 + 900 = 1800 (kept at 40,
    // dropped at 43); steps of 20 twice sum 800 (dropped at 40).
    const std::vector<P> points = {
        {0.10, 0.10, 6}, {0.12, 0.10, 2}, {0.14, 0.10, 2}, // dot at the start: move stays
        {0.50, 0.50, 6}, {0.60, 0.50, 4}, {0.70, 0.50, 5}, {0.80, 0.50, 4}, // a curve, long
        {0.30, 0.30, 6}, {0.33, 0.30, 3}, {0.36, 0.30, 2}, // 1800
        {0.90, 0.90, 6}, // a lone click
        {0.20, 0.80, 6}, {0.22, 0.80, 2}, {0.24, 0.80, 2}, // 800
    };
    CSignatureStrokes strokes = Make(points);
    strokes.RemoveOrphans(40);
    // The limit is squared: 1800 passes 40 * 40 = 1600 but not 43 * 43 = 1849. The kept stroke's 3
    // comes back as 2.
    EXPECT_EQ(Types(strokes), (std::vector<int>{6, 6, 4, 5, 4, 6, 2, 2, 6}));
    double x = 0, y = 0;
    strokes.GetPoint(5, x, y);
    EXPECT_DOUBLE_EQ(x, 0.30);

    CSignatureStrokes strict = Make(points);
    strict.RemoveOrphans(43);
    EXPECT_EQ(Types(strict), (std::vector<int>{6, 6, 4, 5, 4, 6}));

    // Types the panel does not draw are dropped.
    CSignatureStrokes odd = Make({{0.1, 0.1, 6}, {0.9, 0.9, 2}, {0.5, 0.5, 1}, {0.5, 0.9, 8}, {0.2, 0.2, 3}});
    odd.RemoveOrphans(40);
    // 1 and 8 go, and 3 turns into 2.
    EXPECT_EQ(Types(odd), (std::vector<int>{6, 2, 2}));
}

TEST(CSignatureStrokesTest, FlattenBezierGivesAPolylineOnlyForWholeCubics)
{
    const POINT line[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    const std::vector<POINT> straight = CSignatureStrokes::FlattenBezier(line, 4);
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_EQ(straight[1].x, 30);

    // Two joined cubics share a point, so the count must be 3n + 1: 7 fits, 5 does not, and 1
    // holds no curve.
    const POINT arch[7] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {100, -100}, {200, -100}, {200, 0}};
    const std::vector<POINT> curve = CSignatureStrokes::FlattenBezier(arch, 7);
    ASSERT_GT(curve.size(), 8u);
    EXPECT_EQ(curve.front().x, 0);
    EXPECT_EQ(curve.back().x, 200);
    EXPECT_EQ(curve.back().y, 0);

    EXPECT_TRUE(CSignatureStrokes::FlattenBezier(arch, 5).empty());
    EXPECT_TRUE(CSignatureStrokes::FlattenBezier(arch, 1).empty());
}

} // namespace
