/*
 * Registers the rotation under its markup tag and adds it to a GDI+ matrix, stopping at the first
 * call that fails.
 */
#include "toolkit/markup/CXTPMarkupGdiPlusRotateTransform.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupGdiPlusRotateTransform::s_pMarkupType = new CXTPMarkupType(
    L"RotateTransform", L"CXTPMarkupGdiPlusRotateTransform", &MarkupCreateObject<CXTPMarkupGdiPlusRotateTransform>,
    [] { return CXTPMarkupRotateTransform::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupGdiPlusRotateTransform::GetType() const
{
    return s_pMarkupType;
}

BOOL CXTPMarkupGdiPlusRotateTransform::ApplyTransform(CXTPMarkupGdiPlus* pBinding, CXTPMarkupGdiPlus::GpMatrix* pMatrix)
{
    const float cx = static_cast<float>(GetCenterX());
    const float cy = static_cast<float>(GetCenterY());
    // Prepended steps act in reverse order: the centre moves to the origin, the turn follows, then
    // the centre moves back. With centre (10, 10) and 90 degrees, (20, 10) becomes (10, 0), (0,
    // 10) and finally (10, 20).
    return pBinding->GdipTranslateMatrix(pMatrix, cx, cy, CXTPMarkupGdiPlus::orderPrepend) == 0 &&
           pBinding->GdipRotateMatrix(pMatrix, static_cast<float>(GetAngle()), CXTPMarkupGdiPlus::orderPrepend) == 0 &&
           pBinding->GdipTranslateMatrix(pMatrix, -cx, -cy, CXTPMarkupGdiPlus::orderPrepend) == 0;
}
