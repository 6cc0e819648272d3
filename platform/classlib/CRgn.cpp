/*
 * Turns the path held in a device context into a region.
 */
#include "platform/classlib/CRgn.h"
#include "platform/classlib/CDC.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

BOOL CRgn::CreateFromPath(CDC* pDC)
{
    // The path must be closed first; a successful conversion discards it.
    return Attach(::PathToRegion(pDC->m_hDC));
}
