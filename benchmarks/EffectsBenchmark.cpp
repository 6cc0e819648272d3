// The bitmap effects on a full-HD 32-bit picture: Gaussian blur at radii 1,
// 5 and 10 and sharpen, one filter of each family of the filter factory, and
// brightness and contrast; megapixels per second. benchmarks/effects-peers
// times the same work in libvips and ImageMagick.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/BenchmarkSupport.h"
#include "effects/CFilterFactory.h"
#include "effects/CGaussianBlurDlg.h"
#include "imaging/CLUTfunc.h"

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::vector<BYTE> Picture()
{
    return NoiseBytes(static_cast<size_t>(kWidth) * kHeight * 4);
}

void CountPixels(benchmark::State& state)
{
    CountMegapixels(state, static_cast<int64_t>(kWidth) * kHeight);
}

// Each run starts from the untouched backup, as the dialog does.
void Gaussian(benchmark::State& state)
{
    const std::vector<BYTE> backup = Picture();
    std::vector<BYTE> pixels = backup;
    const int mode = static_cast<int>(state.range(0));
    const double radius = static_cast<double>(state.range(1));
    for (auto _ : state) {
        CGaussianBlurDlg::ApplyGaussian(mode, backup.data(), pixels.data(), kWidth, kHeight, radius, 1.0, 0);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

void FilterFactory(benchmark::State& state)
{
    std::vector<BYTE> pixels = Picture();
    CFilterFactory factory;
    factory.SetImage(pixels.data(), kWidth, kHeight);
    factory.SelectFilter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        factory.Apply();
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

void BrightnessContrast(benchmark::State& state)
{
    const std::vector<BYTE> backup = Picture();
    std::vector<BYTE> pixels = backup;
    CLUTfunc lut;
    lut.SetBrightnessContrast(30, 40);
    for (auto _ : state) {
        pixels = backup;
        lut.ApplyToBGRA(pixels.data(), kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}

} // namespace

// Mode 0 blurs, mode 1 sharpens; the second argument is the radius.
BENCHMARK(Gaussian)->Args({0, 1})->Args({0, 5})->Args({0, 10})->Args({1, 1})->Unit(benchmark::kMillisecond);
// Color - Boost, Effect - Oil Emboss, Art - Neon Art, Special - Mosaic Soft.
BENCHMARK(FilterFactory)->Arg(0)->Arg(11)->Arg(20)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(BrightnessContrast)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
