/*
 * Reads path text in one pass from left to right and turns its commands into calls on a path
 * builder. Parse fetches command letters and ParseCommand reads the numbers each one takes,
 * scaling coordinates through the markup context if there is one. The current point, the start of
 * the figure, the last control points and the previous command carry over between commands, so
 * relative coordinates and smooth curves depend on the order of updates. Text that breaks the
 * syntax ends the parse with an error naming a position.
 */
#include "toolkit/markup/CXTPMarkupPathDataParser.h"

#include <cfloat>
#include <cmath>

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupPathBuilder.h"

namespace {

// Only the ten ASCII digits count, because ReadNumber gets a digit's value by subtracting L'0'.
BOOL IsDigit(WCHAR ch)
{
    return ch >= L'0' && ch <= L'9';
}

BOOL IsSpace(WCHAR ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\n';
}

// Exponents beyond this give zero or a number out of range either way; the
// cap keeps the digit count from overflowing.
constexpr int kMaxExponent = 100000;
// Digits beyond this many no longer change a float.
constexpr double kMaxMantissa = 1e18;

} // namespace

// Without a builder there is no context, and coordinates are then taken unscaled. Null text or a
// length below one is treated as empty text.
CXTPMarkupPathDataParser::CXTPMarkupPathDataParser(CXTPMarkupBuilder* pBuilder, LPCWSTR lpszText, int nLength)
    : m_pContext(pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr),
      m_lpszText(lpszText != nullptr ? lpszText : L""), m_nLength(lpszText != nullptr && nLength > 0 ? nLength : 0)
{}

void CXTPMarkupPathDataParser::Fail(int nPosition) const
{
    CXTPMarkupBuilder::ThrowError(L"Unexpected token encountered at position '%i'", nPosition);
}

// Skips white space and at most one comma, and tells whether there was a comma. A second comma is
// an error even with spaces between: "M1,,2" fails at position 3.
BOOL CXTPMarkupPathDataParser::SkipSeparators(BOOL bCommaAllowed)
{
    while (IsSpace(Peek()))
        ++m_nIndex;
    if (Peek() != L',')
        return FALSE;
    if (!bCommaAllowed)
        Fail(m_nIndex);
    ++m_nIndex;
    while (IsSpace(Peek()))
        ++m_nIndex;
    if (Peek() == L',')
        Fail(m_nIndex);
    return TRUE;
}

// Looks ahead without reading the number, but the separators before it are used up. A letter that
// follows without a comma gives FALSE, which is how a list of numbers ends.
BOOL CXTPMarkupPathDataParser::IsNumberNext(BOOL bCommaAllowed)
{
    const BOOL bComma = SkipSeparators(bCommaAllowed);
    const WCHAR ch = Peek();
    const BOOL bNumber = ch == L'+' || ch == L'-' || ch == L'.' || IsDigit(ch);
    // A comma promises another number.
    if (!bNumber && bComma)
        Fail(m_nIndex);
    return bNumber;
}

float CXTPMarkupPathDataParser::Clamped(double dValue)
{
    // The limits are applied while the value is still a double, since casting one beyond the range
    // of a float is undefined. fmin and fmax prefer a number to a NaN, so a NaN becomes FLT_MAX.
    return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, dValue)));
}

float CXTPMarkupPathDataParser::ReadNumber(BOOL bCommaAllowed)
{
    if (!IsNumberNext(bCommaAllowed))
        Fail(m_nIndex);
    BOOL bNegative = FALSE;
    if (Peek() == L'+' || Peek() == L'-') {
        bNegative = Peek() == L'-';
        ++m_nIndex;
    }
    // Digits are summed here rather than handed to the C library, whose
    // decimal separator follows the user's locale.
    double dMantissa = 0;
    int nDigits = 0;
    int nExponent = 0;
    // All digits go into one whole mantissa and the exponent keeps the place of the point: "12.5"
    // gives 125 and -1. Once the mantissa is full, further digits before the point only raise the
    // exponent.
    while (IsDigit(Peek())) {
        if (dMantissa < kMaxMantissa)
            dMantissa = dMantissa * 10 + (m_lpszText[m_nIndex] - L'0');
        else if (nExponent < kMaxExponent)
            ++nExponent;
        ++m_nIndex;
        ++nDigits;
    }
    if (Peek() == L'.') {
        ++m_nIndex;
        while (IsDigit(Peek())) {
            // Past the limit, digits of the fraction are skipped without touching the exponent, as
            // they are too small to matter.
            if (dMantissa < kMaxMantissa && nExponent > -kMaxExponent) {
                dMantissa = dMantissa * 10 + (m_lpszText[m_nIndex] - L'0');
                --nExponent;
            }
            ++m_nIndex;
            ++nDigits;
        }
        // Digits on either side of the point are enough: ".5" and "5." are numbers, a lone "." is
        // not.
        if (nDigits == 0)
            Fail(m_nIndex);
        // An exponent only follows a fraction; after plain digits the letter
        // is read as the next command.
        if (Peek() == L'e' || Peek() == L'E') {
            ++m_nIndex;
            BOOL bNegativeExponent = FALSE;
            if (Peek() == L'-') {
                bNegativeExponent = TRUE;
                ++m_nIndex;
            }
            if (!IsDigit(Peek()))
                Fail(m_nIndex);
            int nWritten = 0;
            while (IsDigit(Peek())) {
                // The test comes before the multiplication, so the value stays below ten times the
                // cap and the sum with nExponent fits an int.
                if (nWritten < kMaxExponent)
                    nWritten = nWritten * 10 + (m_lpszText[m_nIndex] - L'0');
                ++m_nIndex;
            }
            nExponent += bNegativeExponent ? -nWritten : nWritten;
        }
    }
    if (nDigits == 0)
        Fail(m_nIndex);
    double dValue = dMantissa;
    // A zero mantissa skips the scaling, because zero times an infinite power of ten would be a
    // NaN.
    if (dMantissa != 0 && nExponent > 0)
        dValue = dMantissa * std::pow(10.0, nExponent);
    else if (dMantissa != 0 && nExponent < 0)
        dValue = dMantissa / std::pow(10.0, -nExponent);
    // 1e400 and the like would turn into infinities and NaNs downstream.
    return Clamped(bNegative ? -dValue : dValue);
}

