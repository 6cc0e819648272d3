// The timeline strip's paint with 200 tracks, in paints per second: the
// whole strip is built off-screen and copied once, as every WM_PAINT does.
// Runs at full zoom (few keyframes in view, many rows) and at the smallest
// zoom (every keyframe of every track in view).
#include <benchmark/benchmark.h>

#include "app/CTimelineWnd.h"
#include "benchmarks/BenchmarkSupport.h"
#include "document/CAnimManager.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kTracks = 200;

// 200 tracks with every lane on and keyframes of all easings in each lane.
void FillManager(CAnimManager& manager)
{
    NoiseSequence noise;
    for (int id = 1; id <= kTracks; ++id) {
        CKeyFR snapshot;
        manager.AddKeyframe(0, id, L"Object", snapshot, LANE_MOTION, id % 10 == 0 ? 100 : 0);
        for (int lane = LANE_SIZE; lane < LANE_COUNT; ++lane)
            manager.SetTrackLane(id, lane, id % lane == 0 ? 1 : 0);
        int frame = 0;
        for (int k = 0; k < 12; ++k) {
            frame += 3 + noise.Next(20);
            CKeyFR* key = manager.AddKeyframe(frame, id, L"Object", snapshot, LANE_ALL, 0);
            if (key != nullptr)
                key->Easing = noise.Next(20);
        }
    }
}

class Strip
{
public:
    Strip()
    {
        FillManager(m_manager);
        m_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, nullptr,
                                      nullptr, nullptr, nullptr);
        m_hView = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        m_manager.ViewWnd = m_hView;
        m_strip.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight,
                         m_hParent, nullptr);
        m_strip.SetAnimManager(&m_manager);
        m_strip.m_currentRow = 3;
        m_strip.m_currentFrame = 40;
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
        m_hOld = m_dc.SelectObject(m_bitmap.GetSafeHandle());
    }
    ~Strip()
    {
        m_dc.SelectObject(m_hOld);
        m_strip.DestroyWindow();
        ::DestroyWindow(m_hView);
        ::DestroyWindow(m_hParent);
    }
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    void Paint() { m_strip.PaintTo(&m_dc); }

    CAnimManager m_manager;
    HWND m_hParent = nullptr;
    HWND m_hView = nullptr;
    CTimelineWnd m_strip;
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOld = nullptr;
};

void PaintAtZoom(benchmark::State& state, double zoom)
{
    Strip strip;
    strip.m_strip.m_zoom = zoom;
    for (auto _ : state)
        strip.Paint();
    CountFrames(state);
}

void BM_TimelineStripPaint(benchmark::State& state)
{
    PaintAtZoom(state, 1.0);
}

void BM_TimelineStripPaintZoomedOut(benchmark::State& state)
{
    PaintAtZoom(state, 0.01);
}

} // namespace

BENCHMARK(BM_TimelineStripPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineStripPaintZoomedOut)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
