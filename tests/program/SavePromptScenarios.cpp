// Unsaved changes on every way out: closing the document window, Window >
// Close All, File > Exit, the main window's close box and the end of the
// Windows session ask "Save changes to ...?"; Yes saves, No drops the
// changes, Cancel keeps the program and the changes. The title marks a
// changed document. Imports are undone one at a time; an opened project
// has nothing to undo. A bitmap adjustment marks the project and is one undo
// step; a click on a group marks nothing.
#include "resources/Resource.h"
#include "tests/program/ProgramScenario.h"
#include "tests/program/XInput.h"

#include <string>
#include <thread>

namespace {

class SavePrompt : public ProgramScenario
{
protected:
    // A saved project of one rectangle, then a second rectangle not saved.
    void SavedThenChanged(const std::wstring& path)
    {
        DrawRectangle(0.1, 0.1, 0.3, 0.3);
        SaveProjectAs(path);
        ASSERT_FALSE(Marked()) << Narrow(ChildText());
        DrawRectangle(0.5, 0.5, 0.7, 0.7);
        ASSERT_TRUE(Waiting::Until([&] { return Marked(); })) << Narrow(ChildText());
    }

    // The active document window's text, and the main window's.
    std::wstring ChildText() const
    {
        HWND view = CanvasView();
        return view != nullptr ? UiMap::TextOf(::GetParent(view)) : std::wstring();
    }
    bool Marked() const
    {
        const std::wstring child = ChildText();
        return !child.empty() && child.back() == L'*' &&
               UiMap::TextOf(program.MainWindow()).find(L'*') != std::wstring::npos;
    }
    // Neither the document window nor the main window shows the mark.
    bool Unmarked() const
    {
        const std::wstring child = ChildText();
        return !child.empty() && child.back() != L'*' &&
               UiMap::TextOf(program.MainWindow()).find(L'*') == std::wstring::npos;
    }

    // The save question, waited for; null when none comes.
    HWND SaveQuestion(const std::wstring& name, DWORD timeoutMs = Waiting::kProgramMs) const
    {
        HWND box = nullptr;
        Waiting::Until(
            [&] {
                box = Ui().Dialog();
                return box != nullptr && DialogText(box).find(L"Save changes to " + name) != std::wstring::npos;
            },
            timeoutMs);
        return box != nullptr && DialogText(box).find(L"Save changes to ") != std::wstring::npos ? box : nullptr;
    }
    void Answer(const std::wstring& name, const std::wstring& button)
    {
        HWND box = SaveQuestion(name);
        ASSERT_NE(nullptr, box) << "no save question for " << Narrow(name);
        ClickDialogButton(box, button);
    }

    static size_t ObjectsIn(const std::wstring& path) { return ProjectSummary::Read(path).objects.size(); }

