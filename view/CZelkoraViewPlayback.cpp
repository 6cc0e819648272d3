// The canvas side of the timeline: showing a frame, playback and scrubbing
// on the view's one-shot timers, deleting keyframes and switching scenes.
#include "view/CZelkoraView.h"

#include <algorithm>
#include <vector>

#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "document/UndoKind.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CWaitCursor.h"
#include "view/CPropertiesPaneHost.h"
#include "view/CTimelineHost.h"
#include "view/CViewHost.h"

namespace {

// A broken file may hold any frame rate; playback needs a positive one.
double FramesPerSecond(const CZelkoraDoc* document)
{
    // A rate of 0.5 or 0 becomes 1, and so does a NaN, because the comparison is false for it. The
    // step period is therefore at most 1000 ms.
    const double fps = document->Animation.GetFrameRateDouble();
    return fps >= 1.0 ? fps : 1.0;
}

// The shortest wait between two playback steps.
const int kMinimumDelay = 5;
const UINT kScrubDelay = 10;

} // namespace

// ------------------------------------------------------------ clocks and timers

long long CZelkoraView::GetWallClockMs() const
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    // The cast before the shift is needed: a 32-bit value shifted by 32 would not yield the high
    // half.
    const unsigned long long units = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // 100-ns units since 1601 to milliseconds since 1970.
    return (static_cast<long long>(units) - 116444736000000000LL) / 10000;
}

// This clock wraps after about 49.7 days. PlaybackTick only takes an unsigned difference of two
// readings, which stays right across the wrap.
DWORD CZelkoraView::GetTickClock() const
{
    return ::GetTickCount();
}

void CZelkoraView::ArmTimer(UINT_PTR id, UINT elapse)
{
    // Without a window SetTimer would make a thread timer nobody kills.
    if (m_hWnd != nullptr)
        SetTimer(id, elapse, nullptr);
}

void CZelkoraView::DisarmTimer(UINT_PTR id)
{
    if (m_hWnd != nullptr)
        KillTimer(id);
}

// ------------------------------------------------------------ showing a frame

void CZelkoraView::GoToFrame(int frame, int scrubbing)
{
    // Evaluates each animated object at the frame, then refreshes what depends on several objects,
    // then paints. Playback and scene changes come through here as well, so m_currentFrame follows
    // each frame shown.
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    m_currentFrame = frame;
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        if (object->ObjectId == 0)
            continue;
        object->AnimationFrame = frame;
        CKeyFR state;
        // With the ghost on, an object that hides after its last keyframe
        // shows once more, faintly, on the frame after it.
        const BOOL produced = document->Animation.EvaluateObject(frame, object->ObjectId, state, m_ghostLastFrame);
        // A frame may produce no state and still have to change the object: when the ghost opacity
        // differs, applying the state starts or ends the faint display.
        if (produced || state.GhostOpacity != object->GhostOpacity)
            object->ApplyAnimationState(state, 0, scrubbing);
    }
    // Group bounds follow from the members, so they are updated only after all objects have their
    // new state, and before anything is painted.
    document->UpdateGroupBounds();
    if (!m_lensesOff)
        document->RefreshXRayObjects();
    m_cacheInvalid = 1;
    // RDW_UPDATENOW paints before the call returns, so PlaybackTick's time measurement includes
    // the drawing.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (m_activeObject != nullptr) {
        SetColorWheelColor(m_activeObject->FillColor);
        UpdatePropertiesPane();
    }
}

// Stops any playback and leaves the frame in m_playFrame for the scrub timer rather than showing
// it here. Negative frames become 0.
void CZelkoraView::ScrubToFrame(int frame, int)
{
    if (m_playing)
        ShowColorWheel(true);
    DisarmTimer(timerPlayStep);
    DisarmTimer(timerPlayReturn);
    m_playing = 0;
    m_playFrame = std::max(frame, 0);
    // Every request re-arms the same timer: a burst shows its last frame once.
    ArmTimer(timerScrub, kScrubDelay);
    if (m_colorWheel != nullptr)
        ShowColorWheel(false);
    if (m_previewWnd != nullptr && m_previewWnd->m_hWnd != nullptr)
        m_previewWnd->ShowWindow(SW_HIDE);
}

// ------------------------------------------------------------ playback

