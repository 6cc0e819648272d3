/*
 * Reads the panel tab sizes from the style and paints a tab as a flat face, a gripper bar and the
 * icon with text. The tab position picks the edge for the bar, and the text rectangle gives up
 * that strip.
 */
#include "toolkit/docking/CXTPDockingPanePanelTheme2012.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPDockingPanePanelTheme2012::RefreshMetrics()
{
    CXTPTabThemeFlat::RefreshMetrics();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_nGripperWidth = pDpi->ScaleX(DAVIniInt(L"DockingPane.Panel", L"GripperWidth", 6));
    m_nRowTextHeight = pDpi->ScaleY(DAVIniInt(L"DockingPane.Panel", L"ButtonHeight", 29));
    // The present margin is the default, so a style without this key leaves it unchanged.
    CRect rc = DAVIniRect(L"DockingPane.Panel", L"HeaderMargin", m_rcHeaderMargin);
    m_rcHeaderMargin = rc;
}

void CXTPDockingPanePanelTheme2012::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    // On vertical sides the bar ends this much above the tab's lower edge. At 100% scaling a 60
    // high tab gets a 50 high bar, and one of 8 gets none, as the height is held at 0.
    const int nShort = DAVGetDpiHelper()->ScaleY(10);
    const int g = m_nGripperWidth;
    CRect rc = pItem->GetRect();
    pDC->FillSolidRect(&rc, pColorSet->m_clrAutoHideFace.clrSecond);
    const COLORREF clrBar = pColorSet->GetTabFaceColor(pItem);
    CRect rcText = rc;
    switch (pItem->GetTabManager()->GetPosition()) {
    case CXTPTabManager::davTabPositionBottom:
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), g, clrBar);
        rcText.top += g;
        rcText.InflateRect(5, 0);
        break;
    case CXTPTabManager::davTabPositionLeft:
        pDC->FillSolidRect(rc.right - g, rc.top, g, std::max(rc.Height() - nShort, 0), clrBar);
        rcText.right -= g;
        // At 100% scaling the bar's middle lies 5 above the tab's middle, so this shift centres
        // the text rectangle on the bar.
        rcText.OffsetRect(0, -5);
        break;
    case CXTPTabManager::davTabPositionRight:
        pDC->FillSolidRect(rc.left, rc.top, g, std::max(rc.Height() - nShort, 0), clrBar);
        rcText.left += g;
        rcText.OffsetRect(0, -5);
        break;
    default:
        pDC->FillSolidRect(rc.left, rc.bottom - g, rc.Width(), g, clrBar);
        rcText.bottom -= g;
        rcText.InflateRect(5, 0);
        break;
    }
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, rcText, TRUE);
}
