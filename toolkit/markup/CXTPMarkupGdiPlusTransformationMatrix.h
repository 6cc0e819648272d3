#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "toolkit/markup/CXTPMarkupTransformationMatrix.h"

class CXTPMarkupGdiPlus;

// A GDI+ matrix an element renders and hit-tests through; owns the matrix.
class CXTPMarkupGdiPlusTransformationMatrix : public CXTPMarkupTransformationMatrix
{
public:
    // Takes over pMatrix (a GDI+ GpMatrix).
    CXTPMarkupGdiPlusTransformationMatrix(CXTPMarkupGdiPlus* pBinding, void* pMatrix);
    ~CXTPMarkupGdiPlusTransformationMatrix() override;

    CXTPMarkupGdiPlusTransformationMatrix(const CXTPMarkupGdiPlusTransformationMatrix&) = delete;
    CXTPMarkupGdiPlusTransformationMatrix& operator=(const CXTPMarkupGdiPlusTransformationMatrix&) = delete;

    void* GetMatrix() const { return m_pMatrix; }
    CXTPMarkupGdiPlus* GetBinding() const { return m_pBinding; }

    // A copy, or null when GDI+ fails.
    CXTPMarkupGdiPlusTransformationMatrix* Clone() const override;
    void Translate(const POINT& ptOffset) override;
    // The corners' bounding rectangle after the transform, less ptOffset;
    // empty when the transform fails.
    CRect GetBoundingRect(const RECT& rc, const POINT& ptOffset) const override;
    // Whether pt lies in the transformed rectangle (edges included).
    BOOL HitTest(const RECT& rc, const POINT& ptOffset, const POINT& pt) const override;

private:
    struct PointF
    {
        float x;
        float y;
    };
    // The corners clockwise from the top left, transformed and shifted.
    BOOL TransformCorners(const RECT& rc, const POINT& ptOffset, PointF* pCorners) const;

    CXTPMarkupGdiPlus* m_pBinding;
    void* m_pMatrix;
};
