#include <gtest/gtest.h>

#include "controls/CLateWorkProgress.h"
#include "controls/CProgressDlg.h"
#include "controls/CWorkProgress.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

int BarPos(const CWorkProgress& progress)
{
    return static_cast<int>(progress.Dialog()->m_bar.SendMessage(PBM_GETPOS));
}

} // namespace

// Work that ends within the delay shows no window.
TEST(CLateWorkProgressTest, QuickWorkShowsNoWindow)
{
    CLateWorkProgress progress(3, L"Working...", 60 * 60 * 1000);
    for (int i = 0; i < 3; ++i)
        progress.Step();
    EXPECT_EQ(nullptr, progress.Window());
}

// Once the delay is over the window opens at the next step, its bar counting
// the steps done before it too.
TEST(CLateWorkProgressTest, LongWorkShowsItsProgressOnceTheDelayIsOver)
{
    CLateWorkProgress progress(4, L"Working...", 0);
    progress.Step();
    ASSERT_NE(nullptr, progress.Window());
    ASSERT_NE(nullptr, progress.Window()->Window());
    EXPECT_EQ(1, BarPos(*progress.Window()));
    progress.Step();
    progress.Step();
    EXPECT_EQ(3, BarPos(*progress.Window()));
    // More steps than said stay at the end of the bar.
    progress.Step();
    progress.Step();
    EXPECT_EQ(4, BarPos(*progress.Window()));
}
