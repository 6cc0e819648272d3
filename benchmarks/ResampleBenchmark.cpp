// The two-pass resampler on a full-HD picture, 24 and 32 bits, every filter,
// shrinking to half size and enlarging by 1.5; megapixels of source per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/BenchmarkSupport.h"
#include "imaging/C2PassScale.h"

namespace {
// The source size every run starts from. Both sides are even, so Down's half (960 x 540) and Up's
// three halves (2880 x 1620) come out whole and keep the aspect ratio.
constexpr UINT kWidth = 1920;
constexpr UINT kHeight = 1080;

std::vector<BYTE> Picture(int channels)
{
    // The cast comes first so that the whole product is formed in size_t; at 3 channels it is
    // 6,220,800 bytes, rows packed without padding.
    return NoiseBytes(static_cast<size_t>(kWidth) * kHeight * channels);
}

template <class Filter, class Data>
void Resample(benchmark::State& state, UINT dstWidth, UINT dstHeight)
{
    const std::vector<BYTE> src = Picture(Data::kChannels);
    // Both buffers are made before the loop, so filling and allocating them is not timed.
    std::vector<BYTE> dst(static_cast<size_t>(dstWidth) * dstHeight * Data::kChannels);
    for (auto _ : state) {
        // A new scaler each iteration, so its construction and destruction count in the time.
        C2PassScale<Filter, Data> scaler;
        benchmark::DoNotOptimize(scaler.Scale(src.data(), kWidth, kHeight, dst.data(), dstWidth, dstHeight));
        // Makes the compiler treat the pixels written to dst as read, so the stores cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
    CountMegapixels(state, static_cast<int64_t>(kWidth) * kHeight);
}

template <class Filter, class Data>
void Down(benchmark::State& state)
{
    Resample<Filter, Data>(state, kWidth / 2, kHeight / 2);
}

template <class Filter, class Data>
void Up(benchmark::State& state)
{
    // Multiplying first matters in integer arithmetic: 1920 * 3 / 2 is 2880, while 3 / 2 alone
    // would be 1.
    Resample<Filter, Data>(state, kWidth * 3 / 2, kHeight * 3 / 2);
}

} // namespace

// A new filter needs a line in each of the four groups below, Down and Up for both pixel types.
BENCHMARK(Down<CBoxFilter, CDataRGB_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Down<CBilinearFilter, CDataRGB_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Down<CHammingFilter, CDataRGB_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Down<CBlackmanFilter, CDataRGB_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Down<CBoxFilter, CDataRGBA_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Down<CBilinearFilter, CDataRGBA_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Down<CHammingFilter, CDataRGBA_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Down<CBlackmanFilter, CDataRGBA_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Up<CBoxFilter, CDataRGB_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Up<CBilinearFilter, CDataRGB_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Up<CHammingFilter, CDataRGB_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Up<CBlackmanFilter, CDataRGB_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Up<CBoxFilter, CDataRGBA_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Up<CBilinearFilter, CDataRGBA_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Up<CHammingFilter, CDataRGBA_UBYTE>)->Unit(benchmark::kMillisecond);
BENCHMARK(Up<CBlackmanFilter, CDataRGBA_UBYTE>)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
