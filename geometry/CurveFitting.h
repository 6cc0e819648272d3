#pragma once
#include "platform/classlib/classlib.h"

// One point of a digitised stroke or of a fitted chain. The type uses the
// editable path's numbering (6 move, 2 line, 4 Bezier); 0 marks the second
// and third points of a fitted cubic.
struct CFitPoint
{
    double x;
    double y;
    BYTE type;
};

typedef CArray<CFitPoint, const CFitPoint&> CFitPointArray;

// Keeps only the points that recursive maximum-deviation splitting needs to
// stay within the tolerance (Douglas-Peucker); the first and last always stay.
void SimplifyPolyline(CFitPointArray& points, double tolerance);

// Appends a chain of cubic Beziers fitted by least squares through the points
// (Schneider): per cubic its two control points (type 4, 0) and end point
// (type 0); a span of two points becomes a line to its end (type 2). The
// start point is not written. error bounds the squared distance in pixels.
void FitCubicBeziers(const CFitPointArray& input, CFitPointArray& output, double error);
