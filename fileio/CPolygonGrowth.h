#pragma once
#include "platform/classlib/classlib_windows.h"

#include <vector>

// Closed polygons moved outwards by a distance along their edges: the outer
// edge of a pen twice that wide centred on them, as the system strokes a
// shape's edge, its corners joined as the pen asks.
class CPolygonGrowth
{
public:
    // How a pen turns a corner (the system's PS_JOIN_ values, shifted down).
    enum class Join { Round = 0, Bevel = 1, Mitre = 2 };

    // The polygon grown by `distance` (shrunk when negative), whichever way
    // round it runs. Repeated points are dropped; fewer than three distinct
    // points come back as they are. A corner on the side it moves to is
    // mitred (cut off square past the limit), bevelled or rounded by an arc
    // within `tolerance` of the circle.
    static std::vector<POINT> Grow(const std::vector<POINT>& polygon, double distance, Join join = Join::Mitre,
                                   double tolerance = 0.5);
    // Rings of one shape filled by the winding or the even-odd rule: those
    // inside an odd number of others are holes and shrink, the others grow.
    // A hole narrower than twice the distance is closed by the pen and left
    // out. A ring lying wholly on another's edges (its twin) counts as inside
    // it when it comes later; copies of one ring are kept as the rule fills
    // them: one, or under even-odd an even number as the ring and its hole,
    // the pen's band along their edge as the system draws it. The rings that
    // may hold a ring are found through their boxes; past kMaxEdgeTests
    // edges tested in all the rings are left as they are and the answer is
    // false.
    static bool GrowRings(std::vector<std::vector<POINT>>& rings, double distance, bool winding = false,
                          Join join = Join::Mitre, double tolerance = 0.5);

    // Polygon edges GrowRings tests at most for one shape.
    static constexpr long long kMaxEdgeTests = 1 << 25;
    // The steps of an arc of `sweep` radians, `radius` from its centre,
    // that keep within `tolerance` of it (and turn at most a 32nd of a turn).
    static int ArcSteps(double sweep, double radius, double tolerance);

private:
    // Past this ratio of a corner's reach to the distance it is cut off
    // square, as the system's default miter limit does.
    static constexpr double kMiterLimit = 10.0;
};
