// The Quick Palette's style library as a user meets it: clicking a colour
// style restyles the drawn rectangle, and the list's "Add to Styles" writes
// the rectangle's look as a style file with its thumbnail.
#include "tests/program/ProgramScenario.h"

#include <shlobj.h>

#include <string>
#include <vector>

#include "resources/Resource.h"
#include "tests/program/FolderListing.h"

namespace {

class StyleLibrary : public ProgramScenario
{
protected:
    // The shown style list of the Quick Palette, none when hidden.
    HWND StyleList() const { return ShownControl(IDC_STYLE_LIST); }

    // The first text of the status bar.
    std::wstring StatusText() const { return UiMap::ControlText(Ui().Window(L"DAVStatusBar")); }
    // Clicks the list at a point of its client area; the default the status
    // bar then names, empty when none.
    std::wstring ClickAt(HWND list, int x, int y)
    {
        POINT at = {x, y};
        ::ClientToScreen(list, &at);
        ::SendMessageTimeoutW(Ui().Window(L"DAVStatusBar"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""),
                              SMTO_ABORTIFHUNG, Waiting::kProgramMs, nullptr);
        XInput::Click(at);
        std::wstring text;
        Waiting::Until([&] { return (text = StatusText()).rfind(L"Object Default:", 0) == 0; });
        return text.rfind(L"Object Default:", 0) == 0 ? text : std::wstring();
    }

    static std::wstring UserColourStyles()
    {
        wchar_t documents[MAX_PATH] = {};
        ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents);
        return std::wstring(documents) + L"\\Pantello\\Styles\\Texture";
    }
};

} // namespace

TEST_F(StyleLibrary, ClickingAColourStyleRestylesTheRectangleAndAddToStylesWritesIt)
{
    DrawRectangle(0.25, 0.25, 0.5, 0.5);
    Settle();
    const ScreenPicture before = CanvasPicture();

    HWND list = nullptr;
    ASSERT_TRUE(Waiting::Until([&] { return (list = StyleList()) != nullptr; })) << "no style list\n"
                                                                                 << Narrow(Ui().Describe());
    RECT cells = {};
    ::GetWindowRect(list, &cells);
    EXPECT_GT(::SendMessageW(list, LB_GETCOUNT, 0, 0), 0) << "the colour styles are not listed";
    XInput::Click({cells.left + 25, cells.top + 25});
    EXPECT_TRUE(WaitForCanvasChange(before, 200)) << "the colour style left the rectangle as it was";

    ::SHCreateDirectoryExW(nullptr, UserColourStyles().c_str(), nullptr);
    const FolderListing listed = FolderListing::Of(UserColourStyles());
    XInput::Click({cells.left + 25, cells.top + 25}, 3);
    Settle();
    XInput::Key("Down");
    XInput::Key("Return");
    // Each file is written beside its name first, so wait for both final names.
    std::vector<std::wstring> written;
    EXPECT_TRUE(Waiting::Until([&] {
        written = FolderListing::Of(UserColourStyles()).ChangedSince(listed);
        return FolderListing::Holds(written, L"UserStyle", L".sty") &&
               FolderListing::Holds(written, L"UserStyle", L".tmb");
    })) << Narrow(Ui().Describe());
    const bool style = FolderListing::Holds(written, L"UserStyle", L".sty");
    const bool thumbnail = FolderListing::Holds(written, L"UserStyle", L".tmb");
    for (const std::wstring& name : written)
        ::DeleteFileW((UserColourStyles() + L"\\" + name).c_str());
    EXPECT_TRUE(style);
    EXPECT_TRUE(thumbnail);
    EXPECT_TRUE(program.Answers());
}

// With nothing selected a click makes the style the default for new objects
// and names it in the status bar: each swatch answers from its frame lines to
// 3 pixels inside them, as drawn.
TEST_F(StyleLibrary, EachSwatchAnswersClicksRightInsideItsEdges)
{
    HWND list = nullptr;
    ASSERT_TRUE(Waiting::Until([&] { return (list = StyleList()) != nullptr; })) << Narrow(Ui().Describe());
    ASSERT_GE(::SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    std::vector<std::wstring> centres;
    for (int column = 0; column < 3; ++column) {
        centres.push_back(ClickAt(list, column * 50 + 25, 25));
        EXPECT_FALSE(centres.back().empty()) << "column " << column;
    }
    EXPECT_NE(centres[1], centres[2]);
    for (int column = 0; column < 3; ++column)
        for (int x : {column * 50 + 3, column * 50 + 46})
            for (int y : {3, 46})
                EXPECT_EQ(centres[column], ClickAt(list, x, y)) << "column " << column << " at " << x << ", " << y;
    EXPECT_TRUE(program.Answers());
}

TEST_F(StyleLibrary, ReinstallFactoryStylesKeepsTheUsersOwnStyleOfAFactoryName)
{
    const std::wstring exe = PantelloProcess::ProgramPath();
    const std::wstring factory = exe.substr(0, exe.rfind(L'\\')) + L"\\Styles\\Texture";
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((factory + L"\\*.sty").c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, search) << Narrow(factory);
    do
        names.push_back(found.cFileName);
    while (names.size() < 3 && ::FindNextFileW(search, &found));
    ::FindClose(search);
    ASSERT_EQ(3u, names.size());

    // The user's own style under the first factory name (another style's
    // bytes), and the second factory style deleted earlier.
    ::SHCreateDirectoryExW(nullptr, UserColourStyles().c_str(), nullptr);
    const std::wstring own = UserColourStyles() + L"\\" + names[0];
    const std::wstring marker = UserColourStyles() + L"\\" + names[1].substr(0, names[1].size() - 4) + L"_deleted_.sty";
    ASSERT_TRUE(::CopyFileW((factory + L"\\" + names[2]).c_str(), own.c_str(), FALSE));
    ASSERT_TRUE(::CopyFileW((factory + L"\\" + names[2]).c_str(), marker.c_str(), FALSE));
    const std::string ownBytes = FileBytes(own);

    HWND list = nullptr;
    ASSERT_TRUE(Waiting::Until([&] { return (list = StyleList()) != nullptr; })) << Narrow(Ui().Describe());
    RECT cells = {};
    ::GetWindowRect(list, &cells);
    XInput::Click({cells.left + 25, cells.top + 25}, 3);
    Settle();
    XInput::Key("Up"); // the menu's last item
    XInput::Key("Return");
    HWND question = WaitForDialog();
    ASSERT_NE(nullptr, question) << Narrow(Ui().Describe());
    EXPECT_NE(std::wstring::npos, DialogText(question).find(L"Reinstall Factory Styles in this Section?"));
    ClickDialogButton(question, L"Yes");
    ASSERT_TRUE(WaitForNoDialog());

    EXPECT_TRUE(Waiting::Until([&] { return ::GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES; }))
        << "the deletion marker stayed";
    EXPECT_EQ(ownBytes, FileBytes(own)) << "the user's own style was not kept";
    ::DeleteFileW(own.c_str());
    ::DeleteFileW(marker.c_str());
    EXPECT_TRUE(program.Answers());
}
