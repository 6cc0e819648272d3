/*
 * Fills the tab's face, draws its edge lines in the separator colour and finishes with icon and
 * caption. A selected tab stays open towards the page, while the others are closed there. The
 * inherited SeparatorLine draws the edges, except for the line of an unselected tab in a bottom
 * strip.
 */
#include "toolkit/docking/CXTPDockingPaneTabTheme2015.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

void CXTPDockingPaneTabTheme2015::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const CRect rc = pItem->GetRect();
    const COLORREF clr = pColorSet->m_clrSeparatorLight;
    pDC->FillSolidRect(&rc, pColorSet->GetTabFaceColor(pItem));
    // Sides 0 top, 1 left, 2 bottom, 3 right; the page lies on the side
    // opposite the strip's position.
    const int nPosition = pItem->GetTabManager()->GetPosition();
    // Two steps round the four sides lead to the opposite one: position 3 gives 5 % 4 = 1, so a
    // strip on the right has its page on the left.
    const int nPageSide = (nPosition + 2) % 4;
    if (pItem->IsSelected()) {
        for (int nSide = 0; nSide < 4; nSide++)
            if (nSide != nPageSide)
                SeparatorLine(pDC, rc, nSide, clr);
    } else {
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        switch (nPosition) {
        case CXTPTabManager::davTabPositionBottom:
            // Drawn directly because this line lies one scaled pixel below the top edge, where
            // SeparatorLine cannot place it.
            pDC->FillSolidRect(rc.left, rc.top + pDpi->ScaleY(1), rc.Width(), pDpi->ScaleY(1), clr);
            break;
        case CXTPTabManager::davTabPositionLeft:
            SeparatorLine(pDC, rc, 3, clr);
            break;
        case CXTPTabManager::davTabPositionRight:
            SeparatorLine(pDC, rc, 1, clr);
            break;
        default:
            SeparatorLine(pDC, rc, 2, clr);
            break;
        }
    }
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, rc, TRUE);
}
