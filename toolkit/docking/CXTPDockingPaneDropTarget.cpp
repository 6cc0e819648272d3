/*
 * Times how long a drag in mode 2 stays on one exact point: each move restarts the clock in
 * HasRested, and leaving clears the last point so that a re-entry starts afresh.
 */
#include "toolkit/docking/CXTPDockingPaneDropTarget.h"

#include "toolkit/docking/CXTPTabPaintManager.h"

DROPEFFECT CXTPDockingPaneDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                  CPoint point)
{
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

void CXTPDockingPaneDropTarget::OnDragLeave(CWnd*)
{
    m_dwHoverStart = 0;
    m_ptLast = CPoint(-1, -1);
}

BOOL CXTPDockingPaneDropTarget::HasRested(int nMode, CPoint point)
{
    if (nMode != 2)
        return TRUE;
    if (point != m_ptLast) {
        m_ptLast = point;
        m_dwHoverStart = ::GetTickCount();
        return FALSE;
    }
    if (m_dwHoverStart != static_cast<DWORD>(-1)) {
        if (::GetTickCount() - m_dwHoverStart <= CXTPTabPaintManager::DragOverActivationDelay)
            return FALSE;
        // The mark keeps later calls at this point TRUE without another tick comparison, until the
        // drag moves.
        m_dwHoverStart = static_cast<DWORD>(-1);
    }
    return TRUE;
}
