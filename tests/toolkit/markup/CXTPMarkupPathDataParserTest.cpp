#include <gtest/gtest.h>
#include <windows.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupBuilderException.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupPathBuilder.h"
#include "toolkit/markup/CXTPMarkupPathData.h"
#include "toolkit/markup/CXTPMarkupPathDataParser.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

struct PathPoint
{
    float x;
    float y;
    int nType;
};

// The points of a path text, or the error message in *pError.
std::vector<PathPoint> ParsePath(const std::wstring& text, std::wstring* pError = nullptr)
{
    std::vector<PathPoint> points;
    CXTPMarkupPathBuilder path;
    CXTPMarkupPathDataParser parser(nullptr, text.c_str(), static_cast<int>(text.size()));
    try {
        parser.Parse(path);
    } catch (CXTPMarkupBuilderException* pException) {
        WCHAR szMessage[256] = {};
        pException->GetErrorMessage(szMessage, 256);
        pException->Delete();
        if (pError != nullptr)
            *pError = szMessage;
        return points;
    }
    CXTPMarkupPathData* pData = path.CreatePathData();
    for (int i = 0; i < pData->GetCount(); ++i)
        points.push_back(PathPoint{pData->GetPoints()[i].x, pData->GetPoints()[i].y, pData->GetTypes()[i]});
    pData->Release();
    return points;
}

void ExpectPoints(const std::vector<PathPoint>& expected, const std::vector<PathPoint>& actual, const wchar_t* text)
{
    ASSERT_EQ(expected.size(), actual.size()) << text;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i].x, actual[i].x, std::fmax(1e-3, std::fabs(expected[i].x) * 1e-6))
            << text << " point " << i;
        EXPECT_NEAR(expected[i].y, actual[i].y, std::fmax(1e-3, std::fabs(expected[i].y) * 1e-6))
            << text << " point " << i;
        EXPECT_EQ(expected[i].nType, actual[i].nType) << text << " point " << i;
    }
}

} // namespace

