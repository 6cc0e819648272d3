#include "toolkit/markup/CXTPMarkupPathDataParser.h"

#include <cmath>

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupPathBuilder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

BOOL IsDigit(WCHAR ch)
{
    return ch >= L'0' && ch <= L'9';
}

BOOL IsSpace(WCHAR ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n';
}

// The angle from u to v in radians, in (-pi, pi].
double VectorAngle(double ux, double uy, double vx, double vy)
{
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

} // namespace

CXTPMarkupPathDataParser::CXTPMarkupPathDataParser(CXTPMarkupBuilder* pBuilder, LPCWSTR lpszText, int nLength)
    : m_pContext(pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr),
      m_lpszText(lpszText != nullptr ? lpszText : L""), m_nLength(lpszText != nullptr && nLength > 0 ? nLength : 0)
{}

void CXTPMarkupPathDataParser::Fail(int nPosition) const
{
    CXTPMarkupBuilder::ThrowError(L"Unexpected token encountered at position '%i'", nPosition);
}

void CXTPMarkupPathDataParser::SkipSpace()
{
    while (m_nPos < m_nLength && IsSpace(m_lpszText[m_nPos]))
        ++m_nPos;
}

BOOL CXTPMarkupPathDataParser::IsNumberStart() const
{
    const WCHAR ch = Peek();
    return ch == L'+' || ch == L'-' || IsDigit(ch);
}

double CXTPMarkupPathDataParser::ReadNumber()
{
    // Digits are summed here rather than handed to the C library, whose
    // decimal separator follows the user's locale.
    BOOL bNegative = FALSE;
    if (Peek() == L'+' || Peek() == L'-') {
        bNegative = Peek() == L'-';
        ++m_nPos;
    }
    if (!IsDigit(Peek()))
        Fail(m_nPos);
    double dValue = 0;
    while (IsDigit(Peek()))
        dValue = dValue * 10 + (m_lpszText[m_nPos++] - L'0');
    if (Peek() == L'.') {
        ++m_nPos;
        if (!IsDigit(Peek()))
            Fail(m_nPos);
        double dScale = 0.1;
        while (IsDigit(Peek())) {
            dValue += (m_lpszText[m_nPos++] - L'0') * dScale;
            dScale *= 0.1;
        }
        // An exponent only follows a fraction; after plain digits the letter
        // reads as a command and fails there.
        if (Peek() == L'e' || Peek() == L'E') {
            ++m_nPos;
            BOOL bNegativeExponent = FALSE;
            if (Peek() == L'-') {
                bNegativeExponent = TRUE;
                ++m_nPos;
            }
            if (!IsDigit(Peek()))
                Fail(m_nPos);
            int nExponent = 0;
            while (IsDigit(Peek())) {
                if (nExponent < 10000)
                    nExponent = nExponent * 10 + (m_lpszText[m_nPos] - L'0');
                ++m_nPos;
            }
            dValue *= std::pow(10.0, bNegativeExponent ? -nExponent : nExponent);
        }
    }
    return bNegative ? -dValue : dValue;
}

double CXTPMarkupPathDataParser::Number(BOOL bFirst)
{
    SkipSpace();
    if (!bFirst && Peek() == L',') {
        const int nComma = m_nPos++;
        SkipSpace();
        if (!IsNumberStart())
            Fail(nComma);
    }
    if (!IsNumberStart())
        Fail(m_nPos);
    return ReadNumber();
}

BOOL CXTPMarkupPathDataParser::MoreNumbers()
{
    SkipSpace();
    if (Peek() == L',') {
        const int nComma = m_nPos++;
        SkipSpace();
        if (!IsNumberStart())
            Fail(nComma);
        return TRUE;
    }
    return IsNumberStart();
}

float CXTPMarkupPathDataParser::X(BOOL bFirst, BOOL bRelative)
{
    float x = static_cast<float>(Number(bFirst));
    if (m_pContext != nullptr)
        x = m_pContext->ScaleX(x);
    return bRelative ? m_ptCurrent.x + x : x;
}

float CXTPMarkupPathDataParser::Y(BOOL bFirst, BOOL bRelative)
{
    float y = static_cast<float>(Number(bFirst));
    if (m_pContext != nullptr)
        y = m_pContext->ScaleY(y);
    return bRelative ? m_ptCurrent.y + y : y;
}

MARKUP_POINTF CXTPMarkupPathDataParser::Point(BOOL bFirst, BOOL bRelative)
{
    const float x = X(bFirst, bRelative);
    const float y = Y(FALSE, bRelative);
    return MARKUP_POINTF{x, y};
}

MARKUP_POINTF CXTPMarkupPathDataParser::Reflect(MARKUP_POINTF pt, MARKUP_POINTF ptCenter)
{
    return MARKUP_POINTF{2 * ptCenter.x - pt.x, 2 * ptCenter.y - pt.y};
}

