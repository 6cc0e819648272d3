/*
 * Edits the items of a path in place and finds the node or Bezier handle under a point. A cubic
 * segment is three items in a row, two controls and an end node, and it starts from the item
 * before it. An item does not store its place in the triple, so TriplePositions recovers it by
 * walking the list from the start. Items lie in the 0..1000 box space while clicks and drags come
 * in device pixels, so the methods convert between the two. Inserting or removing items shifts the
 * later ones, so indexes taken before an edit are stale after it.
 */
#include "geometry/CPolynome.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/CUserPrompt.h"
#include "geometry/PathMath.h"

namespace {

bool IsCubicType(int type)
{
    return type == 4 || type == 5;
}

bool IsLineOrMove(int type)
{
    return type == 2 || type == 3 || type == 6;
}

// Position of every item inside its cubic triple: 0 at line and move items,
// 1, 2, 3 along the items of a cubic run; other items keep the last value.
std::vector<int> TriplePositions(const CPolynome& path)
{
    const int count = path.GetCount();
    std::vector<int> positions(static_cast<size_t>(count), 0);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const int type = path.GetItem(i)->m_type;
        if (IsLineOrMove(type))
            n = 0;
        else if (IsCubicType(type))
            n = n % 3 + 1;
        positions[static_cast<size_t>(i)] = n;
    }
    return positions;
}

// Nodes are the points the outline passes through; positions 1 and 2 of a triple are handles.
bool IsNode(int type, int position)
{
    return IsLineOrMove(type) || (IsCubicType(type) && position == 3);
}

void Offset(CPolynomeItem* item, double dx, double dy)
{
    item->m_x += dx;
    item->m_y += dy;
}

// Device pixels to the 0..1000 box space.
double ToBoxX(int dx, int width)
{
    // A width of zero counts as 1 to avoid dividing by zero. In a box 200 wide, 10 pixels are 50
    // units.
    return dx / static_cast<double>(std::max(width, 1)) * 1000.0;
}

} // namespace

// Inserts at one fixed index in reverse order; each insert pushes the earlier ones back, so the
// list ends up as control 1, control 2, end.
void CPolynome::InsertCubicAfter(int index, double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (index < 0 || index >= GetCount())
        return;
    m_items.InsertAt(index + 1, new CPolynomeItem(x3, y3, 4));
    m_items.InsertAt(index + 1, new CPolynomeItem(x2, y2, 4));
    m_items.InsertAt(index + 1, new CPolynomeItem(x1, y1, 4));
}

// Walks the segments in device pixels, with curX and curY as the start of the current one, and
// splits the first segment that passes within 5 pixels of the click on both axes. Returns the
// index of the new node there, or -1 when no segment is near.
int CPolynome::AddNodeAtPoint(POINT point, int left, int top, int width, int height, int startNewFigure)
{
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    const double px = (point.x - left) / w * 1000.0;
    const double py = (point.y - top) / h * 1000.0;
    const int count = GetCount();

    if (count == 0 || startNewFigure) {
        // A small closed loop of two cubics, 10 pixels across, starting at the click.
        const double ux = 10.0 / w * 1000.0;
        const double uy = 10.0 / h * 1000.0;
        AddItem(px, py, 6);
        InsertCubicAfter(count, px, py + uy, px + ux, py + uy, px + ux, py);
        // The last item is now the end of the first cubic, so the second one continues from it and
        // returns to the start point.
        InsertCubicAfter(GetCount() - 1, px + ux, py - uy, px, py - uy, px, py);
        return count + 4;
    }

    auto deviceX = [&](const CPolynomeItem* item) { return TruncInt(w * item->m_x / 1000.0) + left; };
    auto deviceY = [&](const CPolynomeItem* item) { return TruncInt(h * item->m_y / 1000.0) + top; };
    int curX = deviceX(GetItem(0));
    int curY = deviceY(GetItem(0));
    for (int n = 0; n < count; ++n) {
        const CPolynomeItem* item = GetItem(n);
        const int type = item->m_type;
        if (type == 2 || type == 3) {
            const int toX = deviceX(item);
            const int toY = deviceY(item);
            const int dx = toX - curX;
            const int dy = toY - curY;
            // One step for each pixel of the longer axis, and at least one, so a line of no length
            // does not divide by zero.
            const int steps = std::max(std::max(std::abs(dx), std::abs(dy)), 1);
            for (int k = 1; k <= steps; ++k) {
                const double x = curX + static_cast<double>(dx) * k / steps;
                const double y = curY + static_cast<double>(dy) * k / steps;
                if (std::abs(point.x - x) < 5.0 && std::abs(point.y - y) < 5.0) {
                    // Three items at the click go in front of the line's end. They form a cubic
                    // from the old start to the click, straight because both controls lie on its
                    // end, and the old line item now runs on from there. Index n + 2 is the
                    // cubic's end node.
                    m_items.InsertAt(n, new CPolynomeItem(px, py, 4));
                    m_items.InsertAt(n, new CPolynomeItem(px, py, 4));
                    m_items.InsertAt(n, new CPolynomeItem(px, py, 4));
                    return n + 2;
                }
            }
            curX = toX;
            curY = toY;
        } else if (IsCubicType(type)) {
            // A triple cut off by the end of the list cannot be evaluated, so the search stops.
            if (n + 2 >= count)
                break;
            const CPolynomeItem* c1 = item;
            const CPolynomeItem* c2 = GetItem(n + 1);
            const CPolynomeItem* end = GetItem(n + 2);
            const double x[4] = {static_cast<double>(curX), static_cast<double>(deviceX(c1)),
                                 static_cast<double>(deviceX(c2)), static_cast<double>(deviceX(end))};
            const double y[4] = {static_cast<double>(curY), static_cast<double>(deviceY(c1)),
                                 static_cast<double>(deviceY(c2)), static_cast<double>(deviceY(end))};
            for (int step = 0; step < 100; ++step) {
                const double t = step / 100.0;
                const int bx = TruncInt(CubicAt(x[0], x[1], x[2], x[3], t) + 0.5);
                const int by = TruncInt(CubicAt(y[0], y[1], y[2], y[3], t) + 0.5);
                if (std::abs(point.x - bx) < 5 && std::abs(point.y - by) < 5) {
                    // (control 1, P, P) then (P, control 2, end).
                    m_items.InsertAt(n + 1, new CPolynomeItem(px, py, 4));
                    m_items.InsertAt(n + 1, new CPolynomeItem(px, py, 4));
                    m_items.InsertAt(n + 1, new CPolynomeItem(px, py, 4));
                    // The three new items sit at n + 1 to n + 3; the middle one ends the first
                    // half and is the new node.
                    return n + 2;
                }
            }
            curX = deviceX(end);
            curY = deviceY(end);
            n += 2;
        } else if (type == 6) {
            curX = deviceX(item);
            curY = deviceY(item);
        }
    }
    return -1;
}

