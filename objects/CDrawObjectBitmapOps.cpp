/*
 * Edits an object's bitmap pixel by pixel and also draws random texture values and keys. The
 * brushes, the alpha conversion, the crop and the scaling work on Image, whose pixels are stored
 * as blue, green, red, alpha with the bottom row first; BitmapWidth and BitmapHeight follow when
 * its size changes. The colour masks take another path: PaintColorMask repaints WorkImage in place
 * and AdoptColorMask copies the result into Image. WorkImage must therefore hold the original
 * colours again before the next mask is made.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "objects/ObjectPixels.h"

namespace {

// Blue, green, red of a stored pixel equal the colour exactly.
bool HasColor(const BYTE* p, COLORREF color)
{
    // COLORREF keeps red in its lowest byte while a stored pixel starts with blue, hence the
    // crossed indexes. Alpha is not compared.
    return p[2] == GetRValue(color) && p[1] == GetGValue(color) && p[0] == GetBValue(color);
}

void SetPixel(BYTE* p, COLORREF color, BYTE alpha)
{
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
    p[3] = alpha;
}

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// What a colour mask makes of a pixel: it has the colour, it was claimed by
// an earlier colour, or neither.
enum class PixelClass { Match, Claimed, Other };

} // namespace

// ---------------------------------------------------------------- alpha brushes

namespace {

// The brush's weight at squared distance d2, or -1 outside its disc.
int BrushWeight(int d2, int radius, int strength)
{
    // The disc ends where d2 reaches this limit, about 1.41 radii out. Radius 10 and strength 100
    // give 100 at the centre, 50 at ten pixels (d2 100) and -1 from d2 200 on.
    const int limit = 2 * radius * radius;
    if (d2 >= limit)
        return -1;
    return strength - d2 * strength / limit;
}

} // namespace

// Expects a positive strength: the sign alone tells RestoreAlpha to erase, so a negative value
// here would restore.
void CDrawObject::EraseAlpha(POINT point, int radius, int strength)
{
    RestoreAlpha(point, radius, -strength);
}

// A negative strength erases; the work picture is tinted as feedback.
void CDrawObject::RestoreAlpha(POINT point, int radius, int strength)
{
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    // Canvas positions map to pixels one to one, so the picture must have exactly the size of the
    // outer box; otherwise nothing is changed.
    if (radius <= 0 || w != BitmapWidth || h != BitmapHeight || Image.IsEmpty() || Image.m_nWidth != w ||
        Image.m_nHeight != h)
        return;
    const bool erase = strength < 0;
    const int s = erase ? -strength : strength;
    const bool tint = !WorkImage.IsEmpty() && WorkImage.m_nWidth == w && WorkImage.m_nHeight == h;
    // Picture columns count from the outer box edge: with left 100 and border 5, a point at x 120
    // lands in column 25.
    const int cx = point.x - (Box.m_leftInt - Box.m_border);
    const int cy = point.y - (Box.m_topInt - Box.m_border);
    // The square is larger than the disc; BrushWeight rejects the pixels outside it.
    const int reach = 2 * radius;
    for (int y = std::max(0, cy - reach); y <= std::min(h - 1, cy + reach); ++y) {
        // y counts from the top but the bottom row is stored first, so y 0 addresses the last
        // stored row.
        const size_t row = static_cast<size_t>(h - 1 - y) * w;
        for (int x = std::max(0, cx - reach); x <= std::min(w - 1, cx + reach); ++x) {
            const int k = BrushWeight((x - cx) * (x - cx) + (y - cy) * (y - cy), radius, s);
            if (k < 0)
                continue;
            BYTE* p = Image.GetBits() + (row + x) * 4;
            BYTE* q = tint ? WorkImage.GetBits() + (row + x) * 4 : nullptr;
            if (erase) {
                // Clamped as int before the cast, because a BYTE would wrap: alpha 20 less weight
                // 30 must end at 0, not 246.
                p[3] = static_cast<BYTE>(std::max(0, p[3] - k));
                if (q != nullptr) {
                    // The tint goes to WorkImage alone. With k 40, a pixel with 200 in blue, green
                    // and red becomes 240, 220 and 170.
                    q[0] = static_cast<BYTE>(std::min(255, q[0] + k));
                    q[1] = static_cast<BYTE>(std::min(255, q[1] + k / 2));
                    q[2] = static_cast<BYTE>(std::max(0, std::min(255, q[2] + k / 2) - 50));
                }
            } else {
                p[3] = static_cast<BYTE>(std::min(255, p[3] + k));
                if (q != nullptr) {
                    q[0] = static_cast<BYTE>(std::max(0, q[0] - k));
                    q[1] = static_cast<BYTE>(std::max(0, q[1] - k / 2));
                    q[2] = static_cast<BYTE>(std::max(0, q[2] - k / 2 - 50));
                }
            }
        }
    }
}

// ---------------------------------------------------------------- picture changes

void CDrawObject::TransparencyFromIntensity(BOOL render)
{
    if (Type != OBJ_BITMAPC || Image.IsEmpty())
        return;
    BYTE* p = Image.GetBits();
    const size_t count = static_cast<size_t>(Image.m_nWidth) * Image.m_nHeight;
    for (size_t i = 0; i < count; ++i, p += 4) {
        // Darkness from 0 for white to 765 for black. Doubled and capped below, 100 gives alpha
        // 200, and 128 or more gives 255.
        int v = 765 - (p[0] + p[1] + p[2]);
        v = 2 * v - 255 < 0 ? 2 * v : 255;
        // Taking the lower alpha keeps transparent parts transparent, and a second run changes
        // nothing.
        p[3] = static_cast<BYTE>(std::min<int>(p[3], v));
    }
    if (render)
        Render(0, nullptr, 0);
}

void CDrawObject::MakeCropPermanent()
{
    if (Type != OBJ_BITMAPC || Image.IsEmpty() || BitmapWidth <= 0)
        return;
    if (CropRect[0] == 0 && CropRect[1] == 0 && CropRect[2] == 1 && CropRect[3] == 1)
        return;
    const double crop[4] = {CropRect[0], CropRect[1], CropRect[2], CropRect[3]};
    CropRect[0] = 0;
    CropRect[1] = 0;
    CropRect[2] = 1;
    CropRect[3] = 1;
    const int oldWidth = Image.m_nWidth;
    const int oldHeight = Image.m_nHeight;
    // CropRect holds left, top, right and bottom as fractions: 0.25 and 0.75 of a picture 200
    // pixels wide cut out columns 50 to 150.
    CRect rect(static_cast<int>(oldWidth * crop[0]), static_cast<int>(oldHeight * crop[1]),
               static_cast<int>(oldWidth * crop[2]), static_cast<int>(oldHeight * crop[3]));
    if (rect.Width() == 0 || rect.Height() == 0)
        return;
    // Image is the target of the crop, so the pixels are read from a separate copy.
    CDIBSection whole;
    whole.CopyFrom(&Image);
    Image.CropFrom(&whole, rect);
    if (Image.IsEmpty())
        return;
    BitmapWidth = Image.m_nWidth;
    BitmapHeight = Image.m_nHeight;
    // Canvas units per picture pixel, used for both axes. It needs the width from before the crop,
    // since Image already has the cut size.
    const double f = Box.m_width / oldWidth;
    const int border = GetOutlineMargin();
    const double left = Box.m_left - Box.m_border + rect.left * f;
    const double top = Box.m_top - Box.m_border + rect.top * f;
    // SetCorners takes the inner box, so the border is taken off on both sides and the outer box
    // covers the cut picture.
    Box.SetCorners(left + border, top + border, left + BitmapWidth * f - border, top + BitmapHeight * f - border,
                   border);
    BevelType = NOBEVEL;
    BitmapAngle = 0;
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}

void CDrawObject::FitImageAndLayerToBox()
{
    if (Image.IsEmpty() || BitmapAngle != 0 || PackageLength > 0)
        return;
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    if (w < 1 || h < 1)
        return;
    auto fit = [w, h](CDIBSection& picture) {
        if (picture.m_nWidth == w && picture.m_nHeight == h)
            return;
        const std::vector<BYTE> scaled = ScalePixels(picture.GetBits(), picture.m_nWidth, picture.m_nHeight, 4, w, h);
        picture.SetFromBGRA(scaled.data(), w, h);
    };
    // With the picture at outer box size, the size check in RestoreAlpha passes and the brushes
    // can work on it.
    fit(Image);
    if (!LayerImage.IsEmpty())
        fit(LayerImage);
    BitmapWidth = Image.m_nWidth;
    BitmapHeight = Image.m_nHeight;
}

// ---------------------------------------------------------------- colour masks

namespace {

// One colour mask over the work picture; the rule paints a pixel by its class.
template <class Rule>
int PaintColorMask(CDIBSection& work, COLORREF color, BYTE* claimed, Rule rule)
{
    int matches = 0;
    BYTE* p = work.GetBits();
    const size_t count = static_cast<size_t>(work.m_nWidth) * work.m_nHeight;
    for (size_t i = 0; i < count; ++i, p += 4) {
        PixelClass kind = PixelClass::Other;
        // Tested before the claims, so a pixel of this colour counts as a match even if an earlier
        // mask claimed it.
        if (HasColor(p, color)) {
            kind = PixelClass::Match;
            ++matches;
            // One byte per pixel, in the storage order of the picture. The marks outlast this
            // call, so the caller passes the same buffer, zeroed before the first colour, for the
            // whole stack.
            if (claimed != nullptr)
                claimed[i] = 255;
        } else if (claimed != nullptr && claimed[i] != 0) {
            kind = PixelClass::Claimed;
        }
        rule(p, kind);
    }
    return matches;
}

} // namespace

namespace {

// The painted work picture becomes the object's bitmap.
BOOL AdoptColorMask(CDrawObject& object, int matches)
{
    // The object takes the painted picture whatever the count; the result merely tells whether at
    // least ten pixels matched.
    object.Image.CopyFrom(&object.WorkImage);
    object.BitmapWidth = object.Image.m_nWidth;
    object.BitmapHeight = object.Image.m_nHeight;
    object.Type = OBJ_BITMAPC;
    return matches > 9;
}

} // namespace

BOOL CDrawObject::TraceColorMask(COLORREF color)
{
    if (WorkImage.IsEmpty())
        return FALSE;
    // The mask is painted while the arguments are evaluated, so WorkImage is finished before
    // AdoptColorMask copies it.
    return AdoptColorMask(*this, PaintColorMask(WorkImage, color, nullptr, [](BYTE* p, PixelClass kind) {
        SetPixel(p, kind == PixelClass::Match ? kBlack : kWhite, 255);
    }));
}

// Black covers whatever no earlier colour claimed, not just the matches, so a shape reaches under
// those of the colours that follow.
BOOL CDrawObject::TraceColorMaskStacked(COLORREF color, BYTE* claimed)
{
    if (WorkImage.IsEmpty())
        return FALSE;
    return AdoptColorMask(*this, PaintColorMask(WorkImage, color, claimed, [](BYTE* p, PixelClass kind) {
        SetPixel(p, kind == PixelClass::Claimed ? kWhite : kBlack, 255);
    }));
}

// Matches keep their colour and become opaque; the rest turns white with alpha 0.
BOOL CDrawObject::IsolateColor(COLORREF color)
{
    if (WorkImage.IsEmpty())
        return FALSE;
    return AdoptColorMask(*this, PaintColorMask(WorkImage, color, nullptr, [](BYTE* p, PixelClass kind) {
        if (kind == PixelClass::Match)
            p[3] = 255;
        else
            SetPixel(p, kWhite, 0);
    }));
}

// Unclaimed pixels of other colours are filled with this colour, so the layer extends beneath
// later ones; claimed pixels become transparent.
BOOL CDrawObject::IsolateColorStacked(COLORREF color, BYTE* claimed)
{
    if (WorkImage.IsEmpty())
        return FALSE;
    return AdoptColorMask(*this, PaintColorMask(WorkImage, color, claimed, [color](BYTE* p, PixelClass kind) {
        if (kind == PixelClass::Match)
            p[3] = 255;
        else if (kind == PixelClass::Claimed)
            SetPixel(p, kBlack, 0);
        else
            SetPixel(p, color, 255);
    }));
}

// ---------------------------------------------------------------- random values

void CDrawObject::RandomizeTexture()
{
    if (Type == OBJ_BITMAPC)
        return;
    for (int& dna : DovuzADNA) {
        const int v = std::rand();
        // Scaled for a largest draw of 32767, the RAND_MAX of Microsoft's runtime: 0 gives 0 and
        // 32767 gives 16777214.
        dna = static_cast<int>(v / 32767.0 * 16777214 + 0.5);
        if (dna >= 16777215)
            dna = 0;
    }
    DovuzAType = 1 + static_cast<int>(13.0 * std::rand() / 32767);
    Render(0, nullptr, 0);
}

CString CDrawObject::MakeRandomKey(int count, int type)
{
    CString key;
    for (int i = 0; i < count; ++i) {
        const int v = std::rand();
        int c = v % 122;
        switch (type) {
        case 1:
            // These shifts skip the characters between digits, capitals and small letters: 12
            // becomes 60, then 67, which is C.
            if (c < 48)
                c += 48;
            if (c >= 58 && c <= 64)
                c += 7;
            if (c >= 91 && c <= 96)
                c += 6;
            key += static_cast<wchar_t>(c);
            break;
        case 2:
            // Letters without digits: 30 becomes 95, then 101, which is e.
            if (c < 65)
                c = c % 56 + 65;
            if (c >= 91 && c <= 96)
                c += 6;
            key += static_cast<wchar_t>(c);
            break;
        case 3: {
            CString digit;
            digit.Format(L"%i", v % 9);
            key += digit;
            break;
        }
        default:
            key += static_cast<wchar_t>(v & 0xFF);
            break;
        }
    }
    return key;
}
