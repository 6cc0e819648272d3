#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"
#include "toolkit/docking/CXTPDockingPaneDropTarget.h"
#include "toolkit/docking/CXTPTabManager.h"

class CXTPDockingPane;
class CXTPDockingPaneAutoHideWnd;
class CXTPDockingPaneManager;
class CXTPDockingPaneTabbedContainer;

// The auto-hide strip along one edge of the site (node type 5,
// "DAVDockingPaneAutoHidePanel"): its children are the tab groups hidden to
// that edge, each drawn as one run of tabs (a group tab manager rebuilt at
// every tab layout). Hovering or clicking a tab slides its group out in a
// CXTPDockingPaneAutoHideWnd; only one such window is out per layout. The
// panel's own tab manager holds no items: it owns the two scroll buttons
// and the scroll offset. The window exists only while a group is visible.
// Owned by its layout.
class CXTPDockingPaneAutoHidePanel : public CWnd, public CXTPDockingPaneBaseContainer, public CXTPTabManager
{
    DECLARE_DYNAMIC(CXTPDockingPaneAutoHidePanel)
public:
    class CAutoHidePanelTabManagersArray;

    // One group's tabs; everything but its items comes from the panel.
    class CAutoHidePanelTabManager : public CXTPTabManager
    {
    public:
        explicit CAutoHidePanelTabManager(CAutoHidePanelTabManagersArray* pArray) : m_pArray(pArray) {}

        CXTPTabPaintManager* GetPaintManager() const override;
        void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
        BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
        int GetPosition() const override;
        void Reposition() override;

        void SetSelected(CXTPTabManagerItem* pItem) { m_pSelected = pItem; }
        CRect m_rcGroup{0, 0, 0, 0};

    private:
        CAutoHidePanelTabManagersArray* m_pArray;
    };

    class CAutoHidePanelTabManagersArray : public CArray<CAutoHidePanelTabManager*, CAutoHidePanelTabManager*>
    {
    public:
        explicit CAutoHidePanelTabManagersArray(CXTPDockingPaneAutoHidePanel* pPanel) : m_pPanel(pPanel) {}
        ~CAutoHidePanelTabManagersArray() { RemoveAllManagers(); }
        void RemoveAllManagers();
        CXTPDockingPaneAutoHidePanel* m_pPanel;
    };

    // Slides out the pane whose tab a resting OLE drag is over (by the tab
    // paint manager's drag-over mode); never accepts a drop.
    class CPanelDropTarget : public CXTPDockingPaneDropTarget
    {
    public:
        explicit CPanelDropTarget(CXTPDockingPaneAutoHidePanel* pPanel) : m_pPanel(pPanel) {}

        DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;

    private:
        CXTPDockingPaneAutoHidePanel* m_pPanel;
    };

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
    BOOL IsActive() const override { return CXTPDockingPaneBase::IsActive(); }

    // Takes the panel's strip off rect (the remaining rectangle of the pass).
    virtual void OnSizeParent(CWnd* pParent, CRect& rect, AFX_SIZEPARENTPARAMS* pParams);
    // Appends a tab group to the panel.
    virtual void AddChild(CXTPDockingPaneBase* pChild);
    virtual BOOL CreatePanelWindow(CWnd* pParent);

    // Tab manager: the panel tab paint manager, the side's tab position.
    CXTPTabPaintManager* GetPaintManager() const override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    int GetPosition() const override;
    void Reposition() override;

    int GetDirection() const { return m_nDirection; }
    void SetDirection(int nDirection) { m_nDirection = nDirection; }
    BOOL IsHorizontal() const { return m_nDirection == DockSideTop || m_nDirection == DockSideBottom; }

    // Slides the pane out of the panel.
    void ShowPane(CXTPDockingPane* pPane, BOOL bActivate = TRUE);
    // Closes the slid-out window without animation, at once or after 50 ms.
    void CloseActiveWindow(BOOL bDelayed = FALSE);
    // Closes the slid-out windows of every panel of the layout.
    void CloseAllActiveWindows();
    // The pane whose tab is under a client point; null when none.
    CXTPDockingPane* HitTestPane(CPoint point) const;
    int GetPanelThickness() const;
    void RepositionTabs(CDC* pDC, CRect rc);
    void OnDraw(CDC* pDC);

    CXTPDockingPaneAutoHideWnd* GetActiveWnd() const { return m_pActiveWnd; }
    void SetActiveWnd(CXTPDockingPaneAutoHideWnd* pWnd) { m_pActiveWnd = pWnd; }
    // The selected pane of the slid-out group; null when none is out.
    CXTPDockingPane* GetShownPane() const;
    const CAutoHidePanelTabManagersArray& GetGroups() const { return *m_pGroups; }
    CPanelDropTarget* GetDropTarget() const { return m_pDropTarget; }
    int GetTabsLength() const { return m_nTabsLength; }

protected:
    void PostNcDestroy() override;
    void RelayoutTabs();
    void LayoutGroups(CDC* pDC, CRect rc, CXTPTabPaintManager* pTabPaintManager, CXTPDockingPaneManager* pManager);
    BOOL IsScrollButtonHot() const;

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnDestroy();

    CXTPDockingPaneAutoHideWnd* m_pActiveWnd = nullptr;
    int m_nDirection = DockSideLeft;
    CAutoHidePanelTabManagersArray* m_pGroups = nullptr;
    CPanelDropTarget* m_pDropTarget = nullptr;
    CRect m_rcLast{0, 0, 0, 0};
    int m_nTabsLength = 0;
    BOOL m_bInTabLayout = FALSE;

    DECLARE_MESSAGE_MAP()
};
