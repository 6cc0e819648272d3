/*
 * Lays out and paints a frame with a background around one child. The five look properties are
 * dependency properties that RegisterProperties creates; typed accessors and the Ole methods for
 * scripts both work on those same values. MeasureOverride adds the frame and padding to the
 * child's size, ArrangeOverride takes them off again to place the child, and OnRender draws the
 * frame first and the fill inside it. A missing thickness counts as zero in measuring and drawing.
 */
#include "toolkit/markup/CXTPMarkupBorder.h"

#include <algorithm>

#include "toolkit/markup/CXTPMarkupBrush.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

// Null until RegisterProperties has run. These are constant initialisers, so they are in place
// before the type object below is constructed and cannot wipe a later registration.
CXTPMarkupDependencyProperty* CXTPMarkupBorder::m_pBackgroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupBorder::m_pPaddingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupBorder::m_pBorderThicknessProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupBorder::m_pBorderBrushProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupBorder::m_pCornerRadiusProperty = nullptr;

// The parent type comes from a function, not a value: it is a static of another source file and
// may not be constructed yet when this line runs.
CXTPMarkupType* const CXTPMarkupBorder::s_pMarkupType =
    new CXTPMarkupType(L"Border", L"CXTPMarkupBorder", &MarkupCreateObject<CXTPMarkupBorder>,
                       [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, &CXTPMarkupBorder::RegisterProperties);

// The get and put entries of a property share one dispatch id, so a script reaches both under the
// same name. Keep each pair's ids equal when adding one.
BEGIN_DISPATCH_MAP(CXTPMarkupBorder, CXTPMarkupFrameworkElement)
    DISP_PROPERTY_GET_ID(L"Background", 500, OleGetBackground)
    DISP_PROPERTY_PUT_ID(L"Background", 500, OleSetBackground)
    DISP_PROPERTY_GET_ID(L"BorderThickness", 501, OleGetBorderThickness)
    DISP_PROPERTY_PUT_ID(L"BorderThickness", 501, OleSetBorderThickness)
    DISP_PROPERTY_GET_ID(L"Padding", 502, OleGetPadding)
    DISP_PROPERTY_PUT_ID(L"Padding", 502, OleSetPadding)
    DISP_PROPERTY_GET_ID(L"BorderBrush", 503, OleGetBorderBrush)
    DISP_PROPERTY_PUT_ID(L"BorderBrush", 503, OleSetBorderBrush)
    DISP_PROPERTY_GET_ID(L"CornerRadius", 504, OleGetCornerRadius)
    DISP_PROPERTY_PUT_ID(L"CornerRadius", 504, OleSetCornerRadius)
    DISP_PROPERTY_GET_ID(L"Child", 505, OleGetChild)
    DISP_PROPERTY_PUT_ID(L"Child", 505, OleSetChild)
END_DISPATCH_MAP()

namespace {

// Left plus right, the width both sides take together: 4 and 6 give 10. Null gives 0.
int Horizontal(const CXTPMarkupThickness* p)
{
    return p != nullptr ? p->GetLeft() + p->GetRight() : 0;
}

int Vertical(const CXTPMarkupThickness* p)
{
    return p != nullptr ? p->GetTop() + p->GetBottom() : 0;
}

// The default thickness is a shared zero object, so a test for null alone would not tell whether
// there is anything to draw.
BOOL IsNonZero(const CXTPMarkupThickness* p)
{
    return p != nullptr && (p->GetLeft() != 0 || p->GetTop() != 0 || p->GetRight() != 0 || p->GetBottom() != 0);
}

} // namespace

void CXTPMarkupBorder::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    using Property = CXTPMarkupDependencyProperty;
    // Has to be set by now, so this method can run only after the type object's constructor has
    // returned and the static has been assigned.
    CXTPMarkupType* pOwner = s_pMarkupType;
    const DWORD dwScaled = Metadata::flagHorzDpiSensible | Metadata::flagVertDpiSensible;
    // A brush changes only the painting, so a new one asks for no new layout.
    m_pBackgroundProperty = Property::Register(L"Background", CXTPMarkupBrush::s_pMarkupType, pOwner,
                                               new Metadata(nullptr, Metadata::flagAffectsRender));
    // Padding and border thickness enter MeasureOverride, so a change has to measure again. The
    // corner radius below is read only by OnRender and affects rendering alone.
    m_pPaddingProperty =
        Property::Register(L"Padding", CXTPMarkupThickness::s_pMarkupType, pOwner,
                           new Metadata(CXTPMarkupThickness::GetSharedZeroThickness(), Metadata::flagAffectsMeasure | dwScaled));
    m_pBorderThicknessProperty =
        Property::Register(L"BorderThickness", CXTPMarkupThickness::s_pMarkupType, pOwner,
                           new Metadata(CXTPMarkupThickness::GetSharedZeroThickness(), Metadata::flagAffectsMeasure | dwScaled));
    m_pBorderBrushProperty = Property::Register(L"BorderBrush", CXTPMarkupBrush::s_pMarkupType, pOwner,
                                                new Metadata(nullptr, Metadata::flagAffectsRender));
    m_pCornerRadiusProperty =
        Property::Register(L"CornerRadius", CXTPMarkupThickness::s_pMarkupType, pOwner,
                           new Metadata(CXTPMarkupThickness::GetSharedZeroThickness(), Metadata::flagAffectsRender | dwScaled));
}

