// The saved form of a side panel inside a pane layout.
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"

#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

// After "DockingCX"/"DockingCY": "Direction" (0-3), "WindowRect" (96-DPI
// units), "Collapsed" and "TopContaner" (sic), the number of its tab group.
BOOL CXTPDockingPaneSidePanel::ExchangeLayout(CXTPPropExchange* pPX)
{
    if (!CXTPDockingPaneBase::ExchangeLayout(pPX))
        return FALSE;

    int nDirection = m_nDirection;
    PX_IntNoDefault(pPX, L"Direction", nDirection);
    CRect rcWindow = m_rcWindow;
    CRect rcDefault(0, 0, 0, 0);
    PX_RectDpi(pPX, L"WindowRect", rcWindow, &rcDefault);
    BOOL bCollapsed = m_bCollapsed;
    PX_Bool(pPX, L"Collapsed", bCollapsed, FALSE);
    CXTPDockingPaneTabbedContainer* pGroup = GetTabbedContainer();
    int nContainer = pGroup ? pGroup->GetSaveIndex() : 0;
    PX_IntNoDefault(pPX, L"TopContaner", nContainer);
    // When storing, the values have only been written out, so nothing below may run. With no tab
    // group attached, 0 is stored as its number.
    if (pPX->IsStoring())
        return TRUE;

    // The values were read into locals, so a direction outside 0-3 fails the load before this
    // panel's direction, rectangle or collapsed state is replaced.
    if (nDirection < DockSideLeft || nDirection > DockSideBottom)
        return FALSE;
    m_nDirection = nDirection;
    m_rcWindow = rcWindow;
    m_bCollapsed = bCollapsed;
    // The mask admits tab groups only, which is what makes the static_cast below valid. A panel
    // without a layout, or a number that finds no such node, fails the load.
    CXTPDockingPaneBase* pContainer =
        m_pLayout ? m_pLayout->FindSavedChild(nContainer, this, 1u << NodeTypeTabbedContainer) : nullptr;
    if (!pContainer)
        return FALSE;
    AttachTabbedContainer(static_cast<CXTPDockingPaneTabbedContainer*>(pContainer));
    return TRUE;
}
