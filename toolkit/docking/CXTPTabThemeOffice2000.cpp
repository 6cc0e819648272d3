/*
 * Paints raised tabs and the raised page frame from three edge colours: light, shadow and dark.
 * FillTabControl paints the header and then the page frame, while DrawSingleButton builds each tab
 * from one-pixel strips laid over a filled face. The strips are given in the coordinates of a
 * CFigure, which maps them for the strip's position.
 */
#include "toolkit/docking/CXTPTabThemeOffice2000.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

CXTPTabThemeOffice2000::CXTPTabThemeOffice2000()
{
    m_rcHeaderMargin.SetRect(2, 3, 6, 0);
}

CRect CXTPTabThemeOffice2000::GetHeaderClipBox(CDC*, CXTPTabManager* pTabManager) const
{
    // The copy of the header grows by one pixel towards the page for bottom and right tabs.
    // Intersecting it with the control keeps the clip box from reaching outside the control.
    CRect rcHeader = pTabManager->m_rcHeaderRect;
    if (pTabManager->GetPosition() == CXTPTabManager::davTabPositionBottom)
        rcHeader.top--;
    else if (pTabManager->GetPosition() == CXTPTabManager::davTabPositionRight)
        rcHeader.left--;
    CRect rcClip;
    rcClip.IntersectRect(&pTabManager->m_rcControl, &rcHeader);
    return rcClip;
}

CRect CXTPTabThemeOffice2000::GetClientMargin() const
{
    CRect rcMargin = m_pPaintManager->m_rcClientMargin;
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    // The extra room applies only when the colour set uses visual styles and the client frame is a
    // border. The right side then gains 2 pixels, and the bottom gains 2 as well for top and left
    // strips.
    if (pColorSet != nullptr && pColorSet->UsesVisualStyle() &&
        m_pPaintManager->m_nClientFrame == CXTPTabPaintManager::davTabFrameBorder) {
        rcMargin.right += 2;
        const int nPosition = m_pPaintManager->GetPosition();
        if (nPosition == CXTPTabManager::davTabPositionTop || nPosition == CXTPTabManager::davTabPositionLeft)
            rcMargin.bottom += 2;
    }
    return rcMargin;
}

CRect CXTPTabThemeOffice2000::FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    FillGrownHeader(pTabManager, pDC);
    PaintRaisedPageFrame(pTabManager, pDC, rc, pColorSet->m_clrRaisedEdgeLight, pColorSet->m_clrRaisedEdgeDark,
                         pColorSet->m_clrRaisedEdgeShadow);
    return pTabManager->m_rcHeaderRect;
}

void CXTPTabThemeOffice2000::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const int nPosition = pItem->GetTabManager()->GetPosition();
    // Bottom and right tabs keep their dark edge outside and erase on the header side.
    const BOOL bFar =
        nPosition == CXTPTabManager::davTabPositionBottom || nPosition == CXTPTabManager::davTabPositionRight;
    const BOOL bSelected = pItem->IsSelected();
    CRect rcTab = pItem->GetRect();
    // A selected tab is drawn 2 pixels larger so that it overlaps its neighbours. Top and left
    // tabs do not grow on the page side.
    if (bSelected) {
        if (bFar)
            rcTab.InflateRect(2, 2);
        else
            CXTPTabPaintManager::InflateRectEx(rcTab, CRect(2, 2, 2, 0), nPosition);
    }
    const CFigure figure(rcTab, nPosition);
    const CRect& rc = figure.Rect();
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom, W = rc.Width(), H = rc.Height();

    // Mapping can swap the corners, so the minimum and maximum put them back in order. The added 1
    // turns the last pixel into an exclusive edge: mapped ends 10 and 58 become 10 to 59, which
    // covers pixels 10 through 58.
    const POINT ptFace = figure.Map(L + (bFar ? 1 : 0), T + (bFar ? 1 : 0));
    const POINT ptFaceEnd = figure.Map(R - 2, B - 2);
    const CRect rcFace(std::min(ptFace.x, ptFaceEnd.x), std::min(ptFace.y, ptFaceEnd.y),
                       std::max(ptFace.x, ptFaceEnd.x) + 1, std::max(ptFace.y, ptFaceEnd.y) + 1);
    const COLORREF clrFace = pColorSet->PaintTabFace(pDC, rcFace, pItem);
    const COLORREF clrLight = pColorSet->m_clrRaisedEdgeLight;
    const COLORREF clrShadow = pColorSet->m_clrRaisedEdgeShadow;
    const COLORREF clrDark = pColorSet->m_clrRaisedEdgeDark;
    figure.FillRect(pDC, L, T + 2, 1, H - 2, clrLight);
    figure.FillRect(pDC, L + 1, T + 1, 1, 1, clrLight);
    if (bFar)
        figure.FillRect(pDC, L + 2, T - 1, W - 4, 1, clrDark);
    else
        figure.FillRect(pDC, L + 2, T, W - 4, 1, clrLight);
    figure.FillRect(pDC, R - 2, T + 1, 1, 1, clrDark);
    figure.FillRect(pDC, R - 1, T + 2, 1, H - 3, clrDark);
    figure.FillRect(pDC, R - 2, T + 2, 1, H - 3, clrShadow);
    // Only a selected tab in row 0 has its base line overpainted with the face colour. With W = 50
    // the strip covers columns L + 1 to L + 47, leaving the shadow and dark lines in the last two
    // columns intact.
    if (bSelected && pItem->GetRow() == 0)
        figure.FillRect(pDC, L + 1, bFar ? B - 2 : B - 1, W - 3, 1, clrFace);

    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
