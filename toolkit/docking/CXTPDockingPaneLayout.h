#pragma once
#include <windows.h>

#include "platform/classlib/AfxSizeParentParams.h"
#include "platform/classlib/CMap.h"
#include "platform/classlib/CRect.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CArchive;
class CWnd;
class CXTPPropExchange;
class CXTPDockingPane;
class CXTPDockingPaneBase;
class CXTPDockingPaneManager;
class CXTPDockingPaneAutoHidePanel;
class CXTPDockingPaneClientContainer;
class CXTPDockingPaneSplitterContainer;
class CXTPDockingPaneSplitterWnd;

// One complete arrangement of panes: the docked tree under a top splitter
// with the client container inside it, floating frames, side panels, the
// four auto-hide panels and the pane list with each pane's last tab groups.
// The layout owns every node it created (its node list, in creation order)
// and releases them in Free. Only the manager's live layout is online; other
// layouts are snapshots that create no windows.
//
// Saved form (Save/Load under "DockingPaneLayouts"\<name>, or Serialize
// through an archive, where the values follow in exchange order):
//   "Schema" (42), "Summary" {"Panes" = N nodes, "TopContainer", "Client"},
//   "Pane-1".."Pane-N" {"Type", "DockingCX", "DockingCY", kind's entries}.
// Nodes are numbered from 1, panes first in pane-list order, then the rest
// in node-list order; references between nodes are these numbers. A load
// builds the new tree aside and installs it only when every check passed,
// so damaged data leaves the layout as it was.
class CXTPDockingPaneLayout : public CXTPCmdTarget
{
    friend class CXTPDockingPaneBase;

public:
    explicit CXTPDockingPaneLayout(CXTPDockingPaneManager* pManager);
    ~CXTPDockingPaneLayout() override;

    virtual void Serialize(CArchive& ar);

    // Releases every node; the layout is invalid afterwards.
    void Free();
    // Becomes a copy of pSource (closed panes and holders included).
    void Copy(const CXTPDockingPaneLayout* pSource);
    // Top container, a client container of type 4 and a manager; FALSE for
    // a snapshot whose last load failed.
    BOOL IsValid() const;
    BOOL IsComplete() const { return IsValid(); }

    CXTPDockingPane* FindPane(int nId) const;
    DAV_DOCKINGPANE_INFO* FindPaneInfo(const CXTPDockingPane* pPane);
    // 0-3 the side, 4 floating, -1 none.
    int GetPaneDirection(const CXTPDockingPaneBase* pNode) const;
    // Moves a pane or a tab group to the auto-hide panel of its side.
    void HidePane(CXTPDockingPaneBase* pNode);
    // Removes containers nothing needs any more.
    void NormalizeLayout();
    void MoveToEnd(CXTPDockingPaneBase* pNode);
    void MoveNodeToEnd(CXTPDockingPaneBase* pNode) { MoveToEnd(pNode); }
    // The layout's share of the frame's layout pass.
    void OnSizeParent(CWnd* pFrame, CRect rect, AFX_SIZEPARENTPARAMS* pParams);

    void Save(LPCTSTR lpszSection);
    BOOL Load(LPCTSTR lpszSection);
    BOOL DoPropExchange(CXTPPropExchange* pPX);

    CXTPDockingPaneManager* GetManager() const { return m_pManager; }
    CXTPDockingPaneSplitterContainer* GetTopContainer() const { return m_pTopContainer; }
    // A new root for the docked tree (docking at a frame edge across the old one).
    void SetTopContainer(CXTPDockingPaneSplitterContainer* pTop) { m_pTopContainer = pTop; }
    CXTPDockingPaneClientContainer* GetClientContainer() const { return m_pClient; }
    CXTPDockingPaneInfoList& GetPaneList() { return m_lstPanes; }
    const CXTPDockingPaneInfoList& GetPaneList() const { return m_lstPanes; }
    CXTPDockingPaneBaseList& GetNodeList() { return m_lstNodes; }
    const CXTPDockingPaneBaseList& GetNodeList() const { return m_lstNodes; }
    // Null until the side first needs one.
    CXTPDockingPaneAutoHidePanel* GetAutoHidePanel(int nDirection) const;
    void SetAutoHidePanel(int nDirection, CXTPDockingPaneAutoHidePanel* pPanel);
    BOOL IsUserLayout() const { return m_bUserLayout; }
    void SetUserLayout(BOOL bUserLayout) { m_bUserLayout = bUserLayout; }
    // The floating frames (type 3) and side panels (type 6) of the node list.
    void GetFloatingFrames(CXTPDockingPaneBaseList& lst) const { CollectNodes(NodeTypeFloatingFrame, lst); }
    void GetSidePanels(CXTPDockingPaneBaseList& lst) const { CollectNodes(NodeTypeSidePanel, lst); }

    // While a layout is read: the node saved under that number, else null.
    CXTPDockingPaneBase* FindSavedNode(int nNumber) const;
    // While a layout is read: the node of that number when pContainer may
    // take it as a child: its type's bit (1 << type) is in dwTypeMask, it is
    // in no container yet, and it is neither pContainer nor above it (no
    // cycles). Null otherwise: the loader then fails.
    CXTPDockingPaneBase* FindSavedChild(int nNumber, const CXTPDockingPaneBase* pContainer, DWORD dwTypeMask) const;
    // While a layout is read: a pane appends its entry when it was read.
    void AddPaneInfo(const DAV_DOCKINGPANE_INFO& info) { m_lstPanes.AddTail(info); }

private:
    void AddNode(CXTPDockingPaneBase* pNode) { m_lstNodes.AddTail(pNode); }
    void RemoveNodeFromList(CXTPDockingPaneBase* pNode);
    void CollectNodes(int nNodeType, CXTPDockingPaneBaseList& lst) const;
    void DestroyMarginSplitters();
    void SaveTo(CXTPPropExchange* pPX);
    BOOL LoadFrom(CXTPPropExchange* pPX);
    // Reads into this layout, which must be empty; FALSE at the first fault.
    BOOL ReadNodes(CXTPPropExchange* pPX);
    // Takes over the nodes, panes and panels of another layout.
    void TakeFrom(CXTPDockingPaneLayout& other);

    CXTPDockingPaneSplitterContainer* m_pTopContainer = nullptr;
    CXTPDockingPaneClientContainer* m_pClient = nullptr;
    CXTPDockingPaneInfoList m_lstPanes;
    CXTPDockingPaneBaseList m_lstNodes;
    CXTPDockingPaneAutoHidePanel* m_pAutoHidePanels[4] = {};
    CXTPDockingPaneSplitterWnd* m_pMarginSplitters[4] = {};
    BOOL m_bUserLayout = TRUE; // offline: a snapshot, no windows
    BOOL m_bLoadFailed = FALSE;
    CXTPDockingPaneManager* m_pManager = nullptr;
    CMap<int, int, CXTPDockingPaneBase*, CXTPDockingPaneBase*>* m_pLoadMap = nullptr;
};
