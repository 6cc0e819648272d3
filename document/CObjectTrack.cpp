/*
 * Holds one object's keyframes in six lane lists, each with an on/off switch, and answers
 * questions about them by frame, index or segment. The methods reach the lists through GetLane and
 * the switches through LaneSwitch. The frame searches scan the whole list and need no sorting, but
 * the segment queries treat list order as time order, so keyframes must be kept sorted by frame
 * for them. The finders hand out the track's own pointers, which loading a track invalidates
 * because it clears the lanes first.
 */
#include "document/CObjectTrack.h"

#include <climits>
#include <memory>

#include "document/Easing.h"

namespace {

constexpr int kEndMarker = 255;
const LPCTSTR kLaneNames[LANE_COUNT] = {L"Motion", L"Size", L"Transform", L"Color", L"Opacity", L"Effect"};

} // namespace

// This is the order of the lanes in the archive, which differs from the LaneId values. Changing it
// would make stored tracks load their keyframes into the wrong lanes.
const int CObjectTrack::kDeclarationOrder[LANE_COUNT] = {LANE_MOTION,  LANE_COLOR,     LANE_SIZE,
                                                         LANE_OPACITY, LANE_TRANSFORM, LANE_EFFECT};

CObjectTrack::CObjectTrack()
    : ObjectId(-1), CanvasLock(0), TimelineLock(0), HideBeforeFirst(1), HideAfterLast(0), MotionOn(1), TransformOn(0),
      SizeOn(0), ColorOn(0), OpacityOn(0), EffectOn(0), LastEditFrame(-1), LastEditLane(-1), LastAddedFrame(-1), Kind(0)
{}

CObjectTrack::~CObjectTrack()
{
    // The lists hold plain pointers and would not free the keyframes themselves.
    for (int lane = 0; lane < LANE_COUNT; ++lane)
        ClearLane(lane);
}

CKeyFRArray& CObjectTrack::GetLane(int lane)
{
    switch (lane) {
    case LANE_SIZE:
        return SizeLane;
    case LANE_TRANSFORM:
        return TransformLane;
    case LANE_COLOR:
        return ColorLane;
    case LANE_OPACITY:
        return OpacityLane;
    case LANE_EFFECT:
        return EffectLane;
    // An unknown lane, LANE_ALL included, lands on the motion list, so callers get a valid list in
    // every case. LaneSwitch answers the same values with null instead.
    default:
        return MotionLane;
    }
}

const CKeyFRArray& CObjectTrack::GetLane(int lane) const
{
    // Casting const away is harmless here, as the other overload only picks a member and changes
    // nothing.
    return const_cast<CObjectTrack*>(this)->GetLane(lane);
}

int* CObjectTrack::LaneSwitch(int lane)
{
    switch (lane) {
    case LANE_MOTION:
        return &MotionOn;
    case LANE_SIZE:
        return &SizeOn;
    case LANE_TRANSFORM:
        return &TransformOn;
    case LANE_COLOR:
        return &ColorOn;
    case LANE_OPACITY:
        return &OpacityOn;
    case LANE_EFFECT:
        return &EffectOn;
    default:
        return nullptr;
    }
}

CKeyFR* CObjectTrack::FindKeyframeAt(int frame, int lane) const
{
    const CKeyFRArray& keys = GetLane(lane);
    // If two keyframes share the frame, the first in the list is returned.
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i]->Frame == frame)
            return keys[i];
    return nullptr;
}

CKeyFR* CObjectTrack::FindKeyframeAtOrBefore(int frame, int lane) const
{
    const CKeyFRArray& keys = GetLane(lane);
    CKeyFR* best = nullptr;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CKeyFR* k = keys[i];
        // Keyframes at negative frames are passed over. The >= lets the later of two equal frames
        // win: with 0, 10, 10, 20 and frame 15 the second 10 is returned.
        if (k->Frame >= 0 && k->Frame <= frame && (best == nullptr || k->Frame >= best->Frame))
            best = k;
    }
    return best;
}

CKeyFR* CObjectTrack::FindKeyframeBefore(int frame, int lane) const
{
    // Falls back to a keyframe on the frame itself when none lies earlier. With keyframes at 10
    // and 20, frame 20 gives 10, frame 10 gives 10 itself and frame 5 gives null. The INT_MIN test
    // keeps frame - 1 from overflowing.
    CKeyFR* k = frame > INT_MIN ? FindKeyframeAtOrBefore(frame - 1, lane) : nullptr;
    return k != nullptr ? k : FindKeyframeAtOrBefore(frame, lane);
}

CKeyFR* CObjectTrack::FindKeyframeAtOrAfter(int frame, int lane) const
{
    const CKeyFRArray& keys = GetLane(lane);
    CKeyFR* best = nullptr;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CKeyFR* k = keys[i];
        // Equal frames again go to the later list entry, but negative frames are not excluded
        // here.
        if (k->Frame >= frame && (best == nullptr || k->Frame <= best->Frame))
            best = k;
    }
    return best;
}

