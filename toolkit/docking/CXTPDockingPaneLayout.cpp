/*
 * Holds the node tree of one arrangement, tells on which side a node lies, moves nodes into
 * auto-hide panels, prunes empty containers and places the whole in the frame. m_lstNodes carries
 * the ownership; parent links, the holders in the pane list, the panel slots and the top and
 * client pointers merely refer to its nodes, so removing a node means clearing those too. HidePane
 * can leave containers behind that have lost their panes; NormalizeLayout removes such containers
 * but spares the groups a pane still refers to. OnSizeParent serves both the measuring and the
 * placing pass of the frame.
 */
#include "toolkit/docking/CXTPDockingPaneLayout.h"

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPaneSidePanel.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

int SideOf(CXTPDockingPaneBase* pNode)
{
    if (pNode->GetType() == NodeTypeAutoHidePanel)
        return static_cast<CXTPDockingPaneAutoHidePanel*>(pNode)->GetDirection();
    if (pNode->GetType() == NodeTypeSidePanel)
        return static_cast<CXTPDockingPaneSidePanel*>(pNode)->GetDirection();
    return -1;
}

} // namespace

CXTPDockingPaneLayout::CXTPDockingPaneLayout(CXTPDockingPaneManager* pManager) : m_pManager(pManager)
{
    // Without a manager no node can be created: the layout stays empty and IsValid gives FALSE.
    if (!m_pManager)
        return;
    m_pClient = static_cast<CXTPDockingPaneClientContainer*>(m_pManager->CreateNode(NodeTypeClientContainer, this));
    m_pTopContainer =
        static_cast<CXTPDockingPaneSplitterContainer*>(m_pManager->CreateNode(NodeTypeSplitterContainer, this));
    if (m_pTopContainer)
        m_pTopContainer->InitTopContainer(m_pClient, TRUE, m_pManager->GetSite());
}

CXTPDockingPaneLayout::~CXTPDockingPaneLayout()
{
    Free();
}

void CXTPDockingPaneLayout::Free()
{
    // The top and client pointers are cleared before any node is released, so they do not point at
    // a deleted node meanwhile.
    m_pTopContainer = nullptr;
    m_pClient = nullptr;
    // The head is taken anew each turn, so a release that changes the list cannot upset a stored
    // position.
    while (!m_lstNodes.IsEmpty()) {
        CXTPDockingPaneBase* pNode = m_lstNodes.RemoveHead();
        // Nodes still refer to each other while they go; none outlives the list.
        pNode->m_pParentContainer = nullptr;
        pNode->Release();
    }
    m_lstPanes.RemoveAll();
    for (auto& pPanel : m_pAutoHidePanels)
        pPanel = nullptr;
    DestroyMarginSplitters();
}

void CXTPDockingPaneLayout::DestroyMarginSplitters()
{
    for (auto& pSplitter : m_pMarginSplitters) {
        if (pSplitter) {
            // The window goes before its object, and the cleared slot lets OnSizeParent create the
            // bar again.
            pSplitter->DestroyWindow();
            delete pSplitter;
            pSplitter = nullptr;
        }
    }
}

void CXTPDockingPaneLayout::TakeFrom(CXTPDockingPaneLayout& other)
{
    Free();
    while (!other.m_lstNodes.IsEmpty()) {
        CXTPDockingPaneBase* pNode = other.m_lstNodes.RemoveHead();
        // Only the pointer moves, without a change of reference count: the node must now name this
        // layout, and the emptied list keeps the other layout's destructor from releasing it.
        pNode->m_pLayout = this;
        m_lstNodes.AddTail(pNode);
    }
    while (!other.m_lstPanes.IsEmpty())
        m_lstPanes.AddTail(other.m_lstPanes.RemoveHead());
    for (int i = 0; i < 4; i++) {
        m_pAutoHidePanels[i] = other.m_pAutoHidePanels[i];
        other.m_pAutoHidePanels[i] = nullptr;
    }
    m_pTopContainer = other.m_pTopContainer;
    m_pClient = other.m_pClient;
    other.m_pTopContainer = nullptr;
    other.m_pClient = nullptr;
}

