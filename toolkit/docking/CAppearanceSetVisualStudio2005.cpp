/*
 * Builds the tab's shape once in top-position coordinates and lets CFigure turn it for the strip's
 * position. The fill comes first, then the outline, the inner shadow and light lines, and the
 * content on top.
 */
#include "toolkit/docking/CAppearanceSetVisualStudio2005.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabPaintManager.h"

void CAppearanceSetVisualStudio2005::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    const CFigure figure(pItem->GetRect(), pItem->GetTabManager()->GetPosition());
    const CRect& rc = figure.Rect();
    const int L = rc.left, R = rc.right, B = rc.bottom, W = rc.Width(), H = rc.Height();
    const int h = H / 2;
    const SLANT_COLORS colors = GetSlantColors(pItem, FALSE);

    // Right slant, rounded top-right corner, top, rounded top-left corner,
    // left slant: one outline that is also the fill's border.
    const POINT steps[] = {{3 - h, 6 - 2 * h}, {-4, -4}, {-3, -1}, {16 - W, 0}, {-3, 1}, {-3, 3}, {2 - h, 2 * h - 4}};
    // With a height of 20, h is 10: the outline starts at (R + 6, B - 1), climbs to B - 20 and
    // ends at (L - 6, B). Tabs therefore reach past their rectangles, which GetItemDrawRect must
    // allow for.
    POINT pts[8] = {{R + h - 4, B - 1}};
    for (int i = 0; i < 7; i++)
        pts[i + 1] = {pts[i].x + steps[i].x, pts[i].y + steps[i].y};
    FillFigure(pDC, pItem, figure, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7]});
    figure.Polyline(pDC, colors.clrOutline, pts[0],
                    {steps[0], steps[1], steps[2], steps[3], steps[4], steps[5], steps[6]});
    // Runs one pixel to the left of the outline's right slope, inside the tab.
    figure.Polyline(pDC, colors.clrShadow, {R + h - 5, B - 1}, {{3 - h, 6 - 2 * h}, {-3, -3}, {-3, -1}});
    figure.Polyline(pDC, colors.clrLight, {R - 7, B - 2 * h + 1},
                    {{L - R + 15, 0}, {-3, 1}, {-2, 2}, {2 - h, 2 * h - 4}});

    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
