/*
 * Turns calls made with an object id or a keyframe pointer into calls on the track concerned. Id
 * calls go through FindTrack, a linear search, and hand the frame and lane on to that track;
 * pointer calls search the lanes of the tracks through FindTrackOf. Tracks holds raw owning
 * pointers, so an entry taken out of the list must also be deleted. AddKeyframe creates a track
 * when the id has none, while the other keyframe edits need an existing one. A track pointer must
 * not be kept across DeleteTrack, PurgeTracks, DeleteAllTracks or a load, since these free tracks.
 */
#include "document/CAnimManager.h"

#include <climits>
#include <memory>

namespace {

constexpr int kEndMarker = 255;

} // namespace

CAnimManager::CAnimManager() : NewHideAfterLast(0), NewHideBeforeFirst(1), FrameRate(30), AutoCapture(1) {}

CAnimManager::~CAnimManager()
{
    DeleteAllTracks();
}

CObjectTrack* CAnimManager::FindTrack(int id) const
{
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        if (Tracks[i]->ObjectId == id)
            return Tracks[i];
    return nullptr;
}

// The index stays valid only until a track is removed, because RemoveAt moves the later ones down.
int CAnimManager::FindTrackIndex(int id) const
{
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        if (Tracks[i]->ObjectId == id)
            return static_cast<int>(i);
    return -1;
}

// Finds the owner of a keyframe when only its pointer is known. lane is written in both outcomes:
// the lane that holds the key, or -1 together with a null result.
CObjectTrack* CAnimManager::FindTrackOf(const CKeyFR* key, int& lane) const
{
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        for (int l = 0; l < LANE_COUNT; ++l)
            if (Tracks[i]->ContainsKeyframe(key, l)) {
                lane = l;
                return Tracks[i];
            }
    lane = -1;
    return nullptr;
}

// Creation and keyframes.

BOOL CAnimManager::EnsureTrack(int id, LPCTSTR name, int kind)
{
    // FALSE means that the track was already there, not that something failed; its name, kind and
    // hide flags are then left as they are.
    if (FindTrack(id) != nullptr)
        return FALSE;
    auto track = std::make_unique<CObjectTrack>();
    track->ObjectId = id;
    track->Name = name != nullptr ? name : L"";
    track->Kind = kind;
    track->HideBeforeFirst = NewHideBeforeFirst;
    track->HideAfterLast = NewHideAfterLast;
    // The list can throw while growing, so the unique_ptr gives up the track only after Add has
    // stored the pointer.
    Tracks.Add(track.get());
    track.release();
    return TRUE;
}

CKeyFR* CAnimManager::AddKeyframe(int frame, int id, LPCTSTR name, const CKeyFR& snapshot, int lane, int kind)
{
    // The result can be ignored: whether the track was created or found, the FindTrack call below
    // cannot return null.
    EnsureTrack(id, name, kind);
    return FindTrack(id)->AddKeyframe(frame, snapshot, lane);
}

BOOL CAnimManager::PasteKeyframe(int frame, int id, const CKeyFR& key, int lane, int copyProfile)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    track->SetKeyframe(frame, key, lane, copyProfile);
    return TRUE;
}

// Repeats the keyframe before frame at the same distance on the other side. With keyframes at 12
// and 20 and frame 20, the one at 12 is copied to 2 * 20 - 12 = 28. It needs a keyframe exactly at
// frame and an earlier one in the same lane.
BOOL CAnimManager::AddMirrorKeyframe(int id, int frame, int lane)
{
    CObjectTrack* track = FindTrack(id);
    // INT_MIN is turned away because frame - 1 below would overflow.
    if (track == nullptr || frame == INT_MIN)
        return FALSE;
    CKeyFR* before = track->FindKeyframeAtOrBefore(frame - 1, lane);
    const CKeyFR* at = track->FindKeyframeAt(frame, lane);
    if (before == nullptr || at == nullptr || before == at)
        return FALSE;
    // Computed in long long because doubling a large frame number can exceed an int; a result
    // above INT_MAX is refused before the cast.
    const long long mirrored = 2LL * at->Frame - before->Frame;
    if (mirrored > INT_MAX)
        return FALSE;
    before->Touched = 1;
    return track->AddKeyframe(static_cast<int>(mirrored), *before, lane) != nullptr;
}

