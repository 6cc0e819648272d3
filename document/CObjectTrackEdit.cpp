/*
 * Edits the keyframes of one object's lanes: adding, deleting, copying, splitting and reversing. A
 * lane holds plain pointers to keyframes it owns, so a removed keyframe is deleted on the spot and
 * pointers to it go stale. Adding goes through FindOrCreate, which appends out of order, then
 * through SortLane or SortAfterAdd, which restore the frame order and refresh the clip fields. The
 * set, add and copy methods mark keyframes as Touched, and CollectTouched gathers and clears those
 * marks.
 */
#include "document/CObjectTrack.h"

#include <climits>
#include <memory>

#include "document/Easing.h"

void CObjectTrack::DeleteAt(CKeyFRArray& keys, INT_PTR index)
{
    CKeyFR* key = keys[index];
    keys.RemoveAt(index);
    delete key;
}

// A new keyframe is appended at the end of the lane whatever its frame, so the caller must sort
// afterwards. LastAddedFrame changes only when a keyframe is created.
CKeyFR* CObjectTrack::FindOrCreate(int frame, int lane, int keyLane)
{
    CKeyFR* key = FindKeyframeAt(frame, lane);
    if (key != nullptr)
        return key;
    // The unique_ptr frees the keyframe if Add throws; release hands it to the lane once it is
    // stored.
    auto created = std::make_unique<CKeyFR>();
    created->Lane = keyLane;
    created->Frame = frame;
    GetLane(lane).Add(created.get());
    LastAddedFrame = frame;
    return created.release();
}

CKeyFR* CObjectTrack::SetKeyframe(int frame, const CKeyFR& snapshot, int lane, int copyProfile)
{
    // The all-lanes id writes the Motion lane whether it is on or not.
    if (lane != LANE_ALL && !HasLane(lane))
        return nullptr;
    CKeyFR* key = FindOrCreate(frame, lane, lane);
    // The easing is put back after the copy, so a keyframe that starts a segment still does so
    // whatever the snapshot holds.
    const int easing = key->Easing;
    key->CopyFrom(snapshot, copyProfile);
    key->Easing = easing;
    key->Frame = frame;
    key->Touched = 1;
    LastEditFrame = frame;
    LastEditLane = lane;
    SortLane(lane, 1);
    return key;
}

void CObjectTrack::FillCoupled(int frame, const CKeyFR& snapshot, int lane)
{
    CKeyFR* key = FindOrCreate(frame, lane, lane);
    const int easing = key->Easing;
    key->CopyFrom(snapshot, 0);
    key->Easing = easing;
    key->Frame = frame;
    key->Touched = 1;
    LastEditFrame = frame;
    LastEditLane = lane;
    SortAfterAdd(lane);
}

CKeyFR* CObjectTrack::AddKeyframe(int frame, const CKeyFR& snapshot, int lane)
{
    if (TimelineLock != 0)
        return nullptr;
    // With these at -1, a LastAddedFrame still at -1 after the call tells that no keyframe was
    // created, only existing ones rewritten or the lane was off.
    LastEditFrame = -1;
    LastEditLane = -1;
    LastAddedFrame = -1;
    if (lane == LANE_ALL) {
        CKeyFR* key = SetKeyframe(frame, snapshot, LANE_ALL, 0);
        const int order[] = {LANE_SIZE, LANE_COLOR, LANE_OPACITY, LANE_TRANSFORM, LANE_EFFECT};
        for (int coupled : order)
            if (HasLane(coupled))
                FillCoupled(frame, snapshot, coupled);
        // Each FillCoupled stored its own lane here, so the all-lanes id is written again.
        LastEditLane = LANE_ALL;
        return key;
    }
    CKeyFR* key = SetKeyframe(frame, snapshot, lane, 0);
    // Size and shape change together: a Transform keyframe keeps a Size one.
    if (lane == LANE_TRANSFORM && HasLane(LANE_SIZE))
        FillCoupled(frame, snapshot, LANE_SIZE);
    return key;
}

BOOL CObjectTrack::DeleteKeyframeAt(int frame, int lane)
{
    CKeyFRArray& keys = GetLane(lane);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i]->Frame == frame) {
            DeleteAt(keys, i);
            return TRUE;
        }
    return FALSE;
}

// The pointer is only compared, not read, so null or a keyframe of another lane gives FALSE.
BOOL CObjectTrack::DeleteKeyframe(const CKeyFR* key, int lane)
{
    CKeyFRArray& keys = GetLane(lane);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i] == key) {
            DeleteAt(keys, i);
            return TRUE;
        }
    return FALSE;
}

