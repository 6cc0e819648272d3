/*
 * Draws a pane tab as a filled face with lines and a bar that depend on the strip's position and
 * on the selection, then puts icon and caption on top. The face has to come first, since it covers
 * the whole rectangle. All offsets pass through the DPI helper; the numbers in the comments below
 * are for a scale of 1.
 */
#include "toolkit/docking/CXTPDockingPaneTabTheme2013.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

void CXTPDockingPaneTabTheme2013::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    auto sx = [pDpi](int n) { return pDpi->ScaleX(n); };
    auto sy = [pDpi](int n) { return pDpi->ScaleY(n); };
    const CRect rc = pItem->GetRect();
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom, W = rc.Width(), H = rc.Height();
    const COLORREF clr = pColorSet->m_clrSeparatorLight;
    const COLORREF clrBar = pColorSet->m_clrTextSelected;
    auto fill = [pDC](int x, int y, int cx, int cy, COLORREF c) {
        // Very small tabs make the shortened separators zero or negative in length; those are left
        // out.
        if (cx > 0 && cy > 0)
            pDC->FillSolidRect(x, y, cx, cy, c);
    };
    pDC->FillSolidRect(&rc, pColorSet->GetTabFaceColor(pItem));
    const BOOL bSelected = pItem->IsSelected();
    switch (pItem->GetTabManager()->GetPosition()) {
    case CXTPTabManager::davTabPositionBottom:
        if (bSelected) {
            // The left line lies one pixel outside the tab. For a tab from 10 to 60 the side lines
            // are at x 9 and 59, and the bar covers 9 to 58.
            fill(L - sx(1), T, sx(1), H, clr);
            fill(R - sx(1), T, sx(1), H, clr);
            fill(L - sx(1), B - sy(2), W, sy(2), clrBar);
        } else {
            fill(L, T + sy(1), W, sy(1), clr);
            // On a tab 24 high the separator starts 5 below the top and is 16 long, so it ends 3
            // above the bottom.
            fill(R - sx(1), T + sy(5), sx(1), H - sy(8), clr);
        }
        break;
    case CXTPTabManager::davTabPositionLeft:
    case CXTPTabManager::davTabPositionRight: {
        const BOOL bLeft = pItem->GetTabManager()->GetPosition() == CXTPTabManager::davTabPositionLeft;
        if (bSelected) {
            fill(L, T - sy(1), W, sy(1), clr);
            fill(L, B - sy(1), W, sy(1), clr);
            fill(bLeft ? L : R - sx(2), T - sy(1), sx(2), H, clrBar);
        } else {
            fill(bLeft ? R - sx(1) : L + sx(1), T, sx(1), H, clr);
            fill(L + sx(5), B - sy(1), W - sx(8), sy(1), clr);
        }
        break;
    }
    default:
        if (bSelected) {
            fill(L - sx(1), T, sx(1), H, clr);
            fill(R - sx(1), T, sx(1), H, clr);
            fill(L - sx(1), T, W, sy(2), clrBar);
        } else {
            fill(L, B - sy(1), W, sy(1), clr);
            // The offsets mirror the bottom strip: a tab 24 high gets a line from 3 to 19, leaving
            // the larger gap of 5 on the page side.
            fill(R - sx(1), T + sy(3), sx(1), H - sy(8), clr);
        }
        break;
    }
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, rc, TRUE);
}
