/*
 * Applies the bevel chosen by BevelType to a rendered picture, and holds the colour correction and
 * burst fill steps beside it. ApplyBevel checks the type and sizes, packs object, mask and picture
 * into a BevelJob, and calls the action named by the matching row of kBevelKinds. Relief kinds
 * blur the mask in place and shade the picture from it, while others move, light or streak the
 * pixels. The mask is shared working state that actions may overwrite, so it must not be taken for
 * the plain object outline afterwards. The Stage methods run these steps on WorkImage.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/CLUTfunc.h"
#include "imaging/CShapeburst.h"
#include "imaging/GaussianBlur.h"
#include "objects/CRenderContext.h"
#include "objects/ObjectPixels.h"
#include "objects/CKeptPicture.h"

namespace {

const double kRadian = 3.1415926535 / 180;

// The bevel step's view of one render: the object, its mask and its picture.
struct BevelJob
{
    CDrawObject& object;
    BYTE* mask;
    CDIBSection& work;
    int width;
    int height;

    // Row counts from the top, while the picture stores its bottom row first: with height 100, row
    // 0 is stored row 99. The mask has no such flip, so mask[row * width + x] belongs to
    // PixelAt(x, row).
    BYTE* PixelAt(int x, int row) const
    {
        return work.GetBits() + (static_cast<size_t>(height - 1 - row) * width + x) * 4;
    }
};

struct BevelKind;
using BevelAction = void (*)(const BevelJob& job, const BevelKind& kind);

// One bevel kind: what runs, the settings of its relief blur, and whether
// the transparency step must run again on the mask it leaves.
struct BevelKind
{
    // A null action marks a kind with no work here; ApplyBevel then returns without touching mask
    // or picture.
    BevelAction action;
    int profile;
    unsigned direction;
    bool square;
    // Tells apart the rows that share one action; only Extrude and Backlight read it.
    int variant;
    bool retransparent;
};

// Shades from the mask as it stands now, so the callers blur it into a relief first.
void Emboss(const BevelJob& job, bool square)
{
    const CDrawObject& o = job.object;
    CDrawObject::EmbossShade(job.work.GetBits(), job.mask, job.width, job.height, o.BevelAngle, 30.0, 255,
                             o.BevelIntensity, square);
}

void BlurRelief(const BevelJob& job, int profile, unsigned direction)
{
    const CDrawObject& o = job.object;
    GaussianBlur blur;
    blur.SetProfile(profile);
    // Only the column blur is told of the render scale; the other directions keep the blur's own
    // setting.
    if (direction == GaussianBlur::BlurColumns && o.RenderScale >= 2)
        blur.m_nDownscale = o.RenderScale;
    // The division comes before the scaling, so the radius grows in exact step with RenderScale:
    // width 11 gives 3 at scale 1 and 6 at scale 2, not 7. Widths below 3 give 0.
    const int radius = o.BevelWidth / 3 * o.RenderScale;
    blur.BlurPlane(job.mask, job.width, job.height, CKeptPicture::BlurRadius(radius, job.width, job.height), direction);
}

void Relief(const BevelJob& job, const BevelKind& kind)
{
    BlurRelief(job, kind.profile, kind.direction);
    Emboss(job, kind.square);
}

// Flat areas of the relief become transparent, and the drop shadow loses
// what the object still covers.
void BumpCut(const BevelJob& job, const BevelKind& kind)
{
    // The relief must be shaded first, because the loop below derives the new alpha from the
    // shaded colour.
    Relief(job, kind);
    CDrawObject& o = job.object;
    int sx = 0;
    int sy = 0;
    if (!o.IsInsetCutout()) {
        const double distance = static_cast<double>(o.DropOffset) * o.RenderScale;
        // The cast drops the fraction: an offset of 10 at scale 2 and 45 degrees gives 14.14, so
        // both shifts are 14. An inset cutout keeps them at 0.
        sy = static_cast<int>(std::sin(o.DropAngle * kRadian) * distance);
        sx = static_cast<int>(std::cos(o.DropAngle * kRadian) * distance);
    }
    if (o.IsSunShadow())
        sy += 5;
    CDIBSection& shadow = o.ShadowImage;
    // The empty test also protects the clamps below, whose upper bounds sw - 1 and sh - 1 must not
    // drop under 0.
    const bool cutShadow = o.DropType > NO_EFFECT && !shadow.IsEmpty();
    const int sw = shadow.m_nWidth;
    const int sh = shadow.m_nHeight;
    BYTE* p = job.work.GetBits();
    for (int k = 0; k < job.height; ++k) {
        for (int x = 0; x < job.width; ++x, p += 4) {
            // Distance from the mid grey 128, doubled: 128 gives 0, 160 gives 64, and 0 gives 256,
            // which is capped at 255.
            const int b = std::min(255, 2 * std::abs(p[0] - 128));
            const int a = p[3];
            if (cutShadow) {
                // ShadowMargin is the border the shadow picture has around the object. Positions
                // beyond the shadow are clamped onto its edge pixels, and k, like the shadow's
                // stored rows, runs upward from the bottom.
                const int column = std::clamp(o.ShadowMargin + x - sx, 0, sw - 1);
                const int row = std::clamp(o.ShadowMargin + k + sy, 0, sh - 1);
                BYTE* s = shadow.GetBits() + (static_cast<size_t>(row) * sw + column) * 4;
                // Uses the alpha from before the cut below: 255 clears the shadow pixel and 100
                // leaves at most 155. Taking the minimum matters where clamping sends several
                // pixels to one shadow pixel, since the lowest value then stays.
                s[3] = static_cast<BYTE>(std::min<int>(s[3], 255 - a));
            }
            p[3] = static_cast<BYTE>(std::min(b, a));
        }
    }
}

// The remainder keeps the sign of value, so negatives need the extra step: Wrap(-3, 10) gives -3,
// then 7. The size must not be 0.
inline int Wrap(int value, int size)
{
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// Each colour moves along the slope of the softened mask, rows first.
void Warp(const BevelJob& job, const BevelKind& kind)
{
    BlurRelief(job, kind.profile, kind.direction);
    const int W = job.width;
    const int H = job.height;
    const BYTE* P = job.mask;
    auto plane = [&](int row, int x) { return static_cast<int>(P[static_cast<size_t>(row) * W + x]); };
    // Each pass reads from a snapshot, otherwise a pixel could pick up a colour that the same pass
    // had already moved.
    std::vector<BYTE> copy(job.work.GetBits(), job.work.GetBits() + static_cast<size_t>(W) * H * 4);
    auto copyAt = [&](int x, int row) { return copy.data() + (static_cast<size_t>(H - 1 - row) * W + x) * 4; };
    for (int row = 0; row < H; ++row)
        for (int x = 0; x < W; ++x) {
            int d = 0;
            // The last column has no right neighbour and repeats the step before it; a picture one
            // pixel wide does not move. A mask of 200 beside 190 gives d = 10, so the pixel takes
            // the colour ten columns to its right, wrapping at the edge.
            if (W >= 2)
                d = x + 1 < W ? plane(row, x) - plane(row, x + 1) : plane(row, W - 2) - plane(row, W - 1);
            // Three bytes only: the colour moves and the alpha stays in place.
            std::memcpy(job.PixelAt(x, row), copyAt(Wrap(x + d, W), row), 3);
        }
    // The column pass starts from the result of the row pass, so the two shifts add up.
    copy.assign(job.work.GetBits(), job.work.GetBits() + copy.size());
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            int d = 0;
            if (H >= 2)
                d = y + 1 < H ? plane(y, x) - plane(y + 1, x) : plane(H - 2, x) - plane(H - 1, x);
            std::memcpy(job.PixelAt(x, y), copyAt(x, Wrap(y + d, H)), 3);
        }
    // Shading comes last, so the light follows the relief and is not displaced with the colours.
    Emboss(job, kind.square);
}

void Ball(const BevelJob& job, const BevelKind&)
{
    CDrawObject& o = job.object;
    const int W = job.width;
    const int H = job.height;
    const int inset = 10 * o.RenderScale;
    // Half axes of the ellipse, at least 1 so the divisions below hold for tiny pictures. A width
    // of 200 at scale 1 gives 100 - 10 = 90.
    const double a = std::max(1, W / 2 - inset);
    const double b = std::max(1, H / 2 - inset);
    for (int i = 0; i < H; ++i) {
        for (int j = 0; j < W; ++j) {
            const double u = (j - W / 2) / a;
            const double v = (i - H / 2) / b;
            // Height of the unit sphere over (u, v). Outside the ellipse the root's argument would
            // be negative, so z stays 0 there.
            const double z = std::sqrt(std::max(0.0, 1 - u * u - v * v));
            // ShadeNormal returns a grey, so one channel is enough. 128 leaves the colour as it
            // is, and 200 adds 72 to each channel.
            const int g = GetRValue(o.ShadeNormal(u, v, z)) - 128;
            BYTE* p = job.PixelAt(j, i);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>(std::clamp(p[c] + g, 0, 255));
        }
    }
    o.MakeBallMask(job.mask, W, H);
}

// Three table rows share this action and differ only in variant.
void Extrude(const BevelJob& job, const BevelKind& kind)
{
    job.object.ApplyExtrusionBevel(job.mask, &job.work, kind.variant);
}

void LineWash(const BevelJob& job, const BevelKind&)
{
    job.object.ApplyBevelShade(job.work);
}

// Backlights: a reduced copy of the picture streaked toward the light and
// laid over the picture. Variant 0 direction streaks with the light blend,
// 1 zoom streaks, 2 zoom streaks of the outline band, 3 direction streaks
// with the straight blend.
void Backlight(const BevelJob& job, const BevelKind& kind)
{
    CDrawObject& o = job.object;
    const int W = job.width;
    const int H = job.height;
    // Mirrors the angle left to right, plus a full turn: 45 becomes 495, the same as 135 degrees,
    // so c is about -0.71 and s about 0.71. As rows count downward, stepping by -c and -s moves
    // right and up.
    const float angle = static_cast<float>((540 - o.BevelAngle) * kRadian);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const bool zoom = kind.variant == 1 || kind.variant == 2;
    const bool band = kind.variant == 2;
    const bool straight = kind.variant == 3;
    // Serves twice: as the number of samples in each streak, and as the reduction of the copy, in
    // pixels for direction streaks and in percent for zoom streaks.
    const int n = band ? o.BevelWidth / 2 + 19 : o.BevelWidth;

    // Has to precede the scaling, so that the reduced copy carries the mask as its alpha.
    job.work.SetAlphaFromPlane(job.mask);
    int gx = n;
    int gy = n;
    if (zoom) {
        // With W = 200 and n = 10 the reduced width is 180, so gx is 20.
        gx = W - static_cast<int>(W * (1 - n / 100.0));
        gy = H - static_cast<int>(H * (1 - n / 100.0));
    }
    // The copy is never larger than the picture, whatever the width says.
    const int Wr = (gx >= W || gx < 0) ? W : std::max(1, W - gx);
    const int Hr = (gy >= H || gy < 0) ? H : std::max(1, H - gy);
    // Places the copy by the light's direction. With gx = 20, c = 1 gives 0 and sets it at the
    // left edge, c = 0 gives -10 and centres it, and c = -1 gives -20 and sets it at the right
    // edge.
    const int ox = static_cast<int>((gx / -2) * (1 - c));
    const int oy = static_cast<int>((gy / -2) * (1 - s));
    const std::vector<BYTE> reduced = ScalePixels(job.work.GetBits(), W, H, 4, Wr, Hr);

    std::vector<BYTE> light(static_cast<size_t>(W) * H);
    std::fill(job.mask, job.mask + light.size(), 0);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int rx = x + ox;
            const int ry = y + oy;
            const bool inside = rx >= 0 && rx < Wr && ry >= 0 && ry < Hr;
            // Outside the copy the nearest edge colour is repeated with alpha 0. The streaks add
            // up colours without weighing them by alpha, so these pixels need a fitting colour
            // too.
            const int cx = std::clamp(rx, 0, Wr - 1);
            const int cy = std::clamp(ry, 0, Hr - 1);
            const BYTE* from = reduced.data() + (static_cast<size_t>(Hr - 1 - cy) * Wr + cx) * 4;
            BYTE* p = job.PixelAt(x, y);
            std::memcpy(p, from, 3);
            p[3] = inside ? from[3] : 0;
            job.mask[static_cast<size_t>(y) * W + x] = p[3];
            light[static_cast<size_t>(y) * W + x] = p[3];
        }
    }
    if (band) {
        GaussianBlur blur;
        blur.BlurPlane(light.data(), W, H, CKeptPicture::BlurRadius(o.BevelWidth / 30.0 * 2.5 + 0.6, W, H),
                       GaussianBlur::BlurBoth);
        // Turns the blurred alpha into a band along the outline: 0 and 255 both become 0, while
        // values near 128 become almost full.
        for (BYTE& v : light)
            v = static_cast<BYTE>(std::min(255, static_cast<int>((1 - std::fabs(0.5 - v / 255.0) * 2) * 255)));
    }

    // The result goes to its own buffer, because each streak samples neighbours that must not be
    // blended yet.
    std::vector<BYTE> out(static_cast<size_t>(W) * H * 4);
    const double I = o.BevelIntensity / 100.0;
    // Fixed point of the zoom: the middle for c = 0, the left edge for c = 1 and about the right
    // edge for c = -1.
    const float zx = (W / 2) * (1 - c);
    const float zy = (H / 2) * (1 - s);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const BYTE* p = job.PixelAt(x, y);
            BYTE* q = out.data() + (static_cast<size_t>(H - 1 - y) * W + x) * 4;
            BYTE& maskByte = job.mask[static_cast<size_t>(y) * W + x];
            // Without samples j would stay 0 and the averages would divide by it, so the moved
            // copy is kept as it is.
            if (n <= 0) {
                std::memcpy(q, p, 4);
                continue;
            }
            int sum[3] = {0, 0, 0};
            int sumLight = 0;
            int j = 0;
            for (int k = 0; k < n; ++k) {
                int px = x;
                int py = y;
                if (k > 0 && zoom) {
                    // Each step draws the sample one percent closer to the fixed point: with zx =
                    // 100 and x = 150, k = 10 samples near column 145.
                    const float f = 1 - k / 100.0f;
                    px = static_cast<int>(f * (x - zx) + zx);
                    py = static_cast<int>(f * (y - zy) + zy);
                } else if (k > 0) {
                    px = static_cast<int>(x - k * c);
                    py = static_cast<int>(y - k * s);
                }
                // A streak ends at the picture's border and is averaged over the j samples it got.
                // The first sample is the pixel itself, so j is at least 1.
                if (px < 0 || px >= W || py < 0 || py >= H)
                    break;
                const BYTE* sample = job.PixelAt(px, py);
                sum[0] += sample[0];
                sum[1] += sample[1];
                sum[2] += sample[2];
                sumLight += light[static_cast<size_t>(py) * W + px];
                ++j;
            }
            const int avgLight = sumLight / j;
            if (straight) {
                for (int ch = 0; ch < 3; ++ch)
                    q[ch] = static_cast<BYTE>(p[ch] * (1 - I) + sum[ch] / j * I);
                q[3] = static_cast<BYTE>(p[3] * (1 - I) + avgLight * I);
            } else {
                // Lays the streak, with coverage K, over the pixel, with coverage M: 0.5 and 0.5
                // give N = 0.75. Dividing by N takes the coverage out of the colour again, and at
                // N = 0 the old colour is kept.
                const double K = std::min(1.0, avgLight / 255.0 * I);
                const double M = p[3] / 255.0;
                const double N = (1 - K) * M + K;
                for (int ch = 0; ch < 3; ++ch)
                    q[ch] = N > 0 ? static_cast<BYTE>((p[ch] * M * (1 - K) + sum[ch] / j * K) / N) : p[ch];
                q[3] = static_cast<BYTE>(std::min(255.0, 255 * N));
            }
            // Keeps the mask equal to the new alpha, since ApplyBevel hands it to
            // ReapplyTransparency for these kinds.
            maskByte = q[3];
        }
    }
    std::memcpy(job.work.GetBits(), out.data(), out.size());
}

// The bevel kinds by BevelType. Feathering is the pipeline's own step and
// the twirl has no work here.
const BevelKind kBevelKinds[] = {
    {nullptr, 0, GaussianBlur::BlurBoth, false, 0, false}, // NOBEVEL
    {Relief, GaussianBlur::ProfilePlain, GaussianBlur::BlurBoth, false, 0, false}, // SMOOTH
    {Relief, GaussianBlur::ProfileCosine, GaussianBlur::BlurBoth, false, 0, false}, // FLAT
    {Relief, GaussianBlur::ProfileSine, GaussianBlur::BlurBoth, false, 0, false}, // FRAMED
    {Relief, GaussianBlur::ProfileNoise, GaussianBlur::BlurBoth, false, 0, false}, // RANDNOISE
    {Relief, GaussianBlur::ProfileFold, GaussianBlur::BlurBoth, false, 0, false}, // SAUCER
    {Relief, GaussianBlur::ProfileRidge, GaussianBlur::BlurBoth, false, 0, false}, // FRAME
    {Relief, 6, GaussianBlur::BlurBoth, false, 0, false}, // BEVEL_OUTLINE
    {BumpCut, GaussianBlur::ProfilePlain, GaussianBlur::BlurBoth, false, 0, false}, // BEVEL_BUMP
    {nullptr, 0, GaussianBlur::BlurBoth, false, 0, false}, // BEVEL_FEATHER
    {Warp, GaussianBlur::ProfilePlain, GaussianBlur::BlurBoth, false, 0, false}, // SMOOTH+WARP
    {Relief, GaussianBlur::ProfilePlain, GaussianBlur::BlurBoth, true, 0, false}, // SMOOTH_HILITE
    {Ball, 0, GaussianBlur::BlurBoth, false, 0, false}, // BEVEL_3DBALL
    {Extrude, 0, GaussianBlur::BlurBoth, false, 0, false}, // BEVEL_EXTRUDE
    {Extrude, 0, GaussianBlur::BlurBoth, false, 1, false}, // BEVEL_EXTRUDEBAR
    {Extrude, 0, GaussianBlur::BlurBoth, false, 2, false}, // BEVEL_MOTIONS
    {Backlight, 0, GaussianBlur::BlurBoth, false, 0, true}, // BEVEL_BACKLIGHT
    {Backlight, 0, GaussianBlur::BlurBoth, false, 1, true}, // BEVEL_BACKLIGHTZOOM
    {Backlight, 0, GaussianBlur::BlurBoth, false, 2, true}, // BEVEL_BACKLIGHTOUTLN
    {Backlight, 0, GaussianBlur::BlurBoth, false, 3, true}, // BEVEL_BACKLIGHTBLURRR
    {LineWash, 0, GaussianBlur::BlurBoth, false, 0, false}, // BEVEL_LINEWASH
    {Relief, GaussianBlur::ProfilePlain, GaussianBlur::BlurRows, false, 0, false}, // BEVEL_SMOOTHH
    {Relief, GaussianBlur::ProfilePlain, GaussianBlur::BlurColumns, false, 0, false}, // BEVEL_SMOOTHV
    {nullptr, 0, GaussianBlur::BlurBoth, false, 0, false}, // BEVEL_TWIRL
};

} // namespace

// Changes nothing when the type is out of range, an input is missing or the sizes differ. The
// actions index mask and picture with one width and height and do no bounds check of their own
// against the buffers, so the size test must stay ahead of the call.
void CDrawObject::ApplyBevel(BYTE* mask, CDIBSection* work)
{
    if (BevelType < 0 || BevelType >= static_cast<int>(std::size(kBevelKinds)))
        return;
    const BevelKind& kind = kBevelKinds[BevelType];
    if (kind.action == nullptr || mask == nullptr || work == nullptr || work->IsEmpty())
        return;
    // Every kind reads the mask and the picture at the object's size.
    const int W = Box.m_widthInt + Box.m_border2;
    const int H = Box.m_heightInt + Box.m_border2;
    if (work->m_nWidth != W || work->m_nHeight != H)
        return;
    const BevelJob job{*this, mask, *work, W, H};
    kind.action(job, kind);
    if (kind.retransparent && TransparencyValue > 0)
        ReapplyTransparency(mask);
}

// Grey level of a surface with normal (nx, ny, nz) under LightVector: a diffuse part plus a
// highlight.
COLORREF CDrawObject::ShadeNormal(double nx, double ny, double nz) const
{
    const double dot = nx * LightVector[0] + ny * LightVector[1] + nz * LightVector[2];
    // The z part of the light mirrored about the normal, which is the share thrown straight at the
    // viewer.
    const double r = std::max(0.0, -(LightVector[2] - 2 * dot * nz));
    const double d = std::max(0.0, dot);
    double h = r;
    // Each round multiplies by r once more, which narrows the highlight. A BevelWidth of 0 gives
    // 35 rounds, 15 gives 18, and 30 gives none and so the widest highlight.
    const double rounds = 35 - BevelWidth / 30.0 * 35;
    for (int i = 0; i < rounds; ++i) {
        if (h * r < 0.01) {
            h = 0;
            break;
        }
        h = std::min(2.0, h * r);
    }
    const BYTE k = static_cast<BYTE>(static_cast<int>(BevelIntensity / 100.0 * 255));
    // Light falling straight on the surface without a highlight gives 128, the value Ball treats
    // as no change.
    const int v = std::min(255, static_cast<int>(k * h + d * 128));
    return RGB(v, v, v);
}

void CDrawObject::ApplyColorCorrection()
{
    ApplyColorCorrectionTo(WorkImage);
}

void CDrawObject::ApplyColorCorrectionTo(CDIBSection& picture) const
{
    const double* c = ColorCorrection;
    // Three ones mean no correction.
    if ((c[0] == 1 && c[1] == 1 && c[2] == 1) || picture.IsEmpty())
        return;
    BYTE* bits = picture.GetBits();
    const int w = picture.m_nWidth;
    const int h = picture.m_nHeight;
    CLUTfunc lut;
    // A single value above 1000 makes the whole triple the other form, so all three must pass this
    // test.
    if (c[0] <= 1000 && c[1] <= 1000 && c[2] <= 1000) {
        lut.SetChannelCurves(c[0], c[1], c[2]);
        lut.ApplyChannelsToBGRA(bits, w, h);
        return;
    }
    // Values above 1000 carry a hue, lightness and saturation change, offset
    // by 1200 once, or twice for the colourising form.
    double v[3] = {c[0] - 1200, c[1] - 1200, c[2] - 1200};
    bool colorize = false;
    // 1230 becomes 30 after the first offset and is a plain hue change; 2430 becomes 1230, is
    // offset again to 30 and colourises.
    if (v[0] > 1000 || v[1] > 1000 || v[2] > 1000) {
        for (double& value : v)
            value -= 1200;
        colorize = true;
    } else if (v[0] == 0 && v[1] == 0 && v[2] == 0) {
        return;
    }
    lut.HueSaturation(bits, w, h, static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                      colorize ? 1 : 0);
}

void CDrawObject::ApplyBurstFill(const BYTE* mask)
{
    const int W = Box.m_widthInt + Box.m_border2;
    const int H = Box.m_heightInt + Box.m_border2;
    // Mask and picture are walked with the same W and H, so a picture of another size is left
    // alone.
    if (mask == nullptr || WorkImage.IsEmpty() || WorkImage.m_nWidth != W || WorkImage.m_nHeight != H)
        return;
    CShapeburst burst;
    burst.GradientFill(WorkImage.GetBits(), mask, W, H, 6, FillColor, BackColor, ColorFill);
}

// ---------------------------------------------------------------- stages

void CDrawObject::StageBurstFill(CRenderContext& rc)
{
    ApplyBurstFill(rc.MaskData());
}

void CDrawObject::StageBevel(CRenderContext& rc)
{
    ApplyBevel(rc.MaskData(), &WorkImage);
}

void CDrawObject::StageColorCorrection(CRenderContext&)
{
    ApplyColorCorrection();
}
