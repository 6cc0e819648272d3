// Compositing a full-HD document of 50 objects (rectangles and ellipses,
// some with drop shadows, some see-through, a few in other mixing modes)
// into one bitmap, in frames per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchmarks/BenchmarkSupport.h"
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
    NoiseSequence noise;
    // The index decides shape and effects while the noise gives sizes, places and colours. The
    // effects overlap: object 9 gets the shadow, an opacity and the multiply mode together.
    for (int i = 0; i < kObjects; ++i) {
        auto object = std::make_unique<CDrawObject>();
        object->Type = OBJ_BEZIER;
        if (i % 2 == 0)
            object->Outline.MakeEllipse();
        else
            object->Outline.MakeRectangle();
        // Widths run from 120 to 479 and heights from 120 to 419, so the ranges left for the
        // position below stay positive and left plus width is at most 1919.
        const int width = 120 + noise.Next(360);
        const int height = 120 + noise.Next(300);
        object->Box.SetOuter(noise.Next(kWidth - width), noise.Next(kHeight - height), width, height,
                             object->GetOutlineMargin());
        object->FillColor = RGB(noise.Next(256), noise.Next(256), noise.Next(256));
        if (i % 3 == 0)
            object->DropType = EFF_NORMALDROP;
        // The opacity lies between 80 and 229. Only these objects draw this extra number, so
        // changing the condition shifts the noise for all objects after them.
        if (i % 4 == 1)
            object->GlobalOpacity = 80 + noise.Next(150);
        if (i % 7 == 2)
            object->MixingMode = MODE_MULTIPLY;
        object->SetSize(width, height);
        // release() hands the raw pointer to the list; until then the unique_ptr would free the
        // object if a step above threw.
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
    CountFrames(state);
}

} // namespace

BENCHMARK(BM_DocumentComposite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
