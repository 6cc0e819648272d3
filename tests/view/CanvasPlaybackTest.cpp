/*
 * Checks how the canvas view plays, scrubs and edits an animation, switches scenes, handles its
 * one-shot timers and takes shortcuts from a floating window. PlaybackView replaces the clocks,
 * the timer and the timeline cursor, so time moves only when a test says so: a step arms a timer,
 * the test reads the recorded id and delay, then sends WM_TIMER itself through Fire. Timer 15 runs
 * the next playback step, 16 returns to the start frame, 17 carries out a scrub, 10 finishes
 * loading and 18 asks for the frame size. Fake hosts record what the view reports to the timeline
 * and the properties pane. Playback is a toggle, so each case must stop it before the next one
 * starts.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "controls/CColorWheelDlg.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/document/FakeCaptureHost.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/objects/ObjectTestSupport.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/document/FakeDocumentHost.h"
#include "tests/view/FakePropertiesPaneHost.h"
#include "tests/view/FakeTimelineHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// The clocks, the timers, the timeline cursor and message line are the
// test's; the view's key filter counts what reaches it.
class PlaybackView : public CZelkoraView
{
public:
    // The empty body keeps the base class's handling of a destroyed window from running on this
    // view object.
    void PostNcDestroy() override {}
    long long GetWallClockMs() const override { return wallClock; }
    // Each reading advances the clock by the step's cost.
    DWORD GetTickClock() const override
    {
        // The value from before the advance is returned, so two readings around a step differ by
        // exactly stepCost: with a cost of 10 the first gives 1000 and the second 1010.
        const DWORD now = tickClock;
        tickClock += stepCost;
        return now;
    }
    void ArmTimer(UINT_PTR id, UINT elapse) override
    {
        // Requests are recorded whether or not a real timer is started. With realTimers off
        // nothing fires by itself and Fire has to stand in for the timer.
        armed.emplace_back(id, elapse);
        if (realTimers)
            CZelkoraView::ArmTimer(id, elapse);
    }
    int GetTimelineFrame() override { return timelineFrame; }
    void SetTimelineMessage(LPCTSTR text) override { messages.push_back(text); }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Recorded before the base class sees the message, so a key counts even when the view
        // consumes it.
        filtered.push_back(pMsg->wParam);
        return CZelkoraView::PreTranslateMessage(pMsg);
    }

    long long wallClock = 0;
    // Mutable because GetTickClock is const and still has to move the clock on.
    mutable DWORD tickClock = 1000;
    DWORD stepCost = 0;
    bool realTimers = false;
    int timelineFrame = 0;
    std::vector<std::pair<UINT_PTR, UINT>> armed;
    std::vector<CString> messages;
    std::vector<WPARAM> filtered;
    // The start marker and the frame shown, in that order, as the fake timeline host receives
    // them.
    std::vector<std::pair<int, int>> markers;
    int propertiesShown = 0;
};

// Changes the calling thread's own key table, the one GetKeyState reads, where the high bit 0x80
// means down. The setting lasts until it is changed again, so callers release Ctrl afterwards.
void SetCtrlKey(bool down)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

class CanvasPlayback : public CanvasFixture<PlaybackView>
{
protected:
    CanvasPlayback() : CanvasFixture(400, 300)
    {
        document.UndoDepth = 20;
        // Plain playback, frame after frame, is the default here; tests of playback by the clock
        // turn this on themselves.
        view.m_realTimePlayback = 0;
        PlaybackView* v = &view;
        timeline.OnSetTimelinePlayMarkers = [v](int marker, int frame) { v->markers.emplace_back(marker, frame); };
        propertiesPane.OnShowProperties = [v](CDrawObject*, int) { ++v->propertiesShown; };
        // A fatal assertion can't be used in a constructor, so a failed Show is reported but the
        // test body still runs.
        EXPECT_TRUE(Show(400, 300));
    }
    ~CanvasPlayback() override
    {
        // The key table belongs to the thread, not to the fixture, so a Ctrl left down would reach
        // the tests that follow.
        SetCtrlKey(false);
        view.StopPlayback();
    }

    // A 40 x 40 rectangle that moves 100 units right from frame 0 to last.
    CDrawObject* AddMovingRectangle(int last)
    {
        document.AnimationMode = 1;
        CDrawObject* object = AddRectangle(CRect(10, 10, 50, 50));
        // Keyframes are stored and looked up by object id, so the object needs one of its own
        // before anything is recorded.
        object->ObjectId = ++document.LastObjectId;
        view.RecordObjectKeyframe(object, 0, LANE_ALL, 0);
        const CRect outer = object->GetOuterRect();
        // The object is left standing at its end position, so callers get the start position by
        // subtracting 100 from its left edge.
        object->MoveTo(outer.left + 100, outer.top);
        view.RecordObjectKeyframe(object, last, LANE_MOTION, 0);
        return object;
    }

    // Calls the filter directly, without the message queue; the result says whether the view
    // consumed the key.
    BOOL Key(UINT message, WPARAM key)
    {
        MSG msg = {view.m_hWnd, message, key, 0, 0, {0, 0}};
        return view.PreTranslateMessage(&msg);
    }
    void Space(bool ctrl)
    {
        SetCtrlKey(ctrl);
        Key(WM_KEYDOWN, VK_SPACE);
        SetCtrlKey(false);
    }
    // SendMessage returns after the handler has finished, so a test can check the outcome on the
    // next line.
    void Fire(UINT_PTR id) { view.SendMessage(WM_TIMER, id, 0); }
    // With nothing armed yet the result is {0, 0}, which matches none of the timer ids the tests
    // expect.
    std::pair<UINT_PTR, UINT> LastArmed() const
    {
        return view.armed.empty() ? std::make_pair(UINT_PTR(0), 0u) : view.armed.back();
    }

    // Both hosts belong to this class and not to the base, so they are destroyed before the view
    // that their callbacks point to.
    FakeTimelineHost timeline;
    FakePropertiesPaneHost propertiesPane;
};

TEST_F(CanvasPlayback, TheNextStepWaitsThePeriodLessTheStepsOwnTimeAndAtLeast5ms)
{
    AddMovingRectangle(60);
    struct Case
    {
        int fps;
        DWORD cost;
        UINT delay;
    };
    // The delay is 1000 / fps in whole milliseconds less the cost, but never under 5: 33 - 10 = 23
    // at 30 fps, 33 - 40 is raised to 5, 1000 - 30 = 970 at 1 fps, and 500 fps gives 2, again
    // raised to 5.
    const Case cases[] = {{30, 40, 5}, {30, 10, 23}, {25, 0, 40}, {24, 100, 5}, {1, 30, 970}, {500, 0, 5}};
    for (const Case& c : cases) {
        // A project file may carry any rate; the dialog's limits do not apply.
        document.Animation.FrameRate = c.fps;
        view.stepCost = c.cost;
        view.TogglePlayback(0, 0);
        EXPECT_EQ(std::make_pair(UINT_PTR(15), c.delay), LastArmed()) << c.fps << " fps, " << c.cost << " ms";
        // TogglePlayback runs the first step at once, so frame 0 has been shown and frame 1 is
        // next.
        EXPECT_EQ(1, view.m_playFrame);
        view.StopPlayback();
    }
}

TEST_F(CanvasPlayback, RealTimePlaybackChoosesTheFrameByTheWallClock)
{
    AddMovingRectangle(60);
    document.Animation.SetFrameRate(25);
    view.m_realTimePlayback = 1;
    view.wallClock = 5000;
    view.TogglePlayback(10, 1);
    EXPECT_EQ(10, view.m_playFrame); // a fast first step chooses its own frame again
    view.wallClock = 5130;
    Fire(15);
    EXPECT_EQ(13, view.m_playFrame); // 130 ms / 40 ms = 3.25
    // A step shows the frame chosen by the step before it and then picks the next one, so the
    // timeline has frame 10 while m_playFrame is already 13.
    EXPECT_EQ(std::make_pair(10, 10), view.markers.back());
    // 51 periods after the start gives 10 + 51 = 61, past the last keyframe at 60. Playback was
    // started with a return to the start, so timer 16 is armed instead of 15.
    view.wallClock = 5000 + 51 * 40;
    Fire(15);
    EXPECT_EQ(61, view.m_playFrame);
    EXPECT_EQ(UINT_PTR(16), LastArmed().first);
}

TEST_F(CanvasPlayback, SpacePlaysFromTheStartAndCtrlSpaceFromTheCursorAndBack)
{
    CDrawObject* object = AddMovingRectangle(60);
    document.Animation.SetFrameRate(30);
    // A cost of 40 ms is more than the 33 ms period, which fixes the delay at its minimum of 5 and
    // the pause before the return at 10.
    view.stepCost = 40;
    const int startLeft = object->GetOuterRect().left - 100;

    view.timelineFrame = 25;
    Space(false);
    EXPECT_EQ(1, view.m_playing);
    EXPECT_EQ(0, view.m_playStartFrame);
    EXPECT_EQ(60, view.m_playEndFrame);
    // The first step runs inside the key press, so the object is already back at its place at
    // frame 0.
    EXPECT_EQ(startLeft, object->GetOuterRect().left);
    Space(false);
    EXPECT_EQ(0, view.m_playing);

    // From frame 40 of 60: 40..60, then twice the delay later frame 40 again.
    view.timelineFrame = 40;
    Space(true);
    EXPECT_EQ(40, view.m_playStartFrame);
    EXPECT_EQ(1, view.m_playReturnToStart);
    // The key press showed frame 40; the 20 steps show 41 to 60.
    for (int i = 0; i < 20; ++i)
        Fire(15);
    EXPECT_EQ(60, view.m_currentFrame);
    EXPECT_EQ(std::make_pair(UINT_PTR(16), 10u), LastArmed());
    // The pause on the last frame still counts as playing; only timer 16 ends it.
    EXPECT_EQ(1, view.m_playing);
    Fire(16);
    EXPECT_EQ(0, view.m_playing);
    EXPECT_EQ(40, view.m_currentFrame);
    EXPECT_EQ(std::make_pair(40, 40), view.markers.back());

    // A cursor at or after the end starts at 0.
    for (int cursor : {60, 75}) {
        view.timelineFrame = cursor;
        Space(true);
        EXPECT_EQ(0, view.m_playStartFrame) << cursor;
        // Space stops a running playback whatever Ctrl was when it started, which readies the view
        // for the next cursor.
        Space(false);
    }

    // Without a main frame Ctrl+Space does nothing.
    host.OnHasMainFrame = nullptr;
    Space(true);
    EXPECT_EQ(0, view.m_playing);
}

TEST_F(CanvasPlayback, EmptyAnimationsAndStillDocuments)
{
    document.AnimationMode = 0;
    Space(false);
    EXPECT_EQ(0, view.m_playing);
    EXPECT_TRUE(view.armed.empty());

    // No keyframes: frame 0 once, then the end.
    document.AnimationMode = 1;
    // The first step is also the last, so playback starts and ends inside the key press and no
    // timer is ever armed.
    Space(false);
    EXPECT_EQ(0, view.m_playing);
    EXPECT_TRUE(view.armed.empty());
    EXPECT_EQ(std::make_pair(0, 0), view.markers.back());

    // By the clock: frame 0 again until one period has passed.
    view.m_realTimePlayback = 1;
    document.Animation.SetFrameRate(25);
    Space(false);
    EXPECT_EQ(1, view.m_playing);
    EXPECT_EQ(UINT_PTR(15), LastArmed().first);
    // 40 ms is one full period at 25 fps, which moves the choice to frame 1, past the end at 0.
    view.wallClock = 40;
    Fire(15);
    EXPECT_EQ(0, view.m_playing);
}

TEST_F(CanvasPlayback, TheColourWheelAfterEachKindOfEnd)
{
    AddMovingRectangle(3);
    view.ShowColorWheel(true);
    ASSERT_NE(nullptr, view.m_colorWheel);

    view.TogglePlayback(0, 0);
    EXPECT_EQ(0, view.m_colorWheelShown);
    EXPECT_FALSE(view.m_colorWheel->IsWindowVisible());
    // The toggle showed frame 0, and these three steps show 1, 2 and 3, the last.
    for (int i = 0; i < 3; ++i)
        Fire(15);
    EXPECT_EQ(0, view.m_playing);
    EXPECT_EQ(1, view.m_colorWheelShown); // plain playback ended

    view.TogglePlayback(0, 1);
    for (int i = 0; i < 3; ++i)
        Fire(15);
    // When playback returns to its start, the wheel is checked only after this extra timer has
    // brought the view back.
    Fire(16);
    EXPECT_EQ(0, view.m_playing);
    EXPECT_EQ(1, view.m_colorWheelShown); // back at the start, shown again

    view.TogglePlayback(0, 0);
    view.TogglePlayback(0, 0);
    EXPECT_EQ(1, view.m_colorWheelShown); // stopped by the key

    view.TogglePlayback(0, 0);
    view.StopPlayback();
    EXPECT_EQ(1, view.m_colorWheelShown);

    view.TogglePlayback(0, 0);
    // The scrub stops the playback too, but unlike the other ways to stop it doesn't bring the
    // wheel back.
    view.ScrubToFrame(2, 0);
    EXPECT_EQ(0, view.m_playing);
    EXPECT_EQ(0, view.m_colorWheelShown); // a scrub hides it
}

TEST_F(CanvasPlayback, ScrubRequestsWithin10msCollapseIntoOneFrameChange)
{
    CDrawObject* object = AddMovingRectangle(60);
    view.m_activeObject = object;
    // This test needs the timer to fire by itself, since it is the replacement of one pending
    // timer by another that is tested.
    view.realTimers = true;
    view.ScrubToFrame(5, 0);
    view.ScrubToFrame(30, 0);
    // Both requests arm the same id. Windows replaces a timer armed again for the same window and
    // id, so the first request never fires and the later frame wins.
    const std::vector<std::pair<UINT_PTR, UINT>> expected = {{17, 10}, {17, 10}};
    EXPECT_EQ(expected, view.armed);
    EXPECT_EQ(0, view.propertiesShown);
    EXPECT_TRUE(PumpUntil([&] { return view.propertiesShown > 0; }));
    // Keeps pumping for four more timer periods, so that a second frame change or a timer left
    // running would show up in the count.
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 40)
        PumpPending();
    EXPECT_EQ(1, view.propertiesShown);
    EXPECT_EQ(30, view.m_currentFrame);
    EXPECT_EQ(30, object->AnimationFrame);
}

TEST_F(CanvasPlayback, GoToFrameAppliesTheKeyframesOfEveryAnimatedObject)
{
    CDrawObject* moving = AddMovingRectangle(60);
    CDrawObject* still = AddRectangle(CRect(200, 200, 240, 240));
    const int endLeft = moving->GetOuterRect().left;
    const int stillLeft = still->GetOuterRect().left;
    // Motion is linear between the keyframes at 0 and 60, so frame 30 lies 50 units along, and
    // frame 90 holds the last position. One unit of rounding is allowed.
    const struct
    {
        int frame;
        int left;
    } cases[] = {{0, endLeft - 100}, {30, endLeft - 50}, {60, endLeft}, {90, endLeft}};
    for (const auto& c : cases) {
        view.GoToFrame(c.frame, 0);
        EXPECT_NEAR(c.left, moving->GetOuterRect().left, 1) << c.frame;
        EXPECT_EQ(c.frame, view.m_currentFrame);
        EXPECT_EQ(c.frame, moving->AnimationFrame);
    }
    // This rectangle has no keyframes, so no frame change may move it.
    EXPECT_EQ(stillLeft, still->GetOuterRect().left);
}

TEST_F(CanvasPlayback, GhostShowsTheFrameAfterTheLastKeyframeFaintlyInBlue)
{
    CDrawObject* object = AddMovingRectangle(60);
    // From here on the object is hidden after its last keyframe at 60. The ghost makes an
    // exception for frame 61 alone: 60 is drawn normally and 62 is hidden again.
    document.Animation.SetHiddenAfterLast(object->ObjectId, 1);
    const struct
    {
        int ghost;
        BYTE onionSkin;
        int frame;
        int hidden;
        double ghostOpacity;
    } cases[] = {
        {0, 0, 61, 1, 1.0}, {1, 0, 60, 0, 1.0}, {1, 0, 61, 0, 0.2},
        {1, 0, 62, 1, 1.0}, {0, 1, 61, 1, 1.0}, // the blueprint's onion skin is another matter
    };
    for (const auto& c : cases) {
        view.m_ghostLastFrame = c.ghost;
        view.m_onionSkin = c.onionSkin;
        view.GoToFrame(c.frame, 0);
        EXPECT_EQ(c.hidden, object->Hidden) << c.ghost << " " << c.frame;
        EXPECT_EQ(c.ghostOpacity, object->GhostOpacity) << c.ghost << " " << c.frame;
    }
    // The ghost frame's picture: pure blue at a fifth of the opacity.
    view.m_ghostLastFrame = 1;
    view.m_onionSkin = 0;
    view.GoToFrame(61, 0);
    const CDIBSection& picture = object->WorkImage;
    ASSERT_FALSE(picture.IsEmpty());
    // Four bytes to a pixel in the order blue, green, red, alpha. The colour isn't scaled by the
    // alpha: blue stays 255 while the alpha is 0.2 * 255 = 51.
    const BYTE* middle =
        picture.GetBits() + (static_cast<size_t>(picture.m_nHeight / 2) * picture.m_nWidth + picture.m_nWidth / 2) * 4;
    EXPECT_EQ(255, middle[0]);
    EXPECT_EQ(0, middle[1]);
    EXPECT_EQ(0, middle[2]);
    EXPECT_NEAR(51, middle[3], 1);
}

TEST_F(CanvasPlayback, DeletingKeyframes)
{
    CDrawObject* object = AddMovingRectangle(60);
    const int id = object->ObjectId;
    CAnimManager& animation = document.Animation;
    view.RecordObjectKeyframe(object, 20, LANE_MOTION, 0);
    view.RecordObjectKeyframe(object, 40, LANE_MOTION, 0);
    // Gives the undo list a state to start from; the checks below count from here.
    document.SaveUndoState(kUndoObjectsAndAnimation);
    const INT_PTR undo = document.UndoList.GetCount();

    // Nothing at the frame: only the message.
    view.DeleteKeyframe(id, 33, LANE_MOTION);
    ASSERT_EQ(1u, view.messages.size());
    EXPECT_EQ(CString(L"No Keyframe selected"), view.messages[0]);
    EXPECT_EQ(undo, document.UndoList.GetCount());

    view.DeleteKeyframe(id, 20, LANE_MOTION);
    EXPECT_EQ(nullptr, animation.FindKeyframeAt(20, id, LANE_MOTION));
    EXPECT_EQ(undo + 1, document.UndoList.GetCount());
    // A deletion reports to the timeline with -1 where a scene change gives a real frame number.
    EXPECT_EQ(-1, host.timeline.back().frame);

    // A range given back to front; an empty range changes nothing.
    view.DeleteKeyframesInRange(50, 30, id, 0, LANE_MOTION);
    EXPECT_EQ(nullptr, animation.FindKeyframeAt(40, id, LANE_MOTION));
    EXPECT_NE(nullptr, animation.FindKeyframeAt(60, id, LANE_MOTION));
    EXPECT_EQ(undo + 2, document.UndoList.GetCount());
    view.DeleteKeyframesInRange(100, 200, id, 0, LANE_MOTION);
    EXPECT_EQ(undo + 2, document.UndoList.GetCount());

    // A list, with one keyframe named twice.
    CKeyFRArray keys;
    keys.Add(animation.FindKeyframeAt(60, id, LANE_MOTION));
    keys.Add(animation.FindKeyframeAt(0, id, LANE_SIZE));
    // The same pointer twice: the list must be deleted without touching the keyframe a second time
    // after it has gone, and as one undo step.
    keys.Add(keys[0]);
    view.DeleteKeyframes(keys);
    EXPECT_EQ(nullptr, animation.FindKeyframeAt(60, id, LANE_MOTION));
    EXPECT_EQ(nullptr, animation.FindKeyframeAt(0, id, LANE_SIZE));
    EXPECT_EQ(undo + 3, document.UndoList.GetCount());
    view.DeleteKeyframes(CKeyFRArray());
    EXPECT_EQ(undo + 3, document.UndoList.GetCount());

    // A package being edited refuses, silently.
    document.PackageEditor = 1;
    view.DeleteKeyframe(id, 0, LANE_MOTION);
    EXPECT_NE(nullptr, animation.FindKeyframeAt(0, id, LANE_MOTION));
    // The count is still the 1 from the first deletion, so the refusal left no message.
    EXPECT_EQ(1u, view.messages.size());
    document.PackageEditor = 0;
}

TEST_F(CanvasPlayback, ResetAnimationVisibilityShowsWhatNoTrackHidesAnyMore)
{
    CDrawObject* kept = AddMovingRectangle(60);
    // The view stands at frame 0, where the first keyframe is, so the track isn't hiding the
    // object right now. That it can hide it is enough for the Hidden flag to be kept.
    document.Animation.SetHiddenBeforeFirst(kept->ObjectId, 1);
    kept->Hidden = 1;
    CDrawObject* freed = AddRectangle(CRect(100, 100, 140, 140));
    freed->Hidden = 1;
    view.ResetAnimationVisibility();
    EXPECT_EQ(1, kept->Hidden);
    EXPECT_EQ(0, freed->Hidden);
}

TEST_F(CanvasPlayback, ScenesSwitchAndGrowFromTheTabs)
{
    AddRectangle(CRect(10, 10, 50, 50));
    document.SaveUndoState(kUndoObjects);
    // Any frame but 0 will do, so that the check after AddScene can tell a reset from a frame that
    // was 0 all along.
    view.m_currentFrame = 12;

    view.AddScene();
    EXPECT_EQ(2, document.Scenes.GetCount());
    EXPECT_EQ(1, document.Scenes.Current);
    EXPECT_TRUE(document.Objects.IsEmpty());
    EXPECT_EQ(0, view.m_currentFrame);
    EXPECT_EQ(0, host.timeline.back().frame);

    view.SwitchScene(0);
    EXPECT_EQ(0, document.Scenes.Current);
    // The rectangle left with its scene and comes back with it; document.Objects holds the current
    // scene's objects only.
    EXPECT_EQ(1, document.Objects.GetCount());

    // The current scene, a scene that does not exist, a package being edited.
    const size_t attached = host.timeline.size();
    view.SwitchScene(0);
    view.SwitchScene(7);
    document.PackageEditor = 1;
    view.SwitchScene(1);
    view.AddScene();
    document.PackageEditor = 0;
    EXPECT_EQ(0, document.Scenes.Current);
    EXPECT_EQ(2, document.Scenes.GetCount());
    EXPECT_EQ(attached, host.timeline.size());

    // Unlike SwitchScene, this loads the current scene again even though the index doesn't change,
    // and attaches the timeline once.
    view.ReloadSceneAfterArrange();
    EXPECT_EQ(0, document.Scenes.Current);
    EXPECT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(attached + 1, host.timeline.size());
}

TEST_F(CanvasPlayback, SelectTrackObjectSelectsTheObjectOfTheTrack)
{
    CDrawObject* object = AddMovingRectangle(10);
    // Objects that were never animated carry id 0, so 0 must not match one of them.
    view.SelectTrackObject(0);
    EXPECT_EQ(nullptr, view.m_activeObject);
    view.SelectTrackObject(object->ObjectId);
    EXPECT_EQ(object, view.m_activeObject);
}

TEST_F(CanvasPlayback, PostLoadTimerRebuildsCompactedPackagesAndClonesAndSavesOnce)
{
    PromptRecorder prompts;
    TempFolder folder;
    const CString path = folder.File(L"rebuilt.vkp");
    document.SetPathName(path, FALSE);

    // Without packages: nothing to rebuild, nothing saved.
    AddRectangle(CRect(0, 0, 30, 30));
    Fire(10);
    // The file doesn't exist beforehand, so its absence afterwards is the proof that nothing was
    // saved.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path));

    CDrawObject* member = AddRectangle(CRect(20, 30, 60, 50));
    CDrawObject* package = document.CreatePackage(member, CDrawObjectList());
    ASSERT_NE(nullptr, package);
    CDrawObject* clone = document.ClonePackage(package);
    ASSERT_NE(nullptr, clone);
    const int fullWidth = package->Image.m_nWidth;
    ASSERT_TRUE(document.CompactObject(package));
    ASSERT_TRUE(document.CompactObject(clone));
    // Makes sure that compacting really shrank the picture; otherwise the width checks after the
    // rebuild would pass without one.
    ASSERT_LT(package->Image.m_nWidth, fullWidth);

    Fire(10);
    EXPECT_EQ(fullWidth, package->Image.m_nWidth);
    EXPECT_EQ(fullWidth, clone->Image.m_nWidth);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path));
    EXPECT_TRUE(view.IsWindowEnabled());
    EXPECT_TRUE(prompts.Texts().empty());

    // Rebuilt once: a later pass finds nothing to rebuild and saves nothing.
    // A project marked to show its notes opens them at the end.
    ASSERT_TRUE(::DeleteFileW(path));
    document.NotesShowOnLoad = 1;
    // Must exist before Fire, which doesn't return while the modal dialog is open; the driver
    // closes it with Cancel.
    ModalDialogDriver driver(L"Production Notes", {[](HWND d) { ModalDialogDriver::Press(d, IDCANCEL); }});
    Fire(10);
    EXPECT_EQ(1, driver.StepsRun());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path));
}

TEST_F(CanvasPlayback, PostLoadTimerShowsTheFrameOfTheCursor)
{
    // Objects are loaded as they looked when the project was saved, here at
    // its last keyframe; the view stands at frame 0.
    CDrawObject* moving = AddMovingRectangle(20);
    const int savedLeft = moving->GetOuterRect().left;
    ASSERT_EQ(0, view.m_currentFrame);
    Fire(10);
    EXPECT_NEAR(savedLeft - 100, moving->GetOuterRect().left, 1);
    EXPECT_EQ(0, moving->AnimationFrame);
}

TEST_F(CanvasPlayback, FrameSizeTimerAsksForTheSizeThenShowsTheTimeline)
{
    int asked = 0;
    int timelines = 0;
    FakeDocumentHost documentHost;
    // The size comes back through the references and true accepts it, after which the document
    // becomes an animation with these values.
    documentHost.OnEditAnimationSize = [&](int&, int& rate, int& width, int& height) {
        ++asked;
        rate = 25;
        width = 320;
        height = 240;
        return true;
    };
    host.frame.OnShowTimelinePane = [&] { ++timelines; };
    Fire(18);
    // The callbacks hold references to this function's locals, so they are cleared before those go
    // out of scope.
    documentHost.OnEditAnimationSize = nullptr;
    host.frame.OnShowTimelinePane = nullptr;
    EXPECT_EQ(1, asked);
    EXPECT_EQ(1, timelines);
    EXPECT_EQ(1, document.AnimationMode);
    EXPECT_EQ(320, document.CanvasWidth);
    EXPECT_EQ(25, document.Animation.GetFrameRate());
}

TEST_F(CanvasPlayback, CaptureTimersRunTheDocumentsCaptures)
{
    std::vector<std::pair<int, bool>> captures;
    FakeCaptureHost capture;
    capture.OnCaptureScreen = [&](CZelkoraDoc* doc, CCaptureHost::CaptureKind kind, bool magnifier) {
        EXPECT_EQ(&document, doc);
        captures.emplace_back(kind, magnifier);
    };
    // Five ids are fired but four captures are expected, and comparing whole vectors checks their
    // order as well as their kinds.
    for (UINT_PTR id : {1, 2, 3, 4, 9})
        Fire(id);
    const std::vector<std::pair<int, bool>> expected = {{CCaptureHost::captureRegion, false},
                                                        {CCaptureHost::captureWindow, false},
                                                        {CCaptureHost::captureFullOrLast, false},
                                                        {CCaptureHost::captureRegion, true}};
    EXPECT_EQ(expected, captures);
}

TEST_F(CanvasPlayback, ArrowsWhileARoundRectOrStarIsDrawnPassUntouched)
{
    // FALSE means that the filter leaves the key for others. The mode is checked too, as a
    // shortcut could switch the tool and still report the key as not consumed.
    for (ToolMode mode : {ToolMode::AddRoundedRectangle, ToolMode::AddStar}) {
        view.m_toolMode = mode;
        for (UINT message : {WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP})
            EXPECT_FALSE(Key(message, VK_LEFT));
        EXPECT_EQ(mode, view.m_toolMode);
    }
    view.m_toolMode = ToolMode::Selector;
}

// A global because FakeKeyState is a plain function pointer and can't capture anything.
bool g_ctrlDown = false;

SHORT WINAPI FakeKeyState(int key)
{
    return key == VK_CONTROL && g_ctrlDown ? static_cast<SHORT>(0x8000) : 0;
}

TEST_F(CanvasPlayback, FloatingLibraryPassesTheMainFramesShortcutsToTheCanvas)
{
    // The main frame's accelerators, as the program's host finds them.
    const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
                             {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                             {FVIRTKEY, VK_DELETE, ID_OBJECT_DELETE},
                             {FVIRTKEY, VK_LEFT, 33001},
                             {FVIRTKEY, VK_ESCAPE, ID_TOOL_CANCEL}};
    // Hides the fixture's host of the same name for the rest of this test.
    FakeViewHost host;
    // The three modifiers must match exactly, so Ctrl+Shift+Z doesn't find the entry for Ctrl+Z. A
    // key without an entry gives -1.
    host.OnFindAcceleratorCommand = [&entries](BOOL alt, BOOL ctrl, BOOL shift, WORD key) {
        for (const ACCEL& entry : entries)
            if (((entry.fVirt & FALT) != 0) == (alt != FALSE) && ((entry.fVirt & FCONTROL) != 0) == (ctrl != FALSE) &&
                ((entry.fVirt & FSHIFT) != 0) == (shift != FALSE) && entry.key == key)
                return static_cast<int>(entry.cmd);
        return -1;
    };
    // The pointer is static and shared by all views, so it is put back at the end.
    auto* const previous = CZelkoraView::s_shortcutKeyState;
    CZelkoraView::s_shortcutKeyState = FakeKeyState;
    HWND library =
        ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);

    struct Case
    {
        UINT message;
        WPARAM key;
        bool ctrl;
        BOOL forwarded;
    };
    // Forwarding takes a key-down message and an accelerator, but Delete and Left have
    // accelerators and still stay with the floating window, which needs them for editing. Ctrl+Q
    // stays because no entry matches it.
    const Case cases[] = {{WM_KEYDOWN, 'Z', true, TRUE},         {WM_SYSKEYDOWN, 'Z', true, TRUE},
                          {WM_KEYDOWN, 'O', true, TRUE},
                          {WM_KEYUP, 'Z', true, FALSE},          {WM_KEYDOWN, 'Q', true, FALSE},
                          {WM_KEYDOWN, VK_DELETE, false, FALSE}, {WM_KEYDOWN, VK_LEFT, false, FALSE},
                          {WM_KEYDOWN, VK_DOWN, false, FALSE},   {WM_KEYDOWN, VK_BACK, false, FALSE}};
    for (const Case& c : cases) {
        g_ctrlDown = c.ctrl;
        view.filtered.clear();
        MSG msg = {library, c.message, c.key, 0, 0, {0, 0}};
        // 7 is neither TRUE nor FALSE, so the check below proves that the result was written even
        // when the key isn't forwarded.
        BOOL result = 7;
        EXPECT_EQ(c.forwarded, ForwardShortcutToView(&result, &msg, &view)) << c.key;
        EXPECT_EQ(FALSE, result);
        EXPECT_EQ(c.forwarded ? 1u : 0u, view.filtered.size()) << c.key;
    }

    // Escape also gives the canvas the keyboard focus.
    g_ctrlDown = false;
    ::SetFocus(library);
    MSG escape = {library, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    BOOL result = 7;
    EXPECT_TRUE(ForwardShortcutToView(&result, &escape, &view));
    EXPECT_EQ(view.m_hWnd, ::GetFocus());

    EXPECT_FALSE(ForwardShortcutToView(&result, nullptr, &view));

    // With no canvas open a shortcut still leaves the window's own keys, for the frame.
    ::SetFocus(library);
    for (const Case& c : cases) {
        g_ctrlDown = c.ctrl;
        MSG msg = {library, c.message, c.key, 0, 0, {0, 0}};
        result = 7;
        EXPECT_EQ(c.forwarded, ForwardShortcutToView(&result, &msg, nullptr)) << c.key;
        EXPECT_EQ(FALSE, result);
    }
    g_ctrlDown = false;
    result = 7;
    // Escape is still claimed without a canvas, but there is nothing to give the focus to, so it
    // stays where it was.
    EXPECT_TRUE(ForwardShortcutToView(&result, &escape, nullptr));
    EXPECT_EQ(FALSE, result);
    EXPECT_EQ(library, ::GetFocus());

    ::DestroyWindow(library);
    CZelkoraView::s_shortcutKeyState = previous;
}

} // namespace

TEST_F(CanvasPlayback, RealTimePlaybackSkipsFramesASlowRenderMissed)
{
    AddMovingRectangle(60);
    document.Animation.SetFrameRate(25);
    const struct
    {
        int realTime;
        std::vector<int> frames;
    } cases[] = {{0, {1, 2, 3}}, {1, {0, 3, 6}}};
    for (const auto& c : cases) {
        view.m_realTimePlayback = c.realTime;
        view.wallClock = 0;
        view.TogglePlayback(0, 0);
        std::vector<int> frames;
        for (int i = 0; i < 3; ++i) {
            // Read before the clock moves: the first entry is what the toggle itself chose, frame
            // 1 in plain playback and frame 0 again by the clock, where no time has passed.
            frames.push_back(view.m_playFrame);
            view.wallClock += 120; // each frame takes three periods
            Fire(15);
        }
        EXPECT_EQ(c.frames, frames) << c.realTime;
        view.StopPlayback();
    }
}

TEST_F(CanvasPlayback, AnimateCompletionDrawsThePathFromTheCursorOver15Frames)
{
    CDrawObject* object = AddRectangle(CRect(10, 10, 50, 50));
    document.AnimationMode = 1;
    view.m_activeObject = object;
    view.timelineFrame = 10;
    const INT_PTR undo = document.UndoList.GetCount();
    view.AnimateCompletion();
    const int id = object->ObjectId;
    ASSERT_NE(0, id);
    const CKeyFR* start = document.Animation.FindKeyframeAt(10, id, LANE_OPACITY);
    // The end keyframe lies 15 frames after the cursor, 10 + 15 = 25, and PathProgress runs from 0
    // to 1000 between the two.
    const CKeyFR* end = document.Animation.FindKeyframeAt(25, id, LANE_OPACITY);
    ASSERT_NE(nullptr, start);
    ASSERT_NE(nullptr, end);
    EXPECT_EQ(0, start->PathProgress);
    EXPECT_EQ(1000, end->PathProgress);
    EXPECT_TRUE(document.Animation.TrackHasLane(id, LANE_OPACITY));
    EXPECT_FALSE(document.Animation.IsHiddenBeforeFirst(id));
    // The view and the timeline move to the end keyframe, where the path is complete.
    EXPECT_EQ(25, view.m_currentFrame);
    EXPECT_EQ(25, host.timeline.back().frame);
    // Giving the object its id and recording both keyframes together make one undo step.
    EXPECT_EQ(undo + 1, document.UndoList.GetCount());

    // A still document gives the object no id.
    CDrawObject* still = AddRectangle(CRect(60, 60, 90, 90));
    document.AnimationMode = 0;
    view.m_activeObject = still;
    view.AnimateCompletion();
    EXPECT_EQ(0, still->ObjectId);
}
