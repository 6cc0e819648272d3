// The saved form of a tab group inside a pane layout.
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

// After "DockingCX"/"DockingCY": "Panes" = k, "Selected" (the number of the
// selected pane, 0 for none), "Maximized" (always written, read only from
// schema 33 on) and "Pane-1".."Pane-k", the numbers of its panes in tab
// order. A child must be a loaded pane in no other group; "Selected" must
// name one of them.
BOOL CXTPDockingPaneTabbedContainer::ExchangeLayout(CXTPPropExchange* pPX)
{
    if (!CXTPDockingPaneBase::ExchangeLayout(pPX))
        return FALSE;

    CString strKey;
    if (pPX->IsStoring()) {
        int nCount = static_cast<int>(m_lstChildren.GetCount());
        PX_IntNoDefault(pPX, L"Panes", nCount);
        int nSelected = m_pActivePane != nullptr ? m_pActivePane->GetSaveIndex() : 0;
        PX_Int(pPX, L"Selected", nSelected, 0);
        // Written even when off, unlike other defaults.
        BOOL bMaximized = m_bMaximized;
        pPX->ExchangeValue(L"Maximized", VT_BOOL, &bMaximized, nullptr);
        int i = 0;
        for (POSITION pos = m_lstChildren.GetHeadPosition(); pos != nullptr;) {
            int nNumber = m_lstChildren.GetNext(pos)->GetSaveIndex();
            strKey.Format(L"Pane-%d", ++i);
            PX_Int(pPX, strKey, nNumber, 0);
        }
        return TRUE;
    }

    int nCount = static_cast<int>(m_lstChildren.GetCount());
    PX_IntNoDefault(pPX, L"Panes", nCount);
    int nSelected = 0;
    PX_Int(pPX, L"Selected", nSelected, 0);
    BOOL bMaximized = FALSE;
    if (pPX->GetSchema() > 32)
        PX_Bool(pPX, L"Maximized", bMaximized, FALSE);
    if (nCount < 0 || m_pLayout == nullptr || nCount > m_pLayout->GetNodeList().GetCount())
        return FALSE;

    for (int i = 1; i <= nCount; i++) {
        int nNumber = 0;
        strKey.Format(L"Pane-%d", i);
        PX_Int(pPX, strKey, nNumber, 0);
        CXTPDockingPaneBase* pChild = m_pLayout->FindSavedChild(nNumber, this, 1u << NodeTypePane);
        if (pChild == nullptr)
            return FALSE;
        m_lstChildren.AddTail(pChild);
        pChild->SetParentContainer(this);
    }
    m_pActivePane = nullptr;
    if (nSelected != 0) {
        CXTPDockingPaneBase* pSelected = m_pLayout->FindSavedNode(nSelected);
        if (pSelected == nullptr || pSelected->GetType() != NodeTypePane || pSelected->GetContainer() != this)
            return FALSE;
        m_pActivePane = static_cast<CXTPDockingPane*>(pSelected);
    }
    m_bMaximized = bMaximized;
    return TRUE;
}
