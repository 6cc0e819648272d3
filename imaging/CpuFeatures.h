#pragma once

// Instruction-set levels the imaging kernels choose from at run time. The
// program is built for x86-64-v2 (SSE4.2 and POPCNT, which every Windows 11
// processor has); wider kernels are compiled separately and picked here,
// since MinGW-w64 has no ifunc.
enum class SimdLevel {
    Baseline = 0,
    Avx2 = 1, // AVX2 with the operating system saving YMM state
    Avx512 = 2 // AVX-512 F, BW and VL with ZMM state saved
};

class CpuFeatures
{
public:
    // The level kernels use: what the processor offers, capped by the limit.
    static SimdLevel Level();
    // What the processor offers, capped by the environment variable
    // PANTELLO_CPU_LEVEL ("baseline", "avx2" or "avx512", read once), so that
    // every level can be measured on a machine with a wider one.
    static SimdLevel Detected();
    // What the processor offers.
    static SimdLevel Processor();
    // The processor's level under the variable's text (null when unset); a
    // text naming no level leaves it.
    static SimdLevel CappedBy(SimdLevel processor, const char* setting);
    // "baseline", "avx2" or "avx512".
    static const char* Name(SimdLevel level);
    // Caps the level (tests run every kernel at each level); returns the old cap.
    static SimdLevel SetLimit(SimdLevel limit);

    // The one of a kernel's three forms that Level() picks.
    template <class T>
    static const T& Pick(const T& baseline, const T& avx2, const T& avx512)
    {
        switch (Level()) {
        case SimdLevel::Avx512:
            return avx512;
        case SimdLevel::Avx2:
            return avx2;
        default:
            return baseline;
        }
    }
};
