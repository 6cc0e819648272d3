#pragma once
// What the benchmarks share: the noise pictures they work on and the
// megapixel rate they report.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdint>
#include <vector>

// count bytes of a fixed pseudo-random sequence, the same in every run.
inline std::vector<BYTE> NoiseBytes(size_t count)
{
    std::vector<BYTE> bytes(count);
    unsigned x = 12345;
    for (BYTE& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<BYTE>(x >> 24);
    }
    return bytes;
}

// Reports `pixels` a run as items and as the "MPix" rate.
inline void CountMegapixels(benchmark::State& state, int64_t pixels)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * pixels);
    const double megapixels = static_cast<double>(pixels) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MPix"] = benchmark::Counter(megapixels, benchmark::Counter::kIsRate);
}
