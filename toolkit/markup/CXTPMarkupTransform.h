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
    virtual CXTPMarkupGdiPlusTransformationMatrix* TransformMatrix(CXTPMarkupGdiPlusTransformationMatrix* pMatrix);

    // A changed value makes the element that carries the transform measure again.
    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;
    void OnAttachedAsValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOwner) override;
    // The render-transform holder whose value this is (not a reference), or null.
    CXTPMarkupObject* GetOwner() const { return m_pOwner; }

protected:
    // The property's Double, 0.0 when unset.
    double GetDouble(CXTPMarkupDependencyProperty* pProperty) const;
    void SetDouble(CXTPMarkupDependencyProperty* pProperty, double dValue);
    // A Double property of an owner; the DPI flag scales texts for a device.
    static CXTPMarkupDependencyProperty* RegisterDouble(LPCWSTR lpszName, CXTPMarkupType* pOwner, DWORD dwFlags);

private:
    CXTPMarkupObject* m_pOwner = nullptr;
};
