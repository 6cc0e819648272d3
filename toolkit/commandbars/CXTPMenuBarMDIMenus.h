#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenuInfo.h"

class CXTPMenuBar;

// The menu bar's table of document-template menus: template resource id ->
// entry (one reference each).
class CXTPMenuBarMDIMenus : public CXTPCmdTarget
{
public:
    explicit CXTPMenuBarMDIMenus(CXTPMenuBar* pMenuBar);
    ~CXTPMenuBarMDIMenus() override;

    CXTPMenuBarMDIMenuInfo* LookupMenu(UINT nIDResource) const;
    // The caller's reference passes to the table.
    void SetMenuInfo(UINT nIDResource, CXTPMenuBarMDIMenuInfo* pInfo);
    void RemoveMenu(UINT nIDResource);
    void RemoveAllMenus();
    int GetCount() const { return static_cast<int>(m_mapMenus.GetCount()); }
    POSITION GetStartPosition() const { return m_mapMenus.GetStartPosition(); }
    void GetNextMenu(POSITION& pos, UINT& nIDResource, CXTPMenuBarMDIMenuInfo*& pInfo) const;

private:
    CMap<UINT, UINT, CXTPMenuBarMDIMenuInfo*, CXTPMenuBarMDIMenuInfo*> m_mapMenus;
    CXTPMenuBar* m_pMenuBar;
};
