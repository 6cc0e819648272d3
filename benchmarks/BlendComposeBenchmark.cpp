// Compositing a full-HD bitmap onto another, in megapixels per second.
#include <benchmark/benchmark.h>

#include "imaging/BlendMode.h"
#include "imaging/CDIBSection.h"

namespace {
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Varied colours and alphas (a quarter transparent, a quarter opaque, the
// rest partial), so every branch of the alpha step runs.
void Fill(CDIBSection& bmp, unsigned seed)
{
    bmp.m_bUsePageFile = FALSE;
    bmp.Create(kWidth, kHeight);
    BYTE* p = bmp.GetBits();
    // The seed alone decides the picture, since x runs through a fixed recurrence that wraps at 32
    // bits; Compose passes 1 and 2 to get two different ones.
    unsigned x = seed;
    for (int i = 0; i < kWidth * kHeight; ++i, p += 4) {
        x = x * 1664525u + 1013904223u;
        p[0] = static_cast<BYTE>(x >> 8);
        p[1] = static_cast<BYTE>(x >> 16);
        p[2] = static_cast<BYTE>(x >> 24);
        // Bits 4 and 5 pick the alpha class: 0 is transparent, 1 opaque, and both 2 and 3 fall to
        // the partial case, which so gets half the pixels.
        switch ((x >> 4) & 3) {
        case 0:
            p[3] = 0;
            break;
        case 1:
            p[3] = 255;
            break;
        default:
            // The remainder is at most 253, so the alpha stays within 1 to 254 and never repeats
            // the two cases above.
            p[3] = static_cast<BYTE>(1 + (x >> 5) % 254);
            break;
        }
    }
}

void Compose(benchmark::State& state, bool fast)
{
    const int mode = static_cast<int>(state.range(0));
    CDIBSection source, target;
    Fill(source, 1);
    Fill(target, 2);
    // The target is not refilled between iterations, so each one composes onto the result of the
    // one before.
    for (auto _ : state) {
        if (fast)
            target.ComposeFastFrom(&source, 0, 0, mode);
        else
            target.ComposeFrom(&source, 0, 0, mode);
        benchmark::DoNotOptimize(target.GetBits());
    }
    // One iteration counts 1920 x 1080 = 2,073,600 pixels, about 2.07 megapixels.
    const double pixels = static_cast<double>(kWidth) * kHeight;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels));
    state.counters["MPix/s"] =
        benchmark::Counter(pixels / 1e6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ComposeFrom(benchmark::State& state)
{
    Compose(state, false);
}
void BM_ComposeFastFrom(benchmark::State& state)
{
    Compose(state, true);
}
} // namespace

BENCHMARK(BM_ComposeFrom)->Arg(BLEND_NORMAL)->Arg(BLEND_MULTIPLY)->Arg(BLEND_COLORIZE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFastFrom)
    ->Arg(BLEND_NORMAL)
    ->Arg(BLEND_MULTIPLY)
    ->Arg(BLEND_COLORIZE)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
