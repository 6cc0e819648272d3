#include "geometry/CCoverageMask.h"

#include <algorithm>

namespace {

long long CeilDiv(long long num, long long den)
{
    const long long q = num / den;
    return (num % den != 0 && num > 0) ? q + 1 : q;
}

} // namespace

bool CCoverageMask::AddPath(HDC dc)
{
    if (dc == nullptr || !::FlattenPath(dc))
        return false;
    const int count = ::GetPath(dc, nullptr, nullptr, 0);
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    std::vector<POINT> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (::GetPath(dc, points.data(), types.data(), count) != count)
        return false;
    int start = 0;
    for (int i = 0; i <= count; ++i) {
        const bool ends = i == count || (types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO;
        if (ends) {
            if (i > start)
                AddPolygon(points.data() + start, i - start);
            start = i;
            continue;
        }
        // Points after a closed figure begin another at its last point.
        if (i > start && (types[i - 1] & PT_CLOSEFIGURE) != 0) {
            AddPolygon(points.data() + start, i - start);
            start = i - 1;
        }
    }
    return true;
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
    m_edges.push_back({a.y, b.y, a.x, static_cast<long long>(b.x) - a.x, static_cast<long long>(b.y) - a.y,
                       direction});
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
    std::vector<int> partial(static_cast<size_t>(width) + 1, 0);
    std::vector<int> whole(static_cast<size_t>(width) + 1, 0);
    // 255 x count / factor² for every count, truncated as a box average is.
    const int area = factor * factor;
    std::vector<BYTE> level(static_cast<size_t>(area) + 1);
    for (int count = 0; count <= area; ++count)
        level[static_cast<size_t>(count)] = static_cast<BYTE>(count * 255 / area);
    size_t next = 0;
    for (int row = 0; row < height; ++row) {
        BYTE* out = mask + static_cast<size_t>(row) * stride;
        bool touched = false;
        for (int s = 0; s < factor; ++s) {
            const int y = row * factor + s;
            active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->bottom <= y; }),
                         active.end());
            for (; next < byTop.size() && byTop[next]->top <= y; ++next)
                if (byTop[next]->bottom > y)
                    active.push_back(byTop[next]);
            if (active.empty())
                continue;
            touched = true;
            CoverRow(y, width, factor, winding, active, crossings, partial, whole);
        }
        if (!touched) {
            std::fill(out, out + width, BYTE{0});
            continue;
        }
        int run = 0;
        for (int x = 0; x < width; ++x) {
            run += whole[x];
            out[x] = level[static_cast<size_t>(partial[x] + run * factor)];
        }
        std::fill(partial.begin(), partial.end(), 0);
        std::fill(whole.begin(), whole.end(), 0);
    }
}

// Adds one sample row's spans to the mask row's counters: samples of partly
// covered pixels directly, whole pixels as a run of `factor` samples each.
void CCoverageMask::CoverRow(int y, int width, int factor, bool winding, std::vector<const Edge*>& active,
                             std::vector<Crossing>& crossings, std::vector<int>& partial, std::vector<int>& whole) const
{
    crossings.clear();
    for (const Edge* e : active) {
        // The first sample at or right of the edge.
        const long long x = CeilDiv(e->x * e->dy + (y - e->top) * e->dx, e->dy);
        crossings.push_back({static_cast<int>(std::clamp<long long>(x, -1, 1LL << 30)), e->direction});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    const int limit = width * factor;
    auto span = [&](int a, int b) {
        a = std::max(a, 0);
        b = std::min(b, limit);
        if (a >= b)
            return;
        const int pa = a / factor;
        const int pb = b / factor;
        if (pa == pb) {
            partial[pa] += b - a;
            return;
        }
        partial[pa] += (pa + 1) * factor - a;
        whole[pa + 1] += 1;
        whole[pb] -= 1;
        partial[pb] += b - pb * factor;
    };
    if (!winding) {
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            span(crossings[i].x, crossings[i + 1].x);
        return;
    }
    int turns = 0;
    int start = 0;
    for (const Crossing& c : crossings) {
        if (turns == 0)
            start = c.x;
        turns += c.direction;
        if (turns == 0)
            span(start, c.x);
    }
}
