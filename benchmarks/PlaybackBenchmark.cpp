// Timeline playback of a full-HD document of 100 animated objects, in frames
// per second: one playback step (the frame's keyframes applied to every
// object, which renders the changed ones, then the canvas drawn), and the
// frame change alone as the peer. Every object moves between frames 0 and
// 60; with the argument 1 it also changes its colour, so that every frame
// renders every object again (a move alone keeps the object's picture).
#include <benchmark/benchmark.h>

#include "benchmarks/BenchmarkSupport.h"
#include "benchmarks/CanvasWindow.h"
#include "benchmarks/SceneDescription.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kObjects = 100;
constexpr int kLastFrame = 60;
constexpr int kMove = 200;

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
        m_window.Open(m_doc, kWidth, kHeight);
        Fill(colours);
    }

    void GoTo(int frame) { m_window.View().GoToFrame(frame, 0); }
    void Draw() { m_window.Draw(); }

private:
    void Fill(bool colours)
    {
        NoiseSequence noise;
        for (int i = 0; i < kObjects; ++i) {
            // kMove pixels to the right stay free for the move.
            CDrawObject* object = AddNoiseShape(m_doc, noise, i, CSize(200, 160), CSize(kWidth - kMove, kHeight));
            object->Render(0, nullptr, 0);
            object->ObjectId = ++m_doc.LastObjectId;
            m_doc.Animation.EnsureTrack(object->ObjectId, L"Object", object->Type);
            m_doc.Animation.SetTrackLane(object->ObjectId, LANE_COLOR, colours ? 1 : 0);
            m_window.View().RecordObjectKeyframe(object, 0, LANE_ALL, 0);
            const CRect outer = object->GetOuterRect();
            object->MoveTo(outer.left + kMove, outer.top);
            if (colours)
                object->FillColor = RGB(noise.Next(256), noise.Next(256), noise.Next(256));
            m_window.View().RecordObjectKeyframe(object, kLastFrame, LANE_ALL, 0);
        }
        m_window.View().GoToFrame(0, 0);
        if (!colours)
            SceneDescription(m_doc, static_cast<double>(kMove) / kLastFrame, 0).WriteIfAsked("playback.scene");
    }

    CZelkoraDoc m_doc;
    CanvasWindow m_window;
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

BENCHMARK(BM_PlaybackStep)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameChangePeer)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