// The offset is scaled before the current point is added, since that point is already in scaled
// units. The sum can leave the range of a float again, hence the second clamp.
float CXTPMarkupPathDataParser::ReadX(BOOL bCommaAllowed, BOOL bAddCurrent)
{
    double x = ReadNumber(bCommaAllowed);
    if (m_pContext != nullptr)
        x = m_pContext->ScaleX(x);
    if (bAddCurrent)
        x += m_ptCurrent.x;
    return Clamped(x);
}

float CXTPMarkupPathDataParser::ReadY(BOOL bCommaAllowed, BOOL bAddCurrent)
{
    double y = ReadNumber(bCommaAllowed);
    if (m_pContext != nullptr)
        y = m_pContext->ScaleY(y);
    if (bAddCurrent)
        y += m_ptCurrent.y;
    return Clamped(y);
}

// Both coordinates are relative to m_ptCurrent, so callers must not move it before all points of a
// segment are read. After "M10,10", "c1,2 3,4 5,6" gives (11,12), (13,14) and (15,16).
MARKUP_POINTF CXTPMarkupPathDataParser::ReadPoint(BOOL bCommaAllowed)
{
    const float x = ReadX(bCommaAllowed, IsRelative());
    const float y = ReadY(TRUE, IsRelative());
    return MARKUP_POINTF{x, y};
}

BOOL CXTPMarkupPathDataParser::ReadCommand()
{
    SkipSeparators(FALSE);
    if (m_nIndex >= m_nLength)
        return FALSE;
    m_chCommand = m_lpszText[m_nIndex++];
    return TRUE;
}

MARKUP_POINTF CXTPMarkupPathDataParser::Reflect(MARKUP_POINTF pt, MARKUP_POINTF ptCenter)
{
    return MARKUP_POINTF{2 * ptCenter.x - pt.x, 2 * ptCenter.y - pt.y};
}

// Lets drawing go on after Z without a new M: the next figure begins where the closed one began.
// "M0,0 L10,0 Z L5,5" adds a second start at (0,0) before the line to (5,5).
void CXTPMarkupPathDataParser::EnsureFigure(CXTPMarkupPathBuilder& path)
{
    if (m_bFigureOpen)
        return;
    path.MoveTo(m_ptFigureStart.x, m_ptFigureStart.y);
    m_bFigureOpen = TRUE;
}

void CXTPMarkupPathDataParser::Parse(CXTPMarkupPathBuilder& path)
{
    // Everything carried between commands is reset, so one parser can run again; points already in
    // the path stay there.
    m_nIndex = 0;
    m_chCommand = 0;
    m_chPrevious = 0;
    m_bFigureOpen = FALSE;
    m_nFillRule = 0;
    m_ptCurrent = m_ptFigureStart = m_ptLastControl = m_ptQuadControl = MARKUP_POINTF{0, 0};
    if (!ReadCommand())
        return;
    // Fill rule commands may only lead the text. The last one counts, and text holding nothing
    // else gives no points.
    while (m_chCommand == L'F') {
        SkipSeparators(FALSE);
        if (Peek() != L'0' && Peek() != L'1')
            Fail(m_nIndex);
        m_nFillRule = m_lpszText[m_nIndex++] - L'0';
        if (!ReadCommand())
            return;
    }
    if (m_chCommand != L'M' && m_chCommand != L'm')
        Fail(m_nIndex);
    do {
        ParseCommand(path);
    } while (ReadCommand());
}

