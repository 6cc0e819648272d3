/*
 * Checks the custom easing curve: sampling its 256-entry table, copying it, and its stored form.
 * The table decides whether a curve exists at all: without it Evaluate returns the start value and
 * the record is a single zero, even if points were added. Evaluate takes the progress, the start
 * value and the amount of change, not the end value. Tests use a flat or a rising table, so that
 * the expected results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "document/CEaseProfile.h"
#include "tests/geometry/ArchiveBytes.h"

namespace {

void FillTable(CEaseProfile& profile, BYTE value)
{
    BYTE table[256];
    std::fill(table, table + 256, value);
    profile.SetTable(table);
}

// Entry i holds i, so a sample between two entries equals its own position in the table, which
// makes the interpolation easy to check.
void RampTable(CEaseProfile& profile)
{
    BYTE table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<BYTE>(i);
    profile.SetTable(table);
}

} // namespace

TEST(CEaseProfile, EvaluateSamplesTheTable)
{
    CEaseProfile profile;
    EXPECT_EQ(5.0f, profile.Evaluate(0.7, 5, 100)); // no table: the start

    FillTable(profile, 255);
    // The entry less 127, divided by 255, is added to t; the sum is scaled by the change and added
    // to the start. Here that is (128 / 255 + 0) * 100 + 10, about 60.2.
    EXPECT_EQ(static_cast<float>(10 + 100 * 128.0 / 255), profile.Evaluate(0, 10, 100));

    // x = 76.5 rounds to step 77: the slope towards 78 is extended backwards.
    RampTable(profile);
    // Half a step back from entry 77 gives 76.5, and 76.5 - 127 = -50.5. The result is about 20.2.
    EXPECT_EQ(static_cast<float>((-50.5 / 255 + 0.3) * 100 + 10), profile.Evaluate(0.3, 10, 100));
    // The last step has no next entry.
    EXPECT_EQ(static_cast<float>((128.0 / 255 + 1) * 100), profile.Evaluate(1.0, 0, 100));
    // t outside 0..1 is clamped.
    EXPECT_EQ(profile.Evaluate(0, 10, 100), profile.Evaluate(-3, 10, 100));
    EXPECT_EQ(profile.Evaluate(1, 10, 100), profile.Evaluate(7, 10, 100));
}

TEST(CEaseProfile, CopyFromTakesTableAndPointsOrClears)
{
    CEaseProfile source;
    RampTable(source);
    source.AddPoint(0.25, 0.5);
    source.AddPoint(0.75, 0.625);

    CEaseProfile target;
    // Must be gone after the copy, which replaces the points instead of adding to them.
    target.AddPoint(9, 9);
    target.CopyFrom(source);
    ASSERT_TRUE(target.HasTable());
    EXPECT_TRUE(std::equal(source.GetTable(), source.GetTable() + 256, target.GetTable()));
    ASSERT_EQ(2, target.GetPointCount());
    double x = -1, y = -1;
    target.GetPoint(1, x, y);
    EXPECT_EQ(0.75, x);
    EXPECT_EQ(0.625, y);
    target.GetPoint(2, x, y); // outside: unchanged
    EXPECT_EQ(0.75, x);

    CEaseProfile empty;
    target.CopyFrom(empty);
    EXPECT_FALSE(target.HasTable());
    EXPECT_EQ(0, target.GetPointCount());
}

TEST(CEaseProfileRecord, WithoutTableIsOneZero)
{
    CEaseProfile profile;
    profile.AddPoint(1, 1); // points without a table are not stored
    EXPECT_EQ(RecordBytes().Int(0).data, StoreToBytes(profile));
}

TEST(CEaseProfileRecord, TableAndPointsByteForByte)
{
    CEaseProfile profile;
    RampTable(profile);
    profile.AddPoint(0.5, 0.25);

    RecordBytes expected;
    expected.Int(1);
    for (int i = 0; i < 256; ++i)
        expected.Byte(static_cast<BYTE>(i));
    expected.Int(1).Double(0.5).Double(0.25);
    const std::vector<BYTE> bytes = StoreToBytes(profile);
    // Four bytes for the flag, 256 for the table, four for the point count and sixteen for the one
    // pair of doubles.
    ASSERT_EQ(4u + 256 + 4 + 16, bytes.size());
    EXPECT_EQ(expected.data, bytes);

    CEaseProfile loaded;
    loaded.AddPoint(3, 3); // replaced
    ASSERT_EQ(-1, LoadFromBytes(loaded, bytes));
    ASSERT_TRUE(loaded.HasTable());
    EXPECT_EQ(200, loaded.GetTable()[200]);
    ASSERT_EQ(1, loaded.GetPointCount());
    double x = 0, y = 0;
    loaded.GetPoint(0, x, y);
    EXPECT_EQ(0.5, x);
    EXPECT_EQ(0.25, y);
}

TEST(CEaseProfileRecord, FlagZeroClearsACurveAndShortDataFails)
{
    CEaseProfile profile;
    RampTable(profile);
    profile.AddPoint(0.5, 0.5);
    // The profile is filled beforehand, so this shows that loading a zero flag removes both the
    // table and the points.
    ASSERT_EQ(-1, LoadFromBytes(profile, RecordBytes().Int(0).data));
    EXPECT_FALSE(profile.HasTable());
    EXPECT_EQ(0, profile.GetPointCount());

    // Any non-zero flag means a table; a huge point count ends at the data.
    RecordBytes damaged;
    damaged.Int(7);
    for (int i = 0; i < 256; ++i)
        damaged.Byte(1);
    // The count announces 2147483647 points but a single pair follows, so reading the next one
    // raises endOfFile.
    damaged.Int(0x7FFFFFFF).Double(0.5).Double(0.5);
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromBytes(profile, damaged.data));
}
