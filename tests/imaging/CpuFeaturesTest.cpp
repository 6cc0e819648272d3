#include <gtest/gtest.h>

#include "imaging/CpuFeatures.h"

TEST(CpuFeaturesTest, TheLimitCapsTheLevel)
{
    const SimdLevel detected = CpuFeatures::Detected();
    EXPECT_EQ(CpuFeatures::Level(), detected);
    const SimdLevel old = CpuFeatures::SetLimit(SimdLevel::Baseline);
    EXPECT_EQ(CpuFeatures::Level(), SimdLevel::Baseline);
    CpuFeatures::SetLimit(SimdLevel::Avx2);
    EXPECT_EQ(CpuFeatures::Level(), detected < SimdLevel::Avx2 ? detected : SimdLevel::Avx2);
    EXPECT_EQ(CpuFeatures::SetLimit(old), SimdLevel::Avx2);
    EXPECT_EQ(CpuFeatures::Level(), detected);
}
