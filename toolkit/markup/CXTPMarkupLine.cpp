/*
 * Measures, draws and hit-tests a straight segment whose four coordinates are dependency
 * properties, also open to scripts through the dispatch map. Measuring works on the coordinates as
 * set, whereas drawing and hit-testing both take the ends from GetEndPoints, so a stretched line
 * is hit where it is drawn. That function relies on the render size, so layout has to come before
 * either of them.
 */
#include "toolkit/markup/CXTPMarkupLine.h"

#include <algorithm>
#include <cmath>

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupLine::m_pX1Property = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLine::m_pX2Property = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLine::m_pY1Property = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLine::m_pY2Property = nullptr;

CXTPMarkupType* const CXTPMarkupLine::s_pMarkupType = new CXTPMarkupType(
    L"Line", L"CXTPMarkupLine", &MarkupCreateObject<CXTPMarkupLine>, [] { return CXTPMarkupShape::s_pMarkupType; },
    &CXTPMarkupLine::RegisterProperties);

// The getter and setter of a coordinate share one id, which makes them a single read-write
// property.
BEGIN_DISPATCH_MAP(CXTPMarkupLine, CXTPMarkupShape)
    DISP_PROPERTY_GET_ID(L"X1", 600, OleGetX1)
    DISP_PROPERTY_PUT_ID(L"X1", 600, OleSetX1)
    DISP_PROPERTY_GET_ID(L"X2", 601, OleGetX2)
    DISP_PROPERTY_PUT_ID(L"X2", 601, OleSetX2)
    DISP_PROPERTY_GET_ID(L"Y1", 602, OleGetY1)
    DISP_PROPERTY_PUT_ID(L"Y1", 602, OleSetY1)
    DISP_PROPERTY_GET_ID(L"Y2", 603, OleGetY2)
    DISP_PROPERTY_PUT_ID(L"Y2", 603, OleSetY2)
END_DISPATCH_MAP()

namespace {

constexpr int kUnbounded = 0x7FFFFFFF;

// With a Stretch: the larger end goes to the length, the smaller to 0, and
// ends that meet go to the middle.
void StretchEnds(LONG& a, LONG& b, int nLength)
{
    // With a length of 200, ends 10 and 50 become 0 and 200, ends 50 and 10 become 200 and 0, and
    // two ends at 30 both become 100. The direction of the line is kept.
    if (a == b) {
        a = b = nLength / 2;
    } else if (a > b) {
        a = nLength;
        b = 0;
    } else {
        a = 0;
        b = nLength;
    }
}

} // namespace

CXTPMarkupType* CXTPMarkupLine::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupLine::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    // The size follows from the ends, so a change calls for a new measure. The scaling flags act
    // when CXTPMarkupInt converts text; numbers given to the setters are stored as they are.
    const DWORD dwHorz = Metadata::flagAffectsMeasure | Metadata::flagHorzDpiSensible;
    const DWORD dwVert = Metadata::flagAffectsMeasure | Metadata::flagVertDpiSensible;
    m_pX1Property = CXTPMarkupDependencyProperty::Register(L"X1", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                           new Metadata(nullptr, dwHorz));
    m_pX2Property = CXTPMarkupDependencyProperty::Register(L"X2", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                           new Metadata(nullptr, dwHorz));
    m_pY1Property = CXTPMarkupDependencyProperty::Register(L"Y1", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                           new Metadata(nullptr, dwVert));
    m_pY2Property = CXTPMarkupDependencyProperty::Register(L"Y2", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                           new Metadata(nullptr, dwVert));
}

int CXTPMarkupLine::GetX1() const
{
    return GetIntValue(m_pX1Property, 0);
}

int CXTPMarkupLine::GetY1() const
{
    return GetIntValue(m_pY1Property, 0);
}

int CXTPMarkupLine::GetX2() const
{
    return GetIntValue(m_pX2Property, 0);
}

int CXTPMarkupLine::GetY2() const
{
    return GetIntValue(m_pY2Property, 0);
}

void CXTPMarkupLine::SetX1(int nValue)
{
    SetValue(m_pX1Property, new CXTPMarkupInt(nValue));
}

void CXTPMarkupLine::SetY1(int nValue)
{
    SetValue(m_pY1Property, new CXTPMarkupInt(nValue));
}

void CXTPMarkupLine::SetX2(int nValue)
{
    SetValue(m_pX2Property, new CXTPMarkupInt(nValue));
}

