/*
 * Runs the hover logic on m_dwHoverStart: entering and leaving reset it, a moved point restarts
 * the clock, and a rest longer than the delay sets it to -1. From then on the tab under the point
 * is activated. Every answer is DROPEFFECT_NONE, so the source sees no drop offered.
 */
#include "toolkit/docking/CXTPTabClientWndDropTarget.h"

#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/docking/CXTPTabPaintManager.h"

DROPEFFECT CXTPTabClientWnd::CTabClientDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject,
                                                               DWORD dwKeyState, CPoint point)
{
    m_dwHoverStart = 0;
    m_ptLast = CPoint(-1, -1);
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CXTPTabClientWnd::CTabClientDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    const int nMode = m_pTabClient->GetPaintManager()->m_nSelectOnDragOver;
    if (nMode == 0)
        return DROPEFFECT_NONE;
    if (nMode == 1 || m_dwHoverStart == DWORD(-1)) {
        // Once the delay has passed, further tabs activate without a new wait until the point
        // leaves the tabs.
        CXTPTabManagerItem* pItem = m_pTabClient->HitTestTab(point);
        if (pItem == nullptr)
            m_dwHoverStart = 0;
        else if (!pItem->IsSelected() && pItem->GetHandle() != nullptr)
            m_pTabClient->MDIActivate(CWnd::FromHandle(pItem->GetHandle()));
        return DROPEFFECT_NONE;
    }
    const DWORD dwNow = GetTickCount();
    if (point != m_ptLast) {
        m_dwHoverStart = dwNow;
        m_ptLast = point;
    } else if (dwNow - m_dwHoverStart > CXTPTabPaintManager::DragOverActivationDelay) {
        m_dwHoverStart = DWORD(-1);
    }
    return DROPEFFECT_NONE;
}

void CXTPTabClientWnd::CTabClientDropTarget::OnDragLeave(CWnd* pWnd)
{
    m_dwHoverStart = 0;
    m_ptLast = CPoint(-1, -1);
    COleDropTarget::OnDragLeave(pWnd);
}
