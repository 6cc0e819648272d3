/*
 * Paints a brush piece in three stages: the end points are scaled into the bitmap, a straight
 * strip of brush texture is cut and faded, and the strip is rotated to the piece's angle and
 * blended into the alpha bytes. State passes between calls through the caller: the result is the
 * next offset, while channel and lastAngle change in place.
 */
#include "geometry/BrushStrokeSegment.h"

#include <algorithm>
#include <cmath>
#include <new>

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

int PaintBrushStrokeSegment(BYTE* bits, int bitmapWidth, int bitmapHeight, double x0, double y0, double x1, double y1,
                            int offset, const BYTE* brush, int L, int N, int noDirectionFit, int& channel,
                            double& lastAngle)
{
    if (!BrushArgumentsUsable(bits, bitmapWidth, bitmapHeight, brush, L, N))
        return -1;
    const int Wb = bitmapWidth;
    const int Hb = bitmapHeight;
    const int margin = N / 4 + 1;
    // Hundredths become pixels, squeezed to leave the margin free at both ends. With Wb 200 and N
    // 16 the margin is 5, and x0 = 10000 gives 100 * 190 / 200 + 5 = 100.
    const double ax = x0 / 100.0 * (Wb - 2 * margin) / Wb + margin;
    const double bx = x1 / 100.0 * (Wb - 2 * margin) / Wb + margin;
    const double ay = y0 / 100.0 * (Hb - 2 * margin) / Hb + margin;
    const double by = y1 / 100.0 * (Hb - 2 * margin) / Hb + margin;

    const double length = std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by)) + 0.5;
    // A piece longer than any bitmap could show is not painted; it still moves the brush on.
    const int D = length < 1e7 ? TruncInt(length) : 10000000;
    if (D < 2)
        return -1;
    // The brush is used up, so the next of the three textures starts from its first column.
    if (offset > L) {
        channel = (channel + 1) % 3;
        offset = 0;
    }
    const double a = std::atan2(by - ay, bx - ax);
    if (std::fabs(a - lastAngle) > kSharpTurn) {
        channel = (channel + 1) % 3;
        offset = 0;
    }
    lastAngle = a;
    const int result = offset + D;
    if (D >= 10000000)
        return result;
    // channel belongs to the caller, so it is clamped before it picks a byte of a pixel.
    const int ch = std::clamp(channel, 0, 2);

    // The strip: brush columns from the offset on, fading out past the piece's end.
    const int stripWidth = D + kFadeColumns;
    BYTE* strip = new (std::nothrow) BYTE[static_cast<size_t>(stripWidth) * N * 3];
    if (strip == nullptr)
        return result;
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < stripWidth; ++c) {
            // With D = 10, column 11 gets 5/6 of 255, which is 212, and the last column, 15, gets
            // 42.
            const int weight =
                c <= D ? 255 : TruncInt(static_cast<double>(D + kFadeColumns - c) / kFadeColumns * 255.0);
            // The modulo repeats the texture when a piece runs past the brush's length.
            const BYTE* b = brush + (static_cast<size_t>(r) * L + (offset + c) % L) * 3;
            BYTE* s = strip + (static_cast<size_t>(r) * stripWidth + c) * 3;
            // Fades toward white, because a lighter byte gives less ink below.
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
        // Shifts the rotated strip by half its width across the stroke: at angle 0 and N 16, cy is
        // 7.96 and cx about 0.
        cy = N * (std::fabs(std::cos(a)) - 0.005) * 0.5;
        cx = N * (std::fabs(std::sin(a)) - 0.005) * 0.5;
    }
    const int minY = TruncInt(std::min(ay, by));
    const int minX = TruncInt(std::min(ax, bx));
    for (int i = 0; i < h; ++i) {
        // Y falls as i grows, since the bottom row is stored first.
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
            // Ink covers part of what was still clear: alpha 102 (0.4) under q = 0.6 gives 0.4 *
            // 0.4 + 0.6 = 0.76, stored as 193.
            const double alpha = (p[3] / 255.0 * (1.0 - q) + q) * 255.0;
            p[3] = static_cast<BYTE>(std::min(255.0, alpha));
        }
    }
    GlobalUnlock(rotated);
    GlobalFree(rotated);
    return result;
}
