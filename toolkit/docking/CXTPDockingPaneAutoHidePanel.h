#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"

class CXTPDockingPane;
class CXTPDockingPaneTabbedContainer;

// The auto-hide strip along one edge of the site (node type 5): its children
// are the tab groups hidden to that edge. In the frame's layout pass it takes
// its strip off the rectangle; showing a pane "slides it out" (actions 12/13)
// and collapsing the shown pane raises 10/11. The panel's tab drawing, the
// slide-out window with its animation and resizing, hover and the drop
// target come with the auto-hide issue; for now the shown pane is only
// selected in its group and remembered. Owned by its layout.
class CXTPDockingPaneAutoHidePanel : public CWnd, public CXTPDockingPaneBaseContainer
{
    DECLARE_DYNAMIC(CXTPDockingPaneAutoHidePanel)
public:
    explicit CXTPDockingPaneAutoHidePanel(CXTPDockingPaneLayout* pLayout);
    ~CXTPDockingPaneAutoHidePanel() override;

    // Node operations.
    HWND GetWindowHandle() const override { return m_hWnd; }
    void OnContentChanged(BOOL bArrange) override;
    void OnChildChanged(CXTPDockingPaneBase* pChild) override;
    void CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags = 0) override;
    void RemoveChild(CXTPDockingPaneBase* pChild) override;
    // Saved form: see the layout file of this class.
    BOOL ExchangeLayout(CXTPPropExchange* pPX) override;
    void Release() override;

    // Takes the panel's strip off rect (the remaining rectangle of the pass).
    virtual void OnSizeParent(CWnd* pParent, CRect& rect, AFX_SIZEPARENTPARAMS* pParams);
    // Appends a tab group to the panel.
    virtual void AddChild(CXTPDockingPaneBase* pChild);
    virtual BOOL CreatePanelWindow(CWnd* pParent);

    int GetDirection() const { return m_nDirection; }
    void SetDirection(int nDirection) { m_nDirection = nDirection; }
    // Slides the pane out of the panel (its group selects it).
    void ShowPane(CXTPDockingPane* pPane, BOOL bActivate = TRUE);
    // Collapses the slid-out pane (actions 10 and 11), if any.
    void CloseActiveWindow(BOOL bDelayed = FALSE);
    CXTPDockingPane* GetShownPane() const { return m_pShownPane; }
    int GetPanelThickness() const;

    afx_msg void OnPaint();

protected:
    void PostNcDestroy() override;

    int m_nDirection = DockSideLeft;
    CXTPDockingPane* m_pShownPane = nullptr;
    CRect m_rcLast{0, 0, 0, 0};

    DECLARE_MESSAGE_MAP()
};