void CXTPDockingPaneLayout::Copy(const CXTPDockingPaneLayout* pSource)
{
    // Copying onto itself would free the source before it is read.
    if (!pSource || pSource == this)
        return;
    Free();
    m_bLoadFailed = pSource->m_bLoadFailed;

    // Leads from each original node to its clone; the pointers kept outside the tree are
    // translated through it once the tree is copied.
    CXTPDockingPaneBaseMap map;
    // Only roots are cloned: each clones its subtree. The list grows while
    // clones register themselves, so the source's count bounds the walk.
    POSITION pos = pSource->m_lstNodes.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pNode = pSource->m_lstNodes.GetNext(pos);
        if (!pNode->GetContainer())
            pNode->Clone(this, &map);
    }

    // A null pointer or a node without a clone becomes null, so a copied entry cannot point into
    // the source's tree.
    auto mapped = [&map](CXTPDockingPaneBase* pNode) -> CXTPDockingPaneBase* {
        CXTPDockingPaneBase* pClone = nullptr;
        return pNode && map.Lookup(pNode, pClone) ? pClone : nullptr;
    };
    m_pClient = static_cast<CXTPDockingPaneClientContainer*>(mapped(pSource->m_pClient));
    m_pTopContainer = static_cast<CXTPDockingPaneSplitterContainer*>(mapped(pSource->m_pTopContainer));
    for (int i = 0; i < 4; i++)
        m_pAutoHidePanels[i] = static_cast<CXTPDockingPaneAutoHidePanel*>(mapped(pSource->m_pAutoHidePanels[i]));

    pos = pSource->m_lstPanes.GetHeadPosition();
    while (pos) {
        const DAV_DOCKINGPANE_INFO& src = pSource->m_lstPanes.GetNext(pos);
        DAV_DOCKINGPANE_INFO info;
        info.pPane = static_cast<CXTPDockingPane*>(mapped(src.pPane));
        info.pFloatingHolder = mapped(src.pFloatingHolder);
        info.pDockingHolder = mapped(src.pDockingHolder);
        info.pLastHolder = mapped(src.pLastHolder);
        // An entry without its pane is dropped, while a missing holder only costs the pane a
        // remembered place.
        if (info.pPane)
            m_lstPanes.AddTail(info);
    }
}

BOOL CXTPDockingPaneLayout::IsValid() const
{
    return m_pTopContainer && m_pClient && m_pClient->GetType() == NodeTypeClientContainer && m_pManager &&
           !m_bLoadFailed;
}

CXTPDockingPane* CXTPDockingPaneLayout::FindPane(int nId) const
{
    // With a repeated id the first entry in list order wins.
    POSITION pos = m_lstPanes.GetHeadPosition();
    while (pos) {
        CXTPDockingPane* pPane = m_lstPanes.GetNext(pos).pPane;
        if (pPane && pPane->GetID() == nId)
            return pPane;
    }
    return nullptr;
}

DAV_DOCKINGPANE_INFO* CXTPDockingPaneLayout::FindPaneInfo(const CXTPDockingPane* pPane)
{
    POSITION pos = m_lstPanes.GetHeadPosition();
    while (pos) {
        DAV_DOCKINGPANE_INFO& info = m_lstPanes.GetNext(pos);
        if (info.pPane == pPane)
            return &info;
    }
    return nullptr;
}

// Climbs from the node until something fixes the side: a floating frame, a side panel, an
// auto-hide panel, or else the first splitter that also holds the client. For a group in a
// vertical splitter V inside a horizontal splitter [V, client], V lacks the client and is passed;
// its place before the client in the outer splitter then gives left.
int CXTPDockingPaneLayout::GetPaneDirection(const CXTPDockingPaneBase* pNode) const
{
    auto* pCurrent = const_cast<CXTPDockingPaneBase*>(pNode);
    // Bounded by the node count: a damaged tree cannot loop forever.
    for (INT_PTR nGuard = m_lstNodes.GetCount() + 1; pCurrent && nGuard > 0; nGuard--) {
        if (pCurrent->GetType() == NodeTypeFloatingFrame)
            return 4;
        if (pCurrent->GetType() == NodeTypeSidePanel)
            return SideOf(pCurrent);
        CXTPDockingPaneBase* pParent = pCurrent->GetContainer();
        if (!pParent || pCurrent == m_pClient)
            return -1;
        if (pParent->GetType() == NodeTypeAutoHidePanel)
            return SideOf(pParent);
        if (pParent->GetType() == NodeTypeSplitterContainer && m_pClient && pParent->Contains(m_pClient)) {
            auto* pSplitter = static_cast<CXTPDockingPaneSplitterContainer*>(pParent);
            BOOL bBefore = FALSE;
            // The walk ends at pCurrent or at the child holding the client, whichever comes first:
            // in [A, client, B] A is found, while B is not reached and so counts as after.
            POSITION pos = pSplitter->GetHeadPosition();
            while (pos) {
                CXTPDockingPaneBase* pChild = pSplitter->GetNextChild(pos);
                if (pChild->Contains(m_pClient))
                    break;
                if (pChild == pCurrent) {
                    bBefore = TRUE;
                    break;
                }
            }
            if (pSplitter->IsHorizontal())
                return bBefore ? DockSideLeft : DockSideRight;
            return bBefore ? DockSideTop : DockSideBottom;
        }
        pCurrent = pParent;
    }
    return -1;
}

