/*
 * Runs a modal dialog that downloads queued files and then unpacks entries from the first of them.
 * OnStart hands a share of the job to a worker thread, which posts progress and done messages;
 * their handlers copy what they need out of the job. The done message arms a timer, and OnTimer
 * goes on to Unpack or straight to Finish. Downloads and entries must be queued before the dialog
 * opens, because OnInitDialog starts the work at once.
 */
#include "animexport/CDownloadFile.h"

#include <commctrl.h>

#include "core/CUserPrompt.h"
#include "fileio/PumpPendingMessages.h"
#include "platform/classlib/DDX.h"

BEGIN_MESSAGE_MAP(CDownloadFile, CDialogEx)
    ON_BN_CLICKED(kIdStart, OnStart)
    ON_BN_CLICKED(kIdAbort, OnAbort)
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_MESSAGE(CDownloadJob::kMessageProgress, OnProgressMessage)
    ON_MESSAGE(CDownloadJob::kMessageDone, OnDoneMessage)
END_MESSAGE_MAP()

CDownloadFile::CDownloadFile(CWnd* pParent) : CDialogEx(IDD, pParent), m_pJob(std::make_shared<CDownloadJob>()) {}

// Repeats what Finish does, for a dialog that goes away without it. A worker still running keeps
// its own share of the job and no longer posts here.
CDownloadFile::~CDownloadFile()
{
    m_pJob->Abort();
    m_pJob->Detach();
}

// The worker walks the item list without a lock, so nothing may be added while it runs.
void CDownloadFile::AddDownload(const CString& address, const CString& destination, const CString& sha256)
{
    CDownloadJob::Item item;
    item.address = address;
    item.destination = destination;
    item.expectedSha256 = sha256;
    m_pJob->items.push_back(item);
}

// Entry k goes to destination k, so the two arrays must grow together.
void CDownloadFile::AddUnpack(const CString& entry, const CString& destination)
{
    m_entries.Add(entry);
    m_unpackDestinations.Add(destination);
}

// k counts in the order of the AddDownload calls; an index outside the list gives an empty string.
CString CDownloadFile::GetDownloadedSha256(int k) const
{
    return k >= 0 && k < static_cast<int>(m_pJob->items.size()) ? m_pJob->items[static_cast<size_t>(k)].sha256
                                                                : CString();
}

void CDownloadFile::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, kIdFileName, m_strFileName);
}

BOOL CDownloadFile::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // There is nothing to abort until OnStart has a worker, which enables the button again.
    if (CWnd* abort = GetDlgItem(kIdAbort))
        abort->EnableWindow(FALSE);
    SendDlgItemMessage(kIdProgress, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    OnStart();
    return TRUE;
}

// The buttons are Start and Abort, never the dialog's OK and Cancel.
void CDownloadFile::OnOK()
{
    OnStart();
}

void CDownloadFile::OnCancel()
{
    OnAbort();
}

void CDownloadFile::OnStart()
{
    if (m_bWorking)
        return;
    UpdateData(TRUE);
    m_pJob->Attach(m_hWnd);
    // The thread gets its own heap-allocated share of the job. ThreadProc deletes it; when no
    // thread was created it has to be deleted here.
    auto* parameter = new std::shared_ptr<CDownloadJob>(m_pJob);
    // Created suspended, so the abort flag and the buttons are set before the worker can run.
    HANDLE thread = ::CreateThread(nullptr, 0, CDownloadJob::ThreadProc, parameter, CREATE_SUSPENDED, nullptr);
    if (thread == nullptr) {
        delete parameter;
        CUserPrompt::Ask(L"Couldn't create worker thread!", MB_ICONERROR);
        return;
    }
    m_bWorking = true;
    // A flag left from an earlier abort would cancel this run and make its first Abort count as
    // the second.
    m_pJob->ClearAbort();
    if (CWnd* start = GetDlgItem(kIdStart))
        start->EnableWindow(FALSE);
    if (CWnd* abort = GetDlgItem(kIdAbort)) {
        abort->EnableWindow(TRUE);
        // Start has just been disabled and may hold the focus, so the focus moves to Abort, which
        // had to be enabled first to take it.
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(abort->m_hWnd), TRUE);
    }
    ::ResumeThread(thread);
    ::CloseHandle(thread);
}

