/*
 * Flattens a cubic by halving it until a piece is flat or the budget is spent, writing pixels into
 * a heap array that grows on demand. The first half is finished before the second, so the points
 * come out in curve order. Each finished piece adds its end point; the start is written once,
 * while the array is empty.
 */
#include "geometry/FlattenCubicRecursive.h"

#include "platform/classlib/classlib.h"
#include "geometry/PathFunctions.h"

void GrowFlattenBuffer(POINT** points, int* capacity, int count)
{
    if (count < *capacity && *points != nullptr)
        return;
    // A full array of 20 goes to 40; a capacity of 0 starts at 10.
    int newCapacity = *capacity > 0 ? *capacity : 10;
    while (newCapacity <= count)
        newCapacity *= 2;
    const SIZE_T bytes = sizeof(POINT) * static_cast<SIZE_T>(newCapacity);
    void* grown =
        *points != nullptr ? HeapReAlloc(GetProcessHeap(), 0, *points, bytes) : HeapAlloc(GetProcessHeap(), 0, bytes);
    if (grown == nullptr)
        AfxThrowMemoryException();
    *points = static_cast<POINT*>(grown);
    *capacity = newCapacity;
}

namespace {

POINT Midpoint(POINT a, POINT b)
{
    return POINT{(a.x + b.x + 1) / 2, (a.y + b.y + 1) / 2};
}

POINT FromSixteenths(POINT p)
{
    // Adding 8 rounds to the nearest pixel: 24 sixteenths become 2.
    return POINT{(p.x + 8) >> 4, (p.y + 8) >> 4};
}

} // namespace

void FlattenCubicRecursive(const POINT* segment, POINT** points, int* capacity, int* count, int budget)
{
    GrowFlattenBuffer(points, capacity, *count);
    if (budget > 0 && !IsBezierFlat(segment)) {
        const POINT p01 = Midpoint(segment[0], segment[1]);
        const POINT p12 = Midpoint(segment[1], segment[2]);
        const POINT p23 = Midpoint(segment[2], segment[3]);
        const POINT p012 = Midpoint(p01, p12);
        const POINT p123 = Midpoint(p12, p23);
        // This point ends the first half and starts the second, so the pieces join without a gap.
        const POINT p0123 = Midpoint(p012, p123);
        const POINT first[4] = {segment[0], p01, p012, p0123};
        const POINT second[4] = {p0123, p123, p23, segment[3]};
        FlattenCubicRecursive(first, points, capacity, count, budget - 1);
        FlattenCubicRecursive(second, points, capacity, count, budget - 1);
        return;
    }
    if (*count == 0) {
        // Room for both points even when a caller starts with a tiny array.
        GrowFlattenBuffer(points, capacity, 1);
        (*points)[(*count)++] = FromSixteenths(segment[0]);
    }
    (*points)[(*count)++] = FromSixteenths(segment[3]);
}
