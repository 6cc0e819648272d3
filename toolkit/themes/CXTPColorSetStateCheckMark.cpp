/*
 * Refreshes the check-mark colours from the section that also holds the combo-box colours; the
 * CheckMark prefix keeps the keys apart.
 */
#include "toolkit/themes/CXTPColorSetStateCheckMark.h"

#include "toolkit/themes/DAVIniColorTable.h"

void CXTPColorSetStateCheckMark::RefreshColors()
{
    // Shared by the normal, hot and pushed marks, so by default only the back tells these three
    // states apart.
    const COLORREF clrMark = RGB(68, 68, 68);
    const DAV_INI_COLOR colors[] = {
        {&m_clrMark, L"CheckMark", clrMark},
        {&m_clrMarkHighlight, L"CheckMarkHighlight", clrMark},
        {&m_clrMarkPushed, L"CheckMarkPushed", clrMark},
        {&m_clrMarkDisabled, L"CheckMarkDisabled", RGB(177, 177, 177)},
        {&m_clrBack, L"CheckMarkBack", RGB(255, 255, 255)},
        {&m_clrBackHighlight, L"CheckMarkBackHighlight", RGB(213, 225, 242)},
        {&m_clrBackPushed, L"CheckMarkBackPushed", RGB(163, 189, 227)},
        {&m_clrBackDisabled, L"CheckMarkBackDisabled", RGB(238, 238, 238)},
    };
    DAVRefreshIniColors(L"CommandBars", colors);
}
