/*
 * Has the ribbon painter draw the tab strip on top of the flat tab theme. FillTabControl paints
 * the header, and DrawSingleButton paints the tab shape and then its icon and text. The ribbon bar
 * is found through the tab manager and may be null, in which case the ribbon's header fill is left
 * out.
 */
#include "toolkit/ribbon/CXTPRibbonTabTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

namespace {

// Null for a null manager as well as for one that is no ribbon tab control.
CXTPRibbonBar* RibbonBarOf(CXTPTabManager* pTabManager)
{
    auto* pControlTab = dynamic_cast<CXTPRibbonControlTab*>(pTabManager);
    return pControlTab != nullptr ? pControlTab->GetRibbonBar() : nullptr;
}

} // namespace

CXTPRibbonTabTheme::CXTPRibbonTabTheme(CXTPRibbonPaintManager* pRibbonPaintManager)
    : m_pRibbonPaintManager(pRibbonPaintManager)
{
    m_rcHeaderMargin.SetRect(0, 1, 0, 0);
}

int CXTPRibbonTabTheme::GetButtonHeight(const CXTPTabManager*) const
{
    return m_pRibbonPaintManager->GetTabsHeight();
}

CRect CXTPRibbonTabTheme::FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    if (CXTPRibbonBar* pRibbonBar = RibbonBarOf(pTabManager))
        m_pRibbonPaintManager->FillTabControl(pDC, pRibbonBar, rcControl);
    // The base call still runs after the ribbon's fill, because its rectangle is the result.
    return CXTPTabThemeFlat::FillTabControl(pTabManager, pDC, rcControl);
}

void CXTPRibbonTabTheme::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    m_pRibbonPaintManager->DrawRibbonTab(pDC, pItem);
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

void CXTPRibbonTabTheme::DrawText(CDC* pDC, CXTPTabManager* pTabManager, const CString& str, LPRECT lpRect,
                                  UINT nFormat)
{
    // Measuring must write its result back through lpRect, while the composited path below works
    // on a copy of the rectangle.
    if ((nFormat & DT_CALCRECT) != 0) {
        pDC->DrawText(str, lpRect, nFormat);
        return;
    }
    CXTPRibbonBar* pRibbonBar = RibbonBarOf(pTabManager);
    const BOOL bGlass = pRibbonBar != nullptr && IsRectInRibbonCaption(pRibbonBar, CRect(*lpRect));
    if (CXTPPaintManager* pPaintManager = m_pRibbonPaintManager->GetPaintManager())
        pPaintManager->DrawTextComposited(pDC, str, CRect(*lpRect), nFormat, bGlass);
    else
        pDC->DrawText(str, lpRect, nFormat);
}
