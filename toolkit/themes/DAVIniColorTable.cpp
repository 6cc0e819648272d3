/*
 * Loads a table of colours from an INI section, skipping entries without a target; a null table or
 * a count of 0 changes nothing.
 */
#include "toolkit/themes/DAVIniColorTable.h"

#include "toolkit/foundation/CXTPResourceImages.h"

void DAVRefreshIniColors(LPCTSTR lpszSection, const DAV_INI_COLOR* pColors, int nCount)
{
    if (pColors == nullptr)
        return;
    for (int i = 0; i < nCount; i++) {
        if (pColors[i].pColor != nullptr)
            pColors[i].pColor->SetStandardValue(DAVIniColor(lpszSection, pColors[i].lpszKey, pColors[i].clrDefault));
    }
}
