/*
 * Tests and flattens integer cubics and measures point lists. FlattenBezierPoints scales each
 * segment to sixteenths of a pixel and hands it to FlattenCubicRecursive, which asks IsBezierFlat
 * about a piece while it has budget left to split it. The segments share one output array, each
 * adding its points after those of the one before.
 */
#include "geometry/PathFunctions.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/FlattenCubicRecursive.h"

int IsBezierFlat(const POINT* p)
{
    // 64-bit intermediates: the same results as 32-bit arithmetic wherever
    // that does not overflow, and no undefined behaviour where it would.
    long long x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = p[i].x;
        y[i] = p[i].y;
    }
    if (std::llabs(y[3] - y[0]) > std::llabs(x[3] - x[0])) {
        for (int i = 0; i < 4; ++i)
            std::swap(x[i], y[i]);
    }
    const long long dx = x[3] - x[0];
    const long long dy = y[3] - y[0];
    const long long lo = std::min(x[0], x[3]);
    const long long hi = std::max(x[0], x[3]);
    // A control point beyond the chord's ends along the longer axis counts as not flat, even if it
    // lies on the line.
    for (int i = 1; i <= 2; ++i)
        if (x[i] < lo || x[i] > hi)
            return 0;
    const long long steps = (dx + 8) >> 4;
    // A dx from -8 to 7 gives no steps, and the division below needs at least one.
    if (steps == 0)
        return 1;
    // Rise per 16 units: a chord from (0, 0) to (160, 80) has 10 steps of 8, so a control point at
    // x = 80 is expected at y = 40; at y = 60 it misses by 20 and the piece is not flat.
    const long long slope = dy / steps;
    for (int i = 1; i <= 2; ++i) {
        const long long deviation = y[i] - ((x[i] - x[0] + 8) >> 4) * slope - y[0];
        if (std::llabs(deviation) > 16)
            return 0;
    }
    return 1;
}

CRect GetPointsRect(const POINT* points, int count)
{
    if (points == nullptr || count <= 0)
        return CRect(0, 0, 100, 10);
    CRect rect(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        rect.left = std::min(rect.left, points[i].x);
        rect.top = std::min(rect.top, points[i].y);
        rect.right = std::max(rect.right, points[i].x);
        rect.bottom = std::max(rect.bottom, points[i].y);
    }
    return rect;
}

namespace {

constexpr int kFlattenInitialCapacity = 20;
// The whole segment is tested first and its halves get a budget of 7, so a
// segment yields at most 256 chords.
constexpr int kFlattenSegmentBudget = 8;

} // namespace

POINT* FlattenBezierPoints(const POINT* points, int count, int* outCount)
{
    if (outCount != nullptr)
        *outCount = 0;
    if (points == nullptr || count < 1 || (count - 1) % 3 != 0)
        return nullptr;
    HANDLE heap = GetProcessHeap();
    int capacity = kFlattenInitialCapacity;
    POINT* out = static_cast<POINT*>(HeapAlloc(heap, 0, sizeof(POINT) * capacity));
    if (out == nullptr)
        return nullptr;
    int n = 0;
    try {
        // Neighbouring segments share a point: 7 points make segments at 0 and 3. A single point
        // makes none and returns an array with a count of 0.
        for (int k = 0; k + 3 < count; k += 3) {
            POINT seg[4];
            for (int i = 0; i < 4; ++i)
                seg[i] = POINT{points[k + i].x * 16, points[k + i].y * 16};
            FlattenCubicRecursive(seg, &out, &capacity, &n, kFlattenSegmentBudget);
        }
    } catch (...) {
        // A failed growth leaves out pointing at the old block, which still has to be freed here.
        HeapFree(heap, 0, out);
        throw;
    }
    if (outCount != nullptr)
        *outCount = n;
    return out;
}
