#include <gtest/gtest.h>
#include <windows.h>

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
        EXPECT_NEAR(expected[i].x, actual[i].x, 1e-3) << text << " point " << i;
        EXPECT_NEAR(expected[i].y, actual[i].y, 1e-3) << text << " point " << i;
        EXPECT_EQ(expected[i].nType, actual[i].nType) << text << " point " << i;
    }
}

} // namespace

TEST(CXTPMarkupPathDataParserTest, CommandsGiveTheirPoints)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<PathPoint> points;
    };
    const Case cases[] = {
        {L"", {}},
        {L" \t\r\n", {}},
        {L"M 1,2 L 3,4", {{1, 2, 0}, {3, 4, 1}}},
        {L"M0,0L10,5", {{0, 0, 0}, {10, 5, 1}}},
        {L"F1 M 1 2 L 3 4", {{1, 2, 0}, {3, 4, 1}}},
        {L"F0M1 2", {{1, 2, 0}}},
        // Relative forms start from the point where their segment starts.
        {L"m 1 2 l 3 4 h 5 v -6", {{1, 2, 0}, {4, 6, 1}, {9, 6, 1}, {9, 0, 1}}},
        {L"M 1 2 H 7 V 9", {{1, 2, 0}, {7, 2, 1}, {7, 9, 1}}},
        // Further pairs after a move are lines; repeated commands repeat.
        {L"M 0 0 10 0 10 10", {{0, 0, 0}, {10, 0, 1}, {10, 10, 1}}},
        {L"m 1 1 2 2", {{1, 1, 0}, {3, 3, 1}}},
        {L"M 0 0 L 1 1, 2 2 H 3 4", {{0, 0, 0}, {1, 1, 1}, {2, 2, 1}, {3, 2, 1}, {4, 2, 1}}},
        {L"M 0 0 L +1.5 -2.25 L 1.5e1 2.5E-1", {{0, 0, 0}, {1.5f, -2.25f, 1}, {15, 0.25f, 1}}},
        // S reflects the previous cubic's second control point, else starts
        // at the current point.
        {L"M 0 0 C 1 2 3 4 5 6 S 9 10 11 12",
         {{0, 0, 0}, {1, 2, 3}, {3, 4, 3}, {5, 6, 3}, {7, 8, 3}, {9, 10, 3}, {11, 12, 3}}},
        {L"M 0 0 s 1 1 2 2", {{0, 0, 0}, {0, 0, 3}, {1, 1, 3}, {2, 2, 3}}},
        {L"M 0 0 L 4 4 S 5 5 6 6", {{0, 0, 0}, {4, 4, 1}, {4, 4, 3}, {5, 5, 3}, {6, 6, 3}}},
        {L"M 1 1 c 1 1 2 2 3 3", {{1, 1, 0}, {2, 2, 3}, {3, 3, 3}, {4, 4, 3}}},
        // A quadratic is drawn as a cubic through its control and end point;
        // T reflects the previous control point.
        {L"M 0 0 Q 1 1 2 0 T 4 0", {{0, 0, 0}, {1, 1, 3}, {2, 0, 3}, {2, 0, 3}, {3, -1, 3}, {4, 0, 3}, {4, 0, 3}}},
        {L"M 0 0 T 2 2 4 0", {{0, 0, 0}, {0, 0, 3}, {2, 2, 3}, {2, 2, 3}, {4, 4, 3}, {4, 0, 3}, {4, 0, 3}}},
        {L"M 0 0 q 1 1 2 0", {{0, 0, 0}, {1, 1, 3}, {2, 0, 3}, {2, 0, 3}}},
        // Z closes; a drawing command after it starts a new figure there.
        {L"M 0 0 H 10 V 5 Z", {{0, 0, 0}, {10, 0, 1}, {10, 5, 0x81}}},
        {L"M 5 5 L 6 5 z l 1 1", {{5, 5, 0}, {6, 5, 0x81}, {5, 5, 0}, {6, 6, 1}}},
        {L"M 0 0 L 1 0 Z M 3 3 Z", {{0, 0, 0}, {1, 0, 0x81}, {3, 3, 0x80}}},
        // An arc with a zero radius is a line; one to its own start is nothing.
        {L"M 0 0 A 0 5 0 0 1 10 0", {{0, 0, 0}, {10, 0, 1}}},
        {L"M 5 5 A 5 5 0 0 1 5 5", {{5, 5, 0}}},
    };
    for (const Case& c : cases)
        ExpectPoints(c.points, ParsePath(c.text), c.text);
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

    // A rotated ellipse still ends at its end point.
    points = ParsePath(L"M 0 0 A 30 10 45 0 1 20 20 L 0 0");
    ASSERT_GE(points.size(), 5u);
    EXPECT_NEAR(20, points[points.size() - 2].x, 1e-3);
    EXPECT_NEAR(20, points[points.size() - 2].y, 1e-3);
}

TEST(CXTPMarkupPathDataParserTest, ErrorsGiveTheirPosition)
{
    struct Case
    {
        const wchar_t* text;
        int nPosition;
    };
    const Case cases[] = {
        {L"L 1 1", 0}, // the first command must be a move
        {L"  l 1 1", 2}, //
        {L"F2 M 0 0", 1}, // only F0 and F1
        {L"f1 M 0 0", 0}, // an upper-case F only
        {L"M 0 0, L 1 1", 5}, // a comma between commands
        {L"M 0 0 L 1 1,", 11}, // a comma must be followed by a number
        {L"M 0,,0", 3}, // at most one comma between numbers
        {L"M 1e5 0", 3}, // an exponent only after a fraction
        {L"M 1.e5 0", 4}, // a point needs digits after it
        {L"M .5 0", 2}, // and before it
        {L"M 1.5e 0", 6}, // an exponent needs digits
        {L"M 0 0 X 1", 6}, // a letter outside the grammar
        {L"M 0 0 L 1", 9}, // a missing coordinate
        {L"m", 1}, //
        {L"M 0 0 Q 1 1 2 2 3 3", 16}, // one quadratic per command
        {L"M 0 0 Z 1", 8}, // nothing follows Z but a command
        {L"M 0 0 A 1 1 0 0 1 2", 19},
    };
    for (const Case& c : cases) {
        std::wstring error;
        EXPECT_TRUE(ParsePath(c.text, &error).empty()) << c.text;
        EXPECT_EQ(L"Unexpected token encountered at position '" + std::to_wstring(c.nPosition) + L"'", error) << c.text;
    }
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
