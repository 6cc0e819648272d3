// One frame of the screen recorder: a 1280 x 720 part of the screen copied
// through the desktop device context, the cursor drawn in and the picture
// saved as a JPEG at quality 98, in frames per second, beside the 30 a
// recording at the project's full rate asks for. The screen shows a window
// of noise, so that the encoder has real work.
#include <benchmark/benchmark.h>

#include <vector>

#include "animexport/CRecordDlg.h"
#include "benchmarks/BenchmarkSupport.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

LRESULT CALLBACK NoiseProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        static const std::vector<BYTE> noise = NoiseBytes(static_cast<size_t>(kWidth) * kHeight * 4);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(hWnd, &paint);
        ::SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, noise.data(), &info, DIB_RGB_COLORS);
        ::EndPaint(hWnd, &paint);
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

HWND ShowNoiseWindow()
{
    WNDCLASSW cls = {};
    cls.lpfnWndProc = NoiseProc;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"PantelloRecorderBenchNoise";
    ::RegisterClassW(&cls);
    HWND hWnd = ::CreateWindowExW(WS_EX_TOPMOST, cls.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                  kHeight, nullptr, nullptr, cls.hInstance, nullptr);
    ::UpdateWindow(hWnd);
    return hWnd;
}

void BM_CaptureFrame(benchmark::State& state)
{
    HWND noise = ShowNoiseWindow();
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const CString folder = CString(temp) + L"pantello-bench-recording";
    CRecordDlg recorder;
    recorder.SetFrameFolder(folder);
    recorder.m_includeCursor.store(1);
    if (!recorder.BeginCapture(kWidth, kHeight)) {
        state.SkipWithError("the screen cannot be read");
        ::DestroyWindow(noise);
        return;
    }
    int n = 0;
    for (auto _ : state)
        n = recorder.CaptureFrame(n % 100, 0, 0);
    recorder.EndCapture();
    ::DestroyWindow(noise);
    CountFrames(state);
    state.counters["needed FPS"] = 30;
    for (int i = 1; i <= 100; ++i) {
        CString path;
        path.Format(L"%s\\rec%06d.jpg", folder.GetString(), i);
        ::DeleteFileW(path);
    }
    ::RemoveDirectoryW(folder);
}
BENCHMARK(BM_CaptureFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
