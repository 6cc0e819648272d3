#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/docking/CXTPTabManagerAtom.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/docking/CXTPTabManagerNavigateButtons.h"

class CDC;
class CXTPMarkupContext;
class CXTPTabPaintManager;

// The window-less logic of one tab strip: its items, the selected, hot and
// pressed item, the navigate buttons (scroll arrows, close), the scroll
// offset, the rows of a multi-row strip, the header, control and client
// rectangles of the last layout, hit-testing, mouse clicks with click
// tracking and drag reordering, hot tracking, keyboard selection and
// tooltips. The owner supplies the window, the paint manager (which lays the
// strip out and draws it) and the icons, and answers Reposition by laying out
// and repainting. The click, drag and button loops are modal: they pump the
// thread's messages until the mouse is released or the capture is lost.
class CXTPTabManager : public CXTPTabManagerAtom
{
    friend class CXTPTabPaintManagerTheme;
    friend class CXTPTabStripLayout;
    friend class CXTPTabManagerNavigateButton;

public:
    enum { davTabPositionTop = 0, davTabPositionLeft = 1, davTabPositionBottom = 2, davTabPositionRight = 3 };

    class CNavigateButtonArrow;
    class CNavigateButtonArrowLeft;
    class CNavigateButtonArrowRight;
    class CNavigateButtonClose;
    class CNavigateButtonTabClose;

    // The item range of each row of the last layout; at least one row exists
    // after a layout, and a single row spans every item.
    struct ROW_ITEMS
    {
        int nFirstItem;
        int nLastItem;
    };
    class CRows
    {
    public:
        explicit CRows(CXTPTabManager* pManager) : m_pManager(pManager) {}
        int GetRowCount() const { return static_cast<int>(m_arrRows.GetSize()); }
        // Null outside 0..count-1.
        const ROW_ITEMS* GetRow(int nRow) const
        {
            return nRow >= 0 && nRow < GetRowCount() ? &m_arrRows[nRow] : nullptr;
        }
        ROW_ITEMS* GetRow(int nRow) { return nRow >= 0 && nRow < GetRowCount() ? &m_arrRows[nRow] : nullptr; }
        // nRowCount rows (at least one); the first spans every item, the others are empty.
        void Reset(int nRowCount);
        CXTPTabManager* GetTabManager() const { return m_pManager; }

    private:
        CArray<ROW_ITEMS, const ROW_ITEMS&> m_arrRows;
        CXTPTabManager* m_pManager;
    };

    CXTPTabManager();
    ~CXTPTabManager() override;

    CXTPTabManager(const CXTPTabManager&) = delete;
    CXTPTabManager& operator=(const CXTPTabManager&) = delete;

