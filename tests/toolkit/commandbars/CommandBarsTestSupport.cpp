/*
 * Routes the messages a test frame receives to the handlers that record them, and installs the
 * plain test theme once for the whole test program.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"

// Eight notifications share OnPopupMessage, which tells them apart by reading the number from
// GetCurrentMessage; a message added to that group is therefore recorded without a new handler.
BEGIN_MESSAGE_MAP(TestSiteFrame, CXTPMDIFrameWnd)
    ON_MESSAGE(DAV_WM_CREATECONTROL, OnCreateControl)
    ON_MESSAGE(DAV_WM_AFTERCREATECONTROL, OnAfterCreateControl)
    ON_MESSAGE(DAV_WM_CONTROLSELECTED, OnControlSelected)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(DAV_WM_CREATECOMMANDBAR, OnCreateCommandBar)
    ON_MESSAGE(DAV_WM_TOOLBARCONTEXTMENU, OnToolbarContextMenu)
    ON_MESSAGE(DAV_WM_EXECUTE, OnExecute)
    ON_MESSAGE(DAV_WM_INITCOMMANDSPOPUP, OnPopupMessage)
    ON_MESSAGE(DAV_WM_UNINITCOMMANDSPOPUP, OnPopupMessage)
    ON_MESSAGE(DAV_WM_TRACKINGMENUBAR, OnPopupMessage)
    ON_MESSAGE(DAV_WM_TOOLBARVISIBLECHANGED, OnPopupMessage)
    ON_MESSAGE(DAV_WM_COMMANDBARRESET, OnPopupMessage)
    ON_MESSAGE(DAV_WM_TEAROFFDONE, OnPopupMessage)
    ON_MESSAGE(DAV_WM_CUSTOMBARCREATED, OnPopupMessage)
    ON_MESSAGE(DAV_WM_CUSTOMBARDELETING, OnPopupMessage)
    ON_COMMAND(ID_TEST_OPEN, OnOpen)
    ON_UPDATE_COMMAND_UI(ID_TEST_SAVE, OnUpdateSave)
END_MESSAGE_MAP()

namespace {

// Every bar of these tests draws with the plain test theme unless it has its own.
class ThemeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { CXTPPaintManager::RegisterThemeClass(0, &TestTheme::Create); }
};

// The initializer registers the environment during static initialization, ahead of RUN_ALL_TESTS,
// which calls SetUp before the first test. Googletest owns the object, so nothing here may delete
// it.
const ::testing::Environment* const g_pThemeEnvironment = ::testing::AddGlobalTestEnvironment(new ThemeEnvironment);

} // namespace
