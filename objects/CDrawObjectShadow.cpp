/*
 * Makes the drop effects of an object: shadows, glows, insets, cut-outs and the like.
 * StageDropMask picks the source, and BuildShadow takes a silhouette from it, with a margin on
 * each side, into a one-byte-per-pixel plane. That plane is blurred, has the object's area cut out
 * or a ramp laid over it where the effect asks for it, and ends as the alpha of ShadowImage.
 * Cut-outs work on WorkImage itself through ApplyCutOut, so both pictures can change here.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/GaussianBlur.h"
#include "objects/CKeptPicture.h"
#include "objects/CRenderContext.h"

namespace {

const double kPi = 3.1415926535;

// A margin no picture could need: larger values (only from damaged records)
// would overflow the shadow's size.
const int kLargestShadowMargin = 32767;

// Blurs in place, along both axes.
void BlurPlane(BYTE* plane, int width, int height, double radius, int profile)
{
    GaussianBlur blur;
    blur.SetProfile(profile);
    blur.BlurPlane(plane, width, height, radius, GaussianBlur::BlurBoth);
}

} // namespace

// The source must hold one byte for each pixel of WorkImage, top row first. That is so even when
// sourceIsMask is false: the silhouette then comes from WorkImage's alpha, but the knock-out still
// reads the source.
void CDrawObject::BuildShadow(BYTE* source, bool sourceIsMask)
{
    if (source == nullptr || WorkImage.IsEmpty())
        return;
    switch (DropType) {
    case EFF_SPARKLE:
        ApplySparkle(source, WorkImage);
        return;
    case EFF_LENSFLARE:
        return;
    case EFF_CUTOUT:
        ApplyCutOut(source);
        return;
    case EFF_INSETCUTOUT:
        // Unlike the plain cut-out this one goes on: the object is darkened first and then gets a
        // ShadowImage as well.
        ApplyCutOut(source);
        break;
    default:
        break;
    }
    const int m = ShadowMargin;
    // Tested before the sizes are worked out, so that doubling the margin cannot overflow.
    if (m < 0 || m > kLargestShadowMargin) {
        ShadowImage.MakeEmpty();
        return;
    }
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    // The margin counts on both sides: a 200 x 100 object with margin 20 gets a 240 x 140 shadow.
    const int W2 = W + 2 * m;
    const int H2 = H + 2 * m;
    // A margin out of all proportion (a damaged or hand-made record) would
    // make a picture of gigabytes: no shadow then.
    if (static_cast<long long>(W2) * H2 > CKeptPicture::kShadowPixelBound) {
        ShadowImage.MakeEmpty();
        return;
    }
    const int scale = RenderScale;
    int I = DropIntensity;
    double r = DropWidthExact;
    if (IsBorderLens()) {
        // A border lens ignores the object's own intensity and width.
        I = 200;
        r = 3.0;
    }
    r = CKeptPicture::BlurRadius(r, W2, H2);

    ShadowImage.Create(W2, H2);
    ShadowImage.FillColor(DropColor);
    std::vector<BYTE> P(static_cast<size_t>(W2) * H2, 0);

    // Silhouette: one plane row from each source row, rows in the order the
    // source is stored in, so a later row wins where rows meet.
    const BYTE* work = WorkImage.GetBits();
    auto silhouetteRow = [&](int row, BYTE* out) {
        const int y = row - m;
        for (int c = 0; c < W2; ++c) {
            const int x = c - m;
            int s = 0;
            // Margin pixels lie outside the object and stay 0, which gives the blur room to
            // spread. WorkImage stores its bottom row first, hence the H - 1 - y in its index; the
            // mask needs no turning.
            if (x >= 0 && x < W && y >= 0 && y < H)
                s = sourceIsMask ? source[static_cast<size_t>(y) * W + x]
                                 : work[(static_cast<size_t>(H - 1 - y) * W + x) * 4 + 3];
            // With intensity 200 a full pixel gives (255 * 200) >> 8 = 199. Intensities above 256
            // would pass 255 and are clamped.
            out[c] = static_cast<BYTE>(std::clamp((s * I) >> 8, 0, 255));
        }
    };
    for (int n = 0; n < H2; ++n) {
        const int row = sourceIsMask ? n : H2 - 1 - n;
        int destination = row;
        if (IsSunShadow()) {
            const int q = H2 - 1 - row;
            // Squeezes the silhouette to a quarter of its height near the bottom. With H2 = 140
            // and scale 1, the lowest row goes to 130 and the top row to 130 - 34 = 96. About four
            // rows share each target, so the order of the loop decides which one stays.
            destination = std::clamp(H2 - 10 * scale - q / 4, 0, H2 - 1);
        }
        silhouetteRow(row, P.data() + static_cast<size_t>(destination) * W2);
    }

    if (r > 0) {
        switch (DropType) {
        case EFF_GLOW:
            // A glow is blurred twice, first at half the radius, then at the full one.
            BlurPlane(P.data(), W2, H2, r * 0.5 * scale, GaussianBlur::ProfilePlain);
            BlurPlane(P.data(), W2, H2, r * scale, GaussianBlur::ProfileDouble);
            break;
        case EFF_HALO:
            BlurPlane(P.data(), W2, H2, r * scale, GaussianBlur::ProfileWave);
            break;
        case EFF_INSET:
        case EFF_INSETCUTOUT:
            BlurPlane(P.data(), W2, H2, r * scale, GaussianBlur::ProfileDouble);
            break;
        default:
            BlurPlane(P.data(), W2, H2, r * scale, GaussianBlur::ProfilePlain);
            break;
        }
    }

    // Follows the blur, so the shading is worked out from the softened plane. It needs the colours
    // already in ShadowImage.
    if (IsInset())
        EmbossShade(ShadowImage.GetBits(), P.data(), W2, H2, 360 - DropAngle, 45.0, 255, I, false);

    // Knock-out: the object's own area is taken out of its shadow.
    const bool knockout = IsKnockout();
    // An object that is mixed or partly transparent would let its own shadow show through, so the
    // shadow is holed beneath it.
    const bool holed = (IsNormalDrop() || IsBorderLens()) && (MixingMode > 0 || TransparencyValue > 0);
    if (knockout || holed) {
        const double a = DropAngle * kPi / 180;
        // Turns a plane position into an object position. At angle 0, offset 10, scale 1 and
        // margin 20, ox is -10, so plane column 10 lies under object column 0.
        const int ox = static_cast<int>(std::cos(a) * DropOffset * scale) - m;
        const int oy = static_cast<int>(std::sin(a) * DropOffset * scale) - m;
        for (int row = 0; row < H2; ++row) {
            const int y = row + oy;
            if (y < 0 || y >= H)
                continue;
            for (int c = 0; c < W2; ++c) {
                const int x = c + ox;
                if (x < 0 || x >= W)
                    continue;
                const int k = source[static_cast<size_t>(y) * W + x];
                // Uncovered pixels are skipped because the formula would still take a little off
                // them: (255 * 200) >> 8 is 199. A half-covered one, k = 128, turns 200 into 99.
                if (k != 0) {
                    BYTE& v = P[static_cast<size_t>(row) * W2 + c];
                    v = static_cast<BYTE>(((255 - k) * v) >> 8);
                }
            }
        }
        if (knockout) {
            WorkImage.SetAlpha(1);
            ApplyImageLayer(source, 0);
        }
    }

    if (IsGradientDrop()) {
        const double theta = (360 - DropAngle) * kPi / 180;
        const int ts = static_cast<int>(std::sin(theta) * 256);
        const int tc = static_cast<int>(std::cos(theta) * 256);
        const long long extent = static_cast<long long>(H2) * std::abs(ts) + static_cast<long long>(W2) * std::abs(tc);
        // Scales the slope to the plane's size. A full run adds up to about 29687808 / 256 =
        // 115968, whose >> 8 is 453, so the ramp below ends near 453 - 198 = 255. A zero extent
        // gives a flat slope instead of a division by zero.
        const int w = extent > 0 ? static_cast<int>(29687808 / extent) : 0;
        const int A = (ts * w) >> 8;
        const int B = (tc * w) >> 8;
        // A falling slope starts high enough to come down to about 0 at its end, which keeps the
        // ramp from going negative.
        int rowValue = (A < 0 ? -H2 * A : 0) + (B < 0 ? -W2 * B : 0);
        for (int row = H2 - 1; row >= 0; --row) {
            rowValue += A;
            int e = rowValue;
            BYTE* out = P.data() + static_cast<size_t>(row) * W2;
            for (int c = 0; c < W2; ++c) {
                e += B;
                // Taking the smaller value means the ramp can thin the shadow but never add to it.
                out[c] = static_cast<BYTE>(std::min<int>(out[c], std::clamp((e >> 8) - 198, 0, 255)));
            }
        }
    }

    // Left to the end because the steps above still change the plane.
    ShadowImage.SetAlphaFromPlane(P.data());
}

// Darkens the object where a blurred, shifted copy of its own mask does not cover it, so it looks
// like a hole with a shaded edge. The alpha is not touched.
void CDrawObject::ApplyCutOut(const BYTE* mask)
{
    if (mask == nullptr || WorkImage.IsEmpty())
        return;
    const int m = ShadowMargin;
    if (m < 0 || m > kLargestShadowMargin)
        return;
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    const int W2 = W + 2 * m;
    const int H2 = H + 2 * m;
    // A margin out of all proportion (a damaged or hand-made record) would
    // make a picture of gigabytes: no shadow then.
    if (static_cast<long long>(W2) * H2 > CKeptPicture::kShadowPixelBound) {
        ShadowImage.MakeEmpty();
        return;
    }
    std::vector<BYTE> S(static_cast<size_t>(W2) * H2, 0);
    // The mask goes into the middle of a cleared plane, so that the blur fades out past the
    // object's edges.
    for (int y = 0; y < H; ++y)
        std::copy(mask + static_cast<size_t>(y) * W, mask + static_cast<size_t>(y + 1) * W,
                  S.begin() + static_cast<size_t>(y + m) * W2 + m);
    BlurPlane(S.data(), W2, H2, DropWidthExact * RenderScale, GaussianBlur::ProfilePlain);
    const double a = DropAngle * kPi / 180;
    const int dx = static_cast<int>(std::cos(a) * DropOffset * RenderScale);
    const int dy = static_cast<int>(std::sin(a) * DropOffset * RenderScale);
    for (int y = 0; y < H; ++y) {
        BYTE* p = WorkImage.GetBits() + static_cast<size_t>(H - 1 - y) * W * 4;
        // Subtracting the offset moves the copy by dx, dy: each pixel looks up the place the shift
        // came from.
        const int sy = y + m - dy;
        for (int x = 0; x < W; ++x, p += 4) {
            const int sx = x + m - dx;
            // Outside the plane counts as uncovered and gets the full darkening.
            const int C = sx >= 0 && sx < W2 && sy >= 0 && sy < H2 ? S[static_cast<size_t>(sy) * W2 + sx] : 0;
            // Intensity 128 takes 127 off each colour where the copy is absent and nothing where
            // it is solid.
            const int E = ((255 - C) * DropIntensity) >> 8;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(std::clamp(p[c] - E, 0, 255));
        }
    }
}

// ---------------------------------------------------------------- stages

void CDrawObject::StageDropMask(CRenderContext& rc)
{
    // A filled shadowSource is the mask saved before shaking and blurring, and its bytes become
    // the silhouette. Otherwise the silhouette comes from WorkImage's alpha, with the mask passed
    // along for the steps that read the source.
    if (!rc.shadowSource.empty())
        BuildShadow(rc.shadowSource.data(), true);
    else
        BuildShadow(rc.MaskData(), false);
}
