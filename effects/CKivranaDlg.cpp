/*
 * Lets the user pick an effect file, tune it on a preview of the input and run it on the whole
 * image. Picking a list item loads the file into the engine, which reports back through the ids
 * handed over in OnInitDialog. m_bFullRun decides what a done notice means: a preview result goes
 * to the preview window, a full result goes to m_output and ends the dialog. The caller has to set
 * the inputs before the dialog opens, because they are taken over during initialisation.
 */
#include "effects/CKivranaDlg.h"

#include <shellapi.h>

#include <cwctype>
#include <vector>

#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "effects/CEditKivranaDlg.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CMemoryGuard.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CWinApp.h"
#include "platform/classlib/DDX.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CMemFile.h"
#include "platform/classlib/CWaitCursor.h"
#include "resources/Resource.h"

namespace {

const int kEffectMagic = 333888;
const wchar_t kAppFolder[] = L"Pantello";

CKivranaDlg::PFNSHELLEXECUTE s_pfnShellExecute = nullptr;

// Puts four bytes together with the lowest first: 01 02 00 00 gives 513. The caller must have
// checked that at + 4 lies within the buffer.
int ReadInt(const std::vector<BYTE>& bytes, size_t at)
{
    int value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

} // namespace

IMPLEMENT_DYNAMIC(CKivranaDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CKivranaDlg, CDialogEx)
    ON_COMMAND(IDOK, OnProcess)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(IDC_KIVRANA_EDIT, OnEditEffect)
    ON_COMMAND(IDC_KIVRANA_IMPORT, OnImport)
    ON_COMMAND(CKivranaDlg::kDoneId, OnResultReady)
    ON_COMMAND(CKivranaDlg::kSecondId, OnSecondNotice)
    ON_MESSAGE(CKivranaDlg::kProgressMessage, OnProgress)
    ON_WM_HSCROLL()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CKivranaDlg::CKivranaDlg(CWnd* pParent) : CDialogEx(IDD, pParent) {}

CKivranaDlg::~CKivranaDlg() = default;

CKivranaDlg::PFNSHELLEXECUTE CKivranaDlg::SetShellExecute(PFNSHELLEXECUTE pfn)
{
    PFNSHELLEXECUTE previous = s_pfnShellExecute;
    s_pfnShellExecute = pfn;
    return previous;
}

void CKivranaDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIVRANA_PREVIEW, m_previewPlace);
    DDX_Control(pDX, IDC_KIVRANA_LIST, m_listPlace);
    DDX_Control(pDX, IDC_KIVRANA_STATUS, m_status);
    DDX_Control(pDX, IDC_KIVRANA_CONTROLS, m_controlsPlace);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_KIVRANA_VERSION, m_version);
}

BOOL CKivranaDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    if (m_bShapeMode)
        SetWindowText(L"Shape Kivrana");

    m_preview.CreateFromPlaceholder(this, &m_previewPlace);
    // The ids have to match the message map, and they are set before any run is started, since
    // results and progress come back through them.
    m_vfbox.SetMessages(kDoneId, kSecondId, kProgressMessage);

    CRect rcControls;
    m_controlsPlace.GetWindowRect(&rcControls);
    // GetWindowRect gives screen coordinates, while a child window is placed in client coordinates
    // of its parent.
    ScreenToClient(&rcControls);
    m_controlsPlace.ShowWindow(SW_HIDE);
    m_vfbox.SetMultiControlLabelColor(::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    m_vfbox.CreateMultiControl(this, rcControls, ::GetSysColor(COLOR_BTNFACE));

    // One column of thumbnails, each 2.5 times the message font high.
    m_list.SetColumns(1);
    m_list.SetZoom(2.5);
    m_list.CreateFromPlaceholder(this, &m_listPlace);

    m_version.SetWindowText(m_vfbox.GetVersionString());
    FillEffectList();
    SetSourceImage();
    return TRUE;
}

