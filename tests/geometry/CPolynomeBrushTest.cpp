#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/CPolynome.h"

namespace {

// A 32-bit bitmap (bottom row first) and a brush whose three channels are
// set separately, so the channel a piece used shows in the ink it left.
struct BrushFixture
{
    BrushFixture(int width, int height, int L, int N, BYTE c0, BYTE c1, BYTE c2)
        : width(width), height(height), L(L), N(N), bits(static_cast<size_t>(width) * height * 4, 0),
          brush(static_cast<size_t>(L) * N * 3)
    {
        for (size_t i = 0; i < brush.size(); i += 3) {
            brush[i] = c0;
            brush[i + 1] = c1;
            brush[i + 2] = c2;
        }
    }
    // Alpha of the pixel at column x, row y counted from the top.
    int Alpha(int x, int y) const { return bits[(static_cast<size_t>(height - 1 - y) * width + x) * 4 + 3]; }
    long long AlphaSum() const
    {
        long long sum = 0;
        for (size_t i = 3; i < bits.size(); i += 4)
            sum += bits[i];
        return sum;
    }
    int Segment(CPolynome& path, double x0, double y0, double x1, double y1, int offset, int& channel)
    {
        return path.StrokeSegment(bits.data(), width, height, x0 * 100, y0 * 100, x1 * 100, y1 * 100, offset,
                                  brush.data(), L, N, 0, channel);
    }

    int width, height, L, N;
    std::vector<BYTE> bits;
    std::vector<BYTE> brush;
};

} // namespace

TEST(CPolynomeBrush, StraightPathLeavesInkAlongItsLine)
{
    // Full ink in channel 0 only.
    BrushFixture f(200, 60, 100, 8, 0, 255, 255);
    CPolynome path;
    path.AddItem(100, 500, 6);
    path.AddItem(900, 500, 2);
    path.RenderBrushStrokes(f.bits.data(), f.width, f.height, 0, 0, 200, 60, 0, f.brush.data(), f.L, f.N, 0, 0);
    // The line runs at y = 30 from x = 20 to 180, pulled in by the 3-pixel margin.
    EXPECT_EQ(255, f.Alpha(100, 30));
    EXPECT_EQ(255, f.Alpha(40, 28));
    EXPECT_EQ(0, f.Alpha(100, 10));
    EXPECT_EQ(0, f.Alpha(100, 50));
    EXPECT_EQ(0, f.Alpha(5, 30));
    // Ink is black.
    const BYTE* p = f.bits.data() + (static_cast<size_t>(f.height - 1 - 30) * f.width + 100) * 4;
    EXPECT_EQ(0, p[0] + p[1] + p[2]);
    // Roughly a band of N rows along 160 pixels (plus the fading tail).
    EXPECT_NEAR(160.0 * 8 * 255, static_cast<double>(f.AlphaSum()), 160.0 * 8 * 255 * 0.15);
}

TEST(CPolynomeBrush, StartChannelWithoutInkLeavesNoVisibleInk)
{
    BrushFixture f(200, 60, 100, 8, 0, 255, 255);
    CPolynome path;
    path.AddItem(100, 500, 6);
    path.AddItem(900, 500, 2);
    path.RenderBrushStrokes(f.bits.data(), f.width, f.height, 0, 0, 200, 60, 0, f.brush.data(), f.L, f.N, 0, 1);
    // The strip's blend towards white ((255 x 255) >> 8) turns blank brush
    // bytes into 254: at most a trace of alpha 1.
    for (size_t i = 3; i < f.bits.size(); i += 4)
        ASSERT_LE(f.bits[i], 1);
    EXPECT_EQ(0, f.Alpha(100, 10));
}

TEST(CPolynomeBrush, ExtentZeroPaintsNothing)
{
    BrushFixture f(200, 60, 100, 8, 0, 0, 0);
    CPolynome path;
    path.AddItem(100, 500, 6);
    path.AddItem(900, 500, 2);
    path.m_drawExtent = 0;
    path.RenderBrushStrokes(f.bits.data(), f.width, f.height, 0, 0, 200, 60, 0, f.brush.data(), f.L, f.N, 0, 0);
    EXPECT_EQ(0, f.AlphaSum());
}

TEST(CPolynomeBrush, CurveIsStrokedAlongItsFlattenedPolyline)
{
    BrushFixture f(200, 200, 400, 6, 0, 0, 0);
    CPolynome path;
    path.AddItem(100, 500, 6);
    path.AddItem(300, 100, 4);
    path.AddItem(700, 100, 4);
    path.AddItem(900, 500, 4);
    path.RenderBrushStrokes(f.bits.data(), f.width, f.height, 0, 0, 200, 200, 0, f.brush.data(), f.L, f.N, 0, 0);
    EXPECT_GT(f.AlphaSum(), 0);
    // The arc's top lies near y = 40; its chord's middle stays clean.
    EXPECT_EQ(0, f.Alpha(100, 98));
}

