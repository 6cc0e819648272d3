/*
 * Turns a list of JPEG frame files into one FBF store. OnOK reads the controls, SaveFBF asks for
 * the path and remembers its folder, and WriteFrames makes one pass over the frames on the
 * dialog's own thread. Messages are pumped inside that pass, so the window stays responsive and
 * SetBusy has to block the buttons and closing meanwhile. The source frames are deleted only after
 * the store has closed without a failure; a cancelled or failed save leaves the dialog open.
 */
#include "animexport/CRecordFinishDlg.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "animexport/CFbfRecord.h"
#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "fileio/PumpPendingMessages.h"
#include "imaging/CBlockStorage.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/DDX.h"

namespace {

const int kReencodeQuality = 95;
// Two frames this close count as one repeated frame.
const int kMaxDifferingPixels = 2;

CStringA RecordName(const char* format, int number)
{
    char name[32];
    std::snprintf(name, sizeof(name), format, number);
    return CStringA(name);
}

// A record added to the store; false when the store failed.
bool AddRecord(CBlockStorage& store, const std::vector<BYTE>& payload, const CStringA& name, int number)
{
    // The store reports failure by a negative result or by an exception. Both become false here,
    // so the frame loop has one kind of failure to collect.
    try {
        return store.WriteRecord(payload.data(), static_cast<DWORD>(payload.size()), name, number) >= 0;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CRecordFinishDlg, CDialogEx)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CRecordFinishDlg::CRecordFinishDlg(CWnd* parent) : CDialogEx(static_cast<UINT>(IDD), parent) {}

void CRecordFinishDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, kIdCaptureRate, m_captureRate);
    DDX_Control(pDX, kIdProgress, m_progress);
    DDX_Check(pDX, kIdAddReferences, m_addReferences);
    DDX_Check(pDX, kIdRemoveRedundant, m_removeRedundant);
    DDX_Text(pDX, kIdProjectRate, m_projectRateShown);
    DDX_Text(pDX, kIdFrameCount, m_frameCountShown);
}

BOOL CRecordFinishDlg::OnInitDialog()
{
    // The base OnInitDialog copies the members into the controls, so both shown values must be set
    // before it runs.
    m_projectRateShown = m_projectRate;
    m_frameCountShown = static_cast<int>(m_frames.GetSize());
    CDialogEx::OnInitDialog();
    return TRUE;
}

void CRecordFinishDlg::OnOK()
{
    // UpdateData fails when a number field holds text it cannot read; the dialog then stays open.
    if (!UpdateData(TRUE))
        return;
    if (SaveFBF())
        EndDialog(IDOK);
}

void CRecordFinishDlg::OnClose()
{
    // WriteFrames pumps messages, so a close request can arrive in the middle of its loop.
    // Ignoring it keeps the dialog alive until the loop is done.
    if (!m_busy)
        CDialogEx::OnClose();
}

void CRecordFinishDlg::SetBusy(BOOL busy)
{
    m_busy = busy ? 1 : 0;
    for (int id : {IDOK, IDCANCEL}) {
        if (CWnd* button = GetDlgItem(id); button != nullptr)
            button->EnableWindow(!busy);
    }
}

BOOL CRecordFinishDlg::SaveFBF()
{
    CFileDialog dialog(FALSE, L"*.fbf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"FBF Buffer (*.fbf)|*.fbf||",
                       this);
    const CString folder = CSettings::GetString(L"Export", L"Path", L"");
    // The structure holds a bare pointer into folder, so folder must stay unchanged until DoModal
    // returns.
    dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
    dialog.m_ofn.lpstrTitle = L"Export FBF Sequence Animation";
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty())
        return FALSE;
    CSettings::WriteString(L"Export", L"Path", GetFolderPart(path));
    return WriteFrames(path);
}

