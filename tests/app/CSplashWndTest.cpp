/*
 * Checks the splash window through the static members of CSplashWnd: the flag that permits it, the
 * pointer to the current window and the timer that ends it. A null s_pSplashWnd means that no
 * splash exists, and both the pump and the tests rely on that. These statics outlive a test, so
 * the fixture's destructor clears the flag and destroys a splash that is still there.
 */
#include <gtest/gtest.h>

#include "app/CSplashWnd.h"

namespace {

// The splash enabled only while a test asks for it.
class SplashWndTest : public testing::Test
{
protected:
    ~SplashWndTest() override
    {
        CSplashWnd::s_bShowSplashWnd = FALSE;
        if (CSplashWnd::s_pSplashWnd != nullptr)
            CSplashWnd::s_pSplashWnd->DestroyWindow();
    }

    // Runs the thread's messages until the splash is gone or the time is up.
    static void PumpUntilGone(DWORD milliseconds)
    {
        const DWORD start = ::GetTickCount();
        MSG msg;
        // Unsigned subtraction gives the right elapsed time even when the tick count wraps to 0.
        // The wait below lasts at most 20 ms, so the limit is also checked when no message comes.
        while (CSplashWnd::s_pSplashWnd != nullptr && ::GetTickCount() - start < milliseconds) {
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
};

TEST_F(SplashWndTest, NeverShowsWhileDisabled)
{
    ASSERT_FALSE(CSplashWnd::s_bShowSplashWnd);
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(nullptr, CSplashWnd::s_pSplashWnd);
}

TEST_F(SplashWndTest, WhenEnabledShowsThePictureCentredOnceAndItsTimerDestroysIt)
{
    CSplashWnd::s_bShowSplashWnd = TRUE;
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd* splash = CSplashWnd::s_pSplashWnd;
    ASSERT_NE(nullptr, splash);
    const HWND hwnd = splash->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    RECT rect = {};
    ::GetWindowRect(hwnd, &rect);
    EXPECT_EQ(160, rect.right - rect.left);
    EXPECT_EQ(90, rect.bottom - rect.top);
    // Halving an odd size drops half a pixel, hence the tolerance of 1.
    EXPECT_NEAR(::GetSystemMetrics(SM_CXSCREEN) / 2, (rect.left + rect.right) / 2, 1);
    EXPECT_NEAR(::GetSystemMetrics(SM_CYSCREEN) / 2, (rect.top + rect.bottom) / 2, 1);

    // The picture's frame at the top left, its light field inside.
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = ::GetDC(hwnd);
    const COLORREF corner = ::GetPixel(dc, 0, 0);
    const COLORREF field = ::GetPixel(dc, 140, 80);
    ::ReleaseDC(hwnd, dc);
    EXPECT_EQ(RGB(0x30, 0x38, 0x48), corner);
    EXPECT_EQ(RGB(0xF4, 0xF0, 0xE8), field);

    // A second call while the splash is up must keep the same window.
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(splash, CSplashWnd::s_pSplashWnd);

    // The 30 seconds are only an upper limit; the pump returns as soon as the timer has destroyed
    // the window.
    PumpUntilGone(30000);
    EXPECT_EQ(nullptr, CSplashWnd::s_pSplashWnd);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(SplashWndTest, OtherTimersLeaveItShown)
{
    CSplashWnd::s_bShowSplashWnd = TRUE;
    CSplashWnd::ShowSplashScreen(nullptr);
    ASSERT_NE(nullptr, CSplashWnd::s_pSplashWnd);
    // The handle is kept because the pointer is null once the splash is gone. Timer messages are
    // sent directly, so the test need not wait.
    const HWND hwnd = CSplashWnd::s_pSplashWnd->GetSafeHwnd();
    ::SendMessageW(hwnd, WM_TIMER, 2, 0);
    EXPECT_TRUE(::IsWindow(hwnd));
    ::SendMessageW(hwnd, WM_TIMER, CSplashWnd::kTimerId, 0);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(nullptr, CSplashWnd::s_pSplashWnd);
}

} // namespace
