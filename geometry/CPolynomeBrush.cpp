#include "geometry/CPolynome.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "geometry/CDevicePathBuilder.h"
#include "geometry/PathFunctions.h"
#include "geometry/PathMath.h"
#include "imaging/RotateImageBuffer.h"

namespace {

// A turn sharper than this (a little under sixty degrees) starts a fresh brush mark.
constexpr double kSharpTurn = 1.0471933333333332;
// Columns added past the piece's end, fading the mark out.
constexpr int kFadeColumns = 6;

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
    const int W = std::max(TruncInt(width * 100.0), 1);
    const int H = std::max(TruncInt(height * 100.0), 1);
    const int X0 = TruncInt(left * 100.0);
    const int Y0 = TruncInt(top * 100.0);
    CDevicePathBuilder builder(X0, Y0, W, H, inset);
    builder.AddAll(*this);
    const int n = static_cast<int>(builder.points.size());
    if (m_hasEnvelope)
        WarpPoints(builder.points.data(), n, X0, Y0, W, H);
    StrokeWithBrush(bits, bitmapWidth, bitmapHeight, builder.points.data(), builder.types.data(), n, brush, L, N,
                    noDirectionFit, startChannel);
}

int CPolynome::RenderPartBrushStrokes(BYTE* bits, int bitmapWidth, int bitmapHeight, int left, int top,
                                      int width, int height, int inset, const BYTE* brush, int L, int N,
                                      int noDirectionFit, int startChannel, int part)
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
    if (n == 0 || !BrushArgumentsUsable(bits, bitmapWidth, bitmapHeight, brush, L, N))
        return mode;
    if (m_hasEnvelope)
        WarpPoints(builder.points.data(), n, X0, Y0, W, H);
    StrokeWithBrush(bits, bitmapWidth, bitmapHeight, builder.points.data(), builder.types.data(), n, brush, L, N,
                    noDirectionFit, startChannel);
    return mode;
}

int CPolynome::StrokeWithBrush(BYTE* bits, int bitmapWidth, int bitmapHeight, const POINT* points,
                               const BYTE* types, int count, const BYTE* brush, int L, int N, int noDirectionFit,
                               int startChannel)
{
    if (points == nullptr || types == nullptr || !BrushArgumentsUsable(bits, bitmapWidth, bitmapHeight, brush, L, N))
        return 1;
    int channel = startChannel > 2 ? 2 : std::max(startChannel, 0);
    m_lastStrokeAngle = 0;
    int offset = 0;
    double curX = 0;
    double curY = 0;
    int limit = count;
    if (m_drawExtent < 1000)
        limit = std::max(0, TruncInt(static_cast<double>(count) * m_drawExtent / 1000.0));
    for (int i = 0; i < limit; ++i) {
        const BYTE type = types[i];
        if (type == 2 || type == 3) {
            const int next = StrokeSegment(bits, bitmapWidth, bitmapHeight, curX, curY, points[i].x, points[i].y,
                                           offset, brush, L, N, noDirectionFit, channel);
            curX = points[i].x;
            curY = points[i].y;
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
                        if (next >= 0) {
                            curX = flat[k].x;
                            curY = flat[k].y;
                            offset = next;
                        }
                    }
                    HeapFree(GetProcessHeap(), 0, flat);
                }
            }
            i += 2;
        } else if (type == 6) {
            curX = points[i].x;
            curY = points[i].y;
        }
    }
    return 1;
}

int CPolynome::StrokeSegment(BYTE* bits, int bitmapWidth, int bitmapHeight, double x0, double y0, double x1,
                             double y1, int offset, const BYTE* brush, int L, int N, int noDirectionFit,
                             int& channel)
{
    if (!BrushArgumentsUsable(bits, bitmapWidth, bitmapHeight, brush, L, N))
        return -1;
    const int Wb = bitmapWidth;
    const int Hb = bitmapHeight;
    const int margin = N / 4 + 1;
    const double ax = x0 / 100.0 * (Wb - 2 * margin) / Wb + margin;
    const double bx = x1 / 100.0 * (Wb - 2 * margin) / Wb + margin;
    const double ay = y0 / 100.0 * (Hb - 2 * margin) / Hb + margin;
    const double by = y1 / 100.0 * (Hb - 2 * margin) / Hb + margin;

    const double length = std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by)) + 0.5;
    // A piece longer than any bitmap could show is not painted; it still moves the brush on.
    const int D = length < 1e7 ? TruncInt(length) : 10000000;
    if (D < 2)
        return -1;
    if (offset > L) {
        channel = (channel + 1) % 3;
        offset = 0;
    }
    const double a = std::atan2(by - ay, bx - ax);
    if (std::fabs(a - m_lastStrokeAngle) > kSharpTurn) {
        channel = (channel + 1) % 3;
        offset = 0;
    }
    m_lastStrokeAngle = a;
    const int result = offset + D;
    if (D >= 10000000)
        return result;
    const int ch = std::clamp(channel, 0, 2);

    // The strip: brush columns from the offset on, fading out past the piece's end.
    const int stripWidth = D + kFadeColumns;
    BYTE* strip = new (std::nothrow) BYTE[static_cast<size_t>(stripWidth) * N * 3];
    if (strip == nullptr)
        return result;
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < stripWidth; ++c) {
            const int weight = c <= D ? 255 : TruncInt(static_cast<double>(D + kFadeColumns - c) / kFadeColumns * 255.0);
            const BYTE* b = brush + (static_cast<size_t>(r) * L + (offset + c) % L) * 3;
            BYTE* s = strip + (static_cast<size_t>(r) * stripWidth + c) * 3;
            for (int k = 0; k < 3; ++k)
                s[k] = static_cast<BYTE>((weight * b[k] + 255 * (255 - weight)) >> 8);
        }
    }
    int w = 0;
    int h = 0;
    HGLOBAL rotated = RotateImageBuffer(strip, stripWidth, N, 3, nullptr, 0, a, static_cast<COLORREF>(-1), &w, &h, 0);
    delete[] strip;
    if (rotated == nullptr)
        return result;
    const BYTE* img = static_cast<const BYTE*>(GlobalLock(rotated));
    if (img == nullptr) {
        GlobalFree(rotated);
        return result;
    }

    double cx, cy;
    if (noDirectionFit) {
        cx = cy = N * 0.5;
    } else {
        cy = N * (std::fabs(std::cos(a)) - 0.005) * 0.5;
        cx = N * (std::fabs(std::sin(a)) - 0.005) * 0.5;
    }
    const int minY = TruncInt(std::min(ay, by));
    const int minX = TruncInt(std::min(ax, bx));
    for (int i = 0; i < h; ++i) {
        const int Y = TruncInt(Hb - (minY + i - cy) - 1);
        if (Y < 0 || Y >= Hb)
            continue;
        BYTE* row = bits + static_cast<size_t>(Y) * Wb * 4;
        for (int j = 0; j < w; ++j) {
            const int X = TruncInt(minX + j - cx);
            if (X < 0 || X >= Wb)
                continue;
            const int g = img[(static_cast<size_t>(i) * w + j) * 3 + ch];
            const double q = (255 - g) / 255.0;
            BYTE* p = row + static_cast<size_t>(X) * 4;
            p[0] = p[1] = p[2] = 0;
            const double alpha = (p[3] / 255.0 * (1.0 - q) + q) * 255.0;
            p[3] = static_cast<BYTE>(std::min(255.0, alpha));
        }
    }
    GlobalUnlock(rotated);
    GlobalFree(rotated);
    return result;
}