TEST(CXTPMarkupPathDataParserTest, TextsGiveTheirPointsOrAnErrorPosition)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<PathPoint> points;
        // The position the error names, or -1 when the text parses.
        int nError = -1;
    };
    // The control distance of a quarter of a circle of radius 10.
    const float k = static_cast<float>(10 * 4.0 / 3.0 * std::tan(3.14159265358979 / 8));
    const Case cases[] = {
        {L"", {}},
        {L" \t\r\n", {}},
        {L"M 1,2 L 3,4", {{1, 2, 0}, {3, 4, 1}}},
        {L"M0,0L10,5", {{0, 0, 0}, {10, 5, 1}}},
        {L"M 0,0 L 10,0 10,10 Z", {{0, 0, 0}, {10, 0, 1}, {10, 10, 0x81}}},
        // Fill-rule prefixes, any number of them, stand before the first move.
        {L"F1 M 1 2 L 3 4", {{1, 2, 0}, {3, 4, 1}}},
        {L"F0M1 2", {{1, 2, 0}}},
        {L"F1 F0 M1 2", {{1, 2, 0}}},
        {L"F1", {}},
        {L"F2 M0,0", {}, 1},
        {L"F,1 M0,0", {}, 1},
        {L"f1 M 0 0", {}, 1},
        // Relative forms start from the current point.
        {L"m 5,5 l 10,0", {{5, 5, 0}, {15, 5, 1}}},
        {L"m 1 2 l 3 4 h 5 v -6", {{1, 2, 0}, {4, 6, 1}, {9, 6, 1}, {9, 0, 1}}},
        {L"M 1 2 H 7 V 9", {{1, 2, 0}, {7, 2, 1}, {7, 9, 1}}},
        // Further points after a move are lines; repeated groups repeat.
        {L"M0,0 10,0", {{0, 0, 0}, {10, 0, 1}}},
        {L"M 0 0 10 0 10 10", {{0, 0, 0}, {10, 0, 1}, {10, 10, 1}}},
        {L"m 1 1 2 2", {{1, 1, 0}, {3, 3, 1}}},
        {L"M0 0 L1,2,3,4", {{0, 0, 0}, {1, 2, 1}, {3, 4, 1}}},
        {L"M 0 0 L 1 1, 2 2 H 3 4", {{0, 0, 0}, {1, 1, 1}, {2, 2, 1}, {3, 2, 1}, {4, 2, 1}}},
        // Numbers: an exponent only after a fraction.
        {L"M 0 0 L +1.5 -2.25 L 1.5e1 2.5E-1", {{0, 0, 0}, {1.5f, -2.25f, 1}, {15, 0.25f, 1}}},
        {L"M 1.5e2 1.5e-2", {{150, 0.015f, 0}}},
        {L"M .5 1. L 1.e1 0.0e400", {{0.5f, 1, 0}, {10, 0, 1}}},
        {L"M 15e1 0", {}, 4},
        {L"M 1.5e 0", {}, 6},
        {L"M 1.5e+2 0", {}, 6},
        {L"M . 0", {}, 3},
        {L"M - 0", {}, 3},
        // Numbers beyond the range of a float, also after adding the current
        // point, are the largest float.
        {L"M 1.0e308 0", {{FLT_MAX, 0, 0}}},
        {L"M 1.0e400 0", {{FLT_MAX, 0, 0}}},
        {L"M 0 0 L 1 -1.0e39", {{0, 0, 0}, {1, -FLT_MAX, 1}}},
        {L"M 3.0e38 0 l 3.0e38 0", {{3.0e38f, 0, 0}, {FLT_MAX, 0, 1}}},
        {L"M 123456789012345678901234567890.5 0.0000000000000000000000000000015e1", {{1.2345679e29f, 1.5e-29f, 0}}},
        // S reflects the last cubic's second control point about the current
        // point, else starts at the current point.
        {L"M0,0 C 1,1 2,2 3,3 S 5,5 6,6",
         {{0, 0, 0}, {1, 1, 3}, {2, 2, 3}, {3, 3, 3}, {4, 4, 3}, {5, 5, 3}, {6, 6, 3}}},
        {L"M 0 0 C 1 2 3 4 5 6 S 9 10 11 12",
         {{0, 0, 0}, {1, 2, 3}, {3, 4, 3}, {5, 6, 3}, {7, 8, 3}, {9, 10, 3}, {11, 12, 3}}},
        {L"M 0 0 s 1 1 2 2", {{0, 0, 0}, {0, 0, 3}, {1, 1, 3}, {2, 2, 3}}},
        {L"M 0 0 L 4 4 S 5 5 6 6", {{0, 0, 0}, {4, 4, 1}, {4, 4, 3}, {5, 5, 3}, {6, 6, 3}}},
        {L"M 1 1 c 1 1 2 2 3 3", {{1, 1, 0}, {2, 2, 3}, {3, 3, 3}, {4, 4, 3}}},
        // A quadratic is a cubic through its control and end point; T
        // reflects the remembered control point; Q takes one group.
        {L"M0,0 Q1,1 2,2 T 4,4", {{0, 0, 0}, {1, 1, 3}, {2, 2, 3}, {2, 2, 3}, {3, 3, 3}, {4, 4, 3}, {4, 4, 3}}},
        {L"M0,0 Q1,1,2,2", {{0, 0, 0}, {1, 1, 3}, {2, 2, 3}, {2, 2, 3}}},
        {L"M 0 0 T 2 2 4 0", {{0, 0, 0}, {0, 0, 3}, {2, 2, 3}, {2, 2, 3}, {4, 4, 3}, {4, 0, 3}, {4, 0, 3}}},
        {L"M 0 0 q 1 1 2 0", {{0, 0, 0}, {1, 1, 3}, {2, 0, 3}, {2, 0, 3}}},
        {L"M0,0 Q 1,1 2,2 3,3 4,4", {}, 16},
        // The arc's end is the current point of what follows.
        {L"M0,0 A 10,10 0 0 1 20,0 l 10,0",
         {{0, 0, 0},
          {0, -k, 3},
          {10 - k, -10, 3},
          {10, -10, 3},
          {10 + k, -10, 3},
          {20, -k, 3},
          {20, 0, 3},
          {30, 0, 1}}},
        // A zero radius gives a line (a comma may lead its numbers); an arc to
        // its own start gives nothing.
        {L"M 0 0 A,0 5 0 0 1 10 0", {{0, 0, 0}, {10, 0, 1}}},
        {L"M 5 5 A 5 5 0 0 1 5 5", {{5, 5, 0}}},
        {L"M 0 0 A 1 1 0 0 1 2 0 3 0", {}, 23},
        {L"M 0 0 A 1 1 0 0 1 2", {}, 19},
        // Z closes; a drawing command after it starts a new figure there.
        {L"M 0 0 H 10 V 5 Z", {{0, 0, 0}, {10, 0, 1}, {10, 5, 0x81}}},
        {L"M 5 5 L 6 5 z l 1 1", {{5, 5, 0}, {6, 5, 0x81}, {5, 5, 0}, {6, 6, 1}}},
        {L"M 0 0 L 1 0 Z M 3 3 Z", {{0, 0, 0}, {1, 0, 0x81}, {3, 3, 0x80}}},
        {L"M 0 0 Z 1", {}, 9},
        // Commands: the first must be a move; a wrong one is named by the
        // position after it.
        {L"L 1 1", {}, 1},
        {L"  l 1 1", {}, 3},
        {L"M 0 0 X 1", {}, 7},
        // Separators: one comma between numbers, none before a command or a
        // move's first number, and a number after each comma.
        {L"M0 0,,1", {}, 5},
        {L"M,0 0", {}, 1},
        {L"M 0,,0", {}, 4},
        {L"M 0 0, L 1 1", {}, 7},
        {L"M 0 0 L 1 1,", {}, 12},
        {L"M 0 0 Z, L 1 1", {}, 7},
        // A missing number at the end is named by the length.
        {L"M 0 0 L 1", {}, 9},
        {L"m", {}, 1},
    };
    for (const Case& c : cases) {
        std::wstring error;
        const std::vector<PathPoint> points = ParsePath(c.text, &error);
        if (c.nError < 0) {
            EXPECT_EQ(L"", error) << c.text;
            ExpectPoints(c.points, points, c.text);
        } else {
            EXPECT_TRUE(points.empty()) << c.text;
            EXPECT_EQ(L"Unexpected token encountered at position '" + std::to_wstring(c.nError) + L"'", error)
                << c.text;
        }
    }
}

