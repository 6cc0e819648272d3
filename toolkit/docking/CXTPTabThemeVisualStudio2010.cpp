/*
 * Draws a face and frame for selected and highlighted tabs, and just icon and text for the others.
 * The outer corner pixels are clipped away while the face and frame are painted, then blended by
 * SoftenCorners once the clip is restored.
 */
#include "toolkit/docking/CXTPTabThemeVisualStudio2010.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

CXTPTabThemeVisualStudio2010::CXTPTabThemeVisualStudio2010()
{
    m_bRoundedCorners = TRUE;
    m_bFrameEveryItem = FALSE;
}

void CXTPTabThemeVisualStudio2010::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    if (!pItem->IsSelected() && !pItem->IsHighlighted()) {
        m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
        return;
    }
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const int nPosition = pItem->GetTabManager()->GetPosition();
    CRect rcFrame = pItem->GetRect();
    CXTPTabPaintManager::InflateRectEx(rcFrame, CRect(0, 0, 0, 1), nPosition);

    // Only the two corners on the strip's outer edge are cut.
    const int nSaved = pDC->SaveDC();
    const int L = rcFrame.left, T = rcFrame.top, R = rcFrame.right, B = rcFrame.bottom;
    // GDI leaves the right and bottom edges out of a rectangle, so each call excludes exactly one
    // pixel: with R = 60 the right corner is column 59.
    switch (nPosition) {
    case CXTPTabManager::davTabPositionLeft:
        pDC->ExcludeClipRect(L, T, L + 1, T + 1);
        pDC->ExcludeClipRect(L, B - 1, L + 1, B);
        break;
    case CXTPTabManager::davTabPositionBottom:
        pDC->ExcludeClipRect(L, B - 1, L + 1, B);
        pDC->ExcludeClipRect(R - 1, B - 1, R, B);
        break;
    case CXTPTabManager::davTabPositionRight:
        pDC->ExcludeClipRect(R - 1, T, R, T + 1);
        pDC->ExcludeClipRect(R - 1, B - 1, R, B);
        break;
    default:
        pDC->ExcludeClipRect(L, T, L + 1, T + 1);
        pDC->ExcludeClipRect(R - 1, T, R, T + 1);
        break;
    }
    const COLORREF clrFrame = GetFrameColor(pItem);
    pColorSet->PaintTabFace(pDC, rcFrame, pItem);
    // A highlighted tab always gets the frame. A selected one gets it only while m_clrHotTabBorder
    // is -1; otherwise just the rectangle passed to SoftenCorners grows.
    if (!pItem->IsSelected() || pColorSet->m_clrHotTabBorder == COLORREF(-1))
        pDC->Draw3dRect(&rcFrame, clrFrame, clrFrame);
    else
        CXTPTabPaintManager::InflateRectEx(rcFrame, CRect(1, 1, 1, 0), nPosition);
    // The clip must be restored before the corners are softened, or drawing could not reach the
    // excluded pixels.
    pDC->RestoreDC(nSaved);

    if (m_bRoundedCorners)
        SoftenCorners(pDC, rcFrame, pColorSet->m_clrHeaderFace.clrSecond, clrFrame, nPosition);
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
