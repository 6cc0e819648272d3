// Timeline playback of a full-HD document of 100 animated objects, in frames
// per second: one playback step (the frame's keyframes applied to every
// object, which renders the changed ones, then the canvas drawn), and the
// frame change alone as the peer. Every object moves between frames 0 and
// 60; with the argument 1 it also changes its colour, so that every frame
// renders every object again (a move alone keeps the object's picture).
// With the argument 2 the document is 1,600 x 1,200 and holds one star
// scaling from 1,000 to 300 pixels over 31 frames at 30 a second, which
// keeps up when a step takes under a frame's 33 ms.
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
constexpr int kStarWidth = 1600;
constexpr int kStarHeight = 1200;
constexpr int kStarLastFrame = 30;

enum Scene { kMoves = 0, kMovesAndColours = 1, kScalingStar = 2 };

// A document with its view in a window of the canvas's size; the objects
// get their tracks through the view, as the timeline's Add Keyframe does.
class Animation
{
public:
    explicit Animation(Scene scene) : m_lastFrame(scene == kScalingStar ? kStarLastFrame : kLastFrame)
    {
        const int width = scene == kScalingStar ? kStarWidth : kWidth;
        const int height = scene == kScalingStar ? kStarHeight : kHeight;
        m_doc.m_bAutoDelete = FALSE;
        m_doc.CanvasWidth = width;
        m_doc.CanvasHeight = height;
        m_doc.BackgroundColor = RGB(255, 255, 255);
        m_doc.AnimationMode = 1;
        m_window.Open(m_doc, width, height);
        if (scene == kScalingStar)
            AddScalingStar();
        else
            Fill(scene == kMovesAndColours);
    }

    int LastFrame() const { return m_lastFrame; }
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

    // Centred at both ends, so that only its size changes.
    void AddScalingStar()
    {
        m_doc.Animation.SetFrameRate(30);
        CDrawObject* star = m_doc.AppendNewObject();
        star->MakeStar(CRect(300, 100, 1300, 1100), 5, 50);
        star->FillColor = RGB(230, 170, 30);
        star->Render(0, nullptr, 0);
        star->ObjectId = ++m_doc.LastObjectId;
        m_doc.Animation.EnsureTrack(star->ObjectId, L"Object", star->Type);
        m_doc.Animation.SetTrackLane(star->ObjectId, LANE_SIZE, 1);
        m_window.View().RecordObjectKeyframe(star, 0, LANE_ALL, 0);
        const int border = star->Box.m_border;
        star->SetSize(300 + 2 * border, 300 + 2 * border);
        const CRect outer = star->GetOuterRect();
        star->MoveTo((kStarWidth - outer.Width()) / 2, (kStarHeight - outer.Height()) / 2);
        m_window.View().RecordObjectKeyframe(star, kStarLastFrame, LANE_ALL, 0);
        m_window.View().GoToFrame(0, 0);
    }

    const int m_lastFrame;
    CZelkoraDoc m_doc;
    CanvasWindow m_window;
};

void BM_PlaybackStep(benchmark::State& state)
{
    Animation animation(static_cast<Scene>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        frame = frame % animation.LastFrame() + 1;
        animation.GoTo(frame);
        animation.Draw();
    }
    CountFrames(state);
}

void BM_FrameChangePeer(benchmark::State& state)
{
    Animation animation(static_cast<Scene>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        frame = frame % animation.LastFrame() + 1;
        animation.GoTo(frame);
    }
    CountFrames(state);
}

void Scenes(benchmark::internal::Benchmark* b)
{
    b->Arg(kMoves)->Arg(kMovesAndColours)->Arg(kScalingStar)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_PlaybackStep)->Apply(Scenes);
BENCHMARK(BM_FrameChangePeer)->Apply(Scenes);

BENCHMARK_MAIN();
