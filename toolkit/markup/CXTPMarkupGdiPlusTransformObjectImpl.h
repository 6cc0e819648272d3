#pragma once
#include "toolkit/markup/CXTPMarkupGdiPlus.h"

// What a GDI+ transform adds to a matrix.
class CXTPMarkupGdiPlusTransformObjectImpl
{
public:
    virtual ~CXTPMarkupGdiPlusTransformObjectImpl() = default;

    // Applies the transform before the matrix already in place; FALSE when
    // a GDI+ call fails (the matrix may then be partly changed).
    virtual BOOL ApplyTransform(CXTPMarkupGdiPlus* pBinding, CXTPMarkupGdiPlus::GpMatrix* pMatrix) = 0;
};
