#pragma once
#include <windows.h>

#include "commands/CObjectLibraryDlg.h"
#include "commands/CStyleDropTarget.h"
#include "commands/CStyleList.h"
#include "controls/CNewTabBar.h"
#include "platform/classlib/CDialog.h"
#include "resources/Resource.h"

class CView;

// The Quick Palette (dialog 167): a tab bar over the style thumbnails of
// the current tab's folder, or, for the last three tabs, over the object
// library page. Clicking a style hands it to the canvas view, which applies
// it to the selection or keeps it for new objects. The template's own tab
// control stays hidden.
class CStyleDlg : public CDialog
{
public:
    enum { IDD = IDD_STYLE_LIBRARY };
    enum {
        kTabColor = 0,
        kTabTransp = 1,
        kTabBevel = 2,
        kTabEffect = 3,
        kTabStyle = 4,
        kTabLights = 5,
        kTabPaintStyle = 6,
        kTabArrows = 7,
        kTabObjects = 8,
        kTabAnimations = 9
    };
    enum { kMinWidth = 178, kMinHeight = 99 };

    CStyleDlg();
    ~CStyleDlg() override;

    using CDialog::Create;
    BOOL Create(CWnd* pParentWnd);
    // The palette whose window exists (there is one per run); null for none.
    static CStyleDlg* GetInstance() { return s_instance; }
    // The canvas view the palette applies styles to (not owned; null for none).
    void SetTargetView(CView* pView) { m_pTargetView = pView; }
    CView* GetTargetView() const { return m_pTargetView; }
    // The object library page shown in place of the style list.
    CObjectLibraryDlg& GetObjectLibrary() { return m_objectLibrary; }
    CStyleList& GetList() { return m_list; }
    CNewTabBar& GetTabBar() { return m_tabBar; }

    int GetCurrentTab() const { return m_currentTab; }
    // Selects the tab of that id and shows what it lists.
    void SelectTab(int tabId);
    // The folder a tab lists: "Styles\<sub-folder>" for the style tabs,
    // "NPR\Presets" for the paint-style presets.
    static CString GetTabFolder(int tabId);
    CString GetFolderPath() const { return GetTabFolder(m_currentTab); }
    // Lists the current tab's items again.
    void Refresh();
    // Refresh, select the last row, no cell selected until clicked.
    void RefreshAndSelectLast();
    CString GetSelectedPath() const;
    // Shortcuts go to the canvas view.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    // A pane body stays up: Enter and Esc do not end it.
    void OnOK() override {}
    void OnCancel() override {}

    // Shows the style list or the object page for the tab the bar shows.
    void OnTabChanged();
    void LayOut(int cx, int cy);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnDestroy();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTabControlChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListSelChange();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);

    CObjectLibraryDlg m_objectLibrary;
    CNewTabBar m_tabBar;
    CStyleList m_list;
    CStyleDropTarget m_dropTarget;
    BOOL m_dropRegistered = FALSE;
    CView* m_pTargetView = nullptr;
    int m_currentTab = 0;

    static inline CStyleDlg* s_instance = nullptr;

    DECLARE_MESSAGE_MAP()
};
