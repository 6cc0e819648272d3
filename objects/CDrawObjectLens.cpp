/*
 * Renders the effects that show what lies under an object changed by it: magnifying, ripple,
 * defocus and haze. ApplyLensEffect finds a background sample for each pixel of the work picture,
 * mixes it with the object's own colour and writes the target, then may lay the object's image and
 * bevel over the result. Background and target are both read bottom row first, and the work
 * picture supplies the shape through its alpha. ApplyLensToSelf runs the same code with the
 * object's own picture as the background.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "imaging/GaussianBlur.h"
#include "objects/CRenderContext.h"

namespace {

// The kinds that scale the distance from the lens centre; they share one branch of ApplyLensEffect
// and differ in how the factor varies.
bool IsMagnifierKind(int dropType)
{
    switch (dropType) {
    case EFF_MAGNIF:
    case EFF_MAGNIFCON:
    case EFF_MAGNIFREV:
    case EFF_MINIFYING:
    case EFF_SPECIALLENS:
    case EFF_BORDERLENS:
    case EFF_BORDERLENSREV:
        return true;
    default:
        return false;
    }
}

// Kinds that are not listed keep the target's colours in ApplyLensEffect, take just the alpha of
// the work picture and get no bevel there.
bool IsLensKind(int dropType)
{
    return IsMagnifierKind(dropType) || dropType == EFF_RIPPLE || dropType == EFF_DEFOCUS || dropType == EFF_HAZE;
}

// What lies under the lens: a 32-bit bottom-up picture and the colour of
// everything outside it.
struct LensBackground
{
    const BYTE* pixels;
    int width;
    int height;
    COLORREF outside;

    bool Has() const { return pixels != nullptr && width > 0 && height > 0; }
    // Does no range check, so callers clamp, wrap or test the coordinates first.
    const BYTE* At(int x, int y) const { return pixels + (static_cast<size_t>(y) * width + x) * 4; }
    const BYTE* Clamped(int x, int y) const { return At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)); }

    // Bilinear sample of B, G, R, A at (sx, sy); the caller has checked that
    // the four pixels from (fx, fy) lie inside, or asks for wrap-around.
    void Sample(double sx, double sy, bool wrap, int* out) const
    {
        const double fx = std::floor(sx);
        const double fy = std::floor(sy);
        const double ax = sx - fx;
        const double ay = sy - fy;
        int x0 = static_cast<int>(fx);
        int y0 = static_cast<int>(fy);
        int x1 = x0 + 1;
        int y1 = y0 + 1;
        if (wrap) {
            // fmod keeps the sign of its argument, hence the added size: column -1 in a width of
            // 100 becomes 99.
            auto wrapIndex = [](double v, int size) {
                double r = std::fmod(v, static_cast<double>(size));
                if (r < 0)
                    r += size;
                return std::min(static_cast<int>(r), size - 1);
            };
            x0 = wrapIndex(fx, width);
            x1 = wrapIndex(fx + 1, width);
            y0 = wrapIndex(fy, height);
            y1 = wrapIndex(fy + 1, height);
        }
        const BYTE* p00 = At(x0, y0);
        const BYTE* p10 = At(x1, y0);
        const BYTE* p01 = At(x0, y1);
        const BYTE* p11 = At(x1, y1);
        // The four weights add up to 1. A sample a quarter of the way to the right takes 0.75 of
        // the left pixel and 0.25 of the right one.
        for (int c = 0; c < 4; ++c)
            out[c] = static_cast<int>(p00[c] * (1 - ax) * (1 - ay) + p10[c] * ax * (1 - ay) + p01[c] * (1 - ax) * ay +
                                      p11[c] * ax * ay);
    }

    void Outside(int* out) const
    {
        out[0] = GetBValue(outside);
        out[1] = GetGValue(outside);
        out[2] = GetRValue(outside);
        // Alpha 0 makes these pixels transparent when the caller works in alpha mode.
        out[3] = 0;
    }
};

BYTE MixIntensity(int own, int lens, int intensity, bool lensAlone)
{
    if (lensAlone)
        return static_cast<BYTE>(std::clamp(lens, 0, 255));
    // The weights add up to 255 but the shift divides by 256, so white mixed with white gives 254.
    // Taking the lens colour alone avoids that loss.
    return static_cast<BYTE>(std::clamp((own * (255 - intensity) + lens * intensity) >> 8, 0, 255));
}

// The result pixel of a displacing lens: own colour mixed with the lens
// colour, alpha from the work picture (times the sampled one in alpha mode).
void WriteLensPixel(BYTE* target, const BYTE* own, const int* lens, int intensity, bool lensAlone, bool alphaMode)
{
    for (int c = 0; c < 3; ++c)
        target[c] = MixIntensity(own[c], lens[c], intensity, lensAlone);
    target[3] = alphaMode ? static_cast<BYTE>(std::min(255, own[3] * lens[3] / 255)) : own[3];
}

} // namespace

// x0 and y0 place the lens's first stored pixel in the background. The clip values matter just
// when noClip is false, and outside is the colour used beyond the background. The background must
// not share pixels with the target, since pixels are still being read while others are written. In
// alpha mode the background's alpha also limits the result. The work picture is read and not
// changed.
void CDrawObject::ApplyLensEffect(CDIBSection& target, const BYTE* background, int backgroundWidth,
                                  int backgroundHeight, int x0, int y0, int clipX, int clipY, int clipWidth,
                                  int clipHeight, COLORREF outside, bool noClip, bool skipFinishing, bool alphaMode)
{
    if (WorkImage.IsEmpty())
        return;
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    // A target of another size becomes a copy of the work picture, so that one index fits both
    // from here on.
    if (target.IsEmpty() || target.m_nWidth != W || target.m_nHeight != H)
        target.CopyFrom(&WorkImage);
    const LensBackground bg = {background, backgroundWidth, backgroundHeight, outside};
    const int kind = DropType;
    const int I = DropIntensity;
    const int cx = W / 2;
    const int cy = H / 2;
    const BYTE* work = WorkImage.GetBits();
    BYTE* out = target.GetBits();
    const bool lens = IsLensKind(kind);

    // The work alpha, top row first, for the finishing step.
    std::vector<BYTE> mask(static_cast<size_t>(W) * H);
    for (int i = 0; i < H; ++i)
        for (int j = 0; j < W; ++j)
            mask[static_cast<size_t>(H - 1 - i) * W + j] = work[(static_cast<size_t>(i) * W + j) * 4 + 3];
    // Without a lens the target keeps its colours and takes over the object's shape.
    if (!lens) {
        for (size_t n = 0; n < mask.size(); ++n)
            out[n * 4 + 3] = work[n * 4 + 3];
    }

    if (IsMagnifierKind(kind)) {
        // K multiplies the distance from the centre at which the background is read, so values
        // below 1 magnify: an offset of 15 gives K = 0.5, twice the size. L is the strength of the
        // effect and Q how strongly K varies across the lens.
        const double D = DropOffset;
        double Q = DropWidthExact;
        double K = 1;
        double L = 0;
        if (kind == EFF_MAGNIFCON || kind == EFF_MAGNIFREV) {
            L = D / 20;
        } else {
            L = D / 30;
            K = 1 - L;
            // An offset of 30 brings K to exactly 0, and the whole lens would show a single point.
            if (K == 0)
                K = 0.01;
        }
        if (kind == EFF_MINIFYING) {
            // The strength depends on the lens size, and the floor of 1 avoids a division by zero
            // for tiny ones. A 100 by 100 lens has m = 50, so an offset of 19 gives L = 1 and K =
            // 2, half the size.
            const int m = std::max(1, W * H / (W + H));
            L = (D + 1) * (1 / (m / 20.0)) * 0.125;
            K = L + 1;
        } else if (kind == EFF_SPECIALLENS) {
            Q = Q / 15 + 0.22;
            L = D / 10 + 2;
            K = L + 1;
        } else if (kind == EFF_BORDERLENS || kind == EFF_BORDERLENSREV) {
            Q = Q / 15 + 0.22;
            K = 1;
            L = D / 40;
        }
        // Half diagonal; a one-pixel lens counts as one to stay finite.
        const double R = std::max(1.0, std::sqrt(static_cast<double>(cx) * cx + static_cast<double>(cy) * cy));
        const bool border = kind == EFF_BORDERLENS || kind == EFF_BORDERLENSREV;
        std::vector<BYTE> blurred;
        // The blurred alpha falls off near the shape's edge, so it tells how close a pixel is to
        // the border whatever the outline looks like.
        if (border) {
            blurred.resize(static_cast<size_t>(W) * H);
            for (size_t n = 0; n < blurred.size(); ++n)
                blurred[n] = work[n * 4 + 3];
            GaussianBlur blur;
            blur.BlurPlane(blurred.data(), W, H, DropWidthExact * 1.5 * RenderScale, GaussianBlur::BlurBoth);
        }
        const bool clipped = !noClip && (kind == EFF_MAGNIF || kind == EFF_MAGNIFREV);
        // Sets how fast the profile rises with the distance; from Q = 6 on it stays at 1.
        const double S = std::max(7 - Q, 1.0);
        for (int i = 0; i < H; ++i) {
            for (int j = 0; j < W; ++j) {
                const size_t n = static_cast<size_t>(i) * W + j;
                const int d = static_cast<int>(
                    std::sqrt(static_cast<double>(j - cx) * (j - cx) + static_cast<double>(i - cy) * (i - cy)));
                // With Q at 0 the factor chosen above holds for the whole lens; otherwise it is
                // worked out anew for each pixel.
                if (Q > 0) {
                    const double V = 1 - d / R;
                    switch (kind) {
                    case EFF_BORDERLENS:
                        // The solid middle has a blurred value of 255 and stays undistorted.
                        // Nearer the edge K drops: with L = 0.5 a value of 51 gives 1 - 0.8 = 0.2.
                        // The reversed kind distorts the middle instead.
                        K = 1 - (255 - blurred[n]) / 255.0 * 2 * L;
                        break;
                    case EFF_BORDERLENSREV:
                        K = 1 - blurred[n] / 255.0 * 2 * L;
                        break;
                    case EFF_MAGNIF:
                        // Strongest at the centre, where K = 1 - L. With S at 1 it returns to
                        // about 1 at the rim, so the lens joins its surroundings there. Truncating
                        // d / S makes K change in rings.
                        K = 1 - (1 - static_cast<int>(d / S) / R) * L;
                        break;
                    case EFF_MAGNIFCON:
                    case EFF_MAGNIFREV:
                        // The opposite profile: K is 1 at the centre and falls outwards.
                        K = 1 - static_cast<int>(d / (S / 2)) / R * 2 * L;
                        break;
                    case EFF_MINIFYING: {
                        // K grows from L + 1 at the centre, where X equals A, to L * A * A + 1 at
                        // the rim, so the outer parts shrink most.
                        const double A = Q / 2 + 1;
                        const double X = (Q / 2) * V + 1;
                        K = L * (A / X) * (A / X) + 1;
                        break;
                    }
                    case EFF_SPECIALLENS: {
                        // K is 1 at the centre and falls towards the rim. Below zero it reads from
                        // the far side of the centre, so the picture appears turned over: Q = 1
                        // and L = 2 give -5 at the rim.
                        const double A = Q + 1;
                        const double X = V * Q + 1;
                        K = (1 - (A / X) * (A / X)) * L + 1;
                        break;
                    }
                    default:
                        break;
                    }
                }
                // Reading from the opposite pixel turns the picture under the lens by half a turn.
                const int jj = kind == EFF_MAGNIFREV ? W - 1 - j : j;
                const int ii = kind == EFF_MAGNIFREV ? H - 1 - i : i;
                const double sx = x0 + cx + (jj - cx) * K;
                const double sy = y0 + cy + (ii - cy) * K;
                int colour[4];
                // Points beyond any picture (a lens profile running off to
                // infinity) sample the outside colour.
                const bool finite = std::isfinite(sx) && std::isfinite(sy);
                // The border kinds wrap around at the background's edges instead of showing the
                // outside colour.
                if (border && finite && bg.Has()) {
                    bg.Sample(sx, sy, true, colour);
                } else {
                    const double fx = finite ? std::floor(sx) : -1;
                    const double fy = finite ? std::floor(sy) : -1;
                    // The sample uses the next column and row as well, so both must exist.
                    bool inside = bg.Has() && fx >= 0 && fx + 1 < bg.width && fy >= 0 && fy + 1 < bg.height;
                    if (inside && clipped)
                        inside = clipX + fx >= 0 && clipY + H - fy > 0 && clipX + fx < clipWidth - 1 &&
                                 clipY + H - fy < clipHeight - 1;
                    if (inside)
                        bg.Sample(sx, sy, false, colour);
                    else
                        bg.Outside(colour);
                }
                WriteLensPixel(out + n * 4, work + n * 4, colour, I, I >= 250, alphaMode);
            }
        }
    } else if (kind == EFF_RIPPLE) {
        const double s = RenderScale;
        // The floor keeps the division by w below finite when the width is 0.
        const double w = std::max(s * DropWidthExact * s, 0.1);
        const double a = DropOffset * s;
        float M = 0;
        const int corners[4][2] = {{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}};
        for (const auto& corner : corners) {
            const float u = static_cast<float>(corner[0] - cx);
            const float v = static_cast<float>(corner[1] - cy);
            // The distance of the farthest corner, so e = M - r below does not go negative inside
            // the lens.
            M = std::max(M, std::sqrt(u * u + v * v));
        }
        for (int i = 0; i < H; ++i) {
            for (int j = 0; j < W; ++j) {
                const size_t n = static_cast<size_t>(i) * W + j;
                const double u = j - cx;
                const double v = i - cy;
                const double r = std::sqrt(u * u + v * v);
                double X = cx;
                double Y = cy;
                // The centre pixel shows the background's centre directly, since dividing by r = 0
                // is not possible.
                if (r >= 1) {
                    const double e = M - r;
                    // The shift is scaled by e / M, so the waves fade to nothing at the farthest
                    // corner. The square of e in the sine packs them closer together towards the
                    // centre.
                    const double r2 = std::sin(e * e * 3.14159 / 180 / w) * (a * e) / M + r;
                    X = cx + u * r2 / r;
                    Y = cy + v * r2 / r;
                }
                const double bx = x0 + X;
                const double by = y0 + Y;
                bool inside = bg.Has() && bx > 0 && bx < bg.width - 1 && by > 0 && by < bg.height - 1;
                if (inside && !noClip)
                    inside = clipX + X >= 0 && clipY + H - Y > 0 && clipX + X < clipWidth - 1 &&
                             clipY + H - Y < clipHeight - 1;
                int colour[4];
                if (inside)
                    bg.Sample(bx, by, false, colour);
                else
                    bg.Outside(colour);
                WriteLensPixel(out + n * 4, work + n * 4, colour, I, I > 249, alphaMode);
            }
        }
    } else if (kind == EFF_DEFOCUS) {
        LensEnvFlag = 0;
        const double phi = (360 - DropAngle) * 3.1415926535 / 180;
        const double g = DropOffset / 100.0;
        const double s = RenderScale;
        // How far the green and red samples are pulled apart. An offset of 50 at angle 0 and scale
        // 1 gives 5 pixels across: green is read 5 columns to the right, red 5 to the left, and
        // blue in place.
        const int fx = static_cast<int>(std::cos(phi) * 10 * g * s);
        const int fy = static_cast<int>(std::sin(phi) * 10 * g * s);
        const bool fringes = DropOffset >= 1;
        int h = 0;
        // The call sets h, and the kernel has 2h + 1 weights with its centre at index h. The
        // kernel is freed with this block.
        const std::unique_ptr<float[]> kernel(MakeGaussianKernel(std::max(DropWidthExact + 0.5, 0.01), h));
        // Horizontal pass: B, G, R, A sums a pixel. The taps clamp to the
        // lens's own columns, so each row needs only W background samples.
        std::vector<float> rows(static_cast<size_t>(W) * H * 4);
        std::vector<int> line(static_cast<size_t>(W) * 4);
        for (int i = 0; i < H; ++i) {
            const int by = y0 + i;
            for (int column = 0; column < W; ++column) {
                int* value = &line[static_cast<size_t>(column) * 4];
                const int bx = x0 + column;
                if (!bg.Has()) {
                    bg.Outside(value);
                } else if (!fringes) {
                    const BYTE* p = bg.Clamped(bx, by);
                    for (int c = 0; c < 4; ++c)
                        value[c] = p[c];
                    // Lays the sample over white by its alpha, so the hidden colours of
                    // transparent pixels do not bleed into the blur. A value of 55 with alpha 51
                    // becomes 255 - 40 = 215.
                    if (alphaMode)
                        for (int c = 0; c < 3; ++c)
                            value[c] = 255 - (255 - value[c]) * p[3] / 255;
                } else {
                    const BYTE* pb = bg.Clamped(bx, by);
                    const BYTE* pg = bg.Clamped(bx + fx, by + fy);
                    const BYTE* pr = bg.Clamped(bx - fx, by - fy);
                    value[0] = pb[0];
                    value[1] = pg[1];
                    value[2] = pr[2];
                    if (alphaMode) {
                        // The three channels come from different pixels, so each is weighted with
                        // the alpha of its own.
                        value[0] = 255 - (255 - value[0]) * pb[3] / 255;
                        value[1] = 255 - (255 - value[1]) * pg[3] / 255;
                        value[2] = 255 - (255 - value[2]) * pr[3] / 255;
                    }
                    value[3] = (pb[3] + pg[3] + pr[3]) / 3;
                }
            }
            for (int j = 0; j < W; ++j) {
                float sum[4] = {0, 0, 0, 0};
                for (int t = -h; t <= h; ++t) {
                    const int* value = &line[static_cast<size_t>(std::clamp(j + t, 0, W - 1)) * 4];
                    const float k = kernel[t + h];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += value[c] * k;
                }
                std::copy(sum, sum + 4, rows.begin() + (static_cast<size_t>(i) * W + j) * 4);
            }
        }
        // Vertical pass and the mix with the object's own colours.
        for (int i = 0; i < H; ++i) {
            for (int j = 0; j < W; ++j) {
                float sum[4] = {0, 0, 0, 0};
                for (int t = -h; t <= h; ++t) {
                    // The taps clamp to the lens's first and last rows, as the first pass did for
                    // columns. The sums are still floats, so values are rounded once, after both
                    // passes.
                    const float* p = &rows[(static_cast<size_t>(std::clamp(i + t, 0, H - 1)) * W + j) * 4];
                    const float k = kernel[t + h];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c] * k;
                }
                const size_t n = static_cast<size_t>(i) * W + j;
                int blurred[4];
                for (int c = 0; c < 4; ++c)
                    blurred[c] = std::clamp(static_cast<int>(sum[c]), 0, 255);
                const BYTE* own = work + n * 4;
                for (int c = 0; c < 3; ++c)
                    out[n * 4 + c] = MixIntensity(own[c], blurred[c], I, false);
                out[n * 4 + 3] = alphaMode ? static_cast<BYTE>(std::min(255, own[3] * blurred[3] / 255)) : own[3];
            }
        }
    } else if (kind == EFF_HAZE) {
        LensEnvFlag = 0;
        // c sets how far the result is darkened by the background, fully at an offset of 25. q
        // moves from the contrast blend to the lightening one and stays at 1 from a width of 6.
        const double c = DropOffset / 25.0;
        const double q = std::min(DropWidthExact / 6, 1.0);
        for (int i = 0; i < H; ++i) {
            for (int j = 0; j < W; ++j) {
                const size_t n = static_cast<size_t>(i) * W + j;
                const BYTE* own = work + n * 4;
                int under[4];
                if (bg.Has()) {
                    const BYTE* p = bg.Clamped(x0 + j, y0 + i);
                    std::copy(p, p + 4, under);
                } else {
                    bg.Outside(under);
                }
                for (int ch = 0; ch < 3; ++ch) {
                    const int b = under[ch];
                    const int m = (I * own[ch] + (255 - I) * b) / 256;
                    // A background below 128 multiplies and a lighter one screens. With own = 200,
                    // b = 100 and I = 128, m is 149 and o is 116, while sc on the next line is
                    // 191.
                    const int o = b < 128 ? 2 * m * b / 255 : 255 - 2 * (255 - m) * (255 - b) / 255;
                    const int sc = 255 - (255 - m) * (255 - b) / 255;
                    const double t = q == 0 ? o : (q == 1 ? sc : o * (1 - q) + sc * q);
                    // With c = 0 the blend t stands as it is; with c = 1 it is multiplied by the
                    // background, so dark areas stay dark.
                    out[n * 4 + ch] =
                        static_cast<BYTE>(std::clamp(static_cast<int>(b * t * c / 256 + t * (1 - c)), 0, 255));
                }
                out[n * 4 + 3] = own[3];
            }
        }
    }

    if (skipFinishing)
        return;
    // A bitmap layer of a vector object is placed over the lens picture.
    if (Type != OBJ_BITMAPC && !Image.IsEmpty()) {
        // The picture so far is kept, because the image is drawn straight into the target and must
        // then be limited to the object's shape.
        CDIBSection copy;
        copy.CopyFrom(&target);
        // The mask goes along for lens kinds alone.
        PlaceImage(lens ? mask.data() : nullptr, target, false);
        BlendOverBackground(target, copy);
    }
    if (BevelType > 0 && lens && BevelType != BEVEL_FEATHER) {
        CDIBSection copy;
        copy.CopyFrom(&target);
        if (BevelType != BEVEL_EXTRUDE && BevelType != BEVEL_EXTRUDEBAR)
            ApplyBevel(mask.data(), &target);
        BlendOverBackground(target, copy);
    }
}

// Keeps an effect within the object's shape: target holds the picture with the effect, copy the
// one before it, and the work picture's alpha decides between them.
void CDrawObject::BlendOverBackground(CDIBSection& target, const CDIBSection& copy) const
{
    if (target.IsEmpty() || copy.IsEmpty() || WorkImage.IsEmpty())
        return;
    const size_t count = static_cast<size_t>(target.m_nWidth) * target.m_nHeight;
    // One index runs through all three pictures, so sizes that do not match leave the target as it
    // is.
    if (copy.m_nWidth != target.m_nWidth || copy.m_nHeight != target.m_nHeight ||
        static_cast<size_t>(WorkImage.m_nWidth) * WorkImage.m_nHeight != count)
        return;
    BYTE* p = target.GetBits();
    const BYTE* q = copy.GetBits();
    const BYTE* w = WorkImage.GetBits();
    for (size_t n = 0; n < count; ++n, p += 4, q += 4, w += 4) {
        const int a = w[3];
        // Outside the shape the earlier colours come back. Full alpha matches neither case and
        // keeps the effect.
        if (a == 0) {
            p[0] = q[0];
            p[1] = q[1];
            p[2] = q[2];
        } else if (a < 255) {
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>((p[c] * a + q[c] * (255 - a)) >> 8);
            p[3] = static_cast<BYTE>(a);
        }
    }
}

// Distorts the object's own rendering. The result goes to a copy because the work picture is being
// sampled throughout, and it replaces the work picture at the end.
void CDrawObject::ApplyLensToSelf()
{
    if (WorkImage.IsEmpty())
        return;
    CDIBSection copy;
    copy.CopyFrom(&WorkImage);
    const CRect outer = GetOuterRect();
    // Clipping and finishing are both off, and points that fall beyond the picture turn white.
    ApplyLensEffect(copy, WorkImage.GetBits(), WorkImage.m_nWidth, WorkImage.m_nHeight, 0, 0, outer.left, outer.top,
                    WorkImage.m_nWidth, WorkImage.m_nHeight, RGB(255, 255, 255), true, true, false);
    WorkImage.CopyFrom(&copy);
}

// ---------------------------------------------------------------- stages

void CDrawObject::StageLensEnvironment(CRenderContext&)
{
    ApplyLensToSelf();
}
