/*
 * Creates the real dialog window and reads its state back from the controls through Windows
 * messages, so the dialog template, the animation clip and the control identifiers must be linked
 * into the test program.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "document/CPackBuildDlg.h"
#include "resources/Resource.h"

TEST(CPackBuildDlg, ShowsTheNumberAndTheProgressCentredOnTheDesktop)
{
    CPackBuildDlg dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    wchar_t caption[64] = {};
    ::GetWindowTextW(dialog.m_hWnd, caption, 64);
    EXPECT_STREQ(L"Rendering Package Objects", caption);
    dialog.SetNumber(3);
    EXPECT_EQ(3u, ::GetDlgItemInt(dialog.m_hWnd, IDC_PACK_BUILD_NUMBER, nullptr, FALSE));
    dialog.SetRange(5);
    dialog.SetPos(2);
    EXPECT_EQ(2, ::SendDlgItemMessageW(dialog.m_hWnd, IDC_PACK_BUILD_PROGRESS, PBM_GETPOS, 0, 0));
    // SetRange takes the number of steps: with 5 of them the positions run from 0 to 4, so the
    // upper limit is 4.
    EXPECT_EQ(4, ::SendDlgItemMessageW(dialog.m_hWnd, IDC_PACK_BUILD_PROGRESS, PBM_GETRANGE, FALSE, 0));
    EXPECT_NE(nullptr, ::FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_PACK_BUILD_ANIMATION), L"AVI"));
    // Playing again succeeds only on an opened clip (Wine answers ACM_ISPLAYING with 0).
    EXPECT_NE(0, ::SendDlgItemMessageW(dialog.m_hWnd, IDC_PACK_BUILD_ANIMATION, ACM_PLAY, static_cast<WPARAM>(-1),
                                       MAKELPARAM(0, 0xFFFF)));

    RECT window, desktop;
    ::GetWindowRect(dialog.m_hWnd, &window);
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // Halving whole pixels can lose one when a size is odd, hence the tolerance of 1.
    EXPECT_NEAR((desktop.left + desktop.right) / 2, (window.left + window.right) / 2, 1);
    EXPECT_NEAR((desktop.top + desktop.bottom) / 2, (window.top + window.bottom) / 2, 1);
}
