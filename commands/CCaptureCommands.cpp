#include "commands/CCaptureCommands.h"

#include <algorithm>

#include "app/CZelkoraApp.h"
#include "commands/CCapturedTextDlg.h"
#include "document/CZelkoraDoc.h"
#include "resources/CaptureResource.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

namespace {

// The view's capture timers.
enum : UINT_PTR { kTimerRegion = 1, kTimerWindow = 2, kTimerLast = 3, kTimerRegionZoom = 4 };

} // namespace

void CCaptureCommands::Capture(CZelkoraView& view, UINT id)
{
    UINT_PTR timer = kTimerRegion;
    switch (id) {
    case ID_CAPTURE_WINDOW:
        timer = kTimerWindow;
        break;
    case ID_CAPTURE_REGION_ZOOM:
        timer = kTimerRegionZoom;
        break;
    case ID_CAPTURE_WHOLE_SCREEN:
        // The whole primary screen, whatever was captured before.
        if (CZelkoraApp* app = GetZelkoraApp())
            ::SetRect(&app->m_captureRect, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        timer = kTimerLast;
        break;
    case ID_CAPTURE_REPEAT_LAST:
        timer = kTimerLast;
        break;
    default:
        break;
    }
    if (view.m_hWnd == nullptr)
        return;
    const CZelkoraDoc* document = view.GetDocument();
    // A damaged setting must not become a timer of weeks.
    const int delay =
        std::clamp(document != nullptr ? document->Capture.Values[CZelkoraDoc::kCaptureWait] : 500, 0, 60000);
    view.MinimizeForCapture();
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
    document->PostProcessCapture(&view);
}
