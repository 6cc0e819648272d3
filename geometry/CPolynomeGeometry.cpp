// Whole-path operations of CPolynome: measuring and fitting, device
// coordinates, building from other sources and changing the whole path.
#include "geometry/CPolynome.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/PathFunctions.h"
#include "geometry/PathMath.h"

namespace {

bool IsLineOrMove(BYTE type)
{
    return type == 2 || type == 3 || type == 6;
}

bool IsCubic(BYTE type)
{
    return type == 4 || type == 5;
}

// An item's values while a path is being rebuilt.
struct RawItem
{
    double x;
    double y;
    BYTE type;
};

// Walks the drawn path over parallel coordinate arrays: lines and moves give
// their point, a cubic its 50 samples (sample = true) and then its end point.
// Other types leave the current point alone. A cubic cut short at the end of
// a damaged path is skipped.
template <class Visit>
void WalkDrawnPath(int n, const double* xs, const double* ys, const BYTE* types, Visit visit)
{
    if (n <= 0)
        return;
    double curX = xs[0];
    double curY = ys[0];
    for (int i = 0; i < n; ++i) {
        const BYTE type = types[i];
        if (IsLineOrMove(type)) {
            visit(xs[i], ys[i], false);
            curX = xs[i];
            curY = ys[i];
        } else if (IsCubic(type)) {
            if (i + 2 >= n)
                break;
            double t = 0;
            for (int s = 0; s < kBoundsSamples; ++s, t += kBoundsStep)
                visit(CubicAt(curX, xs[i], xs[i + 1], xs[i + 2], t), CubicAt(curY, ys[i], ys[i + 1], ys[i + 2], t),
                      true);
            visit(xs[i + 2], ys[i + 2], false);
            curX = xs[i + 2];
            curY = ys[i + 2];
            i += 2;
        }
    }
}

// Integer bounds of a walk over integer points, cubic samples rounded as int(v + 0.5).
CBoundsI WalkIntBounds(int startX, int startY, int n, const double* xs, const double* ys, const BYTE* types)
{
    CBoundsI b;
    b.Start(startX, startY);
    WalkDrawnPath(n, xs, ys, types, [&b](double x, double y, bool sample) {
        if (sample)
            b.Add(TruncInt(x + 0.5), TruncInt(y + 0.5));
        else
            b.Add(TruncInt(x), TruncInt(y));
    });
    return b;
}

double Normalise(double v, double lo, double extent, double whenFlat)
{
    return extent == 0 ? whenFlat : (v - lo) / extent * 1000.0;
}

} // namespace

void CPolynome::FitToBounds(double& left, double& top, double& width, double& height)
{
    if (width < 0.01)
        width = 0.01;
    if (height < 0.01)
        height = 0.01;
    const int n = GetCount();
    if (n == 0)
        return;
    std::vector<double> xs(n), ys(n);
    std::vector<BYTE> types(n);
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        xs[i] = left + width * item->m_x / 1000.0;
        ys[i] = top + height * item->m_y / 1000.0;
        types[i] = item->m_type;
    }
    CBoundsD b;
    b.Start(xs[0], ys[0]);
    WalkDrawnPath(n, xs.data(), ys.data(), types.data(), [&b](double x, double y, bool) { b.Add(x, y); });
    const double ex = b.maxX - b.minX;
    const double ey = b.maxY - b.minY;
    for (int i = 0; i < n; ++i) {
        CPolynomeItem* item = m_items.GetAt(i);
        item->m_x = Normalise(xs[i], b.minX, ex, 1000.0);
        item->m_y = Normalise(ys[i], b.minY, ey, 1000.0);
    }
    left = b.minX;
    top = b.minY;
    width = ex;
    height = ey;
}

CRect CPolynome::GetDeviceBounds(int left, int top, int width, int height) const
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int n = GetCount();
    if (n == 0)
        return CRect(left, top, width, height);
    std::vector<POINT> pts(n);
    std::vector<BYTE> types(n);
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        pts[i].x = TruncInt(width * item->m_x / 1000.0 + left);
        pts[i].y = TruncInt(height * item->m_y / 1000.0 + top);
        types[i] = item->m_type;
    }
    const POINT first = pts[0];
    if (m_hasEnvelope)
        WarpPoints(pts.data(), n, left, top, width, height);
    std::vector<double> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = pts[i].x;
        ys[i] = pts[i].y;
    }
    const CBoundsI b = WalkIntBounds(first.x, first.y, n, xs.data(), ys.data(), types.data());
    return CRect(b.minX, b.minY, b.maxX, b.maxY);
}