    // The way out that the close box and Windows' own close take.
    void CloseMainWindow() const { ::PostMessageW(program.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }
};

} // namespace

TEST_F(SavePrompt, ClosingTheDocumentWindowAsksAndCancelKeepsIt)
{
    const std::wstring path = WorkFile(L"close-document.vkp");
    ASSERT_NO_FATAL_FAILURE(SavedThenChanged(path));
    HWND child = ::GetParent(CanvasView());

    ::PostMessageW(child, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_NO_FATAL_FAILURE(Answer(path, L"Cancel"));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    EXPECT_TRUE(::IsWindow(child));
    EXPECT_TRUE(Marked());
    EXPECT_EQ(1u, ObjectsIn(path));

    ::PostMessageW(child, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_NO_FATAL_FAILURE(Answer(path, L"Yes"));
    EXPECT_TRUE(Waiting::Until([&] { return CanvasView() == nullptr; }));
    EXPECT_EQ(2u, ObjectsIn(path));
    EXPECT_TRUE(program.Answers());
}

TEST_F(SavePrompt, CloseAllAsksAndNoDropsTheChange)
{
    const std::wstring path = WorkFile(L"close-all.vkp");
    ASSERT_NO_FATAL_FAILURE(SavedThenChanged(path));
    ChooseMenu({L"Window", L"Close All"});
    ASSERT_NO_FATAL_FAILURE(Answer(path, L"No"));
    EXPECT_TRUE(Waiting::Until([&] { return CanvasView() == nullptr; }));
    EXPECT_EQ(1u, ObjectsIn(path));
}

TEST_F(SavePrompt, ExitAsksAndYesSavesBeforeTheProgramEnds)
{
    const std::wstring path = WorkFile(L"exit.vkp");
    ASSERT_NO_FATAL_FAILURE(SavedThenChanged(path));
    ChooseMenu({L"File", L"Exit"});
    ASSERT_NO_FATAL_FAILURE(Answer(path, L"Yes"));
    EXPECT_EQ(0, program.WaitForExit(Waiting::kProgramMs));
    EXPECT_EQ(2u, ObjectsIn(path));
}

// The Enter that chooses File > Exit from the keyboard must not also answer
// the question that Exit asks.
TEST_F(SavePrompt, ExitChosenWithEnterWaitsForTheAnswer)
{
    const std::wstring path = WorkFile(L"exit-keyboard.vkp");
    ASSERT_NO_FATAL_FAILURE(SavedThenChanged(path));
    XInput::Key("alt+f");
    ASSERT_NE(nullptr, WaitForControl(L"Exit").window) << "File menu did not open";
    XInput::Key("Up");
    XInput::Key("Return");
    ASSERT_NE(nullptr, SaveQuestion(path));
    Settle();
    ASSERT_NE(nullptr, SaveQuestion(path, 1000)) << "Enter answered the question";
    EXPECT_EQ(1u, ObjectsIn(path));
    ASSERT_NO_FATAL_FAILURE(Answer(path, L"Cancel"));
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(program.Answers());
    EXPECT_TRUE(Marked());
}

TEST_F(SavePrompt, TheCloseBoxAsksAndCancelKeepsTheProgramAndTheChange)
{
    const std::wstring path = WorkFile(L"close-box.vkp");
    ASSERT_NO_FATAL_FAILURE(SavedThenChanged(path));
    CloseMainWindow();
    ASSERT_NO_FATAL_FAILURE(Answer(path, L"Cancel"));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    EXPECT_TRUE(program.Answers());
    EXPECT_NE(nullptr, CanvasView());
    EXPECT_TRUE(Marked());
    EXPECT_EQ(1u, ObjectsIn(path));

    CloseMainWindow();
    ASSERT_NO_FATAL_FAILURE(Answer(path, L"No"));
    EXPECT_EQ(0, program.WaitForExit(Waiting::kProgramMs));
    EXPECT_EQ(1u, ObjectsIn(path));
}

TEST_F(SavePrompt, AnUntitledDrawingIsSavedUnderTheNameGivenOnExit)
{
    const std::wstring path = WorkFile(L"untitled-exit.vkp");
    ::DeleteFileW(path.c_str());
    DrawRectangle(0.2, 0.2, 0.4, 0.4);
    ASSERT_TRUE(Waiting::Until([&] { return Marked(); })) << Narrow(ChildText());
    ChooseMenu({L"File", L"Exit"});
    ASSERT_NO_FATAL_FAILURE(Answer(L"", L"Yes"));
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));
    EXPECT_EQ(0, program.WaitForExit(Waiting::kProgramMs));
    EXPECT_EQ(1u, ObjectsIn(path));
}

TEST_F(SavePrompt, TheEndOfTheSessionAsksAndCancelRefusesIt)
{
    const std::wstring path = WorkFile(L"session.vkp");
    ASSERT_NO_FATAL_FAILURE(SavedThenChanged(path));
    // Windows asks the main window whether the session may end.
    auto query = [&] {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(program.MainWindow(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                              Waiting::kProgramMs, &result);
        return result;
    };
    for (const bool cancel : {true, false}) {
        DWORD_PTR answer = 99;
        std::thread windows([&] { answer = query(); });
        Answer(path, cancel ? L"Cancel" : L"Yes");
        windows.join();
        EXPECT_EQ(cancel ? 0u : 1u, answer) << cancel;
        EXPECT_EQ(cancel ? 1u : 2u, ObjectsIn(path)) << cancel;
        EXPECT_TRUE(program.Answers());
    }
}

TEST_F(SavePrompt, AnImportIsOneUndoStep)
{
    const std::wstring picture = WorkFile(L"import-picture.bmp");
    ASSERT_TRUE(WriteBmp(picture, 60, 40, [](int, int, unsigned char* p) { p[0] = p[1] = p[2] = 90; }));
    const std::wstring svg = WorkFile(L"import-shapes.svg");
    {
        HANDLE file = ::CreateFileW(svg.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        const std::string text =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
            "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\" fill=\"#ff0000\"/>"
            "<circle cx=\"120\" cy=\"50\" r=\"20\" fill=\"#0000ff\"/></svg>";
        DWORD written = 0;
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        ::CloseHandle(file);
    }
    for (const std::wstring& file : {picture, svg}) {
        ChooseMenu({L"File", L"Import..."});
        ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(file));
        ASSERT_TRUE(WaitForNoDialog());
        Settle();
    }
    ASSERT_EQ(3u, Saved(L"import-both.vkp").objects.size());

    ChooseMenu({L"Edit", L"Undo"});
    Settle();
    const ProjectSummary undone = Saved(L"import-undone.vkp");
    ASSERT_EQ(1u, undone.objects.size()) << Narrow(undone.Describe());

    ChooseMenu({L"Edit", L"Redo"});
    Settle();
    const ProjectSummary redone = Saved(L"import-redone.vkp");
    ASSERT_EQ(3u, redone.objects.size()) << Narrow(redone.Describe());
    EXPECT_EQ(RGB(255, 0, 0), redone.objects[1].fill & 0xFFFFFF);
}

TEST_F(SavePrompt, AnOpenedProjectHasNothingToUndo)
{
    const std::wstring path = WorkFile(L"opened.vkp");
    DrawRectangle(0.2, 0.2, 0.4, 0.4);
    SaveProjectAs(path);
    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(path));
    EXPECT_FALSE(MenuItem({L"Edit", L"Undo"}).Enabled());

    // Ctrl+Z changes nothing and marks nothing.
    const RECT page = PageRect();
    ASSERT_TRUE(XInput::Click({page.right - 5, page.bottom - 5}));
    Settle();
    const ScreenPicture before = SteadyCanvasPicture();
    ASSERT_TRUE(XInput::Key("ctrl+z"));
    Settle();
    EXPECT_EQ(0, SteadyCanvasPicture().CountDifferent(before));
    EXPECT_TRUE(Unmarked()) << Narrow(ChildText());
    EXPECT_FALSE(MenuItem({L"Edit", L"Redo"}).Enabled());

    // The keys do reach the document: an edit is undone, and back at the
    // opened state the next Ctrl+Z finds nothing more.
    DrawRectangle(0.6, 0.6, 0.8, 0.8);
    ASSERT_TRUE(XInput::Key("ctrl+z"));
    Settle();
    ASSERT_TRUE(XInput::Key("ctrl+z"));
    Settle();
    EXPECT_EQ(1u, Saved(L"opened-undone.vkp").objects.size());

    // The untouched file: closing asks nothing.
    ASSERT_NO_FATAL_FAILURE(CloseAllAndOpen(path));
    ChooseMenu({L"Window", L"Close All"});
    EXPECT_TRUE(Waiting::Until([&] { return CanvasView() == nullptr; }));
    EXPECT_EQ(nullptr, Ui().Dialog()) << Narrow(DialogText(Ui().Dialog()));
    EXPECT_TRUE(program.Answers());
}

// Select an imported picture in a saved project; Bitmap > Effects > Gaussian
// Blur, a larger Radius, OK: the project is marked and closing asks; one
// Ctrl+Z takes back the blur alone and Ctrl+Y brings it again.
TEST_F(SavePrompt, AGaussianBlurMarksTheProjectAndIsOneUndoStep)
{
    const std::wstring picture = WorkFile(L"blur-picture.bmp");
    // Stripes four pixels wide, which a blur greys.
    ASSERT_TRUE(
        WriteBmp(picture, 80, 60, [](int x, int, unsigned char* p) { p[0] = p[1] = p[2] = x / 4 % 2 ? 250 : 20; }));
    ChooseMenu({L"File", L"Import..."});
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(picture));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    const std::wstring path = WorkFile(L"blur.vkp");
    ASSERT_NO_FATAL_FAILURE(SaveProjectAs(path));
    ASSERT_TRUE(Unmarked()) << Narrow(ChildText());
    const ProjectSummary saved = ProjectSummary::Read(path);
    ASSERT_EQ(1u, saved.objects.size()) << Narrow(saved.Describe());
    const unsigned sharp = saved.objects[0].pictureHash;
    ASSERT_TRUE(MenuItem({L"Bitmap", L"Effects", L"Gaussian Blur"}).Enabled()) << "the imported picture is selected";

