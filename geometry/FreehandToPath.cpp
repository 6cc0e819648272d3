/*
 * Runs a stroke through simplification and cubic fitting, then walks the fitted list twice: once
 * to find the box and once to write the points scaled to it, because no point can be scaled before
 * the box is complete. Both walks must step through the list in the same way. x and y are scaled
 * separately, so the stroke's proportions survive only in the returned bounds.
 */
#include "geometry/FreehandToPath.h"

#include "geometry/CPolynome.h"
#include "geometry/CurveFitting.h"
#include "geometry/PathMath.h"

namespace {

constexpr double kSimplifyTolerance = 0.9;
constexpr double kFitError = 80.0;
// Fewer points than this cannot make a closed shape worth filling.
constexpr INT_PTR kMinClosedPoints = 6;

// With a minimum of 10 and an extent of 80, 30 becomes 250. A zero extent gives 0.5 instead of a
// division by zero.
double Normalise(double v, double minimum, double extent)
{
    return extent > 0 ? (v - minimum) / extent * 1000.0 : 0.5;
}

} // namespace

CRect FreehandToPath(CPolynome& path, CRect& bounds, const CBezierItemList* points, int closed)
{
    bounds = CRect(0, 0, 0, 0);
    if (points == nullptr || points->GetCount() < 2)
        return bounds;
    if (points->GetCount() < kMinClosedPoints)
        closed = 0;

    CFitPointArray stroke;
    POSITION pos = points->GetHeadPosition();
    while (pos != nullptr) {
        const CBezierItem* item = points->GetNext(pos);
        stroke.Add(CFitPoint{static_cast<double>(TruncInt(item->m_x)), static_cast<double>(TruncInt(item->m_y)), 6});
    }
    // The fitter leaves out the start point, so it is kept for the box and the opening move.
    const double firstX = stroke[0].x;
    const double firstY = stroke[0].y;
    SimplifyPolyline(stroke, kSimplifyTolerance);
    CFitPointArray fitted;
    FitCubicBeziers(stroke, fitted, kFitError);
    const int n = static_cast<int>(fitted.GetSize());
    // A cubic takes three entries, so a shorter list holds only lines; the path is left untouched.
    if (n < 3)
        return bounds;

    CBoundsD box;
    box.Start(firstX, firstY);
    double curX = firstX;
    double curY = firstY;
    for (int i = 0; i < n; ++i) {
        const CFitPoint& p = fitted[i];
        if ((p.type == 4 || p.type == 5) && i + 2 < n) {
            const CFitPoint& c2 = fitted[i + 1];
            const CFitPoint& end = fitted[i + 2];
            for (int k = 0; k < kBoundsSamples; ++k) {
                const double t = k * kBoundsStep;
                box.Add(CubicAt(curX, p.x, c2.x, end.x, t), CubicAt(curY, p.y, c2.y, end.y, t));
            }
            box.Add(curX, curY);
            // Sampling stops at t = 0.98, so the end point is added by itself.
            box.Add(end.x, end.y);
            curX = end.x;
            curY = end.y;
            i += 2;
        } else if (p.type == 2) {
            box.Add(p.x, p.y);
            curX = p.x;
            curY = p.y;
        }
    }

    const double w = box.maxX - box.minX;
    const double h = box.maxY - box.minY;
    path.AddItem(Normalise(firstX, box.minX, w), Normalise(firstY, box.minY, h), 6);
    for (int i = 0; i < n; ++i) {
        const CFitPoint& p = fitted[i];
        if ((p.type == 4 || p.type == 5) && i + 2 < n) {
            // All three points get type 4 here, although the fitted list marks the last two 0.
            // Control points may fall outside 0..1000, since the box follows the curve.
            for (int k = 0; k < 3; ++k)
                path.AddItem(Normalise(fitted[i + k].x, box.minX, w), Normalise(fitted[i + k].y, box.minY, h), 4);
            i += 2;
        } else if (p.type == 2) {
            path.AddItem(Normalise(p.x, box.minX, w), Normalise(p.y, box.minY, h), 2);
        }
    }
    if (closed)
        path.SetClosed();
    else
        path.SetStrokeOnly();
    bounds = CRect(TruncInt(box.minX), TruncInt(box.minY), TruncInt(box.maxX), TruncInt(box.maxY));
    return bounds;
}
