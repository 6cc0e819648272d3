/*
 * Runs the main frame and the application object first with the do-nothing hosts and then with a
 * fake one, to show what they keep and do by themselves. The host is put in place before the frame
 * or application is made, and the scope objects end with the test body, before the fixture closes
 * the frame. The print size tests then follow the values from the application's members to the
 * host's dialog and back, and on into the profile.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "app/CPropertiesPageHost.h"
#include "app/CZelkoraApp.h"
#include "objects/CDrawObject.h"
#include "resources/Resource.h"
#include "tests/app/FakeShellHost.h"
#include "tests/app/MainFrameTestSupport.h"
#include "core/HostInstalled.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "view/CPropertiesPaneHost.h"

using namespace MainFrameTesting;

// Without canvas commands, animation export, file export and effects the
// frame still runs: the panes they fill stay empty and their dialogs do
// nothing.
TEST_F(MainFrameTest, WithoutTheSubsystemsAboveThePanesStayEmptyAndTheirDialogsDoNothing)
{
    // The fixture already holds a fake shell host and a fake page host, so these two scopes come
    // after them and before Open(), and the frame is built with neither.
    const ShellHostScope none(nullptr);
    const HostInstalled<CPropertiesPageHost> noPage(CPropertiesPageHost::None());
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(nullptr, m_pFrame->GetQuickPalette());
    CXTPDockingPaneManager& manager = m_pFrame->GetPaneManager();
    for (int nId : {ID_PANE_TIMELINE, ID_PANE_PROPERTIES, ID_PANE_QUICK_PALETTE}) {
        CXTPDockingPane* pPane = manager.FindPane(nId);
        ASSERT_NE(nullptr, pPane);
        // Sent to the frame directly, so the test need not wait for the docking manager to show
        // the pane. The frame answers TRUE even for the pane that ends up without a body.
        EXPECT_EQ(TRUE, m_pFrame->SendMessage(DAV_DOCKINGPANE_NOTIFY, 1, reinterpret_cast<LPARAM>(pPane)));
        // Timeline and properties still get a child window; the quick palette alone has none.
        EXPECT_EQ(nId != ID_PANE_QUICK_PALETTE, pPane->GetChild() != nullptr) << nId;
    }

    // The properties pane keeps its page buttons and the page number.
    CPaneView& properties = m_pFrame->GetPropertiesPane();
    EXPECT_NE(nullptr, properties.GetToolBar().GetSafeHwnd());
    EXPECT_EQ(nullptr, properties.GetPropertiesDialog());
    CDrawObject object;
    // Goes through the installed host, the way other code reaches the pane. Without a dialog the
    // page number 3 is kept, but the object is not recorded as shown.
    CPropertiesPaneHost::Current().ShowProperties(&object, 3);
    EXPECT_EQ(3, properties.GetCurrentPage());
    EXPECT_EQ(nullptr, properties.GetShownObject());

    CZelkoraApp* pApp = GetZelkoraApp();
    ASSERT_NE(nullptr, pApp);
    // Set to a known value first, so that the check after the command can tell that the command
    // left it alone. SendMessage returns only when the command has been handled.
    pApp->m_bShowHelp = 1;
    m_pFrame->SendMessage(WM_COMMAND, ID_TRAY_HOT_KEYS);
    EXPECT_EQ(1, pApp->m_bShowHelp);
}

TEST(ApplicationWithoutSubsystemsAbove, HasNoExtrasAndKeepsItsPrintSize)
{
    // Has to precede the application object, whose extras are checked right after construction.
    const ShellHostScope none(nullptr);
    CZelkoraApp app;
    EXPECT_EQ(nullptr, app.m_extras);
    // Three distinct values, so that any write by SetPrintSize would show. 4.5 has an exact binary
    // form, so the plain comparison holds.
    app.m_nPrintMode = 2;
    app.m_nPrintDpi = 300;
    app.m_printWidth = 4.5;
    app.SetPrintSize();
    EXPECT_EQ(2, app.m_nPrintMode);
    EXPECT_EQ(300, app.m_nPrintDpi);
    EXPECT_EQ(4.5, app.m_printWidth);
}

// The print size is what the host's dialog gives back.
TEST(ApplicationShellHost, PrintSizeComesBackFromTheHost)
{
    FakeShellHost host;
    // The values go in and out by reference. Doubling the resolution instead of setting it proves
    // that the application passes its current one: 150 goes in and 300 comes back.
    host.OnEditPrintSize = [](CWnd*, int& mode, int& dpi, double& width, double& height) {
        mode = 1;
        dpi = dpi * 2;
        width = 8.0;
        height = 10.0;
        return true;
    };
    CZelkoraApp app;
    app.m_nPrintDpi = 150;
    app.SetPrintSize();
    EXPECT_EQ(1, app.m_nPrintMode);
    EXPECT_EQ(300, app.m_nPrintDpi);
    EXPECT_EQ(8.0, app.m_printWidth);
    EXPECT_EQ(10.0, app.m_printHeight);
    // Kept in the profile, the sizes as hundredths.
    EXPECT_EQ(1, CZelkoraApp::GetSettingInt(L"GSettings", L"Print", -1));
    // The default of -1 would show a value that was never written. The width 8.0 is kept as 800
    // and the height 10.0 as 1000.
    EXPECT_EQ(300, CZelkoraApp::GetSettingInt(L"GSettings", L"DPI", -1));
    EXPECT_EQ(800, CZelkoraApp::GetSettingInt(L"GSettings", L"PrintSzW", -1));
    EXPECT_EQ(1000, CZelkoraApp::GetSettingInt(L"GSettings", L"PrintSzH", -1));
    // CleanSettings does not touch the GSettings section, so the values are removed here by name.
    for (LPCWSTR lpszValue : {L"DPI", L"Print", L"PrintSzW", L"PrintSzH"})
        DeleteValue(L"GSettings", lpszValue);
}
