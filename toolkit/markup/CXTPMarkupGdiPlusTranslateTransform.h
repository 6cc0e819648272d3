#pragma once
#include "toolkit/markup/CXTPMarkupGdiPlusTransformObject.h"
#include "toolkit/markup/CXTPMarkupTranslateTransform.h"

// A shift by (X, Y).
// The tag "TranslateTransform" creates it; it acts on the GDI+ device only.
class CXTPMarkupGdiPlusTranslateTransform : public CXTPMarkupGdiPlusTransformObject<CXTPMarkupTranslateTransform>
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    BOOL ApplyTransform(CXTPMarkupGdiPlus* pBinding, CXTPMarkupGdiPlus::GpMatrix* pMatrix) override;
};