// The first item is refused with a message. A line or move item is removed alone, while the end
// node of a cubic takes its whole triple along, so the next segment then starts from the node
// before it.
void CPolynome::DeleteNode(int index)
{
    const int count = GetCount();
    if (count == 0)
        return;
    if (index < 1 || index >= count) {
        CUserPrompt::Ask(L"This is a start point of the Polynome\nIt can't be deleted. Sorry...", MB_OK);
        return;
    }
    const std::vector<int> positions = TriplePositions(*this);
    CPolynomeItem* item = GetItem(index);
    if (IsLineOrMove(item->m_type)) {
        m_items.RemoveAt(index);
        delete item;
        return;
    }
    if (!IsCubicType(item->m_type))
        return;
    // Index of the triple's first control: position 3 at index 6 gives 6 - 2 = 4.
    const int first = index - (positions[static_cast<size_t>(index)] - 1);
    if (index == first) {
        // The outgoing handle returns onto its node.
        if (first > 0) {
            item->m_x = GetItem(first - 1)->m_x;
            item->m_y = GetItem(first - 1)->m_y;
        }
    } else if (index == first + 1) {
        CPolynomeItem* control1 = GetItem(first);
        control1->m_x = item->m_x;
        control1->m_y = item->m_y;
    } else {
        // Each removal brings the next item down to the same index. The list holds bare pointers,
        // so the items are deleted here.
        for (int k = 0; k < 3; ++k) {
            CPolynomeItem* removed = GetItem(first);
            m_items.RemoveAt(first);
            delete removed;
        }
    }
}

// The added move has the node's own coordinates, so the outline looks the same but a new figure
// begins there. Handles are refused, because a move between them would split the triple.
void CPolynome::BreakAtNode(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    const std::vector<int> positions = TriplePositions(*this);
    const CPolynomeItem* item = GetItem(index);
    if (!IsNode(item->m_type, positions[static_cast<size_t>(index)]))
        return;
    m_items.InsertAt(index + 1, new CPolynomeItem(item->m_x, item->m_y, 6));
}

// Sharp puts the handles on both sides onto the node; a side without a cubic handle is left as it
// is.
void CPolynome::SetNodeSharp(int index, int sharp)
{
    const int count = GetCount();
    if (index < 0 || index >= count)
        return;
    const std::vector<int> positions = TriplePositions(*this);
    const CPolynomeItem* node = GetItem(index);
    const int position = positions[static_cast<size_t>(index)];
    if (!IsNode(node->m_type, position))
        return;
    if (position == 3 && index > 0 && GetItem(index - 1)->m_type == 4) {
        CPolynomeItem* incoming = GetItem(index - 1);
        incoming->m_x = sharp ? node->m_x : node->m_x + 40.0;
        incoming->m_y = sharp ? node->m_y : node->m_y + 40.0;
    }
    if (index + 1 < count && GetItem(index + 1)->m_type == 4) {
        CPolynomeItem* outgoing = GetItem(index + 1);
        outgoing->m_x = sharp ? node->m_x : node->m_x - 40.0;
        outgoing->m_y = sharp ? node->m_y : node->m_y + 40.0;
    }
}

