/*
 * Implements the application object: startup names, profile settings, recent files, document
 * access, shell registration, printer choice and prompts. The first object constructed becomes the
 * one AfxGetApp returns, until its destructor clears that pointer. SetCurrentHandles fills in the
 * names that are still null, and the profile methods, EnableShellOpen and RegisterShellFileTypes
 * build on those names and on the module handle. Settings go to an INI file until SetRegistryKey
 * sets a key, after which the same calls use the registry. Document calls are passed on to a
 * document manager, and the printing methods share one pair of device handles.
 */
#include "platform/classlib/CWinApp.h"
#include <cstdlib>
#include <cwchar>
#include <shellapi.h>
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/AfxOle.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CCommandLineInfo.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CDdeShellServer.h"
#include "platform/classlib/CDocManager.h"
#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CPrintDialog.h"
#include "platform/classlib/CProfileFile.h"
#include "platform/classlib/CRecentFileList.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

CWinApp* g_pApp = nullptr;

// Frees the old string and stores a separate copy of the new one, so a name member is either null
// or a block this object owns. A null value just clears the member, as the destructor does.
// lpszValue must not point into the old string, which is gone before the copy is made.
void ReplaceName(LPCTSTR& rMember, LPCTSTR lpszValue)
{
    free(const_cast<LPTSTR>(rMember));
    rMember = lpszValue != nullptr ? _wcsdup(lpszValue) : nullptr;
}

} // namespace

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    // The thread object comes first because it can have a main window of its own; the application
    // object stands in when AfxGetThread finds none.
    CWinThread* pThread = AfxGetThread();
    if (pThread == nullptr)
        pThread = g_pApp;
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName()
{
    return g_pApp != nullptr ? g_pApp->m_pszAppName : nullptr;
}

// The whole recent file range shares one handler, which receives the id and turns it into a list
// index. The update handler is bound to the first id alone.
BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    // A null name stays null here; SetCurrentHandles later fills it from the title resource or the
    // executable name.
    if (lpszAppName != nullptr)
        m_pszAppName = _wcsdup(lpszAppName);
    // One application object per process; a second one does not replace it.
    if (g_pApp == nullptr)
        g_pApp = this;
    AfxSetThread(this);
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    m_pDocManager = nullptr;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    delete m_pShellServer;
    m_pShellServer = nullptr;
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        ::GlobalFree(m_hDevNames);
    // Only the registered object gives up the global pointer. It also puts back the prompt caption
    // that SetCurrentHandles replaced, so that later prompts do not carry this application's
    // title.
    if (g_pApp == this) {
        g_pApp = nullptr;
        if (!m_strPreviousCaption.IsEmpty())
            AfxMessageBoxCaption() = m_strPreviousCaption;
    }
    if (AfxGetThread() == this)
        AfxSetThread(nullptr);
    ReplaceName(m_pszAppName, nullptr);
    ReplaceName(m_pszExeName, nullptr);
    ReplaceName(m_pszHelpFilePath, nullptr);
    ReplaceName(m_pszProfileName, nullptr);
    ReplaceName(m_pszRegistryKey, nullptr);
}

