#pragma once
#include "platform/classlib/classlib_windows.h"

#include <vector>

#include "fileio/CPolygonGrowth.h"

// The band a geometric pen draws along a line, as polygons that fill it by
// the winding rule: one for each segment, one for each corner as the pen
// joins it and, on an open line, one for each end as the pen caps it, all
// running the same way round so that where they overlap they add up.
class CPenStroke
{
public:
    // How a pen ends an open line (the system's PS_ENDCAP_ values, shifted down).
    enum class Cap { Round = 0, Square = 1, Flat = 2 };
    using Join = CPolygonGrowth::Join;

    // The pen `width` wide along the points; a closed line runs on from its
    // last point to its first and is joined there too. Round ends and
    // corners keep within `tolerance` of their circles. Repeated points are
    // dropped; a line of fewer than two distinct points gives nothing.
    static std::vector<std::vector<POINT>> Outline(const std::vector<POINT>& line, double width, Cap cap, Join join,
                                                   bool closed, double tolerance = 0.5);

private:
    // Past this ratio of a mitre's length to the pen's width the corner is
    // bevelled, as the system's default miter limit does.
    static constexpr double kMiterLimit = 10.0;
};