void CDownloadFile::OnAbort()
{
    // Tested before the flag is raised: the first call finds it clear and merely sets it, the
    // second finds it set and arms the timer.
    if (m_pJob->IsAborted())
        SetTimer(kTimerDone, kDoneDelayMs);
    m_pJob->Abort();
}

void CDownloadFile::OnClose()
{
    OnAbort();
}

LRESULT CDownloadFile::OnProgressMessage(WPARAM, LPARAM)
{
    CString name, progress;
    int percent = 0;
    // The message carries no data. The job holds just the latest report, so several queued
    // messages may show the same state.
    m_pJob->TakeProgress(name, progress, percent);
    ShowProgress(name, progress, percent);
    return 0;
}

void CDownloadFile::ShowProgress(const CString& name, const CString& progress, int nPercent)
{
    m_strLastName = name;
    m_strLastProgress = progress;
    SetDlgItemText(kIdFileLabel, name);
    SetDlgItemText(kIdProgressLabel, progress);
    SendDlgItemMessage(kIdProgress, PBM_SETPOS, static_cast<WPARAM>(nPercent), 0);
}

LRESULT CDownloadFile::OnDoneMessage(WPARAM, LPARAM)
{
    m_bWorking = false;
    m_nDownloadResult = m_pJob->GetResult();
    m_strError = m_pJob->GetError();
    SetTimer(kTimerDone, kDoneDelayMs);
    return 0;
}

void CDownloadFile::OnTimer(UINT_PTR nIDEvent)
{
    // The timer serves once. It is killed first because Unpack pumps messages, and a repeated tick
    // would enter here again.
    KillTimer(nIDEvent);
    CDialogEx::OnTimer(nIDEvent);
    // Stands as the final unpack result when Unpack is not run: 0 after a failed download, 1 when
    // nothing was queued to unpack.
    m_nUnpackResult = m_nDownloadResult;
    if (m_nDownloadResult == 1 && m_entries.GetSize() > 0)
        Unpack();
    else
        Finish();
}

void CDownloadFile::Finish()
{
    // Ended while the worker still runs: it finishes against the job alone.
    m_pJob->Abort();
    m_pJob->Detach();
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDownloadFile::Unpack()
{
    m_nUnpackResult = 1;
    if (m_pJob->items.empty()) {
        Finish();
        return;
    }
    const CString archive = m_pJob->items.front().destination;
    SetDlgItemText(kIdFileLabel, L"Uncompressing...");
    PumpPendingMessages(this);
    for (INT_PTR k = 0; k < m_entries.GetSize(); ++k) {
        SetDlgItemText(kIdProgressLabel, m_entries[k]);
        PumpPendingMessages(this);
        // One failed entry makes the whole result 0, but the remaining entries are still tried.
        if (ExtractFileFromZip(archive, m_entries[k], m_unpackDestinations[k]) < 0)
            m_nUnpackResult = 0;
    }
    Finish();
}

int CDownloadFile::ExtractFileFromZip(const CString& archive, const CString& entry, const CString& destination)
{
    using Function = int(__cdecl*)(LPCWSTR, LPCSTR, LPCWSTR);
    HMODULE library = ::LoadLibraryW(L"extractz.dll");
    if (library == nullptr)
        return -1;
    const auto function =
        reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, "ExtractFileFromZip")));
    // Stays -1 when the library lacks the function; otherwise the library's own result is passed
    // on.
    int result = -1;
    if (function != nullptr) {
        const CStringA name(entry);
        result = function(archive, name, destination);
    }
    ::FreeLibrary(library);
    return result;
}
