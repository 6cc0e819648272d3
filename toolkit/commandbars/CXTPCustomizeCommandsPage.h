#pragma once
#include <windows.h>

#include "platform/classlib/CListBox.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPCustomizeCategoryPage.h"
#include "toolkit/commandbars/CXTPCustomizeCommandsListBox.h"

class CXTPCustomizeSheet;

// The "Commands" page of the customize dialog: command categories on the
// left, the commands of the selected one on the right, drawn as menu
// items; a command dragged from the list onto a bar adds a copy of it
// there.
class CXTPCustomizeCommandsPage : public CXTPCustomizeCategoryPage
{
    DECLARE_DYNAMIC(CXTPCustomizeCommandsPage)
public:
    enum { IDD = XTP_IDD_PAGE_COMMANDS };

    explicit CXTPCustomizeCommandsPage(CXTPCustomizeSheet* pSheet);

    // A category of copies of every command of the categories so far.
    void InsertAllCommandsCategory(UINT nIDString, int nIndex = -1, BOOL bSort = TRUE);
    // A category with one popup control per top-level item of the menu.
    BOOL InsertBuiltInMenus(UINT nIDResource, UINT nIDString, int nIndex = -1);
    // A category with one empty popup captioned by the string.
    void InsertNewMenuCategory(UINT nIDString, int nIndex = -1);

    CXTPCustomizeCommandsListBox m_lstCommands;
    CListBox m_lstCategories;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillCommands();

    afx_msg void OnCategoriesSelectionChanged();
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
