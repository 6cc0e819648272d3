/*
 * Fills the auto-hide tab colours from a table that pairs a field with an INI key and a built-in
 * RGB value. The base class loads first, then the shared 2012 reader goes through the table. Face
 * colours are left to the helper of the pane tab colour set.
 */
#include "toolkit/docking/CXTPDockingPanePanelColorSet2012.h"

#include <iterator>

#include "toolkit/docking/CXTPDockingPaneTabColorSet2012.h"

void CXTPDockingPanePanelColorSet2012::ReloadMetrics()
{
    // Must run first: fields missing from the table keep the base value, listed ones are
    // overwritten.
    CXTPTabPaintManagerColorSet::ReloadMetrics();
    const CXTPDockingPaneTabColorSet2012::IniColor colors[] = {
        {&m_clrButton, L"ButtonNormal", RGB(204, 206, 219)},
        {&m_clrButtonSelected, L"ButtonSelected", RGB(246, 246, 246)},
        {&m_clrButtonHighlighted, L"ButtonHighlighted", RGB(28, 151, 234)},
        {&m_clrButtonPressed, L"ButtonPressed", RGB(0, 122, 204)},
        {&m_clrText, L"TextNormal", RGB(68, 68, 68)},
        {&m_clrTextHighlighted, L"TextHighlight", RGB(0, 122, 204)},
        {&m_clrTextSelected, L"TextSelected", RGB(0, 122, 204)},
        {&m_clrTextDisabled, L"TextDisabled", RGB(0, 0, 0)},
        {&m_clrAutoHideFace.clrFirst, L"AutoHideFace", RGB(239, 239, 242)},
        {&m_clrAutoHideFace.clrSecond, L"AutoHideFace", RGB(239, 239, 242)},
    };
    CXTPDockingPaneTabColorSet2012::ReadIniColors(L"DockingPane.Panel", colors, static_cast<int>(std::size(colors)));
}

COLORREF CXTPDockingPanePanelColorSet2012::GetTabFaceColor(CXTPTabManagerItem* pItem) const
{
    return CXTPDockingPaneTabColorSet2012::GetStateFaceColor(*this, pItem);
}
