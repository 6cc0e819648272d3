// The liquify canvas on a full-HD picture: redrawing the display picture
// through a displacement field that moves every pixel (megapixels per
// second), and brush dabs of radius 30 and 150 (dabs per second).
// benchmarks/effects-peers times libvips's mapim on the same sampling.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/BenchmarkSupport.h"
#include "effects/CLiquifyWnd.h"
#include "objects/CDrawObject.h"

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void RenderAll(benchmark::State& state)
{
    const std::vector<BYTE> pixels = NoiseBytes(static_cast<size_t>(kWidth) * kHeight * 4);
    // Fractional moves everywhere: every pixel is sampled bilinearly.
    std::vector<LiquifyEntry> map(static_cast<size_t>(kWidth) * kHeight, LiquifyEntry{0.5f, 0.25f});
    CLiquifyWnd canvas;
    canvas.LoadBitmapPicture(pixels.data(), kWidth, kHeight, map.data());
    for (auto _ : state) {
        canvas.RenderAll();
        benchmark::ClobberMemory();
    }
    CountMegapixels(state, static_cast<int64_t>(kWidth) * kHeight);
}

// Push dabs walking across the picture, as a stroke does.
void Dabs(benchmark::State& state)
{
    const std::vector<BYTE> pixels = NoiseBytes(static_cast<size_t>(kWidth) * kHeight * 4);
    CLiquifyWnd canvas;
    canvas.LoadBitmapPicture(pixels.data(), kWidth, kHeight, nullptr);
    const int radius = static_cast<int>(state.range(0));
    canvas.SetBrushSize(radius);
    canvas.SetBrushStrength(0.9);
    int x = radius;
    for (auto _ : state) {
        canvas.ApplyDab(x, kHeight / 2, -3.0, -1.0);
        x = x + radius / 2 < kWidth - radius ? x + radius / 2 : radius;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

} // namespace

BENCHMARK(RenderAll)->Unit(benchmark::kMillisecond);
BENCHMARK(Dabs)->Arg(30)->Arg(150)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
