/*
 * Refreshes the inherited button colours and then the two inactive-tab colours, both from one INI
 * section.
 */
#include "toolkit/themes/CXTPColorSetStateRibbon.h"

#include "toolkit/themes/DAVIniColorTable.h"

IMPLEMENT_DYNAMIC(CXTPColorSetStateRibbon, CXTPColorSetStateButton)

void CXTPColorSetStateRibbon::RefreshColors()
{
    const LPCTSTR lpszSection = L"CommandBars.Ribbon";
    // FALSE gives a hot checked control the hot back and the pushed border.
    RefreshButtonColors(lpszSection, FALSE);
    const DAV_INI_COLOR colors[] = {
        {&m_clrTabTextInactive, L"TabTextInactive", RGB(68, 68, 68)},
        {&m_clrTabBackInactive, L"TabBackInactive", RGB(255, 255, 255)},
    };
    DAVRefreshIniColors(lpszSection, colors);
}
