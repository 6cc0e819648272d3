/*
 * Draws a tab as a slanted trapezoid. A CFigure built from the item's rectangle and the strip's
 * position supplies the coordinates, so one set of lines serves each position. The face is filled
 * first, then the edge lines, and the icon and text come last.
 */
#include "toolkit/docking/CXTPTabThemeExcel2003.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

void CXTPTabThemeExcel2003::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const int nPosition = pItem->GetTabManager()->GetPosition();
    const CFigure figure(pItem->GetRect(), nPosition);
    const CRect& rc = figure.Rect();
    const int T = rc.top, B = rc.bottom - 1;
    const int H = B - T;
    // Shifting both ends left by a quarter of the height centres the slants on the item's ends.
    // With H = 20 the left slant runs from left - 5 at the base to left + 5 at the top, so the
    // bases of adjoining tabs overlap.
    const int L = rc.left - H / 4, R = rc.right - H / 4;
    const int h = H / 2;
    // Outer slant and top, outer base, outer far slant, inner highlight,
    // inner shadow, inner base.
    const CXTPPaintManagerColor* pLines =
        pItem->IsSelected() ? pColorSet->m_clrSheetTabLinesSelected : pColorSet->m_clrSheetTabLines;
    // Bottom tabs: the long edge away from the header takes the base colours.
    const BOOL bBottom = nPosition == CXTPTabManager::davTabPositionBottom;
    auto line = [&](POINT a, POINT b, COLORREF clr) { figure.Polyline(pDC, clr, a, {{b.x - a.x, b.y - a.y}}); };

    const COLORREF clrFill = FillFigure(pDC, pItem, figure, {{L, B}, {L + h, T}, {R, T}, {R + h, B}});
    // The inner lines go first so that the outer outline wins wherever they share pixels.
    line({L + 1, B - 1}, {L + h + 1, T}, pLines[3]);
    line({L + h, T + 1}, {R, T + 1}, pLines[bBottom ? 5 : 3]);
    line({R - 1, T}, {R + h - 1, B}, pLines[4]);
    line({L, B - 1}, {L + h, T}, pLines[0]);
    line({L + h, T}, {R, T}, pLines[bBottom ? 1 : 0]);
    line({R, T}, {R + h, B}, pLines[2]);
    // Repainting the base row in the face colour opens the selected tab towards the page.
    if (pItem->IsSelected())
        figure.FillRect(pDC, L, B, R + h - L, 1, clrFill);

    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
