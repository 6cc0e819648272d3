/*
 * Draws a rectangle whose corner radii are dependency properties, readable from markup, C++ and
 * automation alike. RegisterProperties must run before the radius accessors, because it fills the
 * static property pointers they use. Measuring asks for no size of its own, and OnRender works
 * from the final render size, filling first so that the outline lies on top.
 */
#include "toolkit/markup/CXTPMarkupRectangle.h"

#include <algorithm>

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupRectangle::m_pRadiusXProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupRectangle::m_pRadiusYProperty = nullptr;

// The base type comes from a lambda, so it is read when called and not during static
// initialisation, whose order across source files is not fixed.
CXTPMarkupType* const CXTPMarkupRectangle::s_pMarkupType = new CXTPMarkupType(
    L"Rectangle", L"CXTPMarkupRectangle", &MarkupCreateObject<CXTPMarkupRectangle>,
    [] { return CXTPMarkupShape::s_pMarkupType; }, &CXTPMarkupRectangle::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupRectangle, CXTPMarkupShape)
    DISP_PROPERTY_GET_ID(L"RadiusX", 600, OleGetRadiusX)
    DISP_PROPERTY_PUT_ID(L"RadiusX", 600, OleSetRadiusX)
    DISP_PROPERTY_GET_ID(L"RadiusY", 601, OleGetRadiusY)
    DISP_PROPERTY_PUT_ID(L"RadiusY", 601, OleSetRadiusY)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupRectangle::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupRectangle::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    m_pRadiusXProperty = CXTPMarkupDependencyProperty::Register(
        L"RadiusX", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
        new Metadata(nullptr, Metadata::flagAffectsRender | Metadata::flagHorzDpiSensible));
    m_pRadiusYProperty = CXTPMarkupDependencyProperty::Register(
        L"RadiusY", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
        new Metadata(nullptr, Metadata::flagAffectsRender | Metadata::flagVertDpiSensible));
}

int CXTPMarkupRectangle::GetRadiusX() const
{
    return GetIntValue(m_pRadiusXProperty, 0);
}

int CXTPMarkupRectangle::GetRadiusY() const
{
    return GetIntValue(m_pRadiusYProperty, 0);
}

void CXTPMarkupRectangle::SetRadiusX(int nValue)
{
    // SetValue takes over the new object's reference, so there is no Release here.
    SetValue(m_pRadiusXProperty, new CXTPMarkupInt(nValue));
}

void CXTPMarkupRectangle::SetRadiusY(int nValue)
{
    SetValue(m_pRadiusYProperty, new CXTPMarkupInt(nValue));
}

SIZE CXTPMarkupRectangle::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE szAvailable)
{
    return ApplyStretch(SIZE{0, 0}, szAvailable);
}

void CXTPMarkupRectangle::OnRender(CXTPMarkupDrawingContext* pDC)
{
    CXTPMarkupBrush* pStroke = GetStroke();
    CXTPMarkupBrush* pFill = GetFill();
    int t = 0;
    // Without a stroke t stays 0, so the fill reaches the edges.
    if (pStroke != nullptr)
        t = GetStrokeThickness();
    else if (pFill == nullptr)
        return;
    const SIZE sz = GetRenderSize();
    if (sz.cx == 0 || sz.cy == 0)
        return;
    const double rx = std::min<double>(GetRadiusX(), (sz.cx - t) * 0.5);
    // For a 100 by 40 size, t = 4 and both radii 30, rx stays 30 but ry becomes min(30, 18) = 18.
    // An outline thicker than the size makes the limit negative, which leaves pRadii null and the
    // corners square.
    const double ry = std::min<double>(GetRadiusY(), (sz.cy - t) * 0.5);
    MARKUP_CORNER_RADII radii;
    const MARKUP_CORNER_RADII* pRadii = nullptr;
    if (rx > 0 && ry > 0) {
        const double values[8] = {ry, rx, rx, ry, ry, rx, rx, ry};
        std::copy(values, values + 8, radii.dRadii);
        pRadii = &radii;
    }
    // Set after the early returns, so each path that changes the mode also restores it.
    const int nPreviousMode = pDC->SetSmoothingMode(GetSmoothingMode());
    if (pFill != nullptr)
        pDC->FillRectangle(RECT{t / 2, t / 2, sz.cx - t / 2, sz.cy - t / 2}, pFill, pRadii);
    if (t > 0) {
        CXTPMarkupThickness* pThickness = new CXTPMarkupThickness(t);
        pDC->DrawRectangle(RECT{0, 0, sz.cx, sz.cy}, pStroke, pThickness, pRadii);
        pThickness->Release();
    }
    pDC->SetSmoothingMode(nPreviousMode);
}
