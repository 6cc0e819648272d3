/*
 * Runs the system's open or save dialog from one OPENFILENAMEW, m_ofn, whose pointers lead into
 * this object's own strings and buffers. The setters fill it before DoModal; the system then
 * writes the chosen names into lpstrFile, where the path getters and the multiple-file walk read
 * them. While the dialog is up, AfxFileDialogHook finds the object through lCustData, attaches the
 * hook window to it and turns notifications into virtual calls. The attached window also tells
 * GetPathName to ask the live dialog instead of the buffer.
 */
#include "platform/classlib/CFileDialog.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD /*dwSize*/, BOOL /*bVistaStyle*/)
    : CCommonDialog(pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog)
{
    // lpstrFile is read as the initial name, so it must start out as a valid, empty string.
    m_szFileName[0] = L'\0';
    m_szFileTitle[0] = L'\0';
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = static_cast<DWORD>(sizeof(m_szFileName) / sizeof(WCHAR));
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = static_cast<DWORD>(sizeof(m_szFileTitle) / sizeof(WCHAR));
    // Once a hook is in place, an Explorer-style dialog needs OFN_ENABLESIZING to stay resizable.
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    if (lpszDefExt != nullptr)
        SetDefExt(lpszDefExt);
    if (lpszFileName != nullptr)
        SetInitialFileName(lpszFileName);
    if (lpszFilter != nullptr)
        SetFilter(lpszFilter);
}

void CFileDialog::SetFilter(LPCTSTR lpszFilter)
{
    m_strFilter = lpszFilter != nullptr ? lpszFilter : L"";
    if (m_strFilter.IsEmpty()) {
        m_ofn.lpstrFilter = nullptr;
        return;
    }
    // The system wants each part ended by a null and the list by two.
    if (m_strFilter[m_strFilter.GetLength() - 1] != L'|')
        m_strFilter += L'|';
    m_strFilter += L'|';
    LPWSTR p = m_strFilter.GetBuffer();
    // Taken before the separators become nulls: ReleaseBuffer needs the full length, since a
    // search for the first null would cut the list after its first part. "Text|*.txt" ends up as
    // "Text\0*.txt\0\0".
    int nLen = m_strFilter.GetLength();
    for (int i = 0; i < nLen; i++) {
        if (p[i] == L'|')
            p[i] = L'\0';
    }
    m_strFilter.ReleaseBuffer(nLen);
    m_ofn.lpstrFilter = m_strFilter;
}

void CFileDialog::SetDefExt(LPCTSTR lpszDefExt)
{
    m_strDefExt = lpszDefExt != nullptr ? lpszDefExt : L"";
    // The system wants it without the dot.
    if (!m_strDefExt.IsEmpty() && m_strDefExt[0] == L'.')
        m_strDefExt = m_strDefExt.Mid(1);
    // This points into m_strDefExt, so the string must not change without the pointer being set
    // again.
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strDefExt);
}

void CFileDialog::SetInitialFileName(LPCTSTR lpszFileName)
{
    // m_ofn is public, so a caller may have put in another buffer. The copy goes to whichever is
    // set and is cut to nMaxFile - 1 characters and a null.
    if (m_ofn.lpstrFile == nullptr || m_ofn.nMaxFile == 0)
        return;
    ::lstrcpynW(m_ofn.lpstrFile, lpszFileName != nullptr ? lpszFileName : L"", static_cast<int>(m_ofn.nMaxFile));
}

INT_PTR CFileDialog::DoModal()
{
    // A redirected dialog ends here with the result that Redirected supplied; the system dialog is
    // not shown.
    if (INT_PTR nResult = IDCANCEL; Redirected(nResult))
        return nResult;
    m_ofn.hwndOwner = GetOwnerHwnd();
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    m_ofn.Flags |= OFN_ENABLEHOOK;
    m_ofn.lpfnHook = AfxFileDialogHook;
    if (m_ofn.hInstance == nullptr && (m_ofn.Flags & OFN_ENABLETEMPLATE))
        m_ofn.hInstance = ::GetModuleHandleW(nullptr);
    // The names start afresh when several may be chosen.
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.lpstrFile != nullptr && m_ofn.nMaxFile > 1)
        m_ofn.lpstrFile[::lstrlenW(m_ofn.lpstrFile) + 1] = L'\0';
    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // The dialog has closed. Detaching makes GetPathName read the buffer again and lets the hook
    // attach a new window at the next DoModal.
    if (m_hWnd != nullptr)
        Detach();
    return bResult ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    if (m_hWnd != nullptr && (m_ofn.Flags & OFN_EXPLORER)) {
        // While open, the dialog knows the current choice.
        WCHAR szPath[MAX_PATH * 2];
        // The hook window is a child of the real dialog, so the question goes to its parent.
        LRESULT n =
            ::SendMessageW(::GetParent(m_hWnd), CDM_GETFILEPATH, MAX_PATH * 2, reinterpret_cast<LPARAM>(szPath));
        if (n > 0)
            return CString(szPath);
    }
    return CString(m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : L"");
}

