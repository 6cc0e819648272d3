/*
 * Drains the thread's queue with non-blocking peeks, one message per loop turn.
 */
#include "fileio/PumpPendingMessages.h"

void PumpPendingMessages(CWnd* pWnd)
{
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Swallowed here, the program would never end.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // IsWindow is asked again for each message, since a dispatched one may have destroyed the
        // window.
        if (hWnd != nullptr && ::IsWindow(hWnd) && ::IsDialogMessageW(hWnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