BOOL CRecordFinishDlg::WriteFrames(const CString& path)
{
    // Each return below must undo this, or the buttons stay disabled and the dialog cannot be
    // closed.
    SetBusy(TRUE);
    CBlockStorage store;
    if (!store.Create(path)) {
        CUserPrompt::Ask(L"The File is currently opened. Choose different name or close the project that uses it.");
        SetBusy(FALSE);
        return FALSE;
    }
    // A recorder rate of 0 never reaches the file: at least one frame a second.
    const int captureRate = std::max(1, m_captureRate);
    // Whole-number division: project rate 30 and capture rate 10 give 3, one record plus two
    // references; 25 and 10 give 2. A project rate below the capture rate gives 0, raised to 1,
    // which adds no references.
    const int copies = std::max(1, m_projectRate / captureRate);
    const int frames = static_cast<int>(m_frames.GetSize());
    // n numbers full frames and references alike, from 1, and ends as the record count. lastFrame
    // is the number of the latest full frame. For pictures A, A, B with two copies and both
    // options on, records 1 to 6 are A, ref 1, ref 1, ref 1, B, ref 5.
    int n = 0, lastFrame = 0, added = 0, redundant = 0;
    UINT32 size = 0;
    bool failed = false;
    CISImageEx lastKept;
    for (int i = 0; i < frames; ++i) {
        CISImageEx image;
        image.LoadFile(m_frames[i], CISImageEx::typeJPEG, 0);
        if (m_progress.GetSafeHwnd() != nullptr)
            m_progress.SetRange32(0, frames);
        // A file that gives no pixels uses up no number, so the record numbers stay consecutive.
        if (image.HasPixels()) {
            // The comparison is with the last kept frame, not the previous file, so a slow drift
            // adds up until it exceeds the limit and a new full frame is written.
            const bool repeat = i > 0 && m_removeRedundant && image.IsSimilar(lastKept, kMaxDifferingPixels);
            ++n;
            if (!repeat) {
                lastKept.CopyFrom(image);
                ++added;
                image.m_jpegQuality = kReencodeQuality;
                const std::vector<BYTE> payload = CFbfRecord::Frame(CFbfRecord::kMarkerJpeg, image);
                // AddRecord stands to the right of the assignment, so it still runs after an
                // earlier failure; the flag just remembers that one happened.
                failed |= !AddRecord(store, payload, RecordName("Frame %d", n), n);
                // The size shown to the user counts full frame payloads; references are left out.
                size += static_cast<UINT32>(payload.size());
                lastFrame = n;
            } else {
                ++redundant;
                failed |= !AddRecord(store, CFbfRecord::Reference(lastFrame), RecordName("RefTo %d)", lastFrame), n);
            }
            if (copies > 1 && m_addReferences) {
                for (int c = 1; c < copies; ++c) {
                    ++n;
                    failed |= !AddRecord(store, CFbfRecord::Reference(lastFrame), RecordName("RefTo %d)", lastFrame), n);
                }
            }
        }
        PumpPendingMessages(this);
        if (m_hWnd != nullptr) {
            CString status;
            status.Format(L"Added: %d, Redundant: %d, Size: %s", added, redundant, FormatByteSize(size).GetString());
            SetDlgItemText(kIdStatus, status);
        }
        if (m_progress.GetSafeHwnd() != nullptr)
            m_progress.SetPos(i);
    }
    store.SetInfo(captureRate, n);
    // Stays FALSE when Close throws, so an exception counts as a failed write.
    BOOL closed = FALSE;
    try {
        closed = store.Close();
    } catch (CException* e) {
        e->Delete();
    }
    if (m_progress.GetSafeHwnd() != nullptr)
        m_progress.SetPos(0);
    if (failed || !closed) {
        // The recorded frames stay for another try.
        CUserPrompt::Ask(L"The FBF Animation File could not be written. Choose a different name or folder.");
        SetBusy(FALSE);
        return FALSE;
    }
    m_resultPath = path;
    DeleteRecordedFrames(m_frameFolder);
    SetBusy(FALSE);
    return TRUE;
}

CString CRecordFinishDlg::FormatByteSize(UINT32 bytes)
{
    static const wchar_t* const kUnits[] = {L"B", L"KB", L"MB", L"GB"};
    double value = bytes;
    int unit = 0;
    // 1536 becomes "1.50 KB", while 1023 stays "1023.00 B". The limit on unit keeps the index
    // inside kUnits.
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    CString text;
    text.Format(L"%.2f %s", value, kUnits[unit]);
    return text;
}

void CRecordFinishDlg::DeleteRecordedFrames(const CString& folder)
{
    CString recording = folder;
    if (recording.IsEmpty()) {
        CUserDiffData data(L"Pantello", L"Recording");
        recording = data.GetUserFolder();
    }
    CStringArray files;
    ListFilesByExtension(recording, L"*.jpg", files, CString());
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        CString name = GetFileNamePart(files[i]);
        name.MakeLower();
        // Other JPEG files in the folder are kept: only names containing "rec", in either case,
        // are deleted.
        if (name.Find(L"rec") < 0)
            continue;
        if (FileExists(files[i]))
            ::DeleteFileW(files[i]);
    }
}