CString CFileDialog::GetFileName() const
{
    CString strPath = GetPathName();
    // Without a backslash ReverseFind gives -1, and Mid(0) is the whole string.
    return strPath.Mid(strPath.ReverseFind(L'\\') + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind(L'.');
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind(L'.');
    // A leading dot counts as part of the name: ".profile" stays whole, while "a.tar.gz" becomes
    // "a.tar".
    return nDot > 0 ? strName.Left(nDot) : strName;
}

CString CFileDialog::GetFolderPath() const
{
    CString strPath = GetPathName();
    int nSlash = strPath.ReverseFind(L'\\');
    return nSlash >= 0 ? strPath.Left(nSlash) : CString();
}

POSITION CFileDialog::GetStartPosition() const
{
    if (m_ofn.lpstrFile == nullptr || m_ofn.lpstrFile[0] == L'\0')
        return nullptr;
    return reinterpret_cast<POSITION>(m_ofn.lpstrFile);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    // Several files come as "folder\0name\0name\0\0" (old style: spaces),
    // one file as its full path.
    const BOOL bExplorer = (m_ofn.Flags & OFN_EXPLORER) != 0;
    const WCHAR chDelimiter = bExplorer ? L'\0' : L' ';
    LPCWSTR lpsz = reinterpret_cast<LPCWSTR>(pos);
    // The first call starts at the folder. With "C:\docs\0a.txt\0b.txt\0\0" it steps on to a.txt,
    // returns C:\docs\a.txt and leaves pos at b.txt; the second call returns C:\docs\b.txt and a
    // null pos.
    if (lpsz == m_ofn.lpstrFile) {
        if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
            pos = nullptr;
            return CString(m_ofn.lpstrFile);
        }
        while (*lpsz != chDelimiter && *lpsz != L'\0')
            ++lpsz;
        ++lpsz;
        // A null straight after the first entry means one file was chosen, and that entry is its
        // full path.
        if (*lpsz == L'\0') {
            pos = nullptr;
            return CString(m_ofn.lpstrFile);
        }
    }
    CString strBasePath = m_ofn.lpstrFile;
    if (!bExplorer) {
        int nSpace = strBasePath.Find(L' ');
        if (nSpace >= 0)
            strBasePath = strBasePath.Left(nSpace);
    }
    LPCWSTR lpszFileName = lpsz;
    while (*lpsz != chDelimiter && *lpsz != L'\0')
        ++lpsz;
    CString strFileName(lpszFileName, static_cast<int>(lpsz - lpszFileName));
    if (*lpsz == L'\0' && !bExplorer) {
        pos = nullptr;
    } else {
        ++lpsz;
        pos = *lpsz == L'\0' ? nullptr : reinterpret_cast<POSITION>(const_cast<LPWSTR>(lpsz));
    }
    // A root folder such as "C:\" already ends in a backslash.
    if (!strBasePath.IsEmpty() && strBasePath[strBasePath.GetLength() - 1] == L'\\')
        return strBasePath + strFileName;
    return strBasePath + L"\\" + strFileName;
}

BOOL CFileDialog::OnFileNameOK()
{
    return FALSE;
}

void CFileDialog::OnInitDone() {}

void CFileDialog::OnFileNameChange() {}

void CFileDialog::OnFolderChange() {}

void CFileDialog::OnTypeChange() {}

UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The hook window is the dialog object's window for the time being:
        // custom templates put their controls there.
        const OPENFILENAMEW* pofn = reinterpret_cast<const OPENFILENAMEW*>(lParam);
        CFileDialog* pDlg = reinterpret_cast<CFileDialog*>(pofn->lCustData);
        if (pDlg != nullptr && pDlg->m_hWnd == nullptr)
            pDlg->Attach(hWnd);
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return 0;
    // Notifications that come before the attach in WM_INITDIALOG find no object and get the
    // default handling.
    CFileDialog* pDlg = static_cast<CFileDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (pDlg == nullptr)
        return 0;
    const OFNOTIFYW* pNotify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    switch (pNotify->hdr.code) {
    case CDN_INITDONE:
        pDlg->OnInitDone();
        break;
    case CDN_SELCHANGE:
        pDlg->OnFileNameChange();
        break;
    case CDN_FOLDERCHANGE:
        pDlg->OnFolderChange();
        break;
    case CDN_TYPECHANGE:
        pDlg->OnTypeChange();
        break;
    case CDN_FILEOK:
        // To keep the dialog open after a refusal, both DWLP_MSGRESULT and the return value must
        // be nonzero.
        if (pDlg->OnFileNameOK()) {
            ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, 1);
            return 1;
        }
        break;
    default:
        break;
    }
    return 0;
}
