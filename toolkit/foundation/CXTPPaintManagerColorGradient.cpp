/*
 * Archives a gradient and sets its standard colours, with the shorter setters ending in the one
 * that takes a factor.
 */
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"

#include "platform/classlib/CArchive.h"

void CXTPPaintManagerColorGradient::Serialize(CArchive& ar)
{
    clrFirst.Serialize(ar);
    clrSecond.Serialize(ar);
    if (ar.IsStoring())
        ar << fGradientFactor;
    else
        ar >> fGradientFactor;
}

void CXTPPaintManagerColorGradient::SetStandardValue(COLORREF clr1, COLORREF clr2, float fFactor)
{
    clrFirst.SetStandardValue(clr1);
    clrSecond.SetStandardValue(clr2);
    fGradientFactor = fFactor;
}

void CXTPPaintManagerColorGradient::SetStandardValue(COLORREF clr)
{
    SetStandardValue(clr, clr, 0.5f);
}

void CXTPPaintManagerColorGradient::SetStandardValue(const CXTPPaintManagerColorGradient& src)
{
    // The conversion picks a custom colour of src where one is set, so it becomes a standard value
    // here.
    SetStandardValue(COLORREF(src.clrFirst), COLORREF(src.clrSecond), src.fGradientFactor);
}
