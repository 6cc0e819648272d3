#pragma once
#include "toolkit/markup/CXTPMarkupGdiPlusTransformObject.h"
#include "toolkit/markup/CXTPMarkupSkewTransform.h"

// A shear about (CenterX, CenterY): x gains AngleX / 45 times y, y gains
// AngleY / 45 times x.
// The tag "SkewTransform" creates it; it acts on the GDI+ device only.
class CXTPMarkupGdiPlusSkewTransform : public CXTPMarkupGdiPlusTransformObject<CXTPMarkupSkewTransform>
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    BOOL ApplyTransform(CXTPMarkupGdiPlus* pBinding, CXTPMarkupGdiPlus::GpMatrix* pMatrix) override;
};
