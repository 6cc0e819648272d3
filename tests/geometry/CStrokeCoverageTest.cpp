#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "geometry/CCoverageMask.h"
#include "geometry/CStrokeCoverage.h"
#include "imaging/CDIBSection.h"
#include "tests/support/HostileInput.h"

namespace {

// Figures as a drawing makes them: a move, then lines and curves.
using Draw = std::function<void(HDC)>;

// A small generator of its own, so that the figures are the same everywhere.
class Figures
{
public:
    explicit Figures(uint32_t seed) : m_state(seed) {}
    int Next(int range)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 8) % static_cast<uint32_t>(range));
    }
    std::vector<POINT> Points(int count, int from, int range)
    {
        std::vector<POINT> points;
        for (int i = 0; i < count; ++i)
            points.push_back({from + Next(range), from + Next(range)});
        return points;
    }

private:
    uint32_t m_state;
};

// What the pen draws on a black surface of side x side, white where it drew.
std::vector<BYTE> DrawnWithPen(int pen, int side, const Draw& draw)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    CDIBSection surface;
    surface.CreateGDIBacked(dc, side, side);
    HGDIOBJ oldBitmap = ::SelectObject(dc, surface.m_hBitmap);
    ::PatBlt(dc, 0, 0, side, side, BLACKNESS);
    HPEN white = ::CreatePen(PS_SOLID, pen, RGB(255, 255, 255));
    HGDIOBJ oldPen = ::SelectObject(dc, white);
    draw(dc);
    ::GdiFlush();
    ::SelectObject(dc, oldPen);
    ::DeleteObject(white);
    std::vector<BYTE> drawn(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            drawn[static_cast<size_t>(y) * side + x] =
                surface.GetBits()[(static_cast<size_t>(side - 1 - y) * side + x) * 4];
    ::SelectObject(dc, oldBitmap);
    ::DeleteDC(dc);
    return drawn;
}

// The same drawing recorded as a path and counted.
std::vector<BYTE> Counted(int pen, int side, int factor, const Draw& draw)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    CStrokeCoverage stroke;
    EXPECT_TRUE(stroke.SetPen(pen));
    ::BeginPath(dc);
    draw(dc);
    ::EndPath(dc);
    EXPECT_TRUE(stroke.AddPath(dc));
    ::DeleteDC(dc);
    const int w = side / factor;
    std::vector<BYTE> mask(static_cast<size_t>(w) * w, 77);
    stroke.Render(mask.data(), w, w, static_cast<size_t>(w), factor);
    return mask;
}

