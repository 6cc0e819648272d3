// Saving and loading of a pane layout (see the format in the class header).
#include "toolkit/docking/CXTPDockingPaneLayout.h"

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CException.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

namespace {

constexpr LPCTSTR kLayoutsSection = L"DockingPaneLayouts";
// Far more nodes than any arrangement holds: a larger count is damage.
constexpr int kMaxSavedNodes = 10000;

CString NodeSection(int nNumber)
{
    CString str;
    str.Format(L"Pane-%d", nNumber);
    return str;
}

} // namespace

void CXTPDockingPaneLayout::Serialize(CArchive& ar)
{
    CXTPPropExchangeArchive* pPX = new CXTPPropExchangeArchive(ar);
    CXTPPropExchangeSection px(pPX);
    DoPropExchange(px);
}

void CXTPDockingPaneLayout::Save(LPCTSTR lpszSection)
{
    CXTPPropExchangeSection pxLayouts(FALSE, kLayoutsSection);
    CXTPPropExchangeSection px(pxLayouts->CreateSection(lpszSection));
    DoPropExchange(px);
}

BOOL CXTPDockingPaneLayout::Load(LPCTSTR lpszSection)
{
    CXTPPropExchangeSection pxLayouts(TRUE, kLayoutsSection);
    CXTPPropExchangeSection px(pxLayouts->CreateSection(lpszSection));
    return DoPropExchange(px);
}

BOOL CXTPDockingPaneLayout::DoPropExchange(CXTPPropExchange* pPX)
{
    if (!pPX)
        return FALSE;
    if (pPX->IsLoading())
        return LoadFrom(pPX);
    SaveTo(pPX);
    return TRUE;
}

CXTPDockingPaneBase* CXTPDockingPaneLayout::FindSavedNode(int nNumber) const
{
    CXTPDockingPaneBase* pNode = nullptr;
    if (m_pLoadMap && nNumber > 0)
        m_pLoadMap->Lookup(nNumber, pNode);
    return pNode;
}

CXTPDockingPaneBase* CXTPDockingPaneLayout::FindSavedChild(int nNumber, const CXTPDockingPaneBase* pContainer,
                                                           DWORD dwTypeMask) const
{
    CXTPDockingPaneBase* pNode = FindSavedNode(nNumber);
    if (!pNode || pNode == pContainer || pNode->GetContainer() || !(dwTypeMask & (1u << pNode->GetType())))
        return nullptr;
    // Roots only get children, so walking up from the container ends; the
    // count guards against a chain that was damaged some other way.
    INT_PTR nGuard = m_lstNodes.GetCount() + 1;
    for (const CXTPDockingPaneBase* p = pContainer; p && nGuard > 0; p = p->GetContainer(), nGuard--) {
        if (p == pNode)
            return nullptr;
    }
    return nGuard > 0 ? pNode : nullptr;
}

void CXTPDockingPaneLayout::SaveTo(CXTPPropExchange* pPX)
{
    pPX->ClearSection();
    NormalizeLayout();

    int nCount = static_cast<int>(m_lstNodes.GetCount());
    {
        CXTPPropExchangeSection pxSummary(pPX->CreateSection(L"Summary"));
        PX_IntNoDefault(pxSummary, L"Panes", nCount);
    }
    pPX->ExchangeSchema();

    // Panes first in pane-list order, then every other node in node-list order.
    CXTPDockingPaneBaseList lstOrder;
    POSITION pos = m_lstPanes.GetHeadPosition();
    while (pos) {
        CXTPDockingPane* pPane = m_lstPanes.GetNext(pos).pPane;
        if (pPane)
            lstOrder.AddTail(pPane);
    }
    pos = m_lstNodes.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pNode = m_lstNodes.GetNext(pos);
        if (pNode->GetType() != NodeTypePane)
            lstOrder.AddTail(pNode);
    }
    // A pane that is in no entry of the pane list still gets its number.
    pos = m_lstNodes.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pNode = m_lstNodes.GetNext(pos);
        if (pNode->GetType() == NodeTypePane && !lstOrder.Find(pNode))
            lstOrder.AddTail(pNode);
    }

    int nNumber = 0;
    pos = lstOrder.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pNode = lstOrder.GetNext(pos);
        pNode->SetSaveIndex(++nNumber);
        CXTPPropExchangeSection pxNode(pPX->CreateSection(NodeSection(nNumber)));
        int nType = pNode->GetType();
        PX_Int(pxNode, L"Type", nType, -1);
    }
    pos = lstOrder.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pNode = lstOrder.GetNext(pos);
        CXTPPropExchangeSection pxNode(pPX->CreateSection(NodeSection(pNode->GetSaveIndex())));
        pNode->ExchangeLayout(pxNode);
    }

    int nTop = m_pTopContainer ? m_pTopContainer->GetSaveIndex() : 0;
    int nClient = m_pClient ? m_pClient->GetSaveIndex() : 0;
    CXTPPropExchangeSection pxSummary(pPX->CreateSection(L"Summary"));
    PX_IntNoDefault(pxSummary, L"TopContainer", nTop);
    PX_IntNoDefault(pxSummary, L"Client", nClient);
}

