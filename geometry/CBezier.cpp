/*
 * Keeps an outline of cubic curve points as fractions of a box and turns it into device points for
 * drawing, masks and bounds. Builders fill m_items from fixed shapes or from pixel points; those
 * taking pixel points return the box that belongs to the fractions. The fitting and rotating
 * methods change box and fractions together, so the caller must take over the new box. A closed
 * outline holds 3n points and leaves out the repeated first one, which the curve walks append
 * again; an open outline holds 3n + 1.
 */
#include "geometry/CBezier.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/PathFunctions.h"
#include "geometry/PathMath.h"

IMPLEMENT_DYNCREATE(CBezier, CObject)

namespace {

struct DPt
{
    double x;
    double y;
};

// Number of whole segments in a run of curve points (3n + 1 for n segments).
// A damaged outline may leave a tail that forms no segment; walks skip it.
int SegmentCount(size_t points)
{
    // Seven points give two segments; nine also give two, and the last two points are ignored.
    return points >= 4 ? static_cast<int>((points - 1) / 3) : 0;
}

// Distance of a rounded corner's control points from the box corner, as a fraction of the corner
// radius.
constexpr double kRoundCorner = 0.2761423749154;

// Samples t = 0, 1/E, 2/E, ... while below 1; E the larger extent of the
// segment, 1 when it is 0, capped so that a damaged outline cannot hang us.
template <class Visit>
void SampleAdaptive(const DPt* q, Visit visit)
{
    // The four control points enclose the curve, so their extent is an upper limit for the curve's
    // own.
    const double ex = std::max({q[0].x, q[1].x, q[2].x, q[3].x}) - std::min({q[0].x, q[1].x, q[2].x, q[3].x});
    const double ey = std::max({q[0].y, q[1].y, q[2].y, q[3].y}) - std::min({q[0].y, q[1].y, q[2].y, q[3].y});
    double e = std::max(ex, ey);
    if (e == 0)
        e = 1;
    if (e > kMaxAdaptiveSamples)
        e = kMaxAdaptiveSamples;
    // An extent of 50 gives steps of 0.02, about one sample per pixel for pixel input. The loop
    // stops short of t = 1, so callers add the segment's end point themselves.
    const double step = 1.0 / e;
    for (double t = 0; t < 1; t += step)
        visit(CubicAt(q[0].x, q[1].x, q[2].x, q[3].x, t), CubicAt(q[0].y, q[1].y, q[2].y, q[3].y, t));
}

// Integer bounds of integer curve points, segments sampled adaptively and
// rounded as int(v + 0.5). Bounds start at the first point.
CBoundsI AdaptiveIntBounds(const std::vector<DPt>& pts)
{
    CBoundsI b;
    // pts must not be empty. With fewer than four points there is no segment and the bounds stay
    // at the first point.
    b.Start(TruncInt(pts[0].x), TruncInt(pts[0].y));
    const int segments = SegmentCount(pts.size());
    for (int s = 0; s < segments; ++s) {
        const DPt* q = &pts[static_cast<size_t>(s) * 3];
        b.Add(TruncInt(q[0].x), TruncInt(q[0].y));
        SampleAdaptive(q, [&b](double x, double y) { b.Add(TruncInt(x + 0.5), TruncInt(y + 0.5)); });
        b.Add(TruncInt(q[3].x), TruncInt(q[3].y));
    }
    return b;
}

} // namespace

CBezier::CBezier() : m_lastStrokeAngle(0), m_closed(1), m_geometryChanged(0), m_strokeWidth(2) {}

CBezier::~CBezier()
{
    DeleteItems();
}

// The list owns its items through raw pointers, so each is deleted as it is taken off; the emptied
// list can be filled again.
void CBezier::DeleteItems()
{
    while (!m_items.IsEmpty())
        delete m_items.RemoveHead();
}

void CBezier::Append(double x, double y)
{
    m_items.AddTail(new CBezierItem(x, y));
}

