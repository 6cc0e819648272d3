/*
 * Thins a polyline and fits a chain of cubic curves through it, in both cases by splitting ranges
 * at their worst point. SimplifyPolyline edits its array in place and compares plain distances,
 * while the fitter compares squared ones. CCubicFitter works on its own copy of the points: each
 * span is given parameters, solved for its two inner control points and measured, then either
 * appended to the output or split. Neighbouring spans share the split point and use opposite
 * tangents there, so the curve does not kink at the join.
 */
#include "geometry/CurveFitting.h"

#include <cmath>
#include <vector>

namespace {

struct CVec
{
    double x;
    double y;
};

CVec operator+(CVec a, CVec b)
{
    return {a.x + b.x, a.y + b.y};
}
CVec operator-(CVec a, CVec b)
{
    return {a.x - b.x, a.y - b.y};
}
CVec operator*(CVec a, double s)
{
    return {a.x * s, a.y * s};
}
double Dot(CVec a, CVec b)
{
    return a.x * b.x + a.y * b.y;
}
double Length(CVec a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}

// A zero vector stays zero.
CVec Normalised(CVec a)
{
    const double len = Length(a);
    return len != 0 ? CVec{a.x / len, a.y / len} : a;
}

CVec ScaledTo(CVec a, double length)
{
    const double len = Length(a);
    return len != 0 ? a * (length / len) : a;
}

// de Casteljau on a copy of the degree + 1 control points.
CVec Evaluate(int degree, const CVec* control, double t)
{
    CVec tmp[4];
    for (int i = 0; i <= degree; ++i)
        tmp[i] = control[i];
    for (int k = 1; k <= degree; ++k)
        for (int i = 0; i <= degree - k; ++i)
            tmp[i] = tmp[i] * (1.0 - t) + tmp[i + 1] * t;
    return tmp[0];
}

class CCubicFitter
{
public:
    CCubicFitter(const CFitPointArray& input, CFitPointArray& output, double error) : m_output(output), m_error(error)
    {
        const INT_PTR n = input.GetSize();
        m_d.resize(static_cast<size_t>(n));
        for (INT_PTR i = 0; i < n; ++i)
            m_d[i] = {input[i].x, input[i].y};
    }

    // Needs at least two points; FitCubicBeziers handles shorter input itself.
    void Fit()
    {
        const int n = static_cast<int>(m_d.size());
        const CVec t1 = Normalised(m_d[1] - m_d[0]);
        // Both end tangents point into the stroke, so this one runs backwards from the last point.
        const CVec t2 = Normalised(m_d[n - 2] - m_d[n - 1]);
        // Spans wait on a stack instead of the call stack, so a long stroke
        // that keeps splitting cannot exhaust it; the order of output is the
        // same as the recursive first-half-then-second-half walk.
        std::vector<CSpan> pending;
        pending.push_back({0, n - 1, t1, t2});
        while (!pending.empty()) {
            const CSpan span = pending.back();
            pending.pop_back();
            int split = 0;
            CVec tc;
            if (!FitSpan(span, split, tc)) {
                // The second half is pushed first so that the first half is popped next. Negating
                // the tangent makes it point into the second half. The split lies strictly inside
                // the span, so both halves are shorter and the loop ends.
                pending.push_back({split, span.last, tc * -1.0, span.t2});
                pending.push_back({span.first, split, span.t1, tc});
            }
        }
    }

private:
    struct CSpan
    {
        int first;
        int last;
        CVec t1;
        CVec t2;
    };

    void Append(CVec p, BYTE type) { m_output.Add(CFitPoint{p.x, p.y, type}); }