// Derives each name that is still null, so a name set earlier by the constructor or SetRegistryKey
// wins. For C:\Apps\Edit.exe without a title resource, the executable and application names become
// Edit, the help file C:\Apps\Edit.HLP and the profile Edit.INI. The executable name must be
// settled first, because the application name falls back on it and the profile name is built from
// it.
void CWinApp::SetCurrentHandles(HINSTANCE hInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    m_hInstance = hInstance;
    m_lpCmdLine = lpCmdLine;
    m_nCmdShow = nCmdShow;
    AfxSetInstanceHandle(hInstance);

    WCHAR szPath[MAX_PATH];
    DWORD nLen = ::GetModuleFileNameW(hInstance, szPath, MAX_PATH);
    // GetModuleFileNameW returns the full buffer size when the path does not fit; the terminator
    // then goes into the last cell. On failure it returns 0 and the path becomes empty.
    szPath[nLen < MAX_PATH ? nLen : MAX_PATH - 1] = L'\0';
    CString strPath(szPath);
    CString strName = strPath.Mid(strPath.ReverseFind(L'\\') + 1);
    int nDot = strName.ReverseFind(L'.');
    // A dot at position 0 belongs to the name itself, so only a later one starts an extension.
    if (nDot > 0)
        strName = strName.Left(nDot);
    if (m_pszExeName == nullptr)
        ReplaceName(m_pszExeName, strName);
    if (m_pszAppName == nullptr) {
        CString strTitle;
        if (AfxLoadString(AFX_IDS_APP_TITLE, strTitle) && !strTitle.IsEmpty())
            ReplaceName(m_pszAppName, strTitle);
        else
            ReplaceName(m_pszAppName, m_pszExeName);
    }
    if (m_pszHelpFilePath == nullptr) {
        CString strHelp = strPath;
        int nPathDot = strHelp.ReverseFind(L'.');
        // The last dot marks an extension only if it stands behind the last backslash. In
        // C:\App.1\Edit it belongs to the folder, so nothing is cut and .HLP is simply appended.
        if (nPathDot > strHelp.ReverseFind(L'\\'))
            strHelp = strHelp.Left(nPathDot);
        strHelp += L".HLP";
        ReplaceName(m_pszHelpFilePath, strHelp);
    }
    if (m_pszProfileName == nullptr) {
        CString strIni = CString(m_pszExeName) + L".INI";
        ReplaceName(m_pszProfileName, strIni);
    }
    // Every prompt carries the application's title.
    if (g_pApp == this && m_strPreviousCaption.IsEmpty()) {
        m_strPreviousCaption = AfxMessageBoxCaption();
        AfxMessageBoxCaption() = m_pszAppName;
    }
}

BOOL CWinApp::InitApplication()
{
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList != nullptr)
        SaveStdProfileSettings();
    AfxOleTerm();
    // The exit code is the wParam of the last message fetched, which after a normal run is
    // WM_QUIT.
    return static_cast<int>(m_msgCur.wParam);
}

int CWinApp::Run()
{
    if (m_pMainWnd == nullptr)
        AfxPostQuitMessage(0); // nothing to run for
    return CWinThread::Run();
}

// Spreads idle work over two passes. Pass 0 runs the thread's idle step and the document
// manager's, then returns TRUE to be called again. Pass 1 runs the thread's step for that count
// and returns FALSE, which ends idling until messages arrive again.
BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWinThread::OnIdle(lCount);
        if (m_pDocManager != nullptr)
            m_pDocManager->OnIdle();
    } else if (lCount == 1) {
        CWinThread::OnIdle(lCount);
    }
    return lCount < 1;
}

// Profile settings.

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // Setting the key is also the switch from INI file to registry, since the profile reads and
    // writes test m_pszRegistryKey for null. The application name must be known by now: a null one
    // clears the profile name, and GetAppRegistryKey then returns null.
    ReplaceName(m_pszRegistryKey, lpszRegistryKey);
    // With a registry key the profile name is the application's name.
    ReplaceName(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    AfxLoadString(nIDRegistryKey, strKey);
    SetRegistryKey(strKey);
}

// Opens the profile name's key below the registry key's under HKEY_CURRENT_USER\Software, creating
// these two levels when they are absent. The caller must close the result; null means that a name
// is not set or a step failed. The parent handles can be closed here because an open child key
// does not depend on them.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    HKEY hSoftKey = nullptr;
    HKEY hCompanyKey = nullptr;
    HKEY hAppKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_WRITE | KEY_READ, &hSoftKey) == ERROR_SUCCESS) {
        DWORD dw = 0;
        if (::RegCreateKeyExW(hSoftKey, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                              nullptr, &hCompanyKey, &dw) == ERROR_SUCCESS) {
            ::RegCreateKeyExW(hCompanyKey, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                              nullptr, &hAppKey, &dw);
        }
    }
    if (hSoftKey != nullptr)
        ::RegCloseKey(hSoftKey);
    if (hCompanyKey != nullptr)
        ::RegCloseKey(hCompanyKey);
    return hAppKey;
}

