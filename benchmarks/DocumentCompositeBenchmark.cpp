// Compositing a full-HD document of 50 objects (rectangles and ellipses,
// some with drop shadows, some see-through, a few in other mixing modes)
// into one bitmap, in frames per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kObjects = 50;

void FillDocument(CZelkoraDoc& doc)
{
    doc.CanvasWidth = kWidth;
    doc.CanvasHeight = kHeight;
    doc.BackgroundColor = RGB(255, 255, 255);
    unsigned x = 12345;
    auto next = [&x](unsigned range) {
        x = x * 1664525u + 1013904223u;
        return static_cast<int>((x >> 8) % range);
    };
    for (int i = 0; i < kObjects; ++i) {
        auto object = std::make_unique<CDrawObject>();
        object->Type = OBJ_BEZIER;
        if (i % 2 == 0)
            object->Outline.MakeEllipse();
        else
            object->Outline.MakeRectangle();
        const int width = 120 + next(360);
        const int height = 120 + next(300);
        object->Box.SetOuter(next(kWidth - width), next(kHeight - height), width, height,
                             object->GetOutlineMargin());
        object->FillColor = RGB(next(256), next(256), next(256));
        if (i % 3 == 0)
            object->DropType = EFF_NORMALDROP;
        if (i % 4 == 1)
            object->GlobalOpacity = 80 + next(150);
        if (i % 7 == 2)
            object->MixingMode = MODE_MULTIPLY;
        object->SetSize(width, height);
        doc.Objects.AddTail(object.release());
    }
}

void BM_DocumentComposite(benchmark::State& state)
{
    CZelkoraDoc doc;
    FillDocument(doc);
    CDIBSection target;
    target.m_bUsePageFile = FALSE;
    for (auto _ : state) {
        doc.RenderDocument(target, FALSE, doc.BackgroundColor, nullptr, FALSE, FALSE, FALSE);
        benchmark::DoNotOptimize(target.GetBits());
    }
    state.counters["FPS"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_DocumentComposite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
