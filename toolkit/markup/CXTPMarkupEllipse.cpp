/*
 * Measures, draws and hit tests an ellipse that fills its render size. Measuring leaves the size
 * to the stretch rules of the shape base class, and both drawing and hit testing then work from
 * the resulting render size.
 */
#include "toolkit/markup/CXTPMarkupEllipse.h"

#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupEllipse::s_pMarkupType = new CXTPMarkupType(
    L"Ellipse", L"CXTPMarkupEllipse", &MarkupCreateObject<CXTPMarkupEllipse>,
    [] { return CXTPMarkupShape::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupEllipse::GetType() const
{
    return s_pMarkupType;
}

SIZE CXTPMarkupEllipse::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE szAvailable)
{
    return ApplyStretch(SIZE{0, 0}, szAvailable);
}

void CXTPMarkupEllipse::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const MARKUP_STROKE stroke = GetStrokeStyle();
    CXTPMarkupBrush* pFill = GetFill();
    // Hit testing does not look at the brushes, so an ellipse that draws nothing can still be hit.
    if (stroke.pStrokeBrush == nullptr && pFill == nullptr)
        return;
    const SIZE sz = GetRenderSize();
    // The mode belongs to the shared drawing context, so it is put back for the elements drawn
    // next.
    const int nPreviousMode = pDC->SetSmoothingMode(GetSmoothingMode());
    pDC->DrawEllipse(RECT{0, 0, sz.cx, sz.cy}, &stroke, pFill);
    pDC->SetSmoothingMode(nPreviousMode);
}

CXTPMarkupInputElement* CXTPMarkupEllipse::HitTestCore(POINT point) const
{
    auto* pSelf = const_cast<CXTPMarkupEllipse*>(this);
    const SIZE sz = GetRenderSize();
    if (sz.cx <= 0 || sz.cy <= 0)
        return pSelf;
    const double a = sz.cx / 2;
    const double b = sz.cy / 2;
    const double dx = point.x - a;
    const double dy = point.y - b;
    // The ellipse equation, with the edge counted as inside. For a size of 100 by 50, a is 50 and
    // b is 25: the point (50, 0) gives 1 + 0 and hits, while the corner (0, 0) gives 1 + 1 and
    // misses.
    return dy * dy / (b * b) + dx * dx / (a * a) <= 1 ? pSelf : nullptr;
}
