// The view's deferred work: the rebuild of compacted packages and clones
// after a project was opened, the frame-size question of a fresh document,
// the capture timers, and the view's key filter with the playback keys.
#include "view/CZelkoraView.h"

#include "document/CCaptureHost.h"
#include "document/CZelkoraDoc.h"
#include "view/CViewHost.h"

// ------------------------------------------------------------ timers

void CZelkoraView::OnTimer(UINT_PTR nIDEvent)
{
    // Every view timer is one-shot; repeating work arms it again.
    KillTimer(nIDEvent);
    switch (nIDEvent) {
    case timerPostLoad:
        OnPostLoadTimer();
        return;
    case timerPlayStep:
        PlaybackTick();
        break;
    case timerPlayReturn:
        ReturnToPlaybackStart();
        break;
    case timerScrub:
        GoToFrame(m_playFrame, 1);
        break;
    case timerAskFrameSize:
        DefWindowProc(WM_TIMER, nIDEvent, 0);
        OnAskFrameSizeTimer();
        return;
    default:
        RunCaptureTimer(nIDEvent);
        break;
    }
    DefWindowProc(WM_TIMER, nIDEvent, 0);
}

void CZelkoraView::OnPostLoadTimer()
{
    RebuildPackageObjects();
}

void CZelkoraView::OnAskFrameSizeTimer()
{
    OpenAnimationSizeForNewDocument();
}

void CZelkoraView::RunCaptureTimer(UINT_PTR id)
{
    CZelkoraDoc* document = GetDocument();
    switch (id) {
    case 1:
    case 4:
        CCaptureHost::Current().CaptureScreen(document, CCaptureHost::captureRegion, id == 4);
        break;
    case 2:
        CCaptureHost::Current().CaptureScreen(document, CCaptureHost::captureWindow, false);
        break;
    case 3:
        CCaptureHost::Current().CaptureScreen(document, CCaptureHost::captureFullOrLast, false);
        break;
    default:
        break;
    }
    CViewHost::Current().RestoreAfterCapture();
    UpdateZoomSizes();
}

// ------------------------------------------------------------ rebuild after loading

void CZelkoraView::RebuildPackageObjects()
{
    DisarmTimer(timerPostLoad);
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // Packages first, then their clones, under a progress window while the
    // main window takes no input; a project with rebuilt packages is saved again.
    document->RebuildAfterLoad(m_hWnd != nullptr ? this : nullptr);
    // A project keeps its objects as they looked at the frame it was saved
    // at; the canvas must show the frame the timeline's cursor is on.
    if (document->Animation.GetTrackCount() > 0)
        GoToFrame(m_currentFrame, 0);
    document->ShowNotesIfRequested();
}

// ------------------------------------------------------------ keys

BOOL CZelkoraView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr) {
        const UINT message = pMsg->message;
        if (message == WM_KEYDOWN && pMsg->wParam == VK_SPACE) {
            if (::GetKeyState(VK_CONTROL) < 0) {
                if (CViewHost::Current().HasMainFrame())
                    TogglePlayback(GetTimelineFrame(), 1);
            } else {
                TogglePlayback(0, 0);
            }
            return FALSE;
        }
        const bool keyMessage = message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
        // In these modes the arrow keys belong to the shape being drawn.
        if (keyMessage && (m_toolMode == ToolMode::AddRoundedRectangle || m_toolMode == ToolMode::AddStar) &&
            pMsg->wParam >= VK_LEFT && pMsg->wParam <= VK_DOWN)
            return FALSE;
    }
    return ZoomView::PreTranslateMessage(pMsg);
}

BOOL ForwardShortcutToView(BOOL* result, MSG* message, CWnd* target)
{
    if (result != nullptr)
        *result = FALSE;
    if (message == nullptr)
        return FALSE;
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)
        return FALSE;
    const BOOL alt = CZelkoraView::s_shortcutKeyState(VK_MENU) < 0;
    const BOOL ctrl = CZelkoraView::s_shortcutKeyState(VK_CONTROL) < 0;
    const BOOL shift = CZelkoraView::s_shortcutKeyState(VK_SHIFT) < 0;
    const WPARAM key = message->wParam;
    // Editing and moving keys stay with the library window.
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_DELETE)
        return FALSE;
    if (key == VK_ESCAPE && !alt && !ctrl && !shift && target != nullptr && target->m_hWnd != nullptr)
        target->SetFocus();
    if (CViewHost::Current().FindAcceleratorCommand(alt, ctrl, shift, static_cast<WORD>(key)) == -1)
        return FALSE;
    // With no canvas open the frame's own shortcuts (Open, New) still pass
    // on to the frame instead of the window's dialog keys.
    const BOOL handled = target != nullptr ? target->PreTranslateMessage(message) : FALSE;
    if (result != nullptr)
        *result = handled;
    return TRUE;
}
