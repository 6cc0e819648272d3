#pragma once
#include <windows.h>

#include "platform/classlib/CListBox.h"
#include "toolkit/commandbars/CXTPCustomizeCategories.h"
#include "toolkit/commandbars/CXTPCustomizeCommandsListBox.h"
#include "toolkit/foundation/CXTPPropertyPage.h"

class CMenu;
class CXTPCommandBars;
class CXTPControls;
class CXTPCustomizeSheet;

// The "Commands" page of the customize dialog: command categories on the
// left, the commands of the selected one on the right, drawn as menu
// items; a command dragged from the list onto a bar adds a copy of it
// there. The program fills the categories before the sheet runs, from its
// menus and strings. Index -1 appends.
class CXTPCustomizeCommandsPage : public CXTPPropertyPage
{
    DECLARE_DYNAMIC(CXTPCustomizeCommandsPage)
public:
    enum { IDD = 9119 };
    enum { kIdCategories = 100, kIdCommands = 101 };

    explicit CXTPCustomizeCommandsPage(CXTPCustomizeSheet* pSheet);

    // One category per top-level popup of the menu; FALSE when the menu
    // cannot be loaded.
    BOOL InsertCategories(UINT nIDResource, BOOL bListSubItems = FALSE);
    // The sub-menu's items (not separators) appended to the category; with
    // bListSubItems a popup's own controls follow it as copies.
    BOOL AddCategoryCommands(LPCTSTR lpszCategory, CMenu* pSubMenu, BOOL bListSubItems = FALSE);
    // A category of copies of every command of the categories so far.
    void InsertAllCommandsCategory(UINT nIDString, int nIndex = -1, BOOL bSort = TRUE);
    // A category with one popup control per top-level item of the menu.
    BOOL InsertBuiltInMenus(UINT nIDResource, UINT nIDString, int nIndex = -1);
    // A category with one empty popup captioned by the string.
    void InsertNewMenuCategory(UINT nIDString, int nIndex = -1);
    // The named category's controls, made at nIndex when there is none.
    CXTPControls* GetCategoryControls(LPCTSTR lpszCategory, int nIndex = -1);
    DAV_COMMANDBARS_CATEGORYINFO* FindCategory(LPCTSTR lpszCategory) const { return m_categories.Find(lpszCategory); }
    DAV_COMMANDBARS_CATEGORYINFO* GetCategory(int nIndex) const { return m_categories.GetAt(nIndex); }
    int GetCategoryCount() const { return m_categories.GetCount(); }

    CXTPCustomizeCommandsListBox m_lstCommands;
    CListBox m_lstCategories;
    CXTPCustomizeSheet* m_pSheet;

protected:
    CXTPCommandBars* GetCommandBars() const;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillCommands();

    afx_msg void OnCategoriesSelectionChanged();
    afx_msg void OnDestroy();

    CXTPCustomizeCategories m_categories;

    DECLARE_MESSAGE_MAP()
};