void CBezier::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_closed << static_cast<int>(m_items.GetCount());
        POSITION pos = m_items.GetHeadPosition();
        while (pos != nullptr)
            m_items.GetNext(pos)->Serialize(ar);
        // The trailing -1 is part of the stored layout. Loading has to read past it, or whatever
        // follows in the archive would start at the wrong place.
        ar << m_strokeWidth << -1;
    } else {
        ar >> m_closed;
        // The old items go before the count is read, so a load that fails later leaves only the
        // items read so far.
        DeleteItems();
        int count = 0;
        ar >> count;
        // A damaged negative count reads as a huge one and the load then
        // fails at the end of the data, as the editable path's does.
        const DWORD n = static_cast<DWORD>(count);
        for (DWORD i = 0; i < n; ++i) {
            CBezierItem* item = new CBezierItem;
            // Until AddTail the item belongs to nobody but this loop, so a failed read must delete
            // it here. Items already added stay with the list.
            try {
                item->Serialize(ar);
            } catch (...) {
                delete item;
                throw;
            }
            m_items.AddTail(item);
        }
        int terminator = 0;
        ar >> m_strokeWidth >> terminator;
    }
}

void CBezier::Copy(const CBezier& other)
{
    // Without this test DeleteItems would destroy the points that are about to be copied.
    if (&other == this)
        return;
    DeleteItems();
    m_closed = other.m_closed;
    m_geometryChanged = other.m_geometryChanged;
    POSITION pos = other.m_items.GetHeadPosition();
    while (pos != nullptr) {
        const CBezierItem* item = other.m_items.GetNext(pos);
        m_items.AddTail(new CBezierItem(item->m_x, item->m_y, item->m_flag));
    }
    m_strokeWidth = other.m_strokeWidth;
}

// Coordinates must match exactly, without a tolerance. m_geometryChanged and m_lastStrokeAngle are
// not compared.
int CBezier::IsEqual(const CBezier* other) const
{
    if (other == nullptr)
        return 0;
    if (m_closed != other->m_closed || m_strokeWidth != other->m_strokeWidth ||
        m_items.GetCount() != other->m_items.GetCount())
        return 0;
    POSITION a = m_items.GetHeadPosition();
    POSITION b = other->m_items.GetHeadPosition();
    while (a != nullptr && b != nullptr) {
        const CBezierItem* p = m_items.GetNext(a);
        const CBezierItem* q = other->m_items.GetNext(b);
        if (!(p->m_x == q->m_x) || !(p->m_y == q->m_y) || p->m_flag != q->m_flag)
            return 0;
    }
    return 1;
}

void CBezier::RemoveAll()
{
    DeleteItems();
}

void CBezier::SetWidth(int width)
{
    m_strokeWidth = width > 0 ? width : 1;
}

// Reads the flag and clears it in one step, so a change is reported to one caller only.
int CBezier::TakeGeometryChanged()
{
    const int changed = m_geometryChanged;
    m_geometryChanged = 0;
    return changed;
}

void CBezier::MakeRectangle()
{
    DeleteItems();
    // Corners are repeated so that the control points of each side lie on its ends, which makes
    // the side straight. Anchors are entries 0, 3, 6 and 9. The fourth side ends at the first
    // point again, so these 12 points rely on m_closed being set, as the constructor leaves it.
    const DPt pts[12] = {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1},
                         {1, 1}, {1, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 0}};
    for (const DPt& p : pts)
        Append(p.x, p.y);
}

void CBezier::MakeEllipse()
{
    DeleteItems();
    const double k1 = 0.2238576250846;
    const double k2 = 0.7761423749154;
    // The anchors, entries 0, 3, 6 and 9, are the middles of the box sides. k1 and k2 add up to 1,
    // which keeps the shape symmetrical about 0.5.
    const DPt pts[12] = {{0, 0.5}, {0, k1}, {k1, 0}, {0.5, 0}, {k2, 0}, {1, k1},
                         {1, 0.5}, {1, k2}, {k2, 1}, {0.5, 1}, {k1, 1}, {0, k2}};
    for (const DPt& p : pts)
        Append(p.x, p.y);
}