BOOL CXTPDockingPaneLayout::LoadFrom(CXTPPropExchange* pPX)
{
    if (!m_pManager)
        return FALSE;
    // The new arrangement is built aside and taken over only when complete,
    // so damaged data leaves this layout as it was.
    CXTPDockingPaneLayout* pLoaded = m_pManager->CreateLayout();
    if (!pLoaded)
        return FALSE;
    pLoaded->Free();
    pLoaded->m_bUserLayout = TRUE;

    BOOL bResult = FALSE;
    try {
        bResult = pLoaded->ReadNodes(pPX);
    } catch (CException* e) {
        e->Delete();
        bResult = FALSE;
    }
    pLoaded->m_pLoadMap = nullptr;
    if (bResult)
        TakeFrom(*pLoaded);
    // A snapshot whose load failed keeps its nodes but is no arrangement to
    // install; the live layout keeps the user's panes and stays usable.
    m_bLoadFailed = !bResult && m_bUserLayout;
    pLoaded->InternalRelease();
    return bResult;
}

BOOL CXTPDockingPaneLayout::ReadNodes(CXTPPropExchange* pPX)
{
    int nCount = 0;
    {
        CXTPPropExchangeSection pxSummary(pPX->CreateSection(L"Summary"));
        PX_Int(pxSummary, L"Panes", nCount, 0);
    }
    if (nCount < 2 || nCount > kMaxSavedNodes)
        return FALSE;
    pPX->ExchangeSchema();

    CMap<int, int, CXTPDockingPaneBase*, CXTPDockingPaneBase*> map;
    m_pLoadMap = &map;
    for (int i = 1; i <= nCount; i++) {
        CXTPPropExchangeSection pxNode(pPX->CreateSection(NodeSection(i)));
        int nType = -1;
        PX_Int(pxNode, L"Type", nType, -1);
        CXTPDockingPaneBase* pNode =
            nType >= NodeTypePane && nType <= NodeTypeSidePanel ? m_pManager->CreateNode(nType, this) : nullptr;
        if (!pNode)
            return FALSE;
        pNode->SetSaveIndex(i);
        map.SetAt(i, pNode);
    }

    // Exchanges append no nodes, so the list holds exactly the numbered ones.
    CXTPDockingPaneBaseList lstNumbered;
    lstNumbered.AddTail(&m_lstNodes);
    POSITION pos = lstNumbered.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pNode = lstNumbered.GetNext(pos);
        CXTPPropExchangeSection pxNode(pPX->CreateSection(NodeSection(pNode->GetSaveIndex())));
        if (!pNode->ExchangeLayout(pxNode))
            return FALSE;
    }

    int nTop = 0, nClient = 0;
    CXTPPropExchangeSection pxSummary(pPX->CreateSection(L"Summary"));
    if (!PX_IntNoDefault(pxSummary, L"TopContainer", nTop) || !PX_IntNoDefault(pxSummary, L"Client", nClient))
        return FALSE;
    CXTPDockingPaneBase* pTop = FindSavedNode(nTop);
    CXTPDockingPaneBase* pClient = FindSavedNode(nClient);
    if (!pTop || pTop->GetType() != NodeTypeSplitterContainer || pTop->GetContainer() || !pClient ||
        pClient->GetType() != NodeTypeClientContainer)
        return FALSE;
    // The client stands for the frame's own area: it must lie in the docked
    // tree, not loose or inside a floating frame.
    INT_PTR nGuard = m_lstNodes.GetCount() + 1;
    CXTPDockingPaneBase* pRoot = pClient;
    while (pRoot->GetContainer() && --nGuard > 0)
        pRoot = pRoot->GetContainer();
    if (pRoot != pTop)
        return FALSE;
    // Every parent must list its child exactly where the child names it.
    POSITION pos2 = m_lstNodes.GetHeadPosition();
    while (pos2) {
        CXTPDockingPaneBase* pNode = m_lstNodes.GetNext(pos2);
        INT_PTR nDepth = 0;
        for (CXTPDockingPaneBase* p = pNode->GetContainer(); p; p = p->GetContainer()) {
            if (++nDepth > m_lstNodes.GetCount())
                return FALSE;
        }
        if (auto* pContainer = dynamic_cast<CXTPDockingPaneBaseContainer*>(pNode)) {
            POSITION posChild = pContainer->GetHeadPosition();
            while (posChild) {
                if (pContainer->GetNextChild(posChild)->GetContainer() != pNode)
                    return FALSE;
            }
        }
    }
    m_pTopContainer = static_cast<CXTPDockingPaneSplitterContainer*>(pTop);
    m_pClient = static_cast<CXTPDockingPaneClientContainer*>(pClient);
    return TRUE;
}
