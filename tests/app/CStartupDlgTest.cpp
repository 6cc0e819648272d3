/*
 * Checks the start-up dialog and its static shortcut functions against real files in the folder
 * that GetStartupFolder returns. The dialog writes or removes the shortcut at the click and not at
 * OK, so one test looks at the disk from inside a driver step and another ends with Cancel. The
 * fixture deletes the shortcut before and after each test, and tests that loop over shortcut
 * states delete it again for each row. StartupFolderSource is static and can replace the folder,
 * so it has to be reset after use.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/CStartupDlg.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"

namespace {

// Must be the name that the dialog itself uses, because tests that click in the dialog look for a
// file of this name.
const wchar_t kName[] = L"Zelkora PRO";

// Returns the names of all entries of the folder, or an empty set if the search cannot start.
// Subfolders and the dot entries are included, which does no harm when two listings are compared.
std::set<std::wstring> FilesIn(const CString& folder)
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(folder + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        names.insert(std::wstring(data.cFileName));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return names;
}

bool Checked(HWND d, int id)
{
    return ::IsDlgButtonChecked(d, id) == BST_CHECKED;
}

// CheckDlgButton changes the mark without notifying the dialog, so Press must follow for the
// dialog to act on the new state.
void Click(HWND d, int id, bool check)
{
    ::CheckDlgButton(d, id, check ? BST_CHECKED : BST_UNCHECKED);
    ModalDialogDriver::Press(d, id);
}

// The shortcut in the Startup folder of the test's prefix, removed before and
// after each test.
class StartupDlgTest : public testing::Test
{
protected:
    StartupDlgTest()
    {
        // The path is fixed here, before a test replaces StartupFolderSource, so
        // ShortcutFileExists keeps looking in the normal folder whatever the test sets.
        folder = CStartupDlg::GetStartupFolder();
        shortcut = folder + L"\\" + kName + L".lnk";
        ::DeleteFileW(shortcut);
    }
    ~StartupDlgTest() override
    {
        // If this stayed set, the next fixture would take its folder from the replaced source.
        CStartupDlg::StartupFolderSource = nullptr;
        ::DeleteFileW(shortcut);
    }

    // Asks the file system directly, so it can confirm or contradict what StartupShortcutExists
    // reports.
    bool ShortcutFileExists() const { return ::GetFileAttributesW(shortcut) != INVALID_FILE_ATTRIBUTES; }

    CString folder;
    CString shortcut;
};

TEST_F(StartupDlgTest, TheShortcutIsWrittenFoundAndRemovedForReal)
{
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_FALSE(CStartupDlg::StartupShortcutExists(kName));
    // Removing a shortcut that is not there reports failure.
    EXPECT_FALSE(CStartupDlg::RemoveStartupShortcut(kName));

    ASSERT_TRUE(CStartupDlg::CreateStartupShortcut(kName));
    EXPECT_TRUE(ShortcutFileExists());
    EXPECT_TRUE(CStartupDlg::StartupShortcutExists(kName));
    // A shell link starts with its header size, 0x4C.
    BYTE head[4] = {};
    DWORD read = 0;
    HANDLE file = ::CreateFileW(shortcut, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::ReadFile(file, head, 4, &read, nullptr);
    ::CloseHandle(file);
    EXPECT_EQ(4u, read);
    // The size is stored with its low byte first, so 0x4C stands in head[0].
    EXPECT_EQ(0x4C, head[0]);

    EXPECT_TRUE(CStartupDlg::RemoveStartupShortcut(kName));
    EXPECT_FALSE(ShortcutFileExists());
    EXPECT_FALSE(CStartupDlg::StartupShortcutExists(kName));
}

TEST_F(StartupDlgTest, AFolderThatCannotBeWrittenFailsQuietly)
{
    // One folder lies below a directory that does not exist, the other path is empty.
    for (const wchar_t* place : {L"C:\\no such folder\\deeper", L""}) {
        // The pointer is captured by value because the function stays in the static after this
        // pass of the loop has ended.
        CStartupDlg::StartupFolderSource = [place] { return CString(place); };
        EXPECT_FALSE(CStartupDlg::CreateStartupShortcut(kName)) << place;
        EXPECT_FALSE(CStartupDlg::StartupShortcutExists(kName)) << place;
        EXPECT_FALSE(CStartupDlg::RemoveStartupShortcut(kName)) << place;
        CStartupDlg dialog;
        bool checked = true;
        ModalDialogDriver driver(L"Start Up Settings", {[&](HWND d) {
                                     // This press cannot create the shortcut, yet the box is
                                     // expected to stay checked and OK to close the dialog as
                                     // usual.
                                     ModalDialogDriver::Press(d, IDC_STARTUP_KEEP_IN_TRAY);
                                     checked = Checked(d, IDC_STARTUP_WITH_WINDOWS);
                                     ModalDialogDriver::Press(d, IDOK);
                                 }});
        EXPECT_EQ(IDOK, dialog.DoModal()) << place;
        EXPECT_TRUE(checked) << place;
    }
    EXPECT_FALSE(ShortcutFileExists());
}

TEST_F(StartupDlgTest, OpeningShowsTheShortcutAndEnablesStartHiddenWithHideToTray)
{
    const struct
    {
        bool shortcut;
        BOOL hideToTray;
    } cases[] = {{false, FALSE}, {true, TRUE}};
    for (const auto& c : cases) {
        ::DeleteFileW(shortcut);
        if (c.shortcut) {
            // The shortcut is created before the dialog, since this test is about what the dialog
            // finds when it opens.
            ASSERT_TRUE(CStartupDlg::CreateStartupShortcut(kName));
        }
        CStartupDlg dialog;
        dialog.m_bHideToTray = c.hideToTray;
        // Each flag starts as the opposite of what is expected, so a step that never ran cannot
        // pass.
        bool withWindows = !c.shortcut, hideEnabled = !c.hideToTray, heading = false;
        ModalDialogDriver driver(L"Start Up Settings", {[&](HWND d) {
                                     withWindows = Checked(d, IDC_STARTUP_WITH_WINDOWS);
                                     hideEnabled = ::IsWindowEnabled(::GetDlgItem(d, IDC_STARTUP_HIDDEN)) != FALSE;
                                     heading = ItemText(d, IDC_STARTUP_HEADING) == L"Detailed Settings";
                                     ModalDialogDriver::Press(d, IDCANCEL);
                                 }});
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(c.shortcut, withWindows);
        EXPECT_EQ(c.hideToTray != FALSE, hideEnabled);
        EXPECT_TRUE(heading);
    }
}

TEST_F(StartupDlgTest, KeepRunningInTrayChecksAllAndUseAsNormalAppClearsAll)
{
    CStartupDlg dialog;
    bool allChecked = false, enabledAfterKeep = false, noneChecked = false, enabledAfterNormal = true;
    bool existedAfterKeep = false;
    ModalDialogDriver driver(L"Start Up Settings", {[&](HWND d) {
                                 ModalDialogDriver::Press(d, IDC_STARTUP_KEEP_IN_TRAY);
                                 allChecked = Checked(d, IDC_STARTUP_WITH_WINDOWS) &&
                                              Checked(d, IDC_STARTUP_HIDE_TO_TRAY) && Checked(d, IDC_STARTUP_HIDDEN);
                                 enabledAfterKeep = ::IsWindowEnabled(::GetDlgItem(d, IDC_STARTUP_HIDDEN)) != FALSE;
                                 // Read while the dialog is still open: the file must exist before
                                 // OK is pressed.
                                 existedAfterKeep = ShortcutFileExists();
                                 ModalDialogDriver::Press(d, IDC_STARTUP_NORMAL_APP);
                                 noneChecked = !Checked(d, IDC_STARTUP_WITH_WINDOWS) &&
                                               !Checked(d, IDC_STARTUP_HIDE_TO_TRAY) && !Checked(d, IDC_STARTUP_HIDDEN);
                                 enabledAfterNormal = ::IsWindowEnabled(::GetDlgItem(d, IDC_STARTUP_HIDDEN)) != FALSE;
                                 // Pressed again because the button before cleared everything, and
                                 // the checks after OK expect all three options and the file.
                                 ModalDialogDriver::Press(d, IDC_STARTUP_KEEP_IN_TRAY);
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(allChecked);
    EXPECT_TRUE(enabledAfterKeep);
    EXPECT_TRUE(existedAfterKeep);
    EXPECT_TRUE(noneChecked);
    EXPECT_FALSE(enabledAfterNormal);
    EXPECT_TRUE(dialog.m_bStartWithWindows && dialog.m_bHideToTray && dialog.m_bStartHidden);
    EXPECT_TRUE(ShortcutFileExists());
}

TEST_F(StartupDlgTest, UseAsNormalAppWithoutAShortcutLeavesTheFolderUnchanged)
{
    // The whole listing is compared, so a file added under another name or a foreign file removed
    // would be noticed as well.
    const std::set<std::wstring> before = FilesIn(folder);
    CStartupDlg dialog;
    ModalDialogDriver driver(L"Start Up Settings", {[&](HWND d) {
                                 ModalDialogDriver::Press(d, IDC_STARTUP_NORMAL_APP);
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(before, FilesIn(folder));
    EXPECT_FALSE(dialog.m_bStartWithWindows || dialog.m_bHideToTray || dialog.m_bStartHidden);
}

TEST_F(StartupDlgTest, CancelLeavesTheShortcutAsTheLastClickLeftIt)
{
    // Each click takes effect on the disk at once: check, uncheck, check writes the file, removes
    // it and writes it again. Cancel undoes none of this, so the last click decides.
    const struct
    {
        std::vector<bool> clicks;
        bool shortcutAfter;
    } cases[] = {{{true}, true}, {{true, false}, false}, {{true, false, true}, true}};
    for (const auto& c : cases) {
        ::DeleteFileW(shortcut);
        CStartupDlg dialog;
        ModalDialogDriver driver(L"Start Up Settings", {[&](HWND d) {
                                     for (bool check : c.clicks)
                                         Click(d, IDC_STARTUP_WITH_WINDOWS, check);
                                     ModalDialogDriver::Press(d, IDCANCEL);
                                 }});
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(c.shortcutAfter, ShortcutFileExists()) << c.clicks.size();
    }
}

TEST_F(StartupDlgTest, HideToTrayEnablesStartHidden)
{
    CStartupDlg dialog;
    std::vector<bool> enabled;
    ModalDialogDriver driver(L"Start Up Settings", {[&](HWND d) {
                                 // On and then off in the same dialog, so the Start Hidden box has
                                 // to follow both ways.
                                 for (bool check : {true, false}) {
                                     Click(d, IDC_STARTUP_HIDE_TO_TRAY, check);
                                     enabled.push_back(::IsWindowEnabled(::GetDlgItem(d, IDC_STARTUP_HIDDEN)) != FALSE);
                                 }
                                 ModalDialogDriver::Press(d, IDOK);
                             }});
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<bool>{true, false}), enabled);
    // Hiding to the tray has nothing to do with the shortcut, so no file may appear even after OK.
    EXPECT_FALSE(ShortcutFileExists());
}

} // namespace