TEST(CPolynomeBrush, ShortPieceIsSkipped)
{
    BrushFixture f(200, 60, 100, 4, 0, 0, 0);
    CPolynome path;
    path.m_lastStrokeAngle = 0.5;
    int channel = 1;
    EXPECT_EQ(-1, f.Segment(path, 50, 30, 51, 31, 17, channel));
    EXPECT_EQ(1, channel);
    EXPECT_DOUBLE_EQ(0.5, path.m_lastStrokeAngle);
    EXPECT_EQ(0, f.AlphaSum());
}

TEST(CPolynomeBrush, OffsetsAndChannelsAlongPieces)
{
    // Margin of N / 4 + 1 = 2 pixels on a bitmap 4 + 1000 square: the
    // mapping shrinks lengths by 0.4 %, which rounding absorbs.
    struct Step
    {
        double x0, y0, x1, y1;
        int offset;
        int result;
        int channel;
    };
    const Step steps[] = {
        {0, 20, 30, 20, 0, 30, 0},
        {30, 20, 60, 20, 30, 60, 0},
        {60, 20, 90, 20, 60, 90, 0},
        {90, 20, 120, 20, 90, 120, 0},
        // Past the brush's length: next channel from column 0.
        {120, 20, 150, 20, 120, 30, 1},
        // An offset of exactly L keeps going.
        {150, 20, 180, 20, 100, 130, 1},
        // A turn of 50 degrees continues the brush.
        {180, 20, 180 + 30 * std::cos(0.8726646), 20 + 30 * std::sin(0.8726646), 10, 40, 1},
    };
    BrushFixture f(1004, 1004, 100, 4, 0, 0, 0);
    CPolynome path;
    path.m_lastStrokeAngle = 0;
    int channel = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(s.result, f.Segment(path, s.x0, s.y0, s.x1, s.y1, s.offset, channel)) << s.x0;
        EXPECT_EQ(s.channel, channel) << s.x0;
    }
    // A turn of 70 degrees starts over in the next channel.
    path.m_lastStrokeAngle = 0;
    channel = 0;
    EXPECT_EQ(30, f.Segment(path, 300, 20, 300 + 30 * std::cos(1.2217305), 20 + 30 * std::sin(1.2217305), 10, channel));
    EXPECT_EQ(1, channel);
}

TEST(CPolynomeBrush, DirectionsAreComparedWithoutWrapping)
{
    BrushFixture f(1004, 200, 100, 4, 0, 0, 0);
    CPolynome path;
    int channel = 0;
    path.m_lastStrokeAngle = 179.0 * 3.141592653589793 / 180.0;
    f.Segment(path, 100, 100, 100 - 30 * std::cos(0.0174533), 100 - 30 * std::sin(0.0174533), 0, channel);
    EXPECT_EQ(1, channel);
}

TEST(CPolynomeBrush, FirstPiecePointingDownSwitchesChannel)
{
    CPolynome path;
    path.AddItem(500, 100, 6);
    path.AddItem(500, 900, 2);
    // Channel 0 has no ink, channel 1 has: the stroke still shows.
    BrushFixture g(200, 200, 100, 4, 255, 0, 255);
    path.RenderBrushStrokes(g.bits.data(), g.width, g.height, 0, 0, 200, 200, 0, g.brush.data(), g.L, g.N, 0, 0);
    EXPECT_GT(g.AlphaSum(), 0);
    EXPECT_EQ(255, g.Alpha(100, 100));
}

TEST(CPolynomeBrush, InkOnlyAddsAlpha)
{
    BrushFixture f(200, 60, 100, 8, 128, 128, 128);
    CPolynome path;
    path.AddItem(100, 500, 6);
    path.AddItem(900, 500, 2);
    path.RenderBrushStrokes(f.bits.data(), f.width, f.height, 0, 0, 200, 60, 0, f.brush.data(), f.L, f.N, 0, 0);
    // The strip blends grey 128 to (255 x 128) >> 8 = 127, coverage 128 / 255.
    const double q = (255 - 127) / 255.0;
    const int once = static_cast<int>(q * 255.0);
    EXPECT_EQ(once, f.Alpha(100, 30));
    path.RenderBrushStrokes(f.bits.data(), f.width, f.height, 0, 0, 200, 60, 0, f.brush.data(), f.L, f.N, 0, 0);
    EXPECT_EQ(static_cast<int>((once / 255.0 * (1 - q) + q) * 255.0), f.Alpha(100, 30));
    EXPECT_GT(f.Alpha(100, 30), once);
}
