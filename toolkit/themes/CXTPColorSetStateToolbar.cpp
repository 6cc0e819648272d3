/*
 * Refreshes the inherited button colours and then the colours of the bar itself, both from one INI
 * section.
 */
#include "toolkit/themes/CXTPColorSetStateToolbar.h"

#include "toolkit/themes/DAVIniColorTable.h"

IMPLEMENT_DYNAMIC(CXTPColorSetStateToolbar, CXTPColorSetStateButton)

void CXTPColorSetStateToolbar::RefreshColors()
{
    const LPCTSTR lpszSection = L"CommandBars.Toolbar";
    RefreshButtonColors(lpszSection, FALSE);
    // These keys share the section with the inherited ones, whose Button prefix keeps, for
    // example, ButtonBack apart from Back. A new key must not repeat one of those.
    const DAV_INI_COLOR colors[] = {
        {&m_clrBack, L"Back", RGB(255, 255, 255)},
        {&m_clrBorder, L"Border", RGB(225, 225, 225)},
        {&m_clrBorderEdit, L"BorderEdit", RGB(166, 172, 181)},
        {&m_clrGripper, L"Gripper", RGB(166, 172, 181)},
        {&m_clrDisabledIcon, L"DisabledIcon", RGB(212, 212, 212)},
        {&m_grcSeparator.clrFirst, L"SeparatorLight", RGB(255, 255, 255)},
        {&m_grcSeparator.clrSecond, L"SeparatorDark", RGB(225, 225, 225)},
    };
    DAVRefreshIniColors(lpszSection, colors);
}
