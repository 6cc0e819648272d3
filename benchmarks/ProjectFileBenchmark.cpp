// A project of large pictures saved and opened: 40 bitmap objects of 0.5 to
// 5 million pixels (110 million in all), half photo-like (smooth colour under
// noise), half flat colour regions. The save is OnSaveDocument with packed
// pictures, as File > Save writes; the open is OnOpenDocument of that file
// into a new document. Each reports the rate in million pixels of pictures a
// second (MPix), the file's size, the processor time of every thread of the
// process (CpuS) and, for the open, the process's memory after it (working
// set and committed bytes, and their growth over the open). A file named by
// PANTELLO_BENCH_EARLIER_FILE (one an earlier build saved from this project)
// is opened as well, and the project opened is saved again unchanged. The
// pictures' raw pixels go to PANTELLO_BENCH_RAW_FILE when that is set, for
// benchmarks/project-file-peers to time gzip and pigz on.
#include <benchmark/benchmark.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "benchmarks/BenchmarkSupport.h"
#include "core/CAppServices.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

namespace {

constexpr int kPictures = 40;
constexpr double kFewestMegapixels = 0.5;
constexpr double kMostMegapixels = 5.0;

struct Memory
{
    double workingSetMB = 0;
    double committedMB = 0;
};

Memory ProcessMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return {static_cast<double>(counters.WorkingSetSize) / (1 << 20),
            static_cast<double>(counters.PagefileUsage) / (1 << 20)};
}

// Processor seconds of every thread of the process so far.
double ProcessorSeconds()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

BYTE Clamp(int value)
{
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

// Smooth colour waves with noise of +-8 levels on each channel, opaque.
void PaintPhoto(CDIBSection& picture, NoiseSequence& noise)
{
    const int w = picture.m_nWidth;
    const int h = picture.m_nHeight;
    const double phase = noise.Next(1000) / 100.0;
    BYTE* bits = picture.GetBits();
    for (int y = 0; y < h; ++y) {
        const double fy = static_cast<double>(y) / h;
        for (int x = 0; x < w; ++x) {
            const double fx = static_cast<double>(x) / w;
            BYTE* p = bits + (static_cast<size_t>(y) * w + x) * 4;
            const unsigned n = noise.Next();
            p[0] = Clamp(static_cast<int>(128 + 90 * std::sin(fx * 7 + fy * 3 + phase)) + static_cast<int>(n & 15) - 8);
            p[1] = Clamp(static_cast<int>(120 + 80 * std::cos(fx * 4 - fy * 5)) + static_cast<int>((n >> 8) & 15) - 8);
            p[2] = Clamp(static_cast<int>(128 + 70 * std::sin(fx * fy * 9 + phase)) + static_cast<int>((n >> 16) & 15) -
                         8);
            p[3] = 255;
        }
    }
}

// Rectangles of one colour each on a transparent ground, as Separate to
// Colors leaves a layer.
void PaintFlat(CDIBSection& picture, NoiseSequence& noise)
{
    const int w = picture.m_nWidth;
    const int h = picture.m_nHeight;
    auto* bits = reinterpret_cast<DWORD*>(picture.GetBits());
    std::fill(bits, bits + static_cast<size_t>(w) * h, 0u);
    for (int i = 0; i < 24; ++i) {
        const int x0 = noise.Next(static_cast<unsigned>(w));
        const int y0 = noise.Next(static_cast<unsigned>(h));
        const int x1 = std::min(w, x0 + 1 + noise.Next(static_cast<unsigned>(w / 2)));
        const int y1 = std::min(h, y0 + 1 + noise.Next(static_cast<unsigned>(h / 2)));
        const DWORD color = noise.Next() | 0xFF000000u;
        for (int y = y0; y < y1; ++y)
            std::fill(bits + static_cast<size_t>(y) * w + x0, bits + static_cast<size_t>(y) * w + x1, color);
    }
}

long long FillProject(CZelkoraDoc& doc)
{
    doc.CanvasWidth = 4000;
    doc.CanvasHeight = 3000;
    NoiseSequence noise;
    long long pixels = 0;
    for (int i = 0; i < kPictures; ++i) {
        // Sizes spread evenly over the range, in a shuffled order.
        const int slot = (i * 17) % kPictures;
        const double megapixels = kFewestMegapixels + (kMostMegapixels - kFewestMegapixels) * slot / (kPictures - 1);
        const double aspect = i % 3 == 0 ? 0.75 : (i % 3 == 1 ? 1.5 : 1.0);
        const int width = static_cast<int>(std::sqrt(megapixels * 1e6 * aspect));
        const int height = static_cast<int>(megapixels * 1e6 / width);
        CDrawObject* object = doc.AppendNewObject();
        object->Image.Create(width, height);
        if (i % 2 == 0)
            PaintPhoto(object->Image, noise);
        else
            PaintFlat(object->Image, noise);
        object->InitAsBitmap(POINT{noise.Next(2000), noise.Next(1500)});
        object->Render(0, nullptr, 0);
        pixels += static_cast<long long>(width) * height;
    }
    return pixels;
}

CString TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return CString(folder) + name;
}

double FileMegabytes(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return 0;
    return static_cast<double>((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) /
           (1 << 20);
}

void WriteRawPixels(CZelkoraDoc& doc, const char* path)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return;
    for (POSITION pos = doc.Objects.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = doc.Objects.GetNext(pos);
        std::fwrite(object->Image.m_pBits, 4, static_cast<size_t>(object->Image.m_nWidth) * object->Image.m_nHeight,
                    file);
    }
    std::fclose(file);
}

