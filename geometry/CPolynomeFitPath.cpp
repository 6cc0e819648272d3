#include "geometry/CPolynome.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/PathMath.h"

namespace {

// The angles as the stored fits were made with.
constexpr double kQuarterTurn = 1.57079632679;
constexpr double kThreeQuarterTurn = 4.71238898037;
// Guards the repeat layout of a guide of many figures.
constexpr int kMaxCrossings = 4000;
// A guide tens of thousands of units long gives a few hundred thousand
// samples; damaged coordinates must not ask for billions.
constexpr long long kMaxSamples = 20000000;

// Ten samples per unit of the larger coordinate difference.
long long StepsBetween(double x0, double y0, double x1, double y1)
{
    const double larger = std::max(std::fabs(std::trunc(x1 - x0)), std::fabs(std::trunc(y1 - y0)));
    if (!(larger == larger))
        return 0;
    return larger > kMaxSamples ? kMaxSamples + 1 : 10 * static_cast<long long>(larger);
}

struct CGuideSample
{
    double x;
    double y;
    int parity;
};

struct CFitFrame
{
    double baseX, baseY;
    double offsetX, offsetY;
    int parity;
};

struct CTargetPoint
{
    double x;
    double y;
    BYTE type;
};

class CGuideSampler
{
public:
    std::vector<CGuideSample> samples;
    double curX = 0;
    double curY = 0;
    int parity = 0;
    bool tooLong = false;

    void Add(double x, double y) { samples.push_back({x, y, parity}); }

    bool Fits(long long steps)
    {
        if (static_cast<long long>(samples.size()) + steps > kMaxSamples)
            tooLong = true;
        return !tooLong;
    }

    // Equal steps towards (px, py).
    void Line(double px, double py, bool atLeastOne)
    {
        long long steps = StepsBetween(curX, curY, px, py);
        if (atLeastOne)
            steps = std::max(steps, 1LL);
        if (steps <= 0 || !Fits(steps))
            return;
        const double dx = (px - curX) / steps;
        const double dy = (py - curY) / steps;
        double s = 0;
        do {
            curX += dx;
            curY += dy;
            Add(curX, curY);
            s += 1.0 / steps;
        } while (s < 1.0);
        curX = px;
        curY = py;
    }

    void Cubic(double c1x, double c1y, double c2x, double c2y, double ex, double ey)
    {
        const long long steps = StepsBetween(curX, curY, ex, ey);
        if (steps > 0 && Fits(steps)) {
            double t = 0;
            do {
                Add(CubicAt(curX, c1x, c2x, ex, t) + 0.5, CubicAt(curY, c1y, c2y, ey, t) + 0.5);
                t += 1.0 / steps;
            } while (t < 1.0);
        }
        curX = ex;
        curY = ey;
    }
};

} // namespace

