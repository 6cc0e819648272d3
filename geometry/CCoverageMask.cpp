#include "geometry/CCoverageMask.h"

#include <algorithm>
#include <cmath>

#include "geometry/CCoverageRow.h"

namespace {

long long CeilDiv(long long num, long long den)
{
    const long long q = num / den;
    return (num % den != 0 && num > 0) ? q + 1 : q;
}

// Straight pieces for a cubic to stay within `tolerance` of it (Wang's
// bound on the second differences of its points).
long long Pieces(const POINT* p, double tolerance)
{
    double most = 0;
    for (int i = 0; i < 2; ++i) {
        const double x = static_cast<double>(p[i].x) - 2.0 * p[i + 1].x + p[i + 2].x;
        const double y = static_cast<double>(p[i].y) - 2.0 * p[i + 1].y + p[i + 2].y;
        most = std::max(most, std::sqrt(x * x + y * y));
    }
    const double pieces = std::ceil(std::sqrt(0.75 * most / tolerance));
    return pieces < 1 ? 1 : (pieces > 1e6 ? 1000000 : static_cast<long long>(pieces));
}

} // namespace

// The path's curves broken into straight pieces within a sample of them, or
// as much nearer as keeps all within `most` points; lines and moves as they
// are, and the points of a curve cut short by a damaged path taken as lines.
void CCoverageMask::FlattenWithin(const std::vector<POINT>& path, const std::vector<BYTE>& types, int most,
                                  std::vector<POINT>& points, std::vector<BYTE>& flat)
{
    const size_t count = path.size();
    auto isCurve = [&](size_t i) { return (types[i] & ~PT_CLOSEFIGURE) == PT_BEZIERTO && i > 0 && i + 2 < count; };
    // The pieces at a tolerance, the other points counted one each.
    auto total = [&](double tolerance) {
        long long sum = 0;
        for (size_t i = 0; i < count; ++i) {
            if (isCurve(i)) {
                sum += Pieces(&path[i - 1], tolerance);
                i += 2;
            } else {
                ++sum;
            }
        }
        return sum;
    };
    double tolerance = 1.0;
    for (int round = 0; round < 64; ++round) {
        const long long sum = total(tolerance);
        if (sum <= most)
            break;
        // Pieces grow as the tolerance's inverse square root.
        const double ratio = static_cast<double>(sum) / most;
        tolerance *= std::max(1.1, ratio * ratio);
    }
    points.clear();
    flat.clear();
    for (size_t i = 0; i < count; ++i) {
        if (!isCurve(i)) {
            if ((types[i] & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
                flat.push_back(PT_LINETO | (types[i] & PT_CLOSEFIGURE));
                points.push_back(path[i]);
                continue;
            }
            points.push_back(path[i]);
            flat.push_back(types[i]);
            continue;
        }
        const POINT* p = &path[i - 1];
        const long long pieces = Pieces(p, tolerance);
        for (long long k = 1; k <= pieces; ++k) {
            const double t = static_cast<double>(k) / pieces;
            const double u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            const POINT q =
                k == pieces ? p[3]
                            : POINT{static_cast<LONG>(std::lround(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x)),
                                    static_cast<LONG>(std::lround(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y))};
            points.push_back(q);
            flat.push_back(k == pieces ? static_cast<BYTE>(PT_LINETO | (types[i + 2] & PT_CLOSEFIGURE))
                                       : static_cast<BYTE>(PT_LINETO));
        }
        i += 2;
    }
}

bool CCoverageMask::AddPath(HDC dc)
{
    std::vector<POINT> points;
    std::vector<BYTE> types;
    if (!ReadFlattened(dc, points, types))
        return false;
    AddFigures(points.data(), types.data(), static_cast<int>(points.size()));
    return true;
}

bool CCoverageMask::ReadFlattened(HDC dc, std::vector<POINT>& points, std::vector<BYTE>& types)
{
    points.clear();
    types.clear();
    if (dc == nullptr)
        return false;
    // The path with its curves, kept for the case GDI's flattening passes the bound.
    const int drawn = ::GetPath(dc, nullptr, nullptr, 0);
    if (drawn < 0)
        return false;
    std::vector<POINT> curves(static_cast<size_t>(drawn));
    std::vector<BYTE> curveTypes(static_cast<size_t>(drawn));
    if (drawn > 0 && ::GetPath(dc, curves.data(), curveTypes.data(), drawn) != drawn)
        return false;
    if (!::FlattenPath(dc))
        return false;
    const int count = ::GetPath(dc, nullptr, nullptr, 0);
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    if (count > kMostPoints) {
        ::AbortPath(dc);
        FlattenWithin(curves, curveTypes, kMostPoints, points, types);
        return true;
    }
    points.resize(static_cast<size_t>(count));
    types.resize(static_cast<size_t>(count));
    if (::GetPath(dc, points.data(), types.data(), count) != count) {
        points.clear();
        types.clear();
        return false;
    }
    return true;
}

void CCoverageMask::AddFigures(const POINT* points, const BYTE* types, int count)
{
    int start = 0;
    for (int i = 0; i <= count; ++i) {
        const bool ends = i == count || (types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO;
        if (ends) {
            if (i > start)
                AddPolygon(points + start, i - start);
            start = i;
            continue;
        }
        // Points after a closed figure begin another at its last point.
        if (i > start && (types[i - 1] & PT_CLOSEFIGURE) != 0) {
            AddPolygon(points + start, i - start);
            start = i - 1;
        }
    }
}

void CCoverageMask::AddPolygon(const POINT* points, int count)
{
    if (points == nullptr || count < 2)
        return;
    for (int i = 0; i < count; ++i)
        AddEdge(points[i], points[(i + 1) % count]);
}

void CCoverageMask::AddEdge(POINT a, POINT b)
{
    if (a.y == b.y)
        return;
    const int direction = a.y < b.y ? 1 : -1;
    if (a.y > b.y)
        std::swap(a, b);
    m_edges.push_back({a.y, b.y, a.x, static_cast<long long>(b.x) - a.x, static_cast<long long>(b.y) - a.y, direction});
}

void CCoverageMask::Render(BYTE* mask, int width, int height, size_t stride, int factor, bool winding) const
{
    if (mask == nullptr || width <= 0 || height <= 0 || factor < 1)
        return;
    std::vector<const Edge*> byTop;
    byTop.reserve(m_edges.size());
    for (const Edge& e : m_edges)
        if (e.bottom > 0 && e.top < height * factor)
            byTop.push_back(&e);
    std::sort(byTop.begin(), byTop.end(), [](const Edge* a, const Edge* b) { return a->top < b->top; });

    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    CCoverageRow counts(width, factor);
    size_t next = 0;
    for (int row = 0; row < height; ++row) {
        for (int s = 0; s < factor; ++s) {
            const int y = row * factor + s;
            active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->bottom <= y; }),
                         active.end());
            for (; next < byTop.size() && byTop[next]->top <= y; ++next)
                if (byTop[next]->bottom > y)
                    active.push_back(byTop[next]);
            if (!active.empty())
                CoverRow(y, winding, active, crossings, counts);
        }
        counts.Write(mask + static_cast<size_t>(row) * stride);
    }
}

