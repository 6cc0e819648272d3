/*
 * Lays the tabs out as rows above and below the page and paints them without a header. AdjustItems
 * stores the row rectangles, and GetClientRect computes the gap between them from the same row
 * height and selection; the two calculations must stay in step or the page would cover rows.
 * AdjustClientRect narrows that gap by the margins. DrawTabControl reads the stored rectangles, so
 * AdjustItems has to run first after a change of size, selection or item count.
 */
#include "toolkit/docking/CAppearanceSetVisio.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CRgn.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPColorManager.h"

CRect CAppearanceSetVisio::GetHeaderRect(CRect, CXTPTabManager*) const
{
    return CRect(0, 0, 0, 0);
}

CRect CAppearanceSetVisio::GetClientRect(CRect rc, CXTPTabManager* pTabManager) const
{
    const int nCount = pTabManager->GetItemCount();
    if (nCount == 0)
        return rc;
    const int a = GetButtonHeight(pTabManager);
    // A negative selection counts as the first tab for the page position.
    const int nSelected = std::max(pTabManager->GetCurSel(), 0);
    const BOOL bNoFrame = m_pPaintManager->m_nClientFrame == CXTPTabPaintManager::davTabFrameNone;
    // For rc from 0 to 200, rows of 20, five tabs and index 1 selected, the page starts at 20 * 2
    // + 1 = 41 and ends at 200 - 20 * 3 = 140. The page keeps at least one row of height, even
    // when the rows leave less room.
    const int nTop = rc.top + a * (nSelected + 1) + 1;
    int nBottom = std::max(static_cast<int>(rc.bottom) - a * (nCount - nSelected - 1), nTop + a);
    // With the last tab selected no row follows the page, so it gives up a pixel for the bottom
    // frame line.
    if (nSelected == nCount - 1 && !bNoFrame)
        nBottom--;
    rc.top = nTop;
    rc.bottom = nBottom;
    if (!bNoFrame)
        rc.DeflateRect(1, 0);
    return rc;
}

void CAppearanceSetVisio::AdjustItems(CXTPTabManager* pTabManager, CDC*, CRect rc)
{
    pTabManager->m_rcHeaderRect.SetRectEmpty();
    CXTPTabPaintManager::DeflateRectEx(rc, m_pPaintManager->m_rcClientMargin, CXTPTabManager::davTabPositionTop);
    const int a = GetButtonHeight(pTabManager);
    const int nCount = pTabManager->GetItemCount();
    const int nSelected = pTabManager->GetCurSel();
    const int nLeft = m_pPaintManager->m_nClientFrame == CXTPTabPaintManager::davTabFrameNone ? rc.left : rc.left + 1;
    int y = rc.top + 1;
    for (int i = 0; i < nCount; i++) {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        pItem->SetRect(CRect(nLeft, y, rc.right, y + a));
        const int nStart = y;
        y += a;
        // The rows after the selected one stand against the bottom.
        const int nBottom = rc.bottom;
        // In the example of 0 to 200 the selected row spans 21 to 41, and the next starts at
        // max(41, min(max(140, 61), 199)) = 140, where the page ends. The inner maximum reserves a
        // row for the page, the minimum keeps the start above the bottom edge, and the outer
        // maximum prevents overlap with the selected row.
        if (i == nSelected)
            y = std::max(y, std::min(std::max(nBottom - (nCount - i - 1) * a, nStart + 2 * a), nBottom - 1));
    }
    CXTPTabManagerNavigateButtons* pButtons = pTabManager->GetNavigateButtons();
    // An empty rectangle takes the navigate buttons out of the layout, which has no band to hold
    // them.
    for (INT_PTR i = 0; i < pButtons->GetSize(); i++)
        pButtons->GetAt(i)->SetRect(CRect(0, 0, 0, 0));
}

void CAppearanceSetVisio::AdjustClientRect(CXTPTabManager* pTabManager, CRect& rc) const
{
    if (pTabManager->GetItemCount() == 0)
        return;
    rc = GetClientRect(rc, pTabManager);
    CXTPTabPaintManager::DeflateRectEx(rc, GetClientMargin(), CXTPTabManager::davTabPositionTop);
    CXTPTabPaintManager::DeflateRectEx(rc, GetHeaderMargin(), CXTPTabManager::davTabPositionTop);
}

void CAppearanceSetVisio::DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    pDC->FillSolidRect(&rc, pColorSet->m_clrPageFace);
    const int nSaved = pDC->SaveDC();
    const CPoint ptOrigin = pDC->GetWindowOrg();
    CRect rcRegion = rc;
    // A clip region is in device coordinates, so the window origin is subtracted from the logical
    // rectangle. RGN_AND keeps any clipping the caller had set, and RestoreDC brings it back.
    rcRegion.OffsetRect(-ptOrigin.x, -ptOrigin.y);
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(&rcRegion);
    pDC->SelectClipRgn(&rgnClip, RGN_AND);

    const COLORREF clrFrame = pColorSet->m_clrFrameBorder;
    if (m_pPaintManager->m_nClientFrame != CXTPTabPaintManager::davTabFrameNone)
        pDC->Draw3dRect(&rc, clrFrame, clrFrame);
    else if (pTabManager->GetItemCount() > 0)
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clrFrame);

    // Painting from last to first lets an earlier row win where two overlap. Rows wholly outside
    // rc are skipped.
    for (int i = pTabManager->GetItemCount() - 1; i >= 0; i--) {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        CRect rcItem = pItem->GetRect();
        CRect rcTest;
        if (pItem->IsVisible() && rcTest.IntersectRect(&rcItem, &rc))
            DrawSingleButton(pDC, pItem);
    }
    pDC->RestoreDC(nSaved);
}

void CAppearanceSetVisio::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CRect rc = pItem->GetRect();
    pColorSet->PaintTabFace(pDC, rc, pItem);
    pDC->Draw3dRect(&rc, pColorSet->m_clrPageEdgeLight, pColorSet->m_clrFrameBorder);
    // The gripper: dots of 3 by 1 every 2 pixels near the right end.
    const COLORREF clrGripper = DAVGetColorManager()->GetColor(38);
    // A bar 20 pixels high gets six dots, at offsets 4 to 14 from its top.
    for (int y = rc.top + 4; y < rc.bottom - 4; y += 2)
        pDC->FillSolidRect(rc.right - 7, y, 3, 1, clrGripper);
    // Ends the content area where the gripper starts, so long text does not run into it.
    rc.right -= 7;
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, rc, TRUE);
}