void CBezier::MakeRoundRect(double radius, int width, int height)
{
    DeleteItems();
    // Circular corners in pixels: ry is derived from the uncapped radius.
    double rx = radius;
    // The fractions refer to different lengths, so ry is scaled by the side ratio: radius 0.1 on a
    // 200 x 100 box gives ry = 0.2, which is 20 pixels both ways. The cap of 0.5 below keeps
    // neighbouring corners from overlapping.
    double ry = radius * std::max(width, 1) / std::max(height, 1);
    rx = std::min(rx, 0.5);
    ry = std::min(ry, 0.5);
    const double kx = rx * kRoundCorner;
    const double ky = ry * kRoundCorner;
    // The doubled side middles such as (0.5, 0) are control points, not anchors. They lie on the
    // line between two corners, so that segment stays straight.
    const DPt pts[24] = {
        {0, ry},  {0, ky},  {kx, 0},  {rx, 0},  {0.5, 0},    {0.5, 0},    {1 - rx, 0}, {1 - kx, 0},
        {1, ky},  {1, ry},  {1, 0.5}, {1, 0.5}, {1, 1 - ry}, {1, 1 - ky}, {1 - kx, 1}, {1 - rx, 1},
        {0.5, 1}, {0.5, 1}, {rx, 1},  {kx, 1},  {0, 1 - ky}, {0, 1 - ry}, {0, 0.5},    {0, 0.5},
    };
    for (const DPt& p : pts)
        Append(p.x, p.y);
}

void CBezier::MakeStar(int points, int depth)
{
    DeleteItems();
    m_closed = 1;
    // Without tips there is no angle step to divide by; a single point remains, so the outline is
    // not empty.
    if (points <= 0) {
        Append(0, 0);
        return;
    }
    const double step = 2 * kPi / points;
    // Divisor for the inner radius: depth 1 gives 0.5, as far out as the tips, and depth 2 gives
    // 0.25. Values below 1 count as 1.
    const double inner = 2.0 * std::max(depth, 1);
    auto outerAt = [&](int i) { return DPt{0.5 + 0.5 * std::cos(i * step), 0.5 + 0.5 * std::sin(i * step)}; };
    auto innerAt = [&](int i) {
        return DPt{0.5 + std::cos(i * step + step / 2) / inner, 0.5 + std::sin(i * step + step / 2) / inner};
    };
    auto appendTimes = [this](DPt p, int times) {
        for (int k = 0; k < times; ++k)
            Append(p.x, p.y);
    };
    // Tripled points make straight sides, as in the rectangle. The first tip is split into two
    // entries here and one at the end, so that the list starts on an anchor. Five tips give 2 + 3
    // + 4 * 6 + 1 = 30 entries, which is ten sides.
    appendTimes(outerAt(0), 2);
    appendTimes(innerAt(0), 3);
    for (int i = 1; i < points; ++i) {
        appendTimes(outerAt(i), 3);
        appendTimes(innerAt(i), 3);
    }
    appendTimes(outerAt(0), 1);
}

// Turns pixel points into fractions of bounds: x = 30 between 10 and 50 becomes 0.5. An axis less
// than one pixel long gets whenFlat for each point, which avoids dividing by zero.
void CBezier::AppendNormalised(const POINT* points, int count, const CRect& bounds, double whenFlat)
{
    const double ex = static_cast<double>(bounds.right) - bounds.left;
    const double ey = static_cast<double>(bounds.bottom) - bounds.top;
    for (int i = 0; i < count; ++i)
        Append(ex < 1 ? whenFlat : (points[i].x - bounds.left) / ex,
               ey < 1 ? whenFlat : (points[i].y - bounds.top) / ey);
}

