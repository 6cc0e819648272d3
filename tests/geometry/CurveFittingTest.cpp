/*
 * Checks SimplifyPolyline, which thins a list of points in place, and FitCubicBeziers, which turns
 * points into a chain of lines and cubics. From two points on, the chain leaves out the starting
 * point: a line is one entry of type 2, and a cubic is three entries of types 4, 0 and 0. Small
 * inputs have exact expected results, while a sampled circle is judged by its distance from the
 * curve, because the places where the cubics join are not fixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/CurveFitting.h"

namespace {

typedef std::vector<std::pair<double, double>> XY;

// Replaces the contents of the array. Type 6 is given to each point so that the tests can see
// whether simplifying keeps the type.
void Points(CFitPointArray& a, const XY& xy)
{
    a.RemoveAll();
    for (const auto& p : xy)
        a.Add(CFitPoint{p.first, p.second, 6});
}

double Cubic(double p0, double p1, double p2, double p3, double t)
{
    const double s = 1 - t;
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

// Dense samples of a fitted chain starting at (x, y).
std::vector<std::pair<double, double>> SampleChain(double x, double y, const CFitPointArray& chain)
{
    // The start is passed in and added here because the chain does not contain it.
    std::vector<std::pair<double, double>> out{{x, y}};
    for (INT_PTR i = 0; i < chain.GetSize(); ++i) {
        if (chain[i].type == 4) {
            // Starts at 1, as the point for t = 0 is the end of the previous piece and is already
            // in the list.
            for (int k = 1; k <= 400; ++k) {
                const double t = k / 400.0;
                out.push_back({Cubic(x, chain[i].x, chain[i + 1].x, chain[i + 2].x, t),
                               Cubic(y, chain[i].y, chain[i + 1].y, chain[i + 2].y, t)});
            }
            x = chain[i + 2].x;
            y = chain[i + 2].y;
            i += 2;
        } else {
            x = chain[i].x;
            y = chain[i].y;
            out.push_back({x, y});
        }
    }
    return out;
}

} // namespace

TEST(SimplifyPolyline, KeepsOnlyWhatTheToleranceNeeds)
{
    struct Case
    {
        const char* name;
        XY input;
        double tolerance;
        XY kept;
    };
    std::vector<Case> cases;
    cases.push_back({"collinear", {{0, 0}, {5, 5}, {10, 10}}, 0.9, {{0, 0}, {10, 10}}});
    // A point is dropped when its deviation is not above the tolerance, yet at 0 even points
    // exactly on the line stay, so a tolerance of 0 turns simplifying off.
    cases.push_back({"tolerance 0", {{0, 0}, {5, 5}, {10, 10}}, 0, {{0, 0}, {5, 5}, {10, 10}}});
    // The first and last points coincide, so the chord has no length. The points between are
    // dropped although they lie 50 and more away, and both ends stay.
    cases.push_back({"zero chord", {{0, 0}, {50, 0}, {50, 50}, {0, 0}}, 0.9, {{0, 0}, {0, 0}}});
    cases.push_back({"deviation equal", {{0, 0}, {5, 1}, {10, 0}}, 1.0, {{0, 0}, {10, 0}}});
    cases.push_back({"deviation above", {{0, 0}, {5, 1}, {10, 0}}, 0.99, {{0, 0}, {5, 1}, {10, 0}}});
    // (5, 0.1) and (10, 5) lie about 0.1 from their chords and go, while the corner at (10, 0)
    // lies far from the line between the ends and stays.
    cases.push_back({"corner", {{0, 0}, {5, 0.1}, {10, 0}, {10, 5}, {10.2, 10}}, 0.9, {{0, 0}, {10, 0}, {10.2, 10}}});
    for (const Case& c : cases) {
        CFitPointArray points;
        Points(points, c.input);
        SimplifyPolyline(points, c.tolerance);
        ASSERT_EQ(static_cast<INT_PTR>(c.kept.size()), points.GetSize()) << c.name;
        for (size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(c.kept[i].first, points[i].x) << c.name;
            EXPECT_EQ(c.kept[i].second, points[i].y) << c.name;
            EXPECT_EQ(6, points[i].type) << c.name;
        }
    }
}

TEST(FitCubicBeziers, SmallInputs)
{
    CFitPointArray out;
    FitCubicBeziers(CFitPointArray(), out, 80);
    EXPECT_EQ(0, out.GetSize());

    CFitPointArray one;
    one.Add(CFitPoint{3, 4, 6});
    FitCubicBeziers(one, out, 80);
    ASSERT_EQ(1, out.GetSize());
    EXPECT_EQ(6, out[0].type);

    // Emptied first so that the single entry expected below must come from this call and not from
    // the one before.
    out.RemoveAll();
    CFitPointArray two;
    Points(two, {{0, 0}, {10, 20}});
    FitCubicBeziers(two, out, 80);
    ASSERT_EQ(1, out.GetSize());
    EXPECT_EQ(2, out[0].type);
    EXPECT_EQ(10, out[0].x);
    EXPECT_EQ(20, out[0].y);
}

// The points lie on y = x / 2, so both control points must lie there too, within rounding. The end
// point must be met exactly.
TEST(FitCubicBeziers, ThreeCollinearPointsGiveOneCubicOnTheLine)
{
    CFitPointArray in, out;
    Points(in, {{0, 0}, {10, 5}, {30, 15}});
    FitCubicBeziers(in, out, 80);
    ASSERT_EQ(3, out.GetSize());
    EXPECT_EQ(4, out[0].type);
    EXPECT_EQ(0, out[1].type);
    EXPECT_EQ(0, out[2].type);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(out[i].x * 0.5, out[i].y, 1e-9);
    EXPECT_EQ(30, out[2].x);
    EXPECT_EQ(15, out[2].y);
}

// Three equal points give no direction for a curve, so a single line entry is expected in place of
// a cubic.
TEST(FitCubicBeziers, CoincidentPointsBecomeALine)
{
    CFitPointArray in, out;
    Points(in, {{5, 5}, {5, 5}, {5, 5}});
    FitCubicBeziers(in, out, 80);
    ASSERT_EQ(1, out.GetSize());
    EXPECT_EQ(2, out[0].type);
}

TEST(FitCubicBeziers, SampledCircleStaysWithinTheError)
{
    // Compared with squared distances below, so 4.0 allows a gap of 2 units between a point and
    // the curve.
    const double error = 4.0;
    CFitPointArray circle;
    // Stops at 350 degrees, so the 176 points form an open arc whose two ends differ.
    for (int deg = 0; deg <= 350; deg += 2) {
        const double a = deg * 3.141592653589793 / 180.0;
        circle.Add(CFitPoint{200 + 100 * std::cos(a), 200 + 100 * std::sin(a), 6});
    }
    CFitPointArray out;
    FitCubicBeziers(circle, out, error);
    // Six entries are two cubics, and a length divisible by 3 fits a chain made of cubics alone,
    // which the loop below then confirms by type.
    ASSERT_GE(out.GetSize(), 6);
    ASSERT_EQ(0, out.GetSize() % 3);
    for (INT_PTR i = 0; i < out.GetSize(); i += 3) {
        EXPECT_EQ(4, out[i].type);
        EXPECT_EQ(0, out[i + 1].type);
        EXPECT_EQ(0, out[i + 2].type);
    }
    // A circle needs only a handful of cubics.
    EXPECT_LE(out.GetSize(), 3 * 8);
    const CFitPoint& last = out[out.GetSize() - 1];
    EXPECT_EQ(circle[circle.GetSize() - 1].x, last.x);
    EXPECT_EQ(circle[circle.GetSize() - 1].y, last.y);

    const auto samples = SampleChain(circle[0].x, circle[0].y, out);
    for (INT_PTR i = 0; i < circle.GetSize(); ++i) {
        double best = 1e18;
        for (const auto& s : samples) {
            const double dx = s.first - circle[i].x;
            const double dy = s.second - circle[i].y;
            best = std::min(best, dx * dx + dy * dy);
        }
        EXPECT_LT(best, error) << "point " << i;
    }
    // And the curve does not wander off between the points.
    for (const auto& s : samples)
        EXPECT_NEAR(100.0, std::hypot(s.first - 200, s.second - 200), 2.5);
}
