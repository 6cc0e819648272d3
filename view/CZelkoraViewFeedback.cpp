// Outlines shown while the mouse drags, when a live redraw would be too
// slow. Every figure inverts what lies under it (R2_NOTXORPEN) inside a
// saved DC state, so drawing it a second time restores the picture.
#include "view/CZelkoraView.h"

#include <algorithm>
#include <cmath>

#include "document/CZelkoraDoc.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"

namespace {

// COLORREF keeps red in its low byte, so the hex notes read blue, green, red: RGB(0x00, 0x80,
// 0xFF) is 0xFF8000.
const COLORREF kAzure = RGB(0x00, 0x80, 0xFF); // 0xFF8000
const COLORREF kGrey = RGB(0xA0, 0xA0, 0xA0);
const COLORREF kNavy = RGB(0x00, 0x00, 0x80); // 0x800000
const COLORREF kMaroon = RGB(0x80, 0x00, 0x00); // 0x000080
// Below this the last draw was fast enough to redraw live instead.
const double kOutlineDrawTime = 100.0;
const double kWingLength = 12.0;
// In radians, about 14 degrees to either side of the shaft.
const double kWingAngle = 0.25;

void Line(HDC dc, POINT a, POINT b)
{
    ::MoveToEx(dc, a.x, a.y, nullptr);
    ::LineTo(dc, b.x, b.y);
}

// Rectangle leaves out its right and bottom edges, so half = 3 spans p - 3 to p + 2 when a unit is
// one pixel. It also fills with the current brush; callers hold an OverlayPen, whose null brush
// keeps the inside untouched.
void Square(HDC dc, POINT p, int half)
{
    ::Rectangle(dc, p.x - half, p.y - half, p.x + half, p.y + half);
}

void Circle(HDC dc, POINT p, int radius)
{
    ::Ellipse(dc, p.x - radius, p.y - radius, p.x + radius, p.y + radius);
}

POINT Offset(POINT p, double dx, double dy)
{
    // The casts cut toward zero rather than round: 111.6 becomes 111.
    return POINT{static_cast<LONG>(p.x + dx), static_cast<LONG>(p.y + dy)};
}

// The clicked points of the path being drawn, in canvas units.
std::vector<POINT> ClickedPoints(const CTypedPtrList<CObList, CBezierItem*>& list)
{
    std::vector<POINT> points;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const CBezierItem* item = list.GetNext(pos);
        points.push_back(POINT{static_cast<LONG>(item->m_x), static_cast<LONG>(item->m_y)});
    }
    return points;
}

bool HasNodes(const CDrawObject& object)
{
    return object.IsBezier() || (object.IsPolynome() && !object.IsTextPath());
}

// The object's outline, turned by angle degrees about the pivot (its box
// centre without one); the first point of the curve drawn.
POINT DrawObjectOutline(CDC* dc, CDrawObject& object, int angle, const double* pivotX, const double* pivotY)
{
    // Dividing by 2.0 keeps the half unit of an odd size: left 10 and width 5 give a centre of
    // 12.5.
    const C2DBox& box = object.Box;
    const double px = pivotX != nullptr ? *pivotX : box.m_leftInt + box.m_widthInt / 2.0;
    const double py = pivotY != nullptr ? *pivotY : box.m_topInt + box.m_heightInt / 2.0;
    // This branch does not go through Outline, so the returned point is a fixed value and not a
    // place on the curve.
    if (object.IsPolynome()) {
        object.DrawPolynome(dc, angle, &px, &py, 1);
        return POINT{-1000, -1000};
    }
    // Other kinds get the outline of their box; a Bezier object keeps its own.
    if (!object.IsBezier())
        object.ResetOutline();
    return object.Outline.Draw(dc->m_hDC, box.m_leftInt, box.m_topInt, box.m_widthInt, box.m_heightInt, angle, px, py,
                               1);
}

} // namespace

