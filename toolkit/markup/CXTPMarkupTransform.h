#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupGdiPlusTransformationMatrix;

// The base of the render transforms: a set of Double properties that a
// drawing device able to transform turns into a matrix.
class CXTPMarkupTransform : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // A new matrix of this transform applied after pMatrix; null here (the
    // transforms of a device that can transform answer).
    virtual CXTPMarkupGdiPlusTransformationMatrix* CombineTransform(CXTPMarkupGdiPlusTransformationMatrix* pMatrix);

protected:
    // The property's Double, 0.0 when unset.
    double GetDouble(CXTPMarkupDependencyProperty* pProperty) const;
    // A Double property of an owner; the DPI flag scales texts for a device.
    static CXTPMarkupDependencyProperty* RegisterDouble(LPCWSTR lpszName, CXTPMarkupType* pOwner, DWORD dwFlags);
};
