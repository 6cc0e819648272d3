#pragma once
#include "document/CObjectTrack.h"
#include "platform/classlib/classlib.h"

typedef CTypedPtrArray<CPtrArray, CObjectTrack*> CObjectTrackArray;

// The animation model of one document: one track per animated object, found
// by the object's id (0 means not animated), the frame rate and the
// auto-capture setting. Everything that reads or edits keyframes goes through
// it; an id without a track makes an operation do nothing and return 0,
// FALSE, none or -1.
//
// Record: int track count n, n track records in list order, FrameRate,
// AutoCapture (ints) and the end marker 255 (read, not checked). The reader
// deletes every track first and takes the frame rate as stored. The defaults
// for new tracks' hide flags are not stored.
class CAnimManager
{
public:
    CAnimManager();
    ~CAnimManager();
    CAnimManager(const CAnimManager&) = delete;
    CAnimManager& operator=(const CAnimManager&) = delete;

    // Creation and keyframes.
    CKeyFR* AddKeyframe(int frame, int id, LPCTSTR name, const CKeyFR& snapshot, int lane, int kind);
    BOOL EnsureTrack(int id, LPCTSTR name, int kind);
    BOOL PasteKeyframe(int frame, int id, const CKeyFR& key, int lane, int copyProfile);
    BOOL AddMirrorKeyframe(int id, int frame, int lane);
    BOOL CopyFromLeftKeyframe(int id, int frame, int lane);
    BOOL CopyToAllInLane(int id, int frame, int lane);
    BOOL CopyToSelected(const CKeyFRArray& selection, int frame);
    BOOL SplitAt(int id, int frame, int lane);
    BOOL RemoveDuplicates(int id, int lane);

    // Deleting.
    BOOL DeleteKeyframeAt(int frame, int id, int lane);
    BOOL DeleteRange(int from, int to, int id, int lane);
    BOOL DeleteKeyframe(const CKeyFR* key);
    BOOL DeleteTrack(int id);
    void DeleteAllTracks();
    void PurgeTracks(const CArray<int, int>& liveIds);

    // Moving and shifting; counts are the keyframes moved.
    BOOL DragKeyframe(CKeyFR* key, int frame, int lane, int mode, int& count);
    BOOL DragSelection(CKeyFR* key, int frame, int& count);
    void SortAndSeparateKeyframes(int direction);
    BOOL ShiftSegment(int delta, int from, int to, int id, int lane, int mode, int& count);
    BOOL OffsetClipStart(int id, int lane, CKeyFR* key, int oldFrame);
    void ReverseAll();

    // Easing, lanes and flags.
    BOOL SetEasing(int easing, int id, int frame, int lane);
    BOOL SetEasingOfKeyframes(int easing, const CKeyFRArray& keys);
    BOOL SetTrackLane(int id, int lane, int on);
    BOOL TrackHasLane(int id, int lane) const;
    BOOL IsHiddenBeforeFirst(int id) const;
    BOOL IsHiddenAfterLast(int id) const;
    BOOL IsTrackLocked(int id) const;
    BOOL IsCanvasLocked(int id) const;
    BOOL SetHiddenBeforeFirst(int id, int value);
    BOOL SetHiddenAfterLast(int id, int value);
    BOOL SetTrackLocked(int id, int value);
    BOOL SetCanvasLocked(int id, int value);
    BOOL SetEnvelopeFlag(int id, int flag);
    BOOL SetDovuzAType(int id, int type);
    BOOL RandomizeColorKeyframes(int id, int type);
    BOOL SetLastEdit(int id, int frame, int lane);
    BOOL UpdateClipSegmentsOf(const CKeyFR* key);
    // Kept within 24..30.
    void SetFrameRate(int fps);
    int GetFrameRate() const { return FrameRate; }
    double GetFrameRateDouble() const { return FrameRate; }

