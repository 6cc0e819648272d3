/*
 * Scrolls the selected tab's groups sideways by one step and creates the popup toolbar of a tab. A
 * scroll first closes key tips and popups, then stores the new offset and runs the layout.
 */
#include "toolkit/ribbon/CXTPRibbonBar.h"

#include <algorithm>

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTabPopupToolBar.h"

void CXTPRibbonBar::OnGroupsScroll(BOOL bScrollLeft)
{
    CXTPRibbonTab* pSelected = GetSelectedTab();
    if (pSelected == nullptr)
        return;
    if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        pCommandBars->HideKeyboardTips();
        pCommandBars->ClosePopups();
    }
    const int nStep = DAVGetDpiHelper()->ScaleX(40);
    int nOffset = pSelected->GetGroups()->GetScrollPos();
    // At 100% scaling a left step from 25 gives max(0, -15) = 0.
    nOffset = bScrollLeft ? std::max(0, nOffset - nStep) : nOffset + nStep;
    if (nOffset == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nOffset;
    OnRecalcLayout();
}

CXTPPopupToolBar* CXTPRibbonBar::CreateTabPopupToolBar(CXTPRibbonTab* pTab)
{
    return new CXTPRibbonTabPopupToolBar(pTab);
}
