// The whole animation export (every frame rendered, then encoded) of a
// 640 x 480 document of 100 frames, in frames per second: to an animated GIF
// by our own encoder and to MP4 through ffmpeg (Debian's, reached through
// the Wine launcher). With PANTELLO_BENCH_EXPORT naming a folder, the
// rendered frames and both files are copied there, for
// scripts/bench-animation-export to time ffmpeg on the same frames and to
// compare the GIFs' quality.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "animexport/CExportAnimationDlg.h"
#include "benchmarks/BenchmarkSupport.h"
#include "benchmarks/CanvasWindow.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CFileDialog.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kLastFrame = 99;

CString Folder(const wchar_t* name)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    CString folder = CString(temp) + name;
    ::CreateDirectoryW(folder, nullptr);
    return folder;
}

// A gradient shape crossing the canvas, a picture turning half a circle and
// a text sliding down, each keyed at the first and the last frame.
class ExportScene
{
public:
    ExportScene()
    {
        m_doc.m_bAutoDelete = FALSE;
        m_doc.CanvasWidth = kWidth;
        m_doc.CanvasHeight = kHeight;
        m_doc.BackgroundColor = RGB(250, 248, 240);
        m_doc.AnimationMode = 1;
        m_doc.Animation.SetFrameRate(30);
        m_window.Open(m_doc, kWidth, kHeight);

        CDrawObject* shape = m_doc.AppendNewObject();
        shape->MakeRoundRect(CRect(20, 40, 220, 180), 30);
        shape->FillColor = RGB(30, 90, 200);
        shape->Gradient.AddPoint(new CMultiGradientItem(0.2, 0.3, 250, 200, 40));
        shape->Gradient.AddPoint(new CMultiGradientItem(0.8, 0.7, 200, 30, 90));
        Key(shape, [](CDrawObject* o) { o->MoveTo(kWidth - 240, 260); });

        // A 160 x 120 picture of colour ramps and noise, handed over as a DIB.
        std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 160 * 120 * 4);
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
        header->biSize = sizeof(BITMAPINFOHEADER);
        header->biWidth = 160;
        header->biHeight = 120;
        header->biPlanes = 1;
        header->biBitCount = 32;
        NoiseSequence noise;
        BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
        for (int p = 0; p < 160 * 120; ++p) {
            const int x = p % 160, y = p / 160;
            bits[p * 4] = static_cast<BYTE>(x + noise.Next(24));
            bits[p * 4 + 1] = static_cast<BYTE>(y * 2);
            bits[p * 4 + 2] = static_cast<BYTE>(255 - x);
            bits[p * 4 + 3] = 255;
        }
        CDrawObject* picture = m_doc.AppendNewObject();
        picture->MakeBitmapFromDIB(dib.data(), dib.size(), 160, 120);
        picture->MoveTo(260, 120);
        Key(picture, [](CDrawObject* o) { o->BitmapAngle = 180; });

        CDrawObject* text = m_doc.AppendNewObject();
        wcscpy(text->Font.lfFaceName, L"DejaVu Sans");
        text->FontSize = 48;
        text->FillColor = RGB(20, 20, 20);
        text->CreateText(POINT{40, 380}, L"Pantello", false);
        Key(text, [](CDrawObject* o) { o->MoveTo(300, 20); });

        m_window.View().GoToFrame(0, 0);
        m_doc.StoreScene(); // the export walks the stored scenes
    }

    CZelkoraDoc& Document() { return m_doc; }

private:
    template <class Change>
    void Key(CDrawObject* object, Change change)
    {
        object->Render(0, nullptr, 0);
        object->ObjectId = ++m_doc.LastObjectId;
        m_doc.Animation.EnsureTrack(object->ObjectId, L"Object", object->Type);
        m_doc.Animation.SetTrackLane(object->ObjectId, LANE_TRANSFORM, 1);
        m_window.View().RecordObjectKeyframe(object, 0, LANE_ALL, 0);
        change(object);
        object->Render(0, nullptr, 0);
        m_window.View().RecordObjectKeyframe(object, kLastFrame, LANE_ALL, 0);
    }

    CZelkoraDoc m_doc;
    CanvasWindow m_window;
};

// The export dialog over the scene, every save dialog answered with the
// output and every message box with OK.
class Exporter
{
public:
    explicit Exporter(const CString& output) : m_temp(Folder(L"pantello-bench-export"))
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

    static CString BenchFolder()
    {
        const wchar_t* folder = _wgetenv(L"PANTELLO_BENCH_EXPORT");
        return folder != nullptr ? CString(folder) : CString();
    }

private:
    ExportScene m_scene;
    CString m_temp;
    CExportAnimationDlg m_dialog;
    AfxMessageBoxHook m_previous;
};

void CountExportedFrames(benchmark::State& state, int frames)
{
    state.counters["FPS"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * frames, benchmark::Counter::kIsRate);
}

void BM_ExportGifInternal(benchmark::State& state)
{
    const CString output = Folder(L"pantello-bench-out") + L"\\ours.gif";
    Exporter exporter(output);
    for (auto _ : state) {
        exporter.ForgetFrames();
        exporter.Dialog().ExportGifInternal();
    }
    CountExportedFrames(state, exporter.Frames());
    exporter.KeepFor(output, L"ours.gif");
}

// The two halves of the GIF export apart: rendering every frame to its
// file, and encoding the rendered frames.
void BM_RenderFramesOnly(benchmark::State& state)
{
    const CString output = Folder(L"pantello-bench-out") + L"\\render.gif";
    Exporter exporter(output);
    for (auto _ : state)
        exporter.Dialog().RenderFrames();
    CountExportedFrames(state, exporter.Frames());
}

void BM_EncodeGifOnly(benchmark::State& state)
{
    const CString output = Folder(L"pantello-bench-out") + L"\\encode.gif";
    Exporter exporter(output);
    exporter.Dialog().RenderFrames();
    for (auto _ : state)
        exporter.Dialog().ExportGifInternal();
    CountExportedFrames(state, exporter.Frames());
}

void BM_ExportMp4Ffmpeg(benchmark::State& state)
{
    const CString output = Folder(L"pantello-bench-out") + L"\\ours.mp4";
    Exporter exporter(output);
    CString launcher(PANTELLO_FFMPEG_LAUNCHER);
    launcher.Replace(L'/', L'\\');
    exporter.Dialog().m_strFfmpegPath = L"Z:" + launcher;
    for (auto _ : state) {
        exporter.ForgetFrames();
        exporter.Dialog().ExportOtherFormats();
    }
    CountExportedFrames(state, exporter.Frames());
    exporter.KeepFor(output, L"ours.mp4");
}

} // namespace

BENCHMARK(BM_ExportGifInternal)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RenderFramesOnly)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EncodeGifOnly)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExportMp4Ffmpeg)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
