// The canvas view's screen-capture hot keys. The capture timers' work (the
// region, window and whole-screen pickers) comes with the capture commands;
// here the keys minimise the program and arm those timers.
#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"
#include "view/CHistoryThumbnail.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"

namespace {

enum : UINT {
    kHotKeyRegion = 1005,
    kHotKeyWindow = 1006,
    kHotKeyWholeScreen = 1007,
    kHotKeyLast = 1008,
    kHotKeyRestore = 1009,
};
enum : UINT_PTR { kTimerRegion = 1, kTimerWindow = 2, kTimerLast = 3 };

// "Settings"/"Wait" among the document's capture settings.
constexpr int kCaptureDelayIndex = 42;
constexpr int kDefaultCaptureDelay = 500;

} // namespace

void CZelkoraView::MinimizeForCapture()
{
    CWnd* mainWnd = AfxGetMainWnd();
    if (mainWnd == nullptr || mainWnd->m_hWnd == nullptr)
        return;
    // With several monitors, a capture on another monitor leaves the program in view.
    if (::GetSystemMetrics(SM_CMONITORS) > 1) {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        if (::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST) !=
            ::MonitorFromWindow(mainWnd->m_hWnd, MONITOR_DEFAULTTONEAREST))
            return;
    }
    if (mainWnd->IsWindowVisible())
        mainWnd->ShowWindow(SW_SHOWMINNOACTIVE);
}

void CZelkoraView::OnCaptureHotKey(UINT id)
{
    if (m_hWnd == nullptr)
        return;
    const CZelkoraDoc* document = GetDocument();
    int delay = document != nullptr ? document->Capture.Values[kCaptureDelayIndex] : kDefaultCaptureDelay;
    // A damaged setting must not become a timer of weeks.
    if (delay < 0)
        delay = 0;
    UINT_PTR timer = 0;
    switch (id) {
    case kHotKeyRegion:
        timer = kTimerRegion;
        break;
    case kHotKeyWindow:
        timer = kTimerWindow;
        break;
    case kHotKeyLast:
        timer = kTimerLast;
        break;
    case kHotKeyWholeScreen:
        SendMessage(WM_COMMAND, ID_CAPTURE_WHOLE_SCREEN, 0);
        return;
    case kHotKeyRestore:
        if (CWnd* mainWnd = AfxGetMainWnd())
            mainWnd->ShowWindow(SW_RESTORE);
        return;
    default:
        return;
    }
    MinimizeForCapture();
    SetTimer(timer, static_cast<UINT>(delay), nullptr);
}

void CZelkoraView::FreeCaptureHistory()
{
    for (INT_PTR i = 0; i < m_captureHistory.GetSize(); ++i)
        delete m_captureHistory[i];
    m_captureHistory.RemoveAll();
}
