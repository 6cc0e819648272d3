#pragma once
#include "toolkit/markup/CXTPMarkupGdiPlusTransformObject.h"
#include "toolkit/markup/CXTPMarkupRotateTransform.h"

// A rotation by Angle degrees about (CenterX, CenterY).
// The tag "RotateTransform" creates it; it acts on the GDI+ device only.
class CXTPMarkupGdiPlusRotateTransform : public CXTPMarkupGdiPlusTransformObject<CXTPMarkupRotateTransform>
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    BOOL ApplyTransform(CXTPMarkupGdiPlus* pBinding, CXTPMarkupGdiPlus::GpMatrix* pMatrix) override;
};
