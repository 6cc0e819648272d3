/*
 * Registers the skew under its markup tag and adds it to a GDI+ matrix as a shear that keeps its
 * centre fixed.
 */
#include "toolkit/markup/CXTPMarkupGdiPlusSkewTransform.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupGdiPlusSkewTransform::s_pMarkupType = new CXTPMarkupType(
    L"SkewTransform", L"CXTPMarkupGdiPlusSkewTransform", &MarkupCreateObject<CXTPMarkupGdiPlusSkewTransform>,
    [] { return CXTPMarkupSkewTransform::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupGdiPlusSkewTransform::GetType() const
{
    return s_pMarkupType;
}

// An angle of 22.5 gives a factor of 0.5, and 90 gives 2. The shear lies between two moves, and
// the last one prepended acts first: with AngleX 45, AngleY 0 and centre (0, 10), (0, 20) becomes
// (0, 10), (10, 10) and then (10, 20).
BOOL CXTPMarkupGdiPlusSkewTransform::ApplyTransform(CXTPMarkupGdiPlus* pBinding, CXTPMarkupGdiPlus::GpMatrix* pMatrix)
{
    const float cx = static_cast<float>(GetCenterX());
    const float cy = static_cast<float>(GetCenterY());
    // The shear factor is the angle over 45, not its tangent.
    return pBinding->GdipTranslateMatrix(pMatrix, cx, cy, CXTPMarkupGdiPlus::orderPrepend) == 0 &&
           pBinding->GdipShearMatrix(pMatrix, static_cast<float>(GetAngleX() / 45.0),
                                     static_cast<float>(GetAngleY() / 45.0), CXTPMarkupGdiPlus::orderPrepend) == 0 &&
           pBinding->GdipTranslateMatrix(pMatrix, -cx, -cy, CXTPMarkupGdiPlus::orderPrepend) == 0;
}
