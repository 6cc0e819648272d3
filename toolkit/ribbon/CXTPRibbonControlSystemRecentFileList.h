#pragma once
#include <windows.h>

#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarListCaption.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarListItem.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarPinableListItem.h"

class CRecentFileList;
class CXTPRecentFileList;

// The caption row of the system menu's recent files, after which each
// layout of the menu generates one temporary item per file of the
// application's recent-file list (ids from 57616, the full path as
// parameter and tooltip). The toolkit's pinnable list gives items with pins.
class CXTPRibbonControlSystemRecentFileList : public CXTPRibbonControlSystemPopupBarListCaption
{
    DECLARE_SERIAL(CXTPRibbonControlSystemRecentFileList)
public:
    // A file item: number column, no pin.
    class CControlFileItem : public CXTPRibbonControlSystemPopupBarListItem
    {
    public:
        CControlFileItem() { m_bNumberPrefix = TRUE; }
    };

    // A file item with a pin that writes itself into the list's entry record.
    class CControlPinableFileItem : public CXTPRibbonControlSystemPopupBarPinableListItem
    {
    public:
        CControlPinableFileItem(CXTPRecentFileList* pRecentFileList, int nEntry);
        void SetChecked(int nChecked) override;
        int GetEntry() const { return m_nEntry; }

    private:
        CXTPRecentFileList* m_pRecentFileList;
        int m_nEntry;
    };

    // "&" doubled; files 1 to 9 get "&N " in front, later ones nothing.
    static CString ConstructCaption(const CString& strName, int nNumber);

    // The application's list, or null.
    virtual CRecentFileList* GetRecentFileList();
    virtual int GetFirstMruID() const { return 57616; }

    void OnCalcDynamicSize(DWORD dwMode) override;
    // Only menus take the list.
    BOOL IsCustomizeDropAllowed(CXTPCommandBar* pBar) const override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
};
