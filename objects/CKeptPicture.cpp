/*
 * Chooses a whole-number divisor at which an object's picture is stored, and draws the stored
 * picture stretched back over the object's box. The box's render size gives the divisor, the
 * divisor gives the reduced box to render in, and placement multiplies the stored picture by the
 * same divisor; the steps agree only while each works from the same box. Drawing turns canvas
 * edges into target pixels, samples just the visible part by nearest pixel and mixes it in.
 * Nothing is remembered between calls.
 */
#include "objects/CKeptPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/C2DBox.h"
#include "imaging/CDIBSection.h"
#include "objects/CDrawObject.h"

namespace {

// Expects a value of zero or more and a positive divisor: 10 by 4 gives 13 / 4 = 3.
int DivideUp(long long value, int divisor)
{
    return static_cast<int>((value + divisor - 1) / divisor);
}

// Canvas pixels to target pixels at 1 / scale, rounding towards minus
// infinity; far-off edges are held where a rectangle's width cannot overflow.
int ToTarget(long long value, int scale)
{
    // Two held edges differ by at most 2^30, which an int still holds.
    const long long limit = 1LL << 29;
    // Integer division cuts towards zero, so negative values are divided by magnitude, rounded up:
    // -5 at scale 4 gives -(8 / 4) = -2, not -1.
    const long long scaled = value >= 0 ? value / scale : -((-value + scale - 1) / scale);
    return static_cast<int>(std::clamp(scaled, -limit, limit));
}

} // namespace

int CKeptPicture::Reduction(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 1;
    // Widened before multiplying, because the product of two valid int sides can overflow an int.
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels <= kPixelBound)
        return 1;
    // The truncated root never exceeds the divisor needed, so counting up from it finds the
    // smallest. For 30000 x 10000 it starts at 2; 15000 x 5000 is still over the bound, and 3
    // gives 10000 x 3334, which fits.
    int f = std::max(2, static_cast<int>(std::sqrt(static_cast<double>(pixels) / kPixelBound)));
    while (static_cast<long long>(DivideUp(width, f)) * DivideUp(height, f) > kPixelBound)
        ++f;
    return f;
}

int CKeptPicture::Reduction(const C2DBox& box)
{
    // Dividing the border along with the box gives a lower limit for the divisor; the undivided
    // border can only push it higher.
    int f = Reduction(box.m_widthInt + box.m_border2, box.m_heightInt + box.m_border2);
    if (f == 1)
        return 1;
    // The border is kept at full width around the reduced box.
    auto fits = [&box](int divisor) {
        const long long w = std::max(DivideUp(std::max(box.m_widthInt, 0), divisor), 1) + box.m_border2;
        const long long h = std::max(DivideUp(std::max(box.m_heightInt, 0), divisor), 1) + box.m_border2;
        return w * h <= kPixelBound;
    };
    // Ends one past kMaxReduction when no divisor up to it fits, so a result above kMaxReduction
    // means that the picture is still over the bound.
    while (f <= kMaxReduction && !fits(f))
        ++f;
    return f;
}

double CKeptPicture::BlurRadius(double radius, int width, int height)
{
    return std::min(radius, static_cast<double>(std::max(width, height)));
}

C2DBox CKeptPicture::ReducedBox(const C2DBox& box, int reduction)
{
    C2DBox reduced = box;
    if (reduction <= 1)
        return reduced;
    // The border keeps its width: the shape is drawn inside the same margin.
    const int border = box.m_border;
    // Rounding up lets the stretched box cover the whole original: 1000 at reduction 3 becomes
    // 334, which stretches to 1002. A side never drops below one pixel.
    const int width = std::max(DivideUp(std::max(box.m_widthInt, 0), reduction), 1);
    const int height = std::max(DivideUp(std::max(box.m_heightInt, 0), reduction), 1);
    reduced.SetCorners(box.m_leftInt, box.m_topInt, box.m_leftInt + width, box.m_topInt + height, border);
    return reduced;
}

CSize CKeptPicture::Size(const C2DBox& box)
{
    const C2DBox reduced = ReducedBox(box, Reduction(box));
    return CSize(std::max(reduced.m_widthInt + reduced.m_border2, 0),
                 std::max(reduced.m_heightInt + reduced.m_border2, 0));
}

