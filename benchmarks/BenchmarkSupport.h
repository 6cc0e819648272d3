#pragma once
// What the benchmarks share: the noise they work on and the megapixel and
// frame rates they report.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/CpuFeatures.h"

// The context every run prints names the kernels' instruction-set level
// (PANTELLO_CPU_LEVEL caps it) beside the processor's.
inline const bool g_simdLevelInContext = [] {
    benchmark::AddCustomContext("simd_level", std::string(CpuFeatures::Name(CpuFeatures::Level())) + " (processor " +
                                                  CpuFeatures::Name(CpuFeatures::Processor()) + ")");
    return true;
}();

// A fixed pseudo-random sequence, the same in every run, so that every run
// measures the same work.
class NoiseSequence
{
public:
    unsigned Next()
    {
        m_x = m_x * 1664525u + 1013904223u;
        return m_x;
    }
    // A number from 0 to range - 1.
    int Next(unsigned range) { return static_cast<int>((Next() >> 8) % range); }

private:
    unsigned m_x = 12345;
};

// count bytes of the noise sequence.
inline std::vector<BYTE> NoiseBytes(size_t count)
{
    std::vector<BYTE> bytes(count);
    NoiseSequence noise;
    for (BYTE& b : bytes)
        b = static_cast<BYTE>(noise.Next() >> 24);
    return bytes;
}

// Reports `pixels` a run as items and as the "MPix" rate.
inline void CountMegapixels(benchmark::State& state, int64_t pixels)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * pixels);
    const double megapixels = static_cast<double>(pixels) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MPix"] = benchmark::Counter(megapixels, benchmark::Counter::kIsRate);
}

// Reports the runs as the "FPS" rate.
inline void CountFrames(benchmark::State& state)
{
    state.counters["FPS"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
