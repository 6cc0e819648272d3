#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CMiniFrameWnd.h"
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"

class CXTPDockingPane;
class CXTPDockingPaneCaptionButton;
class CXTPDockingPaneTabbedContainer;

// A side panel (node type 6, "DAVDockingPaneSidePanel"): a child window of
// the site lying over one edge of the client area, holding one tab group
// whose own caption is hidden; the panel draws a caption band along its
// docked edge with Close and pin buttons. WindowRect is the panel's full
// rectangle relative to the client area's top-left corner; the packing pass
// places the window from it and never changes it. Panels on one edge share
// it: the packing pass keeps them apart, earlier panels of the layout's node
// list keeping their places, and squeezes them into the edge's length.
// Collapsed, the panel shows only its caption band, opens while the mouse
// rests on it and slides shut again after the mouse has left.
// Owned by its layout (Release), never by its window.
class CXTPDockingPaneSidePanel : public CMiniFrameWnd, public CXTPDockingPaneBaseContainer
{
    DECLARE_DYNAMIC(CXTPDockingPaneSidePanel)
public:
    // One panel of an edge during the packing pass; positions and lengths
    // are along the edge, relative to the area's start.
    struct PackRecord
    {
        int nPosition = 0;
        int nLength = 0;
        int nIndex = 0; // place in the layout's node list among the edge's panels
        int nThickness = 0; // across the edge
        CXTPDockingPaneSidePanel* pPanel = nullptr;
    };

    enum {
        TimerCollapseCheck = 1,
        TimerSlide = 3,
    };

    explicit CXTPDockingPaneSidePanel(CXTPDockingPaneLayout* pLayout);
    ~CXTPDockingPaneSidePanel() override;

    // The node's rectangle (no argument) and the window's screen rectangle.
    using CWnd::GetWindowRect;
    using CXTPDockingPaneBase::GetWindowRect;

    // Node operations.
    BOOL IsActive() const override { return m_bActive; }
    void GetTitle(CString& strTitle) const override;
    HWND GetWindowHandle() const override { return m_hWnd; }
    void GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const override;
    void OnContentChanged(BOOL bArrange) override;
    void OnFocusChanged() override;
    void OnChildChanged(CXTPDockingPaneBase* pChild) override;
    void CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags = 0) override;
    void RemoveChild(CXTPDockingPaneBase* pChild) override;
    BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) const override;
    // Saved form: see the layout file of this class.
    BOOL ExchangeLayout(CXTPPropExchange* pPX) override;
    void CreateContainerWindow() override;
    void Release() override;

    // Takes the panes of pNode into a new tab group; FALSE when it has none.
    BOOL Init(int nDirection, CXTPDockingPaneBase* pNode, CRect rc);
    // Moves the panel to another edge and rectangle and packs it last.
    void MoveTo(int nDirection, CRect rc);
    void AttachTabbedContainer(CXTPDockingPaneTabbedContainer* pTabbed);
    CXTPDockingPaneTabbedContainer* GetTabbedContainer() const;
    CXTPDockingPane* GetActivePane() const;

    int GetDirection() const { return m_nDirection; }
    void SetDirection(int nDirection) { m_nDirection = nDirection; }
    BOOL IsHorizontal() const { return m_nDirection == DockSideTop || m_nDirection == DockSideBottom; }
    int GetOrderIndex() const { return m_nOrderIndex; }
    // The caption band's thickness across the edge, plus 2.
    int GetCaptionThickness() const;
    // Whether the border may be dragged there (HTLEFT, HTTOP, ...).
    BOOL CanResizeFrom(UINT nHitTest) const;

    // Collapse machine (actions 8/9, 10/11, 12/13, 18/19 for the panel's panes).
    BOOL IsCollapsed() const { return m_bCollapsed; }
    void SetCollapsed(BOOL bCollapsed) { m_bCollapsed = bCollapsed; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsSliding() const { return m_bSliding; }
    int GetStep() const { return m_nStep; }
    int GetStepCount() const { return m_nStepCount; }
    int GetCountdown() const { return m_nCountdown; }
    void ToggleCollapse();
    void Collapse(BOOL bAnimated);
    // Opens a collapsed panel to its full size at once.
    void Expand();
    void ResizeToStep(BOOL bBringToTop);

    // Drags the panel's tab group from the screen point.
    void StartDrag(CPoint pt);
    void FocusActive();
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The first caption button at pt (client coordinates); null when none
    // or when it is disabled.
    CXTPDockingPaneCaptionButton* CaptionButtonAt(CPoint pt) const;

    // Places every non-empty side panel of the layout along its edge of
    // rcArea (the client area in the site's client coordinates).
    static void LayoutSidePanels(CXTPDockingPaneLayout* pLayout, CWnd* pSite, CRect rcArea);
    // The packing of one edge of length nEdgeLength: records come in list
    // order and leave sorted by position, with positions and lengths set.
    static void PackRecords(std::vector<PackRecord>& records, int nEdgeLength);

protected:
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // The client area (client container less the side-panel margins) in
    // the site's client coordinates; empty without a client container.
    CRect GetClientArea() const;
    // WindowRect clamped to the tracking limits, maximum first.
    CRect ClampToTrackSize(CRect rc) const;
    static void PackEdge(std::vector<CXTPDockingPaneSidePanel*>& panels, CRect rcArea);
    void Place(const PackRecord& record, CRect rcArea);
    void ArrangeTabbedContainer();
    void StopSlide();
    void ClosePanes();
    BOOL IsFocusInside() const;
    void TrackResize(UINT nHitTest, CPoint ptScreen);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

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
