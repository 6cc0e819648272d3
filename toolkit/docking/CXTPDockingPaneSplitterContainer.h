#pragma once
#include <windows.h>

#include "platform/classlib/CList.h"
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPDockingPaneSplitterWnd;

using CXTPDockingPaneSplitterWndList = CList<CXTPDockingPaneSplitterWnd*, CXTPDockingPaneSplitterWnd*>;

// A row (Horizontal) or column of child nodes with a splitter bar window in
// every gap between two visible children. The container has no window of its
// own. The sizes the user sets live in each child's DockingSize (cx across a
// row, cy down a column): they are weights shared out on every layout pass,
// except that the child holding the client container takes what the others
// leave, and a child is held at its minimum or maximum tracking size.
// Bars are rebuilt, never updated, whenever the visible children may have
// changed; a stored-only layout never creates them.
//
// Saved form (ExchangeLayout, inside the node's own section after
// "DockingCX"/"DockingCY"): "Horiz" (flag), "Panes" = k, "Pane-1".."Pane-k"
// = the node numbers of the children in order.
class CXTPDockingPaneSplitterContainer : public CXTPCmdTarget, public CXTPDockingPaneBaseContainer
{
public:
    explicit CXTPDockingPaneSplitterContainer(CXTPDockingPaneLayout* pLayout);
    // Deletes the splitter windows.
    ~CXTPDockingPaneSplitterContainer() override;

    // Node operations.
    void GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const override;
    // Needs a record (its hDWP may be null) once two children are visible.
    void ArrangeInRect(CWnd* pSite, CRect rect, AFX_SIZEPARENTPARAMS* pParams) override;
    void OnChildChanged(CXTPDockingPaneBase* pChild) override;
    void OnParentChanged(CXTPDockingPaneBase* pParent) override;
    BOOL ExchangeLayout(CXTPPropExchange* pPX) override;
    void CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags = 0) override;
    void RemoveChild(CXTPDockingPaneBase* pChild) override;
    void Release() override;

    // Inserts pChild after pNeighbour (bAfter; at the end when pNeighbour is
    // null or no child) or before it (at the front when null or absent).
    void AddChild(CXTPDockingPaneBase* pChild, CXTPDockingPaneBase* pNeighbour = nullptr, BOOL bAfter = TRUE);
    void ReplaceChild(CXTPDockingPaneBase* pOld, CXTPDockingPaneBase* pNew);
    // A new top container: pNode becomes the only child and lends its size.
    void InitTopContainer(CXTPDockingPaneBase* pNode, BOOL bHorizontal, CWnd* pSite);
    virtual CXTPDockingPaneSplitterWnd* CreateSplitterWindow();
    void RecreateSplitters();
    // Current pixel sizes into the docking sizes (own along the axis, and
    // every visible child's).
    void SnapshotSizes();
    // The direct children of that type that are not empty.
    void CollectChildrenOfType(int nNodeType, CXTPDockingPaneBaseList& lst) const;
    // TRUE when pNode comes among the children before position pos.
    BOOL IsChildBefore(const CXTPDockingPaneBase* pNode, POSITION pos) const;

    // The sizing core: gives each node of lst its LayoutLength, a weight
    // (positive) or a fixed length (negated), for rect along the axis.
    static void DistributeLengths(const CXTPDockingPaneBaseList& lst, CRect rect, BOOL bHorizontal, BOOL bApply,
                                  int& nTotal, int& nAvailable);
    // The rectangle pNode would get if lst were laid out in rect.
    static void ComputeChildRect(CRect& rcResult, BOOL bHorizontal, const CXTPDockingPaneBaseList& lst, CRect rect,
                                 const CXTPDockingPaneBase* pNode);
    // Screen rectangle pNode would get inserted next to pNeighbour on nSide
    // (1 and 3 after it, 0 and 2 before it; sides mirrored for RTL sites).
    void ComputeInsertRect(CRect& rcResult, CXTPDockingPaneBase* pNode, int nSide,
                           CXTPDockingPaneBase* pNeighbour) const;
    // Screen rectangle pNode would get docked alone at a side of pTarget.
    static void ComputeSideRect(CRect& rcResult, CXTPDockingPaneBase* pTarget, CXTPDockingPaneBase* pNode, int nSide);

    BOOL IsHorizontal() const { return m_bHorizontal; }
    void SetHorizontal(BOOL bHorizontal) { m_bHorizontal = bHorizontal; }
    const CXTPDockingPaneSplitterWndList& GetSplitterWindows() const { return m_lstSplitters; }

protected:
    void DeleteSplitters();
    // Asks the site for a layout pass after this message (posted).
    void RequestRelayout();
    // The splitter thickness and drag overlap of the current theme.
    int GetSplitterSize() const;
    int GetSplitterIndent() const;

    CXTPDockingPaneSplitterWndList m_lstSplitters; // owned, one per gap in child order
    BOOL m_bHorizontal = FALSE; // children side by side
    BOOL m_bInLayout = FALSE; // no bar rebuilds while sharing out space
};
