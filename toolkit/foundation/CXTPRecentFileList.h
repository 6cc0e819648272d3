#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CRecentFileList.h"
#include "toolkit/foundation/CXTPRecentFileListItem.h"

// The toolkit's pinnable recent-file list: the class library's list that
// marks itself with the menu text "PinableRecentFileList" and keeps an
// entry record per file. Records move with their files; a pinned file is
// never pushed out by a new one while an unpinned one can go instead. The
// pins are saved beside the names ("<entry>Pinned").
class CXTPRecentFileList : public CRecentFileList
{
public:
    CXTPRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);

    // Pinning on and the marker in place.
    BOOL IsPinable() const { return m_bPinEnabled && m_strOriginal == L"PinableRecentFileList"; }
    void EnablePinning(BOOL bEnable) { m_bPinEnabled = bEnable; }
    // The record of entry nIndex; null outside the list.
    CXTPRecentFileListItem* GetItem(int nIndex);

    void Add(LPCTSTR lpszPathName) override;
    void Remove(int nIndex) override;
    void ReadList() override;
    void WriteList() override;

private:
    // The profile entry of the pin of entry nIndex.
    CString PinnedEntry(int nIndex) const;

    BOOL m_bPinEnabled = TRUE;
    std::vector<CXTPRecentFileListItem> m_arrItems;
};
