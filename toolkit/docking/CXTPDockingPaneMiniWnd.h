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
// The themed frame, caption buttons, the collapse animation and translucency
// come with the floating-frame issue; for now a collapsed frame shuts and
// opens at once.
class CXTPDockingPaneMiniWnd : public CMiniFrameWnd, public CXTPDockingPaneBase
{
    DECLARE_DYNAMIC(CXTPDockingPaneMiniWnd)
public:
    explicit CXTPDockingPaneMiniWnd(CXTPDockingPaneLayout* pLayout);
    ~CXTPDockingPaneMiniWnd() override;

    // Node operations.
    BOOL IsActive() const override { return m_bActive; }
    void GetTitle(CString& strTitle) const override;
    HWND GetWindowHandle() const override { return m_hWnd; }
    void CollectByType(int nNodeType, CXTPDockingPaneBaseList& lst) override;
    void GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const override;
    void OnContentChanged(BOOL bArrange) override;
    void OnFocusChanged() override;
    void OnChildChanged(CXTPDockingPaneBase* pChild) override;
    void CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags = 0) override;
    void RemoveChild(CXTPDockingPaneBase* pChild) override;
    // Saved form: see the layout file of this class.
    BOOL ExchangeLayout(CXTPPropExchange* pPX) override;
    void CreateContainerWindow() override;
    void Release() override;

    // Shows pNode (a pane is wrapped in a new tab group first) in this frame
    // at rc (screen coordinates).
    virtual void Float(CXTPDockingPaneBase* pNode, CRect rc);
    virtual BOOL CreateFrameWindow(CRect rc);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CXTPDockingPaneSplitterContainer* GetTopContainer() const { return m_pTopContainer; }
    // The active pane of the only tab group of the frame, else null.
    CXTPDockingPane* GetSinglePane() const;
    BOOL IsCollapsed() const { return m_bCollapsed; }
    int GetExpandedHeight() const { return m_nExpandedHeight; }
    void SetCollapsed(BOOL bCollapsed, int nExpandedHeight);
    BOOL IsCloseEnabled() const { return m_bCloseEnabled; }

    // Collapse machine (raises 8/9, 10/11, 12/13, 18/19 for the frame's panes).
    void ToggleCollapse();
    void Collapse(BOOL bAnimated);
    // Opens a collapsed frame that is shut.
    void Expand();
    // Closes every pane without option 0x1, each with actions 2 and 3.
    void ClosePanes();

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* pMinMaxInfo);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

protected:
    void PostNcDestroy() override;
    int GetShutHeight() const;
    void ResizeToStep();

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

    DECLARE_MESSAGE_MAP()
};