TEST(CXTPMarkupPathDataParserTest, TheFillRuleIsKept)
{
    const struct
    {
        const wchar_t* text;
        int nFillRule;
    } cases[] = {{L"M 0 0", 0}, {L"F1 M 0 0", 1}, {L"F1 F0 M 0 0", 0}, {L"F 1M 0 0", 1}};
    for (const auto& c : cases) {
        CXTPMarkupPathBuilder path;
        CXTPMarkupPathDataParser parser(nullptr, c.text, static_cast<int>(wcslen(c.text)));
        parser.Parse(path);
        EXPECT_EQ(c.nFillRule, parser.GetFillRule()) << c.text;
    }
}

TEST(CXTPMarkupPathDataParserTest, ArcsSplitIntoQuarterSegments)
{
    // A half circle of radius 10 over (0,0)-(20,0), sweeping through (10,-10):
    // two segments with control distance 4/3 tan(pi/8) of the radius. Radii
    // too small for the ends grow to fit, so both texts give the same arc.
    const float k = static_cast<float>(10 * 4.0 / 3.0 * std::tan(3.14159265358979 / 8));
    const std::vector<PathPoint> half = {{0, 0, 0},        {0, -k, 3},  {10 - k, -10, 3}, {10, -10, 3},
                                         {10 + k, -10, 3}, {20, -k, 3}, {20, 0, 3}};
    ExpectPoints(half, ParsePath(L"M 0 0 A 10 10 0 0 1 20 0"), L"half");
    ExpectPoints(half, ParsePath(L"M 0 0 A 1 1 0 0 1 20 0"), L"small radii");
    ExpectPoints(half, ParsePath(L"M 0 0 a 10 10 0 0 1 20 0"), L"relative");

    // The other sweep goes through (10, 10).
    std::vector<PathPoint> points = ParsePath(L"M 0 0 A 10 10 0 0 0 20 0");
    ASSERT_EQ(7u, points.size());
    EXPECT_NEAR(10, points[3].y, 1e-3);

    // The large arc of a circle of radius 10 from (0,0) to (10,10) takes
    // three quarters of it, in three segments; the small one takes one.
    points = ParsePath(L"M 0 0 A 10 10 0 1 0 10 10");
    ASSERT_EQ(10u, points.size());
    EXPECT_NEAR(10, points[9].x, 1e-3);
    EXPECT_NEAR(10, points[9].y, 1e-3);
    EXPECT_EQ(4u, ParsePath(L"M 0 0 A 10 10 0 0 0 10 10").size());

    // Radii far beyond the distance of the ends give a flat segment or the
    // line itself, radii far too small grow to a half ellipse, and an
    // ellipse reaching beyond the range of a float becomes the line: all
    // points finite, ending at the end.
    for (const wchar_t* text : {L"M 0 0 A 1.0e38 1.0e38 0 0 1 10 0", L"M 0 0 A 1.0e-30 1.0e-30 0 0 1 10 0",
                                L"M 0 0 A 1.0e400 1 30 0 1 10 0", L"M 0 0 A 1.0e400 1 30 1 0 10 0"}) {
        points = ParsePath(text);
        ASSERT_GE(points.size(), 2u) << text;
        ASSERT_LE(points.size(), 7u) << text;
        for (const PathPoint& pt : points)
            EXPECT_TRUE(std::isfinite(pt.x) && std::isfinite(pt.y) && std::fabs(pt.y) <= 5.01f) << text;
        EXPECT_EQ(10, points.back().x) << text;
        EXPECT_EQ(0, points.back().y) << text;
    }
    ExpectPoints({{0, 0, 0}, {10, 0, 1}}, ParsePath(L"M 0 0 A 1.0e400 1 30 1 0 10 0"), L"beyond floats");

    // A rotated ellipse still ends at its end point.
    points = ParsePath(L"M 0 0 A 30 10 45 0 1 20 20 L 0 0");
    ASSERT_GE(points.size(), 5u);
    EXPECT_NEAR(20, points[points.size() - 2].x, 1e-3);
    EXPECT_NEAR(20, points[points.size() - 2].y, 1e-3);
}