void CXTPMarkupPathDataParser::Parse(CXTPMarkupPathBuilder& path)
{
    SkipSpace();
    // The fill-rule prefix is accepted and has no effect.
    if (Peek() == L'F') {
        ++m_nPos;
        if (Peek() != L'0' && Peek() != L'1')
            Fail(m_nPos);
        ++m_nPos;
        SkipSpace();
    }
    if (m_nPos < m_nLength && Peek() != L'M' && Peek() != L'm')
        Fail(m_nPos);
    while (m_nPos < m_nLength) {
        const int nPosition = m_nPos;
        const WCHAR chCommand = m_lpszText[m_nPos++];
        ParseCommand(path, chCommand, nPosition);
        SkipSpace();
    }
}

void CXTPMarkupPathDataParser::BeginSegment(CXTPMarkupPathBuilder& path)
{
    if (!m_bFigureClosed)
        return;
    path.MoveTo(m_ptCurrent.x, m_ptCurrent.y);
    m_ptFigureStart = m_ptCurrent;
    m_bFigureClosed = FALSE;
}

void CXTPMarkupPathDataParser::ParseCommand(CXTPMarkupPathBuilder& path, WCHAR chCommand, int nPosition)
{
    const BOOL bRelative = chCommand >= L'a' && chCommand <= L'z';
    const WCHAR chUpper = bRelative ? static_cast<WCHAR>(chCommand - L'a' + L'A') : chCommand;
    switch (chUpper) {
    case L'M': {
        const MARKUP_POINTF pt = Point(TRUE, bRelative);
        path.MoveTo(pt.x, pt.y);
        m_ptCurrent = m_ptFigureStart = pt;
        m_bFigureClosed = FALSE;
        while (MoreNumbers()) {
            const MARKUP_POINTF ptLine = Point(TRUE, bRelative);
            path.LineTo(ptLine.x, ptLine.y);
            m_ptCurrent = ptLine;
        }
        break;
    }
    case L'L':
        do {
            const MARKUP_POINTF pt = Point(TRUE, bRelative);
            BeginSegment(path);
            path.LineTo(pt.x, pt.y);
            m_ptCurrent = pt;
        } while (MoreNumbers());
        break;
    case L'H':
        do {
            const float x = X(TRUE, bRelative);
            BeginSegment(path);
            path.LineTo(x, m_ptCurrent.y);
            m_ptCurrent.x = x;
        } while (MoreNumbers());
        break;
    case L'V':
        do {
            const float y = Y(TRUE, bRelative);
            BeginSegment(path);
            path.LineTo(m_ptCurrent.x, y);
            m_ptCurrent.y = y;
        } while (MoreNumbers());
        break;
    case L'C':
        do {
            const MARKUP_POINTF pt1 = Point(TRUE, bRelative);
            const MARKUP_POINTF pt2 = Point(FALSE, bRelative);
            const MARKUP_POINTF ptEnd = Point(FALSE, bRelative);
            CubicTo(path, pt1, pt2, ptEnd);
        } while (MoreNumbers());
        break;
    case L'S':
        do {
            const MARKUP_POINTF pt1 =
                m_chPrevious == L'C' || m_chPrevious == L'S' ? Reflect(m_ptLastCubicControl, m_ptCurrent) : m_ptCurrent;
            const MARKUP_POINTF pt2 = Point(TRUE, bRelative);
            const MARKUP_POINTF ptEnd = Point(FALSE, bRelative);
            CubicTo(path, pt1, pt2, ptEnd);
            m_chPrevious = L'S';
        } while (MoreNumbers());
        break;
    case L'Q': {
        const MARKUP_POINTF ptControl = Point(TRUE, bRelative);
        const MARKUP_POINTF ptEnd = Point(FALSE, bRelative);
        QuadraticTo(path, ptControl, ptEnd);
        break;
    }
    case L'T':
        do {
            const MARKUP_POINTF ptControl = m_chPrevious == L'Q' || m_chPrevious == L'T'
                                                ? Reflect(m_ptLastQuadraticControl, m_ptCurrent)
                                                : m_ptCurrent;
            const MARKUP_POINTF ptEnd = Point(TRUE, bRelative);
            QuadraticTo(path, ptControl, ptEnd);
            m_chPrevious = L'T';
        } while (MoreNumbers());
        break;
    case L'A':
        do {
            double rx = Number(TRUE);
            double ry = Number(FALSE);
            if (m_pContext != nullptr) {
                rx = m_pContext->ScaleX(rx);
                ry = m_pContext->ScaleY(ry);
            }
            const double dAngle = Number(FALSE);
            const BOOL bLargeArc = Number(FALSE) != 0;
            const BOOL bSweep = Number(FALSE) != 0;
            const MARKUP_POINTF ptEnd = Point(FALSE, bRelative);
            ArcTo(path, rx, ry, dAngle, bLargeArc, bSweep, ptEnd);
        } while (MoreNumbers());
        break;
    case L'Z':
        path.Close();
        m_ptCurrent = m_ptFigureStart;
        m_bFigureClosed = TRUE;
        break;
    default:
        Fail(nPosition);
    }
    m_chPrevious = chUpper;
}

