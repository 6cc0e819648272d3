/*
 * Turns the work picture into a raised block, in place. The incoming mask first becomes the
 * picture's alpha, is then wiped and reused as the height plane, and finally drives the shading. A
 * second plane gathers how far the stamps cover each pixel and supplies the final alpha unless
 * mode is 2. Transparency is applied to that alpha before the shading.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/GaussianBlur.h"
#include "objects/ObjectPixels.h"
#include "objects/CKeptPicture.h"

namespace {

// Names listed here go through ApplyTransparencyToAlpha; for others the alpha plane is written
// unchanged. The comparison is case-sensitive.
bool TranspTypeWritesAlpha(const CString& name)
{
    return name.IsEmpty() || name == L"Flat.tmb" || name == L"Linear.tmb" || name == L"Radial.tmb" ||
           name == L"Burst.tmb" || name == L"Bilinear.tmb";
}

} // namespace

// The picture, reduced by the depth, is stamped v times along the light
// direction; later stamps cover earlier ones and raise the height plane, so
// the object looks pushed out of the canvas.
void CDrawObject::ApplyExtrusionBevel(BYTE* mask, CDIBSection* work, int mode)
{
    if (mask == nullptr || work == nullptr || work->IsEmpty())
        return;
    // The mask is indexed with this size, so it must hold W * H bytes.
    const int W = work->m_nWidth;
    const int H = work->m_nHeight;
    if (W != Box.m_widthInt + Box.m_border2 || H != Box.m_heightInt + Box.m_border2)
        return;
    // BevelAngle 135 gives 405 degrees, the same as 45, so the stamps move right and down.
    const float theta = static_cast<float>((540 - BevelAngle) * 3.1415926535 / 180);
    const float co = std::cos(theta);
    const float si = std::sin(theta);
    // Must come before ScalePixels, so that the reduced copy carries the mask as alpha, and before
    // the mask is wiped.
    work->SetAlphaFromPlane(mask);

    const int v = RenderScale * BevelWidth;
    // Sets the start so that the stamps stay inside the picture. With v 20, co 1 runs from column
    // 0 to 19, and co -1 from 20 back to 1.
    const int sx = static_cast<int>((1 - co) * -static_cast<float>(v / 2));
    const int sy = static_cast<int>((1 - si) * -static_cast<float>(v / 2));
    // The copy only ever shrinks: a depth outside 0 .. size keeps it whole.
    const int Wd = (v > 0 && v < W) ? W - v : W;
    const int Hd = (v > 0 && v < H) ? H - v : H;
    const std::vector<BYTE> source = ScalePixels(work->GetBits(), W, H, 4, Wd, Hd);

    const size_t count = static_cast<size_t>(W) * H;
    std::fill(mask, mask + count, 0);
    std::vector<BYTE> coverage(count, 0);
    BYTE* bits = work->GetBits();
    for (int j = 1; j <= v; ++j) {
        // For v 4 the heights are 63, 127, 191 and 255.
        const int rise = static_cast<int>(j * (1.0 / v) * 255);
        const float shiftX = (j - 1) * co;
        const float shiftY = (j - 1) * si;
        for (int r = 0; r < H; ++r) {
            const int srcY = r + sy;
            if (srcY < 0 || srcY >= Hd)
                continue;
            const int y = static_cast<int>(r + shiftY);
            if (y < 0 || y >= H)
                continue;
            const BYTE* srcRow = source.data() + static_cast<size_t>(Hd - 1 - srcY) * Wd * 4;
            // Picture rows are stored bottom-up, while mask and coverage run top-down.
            BYTE* dstRow = bits + static_cast<size_t>(H - 1 - y) * W * 4;
            BYTE* maskRow = mask + static_cast<size_t>(y) * W;
            BYTE* coverageRow = coverage.data() + static_cast<size_t>(y) * W;
            for (int c = 0; c < W; ++c) {
                const int srcX = c + sx;
                if (srcX < 0 || srcX >= Wd)
                    continue;
                const int x = static_cast<int>(c + shiftX);
                if (x < 0 || x >= W)
                    continue;
                const BYTE* s = srcRow + static_cast<size_t>(srcX) * 4;
                // A transparent source pixel changes nothing.
                if (s[3] == 0)
                    continue;
                const double alpha = s[3] / 255.0;
                const int h = static_cast<int>(maskRow[x] * (1 - alpha) + rise * alpha);
                if (h > maskRow[x])
                    maskRow[x] = static_cast<BYTE>(h);
                coverageRow[x] = static_cast<BYTE>(std::min(255, coverageRow[x] + s[3]));
                BYTE* d = dstRow + static_cast<size_t>(x) * 4;
                for (int ch = 0; ch < 3; ++ch)
                    d[ch] = static_cast<BYTE>(s[ch] * alpha + d[ch] * (1 - alpha));
            }
        }
    }

    GaussianBlur blur;
    // BevelWidth 30 gives 5.5 before BlurRadius adapts it; the softening strength in the other
    // branch reaches its limit of 1.0 there.
    if (mode == 1)
        blur.BlurPlane(mask, W, H, CKeptPicture::BlurRadius(BevelWidth / 30.0 * 5 + 0.5, W, H), GaussianBlur::BlurBoth);
    else
        blur.SoftenPlane(mask, W, H, std::min(1.0, BevelWidth / 30.0));

    BYTE* alphaSource = mode == 2 ? mask : coverage.data();
    if (TransparencyValue <= 0) {
        work->SetAlphaFromPlane(alphaSource);
    } else if (!TTLayerTransp) {
        ApplyTransparencyToColor(alphaSource);
        work->SetAlphaFromPlane(alphaSource);
    } else if (TranspTypeWritesAlpha(TranspType)) {
        ApplyTransparencyToAlpha(alphaSource);
    } else {
        work->SetAlphaFromPlane(alphaSource);
    }
    // alphaSource may point into coverage, so it must not be used from here on.
    coverage.clear();
    coverage.shrink_to_fit();
    EmbossShade(bits, mask, W, H, 135.0, 30.0, 255, BevelIntensity, false);
}