// Sorts the crossings by x. A row's crossings come in the order of the row
// before, which they mostly keep: moved into place one by one, unless they
// have moved so far that a full sort costs less.
void CCoverageMask::SortCrossings(std::vector<Crossing>& crossings)
{
    const size_t n = crossings.size();
    size_t moves = 0;
    const size_t most = 8 * n + 64;
    for (size_t i = 1; i < n; ++i) {
        const Crossing c = crossings[i];
        size_t j = i;
        for (; j > 0 && crossings[j - 1].x > c.x; --j)
            crossings[j] = crossings[j - 1];
        crossings[j] = c;
        moves += i - j;
        if (moves > most) {
            std::stable_sort(crossings.begin(), crossings.end(),
                             [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            return;
        }
    }
}

// Adds one sample row's spans to the mask row's counts.
void CCoverageMask::CoverRow(int y, bool winding, std::vector<const Edge*>& active, std::vector<Crossing>& crossings,
                             CCoverageRow& row) const
{
    crossings.clear();
    for (const Edge* e : active) {
        // The first sample at or right of the edge.
        const long long x = CeilDiv(e->x * e->dy + (y - e->top) * e->dx, e->dy);
        crossings.push_back({static_cast<int>(std::clamp<long long>(x, -1, 1LL << 30)), e->direction, e});
    }
    SortCrossings(crossings);
    // The edges kept in the order they cross this row: the next row's
    // crossings come nearly sorted.
    for (size_t i = 0; i < crossings.size(); ++i)
        active[i] = crossings[i].edge;
    if (!winding) {
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            row.AddSpan(crossings[i].x, crossings[i + 1].x);
        return;
    }
    int turns = 0;
    int start = 0;
    for (const Crossing& c : crossings) {
        if (turns == 0)
            start = c.x;
        turns += c.direction;
        if (turns == 0)
            row.AddSpan(start, c.x);
    }
}
