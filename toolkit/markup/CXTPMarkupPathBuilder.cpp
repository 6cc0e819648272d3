#include "toolkit/markup/CXTPMarkupPathBuilder.h"

#include <cmath>

#include "toolkit/markup/CXTPMarkupPathData.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;
// A quarter turn and a little, so that a quarter circle stays one segment.
constexpr double kMaxSegmentAngle = 1.5717963267948964;
// Far beyond any coordinate drawn: an arc of a larger ellipse is drawn as
// the line it nearly is, since its curves reach past where points are clamped.
constexpr double kMaxRadius = 1 << 20;

} // namespace

void CXTPMarkupPathBuilder::Append(float x, float y, BYTE bType)
{
    m_arrPoints.Add(MARKUP_POINTF{x, y});
    m_arrTypes.Add(bType);
}

MARKUP_POINTF CXTPMarkupPathBuilder::LastPoint() const
{
    const INT_PTR nCount = m_arrPoints.GetSize();
    return nCount > 0 ? m_arrPoints[nCount - 1] : MARKUP_POINTF{0, 0};
}

void CXTPMarkupPathBuilder::MoveTo(float x, float y)
{
    Append(x, y, 0);
}

void CXTPMarkupPathBuilder::LineTo(float x, float y)
{
    Append(x, y, 1);
}

void CXTPMarkupPathBuilder::BezierTo(MARKUP_POINTF ptControl1, MARKUP_POINTF ptControl2, MARKUP_POINTF ptEnd)
{
    Append(ptControl1.x, ptControl1.y, 3);
    Append(ptControl2.x, ptControl2.y, 3);
    Append(ptEnd.x, ptEnd.y, 3);
}

void CXTPMarkupPathBuilder::QuadTo(MARKUP_POINTF ptControl, MARKUP_POINTF ptEnd)
{
    BezierTo(ptControl, ptEnd, ptEnd);
}

void CXTPMarkupPathBuilder::ArcTo(MARKUP_POINTF ptEnd, double dRotation, double rx, double ry, BOOL bLargeArc,
                                  BOOL bSweep)
{
    const MARKUP_POINTF ptStart = LastPoint();
    const double x1 = ptStart.x;
    const double y1 = ptStart.y;
    const double x2 = ptEnd.x;
    const double y2 = ptEnd.y;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0 || !std::isfinite(rx) || !std::isfinite(ry)) {
        LineTo(ptEnd.x, ptEnd.y);
        return;
    }
    // The two ends fix no ellipse when they are the same point.
    if (x1 == x2 && y1 == y2)
        return;

    const double dPhi = dRotation * kRadiansPerDegree;
    const double dCos = std::cos(dPhi);
    const double dSin = std::sin(dPhi);
    const double x1p = (x1 - x2) / 2 * dCos + (y1 - y2) / 2 * dSin;
    const double y1p = (y1 - y2) / 2 * dCos - (x1 - x2) / 2 * dSin;
    const double dLambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    if (dLambda > 1) {
        rx *= std::sqrt(dLambda);
        ry *= std::sqrt(dLambda);
    }
    if (rx > kMaxRadius || ry > kMaxRadius) {
        LineTo(ptEnd.x, ptEnd.y);
        return;
    }

    // Both ends in the unit circle of the ellipse.
    const double us = (x1 * dCos + y1 * dSin) / rx;
    const double ws = (-x1 * dSin + y1 * dCos) / ry;
    const double ue = (x2 * dCos + y2 * dSin) / rx;
    const double we = (-x2 * dSin + y2 * dCos) / ry;
    const double du = ue - us;
    const double dw = we - ws;
    double s = std::sqrt(std::fmax(0.0, 1 / (du * du + dw * dw) - 0.25));
    if (bLargeArc == bSweep)
        s = -s;
    const double uc = (us + ue) / 2 - s * dw;
    const double wc = (ws + we) / 2 + s * du;

    const double dStart = std::atan2(ws - wc, us - uc);
    double dDelta = std::atan2(we - wc, ue - uc) - dStart;
    if (dDelta < 0 && bSweep)
        dDelta += kTwoPi;
    else if (dDelta > 0 && !bSweep)
        dDelta -= kTwoPi;

    // Ends too close for the radii (or numbers beyond range) leave no arc
    // to split: a line joins them.
    if (!std::isfinite(dDelta) || !std::isfinite(uc) || !std::isfinite(wc) || dDelta == 0) {
        LineTo(ptEnd.x, ptEnd.y);
        return;
    }

    const auto mapBack = [&](double u, double w) {
        u += uc;
        w += wc;
        return MARKUP_POINTF{static_cast<float>(u * rx * dCos - w * ry * dSin),
                             static_cast<float>(u * rx * dSin + w * ry * dCos)};
    };
    // |dDelta| is at most a whole turn here: at most four segments.
    const int nSegments = static_cast<int>(std::ceil(std::fabs(dDelta) / kMaxSegmentAngle));
    MARKUP_POINTF ptSegments[4][3];
    for (int i = 0; i < nSegments; ++i) {
        const double a = dStart + i * dDelta / nSegments;
        const double b = dStart + (i + 1) * dDelta / nSegments;
        const double h = (b - a) / 2;
        const double dSinQuarter = std::sin(h / 2);
        const double k = 2.6666666666666665 * dSinQuarter * dSinQuarter / std::sin(h);
        ptSegments[i][0] = mapBack(std::cos(a) - k * std::sin(a), std::sin(a) + k * std::cos(a));
        ptSegments[i][1] = mapBack(std::cos(b) + k * std::sin(b), std::sin(b) - k * std::cos(b));
        // The last segment ends exactly where the text says.
        ptSegments[i][2] = i + 1 == nSegments ? ptEnd : mapBack(std::cos(b), std::sin(b));
        for (const MARKUP_POINTF& pt : ptSegments[i]) {
            // An ellipse reaching beyond the range of a float.
            if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) {
                LineTo(ptEnd.x, ptEnd.y);
                return;
            }
        }
    }
    for (int i = 0; i < nSegments; ++i)
        BezierTo(ptSegments[i][0], ptSegments[i][1], ptSegments[i][2]);
}

void CXTPMarkupPathBuilder::CloseFigure()
{
    const INT_PTR nLast = m_arrTypes.GetSize() - 1;
    if (nLast >= 0)
        m_arrTypes[nLast] = static_cast<BYTE>(m_arrTypes[nLast] | 0x80);
}

CXTPMarkupPathData* CXTPMarkupPathBuilder::CreatePathData() const
{
    return new CXTPMarkupPathData(m_arrPoints.GetData(), m_arrTypes.GetData(), GetCount());
}