// Works on the pair of keyframes around frame: the source lies strictly before it, the target at
// it or after it. With keyframes at 10 and 20, both frame 15 and frame 20 copy from 10 into 20.
// Only position and size can be copied; for another lane the result is FALSE and nothing changes.
BOOL CAnimManager::CopyFromLeftKeyframe(int id, int frame, int lane)
{
    const CObjectTrack* track = FindTrack(id);
    if (track == nullptr || frame == INT_MIN)
        return FALSE;
    const CKeyFR* left = track->FindKeyframeAtOrBefore(frame - 1, lane);
    CKeyFR* target = track->FindKeyframeAtOrAfter(frame, lane);
    if (left == nullptr || target == nullptr)
        return FALSE;
    if (lane == LANE_MOTION) {
        target->X = left->X;
        target->Y = left->Y;
        return TRUE;
    }
    if (lane == LANE_SIZE) {
        target->Width = left->Width;
        target->Height = left->Height;
        return TRUE;
    }
    return FALSE;
}

BOOL CAnimManager::CopyToAllInLane(int id, int frame, int lane)
{
    CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->CopyToAllInLane(frame, lane);
}

// TRUE says only that the tracks were asked, not that a keyframe changed.
BOOL CAnimManager::CopyToSelected(const CKeyFRArray& selection, int frame)
{
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        Tracks[i]->CopyToSelected(selection, frame);
    return TRUE;
}

BOOL CAnimManager::SplitAt(int id, int frame, int lane)
{
    CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->Split(frame, lane);
}

BOOL CAnimManager::RemoveDuplicates(int id, int lane)
{
    CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->RemoveDuplicates(lane);
}

// Deleting.

BOOL CAnimManager::DeleteKeyframeAt(int frame, int id, int lane)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    // The outcome is stored first because the lane is sorted in either case, also when nothing was
    // deleted.
    const BOOL deleted = track->DeleteKeyframeAt(frame, lane);
    track->SortLane(lane, 1);
    return deleted;
}

BOOL CAnimManager::DeleteRange(int from, int to, int id, int lane)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    const BOOL deleted = track->DeleteRange(from, to, lane);
    track->SortLane(lane, 1);
    return deleted;
}

BOOL CAnimManager::DeleteKeyframe(const CKeyFR* key)
{
    int lane = -1;
    CObjectTrack* track = FindTrackOf(key, lane);
    return track != nullptr && track->DeleteKeyframe(key, lane);
}

BOOL CAnimManager::DeleteTrack(int id)
{
    const int index = FindTrackIndex(id);
    if (index < 0)
        return FALSE;
    // The pointer is saved before its entry goes, as it is the only way left to reach the track
    // for the delete.
    CObjectTrack* track = Tracks[index];
    Tracks.RemoveAt(index);
    delete track;
    return TRUE;
}

// Frees the tracks first and empties the list afterwards, which also makes a second call harmless.
// The destructor and loading both rely on it.
void CAnimManager::DeleteAllTracks()
{
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        delete Tracks[i];
    Tracks.RemoveAll();
}

// Works in two passes: tracks whose id is not in liveIds get id 0, then the tracks with id 0 are
// deleted. With tracks 5, 7, 9 and only 7 live, the ids become 0, 7, 0 and one track remains. An
// empty liveIds removes all tracks, and a track that already had id 0 goes even if 0 is listed.
void CAnimManager::PurgeTracks(const CArray<int, int>& liveIds)
{
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i) {
        bool live = false;
        for (INT_PTR j = 0; j < liveIds.GetSize() && !live; ++j)
            live = liveIds[j] == Tracks[i]->ObjectId;
        if (!live)
            Tracks[i]->ObjectId = 0;
    }
    // Runs from the end because RemoveAt shifts the later entries down; going forward would skip
    // the track after each removed one.
    for (INT_PTR i = Tracks.GetSize() - 1; i >= 0; --i)
        if (Tracks[i]->ObjectId == 0) {
            CObjectTrack* track = Tracks[i];
            Tracks.RemoveAt(i);
            delete track;
        }
}

