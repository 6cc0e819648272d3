/*
 * Edits the outline's nodes in place: hit testing, inserting, moving, mirroring, deleting, and
 * opening or closing the path. The methods find an anchor's handles and neighbours by index
 * arithmetic, so points have to be added and removed in threes to keep anchors at multiples of 3.
 * Cursor positions and offsets come in as pixels and are divided by the box size, taken as at
 * least 1, before they reach the stored points.
 */
#include "geometry/CBezier.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "geometry/PathMath.h"

namespace {

// The outline's points in index order, for random access while editing.
std::vector<CBezierItem*> PointArray(const CBezierItemList& items)
{
    std::vector<CBezierItem*> points;
    points.reserve(static_cast<size_t>(items.GetCount()));
    POSITION pos = items.GetHeadPosition();
    while (pos != nullptr)
        points.push_back(items.GetNext(pos));
    return points;
}

// Neighbours that wrap round on a closed outline; -1 where there is none.
int PrevIndex(int i, int count, int closed)
{
    if (i > 0)
        return i - 1;
    // On a closed outline of 6 points, the point before 0 is 5, the incoming handle of the start
    // anchor.
    return closed && count > 0 ? count - 1 : -1;
}

int NextIndex(int i, int count, int closed)
{
    // Lets a missing neighbour pass through a chain of steps as -1 instead of turning into point
    // 0.
    if (i < 0)
        return -1;
    if (i + 1 < count)
        return i + 1;
    return closed && count > 0 ? 0 : -1;
}

bool IsAnchor(int i)
{
    return i >= 0 && i % 3 == 0;
}

void MoveBy(CBezierItem* item, double dx, double dy)
{
    item->m_x += dx;
    item->m_y += dy;
}

void PlaceAt(CBezierItem* item, const CBezierItem* at)
{
    item->m_x = at->m_x;
    item->m_y = at->m_y;
}

} // namespace

CBezierItem* CBezier::GetItem(int index) const
{
    // The returned item still belongs to the list, and an index out of range gives null.
    if (index < 0 || index >= GetCount())
        return nullptr;
    POSITION pos = m_items.FindIndex(index);
    return pos != nullptr ? m_items.GetAt(pos) : nullptr;
}

void CBezier::AddPoint(double x, double y)
{
    // The list owns the new item. One point alone breaks the count rule, so callers building
    // segments must add three.
    m_items.AddTail(new CBezierItem(x, y));
}

void CBezier::InsertPoints(int index, double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (index < 0 || index >= GetCount())
        return;
    POSITION pos = m_items.FindIndex(index);
    if (pos == nullptr)
        return;
    // Each insertion continues from the item just added, which keeps the three points in argument
    // order after index.
    pos = m_items.InsertAfter(pos, new CBezierItem(x1, y1));
    pos = m_items.InsertAfter(pos, new CBezierItem(x2, y2));
    m_items.InsertAfter(pos, new CBezierItem(x3, y3));
}

int CBezier::HitTestNode(POINT cursor, int left, int top, int width, int height, int controlsOnly) const
{
    if (GetCount() == 0)
        return -1;
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    // -2 means that no point was hit, while -1 is kept for an empty outline.
    int result = -2;
    bool startHit = false;
    int i = 0;
    POSITION pos = m_items.GetHeadPosition();
    for (; pos != nullptr; ++i) {
        const CBezierItem* item = m_items.GetNext(pos);
        const int x = left + TruncInt(w * item->m_x + 0.5);
        const int y = top + TruncInt(h * item->m_y + 0.5);
        if (std::abs(x - cursor.x) > 2 || std::abs(y - cursor.y) > 2)
            continue;
        // Reaches a handle lying under its anchor, which the normal order below would hide; the
        // last handle hit wins.
        if (controlsOnly) {
            if (!IsAnchor(i))
                result = i;
            continue;
        }
        // Later hits replace earlier ones, with two exceptions: a handle gives way to a start
        // anchor that was also hit, and an outgoing handle gives way to its own anchor. With
        // points 2, 3 and 4 stacked, the result goes 2, 3 and stays 3.
        if (IsAnchor(i)) {
            result = i;
            if (i == 0)
                startHit = true;
        } else if (startHit) {
            result = 0;
        } else if (!(i % 3 == 1 && result == i - 1)) {
            result = i;
        }
    }
    return result;
}