CXTPMarkupType* CXTPMarkupBorder::GetType() const
{
    return s_pMarkupType;
}

// The cast guards against a value of another type, which reads as null just like an unset one. The
// other getters work the same way, so callers have to allow for null.
CXTPMarkupBrush* CXTPMarkupBorder::GetBackground() const
{
    return static_cast<CXTPMarkupBrush*>(
        MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, GetValue(m_pBackgroundProperty)));
}

CXTPMarkupBrush* CXTPMarkupBorder::GetBorderBrush() const
{
    return static_cast<CXTPMarkupBrush*>(
        MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, GetValue(m_pBorderBrushProperty)));
}

CXTPMarkupThickness* CXTPMarkupBorder::GetPadding() const
{
    return static_cast<CXTPMarkupThickness*>(
        MarkupDynamicCast(CXTPMarkupThickness::s_pMarkupType, GetValue(m_pPaddingProperty)));
}

CXTPMarkupThickness* CXTPMarkupBorder::GetBorderThickness() const
{
    return static_cast<CXTPMarkupThickness*>(
        MarkupDynamicCast(CXTPMarkupThickness::s_pMarkupType, GetValue(m_pBorderThicknessProperty)));
}

CXTPMarkupThickness* CXTPMarkupBorder::GetCornerRadius() const
{
    return static_cast<CXTPMarkupThickness*>(
        MarkupDynamicCast(CXTPMarkupThickness::s_pMarkupType, GetValue(m_pCornerRadiusProperty)));
}

void CXTPMarkupBorder::SetBackground(CXTPMarkupBrush* pBrush)
{
    SetValue(m_pBackgroundProperty, pBrush);
}

void CXTPMarkupBorder::SetBorderBrush(CXTPMarkupBrush* pBrush)
{
    SetValue(m_pBorderBrushProperty, pBrush);
}

void CXTPMarkupBorder::SetPadding(CXTPMarkupThickness* pThickness)
{
    SetValue(m_pPaddingProperty, pThickness);
}

void CXTPMarkupBorder::SetBorderThickness(CXTPMarkupThickness* pThickness)
{
    SetValue(m_pBorderThicknessProperty, pThickness);
}

void CXTPMarkupBorder::SetCornerRadius(CXTPMarkupThickness* pThickness)
{
    SetValue(m_pCornerRadiusProperty, pThickness);
}

// With a border of 1 on each side and a padding of 4, 2, 4, 2 the extra is 2 + 8 = 10 across and 2
// + 4 = 6 down. From 100 x 50 the child is offered 90 x 44; if it wants 60 x 20, the result is 70
// x 26.
SIZE CXTPMarkupBorder::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    const CXTPMarkupThickness* pBorder = GetBorderThickness();
    const CXTPMarkupThickness* pPadding = GetPadding();
    const int nHorizontal = Horizontal(pBorder) + Horizontal(pPadding);
    const int nVertical = Vertical(pBorder) + Vertical(pPadding);
    CXTPMarkupUIElement* pChild = GetChild();
    // An empty border still takes up its frame and padding.
    if (pChild == nullptr)
        return SIZE{nHorizontal, nVertical};
    // Clamped at 0, as a frame wider than the space on offer would otherwise pass the child a
    // negative size.
    pChild->Measure(pDC, SIZE{std::max<LONG>(0, szAvailable.cx - nHorizontal), std::max<LONG>(0, szAvailable.cy - nVertical)});
    const SIZE szChild = pChild->GetDesiredSize();
    return SIZE{szChild.cx + nHorizontal, szChild.cy + nVertical};
}

// Places the child in the border's own coordinates, which start at 0, 0. The frame and then the
// padding come off, matching what MeasureOverride added, and the border itself takes the whole
// final size.
SIZE CXTPMarkupBorder::ArrangeOverride(SIZE szFinal)
{
    CXTPMarkupUIElement* pChild = GetChild();
    if (pChild != nullptr) {
        CRect rc(0, 0, szFinal.cx, szFinal.cy);
        rc = CXTPMarkupThickness::DeflateRect(rc, GetBorderThickness());
        rc = CXTPMarkupThickness::DeflateRect(rc, GetPadding());
        pChild->Arrange(rc);
    }
    return szFinal;
}

