#pragma once
#include <windows.h>

#include "commands/CStyleList.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/COleDataSource.h"
#include "platform/classlib/COleDropTarget.h"
#include "resources/Resource.h"

class CView;
class CZelkoraView;

// The object library page (dialog 315) inside the Quick Palette: the ".obj"
// items of one sub-folder of "Objects" ("Arrows", "User" or "Anim", factory
// and user copies merged) in a thumbnail list. A double click inserts the
// selected item into the canvas view it is given; a press on an item drags
// its path out as text; objects dropped on the page are added to the
// library (command 32867 posted to the frame).
class CObjectLibraryDlg : public CDialog
{
public:
    enum { IDD = IDD_OBJECT_LIBRARY };

    CObjectLibraryDlg();
    ~CObjectLibraryDlg() override;

    using CDialog::Create;
    BOOL Create(CWnd* pParentWnd);

    // The canvas view that receives the library's items (not owned; null for none).
    void SetView(CView* pView) { m_pView = pView; }
    CView* GetView() const { return m_pView; }

    // "Objects\<sub-folder>": the folder every library command works in.
    static CString GetObjectsFolder() { return s_objectsFolder; }
    static void SetObjectsFolder(const CString& folder) { s_objectsFolder = folder; }

    void SetFolder(const CString& subFolder);
    const CString& GetFolder() const { return m_subFolder; }
    // Lists the folder's items again: one list row per full row of cells
    // and one more.
    void Refresh();
    // Refresh, select the last row, no cell selected until clicked.
    void RefreshAndSelectLast();
    CString GetSelectedPath() const;
    CStyleList& GetList() { return m_list; }
    // The browse button's folder picker: the chosen folder is kept and the
    // list refreshed (the library folder itself stays).
    BOOL BrowseFolder();
    // Starts dragging the selected item's path out; false when there is none.
    BOOL BeginItemDrag(CPoint pressPoint);
    // Shortcuts go to the canvas view; a press starts dragging the item
    // selected before it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The data source of the last drag (the drag's text block).
    COleDataSource m_dataSource;

protected:
    // Runs the system's modal drag loop; tests record the source instead.
    virtual DROPEFFECT StartItemDrag(COleDataSource& source, const CRect& startRect);

    BOOL OnInitDialog() override;
    // A pane body stays up: Enter and Esc do not end it.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnListDoubleClick();
    afx_msg void OnBrowse();
    afx_msg void OnBack();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);

    // Objects dropped on the page are added to the library; a text (an
    // item dragged out of it) dropped on the bin area deletes the item.
    class CSWDropTarget : public COleDropTarget
    {
    public:
        explicit CSWDropTarget(CObjectLibraryDlg& owner) : m_owner(owner) {}
        DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        void OnDragLeave(CWnd* pWnd) override;
        BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

    private:
        CObjectLibraryDlg& m_owner;
        BOOL m_active = FALSE;
    };

    CStyleList m_list;
    CString m_subFolder = L"Arrows";
    CString m_browseFolder;
    CSWDropTarget m_dropTarget{*this};
    BOOL m_dropRegistered = FALSE;
    CView* m_pView = nullptr;
    HCURSOR m_dragCursor = nullptr;

    static inline CString s_objectsFolder = L"Objects\\Arrows";

    DECLARE_MESSAGE_MAP()
};
