#pragma once
#include <windows.h>
#include "platform/classlib/CString.h"

class CCmdUI;

// The most recently used files, newest first, kept in the profile section
// lpszSection as entries lpszEntryFormat (with the 1-based number) and shown
// in the File menu under the commands ID_FILE_MRU_FILE1 onward.
class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen = 30);
    virtual ~CRecentFileList();
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[nIndex]; }

    // Puts a path at the top (moving it up when it is already in the list).
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The text of a menu entry: the path shortened to the display length,
    // relative to lpszCurDir when it lies there.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the menu item of pCmdUI by one item per file ("&1 name"), or
    // disables it when the list is empty.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    int m_nSize;
    CString* m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal; // the menu text shown while the list is empty
};