void CZelkoraView::TogglePlayback(int frame, int returnToStart)
{
    // A call during playback only stops it and ignores both arguments. Otherwise the start, end
    // and clock are set up and the first step runs at once, without waiting for a timer.
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !document->AnimationMode)
        return;
    if (m_playing) {
        ShowColorWheel(true);
        DisarmTimer(timerPlayStep);
        DisarmTimer(timerPlayReturn);
        m_playing = 0;
        return;
    }
    m_playStartTime = GetWallClockMs();
    m_playEndFrame = document->Animation.GetAnimationLength();
    // A start at or past the end would show almost nothing, so playback begins at 0: with a length
    // of 48, frame 48 gives 0 while 47 stays 47.
    const int start = frame >= m_playEndFrame || frame < 0 ? 0 : frame;
    m_playStartFrame = start;
    m_playFrame = start;
    m_playReturnToStart = returnToStart != 0 ? 1 : 0;
    if (m_colorWheel != nullptr)
        ShowColorWheel(false);
    // The flag must be set before the first step, because PlaybackTick returns at once when it is
    // 0.
    m_playing = 1;
    PlaybackTick();
}

// The frame on screen stays as it is; there is no jump to the start or the end. Both timers are
// stopped because either the next step or the return may be waiting.
void CZelkoraView::StopPlayback()
{
    if (m_playing)
        ShowColorWheel(true);
    DisarmTimer(timerPlayStep);
    DisarmTimer(timerPlayReturn);
    m_playing = 0;
}

// Shows one frame, works out the next and arms the timer for it, so each step schedules its
// successor and playback ends when none is armed.
void CZelkoraView::PlaybackTick()
{
    const CZelkoraDoc* document = GetDocument();
    // A step left over from a stopped playback shows nothing.
    if (!m_playing || document == nullptr) {
        m_playing = 0;
        return;
    }
    const double fps = FramesPerSecond(document);
    const int period = static_cast<int>(1000.0 / fps);
    const DWORD t0 = GetTickClock();

    GoToFrame(m_playFrame, 0);
    if (CViewHost::Current().HasMainFrame())
        CTimelineHost::Current().SetTimelinePlayMarkers(m_playStartFrame, m_playFrame);

    if (m_realTimePlayback) {
        // Frames whose time passed while drawing are dropped.
        const long long elapsed = std::max(0LL, GetWallClockMs() - m_playStartTime);
        // The frame is computed from the start time, not from the last step, so delays do not add
        // up. Starting at frame 10 with 24 frames per second, 510 ms give 510 / 41.67 = 12.24,
        // hence frame 22. The lower limit of 0 covers a wall clock that was set back.
        m_playFrame = m_playStartFrame + static_cast<int>(static_cast<double>(elapsed) / (1000.0 / fps));
    } else {
        ++m_playFrame;
    }

    const int spent = static_cast<int>(GetTickClock() - t0);
    // The drawing time is taken off the period: at 24 frames per second the period is 41 ms, so 15
    // ms of drawing leave 26, while 60 ms would give -19 and become 5.
    const int delay = std::max(period - spent, kMinimumDelay);
    // The end frame itself is still shown: with an end of 48, frame 48 is scheduled and 49 ends
    // the run.
    if (m_playFrame < m_playEndFrame + 1) {
        ArmTimer(timerPlayStep, static_cast<UINT>(delay));
    } else if (m_playReturnToStart == 1) {
        // The last frame stays for twice the delay before the jump back. m_playing remains set,
        // since ReturnToPlaybackStart does nothing without it.
        ArmTimer(timerPlayReturn, static_cast<UINT>(2 * delay));
    } else {
        // Real-time playback may have skipped the end frame, so it is shown explicitly.
        GoToFrame(m_playEndFrame, 0);
        if (CViewHost::Current().HasMainFrame())
            CTimelineHost::Current().SetTimelinePlayMarkers(0, m_playEndFrame);
        ShowColorWheel(true);
        m_playing = 0;
    }
}

// Does nothing if playback was stopped or scrubbed during the pause, because both clear m_playing.
void CZelkoraView::ReturnToPlaybackStart()
{
    if (!m_playing)
        return;
    GoToFrame(m_playStartFrame, 0);
    if (CViewHost::Current().HasMainFrame())
        CTimelineHost::Current().SetTimelinePlayMarkers(m_playStartFrame, m_playStartFrame);
    // Playback hid the wheel; nothing else would bring it back.
    ShowColorWheel(true);
    m_playing = 0;
}

// ------------------------------------------------------------ tracks and keyframes

void CZelkoraView::SelectTrackObject(int trackId)
{
    CZelkoraDoc* document = GetDocument();
    if (trackId == 0 || document == nullptr)
        return;
    if (m_hWnd != nullptr)
        SetFocus();
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        // An object that is already active is not selected again.
        if (object->ObjectId == trackId && object != m_activeObject) {
            SetSelection(object);
            return;
        }
    }
}

