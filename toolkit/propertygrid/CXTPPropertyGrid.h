#pragma once
#include <windows.h>
#include "platform/classlib/CWnd.h"
#include "toolkit/propertygrid/CXTPPropertyGridToolBar.h"

class CXTPImageManager;
class CXTPMarkupContext;
class CXTPPropertyGridInplaceEdit;
class CXTPPropertyGridInplaceList;
class CXTPPropertyGridItem;
class CXTPPropertyGridPaintManager;
class CXTPPropertyGridVerb;
class CXTPPropertyGridVerbs;
class CXTPPropertyGridView;
class CXTPToolTipContext;

// Owner notification of the grid: wParam the code, lParam as the code says.
constexpr UINT XTPWM_PROPERTYGRID_NOTIFY = 0x2ADF;

// The record of notifications 11 (edit requested), 12 (edit confirmed, the
// owner may replace the value) and 13 (edit cancelled).
struct XTP_PROPERTYGRID_NOTIFYEDIT
{
    BOOL bCancel;
    CString strValue;
    CXTPPropertyGridItem* pItem;
};

// The property grid window ("DAVPropertyGrid"). From top to bottom its
// client area stacks the optional sort toolbar, the list view of items, the
// verbs panel and the help panel; the panels and the splitters above them
// are no windows, the paint manager draws them. Owns what the items share
// (paint manager by theme id, image manager, the one in-place edit and
// drop-down list, tooltip context, verbs) and is the items' only channel
// to the application: the owner notification XTPWM_PROPERTYGRID_NOTIFY.
class CXTPPropertyGrid : public CWnd
{
    DECLARE_DYNAMIC(CXTPPropertyGrid)
public:
    CXTPPropertyGrid();
    ~CXTPPropertyGrid() override;

    // List style 0 takes the fixed or variable row style from the flags.
    virtual BOOL CreateGrid(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwListStyle = 0);
    virtual CXTPPropertyGridView* MakeView();
    virtual void OnVerbClicked(int nIndex, CPoint pt);
    // The keyboard focus walk over the grid's Tab stops (-2 .. 6).
    virtual void MoveFocus(int nStartStop, BOOL bForward, CXTPPropertyGridItem* pItem = nullptr);
    virtual LRESULT NotifyOwner(WPARAM wParam, LPARAM lParam);
    virtual void RecalcLayout(int cx, int cy);
    // 1 help splitter, 2 verbs splitter, 3 + n verb n, -1 elsewhere.
    virtual int HitTestPanels(CPoint point);
    virtual void OnCurrentItemChanged(CXTPPropertyGridItem* pItem);
    virtual void OnSortOrderChanged();
    virtual void BuildSortToolBar();

    CXTPPropertyGridView* GetView();
    CXTPPropertyGridView& GetGridView() { return *GetView(); }
    CXTPPropertyGridPaintManager* GetPaintManager() const { return m_pPaintManager; }
    CXTPImageManager* GetImageStore() const;
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    CXTPPropertyGridInplaceEdit& GetInplaceEdit() { return *m_pInplaceEdit; }
    CXTPPropertyGridInplaceList& GetInplaceList() { return *m_pInplaceList; }
    CXTPPropertyGridVerbs* GetVerbs() const { return m_pVerbs; }
    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    CXTPPropertyGridToolBar& GetToolBar() { return m_wndToolBar; }

    CXTPPropertyGridItem* AddCategory(LPCTSTR lpszCaption, CXTPPropertyGridItem* pCategory = nullptr);
    CXTPPropertyGridItem* FindItemByCaption(LPCTSTR lpszCaption) const;
    CXTPPropertyGridItem* GetCurrentItem() const;
    CXTPPropertyGridVerb* AddVerb(LPCTSTR lpszCaption, UINT nId);

    // Ids 0 to 13 install that theme; any other id is only stored.
    void SetPaintTheme(int nTheme);
    int GetPaintTheme() const { return m_nTheme; }
    // Installs a paint manager (the grid takes over the reference): the
    // default metrics move over, so custom colours and fonts survive.
    void SetCustomPaintManager(CXTPPropertyGridPaintManager* pPaintManager);
    void RefreshMetrics();
    void SetVariableRowHeights(BOOL bVariable);
    void ShowHelpPanel(BOOL bShow);
    void ShowToolBar(BOOL bShow);
    void RedrawGrid();
    void RefreshLayout();
    void SetSortOrder(int nOrder);

    BOOL IsHelpVisible() const { return m_bHelpVisible; }
    BOOL IsVerbsVisible() const { return m_bVerbsVisible; }
    BOOL IsToolBarVisible() const { return m_bToolBarVisible; }
    int GetBorderStyle() const { return m_nBorderStyle; }

    BOOL m_bHelpVisible = TRUE;
    BOOL m_bViewVisible = TRUE;
    BOOL m_bInplaceToolTips = TRUE;
    BOOL m_bHelpResizable = TRUE;
    BOOL m_bToolBarVisible = FALSE;
    CXTPPropertyGridToolBar m_wndToolBar;
    HCURSOR m_hCursorSplit = nullptr;
    HCURSOR m_hCursorHand = nullptr;
    BOOL m_bTabItems = FALSE;
    BOOL m_bTabStopView = TRUE;
    BOOL m_bVerbsVisible = FALSE;
    int m_nFocusedVerb = -1;
    BOOL m_bHighlightChangedItems = FALSE;
    BOOL m_bUseValueFontForButtons = TRUE;
    BOOL m_bVariableItemsHeight = FALSE;
    BOOL m_bPreSubclassInit = TRUE;
    BOOL m_bShowInplaceButtonsAlways = FALSE;
    BOOL m_bMultiSelect = FALSE;
    BOOL m_bAllowEdit = TRUE;
    CRect m_rectTracker;
    BOOL m_bFocusFromInside = FALSE;
    int m_nBorderStyle = 2;

protected:
    BOOL CreateViewWindow(DWORD dwListStyle);
    // One stop of the focus walk: TRUE when it took the focus. It may
    // change the item and choose the stop the walk goes on at.
    BOOL TryFocusStop(int nStop, BOOL bForward, CXTPPropertyGridItem*& pItem, int& nContinue, BOOL& bEnd);
    HWND NextDialogControl(BOOL bPrevious) const;
    void TrackSplitter(int nHit, CPoint point);
    void InvertTracker();
    void FocusVerb(int nVerb);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysColorChange();
    afx_msg void OnSortCategorized();
    afx_msg void OnSortAlphabetical();
    afx_msg BOOL OnToolTipText(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int m_nTheme = 0;
    CXTPPropertyGridPaintManager* m_pPaintManager;
    CXTPPropertyGridView* m_pView = nullptr;
    CXTPImageManager* m_pImageManager;
    CXTPToolTipContext* m_pToolTipContext;
    CXTPPropertyGridInplaceEdit* m_pInplaceEdit;
    CXTPPropertyGridInplaceList* m_pInplaceList;
    CXTPPropertyGridVerbs* m_pVerbs;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
};
