/*
 * Gives an object its shape, box and size from rectangles, mouse points, bitmaps or frame files,
 * and converts outlines to paths. The makers share one order: build the geometry, place the box
 * around it, then call SizeToBox or SetSize, which need the final box. An outline lives in Outline
 * and a path in Path, with Type saying which one counts. Conversions and combinations change the
 * geometry first and then refit the box to it, so that both describe the same place on the canvas.
 */
#include "objects/CDrawObject.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/CAppServices.h"
#include "geometry/FreehandToPath.h"
#include "imaging/CFBFLibrary.h"

// Places the inner box on a rectangle with the outline margin as border;
// with anchor fitting the outline's anchors are measured in the outer size
// and the box follows them.
void CDrawObject::PlaceBox(const CRect& rect, bool fitAnchors)
{
    Box.SetFromRect(rect.left, rect.top, rect.right, rect.bottom, GetOutlineMargin());
    if (!fitAnchors)
        return;
    const int ow = Box.m_widthInt + Box.m_border2;
    const int oh = Box.m_heightInt + Box.m_border2;
    // The outline must already be built here. If an outer size of 100 by 100 yields anchors from
    // (2, 3) to (98, 97), the box moves by (2, 3) and shrinks by 4 and 6.
    const CRect anchors = Outline.FitToAnchors(0, 0, ow, oh);
    Box.Offset(anchors.left, anchors.top);
    Box.Grow(anchors.Width() - ow, anchors.Height() - oh);
}

void CDrawObject::SizeToBox()
{
    SetSize(Box.m_widthInt + Box.m_border2, Box.m_heightInt + Box.m_border2);
}

void CDrawObject::MakeRectangle(const CRect& rect)
{
    Type = OBJ_BEZIER;
    KindName = L"Rectangle";
    Outline.MakeRectangle();
    PlaceBox(rect, true);
    SizeToBox();
}

void CDrawObject::MakeCircle(const CRect& rect)
{
    Type = OBJ_BEZIER;
    KindName = L"Circle";
    Outline.MakeEllipse();
    Path.RemoveAll();
    PlaceBox(rect, true);
    SizeToBox();
}

void CDrawObject::MakeRoundRect(const CRect& rect, int radius)
{
    Type = OBJ_BEZIER;
    KindName = L"Round-Rect";
    Outline.MakeRoundRect(radius / 1024.0, rect.Width(), rect.Height());
    PlaceBox(rect, true);
    SizeToBox();
}

void CDrawObject::MakeStar(const CRect& rect, int points, int depth)
{
    Type = OBJ_BEZIER;
    KindName = L"Star";
    Outline.MakeStar(points, depth);
    PlaceBox(rect, false);
    SizeToBox();
}

// A closed outer shape with the inner shape as a second part of one path;
// the even-odd fill of the path mask leaves the inside empty.
void CDrawObject::MakeRing(const CRect& outer, const CRect& inner, bool ellipse)
{
    Type = OBJ_BEZIER;
    KindName = ellipse ? L"Toroid" : L"Frame";
    if (ellipse)
        Outline.MakeEllipse();
    else
        Outline.MakeRectangle();
    PlaceBox(outer, true);
    Path.RemoveAll();
    // CombineWith accepts only a path as its target, so the outer shape is converted first. Sizing
    // is left to CombineWith, which does it once for the finished ring.
    ConvertBezierToPolynome(FALSE);

    CDrawObject hole;
    hole.Type = OBJ_BEZIER;
    hole.KindName = ellipse ? L"Torus" : L"Frame";
    if (ellipse)
        hole.Outline.MakeEllipse();
    else
        hole.Outline.MakeRectangle();
    hole.PlaceBox(inner, true);
    // The hole is still an outline here; CombineWith converts it and copes with the two different
    // boxes. The temporary object is dropped afterwards.
    CombineWith(&hole, 0);
}

void CDrawObject::MakeFrame(const CRect& outer, const CRect& inner)
{
    MakeRing(outer, inner, false);
}

void CDrawObject::MakeTorus(const CRect& outer, const CRect& inner)
{
    MakeRing(outer, inner, true);
}

BOOL CDrawObject::MakePath(const CBezierItemList* points, int closed)
{
    if (points == nullptr)
        return FALSE;
    // Built in a local outline, so that clicks without usable bounds return FALSE and leave the
    // object as it was.
    CBezier outline;
    const CRect bounds = outline.SetFromClicks(points, closed);
    if (bounds.IsRectNull())
        return FALSE;
    Outline.Copy(outline);
    Type = OBJ_BEZIER;
    KindName = L"Path";
    PlaceBox(bounds, false);
    SizeToBox();
    return TRUE;
}

