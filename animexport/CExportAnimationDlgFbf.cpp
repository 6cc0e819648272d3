// The frame-by-frame file exports: every rendered frame, full size, as one
// record of a ".fbf" store.
#include <cstdio>
#include <vector>

#include "animexport/CExportAnimationDlg.h"
#include "animexport/CFbfRecord.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "imaging/CBlockStorage.h"
#include "imaging/CISImageEx.h"
#include "imaging/CQuickBitmap.h"

namespace {

// 32 bytes hold the longest result: 6 characters of "Frame ", up to 11 of a negative int and the
// closing zero.
CStringA RecordName(int nRecord)
{
    char name[32];
    std::snprintf(name, sizeof(name), "Frame %d", nRecord);
    return CStringA(name);
}

} // namespace

// Asks for the path and opens the store before anything is rendered, so a file that cannot be
// created costs no render time. False covers both a cancelled dialog and a failed Create; the
// callers just return, as the user has been told where needed.
bool CExportAnimationDlg::CreateFbfStore(LPCTSTR lpszTitle, CString& path, CBlockStorage& store)
{
    TakeValues();
    if (m_nExportFps < 1)
        m_nExportFps = 1;
    if (!AskSavePath(L"FBF Buffer (*.fbf)|*.fbf||", L"*.fbf", lpszTitle, path))
        return false;
    // Cleared here for the whole export: the exports themselves do not reset the flag before their
    // frame loops.
    m_bAbort = 0;
    if (!store.Create(path)) {
        // Held open by the frame-by-frame library or by another program.
        CUserPrompt::Ask(
            L"The File is currently opened in Animation editor. Choose different name or close the "
            L"project that uses it.");
        return false;
    }
    return true;
}

// The result tells whether the image had pixels, not whether its record was written; a failed
// write shows only in nErrors. Record numbers start at 1 and skip no number for an empty image:
// with the second of three images empty, the others become records 1 and 2, with one error.
bool CExportAnimationDlg::AddFbfFrame(CBlockStorage& store, CISImageEx& image, bool bPng, int& nRecords, int& nErrors)
{
    if (!image.HasPixels()) {
        ++nErrors;
        return false;
    }
    ++nRecords;
    const std::vector<BYTE> payload = CFbfRecord::Frame(bPng ? CFbfRecord::kMarkerPng : CFbfRecord::kMarkerJpeg, image);
    try {
        // A result of zero or less and a thrown CException are two ways to fail, and each adds one
        // error. The number stays used up in both cases.
        if (store.WriteRecord(payload.data(), static_cast<DWORD>(payload.size()), RecordName(nRecords), nRecords) <= 0)
            ++nErrors;
    } catch (CException* e) {
        // MFC exceptions are caught by pointer and must be released with Delete.
        e->Delete();
        ++nErrors;
    }
    return true;
}

void CExportAnimationDlg::FinishFbf(CBlockStorage& store, const CString& path, int nRecords)
{
    // The rate and the count must be set while the store is still open. The count is the counter
    // of AddFbfFrame, so images without pixels are not in it.
    store.SetInfo(m_nProjectFps, nRecords);
    try {
        store.Close();
    } catch (CException* e) {
        e->Delete();
    }
    SetProgressPos(0);
    // The size is read after Close, when the store has finished writing.
    ShowInfo(L"Created 1 file " + FormatFileSize(GetFileLength(path)));
}

void CExportAnimationDlg::ExportFbfSolid()
{
    CString path;
    CBlockStorage store;
    if (!CreateFbfStore(L"Export FBF Sequence Animation", path, store))
        return;
    const CStringArray* list = &m_frames;
    if (m_nMegaRender > 0) {
        RenderMegaFrames(false);
        list = &m_megaFrames;
    } else {
        EnsureFrames();
    }
    // A render run here leaves the busy state; the export holds it again.
    EnterBusy();
    // Counted only now, because the render above fills the list that the pointer refers to.
    const int n = static_cast<int>(list->GetSize());
    SetProgressRange(n);
    int records = 0, errors = 0;
    for (int i = 0; i < n; ++i) {
        CISImageEx frame;
        frame.LoadFile(list->GetAt(i), CISImageEx::typeJPEG, 0);
        if (AddFbfFrame(store, frame, false, records, errors)) {
            CString status;
            status.Format(L"Saving frame %d, errors: %d", i, errors);
            SetPreviewStatus(status);
            ShowPreview(frame);
        }
        SetProgressPos(i);
        // An abort leaves the loop but not the method: FinishFbf still runs and gives the store
        // the count of the records written so far.
        if (PumpAndTestAbort())
            break;
    }
    FinishFbf(store, path, records);
    LeaveBusy();
}

void CExportAnimationDlg::ExportFbfTransparent()
{
    CString path;
    CBlockStorage store;
    if (!CreateFbfStore(L"Export FBF Transparent Animation", path, store))
        return;
    const CStringArray* list = &m_transparentFrames;
    if (m_nMegaRender > 0) {
        RenderMegaFrames(true);
        list = &m_megaTransparentFrames;
    } else {
        RenderTransparentFrames();
    }
    EnterBusy();
    const int n = static_cast<int>(list->GetSize());
    SetProgressRange(n);
    // The checker cells of the preview grow with the Mega-Render mode: 32 pixels for mode 2, 16
    // for mode 1 and 8 otherwise.
    const int cell = m_nMegaRender == 2 ? 32 : m_nMegaRender == 1 ? 16 : 8;
    int records = 0, errors = 0;
    for (int i = 0; i < n; ++i) {
        CISImageEx frame;
        frame.m_loadWithAlpha = true;
        frame.LoadFile(list->GetAt(i), CISImageEx::typePNGRGBA, 0);
        // Tested before AddFbfFrame, so a frame without a 32-bit image stops the export instead of
        // being counted as one more error.
        if (frame.m_bpp != 32) {
            // The store keeps the records written so far; its header no count.
            CUserPrompt::Ask(L"Failed locate pre-rendered files");
            SetProgressPos(0);
            LeaveBusy();
            return;
        }
        if (AddFbfFrame(store, frame, true, records, errors)) {
            CString status;
            status.Format(L"Saving frame %d, errors: %d", i, errors);
            SetPreviewStatus(status);
            if (m_preview.m_hWnd != nullptr) {
                // The checker is drawn into a separate bitmap for the preview only; the record was
                // already written from the frame with its alpha.
                CQuickBitmap shown;
                shown.SetFromBGRAFlippedOverChecker(frame.GetBits(), frame.m_width, frame.m_height, cell);
                m_preview.SetImage(shown.GetBits(), frame.m_width, frame.m_height, TRUE);
            }
        }
        SetProgressPos(i);
        if (PumpAndTestAbort())
            break;
    }
    FinishFbf(store, path, records);
    LeaveBusy();
}
