#pragma once
#include <windows.h>

#include "platform/classlib/classlib.h"

// 1 when the integer cubic p[0]..p[3] lies within 16 units of its chord (the
// callers work in 1/16 or 1/100 pixel), else 0.
int IsBezierFlat(const POINT* p);

// Bounding rectangle of the points; (0, 0, 100, 10) when there are none.
CRect GetPointsRect(const POINT* points, int count);

// Flattens a run of 3n + 1 integer cubic points into a polyline (subdivision
// in 1/16 pixel). The array comes from the process heap and the caller frees
// it with HeapFree; nullptr when count is not 3n + 1.
POINT* FlattenBezierPoints(const POINT* points, int count, int* outCount);