// Moving and shifting.

BOOL CAnimManager::DragKeyframe(CKeyFR* key, int frame, int lane, int mode, int& count)
{
    // Reset here once, since the same counter is handed to each track and lane that is tried.
    count = 0;
    // LANE_ALL offers the move to every lane of every track without stopping at a success. With a
    // single lane, the search below ends at the first track that accepts the move.
    if (lane == LANE_ALL) {
        BOOL moved = FALSE;
        for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
            for (int l = 0; l < LANE_COUNT; ++l)
                if (Tracks[i]->MoveKeyframe(key, frame, l, mode, count))
                    moved = TRUE;
        return moved;
    }
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        if (Tracks[i]->MoveKeyframe(key, frame, lane, mode, count))
            return TRUE;
    return FALSE;
}

// Goes through all lanes of all tracks even after a change, so keyframes on several tracks can
// move in one drag.
BOOL CAnimManager::DragSelection(CKeyFR* key, int frame, int& count)
{
    count = 0;
    BOOL changed = FALSE;
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        for (int l = 0; l < LANE_COUNT; ++l)
            if (Tracks[i]->SetKeyframeFrame(key, frame, l, count))
                changed = TRUE;
    return changed;
}

void CAnimManager::SortAndSeparateKeyframes(int direction)
{
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        for (int l = 0; l < LANE_COUNT; ++l)
            Tracks[i]->SortLane(l, direction);
}

BOOL CAnimManager::ShiftSegment(int delta, int from, int to, int id, int lane, int mode, int& count)
{
    // Set before the lookup so that the caller reads 0 when the id has no track.
    count = 0;
    CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->ShiftSegment(delta, from, to, lane, mode, count);
}

// To be called after the keyframe has moved: oldFrame is where it was, key->Frame where it is now.
// A key moved from 10 to 14 with a ClipOffset of 3 ends up with 3 + 4 = 7; moving it back lowers
// the offset by 4 again.
BOOL CAnimManager::OffsetClipStart(int id, int lane, CKeyFR* key, int oldFrame)
{
    CObjectTrack* track = FindTrack(id);
    // The order of the tests matters: key->Frame is read only once the track is known to hold the
    // key in this lane.
    if (track == nullptr || oldFrame < 0 || !track->ContainsKeyframe(key, lane) || key->Frame == oldFrame)
        return FALSE;
    key->ClipOffset += key->Frame - oldFrame;
    track->UpdateClipSegments();
    return TRUE;
}

void CAnimManager::ReverseAll()
{
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        Tracks[i]->Reverse();
}

// Easing, lanes and flags.

BOOL CAnimManager::SetEasingOf(int easing, CKeyFR* key, int lane)
{
    // key is used without a null test, so both callers check it first. The profile is cleared
    // together with the change of easing.
    key->Profile.Clear();
    key->Easing = easing;
    if (lane == LANE_MOTION) {
        // A keyframe that starts a segment keeps the texture frame it shows.
        key->ClipOffset = key->ClipFrameAt(key->Frame);
        // Runs after the new ClipOffset is stored. The owner is searched by pointer, as only the
        // key is known here.
        UpdateClipSegmentsOf(key);
    }
    return TRUE;
}

