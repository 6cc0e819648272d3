// Stack blur and Gaussian blur of a full-HD 32-bit picture at radii 2, 10 and
// 50, and a lookup-table pass; megapixels per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/BenchmarkSupport.h"
#include "imaging/CGaussianRecBlur.h"
#include "imaging/CLUTfunc.h"
#include "imaging/GaussianBlur.h"

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The cast makes the whole product size_t; four channels give 8,294,400 bytes, one gives
// 2,073,600.
std::vector<BYTE> Picture(int channels)
{
    return NoiseBytes(static_cast<size_t>(kWidth) * kHeight * channels);
}

// Counts picture pixels, not bytes, so the rates of the 32-bit and the single-plane runs share one
// unit.
void CountPixels(benchmark::State& state)
{
    CountMegapixels(state, static_cast<int64_t>(kWidth) * kHeight);
}

void StackBlur32(benchmark::State& state)
{
    const std::vector<BYTE> source = Picture(4);
    std::vector<BYTE> pixels = source;
    const UINT radius = static_cast<UINT>(state.range(0));
    // The noise is copied back with the clock stopped, so every iteration blurs the same unblurred
    // picture and the copy stays out of the time.
    for (auto _ : state) {
        state.PauseTiming();
        pixels = source;
        state.ResumeTiming();
        CGaussianRecBlur().StackBlur32(pixels.data(), kWidth, kHeight, radius, radius);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

void StackBlurPlane(benchmark::State& state)
{
    std::vector<BYTE> plane = Picture(1);
    const UINT radius = static_cast<UINT>(state.range(0));
    // Unlike StackBlur32, nothing restores the plane here, so later iterations work on what the
    // earlier ones left in it.
    for (auto _ : state) {
        CGaussianRecBlur().StackBlurPlane(plane.data(), kWidth, kHeight, radius, radius);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

// The Gaussian blur works on 8-bit planes: a 32-bit picture is its four
// planes, so one iteration blurs four full-HD planes.
void GaussianBlur32(benchmark::State& state)
{
    // Picture runs once and the vector copies its result, so the four planes start out identical.
    std::vector<std::vector<BYTE>> planes(4, Picture(1));
    const double radius = static_cast<double>(state.range(0));
    const int downscale = static_cast<int>(state.range(1));
    for (auto _ : state) {
        for (auto& plane : planes) {
            // A new blur object is made for each plane, so its construction and setup are part of
            // the measured time.
            GaussianBlur blur;
            blur.m_nDownscale = downscale;
            blur.BlurPlane(plane.data(), kWidth, kHeight, radius, 0);
        }
        benchmark::ClobberMemory();
    }
    // Four planes still count as one picture of 2,073,600 pixels, which keeps the rate comparable
    // with StackBlur32.
    CountPixels(state);
}

void LookupTableBGRA(benchmark::State& state)
{
    std::vector<BYTE> pixels = Picture(4);
    CLUTfunc lut;
    // Set once before the loop, so the timed part is only the pass over the pixels.
    lut.SetBrightnessContrast(20, 30);
    for (auto _ : state) {
        lut.ApplyToBGRA(pixels.data(), kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

void ChannelTablesBGRA(benchmark::State& state)
{
    std::vector<BYTE> pixels = Picture(4);
    CLUTfunc lut;
    lut.SetChannelCurves(1.4, 0.8, 1.1);
    for (auto _ : state) {
        lut.ApplyChannelsToBGRA(pixels.data(), kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}
} // namespace

BENCHMARK(StackBlur32)->Arg(2)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(StackBlurPlane)->Arg(2)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
// Each pair is the radius, then the downscale; {50, 1} and {50, 4} differ only in the downscale.
BENCHMARK(GaussianBlur32)->Args({2, 1})->Args({10, 1})->Args({50, 1})->Args({50, 4})->Unit(benchmark::kMillisecond);
BENCHMARK(LookupTableBGRA)->Unit(benchmark::kMillisecond);
BENCHMARK(ChannelTablesBGRA)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
