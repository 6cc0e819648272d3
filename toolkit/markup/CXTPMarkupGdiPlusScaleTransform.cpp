/*
 * Registers the scaling under its markup tag and adds it to a GDI+ matrix by two prepended calls,
 * the second only if the first succeeds.
 */
#include "toolkit/markup/CXTPMarkupGdiPlusScaleTransform.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupGdiPlusScaleTransform::s_pMarkupType = new CXTPMarkupType(
    L"ScaleTransform", L"CXTPMarkupGdiPlusScaleTransform", &MarkupCreateObject<CXTPMarkupGdiPlusScaleTransform>,
    [] { return CXTPMarkupScaleTransform::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupGdiPlusScaleTransform::GetType() const
{
    return s_pMarkupType;
}

// The scaling is prepended last and so acts first, leaving the offset unscaled: with scales of 2
// and centre (10, 5), (3, 4) becomes (6, 8) and then (16, 13).
BOOL CXTPMarkupGdiPlusScaleTransform::ApplyTransform(CXTPMarkupGdiPlus* pBinding, CXTPMarkupGdiPlus::GpMatrix* pMatrix)
{
    // No translation back: the centre moves the scaled element.
    return pBinding->GdipTranslateMatrix(pMatrix, static_cast<float>(GetCenterX()), static_cast<float>(GetCenterY()),
                                         CXTPMarkupGdiPlus::orderPrepend) == 0 &&
           pBinding->GdipScaleMatrix(pMatrix, static_cast<float>(GetScaleX()), static_cast<float>(GetScaleY()),
                                     CXTPMarkupGdiPlus::orderPrepend) == 0;
}
