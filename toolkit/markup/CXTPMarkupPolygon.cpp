/*
 * Draws a closed shape from its Points property. Measuring turns the bounds of the points into a
 * size and stretches it to the space available; rendering has the base class produce the points to
 * draw and passes them with stroke and fill to the drawing context. Without points it measures as
 * zero and draws nothing.
 */
#include "toolkit/markup/CXTPMarkupPolygon.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupPointCollection.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupPolygon::m_pPointsProperty = nullptr;

CXTPMarkupType* const CXTPMarkupPolygon::s_pMarkupType = new CXTPMarkupType(
    L"Polygon", L"CXTPMarkupPolygon", &MarkupCreateObject<CXTPMarkupPolygon>,
    [] { return CXTPMarkupShape::s_pMarkupType; }, &CXTPMarkupPolygon::RegisterProperties);

CXTPMarkupType* CXTPMarkupPolygon::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupPolygon::RegisterProperties()
{
    // The size is derived from the points, hence the measure flag. There is no default value, so
    // GetPoints can return null.
    m_pPointsProperty = CXTPMarkupDependencyProperty::Register(
        L"Points", CXTPMarkupPointCollection::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupPointCollection* CXTPMarkupPolygon::GetPoints() const
{
    return static_cast<CXTPMarkupPointCollection*>(
        MarkupDynamicCast(CXTPMarkupPointCollection::s_pMarkupType, GetValue(m_pPointsProperty)));
}

void CXTPMarkupPolygon::SetPoints(CXTPMarkupPointCollection* pPoints)
{
    SetValue(m_pPointsProperty, pPoints);
}

SIZE CXTPMarkupPolygon::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE szAvailable)
{
    const CXTPMarkupPointCollection* pPoints = GetPoints();
    if (pPoints == nullptr)
        return SIZE{0, 0};
    // Only the bounds matter here; the points themselves are not walked again.
    return ApplyStretch(GetGeometrySize(pPoints->GetBounds()), szAvailable);
}

void CXTPMarkupPolygon::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const MARKUP_STROKE stroke = GetStrokeStyle();
    CXTPMarkupBrush* pFill = GetFill();
    const CXTPMarkupPointCollection* pPoints = GetPoints();
    // Either a stroke brush or a fill is enough to draw; only when both are absent is the work
    // skipped.
    if ((stroke.pStrokeBrush == nullptr && pFill == nullptr) || pPoints == nullptr)
        return;
    CPointArray arrPoints;
    // The stored collection stays as it is; the points to draw go into a local array.
    GetRenderPoints(pPoints, arrPoints);
    // The smoothing mode belongs to the drawing context, which other elements may draw with too,
    // so the previous mode is put back after the call.
    const int nPreviousMode = pDC->SetSmoothingMode(GetSmoothingMode());
    pDC->Polygon(arrPoints.GetData(), static_cast<int>(arrPoints.GetSize()), &stroke, pFill);
    pDC->SetSmoothingMode(nPreviousMode);
}
