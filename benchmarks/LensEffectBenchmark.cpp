// The lens effect of a 400 x 400 object over an 800 x 600 background, as the
// canvas runs it on every composite; renders per second for the magnifier,
// the ripple, the defocus blur and the haze.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/BenchmarkSupport.h"
#include "objects/CDrawObject.h"

namespace {
constexpr int kSide = 400;
constexpr int kBackgroundWidth = 800;
constexpr int kBackgroundHeight = 600;

std::vector<BYTE> Background()
{
    return NoiseBytes(static_cast<size_t>(kBackgroundWidth) * kBackgroundHeight * 4);
}

void LensRender(benchmark::State& state)
{
    const std::vector<BYTE> background = Background();
    CDrawObject lens;
    lens.Box.SetOuter(200, 100, kSide, kSide, 0);
    lens.WorkImage.Create(kSide, kSide);
    lens.WorkImage.FillOpaque(RGB(200, 120, 40));
    lens.DropType = static_cast<int>(state.range(0));
    lens.DropOffset = 15;
    lens.DropWidthExact = 3;
    lens.DropIntensity = 200;
    CDIBSection target;
    target.CopyFrom(&lens.WorkImage);
    for (auto _ : state) {
        lens.ApplyLensEffect(target, background.data(), kBackgroundWidth, kBackgroundHeight, 200, 100, 200, 100,
                             kBackgroundWidth, kBackgroundHeight, RGB(255, 255, 255), false, false, false);
        benchmark::ClobberMemory();
    }
    state.counters["renders"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(LensRender)->Arg(EFF_MAGNIF)->Arg(EFF_RIPPLE)->Arg(EFF_DEFOCUS)->Arg(EFF_HAZE)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
