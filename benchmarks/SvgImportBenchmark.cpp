// An 800 x 800 SVG drawing of 20 large filled blobs (closed paths of 16
// cubic segments, 400 to 970 pixels wide, fill-opacity 0.6) imported into a
// document of its size, in milliseconds a drawing: the canvas view's
// Import SVG to Paths (the paths read, every object's picture made, the
// objects grouped, the canvas drawn), and the shape reader's import. The
// argument gives each blob's paint as presentation attributes (0: fill="..."
// fill-opacity="0.6") or as a style attribute (1).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "benchmarks/BenchmarkSupport.h"
#include "benchmarks/CanvasWindow.h"
#include "commands/CCanvasCommands.h"
#include "core/CUserPrompt.h"
#include "document/CVectorImportHost.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CSVGPathImporter.h"
#include "fileio/CVectorFileReader.h"

namespace {

constexpr int kSide = 800;
constexpr int kBlobs = 20;
constexpr int kSegments = 16;

CString BlobsSvg()
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    return CString(temp) + L"pantello-bench-blobs.svg";
}

// Each blob's radius wobbles around the circle; the control points lie on
// the tangents, a third of a segment away, so the outline is smooth.
void WriteBlobsSvg(const CString& path, bool styled)
{
    constexpr double kPi = 3.14159265358979;
    NoiseSequence noise;
    CStringA text;
    text.Format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" "
        "height=\"%d\" viewBox=\"0 0 %d %d\">\n",
        kSide, kSide, kSide, kSide);
    for (int b = 0; b < kBlobs; ++b) {
        const double width = 400 + 570.0 * b / (kBlobs - 1);
        const double cx = 150 + noise.Next(500), cy = 150 + noise.Next(500);
        double x[kSegments], y[kSegments], tx[kSegments], ty[kSegments];
        for (int i = 0; i < kSegments; ++i) {
            const double a = 2 * kPi * i / kSegments;
            const double r = width / 2 * (0.8 + 0.2 * noise.Next(100) / 100.0);
            x[i] = cx + r * std::cos(a);
            y[i] = cy + r * std::sin(a);
            const double step = 2 * kPi * r / kSegments / 3;
            tx[i] = -std::sin(a) * step;
            ty[i] = std::cos(a) * step;
        }
        CStringA d, segment;
        d.Format("M %.2f %.2f", x[0], y[0]);
        for (int i = 0; i < kSegments; ++i) {
            const int j = (i + 1) % kSegments;
            segment.Format(" C %.2f %.2f %.2f %.2f %.2f %.2f", x[i] + tx[i], y[i] + ty[i], x[j] - tx[j], y[j] - ty[j],
                           x[j], y[j]);
            d += segment;
        }
        CStringA element;
        const char* format = styled ? "<path d=\"%s Z\" style=\"fill:#%02x%02x%02x;fill-opacity:0.6\"/>\n"
                                    : "<path d=\"%s Z\" fill=\"#%02x%02x%02x\" fill-opacity=\"0.6\"/>\n";
        element.Format(format, d.GetString(), noise.Next(256), noise.Next(256), noise.Next(256));
        text += element;
    }
    text += "</svg>\n";
    FILE* file = _wfopen(path, L"wb");
    if (file != nullptr) {
        fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), file);
        fclose(file);
    }
}

// The program's readers, as its entry installs them.
class ReadersHost final : public CVectorImportHost
{
public:
    HostAnswer AskMetafileImport(CWnd*, int&, int&, int&) override { return HostAnswer::Cancelled; }
    int ReadMetafileObjects(CZelkoraDoc&, CWnd*, const CString&, int, int, bool, CObList&) override { return -1; }
    int ReadSvgObjects(CZelkoraDoc& document, CWnd* parent, const CString& path, int width, int packageSize,
                       bool packageAll, CObList& made) override
    {
        return CVectorFileReader::ImportSvg(&document, parent, path, width, packageSize, packageAll, made);
    }
    void ReadSvgPaths(CZelkoraDoc& document, const CString& path, CObList& made) override
    {
        CSVGPathImporter importer;
        importer.m_document = &document;
        importer.Import(path);
        made.AddTail(&importer.m_created);
    }
    bool OpenMetafile(CZelkoraDoc&, const CString&, int&) override { return false; }
};

