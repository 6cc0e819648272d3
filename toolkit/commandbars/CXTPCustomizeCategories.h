#pragma once
#include <windows.h>

#include <functional>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CString.h"
#include "toolkit/commandbars/DAV_COMMANDBARS_CATEGORYINFO.h"

class CMenu;
class CXTPCommandBars;
class CXTPControls;

// The ordered command categories of a customize page, owned: deleting the
// list releases every category's controls. Names match exactly (case
// counts). Index -1 appends.
class CXTPCustomizeCategories
{
public:
    CXTPCustomizeCategories() = default;
    ~CXTPCustomizeCategories();
    CXTPCustomizeCategories(const CXTPCustomizeCategories&) = delete;
    CXTPCustomizeCategories& operator=(const CXTPCustomizeCategories&) = delete;

    int GetCount() const { return static_cast<int>(m_arrCategories.GetSize()); }
    DAV_COMMANDBARS_CATEGORYINFO* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_arrCategories[nIndex] : nullptr;
    }
    DAV_COMMANDBARS_CATEGORYINFO* Find(LPCTSTR lpszCategory) const;
    // Takes over pCategory.
    void Insert(DAV_COMMANDBARS_CATEGORYINFO* pCategory, int nIndex);
    // The controls of the named category, made at nIndex when there is none.
    CXTPControls* GetControls(LPCTSTR lpszCategory, int nIndex, CXTPCommandBars* pCommandBars);

    // Calls addCommands for every top-level item of menu nMenuId that has a
    // sub-menu and a caption: the caption without "&", cut at a tab past its
    // first character. FALSE when the menu cannot be loaded.
    static BOOL ForEachMenuCategory(UINT nMenuId, const std::function<void(const CString&, CMenu*)>& addCommands);
    // Adds a control for every command of pSubMenu (separators skipped); with
    // bListSubItems also copies of the controls of its popups, their captions
    // led by "<popup> | " when bPrefixPopupCaption.
    static void AddMenuCommands(CXTPControls* pControls, CMenu* pSubMenu, BOOL bListSubItems, BOOL bPrefixPopupCaption);

private:
    CArray<DAV_COMMANDBARS_CATEGORYINFO*, DAV_COMMANDBARS_CATEGORYINFO*> m_arrCategories;
};
