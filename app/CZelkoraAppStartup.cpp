// The application object's life: construction, start-up, shutdown, the
// failure handlers and the commands routed to it.
#include <cmath>
#include <cstdio>

#include "app/CAboutDlg.h"
#include "app/CAnimationSizeDlg.h"
#include "app/CAppHost.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CShellHost.h"
#include "core/CUserPrompt.h"
#include "core/CUserDiffData.h"
#include "app/CZelkoraApp.h"
#include "controls/CColorPickDlg.h"
#include "controls/CFontObj.h"
#include "document/CDocumentHost.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxOle.h"
#include "platform/imagelib/ImgSource.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"
#include "document/StatusPane.h"

namespace {

// The block every instance maps for the share commands: the caller window
// (a 64-bit field), its item id at offset 8 and a wide path from offset 16
// to the end. Nothing in the program writes it.
constexpr DWORD kShareBlockSize = 528;
// Instances meet through this name: all that open it with the same name in one session see the
// same memory, so name, size and field offsets have to change together.
constexpr wchar_t kShareBlockName[] = L"PantelloShareBlock";

// The start values are the answer when the block cannot be mapped: no window, item 0 and an empty
// path.
struct ShareLink
{
    HWND window = nullptr;
    UINT item = 0;
    CString path;
};

// Copies the fields out before the view is unmapped, so the returned link does not point into
// shared memory.
ShareLink ReadShareBlock()
{
    ShareLink link;
    // Opens the existing block or creates it, backed by the paging file. A newly created one is
    // filled with zeros and so reads as no caller and no path. It disappears when its last handle
    // is closed.
    HANDLE mapping =
        ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kShareBlockSize, kShareBlockName);
    if (mapping == nullptr)
        return link;
    const BYTE* block = static_cast<const BYTE*>(::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kShareBlockSize));
    if (block != nullptr) {
        ULONGLONG window = 0;
        // The window is read as 64 bits whatever the pointer size of this build, then narrowed to
        // a handle, so the offsets of the later fields stay fixed.
        memcpy(&window, block, sizeof(window));
        memcpy(&link.item, block + 8, sizeof(link.item));
        link.window = reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
        // The path ends at its terminator or at the block's end.
        const wchar_t* text = reinterpret_cast<const wchar_t*>(block + 16);
        // (528 - 16) / 2 leaves room for 256 characters. The loop tests the length before it reads
        // a character, so a path that fills the block without a terminator ends there.
        const int maxChars = static_cast<int>((kShareBlockSize - 16) / sizeof(wchar_t));
        int length = 0;
        while (length < maxChars && text[length] != 0)
            ++length;
        link.path = CString(text, length);
        ::UnmapViewOfFile(block);
    }
    ::CloseHandle(mapping);
    return link;
}

} // namespace

// The cast also gives null when the running application object is of another class, so callers
// have to test the result.
CZelkoraApp* GetZelkoraApp()
{
    return dynamic_cast<CZelkoraApp*>(AfxGetApp());
}

BEGIN_MESSAGE_MAP(CZelkoraApp, CWinApp)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
    ON_COMMAND(ID_EDIT_COLOR_PICK, OnColorPick)
    ON_COMMAND(ID_WINDOW_CLOSE_ALL, CWinApp::OnCloseAllDocuments)
    ON_COMMAND(ID_HELP_CONTENTS, OnHelp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_RELOAD_FONT_LIST, OnReloadFontList)
    ON_COMMAND(ID_OBJECT_AUTO_RESIZE_LAYER, OnAutoResizeLayer)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_AUTO_RESIZE_LAYER, OnUpdateAutoResizeLayer)
    ON_COMMAND(ID_FILE_NEW_FROM_SHARE, OnNewFromShare)
    ON_COMMAND(ID_FILE_OPEN_FROM_SHARE, OnOpenFromShare)
END_MESSAGE_MAP()

CZelkoraApp::CZelkoraApp() : CWinApp(nullptr), m_extras(CShellHost::Current().NewExtrasPlugins())
{
    // The message-box caption is a function-local static that the base
    // class's destructor writes back to. Made now, it outlives a static
    // application object instead of dying before it.
    AfxMessageBoxCaption();
    m_pTextureBank = &m_textureBank;
    m_pFBFLibrary = &m_fbfLibrary;
    CUserPrompt::Install(&m_prompt);
}

