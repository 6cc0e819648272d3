// The whole animation export (every frame rendered, then encoded) in frames
// per second, of three documents: a 640 x 480 one of three objects and 100
// frames, and a 600 x 400 project of 52 objects and 31 frames (shapes with a
// drop shadow and a bevel, a text, a pencil line, a picture and an icon of 44
// paths read from an SVG drawing and grouped; three of them keyed). Both go
// to an animated GIF by our own encoder and to MP4 through ffmpeg (Debian's,
// reached through the Wine launcher); the project also to a transparent PNG
// sequence and a motion-JPEG AVI. The third, 1,600 x 1,200 and 31 frames, is
// one large star scaling from 1,000 to 300 pixels, whose every frame draws
// its picture anew; it goes to the same four. With PANTELLO_BENCH_EXPORT
// naming a folder, the three-object document's rendered frames and files are
// copied there, for scripts/bench-animation-export to time ffmpeg on the same
// frames and to compare the GIFs' quality, and the project is saved there as
// project.vkp.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "animexport/CExportAnimationDlg.h"
#include "benchmarks/BenchmarkSupport.h"
#include "benchmarks/CanvasWindow.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CSVGPathImporter.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CFileDialog.h"

namespace {

enum SceneKind { kThreeObjects = 0, kProject = 1, kScalingStar = 2 };

CSize CanvasSize(SceneKind kind)
{
    if (kind == kProject)
        return CSize(600, 400);
    return kind == kScalingStar ? CSize(1600, 1200) : CSize(640, 480);
}

CString Folder(const wchar_t* name)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    CString folder = CString(temp) + name;
    ::CreateDirectoryW(folder, nullptr);
    return folder;
}

CString BenchFolder()
{
    const wchar_t* folder = _wgetenv(L"PANTELLO_BENCH_EXPORT");
    return folder != nullptr ? CString(folder) : CString();
}

// A width x height picture of colour ramps and noise, handed over as a DIB.
void MakeNoisePicture(CDrawObject* picture, int width, int height)
{
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(width) * height * 4);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 32;
    NoiseSequence noise;
    BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
    for (int p = 0; p < width * height; ++p) {
        const int x = p % width, y = p / width;
        bits[p * 4] = static_cast<BYTE>(x + noise.Next(24));
        bits[p * 4 + 1] = static_cast<BYTE>(y * 2);
        bits[p * 4 + 2] = static_cast<BYTE>(255 - x);
        bits[p * 4 + 3] = 255;
    }
    picture->MakeBitmapFromDIB(dib.data(), dib.size(), width, height);
}

// An icon of 44 petals and rings, each a filled path, as an SVG drawing of
// the canvas's size with the icon at (left, top).
CString WriteIconSvg(const CString& folder, int width, int height, int left, int top)
{
    const CString path = folder + L"\\icon.svg";
    CStringA text;
    text.Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
                width, height, width, height);
    const double cx = left + 70, cy = top + 70;
    for (int i = 0; i < 44; ++i) {
        const double a = i * 2 * 3.14159265358979 / 44;
        const double r = i % 2 == 0 ? 66 : 44;
        const double ax = cx + std::cos(a - 0.12) * 18, ay = cy + std::sin(a - 0.12) * 18;
        const double bx = cx + std::cos(a + 0.12) * 18, by = cy + std::sin(a + 0.12) * 18;
        const double tx = cx + std::cos(a) * r, ty = cy + std::sin(a) * r;
        const double c1x = cx + std::cos(a - 0.2) * r * 0.8, c1y = cy + std::sin(a - 0.2) * r * 0.8;
        const double c2x = cx + std::cos(a + 0.2) * r * 0.8, c2y = cy + std::sin(a + 0.2) * r * 0.8;
        CStringA element;
        element.Format("<path d=\"M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z\" fill=\"#%02x%02x%02x\"/>\n",
                       ax, ay, c1x, c1y, tx, ty, c2x, c2y, bx, by, 40 + i * 4, 200 - i * 3, 90 + (i * 37) % 160);
        text += element;
    }
    text += "</svg>\n";
    FILE* file = _wfopen(path, L"wb");
    if (file != nullptr) {
        fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), file);
        fclose(file);
    }
    return path;
}

