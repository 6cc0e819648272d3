// The canvas view's draw of a full-HD document of 200 objects in a full-HD
// view, in frames per second: a full redraw without an active object, a
// redraw with the topmost object active over the cached picture, and full
// redraws at 50 % and 200 %; the full redraw with shadow, bevel and gradient
// transparency on 50 of the objects. The document's own compositing of the
// same objects into one bitmap runs beside them as the peer. The full redraw
// also reports the memory the objects' kept pictures take beside the sum of
// their box areas at 4 bytes a pixel.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchmarks/BenchmarkSupport.h"
#include "benchmarks/CanvasWindow.h"
#include "benchmarks/SceneDescription.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kObjects = 200;

void FillDocument(CZelkoraDoc& doc, bool heavy)
{
    doc.CanvasWidth = kWidth;
    doc.CanvasHeight = kHeight;
    doc.BackgroundColor = RGB(255, 255, 255);
    NoiseSequence noise;
    for (int i = 0; i < kObjects; ++i) {
        CDrawObject* object = AddNoiseShape(doc, noise, i, CSize(300, 240), CSize(kWidth, kHeight));
        if (i % 4 == 1)
            object->GlobalOpacity = 80 + noise.Next(150);
        if (heavy && i % 4 == 2) {
            object->DropType = EFF_NORMALDROP;
            object->BevelType = SMOOTH;
            object->BevelWidth = 10;
            object->TransparencyValue = 160;
            object->TranspType = L"Linear.tmb";
        }
        object->Render(0, nullptr, 0);
    }
}

// A document with its view in a full-HD window.
class Canvas
{
public:
    explicit Canvas(bool heavy = false)
    {
        m_doc.m_bAutoDelete = FALSE;
        FillDocument(m_doc, heavy);
        SceneDescription(m_doc, 0, 0).WriteIfAsked("canvas.scene");
        m_window.Open(m_doc, kWidth, kHeight);
    }

    void Zoom(int percent) { m_window.View().ZoomPercent(percent); }
    void SetActive(CDrawObject* object) { m_window.View().m_activeObject = object; }
    CDrawObject* Topmost() { return m_doc.Objects.GetTail(); }
    void Draw() { m_window.Draw(); }

    CZelkoraDoc& Document() { return m_doc; }

private:
    CZelkoraDoc m_doc;
    CanvasWindow m_window;
};

// Bytes of the pictures the objects keep, and of their boxes at 4 bytes a pixel.
void CountKeptPictures(benchmark::State& state, CZelkoraDoc& doc)
{
    double pictures[2] = {};
    double masks = 0;
    double boxes = 0;
    for (POSITION pos = doc.Objects.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = doc.Objects.GetNext(pos);
        const CDIBSection* kept[2] = {&object->WorkImage, &object->ShadowImage};
        for (int i = 0; i < 2; ++i)
            if (!kept[i]->IsEmpty())
                pictures[i] += 4.0 * kept[i]->m_nWidth * kept[i]->m_nHeight;
        masks += static_cast<double>(object->ShapeMaskKept.KeptBytes());
        const CRect outer = object->GetOuterRect();
        boxes += 4.0 * outer.Width() * outer.Height();
    }
    state.counters["KeptMB"] = (pictures[0] + pictures[1] + masks) / 1e6;
    state.counters["BoxesMB"] = boxes / 1e6;
    // Where the kept bytes go: work pictures, shadows, shape masks.
    state.counters["WorkMB"] = pictures[0] / 1e6;
    state.counters["ShadowMB"] = pictures[1] / 1e6;
    state.counters["MaskMB"] = masks / 1e6;
}

void BM_CanvasFullRedraw(benchmark::State& state)
{
    Canvas canvas;
    for (auto _ : state)
        canvas.Draw();
    CountFrames(state);
    CountKeptPictures(state, canvas.Document());
}

void BM_CanvasHeavyEffectsRedraw(benchmark::State& state)
{
    Canvas canvas(true);
    for (auto _ : state)
        canvas.Draw();
    CountFrames(state);
}

void BM_CanvasCachedActive(benchmark::State& state)
{
    Canvas canvas;
    canvas.SetActive(canvas.Topmost());
    canvas.Draw();
    for (auto _ : state)
        canvas.Draw();
    CountFrames(state);
}

void BM_CanvasZoomedRedraw(benchmark::State& state)
{
    Canvas canvas;
    canvas.Zoom(static_cast<int>(state.range(0)));
    for (auto _ : state)
        canvas.Draw();
    CountFrames(state);
}

void BM_DocumentCompositePeer(benchmark::State& state)
{
    Canvas canvas;
    CZelkoraDoc& doc = canvas.Document();
    CDIBSection target;
    target.m_bUsePageFile = FALSE;
    for (auto _ : state) {
        doc.RenderDocument(target, FALSE, doc.BackgroundColor, nullptr, FALSE, FALSE, FALSE);
        benchmark::DoNotOptimize(target.GetBits());
    }
    CountFrames(state);
}

} // namespace

BENCHMARK(BM_CanvasFullRedraw)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasHeavyEffectsRedraw)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasCachedActive)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasZoomedRedraw)->Arg(50)->Arg(200)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentCompositePeer)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
