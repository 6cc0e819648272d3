#pragma once
#include <windows.h>
#include "platform/classlib/CWinThread.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CollectionHelpers.h"

class CDocument;
class CDocTemplate;
class CDocManager;
class CRecentFileList;
class CCommandLineInfo;
class CCmdUI;
class CDC;
class CDdeShellServer;
class CPrintDialog;

// The application object: one per process, constructed before the entry
// point. It runs start-up (InitInstance) and shutdown (ExitInstance), owns the
// document templates and the recent-file list, keeps the profile settings
// and receives the commands nobody else handles.
//
// The name members are heap strings made with _wcsdup and freed by the
// destructor with free(), so a program may replace one the same way.
class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr; // title: AFX_IDS_APP_TITLE or the executable's name
    LPCTSTR m_pszExeName = nullptr; // executable name without extension
    LPCTSTR m_pszHelpFilePath = nullptr;
    LPCTSTR m_pszProfileName = nullptr; // with a registry key: the sub-key; else an INI file
    LPCTSTR m_pszRegistryKey = nullptr; // the company key under HKCU\Software
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CDocManager* m_pDocManager = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    CCommandLineInfo* m_pCmdInfo = nullptr; // the command line being processed
    HGLOBAL m_hDevMode = nullptr; // the chosen printer
    HGLOBAL m_hDevNames = nullptr;
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
    UINT m_nNumPreviewPages = 0;

    // Start-up and shutdown.
    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    // Called by the entry code before InitApplication: instance, command line
    // and the names derived from the executable.
    void SetCurrentHandles(HINSTANCE hInstance, LPTSTR lpCmdLine, int nCmdShow);

    // Profile settings: HKCU\Software\<key>\<profile>\<section>\<entry> once a
    // registry key is set, otherwise the INI file named by m_pszProfileName.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    HKEY GetAppRegistryKey(); // caller closes
    HKEY GetSectionKey(LPCTSTR lpszSection); // caller closes
    virtual UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    virtual BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    virtual CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // A null entry removes the section, a null value removes the entry.
    virtual BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is new[]'d for the caller (delete[]); FALSE when absent.
    virtual BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    virtual BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // Removes a key with all its sub-keys.
    static LONG DelRegTree(HKEY hParentKey, const CString& strKeyName);

    // Recent files.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // Documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount();
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate);

    // Command line.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Shell registration of the templates' file types (per user). With shell
    // open enabled the open verb goes to the running program by DDE: the main
    // frame answers the shell on the executable's name and the topic "System"
    // and hands the verb's command to OnDDECommand.
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    void UnregisterShellFileTypes();
    CDdeShellServer* GetShellServer() const { return m_pShellServer; }
    // Opens the file of "[open("<path>")]"; FALSE for any other command.
    virtual BOOL OnDDECommand(LPTSTR lpszCommand);

    // Printing.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
    BOOL CreatePrinterDC(CDC& dc);
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);

    // Wait cursor and prompts of the whole application.
    virtual void DoWaitCursor(int nCode); // 1 begin, -1 end, 0 show again
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    // Command handlers a program maps as it needs.
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnAppExit();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg void OnCloseAllDocuments();

    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bShellOpen = FALSE;
    CDdeShellServer* m_pShellServer = nullptr;
    CString m_strPreviousCaption;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
