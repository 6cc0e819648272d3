#include <gtest/gtest.h>

#include "imaging/CpuFeatures.h"
#include "tests/imaging/ScopedSimdLimit.h"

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

// A scope left early, by a failed assertion's return or by an exception,
// still lifts its cap.
TEST(CpuFeaturesTest, AScopedLimitEndsWithItsScope)
{
    const SimdLevel detected = CpuFeatures::Level();
    auto leaveEarly = [] {
        ScopedSimdLimit limit(SimdLevel::Baseline);
        if (CpuFeatures::Level() == SimdLevel::Baseline)
            return;
        ADD_FAILURE() << "the cap did not hold";
    };
    leaveEarly();
    EXPECT_EQ(CpuFeatures::Level(), detected);
    try {
        ScopedSimdLimit limit(SimdLevel::Baseline);
        throw 1;
    } catch (int) {}
    EXPECT_EQ(CpuFeatures::Level(), detected);
    {
        ScopedSimdLimit outer(SimdLevel::Avx2);
        {
            ScopedSimdLimit inner(SimdLevel::Baseline);
            EXPECT_EQ(CpuFeatures::Level(), SimdLevel::Baseline);
        }
        EXPECT_EQ(CpuFeatures::Level(), detected < SimdLevel::Avx2 ? detected : SimdLevel::Avx2);
    }
    EXPECT_EQ(CpuFeatures::Level(), detected);
}
