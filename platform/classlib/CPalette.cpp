/*
 * Creates a halftone palette, for a null context if none is given.
 */
#include "platform/classlib/CPalette.h"
#include "platform/classlib/CDC.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC != nullptr ? pDC->m_hDC : nullptr));
}