// Moves a single item and takes no neighbours along. Returns its type, or -1 for an index out of
// range.
int CPolynome::MoveItem(int index, int dx, int dy, int width, int height)
{
    m_geometryChanged = 1;
    if (index < 0 || index >= GetCount())
        return -1;
    CPolynomeItem* item = GetItem(index);
    Offset(item, ToBoxX(dx, width), ToBoxX(dy, height));
    return item->m_type;
}

// The handles on both sides of a node travel with it, so the curve keeps its direction there. An
// index that is itself a handle, at position 1 or 2, takes no neighbouring handle along.
void CPolynome::MoveNode(int index, int dx, int dy, int width, int height)
{
    m_geometryChanged = 1;
    const int count = GetCount();
    if (index < 0 || index >= count)
        return;
    const double bx = ToBoxX(dx, width);
    const double by = ToBoxX(dy, height);
    const std::vector<int> positions = TriplePositions(*this);
    const int position = positions[static_cast<size_t>(index)];
    CPolynomeItem* item = GetItem(index);
    Offset(item, bx, by);
    // A filled figure ends where it starts, so its end must follow or the loop would open. A
    // stroke-only path has independent ends.
    if ((item->m_type == 6 || index == 0) && m_strokeOnly == 0)
        MoveFigureClosure(index == 0 && item->m_type == 4 ? 2 : index, dx, dy, width, height);
    if (position == 3 && index > 0 && GetItem(index - 1)->m_type == 4)
        Offset(GetItem(index - 1), bx, by);
    if (position == 1 || position == 2)
        return;
    if (index + 1 < count && GetItem(index + 1)->m_type == 4)
        Offset(GetItem(index + 1), bx, by);
}

// Looks for the figure's end and shifts its last two items, which in a cubic figure are the last
// control and the closing point. For a loop of 7 items that starts at index 0 these are items 5
// and 6.
void CPolynome::MoveFigureClosure(int index, int dx, int dy, int width, int height)
{
    m_geometryChanged = 1;
    const int count = GetCount();
    const double bx = ToBoxX(dx, width);
    const double by = ToBoxX(dy, height);
    int end = count;
    for (int e = std::max(index + 1, 0); e < count; ++e) {
        const int type = GetItem(e)->m_type;
        if (type == 6 || type == 8) {
            end = e;
            break;
        }
    }
    for (int k = end - 2; k < end; ++k) {
        // The test against index keeps a very short figure from moving its start a second time.
        if (k > index && k >= 0 && k < count)
            Offset(GetItem(k), bx, by);
    }
}

// The target is a box of 6 by 6 pixels that excludes its right and bottom edges: a node at x 50 is
// hit from 47 to 52. The first match in list order wins, and -1 means nothing was hit.
int CPolynome::HitTestNode(POINT point, int left, int top, int width, int height, int preferHandles) const
{
    const int count = GetCount();
    auto hit = [&](int i) {
        if (i < 0 || i >= count)
            return false;
        const CPolynomeItem* item = GetItem(i);
        const int x = left + TruncInt(width * item->m_x / 1000.0);
        const int y = top + TruncInt(height * item->m_y / 1000.0);
        return point.x >= x - 3 && point.x < x + 3 && point.y >= y - 3 && point.y < y + 3;
    };
    auto isControl = [&](int i) { return i >= 0 && i < count && IsCubicType(GetItem(i)->m_type); };

    for (int i = 0; i < count; ++i) {
        const int type = GetItem(i)->m_type;
        if (type == 2 || type == 3 || type == 6) {
            if (hit(i))
                return preferHandles && isControl(i + 1) && hit(i + 1) ? i + 1 : i;
        } else if (IsCubicType(type)) {
            // The order of the tests settles ties when a handle lies on its node, as it does at a
            // sharp corner. With preferHandles the handle wins and can be dragged out; without it
            // the end node does.
            if (preferHandles) {
                if (hit(i))
                    return i;
                if (hit(i + 1))
                    return i + 1;
                if (hit(i + 2))
                    return isControl(i + 3) && hit(i + 3) ? i + 3 : i + 2;
            } else {
                if (hit(i + 2))
                    return i + 2;
                if (hit(i))
                    return i;
                if (hit(i + 1))
                    return i + 1;
            }
            i += 2;
        }
    }
    return -1;
}