CRect CPolynome::GetNodesRect(int width, int height) const
{
    const int n = GetCount();
    if (n == 0)
        return CRect(0, 0, 0, 0);
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    CBoundsI b;
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        const int x = TruncInt(w * item->m_x / 1000.0);
        const int y = TruncInt(h * item->m_y / 1000.0);
        if (i == 0)
            b.Start(x, y);
        else
            b.Add(x, y);
    }
    return CRect(b.minX, b.minY, b.maxX, b.maxY);
}

CPoint CPolynome::GetNodePoint(int index, int left, int top, int width, int height) const
{
    if (index < 0 || index >= GetCount())
        return CPoint(left, top);
    const CPolynomeItem* item = m_items.GetAt(index);
    return CPoint(left + TruncInt(std::max(width, 1) * item->m_x / 1000.0),
                  top + TruncInt(std::max(height, 1) * item->m_y / 1000.0));
}

int CPolynome::GetScaledPoints(CArray<CPoint, CPoint>& points, CByteArray& types, int left, int top, int width,
                               int height) const
{
    const int n = GetCount();
    points.SetSize(n);
    types.SetSize(n);
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        points[i] = CPoint(TruncInt(width * item->m_x + left * 1000.0), TruncInt(height * item->m_y + top * 1000.0));
        types[i] = item->m_type;
    }
    return n;
}

CRect CPolynome::SetFromPoints(const CPolynomeItemList& source, int originX, int originY)
{
    const int n = static_cast<int>(source.GetCount());
    if (n == 0)
        return CRect(0, 0, 0, 0);
    std::vector<const CPolynomeItem*> items;
    items.reserve(n);
    std::vector<double> xs(n), ys(n);
    std::vector<BYTE> types(n);
    POSITION pos = source.GetHeadPosition();
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = source.GetNext(pos);
        items.push_back(item);
        xs[i] = TruncInt((item->m_x - originX) * 1000.0);
        ys[i] = TruncInt((item->m_y - originY) * 1000.0);
        types[i] = item->m_type;
    }
    const CBoundsI b = WalkIntBounds(TruncInt(xs[0]), TruncInt(ys[0]), n, xs.data(), ys.data(), types.data());
    const double minX = b.minX / 1000.0;
    const double minY = b.minY / 1000.0;
    const double maxX = b.maxX / 1000.0;
    const double maxY = b.maxY / 1000.0;
    for (const CPolynomeItem* item : items) {
        const double x = maxX - minX == 0 ? 1000.0 : 1000.0 / (maxX - minX) * (item->m_x - originX - minX);
        const double y = maxY - minY == 0 ? 1000.0 : 1000.0 / (maxY - minY) * (item->m_y - originY - minY);
        AddItem(x, y, item->m_type);
    }
    return CRect(TruncInt(minX - 0.5), TruncInt(minY - 0.5), TruncInt(maxX + 0.5), TruncInt(maxY + 0.5));
}

void CPolynome::SetFromBezierPoints(const POINT* points, int count, int left, int top, int width, int height)
{
    if (points == nullptr || count < 2)
        return;
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    for (int i = 0; i < count; ++i)
        AddItem((points[i].x - left) / w * 1000.0, (points[i].y - top) / h * 1000.0, i == 0 ? 6 : 4);
    // A closed outline leaves out its closing point.
    if (count % 3 == 0)
        AddItem((points[0].x - left) / w * 1000.0, (points[0].y - top) / h * 1000.0, 4);
}

namespace {

// Reads the device context's current path; false when it holds none.
bool ReadGdiPath(HDC dc, std::vector<POINT>& pts, std::vector<BYTE>& types)
{
    const int n = GetPath(dc, nullptr, nullptr, 0);
    if (n <= 0)
        return false;
    pts.resize(n);
    types.resize(n);
    const int got = GetPath(dc, pts.data(), types.data(), n);
    if (got <= 0)
        return false;
    pts.resize(got);
    types.resize(got);
    return true;
}

} // namespace

// Appends glyph outline points (already scaled by the caller's mapping) and
// closes every figure whose last point does not return to its start in x.
static void AppendGlyphPoints(CPolynome& path, const std::vector<POINT>& pts, const std::vector<BYTE>& types,
                              double offsetX, double scaleX, double offsetY, double scaleY)
{
    auto mapX = [&](LONG x) { return scaleX == 0 ? 1000.0 : (x - offsetX) / scaleX * 1000.0; };
    auto mapY = [&](LONG y) { return scaleY == 0 ? 1000.0 : (y - offsetY) / scaleY * 1000.0; };
    int figureStart = -1;
    const int n = static_cast<int>(pts.size());
    // Room for every point and a closing point for each figure at once: the
    // array's own steps stay small, and a long text would be copied again
    // and again.
    const INT_PTR figures = std::count(types.begin(), types.end(), static_cast<BYTE>(PT_MOVETO));
    path.m_items.SetSize(path.GetCount(), n + figures);
    for (int i = 0; i < n; ++i) {
        if (types[i] == PT_MOVETO) {
            if (figureStart >= 0 && pts[figureStart].x != pts[i - 1].x)
                path.AddItem(mapX(pts[figureStart].x), mapY(pts[figureStart].y), PT_LINETO);
            figureStart = i;
        }
        path.AddItem(mapX(pts[i].x), mapY(pts[i].y), types[i]);
    }
    if (figureStart >= 0 && n > 0 && pts[figureStart].x != pts[n - 1].x)
        path.AddItem(mapX(pts[figureStart].x), mapY(pts[figureStart].y), PT_LINETO);
    path.m_items.SetSize(path.GetCount(), 0);
}

