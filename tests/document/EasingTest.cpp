/*
 * Pins the numbers that Ease, EaseInt and EaseColor give for an easing id, two end values and a
 * time from 0 to 1. The curve table fixes ids 0 to 19 at five times. The tests after it cover what
 * the table can't show: equal ends, ids without a curve, the custom profile, and how the int and
 * colour versions round and limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "document/CEaseProfile.h"
#include "document/Easing.h"

namespace {

struct CurveCase
{
    int id;
    double expected[5]; // at t = 0, 0.25, 0.5, 0.8, 1 from 10 to 110
};

const double kT[5] = {0, 0.25, 0.5, 0.8, 1.0};

// Subtract 10 and divide by 100 to get a curve's factor: id 2 at 0.25 gives 0.0625, the square of
// the time. Ids 11 to 13 miss an end by up to about a millionth; the 1e-9 tolerance is much finer,
// so those misses are part of the expected result.
const CurveCase kCurves[] = {
    {0, {10, 35, 60, 90, 110}},
    {1, {10, 10, 10, 10, 110}},
    {2, {10, 16.25, 35, 74, 110}},
    {3, {10, 53.75, 85, 106, 110}},
    {4, {10, 22.5, 60, 102, 110}},
    {5, {10, 10.552427172801991, 13.125, 35.000000000000007, 110}},
    {6, {10, 92.322330470336311, 106.875, 109.609375, 110}},
    {7, {10, 11.5625, 60, 109.21875, 110}},
    {8, {10, 9.4475728271981172, 8.4374988738453158, -2.5000036036952764, 110}},
    {9, {10, 101.16116842041518, 111.56250112615469, 110.19531272523092, 110}},
    {10, {10, 11.196944720994269, 60, 110.39062477476901, 110}},
    {11, {9.9999988824127115, 12.734375558793516, 33.437498882412712, 79.750000000000014, 110}},
    {12, {10, 57.265625, 86.562501117587288, 103.99999985098842, 110.00000111758729}},
    {13, {9.9999994412063558, 21.718749441206356, 60, 98.62499932944786, 110.00000055879364}},
    {14, {10, 3.58634352684021, 1.2302494049072266, 39.419775390625006, 110}},
    {15, {10, 91.74096941947937, 118.76975059509277, 114.64505615234374, 110}},
    {16, {10, 0.03181542479694599, 60, 119.25556575375595, 110}},
    {17, {10, 11.5625, 22.5, 61.20000000000001, 110}},
    {18, {10, 67.8125, 97.5, 109.2, 110}},
    {19, {10, 16.25, 60, 106.8, 110}},
};

} // namespace

TEST(Easing, EveryCurveFollowsItsFormula)
{
    for (const CurveCase& c : kCurves)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(c.expected[i], Ease(c.id, 10, 110, kT[i], nullptr), 1e-9) << "id " << c.id << " t " << kT[i];
}

TEST(Easing, EqualEndsGiveTheEndForEveryId)
{
    for (int id : {0, 1, 5, 8, 12, 19, 20, 99, 100, 101, -1})
        for (double t : {0.0, 0.3, 1.0})
            EXPECT_EQ(42.5, Ease(id, 42.5, 42.5, t, nullptr)) << id;
}

TEST(Easing, UnknownIdsHoldTheStart)
{
    for (int id : {20, 99, 101, -1, -100})
        for (double t : {0.0, 0.5, 1.0})
            EXPECT_EQ(3.0, Ease(id, 3, 7, t, nullptr)) << id;
}

TEST(Easing, JumpHoldsUntilExactlyOne)
{
    EXPECT_EQ(10.0, Ease(EASE_JUMP, 10, 20, 0.999, nullptr));
    EXPECT_EQ(20.0, Ease(EASE_JUMP, 10, 20, 1.0, nullptr));
}

TEST(Easing, BounceOutDoesNotLandExactlyOnTheEnd)
{
    EXPECT_DOUBLE_EQ(10 + 100 * 1.000000011175873, Ease(12, 10, 110, 1.0, nullptr));
}

TEST(Easing, CustomWithoutTableIsLinearAndWithFlatTableIsSinglePrecisionLinear)
{
    CEaseProfile profile;
    EXPECT_DOUBLE_EQ(37.5, Ease(EASE_CUSTOM, 10, 120, 0.25, &profile));
    EXPECT_DOUBLE_EQ(37.5, Ease(EASE_CUSTOM, 10, 120, 0.25, nullptr));
    BYTE table[256];
    std::fill(table, table + 256, BYTE(127));
    profile.SetTable(table);
    const double t = 0.3;
    // The flat table's result passes through float. Comparing exactly with the rounded value tells
    // this path from the plain double result of the two calls above.
    EXPECT_EQ(static_cast<double>(static_cast<float>(t * 1.1 + 0.1)), Ease(EASE_CUSTOM, 0.1, 1.2, t, &profile));
}

TEST(EasingInt, TruncatesTowardsZero)
{
    EXPECT_EQ(10, EaseInt(EASE_LINEAR, 10, 11, 0.5, nullptr));
    // -10.5 becomes -10, where rounding down would give -11.
    EXPECT_EQ(-10, EaseInt(EASE_LINEAR, -10, -11, 0.5, nullptr));
    EXPECT_EQ(7, EaseInt(8, 7, 7, 0.5, nullptr));
    EXPECT_EQ(34, EaseInt(14, 40, 100, 0.5, nullptr)); // 40 + 60 x -0.0877
}

TEST(EasingInt, OvershootStaysWithinTheIntRange)
{
    // Id 15 has a factor of about 1.0877 at 0.5, so the eased value lies beyond the int range and
    // must be limited before it is converted.
    EXPECT_EQ(INT_MAX, EaseInt(15, 0, INT_MAX, 0.5, nullptr));
    EXPECT_EQ(INT_MIN, EaseInt(15, 0, INT_MIN, 0.5, nullptr));
}

TEST(EasingColor, BytesEaseSeparatelyAndClamp)
{
    struct Case
    {
        int easing;
        // Unsigned, because 0xAA0000FF doesn't fit an int and brace initialisation refuses to
        // narrow it; the casts happen at the call.
        unsigned a, b;
        double t;
        unsigned expected;
    } cases[] = {
        {EASE_LINEAR, 0x0000FF, 0x000000, 0.5, 0x00007F},
        {EASE_LINEAR, 0x102030, 0x302010, 0.5, 0x202020},
        {EASE_LINEAR, 0xAA0000FF, 0xAA000000, 0.5, 0x00007F}, // top byte dropped
        {EASE_LINEAR, 0xAA0000FF, 0xAA0000FF, 0.5, 0xAA0000FF}, // same int kept
        {9, 0x000000, 0x0000FF, 0.1, 0x0000FF}, // elastic overshoot clamps
        {8, 0x0000FF, 0x000000, 0.9, 0x0000FF},
        {EASE_JUMP, 0x112233, 0x445566, 0.9, 0x112233},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, static_cast<unsigned>(
                                  EaseColor(c.easing, static_cast<int>(c.a), static_cast<int>(c.b), c.t, nullptr)))
            << std::hex << c.a << " " << c.b;
}