// Points are added behind those already in m_items, unlike in the Make functions, so a used
// outline has to be emptied first. An empty list returns an empty rectangle and changes nothing.
CRect CBezier::SetFromFreehand(const CBezierItemList* list, int closed)
{
    if (list == nullptr || list->IsEmpty())
        return CRect(0, 0, 0, 0);
    std::vector<POINT> p;
    POSITION pos = list->GetHeadPosition();
    while (pos != nullptr) {
        const CBezierItem* item = list->GetNext(pos);
        const POINT q = {TruncInt(item->m_x), TruncInt(item->m_y)};
        // Thins out the trail: after the first two points, one less than 5 pixels from the last
        // kept point on both axes is dropped. A step of (4, 4) goes, a step of (5, 0) stays.
        if (p.size() >= 2 && std::abs(q.x - p.back().x) < 5 && std::abs(q.y - p.back().y) < 5)
            continue;
        p.push_back(q);
    }
    const int kept = static_cast<int>(p.size());
    // These three copies cover the rounding up of count below. count is at most kept + 2, so
    // p[count] still exists: 7 kept points give count 9 and 10 entries.
    for (int k = 0; k < 3; ++k)
        p.push_back(p[kept - 1]);
    const int count = 3 * ((kept + 2) / 3);
    // Closing depends on the number of points in the list before thinning; with fewer than six the
    // outline stays open.
    const int isClosed = list->GetCount() >= 6 ? closed : 0;
    if (isClosed)
        p[count] = p[0];

    CBoundsI b;
    b.Start(p[0].x, p[0].y);
    for (int k = 0; k < count; k += 3) {
        const POINT* q = &p[k];
        double t = 0;
        // Twenty fixed steps reach t = 0.95; the end point is added after the loop.
        for (int s = 0; s < 20; ++s, t += 0.05)
            b.Add(TruncInt(CubicAt(q[0].x, q[1].x, q[2].x, q[3].x, t) + 0.5),
                  TruncInt(CubicAt(q[0].y, q[1].y, q[2].y, q[3].y, t) + 0.5));
        b.Add(q[3].x, q[3].y);
    }
    const CRect bounds(b.minX, b.minY, b.maxX, b.maxY);
    // A closed outline leaves out p[count], the copy of the first point that only the bounds walk
    // needed.
    AppendNormalised(p.data(), isClosed ? count : count + 1, bounds, 0.5);
    m_closed = isClosed;
    return bounds;
}

CRect CBezier::SetFromClicks(const CBezierItemList* list, int closed)
{
    const int n = list != nullptr ? static_cast<int>(list->GetCount()) : 0;
    if (n < 2)
        return CRect(0, 0, 0, 0);
    // Entry 0 is not part of the outline. The tail is padded with the last
    // collected point so that a list of an unexpected length cannot send the
    // walk past the collected points.
    std::vector<POINT> p;
    POSITION pos = list->GetHeadPosition();
    list->GetNext(pos);
    while (pos != nullptr) {
        const CBezierItem* item = list->GetNext(pos);
        p.push_back(POINT{TruncInt(item->m_x), TruncInt(item->m_y)});
    }
    int count;
    if (closed) {
        // The first point serves as the last control point and as the closing anchor. Six entries
        // leave five points, and the two copies make seven, which is two segments.
        p.push_back(p[0]);
        p.push_back(p[0]);
        count = n;
    } else {
        // Nine entries leave eight points. count 6 then means two segments over the first seven,
        // and the eighth is left out.
        count = n - 3;
    }
    const POINT last = p.back();
    // The walk reads up to p[count + 2] at most, so count + 4 entries are enough for any remainder
    // of count by 3.
    while (static_cast<int>(p.size()) < std::max(count, 0) + 4)
        p.push_back(last);

    CRect bounds(0, 0, 0, 0);
    if (count >= 1) {
        CBoundsI bi;
        bi.Start(p[0].x, p[0].y);
        for (int k = 0; k < count; k += 3) {
            const DPt q[4] = {{double(p[k].x), double(p[k].y)},
                              {double(p[k + 1].x), double(p[k + 1].y)},
                              {double(p[k + 2].x), double(p[k + 2].y)},
                              {double(p[k + 3].x), double(p[k + 3].y)}};
            bi.Add(p[k].x, p[k].y);
            SampleAdaptive(q, [&bi](double sx, double sy) { bi.Add(TruncInt(sx + 0.5), TruncInt(sy + 0.5)); });
            bi.Add(p[k + 3].x, p[k + 3].y);
        }
        bounds = CRect(bi.minX, bi.minY, bi.maxX, bi.maxY);
    }
    // An open list of three entries has count 0: one point is stored at 0.5, 0.5 and the returned
    // rectangle is empty. With two entries nothing is stored.
    const int appended = closed ? count : count + 1;
    if (appended > 0)
        AppendNormalised(p.data(), appended, bounds, 0.5);
    m_closed = closed ? 1 : 0;
    return bounds;
}