// Creates the section when it is missing, so reading from an unknown section leaves an empty key.
// The caller closes the result.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr)
        return nullptr;
    HKEY hSectionKey = nullptr;
    DWORD dw = 0;
    ::RegCreateKeyExW(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
                      &hSectionKey, &dw);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return static_cast<UINT>(nDefault);
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwCount = sizeof(DWORD);
    LONG lResult =
        ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &dwCount);
    ::RegCloseKey(hSecKey);
    // A value of another type or size counts as missing, so a string stored under the same name is
    // not taken for a number.
    if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
        return static_cast<UINT>(dwValue);
    return static_cast<UINT>(nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr) {
        // The longest text is -2147483648, 11 characters plus the terminator, so 16 are enough.
        WCHAR szT[16];
        swprintf(szT, 16, L"%d", nValue);
        CProfileFile::MakeUnicode(m_pszProfileName);
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, szT, m_pszProfileName);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    DWORD dwValue = static_cast<DWORD>(nValue);
    LONG lResult =
        ::RegSetValueExW(hSecKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (m_pszRegistryKey == nullptr) {
        // Holds up to 4095 characters and the terminator; GetPrivateProfileStringW cuts a longer
        // value to that.
        WCHAR szT[4096];
        ::GetPrivateProfileStringW(lpszSection, lpszEntry, lpszDefault != nullptr ? lpszDefault : L"", szT, 4096,
                                   m_pszProfileName);
        return CString(szT);
    }
    CString strValue;
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey != nullptr) {
        DWORD dwType = 0;
        DWORD dwCount = 0;
        // The first query passes no buffer and yields just the type and the size in bytes. The
        // text abc stored with its terminator takes 8 bytes, so nChars is 4 and the buffer is
        // asked for 5 characters.
        LONG lResult = ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
        if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
            int nChars = static_cast<int>(dwCount / sizeof(WCHAR));
            LPWSTR pBuf = strValue.GetBufferSetLength(nChars + 1);
            lResult =
                ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(pBuf), &dwCount);
            // A registry string may be stored without a terminator, so one is put behind the data.
            // ReleaseBuffer then finds the real length by looking for the first null.
            pBuf[nChars] = L'\0';
            strValue.ReleaseBuffer();
            ::RegCloseKey(hSecKey);
            if (lResult == ERROR_SUCCESS)
                return strValue;
            return CString(lpszDefault != nullptr ? lpszDefault : L"");
        }
        ::RegCloseKey(hSecKey);
    }
    return CString(lpszDefault != nullptr ? lpszDefault : L"");
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == nullptr) {
        CProfileFile::MakeUnicode(m_pszProfileName);
        return ::WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    }
    // A null entry deletes the whole section, as WritePrivateProfileStringW does in the INI case.
    // A section that does not exist counts as deleted.
    if (lpszEntry == nullptr) {
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == nullptr)
            return FALSE;
        LONG lResult = DelRegTree(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    LONG lResult;
    // A null value deletes the entry, again matching the INI call, and an entry that was not there
    // is no failure.
    if (lpszValue == nullptr) {
        lResult = ::RegDeleteValueW(hSecKey, lpszEntry);
        if (lResult == ERROR_FILE_NOT_FOUND)
            lResult = ERROR_SUCCESS;
    } else {
        lResult = ::RegSetValueExW(hSecKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                   static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(WCHAR)));
    }
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// On TRUE the caller owns *ppData and must release it with delete[]. On FALSE the pointer is null
// and *pBytes is 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    if (m_pszRegistryKey == nullptr) {
        // In an INI file the bytes are kept as letters 'A'..'P', one per nibble.
        CString str = GetProfileString(lpszSection, lpszEntry, nullptr);
        // An empty text covers a missing entry as well as one written with zero bytes; an odd
        // length cannot be split into letter pairs.
        if (str.IsEmpty() || str.GetLength() % 2 != 0)
            return FALSE;
        UINT nLen = static_cast<UINT>(str.GetLength() / 2);
        *ppData = new BYTE[nLen];
        // The first letter of a pair is the high nibble: 'C' and 'F' stand for 2 and 5, so they
        // give the byte 0x25.
        for (UINT i = 0; i < nLen; i++)
            (*ppData)[i] = static_cast<BYTE>(((str[static_cast<int>(2 * i)] - L'A') << 4) |
                                             (str[static_cast<int>(2 * i + 1)] - L'A'));
        *pBytes = nLen;
        return TRUE;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    LONG lResult = ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    // A registry value of zero bytes still gets a one-byte array, so success comes with a non-null
    // pointer even when *pBytes is 0.
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY) {
        *ppData = new BYTE[dwCount > 0 ? dwCount : 1];
        lResult = ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &dwType, *ppData, &dwCount);
        if (lResult == ERROR_SUCCESS) {
            *pBytes = dwCount;
        } else {
            delete[] * ppData;
            *ppData = nullptr;
        }
    } else {
        lResult = ERROR_INVALID_DATA;
    }
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == nullptr) {
        CString str;
        LPWSTR p = str.GetBufferSetLength(static_cast<int>(nBytes * 2));
        for (UINT i = 0; i < nBytes; i++) {
            // The byte 0x3A becomes 'D' for 3 and 'K' for 10. The text therefore has two
            // characters per byte and nothing that an INI file would treat specially.
            p[2 * i] = static_cast<WCHAR>(L'A' + (pData[i] >> 4));
            p[2 * i + 1] = static_cast<WCHAR>(L'A' + (pData[i] & 0x0F));
        }
        str.ReleaseBuffer(static_cast<int>(nBytes * 2));
        return WriteProfileString(lpszSection, lpszEntry, str);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    LONG lResult = ::RegSetValueExW(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// RegDeleteKeyW refuses a key that still has sub-keys, so the recursion empties the tree from the
// bottom up; a key's values go with it. The result is the first error met, and whatever was
// deleted before it stays deleted.
LONG CWinApp::DelRegTree(HKEY hParentKey, const CString& strKeyName)
{
    HKEY hKey = nullptr;
    LONG lResult = ::RegOpenKeyExW(hParentKey, strKeyName, 0, KEY_READ | KEY_WRITE, &hKey);
    if (lResult != ERROR_SUCCESS)
        return lResult;
    // Delete the sub-keys first; always the first one, the list shrinks.
    for (;;) {
        // Registry key names have at most 255 characters, so a name and its terminator fit.
        WCHAR szSubKey[256];
        DWORD dwLen = 256;
        if (::RegEnumKeyExW(hKey, 0, szSubKey, &dwLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        lResult = DelRegTree(hKey, CString(szSubKey));
        // Giving up here also keeps the loop finite: a sub-key that cannot be deleted would stay
        // at index 0 and be found again on the next round.
        if (lResult != ERROR_SUCCESS) {
            ::RegCloseKey(hKey);
            return lResult;
        }
    }
    ::RegCloseKey(hKey);
    return ::RegDeleteKeyW(hParentKey, strKeyName);
}

// Recent files.

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // The cap matches the range ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16 in the message map. With 0
    // no list is made, and one loaded earlier stays in place.
    if (nMaxMRU > 16)
        nMaxMRU = 16;
    if (nMaxMRU != 0) {
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(L"Settings", L"PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    // Zero is what LoadStdProfileSettings assumes for a missing entry, so it is not written.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(L"Settings", L"PreviewPages", static_cast<int>(m_nNumPreviewPages));
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

// FALSE tells the command routing that the id was not handled here: there is no list, the index
// lies outside it or the slot is empty. Once a path is found the result is TRUE even if the file
// fails to open, because the command has been dealt with.
BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // ID_FILE_MRU_FILE1 + 2 gives index 2. An id just below the first wraps around in the unsigned
    // subtraction and turns negative in the cast, which the next test catches.
    int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    CString strPath = (*m_pRecentFileList)[nIndex];
    // A file that does not open any more leaves the list.
    if (OpenDocumentFile(strPath) == nullptr)
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

// Documents.

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // Made on first use, so templates can be added before InitApplication has run; that method
    // keeps a manager it finds.
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    // There is no null test, so pos must come from GetFirstDocTemplatePosition. That returns null
    // when there is no manager, which ends a caller's loop before it gets here.
    return m_pDocManager->GetNextDocTemplate(pos);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (m_pDocManager == nullptr)
        return nullptr;
    return m_pDocManager->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::SaveAllModified()
{
    // Without a manager there is nothing to save, so the answer is TRUE and closing may go ahead.
    return m_pDocManager == nullptr || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocManager != nullptr ? m_pDocManager->GetOpenDocumentCount() : 0;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnCloseAllDocuments()
{
    // Saving comes first; if it reports FALSE, the closing step is left out.
    if (SaveAllModified())
        CloseAllDocuments(FALSE);
}

void CWinApp::OnAppExit()
{
    // Goes through WM_CLOSE so that the main window's own close handling decides, just as when the
    // user closes it.
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// Command line.

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // The command line after the program name; a dummy name keeps the split
    // from taking the first parameter as the program.
    CString strLine = L"x ";
    if (m_lpCmdLine != nullptr)
        strLine += m_lpCmdLine;
    int nArgs = 0;
    // For the line /p "C:\My Docs\a.txt" the split gives x, /p and the path without quotes.
    // ParseParam then gets p as a flag, followed by the path as a plain parameter marked as the
    // last. With no parameters the loop does not run.
    LPWSTR* argv = ::CommandLineToArgvW(strLine, &nArgs);
    if (argv == nullptr)
        return;
    for (int i = 1; i < nArgs; i++) {
        LPCWSTR pszParam = argv[i];
        BOOL bFlag = FALSE;
        BOOL bLast = i == nArgs - 1;
        if (pszParam[0] == L'-' || pszParam[0] == L'/') {
            bFlag = TRUE;
            ++pszParam;
        }
        rCmdInfo.ParseParam(pszParam, bFlag, bLast);
    }
    ::LocalFree(argv);
}

// TRUE means the program should go on to its message loop, FALSE that the job is done or has
// failed. Document templates must be added before this call, since shell registration walks
// through them and opening needs their manager.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // A program may route File New elsewhere.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr))
            OnFileNew();
        // OnFileNew returns nothing, so the presence of a main window is taken as the sign of
        // success.
        if (m_pMainWnd == nullptr)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        // Set before the document is opened, so that code reading m_nCmdShow while windows are
        // made finds SW_HIDE.
        m_nCmdShow = SW_HIDE;
        CDocument* pDoc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (pDoc != nullptr && m_pMainWnd != nullptr) {
            // SendMessage returns only after the print command has been handled. Code run by that
            // command can reach rCmdInfo through this member, and clearing it afterwards leaves no
            // pointer to the caller's object.
            m_pCmdInfo = &rCmdInfo;
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pCmdInfo = nullptr;
        }
        bResult = FALSE; // printed: nothing more to run
        break;
    }
    case CCommandLineInfo::AppRegister:
        RegisterShellFileTypes(TRUE);
        bResult = FALSE;
        break;
    case CCommandLineInfo::AppUnregister:
        UnregisterShellFileTypes();
        bResult = FALSE;
        break;
    // Nothing is opened at this point and the result stays TRUE; under DDE the file name arrives
    // later through OnDDECommand.
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
    default:
        break;
    }
    return bResult;
}

// Shell registration. The associations go to the user's own classes key, so
// that no administrator rights are needed.

void CWinApp::EnableShellOpen()
{
    // RegisterShellFileTypes reads this flag to choose the form of the open command, so this call
    // must come before it. SetCurrentHandles must have run as well, since no server is made
    // without an executable name.
    m_bShellOpen = TRUE;
    // The shell names the program by its executable, without the extension.
    if (m_pShellServer == nullptr && m_pszExeName != nullptr)
        m_pShellServer = new CDdeShellServer(m_pszExeName, L"System");
}

BOOL CWinApp::OnDDECommand(LPTSTR lpszCommand)
{
    CString strPath;
    // The text has the form that RegisterShellFileTypes stores under ddeexec, with the path in
    // place of %1, as in [open("C:\a.txt")]. FALSE means either that it is no open command or that
    // the document did not open.
    if (!CDdeShellServer::ParseOpenCommand(lpszCommand, strPath))
        return FALSE;
    return OpenDocumentFile(strPath) != nullptr;
}

namespace {

BOOL SetRegValue(LPCWSTR lpszKey, LPCWSTR lpszValue)
{
    HKEY hKey = nullptr;
    CString strKey = CString(L"Software\\Classes\\") + lpszKey;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, strKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &hKey,
                          nullptr) != ERROR_SUCCESS)
        return FALSE;
    // The null value name addresses the key's default value, where the shell looks for type names,
    // icons and commands. The size includes the terminator, so abc counts as 4 characters or 8
    // bytes.
    LONG lResult = ::RegSetValueExW(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                    static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(WCHAR)));
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

} // namespace

// Stores the type name, icon and commands under each template's type id, then points its
// extensions at that id. With the id Edit.Document and the filter .txt;.log, both extension keys
// get Edit.Document as their default value.
void CWinApp::RegisterShellFileTypes(BOOL bCompat)
{
    WCHAR szExe[MAX_PATH];
    DWORD nLen = ::GetModuleFileNameW(m_hInstance, szExe, MAX_PATH);
    szExe[nLen < MAX_PATH ? nLen : MAX_PATH - 1] = L'\0';
    CString strExe(szExe);
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString strTypeId;
        CString strTypeName;
        CString strExts;
        // Without a type id there is no key to register under. GetNextDocTemplate has already
        // moved pos on, so continue does not repeat the same template.
        if (!pTemplate->GetDocString(strTypeId, CDocTemplate::regFileTypeId) || strTypeId.IsEmpty())
            continue;
        pTemplate->GetDocString(strTypeName, CDocTemplate::regFileTypeName);
        if (strTypeName.IsEmpty())
            strTypeName = strTypeId;
        SetRegValue(strTypeId, strTypeName);
        SetRegValue(strTypeId + L"\\DefaultIcon", strExe + L",0");
        // With shell opening on, the program is started with /dde and the file name follows in a
        // DDE command, which a running instance can also take. Otherwise each open passes the path
        // as an argument, quoted so that spaces do not split it.
        if (m_bShellOpen) {
            SetRegValue(strTypeId + L"\\shell\\open\\command", L"\"" + strExe + L"\" /dde");
            SetRegValue(strTypeId + L"\\shell\\open\\ddeexec", L"[open(\"%1\")]");
        } else {
            SetRegValue(strTypeId + L"\\shell\\open\\command", L"\"" + strExe + L"\" \"%1\"");
        }
        if (bCompat) {
            SetRegValue(strTypeId + L"\\shell\\print\\command", L"\"" + strExe + L"\" /p \"%1\"");
            SetRegValue(strTypeId + L"\\shell\\printto\\command",
                        L"\"" + strExe + L"\" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
        }
        if (pTemplate->GetDocString(strExts, CDocTemplate::filterExt) && !strExts.IsEmpty()) {
            int nStart = 0;
            CString strExt = strExts.Tokenize(L";", nStart);
            // Tokenize sets nStart to -1 once no token is left. From ".txt; .log" both entries are
            // registered after trimming, while "*.txt" is passed over because it does not begin
            // with a dot.
            while (nStart >= 0) {
                strExt.Trim();
                if (!strExt.IsEmpty() && strExt[0] == L'.')
                    SetRegValue(strExt, strTypeId);
                strExt = strExts.Tokenize(L";", nStart);
            }
        }
    }
}

void CWinApp::UnregisterShellFileTypes()
{
    HKEY hClasses = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, KEY_READ | KEY_WRITE, &hClasses) != ERROR_SUCCESS)
        return;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString strTypeId;
        CString strExts;
        // The test for an empty id matters here: RegOpenKeyExW with an empty name opens the parent
        // itself, so DelRegTree would start clearing the whole Classes key.
        if (!pTemplate->GetDocString(strTypeId, CDocTemplate::regFileTypeId) || strTypeId.IsEmpty())
            continue;
        DelRegTree(hClasses, strTypeId);
        if (pTemplate->GetDocString(strExts, CDocTemplate::filterExt) && !strExts.IsEmpty()) {
            int nStart = 0;
            CString strExt = strExts.Tokenize(L";", nStart);
            while (nStart >= 0) {
                strExt.Trim();
                if (!strExt.IsEmpty() && strExt[0] == L'.')
                    DelRegTree(hClasses, strExt);
                strExt = strExts.Tokenize(L";", nStart);
            }
        }
    }
    ::RegCloseKey(hClasses);
}

