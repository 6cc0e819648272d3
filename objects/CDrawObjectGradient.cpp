/*
 * Recolours an object's work picture with gradients, bevel shading and coloured outlines, and
 * turns a mask into an outline band. Pictures hold B, G, R, A bytes with the bottom row first,
 * while masks are one byte a pixel with the top row first, so code that uses both reverses the
 * rows. The effects change their picture or mask in place, and those that blur do so on a copy so
 * that the source stays readable. The stage methods at the end pass the render context's mask or
 * the work picture to them.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/GaussianBlur.h"
#include "objects/CRenderContext.h"
#include "objects/CKeptPicture.h"

namespace {

const double kPi = 3.1415926535;

BYTE ClampToByte(int v)
{
    return static_cast<BYTE>(std::clamp(v, 0, 255));
}

// The distance of stored pixel (j, i) along a direction, 0 at the side the
// direction starts from and `span` (H |sin| + W |cos|) at the other.
struct DirectionRamp
{
    DirectionRamp(double degrees, int width, int height)
        : c(static_cast<float>(std::cos(degrees * kPi / 180))), s(static_cast<float>(std::sin(degrees * kPi / 180))),
          w(width), h(height), span(height * std::fabs(s) + width * std::fabs(c))
    {}
    float At(int j, int i) const
    {
        // A negative component is measured from the opposite side, which keeps the distance from
        // going below zero: at 180 degrees and a width of 100, column 0 is at 100 and the distance
        // falls to the right.
        const float along = c >= 0 ? j * c : (w - j) * std::fabs(c);
        const float across = s >= 0 ? i * s : (h - i) * std::fabs(s);
        return along + across;
    }
    float c;
    float s;
    int w;
    int h;
    // Declared after c and s because its initial value is computed from them.
    float span;
};

// A blurred copy of a top-down plane.
std::vector<BYTE> BlurredCopy(const BYTE* plane, int width, int height, double radius)
{
    std::vector<BYTE> copy(plane, plane + static_cast<size_t>(width) * height);
    GaussianBlur blur;
    blur.SetProfile(GaussianBlur::ProfilePlain);
    blur.BlurPlane(copy.data(), width, height, radius, GaussianBlur::BlurBoth);
    return copy;
}

} // namespace

// Mixes BackColor into the picture in proportion to how far a pixel lies along GradientAngle.
// Existing colours are the start of the blend, so an earlier fill shows through.
void CDrawObject::ApplyLinearGradient()
{
    if (WorkImage.IsEmpty())
        return;
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    const int a = GradientAngle;
    // 0.7111 times 4 is 1024 / 360, so q is the angle in 1024ths of a turn, counted the other way
    // round.
    const int q = static_cast<int>((360 - a) * 0.7111111111111111 * 4);
    const double radians = a * kPi / 180;
    // The extent of the picture along the gradient direction. It can truncate to 0 for a tiny
    // picture, which is then filled with BackColor instead of dividing by zero.
    const int h = std::abs(static_cast<int>(std::sin(radians) * H)) + std::abs(static_cast<int>(std::cos(radians) * W));
    const int back[3] = {GetBValue(BackColor), GetGValue(BackColor), GetRValue(BackColor)};
    BYTE* p = WorkImage.GetBits();
    for (int row = 0; row < H; ++row) {
        const int v = row - H / 2;
        for (int column = 0; column < W; ++column, p += 4) {
            if (h == 0) {
                p[0] = static_cast<BYTE>(back[0]);
                p[1] = static_cast<BYTE>(back[1]);
                p[2] = static_cast<BYTE>(back[2]);
                continue;
            }
            const int u = column - W / 2;
            const int r = static_cast<int>(std::sqrt(static_cast<double>(u * u + v * v)));
            const double theta = std::atan2(static_cast<double>(v), static_cast<double>(u));
            // The angle difference is taken in 1024ths of a turn.
            const double k = std::cos((q - static_cast<int>(theta * -162.97466173075898)) * 0.006135923151367188);
            // k * r is the pixel's distance from the centre along the direction, and h / 2 moves
            // the zero point to the starting side.
            const int s = static_cast<int>(k * r + h / 2);
            // A ColorFill of 128 spreads the blend over the whole extent. With h = 200 and s = 50
            // a channel of 100 against a back value of 200 becomes 125. Higher values overshoot h,
            // which the byte clamp below absorbs.
            const int F = s * ColorFill / 128;
            for (int c = 0; c < 3; ++c)
                p[c] = ClampToByte(static_cast<int>(p[c] + static_cast<double>(back[c] - p[c]) / h * F));
        }
    }
}

void CDrawObject::ApplyRadialGradient()
{
    if (WorkImage.IsEmpty())
        return;
    const int W = WorkImage.m_nWidth;
    const int H = WorkImage.m_nHeight;
    const double halfW = W / 2.0;
    const double halfH = H / 2.0;
    // The value of t at which BackColor is reached. It is 0 for a ColorFill of 0 or a tiny
    // picture, and the picture is then filled with BackColor.
    const int hmax = static_cast<int>(ColorFill / 128.0 * static_cast<int>(halfH * halfW));
    const int back[3] = {GetBValue(BackColor), GetGValue(BackColor), GetRValue(BackColor)};
    BYTE* p = WorkImage.GetBits();
    for (int row = 0; row < H; ++row) {
        const double v = row - H / 2;
        for (int column = 0; column < W; ++column, p += 4) {
            if (hmax == 0) {
                p[0] = static_cast<BYTE>(back[0]);
                p[1] = static_cast<BYTE>(back[1]);
                p[2] = static_cast<BYTE>(back[2]);
                continue;
            }
            const double u = column - W / 2;
            // Weighting by the aspect makes equal values lie on ellipses shaped like the picture.
            // For 200 by 100 and a ColorFill of 128, the middle of the left edge gives 10000 * 50
            // / 100 = 5000, exactly hmax; the corners lie beyond it and are clamped.
            const double t = std::clamp(u * u * halfH / halfW + v * v * halfW / halfH, 0.0, static_cast<double>(hmax));
            for (int c = 0; c < 3; ++c)
                p[c] = ClampToByte(static_cast<int>(p[c] + static_cast<double>(back[c] - p[c]) / hmax * t));
        }
    }
}

// Darkens the side the bevel direction starts from and lightens the other, leaving alpha alone.
void CDrawObject::ApplyBevelShade(CDIBSection& bitmap)
{
    if (bitmap.IsEmpty())
        return;
    const int W = bitmap.m_nWidth;
    const int H = bitmap.m_nHeight;
    const DirectionRamp ramp(BevelAngle, W, H);
    if (!(ramp.span > 0))
        return;
    const double f = BevelIntensity / 100.0;
    BYTE* p = bitmap.GetBits();
    for (int i = 0; i < H; ++i) {
        for (int j = 0; j < W; ++j, p += 4) {
            // The ramp runs from -127 to 128 at a BevelWidth of 6. At the starting side a channel
            // of 200 becomes 73, and an intensity of 50 mixes the two to 136.
            const int d = static_cast<int>(BevelWidth / 6.0 * (ramp.At(j, i) / ramp.span * 255 - 127));
            for (int c = 0; c < 3; ++c)
                p[c] = ClampToByte(static_cast<int>(p[c] * (1 - f) + std::clamp(p[c] + d, 0, 255) * f));
        }
    }
}

// Paints the outline colours where the blurred mask is less than full, so a band forms along the
// inside of the edge. Just the colours change; the picture's alpha still decides what is visible.
void CDrawObject::ApplyOutlineEffect(const BYTE* mask, CDIBSection& bitmap)
{
    if (mask == nullptr || bitmap.IsEmpty())
        return;
    const int W = bitmap.m_nWidth;
    const int H = bitmap.m_nHeight;
    const double w = OutlineWidth;
    // The blur radius before the render scale. Each outline type has its own slope and least
    // radius, so a width of 0 still blurs a little.
    double E = w / 20 + 0.5;
    if (OutlineType == 2)
        E = w / 30 + 2;
    else if (OutlineType == 1)
        E = w / 140 + 0.5;
    else if (OutlineType == 3)
        E = w / 40 + 0.5;
    const std::vector<BYTE> blurred = BlurredCopy(mask, W, H, RenderScale * E);

    const DirectionRamp ramp(360 - OutlineAngle, W, H);
    const double soft = OutlineSoftness;
    const COLORREF colours[3] = {OutlineColor1, OutlineColor2, OutlineColor3};
    auto channelOf = [](COLORREF c, int index) {
        return static_cast<double>(index == 0 ? GetBValue(c) : (index == 1 ? GetGValue(c) : GetRValue(c)));
    };
    for (int i = 0; i < H; ++i) {
        const BYTE* b = blurred.data() + static_cast<size_t>(H - 1 - i) * W;
        BYTE* p = bitmap.GetBits() + static_cast<size_t>(i) * W * 4;
        for (int j = 0; j < W; ++j, p += 4) {
            // Nearly full coverage counts as full, which keeps the interior free of outline
            // colour.
            int P = b[j] > 253 ? 0 : 255 - b[j];
            if (OutlineType == 2) {
                // Cubing makes an almost hard edge: 2 becomes 8, while 7 becomes 343 and is cut to
                // 255 below.
                P = P * (P * P);
            } else if (OutlineType == 3) {
                P = 3 * P;
            } else if (OutlineType == 1) {
                // The wider the blur, the more strongly the coverage is raised, from unchanged
                // through doubled and tripled to squared.
                if (E >= 0.6 && E < 1)
                    P = 2 * P;
                else if (E >= 1 && E < 1.2)
                    P = 3 * P;
                else if (E >= 1.2)
                    P = P * P;
            }
            const double S = std::min(P, 255) / 255.0;
            if (S == 0)
                continue;
            double colour[3];
            if (OutlineSoft && ramp.span > 0) {
                const double V = ramp.At(j, i) / ramp.span;
                const COLORREF* from = &colours[0];
                double t = 0;
                // The first two colours share the ramp up to the softness and the last two share
                // the rest: at a softness of 0.5 a position of 0.75 lies halfway between the
                // second and third. Softness values of 0 and 1 are handled apart to avoid dividing
                // by zero.
                if (V <= soft) {
                    t = soft == 0 ? 1 : V / soft;
                } else {
                    from = &colours[1];
                    t = soft == 1 ? 1 : (V - soft) / (1 - soft);
                }
                for (int c = 0; c < 3; ++c)
                    colour[c] = channelOf(from[0], c) + (channelOf(from[1], c) - channelOf(from[0], c)) * t;
            } else {
                for (int c = 0; c < 3; ++c)
                    colour[c] = channelOf(OutlineColor1, c);
            }
            for (int c = 0; c < 3; ++c)
                p[c] = ClampToByte(static_cast<int>(colour[c] * S + p[c] * (1 - S)));
        }
    }
}

// Replaces a filled mask by a band along its edge: the blurred value is folded so that the middle
// of the slope is brightest and both ends go dark.
void CDrawObject::ApplyOutlining(BYTE* mask, int width, int height, double radius)
{
    if (mask == nullptr || width <= 0 || height <= 0)
        return;
    const std::vector<BYTE> blurred =
        BlurredCopy(mask, width, height, CKeptPicture::BlurRadius(RenderScale * radius, width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const BYTE* row = blurred.data() + static_cast<size_t>(std::clamp(y + dy, 0, height - 1)) * width;
                for (int dx = -1; dx <= 1; ++dx)
                    sum += row[std::clamp(x + dx, 0, width - 1)];
            }
            const int c = blurred[static_cast<size_t>(y) * width + x];
            // The 3 by 3 average picks the side of the fold: a value of 60 on the low side gives
            // 120, and 255 in the solid interior gives 511 - 510 = 1.
            mask[static_cast<size_t>(y) * width + x] = ClampToByte(sum / 9 > 128 ? 511 - 2 * c : 2 * c);
        }
    }
}

// ---------------------------------------------------------------- stages

void CDrawObject::StageOutlining(CRenderContext& rc)
{
    ApplyOutlining(rc.MaskData(), rc.width, rc.height, BevelWidth / 3.0);
}

void CDrawObject::StageLinearGradient(CRenderContext&)
{
    ApplyLinearGradient();
}

void CDrawObject::StageRadialGradient(CRenderContext&)
{
    ApplyRadialGradient();
}

void CDrawObject::StageMultiGradient(CRenderContext&)
{
    if (!WorkImage.IsEmpty())
        Gradient.Render(WorkImage.GetBits(), WorkImage.m_nWidth, WorkImage.m_nHeight);
}

void CDrawObject::StageOutlineEffect(CRenderContext& rc)
{
    ApplyOutlineEffect(rc.MaskData(), WorkImage);
}
