#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"

class CArchive;

// Two colours of a gradient and its middle factor: 0.5 is a plain two-colour
// gradient, any other value puts first * factor + second * (1 - factor) in the
// middle. Archive form: the first colour, the second colour (each in the
// colour's form), then the factor as a 4-byte float.
class CXTPPaintManagerColorGradient
{
public:
    CXTPPaintManagerColorGradient() = default;
    CXTPPaintManagerColorGradient(COLORREF clr) : clrFirst(clr), clrSecond(clr) {}
    CXTPPaintManagerColorGradient(const CXTPPaintManagerColor& clr) : clrFirst(clr), clrSecond(clr) {}
    virtual ~CXTPPaintManagerColorGradient() = default;

    CXTPPaintManagerColorGradient(const CXTPPaintManagerColorGradient&) = default;
    CXTPPaintManagerColorGradient& operator=(const CXTPPaintManagerColorGradient&) = default;

    virtual void Serialize(CArchive& ar);

    // Standard values only; custom values are kept.
    void SetStandardValue(COLORREF clr1, COLORREF clr2, float fFactor = 0.5f);
    void SetStandardValue(COLORREF clr);
    // Takes the effective colours and the factor of src.
    void SetStandardValue(const CXTPPaintManagerColorGradient& src);

    CXTPPaintManagerColor clrFirst;
    CXTPPaintManagerColor clrSecond;
    float fGradientFactor = 0.5f;
};