// The easing goes to the keyframe that ends the segment: with keyframes at 10 and 20 and frame 15,
// the one at 20 is changed.
BOOL CAnimManager::SetEasing(int easing, int id, int frame, int lane)
{
    const CObjectTrack* track = FindTrack(id);
    CKeyFR* key = track != nullptr ? track->FindKeyframeAtOrAfter(frame, lane) : nullptr;
    if (key == nullptr)
        return FALSE;
    // Lanes outside LANE_SIZE to LANE_EFFECT are passed on as motion, which also sets the clip
    // offset anew. The keyframe itself was looked up in the lane the caller gave.
    return SetEasingOf(easing, key, lane >= LANE_SIZE && lane <= LANE_EFFECT ? lane : LANE_MOTION);
}

BOOL CAnimManager::SetEasingOfKeyframes(int easing, const CKeyFRArray& keys)
{
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        int lane = -1;
        // Each key gets its own lane from the lookup, so the list may mix lanes. A key that no
        // track holds is skipped, and the result is TRUE all the same.
        if (FindTrackOf(keys[i], lane) != nullptr)
            SetEasingOf(easing, keys[i], lane);
    }
    return TRUE;
}

BOOL CAnimManager::SetTrackLane(int id, int lane, int on)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    track->SetLane(lane, on);
    return TRUE;
}

BOOL CAnimManager::TrackHasLane(int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->HasLane(lane);
}

// FALSE stands both for a cleared flag and for an id without a track; the lock queries below
// answer the same way.
BOOL CAnimManager::IsHiddenBeforeFirst(int id) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->HideBeforeFirst != 0;
}

BOOL CAnimManager::IsHiddenAfterLast(int id) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->HideAfterLast != 0;
}

BOOL CAnimManager::IsTrackLocked(int id) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->TimelineLock != 0;
}

BOOL CAnimManager::IsCanvasLocked(int id) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->CanvasLock != 0;
}

BOOL CAnimManager::SetHiddenBeforeFirst(int id, int value)
{
    // Id 0 means not animated, so it is refused before the search, even if a track carries it. The
    // three setters that follow do the same.
    CObjectTrack* track = id != 0 ? FindTrack(id) : nullptr;
    if (track == nullptr)
        return FALSE;
    track->HideBeforeFirst = value;
    return TRUE;
}

BOOL CAnimManager::SetHiddenAfterLast(int id, int value)
{
    CObjectTrack* track = id != 0 ? FindTrack(id) : nullptr;
    if (track == nullptr)
        return FALSE;
    track->HideAfterLast = value;
    return TRUE;
}

BOOL CAnimManager::SetTrackLocked(int id, int value)
{
    CObjectTrack* track = id != 0 ? FindTrack(id) : nullptr;
    if (track == nullptr)
        return FALSE;
    track->TimelineLock = value;
    return TRUE;
}

BOOL CAnimManager::SetCanvasLocked(int id, int value)
{
    CObjectTrack* track = id != 0 ? FindTrack(id) : nullptr;
    if (track == nullptr)
        return FALSE;
    track->CanvasLock = value;
    return TRUE;
}

BOOL CAnimManager::SetEnvelopeFlag(int id, int flag)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    track->SetEnvelopeFlag(flag);
    return TRUE;
}

BOOL CAnimManager::SetDovuzAType(int id, int type)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    track->SetDovuzAType(type);
    return TRUE;
}

BOOL CAnimManager::RandomizeColorKeyframes(int id, int type)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    track->RandomizeColorKeyframes(type);
    return TRUE;
}

BOOL CAnimManager::SetLastEdit(int id, int frame, int lane)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    track->LastEditFrame = frame;
    track->LastEditLane = lane;
    return TRUE;
}

// For callers that have a keyframe but not its track; FALSE when no track holds it.
BOOL CAnimManager::UpdateClipSegmentsOf(const CKeyFR* key)
{
    int lane = -1;
    CObjectTrack* track = FindTrackOf(key, lane);
    if (track == nullptr)
        return FALSE;
    track->UpdateClipSegments();
    return TRUE;
}

void CAnimManager::SetFrameRate(int fps)
{
    // Out-of-range values are clamped rather than refused: 12 becomes 24, 25 stays, 60 becomes 30.
    FrameRate = fps < 24 ? 24 : (fps > 30 ? 30 : fps);
}

