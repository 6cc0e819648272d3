/*
 * Draws the path on a device context and, for editing, its nodes and control handles. Draw maps
 * the items into the box, warps them, rotates them and then traces lines and curves. DrawNodes
 * maps without warp or rotation, strokes that outline and passes the same points to
 * DrawNodeHandles. Node marks, and the outline in XOR mode, use a pen mode that undoes itself, so
 * repeating a call with the same arguments removes what it drew.
 */
#include "geometry/CPolynome.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/PathMath.h"

namespace {

void Square(HDC dc, const POINT& p, int half)
{
    // Rectangle leaves out the right and bottom edges, so a half size of 3 covers x - 3 to x + 2,
    // six pixels.
    Rectangle(dc, p.x - half, p.y - half, p.x + half, p.y + half);
}

void Line(HDC dc, const POINT& from, const POINT& to)
{
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

} // namespace

void CPolynome::Draw(HDC dc, int left, int top, int width, int height, int degrees, double pivotX, double pivotY,
                     int xorMode) const
{
    const int count = GetCount();
    if (count == 0 || dc == nullptr)
        return;
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    std::vector<POINT> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const CPolynomeItem* item = GetItem(i);
        points[static_cast<size_t>(i)].x = TruncInt(w * item->m_x / 1000.0 + left);
        points[static_cast<size_t>(i)].y = TruncInt(h * item->m_y / 1000.0 + top);
    }

    const int saved = SaveDC(dc);
    HPEN pen = nullptr;
    HGDIOBJ oldPen = nullptr;
    if (xorMode) {
        SetROP2(dc, R2_NOTXORPEN);
        oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    } else {
        pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 128));
        oldPen = SelectObject(dc, pen);
    }

    // The envelope is defined in the upright box, so the warp has to come before the rotation.
    if (m_hasEnvelope)
        WarpPoints(points.data(), count, left, top, TruncInt(w), TruncInt(h));
    // Positive angles turn counter-clockwise on a screen with y pointing down: at 90 degrees about
    // (100, 100) the point (110, 100) goes to (100, 90).
    if (degrees != 0) {
        const double a = degrees * kPi / 180.0;
        const double c = std::cos(a);
        const double s = std::sin(a);
        for (POINT& p : points) {
            const double x = p.x;
            const double y = p.y;
            p.x = TruncInt(x * c + y * s + pivotX - pivotX * c - pivotY * s);
            p.y = TruncInt(y * c - x * s + pivotY + pivotX * s - pivotY * c);
        }
    }

    for (int i = 0; i < count; ++i) {
        switch (GetItem(i)->m_type) {
        case 2:
        case 3:
            LineTo(dc, points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y);
            break;
        case 4:
        case 5:
            // PolyBezierTo takes its start from the current position and needs three more points,
            // so a curve cut short at the end of the array is not drawn.
            if (i + 2 < count)
                PolyBezierTo(dc, points.data() + i, 3);
            i += 2;
            break;
        case 6:
            MoveToEx(dc, points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y, nullptr);
            break;
        default:
            break;
        }
    }

    // A pen must not be deleted while it is selected, so the old one goes back in first. The stock
    // pen of the XOR branch is never deleted.
    SelectObject(dc, oldPen);
    if (pen != nullptr)
        DeleteObject(pen);
    RestoreDC(dc, saved);
}

void CPolynome::DrawNodes(HDC dc, int left, int top, int width, int height, int selected, int selectedOnly) const
{
    const int count = GetCount();
    if (dc == nullptr)
        return;
    std::vector<POINT> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const CPolynomeItem* item = GetItem(i);
        points[static_cast<size_t>(i)].x = left + TruncInt(width * item->m_x / 1000.0);
        points[static_cast<size_t>(i)].y = top + TruncInt(height * item->m_y / 1000.0);
        types[static_cast<size_t>(i)] = item->m_type;
    }
    const int saved = SaveDC(dc);
    SetROP2(dc, R2_NOTXORPEN);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    StrokeOutline(dc, points.data(), types.data(), count, 1000);
    RestoreDC(dc, saved);
    DrawNodeHandles(dc, points.data(), types.data(), count, selected, selectedOnly);
}

void CPolynome::DrawNodeHandles(HDC dc, const POINT* points, const BYTE* types, int count, int selected,
                                int selectedOnly) const
{
    if (dc == nullptr || points == nullptr || types == nullptr || count <= 0)
        return;
    const int saved = SaveDC(dc);
    SetROP2(dc, R2_NOTXORPEN);
    // Hollow marks, so the path under them stays visible.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN blue = CreatePen(PS_SOLID, 0, RGB(0, 128, 255));
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));

    // The selected item gets an extra, larger black square around its normal mark.
    if (selected >= 0 && selected < count) {
        SelectObject(dc, GetStockObject(BLACK_PEN));
        Square(dc, points[selected], 4);
    }
    // Item 0 is the start point and item 1 may be the first handle of the opening curve. Either
    // one counts as selecting the start.
    const bool startSelected = selected == 0 || selected == 1;
    for (int i = 0; i < count; ++i) {
        const BYTE type = types[i];
        if (type == 2 || type == 3) {
            SelectObject(dc, red);
            Square(dc, points[i], 3);
        } else if (type == 6) {
            SelectObject(dc, blue);
            Ellipse(dc, points[i].x - 3, points[i].y - 3, points[i].x + 3, points[i].y + 3);
        } else if (type == 4 || type == 5) {
            // Both further points of the curve are needed below, so an incomplete curve ends the
            // marking.
            if (i + 2 >= count)
                break;
            if (!selectedOnly) {
                SelectObject(dc, red);
                Square(dc, points[i], 3);
                Square(dc, points[i + 1], 3);
                if (i > 0)
                    Line(dc, points[i - 1], points[i]);
                SelectObject(dc, blue);
                Square(dc, points[i + 2], 3);
                Line(dc, points[i + 1], points[i + 2]);
            } else {
                SelectObject(dc, blue);
                Square(dc, points[i + 2], 3);
                // A curve end is shown with the handles on both sides when it or one of them is
                // selected. With curves at items 1 and 4, selecting 2, 3 or 4 shows node 3, its
                // incoming handle 2 and its outgoing handle 4.
                if (selected >= i + 1 && selected <= i + 3) {
                    Line(dc, points[i + 1], points[i + 2]);
                    if (i + 3 < count)
                        Line(dc, points[i + 2], points[i + 3]);
                    SelectObject(dc, red);
                    Square(dc, points[i + 1], 3);
                    if (i + 3 < count)
                        Square(dc, points[i + 3], 3);
                }
                // The start point is no curve's end, so the test above misses its outgoing handle,
                // which is drawn here.
                if (startSelected && i == 1) {
                    SelectObject(dc, blue);
                    Line(dc, points[0], points[1]);
                    SelectObject(dc, red);
                    Square(dc, points[1], 3);
                }
                // Selecting the start also shows the incoming handle of the last curve, as the end
                // of a closed path lies on its start. With 7 items this is the curve at item 4,
                // whose end is item 6.
                if (startSelected && i + 2 == count - 1) {
                    SelectObject(dc, blue);
                    Line(dc, points[i + 1], points[i + 2]);
                    SelectObject(dc, red);
                    Square(dc, points[i + 1], 3);
                }
            }
            i += 2;
        }
    }

    // Restoring first takes the coloured pens out of the context, so that they can be deleted.
    RestoreDC(dc, saved);
    DeleteObject(blue);
    DeleteObject(red);
}
