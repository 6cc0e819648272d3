/*
 * Refreshes the menu colours in two passes over one INI section, first the inherited button
 * colours, then the menu's own.
 */
#include "toolkit/themes/CXTPColorSetStateMenu.h"

#include "toolkit/themes/DAVIniColorTable.h"

IMPLEMENT_DYNAMIC(CXTPColorSetStateMenu, CXTPColorSetStateButton)

void CXTPColorSetStateMenu::RefreshColors()
{
    const LPCTSTR lpszSection = L"CommandBars.Menu";
    // TRUE keeps a hot checked item in its checked back and border, by default 194, 213, 242.
    RefreshButtonColors(lpszSection, TRUE);
    const DAV_INI_COLOR colors[] = {
        {&m_clrBack, L"Back", RGB(255, 255, 255)},
        {&m_clrBorder, L"Border", RGB(212, 212, 212)},
        {&m_clrGripper, L"Gripper", RGB(255, 255, 255)},
        {&m_grcSeparator.clrFirst, L"SeparatorLight", RGB(255, 255, 255)},
        {&m_grcSeparator.clrSecond, L"SeparatorDark", RGB(225, 225, 225)},
    };
    DAVRefreshIniColors(lpszSection, colors);
}