BOOL CDrawObject::MakeFreePath(const CBezierItemList* points, int closed, int smooth)
{
    if (points == nullptr)
        return FALSE;
    CRect bounds;
    // Both branches work on a local copy and touch the object only after the bounds are known to
    // be usable.
    if (smooth) {
        CPolynome path;
        path.Copy(Path);
        path.RemoveAll();
        FreehandToPath(path, bounds, points, closed);
        if (bounds.IsRectNull())
            return FALSE;
        Path.Copy(path);
        Type = OBJ_POLYNOME;
    } else {
        CBezier outline;
        bounds = outline.SetFromFreehand(points, closed);
        if (bounds.IsRectNull())
            return FALSE;
        Outline.Copy(outline);
        Type = OBJ_BEZIER;
    }
    KindName = L"Free Path";
    PlaceBox(bounds, false);
    SizeToBox();
    return TRUE;
}

BOOL CDrawObject::MakeArrow(POINT tip, POINT second, POINT third)
{
    // Unlike the other point makers this writes straight into Path, so Path and Type have already
    // changed when a flat arrow returns FALSE.
    const CRect bounds = Path.MakeArrow(tip, second, third);
    Type = OBJ_POLYNOME;
    if (bounds.Width() == 0 || bounds.Height() == 0)
        return FALSE;
    OpenLineSize = 4;
    PlaceBox(bounds, false);
    SizeToBox();
    return TRUE;
}

// The bitmap object's box: outer top-left at (x, y), no border.
void CDrawObject::PlaceBitmap(int x, int y, int width, int height)
{
    Type = OBJ_BITMAPC;
    Path.ResetEnvelope();
    Outline.MakeRectangle();
    Box.SetOuter(x, y, width, height, 0);
    BevelType = NOBEVEL;
    BitmapAngle = 0;
    SetSize(width, height);
}

BOOL CDrawObject::InitAsBitmap(POINT at)
{
    if (!Image.IsEmpty()) {
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
    }
    if (BitmapWidth <= 0 || BitmapHeight <= 0)
        return FALSE;
    PlaceBitmap(at.x, at.y, BitmapWidth, BitmapHeight);
    return TRUE;
}

BOOL CDrawObject::InitAsBitmapInBox(POINT at, int width, int height)
{
    if (!Image.IsEmpty()) {
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
    }
    // Keeps the division below from having a zero divisor. A zero height gives ratio 0 and ends in
    // the FALSE return.
    if (BitmapWidth == 0)
        BitmapWidth = 1;
    const double ratio = static_cast<double>(BitmapHeight) / BitmapWidth;
    int w = width;
    // Fits the width first and falls back to the height. A 400 by 300 bitmap in a 200 by 100 box
    // would be 150 high, so it becomes 133 by 100. Small bitmaps are enlarged to the box.
    int h = static_cast<int>(width * ratio);
    if (height < h) {
        w = ratio > 0 ? static_cast<int>(height / ratio) : width;
        h = height;
    }
    if (w <= 0 || h <= 0)
        return FALSE;
    PlaceBitmap(at.x, at.y, w, h);
    return TRUE;
}

// The frame-by-frame object's shape: a rectangle turned into a path.
void CDrawObject::BuildFrameRectangle(const CRect& rect, const CString& name)
{
    Type = OBJ_BEZIER;
    KindName = name;
    Outline.MakeRectangle();
    PlaceBox(rect, true);
    Path.RemoveAll();
    // Passing FALSE puts off the sizing until the fill and pen switches below are set.
    ConvertBezierToPolynome(FALSE);
    NPR_Fill_on = 0;
    NPR_Pen_on = 0;
    SizeToBox();
}

BOOL CDrawObject::InitAsFrameAnimation(const CRect& area, const CString& path, const CString& name, BOOL fit)
{
    CRect rect(area);
    CString file(path);
    // Without a library, or with id 0, the object still becomes a plain rectangle and TRUE is
    // returned. AddFile gets a copy, so sTextureName keeps the path as it was passed in.
    const int id = CAppServices::m_pFBFLibrary != nullptr ? CAppServices::m_pFBFLibrary->AddFile(file) : 0;
    if (rect.Width() < 10)
        rect.right = rect.left + 100;
    if (rect.Height() < 10)
        rect.bottom = rect.top + 100;
    if (id != 0) {
        FBF_ID = id;
        FBF_stretchy = 1;
        FBFLoop = 1;
        FBFReverse = 0;
        FBFSpeed = 1.0;
        FBFPremultiplied = 0;
        sTextureName = path;
        int w = 0, h = 0, frames = 0, rate = 0;
        if (CAppServices::m_pFBFLibrary->GetInfo(id, w, h, frames, rate)) {
            if (fit && w > 0 && h > 0) {
                const double aspect = static_cast<double>(w) / h;
                // The top-left corner stays put. A frame of 800 by 400 in an area of 300 by 100
                // goes to 300 by 150 and then to 200 by 100.
                int sw = w, sh = h;
                // The frame is only ever shrunk to fit, never enlarged.
                if (sw > rect.Width()) {
                    sw = rect.Width();
                    sh = static_cast<int>(sw / aspect);
                }
                if (sh > rect.Height()) {
                    sh = rect.Height();
                    sw = static_cast<int>(sh * aspect);
                }
                rect.right = rect.left + sw;
                rect.bottom = rect.top + sh;
            } else if (!fit) {
                rect.right = rect.left + w;
                rect.bottom = rect.top + h;
            }
        }
    }
    BuildFrameRectangle(rect, name);
    return TRUE;
}

