/*
 * Varies the parent's painting with a plain coloured page frame and a picture for tabs in every
 * state. The parent's header fill and turning code are reused, while DrawSingleButton widens the
 * picture area and keeps the caption in the tab's own rectangle. That widening goes with the extra
 * half row in GetHeaderMargin and GetItemDrawRect, so the three should change together.
 */
#include "toolkit/docking/CAppearanceSetPropertyPageAccess2007.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPResourceImage.h"

CRect CAppearanceSetPropertyPageAccess2007::FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    FillHeaderLight(pTabManager, pDC);
    const CRect rcClient = GetClientRect(rcControl, pTabManager);
    const COLORREF clrFrame = pColorSet->m_clrFrameBorder;
    switch (m_pPaintManager->m_nClientFrame) {
    case CXTPTabPaintManager::davTabFrameBorder:
        pColorSet->PaintPageBackground(pDC, pTabManager, rcClient);
        pDC->Draw3dRect(&rcClient, clrFrame, clrFrame);
        break;
    case CXTPTabPaintManager::davTabFrameSingleLine:
        pColorSet->PaintPageBackground(pDC, pTabManager, rcClient);
        DrawSideLine(pDC, rcClient, pTabManager->GetPosition(), clrFrame, clrFrame);
        break;
    default:
        break;
    }
    return pTabManager->m_rcHeaderRect;
}

BOOL CAppearanceSetPropertyPageAccess2007::PaintTabImage(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    CXTPResourceImage* pImage = GetStyleImage(L"ACCESSTAB");
    if (pImage == nullptr)
        return FALSE;
    const BOOL bSelected = pItem->IsSelected(), bHot = pItem->IsHighlighted();
    // Unlike the parent there is no pressed or focus state: plain is 0, hot 1, selected 2, and
    // selected with hot 3, out of four.
    const int nState = bSelected && bHot ? 3 : bSelected ? 2 : bHot ? 1 : 0;
    DrawTurnedImage(pDC, rc, pItem->GetTabManager()->GetPosition(), pImage, pImage->GetSource(nState, 4),
                    CRect(5, 10, 22, 10), COLORREF(-1));
    return TRUE;
}

void CAppearanceSetPropertyPageAccess2007::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    // Nothing at all, not even the caption, without a style resource.
    if (!IsStyleLoaded())
        return;
    const int nPosition = pItem->GetTabManager()->GetPosition();
    CRect rc = pItem->GetRect();
    // With a row height of 24 the far end moves out by 24 / 2 - 1 = 11 pixels, one less than the
    // 12 that GetItemDrawRect adds for redrawing.
    CXTPTabPaintManager::InflateRectEx(rc, CRect(0, 0, m_nRowTextHeight / 2 - 1, 0), nPosition);
    if (!PaintTabImage(pDC, rc, pItem)) {
        CRect rcFace = rc;
        // The face has no slanted tail to fill, so 10 pixels come off again; at row height 24 it
        // ends 1 pixel beyond the tab.
        CXTPTabPaintManager::DeflateRectEx(rcFace, CRect(0, 0, 10, 0), nPosition);
        m_pPaintManager->GetColorSet()->PaintTabFace(pDC, rcFace, pItem);
    }
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
