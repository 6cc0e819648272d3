/*
 * Keeps a fixed number of recent paths, loads and saves them through the application's profile and
 * shows them in a menu. The m_nSize slots of m_arrNames run from newest to oldest. Add and Remove
 * shift entries so that used slots stay together at the front, which matters because UpdateMenu
 * and WriteList stop at the first empty slot.
 */
#include "platform/classlib/CRecentFileList.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CWinApp.h"

namespace {

// Gives Add one form to compare, so a file named relatively and absolutely counts as the same. A
// path that cannot be resolved or does not fit in the buffer is returned as it was given.
CString FullPath(LPCTSTR lpszPathName)
{
    WCHAR szPath[MAX_PATH];
    LPWSTR pFilePart = nullptr;
    DWORD n = ::GetFullPathNameW(lpszPathName, MAX_PATH, szPath, &pFilePart);
    if (n == 0 || n >= MAX_PATH)
        return CString(lpszPathName);
    return CString(szPath);
}

// "C:\...\name.ext" when the whole path is too long.
CString AbbreviatePath(const CString& strPath, int nMaxLen, BOOL bAtLeastName)
{
    // A limit of zero or less means no shortening.
    if (nMaxLen <= 0 || strPath.GetLength() <= nMaxLen)
        return strPath;
    CString strName = strPath.Mid(strPath.ReverseFind(L'\\') + 1);
    // A name that alone reaches the limit is returned in full, even if longer, or as an empty
    // string when bAtLeastName is FALSE.
    if (strName.GetLength() >= nMaxLen)
        return bAtLeastName ? strName : CString();
    int nRoot = strPath.Find(L'\\');
    CString strRoot = nRoot >= 0 ? strPath.Left(nRoot + 1) : CString();
    // With a limit of 30, "C:\Projects\Reports\Archive\summary.txt" (39 characters) becomes
    // "C:\...\summary.txt" (18). A 25-character name would make 32 with this prefix, so it is
    // returned alone.
    CString strShort = strRoot + L"...\\" + strName;
    if (strShort.GetLength() <= nMaxLen)
        return strShort;
    return strName;
}

} // namespace

// The size is raised to at least 1, so slot 0, which Add and UpdateMenu use unchecked, exists.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nSize(nSize > 0 ? nSize : 1), m_arrNames(new CString[static_cast<size_t>(nSize > 0 ? nSize : 1)]),
      m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen)
{}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr || *lpszPathName == 0)
        return;
    CString strPath = FullPath(lpszPathName);
    // Where it was, or the last slot when it is new; everything above moves
    // down by one.
    int iMRU;
    for (iMRU = 0; iMRU < m_nSize - 1; iMRU++) {
        if (m_arrNames[iMRU].CompareNoCase(strPath) == 0)
            break;
    }
    // With four slots, a new path ends the search at 3 and the oldest entry is overwritten; a path
    // found at 1 moves only slot 0 down.
    for (; iMRU > 0; iMRU--)
        m_arrNames[iMRU] = m_arrNames[iMRU - 1];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    // Later entries move up to close the gap, where the menu and the saved list would otherwise
    // end.
    for (int i = nIndex; i < m_nSize - 1; i++)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    CString strPath = m_arrNames[nIndex];
    // The backslash test keeps the match to whole folder names: with "C:\Work" as current folder,
    // "C:\Work\a.txt" becomes "a.txt" but "C:\Workshop\a.txt" stays whole.
    if (lpszCurDir != nullptr && nCurDir > 0 && strPath.GetLength() > nCurDir &&
        _wcsnicmp(strPath, lpszCurDir, static_cast<size_t>(nCurDir)) == 0 && strPath[nCurDir] == L'\\')
        strPath = strPath.Mid(nCurDir + 1);
    strName = AbbreviatePath(strPath, m_nMaxDisplayLength, bAtLeastName);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The placeholder text is read once, before its item is deleted below, so it can be put back
    // when the list becomes empty.
    if (m_strOriginal.IsEmpty() && pMenu != nullptr)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);

    if (m_arrNames[0].IsEmpty()) {
        // No files: the one placeholder item, disabled.
        if (pMenu != nullptr) {
            // Starts at 1 because the first item stays to carry the placeholder.
            for (int iMRU = 1; iMRU < m_nSize; iMRU++)
                pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(iMRU), MF_BYCOMMAND);
            pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
        }
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == nullptr)
        return;

    // Take out the items of the previous update, then put one in per file.
    for (int iMRU = 0; iMRU < m_nSize; iMRU++)
        pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(iMRU), MF_BYCOMMAND);

    WCHAR szCurDir[MAX_PATH];
    DWORD nCurDir = ::GetCurrentDirectoryW(MAX_PATH, szCurDir);
    // The buffer holds no usable path in this case; length 0 makes GetDisplayName skip the
    // comparison.
    if (nCurDir >= MAX_PATH)
        nCurDir = 0;
    int iMRU;
    for (iMRU = 0; iMRU < m_nSize; iMRU++) {
        CString strName;
        if (!GetDisplayName(strName, iMRU, szCurDir, static_cast<int>(nCurDir)))
            break;
        // A single & would be taken as a mnemonic mark, so "R&D.txt" is passed as "R&&D.txt".
        strName.Replace(L"&", L"&&");
        CString strText;
        int nNumber = iMRU + 1 + static_cast<int>(m_nStart);
        // With m_nStart 0, the first nine items get the digits 1 to 9 as mnemonics, the tenth gets
        // 0, and later ones have none.
        if (nNumber < 10)
            strText.Format(L"&%d %s", nNumber, static_cast<LPCTSTR>(strName));
        else if (nNumber == 10)
            strText.Format(L"1&0 %s", static_cast<LPCTSTR>(strName));
        else
            strText.Format(L"%d %s", nNumber, static_cast<LPCTSTR>(strName));
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID + static_cast<UINT>(iMRU),
                          strText);
    }
    // The caller's loop goes on after the inserted items.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        // A missing entry reads as an empty string and so leaves its slot unused.
        m_arrNames[iMRU] = pApp->GetProfileString(m_strSectionName, strEntry, L"");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // The section is written afresh so that no stale entries stay behind.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        if (m_arrNames[iMRU].IsEmpty())
            break;
        CString strEntry;
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        pApp->WriteProfileString(m_strSectionName, strEntry, m_arrNames[iMRU]);
    }
}