    const ScreenPicture before = CanvasPicture();
    ChooseMenu({L"Bitmap", L"Effects", L"Gaussian Blur"});
    HWND blur = WaitForDialog();
    ASSERT_NE(nullptr, blur) << "the blur dialog";
    RECT radius;
    ::GetWindowRect(::GetDlgItem(blur, IDC_GAUSSIAN_RADIUS), &radius);
    XInput::Click({radius.right - 4, (radius.top + radius.bottom) / 2});
    EXPECT_TRUE(WaitForCanvasChange(before)) << "the larger radius previews";
    ClickDialogButton(blur, L"OK");
    ASSERT_TRUE(WaitForNoDialog());
    EXPECT_TRUE(Waiting::Until([&] { return Marked(); })) << Narrow(ChildText());

    // Closing asks; Cancel keeps the document and the blur.
    ChooseMenu({L"Window", L"Close All"});
    ASSERT_NO_FATAL_FAILURE(Answer(path, L"Cancel"));
    ASSERT_TRUE(WaitForNoDialog());
    Settle();
    ASSERT_NE(nullptr, CanvasView());
    const ProjectSummary blurred = Saved(L"blur-blurred.vkp");
    ASSERT_EQ(1u, blurred.objects.size()) << Narrow(blurred.Describe());
    EXPECT_NE(sharp, blurred.objects[0].pictureHash);