// Printing.

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    if (m_hDevNames == nullptr) {
        // Ask for the system's default printer once.
        PRINTDLGW pd = {};
        // PD_RETURNDEFAULT needs both handles to be null on entry, which the zeroed structure
        // ensures. The call then fills them in without showing a dialog.
        pd.lStructSize = sizeof(pd);
        pd.Flags = PD_RETURNDEFAULT;
        if (!::PrintDlgW(&pd))
            return FALSE;
        m_hDevMode = pd.hDevMode;
        m_hDevNames = pd.hDevNames;
    }
    // The caller only borrows these handles; the application keeps them for later calls and frees
    // them in its destructor.
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        // A handle that is passed in again remains in use, so only one that is really being
        // replaced is freed.
        if (m_hDevNames != nullptr && m_hDevNames != hDevNames)
            ::GlobalFree(m_hDevNames);
        if (m_hDevMode != nullptr && m_hDevMode != hDevMode)
            ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = static_cast<HGLOBAL>(hDevNames);
    m_hDevMode = static_cast<HGLOBAL>(hDevMode);
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof(pd);
    if (!GetPrinterDeviceDefaults(&pd))
        return FALSE;
    HDC hDC = CPrintDialog::CreatePrinterDC(pd.hDevNames, pd.hDevMode);
    return hDC != nullptr && dc.Attach(hDC);
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    // Start from the application's printer and keep the user's choice.
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof(pd);
    // Called for its side effect of filling the two members on first use; the local structure is
    // not read afterwards. If there is no default printer, the dialog starts with whatever the
    // members hold.
    GetPrinterDeviceDefaults(&pd);
    pPD->m_pd.hDevNames = m_hDevNames;
    pPD->m_pd.hDevMode = m_hDevMode;
    INT_PTR nResponse = pPD->DoModal();
    while (nResponse != IDOK && nResponse != IDCANCEL) {
        // The stored printer is gone: fall back to the default one.
        if (::CommDlgExtendedError() != PDERR_PRINTERNOTFOUND)
            return IDCANCEL;
        // With both handles null, the next DoModal starts from the system's default printer.
        m_hDevNames = nullptr;
        m_hDevMode = nullptr;
        pPD->m_pd.hDevNames = nullptr;
        pPD->m_pd.hDevMode = nullptr;
        nResponse = pPD->DoModal();
    }
    // The dialog worked on the application's own handles and may have replaced them, so the old
    // values are overwritten without being freed.
    SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, FALSE);
    return nResponse;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    DoPrintDialog(&pd);
}