    // Writes the span and returns true, or returns false with the split point
    // and the tangent there.
    bool FitSpan(const CSpan& span, int& split, CVec& tc)
    {
        const int f = span.first;
        const int l = span.last;
        if (l == f + 1) {
            Append(m_d[l], 2);
            return true;
        }
        // Chord-length parameters: steps of 3 and 1 pixels give 0, 3, 4 and, after the division by
        // the total, 0, 0.75, 1.
        std::vector<double> u(static_cast<size_t>(l - f + 1));
        u[0] = 0;
        for (int i = f + 1; i <= l; ++i)
            u[i - f] = u[i - f - 1] + Length(m_d[i] - m_d[i - 1]);
        if (u[l - f] == 0) {
            // All points of the span coincide: no curve to speak of.
            Append(m_d[l], 2);
            return true;
        }
        for (int i = f + 1; i <= l; ++i)
            u[i - f] /= u[l - f];

        CVec V[4];
        SolveControlPoints(f, l, u, span.t1, span.t2, V);
        double err = MaxFitError(f, l, V, u, split);
        if (m_error > err) {
            AppendCubic(V);
            return true;
        }
        // Refinement is tried only for a moderate miss: with an error of 80, a worst squared
        // distance from 80 to just under 6400. Each pass starts from the parameters and curve of
        // the one before and leaves split at its own worst point.
        if (err < m_error * m_error) {
            for (int pass = 0; pass < 4; ++pass) {
                std::vector<double> refined = RefineParameters(f, l, u, V);
                SolveControlPoints(f, l, refined, span.t1, span.t2, V);
                err = MaxFitError(f, l, V, refined, split);
                if (m_error > err) {
                    AppendCubic(V);
                    return true;
                }
                u.swap(refined);
            }
        }
        tc = SplitTangent(split);
        return false;
    }

    void AppendCubic(const CVec* V)
    {
        Append(V[1], 4);
        Append(V[2], 0);
        Append(V[3], 0);
    }

    // Finds by least squares how far the inner control points lie from the ends along the fixed
    // tangents, solving the 2 x 2 normal equations with Cramer's rule.
    void SolveControlPoints(int f, int l, const std::vector<double>& u, CVec t1, CVec t2, CVec* V) const
    {
        double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
        const CVec first = m_d[f];
        const CVec last = m_d[l];
        for (int i = f; i <= l; ++i) {
            const double t = u[i - f];
            const double s = 1.0 - t;
            const CVec a1 = ScaledTo(t1, 3 * t * s * s);
            const CVec a2 = ScaledTo(t2, 3 * t * t * s);
            c00 += Dot(a1, a1);
            c01 += Dot(a1, a2);
            c11 += Dot(a2, a2);
            // What remains of the point after a curve whose inner control points sit on the ends;
            // the two tangent terms have to make up this rest.
            const CVec tmp = m_d[i] - (first * (s * s * s + 3 * t * s * s) + last * (3 * t * t * s + t * t * t));
            x0 += Dot(a1, tmp);
            x1 += Dot(a2, tmp);
        }
        const double det = c00 * c11 - c01 * c01;
        double alphaL = 0;
        double alphaR = 0;
        if (!(det < 1e-5)) {
            alphaL = (x0 * c11 - x1 * c01) / det;
            alphaR = (c00 * x1 - c01 * x0) / det;
        }
        const double segLength = Length(last - first);
        // A negative distance would put a control point behind its end, and a nearly singular
        // system has left both at 0. A third of the chord is used instead: ends 30 pixels apart
        // get control points 10 pixels in.
        if (alphaL < 1e-6 * segLength || alphaR < 1e-6 * segLength)
            alphaL = alphaR = segLength / 3.0;
        V[0] = first;
        V[3] = last;
        V[1] = first + ScaledTo(t1, alphaL);
        V[2] = last + ScaledTo(t2, alphaR);
    }