void CXTPDockingPaneLayout::HidePane(CXTPDockingPaneBase* pNode)
{
    if (!pNode || !m_pManager)
        return;
    // Read before anything moves, as the side follows from the node's place in the tree. Floating
    // (4) and unplaced (-1) nodes go to the left panel.
    int nSide = GetPaneDirection(pNode);
    if (nSide < 0 || nSide > 3)
        nSide = DockSideLeft;

    CXTPDockingPaneAutoHidePanel* pPanel = m_pAutoHidePanels[nSide];
    if (!pPanel) {
        pPanel = static_cast<CXTPDockingPaneAutoHidePanel*>(m_pManager->CreateNode(NodeTypeAutoHidePanel, this));
        if (!pPanel)
            return;
        pPanel->SetDirection(nSide);
        m_pAutoHidePanels[nSide] = pPanel;
    }

    // Panes that shared a docked group come together again: a group already in the panel is taken
    // when its first pane has the same docking holder as the first pane being hidden. Without a
    // holder the search is skipped.
    CXTPDockingPaneBaseList lstPanes;
    pNode->CollectByType(NodeTypePane, lstPanes);
    if (!lstPanes.IsEmpty()) {
        DAV_DOCKINGPANE_INFO* pInfo = FindPaneInfo(static_cast<CXTPDockingPane*>(lstPanes.GetHead()));
        CXTPDockingPaneBase* pHolder = pInfo ? pInfo->pDockingHolder : nullptr;
        CXTPDockingPaneTabbedContainer* pGroup = nullptr;
        POSITION pos = pHolder ? pPanel->GetHeadPosition() : nullptr;
        while (pos && !pGroup) {
            CXTPDockingPaneBase* pChild = pPanel->GetNextChild(pos);
            if (pChild->GetType() != NodeTypeTabbedContainer)
                continue;
            auto* pCandidate = static_cast<CXTPDockingPaneTabbedContainer*>(pChild);
            auto* pFirst = static_cast<CXTPDockingPane*>(pCandidate->GetFirstChild());
            DAV_DOCKINGPANE_INFO* pFirstInfo = pFirst ? FindPaneInfo(pFirst) : nullptr;
            if (pFirstInfo && pFirstInfo->pDockingHolder == pHolder)
                pGroup = pCandidate;
        }
        if (pGroup) {
            // Walks the collected list, not the node's own children, which RemoveChild changes on
            // the way.
            pos = lstPanes.GetHeadPosition();
            while (pos) {
                auto* pPane = static_cast<CXTPDockingPane*>(lstPanes.GetNext(pos));
                if (pPane->GetOptions() & davPaneNoHideable)
                    continue;
                if (CXTPDockingPaneBase* pContainer = pPane->GetContainer())
                    pContainer->RemoveChild(pPane);
                pGroup->AddPane(pPane, FALSE);
            }
            return;
        }
    }

    CXTPDockingPaneBase* pAdd = pNode;
    if (pNode->GetType() == NodeTypePane) {
        if (CXTPDockingPaneBase* pContainer = pNode->GetContainer())
            pContainer->RemoveChild(pNode);
        auto* pGroup =
            static_cast<CXTPDockingPaneTabbedContainer*>(m_pManager->CreateNode(NodeTypeTabbedContainer, this));
        if (!pGroup)
            return;
        pGroup->InitWithPane(static_cast<CXTPDockingPane*>(pNode), m_pManager->GetSite());
        pAdd = pGroup;
    } else if (pNode->GetType() == NodeTypeTabbedContainer) {
        // The panel gets a new container filled from the group, while the old one stays in the
        // node list; NormalizeLayout keeps it as long as a pane names it as container, floating
        // holder or docking holder.
        CXTPDockingPaneBase* pCopy = m_pManager->CreateNode(NodeTypeTabbedContainer, this);
        if (!pCopy)
            return;
        pCopy->CopyFrom(pNode, nullptr, 2);
        pAdd = pCopy;
    }
    pPanel->AddChild(pAdd);
}

