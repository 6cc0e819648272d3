/*
 * Registers the shift transform under its markup tag and adds its offset to a GDI+ matrix.
 */
#include "toolkit/markup/CXTPMarkupGdiPlusTranslateTransform.h"

#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupGdiPlusTranslateTransform::s_pMarkupType = new CXTPMarkupType(
    L"TranslateTransform", L"CXTPMarkupGdiPlusTranslateTransform",
    &MarkupCreateObject<CXTPMarkupGdiPlusTranslateTransform>,
    [] { return CXTPMarkupTranslateTransform::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupGdiPlusTranslateTransform::GetType() const
{
    return s_pMarkupType;
}

BOOL CXTPMarkupGdiPlusTranslateTransform::ApplyTransform(CXTPMarkupGdiPlus* pBinding,
                                                        CXTPMarkupGdiPlus::GpMatrix* pMatrix)
{
    // Prepending makes the shift act before what the matrix already holds: under a scale of 2, an
    // X of 10 moves the output by 20. Status 0 is success in GDI+.
    return pBinding->GdipTranslateMatrix(pMatrix, static_cast<float>(GetX()), static_cast<float>(GetY()),
                                         CXTPMarkupGdiPlus::orderPrepend) == 0;
}