// The three-object document: a gradient shape crossing the canvas, a
// picture turning half a circle and a text sliding down, each keyed at the
// first and the last frame. The project: five shapes with a drop shadow and
// a bevel, a text, a pencil line, a picture and the grouped icon of 44
// paths; a shape crosses the canvas, the picture turns and the text slides.
class ExportScene
{
public:
    explicit ExportScene(SceneKind kind)
        : m_width(CanvasSize(kind).cx), m_height(CanvasSize(kind).cy), m_lastFrame(kind == kThreeObjects ? 99 : 30)
    {
        m_doc.m_bAutoDelete = FALSE;
        m_doc.CanvasWidth = m_width;
        m_doc.CanvasHeight = m_height;
        m_doc.BackgroundColor = RGB(250, 248, 240);
        m_doc.AnimationMode = 1;
        m_doc.Animation.SetFrameRate(30);
        m_window.Open(m_doc, m_width, m_height);
        if (kind == kProject)
            BuildProject();
        else if (kind == kScalingStar)
            BuildScalingStar();
        else
            BuildThreeObjects();
        m_window.View().GoToFrame(0, 0);
        m_doc.StoreScene(); // the export walks the stored scenes
    }

    CZelkoraDoc& Document() { return m_doc; }

private:
    void BuildThreeObjects()
    {
        CDrawObject* shape = m_doc.AppendNewObject();
        shape->MakeRoundRect(CRect(20, 40, 220, 180), 30);
        shape->FillColor = RGB(30, 90, 200);
        shape->Gradient.AddPoint(new CMultiGradientItem(0.2, 0.3, 250, 200, 40));
        shape->Gradient.AddPoint(new CMultiGradientItem(0.8, 0.7, 200, 30, 90));
        Key(shape, [this](CDrawObject* o) { o->MoveTo(m_width - 240, 260); });

        CDrawObject* picture = m_doc.AppendNewObject();
        MakeNoisePicture(picture, 160, 120);
        picture->MoveTo(260, 120);
        Key(picture, [](CDrawObject* o) { o->BitmapAngle = 180; });

        CDrawObject* text = m_doc.AppendNewObject();
        wcscpy(text->Font.lfFaceName, L"DejaVu Sans");
        text->FontSize = 48;
        text->FillColor = RGB(20, 20, 20);
        text->CreateText(POINT{40, 380}, L"Pantello", false);
        Key(text, [](CDrawObject* o) { o->MoveTo(300, 20); });
    }

    void BuildProject()
    {
        std::vector<CDrawObject*> shapes;
        const COLORREF colors[] = {RGB(30, 90, 200), RGB(200, 60, 40), RGB(40, 160, 90), RGB(230, 170, 30),
                                   RGB(120, 60, 170)};
        for (int i = 0; i < 5; ++i) {
            CDrawObject* shape = m_doc.AppendNewObject();
            const CRect box(20 + i * 70, 30 + (i % 2) * 60, 130 + i * 70, 130 + (i % 2) * 60);
            if (i % 3 == 0)
                shape->MakeRoundRect(box, 20);
            else if (i % 3 == 1)
                shape->MakeCircle(box);
            else
                shape->MakeStar(box, 5, 50);
            shape->FillColor = colors[i];
            shape->DropType = EFF_NORMALDROP;
            shape->BevelType = SMOOTH;
            shape->BevelWidth = 10;
            shape->Render(0, nullptr, 0);
            shapes.push_back(shape);
        }

        CBezierItemList points;
        for (int i = 0; i <= 60; ++i)
            points.AddTail(new CBezierItem(30 + i * 6, 300 + 25 * std::sin(i * 3.14159265 / 12)));
        CDrawObject* line = m_doc.AppendNewObject();
        line->FillColor = RGB(40, 40, 40);
        line->OpenLineSize = 4;
        line->MakeFreePath(&points, 0, 0);
        for (POSITION pos = points.GetHeadPosition(); pos != nullptr;)
            delete points.GetNext(pos);
        line->Render(0, nullptr, 0);

        CDrawObject* picture = m_doc.AppendNewObject();
        MakeNoisePicture(picture, 120, 90);
        picture->MoveTo(440, 20);
        picture->Render(0, nullptr, 0);

        CSVGPathImporter importer;
        importer.m_document = &m_doc;
        importer.Import(WriteIconSvg(Folder(L"pantello-bench-export"), m_width, m_height, 420, 220));
        CDrawObjectList icon;
        for (POSITION pos = importer.m_created.GetHeadPosition(); pos != nullptr;)
            icon.AddTail(static_cast<CDrawObject*>(importer.m_created.GetNext(pos)));
        m_doc.GroupSelection(icon);

        CDrawObject* text = m_doc.AppendNewObject();
        wcscpy(text->Font.lfFaceName, L"DejaVu Sans");
        text->FontSize = 40;
        text->FillColor = RGB(20, 20, 20);
        text->CreateText(POINT{40, 380}, L"Pantello", false);

        Key(shapes[0], [this](CDrawObject* o) { o->MoveTo(m_width - 160, 240); });
        Key(picture, [](CDrawObject* o) { o->BitmapAngle = 180; });
        Key(text, [](CDrawObject* o) { o->MoveTo(260, 10); });
    }

