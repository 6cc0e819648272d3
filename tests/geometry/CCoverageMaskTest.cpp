#include <gtest/gtest.h>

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

} // namespace