// Takes the part after the last backslash, drops the extension, turns underscores into spaces and
// raises the first letter of each word. Without a backslash ReverseFind gives -1, so Mid starts at
// 0 and keeps the whole string.
CString CKivranaDlg::MakeDisplayName(const CString& path)
{
    CString name = path.Mid(path.ReverseFind(L'\\') + 1);
    const int dot = name.ReverseFind(L'.');
    // A dot in first place is no extension mark; cutting there would leave an empty name.
    if (dot > 0)
        name = name.Left(dot);
    name.Replace(L'_', L' ');
    bool startOfWord = true;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (startOfWord)
            name.SetAt(i, static_cast<wchar_t>(std::towupper(c)));
        startOfWord = std::iswspace(c) != 0;
    }
    return name;
}

// Works in two steps: the sizes are first checked on the raw bytes, then an archive over the same
// bytes decodes the thumbnail. FALSE means that the file could not be read as an effect; a
// readable effect without a picture gives TRUE with bHasThumbnail FALSE.
BOOL CKivranaDlg::ReadEffectPreview(const CString& path, CISImageEx& thumbnail, BOOL& bHasThumbnail)
{
    // A failed allocation reads as a file that is no effect.
    return CMemoryGuard::Run(FALSE, [&]() -> BOOL {
        bHasThumbnail = FALSE;
        // The whole file in memory first: nothing in its head may make us
        // allocate more than the file holds.
        std::vector<BYTE> bytes;
        {
            CFile file;
            if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
                return FALSE;
            const ULONGLONG length = file.GetLength();
            // The file must at least hold the magic, and the upper limit of 64 MB keeps the later
            // casts to UINT free of loss.
            if (length < 4 || length > 64u * 1024 * 1024)
                return FALSE;
            bytes.resize(static_cast<size_t>(length));
            if (file.Read(bytes.data(), static_cast<UINT>(length)) != length)
                return FALSE;
        }
        if (ReadInt(bytes, 0) != kEffectMagic)
            return FALSE;
        if (bytes.size() < 8)
            return FALSE;
        // The thumbnail record: has, width, height, bytes a pixel, length, data, end marker.
        const int flag = ReadInt(bytes, 4);
        // Offsets in the file: magic 0, flag 4, has 8, width 12, height 16, bytes a pixel 20,
        // length 24, data from 28. The size test against 28 comes first because the unsigned
        // subtraction below would wrap otherwise. In a file of 100 bytes the data may claim at
        // most 72.
        if (flag != 0 && bytes.size() >= 12 && ReadInt(bytes, 8) != 0) {
            if (bytes.size() < 28)
                return FALSE;
            const int length = ReadInt(bytes, 24);
            if (length < 0 || static_cast<size_t>(length) > bytes.size() - 28)
                return FALSE;
        }
        try {
            CMemFile memory(bytes.data(), static_cast<UINT>(bytes.size()));
            CArchive ar(&memory, CArchive::load);
            int magic = 0, hasThumbnail = 0;
            // The archive starts at the first byte again, so the magic is read once more to get
            // past it.
            ar >> magic >> hasThumbnail;
            if (hasThumbnail != 0) {
                thumbnail.SerializeJPEG(ar);
                bHasThumbnail = thumbnail.HasPixels();
            }
            CString name;
            // The name follows the thumbnail; if reading it throws, the file counts as no effect
            // even though its picture was decoded.
            ar >> name;
        } catch (CException* e) {
            // The exception is caught by pointer, so the handler has to release it.
            e->Delete();
            bHasThumbnail = bHasThumbnail && thumbnail.HasPixels();
            return FALSE;
        }
        return TRUE;
    });
}