    // Centred on the canvas at both ends, so that only its size changes.
    void BuildScalingStar()
    {
        CDrawObject* star = m_doc.AppendNewObject();
        star->MakeStar(CRect(300, 100, 1300, 1100), 5, 50);
        star->FillColor = RGB(230, 170, 30);
        auto shrink = [this](CDrawObject* o) {
            const int border = o->Box.m_border;
            o->SetSize(300 + 2 * border, 300 + 2 * border);
            const CRect outer = o->GetOuterRect();
            o->MoveTo((m_width - outer.Width()) / 2, (m_height - outer.Height()) / 2);
        };
        Key(star, shrink, LANE_SIZE);
    }

    template <class Change>
    void Key(CDrawObject* object, Change change, LaneId lane = LANE_TRANSFORM)
    {
        object->Render(0, nullptr, 0);
        object->ObjectId = ++m_doc.LastObjectId;
        m_doc.Animation.EnsureTrack(object->ObjectId, L"Object", object->Type);
        m_doc.Animation.SetTrackLane(object->ObjectId, lane, 1);
        m_window.View().RecordObjectKeyframe(object, 0, LANE_ALL, 0);
        change(object);
        object->Render(0, nullptr, 0);
        m_window.View().RecordObjectKeyframe(object, m_lastFrame, LANE_ALL, 0);
    }

    const int m_width;
    const int m_height;
    const int m_lastFrame;
    CZelkoraDoc m_doc;
    CanvasWindow m_window;
};

// The export dialog over the scene, every save dialog answered with the
// output and every message box with OK.
class Exporter
{
public:
    Exporter(SceneKind kind, const CString& output) : m_scene(kind), m_temp(Folder(L"pantello-bench-export"))
    {
        m_dialog.SetDocument(&m_scene.Document());
        m_dialog.SetTempFolder(m_temp);
        m_dialog.Create(CExportAnimationDlg::IDD, nullptr);
        CCommonDialog::SetRedirect([output](CCommonDialog& common) -> INT_PTR {
            auto* file = dynamic_cast<CFileDialog*>(&common);
            if (file == nullptr)
                return IDCANCEL;
            file->SetInitialFileName(output);
            return IDOK;
        });
        m_previous = AfxSetMessageBoxHook([](const CString&, UINT) { return IDOK; });
        const CString folder = BenchFolder();
        if (kind == kProject && !folder.IsEmpty())
            m_scene.Document().OnSaveDocument(folder + L"\\project.vkp");
    }
    ~Exporter()
    {
        AfxSetMessageBoxHook(m_previous);
        CCommonDialog::SetRedirect(nullptr);
        m_dialog.DestroyWindow();
    }

    CExportAnimationDlg& Dialog() { return m_dialog; }
    // Renders again at the next export.
    void ForgetFrames() { m_dialog.m_frames.RemoveAll(); }
    int Frames() const { return static_cast<int>(m_dialog.m_frames.GetSize()); }

    // The rendered frames and the output into the folder the peer script reads.
    void KeepFor(const CString& output, const wchar_t* kept)
    {
        const CString folder = BenchFolder();
        if (folder.IsEmpty())
            return;
        ::CopyFileW(output, folder + L"\\" + kept, FALSE);
        for (int i = 0; i < Frames(); ++i) {
            CString name;
            name.Format(L"%s\\frame%06d.jpg", folder.GetString(), i + 1);
            ::CopyFileW(m_dialog.m_frames[i], name, FALSE);
        }
    }

private:
    ExportScene m_scene;
    CString m_temp;
    CExportAnimationDlg m_dialog;
    AfxMessageBoxHook m_previous;
};