// The project, built once for every case.
class Project
{
public:
    static Project& Get()
    {
        static Project project;
        return project;
    }
    CZelkoraDoc& Document() { return m_doc; }
    long long Pixels() const { return m_pixels; }
    const CString& Path() const { return m_path; }

private:
    Project() : m_path(TempPath(L"pantello-bench-project.vkp"))
    {
        m_doc.m_bAutoDelete = FALSE;
        m_pixels = FillProject(m_doc);
        if (const char* raw = std::getenv("PANTELLO_BENCH_RAW_FILE"))
            WriteRawPixels(m_doc, raw);
    }
    CZelkoraDoc m_doc;
    long long m_pixels = 0;
    CString m_path;
};

void BM_SaveProject(benchmark::State& state)
{
    Project& project = Project::Get();
    double processor = 0;
    for (auto _ : state) {
        const double before = ProcessorSeconds();
        CAppServices::m_bCompressBitmaps = 1;
        if (!project.Document().OnSaveDocument(project.Path()))
            state.SkipWithError("the save failed");
        processor += ProcessorSeconds() - before;
    }
    CountMegapixels(state, project.Pixels());
    state.counters["FileMB"] = FileMegabytes(project.Path());
    state.counters["CpuS"] = processor / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void OpenFile(benchmark::State& state, const CString& path, long long pixels)
{
    double processor = 0;
    Memory grown;
    Memory after;
    for (auto _ : state) {
        auto doc = std::make_unique<CZelkoraDoc>();
        doc->m_bAutoDelete = FALSE;
        const Memory start = ProcessMemory();
        const double before = ProcessorSeconds();
        if (!doc->OnOpenDocument(path))
            state.SkipWithError("the open failed");
        processor += ProcessorSeconds() - before;
        after = ProcessMemory();
        grown = {after.workingSetMB - start.workingSetMB, after.committedMB - start.committedMB};
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    CountMegapixels(state, pixels);
    state.counters["FileMB"] = FileMegabytes(path);
    state.counters["CpuS"] = processor / static_cast<double>(state.iterations());
    state.counters["WorkingSetMB"] = after.workingSetMB;
    state.counters["CommittedMB"] = after.committedMB;
    state.counters["OpenGrewWsMB"] = grown.workingSetMB;
    state.counters["OpenGrewCommitMB"] = grown.committedMB;
}

void BM_OpenProject(benchmark::State& state)
{
    Project& project = Project::Get();
    if (FileMegabytes(project.Path()) == 0) {
        CAppServices::m_bCompressBitmaps = 1;
        project.Document().OnSaveDocument(project.Path());
    }
    OpenFile(state, project.Path(), project.Pixels());
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

// The project opened, then saved again unchanged, as a user saves often: the
// pictures still as read go in as the streams they were read from.
void BM_SaveOpenedProject(benchmark::State& state)
{
    Project& project = Project::Get();
    if (FileMegabytes(project.Path()) == 0) {
        CAppServices::m_bCompressBitmaps = 1;
        project.Document().OnSaveDocument(project.Path());
    }
    auto doc = std::make_unique<CZelkoraDoc>();
    doc->m_bAutoDelete = FALSE;
    if (!doc->OnOpenDocument(project.Path()))
        state.SkipWithError("the open failed");
    const CString path = TempPath(L"pantello-bench-project-again.vkp");
    double processor = 0;
    for (auto _ : state) {
        const double before = ProcessorSeconds();
        CAppServices::m_bCompressBitmaps = 1;
        if (!doc->OnSaveDocument(path))
            state.SkipWithError("the save failed");
        processor += ProcessorSeconds() - before;
    }
    CountMegapixels(state, project.Pixels());
    state.counters["FileMB"] = FileMegabytes(path);
    state.counters["CpuS"] = processor / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SaveOpenedProject)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

void BM_OpenEarlierFile(benchmark::State& state)
{
    const char* earlier = std::getenv("PANTELLO_BENCH_EARLIER_FILE");
    if (earlier == nullptr) {
        state.SkipWithError("PANTELLO_BENCH_EARLIER_FILE names no file");
        for (auto _ : state) {}
        return;
    }
    OpenFile(state, CString(earlier), Project::Get().Pixels());
}
BENCHMARK(BM_OpenEarlierFile)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

// The open's two parts: reading the file (records, pictures unpacked and
// objects rendered) and the undo history's first snapshot of what was read;
// clock seconds of each, and the process's working set after each.
void BM_OpenSplit(benchmark::State& state)
{
    Project& project = Project::Get();
    if (FileMegabytes(project.Path()) == 0) {
        CAppServices::m_bCompressBitmaps = 1;
        project.Document().OnSaveDocument(project.Path());
    }
    double readSeconds = 0;
    double undoSeconds = 0;
    Memory afterRead;
    Memory afterUndo;
    for (auto _ : state) {
        auto doc = std::make_unique<CZelkoraDoc>();
        doc->m_bAutoDelete = FALSE;
        LARGE_INTEGER frequency, start, read, undo;
        ::QueryPerformanceFrequency(&frequency);
        ::QueryPerformanceCounter(&start);
        if (!doc->CDocument::OnOpenDocument(project.Path()))
            state.SkipWithError("the open failed");
        ::QueryPerformanceCounter(&read);
        afterRead = ProcessMemory();
        doc->StartUndoHistory();
        ::QueryPerformanceCounter(&undo);
        afterUndo = ProcessMemory();
        readSeconds += static_cast<double>(read.QuadPart - start.QuadPart) / frequency.QuadPart;
        undoSeconds += static_cast<double>(undo.QuadPart - read.QuadPart) / frequency.QuadPart;
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ReadS"] = readSeconds / n;
    state.counters["UndoS"] = undoSeconds / n;
    state.counters["ReadWsMB"] = afterRead.workingSetMB;
    state.counters["UndoWsMB"] = afterUndo.workingSetMB;
}
BENCHMARK(BM_OpenSplit)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
