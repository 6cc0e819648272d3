/*
 * Carries out the canvas view's screen-capture commands, working on state held by the view, its
 * document and the application. A capture is only started here: the kind picks a timer id, the
 * view is minimised and the timer armed, and the rest happens when the view gets WM_TIMER. Quick
 * Crop, Quick Note and the Extras plug-ins go through CCaptureEditHost, whose fallback does
 * nothing or returns false. Commands that need a document return quietly when the view has none.
 */
#include "commands/CCaptureCommands.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/CZelkoraApp.h"
#include "core/CAppServices.h"
#include "imaging/CDIBSection.h"
#include "platform/classlib/AfxIds.h"
#include "commands/CCaptureEditHost.h"
#include "commands/CCapturedTextDlg.h"
#include "document/CZelkoraDoc.h"
#include "resources/CaptureResource.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

namespace {

// The view's capture timers.
enum : UINT_PTR { kTimerRegion = 1, kTimerWindow = 2, kTimerLast = 3, kTimerRegionZoom = 4 };

} // namespace

void CCaptureCommands::Capture(CZelkoraView& view, Kind kind)
{
    UINT_PTR timer = kTimerRegion;
    switch (kind) {
    case Kind::Window:
        timer = kTimerWindow;
        break;
    case Kind::RegionZoom:
        timer = kTimerRegionZoom;
        break;
    case Kind::WholeScreen:
        // The whole primary screen, whatever was captured before.
        if (CZelkoraApp* app = GetZelkoraApp())
            ::SetRect(&app->m_captureRect, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        // Shares the timer of RepeatLast; only the rectangle stored above makes it the whole
        // screen, and that rectangle stays for a later RepeatLast until something overwrites it.
        timer = kTimerLast;
        break;
    case Kind::RepeatLast:
        timer = kTimerLast;
        break;
    case Kind::Region:
        break;
    }
    if (view.m_hWnd == nullptr)
        return;
    // Without a document the wait is 500 ms; a stored 70000 becomes 60000 and a negative value 0.
    const CZelkoraDoc* document = view.GetDocument();
    // A damaged setting must not become a timer of weeks.
    const int delay =
        std::clamp(document != nullptr ? document->Capture.Values[CZelkoraDoc::kCaptureWait] : 500, 0, 60000);
    view.MinimizeForCapture();
    // With no callback the timer posts WM_TIMER to the view and keeps repeating until killed, so
    // the handler must kill it to capture once. Arming the same id again restarts its wait.
    view.SetTimer(timer, static_cast<UINT>(delay), nullptr);
}

void CCaptureCommands::ShowCapturedText(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    CCapturedTextDlg dialog(&view);
    dialog.m_text = document->CaptureCaption;
    dialog.DoModal();
    // Runs however the dialog was closed, since DoModal's result is not looked at; edits to the
    // dialog's text are not copied back to the document.
    document->PostProcessCapture(&view);
}

void CCaptureCommands::ToggleMinimize(CZelkoraView& view)
{
    view.m_minimizeBeforeCapture = view.m_minimizeBeforeCapture ? 0 : 1;
}

void CCaptureCommands::NewDocumentSnapshot(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    CWnd* mainWnd = AfxGetMainWnd();
    if (document == nullptr || mainWnd == nullptr)
        return;
    // The unique_ptr frees the bitmap on the early return; ownership passes to the static pointer
    // only once there is a picture.
    auto snapshot = std::make_unique<CDIBSection>();
    document->RenderDocument(*snapshot, FALSE, document->BackgroundColor, nullptr, FALSE, FALSE, FALSE);
    if (snapshot->IsEmpty())
        return;
    delete CAppServices::m_pCapturedPicture;
    CAppServices::m_pCapturedPicture = snapshot.release();
    // SendMessage returns only after File New has been handled, so the cleanup below cannot run
    // too early. Whoever takes the picture must null the static pointer, or the delete would free
    // a bitmap in use.
    mainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    // A File New that made no document must not hand the picture to a later one.
    delete CAppServices::m_pCapturedPicture;
    CAppServices::m_pCapturedPicture = nullptr;
}

void CCaptureCommands::QuickCrop(CZelkoraView& view)
{
    CCaptureEditHost::Current().EditCapture(&view, ID_CAPTURE_QUICK_CROP);
}

void CCaptureCommands::QuickNote(CZelkoraView& view)
{
    const CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    // In editing mode there is no capture to annotate, so the command is passed on as the view's
    // tool command.
    if (document->EditingMode) {
        view.SendMessage(WM_COMMAND, ID_TOOL_INERT, 0);
        return;
    }
    CCaptureEditHost::Current().EditCapture(&view, ID_CAPTURE_QUICK_NOTE);
}

void CCaptureCommands::ToggleHistory(CZelkoraView& view)
{
    view.m_historyShown = view.m_historyShown ? 0 : 1;
    // The history is freed when switching either way, and before the window check, so a view
    // without a window changes state too.
    view.FreeCaptureHistory();
    if (view.m_hWnd == nullptr)
        return;
    view.UpdateZoomSizes();
    if (view.m_historyShown)
        view.SetScrollPos(SB_VERT, view.GetScrollPosition().y, TRUE);
    view.Invalidate(FALSE);
}

void CCaptureCommands::RunExtrasPlugin(CZelkoraView& view, LPCTSTR file)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr || document->CaptureRaw == nullptr || document->CaptureRawWidth <= 0 ||
        document->CaptureRawHeight <= 0)
        return;
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    CString folder(module);
    const int slash = folder.ReverseFind(L'\\');
    folder = slash >= 0 ? folder.Left(slash) : CString();
    // For a program at C:\Apps\Z.exe the folder is C:\Apps and the plug-in is sought in
    // C:\Apps\Extras.
    const CString path = folder + L"\\Extras\\" + file;
    // The plug-in works on a copy, so that a failing one leaves the capture as it was.
    const size_t size = static_cast<size_t>(document->CaptureRawWidth) * document->CaptureRawHeight * 3;
    // Rows are packed without padding: 100 by 50 pixels take 15000 bytes.
    std::vector<BYTE> pixels(document->CaptureRaw, document->CaptureRaw + size);
    if (!CCaptureEditHost::Current().RunExtrasPlugin(pixels.data(), document->CaptureRawWidth,
                                                     document->CaptureRawHeight, path, &view))
        return;
    // The copy goes back into the same buffer, so a plug-in cannot change the capture's
    // dimensions.
    std::memcpy(document->CaptureRaw, pixels.data(), size);
    document->PostProcessCapture(&view);
}