int CBezier::InsertNode(POINT cursor, int left, int top, int width, int height)
{
    const int count = GetCount();
    if (count == 0)
        return -1;
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    std::vector<POINT> p(static_cast<size_t>(count) + 1);
    GetDevicePoints(p.data(), left, top, width, height);
    // The spare slot gives the last segment of a closed outline its end point, s[3].
    if (m_closed)
        p[static_cast<size_t>(count)] = p[0];
    const int segments = m_closed ? count / 3 : (count - 1) / 3;
    for (int k = 0; k < segments; ++k) {
        const POINT* s = &p[static_cast<size_t>(3 * k)];
        // Samples t from 0 to 0.95 and takes the first sample less than 10 pixels away on both
        // axes, not the nearest one.
        for (int j = 0; j < 20; ++j) {
            const double t = j * 0.05;
            const int sx = TruncInt(CubicAt(s[0].x, s[1].x, s[2].x, s[3].x, t) + 0.5);
            const int sy = TruncInt(CubicAt(s[0].y, s[1].y, s[2].y, s[3].y, t) + 0.5);
            if (std::abs(sx - cursor.x) < 10 && std::abs(sy - cursor.y) < 10) {
                const double bx = (cursor.x - left) / w;
                const double by = (cursor.y - top) / h;
                // Inserting after the segment's first handle puts an anchor between two handles,
                // all at the cursor. For k = 0 they become points 2, 3 and 4, the old point 2
                // becomes 5, and 4 is returned, the new outgoing handle.
                InsertPoints(3 * k + 1, bx, by, bx, by, bx, by);
                return 3 * k + 4;
            }
        }
    }
    return -1;
}

void CBezier::MoveNode(int index, int dx, int dy, int width, int height)
{
    const int count = GetCount();
    if (count == 0 || (dx == 0 && dy == 0))
        return;
    // Set before the index check, so a nonzero move marks a change even when the index is
    // rejected.
    m_geometryChanged = 1;
    if (index < 0 || index >= count)
        return;
    // A move of 10 pixels in a box 200 wide is 0.05 in stored units.
    const double ddx = dx / static_cast<double>(std::max(width, 1));
    const double ddy = dy / static_cast<double>(std::max(height, 1));
    std::vector<CBezierItem*> points = PointArray(m_items);
    MoveBy(points[static_cast<size_t>(index)], ddx, ddy);
    // A handle moves alone; an anchor takes its adjoining handles along so that the curve keeps
    // its shape around it.
    if (!IsAnchor(index))
        return;
    const int prev = PrevIndex(index, count, m_closed);
    const int next = NextIndex(index, count, m_closed);
    if (prev >= 0)
        MoveBy(points[static_cast<size_t>(prev)], ddx, ddy);
    if (next >= 0 && next != prev)
        MoveBy(points[static_cast<size_t>(next)], ddx, ddy);
}

void CBezier::MirrorControl(int index)
{
    const int count = GetCount();
    if (count == 0 || index < 0 || index >= count || IsAnchor(index))
        return;
    int anchor = NextIndex(index, count, m_closed);
    int opposite = -1;
    // A handle has its anchor on one side only. Point 2 finds anchor 3 ahead and opposite handle
    // 4; point 4 finds anchor 3 behind and opposite handle 2. The end handles of an open outline
    // have no opposite, and nothing changes.
    if (IsAnchor(anchor)) {
        opposite = NextIndex(anchor, count, m_closed);
    } else {
        anchor = PrevIndex(index, count, m_closed);
        if (!IsAnchor(anchor))
            return;
        opposite = PrevIndex(anchor, count, m_closed);
    }
    if (opposite < 0 || opposite == index)
        return;
    std::vector<CBezierItem*> points = PointArray(m_items);
    const CBezierItem* a = points[static_cast<size_t>(anchor)];
    const CBezierItem* c = points[static_cast<size_t>(index)];
    CBezierItem* o = points[static_cast<size_t>(opposite)];
    // With the anchor at 0.5 and the handle at 0.6, the opposite handle goes to 0.4.
    o->m_x = a->m_x - (c->m_x - a->m_x);
    o->m_y = a->m_y - (c->m_y - a->m_y);
}