// Both ends belong to the range; from greater than to deletes nothing.
BOOL CObjectTrack::DeleteRange(int from, int to, int lane)
{
    CKeyFRArray& keys = GetLane(lane);
    BOOL deleted = FALSE;
    // Running backwards keeps the indices still to visit valid after a removal.
    for (INT_PTR i = keys.GetSize() - 1; i >= 0; --i)
        if (keys[i]->Frame >= from && keys[i]->Frame <= to) {
            DeleteAt(keys, i);
            deleted = TRUE;
        }
    return deleted;
}

BOOL CObjectTrack::DeleteAtFrame(int frame, int lane)
{
    return DeleteRange(frame, frame, lane);
}

void CObjectTrack::ClearLane(int lane)
{
    CKeyFRArray& keys = GetLane(lane);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        delete keys[i];
    keys.RemoveAll();
}

// Switching off a lane other than Motion deletes its keyframes, so switching it on again starts
// with an empty lane.
void CObjectTrack::SetLane(int lane, int on)
{
    int* flag = LaneSwitch(lane);
    if (flag == nullptr)
        return;
    *flag = on;
    // Motion keyframes also drive visibility, so they survive the switch.
    if (on == 0 && lane != LANE_MOTION)
        ClearLane(lane);
}

BOOL CObjectTrack::CopyToAllInLane(int frame, int lane)
{
    const CKeyFR* source = FindKeyframeAt(frame, lane);
    if (source == nullptr)
        return FALSE;
    CKeyFRArray& keys = GetLane(lane);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CKeyFR* key = keys[i];
        if (key == source)
            continue;
        // Each keyframe keeps its own frame, so the lane stays in order without a sort.
        const int own = key->Frame;
        key->CopyFrom(*source, 1);
        key->Frame = own;
        key->Touched = 1;
    }
    return TRUE;
}

// The selection only chooses the source in each lane: the keyframe at frame if it is selected,
// else the first selected one. The copy then goes to all other keyframes of that lane, selected or
// not. Lanes without a selected keyframe stay as they are.
BOOL CObjectTrack::CopyToSelected(const CKeyFRArray& selection, int frame)
{
    auto selected = [&selection](const CKeyFR* key) {
        for (INT_PTR j = 0; j < selection.GetSize(); ++j)
            if (selection[j] == key)
                return true;
        return false;
    };
    BOOL copied = FALSE;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        CKeyFRArray& keys = GetLane(lane);
        const CKeyFR* source = FindKeyframeAt(frame, lane);
        if (source == nullptr || !selected(source)) {
            source = nullptr;
            for (INT_PTR i = 0; i < keys.GetSize() && source == nullptr; ++i)
                if (selected(keys[i]))
                    source = keys[i];
        }
        if (source == nullptr)
            continue;
        for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
            CKeyFR* key = keys[i];
            if (key == source)
                continue;
            const int own = key->Frame;
            key->CopyFrom(*source, 1);
            key->Frame = own;
            key->Touched = 1;
            copied = TRUE;
        }
    }
    return copied;
}

// Starts a new segment on the frame after the given one: a split at 10 puts the jump on 11,
// changing a keyframe already there or creating one from the keyframe at 10.
BOOL CObjectTrack::Split(int frame, int lane)
{
    const CKeyFR* key = FindKeyframeAt(frame, lane);
    // The INT_MAX test keeps frame + 1 from overflowing.
    if (key == nullptr || frame == INT_MAX)
        return FALSE;
    const bool motion = NormalLane(lane) == LANE_MOTION;
    CKeyFR* next = FindKeyframeAt(frame + 1, lane);
    if (next != nullptr) {
        next->Easing = EASE_JUMP;
        // The offset is computed while the clip fields still describe the old segment;
        // UpdateClipSegments below replaces them.
        if (motion)
            next->ClipOffset = next->ClipFrameAt(next->Frame);
    } else {
        // The sort inside reorders pointers only, so key stays valid. Null means the lane is
        // switched off.
        next = SetKeyframe(frame + 1, *key, lane, 0);
        if (next == nullptr)
            return FALSE;
        // This has to follow SetKeyframe, which gives a new keyframe its own easing and not that
        // of the snapshot.
        next->Easing = EASE_JUMP;
        if (motion)
            next->ClipOffset = key->ClipFrameAt(frame + 1);
    }
    UpdateClipSegments();
    return TRUE;
}

