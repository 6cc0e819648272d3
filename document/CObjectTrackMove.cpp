/*
 * Moves single keyframes and shifts whole segments along the timeline. A change happens in two
 * steps: MoveWithPush or ShiftKeyframes writes new frames and may leave ties, then SortLane orders
 * the lane, separates the ties and has UpdateClipSegments refresh the Motion lane's clip fields.
 * In MoveKeyframe and ShiftSegment, mode 2 carries the other lanes along, mode 0 only the lanes
 * coupled to the one edited, and other values none.
 */
#include "document/CObjectTrack.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "document/Easing.h"

namespace {

// Once the counter handed through a move reaches this, MoveWithPush refuses further moves.
constexpr int kMaxMoves = 1000;
// Bounds the recursion in which one shifted segment pushes the next.
constexpr int kMaxShiftDepth = 100;

// frame + delta for a keyframe, kept between 0 and the largest frame.
int OffsetFrame(int frame, long long delta)
{
    // The sum is formed in long long, so a frame near INT_MAX cannot overflow before it is
    // clamped.
    const long long v = frame + delta;
    return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX));
}

// Keyframes that met at the largest frame cannot give way upwards: the earlier
// ones move down instead, so the lane stays in order with distinct frames.
// Keyframes that met at frame 0 are left as they are.
void SeparateBelowTheLargestFrame(CKeyFRArray& keys)
{
    std::vector<CKeyFR*> sorted(static_cast<size_t>(keys.GetSize()));
    for (INT_PTR j = 0; j < keys.GetSize(); ++j)
        sorted[static_cast<size_t>(j)] = keys[j];
    // A stable sort keeps keyframes with equal frames in their lane order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CKeyFR* a, const CKeyFR* b) { return a->Frame < b->Frame; });
    for (INT_PTR j = 0; j < keys.GetSize(); ++j)
        keys[j] = sorted[static_cast<size_t>(j)];
    // Walking down from the end lets each step see the corrected frame above it: three keyframes
    // on INT_MAX become INT_MAX - 2, INT_MAX - 1 and INT_MAX.
    for (INT_PTR j = keys.GetSize() - 1; j > 0; --j)
        if (keys[j - 1]->Frame >= keys[j]->Frame && keys[j]->Frame > 0)
            keys[j - 1]->Frame = keys[j]->Frame - 1;
}

} // namespace

// Keyframes passed over are put just beyond the target. Moving 10 to 20 with others on 12 and 18
// sets both to 21, and the sort with direction 1 makes them 21 and 22. Moving down puts them on
// frame - 1 instead.
int CObjectTrack::MoveWithPush(CKeyFR* key, int frame, int lane, int counter)
{
    // A refused move returns the counter unchanged and leaves the lane as it was.
    if (frame < 0 || frame == key->Frame || counter + 1 > kMaxMoves)
        return counter;
    CKeyFRArray& keys = GetLane(lane);
    const int current = key->Frame;
    if (frame > current) {
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            CKeyFR* other = keys[i];
            if (other != key && other->Frame >= current && other->Frame <= frame)
                other->Frame = OffsetFrame(frame, 1);
        }
    } else {
        for (INT_PTR i = keys.GetSize() - 1; i >= 0; --i) {
            CKeyFR* other = keys[i];
            if (other != key && other->Frame >= frame && other->Frame <= current)
                other->Frame = frame - 1;
        }
    }
    // Pushed keyframes may now share a frame; the caller's sort separates them.
    key->Frame = frame;
    // Only the moved keyframe counts, not the pushed ones.
    return counter + 1;
}

// A bubble sort that also separates ties: a positive direction moves the later keyframe up, a
// negative one the earlier keyframe down, and 0 leaves ties alone. Frames 5, 5, 6 become 5, 6, 7
// with 1 and 4, 5, 6 with -1.
void CObjectTrack::SortLane(int lane, int direction)
{
    CKeyFRArray& keys = GetLane(lane);
    const INT_PTR n = keys.GetSize();
    for (INT_PTR pass = 0; pass + 1 < n; ++pass) {
        for (INT_PTR j = 0; j + 1 < n; ++j) {
            // These are references to the array slots, so after the swap a is again the earlier
            // keyframe.
            CKeyFR*& a = keys.ElementAt(j);
            CKeyFR*& b = keys.ElementAt(j + 1);
            if (b->Frame < a->Frame) {
                CKeyFR* swap = a;
                a = b;
                b = swap;
            }
            if (a->Frame < 0)
                a->Frame = 0;
            if (b->Frame < 0)
                b->Frame = 0;
            if (a->Frame == b->Frame) {
                if (direction > 0)
                    b->Frame = OffsetFrame(b->Frame, direction);
                else
                    a->Frame = OffsetFrame(a->Frame, direction);
            }
        }
    }
    if (direction != 0)
        SeparateBelowTheLargestFrame(keys);
    // Clip starts are copies of frame numbers, so they are stale once frames have changed.
    UpdateClipSegments();
}