// Queries.

int CAnimManager::GetTrackAt(int index, CString& name) const
{
    // An index out of range returns 0, the id for not animated, and leaves name untouched.
    if (index < 0 || index >= Tracks.GetSize())
        return 0;
    name = Tracks[index]->Name;
    return Tracks[index]->ObjectId;
}

int CAnimManager::GetRowCountAt(int index) const
{
    if (index < 0 || index >= Tracks.GetSize())
        return 0;
    return Tracks[index]->GetVisibleLaneCount();
}

int CAnimManager::GetLaneName(int id, int row, CString& name) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->GetLaneName(row, name) : -1;
}

BOOL CAnimManager::GetTrackName(int id, CString& name) const
{
    const CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    name = track->Name;
    return TRUE;
}

int CAnimManager::GetKeyframeCount(int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->GetKeyframeCount(lane) : 0;
}

// Null means either that the id has no track or that the lane has no such keyframe; the searches
// that follow share this.
CKeyFR* CAnimManager::FindKeyframeAt(int frame, int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->FindKeyframeAt(frame, lane) : nullptr;
}

CKeyFR* CAnimManager::FindKeyframeAtOrBefore(int frame, int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->FindKeyframeAtOrBefore(frame, lane) : nullptr;
}

CKeyFR* CAnimManager::FindKeyframeBefore(int frame, int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->FindKeyframeBefore(frame, lane) : nullptr;
}

CKeyFR* CAnimManager::FindKeyframeAtOrAfter(int frame, int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->FindKeyframeAtOrAfter(frame, lane) : nullptr;
}

CKeyFR* CAnimManager::FindKeyframeAfter(int frame, int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->FindKeyframeAfter(frame, lane) : nullptr;
}

CKeyFR* CAnimManager::FindKeyframeNear(int frame, int id, int lane, int tolerance) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->FindKeyframeNear(frame, lane, tolerance) : nullptr;
}

int CAnimManager::GetSegmentStart(int frame, int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->GetSegmentStart(frame, lane) : -1;
}

int CAnimManager::GetSegmentEnd(int frame, int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->GetSegmentEnd(frame, lane) : -1;
}

BOOL CAnimManager::IsSegmentStart(const CKeyFR* key, int id, int lane) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->IsSegmentStart(key, lane);
}

BOOL CAnimManager::HasAnimatedTexture(int id) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->HasAnimatedTexture();
}

BOOL CAnimManager::FindKeyframeLane(const CKeyFR* key, int& lane) const
{
    return FindTrackOf(key, lane) != nullptr;
}

// An id of -1 searches all tracks and ignores lane; otherwise the key must be in the given lane of
// that track. key->Frame is read only after the key has been found.
int CAnimManager::GetKeyframeFrame(int id, int lane, const CKeyFR* key) const
{
    if (id == -1) {
        int found = -1;
        return FindTrackOf(key, found) != nullptr ? key->Frame : -1;
    }
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr && track->ContainsKeyframe(key, lane) ? key->Frame : -1;
}

// An id without a track gives 0, which a caller cannot tell from a track that starts at frame 0.
int CAnimManager::GetStartFrame(int id) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->GetStartFrame() : 0;
}

int CAnimManager::GetEndFrame(int id) const
{
    const CObjectTrack* track = FindTrack(id);
    return track != nullptr ? track->GetEndFrame() : 0;
}

int CAnimManager::GetEarliestStartFrame() const
{
    if (Tracks.GetSize() == 0)
        return 0;
    // Starts at the largest int so that the first track always replaces it or equals it. Starts of
    // 12 and 5 give 5.
    int first = INT_MAX;
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i) {
        const int start = Tracks[i]->GetStartFrame();
        if (start < first)
            first = start;
    }
    return first;
}