CSize CPolynome::SetFromTextBox(HDC dc, LPCTSTR text, int alignment)
{
    DeleteItems();
    if (dc == nullptr || text == nullptr)
        return CSize(0, 0);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkMode(dc, TRANSPARENT);
    UINT align = DT_LEFT;
    if (alignment == 1)
        align = DT_CENTER;
    else if (alignment == 2)
        align = DT_RIGHT;
    RECT rect = {0, 0, 0, 0};
    DrawText(dc, text, -1, &rect, DT_CALCRECT | DT_NOPREFIX | align);
    BeginPath(dc);
    DrawText(dc, text, -1, &rect, DT_NOPREFIX | align);
    EndPath(dc);
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    if (!ReadGdiPath(dc, pts, types))
        return CSize(0, 0);
    LONG maxX = 0;
    LONG maxY = 0;
    for (const POINT& p : pts) {
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    AppendGlyphPoints(*this, pts, types, 0, maxX, 0, maxY);
    return CSize(maxX, maxY);
}

CRect CPolynome::SetFromTextOut(HDC dc, LPCTSTR text, int x, int y, UINT alignFlags)
{
    DeleteItems();
    if (dc == nullptr || text == nullptr)
        return CRect(0, 0, 0, 0);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, alignFlags);
    BeginPath(dc);
    TextOut(dc, x, y, text, lstrlen(text));
    EndPath(dc);
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    if (!ReadGdiPath(dc, pts, types))
        return CRect(0, 0, 0, 0);
    const CRect bounds = GetPointsRect(pts.data(), static_cast<int>(pts.size()));
    AppendGlyphPoints(*this, pts, types, bounds.left, bounds.right - bounds.left, bounds.top,
                      bounds.bottom - bounds.top);
    return bounds;
}

void CPolynome::Flip(int vertical)
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        CPolynomeItem* item = m_items.GetAt(i);
        if (vertical)
            item->m_y = 1000.0 - item->m_y;
        else
            item->m_x = 1000.0 - item->m_x;
    }
}

void CPolynome::Rotate(double& left, double& top, double& width, double& height, double pivotX, double pivotY,
                       int degrees)
{
    const int n = GetCount();
    if (n == 0)
        return;
    const double a = degrees * kPi / 180.0;
    const double s = std::sin(a);
    const double c = std::cos(a);
    std::vector<double> xs(n), ys(n);
    CBoundsD b;
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        xs[i] = item->m_x / 1000.0 * width + left;
        ys[i] = item->m_y / 1000.0 * height + top;
        RotateAbout(xs[i], ys[i], pivotX, pivotY, s, c);
        if (i == 0)
            b.Start(xs[i], ys[i]);
        else
            b.Add(xs[i], ys[i]);
    }
    const double ex = b.maxX - b.minX;
    const double ey = b.maxY - b.minY;
    for (int i = 0; i < n; ++i) {
        CPolynomeItem* item = m_items.GetAt(i);
        item->m_x = Normalise(xs[i], b.minX, ex, 500.0);
        item->m_y = Normalise(ys[i], b.minY, ey, 500.0);
    }
    left = b.minX;
    top = b.minY;
    width = ex;
    height = ey;
}

void CPolynome::Skew(int topDx, int rightDy, int bottomDx, int leftDy, int width, int height)
{
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        CPolynomeItem* item = m_items.GetAt(i);
        const double X = w * item->m_x / 1000.0;
        const double Y = h * item->m_y / 1000.0;
        item->m_x = ((topDx + X) * (1.0 - Y / h) + (Y / h) * (bottomDx + X)) / w * 1000.0;
        item->m_y = ((leftDy + Y) * (1.0 - X / w) + (X / w) * (rightDy + Y)) / h * 1000.0;
    }
}

