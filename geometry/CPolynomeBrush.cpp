/*
 * Paints a path with a brush picture by turning it into points on a grid 100 times finer than the
 * box units and feeding the pieces one by one to the segment painter. The two render methods build
 * and warp those points, for the whole path or for one part, and StrokeWithBrush walks them. The
 * brush offset, the channel and m_lastStrokeAngle are carried from piece to piece, also across the
 * start of a new figure, so the order of the pieces affects the result.
 */
#include "geometry/CPolynome.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "geometry/BrushStrokeSegment.h"
#include "geometry/CDevicePathBuilder.h"
#include "geometry/PathFunctions.h"
#include "geometry/PathMath.h"

namespace {

bool BrushArgumentsUsable(const BYTE* bits, int bitmapWidth, int bitmapHeight, const BYTE* brush, int L, int N)
{
    return bits != nullptr && bitmapWidth > 0 && bitmapHeight > 0 && brush != nullptr && L > 0 && N > 0;
}

} // namespace

void CPolynome::RenderBrushStrokes(BYTE* bits, int bitmapWidth, int bitmapHeight, int left, int top, int width,
                                   int height, int inset, const BYTE* brush, int L, int N, int noDirectionFit,
                                   int startChannel)
{
    if (GetCount() == 0 || !BrushArgumentsUsable(bits, bitmapWidth, bitmapHeight, brush, L, N))
        return;
    // A box 50 wide becomes 5000 units, which keeps fractions of a pixel in integer points. The
    // minimum of 1 avoids an empty box.
    const int W = std::max(TruncInt(width * 100.0), 1);
    const int H = std::max(TruncInt(height * 100.0), 1);
    const int X0 = TruncInt(left * 100.0);
    const int Y0 = TruncInt(top * 100.0);
    CDevicePathBuilder builder(X0, Y0, W, H, inset);
    builder.AddAll(*this);
    const int n = static_cast<int>(builder.points.size());
    // The points are already scaled, so the warp must get the scaled box as well.
    if (m_hasEnvelope)
        WarpPoints(builder.points.data(), n, X0, Y0, W, H);
    StrokeWithBrush(bits, bitmapWidth, bitmapHeight, builder.points.data(), builder.types.data(), n, brush, L, N,
                    noDirectionFit, startChannel);
}

int CPolynome::RenderPartBrushStrokes(BYTE* bits, int bitmapWidth, int bitmapHeight, int left, int top, int width,
                                      int height, int inset, const BYTE* brush, int L, int N, int noDirectionFit,
                                      int startChannel, int part)
{
    if (GetCount() == 0)
        return 0;
    const int W = std::max(TruncInt(width * 100.0), 1);
    const int H = std::max(TruncInt(height * 100.0), 1);
    const int X0 = TruncInt(left * 100.0);
    const int Y0 = TruncInt(top * 100.0);
    CDevicePathBuilder builder(X0, Y0, W, H, inset);
    int open = 0;
    const int mode = builder.AddPart(*this, part, open);
    const int n = static_cast<int>(builder.points.size());
    // The part's mode is returned even when nothing can be painted, so the result does not tell
    // whether pixels changed.
    if (n == 0 || !BrushArgumentsUsable(bits, bitmapWidth, bitmapHeight, brush, L, N))
        return mode;
    if (m_hasEnvelope)
        WarpPoints(builder.points.data(), n, X0, Y0, W, H);
    StrokeWithBrush(bits, bitmapWidth, bitmapHeight, builder.points.data(), builder.types.data(), n, brush, L, N,
                    noDirectionFit, startChannel);
    return mode;
}

int CPolynome::StrokeWithBrush(BYTE* bits, int bitmapWidth, int bitmapHeight, const POINT* points, const BYTE* types,
                               int count, const BYTE* brush, int L, int N, int noDirectionFit, int startChannel)
{
    if (points == nullptr || types == nullptr || !BrushArgumentsUsable(bits, bitmapWidth, bitmapHeight, brush, L, N))
        return 1;
    int channel = startChannel > 2 ? 2 : std::max(startChannel, 0);
    // Cleared for each run so that the first piece does not depend on the stroke painted before.
    m_lastStrokeAngle = 0;
    int offset = 0;
    double curX = 0;
    double curY = 0;
    int limit = count;
    // The extent is in thousandths of the point count, not of the length: 40 points at 250 give
    // the first 10 points.
    if (m_drawExtent < 1000)
        limit = std::max(0, TruncInt(static_cast<double>(count) * m_drawExtent / 1000.0));
    for (int i = 0; i < limit; ++i) {
        const BYTE type = types[i];
        if (type == 2 || type == 3) {
            const int next = StrokeSegment(bits, bitmapWidth, bitmapHeight, curX, curY, points[i].x, points[i].y,
                                           offset, brush, L, N, noDirectionFit, channel);
            curX = points[i].x;
            curY = points[i].y;
            // A negative result means there is no new offset, so the old one stays in force. The
            // position still moves on to the end of the line.
            if (next >= 0)
                offset = next;
        } else if (type == 4 || type == 5) {
            // The segment starts at the previous item; a damaged path without
            // it or without the two following points is passed over.
            if (i >= 1 && i + 2 < count) {
                int flatCount = 0;
                POINT* flat = nullptr;
                try {
                    flat = FlattenBezierPoints(points + i - 1, 4, &flatCount);
                } catch (CException* e) {
                    e->Delete();
                    flat = nullptr;
                }
                if (flat != nullptr) {
                    for (int k = 0; k < flatCount; ++k) {
                        const int next = StrokeSegment(bits, bitmapWidth, bitmapHeight, curX, curY, flat[k].x,
                                                       flat[k].y, offset, brush, L, N, noDirectionFit, channel);
                        // Unlike a straight line, a flattened piece with a negative result leaves
                        // the position where it was. The next piece then starts from there, and
                        // pieces too small to use add up to a longer one.
                        if (next >= 0) {
                            curX = flat[k].x;
                            curY = flat[k].y;
                            offset = next;
                        }
                    }
                    // The flattened points come from the process heap and belong to this loop, so
                    // they are freed here and not with delete.
                    HeapFree(GetProcessHeap(), 0, flat);
                }
            }
            // Steps over the second control point and the end point, which belong to this curve.
            i += 2;
        } else if (type == 6) {
            curX = points[i].x;
            curY = points[i].y;
        }
    }
    return 1;
}

int CPolynome::StrokeSegment(BYTE* bits, int bitmapWidth, int bitmapHeight, double x0, double y0, double x1, double y1,
                             int offset, const BYTE* brush, int L, int N, int noDirectionFit, int& channel)
{
    return PaintBrushStrokeSegment(bits, bitmapWidth, bitmapHeight, x0, y0, x1, y1, offset, brush, L, N, noDirectionFit,
                                   channel, m_lastStrokeAngle);
}
