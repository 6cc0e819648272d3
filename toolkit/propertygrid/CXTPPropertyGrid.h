#pragma once
#include <windows.h>
#include "platform/classlib/CWnd.h"

class CXTPImageManager;
class CXTPMarkupContext;
class CXTPPropertyGridInplaceEdit;
class CXTPPropertyGridInplaceList;
class CXTPPropertyGridItem;
class CXTPPropertyGridPaintManager;
class CXTPPropertyGridVerbs;
class CXTPPropertyGridView;
class CXTPToolTipContext;

// Owner notification of the grid: wParam the code, lParam as the code says.
constexpr UINT XTPWM_PROPERTYGRID_NOTIFY = 0x2ADF;

// The record of notifications 11 (edit requested), 12 (edit confirmed, the
// owner may replace the value) and 13 (edit cancelled).
struct XTP_PROPERTYGRID_NOTIFYEDIT {
    BOOL bCancel;
    CString strValue;
    CXTPPropertyGridItem* pItem;
};

// The property grid window in least form: the settings, shared objects and
// owner channel the item tree, the view and the paint manager rely on, a
// view filling the client area above the help and verbs panels. The rest
// of the grid window (toolbar, splitter dragging, verbs clicks, focus walk,
// themes by id) comes with the grid window issue.
class CXTPPropertyGrid : public CWnd
{
    DECLARE_DYNAMIC(CXTPPropertyGrid)
public:
    CXTPPropertyGrid();
    ~CXTPPropertyGrid() override;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwListStyle = LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT);

    CXTPPropertyGridView& GetGridView();
    CXTPPropertyGridPaintManager* GetPaintManager() const { return m_pPaintManager; }
    // Installs a paint manager (the grid takes over the reference): the
    // default metrics move over, so custom colours and fonts survive.
    void SetCustomPaintManager(CXTPPropertyGridPaintManager* pPaintManager);
    CXTPImageManager* GetImageStore() const { return m_pImageManager; }
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    CXTPPropertyGridInplaceEdit& GetInplaceEdit() { return *m_pInplaceEdit; }
    CXTPPropertyGridInplaceList& GetInplaceList() { return *m_pInplaceList; }
    CXTPPropertyGridVerbs* GetVerbs() const { return m_pVerbs; }
    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

    CXTPPropertyGridItem* AddCategory(LPCTSTR lpszCaption, CXTPPropertyGridItem* pCategory = nullptr);
    CXTPPropertyGridItem* FindItemByCaption(LPCTSTR lpszCaption) const;
    CXTPPropertyGridItem* GetCurrentItem() const;
    void SetVariableRowHeights(BOOL bVariable);
    void ShowHelpPanel(BOOL bShow);
    BOOL IsHelpVisible() const { return m_bHelpVisible; }
    BOOL IsVerbsVisible() const;
    int GetBorderStyle() const { return m_nBorderStyle; }

    LRESULT NotifyOwner(WPARAM wParam, LPARAM lParam);
    virtual void OnSortOrderChanged();
    virtual void OnCurrentItemChanged(CXTPPropertyGridItem* pItem);
    // Keyboard focus walk from a stop (0 list, 1 first button, 4 last
    // button); here the list takes the focus.
    void MoveFocus(int nStop, BOOL bForward);
    void RecalcLayout();

    BOOL m_bHelpVisible = TRUE;
    BOOL m_bInplaceToolTips = TRUE;
    BOOL m_bHighlightChangedItems = FALSE;
    BOOL m_bUseValueFontForButtons = TRUE;
    BOOL m_bVariableItemsHeight = FALSE;
    BOOL m_bShowInplaceButtonsAlways = FALSE;
    BOOL m_bAllowEdit = TRUE;
    int m_nBorderStyle = 2;
    int m_nFocusedVerb = -1;
    HCURSOR m_hCursorHand = nullptr;

protected:
    void CreateViewWindow();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    CXTPPropertyGridPaintManager* m_pPaintManager;
    CXTPPropertyGridView* m_pView = nullptr;
    CXTPImageManager* m_pImageManager;
    CXTPToolTipContext* m_pToolTipContext;
    CXTPPropertyGridInplaceEdit* m_pInplaceEdit;
    CXTPPropertyGridInplaceList* m_pInplaceList;
    CXTPPropertyGridVerbs* m_pVerbs;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
    DWORD m_dwListStyle = LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;
};
