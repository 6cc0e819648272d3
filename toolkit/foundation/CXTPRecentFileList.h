#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CRecentFileList.h"
#include "toolkit/foundation/CXTPRecentFileListItem.h"

// The toolkit's pinnable recent-file list: the class library's list that
// marks itself with the menu text "PinableRecentFileList" and keeps an
// entry record per file. So far the records the menu controls read; pin
// handling and saving of the records come with the ribbon's backstage.
class CXTPRecentFileList : public CRecentFileList
{
public:
    CXTPRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);

    // Pinning on and the marker in place.
    BOOL IsPinable() const { return m_bPinEnabled && m_strOriginal == L"PinableRecentFileList"; }
    void EnablePinning(BOOL bEnable) { m_bPinEnabled = bEnable; }
    // The record of entry nIndex; null outside the list.
    CXTPRecentFileListItem* GetItem(int nIndex);

private:
    BOOL m_bPinEnabled = TRUE;
    std::vector<CXTPRecentFileListItem> m_arrItems;
};
