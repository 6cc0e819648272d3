/*
 * Declares the window class that ties a native list box to the item tree, in-place buttons, a
 * tooltip and the accessibility interfaces. Window messages arrive in the protected handlers,
 * while outside code works through the public methods. Both sides meet in a few fields: the
 * selected item, the hot and focused buttons, the divider position and the update lock count. The
 * item and button fields are plain pointers, so an object that goes away has to be forgotten here
 * first.
 */
#pragma once
#include <windows.h>
#include "platform/classlib/CListBox.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPAccessible.h"
#include "toolkit/foundation/CXTPCmdTargetProvider.h"
#include "toolkit/propertygrid/CXTPPropertyGridToolTip.h"

class CXTPImageManager;
class CXTPPropertyGrid;
class CXTPPropertyGridInplaceButton;
class CXTPPropertyGridItem;
class CXTPPropertyGridItems;
class CXTPPropertyGridPaintManager;

// The scrolling list of a property grid: an owner-drawn list box with one
// row per visible item. Owns the categories, turns the item tree into rows
// by sort order (0 categorized, 1 alphabetical, 2 unsorted) and expanded
// states, owns the divider between captions and values, routes input to
// the selected item and shows cut-off texts in a tooltip. Each row's item
// data is the item pointer and the item's row index mirrors its row.
class CXTPPropertyGridView : public CListBox, public CXTPAccessible
{
    DECLARE_DYNAMIC(CXTPPropertyGridView)
public:
    enum { xtpGridSortCategorized = 0, xtpGridSortAlphabetical = 1, xtpGridSortNoSort = 2 };

    CXTPPropertyGridView();
    ~CXTPPropertyGridView() override;

    CXTPPropertyGridItem* AppendCategory(LPCTSTR lpszCaption, CXTPPropertyGridItem* pCategory = nullptr);
    CXTPPropertyGridItem* InsertCategoryAt(int nIndex, LPCTSTR lpszCaption, CXTPPropertyGridItem* pCategory = nullptr);
    void RebuildRows(int nOrder, BOOL bForce, BOOL bLockRedraw);
    void RebuildAndRedraw();
    void ClearRows();
    int InsertItemRow(CXTPPropertyGridItem* pItem, int nRow);
    int InsertChildRows(CXTPPropertyGridItem* pItem, int nRow);
    void RemoveChildRows(CXTPPropertyGridItem* pItem);
    // Inserting or removing a row shifts the rows below it, so their stored indexes go stale until
    // they are rewritten. Two children inserted at row 3 move the item that was there to row 5.
    void UpdateRowIndexes();
    CXTPPropertyGridItem* GetItemAt(int nRow) const;
    CXTPPropertyGridItem* GetCurrentItem() const;
    CXTPPropertyGridItem* ItemAtPoint(CPoint point) const;
    int GetDividerX() const;
    void MoveDivider(int x);
    int HitTestDivider(int x) const;
    // A list box sends no selection notification when code sets the current row, so a caller that
    // moves it that way can't rely on a notification to get here.
    void OnCurrentRowChanged();
    void FocusInplaceButton(CXTPPropertyGridInplaceButton* pButton);
    // The hot button while a button press is tracked.
    void SetHotButton(CXTPPropertyGridInplaceButton* pButton) { m_pHotButton = pButton; }
    LRESULT NotifyOwner(WPARAM wParam, LPARAM lParam);
    CXTPPropertyGridPaintManager* GetGridPaintManager() const;
    CXTPImageManager* GetGridImageManager() const;

    // Update lock: while above 0 no rows are inserted.
    void LockUpdates();
    // The lock is a count, so nested locks need as many unlocks: after two locks and one unlock
    // the count is 1 and IsUpdateLocked still returns true.
    void UnlockUpdates();
    BOOL IsUpdateLocked() const { return m_nLockUpdate > 0; }
    // Called by items and buttons that go away.
    void ForgetItem(CXTPPropertyGridItem* pItem);
    // Buttons are held in two fields, hot and focused, and the same button can be in both, so each
    // must stop pointing at it before it is destroyed.
    void ForgetButton(CXTPPropertyGridInplaceButton* pButton);

