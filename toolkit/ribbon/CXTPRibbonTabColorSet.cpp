/*
 * Picks the text colour of a ribbon tab and sets it in the device context. The selected and hot
 * flags come from the item, are corrected for a minimised ribbon or an open backstage, and then
 * choose one colour, with disabled tested first, selected next and hot last.
 */
#include "toolkit/ribbon/CXTPRibbonTabColorSet.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"

void CXTPRibbonTabColorSet::ApplyCaptionColor(CDC* pDC, CXTPTabManagerItem* pItem)
{
    pDC->SetTextColor(GetItemTextColor(pItem));
}

COLORREF CXTPRibbonTabColorSet::GetItemTextColor(CXTPTabManagerItem* pItem) const
{
    BOOL bSelected = pItem->IsSelected();
    BOOL bHot = pItem->IsHighlighted();
    auto* pControlTab = dynamic_cast<CXTPRibbonControlTab*>(pItem->GetTabManager());
    const BOOL bFocused = bSelected && pControlTab != nullptr && pControlTab->HasFocusState();
    CXTPRibbonBar* pRibbonBar = pControlTab != nullptr ? pControlTab->GetRibbonBar() : nullptr;

    if (bSelected && pRibbonBar != nullptr) {
        if (pRibbonBar->IsMinimized()) {
            if (pControlTab->IsPopupOpen()) {
                bHot = FALSE;
                if (pRibbonBar->IsBackstageVisible() && m_bHideSelectionUnderBackstage)
                    bSelected = FALSE;
            } else {
                bSelected = FALSE;
                // With the popup closed the selected tab can at most look hot, and for that its
                // tab control must be the bar's selected control and have the focus state.
                bHot = pRibbonBar->GetSelected() == static_cast<CXTPControl*>(pControlTab) && bFocused;
            }
        } else if (pRibbonBar->IsBackstageVisible() && m_bHideSelectionUnderBackstage) {
            bSelected = FALSE;
        }
    }

    if (!pItem->IsEnabled())
        return m_clrTextDisabled;
    if (bSelected)
        return m_clrTextSelected;
    return bHot ? m_clrTextHighlighted : m_clrText;
}
