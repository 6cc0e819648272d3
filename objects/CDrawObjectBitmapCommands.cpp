/*
 * Commands that edit a bitmap object's own picture: cutting it with another object, making a
 * colour or area transparent, growing or shrinking its alpha, resetting it and making its rotation
 * permanent. Most change the alpha bytes of Image in place and finish with Render.
 * ShrinkBitmapAlpha and ApplyBitmapRotation do not call Render, so their callers have to. The two
 * commands that take another object call SyncBitmapSize before they read Image's size and place
 * the other picture over it.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/CUserPrompt.h"
#include "imaging/CAlphaProcess.h"
#include "imaging/CFloodFill.h"
#include "imaging/GaussianBlur.h"
#include "objects/ObjectPixels.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

// Where another picture lies on this object's picture: its top-left offset
// and size, in picture pixels with rows counted from the top.
struct Overlay
{
    const CDIBSection* picture;
    int x;
    int y;

    bool Reaches(int width, int height) const
    {
        return !picture->IsEmpty() && x < width && x + picture->m_nWidth > 0 && y < height &&
               y + picture->m_nHeight > 0;
    }
    // The alpha over picture pixel (column, row from the top); -1 outside.
    int AlphaAt(int column, int row) const
    {
        const int u = column - x;
        const int v = row - y;
        // Returning -1 lets a caller tell a pixel the other picture does not cover from one it
        // covers with alpha 0.
        if (u < 0 || v < 0 || u >= picture->m_nWidth || v >= picture->m_nHeight)
            return -1;
        return picture->GetBits()[(static_cast<size_t>(picture->m_nHeight - 1 - v) * picture->m_nWidth + u) * 4 + 3];
    }
};

// The offset is the difference of the outer rectangles: left edges at 100 and 130 give x = 30. It
// is used as picture pixels, so this object's picture must match its outer rectangle in size. The
// result points to the picture and must not outlive it.
Overlay PlaceOver(const CDrawObject& self, const CDrawObject& other, const CDIBSection& picture)
{
    const CRect mine = self.GetOuterRect();
    const CRect theirs = other.GetOuterRect();
    return Overlay{&picture, theirs.left - mine.left, theirs.top - mine.top};
}

// Every channel of the stored pixel lies within t of the colour.
bool WithinTolerance(const BYTE* p, COLORREF color, int t)
{
    return std::abs(p[2] - GetRValue(color)) <= t && std::abs(p[1] - GetGValue(color)) <= t &&
           std::abs(p[0] - GetBValue(color)) <= t;
}

// The picture's alpha grown or shrunk by a disc, worked at twice the size.
void MorphAlphaDoubled(CDIBSection& picture, int radius, bool spread)
{
    const int w = picture.m_nWidth;
    const int h = picture.m_nHeight;
    // The radius is passed on unscaled and so counts doubled pixels: 4 here spans 2 in the
    // picture.
    std::vector<BYTE> large = ScalePixels(picture.GetBits(), w, h, 4, 2 * w, 2 * h);
    CAlphaProcess process;
    if (spread)
        process.Spread(large.data(), 2 * w, 2 * h, radius, 4);
    else
        process.Shrink(large.data(), 2 * w, 2 * h, radius, 4);
    const std::vector<BYTE> back = ScalePixels(large.data(), 2 * w, 2 * h, 4, w, h);
    // All four channels come back, so the colours also pass through both scalings, not just the
    // alpha.
    std::copy(back.begin(), back.end(), picture.GetBits());
}

} // namespace

// Limits this picture's alpha by the other object's WorkImage, its rendered picture, so the other
// may be of a different type.
void CDrawObject::MaskWithObject(const CDrawObject* other, BOOL invert)
{
    if (other == nullptr || Type != OBJ_BITMAPC || Image.IsEmpty())
        return;
    if (!SyncBitmapSize())
        return;
    const int w = Image.m_nWidth;
    const int h = Image.m_nHeight;
    const Overlay overlay = PlaceOver(*this, *other, other->WorkImage);
    if (!overlay.Reaches(w, h)) {
        CUserPrompt::Ask(L"The Bitmap and the Object don't overlap.\n(The result would be fully transparent)", MB_OK);
        return;
    }
    for (int y = 0; y < h; ++y) {
        BYTE* row = Image.GetBits() + static_cast<size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x) {
            // Uncovered pixels count as 0, so they are cleared, or kept when inverted. Over an
            // alpha of 200, a value of 60 leaves 60, and inverted leaves 195. The minimum means
            // that alpha is never raised.
            int limit = std::max(0, overlay.AlphaAt(x, y));
            if (invert)
                limit = 255 - limit;
            row[x * 4 + 3] = static_cast<BYTE>(std::min<int>(row[x * 4 + 3], limit));
        }
    }
    Render(0, nullptr, 0);
}

// Works on the other bitmap's Image, not its rendered picture. Returns 0 when no cut was made, 1
// when some pixel keeps an alpha above 10, and 2 when none does and the picture is as good as
// gone.
int CDrawObject::CutWithObject(const CDrawObject* other, BOOL invert)
{
    if (other == nullptr || Type != OBJ_BITMAPC || other->Type != OBJ_BITMAPC || Image.IsEmpty())
        return 0;
    if (!SyncBitmapSize())
        return 0;
    const int w = Image.m_nWidth;
    const int h = Image.m_nHeight;
    const Overlay overlay = PlaceOver(*this, *other, other->Image);
    if (!overlay.Reaches(w, h))
        return 0;
    bool left = false;
    for (int y = 0; y < h; ++y) {
        BYTE* row = Image.GetBits() + static_cast<size_t>(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x) {
            BYTE& alpha = row[x * 4 + 3];
            const int theirs = overlay.AlphaAt(x, y);
            // Uncovered pixels are cleared in the plain cut but skipped in the inverted one, which
            // removes only what the other picture covers.
            if (!invert)
                alpha = static_cast<BYTE>(std::min<int>(alpha, std::max(0, theirs)));
            else if (theirs >= 0)
                alpha = static_cast<BYTE>(std::min<int>(alpha, 255 - theirs));
            left = left || alpha > 10;
        }
    }
    Render(0, nullptr, 0);
    return left ? 1 : 2;
}

void CDrawObject::WhiteTransparency(COLORREF key, int tolerance)
{
    if (Type != OBJ_BITMAPC || Image.IsEmpty())
        return;
    const int w = Image.m_nWidth;
    const int h = Image.m_nHeight;
    const size_t count = static_cast<size_t>(w) * h;
    std::vector<BYTE> plane(count);
    const BYTE* p = Image.GetBits();
    for (size_t i = 0; i < count; ++i)
        plane[i] = WithinTolerance(p + i * 4, key, tolerance) ? 0 : 255;
    // A blurred plane lets the cut fade over a few pixels at its edge.
    if (tolerance > 4) {
        // The radius is at least 1: tolerances 5 to 39 give 1, and 100 gives 5.
        GaussianBlur blur;
        blur.BlurPlane(plane.data(), w, h, std::max(1, tolerance / 20), GaussianBlur::BlurBoth);
    }
    BYTE* q = Image.GetBits();
    for (size_t i = 0; i < count; ++i, q += 4) {
        const int g = plane[i];
        // Stretches the upper half of the plane into a fade: 129 gives 258 % 256 = 2, and 255
        // gives 254. The second colour test keeps matching pixels clear even where the blur lifted
        // their plane value above 128.
        const int value = g <= 128 || WithinTolerance(q, key, tolerance) ? 0 : (2 * g) % 256;
        q[3] = static_cast<BYTE>(std::min<int>(q[3], value));
    }
    Render(0, nullptr, 0);
}

void CDrawObject::PickTransparency(POINT point, int tolerance, BOOL keyColor)
{
    if (Type != OBJ_BITMAPC || Image.IsEmpty())
        return;
    const CRect outer = GetOuterRect();
    const int x = point.x - outer.left;
    const int y = point.y - outer.top;
    // Besides rejecting points outside, this ensures that the width and height divided by below
    // are not 0.
    if (x < 0 || y < 0 || x >= outer.Width() || y >= outer.Height())
        return;
    const int w = Image.m_nWidth;
    const int h = Image.m_nHeight;
    const int column = std::clamp(x * w / outer.Width(), 0, w - 1);
    // Scales the point to the picture and flips it to the stored order: at outer height 400 and
    // picture height 200, y = 0 gives row 199.
    const int row = std::clamp(h - 1 - y * h / outer.Height(), 0, h - 1);
    const BYTE* p = Image.GetBits() + (static_cast<size_t>(row) * w + column) * 4;
    if (keyColor) {
        WhiteTransparency(RGB(p[2], p[1], p[0]), tolerance);
        return;
    }
    CWaitCursor wait;
    CFloodFill fill;
    // The fill gets half the tolerance, while the colour key above uses it whole.
    fill.Fill(Image.GetBits(), w, h, column, row, 0, 0, tolerance / 2);
    Render(0, nullptr, 0);
}

void CDrawObject::ResetBitmapAll()
{
    if (Type != OBJ_BITMAPC || PackageLength > 0 || Image.IsEmpty())
        return;
    Image.SetAlpha(255);
    BitmapAngle = 0;
    Path.RemoveAll();
    Path.ResetEnvelope();
    Path.m_hasEnvelope = 0;
    BitmapWidth = Image.m_nWidth;
    BitmapHeight = Image.m_nHeight;
    WorkImage.Create(BitmapWidth, BitmapHeight);
    // GrowInt takes differences: an outer width of 300 around a picture 200 wide passes -100.
    Box.GrowInt(BitmapWidth - (Box.m_widthInt + Box.m_border2), BitmapHeight - (Box.m_heightInt + Box.m_border2));
    Render(0, nullptr, 0);
}

// Turns the pixels themselves and scales the result to the box's outer size, so the angle can go
// back to 0.
void CDrawObject::ApplyBitmapRotation()
{
    if (Image.IsEmpty() || BitmapAngle == 0 || PackageLength > 0)
        return;
    const int ow = Box.m_widthInt + Box.m_border2;
    const int oh = Box.m_heightInt + Box.m_border2;
    int w = Image.m_nWidth;
    int h = Image.m_nHeight;
    const std::vector<BYTE> rotated = RotatePixels(Image.GetBits(), w, h, BitmapAngle);
    // Checked before Image is replaced, so a failed rotation leaves picture and angle as they
    // were.
    if (rotated.empty() || ow < 1 || oh < 1)
        return;
    const std::vector<BYTE> scaled = ScalePixels(rotated.data(), w, h, 4, ow, oh);
    Image.SetFromBGRA(scaled.data(), ow, oh);
    BitmapAngle = 0;
    BitmapWidth = ow;
    BitmapHeight = oh;
}

void CDrawObject::ShrinkBitmapAlpha(int radius)
{
    if (Type != OBJ_BITMAPC || Image.IsEmpty())
        return;
    MorphAlphaDoubled(Image, radius, false);
}

void CDrawObject::InflateBitmapAlpha(int radius)
{
    if (Image.IsEmpty())
        return;
    MorphAlphaDoubled(Image, radius, true);
    Render(0, nullptr, 0);
}

void CDrawObject::TransparencyFromFace()
{
    if (WorkImage.IsEmpty())
        return;
    LayerImage.CopyFrom(&WorkImage);
    BYTE* p = LayerImage.GetBits();
    const size_t count = static_cast<size_t>(LayerImage.m_nWidth) * LayerImage.m_nHeight;
    // The alpha becomes the mean of the three colours: white gives 255, black 0, and 30, 60 and 90
    // give 60.
    for (size_t i = 0; i < count; ++i, p += 4)
        p[3] = static_cast<BYTE>((p[0] + p[1] + p[2]) / 3);
    Render(0, nullptr, 0);
}
