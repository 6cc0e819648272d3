// Start-up, the menus and the end of the program, as a user meets them;
// the frame's shortcuts with no document open.
#include "tests/program/ProgramScenario.h"

#include "resources/Resource.h"
#include "tests/program/SettingsKeepingScenario.h"

#include <cstdlib>
#include <string>
#include <vector>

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
    RECT main;
    ::GetWindowRect(program.MainWindow(), &main);
    const POINT middle = {(main.left + main.right) / 2, (main.top + main.bottom) / 2};
    XInput::Click(middle);
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    wchar_t title[128] = {};
    ::GetWindowTextW(dialog, title, 128);
    EXPECT_STREQ(L"Animation Frame Size/Rate", title);
    // Clicks outside a modal dialog do not reach the canvas behind it.
    XInput::Click({main.left + 40, main.bottom - 40});
    EXPECT_EQ(dialog, Ui().Dialog());
    // Without a window manager the click took the keyboard away from the
    // dialog; a click on one of its labels gives it back, as a user would do.
    HWND label = ::FindWindowExW(dialog, nullptr, L"Static", L"Width");
    ASSERT_NE(nullptr, label);
    RECT text;
    ::GetWindowRect(label, &text);
    // The X server may hand the keyboard over after the key under load; a
    // user whose Escape went nowhere clicks and presses it again, and in the
    // end takes the Cancel button.
    bool closed = false;
    for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
        XInput::Click({(text.left + text.right) / 2, (text.top + text.bottom) / 2});
        ASSERT_TRUE(XInput::Key("Escape"));
        closed = WaitForNoDialog(5000);
    }
    // The last Escape may still close it late: Cancel only while it is there.
    if (!closed && DialogButton(dialog, L"Cancel") != nullptr)
        ClickDialogButton(dialog, L"Cancel");
    ASSERT_TRUE(closed || WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
    EXPECT_NE(nullptr, CanvasView());
    EXPECT_EQ(0, ExitProgram());
}

