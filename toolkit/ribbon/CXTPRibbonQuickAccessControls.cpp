/*
 * Mirrors changes of the quick-access list into the ribbon's own controls: adding a control
 * inserts the same object there and sets its quick-access mark, and removing it undoes both. The
 * ribbon stays the parent of the listed controls.
 */
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"

#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"

void CXTPRibbonQuickAccessControls::Remove(CXTPControl* pControl)
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrControls[i] == pControl) {
            // The entry leaves the array first, so a nested Remove of the same control finds
            // nothing. The release comes last because OnControlRemoved still uses pControl.
            m_arrControls.RemoveAt(i);
            OnControlRemoved(pControl);
            pControl->InternalRelease();
            return;
        }
    }
}

void CXTPRibbonQuickAccessControls::OnControlAdded(CXTPControl* pControl)
{
    int nIndex = GetCount() - 1;
    while (nIndex >= 0 && m_arrControls[nIndex] != pControl)
        nIndex--;
    // A system button shifts the ribbon position by one: list index 2 becomes 3 with it and stays
    // 2 without.
    if (m_pRibbonBar->GetSystemButton() != nullptr)
        nIndex++;
    pControl->InternalAddRef();
    m_pRibbonBar->GetControls()->InsertAt(pControl, nIndex);
    pControl->SetQuickAccess(TRUE);
    RefreshIndexes();
}

void CXTPRibbonQuickAccessControls::OnControlRemoved(CXTPControl* pControl)
{
    pControl->SetQuickAccess(FALSE);
    m_pRibbonBar->GetControls()->Remove(pControl);
}

void CXTPRibbonQuickAccessControls::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); i++)
        m_arrControls[i]->SetParent(m_pRibbonBar);
}

CXTPControl* CXTPRibbonQuickAccessControls::FindDuplicate(CXTPControl* pControl) const
{
    // pControl is not skipped, so a listed control can be its own match.
    for (int i = 0; i < GetCount(); i++) {
        CXTPControl* pListed = m_arrControls[i];
        if (pListed->GetID() == pControl->GetID() && pListed->IsVisible(CXTPRibbonBar::davHideNoRoom) &&
            pListed->GetType() == pControl->GetType() && pListed->GetRuntimeClass() == pControl->GetRuntimeClass())
            return pListed;
    }
    return nullptr;
}