// Each shared pointer is cleared only if it still refers to this object's member; what another
// application object has published since then stays in place.
CZelkoraApp::~CZelkoraApp()
{
    if (m_pTextureBank == &m_textureBank)
        m_pTextureBank = nullptr;
    if (m_pFBFLibrary == &m_fbfLibrary)
        m_pFBFLibrary = nullptr;
    if (&CUserPrompt::Current() == &m_prompt)
        CUserPrompt::Install(nullptr);
    // The math handler belongs to the whole process, so only the current application object takes
    // it out.
    if (AfxGetApp() == this)
        InstallMathErrorHandler(false);
}

// Start-up runs in a fixed order: command line, settings, history, document template, main frame,
// and then the first document. Returning FALSE ends the program before its message loop.
BOOL CZelkoraApp::InitInstance()
{
    InstallMathErrorHandler(true);
    // Sets the caller link before any document exists, because the first document takes it over.
    const CString file = TakeCommandLine(m_lpCmdLine);
    setlocale(LC_ALL, "");
    // The class library hosts no OLE controls, so there is nothing to enable.
    _is6_Initialize(nullptr);

    SetRegistryKey(L"Halvoren");
    // The profile name is a heap string, so the old one is freed and the new one has to come from
    // _wcsdup. This stands after SetRegistryKey, which sets a profile name itself, and before
    // LoadStdProfileSettings, which reads under it.
    free(const_cast<LPTSTR>(m_pszProfileName));
    m_pszProfileName = _wcsdup(L"Quorvix");

    CUserDiffData snapshots(L"Pantello", L"Snapshots");
    CString snapshotFolder = snapshots.GetUserFilePath(L"");
    // Cuts the path back to its folder and puts the backslash on again. The result serves only as
    // the default for the snapshot file; a stored name wins.
    snapshotFolder = snapshotFolder.Left(snapshotFolder.ReverseFind(L'\\')) + L"\\";
    m_bAutoRestore = GetSettingInt(L"Auto", L"Restore", 1);
    m_bSendClipboard = GetSettingInt(L"Send", L"Clipboard", 1);
    m_bSendDisk = GetSettingInt(L"Send", L"Disk", 0);
    m_strSnapshotFile = GetSettingString(L"Disk", L"Filename", snapshotFolder + L"snap1.bmp");
    m_nDragFormat = GetSettingInt(L"Settings", L"Drag", 1);
    m_bShowHelp = GetSettingInt(L"Settings", L"SHowHelp", 1);
    m_bShowText = GetSettingInt(L"Settings", L"SHowText", 1);
    ::SetRectEmpty(&m_captureRect);

    // Must come before CleanDropTemp, which spares just those files that the loaded history names.
    LoadSavedHistory();
    CleanDropTemp();
    RegisterClipboardFormats();
    AfxOleInit();
    LoadStdProfileSettings(4);

    m_bTablet = 0;
    m_nFreeform = GetSettingInt(L"GSettings", L"Freeform", m_nFreeform);
    // Replaces the show state the program was started with, so a request to start minimized has no
    // effect.
    m_nCmdShow = SW_RESTORE;

    // The document reaches the application through the host while it runs.
    CAppHost::Instance().AttachApp(this);

    // The template ties document, child frame and view together. It has to be registered before
    // ProcessShellCommand, which makes the first document through it.
    AddDocTemplate(new CMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CZelkoraDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CZelkoraView)));
    // A project opened from the desktop while the program runs comes by DDE.
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CMainFrame* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        // The frame is not yet stored in m_pMainWnd, so it has to be deleted here.
        delete frame;
        return FALSE;
    }
    // Set before the first document is made, since its child frame needs the main window as a
    // parent.
    m_pMainWnd = frame;

    // The command line's file is kept, never opened: start-up always makes
    // exactly one new, empty document.
    CCommandLineInfo commandLine;
    m_strCmdLineFile = file;
    // A default CCommandLineInfo asks for a new file, so the real command line does not reach this
    // call.
    if (!ProcessShellCommand(commandLine))
        return FALSE;
    frame->ShowWindow(SW_RESTORE);
    frame->UpdateWindow();

    m_nPrintDpi = GetSettingInt(L"GSettings", L"DPI", 96);
    m_nPrintMode = GetSettingInt(L"GSettings", L"Print", 0);
    // Sizes are stored as whole hundredths of an inch: the start value 6.0 gives the default 600,
    // and a stored 850 is read as 8.5.
    m_printWidth =
        static_cast<UINT>(GetSettingInt(L"GSettings", L"PrintSzW", static_cast<int>(m_printWidth * 100))) / 100.0;
    m_printHeight =
        static_cast<UINT>(GetSettingInt(L"GSettings", L"PrintSzH", static_cast<int>(m_printHeight * 100))) / 100.0;
    return TRUE;
}

