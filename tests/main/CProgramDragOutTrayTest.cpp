#include <gtest/gtest.h>

#include "main/CProgramDragOutTray.h"
#include "commands/CDDSinkDlg.h"
#include "tests/app/MainFrameHooksFixture.h"

using namespace MainFrameTesting;

// The program's tray is the main frame's, once the tray command has made
// one: it drags from the view it is given and shows the editing mode's options.
TEST_F(MainFrameHooksTest, TheProgramsTrayIsTheMainFramesTray)
{
    CProgramDragOutTray host;
    EXPECT_FALSE(host.FollowEditingMode(1));
    auto* tray = new CDDSinkDlg;
    m_pFrame->SetTrayDropWnd(tray);
    CaptureProbeView* view = OpenView();
    ASSERT_NE(nullptr, view);
    host.SetTargetView(view);
    EXPECT_EQ(view, tray->GetTargetView());
    for (int mode : {1, 0}) {
        EXPECT_TRUE(host.FollowEditingMode(mode));
        EXPECT_EQ(mode, tray->GetShownMode());
    }
}