// SaveDC records the state before the pen, brush and raster mode change, so the destructor can
// undo them all at once. Width 0 gives a one-pixel pen at any zoom. Under R2_NOTXORPEN a black pen
// turns a colour byte 0xF0 into 0x0F, and a second pass turns it back into 0xF0.
CZelkoraView::OverlayPen::OverlayPen(HDC dc, int style, COLORREF colour, Raster raster)
    : m_dc(dc), m_pen(::CreatePen(style, 0, colour)), m_state(::SaveDC(dc))
{
    if (raster == invert)
        ::SetROP2(dc, R2_NOTXORPEN);
    ::SelectObject(dc, m_pen);
    ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
}

// RestoreDC comes first because it deselects the pen; GDI does not delete a pen that is still
// selected into a DC.
CZelkoraView::OverlayPen::~OverlayPen()
{
    ::RestoreDC(m_dc, m_state);
    ::DeleteObject(m_pen);
}

// To erase the band, call again with the same rectangle; a changed one would leave the old band
// and add another.
void CZelkoraView::DrawRubberBand(CDC* dc, const RECT& rect)
{
    if (dc == nullptr)
        return;
    OverlayPen figure(dc->m_hDC, PS_DOT, RGB(0, 0, 0));
    ::Rectangle(dc->m_hDC, rect.left, rect.top, rect.right, rect.bottom);
}

void CZelkoraView::DrawHoverOutline(CDC* dc, CDrawObject* object)
{
    if (dc == nullptr || object == nullptr)
        return;
    const HDC h = dc->m_hDC;
    OverlayPen figure(h, PS_SOLID, kGrey);
    const CRect repaint = object->GetUpdateRect();
    ::Rectangle(h, repaint.left, repaint.top, repaint.right, repaint.bottom);
    // An object without nodes shows just its update rectangle. Leaving early is fine, as the
    // OverlayPen destructor restores the DC on each return.
    if (!HasNodes(*object))
        return;
    if (object->IsBezier())
        object->DrawBezier(dc, 0, nullptr, nullptr, 1);
    Circle(h, object->GetNodePoint(0), 3);
}

// Draws the hover figure on a client DC of its own, in pixels. Positions are first converted with
// the view's mapping, and only then is the DC switched to MM_TEXT; in the other order LPtoDP would
// return the canvas numbers unchanged. The circle therefore has a radius of 3 pixels, while
// DrawHoverOutline uses 3 logical units.
void CZelkoraView::DrawHoverOutlineDevice(CDrawObject* object)
{
    if (object == nullptr || m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    const HDC h = dc.m_hDC;
    RECT repaint = object->GetUpdateRect();
    POINT first = object->GetNodePoint(0);
    ::LPtoDP(h, reinterpret_cast<POINT*>(&repaint), 2);
    ::LPtoDP(h, &first, 1);
    // The curve is converted by a copy of the mapping; this DC draws in pixels.
    CDC mapping;
    mapping.CreateCompatibleDC(&dc);
    OnPrepareDC(&mapping);
    // Created before the mapping is reset, so its saved state includes the view's mapping. Being
    // declared last, it is destroyed first, while the DC still exists.
    OverlayPen figure(h, PS_SOLID, kGrey);
    ::SetMapMode(h, MM_TEXT);
    ::SetViewportOrgEx(h, 0, 0, nullptr);
    ::SetWindowOrgEx(h, 0, 0, nullptr);
    ::Rectangle(h, repaint.left, repaint.top, repaint.right, repaint.bottom);
    if (!HasNodes(*object))
        return;
    if (object->IsBezier())
        object->DrawBezierRotated(&dc, 0, 0, 0, &mapping);
    Circle(h, first, 3);
}

void CZelkoraView::DrawPathOutline(CDC* dc, CDrawObject* object)
{
    if (dc == nullptr || object == nullptr)
        return;
    // Drawn before the OverlayPen exists, so the outline does not use that pen; only the square on
    // the first node does.
    DrawObjectOutline(dc, *object, 0, nullptr, nullptr);
    if (!HasNodes(*object))
        return;
    OverlayPen figure(dc->m_hDC, PS_SOLID, RGB(0, 0, 0));
    Square(dc->m_hDC, object->GetNodePoint(0), 3);
}

void CZelkoraView::DrawMultiDragOutline(CDC* dc, int x, int y)
{
    // A draw time under kOutlineDrawTime means no outline at all, so the calls that draw and erase
    // must see the same m_drawTime.
    if (dc == nullptr || m_multiSelection.IsEmpty() || m_drawTime < kOutlineDrawTime)
        return;
    const HDC h = dc->m_hDC;
    const CRect u = GetMultiSelectionRect();
    // The shift puts the top left corner of the whole selection at (x, y). With u.left at 40 and x
    // at 100, each rectangle moves 60 to the right, so the spacing between objects is kept.
    const int dx = x - u.left, dy = y - u.top;
    OverlayPen figure(h, PS_SOLID, kAzure);
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        CRect outer = m_multiSelection.GetNext(pos)->GetOuterRect();
        outer.OffsetRect(dx, dy);
        // Members of a group shrink to small squares on their centres, and one frame around the
        // whole selection, drawn after the loop, stands for their extent.
        if (m_selectionGroup != nullptr) {
            const CPoint centre = outer.CenterPoint();
            ::Rectangle(h, centre.x - 2, centre.y - 2, centre.x + 2, centre.y + 2);
        } else {
            ::Rectangle(h, outer.left, outer.top, outer.right, outer.bottom);
        }
    }
    if (m_selectionGroup != nullptr) {
        CRect frame = u;
        frame.OffsetRect(dx, dy);
        frame.DeflateRect(2, 2);
        ::Rectangle(h, frame.left, frame.top, frame.right, frame.bottom);
    }
}

