#pragma once
#include "platform/classlib/classlib_windows.h"

#include <vector>

// Closed polygons moved outwards by a distance along their edges, with
// mitred corners: the outer edge of a pen twice that wide centred on them,
// as the system strokes a shape's edge.
class CPolygonGrowth
{
public:
    // The polygon grown by `distance` (shrunk when negative), whichever way
    // round it runs. Repeated points are dropped; fewer than three distinct
    // points come back as they are.
    static std::vector<POINT> Grow(const std::vector<POINT>& polygon, double distance);
    // Rings of one shape: those inside an odd number of others are holes and
    // shrink, the others grow. A hole narrower than twice the distance is
    // closed by the pen and left out.
    static void GrowRings(std::vector<std::vector<POINT>>& rings, double distance);

private:
    // Past this ratio of a corner's reach to the distance it is cut off
    // square, as the system's default miter limit does.
    static constexpr double kMiterLimit = 10.0;
    static bool Contains(const std::vector<POINT>& polygon, const POINT& point);
};