// Builds straight sides through the given points and adds them behind any items already held. A
// null array or a count below 1 changes nothing.
CRect CBezier::SetFromPoints(const POINT* points, int count, int closed)
{
    if (points == nullptr || count < 1)
        return CRect(0, 0, 0, 0);
    CBoundsI b;
    b.Start(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        b.Add(points[i].x, points[i].y);
    const CRect bounds(b.minX, b.minY, b.maxX, b.maxY);
    std::vector<POINT> p;
    // Two copies of the first point and three of each later one put the control points on the side
    // ends. Closing adds one more entry, so three points give 9; an open outline adds two and gets
    // 10, its last segment having no length.
    p.insert(p.end(), 2, points[0]);
    for (int i = 1; i < count; ++i)
        p.insert(p.end(), 3, points[i]);
    if (closed)
        p.push_back(points[0]);
    else
        p.insert(p.end(), 2, points[count - 1]);
    AppendNormalised(p.data(), static_cast<int>(p.size()), bounds, 0.5);
    m_closed = closed ? 1 : 0;
    return bounds;
}

// Shrinks or grows the box to the curve itself, not to its control points, and rescales the
// fractions so that the curve stays where it was.
void CBezier::FitToBounds(double& x, double& y, double& width, double& height)
{
    if (m_items.IsEmpty())
        return;
    // The size is a divisor further down, so very small and negative values are raised first.
    if (width < 0.01)
        width = 0.01;
    if (height < 0.01)
        height = 0.01;
    std::vector<DPt> pts;
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        const CBezierItem* item = m_items.GetNext(pos);
        pts.push_back(DPt{item->m_x * width + x, item->m_y * height + y});
    }
    if (m_closed)
        pts.push_back(pts[0]);
    CBoundsD b;
    b.Start(pts[0].x, pts[0].y);
    const int segments = SegmentCount(pts.size());
    for (int s = 0; s < segments; ++s) {
        const DPt* q = &pts[static_cast<size_t>(s) * 3];
        b.Add(q[0].x, q[0].y);
        SampleAdaptive(q, [&b](double sx, double sy) { b.Add(sx, sy); });
        b.Add(q[3].x, q[3].y);
    }
    const double ex = b.maxX - b.minX;
    const double ey = b.maxY - b.minY;
    // The new left and top edges, as fractions of the old box. With x = 0, width = 100 and a curve
    // from 10 to 60, gx is 0.1 and the scale 0.5; a point at 0.35 becomes 0.5, which is pixel 35
    // before and after.
    const double gx = (b.minX - x) / width;
    const double gy = (b.minY - y) / height;
    pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        CBezierItem* item = m_items.GetNext(pos);
        // width and height must still hold the old size in this loop, so the caller's values are
        // replaced only after it. An axis without extent stores 1.0 instead of dividing by zero.
        item->m_x = ex == 0 ? 1.0 : (item->m_x - gx) / (ex / width);
        item->m_y = ey == 0 ? 1.0 : (item->m_y - gy) / (ey / height);
    }
    x = b.minX;
    y = b.minY;
    width = ex;
    height = ey;
}

