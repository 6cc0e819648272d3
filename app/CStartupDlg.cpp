/*
 * Edits three start-up choices, one of which is kept as a shortcut file and not as a setting.
 * OnInitDialog takes m_bStartWithWindows from whether that file exists, and the click handlers
 * create or delete it at once, while the other two flags stay in the members for the caller. The
 * static shortcut functions share ShortcutPath, whose empty result means there is no place for the
 * link.
 */
#include "app/CStartupDlg.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "resources/Resource.h"

namespace {

// For a folder C:\Startup and the name Tool the result is C:\Startup\Tool.lnk.
CString ShortcutPath(LPCTSTR name)
{
    const CString folder = CStartupDlg::GetStartupFolder();
    if (folder.IsEmpty() || name == nullptr || *name == L'\0')
        return CString();
    return folder + L"\\" + name + L".lnk";
}

CString ProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    // A return of MAX_PATH means the path was cut, so it counts as a failure; the empty result
    // keeps CreateStartupShortcut from writing a link to a wrong target.
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? CString(path) : CString();
}

// Writes the link through the shell's link object; TRUE only when every
// step succeeded.
BOOL SaveShellLink(const CString& target, const CString& linkPath)
{
    // COM must already be initialised on this thread. Each interface obtained is released even
    // when a later step fails.
    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link))))
        return FALSE;
    BOOL saved = FALSE;
    if (SUCCEEDED(link->SetPath(target)) && SUCCEEDED(link->SetArguments(L"")) &&
        SUCCEEDED(link->SetShowCmd(SW_SHOWNORMAL))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            saved = SUCCEEDED(file->Save(linkPath, TRUE));
            file->Release();
        }
    }
    link->Release();
    return saved;
}

} // namespace

BEGIN_MESSAGE_MAP(CStartupDlg, CDialogEx)
    ON_BN_CLICKED(IDC_STARTUP_KEEP_IN_TRAY, OnKeepRunningInTray)
    ON_BN_CLICKED(IDC_STARTUP_NORMAL_APP, OnUseAsNormalApp)
    ON_BN_CLICKED(IDC_STARTUP_WITH_WINDOWS, OnStartWithWindows)
    ON_BN_CLICKED(IDC_STARTUP_HIDE_TO_TRAY, OnTrayOption)
    ON_BN_CLICKED(IDC_STARTUP_HIDDEN, OnTrayOption)
END_MESSAGE_MAP()

CStartupDlg::CStartupDlg(CWnd* pParent) : CDialogEx(IDD, pParent) {}

CString CStartupDlg::GetStartupFolder()
{
    if (StartupFolderSource)
        return StartupFolderSource();
    PWSTR path = nullptr;
    CString folder;
    // The path is freed below whether or not the call succeeded; CoTaskMemFree accepts null.
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Startup, 0, nullptr, &path)) && path != nullptr)
        folder = path;
    ::CoTaskMemFree(path);
    return folder;
}

BOOL CStartupDlg::StartupShortcutExists(LPCTSTR name)
{
    const CString path = ShortcutPath(name);
    if (path.IsEmpty())
        return FALSE;
    const DWORD attributes = ::GetFileAttributesW(path);
    // A directory that happens to have the link's name does not count, so RemoveStartupShortcut
    // does not try to delete it.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

BOOL CStartupDlg::CreateStartupShortcut(LPCTSTR name)
{
    const HRESULT init = ::CoInitialize(nullptr);
    const CString target = ProgramPath();
    const CString linkPath = ShortcutPath(name);
    BOOL saved = FALSE;
    // RPC_E_CHANGED_MODE says the thread already uses another apartment model, and the link is
    // then not attempted. S_FALSE, for COM already initialised, passes here and still needs the
    // CoUninitialize below.
    if (init != RPC_E_CHANGED_MODE && !target.IsEmpty() && !linkPath.IsEmpty())
        saved = SaveShellLink(target, linkPath);
    // Only a successful initialisation is balanced.
    if (SUCCEEDED(init))
        ::CoUninitialize();
    return saved;
}

BOOL CStartupDlg::RemoveStartupShortcut(LPCTSTR name)
{
    if (!StartupShortcutExists(name))
        return FALSE;
    return ::DeleteFileW(ShortcutPath(name)) ? TRUE : FALSE;
}

void CStartupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_STARTUP_WITH_WINDOWS, m_bStartWithWindows);
    DDX_Check(pDX, IDC_STARTUP_HIDE_TO_TRAY, m_bHideToTray);
    DDX_Check(pDX, IDC_STARTUP_HIDDEN, m_bStartHidden);
}

BOOL CStartupDlg::OnInitDialog()
{
    // Read before the base call, whose data exchange puts the flag into the check box.
    m_bStartWithWindows = StartupShortcutExists(kShortcutName);
    CDialogEx::OnInitDialog();
    if (CWnd* heading = GetDlgItem(IDC_STARTUP_HEADING)) {
        LOGFONTW font = {};
        if (CFont* current = heading->GetFont())
            current->GetLogFont(&font);
        font.lfWeight = FW_BOLD;
        // The bold font is a member because the control only borrows its handle and draws with it
        // while the dialog is open.
        if (m_headingFont.CreateFontIndirect(&font))
            heading->SetFont(&m_headingFont);
    }
    EnableStartHidden();
    return TRUE;
}

// Follows m_bHideToTray, so the member must be current: the handlers set it or call
// UpdateData(TRUE) first. Disabling the box leaves m_bStartHidden as it is.
void CStartupDlg::EnableStartHidden()
{
    if (CWnd* startHidden = GetDlgItem(IDC_STARTUP_HIDDEN))
        startHidden->EnableWindow(m_bHideToTray);
}

void CStartupDlg::OnKeepRunningInTray()
{
    m_bStartWithWindows = m_bHideToTray = m_bStartHidden = TRUE;
    UpdateData(FALSE);
    EnableStartHidden();
    CreateStartupShortcut(kShortcutName);
}

void CStartupDlg::OnUseAsNormalApp()
{
    m_bStartWithWindows = m_bHideToTray = m_bStartHidden = FALSE;
    UpdateData(FALSE);
    EnableStartHidden();
    RemoveStartupShortcut(kShortcutName);
}

void CStartupDlg::OnStartWithWindows()
{
    UpdateData(TRUE);
    EnableStartHidden();
    if (m_bStartWithWindows)
        CreateStartupShortcut(kShortcutName);
    else
        RemoveStartupShortcut(kShortcutName);
}

void CStartupDlg::OnTrayOption()
{
    UpdateData(TRUE);
    EnableStartHidden();
}
