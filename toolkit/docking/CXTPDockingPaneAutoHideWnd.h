#pragma once
#include <windows.h>

#include "platform/classlib/CMiniFrameWnd.h"

class CXTPDockingPaneAutoHidePanel;
class CXTPDockingPaneManager;
class CXTPDockingPaneTabbedContainer;

// The window a tab group of an auto-hide panel slides out in: a child of the
// site lying along the panel's edge, holding the group. It opens in steps
// (timer 2), checks every CollapseCheckInterval whether the mouse and focus
// have left (timer 1), slides shut after six such checks (timer 3) and then
// hands the group back and closes itself. The 4-pixel strip on its inner
// edge resizes it. The window holds one reference on itself, dropped when it
// is destroyed; callers add one around owner notifications.
class CXTPDockingPaneAutoHideWnd : public CMiniFrameWnd
{
    DECLARE_DYNAMIC(CXTPDockingPaneAutoHideWnd)
public:
    enum {
        TimerCollapseCheck = 1,
        TimerExpand = 2,
        TimerCollapse = 3,
        TimerClose = 4,
    };

    // Slide timing shared with floating frames and side panels (ms).
    static inline int AnimationInterval = 16;
    static inline int AnimationDuration = 128;
    // 0 turns the animation off; negative: steps from the duration.
    static inline double AnimationFactor = -1.0;
    static inline int CollapseCheckInterval = 100;
    // 0: a slid-out window never closes by itself.
    static inline int AutoCollapse = 1;
    // Hover time of panel tabs; -1 is the system's.
    static inline int HoverTime = -1;

    // Checks away before the collapse starts.
    static constexpr int kCollapseChecks = 6;

    // Steps of one slide (at least 1).
    static int GetStepCount();

    // Creates, places and shows the window when the group has a selected
    // pane (otherwise no window exists and the object stays unused).
    CXTPDockingPaneAutoHideWnd(CXTPDockingPaneAutoHidePanel* pPanel, CXTPDockingPaneTabbedContainer* pContainer);

    // Hides the window, hands the group back and posts WM_CLOSE.
    void Close();
    // Places the group inside the window, sliding with the moving edge.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    CXTPDockingPaneManager* GetManager() const;

    CXTPDockingPaneTabbedContainer* GetContainer() const { return m_pContainer; }
    CXTPDockingPaneAutoHidePanel* GetPanel() const { return m_pPanel; }
    int GetSide() const { return m_nSide; }
    BOOL IsHorizontal() const { return m_bHorizontal; }
    int GetStep() const { return m_nStep; }
    int GetSteps() const { return m_nSteps; }
    BOOL IsCollapsing() const { return m_bCollapsing; }
    BOOL IsResizing() const { return m_bResizing; }
    int GetCountdown() const { return m_nCountdown; }
    // Fully open rectangle in the site's client coordinates.
    CRect GetFullRect() const { return m_rcFull; }

    // The range of the moving bar's leading edge (screen coordinates);
    // FALSE when there is no room to resize.
    BOOL GetDragRange(CRect& rcRange) const;
    // The group's tracking sizes; bEdge adds the resize strip.
    void GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo, BOOL bEdge) const;
    // The mouse-away check of timer 1.
    void CheckMouseAway();
    // Places the window for the current step.
    void PositionForStep();
    // Applies a window rectangle (screen coordinates) reached by resizing.
    void ApplyResize(CRect rcScreen);
    // The panel forgets this window, and this window the group.
    void Detach(BOOL bPanel);

protected:
    void PostNcDestroy() override;
    // The panel side for geometry: left and right swap on a mirrored site.
    int GetLayoutSide() const;
    // The docking area (top container) in screen coordinates.
    CRect GetDockingArea() const;
    CRect GetBarRect() const;
    BOOL IsActiveWnd() const;
    BOOL Notify(int nAction);
    void TrackLive(CRect rcRange, CPoint ptStart);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);

    CXTPDockingPaneTabbedContainer* m_pContainer = nullptr;
    CXTPDockingPaneAutoHidePanel* m_pPanel = nullptr;
    int m_nSide = 0;
    BOOL m_bHorizontal = FALSE;
    int m_nStep = 0;
    int m_nSteps = 1;
    BOOL m_bCollapsing = FALSE;
    CRect m_rcFull{0, 0, 0, 0};
    int m_nCountdown = kCollapseChecks;
    BOOL m_bResizing = FALSE;

    DECLARE_MESSAGE_MAP()
};
