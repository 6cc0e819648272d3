/*
 * Lets the user edit an object's animated texture between two colour keyframes.
 * EditAnimatedTexture offers to add keyframes to an object without animation, finds the FROM and
 * TO keyframes around the current frame, and fills scratch copies with stored or newly made values
 * for the dialog. When the dialog is accepted, the type and both sets of values go into the real
 * keyframes, and a missing one is recorded first. With object id 0 there are no keyframes to
 * write, and only the object itself changes.
 */
#include <algorithm>
#include <cstdlib>

#include "core/CUserPrompt.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "document/UndoKind.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureFactory.h"
#include "view/CTimelineHost.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

namespace {

// A type alone is not enough: if all three values are 0, the keyframe counts as having no texture
// and the caller makes up new values.
bool HasTextureDna(const CKeyFR& key)
{
    return key.DovuzAType != 0 && (key.DovuzADNA[0] != 0 || key.DovuzADNA[1] != 0 || key.DovuzADNA[2] != 0);
}

void StoreTexture(CKeyFR* key, int type, const int dna[3])
{
    key->DovuzAType = type;
    for (int i = 0; i < 3; ++i)
        key->DovuzADNA[i] = dna[i];
}

} // namespace

void CZelkoraView::EditAnimatedTexture(int trackId)
{
    StopPlayback();
    if (m_activeObject == nullptr && trackId != 0)
        SelectTrackObject(trackId);
    CDrawObject* object = m_activeObject;
    CZelkoraDoc* document = GetDocument();
    if (object == nullptr || document == nullptr)
        return;
    CAnimManager& animation = document->Animation;

    bool added = false;
    int addedEnd = 0;
    if (document->AnimationMode && object->ObjectId == 0) {
        if (CUserPrompt::Ask(L"This object has no animation, add keyframes?", MB_YESNO) != IDYES)
            return;
        // The second keyframe lies at frame 30 or later: an animation length of 12 gives 30, a
        // length of 80 gives 80.
        addedEnd = std::max(animation.GetAnimationLength(), 30);
        object->ObjectId = ++document->LastObjectId;
        RecordObjectKeyframe(object, 0, LANE_ALL, 0);
        RecordObjectKeyframe(object, addedEnd, LANE_ALL, 0);
        added = true;
    }

    const int id = object->ObjectId;
    // A stored engine out of range (an old or broken file) counts as none.
    int engine = object->DovuzAType - 1;
    // Stored types count from 1 and engines from 0, so type 0 becomes engine -1 and a random
    // engine is taken.
    if (engine < 0 || engine >= CTextureFactory::kEngineCount)
        engine = static_cast<int>(std::rand() / 32767.0 * 13);
    if (id != 0) {
        animation.SetTrackLane(id, LANE_COLOR, 1);
        if (added)
            animation.RandomizeColorKeyframes(id, engine + 1);
    }

    const int current = added ? addedEnd : GetTimelineFrame();
    CObjectTrack* track = id != 0 ? animation.FindTrack(id) : nullptr;
    CKeyFR* fromKey = animation.FindKeyframeBefore(current, id, LANE_COLOR);
    CKeyFR* toKey = animation.FindKeyframeAtOrAfter(current, id, LANE_COLOR);
    // Both searches can end on the same frame; TO then moves on to a later keyframe, so that the
    // two ends differ.
    if (fromKey != nullptr && toKey != nullptr && toKey->Frame == fromKey->Frame)
        toKey = animation.FindKeyframeAfter(current, id, LANE_COLOR);

    // The values the dialog starts from live in scratch keyframes: a Cancel
    // leaves the document's keyframes as they were.
    CKeyFR fromValues;
    CKeyFR toValues;
    int fromFrame = track != nullptr ? track->GetStartFrame() : 0;
    if (fromKey != nullptr) {
        fromFrame = fromKey->Frame;
        fromValues.CopyFrom(*fromKey, FALSE);
    }
    if (!HasTextureDna(fromValues))
        fromValues.RandomizeDovuzA(engine + 1);
    int toFrame = current;
    if (toKey != nullptr) {
        toFrame = toKey->Frame;
        toValues.CopyFrom(*toKey, FALSE);
    }
    // FROM must be complete before this step, because missing TO values are derived from it.
    if (!HasTextureDna(toValues))
        toValues.VaryDovuzA(fromValues, engine + 1);
    if (toFrame == fromFrame && track != nullptr) {
        // Both ends on one frame: TO goes to the track's last keyframe.
        toFrame = track->GetEndFrame();
        toKey = animation.FindKeyframeAt(toFrame, id, LANE_COLOR);
    }

    CTimelineHost::Current().SetTimelinePlayRange(fromFrame, toFrame);

    int fromParams[3], toParams[3];
    for (int i = 0; i < 3; ++i) {
        fromParams[i] = fromValues.DovuzADNA[i];
        toParams[i] = toValues.DovuzADNA[i];
    }
    if (CViewHost::Current().EditAnimatedTexture(this, engine, fromFrame, toFrame, fromParams, toParams)) {
        const int type = engine + 1;
        object->DovuzAType = type;
        // Kept in a flag because the object's ColorFill changes next, while the keyframes below
        // still need the answer.
        const bool halfFill = !object->sTextureName.IsEmpty() && object->ColorFill == 255;
        if (halfFill)
            object->ColorFill = 128;
        if (id != 0) {
            // A keyframe just recorded is looked up again, since the values are written through
            // its pointer.
            if (fromKey == nullptr) {
                RecordObjectKeyframe(object, fromFrame, LANE_COLOR, 0);
                fromKey = animation.FindKeyframeAtOrBefore(fromFrame, id, LANE_COLOR);
            }
            if (toKey == nullptr) {
                RecordObjectKeyframe(object, toFrame, LANE_COLOR, 0);
                toKey = animation.FindKeyframeAtOrAfter(toFrame, id, LANE_COLOR);
            }
            if (fromKey != nullptr) {
                StoreTexture(fromKey, type, fromParams);
                if (halfFill)
                    fromKey->ColorFill = 128;
            }
            if (toKey != nullptr) {
                StoreTexture(toKey, type, toParams);
                if (halfFill)
                    toKey->ColorFill = 128;
            }
            animation.SetLastEdit(id, GetTimelineFrame(), LANE_COLOR);
        }
    }

    GoToFrame(current, 0);
    CFrameHost::Current().SetTimelineDocument(this, document, -1);
    // This is reached after a Cancel too, when keyframes added before the dialog may already have
    // changed the document.
    document->SaveUndoState(kUndoObjectsAndAnimation);
}
