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
    static SimdLevel Detected();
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
