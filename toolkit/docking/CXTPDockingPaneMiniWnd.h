#pragma once
#include <windows.h>

#include "platform/classlib/CMiniFrameWnd.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"

class CXTPDockingPaneSplitterContainer;
class CXTPDockingPaneTabbedContainer;

// A floating frame (node type 3): a top-level tool window around one top
// splitter container whose tab groups hold the panes. It takes its title from
// its contents, closes every closable pane on WM_CLOSE and hides when its
// content is empty. Owned by its layout (Release), never by its window.
// With the manager's themed floating frames it draws its own non-client area
// through the pane paint manager, with caption buttons, and can be collapsed
// to its caption: a collapsed frame opens when the mouse touches it and slides
// shut (timers 1 and 3) once the mouse has stayed away. An inactive frame is
// translucent when the manager's floating-frame alpha is below 255.
class CXTPDockingPaneMiniWnd : public CMiniFrameWnd, public CXTPDockingPaneBase
{
    DECLARE_DYNAMIC(CXTPDockingPaneMiniWnd)
public:
    // Timers: mouse-away check of an open collapsed frame, the closing slide,
    // and the end of caption-button hot tracking.
    enum { TimerCollapse = 1, TimerSlide = 3, TimerHotButton = 2345 };
    // Shows the pin (collapse) button of themed frames.
    static inline BOOL FloatingFramePinButton = TRUE;

    explicit CXTPDockingPaneMiniWnd(CXTPDockingPaneLayout* pLayout);
    ~CXTPDockingPaneMiniWnd() override;

    // Node operations.
    BOOL IsActive() const override { return m_bActive; }
    void GetTitle(CString& strTitle) const override;
    void InvalidatePane() override;
    HWND GetWindowHandle() const override { return m_hWnd; }
    void CollectByType(int nNodeType, CXTPDockingPaneBaseList& lst) override;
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

    // Shows pNode (a pane is wrapped in a new tab group first) in this frame
    // at rc (screen coordinates).
    virtual void Float(CXTPDockingPaneBase* pNode, CRect rc);
    virtual BOOL CreateFrameWindow(CRect rc);
    virtual void UpdateTransparency();
    virtual void OnCaptionButtonPress(CXTPDockingPaneCaptionButton* pButton);
    virtual void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CXTPDockingPaneSplitterContainer* GetTopContainer() const { return m_pTopContainer; }
    // The active pane of the only tab group of the frame, else null.
    CXTPDockingPane* GetSinglePane() const;
    BOOL IsThemed() const;
    BOOL IsCollapsed() const { return m_bCollapsed; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsSliding() const { return m_bSliding; }
    int GetStep() const { return m_nStep; }
    int GetStepCount() const { return m_nStepCount; }
    int GetCountdown() const { return m_nCountdown; }
    int GetExpandedHeight() const { return m_nExpandedHeight; }
    void SetCollapsed(BOOL bCollapsed, int nExpandedHeight);
    BOOL IsCloseEnabled() const { return m_bCloseEnabled; }
    // Height of a shut frame: the caption band.
    int GetShutHeight() const;

    // Collapse machine (raises 8/9, 10/11, 12/13, 18/19 for the frame's panes).
    void ToggleCollapse();
    void Collapse(BOOL bAnimated);
    // Opens a collapsed frame that is shut.
    void Expand();
    void ResizeToStep(BOOL bBringToTop);
    // After a theme change: frame styles follow the themed setting.
    void RefreshFrameStyle();
    // Resizes the window into its tracking limits (themed frames).
    void EnforceMinMax();
    // Closes every pane without option 0x1, each with actions 2 and 3.
    void ClosePanes();

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* pMinMaxInfo);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnSizing(UINT nSide, LPRECT lpRect);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

protected:
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // A screen point in window coordinates, mirrored for right-to-left.
    CPoint ScreenToFrame(CPoint pt) const;
    // The client area in window coordinates (mirrored for right-to-left).
    CRect GetClientRectInWindow() const;
    CXTPDockingPaneCaptionButton* CaptionButtonAt(CPoint ptWindow) const;
    // Notification 5 for the frame's pane at a screen point; the owner's answer.
    LRESULT ShowContextMenu(CPoint point);
    void RepaintNonClient();
    BOOL IsFocusInside() const;
    void StopSlide();

    CXTPDockingPaneSplitterContainer* m_pTopContainer = nullptr;
    BOOL m_bCloseEnabled = FALSE;
    int m_nExpandedHeight = 0;
    int m_nStepCount = 8;
    int m_nStep = 8;
    int m_nCountdown = 0;
    BOOL m_bCollapsed = FALSE;
    BOOL m_bExpanded = FALSE;
    BOOL m_bSliding = FALSE;
    BOOL m_bContentChangePending = FALSE;
    CPoint m_ptPress{0, 0}; // window coordinates of the caption-button press

    DECLARE_MESSAGE_MAP()
};
