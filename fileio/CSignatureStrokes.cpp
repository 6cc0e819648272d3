/*
 * Keeps a signature as one flat list of typed points, where a move point opens a stroke that runs
 * up to the next move point. Coordinates stay fractions, and the mapping methods turn them into
 * pixels on demand, so one list can be drawn at different sizes. Strokes are removed by cutting
 * off the tail or rebuilding the list, and either can make an index returned by AddPoint stale.
 */
#include "fileio/CSignatureStrokes.h"

#include <algorithm>

#include "geometry/PathFunctions.h"

int CSignatureStrokes::AddPoint(double x, double y, BYTE type)
{
    m_points.push_back(Point{x, y, type});
    return GetCount() - 1;
}

void CSignatureStrokes::CopyFrom(const CSignatureStrokes& other)
{
    m_points = other.m_points;
    m_aspect = other.m_aspect;
    m_leftMargin = other.m_leftMargin;
    m_rightEdge = other.m_rightEdge;
    m_topMargin = other.m_topMargin;
}

int CSignatureStrokes::GetPoint(int index, double& x, double& y) const
{
    if (index < 0 || index >= GetCount())
        return -1;
    x = m_points[index].x;
    y = m_points[index].y;
    return m_points[index].type;
}

BYTE CSignatureStrokes::GetType(int index) const
{
    return index >= 0 && index < GetCount() ? m_points[index].type : 0;
}

CPoint CSignatureStrokes::MapPoint(int index, double scaleX, double scaleY, double offsetX, double offsetY) const
{
    if (index < 0 || index >= GetCount())
        return CPoint(0, 0);
    const Point& p = m_points[index];
    // The casts cut toward zero rather than round, so 12.9 becomes 12 and -0.5 becomes 0.
    return CPoint(static_cast<int>(scaleX * p.x + offsetX), static_cast<int>(scaleY * p.y + offsetY));
}

// The drawn height follows the mapped width times the aspect ratio, not the rectangle's height, so
// the signature keeps its proportions. In a 1000 by 1000 rectangle with default margins and an
// aspect of 0.5, the point (0.5, 0.5) lands at (500, 250).
CPoint CSignatureStrokes::MapPointToRect(int index, const CRect& rect) const
{
    if (index < 0 || index >= GetCount())
        return CPoint(0, 0);
    const Point& p = m_points[index];
    const int w = rect.Width();
    const int h = rect.Height();
    const int left = static_cast<int>(w * m_leftMargin);
    const int span = static_cast<int>(w * m_rightEdge) - left;
    const int x = rect.left + left + static_cast<int>(span * p.x);
    const int y =
        rect.top + static_cast<int>(h * m_topMargin) + static_cast<int>(static_cast<int>(span * m_aspect) * p.y);
    return CPoint(std::clamp(x, static_cast<int>(rect.left), static_cast<int>(rect.right)),
                  std::clamp(y, static_cast<int>(rect.top), static_cast<int>(rect.bottom)));
}

void CSignatureStrokes::RemoveFrom(int index)
{
    if (index >= 0 && index < GetCount())
        m_points.erase(m_points.begin() + index, m_points.end());
}

void CSignatureStrokes::RemoveLastStroke()
{
    if (GetCount() <= 1)
        return;
    // The scan stops at index 1 at the latest, which keeps point 0. With eight points and moves at
    // 0 and 5, points 5 to 7 go; with a single stroke all but its first point go.
    int start = GetCount() - 1;
    while (start > 1 && m_points[start].type != typeMove)
        --start;
    RemoveFrom(start);
}

void CSignatureStrokes::RemoveOrphans(int size)
{
    const CRect square(0, 0, 1000, 1000);
    const double threshold = static_cast<double>(size) * size;
    std::vector<bool> keep(m_points.size(), true);
    const int count = GetCount();
    int start = 0;
    while (start < count) {
        int end = start + 1;
        while (end < count && m_points[end].type != typeMove)
            ++end;
        if (m_points[start].type == typeMove && end - start > 1) {
            // Squared steps are added up, so the sum is not the squared length. Three steps of 5
            // give 75, which is below the threshold of 100 for size 10, and the stroke is dropped
            // although it is 15 long.
            double sum = 0.0;
            CPoint previous = MapPointToRect(start, square);
            for (int i = start + 1; i < end; ++i) {
                const CPoint next = MapPointToRect(i, square);
                const double dx = next.x - previous.x;
                const double dy = next.y - previous.y;
                sum += dx * dx + dy * dy;
                previous = next;
            }
            const BYTE last = m_points[end - 1].type;
            const bool drawn = last >= 2 && last <= 5;
            if (drawn && sum < threshold) {
                // Point 0 survives even when its stroke is dropped, the same rule RemoveLastStroke
                // keeps.
                for (int i = start == 0 ? 1 : start; i < end; ++i)
                    keep[i] = false;
            }
        }
        start = end;
    }
    std::vector<Point> rebuilt;
    for (int i = 0; i < count; ++i) {
        if (!keep[i])
            continue;
        Point p = m_points[i];
        if (p.type == 2 || p.type == 3) {
            p.type = typeLine;
        } else if (p.type == 4 || p.type == 5) {
            // The cubic's other two points follow whatever their types.
            p.type = typeCurve;
            rebuilt.push_back(p);
            for (int k = 1; k <= 2 && i + 1 < count; ++k) {
                ++i;
                if (keep[i])
                    rebuilt.push_back(m_points[i]);
            }
            continue;
        } else if (p.type != typeMove) {
            // Types outside 2 to 6 do not reach the rebuilt list, unless they were taken above as
            // part of a cubic.
            continue;
        }
        rebuilt.push_back(p);
    }
    m_points = std::move(rebuilt);
}

void CSignatureStrokes::SetAspect(int width, int height)
{
    // Height over width, so 200 by 100 gives 0.5; a zero width falls back to a square instead of
    // dividing by zero.
    m_aspect = width != 0 ? static_cast<double>(height) / width : 1.0;
}

std::vector<POINT> CSignatureStrokes::FlattenBezier(const POINT* points, int count)
{
    std::vector<POINT> polyline;
    if (count < 4)
        return polyline;
    int flatCount = 0;
    POINT* flat = FlattenBezierPoints(points, count, &flatCount);
    if (flat == nullptr)
        return polyline;
    // The points are copied out first because the buffer came from the process heap and must be
    // released with HeapFree, not delete.
    polyline.assign(flat, flat + flatCount);
    HeapFree(GetProcessHeap(), 0, flat);
    return polyline;
}
