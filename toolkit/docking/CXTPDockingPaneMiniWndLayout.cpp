// The saved form of a floating frame inside a pane layout.
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"

#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

// After "DockingCX"/"DockingCY": the frame's screen rectangle as
// "WindowRectTopPos", "WindowRectBottomPos", "WindowRectLeftPos",
// "WindowRectRightPos", then "Collapsed", "ExpandedHeight" (96-DPI units)
// and "TopContaner" (sic), the number of its top splitter.
BOOL CXTPDockingPaneMiniWnd::ExchangeLayout(CXTPPropExchange* pPX)
{
    if (!CXTPDockingPaneBase::ExchangeLayout(pPX))
        return FALSE;

    int nTop = m_rcWindow.top, nBottom = m_rcWindow.bottom, nLeft = m_rcWindow.left, nRight = m_rcWindow.right;
    PX_IntNoDefault(pPX, L"WindowRectTopPos", nTop);
    PX_IntNoDefault(pPX, L"WindowRectBottomPos", nBottom);
    PX_IntNoDefault(pPX, L"WindowRectLeftPos", nLeft);
    PX_IntNoDefault(pPX, L"WindowRectRightPos", nRight);
    BOOL bCollapsed = m_bCollapsed;
    int nExpandedHeight = m_nExpandedHeight;
    PX_Bool(pPX, L"Collapsed", bCollapsed, FALSE);
    PX_IntDpiY(pPX, L"ExpandedHeight", nExpandedHeight, 0);
    int nContainer = m_pTopContainer ? m_pTopContainer->GetSaveIndex() : 0;
    PX_IntNoDefault(pPX, L"TopContaner", nContainer);
    if (pPX->IsStoring())
        return TRUE;

    m_rcWindow = CRect(nLeft, nTop, nRight, nBottom);
    m_bCollapsed = bCollapsed;
    m_nExpandedHeight = nExpandedHeight;
    CXTPDockingPaneBase* pContainer =
        m_pLayout ? m_pLayout->FindSavedChild(nContainer, this, 1u << NodeTypeSplitterContainer) : nullptr;
    if (!pContainer)
        return FALSE;
    m_pTopContainer = static_cast<CXTPDockingPaneSplitterContainer*>(pContainer);
    m_pTopContainer->SetParentContainer(this);
    m_pTopContainer->SetDockingSite(this);
    return TRUE;
}