    int GetSortOrder() const { return m_nSortOrder; }
    CXTPPropertyGridItems* GetCategories() const { return m_pCategories; }
    CXTPPropertyGridItem* GetSelectedItem() const { return m_pSelected; }
    CXTPPropertyGridInplaceButton* GetHotButton() const { return m_pHotButton; }
    CXTPPropertyGridInplaceButton* GetFocusedButton() const { return m_pFocusedButton; }
    BOOL IsDragging() const { return m_bTracking; }
    // Returns 0 until a row height has been stored, so don't divide by it before then.
    int GetDefaultRowHeight() const { return m_nItemHeight; }
    double GetDividerPos() const { return m_dDivider; }
    // Only stores the number and repaints nothing, so a caller who wants to see the change must
    // trigger a redraw.
    void SetDividerPos(double dDivider) { m_dDivider = dDivider; }
    BOOL IsDividerProportional() const { return m_bVariableSplitterPos; }
    void SetDividerProportional(BOOL bProportional) { m_bVariableSplitterPos = bProportional; }
    // The flag is stored inverted: LockDivider(TRUE) sets m_bAutoColumnWidth to FALSE. That field
    // starts as TRUE, so the divider begins unlocked.
    void LockDivider(BOOL bLock) { m_bAutoColumnWidth = !bLock; }
    CString GetTooltipText() const { return m_strTipText; }
    // Hands out the member itself, so the reference is valid only as long as the view exists.
    CXTPPropertyGridToolTip& GetToolTip() { return m_wndTip; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The class library looks up the message map inside OnWndMsg, so this override sees a message
    // before the handlers below do.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    virtual void ShowTooltipForPoint(CPoint point);

    // Accessibility of the list.
    HRESULT GetAccessibleParent(IDispatch** ppdispParent) override;
    HRESULT GetAccessibleChildCount(long* pcountChildren) override;
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    // Accessibility clients expect screen coordinates and a width and height, not a right and
    // bottom edge.
    HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    // The accessibility base has no command target of its own to offer, so the view supplies
    // itself through its list box side.
    CCmdTarget* GetAccessibleCmdTarget() override { return this; }

    // Starts null, and the constructor takes no grid, so it has to be assigned before anything
    // relies on the grid.
    CXTPPropertyGrid* m_pGrid = nullptr;

protected:
    void PopUpTooltip(const CRect& rcCell, const CRect& rcText, CXTPPropertyGridItem* pItem, BOOL bValueFont);
    void HideTooltip(UINT message);
    void RedrawAll();
    // Presses the selected item's combo button (F4, Alt+Up, Alt+Down).
    void PressComboButton();
    int TextWidth(const CString& strText, HFONT hFont) const;

    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSelectionChanged();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // Windows also sends this when another window takes the capture, so a drag can end without a
    // button-up message.
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Alt+Up and Alt+Down arrive as system keys, while plain F4 comes through OnKeyDown, so the
    // combo button shortcuts span both handlers.
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // In a dialog, the answer decides which keys reach the view; arrows or Tab not asked for are
    // used for moving between controls.
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Unlike in the other mouse handlers, the point is in screen coordinates and must be converted
    // before it is compared with rows.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    DECLARE_INTERFACE_MAP()

    BOOL m_bTracking = FALSE;
    CRect m_rcToolTip;
    double m_dDivider = 0.5;
    BOOL m_bVariableSplitterPos = TRUE;
    HCURSOR m_hCursor;
    CString m_strTipText;
    int m_nSortOrder = xtpGridSortCategorized;
    CXTPPropertyGridItem* m_pSelected = nullptr;
    CXTPPropertyGridItems* m_pCategories;
    CXTPPropertyGridToolTip m_wndTip;
    int m_nLockUpdate = 0;
    int m_nItemHeight = 0;
    BOOL m_bAutoColumnWidth = TRUE;
    CXTPPropertyGridInplaceButton* m_pFocusedButton = nullptr;
    CXTPPropertyGridInplaceButton* m_pHotButton = nullptr;
    BOOL m_bInHideTooltip = FALSE;

    // Leads from the view's interfaces back to the view.
    CXTPCmdTargetProvider m_xCmdTargetProvider{this};
};
