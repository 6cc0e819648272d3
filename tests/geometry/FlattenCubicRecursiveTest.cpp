#include <gtest/gtest.h>

#include <vector>

#include "geometry/FlattenCubicRecursive.h"

namespace {

// A process-heap point array as the flattening hands it around.
struct HeapPoints
{
    explicit HeapPoints(int cap) : capacity(cap)
    {
        points = static_cast<POINT*>(HeapAlloc(GetProcessHeap(), 0, sizeof(POINT) * cap));
    }
    ~HeapPoints() { HeapFree(GetProcessHeap(), 0, points); }
    std::vector<POINT> Result() const { return std::vector<POINT>(points, points + count); }

    POINT* points;
    int capacity;
    int count = 0;
};

bool Same(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

} // namespace

TEST(FlattenCubicRecursive, EmitsEndPointsRoundedFromSixteenths)
{
    // A curved segment with no budget left goes out as its chord.
    const POINT seg[4] = {{8, 24}, {0, 1600}, {1600, 1600}, {-9, -8}};
    HeapPoints out(20);
    FlattenCubicRecursive(seg, &out.points, &out.capacity, &out.count, 0);
    EXPECT_TRUE(Same({{1, 2}, {-1, 0}}, out.Result()));

    // With points already there only the end point is appended.
    FlattenCubicRecursive(seg, &out.points, &out.capacity, &out.count, 0);
    EXPECT_TRUE(Same({{1, 2}, {-1, 0}, {-1, 0}}, out.Result()));
}

TEST(FlattenCubicRecursive, SplitsACurveAtItsIntegerMidpoints)
{
    const POINT seg[4] = {{0, 0}, {0, 1600}, {1600, 1600}, {1600, 0}};
    HeapPoints out(20);
    FlattenCubicRecursive(seg, &out.points, &out.capacity, &out.count, 1);
    // P0123 = (800, 1200) in sixteenths.
    EXPECT_TRUE(Same({{0, 0}, {50, 75}, {100, 0}}, out.Result()));

    // A flat segment is not split whatever the budget.
    const POINT flat[4] = {{0, 0}, {160, 0}, {320, 0}, {480, 0}};
    HeapPoints line(20);
    FlattenCubicRecursive(flat, &line.points, &line.capacity, &line.count, 7);
    EXPECT_TRUE(Same({{0, 0}, {30, 0}}, line.Result()));
}

TEST(FlattenCubicRecursive, DoublesAFullArray)
{
    const POINT seg[4] = {{0, 0}, {0, 16000}, {16000, 16000}, {16000, 0}};
    HeapPoints out(2);
    FlattenCubicRecursive(seg, &out.points, &out.capacity, &out.count, 7);
    EXPECT_GT(out.count, 20);
    EXPECT_GE(out.capacity, out.count);
    EXPECT_EQ(0, out.capacity & (out.capacity - 1)); // grown by doubling from 2
    EXPECT_EQ(1000, out.points[out.count - 1].x);

    // Even an array of one point gets room for both end points.
    HeapPoints tiny(1);
    FlattenCubicRecursive(seg, &tiny.points, &tiny.capacity, &tiny.count, 0);
    EXPECT_EQ(2, tiny.count);
    EXPECT_GE(tiny.capacity, 2);
}
