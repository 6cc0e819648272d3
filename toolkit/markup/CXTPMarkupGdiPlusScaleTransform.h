#pragma once
#include "toolkit/markup/CXTPMarkupGdiPlusTransformObject.h"
#include "toolkit/markup/CXTPMarkupScaleTransform.h"

// A scaling by ScaleX and ScaleY, after which (CenterX, CenterY) acts as an offset:
// (x, y) goes to (ScaleX * x + CenterX, ScaleY * y + CenterY).
// The tag "ScaleTransform" creates it; it acts on the GDI+ device only.
class CXTPMarkupGdiPlusScaleTransform : public CXTPMarkupGdiPlusTransformObject<CXTPMarkupScaleTransform>
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    BOOL ApplyTransform(CXTPMarkupGdiPlus* pBinding, CXTPMarkupGdiPlus::GpMatrix* pMatrix) override;
};