    virtual CString GetItemCaption(const CXTPTabManagerItem* pItem) const;
    virtual HICON GetItemIcon(const CXTPTabManagerItem* pItem) const;
    // The item's colour; the indexes 0x1000000..0x1000007 stand for the
    // strip's eight item colours.
    virtual COLORREF GetItemColor(const CXTPTabManagerItem* pItem) const;
    virtual CString GetItemTooltip(const CXTPTabManagerItem* pItem) const;
    virtual void OnItemsChanged();
    virtual void SetSelectedItem(CXTPTabManagerItem* pItem);
    virtual void TrySelectItem(CXTPTabManagerItem* pItem);
    // The paint manager's fixed, minimum and maximum item widths as sizes of
    // height 0; any pointer may be null.
    virtual void GetItemMetrics(CSize* pszFixed, CSize* pszMin, CSize* pszMax) const;
    virtual int GetItemsLength() const;
    virtual CXTPTabPaintManager* GetPaintManager() const = 0;
    // Owners that own their paint manager replace it.
    virtual void SetPaintManager(CXTPTabPaintManager* pPaintManager);
    // Null: the whole control.
    virtual void RedrawControl(LPCRECT lpRect, BOOL bAnimate) = 0;
    virtual BOOL IsAllowReorder() const { return m_bAllowReorder; }
    virtual void SetAllowReorder(BOOL bAllowReorder) { m_bAllowReorder = bAllowReorder; }
    virtual BOOL IsDrawStaticFrame() const;
    // With bDraw FALSE only answers whether the item has an icon (and may
    // change szIcon).
    virtual BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const = 0;
    virtual int GetPosition() const;
    // Forward: one scroll step towards the end of the strip.
    virtual void OnScroll(BOOL bForward);
    // The tool id (a button's array position or the item index), or -1.
    virtual INT_PTR PerformToolHitTest(HWND hWnd, CPoint pt, TOOLINFOW* pToolInfo);
    virtual BOOL PerformKeyDown(HWND hWnd, UINT nChar);
    virtual BOOL DrawParentBackground(CDC* pDC, CRect rc);
    virtual CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    virtual BOOL IsNavigateButtonAutoVisible(CXTPTabManagerNavigateButton* pButton) const;
    virtual BOOL IsNavigateButtonVisible(CXTPTabManagerNavigateButton* pButton) const;
    virtual void OnItemClick(CXTPTabManagerItem* pItem);
    virtual BOOL OnBeforeItemClick(CXTPTabManagerItem* pItem);
    virtual void ReOrder(HWND hWnd, CPoint pt, CXTPTabManagerItem* pItem);
    virtual void OnItemsSwapped(CXTPTabManagerItem* pItem, CXTPTabManagerItem* pOther);
    virtual void OnItemMoved(CXTPTabManagerItem* pItem, int nOldIndex, int nNewIndex);
    virtual void OnNavigateButtonCommand(int nId);
    virtual void OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton);
    // TRUE while a command-bar popup holds the mouse: no hot tracking, no tooltips.
    virtual BOOL IsMouseLocked() const { return FALSE; }
    virtual BOOL NeedsFocusRect() const { return FALSE; }

    // A negative index, or one beyond the count, appends.
    CXTPTabManagerItem* AddItem(int nItem, CXTPTabManagerItem* pItem = nullptr);
    // AddItem with a caption, a window (hidden here) and an image (-1 none);
    // the first item is selected when nothing is.
    CXTPTabManagerItem* InsertItem(int nItem, LPCTSTR lpszCaption, HWND hWnd = nullptr, int nImage = -1,
                                   CXTPTabManagerItem* pItem = nullptr);
    BOOL DeleteItem(int nItem);
    void DeleteAllItems();
    CXTPTabManagerItem* GetItem(int nIndex) const;
    int GetItemCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    int GetCurSel() const;
    void SetCurSel(int nIndex);
    CXTPTabManagerItem* GetSelectedItem() const { return m_pSelected; }
    CXTPTabManagerItem* GetHighlightedItem() const { return m_pHighlighted; }
    CXTPTabManagerItem* GetPressedItem() const { return m_pPressed; }
    CXTPTabManagerNavigateButton* GetHotNavigateButton() const { return m_pHotNavigateButton; }
    CXTPTabManagerItem* FindNextVisibleItem(int nIndex, int nDirection) const;
    CXTPTabManagerItem* HitTest(CPoint pt) const;
    // The manager's buttons first, then (unless bHeaderOnly) the own buttons
    // of the item under the point; a disabled button under the point answers
    // null. pnIndex receives the button's position in its array.
    CXTPTabManagerNavigateButton* HitTestNavigateButton(CPoint pt, BOOL bHeaderOnly, int* pnIndex = nullptr) const;
    // Called on WM_LBUTTONDOWN; TRUE when the click was taken.
    BOOL PerformClick(HWND hWnd, CPoint pt, BOOL bNoItemClick = FALSE);
    // Called on WM_MOUSEMOVE and, with a point outside, on WM_MOUSELEAVE.
    void PerformMouseMove(HWND hWnd, CPoint pt);
    // Selects on a release over the item.
    void TrackClick(HWND hWnd, CPoint pt, CXTPTabManagerItem* pItem);
    void EnsureVisible(CXTPTabManagerItem* pItem);
    int GetScrollOffset() const { return m_nScrollOffset; }
    // Clamped to <= 0; a change lays the strip out again.
    void SetScrollOffset(int nOffset);
    int GetScrollStep() const { return m_nScrollStep; }
    CXTPTabManagerNavigateButton* FindNavigateButton(int nId) const;
    CXTPTabManagerNavigateButtons* GetNavigateButtons() { return &m_arrNavigateButtons; }
    BOOL IsActive() const { return m_bActive; }
    void SetActive(BOOL bActive);
    // Only the widths are kept (as the paint manager's fixed, minimum and
    // maximum item widths).
    void SetItemMetrics(CSize szFixed, CSize szMin, CSize szMax);
    // The paint manager's colour set of that id, then a new layout.
    void SetColor(int nColorId);
    BOOL IsHorizontalPosition() const;
    // Every item added while it is not "never" gets its own close button
    // with this display mode.
    int GetTabCloseMode() const { return m_nTabCloseMode; }
    void SetTabCloseMode(int nMode) { m_nTabCloseMode = nMode; }
    CRows* GetRows() { return &m_rows; }
    const CRows* GetRows() const { return &m_rows; }

    CRect m_rcHeaderRect;
    CRect m_rcControl;
    CRect m_rcClient;

protected:
    // What the next message of a captured tab drag asks for.
    enum TrackEvent {
        davTrackEnd,
        davTrackRelease,
        davTrackMove,
    };

    // A colour of the eight-colour palette (0x1000000..0x1000007) as RGB; others unchanged.
    static COLORREF GetPaletteColor(COLORREF clr);
    // Pumps messages while hWnd holds the capture until one matters to a tab
    // drag; ptMessage gets the point of a move or a release. The drag ends on a
    // lost capture, cancel, right button or Escape; other keys are swallowed
    // and other messages dispatched.
    static TrackEvent NextTrackEvent(HWND hWnd, CPoint& ptMessage);
    void RenumberItems();
    // What is redrawn for an item: the appearance set's item draw rectangle.
    CRect GetItemRedrawRect(CXTPTabManagerItem* pItem) const;

    CXTPTabManagerItem* m_pSelected = nullptr;
    CXTPTabManagerItem* m_pHighlighted = nullptr;
    CXTPTabManagerItem* m_pPressed = nullptr;
    CXTPTabManagerNavigateButton* m_pHotNavigateButton = nullptr;
    int m_nScrollOffset = 0;
    BOOL m_bAllowReorder = TRUE;
    BOOL m_bActive = TRUE;
    int m_nTabCloseMode = CXTPTabManagerNavigateButton::davTabNavigateModeNever;
    CArray<CXTPTabManagerItem*, CXTPTabManagerItem*> m_arrItems;
    CXTPTabManagerNavigateButtons m_arrNavigateButtons;
    CRows m_rows;
    int m_nScrollStep = 20;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
};