void CXTPMarkupPathDataParser::ParseCommand(CXTPMarkupPathBuilder& path)
{
    WCHAR chUpper = IsRelative() ? static_cast<WCHAR>(m_chCommand - L'a' + L'A') : m_chCommand;
    switch (chUpper) {
    case L'M':
        m_ptCurrent = ReadPoint(FALSE);
        path.MoveTo(m_ptCurrent.x, m_ptCurrent.y);
        // Only the first point is the one Z returns to; the points after it move just the current
        // point.
        m_ptFigureStart = m_ptCurrent;
        m_bFigureOpen = TRUE;
        // Further points are lines, and count as such for S and T.
        while (MoreNumbers()) {
            m_ptCurrent = ReadPoint(FALSE);
            path.LineTo(m_ptCurrent.x, m_ptCurrent.y);
            chUpper = L'L';
        }
        break;
    case L'L':
        do {
            const MARKUP_POINTF pt = ReadPoint(FALSE);
            EnsureFigure(path);
            m_ptCurrent = pt;
            path.LineTo(pt.x, pt.y);
        } while (MoreNumbers());
        break;
    case L'H':
        do {
            const float x = ReadX(FALSE, IsRelative());
            EnsureFigure(path);
            m_ptCurrent.x = x;
            path.LineTo(m_ptCurrent.x, m_ptCurrent.y);
        } while (MoreNumbers());
        break;
    case L'V':
        do {
            const float y = ReadY(FALSE, IsRelative());
            EnsureFigure(path);
            m_ptCurrent.y = y;
            path.LineTo(m_ptCurrent.x, m_ptCurrent.y);
        } while (MoreNumbers());
        break;
    case L'C':
    case L'S':
        do {
            const BOOL bSmooth = chUpper == L'S';
            MARKUP_POINTF pt1 = bSmooth ? m_ptCurrent : ReadPoint(FALSE);
            // For S this is the first point read, so no comma may come before it; for C it follows
            // the first control point and may have one.
            const MARKUP_POINTF pt2 = ReadPoint(!bSmooth);
            const MARKUP_POINTF ptEnd = ReadPoint(TRUE);
            EnsureFigure(path);
            // The first control point mirrors the last one, so the curves join smoothly. After a
            // curve with second control (10,10) and end (10,0) it is (10,-10). With no C or S
            // before, it stays on the current point.
            if (bSmooth && (m_chPrevious == L'C' || m_chPrevious == L'S'))
                pt1 = Reflect(m_ptLastControl, m_ptCurrent);
            path.BezierTo(pt1, pt2, ptEnd);
            m_ptLastControl = pt2;
            m_ptCurrent = ptEnd;
            // Set inside the loop, so that the next set of points after the same S already sees a
            // curve before it.
            m_chPrevious = chUpper;
        } while (MoreNumbers());
        break;
    case L'Q': {
        const MARKUP_POINTF ptControl = ReadPoint(FALSE);
        const MARKUP_POINTF ptEnd = ReadPoint(TRUE);
        EnsureFigure(path);
        m_ptCurrent = ptEnd;
        path.QuadTo(ptControl, ptEnd);
        m_ptQuadControl = ptControl;
        break;
    }
    case L'T':
        do {
            const MARKUP_POINTF ptEnd = ReadPoint(FALSE);
            EnsureFigure(path);
            const MARKUP_POINTF ptControl =
                m_chPrevious == L'Q' || m_chPrevious == L'T' ? Reflect(m_ptQuadControl, m_ptCurrent) : m_ptCurrent;
            path.QuadTo(ptControl, ptEnd);
            m_ptCurrent = ptEnd;
            // The mirrored control is kept although it was never written in the text, since a
            // following T mirrors it in turn. After "M0,0 Q5,10 10,0", "T20,0" uses (15,-10).
            m_ptQuadControl = ptControl;
            m_chPrevious = L'T';
        } while (MoreNumbers());
        break;
    case L'A': {
        double rx = ReadNumber(TRUE);
        double ry = ReadNumber(TRUE);
        if (m_pContext != nullptr) {
            rx = m_pContext->ScaleX(rx);
            ry = m_pContext->ScaleY(ry);
        }
        const double dRotation = ReadNumber(TRUE);
        const BOOL bLargeArc = ReadNumber(TRUE) != 0;
        const BOOL bSweep = ReadNumber(TRUE) != 0;
        const MARKUP_POINTF ptEnd = ReadPoint(TRUE);
        // This has to precede ArcTo, which starts from the builder's last point. After Z that is
        // the last point of the closed figure, not the figure start the current point went back
        // to.
        EnsureFigure(path);
        if (rx != 0 && ry != 0)
            path.ArcTo(ptEnd, dRotation, rx, ry, bLargeArc, bSweep);
        else
            path.LineTo(ptEnd.x, ptEnd.y);
        m_ptCurrent = ptEnd;
        break;
    }
    case L'Z':
        EnsureFigure(path);
        path.CloseFigure();
        m_bFigureOpen = FALSE;
        // A relative command after Z counts from the start of the closed figure.
        m_ptCurrent = m_ptFigureStart;
        break;
    default:
        Fail(m_nIndex);
    }
    // Stores the upper-case letter, so S and T need not tell relative from absolute curves. Any
    // command other than a matching curve ends the mirroring.
    m_chPrevious = chUpper;
}
