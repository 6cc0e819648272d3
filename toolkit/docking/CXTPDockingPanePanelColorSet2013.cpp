/*
 * Lays a second colour table over the one loaded by the 2012 set, reading the same INI section
 * with other built-in values. The separator colour is listed here in addition to the 2012 fields.
 */
#include "toolkit/docking/CXTPDockingPanePanelColorSet2013.h"

#include <iterator>

#include "toolkit/docking/CXTPDockingPaneTabColorSet2012.h"

void CXTPDockingPanePanelColorSet2013::ReloadMetrics()
{
    // Has to come before the table, or the 2012 built-in values would win: ButtonNormal is first
    // 204, 206, 219 and then 212, 212, 212.
    CXTPDockingPanePanelColorSet2012::ReloadMetrics();
    const CXTPDockingPaneTabColorSet2012::IniColor colors[] = {
        {&m_clrButton, L"ButtonNormal", RGB(212, 212, 212)},
        {&m_clrButtonPressed, L"ButtonPressed", RGB(43, 87, 154)},
        {&m_clrButtonSelected, L"ButtonSelected", RGB(43, 87, 154)},
        {&m_clrButtonHighlighted, L"ButtonHighlighted", RGB(62, 109, 181)},
        {&m_clrSeparatorLight, L"ButtonBorder", RGB(212, 212, 212)},
        {&m_clrText, L"TextNormal", RGB(152, 152, 152)},
        {&m_clrTextSelected, L"TextSelected", RGB(43, 87, 154)},
        {&m_clrTextHighlighted, L"TextHighlight", RGB(62, 109, 181)},
        {&m_clrTextDisabled, L"TextDisabled", RGB(212, 212, 212)},
        {&m_clrAutoHideFace.clrFirst, L"AutoHideFace", RGB(245, 245, 245)},
        {&m_clrAutoHideFace.clrSecond, L"AutoHideFace", RGB(245, 245, 245)},
    };
    CXTPDockingPaneTabColorSet2012::ReadIniColors(L"DockingPane.Panel", colors, static_cast<int>(std::size(colors)));
}
