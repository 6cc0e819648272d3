#include <gtest/gtest.h>

#include <vector>

#include "geometry/CBezier.h"

namespace {

// A 32-bit bitmap (bottom row first) and a brush with ink in channel 0 only,
// so pieces painted in the other channels leave no ink.
struct OutlineBrushFixture
{
    OutlineBrushFixture(int width, int height)
        : width(width), height(height), bits(static_cast<size_t>(width) * height * 4, 0),
          brush(static_cast<size_t>(L) * N * 3, 255)
    {
        for (size_t i = 0; i < brush.size(); i += 3)
            brush[i] = 0;
    }
    // Alpha at column x, row y counted from the top.
    int Alpha(int x, int y) const { return bits[(static_cast<size_t>(height - 1 - y) * width + x) * 4 + 3]; }
    // Topmost row with ink in column x, or -1.
    int TopInk(int x) const
    {
        for (int y = 0; y < height; ++y) {
            if (Alpha(x, y) > 128)
                return y;
        }
        return -1;
    }
    void Render(CBezier& outline, int inset)
    {
        outline.RenderBrushStrokes(bits.data(), width, height, 10, 10, 100, 60, inset, brush.data(), L, N, 0, 0);
    }

    static constexpr int L = 400;
    static constexpr int N = 8;
    int width, height;
    std::vector<BYTE> bits;
    std::vector<BYTE> brush;
};

} // namespace

TEST(CBezierBrush, RectangleSidesChangeChannelAtEachCorner)
{
    // Sides in order: top (right, channel 0), right (down, 1), bottom (left, 2),
    // left (up, back to 0). Only channel 0 carries ink.
    OutlineBrushFixture f(120, 80);
    CBezier outline;
    outline.MakeRectangle();
    outline.m_closed = 1;
    f.Render(outline, 0);
    // Mapped into the bitmap shrunk by the 3-pixel margin: top at y 12.25,
    // bottom at 67.75, left at x 12.5, right at 107.5.
    EXPECT_GT(f.Alpha(60, 12), 200);
    EXPECT_GT(f.Alpha(12, 40), 200);
    // Blank brush bytes blend to 254 on the strip: at most a trace of alpha.
    EXPECT_LE(f.Alpha(107, 40), 1);
    EXPECT_LE(f.Alpha(60, 67), 1);
    EXPECT_EQ(0, f.Alpha(60, 40));
}

TEST(CBezierBrush, OpenOutlineIsNotClosedByTheStroke)
{
    OutlineBrushFixture f(120, 80);
    CBezier outline;
    outline.MakeRectangle();
    outline.m_closed = 1;
    outline.OpenPath();
    // Turn the closing side into a fourth ink side: it now runs up as
    // before but the outline no longer returns on its own.
    outline.m_closed = 0;
    f.Render(outline, 0);
    EXPECT_GT(f.Alpha(60, 12), 200);
    EXPECT_GT(f.Alpha(12, 40), 200);

    OutlineBrushFixture g(120, 80);
    CBezier threeSides;
    threeSides.MakeRectangle();
    threeSides.m_closed = 1;
    threeSides.OpenPath();
    for (int k = 0; k < 3; ++k)
        delete threeSides.m_items.RemoveTail();
    threeSides.m_closed = 0;
    g.Render(threeSides, 0);
    EXPECT_GT(g.Alpha(60, 12), 200);
    EXPECT_LE(g.Alpha(12, 40), 1);
}

TEST(CBezierBrush, PointCountsThatAreNoCubicChainPaintNothing)
{
    OutlineBrushFixture f(120, 80);
    CBezier outline;
    const POINT points[5] = {{1000, 1000}, {3000, 1000}, {5000, 1000}, {7000, 1000}, {9000, 1000}};
    for (int count : {0, 1, 2, 3, 5}) {
        EXPECT_EQ(
            0, outline.StrokeWithBrush(f.bits.data(), f.width, f.height, points, count, f.brush.data(), f.L, f.N, 0, 0))
            << count;
    }
    for (size_t i = 0; i < f.bits.size(); ++i)
        ASSERT_EQ(0, f.bits[i]);
    EXPECT_EQ(1, outline.StrokeWithBrush(f.bits.data(), f.width, f.height, points, 4, f.brush.data(), f.L, f.N, 0, 0));
    EXPECT_GT(f.Alpha(50, 12), 200);
}

TEST(CBezierBrush, InsetShrinksByTenPercentPlusAFifthOfAPixel)
{
    OutlineBrushFixture plain(120, 80);
    OutlineBrushFixture inset(120, 80);
    CBezier outline;
    outline.MakeRectangle();
    outline.m_closed = 1;
    plain.Render(outline, 0);
    inset.Render(outline, 10);
    // The top side moves down by 5 % of 60 plus 0.1 pixel, 3.1 pixels,
    // times the margin's scale 74 / 80.
    const int moved = inset.TopInk(60) - plain.TopInk(60);
    EXPECT_GE(moved, 2);
    EXPECT_LE(moved, 4);
}
