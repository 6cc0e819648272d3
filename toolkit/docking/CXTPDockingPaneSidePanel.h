#pragma once
#include <windows.h>

#include "platform/classlib/CMiniFrameWnd.h"
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"

class CXTPDockingPane;
class CXTPDockingPaneTabbedContainer;

// A side panel (node type 6): a child window of the site lying over one edge
// of the client area, holding one tab group whose own caption is hidden.
// WindowRect is the panel's full rectangle relative to the client area's
// top-left corner; the layout pass places the window from it. Owned by its
// layout. Packing several panels along an edge, the caption band with its
// buttons, dragging, resizing and the collapse animation come with the
// side-panel issue; for now panels are placed at their rectangles clamped
// into the area, and a collapsed panel opens at once.
class CXTPDockingPaneSidePanel : public CMiniFrameWnd, public CXTPDockingPaneBaseContainer
{
    DECLARE_DYNAMIC(CXTPDockingPaneSidePanel)
public:
    explicit CXTPDockingPaneSidePanel(CXTPDockingPaneLayout* pLayout);
    ~CXTPDockingPaneSidePanel() override;

    // Node operations.
    BOOL IsActive() const override { return m_bActive; }
    void GetTitle(CString& strTitle) const override;
    HWND GetWindowHandle() const override { return m_hWnd; }
    void OnContentChanged(BOOL bArrange) override;
    void OnFocusChanged() override;
    void OnChildChanged(CXTPDockingPaneBase* pChild) override;
    void CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags = 0) override;
    void RemoveChild(CXTPDockingPaneBase* pChild) override;
    // Saved form: see the layout file of this class.
    BOOL ExchangeLayout(CXTPPropExchange* pPX) override;
    void CreateContainerWindow() override;
    void Release() override;

    // Takes the panes of pNode into a new tab group; FALSE when it has none.
    BOOL Init(int nDirection, CXTPDockingPaneBase* pNode, CRect rc);
    // Moves the panel to another edge and rectangle and places it last.
    void MoveTo(int nDirection, CRect rc);
    void AttachTabbedContainer(CXTPDockingPaneTabbedContainer* pTabbed);
    CXTPDockingPaneTabbedContainer* GetTabbedContainer() const;
    CXTPDockingPane* GetActivePane() const;

    int GetDirection() const { return m_nDirection; }
    void SetDirection(int nDirection) { m_nDirection = nDirection; }
    BOOL IsHorizontal() const { return m_nDirection == DockSideTop || m_nDirection == DockSideBottom; }
    BOOL IsCollapsed() const { return m_bCollapsed; }
    void SetCollapsed(BOOL bCollapsed) { m_bCollapsed = bCollapsed; }
    // Opens a collapsed panel (actions 12 and 13).
    void Expand();

    // Places every non-empty side panel of the layout inside rcArea (site
    // client coordinates), each against its edge.
    static void LayoutSidePanels(CXTPDockingPaneLayout* pLayout, CWnd* pSite, CRect rcArea);

    afx_msg void OnPaint();

protected:
    void PostNcDestroy() override;
    // The window rectangle of the panel inside rcArea.
    CRect CalcPlacement(CRect rcArea) const;

    int m_nDirection = DockSideLeft;
    int m_nOrderIndex = 0;
    int m_nStepCount = 8;
    int m_nStep = 8;
    int m_nCountdown = 0;
    BOOL m_bCollapsed = FALSE;
    BOOL m_bExpanded = FALSE;
    BOOL m_bSliding = FALSE;
    BOOL m_bInCreate = FALSE;

    DECLARE_MESSAGE_MAP()
};