void CObjectTrack::FindKeyframesAround(int frame, int lane, CKeyFR*& atOrBefore, CKeyFR*& atOrAfter) const
{
    const CKeyFRArray& keys = GetLane(lane);
    CKeyFR* before = nullptr;
    CKeyFR* after = nullptr;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CKeyFR* k = keys[i];
        // Both searches run in one pass by the rules of FindKeyframeAtOrBefore and
        // FindKeyframeAtOrAfter, so the tests must stay alike. A single keyframe exactly on the
        // frame is returned for both sides.
        if (k->Frame >= 0 && k->Frame <= frame && (before == nullptr || k->Frame >= before->Frame))
            before = k;
        if (k->Frame >= frame && (after == nullptr || k->Frame <= after->Frame))
            after = k;
    }
    atOrBefore = before;
    atOrAfter = after;
}

CKeyFR* CObjectTrack::FindKeyframeAfter(int frame, int lane) const
{
    // Mirrors FindKeyframeBefore: past the last keyframe it settles for one on the frame itself,
    // and the INT_MAX test guards frame + 1.
    CKeyFR* k = frame < INT_MAX ? FindKeyframeAtOrAfter(frame + 1, lane) : nullptr;
    return k != nullptr ? k : FindKeyframeAtOrAfter(frame, lane);
}

CKeyFR* CObjectTrack::FindKeyframeNear(int frame, int lane, int tolerance) const
{
    const CKeyFRArray& keys = GetLane(lane);
    CKeyFR* found = nullptr;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const long long distance = static_cast<long long>(keys[i]->Frame) - frame;
        // The last match in the list is returned, whatever its distance: for frame 10 and
        // tolerance 3, keyframes at 9 and 13 give 13. The 64-bit difference cannot overflow for
        // frames far apart.
        if (distance >= -static_cast<long long>(tolerance) && distance <= tolerance)
            found = keys[i];
    }
    return found;
}

CKeyFR* CObjectTrack::GetKeyframe(int index, int lane) const
{
    const CKeyFRArray& keys = GetLane(lane);
    return index >= 0 && index < keys.GetSize() ? keys[index] : nullptr;
}

int CObjectTrack::GetKeyframeCount(int lane) const
{
    return static_cast<int>(GetLane(lane).GetSize());
}

BOOL CObjectTrack::ContainsKeyframe(const CKeyFR* key, int lane) const
{
    // Lane -1 tries each lane in turn by calling this method again. Keyframes are matched by
    // address, not by their values.
    if (lane == -1) {
        for (int l = 0; l < LANE_COUNT; ++l)
            if (ContainsKeyframe(key, l))
                return TRUE;
        return FALSE;
    }
    const CKeyFRArray& keys = GetLane(lane);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i] == key)
            return TRUE;
    return FALSE;
}

BOOL CObjectTrack::HasLane(int lane) const
{
    // LANE_ALL has no switch of its own, so it must be answered before LaneSwitch returns null for
    // it.
    if (lane == LANE_ALL)
        return TRUE;
    const int* on = const_cast<CObjectTrack*>(this)->LaneSwitch(lane);
    return on != nullptr && *on != 0;
}

void CObjectTrack::GetLaneFlags(CKeyFR& state) const
{
    for (int lane = 0; lane < LANE_COUNT; ++lane)
        state.LaneOn[lane] = HasLane(lane) ? 1 : 0;
}

int CObjectTrack::GetVisibleLaneCount() const
{
    // Motion is counted even when its switch is off, matching GetLaneName, where row 0 is always
    // the motion lane.
    int count = 1;
    for (int lane = LANE_SIZE; lane < LANE_COUNT; ++lane)
        count += HasLane(lane) ? 1 : 0;
    return count;
}

int CObjectTrack::GetLaneName(int row, CString& name) const
{
    int lane = -1;
    if (row == 0) {
        lane = LANE_MOTION;
    } else if (row > 0) {
        int seen = 0;
        // Counts only lanes that are on. With just Transform and Opacity on besides Motion, row 1
        // is Transform, row 2 is Opacity, and row 3 yields -1 and an empty name.
        for (int l = LANE_SIZE; l < LANE_COUNT && lane < 0; ++l)
            if (HasLane(l) && ++seen == row)
                lane = l;
    }
    name = lane >= 0 ? kLaneNames[lane] : L"";
    return lane;
}

int CObjectTrack::GetLaneStartFrame(int lane) const
{
    const CKeyFRArray& keys = GetLane(lane);
    // An empty lane returns INT_MAX, which loses any comparison for the smallest frame;
    // GetStartFrame reports 0 for an empty track instead.
    int first = INT_MAX;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i]->Frame < first)
            first = keys[i]->Frame;
    return first;
}

int CObjectTrack::GetStartFrame() const
{
    int first = INT_MAX;
    bool any = false;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        const CKeyFRArray& keys = GetLane(lane);
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            any = true;
            if (keys[i]->Frame < first)
                first = keys[i]->Frame;
        }
    }
    return any ? first : 0;
}

