#include "document/CAnimManager.h"

#include "document/Easing.h"

namespace {

// The keyframes around frame t in one lane: the values are those of `from`,
// blended towards `to` by the fraction s when `to` is set.
struct LaneSpan
{
    CKeyFR* from = nullptr;
    CKeyFR* to = nullptr;
    double s = 0.0;
};

bool FindSpan(const CObjectTrack& track, int t, int lane, LaneSpan& span)
{
    CKeyFR* p = track.FindKeyframeAtOrBefore(t, lane);
    CKeyFR* q = track.FindKeyframeAtOrAfter(t, lane);
    span = LaneSpan();
    if (p == nullptr && q == nullptr)
        return false;
    if (p == nullptr) {
        span.from = q;
        return true;
    }
    span.from = p;
    if (q == nullptr || q == p || q->Frame == p->Frame)
        return true;
    span.to = q;
    span.s = t == q->Frame ? 1.0 : static_cast<double>(t - p->Frame) / (static_cast<double>(q->Frame) - p->Frame);
    return true;
}

// One field at the span's frame: the start keyframe's value, eased towards
// the end keyframe's with the end keyframe's easing and profile.
int At(const LaneSpan& span, int CKeyFR::*field)
{
    const int a = span.from->*field;
    return span.to == nullptr ? a : EaseInt(span.to->Easing, a, span.to->*field, span.s, &span.to->Profile);
}

double At(const LaneSpan& span, double CKeyFR::*field)
{
    const double a = span.from->*field;
    return span.to == nullptr ? a : Ease(span.to->Easing, a, span.to->*field, span.s, &span.to->Profile);
}

double At(const LaneSpan& span, double (CKeyFR::*field)[4], int i)
{
    const double a = (span.from->*field)[i];
    return span.to == nullptr ? a : Ease(span.to->Easing, a, (span.to->*field)[i], span.s, &span.to->Profile);
}

int ColorAt(const LaneSpan& span, int a, int b)
{
    return span.to == nullptr ? a : EaseColor(span.to->Easing, a, b, span.s, &span.to->Profile);
}

int ColorAt(const LaneSpan& span, int CKeyFR::*field)
{
    return ColorAt(span, span.from->*field, span.to == nullptr ? 0 : span.to->*field);
}

// Blend of two values of a path, for the transform lane.
double Blend(const LaneSpan& span, double a, double b)
{
    return Ease(span.to->Easing, a, b, span.s, &span.to->Profile);
}

bool LaneMissing(CKeyFR& state, int lane)
{
    state.LaneOn[lane] = 0;
    return false;
}

} // namespace

BOOL CAnimManager::EvaluateObject(int frame, int id, CKeyFR& state, int ghost)
{
    CObjectTrack* track = FindTrack(id);
    if (track == nullptr)
        return FALSE;
    track->GetLaneFlags(state);
    state.GhostOpacity = 1.0;
    BOOL result = FALSE;
    if (track->HideBeforeFirst || track->HideAfterLast) {
        result = EvaluateVisibility(frame, *track, state, ghost);
    } else {
        state.Visible = 1;
        state.GhostOpacity = 1.0;
    }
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
    const CKeyFR* p = track.FindKeyframeAtOrBefore(frame, LANE_MOTION);
    const CKeyFR* q = track.FindKeyframeAtOrAfter(frame, LANE_MOTION);
    if (p == nullptr && q == nullptr)
        return FALSE;
    if (p == nullptr) {
        if (track.HideBeforeFirst)
            state.Visible = 0;
    } else if (q == nullptr) {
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
    return TRUE;
}

BOOL CAnimManager::EvaluateMotion(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_MOTION, span))
        return LaneMissing(state, LANE_MOTION);
    state.X = At(span, &CKeyFR::X);
    state.Y = At(span, &CKeyFR::Y);
    // The texture clock follows the eased motion.
    state.ClipFrame = span.from->ClipFrameAt(At(span, &CKeyFR::Frame));
    return TRUE;
}

BOOL CAnimManager::EvaluateSize(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_SIZE, span))
        return LaneMissing(state, LANE_SIZE);
    state.Width = At(span, &CKeyFR::Width);
    state.Height = At(span, &CKeyFR::Height);
    return TRUE;
}

