/*
 * Keeps a record with pin, icon id and caption beside each name of the base class's recent-file
 * list. Names and records are parallel arrays, so Add and Remove shift both in step, and index i
 * must mean the same file in each. ReadList and WriteList let the base class handle the names,
 * then load or save the pins as integer profile entries in the same section.
 */
#include "toolkit/foundation/CXTPRecentFileList.h"

#include "platform/classlib/CWinApp.h"

CXTPRecentFileList::CXTPRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                       int nMaxDispLen)
    : CRecentFileList(nStart, lpszSection, lpszEntryFormat, nSize, nMaxDispLen),
      m_arrItems(static_cast<size_t>(m_nSize))
{
    // IsPinable compares with this exact text, so the two literals must stay equal.
    m_strOriginal = L"PinableRecentFileList";
}

CXTPRecentFileListItem* CXTPRecentFileList::GetItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arrItems.size()))
        return nullptr;
    return &m_arrItems[static_cast<size_t>(nIndex)];
}

void CXTPRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr || *lpszPathName == 0)
        return;
    WCHAR szPath[MAX_PATH];
    const DWORD nPath = ::GetFullPathNameW(lpszPathName, MAX_PATH, szPath, nullptr);
    // Names are compared as full paths, so a relative and an absolute spelling of one file match.
    // The given text is kept when the call fails (0) or the path does not fit (MAX_PATH or more).
    const CString strPath = nPath > 0 && nPath < MAX_PATH ? CString(szPath) : CString(lpszPathName);

    // The slot that is given up: the file's own, else the first empty one,
    // else the last unpinned one (the last one when all are pinned).
    int nFrom = -1;
    for (int i = 0; i < m_nSize && nFrom < 0; i++) {
        if (m_arrNames[i].CompareNoCase(strPath) == 0)
            nFrom = i;
    }
    for (int i = 0; i < m_nSize && nFrom < 0; i++) {
        if (m_arrNames[i].IsEmpty())
            nFrom = i;
    }
    for (int i = m_nSize - 1; i >= 0 && nFrom < 0; i--) {
        if (!m_arrItems[static_cast<size_t>(i)].m_bPinned)
            nFrom = i;
    }
    if (nFrom < 0)
        nFrom = m_nSize - 1;

    // A file already listed takes its record along to the front; a new one starts with a blank
    // record instead of inheriting the pin of the file it replaces.
    const BOOL bKnown = m_arrNames[nFrom].CompareNoCase(strPath) == 0;
    const CXTPRecentFileListItem record = bKnown ? m_arrItems[static_cast<size_t>(nFrom)] : CXTPRecentFileListItem();
    // Only slots up to nFrom shift. In a full list of three with just slot 2 pinned, a new file
    // takes nFrom = 1: slot 0 moves to 1 and slot 2 stays.
    for (int i = nFrom; i > 0; i--) {
        m_arrNames[i] = m_arrNames[i - 1];
        m_arrItems[static_cast<size_t>(i)] = m_arrItems[static_cast<size_t>(i - 1)];
    }
    m_arrNames[0] = strPath;
    m_arrItems[0] = record;
}

void CXTPRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    CRecentFileList::Remove(nIndex);
    for (int i = nIndex; i < m_nSize - 1; i++)
        m_arrItems[static_cast<size_t>(i)] = m_arrItems[static_cast<size_t>(i + 1)];
    m_arrItems[static_cast<size_t>(m_nSize - 1)] = CXTPRecentFileListItem();
}

CString CXTPRecentFileList::PinnedEntry(int nIndex) const
{
    CString strEntry;
    // Entry numbers start at 1: with the format "File%d", index 0 gives "File1Pinned".
    strEntry.Format(m_strEntryFormat, nIndex + 1);
    return strEntry + L"Pinned";
}

void CXTPRecentFileList::ReadList()
{
    CRecentFileList::ReadList();
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (int i = 0; i < m_nSize; i++) {
        m_arrItems[static_cast<size_t>(i)].m_bPinned =
            !m_arrNames[i].IsEmpty() && pApp->GetProfileInt(m_strSectionName, PinnedEntry(i), 0) != 0;
    }
}

void CXTPRecentFileList::WriteList()
{
    // The class library's list writes its section afresh, names only.
    CRecentFileList::WriteList();
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // Unpinned files get no entry, since ReadList takes a missing one as 0.
    for (int i = 0; i < m_nSize && !m_arrNames[i].IsEmpty(); i++) {
        if (m_arrItems[static_cast<size_t>(i)].m_bPinned)
            pApp->WriteProfileInt(m_strSectionName, PinnedEntry(i), 1);
    }
}