int CObjectTrack::GetEndFrame() const
{
    int last = INT_MIN;
    bool any = false;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        const CKeyFRArray& keys = GetLane(lane);
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            any = true;
            if (keys[i]->Frame > last)
                last = keys[i]->Frame;
        }
    }
    return any ? last : 0;
}

int CObjectTrack::GetEarliestFrameOf(const CKeyFRArray& list) const
{
    int first = INT_MAX;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        const CKeyFRArray& keys = GetLane(lane);
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            // Only a keyframe earlier than the best so far is worth looking up in the list. If the
            // track holds none of the listed keyframes, the result is INT_MAX.
            if (keys[i]->Frame >= first)
                continue;
            for (INT_PTR j = 0; j < list.GetSize(); ++j)
                if (list[j] == keys[i]) {
                    first = keys[i]->Frame;
                    break;
                }
        }
    }
    return first;
}

int CObjectTrack::GetSegmentStart(int frame, int lane) const
{
    const CKeyFRArray& keys = GetLane(lane);
    const CKeyFR* first = nullptr;
    const CKeyFR* lastJump = nullptr;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const CKeyFR* k = keys[i];
        // Only keyframes strictly before the frame count. With 0, 10 (a jump) and 20, frame 15
        // gives 10, while frame 10 still belongs to the segment that starts at 0. With nothing
        // earlier the result is -1.
        if (k->Frame >= frame)
            continue;
        if (first == nullptr)
            first = k;
        if (k->Easing == EASE_JUMP)
            lastJump = k;
    }
    if (lastJump != nullptr)
        return lastJump->Frame;
    return first != nullptr ? first->Frame : -1;
}

int CObjectTrack::GetSegmentEnd(int frame, int lane) const
{
    const CKeyFRArray& keys = GetLane(lane);
    int end = -1;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const CKeyFR* k = keys[i];
        if (k->Frame <= frame)
            continue;
        // A jump keyframe opens the next segment, so the search ends before it. With 0, 10, 20 (a
        // jump) and 30, frame 5 gives 10, frame 25 gives 30 and frame 10 gives -1.
        if (k->Easing == EASE_JUMP)
            break;
        end = k->Frame;
    }
    return end;
}

BOOL CObjectTrack::IsSegmentStart(const CKeyFR* key, int lane) const
{
    const CKeyFRArray& keys = GetLane(lane);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i] == key)
            return i == 0 || key->Easing == EASE_JUMP;
    return FALSE;
}

void CObjectTrack::GetSegmentInfo(int index, int lane, int& frame, int& easing, int& nextEasing, int& nextFrame,
                                  int& nextDovuzAType, int& motionOn) const
{
    const CKeyFR* k = GetKeyframe(index, lane);
    // GetKeyframe returns null outside the list, so the last keyframe reports -1 for all the next
    // values. The test keeps index + 1 from overflowing.
    const CKeyFR* next = index < INT_MAX ? GetKeyframe(index + 1, lane) : nullptr;
    frame = k != nullptr ? k->Frame : -1;
    easing = k != nullptr ? k->Easing : -1;
    nextEasing = next != nullptr ? next->Easing : -1;
    nextFrame = next != nullptr ? next->Frame : -1;
    nextDovuzAType = next != nullptr ? next->DovuzAType : -1;
    // This is the track's motion switch, whichever lane was asked for.
    motionOn = MotionOn;
}

void CObjectTrack::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << ObjectId << Name;
        for (int lane : kDeclarationOrder) {
            const CKeyFRArray& keys = GetLane(lane);
            ar << static_cast<int>(keys.GetSize());
            for (INT_PTR i = 0; i < keys.GetSize(); ++i)
                keys[i]->Serialize(ar);
        }
        // The switches follow their own order, with Transform ahead of Size, and the loading
        // branch has to match it. CanvasLock and the last-edit fields are not stored.
        ar << MotionOn << TransformOn << SizeOn << ColorOn << OpacityOn << EffectOn;
        ar << TimelineLock << HideBeforeFirst << HideAfterLast << Kind << kEndMarker;
    } else {
        // Loaded keyframes are appended, so the old ones have to go first or both sets would end
        // up in the lanes.
        for (int lane = 0; lane < LANE_COUNT; ++lane)
            ClearLane(lane);
        ar >> ObjectId >> Name;
        for (int lane : kDeclarationOrder) {
            CKeyFRArray& keys = GetLane(lane);
            int count = 0;
            ar >> count;
            // Keyframes are appended as they are read, so a damaged count
            // costs no more than the data present.
            for (int i = 0; i < count; ++i) {
                auto key = std::make_unique<CKeyFR>();
                key->Serialize(ar);
                keys.Add(key.get());
                // Ownership is given up only once the list holds the pointer; if reading or adding
                // throws before that, the keyframe is still freed.
                key.release();
            }
        }
        ar >> MotionOn >> TransformOn >> SizeOn >> ColorOn >> OpacityOn >> EffectOn;
        int endMarker = 0;
        ar >> TimelineLock >> HideBeforeFirst >> HideAfterLast >> Kind >> endMarker;
    }
}