BOOL CZelkoraApp::PreTranslateMessage(MSG* pMsg)
{
    return CWinApp::PreTranslateMessage(pMsg);
}

// Writes back the settings that InitInstance read and that can change without being saved at once;
// the print settings are stored by SetPrintSize. The host is detached here, as the counterpart to
// AttachApp, before the base class finishes and supplies the exit code.
int CZelkoraApp::ExitInstance()
{
    WriteSettingInt(L"Auto", L"Restore", m_bAutoRestore);
    WriteSettingInt(L"Send", L"Clipboard", m_bSendClipboard);
    WriteSettingInt(L"Send", L"Disk", m_bSendDisk);
    WriteSettingString(L"Disk", L"Filename", m_strSnapshotFile);
    WriteSettingInt(L"Settings", L"Drag", m_nDragFormat);
    _is6_Exit();
    CAppHost::Instance().DetachApp(this);
    return CWinApp::ExitInstance();
}

LRESULT CZelkoraApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (e == nullptr || pMsg == nullptr)
        AfxThrowInvalidArgException();
    // These two need the base class's answer: a failed WM_CREATE has to return -1 to stop the
    // window's creation, and a failed WM_PAINT has to validate the window, or Windows would keep
    // sending the message.
    if (pMsg->message == WM_CREATE || pMsg->message == WM_PAINT)
        return CWinApp::ProcessWndProcException(e, pMsg);
    UINT nIDP = AFX_IDP_INTERNAL_FAILURE;
    LRESULT result = FALSE;
    if (pMsg->message == WM_COMMAND) {
        // A zero lParam means that the command came from a menu or an accelerator, not from a
        // control. The id chosen here matters only as the fallback text below.
        if (pMsg->lParam == 0)
            nIDP = AFX_IDP_COMMAND_FAILURE;
        result = TRUE;
    }
    // Only running out of memory reaches the user; other failures of a
    // window procedure are dropped quietly.
    if (e->IsKindOf(RUNTIME_CLASS(CMemoryException))) {
        WCHAR text[512];
        // Uses the exception's own text if it has one, and otherwise the framework string for
        // nIDP.
        const CString message =
            e->GetErrorMessage(text, 512, nullptr) && text[0] != 0 ? CString(text) : AfxLoadFrameworkString(nIDP);
        CUserPrompt::Ask(message, MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
    }
    return result;
}

void CZelkoraApp::WinHelpInternal(DWORD_PTR dwData, UINT nCmd)
{
    CWinApp::WinHelp(dwData, nCmd);
}

// A return of 1 tells the run-time library to use retval as the function's result; 0 leaves the
// result and the error handling to the library.
int CZelkoraApp::HandleMathError(struct _exception* error)
{
    if (error == nullptr)
        return 0;
    if (error->type != _DOMAIN) {
        // An underflow's result is right. The box is modal: render threads
        // and errors while it shows take the default handling quietly.
        static bool showing = false;
        CWinApp* app = AfxGetApp();
        const bool uiThread = app == nullptr || app->m_nThreadID == ::GetCurrentThreadId();
        // The thread test stands before the flag, so while there is an application object only its
        // own thread touches showing, and no lock is needed.
        if (error->type != _UNDERFLOW && uiThread && !showing) {
            showing = true;
            CUserPrompt::Ask(L"Math Error", MB_OK);
            showing = false;
        }
        return 0;
    }
    const char* name = error->name != nullptr ? error->name : "";
    // A domain error of log means a negative argument, so negating it gives the absolute value:
    // log(-5) returns log(5), about 1.609.
    if (strcmp(name, "log") == 0)
        error->retval = std::log(-error->arg1);
    else if (strcmp(name, "log10") == 0)
        error->retval = std::log10(-error->arg1);
    else
        return 0;
    printf("Special: using absolute value: %s: _DOMAIN error\n", name);
    return 1;
}

