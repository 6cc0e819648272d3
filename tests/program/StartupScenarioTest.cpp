// Start-up, the menus and the end of the program, as a user meets them.
#include "tests/program/ProgramScenario.h"

namespace {

class StartAndExit : public ProgramScenario
{
protected:
    void SetUp() override {}
};

} // namespace

TEST_F(StartAndExit, FirstDialogAsksForTheFrameSizeAndTheProgramAnswersAfterIt)
{
    StartProgram(false);
    // Clicks while the program is still starting change nothing.
    const RECT canvas = CanvasRect();
    XInput::Click({(canvas.left + canvas.right) / 2, (canvas.top + canvas.bottom) / 2});
    HWND dialog = WaitForDialog(20000);
    ASSERT_NE(nullptr, dialog);
    wchar_t title[128] = {};
    ::GetWindowTextW(dialog, title, 128);
    EXPECT_STREQ(L"Animation Frame Size/Rate", title);
    // Clicks outside a modal dialog do not reach the canvas behind it.
    XInput::Click({(canvas.left + canvas.right) / 2, (canvas.top + canvas.bottom) / 2});
    EXPECT_EQ(dialog, Ui().Dialog());
    ASSERT_TRUE(XInput::Key("Escape"));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
    EXPECT_NE(nullptr, CanvasView());
    EXPECT_EQ(0, ExitProgram());
}

TEST_F(StartAndExit, ExitEndsWithCodeZeroAndTheNextStartRestoresThePanes)
{
    StartProgram();
    // Move the Timeline pane's tab group elsewhere is out of reach here; hide
    // the Properties pane instead through the View menu.
    const UiElement shown = MenuItem({L"View", L"Show Properties"});
    ASSERT_NE(nullptr, shown.window);
    const bool propertiesShown = Ui().Window(L"DAVDockingPaneTabbedContainer", L"Properties") != nullptr;
    ChooseMenu({L"View", L"Show Properties"});
    ASSERT_TRUE(Waiting::Until(
        [&] { return (Ui().Window(L"DAVDockingPaneTabbedContainer", L"Properties") != nullptr) != propertiesShown; },
        5000))
        << Narrow(Ui().Describe());
    EXPECT_EQ(0, ExitProgram());
    EXPECT_TRUE(Ui().TopWindows().empty());

    StartProgram();
    EXPECT_EQ(!propertiesShown, Ui().Window(L"DAVDockingPaneTabbedContainer", L"Properties") != nullptr);
    // Put it back for the scenarios after this one.
    ChooseMenu({L"View", L"Show Properties"});
    EXPECT_TRUE(Waiting::Until(
        [&] { return (Ui().Window(L"DAVDockingPaneTabbedContainer", L"Properties") != nullptr) == propertiesShown; },
        5000));
    EXPECT_EQ(0, ExitProgram());
}

class Menus : public ProgramScenario
{
};

TEST_F(Menus, EveryTopLevelMenuOpensAndEscapeClosesIt)
{
    HWND menuBar = Ui().Window(L"DAVToolBar", L"Menu Bar");
    ASSERT_NE(nullptr, menuBar);
    const std::vector<UiElement> titles = UiMap::BarControls(menuBar);
    int menus = 0;
    for (const UiElement& title : titles) {
        if (!title.Visible() || title.name.empty() || title.rect.right - title.rect.left < 12)
            continue;
        ++menus;
        ASSERT_TRUE(XInput::Click(title.Centre()));
        EXPECT_TRUE(Waiting::Until([&] { return Ui().Window(L"DAVPopupBar") != nullptr; }, 5000))
            << "menu " << Narrow(title.name) << " did not open";
        ASSERT_TRUE(XInput::Key("Escape"));
        EXPECT_TRUE(Waiting::Until([&] { return Ui().Window(L"DAVPopupBar") == nullptr; }, 5000))
            << "menu " << Narrow(title.name) << " did not close";
        // A second Escape leaves the menu bar's keyboard mode.
        XInput::Key("Escape");
    }
    EXPECT_GE(menus, 6);
    EXPECT_TRUE(program.Answers());
}
