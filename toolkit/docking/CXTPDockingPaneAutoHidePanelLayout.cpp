// The saved form of an auto-hide panel inside a pane layout.
#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"

#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

// After "DockingCX"/"DockingCY": "Direction" (0-3), "Panes" = k and
// "Pane-1".."Pane-k", the numbers of its tab groups in order.
BOOL CXTPDockingPaneAutoHidePanel::ExchangeLayout(CXTPPropExchange* pPX)
{
    if (!CXTPDockingPaneBase::ExchangeLayout(pPX))
        return FALSE;

    int nDirection = m_nDirection;
    PX_IntNoDefault(pPX, L"Direction", nDirection);
    // One count serves both directions: storing writes it as "Panes", loading replaces it with the
    // stored number, or 0 if there is none.
    int nCount = static_cast<int>(m_lstChildren.GetCount());
    PX_Int(pPX, L"Panes", nCount, 0);
    CString strKey;
    if (pPX->IsStoring()) {
        int i = 0;
        POSITION pos = m_lstChildren.GetHeadPosition();
        while (pos) {
            int nNumber = m_lstChildren.GetNext(pos)->GetSaveIndex();
            strKey.Format(L"Pane-%d", ++i);
            PX_Int(pPX, strKey, nNumber, 0);
        }
        return TRUE;
    }

    // Checked before m_nDirection changes, so a rejected direction or count leaves it as it was.
    // Groups are nodes of the layout, so the count cannot exceed its node total; this also bounds
    // the loop below.
    if (nDirection < DockSideLeft || nDirection > DockSideBottom || !m_pLayout || nCount < 0 ||
        nCount > m_pLayout->GetNodeList().GetCount())
        return FALSE;
    m_nDirection = nDirection;
    for (int i = 1; i <= nCount; i++) {
        int nNumber = 0;
        strKey.Format(L"Pane-%d", i);
        PX_Int(pPX, strKey, nNumber, 0);
        // The mask has just the tabbed container bit set, because a panel holds tab groups. A null
        // result ends the load.
        CXTPDockingPaneBase* pGroup = m_pLayout->FindSavedChild(nNumber, this, 1u << NodeTypeTabbedContainer);
        if (!pGroup)
            return FALSE;
        AddChild(pGroup);
    }
    // Registered last, once each listed group has been found and added.
    m_pLayout->SetAutoHidePanel(nDirection, this);
    return TRUE;
}
