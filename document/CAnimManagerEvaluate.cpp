/*
 * Works out how an animated object looks at one frame. EvaluateObject finds the track, takes the
 * lane switches from it into state, settles visibility from the motion keyframes and then lets
 * each lane that is switched on write its values into the same state. The lanes share one
 * evaluator, CAnimatedFields::Evaluate, and differ in the lane they pass.
 */
#include "document/CAnimManager.h"

#include "document/CAnimatedFields.h"
#include "document/Easing.h"

BOOL CAnimManager::EvaluateObject(int frame, int id, CKeyFR& state, int ghost)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    // Must come first, because the LaneOn tests below decide from these flags which lanes are
    // evaluated.
    track->GetLaneFlags(state);
    state.GhostOpacity = 1.0;
    BOOL result = FALSE;
    // With both hide flags off the object is simply visible, and this step alone does not make the
    // result TRUE.
    if (track->HideBeforeFirst || track->HideAfterLast) {
        result = EvaluateVisibility(frame, *track, state, ghost);
    } else {
        state.Visible = 1;
        state.GhostOpacity = 1.0;
    }
    // Separate tests rather than a chain, so that one lane producing values does not keep the next
    // from running.
    if (state.LaneOn[LANE_MOTION] && EvaluateMotion(frame, *track, state))
        result = TRUE;
    if (state.LaneOn[LANE_SIZE] && EvaluateSize(frame, *track, state))
        result = TRUE;
    if (state.LaneOn[LANE_COLOR] && EvaluateColor(frame, *track, state))
        result = TRUE;
    if (state.LaneOn[LANE_OPACITY] && EvaluateOpacity(frame, *track, state))
        result = TRUE;
    if (state.LaneOn[LANE_EFFECT] && EvaluateEffect(frame, *track, state))
        result = TRUE;
    if (state.LaneOn[LANE_TRANSFORM] && EvaluateTransform(frame, *track, state))
        result = TRUE;
    return result;
}

BOOL CAnimManager::EvaluateVisibility(int frame, const CObjectTrack& track, CKeyFR& state, int ghost) const
{
    state.Visible = 1;
    state.GhostOpacity = 1.0;
    // p is the motion keyframe on the earlier side and q the one on the later side. No p means
    // that frame lies before the first keyframe, no q that it lies after the last.
    CKeyFR* p = nullptr;
    CKeyFR* q = nullptr;
    track.FindKeyframesAround(frame, LANE_MOTION, p, q);
    if (p == nullptr && q == nullptr)
        return FALSE;
    if (p == nullptr) {
        if (track.HideBeforeFirst)
            state.Visible = 0;
    } else if (q == nullptr) {
        // With the last keyframe at 50 and ghost set, frame 51 stays visible at opacity 0.2 and
        // frame 52 is hidden; without ghost, 51 is hidden too. The sum is made in long long so
        // that a keyframe at INT_MAX does not overflow.
        if (track.HideAfterLast) {
            // One onion-skin frame after the object leaves.
            if (ghost && static_cast<long long>(frame) == static_cast<long long>(p->Frame) + 1)
                state.GhostOpacity = 0.2;
            else
                state.Visible = 0;
        }
    } else if (q != p && q->Frame != p->Frame && q->Easing == EASE_JUMP) {
        // The gap before a motion break lies after the earlier segment.
        if (track.HideAfterLast)
            state.Visible = 0;
    }
    // TRUE whenever there is a motion keyframe on either side, also when the object just stays
    // visible.
    return TRUE;
}

// Each lane's values come from the list of animated fields.

BOOL CAnimManager::EvaluateMotion(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    return CAnimatedFields::Evaluate(track, frame, LANE_MOTION, state);
}

BOOL CAnimManager::EvaluateSize(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    return CAnimatedFields::Evaluate(track, frame, LANE_SIZE, state);
}

BOOL CAnimManager::EvaluateColor(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    return CAnimatedFields::Evaluate(track, frame, LANE_COLOR, state);
}

BOOL CAnimManager::EvaluateOpacity(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    return CAnimatedFields::Evaluate(track, frame, LANE_OPACITY, state);
}

BOOL CAnimManager::EvaluateEffect(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    return CAnimatedFields::Evaluate(track, frame, LANE_EFFECT, state);
}

// Only the start keyframe borrows a path from its neighbours.
BOOL CAnimManager::EvaluateTransform(int frame, CObjectTrack& track, CKeyFR& state) const
{
    // Before the first keyframe of the lane there is no start, so the next keyframe is used
    // instead. The track is not const here because preparing the path may change it, and that
    // happens before the lane is evaluated.
    CKeyFR* start = track.FindKeyframeAtOrBefore(frame, LANE_TRANSFORM);
    track.EnsureKeyframePath(start != nullptr ? start : track.FindKeyframeAtOrAfter(frame, LANE_TRANSFORM));
    return CAnimatedFields::Evaluate(track, frame, LANE_TRANSFORM, state);
}
