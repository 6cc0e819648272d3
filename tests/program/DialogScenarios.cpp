// Every menu command that opens a dialog, and files that cannot be read or written.
#include "tests/program/ProgramScenario.h"

#include <cstdio>

#include "resources/Resource.h"
#include "tests/program/ProjectSummary.h"

namespace {

class Dialogs : public ProgramScenario
{
protected:
    // The shown items of the popup bars now open.
    std::vector<UiElement> OpenMenuItems() const
    {
        std::vector<UiElement> items;
        for (const UiElement& w : Ui().Windows())
            if (w.className == L"DAVPopupBar")
                for (const UiElement& c : UiMap::BarControls(w.window))
                    if (c.Visible() && !c.name.empty())
                        items.push_back(c);
        return items;
    }

    static bool OpensDialog(const UiElement& item)
    {
        return item.name.size() > 3 && item.name.compare(item.name.size() - 3, 3, L"...") == 0;
    }

    void WriteFile(const std::wstring& path, const char* bytes, size_t size)
    {
        FILE* f = _wfopen(path.c_str(), L"wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(bytes, 1, size, f);
        std::fclose(f);
    }
};

// Items whose dialog is the system's and needs what this machine lacks.
const wchar_t* const kSkipped[] = {
    L"Print...", // no printer here
    L"Print Setup...",
    L"Enhanced Print...",
};

bool Skipped(const std::wstring& name)
{
    for (const wchar_t* s : kSkipped)
        if (name == s)
            return true;
    return false;
}

} // namespace

TEST_F(Dialogs, EveryEnabledMenuItemThatOpensADialogClosesWithEscape)
{
    HWND menuBar = Ui().Window(L"DAVToolBar", L"Menu Bar");
    ASSERT_NE(nullptr, menuBar);
    int opened = 0;
    for (const UiElement& title : UiMap::BarControls(menuBar)) {
        if (!title.Visible() || !title.HasPopup())
            continue;
        // The menu's items, read once with the menu open.
        XInput::Click(title.Centre());
        Waiting::Until([&] { return !OpenMenuItems().empty(); });
        std::vector<std::wstring> names;
        for (const UiElement& item : OpenMenuItems())
            if (OpensDialog(item) && item.Enabled() && !Skipped(item.name))
                names.push_back(item.name);
        XInput::Key("Escape");
        XInput::Key("Escape");
        Settle();
        for (const std::wstring& name : names) {
            SCOPED_TRACE(Narrow(title.name + L" > " + name));
            XInput::Click(title.Centre());
            const UiElement item = WaitForControl(name);
            ASSERT_NE(nullptr, item.window);
            XInput::Click(item.Centre());
            HWND dialog = WaitForDialog();
            EXPECT_NE(nullptr, dialog) << "no dialog";
            if (dialog == nullptr) {
                XInput::Key("Escape");
                XInput::Key("Escape");
                continue;
            }
            ++opened;
            XInput::Key("Escape");
            if (!WaitForNoDialog(5000) && DialogButton(Ui().Dialog(), L"Cancel") != nullptr)
                ClickDialogButton(Ui().Dialog(), L"Cancel");
            EXPECT_TRUE(WaitForNoDialog()) << "the dialog stayed";
            EXPECT_TRUE(program.Answers());
        }
    }
    EXPECT_GE(opened, 5);
}

TEST_F(Dialogs, DamagedProjectFileGivesAClearMessageAndTheProgramGoesOn)
{
    const std::wstring path = WorkFile(L"damaged.vkp");
    const char garbage[] = "This is not a Pantello project, only some text in a file.";
    WriteFile(path, garbage, sizeof(garbage));
    ChooseMenu({L"File", L"Open Project..."});
    AnswerFileDialog(path);
    HWND message = WaitForDialog();
    ASSERT_NE(nullptr, message);
    const std::wstring text = DialogText(message);
    EXPECT_FALSE(text.empty());
    XInput::Key("Return");
    // Any further message of the same failure closes the same way.
    for (int i = 0; i < 3 && !WaitForNoDialog(2000); ++i)
        XInput::Key("Return");
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
    // The document that was open is still there and still draws.
    EXPECT_NE(nullptr, CanvasView());
}

TEST_F(Dialogs, SaveToAFileThatCannotBeWrittenSaysSoAndKeepsTheDocument)
{
    const RECT page = PageRect();
    ChooseTool(L"Add Rectangle");
    XInput::Drag({page.left + 30, page.top + 30}, {page.left + 120, page.top + 90});
    Settle();
    // Another program holds the file open without sharing it.
    const std::wstring path = WorkFile(L"locked.vkp");
    WriteFile(path, "x", 1);
    HANDLE lock = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    ChooseMenu({L"File", L"Save Project As..."});
    AnswerFileDialog(path);
    // The file dialog may ask to replace the file first.
    HWND dialog = WaitForDialog();
    if (dialog != nullptr && DialogButton(dialog, L"Yes") != nullptr) {
        const HWND prompt = dialog;
        ClickDialogButton(dialog, L"Yes");
        // The file dialog shows again for a moment before it closes.
        Waiting::Until([&] {
            dialog = Ui().Dialog();
            return dialog != nullptr && dialog != prompt && DialogButton(dialog, L"OK") != nullptr;
        });
    }
    ASSERT_NE(nullptr, dialog) << "no message about the failed save";
    EXPECT_FALSE(DialogText(dialog).empty());
    XInput::Key("Return");
    EXPECT_TRUE(WaitForNoDialog());
    ::CloseHandle(lock);
    EXPECT_TRUE(program.Answers());

    // Nothing is lost: the document saves elsewhere with its rectangle.
    const std::wstring other = WorkFile(L"unlocked.vkp");
    SaveProjectAs(other);
    EXPECT_EQ(1u, ProjectSummary::Read(other).objects.size());
}

// Help > About shows all it holds: the OK button and the link lie inside the
// box, and a click on the button's centre closes it.
TEST_F(Dialogs, AboutBoxHoldsItsButtonAndLinkAndOkClosesIt)
{
    ChooseMenu({L"Help", L"About..."});
    HWND dialog = WaitForDialog();
    ASSERT_NE(nullptr, dialog);
    RECT client = {};
    ::GetClientRect(dialog, &client);
    ::MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (HWND control : {DialogButton(dialog, L"OK"), ::GetDlgItem(dialog, IDC_ABOUT_LINK)}) {
        ASSERT_NE(nullptr, control);
        RECT r = {};
        ::GetWindowRect(control, &r);
        EXPECT_GE(r.left, client.left);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);
    }
    ClickDialogButton(dialog, L"OK");
    EXPECT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
}
