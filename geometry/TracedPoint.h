#pragma once
#include <windows.h>

// One point traced by the tracing plug-in: x and y as fractions of the
// picture's width and height (y down), and the editable path's point type.
struct TracedPoint
{
    double x;
    double y;
    BYTE type;
};
