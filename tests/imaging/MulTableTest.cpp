/*
 * Checks the byte weighting table: entry [i][j] is about i * j / 255, rounded down, and both table
 * names share one address.
 */
#include <gtest/gtest.h>

#include "imaging/MulTable.h"

namespace {

TEST(MulTable, WeighsBytesWithTruncation)
{
    for (int j = 0; j < 256; ++j) {
        EXPECT_EQ(j, g_mul8Table[255][j]);
        EXPECT_EQ(0, g_mul8Table[0][j]);
        EXPECT_EQ(0, g_mul8Table[j][0]);
    }
    struct Case
    {
        int i, j, expected;
    } cases[] = {{128, 128, 64}, {51, 155, 30}, {155, 51, 31}, {100, 127, 49}, {254, 254, 253}, {255, 254, 254}};
    // 51 * 155 / 255 is exactly 31, yet entry [51][155] is 30 and [155][51] is 31, so the index
    // order matters.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, g_mul8Table[c.i][c.j]) << c.i << "," << c.j;
    EXPECT_EQ(&g_mul8Table, &g_MulTable);
}

} // namespace