void CObjectTrack::SortAfterAdd(int lane)
{
    CKeyFRArray& keys = GetLane(lane);
    const INT_PTR n = keys.GetSize();
    for (INT_PTR pass = 0; pass + 1 < n; ++pass) {
        for (INT_PTR j = 0; j + 1 < n; ++j) {
            // Unlike the slot references in SortLane, these pointers name the same keyframes after
            // the swap.
            CKeyFR* first = keys[j];
            CKeyFR* second = keys[j + 1];
            if (second->Frame < first->Frame) {
                keys[j] = second;
                keys[j + 1] = first;
            }
            if (first->Frame < 0)
                first->Frame = 0;
            if (second->Frame < 0)
                second->Frame = 0;
            // The keyframe that came second gives way, whichever place it took.
            if (first->Frame == second->Frame)
                second->Frame = OffsetFrame(second->Frame, 1);
        }
    }
    SeparateBelowTheLargestFrame(keys);
    UpdateClipSegments();
}

void CObjectTrack::MoveAlong(int from, int to, int lane, int& counter)
{
    CKeyFR* key = FindKeyframeAt(from, lane);
    if (key == nullptr)
        return;
    counter = MoveWithPush(key, to, lane, counter);
    // Ties give way in the direction of the move, so pushed neighbours go away from the moved
    // keyframe and not back onto it.
    SortLane(lane, to < from ? -1 : 1);
}

BOOL CObjectTrack::MoveKeyframeAt(int from, int to, int lane)
{
    if (from == to || FindKeyframeAt(from, lane) == nullptr)
        return FALSE;
    int counter = 0;
    MoveAlong(from, to, lane, counter);
    return TRUE;
}

BOOL CObjectTrack::MoveKeyframe(CKeyFR* key, int frame, int lane, int mode, int& counter)
{
    // Membership is tested before key->Frame is read, so a pointer that is not in the lane is not
    // followed here.
    if (TimelineLock != 0 || !ContainsKeyframe(key, lane) || key->Frame == frame)
        return FALSE;
    const int before = key->Frame;
    counter = MoveWithPush(key, frame, lane, counter);
    // The frame is read before the sort, which may still change it; the other lanes are then moved
    // by the same from and to.
    const int after = key->Frame;
    if (after == before)
        return FALSE;
    SortLane(lane, after < before ? -1 : 1);
    if (mode == 2) {
        // NormalLane turns ids outside 1..5 into LANE_MOTION, so MoveOtherLanes recognises the
        // Motion lane as already moved.
        MoveOtherLanes(before, after, NormalLane(lane), counter);
    } else if (mode == 0) {
        // A plain drag takes the keyframes that belong together along.
        if (NormalLane(lane) == LANE_MOTION)
            MoveOtherLanes(before, after, LANE_MOTION, counter);
        else if (lane == LANE_SIZE)
            MoveAlong(before, after, LANE_TRANSFORM, counter);
        else if (lane == LANE_TRANSFORM)
            MoveAlong(before, after, LANE_SIZE, counter);
    }
    return TRUE;
}

BOOL CObjectTrack::MoveOtherLanes(int from, int to, int lane, int& counter)
{
    if (lane != LANE_MOTION && from != to)
        MoveAlong(from, to, LANE_MOTION, counter);
    if (from == to)
        return TRUE;
    const int others[] = {LANE_SIZE, LANE_TRANSFORM, LANE_COLOR, LANE_OPACITY, LANE_EFFECT};
    for (int other : others)
        if (other != lane)
            MoveAlong(from, to, other, counter);
    return TRUE;
}

// Writes the frame without pushing neighbours or sorting, so the lane can be out of order or hold
// ties until the caller runs SortLane.
BOOL CObjectTrack::SetKeyframeFrame(CKeyFR* key, int frame, int lane, int& counter)
{
    if (TimelineLock != 0 || !ContainsKeyframe(key, lane) || key->Frame == frame)
        return FALSE;
    key->Frame = frame;
    ++counter;
    return TRUE;
}

