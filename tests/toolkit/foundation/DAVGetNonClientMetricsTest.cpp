/*
 * Checks that metrics arrive when asked for with 500 bytes, the wide structure without
 * iPaddedBorderWidth.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/DAVGetNonClientMetrics.h"

TEST(DAVGetNonClientMetricsTest, ReadsWithTheSizeEveryVersionAccepts)
{
    NONCLIENTMETRICS ncm = DAVGetNonClientMetrics();
    EXPECT_EQ(500u, ncm.cbSize);
    EXPECT_GT(ncm.iCaptionHeight, 0);
    EXPECT_NE(0, ncm.lfMessageFont.lfFaceName[0]);
}
