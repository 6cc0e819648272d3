/*
 * Draws a path as a white mask shape and copies or extracts the parts of a combined path.
 * RenderMask, TraceMask and RenderPartMask share one route: a CDevicePathBuilder collects device
 * points and types, WarpPoints bends them if the path has an envelope, and the result is stroked
 * directly or traced as a GDI path. A marker item with a type above 7 stands in front of each
 * appended part, and part numbers come from counting those markers.
 */
#include "geometry/CPolynome.h"

#include <algorithm>
#include <vector>

#include "geometry/CDevicePathBuilder.h"
#include "geometry/PathMath.h"

namespace {

// Plain values of an item, which stay valid while the item list is changed.
struct CItemCopy
{
    double x;
    double y;
    BYTE type;
};

} // namespace

// A path without markers has zero parts, even when it holds points.
int CPolynome::GetPartCount() const
{
    int markers = 0;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (m_items.GetAt(i)->m_type > 7)
            ++markers;
    return markers;
}

// Maps each source item from the source box to an absolute position and from there into this
// path's own box. An x of 500 in a 200 wide source box at 100 lies at 200, which is 500 again in a
// 400 wide box at 0. A source with fewer than two items adds nothing.
void CPolynome::AppendPart(int left, int top, int width, int height, const CPolynome& source, int srcLeft, int srcTop,
                           int srcWidth, int srcHeight, int mode, int open)
{
    const int n = source.GetCount();
    if (n < 2)
        return;
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    // Copy first: the source may be this very path.
    std::vector<CItemCopy> mapped;
    mapped.reserve(n);
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = source.GetItem(i);
        const double x = (srcWidth * item->m_x / 1000.0 + srcLeft - left) / w * 1000.0;
        const double y = (srcHeight * item->m_y / 1000.0 + srcTop - top) / h * 1000.0;
        mapped.push_back({x, y, item->m_type});
    }
    // The marker sits on the part's first point. The 16 between the two type values tells an open
    // part from a closed one.
    AddItem(mapped[0].x, mapped[0].y, open ? mode + 24 : mode + 8);
    for (const CItemCopy& item : mapped)
        AddItem(item.x, item.y, item.type);
}

// Parts count from 1, because the counter rises at a marker before the items behind it are met;
// part 0 is whatever stands in front of the first marker. With fewer than two items found it
// returns 0 and leaves the path as it was. The marker is not kept, so the part becomes a plain
// path.
int CPolynome::KeepPart(int part)
{
    std::vector<CItemCopy> kept;
    int counter = 0;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        if (item->m_type > 7) {
            ++counter;
            continue;
        }
        if (counter == part)
            kept.push_back({item->m_x, item->m_y, item->m_type});
    }
    if (kept.size() < 2)
        return 0;
    DeleteItems();
    for (const CItemCopy& item : kept)
        AddItem(item.x, item.y, item.type);
    return 1;
}

void CPolynome::RenderMask(HDC dc, int left, int top, int width, int height, int inset, int fillMode)
{
    if (GetCount() == 0)
        return;
    CDevicePathBuilder builder(left, top, width, height, inset);
    builder.AddAll(*this);
    const int n = static_cast<int>(builder.points.size());
    if (m_hasEnvelope)
        WarpPoints(builder.points.data(), n, left, top, width, height);
    DrawMaskShape(dc, builder.points.data(), builder.types.data(), n, m_strokeOnly, fillMode);
}

// Returns false and leaves the dc alone for a stroke-only path; otherwise the outline stays in the
// dc as its current path, unfilled.
bool CPolynome::TraceMask(HDC dc, int left, int top, int width, int height, int inset)
{
    if (m_strokeOnly)
        return false;
    CDevicePathBuilder builder(left, top, width, height, inset);
    builder.AddAll(*this);
    const int n = static_cast<int>(builder.points.size());
    if (m_hasEnvelope && n > 0)
        WarpPoints(builder.points.data(), n, left, top, width, height);
    TraceMaskShape(dc, builder.points.data(), builder.types.data(), n);
    return true;
}

