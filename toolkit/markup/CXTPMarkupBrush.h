#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// The base of the brushes. GDI draws every brush but the rectangle fill's
// gradient as the one colour GetSolidColor gives.
class CXTPMarkupBrush : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Red, green and blue without alpha.
    virtual COLORREF GetSolidColor() const { return 0; }

    // A colour text ("#RRGGBB", "#AARRGGBB", a name) makes a solid brush.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;
};
