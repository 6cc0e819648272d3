#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPCustomizeCategories.h"
#include "toolkit/foundation/CXTPPropertyPage.h"

class CMenu;
class CXTPCommandBars;
class CXTPControls;
class CXTPCustomizeSheet;

// A customize page that offers commands by category (the "Commands" and
// "Keyboard" pages): the categories it owns and their filling from menus.
// The program fills them before the sheet runs. Index -1 appends.
class CXTPCustomizeCategoryPage : public CXTPPropertyPage
{
    DECLARE_DYNAMIC(CXTPCustomizeCategoryPage)
public:
    // One category per top-level popup of the menu; FALSE when the menu
    // cannot be loaded.
    BOOL InsertCategories(UINT nIDResource, BOOL bListSubItems = FALSE);
    // The sub-menu's items (not separators) appended to the category; with
    // bListSubItems a popup's own controls follow it as copies.
    BOOL AddCategoryCommands(LPCTSTR lpszCategory, CMenu* pSubMenu, BOOL bListSubItems = FALSE);
    // The named category's controls, made at nIndex when there is none.
    CXTPControls* GetCategoryControls(LPCTSTR lpszCategory, int nIndex = -1);
    DAV_COMMANDBARS_CATEGORYINFO* FindCategory(LPCTSTR lpszCategory) const { return m_categories.Find(lpszCategory); }
    DAV_COMMANDBARS_CATEGORYINFO* GetCategory(int nIndex) const { return m_categories.GetAt(nIndex); }
    int GetCategoryCount() const { return m_categories.GetCount(); }

    CXTPCustomizeSheet* m_pSheet;

protected:
    // bPrefixPopupCaption: copies of a popup's controls are captioned
    // "<popup> | <command>".
    CXTPCustomizeCategoryPage(UINT nIDTemplate, CXTPCustomizeSheet* pSheet, BOOL bPrefixPopupCaption);

    CXTPCommandBars* GetCommandBars() const;

    CXTPCustomizeCategories m_categories;

private:
    BOOL m_bPrefixPopupCaption;
};