BOOL CAnimManager::EvaluateColor(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_COLOR, span))
        return LaneMissing(state, LANE_COLOR);
    const CKeyFR& a = *span.from;
    state.FillColor = ColorAt(span, &CKeyFR::FillColor);
    state.BackColor = ColorAt(span, &CKeyFR::BackColor);
    state.GradientAngle = At(span, &CKeyFR::GradientAngle);
    state.ColorFill = At(span, &CKeyFR::ColorFill);
    // The gradient kind jumps to the end keyframe's; its colours blend only when it has some.
    state.DovuzAType = span.to == nullptr ? a.DovuzAType : span.to->DovuzAType;
    const bool blendDna = span.to != nullptr && state.DovuzAType > 0;
    for (int i = 0; i < 3; ++i)
        state.DovuzADNA[i] = blendDna ? ColorAt(span, a.DovuzADNA[i], span.to->DovuzADNA[i]) : a.DovuzADNA[i];
    return TRUE;
}

BOOL CAnimManager::EvaluateOpacity(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_OPACITY, span))
        return LaneMissing(state, LANE_OPACITY);
    state.TransparencyValue = At(span, &CKeyFR::TransparencyValue);
    state.GlobalOpacity = At(span, &CKeyFR::GlobalOpacity);
    state.PathProgress = At(span, &CKeyFR::PathProgress);
    return TRUE;
}

BOOL CAnimManager::EvaluateEffect(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_EFFECT, span))
        return LaneMissing(state, LANE_EFFECT);
    state.DropOffset = At(span, &CKeyFR::DropOffset);
    state.DropAngle = At(span, &CKeyFR::DropAngle);
    state.DropIntensity = At(span, &CKeyFR::DropIntensity);
    state.BevelWidth = At(span, &CKeyFR::BevelWidth);
    state.BevelIntensity = At(span, &CKeyFR::BevelIntensity);
    state.BevelAngle = At(span, &CKeyFR::BevelAngle);
    state.DropColor = ColorAt(span, &CKeyFR::DropColor);
    state.DropWidthExact = At(span, &CKeyFR::DropWidthExact);
    for (int i = 0; i < 4; ++i)
        state.RevealRect[i] = At(span, &CKeyFR::RevealRect, i);
    state.RevealSoftness = At(span, &CKeyFR::RevealSoftness);
    return TRUE;
}

BOOL CAnimManager::EvaluateTransform(int frame, CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_TRANSFORM, span))
        return LaneMissing(state, LANE_TRANSFORM);
    // Only the start keyframe borrows a path from its neighbours.
    CKeyFR* a = span.from;
    state.Rotation = a->Rotation;
    track.EnsureKeyframePath(a);
    state.Path.Copy(a->Path);
    if (span.to == nullptr)
        return TRUE;
    const CKeyFR& b = *span.to;
    state.Path.m_hasEnvelope = 0;
    state.Rotation = At(span, &CKeyFR::Rotation);
    const int count = a->Path.GetCount();
    if (count > 0 && count == b.Path.GetCount()) {
        // Shape morphing, point by point.
        for (int i = 0; i < count; ++i) {
            const CPolynomeItem* from = a->Path.GetItem(i);
            const CPolynomeItem* to = b.Path.GetItem(i);
            CPolynomeItem* item = state.Path.GetItem(i);
            item->m_x = Blend(span, from->m_x, to->m_x);
            item->m_y = Blend(span, from->m_y, to->m_y);
            item->m_type = from->m_type;
        }
    }
    state.Path.m_hasEnvelope = b.Path.m_hasEnvelope;
    if (b.Path.m_hasEnvelope) {
        for (int k = 0; k < 8; ++k) {
            state.Path.m_envelope[k].x = Blend(span, a->Path.m_envelope[k].x, b.Path.m_envelope[k].x);
            state.Path.m_envelope[k].y = Blend(span, a->Path.m_envelope[k].y, b.Path.m_envelope[k].y);
        }
    }
    return TRUE;
}
