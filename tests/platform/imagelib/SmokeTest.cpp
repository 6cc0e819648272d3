/*
 * Checks a fixed sum, showing that the test runner itself works.
 */
#include <gtest/gtest.h>
TEST(Smoke, Runs) { EXPECT_EQ(2, 1 + 1); }