// Shifts the keyframes in from..to after clearing the way. With delta 5, a range 10..20 and a next
// segment 23..30, frame 23 lies within the limit 25, so that segment goes to 28..35 first and the
// range then to 15..25. The counter rises by one for a range that held keyframes, and the return
// value is the depth used so far.
int CObjectTrack::ShiftKeyframes(int delta, int from, int to, int lane, int& counter, int depth)
{
    if (delta == 0)
        return depth;
    if (++depth > kMaxShiftDepth)
        return depth;
    CKeyFRArray& keys = GetLane(lane);
    // Push the neighbouring segment that lies in the way first.
    if (delta > 0) {
        const long long limit = static_cast<long long>(to) + delta;
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            const int f = keys[i]->Frame;
            if (f > to && f <= limit) {
                // Without a segment end, the keyframe at f is pushed alone.
                const int end = GetSegmentEnd(f, lane);
                // Pushed neighbours are counted apart, so the caller's counter reflects its own
                // range only.
                int pushed = 0;
                depth = ShiftKeyframes(delta, f, end == -1 ? f : end, lane, pushed, depth);
                // One push is enough here, since the recursive call clears the way for the segment
                // it moves. It also sorts the lane, so the scan must not go on.
                break;
            }
        }
    } else {
        const long long limit = static_cast<long long>(from) + delta;
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            const int f = keys[i]->Frame;
            if (f >= limit && f < from) {
                const int start = GetSegmentStart(f, lane);
                int pushed = 0;
                depth = ShiftKeyframes(delta, start == -1 ? f : start, f, lane, pushed, depth);
                break;
            }
        }
    }
    bool moved = false;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CKeyFR* key = keys[i];
        if (key->Frame >= from && key->Frame <= to) {
            key->Frame = OffsetFrame(key->Frame, delta);
            moved = true;
        }
    }
    SortLane(lane, delta < 0 ? -1 : 1);
    if (moved)
        ++counter;
    return depth;
}

BOOL CObjectTrack::ShiftSegmentInLane(int delta, int from, int to, int sourceLane, int lane)
{
    if (lane == sourceLane)
        return FALSE;
    const int start = GetSegmentStart(to, lane);
    const int end = GetSegmentEnd(from, lane);
    if (start == -1 || end == -1)
        return FALSE;
    // A local counter, so shifts in accompanying lanes do not show in the counter of ShiftSegment.
    int counter = 0;
    ShiftKeyframes(delta, start, end, lane, counter, 0);
    return counter > 0;
}

BOOL CObjectTrack::ShiftAllLanes(int delta, int from, int to, int sourceLane)
{
    const int order[] = {LANE_MOTION, LANE_SIZE, LANE_COLOR, LANE_TRANSFORM, LANE_OPACITY, LANE_EFFECT};
    BOOL moved = FALSE;
    // The source lane is in the list too, but ShiftSegmentInLane turns it down.
    for (int lane : order)
        if (ShiftSegmentInLane(delta, from, to, sourceLane, lane))
            moved = TRUE;
    return moved;
}

BOOL CObjectTrack::ShiftSegment(int delta, int from, int to, int lane, int mode, int& counter)
{
    if (TimelineLock != 0)
        return FALSE;
    // Normalised first, so that the comparisons with lane ids below and in ShiftSegmentInLane hold
    // for every id.
    lane = NormalLane(lane);
    const int before = counter;
    ShiftKeyframes(delta, from, to, lane, counter, 0);
    BOOL moved = counter != before;
    if (mode == 2) {
        moved |= ShiftAllLanes(delta, from, to, lane);
    } else if (mode == 0) {
        if (lane == LANE_SIZE)
            moved |= ShiftSegmentInLane(delta, from, to, lane, LANE_TRANSFORM);
        else if (lane == LANE_TRANSFORM)
            moved |= ShiftSegmentInLane(delta, from, to, lane, LANE_SIZE);
        else if (lane == LANE_MOTION)
            moved |= ShiftAllLanes(delta, from, to, lane);
    }
    return moved;
}

// Needs the Motion lane sorted by frame. With keyframes on 0, 10, 20 and 30, a first offset of 0
// and a jump on 20 with offset 7, the starts become 0, 0, 20, 20 and the offsets 0, 0, 7, 7.
void CObjectTrack::UpdateClipSegments()
{
    if (MotionLane.GetSize() == 0)
        return;
    // The first keyframe opens a segment even if its easing is not a jump.
    int start = MotionLane[0]->Frame;
    int offset = MotionLane[0]->ClipOffset;
    for (INT_PTR i = 0; i < MotionLane.GetSize(); ++i) {
        CKeyFR* key = MotionLane[i];
        if (key->Easing == EASE_JUMP) {
            start = key->Frame;
            offset = key->ClipOffset;
        }
        key->ClipStart = start;
        key->ClipOffset = offset;
    }
}