SceneKind Kind(const benchmark::State& state)
{
    return static_cast<SceneKind>(state.range(0));
}

void CountExportedFrames(benchmark::State& state, int frames)
{
    state.counters["FPS"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frames, benchmark::Counter::kIsRate);
}

void BM_ExportGifInternal(benchmark::State& state)
{
    const CString output = Folder(L"pantello-bench-out") + L"\\ours.gif";
    Exporter exporter(Kind(state), output);
    for (auto _ : state) {
        exporter.ForgetFrames();
        exporter.Dialog().ExportGifInternal();
    }
    CountExportedFrames(state, exporter.Frames());
    if (Kind(state) == kThreeObjects)
        exporter.KeepFor(output, L"ours.gif");
}

// The two halves of the GIF export apart: rendering every frame to its
// file, and encoding the rendered frames.
void BM_RenderFramesOnly(benchmark::State& state)
{
    const CString output = Folder(L"pantello-bench-out") + L"\\render.gif";
    Exporter exporter(Kind(state), output);
    for (auto _ : state)
        exporter.Dialog().RenderFrames();
    CountExportedFrames(state, exporter.Frames());
}

void BM_EncodeGifOnly(benchmark::State& state)
{
    const CString output = Folder(L"pantello-bench-out") + L"\\encode.gif";
    Exporter exporter(Kind(state), output);
    exporter.Dialog().RenderFrames();
    for (auto _ : state)
        exporter.Dialog().ExportGifInternal();
    CountExportedFrames(state, exporter.Frames());
}

// The transparent frames rendered and copied out as numbered PNG files,
// which are removed between runs (an existing file is never replaced).
void BM_ExportPngSequence(benchmark::State& state)
{
    const CString base = Folder(L"pantello-bench-out") + L"\\sequence";
    Exporter exporter(Kind(state), base + L".png");
    int frames = 0;
    for (auto _ : state) {
        exporter.Dialog().ExportPngSequence();
        frames = static_cast<int>(exporter.Dialog().m_transparentFrames.GetSize());
        state.PauseTiming();
        for (int i = 1; i <= frames; ++i) {
            CString name;
            name.Format(L"%s%06d.png", base.GetString(), i);
            ::DeleteFileW(name);
        }
        state.ResumeTiming();
    }
    CountExportedFrames(state, frames);
}

void BM_ExportAviSolid(benchmark::State& state)
{
    const CString output = Folder(L"pantello-bench-out") + L"\\ours.avi";
    Exporter exporter(Kind(state), output);
    for (auto _ : state) {
        exporter.ForgetFrames();
        exporter.Dialog().ExportAviSolid();
    }
    CountExportedFrames(state, exporter.Frames());
}

void BM_ExportMp4Ffmpeg(benchmark::State& state)
{
    const CString output = Folder(L"pantello-bench-out") + L"\\ours.mp4";
    Exporter exporter(Kind(state), output);
    CString launcher(PANTELLO_FFMPEG_LAUNCHER);
    launcher.Replace(L'/', L'\\');
    exporter.Dialog().m_strFfmpegPath = L"Z:" + launcher;
    for (auto _ : state) {
        exporter.ForgetFrames();
        exporter.Dialog().ExportOtherFormats();
    }
    CountExportedFrames(state, exporter.Frames());
    if (Kind(state) == kThreeObjects)
        exporter.KeepFor(output, L"ours.mp4");
}

// Argument 0: the three-object document; 1: the 52-object project; 2: the
// scaling star.
void Scenes(benchmark::internal::Benchmark* b)
{
    b->Arg(kThreeObjects)->Arg(kProject)->Arg(kScalingStar)->Unit(benchmark::kMillisecond)->Iterations(2);
}

} // namespace

BENCHMARK(BM_ExportGifInternal)->Apply(Scenes);
BENCHMARK(BM_RenderFramesOnly)->Apply(Scenes);
BENCHMARK(BM_EncodeGifOnly)->Apply(Scenes);
BENCHMARK(BM_ExportPngSequence)->Apply(Scenes);
BENCHMARK(BM_ExportAviSolid)->Apply(Scenes);
BENCHMARK(BM_ExportMp4Ffmpeg)->Apply(Scenes);

BENCHMARK_MAIN();
