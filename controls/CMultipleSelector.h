#pragma once
#include <windows.h>

#include "controls/SelectorItem.h"
#include "platform/classlib/CArray.h"
#include "platform/classlib/CImageList.h"
#include "platform/classlib/CUIntArray.h"
#include "platform/classlib/CWnd.h"

class CDC;

// A list of items with thumbnails, names and descriptions, shown as a grid
// of thumbnails or as a list of rows: single selection, a hot item, type-
// ahead search that filters the items, springy scrolling with its own
// scroll bar, reordering and removing by dragging, dragging items out to
// other windows, and an expand grip that lets it grow over the controls
// below it. Indices are visible indices (positions in the filtered list
// while a search is active) unless called item indices. The parent hears of
// changes by posted WM_HSCROLL with lParam = the selector: code 8 when an
// item is chosen (item index in the high word), 5 when a drag-out starts,
// 4 when the hot item changes (with the hover option; hot + 1, 0 for none),
// 2 when items are dropped on it (the dropped data).
class CMultipleSelector : public CWnd
{
public:
    enum { kControlId = 123456 };
    enum { timerSpring = 1, timerPopOut = 10, timerBubble = 20, timerShake = 30 };
    enum { gripNone = 0, gripHover = 1, gripPressed = 2 };

    CMultipleSelector();
    ~CMultipleSelector() override;

    BOOL CreateFromPlaceholder(CWnd* pParent, CWnd* pPlaceholder);
    int AddItem(const CISImageEx* pImage, LPCTSTR lpszName, LPCTSTR lpszDescription, LPCTSTR lpszPath, int nData,
                BOOL bFit, int nValue = 0);
    void RemoveAllItems();
    void SetZoom(double dZoom);
    void SetColumns(int nColumns) { m_nColumns = nColumns; }
    void SetExpandHeight(int nHeight) { m_nExpandHeight = nHeight; }

    int GetCount() const { return static_cast<int>(m_items.GetSize()); }
    int GetCurSel() const { return m_nCurrent; }
    void SetCurSel(int nIndex);
    int GetItemData(int nVisible) const;
    CString GetItemPath(int nVisible) const;
    CString GetItemName(int nItem) const;
    void SetItemName(int nItem, LPCTSTR lpszName);
    void GetThumbSize(int& nWidth, int& nHeight) const;
    void SelectItemByName(LPCTSTR lpszName);
    void SelectItemByPath(LPCTSTR lpszPath);
    void GetReorderResult(int& nSourceData, int& nTargetData) const;
    BOOL IsReorderDrag() const;
    BOOL IsRemoveDrop() const { return m_bRemove; }
    int HitTest(CPoint point) const;
    void EnsureVisible();
    int VisibleToItem(int nVisible) const;
    int ItemToVisible(int nItem) const;
    int GetItemDataAt(int nItem) const;
    CString GetItemPathAt(int nItem) const;
    SelectorItem* FindItemByData(int nData) const;
    BOOL GetItemImage(int nItem, CISImageEx& image) const;
    void ApplySearchFilter();
    void ToggleExpand();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The layout every handler computes from the client rectangle.
    struct Layout
    {
        CRect client;
        CRect content;
        int columnWidth = 0;
        int rowHeight = 0;
    };
    Layout GetLayout() const;

    // Content.
    CArray<SelectorItem*, SelectorItem*> m_items;
    CUIntArray m_filtered;
    CString m_strSearch;
    CString m_strHighlight;
    CString m_strCaption;
    CString m_strEmptyText;
    CString m_strCurName;
    CString m_strCurPath;
    CString m_strDragPath;

    // Metrics.
    int m_nFontHeight = 0;
    int m_nUnit = 0;
    double m_dZoom = 2.5;
    int m_nItemSize = 0;

    // Layout options.
    int m_nColumns = 4;
    float m_fAspect = 0.75f;
    BOOL m_bListMode = FALSE;
    BOOL m_bTwoLine = FALSE;
    BOOL m_bNumbered = FALSE;
    BOOL m_bBorder = FALSE;
    BOOL m_bSearchBarAlways = FALSE;
    BOOL m_bFullCell = FALSE;
    BOOL m_bFileNames = FALSE;
    BOOL m_bFlat = FALSE;
    int m_nPopOutMargin = 2;
    int m_nExpandHeight = 0;
    int m_nIndent = 0;
    int m_nProgressMax = 0;
    BOOL m_bFolderLook = FALSE;
    int m_nEmphasised = -1;

