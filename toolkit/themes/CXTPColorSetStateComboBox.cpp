/*
 * Refreshes the combo-box colours and turns a control's flags into the index that selects among
 * them. The field has a back and a border; the drop-down button has a back, a border and a marker.
 * Each part is an array indexed by state, so one GetState result serves all five.
 */
#include "toolkit/themes/CXTPColorSetStateComboBox.h"

#include "toolkit/themes/DAVIniColorTable.h"

void CXTPColorSetStateComboBox::RefreshColors()
{
    const COLORREF clrWhite = RGB(255, 255, 255);
    const COLORREF clrHot = RGB(213, 225, 242);
    const COLORREF clrPushed = RGB(163, 189, 227);
    const COLORREF clrMarker = RGB(68, 68, 68);
    // The literal indexes 0 to 3 follow the state enum: normal, highlighted, dropped, disabled. If
    // the last two enum values were swapped without these rows, a disabled box would get the
    // dropped border 163, 189, 227 instead of 225, 225, 225.
    const DAV_INI_COLOR colors[] = {
        {&m_clrBack[0], L"ComboBoxBack", clrWhite},
        {&m_clrBack[1], L"ComboBoxBackHighlight", clrWhite},
        {&m_clrBack[2], L"ComboBoxBackDropped", clrWhite},
        {&m_clrBack[3], L"ComboBoxBackDisabled", clrWhite},
        {&m_clrBorder[0], L"ComboBoxBorder", RGB(171, 171, 171)},
        {&m_clrBorder[1], L"ComboBoxBorderHighlight", clrPushed},
        {&m_clrBorder[2], L"ComboBoxBorderDropped", clrPushed},
        {&m_clrBorder[3], L"ComboBoxBorderDisabled", RGB(225, 225, 225)},
        {&m_clrDropDownBack[0], L"DropDownBack", clrWhite},
        {&m_clrDropDownBack[1], L"DropDownBackHighlight", clrHot},
        {&m_clrDropDownBack[2], L"DropDownBackDropped", clrPushed},
        {&m_clrDropDownBack[3], L"DropDownBackDisabled", RGB(253, 253, 253)},
        {&m_clrDropDownBorder[0], L"DropDownBorder", clrWhite},
        {&m_clrDropDownBorder[1], L"DropDownBorderHighlight", clrPushed},
        {&m_clrDropDownBorder[2], L"DropDownBorderDropped", clrPushed},
        {&m_clrDropDownBorder[3], L"DropDownBorderDisabled", clrWhite},
        {&m_clrDropDownMarker[0], L"DropDownMarker", RGB(119, 119, 119)},
        {&m_clrDropDownMarker[1], L"DropDownMarkerHighlight", clrMarker},
        {&m_clrDropDownMarker[2], L"DropDownMarkerDropped", clrMarker},
        {&m_clrDropDownMarker[3], L"DropDownMarkerDisabled", RGB(198, 198, 198)},
    };
    DAVRefreshIniColors(L"CommandBars", colors);
}

int CXTPColorSetStateComboBox::GetState(BOOL bEnabled, BOOL bDropped, BOOL bHighlighted)
{
    // A disabled box ignores the other two flags, so even one that is dropped and hot yields 3.
    if (!bEnabled)
        return xtpStateDisabled;
    // An open list outranks hot: enabled, dropped and highlighted together yield 2, not 1.
    if (bDropped)
        return xtpStateDropped;
    return bHighlighted ? xtpStateHighlighted : xtpStateNormal;
}
