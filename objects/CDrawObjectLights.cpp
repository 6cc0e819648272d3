/*
 * Builds the height field that the object's lights shade against, then shades WorkImage in place.
 * The height comes from a bump texture laid over the mask, from the picture's own luminance laid
 * over that, or straight from the mask for a bevel. A null mask counts as full height in both
 * relief passes. Height rows run top-down, while WorkImage is read bottom-up.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <vector>

#include "core/CMissingTextures.h"
#include "objects/CRenderContext.h"
#include "objects/CTextureBank.h"
#include "objects/ObjectPixels.h"

namespace {

// A relief value laid onto a height: positive values lift from the floor of
// 255 below it, negative ones dig.
BYTE CombineHeight(int v, int b)
{
    // On a full base of 255, v = 200 gives 200 and so does v = -55; on b = 100, v = 200 leaves 45.
    return static_cast<BYTE>(std::clamp(v >= 0 ? b + v - 255 : b + v, 0, 255));
}

} // namespace

void CDrawObject::RenderLights(BYTE* mask)
{
    const int W = Box.m_widthInt + Box.m_border2;
    const int H = Box.m_heightInt + Box.m_border2;
    if (WorkImage.IsEmpty() || WorkImage.m_nWidth != W || WorkImage.m_nHeight != H)
        return;
    if (BumpTexture == L"None.jpg")
        BumpTexture.Empty();

    const BYTE* bump = nullptr;
    int bw = 0;
    int bh = 0;
    CTextureBank* bank = CTextureBank::GetApplicationBank();
    // Strength 128 would scale the relief to 0, so no texture is fetched. A failed fetch clears
    // the name, which keeps later renders from asking again.
    if (BumpStrength != 128 && !BumpTexture.IsEmpty() && bank != nullptr) {
        CString missing;
        bump = bank->FetchLibraryTexture(BumpTexture, 6, L"BUM", bw, bh, missing);
        if (bump == nullptr || bw <= 0 || bh <= 0) {
            bump = nullptr;
            CMissingTextures::Add(missing);
            BumpTexture.Empty();
        }
    }
    // Declared out here because bump may point into it until the plane is built.
    std::vector<BYTE> scaled;
    if (bump != nullptr) {
        int tw = bw;
        int th = bh;
        if (BumpFlags) {
            tw = W;
            th = H;
        } else if (RenderScale > 1 && SurfaceUpsample) {
            tw = bw * RenderScale;
            th = bh * RenderScale;
        }
        if (tw != bw || th != bh) {
            scaled = ScalePixels(bump, bw, bh, 3, tw, th);
            bump = scaled.data();
            bw = tw;
            bh = th;
        }
    }

    const bool reduce = RenderScale > 1 && TextureUpsample == 0;
    std::vector<BYTE> plane;
    const BYTE* height = nullptr;
    if (bump != nullptr) {
        // Strength 64 gives 0.5, so luminance 55 yields (255 - 55) * 0.5 = 100; strengths above
        // 128 turn negative and dig.
        double o = (128 - BumpStrength) / 128.0;
        if (reduce)
            o /= RenderScale;
        plane.resize(static_cast<size_t>(W) * H);
        for (int y = 0; y < H; ++y) {
            // Tiled from the bottom-left corner.
            const BYTE* row = bump + static_cast<size_t>(bh - 1 - (H - 1 - y) % bh) * bw * 3;
            for (int x = 0; x < W; ++x) {
                const BYTE* t = row + static_cast<size_t>(x % bw) * 3;
                const int lum = (t[0] + t[1] + t[2]) / 3;
                const size_t at = static_cast<size_t>(y) * W + x;
                plane[at] = CombineHeight(static_cast<int>((255 - lum) * o), mask != nullptr ? mask[at] : 255);
            }
        }
    }
    if (Bump3D) {
        double g = (BumpInt - 100) / 100.0;
        if (reduce)
            g /= RenderScale;
        // Has to be read before the resize, which makes plane non-empty.
        const bool fromMask = plane.empty();
        if (fromMask)
            plane.resize(static_cast<size_t>(W) * H);
        const BYTE* bits = WorkImage.GetBits();
        for (int y = 0; y < H; ++y) {
            const BYTE* p = bits + static_cast<size_t>(H - 1 - y) * W * 4;
            for (int x = 0; x < W; ++x, p += 4) {
                const size_t at = static_cast<size_t>(y) * W + x;
                const int t = static_cast<int>(((29 * p[0] + 150 * p[1] + 76 * p[2]) / 256) * g);
                const int b = fromMask ? (mask != nullptr ? mask[at] : 255) : plane[at];
                plane[at] = CombineHeight(t, b);
            }
        }
    }
    if (!plane.empty())
        height = plane.data();
    else if (BevelType > 0 && BevelType != BEVEL_LINEWASH)
        height = mask;

    Lights.SetHeightPlane(height, W, H);
    Lights.Shade(WorkImage.GetBits(), W, H, RenderScale);
    // height may point into the local plane or the caller's mask, so it is withdrawn before
    // returning.
    Lights.SetHeightPlane(nullptr, 0, 0);
}

void CDrawObject::StageLights(CRenderContext& rc)
{
    RenderLights(rc.MaskData());
}
