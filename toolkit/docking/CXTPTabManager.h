#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/docking/CXTPTabManagerAtom.h"
#include "toolkit/docking/CXTPTabManagerItem.h"

class CDC;
class CXTPTabPaintManager;

// The window-less logic of one tab strip: its items, the selected, hot and
// pressed item, the scroll offset, the header, control and client
// rectangles of the last layout, hit-testing, mouse clicks with drag
// reordering and keyboard selection. The owner supplies the window, the
// paint manager (which lays the strip out and draws it) and the icons, and
// answers Reposition by laying out and repainting. The navigate buttons,
// hot tracking, tooltips and multi-row strips come with the docking panes.
class CXTPTabManager : public CXTPTabManagerAtom
{
    friend class CXTPTabPaintManagerTheme;

public:
    enum { davTabPositionTop = 0, davTabPositionLeft = 1, davTabPositionBottom = 2, davTabPositionRight = 3 };

    CXTPTabManager();
    ~CXTPTabManager() override;

    CXTPTabManager(const CXTPTabManager&) = delete;
    CXTPTabManager& operator=(const CXTPTabManager&) = delete;

    virtual CString GetItemCaption(const CXTPTabManagerItem* pItem) const;
    virtual HICON GetItemIcon(const CXTPTabManagerItem* pItem) const;
    // The item's colour; the indexes 0x1000000..0x1000007 stand for the
    // strip's eight item colours.
    virtual COLORREF GetItemColor(const CXTPTabManagerItem* pItem) const;
    virtual void OnItemsChanged();
    virtual void SetSelectedItem(CXTPTabManagerItem* pItem);
    virtual void TrySelectItem(CXTPTabManagerItem* pItem);
    virtual int GetItemsLength() const;
    virtual CXTPTabPaintManager* GetPaintManager() const = 0;
    // Null: the whole control.
    virtual void RedrawControl(LPCRECT lpRect, BOOL bAnimate) = 0;
    virtual BOOL IsAllowReorder() const { return m_bAllowReorder; }
    virtual void SetAllowReorder(BOOL bAllowReorder) { m_bAllowReorder = bAllowReorder; }
    virtual BOOL IsDrawStaticFrame() const;
    // With bDraw FALSE only answers whether the item has an icon (and may
    // change szIcon).
    virtual BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const = 0;
    virtual int GetPosition() const;
    virtual BOOL PerformKeyDown(HWND hWnd, UINT nChar);
    virtual BOOL DrawParentBackground(CDC* pDC, CRect rc);
    virtual void OnItemClick(CXTPTabManagerItem* pItem);
    virtual BOOL OnBeforeItemClick(CXTPTabManagerItem* pItem);
    virtual void ReOrder(HWND hWnd, CPoint pt, CXTPTabManagerItem* pItem);
    virtual void OnItemsSwapped(CXTPTabManagerItem* pItem, CXTPTabManagerItem* pOther);
    virtual void OnItemMoved(CXTPTabManagerItem* pItem, int nOldIndex, int nNewIndex);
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
    CXTPTabManagerItem* FindNextVisibleItem(int nIndex, int nDirection) const;
    CXTPTabManagerItem* HitTest(CPoint pt) const;
    // TRUE when the click was taken.
    BOOL PerformClick(HWND hWnd, CPoint pt, BOOL bNoItemClick = FALSE);
    void EnsureVisible(CXTPTabManagerItem* pItem);
    int GetScrollOffset() const { return m_nScrollOffset; }
    void SetScrollOffset(int nOffset);
    BOOL IsActive() const { return m_bActive; }
    void SetActive(BOOL bActive);
    // The paint manager's colour set of that id, then a new layout.
    void SetColor(int nColorId);
    BOOL IsHorizontalPosition() const;

    CRect m_rcHeaderRect;
    CRect m_rcControl;
    CRect m_rcClient;

protected:
    void RenumberItems();

    CXTPTabManagerItem* m_pSelected = nullptr;
    CXTPTabManagerItem* m_pHighlighted = nullptr;
    CXTPTabManagerItem* m_pPressed = nullptr;
    int m_nScrollOffset = 0;
    BOOL m_bAllowReorder = TRUE;
    BOOL m_bActive = TRUE;
    CArray<CXTPTabManagerItem*, CXTPTabManagerItem*> m_arrItems;
};
