#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/CCoverageMask.h"

namespace {

std::vector<BYTE> Cover(const std::vector<std::vector<POINT>>& polygons, int width, int height, int factor,
                        bool winding)
{
    CCoverageMask coverage;
    for (const auto& polygon : polygons)
        coverage.AddPolygon(polygon.data(), static_cast<int>(polygon.size()));
    std::vector<BYTE> mask(static_cast<size_t>(width) * height, 77);
    coverage.Render(mask.data(), width, height, static_cast<size_t>(width), factor, winding);
    return mask;
}

TEST(CoverageMask, SamplesAreClosedLeftAndTopOpenRightAndBottom)
{
    // A square from 1 to 3 covers samples 1 and 2 each way.
    const std::vector<BYTE> mask = Cover({{{1, 1}, {3, 1}, {3, 3}, {1, 3}}}, 4, 4, 1, false);
    const std::vector<BYTE> expected = {0, 0,   0,   0, //
                                        0, 255, 255, 0, //
                                        0, 255, 255, 0, //
                                        0, 0,   0,   0};
    EXPECT_EQ(expected, mask);
}

TEST(CoverageMask, CountsSamplesPerPixelLikeABoxAverage)
{
    struct Case
    {
        std::vector<POINT> polygon;
        int factor;
        std::vector<BYTE> expected; // 2 x 2 pixels
    } cases[] = {
        // Samples 1..3 of 0..3 each way at factor 2: one, two, two and four of four.
        {{{1, 1}, {4, 1}, {4, 4}, {1, 4}}, 2, {63, 127, 127, 255}},
        // Half the samples of every row at factor 3: x 0..4 of 0..5.
        {{{0, 0}, {5, 0}, {5, 6}, {0, 6}}, 3, {255, 170, 255, 170}},
        // A right triangle below the diagonal at factor 4: the samples x < y,
        // 0 + 1 + 2 + 3 of 16 in each diagonal pixel.
        {{{0, 0}, {8, 8}, {0, 8}}, 4, {95, 0, 255, 95}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Cover({c.polygon}, 2, 2, c.factor, false)) << c.factor;
}

TEST(CoverageMask, FillRules)
{
    // Two overlapping squares drawn the same way round, and a figure inside
    // the other drawn the other way round.
    const std::vector<POINT> left = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    const std::vector<POINT> right = {{2, 0}, {6, 0}, {6, 2}, {2, 2}};
    const std::vector<POINT> hole = {{2, 0}, {2, 2}, {4, 2}, {4, 0}};
    struct Case
    {
        std::vector<std::vector<POINT>> polygons;
        bool winding;
        std::vector<BYTE> expected; // the first row of 6
    } cases[] = {
        {{left, right}, false, {255, 255, 0, 0, 255, 255}},
        {{left, right}, true, {255, 255, 255, 255, 255, 255}},
        {{{{0, 0}, {6, 0}, {6, 2}, {0, 2}}, hole}, true, {255, 255, 0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> mask = Cover(c.polygons, 6, 2, 1, c.winding);
        EXPECT_EQ(c.expected, std::vector<BYTE>(mask.begin(), mask.begin() + 6)) << c.winding;
        EXPECT_EQ(std::vector<BYTE>(mask.begin(), mask.begin() + 6), std::vector<BYTE>(mask.begin() + 6, mask.end()));
    }
}

TEST(CoverageMask, ClipsToTheMaskAndReadsAFlattenedPath)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    // An ellipse reaching past every side, and a triangle above the mask.
    ::BeginPath(dc);
    ::Ellipse(dc, -40, -40, 200, 120);
    const POINT above[] = {{0, -30}, {20, -30}, {10, -5}};
    ::Polygon(dc, above, 3);
    ::EndPath(dc);
    CCoverageMask coverage;
    ASSERT_TRUE(coverage.AddPath(dc));
    ::DeleteDC(dc);
    EXPECT_FALSE(coverage.IsEmpty());
    std::vector<BYTE> mask(40 * 20, 1);
    coverage.Render(mask.data(), 40, 20, 40, 2, false);
    for (BYTE v : mask)
        ASSERT_EQ(255, v);
}

// A star of 8,000 points of straight cubics, 6,000 samples wide: Wine's GDI
// breaks every slanted one into dozens of points (off the line by a sample
// or so), past the mask's bound. The mask flattens the curves itself, holds
// no more than its bound, and covers the star's own polygon at least as
// nearly as GDI's flattening does.
TEST(CoverageMask, APathFlattenedPastTheBoundIsHeldWithinIt)
{
    constexpr int kPoints = 8000;
    auto at = [](int i) {
        const double a = 2 * 3.14159265358979 * i / kPoints;
        const double r = i % 2 == 0 ? 2950 : 1200;
        return POINT{3000 + static_cast<LONG>(std::lround(r * std::sin(a))),
                     3000 - static_cast<LONG>(std::lround(r * std::cos(a)))};
    };
    std::vector<POINT> corners;
    std::vector<POINT> cubics;
    for (int i = 0; i < kPoints; ++i) {
        const POINT a = at(i);
        const POINT b = at(i + 1);
        corners.push_back(a);
        for (int k = 1; k <= 3; ++k)
            cubics.push_back({a.x + (b.x - a.x) * k / 3, a.y + (b.y - a.y) * k / 3});
    }
    auto trace = [&](HDC dc) {
        ::BeginPath(dc);
        ::MoveToEx(dc, corners[0].x, corners[0].y, nullptr);
        ::PolyBezierTo(dc, cubics.data(), static_cast<DWORD>(cubics.size()));
        ::CloseFigure(dc);
        ::EndPath(dc);
    };
    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    // GDI's own flattening, read as one polygon.
    trace(dc);
    ASSERT_TRUE(::FlattenPath(dc));
    const int flattened = ::GetPath(dc, nullptr, nullptr, 0);
    ASSERT_GT(flattened, CCoverageMask::kMostPoints);
    std::vector<POINT> points(static_cast<size_t>(flattened));
    std::vector<BYTE> types(static_cast<size_t>(flattened));
    ASSERT_EQ(flattened, ::GetPath(dc, points.data(), types.data(), flattened));
    ::AbortPath(dc);
    CCoverageMask byGdi;
    byGdi.AddPolygon(points.data(), flattened);
    trace(dc);
    CCoverageMask bounded;
    ASSERT_TRUE(bounded.AddPath(dc));
    ::DeleteDC(dc);
    EXPECT_LE(bounded.EdgeCount(), static_cast<size_t>(CCoverageMask::kMostPoints));
    EXPECT_GE(bounded.EdgeCount(), static_cast<size_t>(kPoints));

    // Against the star's own polygon: as near as GDI's flattening comes.
    CCoverageMask polygon;
    polygon.AddPolygon(corners.data(), kPoints);
    auto render = [](const CCoverageMask& coverage) {
        std::vector<BYTE> mask(1200 * 1200, 1);
        coverage.Render(mask.data(), 1200, 1200, 1200, 5, false);
        return mask;
    };
    const std::vector<BYTE> expected = render(polygon);
    struct Nearness
    {
        double area = 0;
        size_t differ = 0; // pixels more than two of their 25 samples off
    };
    auto compare = [&](const std::vector<BYTE>& mask) {
        Nearness n;
        for (size_t i = 0; i < mask.size(); ++i) {
            n.area += mask[i];
            n.differ += std::abs(expected[i] - mask[i]) > 21 ? 1 : 0;
        }
        return n;
    };
    const Nearness exact = compare(expected);
    const Nearness gdi = compare(render(byGdi));
    const Nearness own = compare(render(bounded));
    EXPECT_GT(exact.area, 255.0 * expected.size() / 4);
    EXPECT_NEAR(exact.area, own.area, exact.area * 0.001);
    EXPECT_LT(std::fabs(own.area - exact.area), std::fabs(gdi.area - exact.area));
    EXPECT_LT(own.differ, gdi.differ);
}

} // namespace
