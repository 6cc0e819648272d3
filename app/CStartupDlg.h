#pragma once
#include <functional>

#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// The "Start Up Settings" dialog: whether the program starts with Windows
// (a shortcut in the user's Startup folder, changed at once by the clicks,
// Cancel does not undo it), hides to the tray instead of closing, and starts
// hidden.
class CStartupDlg : public CDialogEx
{
public:
    enum { IDD = IDD_STARTUP_SETTINGS };
    static constexpr const wchar_t* kShortcutName = L"Zelkora PRO";

    explicit CStartupDlg(CWnd* pParent = nullptr);

    BOOL m_bStartWithWindows = FALSE;
    BOOL m_bHideToTray = FALSE;
    BOOL m_bStartHidden = FALSE;

    // The start-with-Windows shortcut "<Startup folder>\<name>.lnk" to this
    // program.
    static CString GetStartupFolder();
    static BOOL StartupShortcutExists(LPCTSTR name);
    static BOOL CreateStartupShortcut(LPCTSTR name);
    static BOOL RemoveStartupShortcut(LPCTSTR name);
    // Where the shortcuts go instead of the shell's Startup folder; tests
    // point it elsewhere.
    static inline std::function<CString()> StartupFolderSource;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnKeepRunningInTray();
    afx_msg void OnUseAsNormalApp();
    afx_msg void OnStartWithWindows();
    afx_msg void OnTrayOption();
    DECLARE_MESSAGE_MAP()

private:
    void EnableStartHidden();

    CFont m_headingFont;
};
