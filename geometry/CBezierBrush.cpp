/*
 * Paints an outline with a brush bitmap. RenderBrushStrokes scales the stored 0..1 points to
 * hundredths of a pixel, StrokeWithBrush flattens those cubics into straight pieces, and
 * StrokeSegment passes each piece on to be painted. The offset returned for one piece feeds the
 * next, so the pieces must run in path order.
 */
#include "geometry/CBezier.h"

#include <algorithm>
#include <vector>

#include "geometry/BrushStrokeSegment.h"
#include "geometry/PathFunctions.h"
#include "geometry/PathMath.h"

void CBezier::RenderBrushStrokes(BYTE* bits, int bitmapWidth, int bitmapHeight, int left, int top, int width,
                                 int height, int inset, const BYTE* brush, int L, int N, int noDirectionFit,
                                 int startChannel)
{
    const int count = GetCount();
    if (count == 0)
        return;
    // The box in hundredths of a pixel.
    const int W = std::max(TruncInt(width * 100.0), 1);
    const int H = std::max(TruncInt(height * 100.0), 1);
    const int X0 = TruncInt(left * 100.0);
    const int Y0 = TruncInt(top * 100.0);
    double fx = 0.0;
    double fy = 0.0;
    // Shrinks the outline about the box centre. With width 200 and inset 10, W is 20000 and fx is
    // 0.101, so x = 0 lands about 10.1 pixels inside the left edge.
    if (inset > 0) {
        fx = 20.0 / W + inset / 100.0;
        fy = 20.0 / H + inset / 100.0;
    }
    std::vector<POINT> points;
    points.reserve(static_cast<size_t>(count) + 1);
    POSITION pos = m_items.GetHeadPosition();
    while (pos != nullptr) {
        const CBezierItem* item = m_items.GetNext(pos);
        // A box without width has W = 1; its points then all take the middle.
        const double x = W > 1 ? item->m_x : 0.5;
        const double y = H > 1 ? item->m_y : 0.5;
        POINT p;
        p.x = X0 + TruncInt(((1.0 - fx) * x + fx * 0.5) * W + 0.5);
        p.y = Y0 + TruncInt(((1.0 - fy) * y + fy * 0.5) * H + 0.5);
        points.push_back(p);
    }
    // Repeating the start turns 3n points into the 3n + 1 that StrokeWithBrush insists on.
    if (m_closed)
        points.push_back(points.front());
    StrokeWithBrush(bits, bitmapWidth, bitmapHeight, points.data(), static_cast<int>(points.size()), brush, L, N,
                    noDirectionFit, startChannel);
}

int CBezier::StrokeWithBrush(BYTE* bits, int bitmapWidth, int bitmapHeight, const POINT* points, int count,
                             const BYTE* brush, int L, int N, int noDirectionFit, int startChannel)
{
    int channel = startChannel > 2 ? 2 : std::max(startChannel, 0);
    if (points == nullptr || count < 4 || count % 3 != 1)
        return 0;
    // The member outlives the call, so without this reset the first piece would be given an angle
    // left from earlier.
    m_lastStrokeAngle = 0;
    int offset = 0;
    double curX = points[0].x;
    double curY = points[0].y;
    int flatCount = 0;
    POINT* flat = nullptr;
    try {
        flat = FlattenBezierPoints(points, count, &flatCount);
    } catch (CException* e) {
        e->Delete();
        flat = nullptr;
    }
    if (flat == nullptr)
        return 1;
    for (int k = 0; k < flatCount; ++k) {
        const int next = StrokeSegment(bits, bitmapWidth, bitmapHeight, curX, curY, flat[k].x, flat[k].y, offset, brush,
                                       L, N, noDirectionFit, channel);
        // A negative result keeps the old start and offset, so the next piece is drawn from that
        // start and spans both.
        if (next >= 0) {
            curX = flat[k].x;
            curY = flat[k].y;
            offset = next;
        }
    }
    // The flattened buffer belongs to this method and goes back to the process heap, not to
    // delete.
    HeapFree(GetProcessHeap(), 0, flat);
    return 1;
}

int CBezier::StrokeSegment(BYTE* bits, int bitmapWidth, int bitmapHeight, double x0, double y0, double x1, double y1,
                           int offset, const BYTE* brush, int L, int N, int noDirectionFit, int& channel)
{
    return PaintBrushStrokeSegment(bits, bitmapWidth, bitmapHeight, x0, y0, x1, y1, offset, brush, L, N, noDirectionFit,
                                   channel, m_lastStrokeAngle);
}