void CXTPMarkupBorder::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const SIZE sz = GetRenderSize();
    CXTPMarkupBrush* pBorderBrush = GetBorderBrush();
    CXTPMarkupBrush* pBackground = GetBackground();
    // With no area or neither brush there is nothing to paint.
    if (sz.cx <= 0 || sz.cy <= 0 || (pBorderBrush == nullptr && pBackground == nullptr))
        return;

    const CXTPMarkupThickness* pCorners = GetCornerRadius();
    MARKUP_CORNER_RADII radii;
    const BOOL bRounded = IsNonZero(pCorners);
    if (bRounded) {
        const int values[4] = {pCorners->GetLeft(), pCorners->GetTop(), pCorners->GetRight(), pCorners->GetBottom()};
        // Each of the four corner values fills two neighbouring radii, as i / 2 runs 0, 0, 1, 1,
        // 2, 2, 3, 3. Corners of 4, 4, 0, 0 become 4, 4, 4, 4, 0, 0, 0, 0.
        for (int i = 0; i < 8; ++i)
            radii.dRadii[i] = values[i / 2];
    }

    CXTPMarkupThickness* pThickness = GetBorderThickness();
    // The frame uses the outer radii, so it has to be drawn before they are reduced for the fill
    // below.
    if (pBorderBrush != nullptr && IsNonZero(pThickness))
        pDC->DrawRectangle(CRect(0, 0, sz.cx, sz.cy), pBorderBrush, pThickness, bRounded ? &radii : nullptr);

    if (pBackground == nullptr)
        return;
    // The fill is inset by the thickness even when no border brush draws a frame there.
    const int nLeft = pThickness != nullptr ? pThickness->GetLeft() : 0;
    const CRect rcInner(nLeft, pThickness != nullptr ? pThickness->GetTop() : 0,
                        sz.cx - (pThickness != nullptr ? pThickness->GetRight() : 0),
                        sz.cy - (pThickness != nullptr ? pThickness->GetBottom() : 0));
    // A thick frame can use up the inside: a width of 10 with 6 on the left and right gives left 6
    // and right 4, so no fill.
    if (rcInner.left >= rcInner.right || rcInner.top >= rcInner.bottom)
        return;
    // Half the left width comes off each radius, never going below 0: with a left width of 4, a
    // radius of 8 becomes 6 and a radius of 1 becomes 0.
    if (bRounded) {
        // The fill's corners follow the frame's inner edge.
        for (double& dRadius : radii.dRadii)
            dRadius = std::max(0.0, dRadius - nLeft * 0.5);
    }
    pDC->FillRectangle(rcInner, pBackground, bRounded ? &radii : nullptr);
}

// The point is not looked at; the answer depends on the background alone. The cast drops const
// because the result is a mutable element.
CXTPMarkupInputElement* CXTPMarkupBorder::HitTestCore(POINT /*point*/) const
{
    return GetBackground() != nullptr ? const_cast<CXTPMarkupBorder*>(this) : nullptr;
}

// The Ole getters pass on the stored value itself, not the typed getter's result, and the setters
// write through the same dependency property as the C++ setters.
LPDISPATCH CXTPMarkupBorder::OleGetBackground()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pBackgroundProperty));
}

void CXTPMarkupBorder::OleSetBackground(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pBackgroundProperty, pValue);
}

LPDISPATCH CXTPMarkupBorder::OleGetBorderThickness()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pBorderThicknessProperty));
}

void CXTPMarkupBorder::OleSetBorderThickness(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pBorderThicknessProperty, pValue);
}

LPDISPATCH CXTPMarkupBorder::OleGetPadding()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pPaddingProperty));
}

void CXTPMarkupBorder::OleSetPadding(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pPaddingProperty, pValue);
}

LPDISPATCH CXTPMarkupBorder::OleGetBorderBrush()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pBorderBrushProperty));
}

void CXTPMarkupBorder::OleSetBorderBrush(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pBorderBrushProperty, pValue);
}

LPDISPATCH CXTPMarkupBorder::OleGetCornerRadius()
{
    return MarkupAutomation::GetValueDispatch(GetValue(m_pCornerRadiusProperty));
}

void CXTPMarkupBorder::OleSetCornerRadius(LPDISPATCH pValue)
{
    MarkupAutomation::SetValueDispatch(this, m_pCornerRadiusProperty, pValue);
}

LPDISPATCH CXTPMarkupBorder::OleGetChild()
{
    return MarkupAutomation::GetValueDispatch(GetChild());
}

// The child is not one of the properties registered here, so it goes through SetChild instead of
// SetValueDispatch.
void CXTPMarkupBorder::OleSetChild(LPDISPATCH pChild)
{
    SetChild(MarkupAutomation::ElementFromDispatch(pChild));
}
