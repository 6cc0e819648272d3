#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"
#include "toolkit/docking/CXTPDockingPaneDropTarget.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/foundation/CXTPAccessible.h"
#include "toolkit/foundation/CXTPCmdTargetProvider.h"

class CXTPDockingPane;
class CXTPDockingPaneCaptionButton;
class CXTPTabPaintManager;

// The window that shows panes (node type 1, "DAVDockingPaneTabbedContainer"):
// one pane (the active one) in its client area, a caption with the active
// pane's title and caption buttons (close, maximize, restore, auto hide,
// menu) above it, and a tab strip with one tab per pane when there are
// several. It turns mouse input into docking actions: tab clicks select,
// tab drags reorder or pull a pane out, caption drags move the container,
// double clicks float or dock. Every measure and colour comes from the pane
// paint manager, asked for each time (a theme change replaces it).
// Lifecycle: created by the manager's node factory and owned by its layout;
// the window is created lazily (CreateContainerWindow) and destroyed when
// the last pane leaves, the object lives on until the layout releases it.
class CXTPDockingPaneTabbedContainer : public CWnd,
                                       public CXTPDockingPaneBaseContainer,
                                       public CXTPTabManager,
                                       public CXTPAccessible
{
    DECLARE_DYNAMIC(CXTPDockingPaneTabbedContainer)
public:
    // Selects the tab under a resting OLE drag (by the tab paint manager's
    // drag-over mode); never accepts a drop.
    class CContainerDropTarget : public CXTPDockingPaneDropTarget
    {
    public:
        explicit CContainerDropTarget(CXTPDockingPaneTabbedContainer* pContainer) : m_pContainer(pContainer) {}

        DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;

    private:
        CXTPDockingPaneTabbedContainer* m_pContainer;
    };

    static constexpr LPCWSTR kClassName = L"DAVDockingPaneTabbedContainer";

    explicit CXTPDockingPaneTabbedContainer(CXTPDockingPaneLayout* pLayout);
    ~CXTPDockingPaneTabbedContainer() override;

    // The node's rectangle (no argument) and the window's screen rectangle.
    using CWnd::GetWindowRect;
    using CXTPDockingPaneBase::GetWindowRect;

    // Node operations.
    BOOL IsActive() const override { return m_bContainerActive; }
    BOOL IsCaptionVertical() const override;
    void GetTitle(CString& strTitle) const override;
    void GetMinMaxInfo(LPMINMAXINFO pMinMaxInfo) const override;
    BOOL IsAutoHidden() const override;
    HWND GetWindowHandle() const override { return m_hWnd; }
    void OnContentChanged(BOOL bArrange) override;
    void ArrangeInRect(CWnd* pSite, CRect rect, AFX_SIZEPARENTPARAMS* pParams) override;
    void OnFocusChanged() override;
    void SetDockingSite(CWnd* pSite) override;
    void OnParentChanged(CXTPDockingPaneBase* pParent) override;
    // "Panes", "Selected", "Maximized" (layout version 33 on), "Pane-%d".
    BOOL ExchangeLayout(CXTPPropExchange* pPX) override;
    void CopyFrom(CXTPDockingPaneBase* pSource, CXTPDockingPaneBaseMap* pMap, DWORD dwFlags = 0) override;
    void RemoveChild(CXTPDockingPaneBase* pChild) override;
    BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) const override;
    void Release() override;
    void CreateContainerWindow() override;

    // Own operations.
    virtual void SelectPane(CXTPDockingPane* pPane, BOOL bSetFocus = TRUE, BOOL bDelayRedraw = TRUE);
    virtual void UpdateTabs();
    virtual void StartCaptionDrag(CPoint pt);
    // TRUE when pt is in the caption band or the tab band of rc; rc loses both.
    virtual BOOL HitTestDropArea(CRect& rc, CPoint pt);
    virtual BOOL IsTabStripVisible() const;

    void AddPane(CXTPDockingPane* pPane, BOOL bSetFocus = TRUE);
    void InitWithPane(CXTPDockingPane* pPane, CWnd* pSite);
    void ClosePane(CXTPDockingPane* pPane);
    void ShowPane(CXTPDockingPane* pPane, BOOL bSetFocus = TRUE);
    void ShowActivePane(BOOL bSetFocus = TRUE);
    void SetShowCaption(BOOL bShow);
    BOOL IsShowCaption() const { return m_bShowCaption; }
    void Maximize();
    void Restore();
    BOOL CanMaximize() const;
    BOOL IsMaximized() const { return m_bMaximized; }
    void SetMaximized(BOOL bMaximized) { m_bMaximized = bMaximized; }
    void FocusActive();
    BOOL IsCaptionVisible() const;
    // -2 on the caption, a tab index on the tab strip, else -1.
    int HitTestCaptionOrTab(CPoint pt) const;
    // The enabled caption button at pt (client coordinates), or null.
    CXTPDockingPaneCaptionButton* CaptionButtonAt(CPoint pt) const;
    // The shown caption button at pt, enabled or not, or null.
    CXTPDockingPaneCaptionButton* VisibleCaptionButtonAt(CPoint pt) const;
    CXTPDockingPane* GetPaneAt(int nIndex) const;
    CXTPTabManagerItem* FindItemOfPane(const CXTPDockingPane* pPane) const;
    void SwapPanes(CXTPDockingPaneBase* pFirst, CXTPDockingPaneBase* pSecond);
    CXTPDockingPane* GetActivePane() const { return m_pActivePane; }
    CXTPDockingPane* GetSelected() const { return m_pActivePane; }
    CXTPDockingPane* GetDraggedPane() const { return m_pDraggedPane; }
    BOOL IsLayoutDirty() const { return m_bLayoutDirty; }
    BOOL IsSelectionPending() const { return m_bSelectionPending; }
    int GetUpdateLock() const { return m_nUpdateLock; }
    CContainerDropTarget* GetDropTarget() const { return m_pDropTarget; }
    // The pane paint manager (the tab manager's GetPaintManager is the tab one).
    CXTPDockingPanePaintManager* GetPanePaintManager() const { return CXTPDockingPaneBase::GetPaintManager(); }

    // Tab manager.
    CXTPTabPaintManager* GetPaintManager() const override;
    void Reposition() override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    void OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton) override;
    void SetSelectedItem(CXTPTabManagerItem* pItem) override;

    // Accessibility.
    HRESULT GetAccessibleParent(IDispatch** ppdispParent) override;
    HRESULT GetAccessibleChildCount(long* pcountChildren) override;
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT AccessibleDoDefaultAction(VARIANT varChild) override;
    HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CCmdTarget* GetAccessibleCmdTarget() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void PostNcDestroy() override;

    // The client area left for the active pane, from WindowRect.
    CRect CalcClientRect(BOOL bApply);
    void EnsureSelectedVisible();
    void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton);
    void ShowMenuFromButton(CXTPDockingPaneCaptionButton* pButton);
    // Raises the action for the pane; TRUE when cancelled.
    BOOL NotifyAction(int nAction, CXTPDockingPane* pPane);
    LRESULT NotifyOwner(int nCode, LPARAM lParam);
    int GetDockSide() const;
    void Draw(CDC* pDC);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

    BOOL m_bContainerActive = FALSE; // the focus is inside (caption drawn active)
    BOOL m_bShowCaption = TRUE;
    int m_nUpdateLock = 0;
    BOOL m_bLayoutDirty = FALSE;
    CXTPDockingPane* m_pActivePane = nullptr;
    CXTPDockingPane* m_pDraggedPane = nullptr;
    CArray<CRect, const CRect&> m_arrTabRects;
    CContainerDropTarget* m_pDropTarget = nullptr;
    BOOL m_bMaximized = FALSE;
    BOOL m_bSelectionPending = FALSE;

    // Leads toolkit command routing from the container's interfaces back to it.
    class XCmdTargetProvider : public CXTPCmdTargetProvider
    {
    public:
        explicit XCmdTargetProvider(CXTPDockingPaneTabbedContainer* pOwner) : CXTPCmdTargetProvider(pOwner) {}
    } m_xCmdTargetProvider{this};

    DECLARE_MESSAGE_MAP()
    DECLARE_INTERFACE_MAP()
};
