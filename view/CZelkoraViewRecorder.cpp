// The canvas view's side of the screen recorder: opening it, its hot keys,
// and the frames it leaves turned into an animated object.
#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"
#include "view/CScreenRecorderHost.h"
#include "view/CViewRecorder.h"

namespace {

void ShowMainWindow(int command)
{
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr && main->GetSafeHwnd() != nullptr)
        main->ShowWindow(command);
}

} // namespace

void CZelkoraView::OnRecorderHotKey(UINT id)
{
    if (m_recorder != nullptr)
        m_recorder->OnHotKeyCommand(id);
}

// A view holds at most one recorder: while m_recorder is set, a further call only shows that
// recorder's window again.
void CZelkoraView::OnScreenRecorder()
{
    if (m_recorder != nullptr) {
        if (CWnd* window = m_recorder->GetRecorderWindow(); window != nullptr && window->GetSafeHwnd() != nullptr)
            window->ShowWindow(SW_SHOW);
        return;
    }
    CViewRecorder* recorder = CScreenRecorderHost::Current().NewScreenRecorder();
    if (recorder == nullptr)
        return;
    const CZelkoraDoc* document = GetDocument();
    const int projectRate = document != nullptr ? document->Animation.GetFrameRate() : 30;
    // Set before OpenRecorder runs, so a hot key that reaches the view meanwhile already finds the
    // recorder. On failure the member is cleared before the delete, which leaves no dangling
    // pointer.
    m_recorder = recorder;
    if (!recorder->OpenRecorder(this, projectRate)) {
        m_recorder = nullptr;
        delete recorder;
        return;
    }
    ShowMainWindow(SW_MINIMIZE);
    if (CWnd* window = recorder->GetRecorderWindow(); window != nullptr && window->GetSafeHwnd() != nullptr)
        window->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CZelkoraView::DeleteRecorder()
{
    CViewRecorder* recorder = m_recorder;
    // Cleared before DestroyWindow, so whatever the closing window sends back to the view finds no
    // recorder to act on.
    m_recorder = nullptr;
    if (recorder == nullptr)
        return;
    if (CWnd* window = recorder->GetRecorderWindow(); window != nullptr && window->GetSafeHwnd() != nullptr)
        window->DestroyWindow();
    delete recorder;
}

void CZelkoraView::FinishRecording()
{
    if (m_recorder == nullptr)
        return;
    ShowMainWindow(SW_RESTORE);
    // The rate and a copy of the frame list are taken first, because DeleteRecorder frees the
    // recorder they come from.
    const int captureRate = m_recorder->GetCaptureRate();
    CStringArray frames;
    frames.Copy(m_recorder->GetRecordedFrames());
    DeleteRecorder();
    if (frames.IsEmpty())
        return;
    const CZelkoraDoc* document = GetDocument();
    const int projectRate = document != nullptr ? document->Animation.GetFrameRate() : 30;
    // SaveRecordedFrames fills the path. Only the answer Done leads to an inserted object; an
    // empty recording has already returned above.
    CString path;
    if (CScreenRecorderHost::Current().SaveRecordedFrames(this, frames, projectRate, captureRate, path) ==
        HostAnswer::Done)
        InsertFBFObject(path, 0);
}

LRESULT CZelkoraView::OnFinishRecordingMessage(WPARAM, LPARAM)
{
    FinishRecording();
    return 0;
}