    // Queries.
    CObjectTrack* FindTrack(int id) const;
    int FindTrackIndex(int id) const;
    int GetTrackCount() const { return static_cast<int>(Tracks.GetSize()); }
    int GetTrackAt(int index, CString& name) const;
    int GetRowCountAt(int index) const;
    int GetLaneName(int id, int row, CString& name) const;
    BOOL GetTrackName(int id, CString& name) const;
    int GetKeyframeCount(int id, int lane) const;
    CKeyFR* FindKeyframeAt(int frame, int id, int lane) const;
    CKeyFR* FindKeyframeAtOrBefore(int frame, int id, int lane) const;
    CKeyFR* FindKeyframeBefore(int frame, int id, int lane) const;
    CKeyFR* FindKeyframeAtOrAfter(int frame, int id, int lane) const;
    CKeyFR* FindKeyframeAfter(int frame, int id, int lane) const;
    CKeyFR* FindKeyframeNear(int frame, int id, int lane, int tolerance) const;
    int GetSegmentStart(int frame, int id, int lane) const;
    int GetSegmentEnd(int frame, int id, int lane) const;
    BOOL IsSegmentStart(const CKeyFR* key, int id, int lane) const;
    BOOL HasAnimatedTexture(int id) const;
    BOOL FindKeyframeLane(const CKeyFR* key, int& lane) const;
    int GetKeyframeFrame(int id, int lane, const CKeyFR* key) const;
    int GetStartFrame(int id) const;
    int GetEndFrame(int id) const;
    int GetEarliestStartFrame() const;
    // The last frame of the animation.
    int GetAnimationLength() const;
    int GetEarliestFrame(const CKeyFRArray& keys) const;
    BOOL CollectKeyframes(CKeyFRArray& list, int id, int lane) const;
    int CollectTouched(CKeyFRArray& list);

    // Evaluation at a frame: fills a fresh state from the object's track;
    // TRUE when the visibility rule or a lane produced values.
    BOOL EvaluateObject(int frame, int id, CKeyFR& state, int ghost);
    BOOL EvaluateVisibility(int frame, const CObjectTrack& track, CKeyFR& state, int ghost) const;
    BOOL EvaluateMotion(int frame, const CObjectTrack& track, CKeyFR& state) const;
    BOOL EvaluateSize(int frame, const CObjectTrack& track, CKeyFR& state) const;
    BOOL EvaluateColor(int frame, const CObjectTrack& track, CKeyFR& state) const;
    BOOL EvaluateOpacity(int frame, const CObjectTrack& track, CKeyFR& state) const;
    BOOL EvaluateEffect(int frame, const CObjectTrack& track, CKeyFR& state) const;
    BOOL EvaluateTransform(int frame, CObjectTrack& track, CKeyFR& state) const;

    void Serialize(CArchive& ar);

    // ---- strip painting
    // The canvas view's window, set by the timeline pane; the strip shows
    // tracks only while this window exists.
    HWND ViewWnd = nullptr;
    BOOL HasViewWindow() const { return ViewWnd != nullptr && ::IsWindow(ViewWnd); }
    // ---- strip mouse
    // Where the last press was, which tells Delete what to act on: 1 the
    // timeline strip (its keyframes), 2 the canvas of an animation.
    int TimelineUsed = 0;
    BOOL SetTrackName(int id, LPCTSTR name);
    // ---- timeline pane
    // ---- view playback

    CObjectTrackArray Tracks;
    int NewHideAfterLast;
    int NewHideBeforeFirst;
    int FrameRate;
    int AutoCapture;

    // For every track and lane, the keyframe at frame is copied into the
    // listed keyframes of that lane (frames kept, flash marks set); the other
    // keyframes stay as they are. TRUE when anything was copied.
    BOOL CopyKeyToSelection(const CKeyFRArray& list, int frame);

private:
    CObjectTrack* FindTrackOf(const CKeyFR* key, int& lane) const;
    BOOL SetEasingOf(int easing, CKeyFR* key, int lane);
};
