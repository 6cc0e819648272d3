#include "fileio/CPolygonGrowth.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

struct Vector2
{
    double x;
    double y;
};

// Kept far inside the int range: a damaged file's needle-thin corner could
// otherwise throw a point to its ends.
LONG Coordinate(double value)
{
    return static_cast<LONG>(std::lround(std::clamp(value, -1048576.0, 1048576.0)));
}

// The unit normal on the outer side of the edge from a to b, for a polygon
// running counter-clockwise in the file's axes when `positive`.
Vector2 OuterNormal(const POINT& a, const POINT& b, bool positive)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    return positive ? Vector2{dy / length, -dx / length} : Vector2{-dy / length, dx / length};
}

} // namespace

std::vector<POINT> CPolygonGrowth::Grow(const std::vector<POINT>& polygon, double distance)
{
    std::vector<POINT> ring;
    ring.reserve(polygon.size());
    for (const POINT& p : polygon)
        if (ring.empty() || p.x != ring.back().x || p.y != ring.back().y)
            ring.push_back(p);
    while (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
        ring.pop_back();
    if (ring.size() < 3 || distance == 0)
        return polygon;
    double area = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const POINT& a = ring[i];
        const POINT& b = ring[(i + 1) % ring.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (area == 0)
        return polygon;
    const bool positive = area > 0;
    std::vector<POINT> grown;
    grown.reserve(ring.size() + 8);
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const POINT& before = ring[(i + n - 1) % n];
        const POINT& corner = ring[i];
        const POINT& after = ring[(i + 1) % n];
        const Vector2 in = OuterNormal(before, corner, positive);
        const Vector2 out = OuterNormal(corner, after, positive);
        // The mitre reaches 1 / cos(half the turn) times the distance; a
        // corner turning away from the side moved to is cut off past the
        // limit, one turning towards it meets its neighbours' edges.
        const double sum = 1 + in.x * out.x + in.y * out.y;
        const double turn = (static_cast<double>(corner.x) - before.x) * (static_cast<double>(after.y) - corner.y) -
                            (static_cast<double>(corner.y) - before.y) * (static_cast<double>(after.x) - corner.x);
        const bool away = ((turn > 0) == positive) == (distance > 0);
        const double least = 2 / (kMiterLimit * kMiterLimit);
        if (away && sum < least) {
            grown.push_back({Coordinate(corner.x + in.x * distance), Coordinate(corner.y + in.y * distance)});
            grown.push_back({Coordinate(corner.x + out.x * distance), Coordinate(corner.y + out.y * distance)});
            continue;
        }
        const double reach = distance / std::max(sum, least);
        grown.push_back({Coordinate(corner.x + (in.x + out.x) * reach), Coordinate(corner.y + (in.y + out.y) * reach)});
    }
    return grown;
}

void CPolygonGrowth::GrowRings(std::vector<std::vector<POINT>>& rings, double distance)
{
    std::vector<std::vector<POINT>> grown;
    for (size_t i = 0; i < rings.size(); ++i) {
        if (rings[i].empty())
            continue;
        int around = 0;
        for (size_t j = 0; j < rings.size(); ++j)
            if (j != i && Contains(rings[j], rings[i][0]))
                ++around;
        const bool hole = around % 2 == 1;
        if (hole) {
            LONG left = LONG_MAX, top = LONG_MAX, right = LONG_MIN, bottom = LONG_MIN;
            for (const POINT& p : rings[i]) {
                left = std::min(left, p.x);
                top = std::min(top, p.y);
                right = std::max(right, p.x);
                bottom = std::max(bottom, p.y);
            }
            const double narrowest = std::min(static_cast<double>(right) - left, static_cast<double>(bottom) - top);
            if (narrowest <= 2 * std::fabs(distance))
                continue;
        }
        grown.push_back(Grow(rings[i], hole ? -distance : distance));
    }
    rings.swap(grown);
}

bool CPolygonGrowth::Contains(const std::vector<POINT>& polygon, const POINT& point)
{
    // Even-odd: the crossings of a ray to the right.
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const POINT& a = polygon[i];
        const POINT& b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y)) {
            const double x = a.x + (static_cast<double>(point.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                       (static_cast<double>(b.y) - a.y);
            if (point.x < x)
                inside = !inside;
        }
    }
    return inside;
}