void CDrawObject::ResetFrameAnimationBox()
{
    if (FBF_ID == 0 || CAppServices::m_pFBFLibrary == nullptr)
        return;
    int w = 0, h = 0, frames = 0, rate = 0;
    if (!CAppServices::m_pFBFLibrary->GetInfo(FBF_ID, w, h, frames, rate))
        return;
    // The rectangle starts at (0, 0) with the frame's own size, so the former position is not
    // kept.
    BuildFrameRectangle(CRect(0, 0, w, h), KindName);
}

void CDrawObject::ResetBitmapTransform()
{
    if (Type != OBJ_BITMAPC)
        return;
    BitmapAngle = 0;
    Path.ResetEnvelope();
    Path.m_hasEnvelope = 0;
    if (!Image.IsEmpty()) {
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
    }
    // The picture is at least 1 by 1 even when no bitmap size is known.
    WorkImage.Create(std::max(BitmapWidth, 1), std::max(BitmapHeight, 1));
    Box.SetCorners(Box.m_left, Box.m_top, Box.m_left + BitmapWidth, Box.m_top + BitmapHeight, Box.m_border);
    ResetPerspective();
    Render(0, nullptr, 0);
}

void CDrawObject::ResetPerspective()
{
    static const float kUnit[8] = {0, 1, 0, 1, 0, 0, 1, 1};
    std::copy(kUnit, kUnit + 8, TransformCorners);
}

// ---------------------------------------------------------------- path conversions

void CDrawObject::RefitBoxToPath()
{
    double l, t, w, h;
    MeasurePathInOuterBox(l, t, w, h);
    const int b = Box.m_border;
    // The measured offset and size refer to the outer box, while SetCorners takes the inner one.
    // With left 100, border 5, offset 3 and width 60 the new inner box runs from 103 to 153.
    Box.SetCorners(Box.m_left + l, Box.m_top + t, Box.m_left + l + w - 2 * b, Box.m_top + t + h - 2 * b, b);
}

void CDrawObject::ConvertBezierToPolynome(BOOL render)
{
    if (Type != OBJ_BEZIER)
        return;
    const bool open = !Outline.m_closed;
    const int count = Outline.GetCount();
    const int b = Box.m_border;
    // The extra element keeps the buffer from being empty when the outline has no points.
    std::vector<POINT> points(static_cast<size_t>(count) + 1);
    Outline.GetDevicePoints(points.data(), b, b, Box.m_widthInt, Box.m_heightInt);
    Type = OBJ_POLYNOME;
    SubType = OBJ_PLAIN;
    Path.RemoveAll();
    Path.SetFromBezierPoints(points.data(), count, b, b, Box.m_widthInt, Box.m_heightInt);
    // The stroke width must be taken over before Outline is emptied, just as the open state was
    // read at the start.
    Path.SetStrokeWidth(Outline.m_strokeWidth);
    Outline.RemoveAll();
    PathProgress = 1000;
    if (open) {
        Path.SetStrokeOnly();
        // An open line has no area to fill, so it becomes stroke only. The border is set before
        // RefitBoxToPath, which subtracts it.
        SetBorderKeepingBox(GetOutlineMargin());
    }
    RefitBoxToPath();
    if (render)
        SizeToBox();
}

void CDrawObject::DetachText(BOOL resize)
{
    if (!IsTextPath())
        return;
    SubType = OBJ_PLAIN;
    Text.Empty();
    PathProgress = 1000;
    // The envelope is worked into the path's points before it is reset; the other way round the
    // bent shape would be lost.
    if (Path.m_hasEnvelope) {
        Path.ApplyEnvelope();
        Path.ResetEnvelope();
        Path.m_hasEnvelope = 0;
    }
    RefitBoxToPath();
    if (resize)
        SizeToBox();
}

void CDrawObject::CombineWith(CDrawObject* other, int mode)
{
    // An outline is not converted here on the receiving side: the caller has to run
    // ConvertBezierToPolynome first, as MakeRing does.
    if (other == nullptr || Type != OBJ_POLYNOME || IsTextPath())
        return;
    // The other object is changed for good: its text is detached and its outline becomes a path.
    // Both steps refit its box, so its rectangle is read only after them.
    if (other->IsTextPath())
        other->DetachText(FALSE);
    if (other->Type == OBJ_BEZIER)
        other->ConvertBezierToPolynome(FALSE);
    PathProgress = 1000;
    const CRect own = GetOuterRect();
    const CRect theirs = other->GetOuterRect();
    Path.AppendPart(own.left, own.top, own.Width(), own.Height(), other->Path, theirs.left, theirs.top, theirs.Width(),
                    theirs.Height(), mode, other->Path.m_strokeOnly);
    OpenLineSize = std::max(OpenLineSize, other->OpenLineSize);
    RefitBoxToPath();
    SizeToBox();
}
