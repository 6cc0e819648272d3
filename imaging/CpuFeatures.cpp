/*
 * Finds the widest instruction set that processor and operating system both support, then lowers
 * it by an environment setting and by a limit that can change at run time. Function statics hold
 * the first two results, so later calls cost an atomic load and a comparison.
 */
#include "imaging/CpuFeatures.h"

#include <atomic>
#include <cpuid.h>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {
unsigned long long ReadXcr0()
{
    unsigned eax, edx;
    __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
    return (static_cast<unsigned long long>(edx) << 32) | eax;
}

SimdLevel Detect()
{
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return SimdLevel::Baseline;
    const bool osxsave = (c & bit_OSXSAVE) != 0;
    const bool avx = (c & bit_AVX) != 0;
    // This test must come before ReadXcr0, because xgetbv raises an invalid-opcode fault unless
    // the operating system has enabled XSAVE.
    if (!osxsave || !avx)
        return SimdLevel::Baseline;
    const unsigned long long xcr0 = ReadXcr0();
    // XMM and YMM state, then opmask and both halves of ZMM.
    if ((xcr0 & 0x6) != 0x6)
        return SimdLevel::Baseline;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
        return SimdLevel::Baseline;
    if ((b & bit_AVX2) == 0)
        return SimdLevel::Baseline;
    // All three bits must be set; a processor with F but not BW or VL gets the AVX2 level.
    const unsigned avx512 = bit_AVX512F | bit_AVX512BW | bit_AVX512VL;
    if ((b & avx512) == avx512 && (xcr0 & 0xE0) == 0xE0)
        return SimdLevel::Avx512;
    return SimdLevel::Avx2;
}

std::atomic<int> g_limit{static_cast<int>(SimdLevel::Avx512)};
} // namespace

SimdLevel CpuFeatures::Processor()
{
    static const SimdLevel processor = Detect();
    return processor;
}

SimdLevel CpuFeatures::Detected()
{
    static const SimdLevel detected = CappedBy(Processor(), std::getenv("PANTELLO_CPU_LEVEL"));
    return detected;
}

SimdLevel CpuFeatures::CappedBy(SimdLevel processor, const char* setting)
{
    if (setting == nullptr)
        return processor;
    // The match is exact and case-sensitive, and it can lower the level but not raise it: "avx512"
    // on an AVX2 processor still gives Avx2.
    for (SimdLevel level : {SimdLevel::Baseline, SimdLevel::Avx2, SimdLevel::Avx512})
        if (std::strcmp(setting, Name(level)) == 0)
            return level < processor ? level : processor;
    return processor;
}

const char* CpuFeatures::Name(SimdLevel level)
{
    switch (level) {
    case SimdLevel::Avx512:
        return "avx512";
    case SimdLevel::Avx2:
        return "avx2";
    default:
        return "baseline";
    }
}

SimdLevel CpuFeatures::Level()
{
    const int detected = static_cast<int>(Detected());
    // Relaxed order is enough, since the limit is a lone number that publishes no other data.
    const int limit = g_limit.load(std::memory_order_relaxed);
    return static_cast<SimdLevel>(detected < limit ? detected : limit);
}

SimdLevel CpuFeatures::SetLimit(SimdLevel limit)
{
    return static_cast<SimdLevel>(g_limit.exchange(static_cast<int>(limit)));
}
