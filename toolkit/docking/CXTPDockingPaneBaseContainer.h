#pragma once
#include "toolkit/docking/CXTPDockingPaneBase.h"

// A node with an ordered list of children (not owned: the layout owns every
// node). The order is the display order: left to right or top to bottom in a
// splitter, tab order in a tab group.
class CXTPDockingPaneBaseContainer : public CXTPDockingPaneBase
{
    friend class CXTPDockingPaneLayout;

public:
    CXTPDockingPaneBaseContainer(int nNodeType, CXTPDockingPaneLayout* pLayout);

    POSITION Contains(const CXTPDockingPaneBase* pNode) const override;
    void CollectByType(int nNodeType, CXTPDockingPaneBaseList& lst) override;
    BOOL IsEmpty() const override;

    CXTPDockingPaneBase* GetFirstChild() const;
    CXTPDockingPaneBase* GetLastChild() const;
    POSITION GetHeadPosition() const { return m_lstChildren.GetHeadPosition(); }
    CXTPDockingPaneBase* GetNextChild(POSITION& pos) const { return m_lstChildren.GetNext(pos); }
    INT_PTR GetChildCount() const { return m_lstChildren.GetCount(); }
    const CXTPDockingPaneBaseList& GetChildren() const { return m_lstChildren; }

    // Raises the action for every pane of the subtree with this container
    // as target; TRUE at the first one that is cancelled.
    BOOL NotifyPanesAction(int nAction);

protected:
    CXTPDockingPaneBaseList m_lstChildren;
};