void CObjectTrack::SetEnvelopeFlag(int flag)
{
    for (INT_PTR i = 0; i < TransformLane.GetSize(); ++i) {
        CPolynome& path = TransformLane[i]->Path;
        // The old flag is read before it is overwritten, so the envelope is reset only on a change
        // from on to off.
        const int was = path.m_hasEnvelope;
        path.m_hasEnvelope = flag;
        if (was != 0 && flag == 0)
            path.ResetEnvelope();
    }
}

void CObjectTrack::SetDovuzAType(int type)
{
    for (INT_PTR i = 0; i < ColorLane.GetSize(); ++i)
        ColorLane[i]->DovuzAType = type;
}

void CObjectTrack::RandomizeColorKeyframes(int type)
{
    for (INT_PTR i = 0; i < ColorLane.GetSize(); ++i)
        ColorLane[i]->RandomizeDovuzA(type);
}

// Clearing the mark while collecting makes a second call return 0 until another edit. The list is
// appended to, and the lanes keep ownership.
int CObjectTrack::CollectTouched(CKeyFRArray& list)
{
    int count = 0;
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        CKeyFRArray& keys = GetLane(lane);
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            if (keys[i]->Touched != 0) {
                keys[i]->Touched = 0;
                list.Add(keys[i]);
                ++count;
            }
    }
    return count;
}

void CObjectTrack::CollectKeyframes(CKeyFRArray& list, int lane) const
{
    // This must come before GetLane, which would take -1 for the Motion lane.
    if (lane == -1) {
        for (int l = 0; l < LANE_COUNT; ++l)
            CollectKeyframes(list, l);
        return;
    }
    const CKeyFRArray& keys = GetLane(lane);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        list.Add(keys[i]);
}

// Copies a path from the nearest earlier Transform keyframe that has one, and only if there is
// none from the nearest later one. With paths at indices 0 and 3, the keyframe at 2 takes the one
// from 0.
BOOL CObjectTrack::EnsureKeyframePath(CKeyFR* key)
{
    if (key == nullptr || key->HasPath != 0)
        return FALSE;
    INT_PTR own = -1;
    for (INT_PTR i = 0; i < TransformLane.GetSize() && own < 0; ++i)
        if (TransformLane[i] == key)
            own = i;
    if (own < 0)
        return FALSE;
    const CKeyFR* source = nullptr;
    for (INT_PTR i = own - 1; i >= 0 && source == nullptr; --i)
        if (TransformLane[i]->HasPath != 0)
            source = TransformLane[i];
    for (INT_PTR i = own + 1; i < TransformLane.GetSize() && source == nullptr; ++i)
        if (TransformLane[i]->HasPath != 0)
            source = TransformLane[i];
    if (source == nullptr)
        return FALSE;
    key->Path.Copy(source->Path);
    key->HasPath = 1;
    return TRUE;
}

BOOL CObjectTrack::RemoveDuplicates(int lane)
{
    CKeyFRArray& keys = GetLane(lane);
    const INT_PTR n = keys.GetSize();
    if (n <= 2)
        return FALSE;
    // Inner keyframes equal to the last one kept add nothing; the first and
    // the last always stay.
    std::unique_ptr<bool[]> remove(new bool[n]());
    // For contents A A B B A the second and fourth are marked, which leaves A B A.
    const CKeyFR* kept = keys[0];
    for (INT_PTR i = 1; i < n - 1; ++i) {
        if (keys[i]->IsEqual(*kept))
            remove[i] = true;
        else
            kept = keys[i];
    }
    BOOL removed = FALSE;
    // Deleting from the back keeps the marks matched to their indices.
    for (INT_PTR i = n - 2; i >= 1; --i)
        if (remove[i]) {
            DeleteAt(keys, i);
            removed = TRUE;
        }
    return removed;
}

void CObjectTrack::Reverse()
{
    for (int lane : kDeclarationOrder)
        ReverseLane(lane);
}

// Reverses the contents but not the spacing: A, B, C on frames 0, 10, 30 become C, B, A on the
// same 0, 10, 30.
void CObjectTrack::ReverseLane(int lane)
{
    CKeyFRArray& keys = GetLane(lane);
    const INT_PTR n = keys.GetSize();
    if (n < 2)
        return;
    CArray<int, int> frames;
    // The frames are saved before the swap and handed out again in the old order, with negative
    // ones raised to 0.
    for (INT_PTR i = 0; i < n; ++i)
        frames.Add(keys[i]->Frame < 0 ? 0 : keys[i]->Frame);
    for (INT_PTR i = 0, j = n - 1; i < j; ++i, --j) {
        CKeyFR* swap = keys[i];
        keys[i] = keys[j];
        keys[j] = swap;
    }
    for (INT_PTR i = 0; i < n; ++i)
        keys[i]->Frame = frames[i];
}
