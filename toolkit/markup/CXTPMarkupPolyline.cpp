/*
 * Draws an open line through its Points property, with measuring and rendering arranged as in the
 * polygon but with no fill. The line's thickness enters the measured size only where the geometry
 * is flat, so that a straight horizontal or vertical line does not measure as zero across.
 */
#include "toolkit/markup/CXTPMarkupPolyline.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupPointCollection.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupPolyline::m_pPointsProperty = nullptr;

CXTPMarkupType* const CXTPMarkupPolyline::s_pMarkupType = new CXTPMarkupType(
    L"Polyline", L"CXTPMarkupPolyline", &MarkupCreateObject<CXTPMarkupPolyline>,
    [] { return CXTPMarkupShape::s_pMarkupType; }, &CXTPMarkupPolyline::RegisterProperties);

CXTPMarkupType* CXTPMarkupPolyline::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupPolyline::RegisterProperties()
{
    // This property is registered for this type separately from the polygon's property of the same
    // name, so the two have distinct static pointers.
    m_pPointsProperty = CXTPMarkupDependencyProperty::Register(
        L"Points", CXTPMarkupPointCollection::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupPointCollection* CXTPMarkupPolyline::GetPoints() const
{
    return static_cast<CXTPMarkupPointCollection*>(
        MarkupDynamicCast(CXTPMarkupPointCollection::s_pMarkupType, GetValue(m_pPointsProperty)));
}

void CXTPMarkupPolyline::SetPoints(CXTPMarkupPointCollection* pPoints)
{
    SetValue(m_pPointsProperty, pPoints);
}

SIZE CXTPMarkupPolyline::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE szAvailable)
{
    const CXTPMarkupPointCollection* pPoints = GetPoints();
    if (pPoints == nullptr)
        return SIZE{0, 0};
    SIZE sz = GetGeometrySize(pPoints->GetBounds());
    if (GetStroke() != nullptr) {
        // Rounds half the thickness up, so a thickness of 1 gives 1 and not 0. With thickness 3, a
        // geometry of 40 by 0 becomes 40 by 2; a side that is not zero is left alone.
        const int nHalf = (GetStrokeThickness() + 1) / 2;
        if (sz.cx == 0)
            sz.cx = nHalf;
        if (sz.cy == 0)
            sz.cy = nHalf;
    }
    // Stretching comes last, so it works on the size already widened for a flat line.
    return ApplyStretch(sz, szAvailable);
}

void CXTPMarkupPolyline::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const MARKUP_STROKE stroke = GetStrokeStyle();
    const CXTPMarkupPointCollection* pPoints = GetPoints();
    // With no fill to fall back on, a thickness of zero or less leaves nothing to draw.
    if (stroke.nStrokeThickness <= 0 || pPoints == nullptr)
        return;
    CPointArray arrPoints;
    GetRenderPoints(pPoints, arrPoints);
    // The earlier mode is kept and restored below, so this shape's smoothing does not carry over
    // to later drawing.
    const int nPreviousMode = pDC->SetSmoothingMode(GetSmoothingMode());
    pDC->Polyline(arrPoints.GetData(), static_cast<int>(arrPoints.GetSize()), &stroke);
    pDC->SetSmoothingMode(nPreviousMode);
}
