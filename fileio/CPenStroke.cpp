/*
 * Builds a stroke from simple overlapping pieces instead of tracing one outline. Outline first
 * drops repeated points, since each direction is divided by its segment's length, then adds a
 * rectangle per segment, a filler on the outer side of each corner and discs at round ends. Every
 * piece goes through AddPolygon, which gives them one orientation; pieces running opposite ways
 * would cancel under the winding rule and leave holes where they overlap.
 */
#include "fileio/CPenStroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Vector2
{
    double x;
    double y;
};

// Clamped before rounding, so that a far-off value cannot overflow LONG; halves round away from
// zero.
LONG Coordinate(double value)
{
    return static_cast<LONG>(std::lround(std::clamp(value, -1048576.0, 1048576.0)));
}

POINT Offset(const POINT& p, Vector2 v, double reach)
{
    return {Coordinate(p.x + v.x * reach), Coordinate(p.y + v.y * reach)};
}

// Kept when it has an area, turned to run counter-clockwise in the file's axes.
void AddPolygon(std::vector<std::vector<POINT>>& polygons, std::vector<POINT> polygon)
{
    // Sums to twice the signed area: (0,0), (10,0), (10,5) gives 50, and the reverse order -50.
    double area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const POINT& a = polygon[i];
        const POINT& b = polygon[(i + 1) % polygon.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // Rounding to whole units can flatten a thin piece to nothing.
    if (area == 0)
        return;
    if (area < 0)
        std::reverse(polygon.begin(), polygon.end());
    polygons.push_back(std::move(polygon));
}

// A round end or corner: a circle of the pen's width.
void AddDisc(std::vector<std::vector<POINT>>& polygons, const POINT& centre, double radius, double tolerance)
{
    // A radius within the tolerance gets only 2 steps for the full circle, which has no area, so
    // at least 4 are taken.
    const int steps = std::max(4, CPolygonGrowth::ArcSteps(2 * std::numbers::pi, radius, tolerance));
    std::vector<POINT> disc;
    for (int i = 0; i < steps; ++i) {
        const double angle = 2 * std::numbers::pi * i / steps;
        disc.push_back(Offset(centre, {std::cos(angle), std::sin(angle)}, radius));
    }
    AddPolygon(polygons, std::move(disc));
}

} // namespace

std::vector<std::vector<POINT>> CPenStroke::Outline(const std::vector<POINT>& line, double width, Cap cap, Join join,
                                                    bool closed, double tolerance)
{
    std::vector<POINT> points;
    points.reserve(line.size());
    for (const POINT& p : line)
        if (points.empty() || p.x != points.back().x || p.y != points.back().y)
            points.push_back(p);
    // A closed line that repeats its start at the end would otherwise get a closing segment of
    // length zero.
    if (closed)
        while (points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
            points.pop_back();
    std::vector<std::vector<POINT>> polygons;
    const double half = std::fabs(width) / 2;
    if (points.size() < 2 || half == 0)
        return polygons;
    const size_t n = points.size();
    const size_t segments = closed ? n : n - 1;
    auto direction = [&points, n](size_t i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % n];
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        const double length = std::hypot(dx, dy);
        return Vector2{dx / length, dy / length};
    };
    for (size_t i = 0; i < segments; ++i) {
        const Vector2 d = direction(i);
        const Vector2 normal{-d.y, d.x};
        // A square cap reaches half the pen beyond the line's end.
        const double before = !closed && i == 0 && cap == Cap::Square ? half : 0;
        const double after = !closed && i + 1 == segments && cap == Cap::Square ? half : 0;
        // For (0,0) to (10,0), width 4 and square caps, the ends move to (-2,0) and (12,0), and
        // the rectangle spans y from -2 to 2.
        const POINT a = Offset(points[i], d, -before);
        const POINT b = Offset(points[(i + 1) % n], d, after);
        AddPolygon(polygons, {Offset(a, normal, half), Offset(b, normal, half), Offset(b, normal, -half),
                              Offset(a, normal, -half)});
    }
    // The corners: the gap on the outer side of each turn.
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at corner 0 of a
        // closed line.
        const Vector2 in = direction((i + n - 1) % n);
        const Vector2 out = direction(i);
        const double cross = in.x * out.y - in.y * out.x;
        const double dot = in.x * out.x + in.y * out.y;
        // Straight on leaves no gap; a line turning right back also has cross 0, but its dot is
        // negative and it is still joined.
        if (cross == 0 && dot > 0)
            continue;
        const POINT& corner = points[i];
        // Picks the normals on the outer side: in (1,0) and out (0,1) give cross 1, a (0,-1) and b
        // (1,0).
        const double side = cross > 0 ? -1 : 1;
        const Vector2 a{-in.y * side, in.x * side};
        const Vector2 b{-out.y * side, out.x * side};
        if (join == Join::Round) {
            // A fan from the corner over the arc between the two edges' ends.
            const double from = std::atan2(a.y, a.x);
            // The raw difference can go the long way round: from 170 to -170 degrees it is -340,
            // which the loops bring to 20.
            double sweep = std::atan2(b.y, b.x) - from;
            while (sweep > std::numbers::pi)
                sweep -= 2 * std::numbers::pi;
            while (sweep < -std::numbers::pi)
                sweep += 2 * std::numbers::pi;
            // Turning back, the arc runs round the end ahead.
            if (cross == 0)
                sweep = -std::numbers::pi;
            const int steps = CPolygonGrowth::ArcSteps(std::fabs(sweep), half, tolerance);
            std::vector<POINT> fan = {corner};
            for (int s = 0; s <= steps; ++s) {
                const double angle = from + sweep * s / steps;
                fan.push_back(Offset(corner, {std::cos(angle), std::sin(angle)}, half));
            }
            AddPolygon(polygons, std::move(fan));
            continue;
        }
        // The mitre reaches 1 / cos(half the turn) of half the pen from the corner.
        const double sum = 1 + a.x * b.x + a.y * b.y;
        // sum is 1 + cos(turn), or twice the squared cosine of half the turn, so the limit of 10
        // becomes sum > 0.02. A right angle gives sum 1 and a tip about 1.41 x half from the
        // corner. Turning right back gives 0 and is bevelled, which also keeps half / sum from
        // dividing by zero.
        const bool mitred = join == Join::Mitre && sum > 2 / (kMiterLimit * kMiterLimit);
        if (mitred)
            AddPolygon(polygons, {corner, Offset(corner, a, half), Offset(corner, {a.x + b.x, a.y + b.y}, half / sum),
                                  Offset(corner, b, half)});
        else
            AddPolygon(polygons, {corner, Offset(corner, a, half), Offset(corner, b, half)});
    }
    // Square caps are already in the end rectangles, and flat ends need no piece of their own.
    if (!closed && cap == Cap::Round) {
        AddDisc(polygons, points.front(), half, tolerance);
        AddDisc(polygons, points.back(), half, tolerance);
    }
    return polygons;
}