// Rebuilds the list from the library folder. A file that ReadEffectPreview rejects is still
// listed, with the default picture.
void CKivranaDlg::FillEffectList()
{
    m_list.RemoveAllItems();
    CUserDiffData library(kAppFolder, m_strSubFolder);
    CStringArray files;
    library.ListItems(L"vfbox", files, 1, L"", 1, 1);
    if (m_status.m_hWnd != nullptr) {
        CString text;
        text.Format(L"Loaded %d Kivrana filters", static_cast<int>(files.GetSize()));
        m_status.SetWindowText(text);
    }

    CISImageEx defaultThumbnail;
    HBITMAP hDefault = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_KIVRANA_EFFECT));
    if (hDefault == nullptr)
        return;
    // FromHBITMAP reports success with 0.
    const BOOL bDefault = defaultThumbnail.FromHBITMAP(hDefault) == 0;
    ::DeleteObject(hDefault);
    if (!bDefault)
        return;

    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        CISImageEx thumbnail;
        BOOL bHas = FALSE;
        const BOOL bKnown = ReadEffectPreview(files[i], thumbnail, bHas);
        // The thumbnail lives for one pass of the loop, so this pointer is good only until AddItem
        // returns.
        const CISImageEx* pImage = bKnown && bHas ? &thumbnail : &defaultThumbnail;
        m_list.AddItem(pImage, MakeDisplayName(files[i]), L"", files[i], static_cast<int>(i), TRUE);
    }
    // Nothing is selected after a refill, so callers that want a selection make it afterwards.
    m_list.SetCurSel(-1);
    if (m_list.m_hWnd != nullptr)
        m_list.Invalidate(FALSE);
}

// Copies the caller's pixels into the bitmaps that the preview and the full run use. Without input
// it returns early, and RunPreview and OnProcess check m_source before they start.
void CKivranaDlg::SetSourceImage()
{
    if (m_pInput == nullptr || m_nInputWidth <= 0 || m_nInputHeight <= 0)
        return;
    // In shape mode the alpha channel is turned into a grey picture, so the effect works on the
    // outline instead of the colours.
    if (m_bShapeMode)
        m_source.SetFromAlphaAsGrey(m_pInput, m_nInputWidth, m_nInputHeight);
    else
        m_source.SetFromBGRA(m_pInput, m_nInputWidth, m_nInputHeight);
    // The alpha is kept apart because FetchFullResult puts it back over the colours that the
    // engine returns.
    m_alpha.SetFromAlpha32(m_pInput, m_nInputWidth, m_nInputHeight);
    m_nFullWidth = m_nInputWidth;
    m_nFullHeight = m_nInputHeight;
    m_preview.SetSource(&m_source, TRUE);
    // In shape mode the source is itself the grey mask, shown over black as it is.
    if (!m_bShapeMode)
        m_preview.SetMask(&m_alpha, FALSE);
}

// Sends the preview window's bitmap through the engine together with the full image size. The
// result arrives later in OnResultReady.
void CKivranaDlg::RunPreview()
{
    if (!m_source.IsValid())
        return;
    // While a full run is going, a preview must not take the engine over or clear the flag that
    // marks the run.
    if (m_bFullRun && m_vfbox.IsRunning() != 0)
        return;
    m_bFullRun = FALSE;
    CWaitCursor wait;
    CQuickBitmap& view = m_preview.m_back.IsValid() ? m_preview.m_back : m_preview.m_shown;
    if (!view.IsValid())
        return;
    // The scale tells the engine how far the view is reduced: a view 400 wide of a source 1600
    // wide gives 0.25.
    const double scale = m_source.GetWidth() > 0 ? static_cast<double>(view.GetWidth()) / m_source.GetWidth() : 1.0;
    m_vfbox.ProcessQuickImage(view.GetBits(), view.GetWidth(), view.GetHeight(), this, m_nFullWidth, m_nFullHeight,
                              scale);
}

void CKivranaDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // 8 is SB_ENDSCROLL. The list, the preview window and the parameter controls all report
    // through this message, so the sender's window handle selects the action.
    if (LOWORD(nSBCode) == 8) {
        const HWND hFrom = pScrollBar != nullptr ? reinterpret_cast<CWnd*>(pScrollBar)->GetSafeHwnd() : nullptr;
        if (hFrom != nullptr && hFrom == m_list.m_hWnd) {
            const CString path = m_list.GetItemPath(m_list.GetCurSel());
            // A failed load skips the whole block, so the caption does not change to "Calculating"
            // and no run is started.
            if (!path.IsEmpty() && m_vfbox.LoadVfBox(path) != 0) {
                m_preview.m_strTopCaption = L"Calculating";
                m_preview.Invalidate(FALSE);
                m_bShowProgress = TRUE;
                m_vfbox.UpdateMultiControl(1, nullptr);
                RunPreview();
            }
        } else if (hFrom != nullptr && hFrom == m_preview.m_hWnd) {
            // The effect and its parameters are the same here, so only the run is repeated.
            m_bShowProgress = TRUE;
            RunPreview();
        } else {
            // Other senders are taken as parameter edits, which rerun the preview without the
            // progress display.
            m_bShowProgress = FALSE;
            m_vfbox.UpdateMultiControl(1, nullptr);
            RunPreview();
        }
    }
    CDialogEx::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CKivranaDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == timerPreview) {
        // Windows timers repeat, so it is stopped first to give one preview for each SetTimer.
        KillTimer(timerPreview);
        RunPreview();
        return;
    }
    CDialogEx::OnTimer(nIDEvent);
}

// Takes the engine's full result into m_output, brings it to the input's size, fills in the alpha
// and closes the dialog.
void CKivranaDlg::FetchFullResult()
{
    int width = 0, height = 0;
    m_vfbox.GetOutputSize(width, height);
    if (width > 0 && height > 0) {
        m_output.Create(width, height);
        m_vfbox.GetOutputBuffer(m_output.GetBits(), width, height);
        // The caller counts on the input's size, whatever size the effect produced.
        if (width != m_nInputWidth || height != m_nInputHeight)
            m_output.Resize(m_nInputWidth, m_nInputHeight);
        const int w = m_output.GetWidth(), h = m_output.GetHeight();
        if (!m_bShapeMode) {
            // The colours come from the effect and the transparency from the input; the copy needs
            // equal sizes.
            if (m_alpha.GetWidth() == w && m_alpha.GetHeight() == h)
                m_alpha.CopyToAlpha32(m_output.GetBits(), w, h);
        } else {
            // The grey result becomes the new alpha, as the mean of the three colour bytes: 30, 60
            // and 90 give 60.
            BYTE* p = m_output.GetBits();
            for (size_t n = 0, count = static_cast<size_t>(w) * h; n < count; ++n, p += 4)
                p[3] = static_cast<BYTE>((p[0] + p[1] + p[2]) / 3);
        }
    }
    // A run that brought no result still ends the dialog: the output stays empty.
    EndDialog(IDOK);
}

// Handles the done command of previews and of the full run alike.
void CKivranaDlg::OnResultReady()
{
    if (m_bFullRun) {
        // A preview's done command may still be queued when Process starts:
        // only the full run's own, sent once the engine stopped, ends the dialog.
        if (m_vfbox.IsRunning() == 0)
            FetchFullResult();
        return;
    }
    int width = 0, height = 0;
    m_vfbox.GetOutputSize(width, height);
    // An empty size means there is no result to show, so the current picture and caption stay.
    if (width == 0 || height == 0)
        return;
    CQuickBitmap result;
    result.Create(width, height);
    m_vfbox.GetOutputBuffer(result.GetBits(), width, height);
    m_preview.m_strTopCaption.Empty();
    m_bShowProgress = FALSE;
    // The bitmap is local, so the preview window must take what it needs before this call returns.
    m_preview.ShowResult(&result);
    if (CWnd* pProcess = GetDlgItem(IDOK))
        pProcess->EnableWindow(TRUE);
}

