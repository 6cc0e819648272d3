// The object library and Advanced Properties as a user meets them: a drawn
// rectangle's raw settings open and close unchanged, and Object > Add To
// Object Library writes it with its thumbnail into the user's library.
#include "tests/program/ProgramScenario.h"

#include <shlobj.h>

#include <string>
#include <vector>

#include "tests/program/FolderListing.h"

namespace {

class ObjectLibrary : public ProgramScenario
{
protected:
    // The next dialog whose caption is `caption`, none after the timeout.
    HWND WaitForDialogNamed(const std::wstring& caption, DWORD timeoutMs = Waiting::kProgramMs) const
    {
        HWND found = nullptr;
        Waiting::Until(
            [&] {
                found = Ui().Dialog();
                WCHAR text[128] = {};
                if (found != nullptr)
                    ::GetWindowTextW(found, text, 128);
                return found != nullptr && caption == text;
            },
            timeoutMs);
        return found;
    }

    static std::wstring UserObjectsFolder()
    {
        wchar_t documents[MAX_PATH] = {};
        ::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents);
        return std::wstring(documents) + L"\\Pantello\\Objects\\User";
    }
};

} // namespace

TEST_F(ObjectLibrary, AdvancedPropertiesCancelsAndAddToLibraryWritesTheObjectAndItsThumbnail)
{
    const RECT shape = DrawRectangle(0.25, 0.25, 0.5, 0.5);
    const POINT middle = {(shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2};
    const ScreenPicture before = CanvasPicture();

    ChooseMenu({L"Object", L"Advanced Properties..."});
    HWND dialog = WaitForDialogNamed(L"Advanced Properties");
    ASSERT_NE(nullptr, dialog) << Narrow(Ui().Describe());
    EXPECT_NE(nullptr, ::GetDlgItem(dialog, 103)) << "no property grid";
    ClickDialogButton(dialog, L"Cancel");
    ASSERT_TRUE(WaitForNoDialog());
    XInput::Click(middle);
    Settle();
    // Where the dialog was, the canvas may be repainted late on a busy machine.
    EXPECT_TRUE(Waiting::Until([&] { return CanvasPicture().CountDifferent(before) < 400; }))
        << "Cancel changed the rectangle: " << CanvasPicture().CountDifferent(before) << " pixels";

    ::SHCreateDirectoryExW(nullptr, UserObjectsFolder().c_str(), nullptr);
    const FolderListing listed = FolderListing::Of(UserObjectsFolder());
    ChooseMenu({L"Object", L"Add To Object Library"});
    // Each file is written beside its name first, so wait for both final names.
    std::vector<std::wstring> written;
    EXPECT_TRUE(Waiting::Until([&] {
        written = FolderListing::Of(UserObjectsFolder()).ChangedSince(listed);
        return FolderListing::Holds(written, L"UserObject", L".obj") &&
               FolderListing::Holds(written, L"UserObject", L".tmb");
    }));
    const bool object = FolderListing::Holds(written, L"UserObject", L".obj");
    const bool thumbnail = FolderListing::Holds(written, L"UserObject", L".tmb");
    for (const std::wstring& name : written)
        ::DeleteFileW((UserObjectsFolder() + L"\\" + name).c_str());
    EXPECT_TRUE(object);
    EXPECT_TRUE(thumbnail);
    EXPECT_TRUE(program.Answers());
}
