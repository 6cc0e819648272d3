#include "fileio/CPolygonGrowth.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>

namespace {

struct Vector2
{
    double x;
    double y;
};

struct Box
{
    long long left = LLONG_MAX;
    long long top = LLONG_MAX;
    long long right = LLONG_MIN;
    long long bottom = LLONG_MIN;

    bool Holds(const POINT& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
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

Box BoundsOf(const std::vector<POINT>& ring)
{
    Box box;
    for (const POINT& p : ring) {
        box.left = std::min<long long>(box.left, p.x);
        box.top = std::min<long long>(box.top, p.y);
        box.right = std::max<long long>(box.right, p.x);
        box.bottom = std::max<long long>(box.bottom, p.y);
    }
    return box;
}

enum class Place { Outside, Inside, OnEdge };

// Even-odd, by the crossings of a ray to the right; a point on an edge is
// told apart. `tested` counts the edges.
Place PlaceOf(const std::vector<POINT>& polygon, const POINT& point, long long& tested)
{
    bool inside = false;
    const size_t n = polygon.size();
    tested += static_cast<long long>(n);
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const POINT& a = polygon[i];
        const POINT& b = polygon[j];
        const long long cross = (static_cast<long long>(b.x) - a.x) * (static_cast<long long>(point.y) - a.y) -
                                (static_cast<long long>(b.y) - a.y) * (static_cast<long long>(point.x) - a.x);
        if (cross == 0 && point.x >= std::min(a.x, b.x) && point.x <= std::max(a.x, b.x) &&
            point.y >= std::min(a.y, b.y) && point.y <= std::max(a.y, b.y))
            return Place::OnEdge;
        if ((a.y > point.y) != (b.y > point.y)) {
            const double x = a.x + (static_cast<double>(point.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                       (static_cast<double>(b.y) - a.y);
            if (point.x < x)
                inside = !inside;
        }
    }
    return inside ? Place::Inside : Place::Outside;
}

// Whether ring `outer` holds ring `inner`: the first point of the inner one
// off the outer one's edges decides; one lying wholly on them is held by
// the ring that came before it.
bool Holds(const std::vector<std::vector<POINT>>& rings, size_t outer, size_t inner, long long& tested)
{
    for (const POINT& p : rings[inner]) {
        const Place place = PlaceOf(rings[outer], p, tested);
        if (place != Place::OnEdge)
            return place == Place::Inside;
        if (tested > CPolygonGrowth::kMaxEdgeTests)
            return false;
    }
    return outer < inner;
}

// The rings' boxes in grids of cells 2^level file units a side, each box in
// the finest grid where it covers at most two cells each way: the boxes that
// may hold a point lie in the cells under it, one a level.
class BoxGrid
{
public:
    void Add(size_t ring, const Box& box)
    {
        int level = 0;
        while (level < kLevels - 1 &&
               ((box.right >> level) - (box.left >> level) > 1 || (box.bottom >> level) - (box.top >> level) > 1))
            ++level;
        m_used |= 1ull << level;
        for (long long x = box.left >> level; x <= box.right >> level; ++x)
            for (long long y = box.top >> level; y <= box.bottom >> level; ++y)
                m_cells.push_back({level, x, y, ring});
    }
    void Sort() { std::sort(m_cells.begin(), m_cells.end()); }
    // Calls `visit` with every ring whose box shares a cell with the point.
    template <typename Visit>
    void Near(const POINT& p, Visit visit) const
    {
        for (int level = 0; level < kLevels; ++level) {
            if ((m_used >> level & 1) == 0)
                continue;
            const Cell key{level, static_cast<long long>(p.x) >> level, static_cast<long long>(p.y) >> level, 0};
            auto at = std::lower_bound(m_cells.begin(), m_cells.end(), key);
            for (; at != m_cells.end() && at->level == level && at->x == key.x && at->y == key.y; ++at)
                visit(at->ring);
        }
    }

private:
    // Enough levels for one cell to span any two 32-bit coordinates.
    static constexpr int kLevels = 34;
    struct Cell
    {
        int level;
        long long x;
        long long y;
        size_t ring;
        bool operator<(const Cell& o) const
        {
            return std::tie(level, x, y, ring) < std::tie(o.level, o.x, o.y, o.ring);
        }
    };
    std::vector<Cell> m_cells;
    uint64_t m_used = 0;
};

bool SameRing(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
}

uint64_t RingHash(const std::vector<POINT>& ring)
{
    uint64_t hash = 1469598103934665603ull ^ ring.size();
    for (const POINT& p : ring) {
        hash = (hash ^ static_cast<uint32_t>(p.x)) * 1099511628211ull;
        hash = (hash ^ static_cast<uint32_t>(p.y)) * 1099511628211ull;
    }
    return hash;
}

} // namespace

int CPolygonGrowth::ArcSteps(double sweep, double radius, double tolerance)
{
    const double step = radius <= tolerance ? std::numbers::pi : 2 * std::acos(1 - tolerance / radius);
    const double finest = std::numbers::pi / 16;
    return std::max(1, static_cast<int>(std::ceil(sweep / std::max(step, finest))));
}

std::vector<POINT> CPolygonGrowth::Grow(const std::vector<POINT>& polygon, double distance, Join join, double tolerance)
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
    auto add = [&grown](const POINT& corner, Vector2 normal, double reach) {
        grown.push_back({Coordinate(corner.x + normal.x * reach), Coordinate(corner.y + normal.y * reach)});
    };
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const POINT& before = ring[(i + n - 1) % n];
        const POINT& corner = ring[i];
        const POINT& after = ring[(i + 1) % n];
        const Vector2 in = OuterNormal(before, corner, positive);
        const Vector2 out = OuterNormal(corner, after, positive);
        // The mitre reaches 1 / cos(half the turn) times the distance; a
        // corner turning away from the side moved to is joined as the pen
        // joins, one turning towards it meets its neighbours' edges.
        const double sum = 1 + in.x * out.x + in.y * out.y;
        const double turn = (static_cast<double>(corner.x) - before.x) * (static_cast<double>(after.y) - corner.y) -
                            (static_cast<double>(corner.y) - before.y) * (static_cast<double>(after.x) - corner.x);
        const bool away = ((turn > 0) == positive) == (distance > 0);
        const double least = 2 / (kMiterLimit * kMiterLimit);
        const bool bent = in.x * out.y - in.y * out.x != 0 || in.x * out.x + in.y * out.y < 0;
        if (away && bent && join == Join::Round) {
            const double from = std::atan2(in.y, in.x);
            double sweep = std::atan2(out.y, out.x) - from;
            const double side = distance > 0 ? 1 : -1;
            const double reach = std::fabs(distance);
            // The arc runs the short way round the corner, on the side moved to.
            while (sweep > std::numbers::pi)
                sweep -= 2 * std::numbers::pi;
            while (sweep < -std::numbers::pi)
                sweep += 2 * std::numbers::pi;
            const int steps = ArcSteps(std::fabs(sweep), reach, tolerance);
            for (int s = 0; s <= steps; ++s) {
                const double angle = from + sweep * s / steps;
                add(corner, {side * std::cos(angle), side * std::sin(angle)}, reach);
            }
            continue;
        }
        if (away && (sum < least || (join == Join::Bevel && bent))) {
            add(corner, in, distance);
            add(corner, out, distance);
            continue;
        }
        add(corner, {in.x + out.x, in.y + out.y}, distance / std::max(sum, least));
    }
    return grown;
}

bool CPolygonGrowth::GrowRings(std::vector<std::vector<POINT>>& rings, double distance, bool winding, Join join,
                               double tolerance)
{
    // Twins are found by their points: each ring of a set of twins counts the
    // ones before it, and only the first is tested against the others.
    const size_t count = rings.size();
    std::vector<size_t> order(count);
    std::vector<uint64_t> hashes(count);
    for (size_t i = 0; i < count; ++i) {
        order[i] = i;
        hashes[i] = RingHash(rings[i]);
    }
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return hashes[a] != hashes[b] ? hashes[a] < hashes[b] : a < b; });
    std::vector<size_t> first(count);
    std::vector<long long> twinsBefore(count, 0);
    std::vector<long long> twins(count, 1);
    std::vector<size_t> firsts;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = order[k];
        if (k == 0 || hashes[order[k - 1]] != hashes[i])
            firsts.clear();
        first[i] = i;
        for (const size_t j : firsts)
            if (SameRing(rings[j], rings[i])) {
                first[i] = j;
                twinsBefore[i] = twins[j]++;
                break;
            }
        if (first[i] == i)
            firsts.push_back(i);
    }
    // What twins fill: one ring by the winding rule, by the even-odd rule one
    // when they are odd in number, else the ring and its hole.
    std::vector<long long> kept(count, 1);
    for (size_t i = 0; i < count; ++i)
        if (first[i] == i && !winding && twins[i] % 2 == 0)
            kept[i] = 2;
    std::vector<Box> boxes(count);
    BoxGrid grid;
    for (size_t i = 0; i < count; ++i) {
        boxes[i] = BoundsOf(rings[i]);
        if (!rings[i].empty() && first[i] == i)
            grid.Add(i, boxes[i]);
    }
    grid.Sort();

    long long tested = 0;
    std::vector<long long> around(count, 0);
    for (size_t i = 0; i < count && tested <= kMaxEdgeTests; ++i) {
        if (rings[i].empty() || first[i] != i)
            continue;
        grid.Near(rings[i][0], [&](size_t j) {
            ++tested;
            if (j != i && tested <= kMaxEdgeTests && boxes[j].Holds(rings[i][0]) && Holds(rings, j, i, tested))
                around[i] += kept[j];
        });
    }
    if (tested > kMaxEdgeTests)
        return false;

    std::vector<std::vector<POINT>> grown;
    for (size_t i = 0; i < count; ++i) {
        if (rings[i].empty() || twinsBefore[i] >= kept[first[i]])
            continue;
        const bool hole = (around[first[i]] + twinsBefore[i]) % 2 == 1;
        if (hole) {
            const double narrowest = std::min(static_cast<double>(boxes[i].right) - boxes[i].left,
                                              static_cast<double>(boxes[i].bottom) - boxes[i].top);
            if (narrowest <= 2 * std::fabs(distance))
                continue;
        }
        grown.push_back(Grow(rings[i], hole ? -distance : distance, join, tolerance));
    }
    rings.swap(grown);
    return true;
}
