// Large bitmap objects: the canvas draw of a group of eight 2000 x 2000
// bitmap layers at zooms up to 1,168 % (with the off-screen picture's size),
// the render of one layer plain and skewed, one skew of a layer at 1,000 %
// with its render and redraw, an undo over the layers, and the process memory after 100 edits of a
// 2000 x 2000 bitmap object with undo snapshots, with the undo memory bound
// off (0) or at its default.
#include <benchmark/benchmark.h>
#include <psapi.h>

#include <memory>

#include "benchmarks/BenchmarkSupport.h"
#include "benchmarks/CanvasWindow.h"
#include "document/CZelkoraDoc.h"
#include "document/UndoKind.h"
#include "objects/CDrawObject.h"

namespace {

constexpr int kSide = 2000;
constexpr int kLayers = 8;

double CommittedMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return static_cast<double>(counters.PagefileUsage) / (1 << 20);
}

// A bitmap object over the whole canvas whose pixels are noise, one colour
// of it opaque: a layer as Separate to Colors leaves it.
CDrawObject* AddLayer(CZelkoraDoc& doc, NoiseSequence& noise, int layer)
{
    CDrawObject* object = doc.AppendNewObject();
    object->Image.Create(kSide, kSide);
    BYTE* bits = object->Image.GetBits();
    for (size_t i = 0; i < static_cast<size_t>(kSide) * kSide; ++i) {
        const unsigned value = noise.Next();
        bits[i * 4 + 0] = static_cast<BYTE>(value);
        bits[i * 4 + 1] = static_cast<BYTE>(value >> 8);
        bits[i * 4 + 2] = static_cast<BYTE>(value >> 16);
        bits[i * 4 + 3] = (value >> 24) % kLayers == static_cast<unsigned>(layer) ? 255 : 0;
    }
    object->InitAsBitmap(POINT{0, 0});
    object->Render(0, nullptr, 0);
    return object;
}

class LayeredCanvas
{
public:
    LayeredCanvas()
    {
        m_doc.m_bAutoDelete = FALSE;
        m_doc.CanvasWidth = kSide;
        m_doc.CanvasHeight = kSide;
        NoiseSequence noise;
        for (int layer = 0; layer < kLayers; ++layer)
            AddLayer(m_doc, noise, layer);
        m_window.Open(m_doc, 1280, 800);
    }

    CZelkoraDoc& Document() { return m_doc; }
    BenchCanvasView& View() { return m_window.View(); }
    void Draw() { m_window.Draw(); }

private:
    CZelkoraDoc m_doc;
    CanvasWindow m_window;
};

void BM_ZoomedDraw(benchmark::State& state)
{
    LayeredCanvas canvas;
    BenchCanvasView& view = canvas.View();
    view.ZoomPercent(static_cast<int>(state.range(0)));
    // Scrolled to the middle of the canvas.
    view.ScrollToPosition(CPoint(kSide / 2, kSide / 2));
    for (auto _ : state)
        canvas.Draw();
    CountFrames(state);
    state.counters["PictureKPix"] = static_cast<double>(view.m_drawPictureSize.cx) * view.m_drawPictureSize.cy / 1000.0;
}
BENCHMARK(BM_ZoomedDraw)->Arg(100)->Arg(400)->Arg(1000)->Arg(1168)->Unit(benchmark::kMillisecond);

void BM_RenderLayer(benchmark::State& state)
{
    CZelkoraDoc doc;
    doc.m_bAutoDelete = FALSE;
    NoiseSequence noise;
    CDrawObject* layer = AddLayer(doc, noise, 0);
    if (state.range(0) != 0) {
        layer->SkewByHandles(40, 0, -40, 0);
        layer->Render(0, nullptr, 0);
    }
    for (auto _ : state)
        layer->Render(0, nullptr, 0);
}
BENCHMARK(BM_RenderLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A fresh 64 MB block touched once a page: under Wine every first touch of a
// page is slow, which is what large pictures made anew on every render cost.
void BM_FreshBlock(benchmark::State& state)
{
    constexpr size_t kBytes = size_t{64} << 20;
    for (auto _ : state) {
        std::unique_ptr<BYTE[]> block(new BYTE[kBytes]);
        for (size_t i = 0; i < kBytes; i += 4096)
            block[i] = 1;
        benchmark::DoNotOptimize(block.get());
    }
}
BENCHMARK(BM_FreshBlock)->Unit(benchmark::kMillisecond);

// What releasing a skew drag does: the skew, the layer rendered again and the window redrawn.
void BM_SkewAtZoom(benchmark::State& state)
{
    LayeredCanvas canvas;
    BenchCanvasView& view = canvas.View();
    view.ZoomPercent(1000);
    view.ScrollToPosition(CPoint(kSide / 2, kSide / 2));
    CDrawObject* layer = canvas.Document().Objects.GetTail();
    view.m_activeObject = layer;
    int shift = 1;
    for (auto _ : state) {
        layer->SkewByHandles(shift, 0, -shift, 0);
        layer->Render(0, nullptr, 0);
        canvas.Draw();
        shift = -shift;
    }
    CountFrames(state);
}
BENCHMARK(BM_SkewAtZoom)->Unit(benchmark::kMillisecond);

// Undo of a move of one layer: the snapshot before it restored.
void BM_UndoLayers(benchmark::State& state)
{
    LayeredCanvas canvas;
    CZelkoraDoc& doc = canvas.Document();
    doc.SaveUndoState(kUndoObjects);
    for (auto _ : state) {
        state.PauseTiming();
        doc.Objects.GetTail()->Box.Offset(1, 0);
        doc.SaveUndoState(kUndoObjects);
        state.ResumeTiming();
        doc.Undo();
    }
}
BENCHMARK(BM_UndoLayers)->Unit(benchmark::kMillisecond);

// Arguments: undo depth, and 1 to keep the undo memory bound of the settings
// (0 takes it off).
void BM_BitmapEditsMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const double before = CommittedMegabytes();
        auto doc = std::make_unique<CZelkoraDoc>();
        doc->m_bAutoDelete = FALSE;
        doc->CanvasWidth = kSide;
        doc->CanvasHeight = kSide;
        doc->UndoDepth = static_cast<int>(state.range(0));
        if (state.range(1) == 0)
            doc->UndoMemoryLimit = 0;
        NoiseSequence noise;
        CDrawObject* object = AddLayer(*doc, noise, 0);
        doc->SaveUndoState(kUndoObjects);
        for (int edit = 0; edit < 100; ++edit) {
            // One row of the picture painted, as a bitmap tool would.
            BYTE* row = object->Image.GetBits() + static_cast<size_t>(edit) * kSide * 4;
            for (int x = 0; x < kSide; ++x)
                row[x * 4 + 3] = 255;
            doc->SaveUndoState(kUndoObjects);
        }
        state.counters["ProcessMB"] = CommittedMegabytes();
        state.counters["GrowthMB"] = CommittedMegabytes() - before;
        state.counters["UndoMB"] = static_cast<double>(doc->UndoMemoryBytes()) / (1 << 20);
        state.counters["Snapshots"] = static_cast<double>(doc->UndoList.GetCount());
    }
}
BENCHMARK(BM_BitmapEditsMemory)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({30, 0})
    ->Args({30, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
