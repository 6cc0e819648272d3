#include <gtest/gtest.h>

#include <vector>

#include "fileio/CPenStroke.h"

namespace {

using Polygons = std::vector<std::vector<POINT>>;
using Cap = CPenStroke::Cap;
using Join = CPenStroke::Join;

// Whether the point lies inside the band: inside any of its polygons (they
// all run the same way round, so the winding rule fills their union).
bool Covers(const Polygons& band, double x, double y)
{
    for (const std::vector<POINT>& polygon : band) {
        bool inside = false;
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const POINT& a = polygon[i];
            const POINT& b = polygon[j];
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y))
                inside = !inside;
        }
        if (inside)
            return true;
    }
    return false;
}

double SignedArea(const std::vector<POINT>& polygon)
{
    double area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const POINT& a = polygon[i];
        const POINT& b = polygon[(i + 1) % polygon.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area;
}

// A 20-unit pen along an L from (0, 0) right to (100, 0), then down to
// (100, 100): where its ends and its corner reach.
TEST(PenStroke, EndsAndCornersAsThePenAsks)
{
    const std::vector<POINT> line = {{0, 0}, {100, 0}, {100, 100}};
    const struct
    {
        const char* name;
        Cap cap;
        Join join;
        bool beyondStart; // (-5, 0): half the pen before the start
        bool startCorner; // (-5, -9): the corner of a square cap
        bool outerCorner; // (109, -9): the mitre's point
        bool cutCorner; // (106, -6): inside a round join, outside a bevel
    } cases[] = {
        {"flat and mitred", Cap::Flat, Join::Mitre, false, false, true, true},
        {"square and bevelled", Cap::Square, Join::Bevel, true, true, false, false},
        {"round", Cap::Round, Join::Round, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Polygons band = CPenStroke::Outline(line, 20, c.cap, c.join, false);
        ASSERT_FALSE(band.empty());
        EXPECT_TRUE(Covers(band, 50, 9));
        EXPECT_TRUE(Covers(band, 50, -9));
        EXPECT_FALSE(Covers(band, 50, 11));
        EXPECT_TRUE(Covers(band, 109, 50));
        EXPECT_FALSE(Covers(band, 89, 50));
        EXPECT_TRUE(Covers(band, 1, 0));
        EXPECT_EQ(c.beyondStart, Covers(band, -5, 0));
        EXPECT_EQ(c.startCorner, Covers(band, -5, -9));
        EXPECT_EQ(c.outerCorner, Covers(band, 109, -9));
        EXPECT_EQ(c.cutCorner, Covers(band, 106, -6));
        for (const std::vector<POINT>& polygon : band)
            EXPECT_GT(SignedArea(polygon), 0);
    }
}

// A closed line is joined at its first point too and has no ends; a corner
// sharper than the miter limit is bevelled; a point gives nothing.
TEST(PenStroke, ClosedLinesSharpCornersAndPoints)
{
    const std::vector<POINT> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Polygons ring = CPenStroke::Outline(square, 20, Cap::Flat, Join::Mitre, true);
    EXPECT_TRUE(Covers(ring, -9, -9));
    EXPECT_TRUE(Covers(ring, 109, 109));
    EXPECT_FALSE(Covers(ring, 50, 50));
    EXPECT_FALSE(Covers(ring, -11, 50));

    const std::vector<POINT> spike = {{0, 0}, {1000, 20}, {0, 40}};
    const Polygons sharp = CPenStroke::Outline(spike, 20, Cap::Flat, Join::Mitre, false);
    EXPECT_FALSE(Covers(sharp, 1030, 20));
    EXPECT_FALSE(Covers(sharp, 1005, 20));
    EXPECT_TRUE(Covers(sharp, 995, 20));

    EXPECT_TRUE(CPenStroke::Outline({{5, 5}, {5, 5}}, 20, Cap::Square, Join::Mitre, false).empty());
    EXPECT_TRUE(CPenStroke::Outline({{5, 5}, {50, 5}}, 0, Cap::Flat, Join::Mitre, false).empty());
}

} // namespace