// Fits the box to the rounded anchors alone. Control points may then lie outside 0 to 1. An empty
// outline returns the box as given.
CRect CBezier::FitToAnchors(int x, int y, int width, int height)
{
    if (m_items.IsEmpty())
        return CRect(x, y, x + width, y + height);
    const double w = width > 0 ? width : 1;
    const double h = height > 0 ? height : 1;
    CBoundsI b;
    int index = 0;
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        const CBezierItem* item = m_items.GetNext(pos);
        // Entries 0, 3, 6 and so on are anchors; the two between them are control points.
        if (index % 3 == 0) {
            const int ax = x + TruncInt(std::floor(w * item->m_x + 0.5));
            const int ay = y + TruncInt(std::floor(h * item->m_y + 0.5));
            if (index == 0)
                b.Start(ax, ay);
            else
                b.Add(ax, ay);
        }
        ++index;
    }
    const double ex = static_cast<double>(b.maxX) - b.minX;
    const double ey = static_cast<double>(b.maxY) - b.minY;
    const double gx = (b.minX - x) / w;
    const double gy = (b.minY - y) / h;
    pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        CBezierItem* item = m_items.GetNext(pos);
        item->m_x = ex == 0 ? 1.0 : (item->m_x - gx) / (ex / w);
        item->m_y = ey == 0 ? 1.0 : (item->m_y - gy) / (ey / h);
    }
    return CRect(b.minX, b.minY, b.maxX, b.maxY);
}

// Mirrors about the middle of the box, so 0.2 becomes 0.8 and the box itself stays the same.
void CBezier::Flip(int vertical)
{
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        CBezierItem* item = m_items.GetNext(pos);
        if (vertical)
            item->m_y = (0.5 - item->m_y) + 0.5;
        else
            item->m_x = (0.5 - item->m_x) + 0.5;
    }
}

// The new box encloses the rotated control points as well as the anchors, so it can be larger than
// the curve. An empty outline leaves the box untouched.
void CBezier::Rotate(double& x, double& y, double& width, double& height, double pivotX, double pivotY, int degrees)
{
    if (m_items.IsEmpty())
        return;
    const double a = degrees * kPi / 180.0;
    const double s = std::sin(a);
    const double c = std::cos(a);
    std::vector<DPt> pts;
    CBoundsD b;
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        const CBezierItem* item = m_items.GetNext(pos);
        DPt p = {item->m_x * width + x, item->m_y * height + y};
        RotateAbout(p.x, p.y, pivotX, pivotY, s, c);
        if (pts.empty())
            b.Start(p.x, p.y);
        else
            b.Add(p.x, p.y);
        pts.push_back(p);
    }
    // The box is replaced before the second loop, which needs the new edges and size. The rotated
    // positions come from pts, since the old box is gone by then.
    x = b.minX;
    y = b.minY;
    width = b.maxX - b.minX;
    height = b.maxY - b.minY;
    size_t i = 0;
    pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        CBezierItem* item = m_items.GetNext(pos);
        item->m_x = width == 0 ? 0.5 : (pts[i].x - x) / width;
        item->m_y = height == 0 ? 0.5 : (pts[i].y - y) / height;
        ++i;
    }
}

// Slants the points and leaves the box to the caller; results may fall outside 0 to 1.
void CBezier::Skew(int topDx, int rightDy, int bottomDx, int leftDy, int width, int height)
{
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        CBezierItem* item = m_items.GetNext(pos);
        // Both positions are taken before either coordinate is written, so the vertical shift uses
        // the unmoved X.
        const double X = TruncInt(w * item->m_x);
        const double Y = TruncInt(h * item->m_y);
        // The shift is a mix of the top and bottom amounts by height: with h = 100, topDx = 20 and
        // bottomDx = 0, a point at Y = 25 moves by 15.
        item->m_x = ((topDx + X) * (1.0 - Y / h) + (Y / h) * (bottomDx + X)) / w;
        item->m_y = ((leftDy + Y) * (1.0 - X / w) + (X / w) * (rightDy + Y)) / h;
    }
}

