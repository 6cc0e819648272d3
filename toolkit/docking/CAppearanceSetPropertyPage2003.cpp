/*
 * Draws tabs whose left side is a long slant. DrawSingleButton picks its colours through
 * GetSlantColors, then lays down the fill, the outline, the inner edges and finally the icon and
 * text. FillTabControl prepares the header and page behind them with the outline colour that a
 * selected tab also uses.
 */
#include "toolkit/docking/CAppearanceSetPropertyPage2003.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

CAppearanceSetPropertyPage2003::SLANT_COLORS CAppearanceSetPropertyPage2003::GetSlantColors(CXTPTabManagerItem* pItem,
                                                                                            BOOL bHotBorder) const
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    if (pItem->IsSelected())
        return {pColorSet->m_clrSlantTabOutlineSelected, RGB(255, 255, 255), RGB(255, 255, 255)};
    // The hot edge colour needs both the hot-border flag and a highlighted tab; a selected tab has
    // returned above and never gets it.
    const COLORREF clrOutline = bHotBorder && pItem->IsHighlighted() ? COLORREF(pColorSet->m_clrStateTabEdge.clrSecond)
                                                                     : COLORREF(pColorSet->m_clrSlantTabOutline);
    return {clrOutline, pColorSet->m_clrSlantTabInnerShadow, pColorSet->m_clrSlantTabInnerLight};
}

CRect CAppearanceSetPropertyPage2003::FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    FillHeaderAndPage(pTabManager, pDC, rcControl, m_pPaintManager->GetColorSet()->m_clrSlantTabOutlineSelected);
    return pTabManager->m_rcHeaderRect;
}

void CAppearanceSetPropertyPage2003::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    const CFigure figure(pItem->GetRect(), pItem->GetTabManager()->GetPosition());
    const CRect& rc = figure.Rect();
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom, W = rc.Width(), H = rc.Height();
    const SLANT_COLORS colors = GetSlantColors(pItem, m_bHotBorder);

    // For a rectangle 100,0 to 180,20 the slant's foot lies at x = 100 + 8 - 20 = 88, so the shape
    // reaches left beyond the tab's own rectangle by an amount that grows with its height.
    const COLORREF clrFill =
        FillFigure(pDC, pItem, figure, {{R - 1, B - 1}, {R - 1, T + 2}, {L + 4, T + 2}, {L + 8 - H, B - 2}});
    // Up the right side, a bevel, along the top, a bevel, down the slant.
    figure.Polyline(pDC, colors.clrOutline, {R, B - 2},
                    {{0, T - B + 4}, {-2, -2}, {L - R + 9, 0}, {-5, 2}, {T - B + 4, B - T - 4}, {-2, 0}});
    figure.Polyline(pDC, colors.clrShadow, {R - 1, B - 2}, {{0, T - B + 4}, {-2, -2}});
    figure.Polyline(pDC, colors.clrLight, {R - 3, T + 1}, {{L - R + 9, 0}, {-5, 3}, {T - B + 5, B - T - 5}});
    // Paints row B - 1 in the tab's fill colour, from x = 85 to 180 in that example, so no line
    // separates the selected tab from its page.
    if (pItem->IsSelected())
        figure.FillRect(pDC, L + 5 - H, B - 1, W + H - 4, 1, clrFill);

    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
