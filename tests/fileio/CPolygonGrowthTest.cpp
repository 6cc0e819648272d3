#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fileio/CPolygonGrowth.h"
#include "tests/support/CpuTime.h"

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

// A ring wholly on another's edges, the same points or the same ones the
// other way round, counts as inside the one before it: under even-odd the
// two give the pen's band along their edge, as the system draws them, and
// not nothing.
TEST(PolygonGrowth, TwinRingsBecomeThePensBand)
{
    const std::vector<POINT> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<POINT> back = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const std::vector<POINT> small = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
    const struct
    {
        const char* name;
        std::vector<std::vector<POINT>> rings;
        bool winding;
        std::vector<Box> grown;
    } cases[] = {
        {"twins", {square, square}, false, {{-4, -4, 104, 104}, {4, 4, 96, 96}}},
        {"twins running either way", {square, back}, false, {{-4, -4, 104, 104}, {4, 4, 96, 96}}},
        {"twins running either way, winding", {square, back}, true, {{-4, -4, 104, 104}, {4, 4, 96, 96}}},
        {"three twins fill", {square, square, square}, false, {{-4, -4, 104, 104}}},
        {"four twins", {square, square, square, square}, false, {{-4, -4, 104, 104}, {4, 4, 96, 96}}},
        {"twins fill by the winding rule", {square, square}, true, {{-4, -4, 104, 104}}},
        {"twins narrower than the pen", {small, small}, false, {{-4, -4, 10, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<POINT>> rings = c.rings;
        ASSERT_TRUE(CPolygonGrowth::GrowRings(rings, 4, c.winding));
        ASSERT_EQ(c.grown.size(), rings.size());
        for (size_t i = 0; i < rings.size(); ++i) {
            const Box box = BoundsOf(rings[i]);
            EXPECT_EQ(c.grown[i].left, box.left) << i;
            EXPECT_EQ(c.grown[i].top, box.top) << i;
            EXPECT_EQ(c.grown[i].right, box.right) << i;
            EXPECT_EQ(c.grown[i].bottom, box.bottom) << i;
        }
    }
}

// Rings are tested only against those whose box holds them: 65,535 small
// rings, a glyph's worth of holes each, take well under a second; tens of
// thousands nested in one another cost a test each pair, and past the bound
// the rings stay as they are.
TEST(PolygonGrowth, ManyRingsCostInProportion)
{
    std::vector<std::vector<POINT>> scattered;
    for (int i = 0; i < 65535; ++i) {
        const LONG x = i % 256 * 12, y = i / 256 * 12;
        scattered.push_back(i % 2 == 0 ? std::vector<POINT>{{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}}
                                       : std::vector<POINT>{{x, y}, {x + 6, y}, {x + 3, y + 5}});
    }
    // One ring round them all makes every small one a hole.
    scattered.push_back({{-20, -20}, {3100, -20}, {3100, 3100}, {-20, 3100}});
    const CpuStopwatch scatteredTime;
    ASSERT_TRUE(CPolygonGrowth::GrowRings(scattered, 1));
    EXPECT_LT(scatteredTime.Seconds(), 1.0);
    ASSERT_EQ(65536u, scattered.size());
    EXPECT_EQ(1, BoundsOf(scattered[0]).left);
    EXPECT_EQ(-21, BoundsOf(scattered.back()).left);

    std::vector<std::vector<POINT>> nested;
    for (LONG d = 0; d < 20000; ++d)
        nested.push_back({{-d, -d}, {d + 1, -d}, {d + 1, d + 1}, {-d, d + 1}});
    const std::vector<std::vector<POINT>> original = nested;
    const CpuStopwatch nestedTime;
    EXPECT_FALSE(CPolygonGrowth::GrowRings(nested, 1));
    EXPECT_LT(nestedTime.Seconds(), 1.0);
    ASSERT_EQ(original.size(), nested.size());
    for (size_t i = 0; i < nested.size(); ++i)
        ASSERT_TRUE(std::equal(nested[i].begin(), nested[i].end(), original[i].begin(), original[i].end(),
                               [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }))
            << i;
}

// The corners on the side a polygon grows to are joined as the pen joins
// them: a mitre reaches the square's corner, a bevel cuts it at the
// distance along both edges, a round join keeps to the distance.
TEST(PolygonGrowth, CornersFollowThePensJoin)
{
    const std::vector<POINT> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const struct
    {
        const char* name;
        CPolygonGrowth::Join join;
        size_t least;
        double cornerReach;
    } cases[] = {
        {"mitre", CPolygonGrowth::Join::Mitre, 4, 10 * std::sqrt(2.0)},
        {"bevel", CPolygonGrowth::Join::Bevel, 8, 10 / std::sqrt(2.0)},
        {"round", CPolygonGrowth::Join::Round, 12, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<POINT> grown = CPolygonGrowth::Grow(square, 10, c.join);
        EXPECT_GE(grown.size(), c.least);
        const Box box = BoundsOf(grown);
        EXPECT_EQ(-10, box.left);
        EXPECT_EQ(110, box.bottom);
        // How far the grown outline reaches out past the corner (0, 0), along its diagonal.
        double reach = 0;
        for (size_t i = 0; i < grown.size(); ++i) {
            const POINT& a = grown[i];
            const POINT& b = grown[(i + 1) % grown.size()];
            for (int t = 0; t <= 100; ++t) {
                const double x = a.x + (b.x - a.x) * t / 100.0, y = a.y + (b.y - a.y) * t / 100.0;
                if (x <= 0 && y <= 0 && std::fabs(x - y) < 0.6)
                    reach = std::max(reach, std::hypot(x, y));
            }
        }
        EXPECT_NEAR(c.cornerReach, reach, 0.8);
        // Shrunk, a square's corners turn towards the inside: mitred whatever the pen.
        EXPECT_EQ(4u, CPolygonGrowth::Grow(square, -10, c.join).size());
    }
}

} // namespace