void CXTPDockingPaneLayout::NormalizeLayout()
{
    // Removing one container can empty the one around it, so passes repeat until one deletes
    // nothing. Take an empty group as the only child of a splitter that has siblings and comes
    // earlier in the node list: the first pass removes the group, the second the splitter, and the
    // third ends the loop.
    for (;;) {
        // Containers a pane still refers to stay, also when empty.
        CXTPDockingPaneBaseList lstKept;
        POSITION pos = m_lstPanes.GetHeadPosition();
        while (pos) {
            const DAV_DOCKINGPANE_INFO& info = m_lstPanes.GetNext(pos);
            // The last holder does not count: a group named only there may go, and
            // RemoveNodeFromList then clears that field. The list is rebuilt in each pass because
            // deletions clear holders.
            for (CXTPDockingPaneBase* pNode :
                 {info.pPane ? info.pPane->GetContainer() : nullptr, info.pFloatingHolder, info.pDockingHolder}) {
                if (pNode)
                    lstKept.AddTail(pNode);
            }
        }

        BOOL bDeleted = FALSE;
        pos = m_lstNodes.GetHeadPosition();
        while (pos) {
            CXTPDockingPaneBase* pNode = m_lstNodes.GetNext(pos);
            CXTPDockingPaneBase* pParent = pNode->GetContainer();
            BOOL bDelete = FALSE;
            switch (pNode->GetType()) {
            case NodeTypeTabbedContainer:
                if (!lstKept.Find(pNode)) {
                    if (pParent)
                        pParent->RemoveChild(pNode);
                    bDelete = TRUE;
                }
                break;
            case NodeTypeSplitterContainer: {
                auto* pSplitter = static_cast<CXTPDockingPaneSplitterContainer*>(pNode);
                // The root stays even when empty, as IsValid needs it.
                if (pNode == m_pTopContainer)
                    break;
                if (pSplitter->GetChildCount() == 0) {
                    if (pParent)
                        pParent->RemoveChild(pNode);
                    bDelete = TRUE;
                } else if (pSplitter->GetChildCount() == 1 && pParent &&
                           pParent->GetType() == NodeTypeSplitterContainer &&
                           static_cast<CXTPDockingPaneSplitterContainer*>(pParent)->GetChildCount() == 1) {
                    // A splitter with one child, itself alone in its parent splitter, is a
                    // needless level: top [S [G]] becomes top [G]. The child list is emptied
                    // first, so that S no longer holds G when the parent takes it over and S is
                    // released.
                    CXTPDockingPaneBase* pChild = pSplitter->GetFirstChild();
                    pSplitter->m_lstChildren.RemoveAll();
                    static_cast<CXTPDockingPaneSplitterContainer*>(pParent)->ReplaceChild(pNode, pChild);
                    bDelete = TRUE;
                }
                break;
            }
            case NodeTypeFloatingFrame:
                bDelete = static_cast<CXTPDockingPaneMiniWnd*>(pNode)->GetTopContainer() == nullptr;
                break;
            case NodeTypeSidePanel:
                bDelete = static_cast<CXTPDockingPaneSidePanel*>(pNode)->GetChildCount() == 0;
                break;
            default:
                break;
            }
            if (bDelete) {
                // Taken out before the release, so that no holder or panel slot is left pointing
                // at a deleted node.
                RemoveNodeFromList(pNode);
                pNode->m_pParentContainer = nullptr;
                pNode->Release();
                bDeleted = TRUE;
            }
        }
        if (!bDeleted)
            break;
    }
}

void CXTPDockingPaneLayout::RemoveNodeFromList(CXTPDockingPaneBase* pNode)
{
    // A node that is not in the list still has its references cleared below. The pane entries
    // themselves stay; only their holder fields are reset.
    if (POSITION pos = m_lstNodes.Find(pNode))
        m_lstNodes.RemoveAt(pos);
    // The pane list never keeps a node that is gone.
    POSITION pos = m_lstPanes.GetHeadPosition();
    while (pos) {
        DAV_DOCKINGPANE_INFO& info = m_lstPanes.GetNext(pos);
        if (info.pFloatingHolder == pNode)
            info.pFloatingHolder = nullptr;
        if (info.pDockingHolder == pNode)
            info.pDockingHolder = nullptr;
        if (info.pLastHolder == pNode)
            info.pLastHolder = nullptr;
    }
    for (auto& pPanel : m_pAutoHidePanels) {
        if (pPanel == static_cast<void*>(pNode))
            pPanel = nullptr;
    }
}

