#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CMiniFrameWnd.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"

class CDC;
class CXTPDockingPane;
class CXTPDockingPaneManager;

// The pane switcher: a modal popup listing the enabled panes ("Active Tool
// Windows") and the open document windows ("Active Files") in columns. The
// user moves the selection with Tab, the arrows or the mouse while holding
// Ctrl; releasing Ctrl (or any other key) activates it, a click outside
// cancels. Lifecycle: the keyboard hook creates it from the manager's
// runtime class, sets the manager and the mode, runs DoModal once and
// deletes it; the window lives only inside DoModal.
class CXTPDockingPaneWindowSelect : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CXTPDockingPaneWindowSelect)
public:
    enum ItemType { ItemPane = 0, ItemWindow = 1, ItemFrame = 2 };

    struct CItem
    {
        CRect rc; // client coordinates
        CXTPDockingPane* pPane = nullptr; // ItemPane
        HWND hWnd = nullptr; // ItemWindow, ItemFrame
        int nIndex = 0;
        int nColumn = 0;
        int nRow = 0;
        int nType = ItemPane;
    };

    struct CColumn
    {
        int nFirst = 0;
        int nLast = -1;
    };

    CXTPDockingPaneWindowSelect();
    ~CXTPDockingPaneWindowSelect() override;

    // Virtual operations, in this order.
    virtual CString GetItemCaption(const CItem* pItem) const;
    virtual CString GetItemDescription(const CItem* pItem) const;
    virtual CString GetItemPath(const CItem* pItem) const;
    virtual BOOL Reposition();

    // Runs the switcher; FALSE when its window cannot be made or placed.
    BOOL DoModal();
    // The window of DoModal without its loop (steps before Reposition).
    BOOL CreateSelectWindow();

    void SetManager(CXTPDockingPaneManager* pManager) { m_pManager = pManager; }
    CXTPDockingPaneManager* GetManager() const { return m_pManager; }
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }

    int GetRowHeight(CDC* pDC) const;
    CItem* HitTest(CPoint point) const;
    void SelectItem(int nIndex);
    // A key press in the switcher (also forwarded by the keyboard hook).
    void OnKeyDown(UINT nChar);

    int GetItemCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    CItem* GetItem(int nIndex) const;
    CItem* GetSelectedItem() const { return m_pSelected; }
    int GetColumnCount() const { return static_cast<int>(m_arrColumns.GetSize()); }
    CColumn GetColumn(int nIndex) const { return m_arrColumns[nIndex]; }
    int GetFirstWindowItem() const { return m_nFirstWindowItem; }
    int GetPaneItemCount() const { return m_nPaneItemCount; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Created and deleted by the caller, never by the window.
    void PostNcDestroy() override {}

    void RemoveItems();
    CItem* AddItem(int nType, int x, int y, int nRowHeight, int nColumn, int nRow);
    void OnPaint();
    void DrawItem(CDC* pDC, const CItem* pItem);
    HWND GetMDIClient() const;

    CXTPDockingPaneManager* m_pManager = nullptr;
    CArray<CItem*, CItem*> m_arrItems;
    CArray<CColumn, const CColumn&> m_arrColumns;
    CItem* m_pSelected = nullptr;
    HCURSOR m_hCursorHand = nullptr;
    HCURSOR m_hCursorArrow = nullptr;
    int m_nFirstWindowItem = 0;
    int m_nPaneItemCount = 0;
    CString m_strPanes;
    CString m_strFiles;
    CFont m_fntNormal;
    CFont m_fntBold;
    int m_nMode = 0;
};