    // One Ctrl+Z: the picture is there, without the blur.
    ASSERT_TRUE(XInput::Key("ctrl+z"));
    Settle();
    const ProjectSummary undone = Saved(L"blur-undone.vkp");
    ASSERT_EQ(1u, undone.objects.size()) << Narrow(undone.Describe());
    EXPECT_EQ(sharp, undone.objects[0].pictureHash);

    // Ctrl+Y: blurred again.
    ASSERT_TRUE(XInput::Key("ctrl+y"));
    Settle();
    const ProjectSummary redone = Saved(L"blur-redone.vkp");
    ASSERT_EQ(1u, redone.objects.size()) << Narrow(redone.Describe());
    EXPECT_EQ(blurred.objects[0].pictureHash, redone.objects[0].pictureHash);
    EXPECT_TRUE(program.Answers());
}

// Two rectangles grouped with Ctrl+G and saved: clicks on the group, on a
// member and beside them change nothing; closing asks nothing.
TEST_F(SavePrompt, AClickOnAGroupMarksNothing)
{
    const RECT first = DrawRectangle(0.1, 0.1, 0.3, 0.3);
    const RECT second = DrawRectangle(0.4, 0.1, 0.6, 0.3);
    const RECT page = PageRect();
    const LONG w = page.right - page.left, h = page.bottom - page.top;
    XInput::Drag({page.left + w / 20, page.top + h / 20}, {page.left + 13 * w / 20, page.top + 7 * h / 20});
    Settle();
    ASSERT_TRUE(XInput::Key("ctrl+g"));
    Settle();
    const std::wstring path = WorkFile(L"group-click.vkp");
    ASSERT_NO_FATAL_FAILURE(SaveProjectAs(path));
    ASSERT_TRUE(Unmarked()) << Narrow(ChildText());

    const POINT clicks[] = {{(first.left + first.right) / 2, (first.top + first.bottom) / 2},
                            {page.right - 5, page.bottom - 5},
                            {(second.left + second.right) / 2, (second.top + second.bottom) / 2},
                            {(second.left + second.right) / 2, (second.top + second.bottom) / 2}};
    for (const POINT& at : clicks) {
        ASSERT_TRUE(XInput::Click(at));
        Settle();
        EXPECT_TRUE(Unmarked()) << Narrow(ChildText()) << " after a click at " << at.x << ", " << at.y;
    }

    ChooseMenu({L"Window", L"Close All"});
    EXPECT_TRUE(Waiting::Until([&] { return CanvasView() == nullptr; }));
    EXPECT_EQ(nullptr, Ui().Dialog()) << Narrow(DialogText(Ui().Dialog()));
    EXPECT_TRUE(program.Answers());
}