void CPolynome::FitAlongPath(const CPolynome& guide, int guideWidth, int guideHeight, int targetWidth, int targetHeight,
                             int mode, int singleCopy, double start)
{
    const int guideCount = guide.GetCount();
    if (guideCount == 0)
        return;
    const double gx = guideWidth / 1000.0;
    const double gy = guideHeight / 1000.0;

    // Sampling the guide.
    CGuideSampler sampler;
    {
        const CPolynomeItem* first = guide.GetItem(0);
        sampler.curX = first->m_x * gx;
        sampler.curY = first->m_y * gy;
        sampler.Add(sampler.curX, sampler.curY);
    }
    for (int i = 0; i < guideCount; ++i) {
        const CPolynomeItem* item = guide.GetItem(i);
        const double px = item->m_x * gx;
        const double py = item->m_y * gy;
        switch (item->m_type) {
        case 2:
        case 3:
            sampler.Line(px, py, false);
            break;
        case 4:
        case 5: {
            if (i + 2 >= guideCount)
                return;
            const CPolynomeItem* c2 = guide.GetItem(i + 1);
            const CPolynomeItem* end = guide.GetItem(i + 2);
            const double c2x = c2->m_x * gx, c2y = c2->m_y * gy;
            const double ex = end->m_x * gx, ey = end->m_y * gy;
            if (c2x == ex && c2y == ey && px == sampler.curX && py == sampler.curY)
                sampler.Line(ex, ey, true);
            else
                sampler.Cubic(px, py, c2x, c2y, ex, ey);
            i += 2;
            break;
        }
        case 6:
            if (i > 0) {
                sampler.parity ^= 1;
                sampler.Add(px, py);
                sampler.curX = px;
                sampler.curY = py;
            }
            break;
        default:
            break;
        }
    }
    if (sampler.tooLong)
        return;
    const std::vector<CGuideSample>& samples = sampler.samples;
    const int n = static_cast<int>(samples.size());

    // Frames.
    const double g = std::max(targetWidth, 1);
    const double h = std::max(targetHeight, 1);
    double guideLength = 0;
    for (int j = 1; j < n; ++j)
        guideLength += std::hypot(samples[j].x - samples[j - 1].x, samples[j].y - samples[j - 1].y);
    std::vector<CFitFrame> frames(n);
    double theta = 0;
    for (int j = 0; j < n; ++j) {
        if (j + 1 < n)
            theta = std::atan2(samples[j].y - samples[j + 1].y, samples[j + 1].x - samples[j].x);
        const double x = samples[j].x;
        const double y = samples[j].y;
        CFitFrame f;
        f.parity = samples[j].parity;
        int at = j;
        if (mode == 0 || mode == 3) {
            f.baseX = x;
            f.baseY = y;
            f.offsetX = x + std::cos(theta + kQuarterTurn) * h;
            f.offsetY = y - std::sin(theta + kQuarterTurn) * h;
        } else if (mode == 2 || mode == 5) {
            f.baseX = x;
            f.baseY = y;
            f.offsetX = x + std::cos(theta + kThreeQuarterTurn) * h;
            f.offsetY = y - std::sin(theta + kThreeQuarterTurn) * h;
            at = n - 1 - j;
        } else {
            f.baseX = x + std::cos(theta - kQuarterTurn) * h / 2;
            f.baseY = y - std::sin(theta - kQuarterTurn) * h / 2;
            f.offsetX = x + std::cos(theta + kQuarterTurn) * h / 2;
            f.offsetY = y - std::sin(theta + kQuarterTurn) * h / 2;
        }
        frames[at] = f;
    }

    // Target points in target box pixels; the path is then emptied.
    std::vector<CTargetPoint> target;
    target.reserve(m_items.GetSize());
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        target.push_back(
            {std::clamp(g * item->m_x / 1000.0, 0.0, g), std::clamp(h * item->m_y / 1000.0, 0.0, h), item->m_type});
    }
    RemoveAll();
    const int targetCount = static_cast<int>(target.size());
    if (targetCount == 0)
        return;

    // Laying out the copies.
    const int fits = std::max(TruncInt(guideLength / g), 1);
    int copies = (mode >= 3 && mode <= 5) ? fits : 1;
    if (singleCopy)
        copies = 1;
    const int span = n / copies;
    int previousParity = 0;
    int crossings = 0;
    bool lastCopy = false;
    for (int k = 0; k < copies && static_cast<long long>(k) * span <= n - 1 && !lastCopy; ++k) {
        int m = k * span;
        int S = span;
        if (singleCopy) {
            S = n / fits;
            m = TruncInt(start / 100.0 * n);
        }
        int q = 0;
        double lastX = 0;
        double lastY = 0;
        auto closeTriple = [&]() {
            for (int r = q == 2 ? 1 : q == 1 ? 2 : 0; r > 0; --r)
                AddItem(lastX, lastY, 4);
        };
        bool forceNormal = false;
        for (int p = 0; p < targetCount; ++p) {
            const double u = target[p].x / g;
            const double v = target[p].y / h;
            int idx = m + 1 + TruncInt((S - 2) * u);
            idx = std::max(idx, m);
            idx = std::min(idx, m + S - 1);
            idx = std::min(idx, n - 1);
            idx = std::max(idx, 0);
            const CFitFrame& f = frames[idx];
            const double px = v * f.baseX + (1 - v) * f.offsetX;
            const double py = v * f.baseY + (1 - v) * f.offsetY;
            const double ox = px / g * 1000.0;
            const double oy = py / h * 1000.0;
            const bool crossing = !forceNormal && copies >= 2 && p > 0 && f.parity != previousParity;
            forceNormal = false;
            previousParity = f.parity;
            if (!crossing) {
                AddItem(ox, oy, target[p].type);
                lastX = ox;
                lastY = oy;
                q = target[p].type == 4 ? (q + 1) % 3 : 0;
                continue;
            }
            // The copy jumps between guide figures: an open curve ends at the
            // last point written and the rest of this glyph figure is dropped.
            const bool moveOn = q == 1;
            closeTriple();
            q = 0;
            lastX = ox;
            lastY = oy;
            if (++crossings > kMaxCrossings)
                lastCopy = true;
            if (moveOn)
                ++p;
            if (p < targetCount && target[p].type == 6) {
                forceNormal = true;
                --p;
                continue;
            }
            int next = p + 1;
            while (next < targetCount && target[next].type != 6)
                ++next;
            p = next - 1;
        }
        closeTriple();
    }
}
