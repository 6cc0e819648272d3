/*
 * Checks how the usable SIMD level is lowered, by a limit set at run time and by a text setting.
 * Level gives the lower of the detected level and the limit in force. That limit outlives the call
 * that sets it, so a test must put the old one back or later tests run capped. CappedBy is given
 * its processor level, so its cases do not depend on the machine.
 */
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
    // SetLimit returns the limit it replaces: Avx2 even on a processor below that, so the stored
    // limit is not itself cut to the detected level.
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
        // While the cap holds, this return skips the failure below and leaves the scope early,
        // which is the exit being tested.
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
        // The end of the inner scope must bring back the outer cap, not lift the limit altogether.
        ScopedSimdLimit outer(SimdLevel::Avx2);
        {
            ScopedSimdLimit inner(SimdLevel::Baseline);
            EXPECT_EQ(CpuFeatures::Level(), SimdLevel::Baseline);
        }
        EXPECT_EQ(CpuFeatures::Level(), detected < SimdLevel::Avx2 ? detected : SimdLevel::Avx2);
    }
    EXPECT_EQ(CpuFeatures::Level(), detected);
}

// PANTELLO_CPU_LEVEL caps what the processor offers, never raises it; a text
// that names no level leaves the processor's.
TEST(CpuFeaturesTest, TheSettingCapsTheProcessorsLevel)
{
    struct Case
    {
        SimdLevel processor;
        const char* setting;
        SimdLevel expected;
    };
    const Case cases[] = {
        {SimdLevel::Avx512, nullptr, SimdLevel::Avx512},
        {SimdLevel::Avx512, "avx2", SimdLevel::Avx2},
        {SimdLevel::Avx512, "baseline", SimdLevel::Baseline},
        {SimdLevel::Avx512, "avx512", SimdLevel::Avx512},
        {SimdLevel::Avx2, "avx512", SimdLevel::Avx2},
        {SimdLevel::Baseline, "avx2", SimdLevel::Baseline},
        {SimdLevel::Avx2, "", SimdLevel::Avx2},
        {SimdLevel::Avx2, "AVX2x", SimdLevel::Avx2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CpuFeatures::CappedBy(c.processor, c.setting), c.expected)
            << CpuFeatures::Name(c.processor) << " " << (c.setting ? c.setting : "(unset)");
    EXPECT_STREQ(CpuFeatures::Name(SimdLevel::Avx2), "avx2");
    // Not an equality, since the setting may hold the detected level below the processor's.
    EXPECT_LE(CpuFeatures::Detected(), CpuFeatures::Processor());
}