void CZelkoraApp::InstallMathErrorHandler(bool install)
{
    // MinGW's own math routines and those of msvcrt.dll both call it.
    __setusermatherr(install ? &CZelkoraApp::HandleMathError : nullptr);
}

// When the base class does not take the command, nothing was opened and there is nothing to
// report.
BOOL CZelkoraApp::OnDDECommand(LPTSTR lpszCommand)
{
    if (!CWinApp::OnDDECommand(lpszCommand))
        return FALSE;
    ReportMissingTextures();
    return TRUE;
}

BOOL CZelkoraApp::SaveAllModified()
{
    // A package editor writes into another open document: it is asked first.
    return CZelkoraDoc::SaveModifiedEditorsFirst(CZelkoraDoc::OpenDocuments());
}

void CZelkoraApp::OnFileOpen()
{
    const CString samples = GetSamplesFolder();
    // The samples folder is used only until a first project has been opened; after that the stored
    // folder wins.
    const CString start = GetSettingString(L"Load", L"Path", samples);
    CFileDialog dialog(TRUE, nullptr, L"*.vkp;*.vav", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       L"Skarnel Project (*.vkp)| *.vkp|Mirvane Project (*.vav)|*.vav|Skarnel Editable E-JPG|*.jp*|"
                       L"Windows Metafile (*.wmf)|*.wmf|Jpeg File (*.jpg)|*.jpg|PNG File (*.png)|*.png|"
                       L"Bitmap File (*.bmp)|*.bmp||");
    dialog.m_ofn.lpstrTitle = L"Open Project File";
    dialog.m_ofn.lpstrInitialDir = start;
    const INT_PTR answer = CDocumentHost::Current().RunFileDialog(dialog);
    if (answer != IDOK)
        return;
    const CString path = dialog.GetPathName();
    OpenDocumentFile(path);
    ReportMissingTextures();
    // The folder is remembered whether or not the document could be opened, so the next dialog
    // starts where the user last chose a file.
    const int slash = path.ReverseFind(L'\\');
    WriteSettingString(L"Load", L"Path", slash >= 0 ? path.Left(slash) : CString());
}

BOOL CZelkoraApp::OnOpenRecentFile(UINT nID)
{
    const BOOL result = CWinApp::OnOpenRecentFile(nID);
    ReportMissingTextures();
    return result;
}