    // Behaviour options.
    BOOL m_bTypeAhead = TRUE;
    BOOL m_bSearchPath = FALSE;
    BOOL m_bFocusOnHover = TRUE;
    BOOL m_bHoverNotify = FALSE;
    BOOL m_bReorder = FALSE;
    BOOL m_bAcceptDrops = FALSE;
    BOOL m_bDragOut = FALSE;
    CWnd* m_pDragPartner = nullptr;
    UINT m_nContextMenu = 0;

    // Interaction state.
    int m_nCurrent = -1;
    int m_nPrevious = -1;
    int m_nHot = -1;
    int m_nOffset = 0;
    int m_nMinOffset = 0;
    BOOL m_bButtonDown = FALSE;
    CPoint m_ptDown;
    int m_nLastPanY = 0;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bReplaceSearch = FALSE;
    BOOL m_bBarHover = FALSE;
    BOOL m_bThumbDrag = FALSE;
    int m_nGrabOffset = 0;
    BOOL m_bTrackingLeave = FALSE;
    BOOL m_bSuppressHot = FALSE;
    BOOL m_bFolderArrow = FALSE;
    int m_nPopStep = 0;
    BOOL m_bReorderActive = FALSE;
    int m_nReorderSource = -1;
    int m_nReorderInsert = -1;
    BOOL m_bRemove = FALSE;
    CPoint m_ptDrag;
    CPoint m_ptDragStart;
    BOOL m_bDragOutActive = FALSE;
    CImageList m_dragImage;
    BOOL m_bDragImageShown = FALSE;
    CPoint m_ptDragScreen;
    int m_nShakeItem = -1;
    int m_nShakeCount = 0;
    int m_nBubble = -1;
    int m_nGripState = gripNone;
    BOOL m_bExpanded = FALSE;
    CRect m_rcBeforeExpand;
    CRect m_rcBand;
    CArray<HWND, HWND> m_hiddenSiblings;
    int m_nLastDropped = -1;
    int m_nContentTop = 0;

    // Rectangles of the last paint, for hit testing.
    CRect m_rcClearSearch;
    CRect m_rcSearchBar;
    CRect m_rcGrip;
    CRect m_rcThumb;
    CRect m_rcScrollBar;

    HCURSOR m_hPanCursor = nullptr;

protected:
    void Notify(int nCode, int nHigh);
    void Repaint();
    void RepaintNow();
    void RefreshCurrentCopies(int nVisible);
    void RestorePrevious();
    // Selects the first item whose field matches the key, ignoring case; none when no item does.
    void SelectItemBy(CString SelectorItem::*pField, LPCTSTR lpszKey);
    // The item index of a visible index, -1 outside.
    int ItemOfVisible(int nVisible) const;
    BOOL IsMatched(const SelectorItem& item) const;
    BOOL SearchBarShown() const { return !m_strSearch.IsEmpty() || m_bSearchBarAlways; }
    void CollectCoveredSiblings();
    BOOL StartDragOut();
    void EndDragOut();

    // Painting (CMultipleSelectorPaint.cpp).
    void PaintCells(CDC* pDC, const Layout& layout, COLORREF clrFace, COLORREF clrText, CRect& rcCurrent,
                    int& nInsertTop, int& nLastBottom);
    void PaintScrollBar(CDC* pDC, const Layout& layout, COLORREF clrFace);
    void PaintGrip(CDC* pDC, const Layout& layout);
    void PaintPopOut(CDC* pDC, const Layout& layout, const CRect& rcCurrent, COLORREF clrText);
    void PaintReorder(CDC* pDC, const Layout& layout, const CRect& rcCurrent, int nInsertTop, int nLastBottom);
    void PaintSearchBar(CDC* pDC, const Layout& layout, COLORREF clrFace, COLORREF clrText);
    void PaintItem(CDC* pDC, int nItem, CRect rcCell, BOOL bDragged);
    void DrawThumbnail(CDC* pDC, const SelectorItem& item, const CRect& rcBox, BOOL bGreyed);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnThumbsDropped(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThumbsDragOver(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