// The canvas commands, for the import's Group.
class CommandsHost final : public CCanvasCommandHost
{
public:
    const CanvasCommandRow* FindCanvasCommand(UINT id) override { return CCanvasCommands::Find(id); }
};

class QuietPrompt final : public CUserPrompt
{
public:
    int ShowMessage(const CString&, UINT) override { return IDOK; }
};

// A fresh 800 x 800 document in its canvas view, the readers installed.
class ImportCanvas
{
public:
    ImportCanvas()
    {
        m_previousHost = CVectorImportHost::Install(&m_host);
        m_previousPrompt = CUserPrompt::Install(&m_prompt);
        m_previousCommands = CCanvasCommandHost::Install(&m_commands);
        m_doc.m_bAutoDelete = FALSE;
        m_doc.CanvasWidth = kSide;
        m_doc.CanvasHeight = kSide;
        m_doc.BackgroundColor = RGB(255, 255, 255);
        m_window.Open(m_doc, kSide, kSide);
    }
    ~ImportCanvas()
    {
        CCanvasCommandHost::Install(m_previousCommands);
        CUserPrompt::Install(m_previousPrompt);
        CVectorImportHost::Install(m_previousHost);
    }

    CZelkoraDoc& Document() { return m_doc; }
    BenchCanvasView& View() { return m_window.View(); }
    void Draw() { m_window.Draw(); }

private:
    ReadersHost m_host;
    QuietPrompt m_prompt;
    CommandsHost m_commands;
    CCanvasCommandHost* m_previousCommands = nullptr;
    CVectorImportHost* m_previousHost = nullptr;
    CUserPrompt* m_previousPrompt = nullptr;
    CZelkoraDoc m_doc;
    CanvasWindow m_window;
};

int ObjectCount(CZelkoraDoc& doc)
{
    return static_cast<int>(doc.Objects.GetCount());
}

// File > Import of an .svg file and Import SVG to Paths both come here.
void BM_ImportSvgToPaths(benchmark::State& state)
{
    const CString path = BlobsSvg();
    WriteBlobsSvg(path, state.range(0) != 0);
    int objects = 0, groups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = std::make_unique<ImportCanvas>();
        state.ResumeTiming();
        canvas->View().ImportSVGPaths(path);
        canvas->Draw();
        objects = ObjectCount(canvas->Document());
        groups = static_cast<int>(canvas->Document().Groups.GetCount());
        state.PauseTiming();
        canvas.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    state.counters["groups"] = groups;
}

// The paths read and their pictures made, without the grouping and the canvas.
void BM_SvgPathImporterOnly(benchmark::State& state)
{
    const CString path = BlobsSvg();
    WriteBlobsSvg(path, state.range(0) != 0);
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = std::make_unique<ImportCanvas>();
        state.ResumeTiming();
        CSVGPathImporter importer;
        importer.m_document = &canvas->Document();
        importer.Import(path);
        objects = static_cast<int>(importer.m_created.GetCount());
        state.PauseTiming();
        canvas.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

// The shape reader, loose objects the canvas's width, then the canvas drawn.
void BM_ShapeReaderImport(benchmark::State& state)
{
    const CString path = BlobsSvg();
    WriteBlobsSvg(path, state.range(0) != 0);
    int objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = std::make_unique<ImportCanvas>();
        state.ResumeTiming();
        canvas->View().ImportVectorFile(path, 0, 1, kSide, 0);
        canvas->Draw();
        objects = ObjectCount(canvas->Document());
        state.PauseTiming();
        canvas.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

// The shape reader's objects' pictures alone, made again as a changed
// shape's are.
void BM_ShapeReaderPictures(benchmark::State& state)
{
    const CString path = BlobsSvg();
    WriteBlobsSvg(path, state.range(0) != 0);
    ImportCanvas canvas;
    canvas.View().ImportVectorFile(path, 0, 1, kSide, 0);
    CDrawObjectList& objects = canvas.Document().Objects;
    for (auto _ : state) {
        for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
            CDrawObject* object = objects.GetNext(pos);
            object->ShapeMaskKept.Clear();
            object->Render(0, nullptr, 0);
        }
    }
    state.counters["objects"] = static_cast<int>(objects.GetCount());
}

} // namespace

BENCHMARK(BM_ImportSvgToPaths)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SvgPathImporterOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ShapeReaderImport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK(BM_ShapeReaderPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
