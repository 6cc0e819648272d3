/*
 * Keeps command groups in order and fills them from menu resources. GetControls finds a group by
 * name or makes it, and AddMenuCommands turns the items of one sub-menu into controls in the list
 * it is given. ForEachMenuCategory walks the top level of a menu and passes each caption and
 * sub-menu to a callback, which ties the two steps together. Each group holds a reference on its
 * control list and gives it up when the group is deleted.
 */
#include "toolkit/commandbars/CXTPCustomizeCategories.h"

#include "platform/classlib/CMenu.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceManager.h"

DAV_COMMANDBARS_CATEGORYINFO::DAV_COMMANDBARS_CATEGORYINFO(LPCTSTR lpszCategory, CXTPCommandBars* pCommandBars)
    : strCategory(lpszCategory), pControls(new CXTPControls)
{
    pControls->SetCommandBars(pCommandBars);
}

DAV_COMMANDBARS_CATEGORYINFO::~DAV_COMMANDBARS_CATEGORYINFO()
{
    pControls->InternalRelease();
}

CXTPCustomizeCategories::~CXTPCustomizeCategories()
{
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); i++)
        delete m_arrCategories[i];
}

DAV_COMMANDBARS_CATEGORYINFO* CXTPCustomizeCategories::Find(LPCTSTR lpszCategory) const
{
    // Insert does not look for equal names, so when two categories share one, the earlier in the
    // list is found.
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); i++) {
        if (m_arrCategories[i]->strCategory == lpszCategory)
            return m_arrCategories[i];
    }
    return nullptr;
}

void CXTPCustomizeCategories::Insert(DAV_COMMANDBARS_CATEGORYINFO* pCategory, int nIndex)
{
    // With three categories, 0 to 3 go through InsertAt, where 3 is the end; -1 or 4 appends.
    if (nIndex < 0 || nIndex > GetCount())
        m_arrCategories.Add(pCategory);
    else
        m_arrCategories.InsertAt(nIndex, pCategory);
}

CXTPControls* CXTPCustomizeCategories::GetControls(LPCTSTR lpszCategory, int nIndex, CXTPCommandBars* pCommandBars)
{
    // nIndex and pCommandBars count only when the category is new; an existing one keeps its place
    // and its command bars.
    DAV_COMMANDBARS_CATEGORYINFO* pCategory = Find(lpszCategory);
    if (pCategory == nullptr) {
        pCategory = new DAV_COMMANDBARS_CATEGORYINFO(lpszCategory, pCommandBars);
        Insert(pCategory, nIndex);
    }
    return pCategory->pControls;
}

BOOL CXTPCustomizeCategories::ForEachMenuCategory(UINT nMenuId,
                                                  const std::function<void(const CString&, CMenu*)>& addCommands)
{
    // The menu is destroyed when this function returns, so addCommands must not keep the sub-menu
    // pointer.
    CMenu menu;
    CXTPResourceManager* pResources = DAVGetResourceManager();
    if (!pResources->LoadMenu(&menu, nMenuId))
        return FALSE;
    const int nCount = menu.GetMenuItemCount();
    for (int i = 0; i < nCount; i++) {
        CMenu* pSubMenu = menu.GetSubMenu(i);
        if (pSubMenu == nullptr)
            continue;
        CString strCategory;
        if (pResources->GetMenuString(&menu, static_cast<UINT>(i), strCategory, MF_BYPOSITION) < 1)
            continue;
        // Menu texts are read up to 1024 characters.
        if (strCategory.GetLength() > 1024)
            strCategory = strCategory.Left(1024);
        CXTPDrawHelpers::StripMnemonics(strCategory);
        // "&Edit\tX" is "Edit\tX" by now, the tab is at 4, and "Edit" remains.
        const int nTab = strCategory.Find(L'\t');
        if (nTab > 0)
            strCategory = strCategory.Left(nTab);
        addCommands(strCategory, pSubMenu);
    }
    return TRUE;
}

void CXTPCustomizeCategories::AddMenuCommands(CXTPControls* pControls, CMenu* pSubMenu, BOOL bListSubItems,
                                              BOOL bPrefixPopupCaption)
{
    if (pControls == nullptr || pSubMenu == nullptr)
        return;
    const int nCount = pSubMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; i++) {
        // Separators have ID 0. A popup item reports -1 instead, so it passes this test and
        // becomes a control too.
        if (pSubMenu->GetMenuItemID(i) == 0)
            continue;
        CXTPControl* pControl = pControls->AddMenuItem(pSubMenu, i);
        if (!bListSubItems || pControl == nullptr || !pControl->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)))
            continue;
        CXTPCommandBar* pPopupBar = pControl->GetCommandBar();
        CXTPControls* pPopupControls = pPopupBar != nullptr ? pPopupBar->GetControls() : nullptr;
        // Goes one level down only: a popup found among these controls is cloned but not opened in
        // turn. A popup without a bar gives a null list and ends the loop at once.
        for (int j = 0; pPopupControls != nullptr && j < pPopupControls->GetCount(); j++) {
            CXTPControl* pClone = pControls->AddClone(pPopupControls->GetAt(j), -1, FALSE);
            // "Table" in the popup "Insert" becomes "Insert | Table".
            if (pClone != nullptr && bPrefixPopupCaption)
                pClone->SetCaption(pControl->GetCaption() + L" | " + pClone->GetCaption());
        }
    }
}