void CXTPMarkupPathDataParser::CubicTo(CXTPMarkupPathBuilder& path, MARKUP_POINTF pt1, MARKUP_POINTF pt2,
                                       MARKUP_POINTF ptEnd)
{
    BeginSegment(path);
    path.CubicTo(pt1, pt2, ptEnd);
    m_ptLastCubicControl = pt2;
    m_ptCurrent = ptEnd;
}

void CXTPMarkupPathDataParser::QuadraticTo(CXTPMarkupPathBuilder& path, MARKUP_POINTF ptControl, MARKUP_POINTF ptEnd)
{
    BeginSegment(path);
    path.CornerCurveTo(ptControl.x, ptControl.y, ptEnd.x, ptEnd.y);
    m_ptLastQuadraticControl = ptControl;
    m_ptCurrent = ptEnd;
}

void CXTPMarkupPathDataParser::ArcTo(CXTPMarkupPathBuilder& path, double rx, double ry, double dAngle, BOOL bLargeArc,
                                     BOOL bSweep, MARKUP_POINTF ptEnd)
{
    BeginSegment(path);
    const double x1 = m_ptCurrent.x;
    const double y1 = m_ptCurrent.y;
    const double x2 = ptEnd.x;
    const double y2 = ptEnd.y;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        path.LineTo(ptEnd.x, ptEnd.y);
        m_ptCurrent = ptEnd;
        return;
    }
    // An arc to its own start has no centre: nothing is drawn.
    if (x1 == x2 && y1 == y2)
        return;
    const double dPhi = dAngle * kPi / 180.0;
    const double dCos = std::cos(dPhi);
    const double dSin = std::sin(dPhi);
    const double dx = (x1 - x2) / 2;
    const double dy = (y1 - y2) / 2;
    const double x1p = dCos * dx + dSin * dy;
    const double y1p = -dSin * dx + dCos * dy;
    const double dLambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    if (dLambda > 1) {
        rx *= std::sqrt(dLambda);
        ry *= std::sqrt(dLambda);
    }
    const double dNumerator = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double dDenominator = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    double dCoef = dNumerator > 0 ? std::sqrt(dNumerator / dDenominator) : 0;
    if (bLargeArc == bSweep)
        dCoef = -dCoef;
    const double cxp = dCoef * rx * y1p / ry;
    const double cyp = -dCoef * ry * x1p / rx;
    const double cx = dCos * cxp - dSin * cyp + (x1 + x2) / 2;
    const double cy = dSin * cxp + dCos * cyp + (y1 + y2) / 2;
    const double ux = (x1p - cxp) / rx;
    const double uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx;
    const double vy = (-y1p - cyp) / ry;
    const double dTheta1 = VectorAngle(1, 0, ux, uy);
    double dSweep = VectorAngle(ux, uy, vx, vy);
    if (!bSweep && dSweep > 0)
        dSweep -= 2 * kPi;
    else if (bSweep && dSweep < 0)
        dSweep += 2 * kPi;

    const int nSegments = static_cast<int>(std::ceil(std::fabs(dSweep) / (kPi / 2 + 0.001)));
    const double dSegment = nSegments > 0 ? dSweep / nSegments : 0;
    const double k = 4.0 / 3.0 * std::tan(dSegment / 4);
    const auto pointAt = [&](double t) {
        return MARKUP_POINTF{static_cast<float>(cx + rx * std::cos(t) * dCos - ry * std::sin(t) * dSin),
                             static_cast<float>(cy + rx * std::cos(t) * dSin + ry * std::sin(t) * dCos)};
    };
    const auto tangentAt = [&](double t, double dScale) {
        return MARKUP_POINTF{static_cast<float>(dScale * (-rx * std::sin(t) * dCos - ry * std::cos(t) * dSin)),
                             static_cast<float>(dScale * (-rx * std::sin(t) * dSin + ry * std::cos(t) * dCos))};
    };
    for (int i = 0; i < nSegments; ++i) {
        const double t1 = dTheta1 + i * dSegment;
        const double t2 = t1 + dSegment;
        const MARKUP_POINTF p1 = pointAt(t1);
        const MARKUP_POINTF d1 = tangentAt(t1, k);
        MARKUP_POINTF p2 = pointAt(t2);
        const MARKUP_POINTF d2 = tangentAt(t2, k);
        const MARKUP_POINTF c1 = {p1.x + d1.x, p1.y + d1.y};
        const MARKUP_POINTF c2 = {p2.x - d2.x, p2.y - d2.y};
        if (i == nSegments - 1)
            p2 = ptEnd;
        path.CubicTo(c1, c2, p2);
    }
    m_ptCurrent = ptEnd;
}
