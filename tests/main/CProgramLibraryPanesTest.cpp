#include <gtest/gtest.h>

#include <utility>

#include "main/CProgramLibraryPanes.h"
#include "main/CProgramShellHost.h"
#include "commands/CStyleDlg.h"
#include "tests/app/MainFrameTestSupport.h"
#include "view/CZelkoraView.h"

using namespace MainFrameTesting;

// The program's library panes are the main frame's Quick Palette: its style
// page and its object library both apply to the view they are given.
TEST_F(MainFrameTest, TheProgramsLibraryPanesAreTheQuickPalette)
{
    CProgramLibraryPanes host;
    EXPECT_EQ(HostAnswer::NotAvailable, host.BrowseObjectLibrary());
    CProgramShellHost shell;
    const ShellHostScope scope(&shell);
    ASSERT_NE(nullptr, Open());
    CWnd* previous = std::exchange(AfxGetApp()->m_pMainWnd, m_pFrame);
    auto* palette = dynamic_cast<CStyleDlg*>(m_pFrame->GetQuickPalette());
    CZelkoraView view;
    host.SetTargetView(&view);
    const bool reached =
        palette != nullptr && palette->GetTargetView() == &view && palette->GetObjectLibrary().GetView() == &view;
    host.SetTargetView(nullptr);
    const bool cleared =
        palette != nullptr && palette->GetTargetView() == nullptr && palette->GetObjectLibrary().GetView() == nullptr;
    AfxGetApp()->m_pMainWnd = previous;
    Close();
    EXPECT_TRUE(reached);
    EXPECT_TRUE(cleared);
}