    // Returns the largest squared distance; the ends are left out because the curve meets them
    // exactly.
    double MaxFitError(int f, int l, const CVec* V, const std::vector<double>& u, int& split) const
    {
        double worst = 0;
        split = (f + l) / 2;
        for (int i = f + 1; i <= l - 1; ++i) {
            const CVec p = Evaluate(3, V, u[i - f]);
            const CVec d = p - m_d[i];
            const double dist = Dot(d, d);
            if (dist >= worst) {
                worst = dist;
                split = i;
            }
        }
        return worst;
    }

    // Moves each parameter one Newton step towards the place where the curve runs nearest its
    // point, with q1 and q2 as the first and second derivative curves. The ends keep 0 and 1,
    // since the numerator is zero there.
    std::vector<double> RefineParameters(int f, int l, const std::vector<double>& u, const CVec* V) const
    {
        CVec q1[3], q2[2];
        for (int i = 0; i < 3; ++i)
            q1[i] = (V[i + 1] - V[i]) * 3.0;
        for (int i = 0; i < 2; ++i)
            q2[i] = (q1[i + 1] - q1[i]) * 2.0;
        std::vector<double> out(u.size());
        for (int i = f; i <= l; ++i) {
            const double t = u[i - f];
            const CVec q = Evaluate(3, V, t);
            const CVec d1 = Evaluate(2, q1, t);
            const CVec d2 = Evaluate(1, q2, t);
            const CVec diff = q - m_d[i];
            const double numerator = Dot(diff, d1);
            const double denominator = Dot(d1, d1) + Dot(diff, d2);
            out[i - f] = denominator == 0 ? t : t - numerator / denominator;
        }
        return out;
    }

    // The sum reduces to half the step from the next point back to the previous one, so the
    // tangent points into the first half. It is zero when those two points coincide.
    CVec SplitTangent(int s) const { return Normalised(((m_d[s - 1] - m_d[s]) + (m_d[s] - m_d[s + 1])) * 0.5); }

    std::vector<CVec> m_d;
    CFitPointArray& m_output;
    double m_error;
};

} // namespace

void SimplifyPolyline(CFitPointArray& points, double tolerance)
{
    const int n = static_cast<int>(points.GetSize());
    // The negated test also turns away a NaN tolerance.
    if (!(tolerance > 0) || n <= 2)
        return;
    std::vector<BYTE> keep(static_cast<size_t>(n), 0);
    keep[0] = keep[n - 1] = 1;
    // Pending (first, last) ranges; the kept set does not depend on the order.
    std::vector<std::pair<int, int>> pending;
    pending.push_back({0, n - 1});
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a + 1 >= b)
            continue;
        const double xa = points[a].x, ya = points[a].y;
        const double xb = points[b].x, yb = points[b].y;
        const double chord = std::hypot(xa - xb, ya - yb);
        double dmax = 0;
        int m = a + 1;
        for (int i = a + 1; i < b; ++i) {
            const double xi = points[i].x, yi = points[i].y;
            // Twice the triangle's area over the chord is the distance to the line through both
            // ends: for (0, 0), (10, 0) and the point (5, 2) it is 20 / 10 = 2.
            const double d =
                chord == 0 ? 0 : std::fabs(xa * yb + xb * yi + ya * xi - ya * xb - yb * xi - xa * yi) / chord;
            if (d > dmax) {
                dmax = d;
                m = i;
            }
        }
        // A point exactly at the tolerance does not force a split. A kept point becomes an end of
        // both new ranges, so it is not measured again.
        if (tolerance < dmax) {
            keep[m] = 1;
            pending.push_back({m, b});
            pending.push_back({a, m});
        }
    }
    CFitPointArray kept;
    for (int i = 0; i < n; ++i)
        if (keep[i])
            kept.Add(points[i]);
    points.Copy(kept);
}

void FitCubicBeziers(const CFitPointArray& input, CFitPointArray& output, double error)
{
    const INT_PTR n = input.GetSize();
    if (n == 0)
        return;
    if (n == 1) {
        output.Add(input[0]);
        return;
    }
    CCubicFitter fitter(input, output, error);
    fitter.Fit();
}
