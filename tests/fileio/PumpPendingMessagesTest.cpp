/*
 * Posts counted messages to a window of its own, which is not shown, and checks that one call of
 * PumpPendingMessages delivers them all and leaves a quit request, with its exit code, in the
 * thread's queue.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "fileio/PumpPendingMessages.h"

namespace {

int g_received = 0;

LRESULT CALLBACK CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP + 1)
        ++g_received;
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

HWND MakeCountingWindow()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PantelloPumpTest";
    ::RegisterClassW(&wc);
    return ::CreateWindowW(L"PantelloPumpTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

} // namespace

TEST(PumpPendingMessages, DispatchesEveryWaitingMessageAndKeepsAQuitRequest)
{
    HWND window = MakeCountingWindow();
    ASSERT_NE(nullptr, window);
    g_received = 0;
    for (int i = 0; i < 3; ++i)
        ::PostMessageW(window, WM_APP + 1, 0, 0);
    PumpPendingMessages(nullptr);
    EXPECT_EQ(3, g_received);
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, window, WM_APP + 1, WM_APP + 1, PM_NOREMOVE));

    ::PostMessageW(window, WM_APP + 1, 0, 0);
    ::PostQuitMessage(7);
    PumpPendingMessages(nullptr);
    EXPECT_EQ(4, g_received);
    // WM_QUIT is produced once no posted message is left, so the fourth message is counted before
    // it. PM_REMOVE takes it out, or it would end a later message loop on this thread.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
    ::DestroyWindow(window);
}
