#include "objects/CDrawObject.h"

#include "document/CAnimatedFields.h"
#include "document/CKeyFR.h"

// The drawable object's member that takes a state record of the animation
// model lives with the model, whose record it reads; the snapshot the other
// way is CAnimatedFields::Take.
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
    if (FBF_ID != 0 && FBFTime != state.ClipFrame) {
        FBFTime = state.ClipFrame;
        changed = true;
    }
    if ((NPR_Fill_on == 1 || NPR_Fill_on == 3) && NPRShakeCoef > 0 && NPRFrameSkip > 0)
        changed = true;

    changed |= CAnimatedFields::Apply(*this, state);

    if (noRender)
        return;
    if (lensFlareFrame)
        LensFlareFrame = 1;
    if (changed && !Hidden)
        Render(0, nullptr, 0);
}
