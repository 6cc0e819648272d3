/*
 * Refreshes the check-box colours from their INI section and picks the three that belong to a
 * given state. RefreshColors has to run before GetStateColors can return usable colours.
 */
#include "toolkit/themes/CXTPColorSetStateCheckBox.h"

#include "toolkit/themes/DAVIniColorTable.h"

void CXTPColorSetStateCheckBox::RefreshColors()
{
    // Also the standard border of a hot box, so by default hot and pushed boxes differ in mark and
    // back but not in border.
    const COLORREF clrPushed = RGB(163, 189, 227);
    const DAV_INI_COLOR colors[] = {
        {&m_clrMark, L"Mark", RGB(139, 139, 139)},
        {&m_clrMarkPushed, L"MarkPushed", RGB(15, 20, 24)},
        {&m_clrMarkHighlight, L"MarkHighlight", RGB(67, 75, 80)},
        {&m_clrMarkDisabled, L"MarkDisabled", RGB(198, 198, 198)},
        {&m_clrBack, L"Back", RGB(253, 253, 253)},
        {&m_clrBackHighlight, L"BackHighlight", RGB(213, 225, 242)},
        {&m_clrBackPushed, L"BackPushed", clrPushed},
        {&m_clrBackDisabled, L"BackDisabled", RGB(253, 253, 253)},
        {&m_clrBorder, L"Border", RGB(171, 171, 171)},
        {&m_clrBorderPushed, L"BorderPushed", clrPushed},
        {&m_clrBorderHighlight, L"BorderHighlight", clrPushed},
        {&m_clrBorderDisabled, L"BorderDisabled", RGB(225, 225, 225)},
    };
    DAVRefreshIniColors(L"CommandBars.CheckBox", colors);
}

CXTPColorSetStateCheckBox::STATE_COLORS CXTPColorSetStateCheckBox::GetStateColors(BOOL bEnabled, BOOL bHighlighted,
                                                                                  BOOL bPushed) const
{
    if (!bEnabled)
        return {m_clrMarkDisabled, m_clrBackDisabled, m_clrBorderDisabled};
    // Must be tested before the next condition, which is also true when both flags are set and
    // would hide the pushed colours.
    if (bHighlighted && bPushed)
        return {m_clrMarkPushed, m_clrBackPushed, m_clrBorderPushed};
    // Exactly one flag is set here. A box that is pushed but not hot gets the hot colours, by
    // default mark 67, 75, 80 on back 213, 225, 242.
    if (bHighlighted || bPushed)
        return {m_clrMarkHighlight, m_clrBackHighlight, m_clrBorderHighlight};
    return {m_clrMark, m_clrBack, m_clrBorder};
}
