/*
 * Paints flat tabs as a filled face with a one-colour frame around it. The header and page are
 * painted together by the inherited FillHeaderAndPage, and the header rectangle stored in the
 * manager is returned.
 */
#include "toolkit/docking/CXTPTabThemeFlat.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

CXTPTabThemeFlat::CXTPTabThemeFlat()
{
    m_rcHeaderMargin.SetRect(2, 2, 4, 0);
}

CRect CXTPTabThemeFlat::FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    FillHeaderAndPage(pTabManager, pDC, rcControl);
    return pTabManager->m_rcHeaderRect;
}

void CXTPTabThemeFlat::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const int nPosition = pItem->GetTabManager()->GetPosition();
    // One pixel more at the strip's end so that neighbours share a frame line.
    CRect rc = pItem->GetRect();
    CXTPTabPaintManager::InflateRectEx(rc, CRect(0, 0, 1, 0), nPosition);
    pColorSet->PaintTabFace(pDC, rc, pItem);
    // The rectangle grows after the face is filled, so only the frame reaches the extra pixel. The
    // label below uses the item's own rectangle and therefore does not move on selection.
    if (pItem->IsSelected())
        CXTPTabPaintManager::InflateRectEx(rc, CRect(0, 0, 0, 1), nPosition);
    pDC->Draw3dRect(&rc, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
