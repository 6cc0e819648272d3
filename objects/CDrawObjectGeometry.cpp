/*
 * Sizes, moves, turns and flips a drawable object and answers questions about its pixels and
 * rectangles. The box holds the inner rectangle and a border around it; callers mostly speak of
 * the outer size, which is the inner size plus the border on both sides. Changes of shape usually
 * adjust the path, outline or envelope first, then set the box corners, and finish in SetSize,
 * which rebuilds the work picture and renders. Methods that skip SetSize or Render leave the old
 * picture in place until something else renders.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/ReusedPixels.h"
#include "objects/CKeptPicture.h"
#include "objects/ObjectPixels.h"

namespace {

// The work picture at the size the next render keeps, bounded for huge boxes.
void CreateKeptPicture(CDrawObject& object)
{
    const C2DBox& box = object.Box;
    const CSize size = object.RenderScale == 1 ? CKeptPicture::Size(box)
                                               : CSize(box.m_widthInt + box.m_border2, box.m_heightInt + box.m_border2);
    // The render that follows is made in the pixels the object holds where
    // they are room enough: a large picture made anew costs a page fault for
    // every 4 KB of it.
    CreateReusingRoom(object.WorkImage, size.cx, size.cy);
}

} // namespace

// The space kept around the shape: none for a picture, 2 for a closed shape and 12 for others,
// times the render scale, plus a fifth of the inner width under liquify. An open shape 100 wide at
// scale 1 with liquify gets 12 + 20 = 32.
int CDrawObject::GetOutlineMarginFor(bool withLiquify) const
{
    if (Type == OBJ_BITMAPC)
        return 0;
    int margin = RenderScale * (IsClosedShape() ? 2 : 12);
    if (withLiquify)
        margin += Box.m_widthInt / 5;
    return margin;
}

int CDrawObject::GetOutlineMargin() const
{
    return GetOutlineMarginFor(LiquifyMap != nullptr);
}

// Hands the box its own four corners with another border, so the inner edges stay and the outer
// rectangle changes around them.
void CDrawObject::SetBorderKeepingBox(int border)
{
    Box.SetCorners(Box.m_left, Box.m_top, Box.m_right, Box.m_bottom, border);
}

// Takes the outer size, border included. The border has to be settled before the box grows,
// because the inner size is what remains after taking it off twice, and the work picture has to
// match the box before Render draws into it.
void CDrawObject::SetSize(int width, int height)
{
    int margin = GetOutlineMargin();
    const bool liquify = LiquifyMap != nullptr;
    int border = Box.m_border;
    if (liquify && Type != OBJ_BITMAPC) {
        // The margin follows the new width: predict it before sizing.
        border = (width - 2 * margin) / 5 + (IsClosedShape() ? 2 : 12);
        // The prediction agrees with the current margin when the size does not change: a closed
        // shape 100 wide at scale 1 has margin 22, and asking for its outer 144 gives (144 - 44) /
        // 5 + 2 = 22 again.
        margin = border;
    }
    // The margin must fit on both sides; under liquify at least eight more pixels are kept between
    // them.
    const int minimum = 2 * margin + (liquify ? 8 : 0);
    width = std::max(width, minimum);
    height = std::max(height, minimum);
    // A picture without liquify has a minimum of 0, so an empty or negative size gets this far and
    // leaves the object untouched.
    if (width < 1 || height < 1)
        return;
    // The top-left stays and the far edges move by whole pixels: sizing a
    // box to the size it has (every load does) leaves its edges as they are.
    if (border != Box.m_border)
        SetBorderKeepingBox(border);
    Box.GrowInt(width - 2 * border - Box.m_widthInt, height - 2 * border - Box.m_heightInt);
    CreateKeptPicture(*this);
    // The inner width is final now, so the margin that depends on it is worked out once more.
    if (liquify)
        SetBorderKeepingBox(GetOutlineMargin());
    Render(0, nullptr, 0);
}

// Counts line feeds plus one, so empty text is one line and callers can divide by the result.
int CDrawObject::GetTextLineCount() const
{
    int lines = 1;
    for (int i = 0; i < Text.GetLength(); ++i)
        if (Text[i] == L'\n')
            ++lines;
    return lines;
}

// Shares the outer height among the lines: 90 pixels and three lines give 30 each.
double CDrawObject::GetTextLineHeight() const
{
    return static_cast<double>(Box.m_heightInt + Box.m_border2) / GetTextLineCount();
}

// Turns this object into a copy of one of its stored looks. Look 0 comes from SubPicture3, while 1
// and 2 need their state flag set; a look that is off or missing changes nothing.
void CDrawObject::ShowSubpicture(int look)
{
    if (look == ButtonShown || ButtonSingle)
        return;
    const CDrawObject* source = nullptr;
    switch (look) {
    case 0:
        source = SubPicture3;
        break;
    case 1:
        source = ButtonState1 ? SubPicture1 : nullptr;
        break;
    case 2:
        source = ButtonState2 ? SubPicture2 : nullptr;
        break;
    default:
        break;
    }
    if (source == nullptr)
        return;
    CopyFrom(*source);
    // Recorded after the copy, so the number of the look stands whatever CopyFrom brought along.
    ButtonShown = look;
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}

namespace {

const double kPiValue = 3.141592653589793;

// A whole-degree angle brought into 0..359.
int NormaliseAngle(int angle)
{
    // For -90 this gives 360 - 90 = 270. For -360 it gives 360, which the last modulo turns into
    // 0.
    if (angle < 0)
        angle = 360 - ((-angle) % 360);
    return angle % 360;
}

} // namespace

BOOL CDrawObject::ApplyPendingRect()
{
    if (!PendingRectSet)
        return FALSE;
    // Cleared before the size is checked, so an empty rectangle is dropped and not tried again on
    // the next call.
    PendingRectSet = 0;
    if (PendingRect.width <= 0 || PendingRect.height <= 0)
        return FALSE;
    MoveBoxTo(PendingRect.x, PendingRect.y);
    SetSize(PendingRect.width, PendingRect.height);
    return TRUE;
}

// Moves the box (doubles and integers together) so that its outer top-left
// is (x, y); returns the displacement.
CSize CDrawObject::MoveBoxTo(int x, int y)
{
    // The target is an outer position while the box stores the inner one: with an inner left of
    // 50, a border of 12 and x = 100, the shift is 100 - 38 = 62.
    const int dx = x - (Box.m_leftInt - Box.m_border);
    const int dy = y - (Box.m_topInt - Box.m_border);
    Box.OffsetInt(dx, dy);
    return CSize(dx, dy);
}

void CDrawObject::MoveTo(int x, int y)
{
    const CSize shift = MoveBoxTo(x, y);
    // Ctrl moves the object alone, leaving its stored looks where they are.
    if (::GetKeyState(VK_CONTROL) < 0)
        return;
    auto follow = [&shift](CDrawObject* look) {
        if (look != nullptr)
            look->Box.OffsetInt(shift.cx, shift.cy);
    };
    const bool look1 = ButtonState1 && !ButtonSingle;
    // The look being shown is this object and has already moved; the other two follow by the same
    // shift so that switching looks later does not make the object jump. SubPicture3 holds look 0,
    // as in ShowSubpicture.
    switch (ButtonShown) {
    case 0:
        if (look1)
            follow(SubPicture1);
        if (ButtonState2)
            follow(SubPicture2);
        break;
    case 1:
        if (!ButtonSingle)
            follow(SubPicture3);
        if (ButtonState2)
            follow(SubPicture2);
        break;
    case 2:
        if (!ButtonSingle)
            follow(SubPicture3);
        if (look1)
            follow(SubPicture1);
        break;
    default:
        break;
    }
}

void CDrawObject::Flip(bool vertical)
{
    // Each type keeps its shape in one place, so one of path and outline is mirrored; a picture
    // has just its pixels to turn.
    if (Type == OBJ_POLYNOME)
        Path.Flip(vertical ? 1 : 0);
    else if (Type != OBJ_BITMAPC)
        Outline.Flip(vertical ? 1 : 0);
    if (!Image.IsEmpty()) {
        const int w = Image.m_nWidth;
        const int h = Image.m_nHeight;
        uint32_t* pixels = reinterpret_cast<uint32_t*>(Image.GetBits());
        if (vertical) {
            // Rows are swapped in pairs from both ends inwards. With an odd height the middle row
            // meets itself and stays.
            for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(pixels + static_cast<size_t>(top) * w, pixels + static_cast<size_t>(top + 1) * w,
                                 pixels + static_cast<size_t>(bottom) * w);
        } else {
            // Reversing whole 32-bit pixels keeps the channel order within each one.
            for (int row = 0; row < h; ++row)
                std::reverse(pixels + static_cast<size_t>(row) * w, pixels + static_cast<size_t>(row + 1) * w);
        }
        BitmapWidth = w;
        BitmapHeight = h;
    }
    Render(0, nullptr, 0);
}

void CDrawObject::MoveToAnchor()
{
    if (HasAnchor())
        MoveBoxTo(Anchor.x, Anchor.y);
}

// The layer offsets are fractions of the outer size, so they keep their meaning when the object is
// resized. The old fraction is turned into whole pixels, shifted and turned back: with w = 200, an
// offset of 0.25 and dx = 10 the result is (50 + 10) / 200 = 0.3. Nothing is rendered here.
void CDrawObject::PanImage(int dx, int dy)
{
    if (Image.IsEmpty())
        return;
    const int w = Box.m_widthInt + Box.m_border2;
    const int h = Box.m_heightInt + Box.m_border2;
    if (w > 0)
        LayerOffsetX = (dx + static_cast<int>(w * LayerOffsetX)) / static_cast<double>(w);
    if (h > 0)
        LayerOffsetY = (dy + static_cast<int>(h * LayerOffsetY)) / static_cast<double>(h);
}

// Turns the shape about the given pivot, or about the box centre for a null pointer, and fits the
// box around the result. The four local bounds go through the rotate and fit calls and come back
// as the new box.
void CDrawObject::Rotate(int degrees, const double* pivotX, const double* pivotY)
{
    if (degrees == 0)
        return;
    if (Type != OBJ_BITMAPC)
        RotationAngle = NormaliseAngle(RotationAngle + degrees);
    const double px = pivotX != nullptr ? *pivotX : Box.m_left + Box.m_width / 2;
    const double py = pivotY != nullptr ? *pivotY : Box.m_top + Box.m_height / 2;
    double left = Box.m_left, top = Box.m_top, width = Box.m_width, height = Box.m_height;
    // Tested ahead of the plain path below, since a text path can have type OBJ_POLYNOME too and
    // must turn through its envelope instead of its nodes.
    const bool envelope = IsTextPath() || (Type == OBJ_BITMAPC && Path.m_hasEnvelope);
    if (Type == OBJ_BEZIER) {
        Outline.Rotate(left, top, width, height, px, py, degrees);
        Outline.FitToBounds(left, top, width, height);
    } else if (envelope) {
        Path.RotateEnvelope(left, top, width, height, px, py, degrees);
        Path.FitEnvelopeToBounds(left, top, width, height);
    } else if (Type == OBJ_POLYNOME) {
        Path.Rotate(left, top, width, height, px, py, degrees);
        Path.FitToBounds(left, top, width, height);
    } else if (Type == OBJ_BITMAPC) {
        // A picture without an envelope keeps its pixels unturned; its angle and bounding box
        // change. It renders directly and skips SetSize with its margin and minimum.
        RotateImageBox(px, py, degrees, left, top, width, height);
        Box.SetCorners(left, top, left + width, top + height, Box.m_border);
        CreateKeptPicture(*this);
        Render(0, nullptr, 0);
        return;
    } else {
        return;
    }
    // The fitted bounds are inner corners and the border is carried over; SetSize then adjusts the
    // border if liquify needs it.
    Box.SetCorners(left, top, left + width, top + height, Box.m_border);
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}

// Finds the bounding box of the picture after a further turn. Each corner of the unturned picture
// is turned by the angle so far about the box centre, then by the new degrees about the pivot.
void CDrawObject::RotateImageBox(double pivotX, double pivotY, int degrees, double& left, double& top, double& width,
                                 double& height)
{
    // Before the first turn the picture is resampled to the inner box, because from then on its
    // own pixel size stands for the size of the object.
    if (BitmapAngle == 0 && !Image.IsEmpty() &&
        (Image.m_nWidth != Box.m_widthInt || Image.m_nHeight != Box.m_heightInt) && Box.m_widthInt > 0 &&
        Box.m_heightInt > 0) {
        std::vector<BYTE> scaled =
            ScalePixels(Image.GetBits(), Image.m_nWidth, Image.m_nHeight, 4, Box.m_widthInt, Box.m_heightInt);
        Image.Create(Box.m_widthInt, Box.m_heightInt);
        std::copy(scaled.begin(), scaled.end(), Image.GetBits());
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
    }
    // The box of a turned picture is its bounding box, so measuring from it would make the object
    // grow with every turn. A 100 by 50 picture turned by 90 degrees gets a 50 by 100 box, and a
    // second turn starts from 100 by 50 again.
    const double w = Image.IsEmpty() ? Box.m_width : Image.m_nWidth;
    const double h = Image.IsEmpty() ? Box.m_height : Image.m_nHeight;
    const double cx = Box.m_left + Box.m_width / 2;
    const double cy = Box.m_top + Box.m_height / 2;
    const double theta = BitmapAngle * kPiValue / 180;
    const double r = degrees * kPiValue / 180;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    const double corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
    for (int i = 0; i < 4; ++i) {
        double x = cx + corners[i][0];
        double y = cy + corners[i][1];
        RotatePoint(x, y, cx, cy, theta);
        RotatePoint(x, y, pivotX, pivotY, r);
        // The first corner seeds both extremes; starting from zero would pull the box towards the
        // origin.
        if (i == 0) {
            minX = maxX = x;
            minY = maxY = y;
        } else {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    left = minX;
    top = minY;
    width = maxX - minX;
    height = maxY - minY;
    // Updated last, because theta above has to be the angle before this turn.
    BitmapAngle = NormaliseAngle(BitmapAngle + degrees);
}

// Turns a point about a pivot the way the outlines and paths turn.
void CDrawObject::RotatePoint(double& x, double& y, double pivotX, double pivotY, double radians)
{
    // With y growing downwards a positive angle turns anticlockwise on screen: a point 10 to the
    // right of the pivot goes to 10 above it at 90 degrees.
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const double dx = x - pivotX;
    const double dy = y - pivotY;
    x = pivotX + dx * c + dy * s;
    y = pivotY - dx * s + dy * c;
}

void CDrawObject::MoveNode(int index, int dx, int dy)
{
    // Envelope points are laid out over the outer size, unlike the nodes of plain paths and
    // outlines.
    const int ow = Box.m_widthInt + Box.m_border2;
    const int oh = Box.m_heightInt + Box.m_border2;
    // A plain path's nodes are hit and drawn in the inner box: moved in the
    // same box, a dragged node stays under the mouse.
    if (Type == OBJ_POLYNOME && !IsTextPath())
        Path.MoveNode(index, dx, dy, Box.m_widthInt, Box.m_heightInt);
    else if (Type == OBJ_POLYNOME || Type == OBJ_BITMAPC)
        Path.MoveEnvelopePoint(index, dx, dy, ow, oh);
    else
        Outline.MoveNode(index, dx, dy, Box.m_widthInt, Box.m_heightInt);
}

void CDrawObject::MoveOutlineNode(int index)
{
    if (Type != OBJ_POLYNOME)
        Outline.MirrorControl(index);
}

void CDrawObject::ResetOutline()
{
    Outline.MakeRectangle();
}

// Measures the path's true bounds in the outer size; the path is
// renormalised to them.
void CDrawObject::MeasurePathInOuterBox(double& left, double& top, double& width, double& height)
{
    // Starting at zero makes the returned left and top offsets, which callers add to the box
    // position.
    left = 0;
    top = 0;
    width = Box.m_widthInt + Box.m_border2;
    height = Box.m_heightInt + Box.m_border2;
    Path.FitToBounds(left, top, width, height);
}

// Splits the curves of a plain path into more pieces and refits the box to the path's measured
// bounds. Text is left out, and nothing is rendered.
void CDrawObject::IncreasePolyCount()
{
    if (Type != OBJ_POLYNOME || IsTextPath())
        return;
    Path.SplitCurves();
    double l, t, w, h;
    MeasurePathInOuterBox(l, t, w, h);
    // The measured size includes the border, so it comes off twice to get the inner corners: 124
    // with a border of 12 leaves 100.
    const int b = Box.m_border;
    Box.SetCorners(Box.m_left + l, Box.m_top + t, Box.m_left + l + w - 2 * b, Box.m_top + t + h - 2 * b, b);
}

// Reduces the path to its n-th part or figure and moves the box onto it. If the path refuses the
// index, the box is left as it was.
BOOL CDrawObject::KeepPathPiece(int n, bool part)
{
    if (Type != OBJ_POLYNOME)
        return FALSE;
    if (!(part ? Path.KeepPart(n) : Path.KeepFigure(n)))
        return FALSE;
    double l, t, w, h;
    MeasurePathInOuterBox(l, t, w, h);
    const int b = Box.m_border;
    // The offset counts from the outer edge, hence the border taken off: an inner left of 112, a
    // border of 12 and an offset of 40 give 140. The measured size then becomes the inner size.
    const double left = Box.m_left + l - b;
    const double top = Box.m_top + t - b;
    Box.SetCorners(left, top, left + w, top + h, b);
    return TRUE;
}

// Changes path and box without rendering, whereas UncombinePart also resizes the work picture and
// renders.
BOOL CDrawObject::SeparatePart(int n)
{
    return KeepPathPiece(n, false);
}

BOOL CDrawObject::UncombinePart(int n)
{
    if (!KeepPathPiece(n, true))
        return FALSE;
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
    return TRUE;
}

// Resetting the envelope changes the area it covers, so the box is fitted to it before SetSize
// renders the text in its plain form.
void CDrawObject::ResetTextEnvelope()
{
    if (!IsTextPath())
        return;
    Path.ResetEnvelope();
    double left = Box.m_left, top = Box.m_top, width = Box.m_width, height = Box.m_height;
    Path.FitEnvelopeToBounds(left, top, width, height);
    Box.SetCorners(left, top, left + width, top + height, Box.m_border);
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}

// Tells whether a click at the point should fall through the object: 1 outside the outer rectangle
// or where the nearby pixels have no alpha, 0 where the object is hit.
int CDrawObject::IsTransparentAt(POINT point) const
{
    const CRect outer = GetOuterRect();
    if (point.x < outer.left || point.x > outer.right || point.y < outer.top || point.y > outer.bottom)
        return 1;
    // A path without points draws nothing to hit, so its whole rectangle counts.
    if (Type == OBJ_POLYNOME && Path.GetCount() == 0)
        return 0;
    // Text that begins with a space may show no pixels either, and is likewise hit anywhere in its
    // rectangle.
    if (IsTextPath() && !Text.IsEmpty() && Text[0] == L' ')
        return 0;
    // A picture kept at a reduced scale is sampled where the point falls on it.
    long long left = outer.left;
    long long top = outer.top;
    int reduction = 1;
    if (RenderScale == 1 && CKeptPicture::Reduction(Box) > 1) {
        const CKeptPicture::Placement place = CKeptPicture::Place(Box, WorkImage);
        left = place.left;
        top = place.top;
        reduction = place.scale;
    }
    if (point.x < left || point.y < top)
        return 0;
    // At a reduction of 3, a point 30 pixels from the picture's left edge falls on kept column 10.
    const int dx = static_cast<int>((point.x - left) / reduction);
    const int dy = static_cast<int>((point.y - top) / reduction);
    if (WorkImage.IsEmpty() || dx >= WorkImage.m_nWidth || dy >= WorkImage.m_nHeight)
        return 1;
    const int w = WorkImage.m_nWidth;
    const int h = WorkImage.m_nHeight;
    static const int kSamples[13][2] = {{-5, -4}, {-4, -4}, {0, -4}, {4, -4}, {5, -4}, {-5, 0}, {-4, 0},
                                        {0, 0},   {4, 0},   {5, 0},  {-4, 4}, {0, 4},  {4, 4}};
    int sum = 0;
    // Looks up to 5 pixels sideways and 4 up and down, so thin strokes can be hit without pointing
    // exactly at them. Clamping repeats edge pixels, and the row is reversed because the picture
    // is stored bottom row first.
    for (const auto& s : kSamples) {
        const int x = std::clamp(dx + s[0], 0, w - 1);
        const int y = std::clamp(dy + s[1], 0, h - 1);
        sum += WorkImage.GetBits()[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + 3];
    }
    return sum == 0 ? 1 : 0;
}

// ---------------------------------------------------------------- questions

BOOL CDrawObject::HasText() const
{
    return IsTextPath() && !Text.IsEmpty();
}

BOOL CDrawObject::IsNPRFillPaperMode() const
{
    return NPR_Fill_on == 2 || NPR_Fill_on == 3;
}

BOOL CDrawObject::IsNPRPenPaperMode() const
{
    return NPR_Pen_on == 2 || NPR_Pen_on == 3;
}

BOOL CDrawObject::HasColorCorrection() const
{
    return ColorCorrection[0] != 1.0 || ColorCorrection[1] != 1.0 || ColorCorrection[2] != 1.0;
}

// Refreshes the recorded size from the picture, if there is one, before comparing it with the
// outer size. Without a picture the size recorded earlier is compared.
BOOL CDrawObject::SyncBitmapSize()
{
    if (!Image.IsEmpty()) {
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
    }
    return BitmapWidth == Box.m_widthInt + Box.m_border2 && BitmapHeight == Box.m_heightInt + Box.m_border2;
}

// The span of a per-pixel value over the work picture exceeds 19 levels.
template <class Value>
static BOOL SpansLevels(const CDIBSection& picture, Value value)
{
    if (picture.IsEmpty())
        return FALSE;
    // Starting with the extremes reversed lets the first pixel set both of them.
    int low = 255, high = 0;
    const BYTE* p = picture.GetBits();
    const size_t count = static_cast<size_t>(picture.m_nWidth) * picture.m_nHeight;
    for (size_t i = 0; i < count; ++i, p += 4) {
        const int v = value(p);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    return high - low > 19;
}

BOOL CDrawObject::HasAlphaContrast() const
{
    return SpansLevels(WorkImage, [](const BYTE* p) { return static_cast<int>(p[3]); });
}

BOOL CDrawObject::HasBrightnessContrast() const
{
    // The average is inverted, which does not affect the span that is tested.
    return SpansLevels(WorkImage, [](const BYTE* p) { return 255 - (p[0] + p[1] + p[2]) / 3; });
}

// The snapshot fits one place and one size, so moving the object is enough to make it stale, even
// when the picture still has the right size.
BOOL CDrawObject::IsXRaySnapshotStale() const
{
    if (!IsXRay())
        return FALSE;
    const CRect outer = GetOuterRect();
    return LensFlareDirty || Image.IsEmpty() || Image.m_nWidth != outer.Width() || Image.m_nHeight != outer.Height() ||
           LensCache != outer;
}

// Enlarges small text for the effect by 90 / line height: lines of 45 pixels give 2, and lines of
// 90 or more stay at 1. A height of zero also gives 1, avoiding the division.
double CDrawObject::GetTextNPRScale() const
{
    if ((NPRTextOn & 4) == 0 || !IsTextPath())
        return 1;
    const double line = static_cast<double>(Box.m_heightInt) / GetTextLineCount();
    if (line > 0 && 60 / line * 1.5 >= 1)
        return 60 / line * 1.5;
    return 1;
}

// ---------------------------------------------------------------- rectangles

CRect CDrawObject::GetInnerRect() const
{
    return CRect(Box.m_leftInt, Box.m_topInt, Box.m_rightInt, Box.m_bottomInt);
}

// The inset removes a thin rim of the outer rectangle: none for pictures, 4 for open shapes
// whatever the scale, and 2 times the render scale for closed ones.
CRect CDrawObject::GetFillRect() const
{
    CRect rect = GetOuterRect();
    const int inset = Type == OBJ_BITMAPC ? 0 : (IsClosedShape() ? RenderScale * 2 : 4);
    rect.DeflateRect(inset, inset);
    return rect;
}

CRect CDrawObject::GetUpdateRect() const
{
    CRect rect = GetOuterRect();
    rect.InflateRect(3 * RenderScale, 3 * RenderScale);
    return rect;
}

// Encloses the handles a user can drag, which may lie outside the box. The points come from the
// outline, the envelope or the path nodes, depending on the type, and are measured from the outer
// top-left corner.
CRect CDrawObject::GetHandlesRect() const
{
    const int b = Box.m_border;
    const int ow = Box.m_widthInt + 2 * b;
    const int oh = Box.m_heightInt + 2 * b;
    CRect rect;
    if (Type != OBJ_POLYNOME && Type != OBJ_BITMAPC)
        rect = Outline.GetPointBounds(ow, oh);
    else if (IsTextPath() || Type == OBJ_BITMAPC)
        rect = Path.GetEnvelopeRect(ow, oh);
    else
        rect = Path.GetNodesRect(ow, oh);
    // Brings the rectangle from the outer box's own coordinates to those the box is placed in.
    rect.OffsetRect(Box.m_leftInt - b, Box.m_topInt - b);
    const int grow = IsClosedShape() ? 3 : 15;
    rect.InflateRect(grow, grow);
    return rect;
}
