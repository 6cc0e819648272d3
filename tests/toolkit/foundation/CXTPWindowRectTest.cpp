/*
 * Checks that the rectangle classes fill themselves from a window object or a handle, and become
 * null rectangles when the window is gone or the pointer is null.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPEmptyRect.h"
#include "toolkit/foundation/CXTPWindowRect.h"

TEST(CXTPWindowRectTest, RectanglesOfALiveAndADestroyedWindow)
{
    CWnd wnd;
    // From 30,40 to 130,90 is 100 by 50, the client size expected below; a plain popup has no
    // frame to subtract.
    ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(30, 40, 130, 90), nullptr, 0));
    EXPECT_EQ(CXTPWindowRect(&wnd), CRect(30, 40, 130, 90));
    EXPECT_EQ(CXTPWindowRect(wnd.GetSafeHwnd()), CRect(30, 40, 130, 90));
    EXPECT_EQ(CXTPClientRect(&wnd), CRect(0, 0, 100, 50));

    // Copied first, so the dead window can still be named after DestroyWindow.
    HWND hWnd = wnd.GetSafeHwnd();
    wnd.DestroyWindow();
    EXPECT_TRUE(CXTPWindowRect(hWnd).IsRectNull());
    EXPECT_TRUE(CXTPClientRect(hWnd).IsRectNull());
    // The cast picks the CWnd overload.
    EXPECT_TRUE(CXTPWindowRect(static_cast<const CWnd*>(nullptr)).IsRectNull());
    EXPECT_TRUE(CXTPClientRect(static_cast<const CWnd*>(nullptr)).IsRectNull());
    EXPECT_TRUE(CXTPEmptyRect().IsRectNull());
}
