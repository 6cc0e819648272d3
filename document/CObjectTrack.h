#pragma once
#include "document/CKeyFR.h"
#include "platform/classlib/classlib.h"

// The animation of one drawable object: six lanes of keyframes, each sorted by
// frame with no two keyframes on one frame, the switches of the lanes in use,
// the hide rules before the first and after the last motion keyframe and two
// locks. The timeline lock refuses adds, moves and shifts; sets, deletions,
// copies and splits ignore it. A keyframe whose easing is EASE_JUMP starts a
// new motion segment; in the Motion lane each keyframe carries the start
// frame and texture offset of its segment (the clip fields).
//
// Record: ObjectId (int), Name (archive string), the lanes Motion, Color,
// Size, Opacity, Transform, Effect, each an int count and that many keyframe
// records; MotionOn, TransformOn, SizeOn, ColorOn, OpacityOn, EffectOn,
// TimelineLock, HideBeforeFirst, HideAfterLast, Kind (ints); end marker 255
// (read, not checked). The reader empties the lanes first and appends what it
// reads in stored order, without sorting. CanvasLock is not stored.
class CObjectTrack
{
public:
    CObjectTrack();
    ~CObjectTrack();
    CObjectTrack(const CObjectTrack&) = delete;
    CObjectTrack& operator=(const CObjectTrack&) = delete;

    // Lane ids outside 1..5 address the Motion lane unless said otherwise.
    CKeyFRArray& GetLane(int lane);
    const CKeyFRArray& GetLane(int lane) const;

    // Lookups.
    CKeyFR* FindKeyframeAt(int frame, int lane) const;
    CKeyFR* FindKeyframeAtOrBefore(int frame, int lane) const;
    CKeyFR* FindKeyframeBefore(int frame, int lane) const;
    CKeyFR* FindKeyframeAtOrAfter(int frame, int lane) const;
    // Both of the above in one pass over the lane.
    void FindKeyframesAround(int frame, int lane, CKeyFR*& atOrBefore, CKeyFR*& atOrAfter) const;
    CKeyFR* FindKeyframeAfter(int frame, int lane) const;
    CKeyFR* FindKeyframeNear(int frame, int lane, int tolerance) const;
    CKeyFR* GetKeyframe(int index, int lane) const;
    int GetKeyframeCount(int lane) const;
    // Lane -1 searches every lane.
    BOOL ContainsKeyframe(const CKeyFR* key, int lane) const;
    BOOL HasLane(int lane) const;
    void GetLaneFlags(CKeyFR& state) const;
    int GetVisibleLaneCount() const;
    // Row 0 is Motion, then the switched-on lanes; -1 beyond them.
    int GetLaneName(int row, CString& name) const;
    int GetLaneStartFrame(int lane) const;
    int GetStartFrame() const;
    int GetEndFrame() const;
    int GetEarliestFrameOf(const CKeyFRArray& list) const;
    int GetSegmentStart(int frame, int lane) const;
    int GetSegmentEnd(int frame, int lane) const;
    BOOL IsSegmentStart(const CKeyFR* key, int lane) const;
    // For the timeline painter; -1 for values of a missing keyframe.
    void GetSegmentInfo(int index, int lane, int& frame, int& easing, int& nextEasing, int& nextFrame,
                        int& nextDovuzAType, int& motionOn) const;
    BOOL HasAnimatedTexture() const { return Kind == 100; }

    // Adding and setting keyframes. A new keyframe is linear; an existing one
    // keeps its easing (and, without copyProfile, its profile).
    CKeyFR* SetKeyframe(int frame, const CKeyFR& snapshot, int lane, int copyProfile);
    CKeyFR* AddKeyframe(int frame, const CKeyFR& snapshot, int lane);

    // Deleting.
    BOOL DeleteKeyframeAt(int frame, int lane);
    BOOL DeleteKeyframe(const CKeyFR* key, int lane);
    BOOL DeleteRange(int from, int to, int lane);
    BOOL DeleteAtFrame(int frame, int lane);
    void ClearLane(int lane);
    void SetLane(int lane, int on);

    // Copies, splits and lane-wide settings.
    BOOL CopyToAllInLane(int frame, int lane);
    BOOL CopyToSelected(const CKeyFRArray& selection, int frame);
    BOOL Split(int frame, int lane);
    void SetEnvelopeFlag(int flag);
    void SetDovuzAType(int type);
    void RandomizeColorKeyframes(int type);
    int CollectTouched(CKeyFRArray& list);
    void CollectKeyframes(CKeyFRArray& list, int lane) const;
    BOOL EnsureKeyframePath(CKeyFR* key);
    BOOL RemoveDuplicates(int lane);
    void Reverse();
    void ReverseLane(int lane);

    // Moves and shifts; the counters count keyframes moved.
    int MoveWithPush(CKeyFR* key, int frame, int lane, int counter);
    void SortLane(int lane, int direction);
    BOOL MoveKeyframeAt(int from, int to, int lane);
    BOOL MoveKeyframe(CKeyFR* key, int frame, int lane, int mode, int& counter);
    BOOL MoveOtherLanes(int from, int to, int lane, int& counter);
    BOOL SetKeyframeFrame(CKeyFR* key, int frame, int lane, int& counter);
    int ShiftKeyframes(int delta, int from, int to, int lane, int& counter, int depth);
    BOOL ShiftSegmentInLane(int delta, int from, int to, int sourceLane, int lane);
    BOOL ShiftAllLanes(int delta, int from, int to, int sourceLane);
    BOOL ShiftSegment(int delta, int from, int to, int lane, int mode, int& counter);
    void UpdateClipSegments();

    void Serialize(CArchive& ar);

    CKeyFRArray MotionLane;
    CKeyFRArray ColorLane;
    CKeyFRArray SizeLane;
    CKeyFRArray OpacityLane;
    CKeyFRArray TransformLane;
    CKeyFRArray EffectLane;
    int ObjectId;
    CString Name;
    int CanvasLock;
    int TimelineLock;
    int HideBeforeFirst;
    int HideAfterLast;
    int MotionOn;
    int TransformOn;
    int SizeOn;
    int ColorOn;
    int OpacityOn;
    int EffectOn;
    int LastEditFrame;
    int LastEditLane;
    int LastAddedFrame;
    int Kind;

    // The lanes in the order of the fields above and of the record.
    static const int kDeclarationOrder[LANE_COUNT];

private:
    static int NormalLane(int lane) { return lane >= LANE_SIZE && lane <= LANE_EFFECT ? lane : LANE_MOTION; }
    int* LaneSwitch(int lane);
    CKeyFR* FindOrCreate(int frame, int lane, int keyLane);
    void FillCoupled(int frame, const CKeyFR& snapshot, int lane);
    void SortAfterAdd(int lane);
    void MoveAlong(int from, int to, int lane, int& counter);
    void DeleteAt(CKeyFRArray& keys, INT_PTR index);
};
