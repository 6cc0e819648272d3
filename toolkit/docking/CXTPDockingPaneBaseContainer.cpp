/*
 * Answers questions about a subtree by walking the ordered child list. Contains, CollectByType and
 * IsEmpty call the same virtual method on the children, so nested containers recurse and leaves
 * end the descent. NotifyPanesAction builds on CollectByType: it gathers the panes of the subtree
 * first and then raises the action pane by pane.
 */
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"

#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"

CXTPDockingPaneBaseContainer::CXTPDockingPaneBaseContainer(int nNodeType, CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBase(nNodeType, pLayout)
{}

POSITION CXTPDockingPaneBaseContainer::Contains(const CXTPDockingPaneBase* pNode) const
{
    // For the container itself the answer is its own address cast to POSITION. It is just a
    // non-null mark and must not be used to walk m_lstChildren.
    if (pNode == this)
        return reinterpret_cast<POSITION>(const_cast<CXTPDockingPaneBaseContainer*>(this));
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos) {
        POSITION posChild = pos;
        if (m_lstChildren.GetNext(pos)->Contains(pNode))
            return posChild;
    }
    return nullptr;
}

void CXTPDockingPaneBaseContainer::CollectByType(int nNodeType, CXTPDockingPaneBaseList& lst)
{
    if (m_nNodeType == nNodeType) {
        // An empty container is left out together with its subtree, because IsEmpty means that its
        // children are empty too.
        if (IsEmpty())
            return;
        lst.AddTail(this);
    }
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos)
        m_lstChildren.GetNext(pos)->CollectByType(nNodeType, lst);
}

BOOL CXTPDockingPaneBaseContainer::IsEmpty() const
{
    POSITION pos = m_lstChildren.GetHeadPosition();
    while (pos) {
        if (!m_lstChildren.GetNext(pos)->IsEmpty())
            return FALSE;
    }
    return TRUE;
}

CXTPDockingPaneBase* CXTPDockingPaneBaseContainer::GetFirstChild() const
{
    return m_lstChildren.IsEmpty() ? nullptr : m_lstChildren.GetHead();
}

CXTPDockingPaneBase* CXTPDockingPaneBaseContainer::GetLastChild() const
{
    return m_lstChildren.IsEmpty() ? nullptr : m_lstChildren.GetTail();
}

BOOL CXTPDockingPaneBaseContainer::NotifyPanesAction(int nAction)
{
    CXTPDockingPaneManager* pManager = GetManager();
    if (!pManager)
        return FALSE;
    // The panes are gathered before the first notification, so the walk does not depend on child
    // lists that a handler may change.
    CXTPDockingPaneBaseList lstPanes;
    CollectByType(NodeTypePane, lstPanes);
    POSITION pos = lstPanes.GetHeadPosition();
    while (pos) {
        auto* pPane = static_cast<CXTPDockingPane*>(lstPanes.GetNext(pos));
        // The owner may close the pane while it is notified.
        pPane->InternalAddRef();
        BOOL bCancel = pManager->NotifyAction(nAction, pPane, this);
        pPane->InternalRelease();
        if (bCancel)
            return TRUE;
    }
    return FALSE;
}
