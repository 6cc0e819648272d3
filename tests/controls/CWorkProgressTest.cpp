#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "controls/CProgressDlg.h"
#include "controls/CWorkProgress.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

int BarPos(const CWorkProgress& progress)
{
    return static_cast<int>(progress.Dialog()->m_bar.SendMessage(PBM_GETPOS));
}

CString Title(const CWorkProgress& progress)
{
    CString text;
    progress.Dialog()->GetWindowText(text);
    return text;
}

} // namespace

TEST(CWorkProgressTest, StepsMoveTheBarOfAWorkingWindow)
{
    CWorkProgress progress(4);
    ASSERT_NE(nullptr, progress.Window());
    EXPECT_EQ(CString(L"Working..."), Title(progress));
    progress.Step();
    progress.Step();
    EXPECT_EQ(2, BarPos(progress));
    progress.Close();
    EXPECT_EQ(nullptr, progress.Window());
    progress.Step(); // nothing left to move
}

// A message sent from another thread is answered while the work runs aside,
// before the work ends.
TEST(CWorkProgressTest, WorkRunAsideLeavesTheThreadAnswering)
{
    CWorkProgress progress(1);
    ASSERT_NE(nullptr, progress.Window());
    const HWND window = progress.Window();
    const HANDLE answered = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool answeredDuringWork = false;
    progress.RunAside([&] {
        std::thread asker([&] {
            DWORD_PTR result = 0;
            if (::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result) != 0)
                ::SetEvent(answered);
        });
        answeredDuringWork = ::WaitForSingleObject(answered, 60000) == WAIT_OBJECT_0;
        asker.join();
    });
    ::CloseHandle(answered);
    EXPECT_TRUE(answeredDuringWork);
}

TEST(CWorkProgressTest, WhatTheWorkThrowsIsThrownToTheCaller)
{
    CWorkProgress progress(1);
    EXPECT_THROW(progress.RunAside([] { throw std::runtime_error("failed"); }), std::runtime_error);
    bool ran = false;
    progress.RunAside([&] { ran = true; });
    EXPECT_TRUE(ran);
}

// A share reported by work that knows no window moves the innermost bar; the
// outer one takes the shares again once the inner one is gone.
TEST(CWorkProgressTest, SharesMoveTheInnermostWindow)
{
    CWorkProgress::ShowShare(1, 2); // none open: nothing happens
    CWorkProgress outer(100);
    {
        CWorkProgress inner(255, L"Working");
        EXPECT_EQ(CString(L"Working"), Title(inner));
        CWorkProgress::ShowShare(1, 5);
        EXPECT_EQ(51, BarPos(inner));
        EXPECT_EQ(0, BarPos(outer));
    }
    CWorkProgress::ShowShare(3, 4);
    EXPECT_EQ(75, BarPos(outer));
    CWorkProgress::ShowShare(9, 4); // beyond the whole: full
    EXPECT_EQ(100, BarPos(outer));
}