TEST(CXTPMarkupPathDataParserTest, LongPathsParse)
{
    std::wstring text = L"M 0 0";
    for (int i = 1; i <= 100000; ++i)
        text += L" L " + std::to_wstring(i % 1000) + L"," + std::to_wstring(i / 1000);
    const std::vector<PathPoint> points = ParsePath(text);
    ASSERT_EQ(100001u, points.size());
    EXPECT_EQ(1, points[100000].nType);
    EXPECT_EQ(0, points[100000].x);
    EXPECT_EQ(100, points[100000].y);
}

TEST(CXTPMarkupPathDataParserTest, CoordinatesScaleWithTheContextDpi)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, TRUE);
    ASSERT_NE(nullptr, pContext->GetDpiHelper());
    pContext->GetDpiHelper()->RefreshDpi(144, 192, TRUE);
    {
        CXTPMarkupBuilder builder(pContext);
        const std::wstring text = L"M 2 4 l 2 2 H 10 v -1 A 0 3 0 0 1 20 8";
        CXTPMarkupPathBuilder path;
        CXTPMarkupPathDataParser(&builder, text.c_str(), static_cast<int>(text.size())).Parse(path);
        CXTPMarkupPathData* pData = path.CreatePathData();
        const PathPoint expected[] = {{3, 8, 0}, {6, 12, 1}, {15, 12, 1}, {15, 10, 1}, {30, 16, 1}};
        ASSERT_EQ(5, pData->GetCount());
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(expected[i].x, pData->GetPoints()[i].x) << i;
            EXPECT_FLOAT_EQ(expected[i].y, pData->GetPoints()[i].y) << i;
            EXPECT_EQ(expected[i].nType, pData->GetTypes()[i]) << i;
        }
        pData->Release();
    }
    DAVMarkupReleaseContext(&pContext);
}