// Draws one object turned by angle about (cx, cy). The handle bounds slot is emptied before the
// null checks, so even a call without an object clears it. The marker goes on the centre of the
// object's inner rectangle, not on the pivot.
void CZelkoraView::DrawRotatedOutline(CDC* dc, CDrawObject* object, int angle, double cx, double cy, bool marker)
{
    ::SetRectEmpty(&m_handleRects[slotHandleBounds]);
    if (dc == nullptr || object == nullptr)
        return;
    const HDC h = dc->m_hDC;
    const POINT first = DrawObjectOutline(dc, *object, angle, &cx, &cy);
    OverlayPen figure(h, PS_SOLID, kAzure);
    if (marker) {
        const CPoint centre = object->GetInnerRect().CenterPoint();
        Circle(h, centre, 1);
        Circle(h, centre, 7);
    }
    // The first point means something only if the Bezier outline holds points, hence the count
    // test.
    if (object->IsBezier() && object->Outline.GetCount() > 0)
        Square(h, first, 3);
}

void CZelkoraView::DrawMultiRotateOutline(CDC* dc, int angle)
{
    if (dc == nullptr)
        return;
    // Adding 0.5 before floor rounds to the nearest unit on both sides of zero: 12.5 gives 13 and
    // -2.7 gives -3.
    const POINT centre{static_cast<LONG>(std::floor(m_rotateCentre[0] + 0.5)),
                       static_cast<LONG>(std::floor(m_rotateCentre[1] + 0.5))};
    {
        // The marker is drawn once for the whole selection, which is why the calls below pass
        // false. The block ends the pen's life, so the DC is restored before the objects are
        // drawn.
        OverlayPen figure(dc->m_hDC, PS_SOLID, kAzure);
        Circle(dc->m_hDC, centre, 1);
        Circle(dc->m_hDC, centre, 7);
    }
    // Each object turns about the same shared centre, so the selection rotates as one figure.
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
        DrawRotatedOutline(dc, m_multiSelection.GetNext(pos), angle, m_rotateCentre[0], m_rotateCentre[1], false);
}

