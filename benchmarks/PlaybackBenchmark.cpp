// Timeline playback of a full-HD document of 100 animated objects, in frames
// per second: one playback step (the frame's keyframes applied to every
// object, which renders the changed ones, then the canvas drawn), and the
// frame change alone as the peer. Every object moves between frames 0 and
// 60; with the argument 1 it also changes its colour, so that every frame
// renders every object again (a move alone keeps the object's picture).
#include <benchmark/benchmark.h>

#include "benchmarks/BenchmarkSupport.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "view/CZelkoraView.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kObjects = 100;
constexpr int kLastFrame = 60;

class BenchView : public CZelkoraView
{
public:
    void PostNcDestroy() override {}
    void Draw(CDC* pDC) { OnDraw(pDC); }
};

// A document with its view in a full-HD window; the objects get their
// tracks through the view, as the timeline's Add Keyframe does.
class Animation
{
public:
    explicit Animation(bool colours)
    {
        m_doc.m_bAutoDelete = FALSE;
        m_doc.CanvasWidth = kWidth;
        m_doc.CanvasHeight = kHeight;
        m_doc.BackgroundColor = RGB(255, 255, 255);
        m_doc.AnimationMode = 1;
        m_doc.AddView(&m_view);
        m_view.SetZoomLimits(0.02f, 22.0f);
        m_view.UpdateZoomSizes();
        CRect frame(0, 0, kWidth, kHeight);
        ::AdjustWindowRectEx(&frame, WS_POPUP, FALSE, 0);
        m_view.CreateEx(0, nullptr, L"Canvas", WS_POPUP, frame, nullptr, 0);
        Fill(colours);
    }
    ~Animation()
    {
        if (m_view.m_hWnd != nullptr)
            m_view.DestroyWindow();
    }

    void GoTo(int frame) { m_view.GoToFrame(frame, 0); }

    void Draw()
    {
        CRect client;
        m_view.GetClientRect(&client);
        CClientDC screen(&m_view);
        if (m_picture.m_hObject == nullptr || client.Size() != m_size) {
            m_picture.DeleteObject();
            m_picture.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
            m_size = client.Size();
        }
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&m_picture);
        m_view.OnPrepareDC(&dc);
        m_view.Draw(&dc);
        dc.SelectObject(old);
    }

private:
    void Fill(bool colours)
    {
        NoiseSequence noise;
        for (int i = 0; i < kObjects; ++i) {
            CDrawObject* object = m_doc.AppendNewObject();
            const int width = 60 + noise.Next(200);
            const int height = 60 + noise.Next(160);
            const int left = noise.Next(kWidth - width - 200);
            const int top = noise.Next(kHeight - height);
            const CRect rect(left, top, left + width, top + height);
            if (i % 2 == 0)
                object->MakeCircle(rect);
            else
                object->MakeRectangle(rect);
            object->FillColor = RGB(noise.Next(256), noise.Next(256), noise.Next(256));
            if (i % 3 == 0)
                object->DropType = EFF_NORMALDROP;
            object->Render(0, nullptr, 0);
            object->ObjectId = ++m_doc.LastObjectId;
            m_doc.Animation.EnsureTrack(object->ObjectId, L"Object", object->Type);
            m_doc.Animation.SetTrackLane(object->ObjectId, LANE_COLOR, colours ? 1 : 0);
            m_view.RecordObjectKeyframe(object, 0, LANE_ALL, 0);
            const CRect outer = object->GetOuterRect();
            object->MoveTo(outer.left + 200, outer.top);
            if (colours)
                object->FillColor = RGB(noise.Next(256), noise.Next(256), noise.Next(256));
            m_view.RecordObjectKeyframe(object, kLastFrame, LANE_ALL, 0);
        }
        m_view.GoToFrame(0, 0);
    }

    CZelkoraDoc m_doc;
    BenchView m_view;
    CBitmap m_picture;
    CSize m_size;
};

void BM_PlaybackStep(benchmark::State& state)
{
    Animation animation(state.range(0) != 0);
    int frame = 0;
    for (auto _ : state) {
        frame = frame % kLastFrame + 1;
        animation.GoTo(frame);
        animation.Draw();
    }
    CountFrames(state);
}

void BM_FrameChangePeer(benchmark::State& state)
{
    Animation animation(state.range(0) != 0);
    int frame = 0;
    for (auto _ : state) {
        frame = frame % kLastFrame + 1;
        animation.GoTo(frame);
    }
    CountFrames(state);
}

} // namespace

BENCHMARK(BM_PlaybackStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameChangePeer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