// Wait cursor and prompts.

void CWinApp::DoWaitCursor(int nCode)
{
    // Codes 1, 1, -1, -1 take the count through 1, 2, 1, 0: the first saves the cursor it replaces
    // and the last puts it back. Code 0 leaves the count alone and just sets the matching cursor
    // again.
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount < 0)
        m_nWaitCursorCount = 0; // unbalanced ends must not leave it negative
    if (m_nWaitCursorCount > 0) {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    } else {
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore != nullptr ? m_hcurWaitCursorRestore : ::LoadCursorW(nullptr, IDC_ARROW));
    }
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT /*nIDPrompt*/)
{
    // The box belongs to the active top-level window of the program, else to
    // the main window.
    HWND hWndOwner = ::GetActiveWindow();
    // A child window cannot own a message box, so the search climbs to the first window without
    // WS_CHILD.
    while (hWndOwner != nullptr && (::GetWindowLongPtrW(hWndOwner, GWL_STYLE) & WS_CHILD))
        hWndOwner = ::GetParent(hWndOwner);
    // A disabled main window is passed over, as it is usually blocked by another modal window; the
    // box then has no owner.
    if (hWndOwner == nullptr && m_pMainWnd != nullptr && ::IsWindowEnabled(m_pMainWnd->m_hWnd))
        hWndOwner = m_pMainWnd->m_hWnd;
    // A prompt shows the arrow even during a long operation.
    if (m_nWaitCursorCount > 0)
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    int nResult = AfxMessageBoxOwned(hWndOwner, lpszPrompt, nullptr, nType);
    // Brings the hourglass back after the prompt with the count unchanged.
    if (m_nWaitCursorCount > 0)
        DoWaitCursor(0);
    return nResult;
}

void CWinApp::WinHelp(DWORD_PTR /*dwData*/, UINT /*nCmd*/)
{
    // No help engine: programs open their own help files.
}
