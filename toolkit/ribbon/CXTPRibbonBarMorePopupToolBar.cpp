/*
 * Sizes and frame are asked from the ribbon at each call, so the popup follows later changes
 * there; the base popup answers when there is no ribbon or, for the frame, no ribbon paint
 * manager.
 */
#include "toolkit/ribbon/CXTPRibbonBarMorePopupToolBar.h"

#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

IMPLEMENT_DYNAMIC(CXTPRibbonBarMorePopupToolBar, CXTPPopupToolBar)

CXTPRibbonBarMorePopupToolBar::CXTPRibbonBarMorePopupToolBar(CXTPRibbonBar* pRibbonBar) : m_pRibbonBar(pRibbonBar)
{
    // The rectangle holds four border widths, one per side, and not corners.
    m_rcBorders.SetRect(3, 3, 3, 3);
    DAVGetDpiHelper()->ScaleRect(&m_rcBorders);
    SetHoverTracking(FALSE);
}

CSize CXTPRibbonBarMorePopupToolBar::GetIconSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetIconSize() : CXTPPopupToolBar::GetIconSize();
}

CSize CXTPRibbonBarMorePopupToolBar::GetButtonSize() const
{
    return m_pRibbonBar != nullptr ? m_pRibbonBar->GetButtonSize() : CXTPPopupToolBar::GetButtonSize();
}

void CXTPRibbonBarMorePopupToolBar::FillCommandBarEntry(CDC* pDC)
{
    CXTPRibbonPaintManager* pPaintManager =
        m_pRibbonBar != nullptr ? m_pRibbonBar->GetRibbonPaintManager() : nullptr;
    if (pPaintManager != nullptr)
        pPaintManager->DrawMorePopupToolBarFrame(pDC, this);
    else
        CXTPPopupToolBar::FillCommandBarEntry(pDC);
}
