/*
 * Draws two light effects into an object's pictures, each through a CFlareFx that gets its target
 * first and its ray settings next. The sparkle fills a cleared bitmap and hands its alpha to the
 * mask, while the lens flare is drawn onto the pixels Image already holds.
 */
#include "objects/CDrawObject.h"

#include <cmath>
#include <cstring>

#include "objects/CFlareFx.h"

namespace {

// The ray settings both light effects take from the drop settings.
void SetRays(CFlareFx& fx, const CDrawObject& o)
{
    fx.m_raySharpness = static_cast<int>(10 * o.DropWidthExact);
    // An offset of 0 gives 4 rays and an offset of 25 gives 10.
    fx.m_rayCount = static_cast<int>(o.DropOffset / 25.0 * 6 + 4);
    fx.m_rayAngle = o.DropAngle + 45;
    fx.m_rayGain = static_cast<float>(o.DropIntensity / 255.0);
}

} // namespace

void CDrawObject::ApplySparkle(BYTE* mask, CDIBSection& bitmap)
{
    if (bitmap.IsEmpty())
        return;
    const int W = bitmap.m_nWidth;
    const int H = bitmap.m_nHeight;
    std::memset(bitmap.GetBits(), 0, static_cast<size_t>(W) * H * 4);
    // Seventy percent of each half side: a 200 by 100 bitmap gives 35 and 70, hence R = 78.
    const int a = static_cast<int>(0.7 * (H / 2));
    const int b = static_cast<int>(0.7 * (W / 2));
    const int R = static_cast<int>(std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b));
    CFlareFx fx;
    fx.SetTarget(bitmap.GetBits(), W, H);
    SetRays(fx, *this);
    fx.m_additive = 0;
    fx.RenderSparkle(W / 2, H / 2, R, DropColor);
    if (mask == nullptr)
        return;
    for (int y = 0; y < H; ++y) {
        // The bitmap is stored bottom row first and the mask top row first, so rows are read in
        // reverse; the + 3 picks the alpha byte.
        const BYTE* p = bitmap.GetBits() + static_cast<size_t>(H - 1 - y) * W * 4 + 3;
        BYTE* out = mask + static_cast<size_t>(y) * W;
        for (int x = 0; x < W; ++x, p += 4)
            out[x] = *p;
    }
    // The copy above replaced the whole mask, so the object's transparency has to be applied to it
    // again.
    if (TransparencyValue > 0)
        ReapplyTransparency(mask);
}

void CDrawObject::ReapplyTransparency(BYTE* mask)
{
    if (TTLayerTransp) {
        ApplyTransparencyToAlpha(mask);
    } else {
        ApplyTransparencyToColor(mask);
        WorkImage.SetAlphaFromPlane(mask);
    }
}

int CDrawObject::PaintLensFlare(int centreX, int centreY, double radius)
{
    if (Image.IsEmpty())
        return 0;
    CFlareFx fx;
    fx.SetTarget(Image.GetBits(), Image.m_nWidth, Image.m_nHeight);
    SetRays(fx, *this);
    fx.m_additive = 1;
    return fx.RenderFlare(centreX, centreY, radius) ? 1 : 0;
}
