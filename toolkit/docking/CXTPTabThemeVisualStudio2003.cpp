/*
 * Draws the selected tab as a raised face and marks each other tab only with a thin separator at
 * its end. The page frame and the selected tab share the same light and dark colours, so they look
 * like one surface.
 */
#include "toolkit/docking/CXTPTabThemeVisualStudio2003.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

CRect CXTPTabThemeVisualStudio2003::FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    FillGrownHeader(pTabManager, pDC);
    PaintRaisedPageFrame(pTabManager, pDC, rcControl, pColorSet->m_clrPageEdgeLight, pColorSet->m_clrTextSelected,
                         COLORREF(-1));
    return pTabManager->m_rcHeaderRect;
}

void CXTPTabThemeVisualStudio2003::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    CRect rc = pItem->GetRect();
    if (pItem->IsSelected()) {
        CXTPTabPaintManager::InflateRectEx(rc, CRect(0, 0, 0, 1), pTabManager->GetPosition());
        pColorSet->PaintTabFace(pDC, rc, pItem);
        pDC->Draw3dRect(&rc, pColorSet->m_clrPageEdgeLight, pColorSet->m_clrTextSelected);
    } else if (pTabManager->IsHorizontalPosition()) {
        // The separator lies just past the item and stops 2 pixels short at both ends: a height of
        // 20 gives a line of 16. The test for more than 4 keeps its length positive.
        if (rc.Height() > 4)
            pDC->FillSolidRect(rc.right, rc.top + 2, 1, rc.Height() - 4, pColorSet->m_clrFrameBorder);
    } else if (rc.Width() > 4) {
        pDC->FillSolidRect(rc.left + 2, rc.bottom, rc.Width() - 4, 1, pColorSet->m_clrFrameBorder);
    }
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
