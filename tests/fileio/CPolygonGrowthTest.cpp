#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fileio/CPolygonGrowth.h"

namespace {

struct Box
{
    LONG left, top, right, bottom;
};

Box BoundsOf(const std::vector<POINT>& points)
{
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// Either way round, a square grows by the distance on every side with square
// corners, and shrinks for a negative one; its closing point is not doubled.
TEST(PolygonGrowth, SquaresGrowByTheDistanceWhicheverWayTheyRun)
{
    const struct
    {
        const char* name;
        std::vector<POINT> square;
        double distance;
        Box grown;
    } cases[] = {
        {"clockwise on the screen", {{10, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10}}, 4, {6, 6, 54, 54}},
        {"counter-clockwise", {{10, 10}, {10, 50}, {50, 50}, {50, 10}}, 4, {6, 6, 54, 54}},
        {"shrunk", {{10, 10}, {50, 10}, {50, 50}, {10, 50}}, -5, {15, 15, 45, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<POINT> grown = CPolygonGrowth::Grow(c.square, c.distance);
        ASSERT_EQ(4u, grown.size());
        const Box box = BoundsOf(grown);
        EXPECT_EQ(c.grown.left, box.left);
        EXPECT_EQ(c.grown.top, box.top);
        EXPECT_EQ(c.grown.right, box.right);
        EXPECT_EQ(c.grown.bottom, box.bottom);
    }
}

// A corner sharper than the miter limit is cut off square: two points at the
// distance from it instead of one far out; a line or a point stays as it is.
TEST(PolygonGrowth, SharpCornersAreCutAndFlatShapesKept)
{
    const std::vector<POINT> spike = {{0, 0}, {1000, 40}, {0, 80}};
    const std::vector<POINT> grown = CPolygonGrowth::Grow(spike, 10);
    ASSERT_EQ(4u, grown.size());
    EXPECT_LE(BoundsOf(grown).right, 1010);
    EXPECT_GE(BoundsOf(grown).right, 1000);

    const std::vector<POINT> flat = {{0, 0}, {100, 0}, {50, 0}};
    EXPECT_EQ(3u, CPolygonGrowth::Grow(flat, 10).size());
    EXPECT_EQ(0, BoundsOf(CPolygonGrowth::Grow(flat, 10)).top);
}

// Of a square with a hole, the outside grows and the hole shrinks; a hole
// narrower than the pen is closed and left out.
TEST(PolygonGrowth, HolesShrinkAndNarrowOnesClose)
{
    std::vector<std::vector<POINT>> rings = {
        {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
        {{30, 30}, {70, 30}, {70, 70}, {30, 70}},
        {{80, 80}, {85, 80}, {85, 85}, {80, 85}},
    };
    CPolygonGrowth::GrowRings(rings, 4);
    ASSERT_EQ(2u, rings.size());
    const Box outside = BoundsOf(rings[0]);
    const Box hole = BoundsOf(rings[1]);
    EXPECT_EQ(-4, outside.left);
    EXPECT_EQ(104, outside.bottom);
    EXPECT_EQ(34, hole.left);
    EXPECT_EQ(66, hole.bottom);
}

} // namespace