size_t Differing(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// Every pen width the masks use, thin and wide, on lines at every angle,
// curves, figures after moves and figures running off the surface: each
// sample the pen covers is counted, and no other.
TEST(StrokeCoverage, CoversTheSamplesThePenDraws)
{
    struct Case
    {
        const char* name;
        std::function<Draw(Figures&)> make;
    } cases[] = {
        {"lines",
         [](Figures& f) -> Draw {
             const std::vector<POINT> p = f.Points(2 + f.Next(6), 30, 140);
             return [p](HDC dc) {
                 ::MoveToEx(dc, p[0].x, p[0].y, nullptr);
                 for (size_t i = 1; i < p.size(); ++i)
                     ::LineTo(dc, p[i].x, p[i].y);
             };
         }},
        {"level, upright and slanted by whole steps",
         [](Figures& f) -> Draw {
             static const POINT steps[] = {{1, 0},   {0, 1}, {-1, 0}, {0, -1},  {1, 1},  {1, -1}, {-1, 1},
                                           {-1, -1}, {3, 4}, {4, -3}, {-3, -4}, {-4, 3}, {5, 12}, {-12, 5}};
             const POINT a = {70 + f.Next(60), 70 + f.Next(60)};
             const POINT s = steps[f.Next(14)];
             const int length = 3 + f.Next(5);
             return [a, s, length](HDC dc) {
                 ::MoveToEx(dc, a.x, a.y, nullptr);
                 ::LineTo(dc, a.x + s.x * length, a.y + s.y * length);
             };
         }},
        {"curves",
         [](Figures& f) -> Draw {
             const std::vector<POINT> p = f.Points(1 + 3 * (1 + f.Next(3)), 30, 140);
             return [p](HDC dc) { ::PolyBezier(dc, p.data(), static_cast<DWORD>(p.size())); };
         }},
        {"lines, curves and moves",
         [](Figures& f) -> Draw {
             const std::vector<POINT> p = f.Points(14, 30, 140);
             std::vector<int> kinds;
             for (size_t i = 0; i < p.size(); ++i)
                 kinds.push_back(f.Next(3));
             return [p, kinds](HDC dc) {
                 ::MoveToEx(dc, p[0].x, p[0].y, nullptr);
                 for (size_t i = 1; i < p.size();) {
                     if (kinds[i] == 0 && i + 3 <= p.size()) {
                         ::PolyBezierTo(dc, &p[i], 3);
                         i += 3;
                     } else if (kinds[i] == 1) {
                         ::MoveToEx(dc, p[i].x, p[i].y, nullptr);
                         ++i;
                     } else {
                         ::LineTo(dc, p[i].x, p[i].y);
                         ++i;
                     }
                 }
             };
         }},
        {"off the surface",
         [](Figures& f) -> Draw {
             const std::vector<POINT> p = f.Points(4, -120, 440);
             return [p](HDC dc) {
                 ::MoveToEx(dc, p[0].x, p[0].y, nullptr);
                 ::PolyBezierTo(dc, &p[1], 3);
             };
         }},
    };
    const int side = 200;
    for (int pen : {0, 1, 2, 3, 5, 6, 10, 17, 40, 101}) {
        Figures figures(static_cast<uint32_t>(pen * 7919 + 17));
        for (const Case& c : cases) {
            for (int i = 0; i < 12; ++i) {
                const Draw draw = c.make(figures);
                EXPECT_EQ(0u, Differing(DrawnWithPen(pen, side, draw), Counted(pen, side, 1, draw)))
                    << c.name << " " << i << ", pen " << pen;
            }
        }
    }
}

// At a factor each mask byte counts the samples of its block.
TEST(StrokeCoverage, CountsTheBlockOfEachPixel)
{
    const Draw draw = [](HDC dc) {
        const POINT p[] = {{20, 30}, {150, -40}, {200, 260}, {290, 80}};
        ::MoveToEx(dc, 10, 280, nullptr);
        ::PolyBezierTo(dc, &p[1], 3);
        ::LineTo(dc, p[0].x, p[0].y);
    };
    for (int pen : {1, 9, 30}) {
        for (int factor : {3, 5}) {
            const int side = 300;
            const std::vector<BYTE> drawn = DrawnWithPen(pen, side, draw);
            const int w = side / factor;
            std::vector<BYTE> averaged(static_cast<size_t>(w) * w);
            for (int y = 0; y < w; ++y) {
                for (int x = 0; x < w; ++x) {
                    int sum = 0;
                    for (int j = 0; j < factor; ++j)
                        for (int i = 0; i < factor; ++i)
                            sum += drawn[static_cast<size_t>(y * factor + j) * side + x * factor + i];
                    averaged[static_cast<size_t>(y) * w + x] = static_cast<BYTE>(sum / (factor * factor));
                }
            }
            EXPECT_EQ(0u, Differing(averaged, Counted(pen, side, factor, draw))) << pen << " x" << factor;
        }
    }
}

TEST(StrokeCoverage, PensItCounts)
{
    CStrokeCoverage stroke;
    EXPECT_FALSE(stroke.SetPen(-1));
    EXPECT_FALSE(stroke.SetPen(CStrokeCoverage::kWidestPen + 1));
    EXPECT_TRUE(stroke.SetPen(CStrokeCoverage::kWidestPen));
    EXPECT_TRUE(stroke.SetPen(0));

    // A single point draws nothing; a line to itself draws the pen's dot.
    ASSERT_TRUE(stroke.SetPen(6));
    const POINT point[] = {{5, 5}, {5, 5}};
    stroke.AddPolyline(point, 1);
    EXPECT_TRUE(stroke.IsEmpty());
    stroke.AddPolyline(point, 2);
    std::vector<BYTE> mask(100, 77);
    stroke.Render(mask.data(), 10, 10, 10, 1);
    int covered = 0;
    for (BYTE b : mask)
        covered += b == 255 ? 1 : 0;
    EXPECT_EQ(255, mask[5 * 10 + 5]);
    EXPECT_EQ(0, mask[0]);
    EXPECT_GT(covered, 20);
    EXPECT_LT(covered, 40);
}

// A wide pen along the most points a mask takes (a long pencil line): some
// 100 bytes a point while the mask is made, not twice that while the pieces
// pile up.
TEST(StrokeCoverage, AStrokeOfTheMostPointsKeepsToItsMemory)
{
    std::vector<POINT> points;
    for (int i = 0; i < CCoverageMask::kMostPoints - 1000; ++i)
        points.push_back({(i * 7) % 3400 + 10, (i / 485) * 6 + (i % 2) * 3 + 10});
    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    ::BeginPath(dc);
    ::Polyline(dc, points.data(), static_cast<int>(points.size()));
    ::EndPath(dc);
    std::vector<BYTE> mask(1150 * 1150);

    const ReaderBound bound;
    CStrokeCoverage stroke;
    ASSERT_TRUE(stroke.SetPen(60));
    EXPECT_TRUE(stroke.AddPath(dc));
    stroke.Render(mask.data(), 1150, 1150, 1150, 3);
    EXPECT_LT(bound.PeakGrowth(), 40u << 20);
    EXPECT_LT(bound.Seconds(), 2.0);
    ::DeleteDC(dc);
    EXPECT_EQ(255, mask[600 * 1150 + 600]);
}

} // namespace