// The array must have room for GetCount() entries. The closing point of a closed outline is not
// written; callers append it.
void CBezier::GetDevicePoints(POINT* points, int x, int y, int width, int height) const
{
    if (points == nullptr)
        return;
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    POSITION pos = m_items.GetHeadPosition();
    for (int i = 0; pos != nullptr; ++i) {
        const CBezierItem* item = m_items.GetNext(pos);
        points[i].x = x + TruncInt(w * item->m_x + 0.5);
        points[i].y = y + TruncInt(h * item->m_y + 0.5);
    }
}

// The index counts control points as well as anchors. The result is relative to the box's corner,
// and (-1, -1) stands for an index out of range.
CPoint CBezier::GetNodePoint(int index, int width, int height) const
{
    if (index < 0 || index >= GetCount())
        return CPoint(-1, -1);
    const CBezierItem* item = m_items.GetAt(m_items.FindIndex(index));
    return CPoint(TruncInt(std::max(width, 1) * item->m_x + 0.5), TruncInt(std::max(height, 1) * item->m_y + 0.5));
}

int CBezier::GetNodeCount() const
{
    const int count = GetCount();
    if (count == 0)
        return 0;
    // Never more than the points there are, even for a damaged open outline.
    return std::min(3 * (count / 3) + (m_closed ? 0 : 1), count);
}

// Encloses the stored points, control points included, measured from the box's corner;
// GetCurveBounds follows the curve instead.
CRect CBezier::GetPointBounds(int width, int height) const
{
    if (m_items.IsEmpty())
        return CRect(0, 0, 0, 0);
    std::vector<POINT> pts(GetCount());
    GetDevicePoints(pts.data(), 0, 0, width, height);
    return GetPointsRect(pts.data(), static_cast<int>(pts.size()));
}

CRect CBezier::GetCurveBounds(int x, int y, int width, int height) const
{
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    if (m_items.IsEmpty())
        return CRect(x, y, x + w, y + h);
    std::vector<POINT> dev(GetCount());
    // Points are rounded to pixels before sampling, so the bounds belong to the same device points
    // that Draw uses without rotation.
    GetDevicePoints(dev.data(), x, y, width, height);
    std::vector<DPt> pts;
    for (const POINT& p : dev)
        pts.push_back(DPt{double(p.x), double(p.y)});
    if (m_closed)
        pts.push_back(pts[0]);
    const CBoundsI b = AdaptiveIntBounds(pts);
    return CRect(b.minX, b.minY, b.maxX, b.maxY);
}

namespace {

// PolyBezier takes 3n + 1 points; a damaged outline's tail is left out.
int DrawableCount(size_t points)
{
    return points == 0 ? 0 : 1 + 3 * SegmentCount(points);
}

} // namespace

