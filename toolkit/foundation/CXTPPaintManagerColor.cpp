/*
 * Reads or writes the two values of a colour, in the same order both ways.
 */
#include "toolkit/foundation/CXTPPaintManagerColor.h"

#include "platform/classlib/CArchive.h"

void CXTPPaintManagerColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << static_cast<DWORD>(m_clrStandardValue) << static_cast<DWORD>(m_clrCustomValue);
    else
        ar >> m_clrStandardValue >> m_clrCustomValue;
}
