#include "toolkit/markup/CXTPMarkupTransformationMatrix.h"

BOOL CXTPMarkupTransformationMatrix::HitTest(const RECT& rc, const POINT& /*ptOrigin*/, const POINT& pt) const
{
    return ::PtInRect(&rc, pt);
}

CRect CXTPMarkupTransformationMatrix::GetBoundingRect(const RECT& rc, const POINT& /*ptOrigin*/) const
{
    return CRect(rc);
}