// Returns the first point in device coordinates, after any rotation. With a null dc nothing is
// drawn and the call only answers that position; an empty outline gives (-1000, -1000).
CPoint CBezier::Draw(HDC dc, int x, int y, int width, int height, int angle, double pivotX, double pivotY,
                     int xorMode) const
{
    if (m_items.IsEmpty())
        return CPoint(-1000, -1000);
    std::vector<POINT> pts(GetCount());
    GetDevicePoints(pts.data(), x, y, width, height);
    if (angle != 0) {
        const double a = angle * kPi / 180.0;
        const double s = std::sin(a);
        const double c = std::cos(a);
        for (POINT& p : pts) {
            double px = p.x;
            double py = p.y;
            RotateAbout(px, py, pivotX, pivotY, s, c);
            p.x = TruncInt(px);
            p.y = TruncInt(py);
        }
    }
    // Appended after the rotation, so the copy meets the rotated first point exactly.
    if (m_closed)
        pts.push_back(pts[0]);
    if (dc == nullptr)
        return CPoint(pts[0]);
    const int saved = SaveDC(dc);
    HPEN pen = nullptr;
    HGDIOBJ oldPen = nullptr;
    if (xorMode) {
        // With a black pen this mode inverts the pixels, so drawing the same outline again removes
        // it.
        SetROP2(dc, R2_NOTXORPEN);
        oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    } else {
        pen = CreatePen(PS_SOLID, 0, RGB(0, 128, 0));
        oldPen = SelectObject(dc, pen);
    }
    PolyBezier(dc, pts.data(), DrawableCount(pts.size()));
    if (!xorMode)
        SelectObject(dc, oldPen);
    // Puts back the drawing mode and the pen. The created pen has to be out of the dc before it is
    // deleted.
    RestoreDC(dc, saved);
    if (pen != nullptr)
        DeleteObject(pen);
    return CPoint(pts[0]);
}

// Device points for the mask, with the first one repeated for a closed outline.
std::vector<POINT> CBezier::MaskPoints(int x, int y, int width, int height, int inset) const
{
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    std::vector<POINT> pts;
    POSITION pos = m_items.GetHeadPosition();
    if (inset > 0) {
        // Shrinks towards the centre by inset per cent plus 20 pixels.
        const double mx = inset / 100.0 + 20.0 / w;
        const double my = inset / 100.0 + 20.0 / h;
        while (pos != nullptr) {
            const CBezierItem* item = m_items.GetNext(pos);
            // In a box one pixel wide or less, the points gather at the centre.
            const double px = width <= 1 ? 0.5 : item->m_x;
            const double py = height <= 1 ? 0.5 : item->m_y;
            // With inset 10 and w = 200, mx is 0.1 + 0.1 = 0.2: the left edge moves to 20 and the
            // right edge to 180.
            pts.push_back(POINT{x + TruncInt(((1 - mx) * px + mx * 0.5) * w + 0.5),
                                y + TruncInt(((1 - my) * py + my * 0.5) * h + 0.5)});
        }
    } else {
        while (pos != nullptr) {
            const CBezierItem* item = m_items.GetNext(pos);
            pts.push_back(POINT{x + TruncInt(w * item->m_x + 0.5), y + TruncInt(h * item->m_y + 0.5)});
        }
    }
    if (m_closed && !pts.empty())
        pts.push_back(pts[0]);
    return pts;
}

void CBezier::DrawMask(HDC dc, int x, int y, int width, int height, int inset) const
{
    if (m_items.IsEmpty() || dc == nullptr)
        return;
    // A closed outline has an inside and is filled by way of a path; an open one is stroked with a
    // pen of the stroke width. The white stock pen and brush stay selected in the caller's dc and
    // need no deleting.
    if (m_closed) {
        SelectObject(dc, GetStockObject(WHITE_PEN));
        TraceMask(dc, x, y, width, height, inset);
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        FillPath(dc);
    } else {
        const std::vector<POINT> pts = MaskPoints(x, y, width, height, inset);
        HPEN pen = CreatePen(PS_SOLID, m_strokeWidth, RGB(255, 255, 255));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        PolyBezier(dc, pts.data(), DrawableCount(pts.size()));
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
}

// Leaves the finished path in the dc for the caller to use, as DrawMask does with FillPath. False
// means that no path was begun; an empty closed outline gives true with an empty path.
bool CBezier::TraceMask(HDC dc, int x, int y, int width, int height, int inset) const
{
    if (!m_closed || dc == nullptr)
        return false;
    const std::vector<POINT> pts = MaskPoints(x, y, width, height, inset);
    BeginPath(dc);
    if (!pts.empty())
        PolyBezier(dc, pts.data(), DrawableCount(pts.size()));
    EndPath(dc);
    return true;
}
