/*
 * Gives range-checked reads by colour number and writes a whole table of custom colours at once.
 */
#include "toolkit/themes/CXTPCommandBarsColorSet.h"

COLORREF CXTPCommandBarsColorSet::GetColor(int nIndex) const
{
    if (nIndex < 0 || nIndex >= xtpColorCount)
        return COLORREF(-1);
    return m_arrColor[nIndex];
}

// Taking the array by reference makes the compiler reject a table of another size.
void CXTPCommandBarsColorSet::SetCustomColors(const COLORREF (&arrColors)[xtpColorCount])
{
    for (int i = 0; i < xtpColorCount; ++i)
        m_arrColor[i].SetCustomValue(arrColors[i]);
}