void CKivranaDlg::OnSecondNotice() {}

LRESULT CKivranaDlg::OnProgress(WPARAM wParam, LPARAM)
{
    if (m_bShowProgress)
        m_preview.SetProgress(static_cast<int>(wParam));
    // During a preview the window is repainted once the engine reports its final image; a full run
    // skips this.
    if (!m_bFullRun && m_vfbox.IsFinalImage() != 0)
        m_preview.Invalidate(FALSE);
    m_preview.m_strMiddleCaption.Empty();
    return 0;
}

// Bound to IDOK, so the button starts the full run instead of closing the dialog. FetchFullResult
// closes it when the result is there.
void CKivranaDlg::OnProcess()
{
    if (!m_source.IsValid())
        return;
    if (m_vfbox.GetPath().IsEmpty()) {
        CUserPrompt::Ask(L"Select some effect on the left side first", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (CWnd* pProcess = GetDlgItem(IDOK))
        pProcess->EnableWindow(FALSE);
    m_cancel.EnableWindow(TRUE);
    m_cancel.SetWindowText(L"Abort");
    m_list.EnableWindow(FALSE);
    // Set before the engine starts, so that its notices are read as those of the full run.
    m_bFullRun = TRUE;
    m_bShowProgress = TRUE;

    m_preview.m_strTopCaption.Format(L"Processing Full Image: %d x %d", m_source.GetWidth(), m_source.GetHeight());
    m_preview.Invalidate(FALSE);

    CWaitCursor wait;
    // Together with the disabled list this keeps the effect and its parameters from changing
    // during the run.
    m_vfbox.MultiControlLock(1);
    m_vfbox.ProcessFullImage(m_source.GetBits(), m_source.GetWidth(), m_source.GetHeight(), this);
}

// Handles what is queued for all windows of this thread and returns as soon as the queue is empty,
// without waiting for more.
void CKivranaDlg::PumpThreadMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Serves as Cancel, and as Abort during a full run. The stop is requested up to three times, with
// 400 ms of waiting in all, before the dialog closes.
void CKivranaDlg::OnCancel()
{
    if (m_bFullRun) {
        CWaitCursor wait;
        m_cancel.EnableWindow(FALSE);
        m_preview.m_strMiddleCaption = L"Aborting, Stand by ....";
        m_preview.m_bAborting = TRUE;
        m_preview.Invalidate(FALSE);
        m_vfbox.Abort(1);
        m_preview.KillTimer(CPreviewWndSimple::timerBlink);
        ::Sleep(200);
        if (m_vfbox.IsRunning() != 0)
            m_vfbox.Abort(1);
        ::Sleep(200);
        if (m_vfbox.IsRunning() != 0)
            m_vfbox.Abort(1);
        // Whatever is still queued from the engine must not end the dialog with a result.
        m_bFullRun = FALSE;
        // With the flag cleared, a done command still in the queue takes the preview path in
        // OnResultReady, which does not end the dialog.
        PumpThreadMessages();
    }
    EndDialog(IDCANCEL);
}

CString CKivranaDlg::FindEffectFile(const CString& name)
{
    CUserDiffData library(kAppFolder, m_strSubFolder);
    return library.FindFile(name);
}

void CKivranaDlg::ReloadListAndSelect(const CString& path)
{
    FillEffectList();
    // A search text left in place could hide the very item that is to be selected.
    m_list.m_strSearch.Empty();
    m_list.ApplySearchFilter();
    m_list.Invalidate(FALSE);
    // The selection uses the path that the library finds for the file name, which can differ from
    // the one passed in.
    const CString found = FindEffectFile(GetFileNamePart(path));
    if (found.IsEmpty())
        return;
    m_list.SelectItemByPath(found);
    m_preview.m_strTopCaption = L"Calculating";
}

// Copies a chosen file into the user's library, then lists, selects and loads it.
void CKivranaDlg::OnImport()
{
    CFileDialog dialog(TRUE, L"*.vfbox", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"Kivrana effect|*.vfbox||",
                       this);
    dialog.m_ofn.lpstrTitle = L"Load VFBOX file";
    const CString folder = CSettings::GetString(L"Import", L"Path", L"");
    // The structure keeps a bare pointer into this string, so the string has to live until the
    // file dialog has returned.
    dialog.m_ofn.lpstrInitialDir = folder;
    if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
        return;
    const CString source = dialog.GetPathName();
    CSettings::WriteString(L"Import", L"Path", GetFolderPart(source));

    CUserDiffData library(kAppFolder, m_strSubFolder);
    const CString target = library.GetUserFilePath(source);
    // The question appears only if the target exists, and any answer other than Yes leaves the
    // existing file alone.
    if (FileExists(target) &&
        CUserPrompt::Ask(L"Effect with this name already exist.\nOverwrite?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CAtomicFile::Copy(source, target);

    ReloadListAndSelect(target);
    const CString found = FindEffectFile(GetFileNamePart(target));
    // The timer lets this handler return to the message loop before the preview starts.
    if (!found.IsEmpty() && m_vfbox.LoadVfBox(found) != 0)
        SetTimer(timerPreview, 100, nullptr);
}

void CKivranaDlg::OnEditEffect()
{
    CString path = m_list.GetItemPath(m_list.GetCurSel());
    // Without a selection in the list, the effect already loaded in the engine is taken.
    if (path.IsEmpty())
        path = m_vfbox.GetFileName();
    if (path.IsEmpty()) {
        CUserPrompt::Ask(
            L"Select Effect\nNo effect was currently selected.\nPlease select any of the effects from "
            L"the list of Kivrana effects.",
            MB_OK | MB_ICONINFORMATION);
        return;
    }
    CUserDiffData library(kAppFolder, m_strSubFolder);
    // The editor opens the path that the library returns here, not the listed one.
    const CString copy = library.GetUserCopy(path);

    CWnd* pMain = AfxGetMainWnd();
    const HWND hOwner = pMain != nullptr ? pMain->GetSafeHwnd() : GetSafeHwnd();
    // The quotes keep a path with spaces together.
    const CString quoted = L"\"" + copy + L"\"";
    const PFNSHELLEXECUTE pfnOpen = s_pfnShellExecute != nullptr ? s_pfnShellExecute : &::ShellExecuteW;
    // ShellExecute returns a plain code in the form of a handle, so it is compared as a number.
    const INT_PTR result = reinterpret_cast<INT_PTR>(pfnOpen(hOwner, L"open", quoted, nullptr, nullptr, SW_SHOWNORMAL));
    if (result == SE_ERR_ACCESSDENIED || result == SE_ERR_ASSOCINCOMPLETE || result == SE_ERR_NOASSOC) {
        CUserPrompt::Ask(
            L"It looks like you don't have Kivrana installed or activated.\nIf you just installed it, you "
            L"need to run it at least once for the VFBOX file association to initialize",
            MB_OK | MB_ICONINFORMATION);
        return;
    }

    CEditKivranaDlg note(this);
    // The note waits while the user edits elsewhere; with OK the file is read anew, otherwise list
    // and engine stay as they are.
    if (note.DoModal() != IDOK)
        return;
    ReloadListAndSelect(path);
    // The library may now find another file under this name, so it is looked up again before
    // loading.
    const CString found = FindEffectFile(GetFileNamePart(path));
    if (!found.IsEmpty() && m_vfbox.LoadVfBox(found) != 0) {
        m_preview.m_strTopCaption = L"Calculating";
        m_preview.Invalidate(FALSE);
        m_bShowProgress = TRUE;
        m_vfbox.UpdateMultiControl(1, nullptr);
        SetTimer(timerPreview, 100, nullptr);
    }
}