void CPolynome::SplitCurves()
{
    struct Pt
    {
        double x, y;
    };
    std::vector<RawItem> result;
    const int n = GetCount();
    Pt cur = {0, 0};
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        if (IsLineOrMove(item->m_type)) {
            result.push_back({item->m_x, item->m_y, item->m_type});
            cur = {std::trunc(item->m_x), std::trunc(item->m_y)};
        } else if (IsCubic(item->m_type)) {
            if (i + 2 >= n)
                break;
            const CPolynomeItem* i1 = m_items.GetAt(i);
            const CPolynomeItem* i2 = m_items.GetAt(i + 1);
            const CPolynomeItem* i3 = m_items.GetAt(i + 2);
            const Pt p0 = cur, p1 = {i1->m_x, i1->m_y}, p2 = {i2->m_x, i2->m_y}, p3 = {i3->m_x, i3->m_y};
            auto mid = [](Pt a, Pt b) { return Pt{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
            const Pt p01 = mid(p0, p1), p12 = mid(p1, p2), p23 = mid(p2, p3);
            const Pt p012 = mid(p01, p12), p123 = mid(p12, p23);
            const Pt p0123 = mid(p012, p123);
            for (const Pt& p : {p01, p012, p0123, p123, p23, p3})
                result.push_back({p.x, p.y, 4});
            cur = {std::trunc(p3.x), std::trunc(p3.y)};
            i += 2;
        }
    }
    RemoveAll();
    for (const RawItem& item : result)
        AddItem(item.x, item.y, item.type);
}

CRect CPolynome::MakeArrow(POINT tip, POINT elbow, POINT end)
{
    RemoveAll();
    const double f = std::atan2(double(tip.y - elbow.y), double(elbow.x - tip.x)) + 1.5707963267948966;
    const double g = f + 0.25;
    const POINT barb1 = {TruncInt(12.0 * std::sin(g) + tip.x), TruncInt(12.0 * std::cos(g) + tip.y)};
    const double qx = 12.0 * std::sin(f) + tip.x;
    const double qy = 12.0 * std::cos(f) + tip.y;
    const POINT barb2 = {TruncInt(2.0 * qx - barb1.x), TruncInt(2.0 * qy - barb1.y)};
    CBoundsI b;
    b.Start(barb1.x, barb1.y);
    for (const POINT& p : {barb2, tip, elbow, end})
        b.Add(p.x, p.y);
    const double ex = b.maxX - b.minX;
    const double ey = b.maxY - b.minY;
    auto add = [&](POINT p, int type) { AddItem(Normalise(p.x, b.minX, ex, 0), Normalise(p.y, b.minY, ey, 0), type); };
    add(barb1, PT_MOVETO);
    add(tip, PT_LINETO);
    add(barb2, PT_LINETO);
    add(tip, PT_MOVETO);
    add(elbow, PT_LINETO);
    if (end.x != elbow.x || end.y != elbow.y)
        add(end, PT_LINETO);
    m_strokeOnly = 1;
    return CRect(b.minX, b.minY, b.maxX, b.maxY);
}

void CPolynome::AddOutline(int width, int height)
{
    const int n = GetCount();
    if (n == 0)
        return;
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    std::vector<double> xs(n), ys(n);
    std::vector<BYTE> types(n);
    for (int i = 0; i < n; ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        xs[i] = std::clamp(w * item->m_x / 1000.0, 0.0, w);
        ys[i] = std::clamp(h * item->m_y / 1000.0, 0.0, h);
        types[i] = item->m_type;
    }
    double a = 0;
    for (int i = 0; i < n;) {
        if (types[i] == 2 || types[i] == 6) {
            if (i + 1 < n)
                a = std::atan2(ys[i] - ys[i + 1], xs[i + 1] - xs[i]);
            xs[i] += 20.0 * std::cos(a + 1.57079632679);
            ys[i] -= 20.0 * std::sin(a + 1.57079632679);
            ++i;
        } else if (types[i] == 4) {
            i += 3;
        } else {
            ++i;
        }
    }
    for (int i = 0; i < n; ++i)
        AddItem(xs[i] / w * 1000.0, ys[i] / h * 1000.0, types[i]);
}

int CPolynome::GetFigureCount() const
{
    int figures = 0;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (m_items.GetAt(i)->m_type == PT_MOVETO)
            ++figures;
    return figures;
}

int CPolynome::KeepFigure(int figure)
{
    std::vector<RawItem> kept;
    int current = 0;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        const CPolynomeItem* item = m_items.GetAt(i);
        if (item->m_type == PT_MOVETO)
            ++current;
        if (current == figure)
            kept.push_back({item->m_x, item->m_y, item->m_type});
    }
    if (kept.size() < 2)
        return 0;
    DeleteItems();
    for (const RawItem& item : kept)
        AddItem(item.x, item.y, item.type);
    return 1;
}