int CAnimManager::GetAnimationLength() const
{
    if (Tracks.GetSize() == 0)
        return 0;
    // INT_MIN rather than 0, so that ends below zero would still be compared correctly.
    int last = INT_MIN;
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i) {
        const int end = Tracks[i]->GetEndFrame();
        if (end > last)
            last = end;
    }
    return last;
}

int CAnimManager::GetEarliestFrame(const CKeyFRArray& keys) const
{
    int first = INT_MAX;
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i) {
        const int frame = Tracks[i]->GetEarliestFrameOf(keys);
        if (frame < first)
            first = frame;
    }
    // INT_MAX left over means that no track supplied an earlier frame, and is reported as 0.
    return first == INT_MAX ? 0 : first;
}

BOOL CAnimManager::CollectKeyframes(CKeyFRArray& list, int id, int lane) const
{
    // Emptied once here, because the tracks then all fill the same list. An id of -1 takes every
    // track, and TRUE is returned even if nothing was collected.
    list.RemoveAll();
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        if (id == -1 || Tracks[i]->ObjectId == id)
            Tracks[i]->CollectKeyframes(list, lane);
    return TRUE;
}

int CAnimManager::CollectTouched(CKeyFRArray& list)
{
    list.RemoveAll();
    int count = 0;
    for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
        count += Tracks[i]->CollectTouched(list);
    return count;
}

void CAnimManager::Serialize(CArchive& ar)
{
    // Both branches must keep the same order of fields, since the archive carries no names to
    // match them by.
    if (ar.IsStoring()) {
        ar << static_cast<int>(Tracks.GetSize());
        for (INT_PTR i = 0; i < Tracks.GetSize(); ++i)
            Tracks[i]->Serialize(ar);
        ar << FrameRate << AutoCapture << kEndMarker;
    } else {
        DeleteAllTracks();
        int count = 0;
        ar >> count;
        // Tracks are added as they are read, so a damaged count costs no more
        // than the data present.
        for (int i = 0; i < count; ++i) {
            // If reading throws, the unique_ptr frees the unfinished track, while those read
            // before it stay in the list and are freed with it. A count of zero or less reads no
            // track.
            auto track = std::make_unique<CObjectTrack>();
            track->Serialize(ar);
            Tracks.Add(track.get());
            track.release();
        }
        int endMarker = 0;
        ar >> FrameRate >> AutoCapture >> endMarker;
    }
}

// ---- strip painting

// ---- strip mouse

BOOL CAnimManager::SetTrackName(int id, LPCTSTR name)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    track->Name = name != nullptr ? name : L"";
    return TRUE;
}

// ---- timeline pane

// ---- view playback

BOOL CAnimManager::CopyKeyToSelection(const CKeyFRArray& list, int frame)
{
    BOOL copied = FALSE;
    for (INT_PTR t = 0; t < Tracks.GetSize(); ++t) {
        CObjectTrack* track = Tracks[t];
        for (int lane = 0; lane < LANE_COUNT; ++lane) {
            // Only a lane with a keyframe exactly at frame has a source; other lanes are passed
            // over. With keyframes at 10, 25 and 40, frame 10 and the last two listed, 25 and 40
            // take the values of 10 and stay where they are.
            const CKeyFR* source = track->FindKeyframeAt(frame, lane);
            if (source == nullptr)
                continue;
            CKeyFRArray& keys = track->GetLane(lane);
            for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
                CKeyFR* key = keys[i];
                bool listed = false;
                for (INT_PTR j = 0; j < list.GetSize() && !listed; ++j)
                    listed = list[j] == key;
                // The source may be in the list itself; it is skipped so that it is neither marked
                // nor counted as copied.
                if (key == source || !listed)
                    continue;
                // Saved and put back around CopyFrom, so the key keeps its place and the order of
                // the lane does not change.
                const int own = key->Frame;
                key->CopyFrom(*source, 1);
                key->Frame = own;
                key->Touched = 1;
                copied = TRUE;
            }
        }
    }
    return copied;
}
