#pragma once
#include <windows.h>

#include "platform/classlib/CObject.h"
#include "platform/classlib/CRect.h"

// A matrix an element is rendered and hit-tested through. This base is the
// identity: devices that cannot transform leave rectangles as they are.
class CXTPMarkupTransformationMatrix : public CObject
{
public:
    CXTPMarkupTransformationMatrix() = default;
    ~CXTPMarkupTransformationMatrix() override = default;

    CXTPMarkupTransformationMatrix(const CXTPMarkupTransformationMatrix&) = delete;
    CXTPMarkupTransformationMatrix& operator=(const CXTPMarkupTransformationMatrix&) = delete;

    // A new matrix of the same content, or null when it cannot be made.
    virtual CXTPMarkupTransformationMatrix* Clone() const = 0;
    // Prepends a translation by the point.
    virtual void Translate(const POINT& /*ptOffset*/) {}
    // Whether pt lies in rc as transformed, less ptOrigin.
    virtual BOOL HitTest(const RECT& rc, const POINT& ptOrigin, const POINT& pt) const;
    // The bounds of rc as transformed, less ptOrigin.
    virtual CRect GetBoundingRect(const RECT& rc, const POINT& ptOrigin) const;
};
