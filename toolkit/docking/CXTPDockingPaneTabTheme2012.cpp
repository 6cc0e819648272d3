/*
 * Paints a tab in three layers: the face, a separator on top of it, and last the icon and caption.
 * Colours come from the paint manager's colour set and line widths from the DPI helper.
 * RefreshMetrics replaces the header margins that the constructor set.
 */
#include "toolkit/docking/CXTPDockingPaneTabTheme2012.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPDockingPaneTabTheme2012::RefreshMetrics()
{
    CXTPTabThemeFlat::RefreshMetrics();
    CRect rc = DAVIniRect(L"DockingPane.Tabs", L"HeaderMargin", CRect(0, 0, 0, 0));
    DAVGetDpiHelper()->ScaleRect(&rc);
    m_rcHeaderMargin = rc;
}

void CXTPDockingPaneTabTheme2012::SeparatorLine(CDC* pDC, const CRect& rc, int nSide, COLORREF clr)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int cx = pDpi->ScaleX(1), cy = pDpi->ScaleY(1);
    switch (nSide) {
    case 0:
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), cy, clr);
        break;
    case 1:
        pDC->FillSolidRect(rc.left, rc.top, cx, rc.Height(), clr);
        break;
    case 2:
        // The thickness is subtracted from the far edge, so the line stays inside rc at each
        // scale.
        pDC->FillSolidRect(rc.left, rc.bottom - cy, rc.Width(), cy, clr);
        break;
    default:
        pDC->FillSolidRect(rc.right - cx, rc.top, cx, rc.Height(), clr);
        break;
    }
}

void CXTPDockingPaneTabTheme2012::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const CRect rc = pItem->GetRect();
    pDC->FillSolidRect(&rc, pColorSet->GetTabFaceColor(pItem));
    // The line lies towards the next tab: on the right edge when tabs run side by side, on the
    // bottom edge when they are stacked.
    SeparatorLine(pDC, rc, pItem->GetTabManager()->IsHorizontalPosition() ? 3 : 2, pColorSet->m_clrSeparatorLight);
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, rc, TRUE);
}