void CXTPMarkupLine::SetY2(int nValue)
{
    SetValue(m_pY2Property, new CXTPMarkupInt(nValue));
}

RECT CXTPMarkupLine::GetEndPoints() const
{
    // The RECT only carries four numbers: right may be less than left and bottom less than top, so
    // it must not be treated as a normalised rectangle.
    RECT rc = {GetX1(), GetY1(), GetX2(), GetY2()};
    if (GetStretch() != stretchNone) {
        const SIZE sz = GetRenderSize();
        StretchEnds(rc.left, rc.right, sz.cx);
        StretchEnds(rc.top, rc.bottom, sz.cy);
    }
    return rc;
}

SIZE CXTPMarkupLine::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE szAvailable)
{
    const int x1 = GetX1();
    const int x2 = GetX2();
    const int y1 = GetY1();
    const int y2 = GetY2();
    // The size runs from the origin to the farther end, not from end to end: X1 = 20 and X2 = 50
    // need a width of 50.
    SIZE sz = {std::max(x1, x2), std::max(y1, y2)};
    if (GetStroke() != nullptr) {
        // Half the thickness, rounded up. A vertical line at x = 10 with thickness 3 gets a width
        // of 10 + 2 = 12, leaving room for the half of the stroke beyond its axis.
        const int nHalf = (GetStrokeThickness() + 1) / 2;
        if (x1 == x2)
            sz.cx += nHalf;
        if (y1 == y2)
            sz.cy += nHalf;
    }
    if (GetStretch() != stretchNone) {
        // A stretched line takes all the space offered, but an unbounded axis has no edge to
        // stretch to and keeps the natural size.
        if (szAvailable.cx != kUnbounded)
            sz.cx = szAvailable.cx;
        if (szAvailable.cy < kUnbounded)
            sz.cy = szAvailable.cy;
    }
    return sz;
}

void CXTPMarkupLine::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const MARKUP_STROKE stroke = GetStrokeStyle();
    if (stroke.nStrokeThickness <= 0)
        return;
    // This looks at the coordinates as set, before any stretching, so a line with none of them set
    // draws nothing even with a Stretch.
    if (GetX1() == 0 && GetY1() == 0 && GetX2() == 0 && GetY2() == 0)
        return;
    const RECT rc = GetEndPoints();
    // The drawing context is shared with whatever is drawn next, so its earlier mode is put back
    // afterwards.
    const int nPreviousMode = pDC->SetSmoothingMode(GetSmoothingMode());
    pDC->DrawLine(rc.left, rc.top, rc.right, rc.bottom, &stroke);
    pDC->SetSmoothingMode(nPreviousMode);
}

CXTPMarkupInputElement* CXTPMarkupLine::HitTestCore(POINT point) const
{
    if (GetStroke() == nullptr || GetStrokeThickness() == 0)
        return nullptr;
    const RECT rc = GetEndPoints();
    const double h = GetStrokeThickness() * 0.5;
    // From here on everything is relative to the first end, and ex and ey are negative when the
    // line runs left or up.
    const double dx = static_cast<double>(point.x) - rc.left;
    const double ex = static_cast<double>(rc.right) - rc.left;
    const double dy = static_cast<double>(point.y) - rc.top;
    const double ey = static_cast<double>(rc.bottom) - rc.top;
    // Outside the segment's box widened by half the thickness.
    if (std::min(ex, 0.0) > dx + h || dx - h > std::max(ex, 0.0))
        return nullptr;
    if (std::min(ey, 0.0) > dy + h || dy - h > std::max(ey, 0.0))
        return nullptr;
    auto* pSelf = const_cast<CXTPMarkupLine*>(this);
    // A vertical line has no finite slope, so the horizontal distance alone decides and the
    // division below is avoided.
    if (ex == 0)
        return std::fabs(dx) <= h ? pSelf : nullptr;
    // Compares heights at the point's x: dx * ey / ex is the line's, and dividing h by the cosine
    // turns the half thickness into a vertical distance. From (0, 0) to (40, 30) with thickness 4
    // the limit is 2 / 0.8 = 2.5; at x = 20 the line is at 15, so y = 17 hits and y = 18 misses.
    return std::fabs(dx * ey / ex - dy) <= std::fabs(h / std::cos(std::atan(ey / ex))) ? pSelf : nullptr;
}
