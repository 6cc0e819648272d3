#include "objects/CDrawObject.h"

#include <algorithm>
#include <cstdlib>

#include "document/CKeyFR.h"

namespace {

int Clamp255(int value)
{
    return std::clamp(value, 0, 255);
}

// Takes a value and tells whether it changed.
template <class T, class U>
bool Take(T& field, U value)
{
    const T converted = static_cast<T>(value);
    if (field == converted)
        return false;
    field = converted;
    return true;
}

} // namespace

// The drawable object's member that takes a state record of the animation
// model lives with the model, whose record it reads.
void CDrawObject::ApplyAnimationState(const CKeyFR& state, int noRender, int lensFlareFrame)
{
    bool changed = false;

    if (state.GhostOpacity != GhostOpacity) {
        GhostOpacity = state.GhostOpacity;
        changed = true;
    }
    if (state.Visible) {
        changed |= Hidden == 1;
        Hidden = 0;
    } else {
        Hidden = 1;
        GhostOpacity = 1.0;
    }
    if (FBF_ID != 0)
        changed |= Take(FBFTime, state.ClipFrame);
    if ((NPR_Fill_on == 1 || NPR_Fill_on == 3) && NPRShakeCoef > 0 && NPRFrameSkip > 0)
        changed = true;

    // A move alone leaves the picture as it is.
    if (state.LaneOn[LANE_MOTION])
        MoveBoxTo(state.X, state.Y);

    if (state.LaneOn[LANE_SIZE] && state.Width > 0 && state.Height > 0) {
        const int outerWidth = Box.m_widthInt + Box.m_border2;
        const int outerHeight = Box.m_heightInt + Box.m_border2;
        if (std::abs(state.Width - outerWidth) > 1 || std::abs(state.Height - outerHeight) > 1) {
            const int border = Box.m_border;
            Box.SetCorners(Box.m_left, Box.m_top, Box.m_left + (state.Width - 2 * border),
                           Box.m_top + (state.Height - 2 * border), border);
            WorkImage.Create(state.Width, state.Height);
            if (LiquifyMap != nullptr)
                SetBorderKeepingBox(GetOutlineMargin());
            changed = true;
        }
    }

    if (state.LaneOn[LANE_OPACITY]) {
        changed |= Take(TransparencyValue, Clamp255(state.TransparencyValue));
        changed |= Take(GlobalOpacity, Clamp255(state.GlobalOpacity));
        changed |= Take(PathProgress, state.PathProgress);
    }

    if (state.LaneOn[LANE_EFFECT]) {
        if (DropType > NO_EFFECT) {
            changed |= Take(DropOffset, state.DropOffset);
            changed |= Take(DropAngle, state.DropAngle);
            changed |= Take(DropWidthExact, state.DropWidthExact);
            changed |= Take(DropIntensity, state.DropIntensity);
            changed |= Take(DropColor, state.DropColor);
            changed |= Take(BevelWidth, state.BevelWidth);
            changed |= Take(BevelIntensity, state.BevelIntensity);
            changed |= Take(BevelAngle, state.BevelAngle);
        }
        for (int i = 0; i < 4; ++i)
            changed |= Take(RevealRect[i], state.RevealRect[i]);
        changed |= Take(RevealSoftness, state.RevealSoftness);
    }

    if (state.LaneOn[LANE_TRANSFORM]) {
        if (Type == OBJ_BITMAPC) {
            BitmapAngle = state.Rotation;
            changed = true;
        } else if (Type == OBJ_POLYNOME && !IsTextPath()) {
            if (state.Path.GetCount() > 0) {
                Path.RemoveAll();
                for (int i = 0; i < state.Path.GetCount(); ++i) {
                    const CPolynomeItem* item = state.Path.GetItem(i);
                    Path.AddItem(item->m_x, item->m_y, item->m_type);
                }
                changed = true;
            }
            if (state.Path.m_hasEnvelope) {
                Path.CopyEnvelope(state.Path);
                Path.m_hasEnvelope = 1;
                changed = true;
            }
        }
    }

    if (state.LaneOn[LANE_COLOR]) {
        changed |= Take(FillColor, state.FillColor);
        changed |= Take(BackColor, state.BackColor);
        changed |= Take(GradientAngle, state.GradientAngle);
        changed |= Take(ColorFill, state.ColorFill);
        if (DovuzAType > 0) {
            for (int i = 0; i < 3; ++i)
                DovuzADNA[i] = state.DovuzADNA[i];
            changed = true;
        }
    }

    if (noRender)
        return;
    if (lensFlareFrame)
        LensFlareFrame = 1;
    if (changed && !Hidden)
        Render(0, nullptr, 0);
}
