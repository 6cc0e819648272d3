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

// Blends of one span, with the destination keyframe's easing and profile.
int BlendInt(const LaneSpan& span, int a, int b)
{
    return EaseInt(span.to->Easing, a, b, span.s, &span.to->Profile);
}

double Blend(const LaneSpan& span, double a, double b)
{
    return Ease(span.to->Easing, a, b, span.s, &span.to->Profile);
}

int BlendColor(const LaneSpan& span, int a, int b)
{
    return EaseColor(span.to->Easing, a, b, span.s, &span.to->Profile);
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
    const CKeyFR& a = *span.from;
    state.X = a.X;
    state.Y = a.Y;
    if (span.to == nullptr) {
        state.ClipFrame = a.ClipFrameAt(a.Frame);
        return TRUE;
    }
    const CKeyFR& b = *span.to;
    state.X = BlendInt(span, a.X, b.X);
    state.Y = BlendInt(span, a.Y, b.Y);
    // The texture clock follows the eased motion.
    state.ClipFrame = a.ClipFrameAt(BlendInt(span, a.Frame, b.Frame));
    return TRUE;
}

BOOL CAnimManager::EvaluateSize(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_SIZE, span))
        return LaneMissing(state, LANE_SIZE);
    const CKeyFR& a = *span.from;
    state.Width = a.Width;
    state.Height = a.Height;
    if (span.to != nullptr) {
        state.Width = BlendInt(span, a.Width, span.to->Width);
        state.Height = BlendInt(span, a.Height, span.to->Height);
    }
    return TRUE;
}

BOOL CAnimManager::EvaluateColor(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_COLOR, span))
        return LaneMissing(state, LANE_COLOR);
    const CKeyFR& a = *span.from;
    state.FillColor = a.FillColor;
    state.BackColor = a.BackColor;
    state.GradientAngle = a.GradientAngle;
    state.ColorFill = a.ColorFill;
    state.DovuzAType = a.DovuzAType;
    for (int i = 0; i < 3; ++i)
        state.DovuzADNA[i] = a.DovuzADNA[i];
    if (span.to == nullptr)
        return TRUE;
    const CKeyFR& b = *span.to;
    state.FillColor = BlendColor(span, a.FillColor, b.FillColor);
    state.BackColor = BlendColor(span, a.BackColor, b.BackColor);
    state.GradientAngle = BlendInt(span, a.GradientAngle, b.GradientAngle);
    state.ColorFill = BlendInt(span, a.ColorFill, b.ColorFill);
    state.DovuzAType = b.DovuzAType;
    if (state.DovuzAType > 0)
        for (int i = 0; i < 3; ++i)
            state.DovuzADNA[i] = BlendColor(span, a.DovuzADNA[i], b.DovuzADNA[i]);
    return TRUE;
}

BOOL CAnimManager::EvaluateOpacity(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_OPACITY, span))
        return LaneMissing(state, LANE_OPACITY);
    const CKeyFR& a = *span.from;
    state.TransparencyValue = a.TransparencyValue;
    state.GlobalOpacity = a.GlobalOpacity;
    state.PathProgress = a.PathProgress;
    if (span.to != nullptr) {
        const CKeyFR& b = *span.to;
        state.TransparencyValue = BlendInt(span, a.TransparencyValue, b.TransparencyValue);
        state.GlobalOpacity = BlendInt(span, a.GlobalOpacity, b.GlobalOpacity);
        state.PathProgress = BlendInt(span, a.PathProgress, b.PathProgress);
    }
    return TRUE;
}

BOOL CAnimManager::EvaluateEffect(int frame, const CObjectTrack& track, CKeyFR& state) const
{
    LaneSpan span;
    if (!FindSpan(track, frame, LANE_EFFECT, span))
        return LaneMissing(state, LANE_EFFECT);
    const CKeyFR& a = *span.from;
    state.DropOffset = a.DropOffset;
    state.DropAngle = a.DropAngle;
    state.DropIntensity = a.DropIntensity;
    state.BevelWidth = a.BevelWidth;
    state.BevelIntensity = a.BevelIntensity;
    state.BevelAngle = a.BevelAngle;
    state.DropColor = a.DropColor;
    state.DropWidthExact = a.DropWidthExact;
    for (int i = 0; i < 4; ++i)
        state.RevealRect[i] = a.RevealRect[i];
    state.RevealSoftness = a.RevealSoftness;
    if (span.to == nullptr)
        return TRUE;
    const CKeyFR& b = *span.to;
    state.DropOffset = BlendInt(span, a.DropOffset, b.DropOffset);
    state.DropAngle = BlendInt(span, a.DropAngle, b.DropAngle);
    state.DropIntensity = BlendInt(span, a.DropIntensity, b.DropIntensity);
    state.BevelWidth = BlendInt(span, a.BevelWidth, b.BevelWidth);
    state.BevelIntensity = BlendInt(span, a.BevelIntensity, b.BevelIntensity);
    state.BevelAngle = BlendInt(span, a.BevelAngle, b.BevelAngle);
    state.DropColor = BlendColor(span, a.DropColor, b.DropColor);
    state.DropWidthExact = Blend(span, a.DropWidthExact, b.DropWidthExact);
    for (int i = 0; i < 4; ++i)
        state.RevealRect[i] = Blend(span, a.RevealRect[i], b.RevealRect[i]);
    state.RevealSoftness = Blend(span, a.RevealSoftness, b.RevealSoftness);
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
    state.Rotation = BlendInt(span, a->Rotation, b.Rotation);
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