void CXTPDockingPaneLayout::MoveToEnd(CXTPDockingPaneBase* pNode)
{
    // Changes the order, not the ownership: the node then comes last in what CollectNodes gathers.
    // An unlisted node is not added.
    POSITION pos = m_lstNodes.Find(pNode);
    if (!pos)
        return;
    m_lstNodes.RemoveAt(pos);
    m_lstNodes.AddTail(pNode);
}

CXTPDockingPaneAutoHidePanel* CXTPDockingPaneLayout::GetAutoHidePanel(int nDirection) const
{
    // Other values give null, so the 4 and -1 of GetPaneDirection can be passed in as they are.
    return nDirection >= 0 && nDirection < 4 ? m_pAutoHidePanels[nDirection] : nullptr;
}

void CXTPDockingPaneLayout::SetAutoHidePanel(int nDirection, CXTPDockingPaneAutoHidePanel* pPanel)
{
    // Fills the slot only; a former panel is not released here, since the node list owns it.
    if (nDirection >= 0 && nDirection < 4)
        m_pAutoHidePanels[nDirection] = pPanel;
}

void CXTPDockingPaneLayout::CollectNodes(int nNodeType, CXTPDockingPaneBaseList& lst) const
{
    // Appends in node-list order and does not empty lst first.
    POSITION pos = m_lstNodes.GetHeadPosition();
    while (pos) {
        CXTPDockingPaneBase* pNode = m_lstNodes.GetNext(pos);
        if (pNode->GetType() == nNodeType)
            lst.AddTail(pNode);
    }
}

void CXTPDockingPaneLayout::OnSizeParent(CWnd* pFrame, CRect rect, AFX_SIZEPARENTPARAMS* pParams)
{
    for (CXTPDockingPaneAutoHidePanel* pPanel : m_pAutoHidePanels) {
        if (pPanel)
            pPanel->OnSizeParent(pFrame, rect, pParams);
    }

    // A null hDWP marks the measuring pass, in which no margin bar is created or moved; a null
    // pParams counts as placing.
    BOOL bMeasuring = pParams && !pParams->hDWP;
    CRect rcMargin = m_pManager ? m_pManager->GetClientMargin() : CRect(0, 0, 0, 0);
    if (bMeasuring) {
        rect.DeflateRect(rcMargin);
    } else if (rcMargin.left || rcMargin.top || rcMargin.right || rcMargin.bottom) {
        // One margin other than zero is enough to create all four bars; a bar on a side without
        // margin gets no thickness.
        for (int i = 0; i < 4; i++) {
            if (!m_pMarginSplitters[i]) {
                m_pMarginSplitters[i] = new CXTPDockingPaneSplitterWnd();
                // Left and right bars separate side by side: vertical bars.
                m_pMarginSplitters[i]->CreateMarginBar(m_pManager, i >= 2);
            }
        }
        // The order is left, right, top, bottom. In an 800 by 600 rect at the origin with margins
        // of 10, the left bar is (0, 0, 10, 600) and the top bar (10, 0, 790, 10), so the corners
        // belong to the left and right bars.
        CRect rcBars[4] = {
            CRect(rect.left, rect.top, rect.left + rcMargin.left, rect.bottom),
            CRect(rect.right - rcMargin.right, rect.top, rect.right, rect.bottom),
            CRect(rect.left + rcMargin.left, rect.top, rect.right - rcMargin.right, rect.top + rcMargin.top),
            CRect(rect.left + rcMargin.left, rect.bottom - rcMargin.bottom, rect.right - rcMargin.right, rect.bottom),
        };
        for (int i = 0; i < 4; i++) {
            if (HWND hWnd = m_pMarginSplitters[i]->GetSafeHwnd()) {
                ::MoveWindow(hWnd, rcBars[i].left, rcBars[i].top, rcBars[i].Width(), rcBars[i].Height(), FALSE);
                ::InvalidateRect(hWnd, nullptr, FALSE);
            }
        }
        rect.DeflateRect(rcMargin);
    } else {
        DestroyMarginSplitters();
    }

    if (m_pClient)
        m_pClient->ArrangeInRect(pFrame, rect, pParams);
    if (m_pTopContainer)
        m_pTopContainer->ArrangeInRect(pFrame, rect, pParams);

    if (!bMeasuring && pParams && m_pManager) {
        // The area for the side panels starts from pParams->rect, not from the rect reduced by the
        // client margin, and has insets of its own.
        CRect rcArea(pParams->rect);
        CRect rcInsets = m_pManager->GetSidePanelMargin();
        rcArea.DeflateRect(rcInsets.left, rcInsets.top, rcInsets.right, rcInsets.bottom);
        CXTPDockingPaneSidePanel::LayoutSidePanels(this, pFrame, rcArea);
    }
}