// The view, the status pane and the remembered swatch colour change only after OK; cancelling
// leaves all three as they were.
void CZelkoraApp::OnColorPick()
{
    CMainFrame* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (frame == nullptr)
        return;
    CColorPickDlg dialog(frame);
    dialog.m_clrOld = m_nSwatchColor;
    dialog.m_clrNew = m_nSwatchColor;
    if (dialog.DoModal() != IDOK)
        return;
    const COLORREF color = dialog.m_clrNew;
    if (CZelkoraView* view = frame->GetActiveCanvasView())
        view->SetColorWheelColor(color);
    CString text;
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is shown as "RGB (255,0,0)".
    text.Format(L"RGB (%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
    frame->SetStatusText(kStatusPaneBox, text);
    m_nSwatchColor = color;
}

bool CZelkoraApp::PickColorForSwatch(COLORREF color)
{
    CMainFrame* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (frame == nullptr)
        return false;
    CColorPickDlg dialog(frame);
    dialog.m_strTitle = L"Add Swatch Object";
    // A colour of 0 counts as none given and starts the picker with the last swatch colour. Black,
    // which is also 0, is therefore treated the same way.
    dialog.m_clrOld = color != 0 ? color : m_nSwatchColor;
    dialog.m_clrNew = dialog.m_clrOld;
    if (dialog.DoModal() != IDOK)
        return false;
    const COLORREF chosen = dialog.m_clrNew;
    CString text;
    text.Format(L"RGB (%d,%d,%d)", GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    frame->SetStatusText(kStatusPaneBox, text);
    m_nSwatchColor = chosen;
    // The picker has no second value to hand over yet.
    m_nSwatchCompanion = 0;
    return true;
}

// A size kept in hundredths; a damaged setting read as a huge size must not
// overflow when it is written back.
static int Hundredths(double value)
{
    // The negated test also catches NaN, which fails every comparison, and turns it into 0.
    const double scaled = value * 100.0;
    if (!(scaled > 0.0))
        return 0;
    // A stored -1 is read by InitInstance as 4294967295 hundredths and would be written back as
    // 2147483647. Smaller values lose their fraction: 3.999 is kept as 399.
    return scaled >= 2147483647.0 ? 2147483647 : static_cast<int>(scaled);
}

// Nothing is stored unless the editor reports a change. The sizes go out as hundredths, the unit
// in which InitInstance reads them.
void CZelkoraApp::SetPrintSize(int canvasWidth, int canvasHeight, CDIBSection* picture)
{
    if (!CShellHost::Current().EditPrintSize(m_pMainWnd, canvasWidth, canvasHeight, picture, m_nPrintMode, m_nPrintDpi,
                                             m_printWidth, m_printHeight))
        return;
    WriteSettingInt(L"GSettings", L"DPI", m_nPrintDpi);
    WriteSettingInt(L"GSettings", L"Print", m_nPrintMode);
    WriteSettingInt(L"GSettings", L"PrintSzW", Hundredths(m_printWidth));
    WriteSettingInt(L"GSettings", L"PrintSzH", Hundredths(m_printHeight));
}

// The filter dialog works on the object's own pixel buffer, so an object without an image is
// turned away first. The object is rendered again only when the dialog reports success.
void CZelkoraApp::OpenFilterDialog(CDrawObject* pObject)
{
    if (pObject == nullptr || pObject->Image.IsEmpty())
        return;
    if (CShellHost::Current().RunFilterDialog(m_pMainWnd, pObject->Image.GetBits(), pObject->Image.m_nWidth,
                                              pObject->Image.m_nHeight))
        pObject->Render(0, nullptr, 0);
}

void CZelkoraApp::OnHelp()
{
    const CString path = GetHelpFilePath();
    HWND owner = m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr;
    ReportHelpResult(::ShellExecuteW(owner, L"open", path, nullptr, nullptr, SW_SHOW), path);
}

void CZelkoraApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

// The map holds bare pointers, so each record has to be deleted by hand. GetNextAssoc moves the
// position on before the delete, and until RemoveAll the map still holds the deleted addresses, so
// no font look-up may happen in between.
void CZelkoraApp::OnReloadFontList()
{
    POSITION pos = m_fontCache.GetStartPosition();
    while (pos != nullptr) {
        CString name;
        CFontObj* font = nullptr;
        m_fontCache.GetNextAssoc(pos, name, font);
        delete font;
    }
    m_fontCache.RemoveAll();
}

void CZelkoraApp::OnAutoResizeLayer()
{
    // Brings the value back to exactly 0 or 1, whatever non-zero value it had.
    m_bAutoResizeLayer = m_bAutoResizeLayer ? 0 : 1;
}

void CZelkoraApp::OnUpdateAutoResizeLayer(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bAutoResizeLayer ? 1 : 0);
}

// The caller link is set before OnFileNew, because the new document takes it over while it is
// being made. An empty block sets it to null and 0, which drops an earlier link.
void CZelkoraApp::OnNewFromShare()
{
    const ShareLink link = ReadShareBlock();
    m_hCallerWnd = link.window;
    m_nCallerItem = link.item;
    OnFileNew();
}

void CZelkoraApp::OnOpenFromShare()
{
    const ShareLink link = ReadShareBlock();
    m_hCallerWnd = link.window;
    m_nCallerItem = link.item;
    // The link is set even when the block holds no path; in that case no document is opened and
    // the link stays set.
    if (!link.path.IsEmpty())
        OpenDocumentFile(link.path);
}