bool CKeptPicture::StretchedPart(const CDIBSection& picture, const CRect& dest, const CRect& within, CDIBSection& part,
                                 CRect& shown)
{
    // The intersection is the last test and also fills shown, so shown is left untouched when an
    // earlier test fails.
    if (picture.IsEmpty() || dest.Width() <= 0 || dest.Height() <= 0 || !shown.IntersectRect(&dest, &within))
        return false;
    part.Create(shown.Width(), shown.Height());
    if (part.IsEmpty())
        return false;
    const int sw = picture.m_nWidth;
    const int sh = picture.m_nHeight;
    // The source column of each output pixel is worked out once for all rows. A picture 100 wide
    // stretched over 300 from -30 takes column 30 * 100 / 300 = 10 at x = 0. As shown lies inside
    // dest, the index stays below sw.
    std::vector<int> columns(static_cast<size_t>(shown.Width()));
    for (int x = 0; x < shown.Width(); ++x)
        columns[x] = static_cast<int>(static_cast<long long>(shown.left + x - dest.left) * sw / dest.Width());
    const auto* source = reinterpret_cast<const DWORD*>(picture.GetBits());
    auto* out = reinterpret_cast<DWORD*>(part.GetBits());
    for (int y = 0; y < shown.Height(); ++y) {
        // Both pictures keep their rows bottom first.
        const int sy = static_cast<int>(static_cast<long long>(shown.top + y - dest.top) * sh / dest.Height());
        const DWORD* from = source + static_cast<size_t>(sh - 1 - sy) * sw;
        DWORD* to = out + static_cast<size_t>(shown.Height() - 1 - y) * shown.Width();
        for (int x = 0; x < shown.Width(); ++x)
            to[x] = from[columns[x]];
    }
    return true;
}

void CKeptPicture::DrawStretched(const CDIBSection& picture, const PixelTarget& target, const CRect& dest, int mode)
{
    if (!target.IsValid())
        return;
    // The clip is cut to the target's own area first, so the part made never reaches outside the
    // target.
    CRect within(0, 0, target.width, target.height);
    CRect shown;
    CDIBSection part;
    if (within.IntersectRect(&within, &target.clip) && StretchedPart(picture, dest, within, part, shown))
        part.DrawWithBlendMode(target, shown.left, shown.top, mode);
}

CKeptPicture::Placement CKeptPicture::Place(const C2DBox& box, const CDIBSection& picture)
{
    // The reduced picture keeps the full border around its reduced box, so
    // that its box is stretched exactly over the object's box.
    Placement place;
    place.scale = Reduction(box);
    // The stored border was not divided, so it is stretched too: a border of 10 at reduction 3
    // starts the picture 30 canvas pixels left of and above the box.
    const long long border = static_cast<long long>(box.m_border) * place.scale;
    place.left = box.m_leftInt - border;
    place.top = box.m_topInt - border;
    // Measured from the picture itself, which must therefore have been rendered at the reduction
    // that this box gives.
    place.width = static_cast<long long>(picture.m_nWidth) * place.scale;
    place.height = static_cast<long long>(picture.m_nHeight) * place.scale;
    return place;
}

void CKeptPicture::DrawObject(const CDrawObject& object, const PixelTarget& target, int x, int y, int scale)
{
    if (object.Hidden || scale < 1 || object.WorkImage.IsEmpty())
        return;
    const Placement place = Place(object.Box, object.WorkImage);
    const long long left = place.left - x;
    const long long top = place.top - y;
    // The shadow grows by the picture's reduction.
    if (object.CastsShadow() && !object.ShadowImage.IsEmpty()) {
        // The offset is added as canvas pixels, while the shadow's margin and size count stored
        // pixels and are multiplied by the reduction.
        const CSize d = object.GetShadowOffset(1.0);
        const long long sx = left + d.cx - static_cast<long long>(object.ShadowMargin) * place.scale;
        const long long sy = top + d.cy - static_cast<long long>(object.ShadowMargin) * place.scale;
        const long long sw = static_cast<long long>(object.ShadowImage.m_nWidth) * place.scale;
        const long long sh = static_cast<long long>(object.ShadowImage.m_nHeight) * place.scale;
        DrawStretched(
            object.ShadowImage, target,
            CRect(ToTarget(sx, scale), ToTarget(sy, scale), ToTarget(sx + sw, scale), ToTarget(sy + sh, scale)),
            MODE_NORMAL);
    }
    // Each edge is converted by itself, not the width: left 5 and width 10 at scale 4 run from 1
    // to 3. An object whose edges fall on the same target pixel is not drawn.
    DrawStretched(object.WorkImage, target,
                  CRect(ToTarget(left, scale), ToTarget(top, scale), ToTarget(left + place.width, scale),
                        ToTarget(top + place.height, scale)),
                  object.MixingMode);
}