// Builds the PolyBezier points from records stored as handle in, anchor, handle out for each
// click. The leading handle is dropped, as a curve starts on its first anchor. With dragging set,
// the mouse is appended as last handle and end point: 3 records become 5, and 4 are returned, one
// segment. Otherwise the mouse replaces the last handle out and the final record is left off: 6
// records also return 4.
std::vector<POINT> CZelkoraView::BezierInProgressPoints(const std::vector<POINT>& points, POINT mouse, bool dragging)
{
    int n = static_cast<int>(points.size());
    std::vector<POINT> p(points.size() + 3, POINT{0, 0});
    std::copy(points.begin(), points.end(), p.begin());
    // Each click adds three records; fewer is only clamped, never read outside.
    auto at = [n](int i) { return std::clamp(i, 0, std::max(n - 1, 0)); };
    const POINT a = p[at(n - 2)];
    if (dragging) {
        p[n] = mouse;
        p[n + 1] = mouse;
        n += 2;
    } else {
        p[at(n - 1)] = mouse;
        // The incoming handle mirrors the mouse through the anchor, which keeps the curve smooth
        // there. Anchor (50, 50) and mouse (60, 40) give (40, 60).
        p[at(n - 3)] = POINT{2 * a.x - mouse.x, 2 * a.y - mouse.y};
        n -= 1;
    }
    if (n <= 1)
        return {};
    return std::vector<POINT>(p.begin() + 1, p.begin() + n);
}

void CZelkoraView::DrawBezierInProgress(CDC* dc, POINT mouse, bool dragging)
{
    if (dc == nullptr || m_pointList.IsEmpty())
        return;
    const HDC h = dc->m_hDC;
    const std::vector<POINT> points = ClickedPoints(m_pointList);
    const int n = static_cast<int>(points.size());
    auto at = [&points, n](int i) { return points[std::clamp(i, 0, n - 1)]; };
    // In record order, a is the last anchor, b the first anchor, c the last handle out and before
    // the last handle in. The list is not empty here, so the clamp range is valid.
    const POINT a = at(n - 2), b = at(1), c = at(n - 1), before = at(n - 3);
    {
        OverlayPen maroon(h, PS_SOLID, kMaroon);
        // With 3 records the first anchor is also the last one. Drawing the same square twice
        // would invert it back to nothing, so the first is skipped.
        if (n - 1 != 2)
            Square(h, b, 2);
        if (dragging)
            Square(h, a, 2);
        else
            Circle(h, a, 2);
    }
    {
        OverlayPen navy(h, PS_SOLID, kNavy);
        // Must match the mirror formula in BezierInProgressPoints, or the handle shown would part
        // from the curve.
        const POINT mirrored{2 * a.x - mouse.x, 2 * a.y - mouse.y};
        const POINT handleIn = dragging ? before : mirrored;
        const POINT handleOut = dragging ? c : mouse;
        Square(h, handleIn, 2);
        Square(h, handleOut, 2);
        ::MoveToEx(h, handleIn.x, handleIn.y, nullptr);
        ::LineTo(h, a.x, a.y);
        ::LineTo(h, handleOut.x, handleOut.y);
        const std::vector<POINT> curve = BezierInProgressPoints(points, mouse, dragging);
        if (!curve.empty())
            ::PolyBezier(h, curve.data(), static_cast<DWORD>(curve.size()));
    }
}

void CZelkoraView::DrawPolylineInProgress(CDC* dc)
{
    if (dc == nullptr || m_pointList.IsEmpty())
        return;
    const HDC h = dc->m_hDC;
    const std::vector<POINT> points = ClickedPoints(m_pointList);
    OverlayPen figure(h, PS_SOLID, kNavy);
    // Marks the start, which is all that shows after a single click, since Polyline needs two
    // points.
    Square(h, points.front(), 2);
    ::Polyline(h, points.data(), static_cast<int>(points.size()));
}

