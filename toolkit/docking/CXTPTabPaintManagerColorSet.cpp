#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

#include <algorithm>

#include <utility>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

COLORREF SysColor(int nIndex)
{
    return DAVGetColorManager()->GetColor(nIndex);
}

} // namespace

void CXTPTabPaintManagerColorSet::ReloadMetrics()
{
    DAVRefreshSystemColors(FALSE);
    m_clrHeaderFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrFrameBorder.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    m_clrPageFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrPaneFace.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrButton.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrButtonPressed.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrButtonHighlighted.SetStandardValue(SysColor(COLOR_BTNFACE));
    const BOOL bExcel = m_pPaintManager != nullptr && m_pPaintManager->GetAppearance() == 7;
    m_clrButtonSelected.SetStandardValue(SysColor(bExcel ? COLOR_WINDOW : COLOR_BTNFACE));
    m_clrButtonSelectedHighlighted.SetStandardValue(SysColor(COLOR_BTNFACE));
    m_clrText.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_clrTextHighlighted.SetStandardValue(RGB(0, 0, 128));
    m_clrTextSelected.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_clrTextSelectedHighlighted.SetStandardValue(SysColor(COLOR_BTNTEXT));
    m_clrTextDisabled.SetStandardValue(SysColor(COLOR_GRAYTEXT));
    m_clrRaisedEdgeLight.SetStandardValue(SysColor(COLOR_BTNHIGHLIGHT));
    m_clrRaisedEdgeShadow.SetStandardValue(SysColor(COLOR_BTNSHADOW));
    m_clrRaisedEdgeDark.SetStandardValue(SysColor(COLOR_3DDKSHADOW));
}

COLORREF CXTPTabPaintManagerColorSet::GetTabFaceColor(CXTPTabManagerItem* pItem) const
{
    if (m_pPaintManager != nullptr && m_pPaintManager->m_bItemColors)
        return pItem->GetColor();
    if (pItem->IsSelected()) {
        CXTPTabManager* pTabManager = pItem->GetTabManager();
        return pTabManager != nullptr && !pTabManager->IsActive() ? m_clrButtonSelectedHighlighted
                                                                   : m_clrButtonSelected;
    }
    if (pItem->IsPressed())
        return m_clrButtonPressed;
    if (pItem->IsHighlighted())
        return m_clrButtonHighlighted;
    return m_clrButton;
}

void CXTPTabPaintManagerColorSet::ApplyCaptionColor(CDC* pDC, CXTPTabManagerItem* pItem)
{
    COLORREF clr = m_clrText;
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    if (!pItem->IsEnabled())
        clr = m_clrTextDisabled;
    else if (pTabManager != nullptr && !pTabManager->IsActive())
        clr = pItem->IsSelected() ? m_clrTextSelectedHighlighted : m_clrText;
    else if (pItem->IsSelected())
        clr = m_clrTextSelected;
    else if (pItem->IsHighlighted())
        clr = m_clrTextHighlighted;
    pDC->SetTextColor(clr);
}

void CXTPTabPaintManagerColorSet::PaintStripBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc)
{
    const COLORREF clrFace = SysColor(COLOR_BTNFACE);
    const COLORREF clr1 = m_clrHeaderFace.clrFirst;
    const COLORREF clr2 = m_clrHeaderFace.clrSecond;
    if (clr1 == clrFace && clr2 == clrFace && pTabManager->DrawParentBackground(pDC, rc))
        return;
    const int nPosition = pTabManager->GetPosition();
    COLORREF clrFrom = clr1;
    COLORREF clrTo = clr2;
    if (nPosition > 1)
        std::swap(clrFrom, clrTo);
    if (m_pPaintManager != nullptr && m_pPaintManager->m_bReverseGradient)
        std::swap(clrFrom, clrTo);
    const BOOL bHorz = nPosition == CXTPTabManager::davTabPositionLeft ||
                       nPosition == CXTPTabManager::davTabPositionRight;
    DAVGetDrawHelpers()->GradientFill(pDC, &rc, clrFrom, clrTo, bHorz);
}

COLORREF CXTPTabPaintManagerColorSet::PaintPageBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc)
{
    CXTPTabManagerItem* pSelected = pTabManager->GetSelectedItem();
    const COLORREF clr = pSelected != nullptr ? GetTabFaceColor(pSelected) : static_cast<COLORREF>(m_clrButtonSelected);
    pDC->FillSolidRect(&rc, clr);
    return clr;
}

COLORREF CXTPTabPaintManagerColorSet::PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    const COLORREF clr = GetTabFaceColor(pItem);
    pDC->FillSolidRect(&rc, clr);
    return clr;
}
