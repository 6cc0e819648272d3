#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

class CRecentFileList;

// The recent-file placeholder of a menu: each layout replaces it by one
// numbered item per file of the application's recent-file list (ids from
// 57616, the full path as parameter); an empty list leaves it shown and
// disabled.
class CXTPControlRecentFileList : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlRecentFileList)
public:
    // The application's list, or null.
    virtual CRecentFileList* GetRecentFileList();
    virtual int GetFirstMruID() const { return 57616; }

    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsCustomizeDropAllowed(CXTPCommandBar* pBar) const override;
};
