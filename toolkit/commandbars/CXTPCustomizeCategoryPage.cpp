/*
 * Connects a customize page to its category list: menus are split into categories, and each
 * sub-menu's items become controls in the category named by its caption. The command bars come
 * from the sheet and are null when there is no sheet.
 */
#include "toolkit/commandbars/CXTPCustomizeCategoryPage.h"

#include "toolkit/commandbars/CXTPCustomizeSheet.h"

IMPLEMENT_DYNAMIC(CXTPCustomizeCategoryPage, CXTPPropertyPage)

CXTPCustomizeCategoryPage::CXTPCustomizeCategoryPage(UINT nIDTemplate, CXTPCustomizeSheet* pSheet,
                                                     BOOL bPrefixPopupCaption)
    : CXTPPropertyPage(nIDTemplate), m_pSheet(pSheet), m_bPrefixPopupCaption(bPrefixPopupCaption)
{}

CXTPCommandBars* CXTPCustomizeCategoryPage::GetCommandBars() const
{
    return m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
}

CXTPControls* CXTPCustomizeCategoryPage::GetCategoryControls(LPCTSTR lpszCategory, int nIndex)
{
    return m_categories.GetControls(lpszCategory, nIndex, GetCommandBars());
}

BOOL CXTPCustomizeCategoryPage::InsertCategories(UINT nIDResource, BOOL bListSubItems)
{
    return CXTPCustomizeCategories::ForEachMenuCategory(nIDResource, [&](const CString& strCategory, CMenu* pSubMenu) {
        AddCategoryCommands(strCategory, pSubMenu, bListSubItems);
    });
}

BOOL CXTPCustomizeCategoryPage::AddCategoryCommands(LPCTSTR lpszCategory, CMenu* pSubMenu, BOOL bListSubItems)
{
    // The category is looked up by name first, so a second popup with the same caption adds to the
    // existing category instead of making another.
    CXTPCustomizeCategories::AddMenuCommands(GetCategoryControls(lpszCategory, -1), pSubMenu, bListSubItems,
                                             m_bPrefixPopupCaption);
    return TRUE;
}