void CZelkoraView::DrawArrowLineInProgress(CDC* dc, POINT mouse)
{
    if (dc == nullptr || m_clickCount <= 0)
        return;
    const HDC h = dc->m_hDC;
    const POINT s = m_clickPoints[0];
    OverlayPen figure(h, PS_SOLID, kAzure);
    if (m_clickCount == 1) {
        // Sine gives x and cosine gives y here, so the quarter turn makes phi point from s to the
        // mouse. For s (100, 100) and mouse (200, 100), phi is pi/2 and the wings end at (111, 97)
        // and (112, 102), opening toward the mouse.
        const double phi = std::atan2(static_cast<double>(s.y - mouse.y), static_cast<double>(mouse.x - s.x)) +
                           3.14159265358979323846 / 2;
        const double w1x = s.x + std::sin(phi + kWingAngle) * kWingLength;
        const double w1y = s.y + std::cos(phi + kWingAngle) * kWingLength;
        // The second wing mirrors the first through the point 12 units along the line.
        const double qx = s.x + std::sin(phi) * kWingLength;
        const double qy = s.y + std::cos(phi) * kWingLength;
        const POINT wing1{static_cast<LONG>(w1x), static_cast<LONG>(w1y)};
        const POINT wing2{static_cast<LONG>(2 * qx - w1x), static_cast<LONG>(2 * qy - w1y)};
        ::MoveToEx(h, wing1.x, wing1.y, nullptr);
        ::LineTo(h, s.x, s.y);
        ::LineTo(h, wing2.x, wing2.y);
        Line(h, s, mouse);
    } else {
        ::MoveToEx(h, s.x, s.y, nullptr);
        ::LineTo(h, m_clickPoints[1].x, m_clickPoints[1].y);
        ::LineTo(h, mouse.x, mouse.y);
    }
}

void CZelkoraView::DrawArrowHead(CDC* dc, POINT mouse)
{
    if (dc == nullptr || m_clickCount != 1)
        return;
    const HDC h = dc->m_hDC;
    const POINT s = m_clickPoints[0];
    // The signs are swapped against DrawArrowLineInProgress, so phi points from the mouse back to
    // s. For s (100, 100) and mouse (200, 100) the wings end at (188, 102) and (188, 97), with the
    // tip on the mouse.
    const double phi =
        std::atan2(static_cast<double>(mouse.y - s.y), static_cast<double>(s.x - mouse.x)) + 3.14159265358979323846 / 2;
    {
        OverlayPen figure(h, PS_SOLID, kAzure);
        const POINT wing1 =
            Offset(mouse, std::sin(phi + kWingAngle) * kWingLength, std::cos(phi + kWingAngle) * kWingLength);
        const POINT wing2 =
            Offset(mouse, std::sin(phi - kWingAngle) * kWingLength, std::cos(phi - kWingAngle) * kWingLength);
        ::MoveToEx(h, wing1.x, wing1.y, nullptr);
        ::LineTo(h, mouse.x, mouse.y);
        ::LineTo(h, wing2.x, wing2.y);
    }
    OverlayPen shaft(h, PS_DOT, kAzure);
    Line(h, mouse, s);
}

// Inverts one guideline across the client area. A second call erases it only while the guide's
// stored position is unchanged, so erase before moving the guide.
void CZelkoraView::DrawGuideHighlight(int index, bool vertical)
{
    const CZelkoraDoc* document = GetDocument();
    if (document == nullptr || m_hWnd == nullptr || index < 0)
        return;
    const CArray<int, int>& guides = vertical ? document->VerticalGuides : document->HorizontalGuides;
    if (index >= guides.GetSize())
        return;
    const int position = guides[index];
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CRect visible;
    GetClientRect(&visible);
    ::DPtoLP(dc.m_hDC, reinterpret_cast<POINT*>(&visible), 2);
    const HDC h = dc.m_hDC;
    // The pen belongs to the view and outlives this call, so the state is saved by hand;
    // OverlayPen would create and delete a pen of its own.
    const int state = ::SaveDC(h);
    ::SetROP2(h, R2_NOTXORPEN);
    ::SelectObject(h, m_altGuidePen.GetSafeHandle());
    ::SelectObject(h, ::GetStockObject(NULL_BRUSH));
    if (vertical)
        Line(h, POINT{position, visible.top}, POINT{position, visible.bottom});
    else
        Line(h, POINT{visible.left, position}, POINT{visible.right, position});
    ::RestoreDC(h, state);
}
