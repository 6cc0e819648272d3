#pragma once
#include "toolkit/markup/CXTPMarkupGdiPlus.h"
#include "toolkit/markup/CXTPMarkupGdiPlusTransformObjectImpl.h"
#include "toolkit/markup/CXTPMarkupGdiPlusTransformationMatrix.h"

// A transform of markup (TBase holds its properties) that a GDI+ device
// combines with its current world transform.
template <class TBase>
class CXTPMarkupGdiPlusTransformObject : public TBase, public CXTPMarkupGdiPlusTransformObjectImpl
{
public:
    // A new matrix: pCurrent with this transform acting first; null when
    // GDI+ fails, so the element keeps the transform in place.
    CXTPMarkupGdiPlusTransformationMatrix* TransformMatrix(CXTPMarkupGdiPlusTransformationMatrix* pCurrent) override
    {
        CXTPMarkupGdiPlus* pBinding = pCurrent != nullptr ? pCurrent->GetBinding() : nullptr;
        if (pBinding == nullptr || pCurrent->GetMatrix() == nullptr)
            return nullptr;
        CXTPMarkupGdiPlus::GpMatrix* pClone = nullptr;
        if (pBinding->GdipCloneMatrix(pCurrent->GetMatrix(), &pClone) != CXTPMarkupGdiPlus::statusOk ||
            pClone == nullptr)
            return nullptr;
        if (!this->ApplyTransform(pBinding, pClone)) {
            pBinding->GdipDeleteMatrix(pClone);
            return nullptr;
        }
        return new CXTPMarkupGdiPlusTransformationMatrix(pBinding, pClone);
    }
};