TEST_F(StartAndExit, TheFirstFrameSizeDialogRefusesAFrameTheProjectCannotKeep)
{
    StartProgram(false);
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(L"Animation Frame Size/Rate", UiMap::TextOf(dialog));
    HWND height = ::GetDlgItem(dialog, IDC_ANIMATION_SIZE_HEIGHT);
    auto typeHeight = [&](const char* text) {
        RECT r;
        ::GetWindowRect(height, &r);
        XInput::Click({r.left + 6, (r.top + r.bottom) / 2});
        XInput::Key("End");
        XInput::Key("shift+Home");
        XInput::Type(text);
        const std::wstring wanted(text, text + std::char_traits<char>::length(text));
        return Waiting::Until([&] { return UiMap::ControlText(height) == wanted; });
    };
    ASSERT_TRUE(typeHeight("400255")) << Narrow(UiMap::ControlText(height));
    ClickDialogButton(dialog, L"OK");
    HWND message = nullptr;
    ASSERT_TRUE(Waiting::Until([&] {
        message = Ui().Dialog();
        return message != nullptr && message != dialog;
    }));
    EXPECT_NE(std::wstring::npos, DialogText(message).find(L"1 to 4000 pixels")) << Narrow(DialogText(message));
    ClickDialogButton(message, L"OK");
    ASSERT_TRUE(Waiting::Until([&] { return Ui().Dialog() == dialog; }));

    ASSERT_TRUE(typeHeight("480")) << Narrow(UiMap::ControlText(height));
    ClickDialogButton(dialog, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    const ProjectSummary saved = Saved(L"first-frame-size.vkp");
    EXPECT_EQ(480, saved.canvasHeight);
    EXPECT_EQ(0, ExitProgram());
}

TEST_F(StartAndExit, ExitEndsWithCodeZeroAndTheNextStartShowsEveryPaneAgain)
{
    StartProgram();
    auto timelineTop = [&] {
        RECT r = {};
        ::GetWindowRect(Ui().Window(L"DAVDockingPaneTabbedContainer", L"Timeline"), &r);
        return r.top;
    };
    ASSERT_NE(nullptr, Ui().Window(L"DAVDockingPaneTabbedContainer", L"Timeline"));
    const LONG before = timelineTop();
    // The splitter right above the Timeline pane, dragged 60 pixels up.
    HWND splitter = nullptr;
    for (const UiElement& w : Ui().Windows())
        if (w.className == L"DAVDockingPaneSplitter" && w.rect.right - w.rect.left > w.rect.bottom - w.rect.top &&
            std::abs(w.rect.bottom - before) <= 2)
            splitter = w.window;
    ASSERT_NE(nullptr, splitter) << Narrow(Ui().Describe());
    RECT bar;
    ::GetWindowRect(splitter, &bar);
    const POINT grip = {(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
    ASSERT_TRUE(XInput::Drag(grip, {grip.x, grip.y - 60}));
    ASSERT_TRUE(Waiting::Until([&] { return timelineTop() < before - 40; })) << "the splitter did not move";
    Settle();

    EXPECT_EQ(0, ExitProgram());
    EXPECT_TRUE(Ui().TopWindows().empty());

    // The layout saved at the close is not read back: every start builds the
    // program's own arrangement of the three panes.
    StartProgram();
    EXPECT_NEAR(before, timelineTop(), 2);
    for (const wchar_t* pane : {L"Timeline", L"Properties", L"Quick Palette"})
        EXPECT_NE(nullptr, Ui().Window(L"DAVDockingPaneTabbedContainer", pane)) << Narrow(pane);
    EXPECT_EQ(0, ExitProgram());
}

class Menus : public ProgramScenario
{};

TEST_F(Menus, EveryTopLevelMenuOpensAndEscapeClosesIt)
{
    HWND menuBar = Ui().Window(L"DAVToolBar", L"Menu Bar");
    ASSERT_NE(nullptr, menuBar);
    const std::vector<UiElement> titles = UiMap::BarControls(menuBar);
    int menus = 0;
    for (const UiElement& title : titles) {
        // Menus only: the maximised document's window buttons share the bar.
        if (!title.Visible() || !title.HasPopup())
            continue;
        ++menus;
        ASSERT_TRUE(XInput::Click(title.Centre()));
        EXPECT_TRUE(Waiting::Until([&] { return Ui().Window(L"DAVPopupBar") != nullptr; }))
            << "menu " << Narrow(title.name) << " did not open";
        ASSERT_TRUE(XInput::Key("Escape"));
        EXPECT_TRUE(Waiting::Until([&] { return Ui().Window(L"DAVPopupBar") == nullptr; }))
            << "menu " << Narrow(title.name) << " did not close";
        // A second Escape leaves the menu bar's keyboard mode.
        XInput::Key("Escape");
    }
    EXPECT_GE(menus, 6);
    EXPECT_TRUE(program.Answers());
}

TEST_F(Menus, QuickToolsIsEnabledOnTheStandardBar)
{
    ASSERT_NE(nullptr, WaitForControl(L"Quick Tools").window) << Narrow(Ui().Describe());
    EXPECT_TRUE(Waiting::Until([&] { return WaitForControl(L"Quick Tools").Enabled(); }));
}

TEST_F(Menus, AltAndAMenuLetterOpensThatMenuAndEscapeClosesIt)
{
    // A click on the empty page gives the canvas the keyboard.
    const RECT page = PageRect();
    ASSERT_TRUE(XInput::Click({page.right - 20, page.top + 20}));
    Settle();
    struct Case
    {
        const char* keys;
        const wchar_t* menu;
        const wchar_t* firstItem;
    };
    const Case cases[] = {{"alt+f", L"File", L"New"}, {"alt+e", L"Edit", L"Undo"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(XInput::Key(c.keys));
        EXPECT_TRUE(Waiting::Until([&] { return Ui().Window(L"DAVPopupBar", c.menu) != nullptr; }))
            << c.keys << " did not open " << Narrow(c.menu);
        // Still open once the program has seen Alt go up.
        Settle();
        HWND popup = Ui().Window(L"DAVPopupBar", c.menu);
        ASSERT_NE(nullptr, popup) << c.keys << ": " << Narrow(c.menu) << " closed again\n" << Narrow(Ui().Describe());
        const std::vector<UiElement> items = UiMap::BarControls(popup);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(c.firstItem, items.front().name);
        ASSERT_TRUE(XInput::Key("Escape"));
        EXPECT_TRUE(Waiting::Until([&] { return Ui().Window(L"DAVPopupBar") == nullptr; }))
            << Narrow(c.menu) << " did not close";
        // A second Escape leaves the menu bar's keyboard mode.
        XInput::Key("Escape");
    }
    EXPECT_TRUE(program.Answers());
}

namespace {

// A user's own shortcut stored by an earlier run: Ctrl+Shift+B for Help >
// About (one 12-byte record: command, first key's flags, padding, key).
class StoredShortcut : public SettingsKeepingScenario
{
protected:
    void SetUp() override
    {
        m_settings.Take();
        const wchar_t key[] = L"Software\\Halvoren\\Quorvix\\CommandBars";
        BYTE record[12] = {};
        const int command = 57664;
        const WORD letter = 'B';
        memcpy(record, &command, sizeof(command));
        record[4] = FVIRTKEY | FCONTROL | FSHIFT;
        memcpy(record + 6, &letter, sizeof(letter));
        const DWORD version = 1;
        ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"Accelerators", REG_BINARY, record, sizeof(record));
        ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AcceleratorsVersion", REG_DWORD, &version, sizeof(version));
        StartProgram();
    }
};

} // namespace

TEST_F(StoredShortcut, WorksRightAfterStart)
{
    // A click on the empty page gives the canvas the keyboard.
    const RECT page = PageRect();
    ASSERT_TRUE(XInput::Click({page.right - 20, page.top + 20}));
    Settle();
    ASSERT_TRUE(XInput::Key("ctrl+shift+b"));
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog) << "the stored shortcut did nothing";
    wchar_t title[128] = {};
    ::GetWindowTextW(dialog, title, 128);
    EXPECT_NE(std::wstring::npos, std::wstring(title).find(L"About")) << Narrow(title);
    // The About picture closes on a click.
    RECT box;
    ::GetWindowRect(dialog, &box);
    ASSERT_TRUE(XInput::Click({(box.left + box.right) / 2, (box.top + box.bottom) / 2}));
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_EQ(0, ExitProgram());
}

namespace {

class NoDocument : public ProgramScenario
{};

} // namespace

// With every document closed, the frame's own shortcuts still work, also
// while the Quick Palette's list has the keyboard.
TEST_F(NoDocument, CtrlOOpensAProjectAndCtrlNMakesANewDocument)
{
    const std::wstring path = WorkFile(L"no-document.vkp");
    DrawRectangle(0.2, 0.2, 0.4, 0.4);
    SaveProjectAs(path);
    const auto closeAll = [&] {
        ChooseMenu({L"Window", L"Close All"});
        ASSERT_TRUE(Waiting::Until([&] { return CanvasView() == nullptr; }));
        Settle();
    };
    const auto focusPalette = [&] {
        HWND list = ShownControl(IDC_STYLE_LIST);
        ASSERT_NE(nullptr, list) << Narrow(Ui().Describe());
        RECT r;
        ::GetWindowRect(list, &r);
        ASSERT_TRUE(XInput::Click({(r.left + r.right) / 2, r.bottom - 5}));
        Settle();
        // On a busy machine the click may still be on its way: the keys go
        // to the list only once it has the focus.
        ASSERT_TRUE(Waiting::Until([&] {
            GUITHREADINFO info = {};
            info.cbSize = sizeof(info);
            return ::GetGUIThreadInfo(::GetWindowThreadProcessId(list, nullptr), &info) && info.hwndFocus == list;
        })) << "the palette's list did not take the focus";
    };

    ASSERT_NO_FATAL_FAILURE(closeAll());
    ASSERT_TRUE(XInput::Key("ctrl+o"));
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr; })) << "Ctrl+O opened nothing";
    EXPECT_NE(std::wstring::npos, UiMap::TextOf(::GetParent(CanvasView())).find(L"no-document"))
        << Narrow(UiMap::TextOf(::GetParent(CanvasView())));

    ASSERT_NO_FATAL_FAILURE(closeAll());
    ASSERT_NO_FATAL_FAILURE(focusPalette());
    ASSERT_TRUE(XInput::Key("ctrl+o"));
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr; })) << "Ctrl+O from the palette opened nothing";

    ASSERT_NO_FATAL_FAILURE(closeAll());
    ASSERT_NO_FATAL_FAILURE(focusPalette());
    ASSERT_TRUE(XInput::Key("ctrl+n"));
    HWND dialog = nullptr;
    Waiting::Until([&] {
        dialog = Ui().Window(L"#32770", L"Animation Frame Size/Rate");
        return dialog != nullptr;
    });
    ASSERT_NE(nullptr, dialog) << "Ctrl+N made no document" << (CanvasView() != nullptr ? " (a canvas is there)" : "")
                               << Narrow(Ui().Describe());
    ClickDialogButton(dialog, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr; }));
    EXPECT_EQ(0, ExitProgram());
}