// BeginPath discards a path the dc already held. CloseFigure acts on the last figure only.
void CPolynome::TraceMaskShape(HDC dc, const POINT* points, const BYTE* types, int count) const
{
    BeginPath(dc);
    if (count > 0)
        TraceFillOutline(dc, points, types, count, m_drawExtent);
    CloseFigure(dc);
    EndPath(dc);
}

int CPolynome::RenderPartMask(HDC dc, int left, int top, int width, int height, int inset, int part)
{
    if (GetCount() == 0)
        return 0;
    CDevicePathBuilder builder(left, top, width, height, inset);
    int open = m_strokeOnly;
    const int mode = builder.AddPart(*this, part, open);
    const int n = static_cast<int>(builder.points.size());
    if (n == 0)
        return mode;
    if (m_hasEnvelope)
        WarpPoints(builder.points.data(), n, left, top, width, height);
    // Fill mode 0 selects ALTERNATE, so areas of the part that overlap once cancel out.
    DrawMaskShape(dc, builder.points.data(), builder.types.data(), n, open, 0);
    return mode;
}

int CPolynome::DrawMaskShape(HDC dc, const POINT* points, const BYTE* types, int count, int open, int fillMode)
{
    if (dc == nullptr || points == nullptr || types == nullptr || count <= 0)
        return 1;
    if (open) {
        HPEN pen = CreatePen(PS_SOLID, m_strokeWidth, RGB(255, 255, 255));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        StrokeOutline(dc, points, types, count, m_drawExtent);
        // The pen must leave the dc before it can be deleted.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        return 1;
    }
    TraceMaskShape(dc, points, types, count);
    // Pen OR NOT destination with a white brush paints the inside white
    // whatever the bitmap held before.
    const int oldRop = SetROP2(dc, R2_MERGEPENNOT);
    const int oldFill = SetPolyFillMode(dc, fillMode == 1 ? WINDING : ALTERNATE);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    FillPath(dc);
    SetPolyFillMode(dc, oldFill);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    return 1;
}

namespace {

// Items walked when only part of the path is revealed.
int ExtentLimit(int count, int extent)
{
    if (extent >= 1000)
        return count;
    return std::max(0, TruncInt(static_cast<double>(count) * extent / 1000.0));
}

} // namespace

void CPolynome::StrokeOutline(HDC dc, const POINT* points, const BYTE* types, int count, int extent) const
{
    if (dc == nullptr || points == nullptr || types == nullptr)
        return;
    const int limit = ExtentLimit(count, extent);
    for (int i = 0; i < limit; ++i) {
        switch (types[i]) {
        case 2:
        case 3:
            LineTo(dc, points[i].x, points[i].y);
            break;
        case 4:
        case 5:
            // The curve is drawn whole even when the limit cuts its triple;
            // a damaged path without the two points is not drawn at all.
            if (i + 2 < count)
                PolyBezierTo(dc, points + i, 3);
            // With the loop's own increment this passes the whole triple.
            i += 2;
            break;
        case 6:
            MoveToEx(dc, points[i].x, points[i].y, nullptr);
            break;
        default:
            break;
        }
    }
}

// Cuts only between figures: the limit is tested at move items, so a figure once begun is walked
// to its end and keeps its area. With two figures of 7 items and an extent of 500 the limit is 7,
// and the second move, at index 7, ends the walk.
void CPolynome::TraceFillOutline(HDC dc, const POINT* points, const BYTE* types, int count, int extent) const
{
    if (dc == nullptr || points == nullptr || types == nullptr)
        return;
    const int limit = extent >= 1000 ? count : TruncInt(extent / 1000.0 * count);
    for (int i = 0; i < count; ++i) {
        switch (types[i]) {
        case 2:
        case 3:
            LineTo(dc, points[i].x, points[i].y);
            break;
        case 4:
        case 5:
            if (i + 2 < count)
                PolyBezierTo(dc, points + i, 3);
            i += 2;
            break;
        case 6:
            if (i >= limit)
                return;
            MoveToEx(dc, points[i].x, points[i].y, nullptr);
            break;
        default:
            break;
        }
    }
}