void CZelkoraView::DeleteKeyframe(int trackId, int frame, int lane)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !document->AnimationMode || document->PackageEditor ||
        document->Animation.FindTrack(trackId) == nullptr)
        return;
    // Nothing is saved or refreshed when no keyframe was hit; the user gets a message instead.
    // After a deletion visibility is reset first, so the undo state is taken with the objects
    // already shown.
    if (!document->Animation.DeleteKeyframeAt(frame, trackId, lane)) {
        SetTimelineMessage(L"No Keyframe selected");
        return;
    }
    ResetAnimationVisibility();
    document->SaveUndoState(kUndoAnimation);
    CFrameHost::Current().SetTimelineDocument(this, document, -1);
}

void CZelkoraView::DeleteKeyframes(const CKeyFRArray& keys)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !document->AnimationMode || document->PackageEditor)
        return;
    // The list only points into the lanes; each pointer is looked up before
    // anything is freed, and a pointer listed twice is found once.
    std::vector<const CKeyFR*> pending;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i] != nullptr && std::find(pending.begin(), pending.end(), keys[i]) == pending.end())
            pending.push_back(keys[i]);
    bool removed = false;
    // The bitwise |= runs the deletion for each key; a short-circuiting || would stop deleting
    // after the first success.
    for (const CKeyFR* key : pending)
        removed |= document->Animation.DeleteKeyframe(key) != FALSE;
    document->Animation.SortAndSeparateKeyframes(1);
    ResetAnimationVisibility();
    // The lanes are sorted and the timeline refreshed in either case, but an undo step is stored
    // only if a key really went.
    if (removed)
        document->SaveUndoState(kUndoAnimation);
    CFrameHost::Current().SetTimelineDocument(this, document, -1);
}

void CZelkoraView::DeleteKeyframesInRange(int firstFrame, int lastFrame, int trackId, int, int lane)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !document->AnimationMode || document->PackageEditor)
        return;
    // Either order of the ends is accepted: 20 to 5 is handled as 5 to 20. A range without
    // keyframes ends silently, unlike in DeleteKeyframe.
    if (firstFrame > lastFrame)
        std::swap(firstFrame, lastFrame);
    if (!document->Animation.DeleteRange(firstFrame, lastFrame, trackId, lane))
        return;
    ResetAnimationVisibility();
    document->SaveUndoState(kUndoAnimation);
    CFrameHost::Current().SetTimelineDocument(this, document, -1);
}

// Shows objects that no hiding track accounts for any more. One stays hidden only if its track
// hides it before the first or after the last key and still has a motion key; deleting the last
// motion key therefore brings it back.
void CZelkoraView::ResetAnimationVisibility()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    const CAnimManager& animation = document->Animation;
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        const int id = object->ObjectId;
        // A track that still hides the object outside its motion keeps it hidden.
        if (id != 0 && (animation.IsHiddenBeforeFirst(id) || animation.IsHiddenAfterLast(id)) &&
            animation.GetKeyframeCount(id, LANE_MOTION) > 0)
            continue;
        if (object->Hidden) {
            object->Hidden = 0;
            object->Render(0, nullptr, 0);
        }
    }
}

// ------------------------------------------------------------ scenes

void CZelkoraView::ShowSceneFromStart()
{
    // Common end of the scene commands, called once the document holds the new scene. Without a
    // main frame only the zoom is reset.
    CZelkoraDoc* document = GetDocument();
    if (CViewHost::Current().HasMainFrame()) {
        m_currentFrame = 0;
        GoToFrame(0, 0);
        CFrameHost::Current().SetTimelineDocument(this, document, 0);
        CPropertiesPaneHost::Current().ShowNoProperties(m_toolSubMode);
        m_cacheInvalid = 1;
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        OnSelectionChanged();
        OnCanvasSizeChanged();
    }
    ZoomOriginal(nullptr);
}

// The order matters: the selection is dropped while its object still belongs to the shown scene,
// and that scene is stored before another takes its place.
void CZelkoraView::SwitchScene(int sceneIndex)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || document->PackageEditor || sceneIndex == document->Scenes.Current ||
        !document->Scenes.IsValidScene(sceneIndex))
        return;
    CWaitCursor wait;
    SetSelection(nullptr);
    document->StoreCurrentScene(document->Scenes.Current);
    document->SelectScene(sceneIndex);
    ShowSceneFromStart();
}

// Like SwitchScene, it stores the scene being left first, so edits made since the last switch are
// kept.
void CZelkoraView::AddScene()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || document->PackageEditor)
        return;
    CWaitCursor wait;
    SetSelection(nullptr);
    document->StoreCurrentScene(document->Scenes.Current);
    document->NewScene();
    ShowSceneFromStart();
}

// Selects the current index again without storing the shown scene first, so what the scene list
// holds at that index is what gets loaded.
void CZelkoraView::ReloadSceneAfterArrange()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CWaitCursor wait;
    SetSelection(nullptr);
    document->SelectScene(document->Scenes.Current);
    ShowSceneFromStart();
}