void CBezier::DeleteNode(int index)
{
    const int count = GetCount();
    // Below 7 points nothing is deleted, so an open outline keeps at least one segment and a
    // closed one at least two.
    if (count < 7 || index < 0 || index >= count)
        return;
    std::vector<CBezierItem*> points = PointArray(m_items);
    // Deleting a handle only retracts it onto its anchor, since removing a single point would
    // shift every later index.
    if (!IsAnchor(index)) {
        int anchor = NextIndex(index, count, m_closed);
        if (!IsAnchor(anchor))
            anchor = PrevIndex(index, count, m_closed);
        if (anchor >= 0)
            PlaceAt(points[static_cast<size_t>(index)], points[static_cast<size_t>(anchor)]);
        return;
    }
    // Normally the anchor goes with both its handles: index 3 removes 2, 3 and 4, and handles 1
    // and 5 shape the joined segment. An open outline's first anchor takes the two points after
    // it, its last the two before.
    int first = index - 1;
    if (index == 0)
        first = 0;
    else if (!m_closed && index == count - 1)
        first = index - 2;
    // Removing points 0 to 2 makes anchor 3 the new start. Its incoming handle, point 2, must be
    // saved in the last slot before it is deleted.
    if (index == 0 && m_closed)
        PlaceAt(points[static_cast<size_t>(count - 1)], points[2]);
    POSITION pos = m_items.FindIndex(first);
    for (int k = 0; k < 3 && pos != nullptr; ++k) {
        POSITION here = pos;
        // GetNext moves pos on before the removal, which would otherwise leave it on a removed
        // node.
        CBezierItem* item = m_items.GetNext(pos);
        m_items.RemoveAt(here);
        delete item;
    }
}

void CBezier::SetNodeSharp(int index, int sharp)
{
    const int count = GetCount();
    if (index < 0 || index >= count || !IsAnchor(index))
        return;
    const int prev = PrevIndex(index, count, m_closed);
    const int next = NextIndex(index, count, m_closed);
    // The end anchors of an open outline have just one handle and are left alone.
    if (prev < 0 || next < 0)
        return;
    std::vector<CBezierItem*> points = PointArray(m_items);
    const CBezierItem* node = points[static_cast<size_t>(index)];
    CBezierItem* in = points[static_cast<size_t>(prev)];
    CBezierItem* out = points[static_cast<size_t>(next)];
    if (sharp) {
        PlaceAt(in, node);
        PlaceAt(out, node);
        return;
    }
    int before = index;
    int after = index;
    // Three steps lead from an anchor to its neighbours, from 3 to 0 and 6.
    for (int k = 0; k < 3; ++k) {
        before = before >= 0 ? PrevIndex(before, count, m_closed) : -1;
        after = after >= 0 ? NextIndex(after, count, m_closed) : -1;
    }
    // On a closed outline of two segments both neighbours are the same anchor, so there is no
    // chord to follow.
    if (before >= 0 && after >= 0 && before != after) {
        // Handles parallel to the chord between the neighbouring anchors.
        const double k = 0.2761423749154;
        const double vx = (points[static_cast<size_t>(after)]->m_x - points[static_cast<size_t>(before)]->m_x) * k;
        const double vy = (points[static_cast<size_t>(after)]->m_y - points[static_cast<size_t>(before)]->m_y) * k;
        // Coinciding neighbours give a zero chord, which would put both handles on the node; the
        // horizontal spread below is used instead.
        if (vx != 0.0 || vy != 0.0) {
            in->m_x = node->m_x - vx;
            in->m_y = node->m_y - vy;
            out->m_x = node->m_x + vx;
            out->m_y = node->m_y + vy;
            return;
        }
    }
    in->m_x = node->m_x - 0.2;
    out->m_x = node->m_x + 0.2;
}

void CBezier::OpenPath()
{
    if (!m_closed || GetCount() == 0)
        return;
    const CBezierItem* start = m_items.GetHead();
    // Repeating the start as the end turns 3n points into 3n + 1, for example 6 into 7.
    AddPoint(start->m_x, start->m_y);
    m_closed = 0;
}

void CBezier::ClosePath()
{
    if (m_closed || GetCount() == 0)
        return;
    // The last segment now ends at point 0, so if the removed end lay elsewhere, that segment
    // changes shape.
    delete m_items.RemoveTail();
    m_closed = 1;
}
