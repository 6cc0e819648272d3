/*
 * Pins down how a box that keeps its edges both as doubles and as whole pixels holds the two forms
 * in step. Tests build a box, shift or resize it, then compare the pixel form through one shared
 * helper and the double form directly. Pixel edges come from rounding the doubles, and pixel sizes
 * from subtracting the rounded edges. Fractional operations change the doubles and round again,
 * while whole-pixel operations move both forms by the same count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/C2DBox.h"

namespace {

struct IntEdges
{
    int left, top, right, bottom, width, height;
};

// Width and height are compared as well as the four edges, because the box stores them as separate
// fields that could drift from the edges.
void ExpectIntEdges(const C2DBox& box, IntEdges e)
{
    EXPECT_EQ(e.left, box.m_leftInt);
    EXPECT_EQ(e.top, box.m_topInt);
    EXPECT_EQ(e.right, box.m_rightInt);
    EXPECT_EQ(e.bottom, box.m_bottomInt);
    EXPECT_EQ(e.width, box.m_widthInt);
    EXPECT_EQ(e.height, box.m_heightInt);
}

} // namespace

TEST(C2DBox, NewBoxIsAllZero)
{
    C2DBox box;
    ExpectIntEdges(box, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(0, box.m_border);
    EXPECT_EQ(0, box.m_border2);
    EXPECT_EQ(0.0, box.m_left + box.m_top + box.m_right + box.m_bottom + box.m_width + box.m_height);
}

// A half goes towards positive infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2, and
// -0.5 gives 0.
TEST(C2DBox, RoundingSendsHalvesUp)
{
    const struct
    {
        double value;
        int expected;
    } cases[] = {
        {2.5, 3}, {-2.5, -2}, {-2.6, -3}, {0.49, 0}, {-0.5, 0}, {10.49, 10}, {20.5, 21},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, C2DBox::RoundEdge(c.value)) << c.value;
}

// The pixel width is 10 - 1 = 9, although the double width of 9.99 would itself round to 10.
// Subtracting rounded edges keeps left plus width equal to right.
TEST(C2DBox, SetCornersRoundsEachEdgeAndTakesIntDifferences)
{
    C2DBox box;
    box.SetCorners(0.5, 1.5, 10.49, 20.5, 3);
    ExpectIntEdges(box, {1, 2, 10, 21, 9, 19});
    EXPECT_EQ(3, box.m_border);
    EXPECT_EQ(6, box.m_border2);
    // 10.49 has no exact binary form, so this width needs a tolerance; 20.5 - 1.5 is exact and is
    // compared directly below.
    EXPECT_NEAR(9.99, box.m_width, 1e-12);
    EXPECT_EQ(19.0, box.m_height);
}

// A half-pixel shift can leave the pixels where they were: -0.5 rounds to 0 and 9.5 rounds to 10.
TEST(C2DBox, OffsetRederivesIntegerEdges)
{
    C2DBox box;
    box.SetCorners(0.0, 0.0, 10.0, 10.0, 0);
    box.Offset(-0.5, 0);
    EXPECT_EQ(-0.5, box.m_left);
    EXPECT_EQ(0, box.m_leftInt);
    EXPECT_EQ(9.5, box.m_right);
    EXPECT_EQ(10, box.m_rightInt);
}

// The doubles keep their fractions while the pixel edges move from their already rounded values:
// 0.6 rounds to 1 and 1 - 2 = -1, and 5.5 rounds to 6 and 6 + 3 = 9.
TEST(C2DBox, OffsetIntMovesBothFormsByTheSameAmount)
{
    C2DBox box;
    box.SetCorners(0.4, 0.6, 5.5, 7.5, 0);
    box.OffsetInt(3, -2);
    EXPECT_DOUBLE_EQ(3.4, box.m_left);
    EXPECT_DOUBLE_EQ(-1.4, box.m_top);
    ExpectIntEdges(box, {3, -1, 9, 6, 6, 7});
}

// Recomputing right as left plus width would change its last digit, so a shift by zero must not
// touch the stored edges. Exact comparison is what catches this.
TEST(C2DBox, ZeroShiftsLeaveTheEdgesBitForBit)
{
    // Left plus the width computed from these edges is 50.87153823172606.
    const double left = -100.3, top = -77.77, right = 50.87153823172605, bottom = 50.87153823172605;
    const struct
    {
        const char* name;
        void (*shift)(C2DBox&);
    } cases[] = {
        {"Offset(0, 0)", [](C2DBox& b) { b.Offset(0, 0); }},
        {"OffsetInt(0, 0)", [](C2DBox& b) { b.OffsetInt(0, 0); }},
    };
    for (const auto& c : cases) {
        C2DBox box;
        box.SetCorners(left, top, right, bottom, 2);
        c.shift(box);
        EXPECT_EQ(left, box.m_left) << c.name;
        EXPECT_EQ(top, box.m_top) << c.name;
        EXPECT_EQ(right, box.m_right) << c.name;
        EXPECT_EQ(bottom, box.m_bottom) << c.name;
        ExpectIntEdges(box, {-100, -78, 51, 51, 151, 129});
    }
    // A shift along one axis leaves the other as it was.
    C2DBox box;
    box.SetCorners(left, top, right, bottom, 2);
    box.OffsetInt(3, 0);
    EXPECT_EQ(bottom, box.m_bottom);
    EXPECT_DOUBLE_EQ(right + 3, box.m_right);
}

// The outer rectangle is given as position and size, and the box lies inside it by the border:
// left is 10 + 4 = 14, right is 10 + 100 - 4 = 106, and the width loses twice the border, 100 - 8
// = 92.
TEST(C2DBox, SetOuterAndSetBorderKeepTheOuterRectangle)
{
    C2DBox box;
    box.SetOuter(10, 20, 100, 50, 4);
    ExpectIntEdges(box, {14, 24, 106, 66, 92, 42});
    auto outer = [&box] {
        return std::vector<int>{box.m_leftInt - box.m_border, box.m_topInt - box.m_border,
                                box.m_widthInt + box.m_border2, box.m_heightInt + box.m_border2};
    };
    EXPECT_EQ((std::vector<int>{10, 20, 100, 50}), outer());

    // Going from border 4 to 6 moves each edge two pixels inwards; going to 1 afterwards moves
    // them five outwards.
    box.SetBorder(6);
    ExpectIntEdges(box, {16, 26, 104, 64, 88, 38});
    EXPECT_EQ(16.0, box.m_left);
    EXPECT_EQ(88.0, box.m_width);
    EXPECT_EQ((std::vector<int>{10, 20, 100, 50}), outer());

    box.SetBorder(1);
    ExpectIntEdges(box, {11, 21, 109, 69, 98, 48});
    EXPECT_EQ((std::vector<int>{10, 20, 100, 50}), outer());
}

// The third and fourth arguments are the right and bottom edges, not a size, so the width is 50 -
// 5 = 45. The border is stored but does not shrink the box.
TEST(C2DBox, SetFromRectIgnoresTheBorderForTheBox)
{
    C2DBox box;
    box.SetFromRect(5, 6, 50, 60, 5);
    ExpectIntEdges(box, {5, 6, 50, 60, 45, 54});
    EXPECT_EQ(5.0, box.m_left);
    EXPECT_EQ(54.0, box.m_height);
    EXPECT_EQ(10, box.m_border2);
}

// Left and top stay fixed while right and bottom move. Grow rounds the new double, so 10.8 gives
// 11, whereas GrowInt adds to the rounded edge, so 5.4 becomes 5 + 2 = 7.
TEST(C2DBox, GrowAndGrowInt)
{
    C2DBox box;
    box.SetCorners(0.5, 0.5, 10.5, 10.5, 0);
    box.Grow(0.3, -0.2);
    EXPECT_DOUBLE_EQ(10.8, box.m_right);
    EXPECT_DOUBLE_EQ(10.3, box.m_bottom);
    ExpectIntEdges(box, {1, 1, 11, 10, 10, 9});

    C2DBox ints;
    ints.SetCorners(0.4, 0.4, 5.4, 5.4, 0);
    ints.GrowInt(2, 3);
    EXPECT_DOUBLE_EQ(7.4, ints.m_right);
    EXPECT_DOUBLE_EQ(8.4, ints.m_bottom);
    ExpectIntEdges(ints, {0, 0, 7, 8, 7, 8});
}

// An edge a rounding step below a half (88.49999999999999 rounds to 88)
// moved 40 pixels lands on 128.5, which rounds to 129: whole-pixel steps
// keep every double edge rounding to its integer edge, so that a box stored
// as doubles and read again has the same pixels.
TEST(C2DBox, WholePixelStepsKeepEachEdgeOnItsInteger)
{
    // The largest double under 88.5, so it still rounds down to 88, yet adding 40 cannot keep that
    // last bit and yields 128.5.
    const double belowHalf = std::nextafter(88.5, 0.0);
    const struct
    {
        const char* name;
        double left, top, right, bottom;
        void (*step)(C2DBox&);
        IntEdges expected;
    } cases[] = {
        {"OffsetInt down",
         31,
         belowHalf,
         98,
         202.5,
         [](C2DBox& b) { b.OffsetInt(0, 40); },
         {31, 128, 98, 243, 67, 115}},
        {"OffsetInt right",
         belowHalf,
         31,
         202.5,
         98,
         [](C2DBox& b) { b.OffsetInt(40, 0); },
         {128, 31, 243, 98, 115, 67}},
        {"GrowInt", 31, 31, belowHalf, belowHalf, [](C2DBox& b) { b.GrowInt(40, 50); }, {31, 31, 128, 138, 97, 107}},
        {"SetBorder",
         belowHalf,
         belowHalf,
         202.5,
         202.5,
         [](C2DBox& b) { b.SetBorder(42); },
         {128, 128, 163, 163, 35, 35}},
    };
    for (const auto& c : cases) {
        C2DBox box;
        // The starting border of 2 matters for the SetBorder case: going to 42 moves each edge 40
        // pixels inwards, so left goes from 88 to 128 and right from 203 to 163.
        box.SetCorners(c.left, c.top, c.right, c.bottom, 2);
        c.step(box);
        ExpectIntEdges(box, c.expected);
        const double edges[] = {box.m_left, box.m_top, box.m_right, box.m_bottom};
        const int ints[] = {box.m_leftInt, box.m_topInt, box.m_rightInt, box.m_bottomInt};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ints[i], C2DBox::RoundEdge(edges[i])) << c.name << ", edge " << i;
        // Sizes must equal the difference of the final edges exactly, including after an edge has
        // been adjusted to stay on its pixel.
        EXPECT_EQ(box.m_right - box.m_left, box.m_width) << c.name;
        EXPECT_EQ(box.m_bottom - box.m_top, box.m_height) << c.name;
        // Read back from its doubles, the box has the same pixels.
        C2DBox reread;
        reread.SetCorners(box.m_left, box.m_top, box.m_right, box.m_bottom, box.m_border);
        ExpectIntEdges(reread, c.expected);
    }
}
