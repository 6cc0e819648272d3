#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include "app/CDirDialog.h"

namespace {

// Under the user's profile: the temporary folder may lie on a drive the
// shell's browser cannot open.
CString TempFolder(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder);
    CString path = CString(folder) + L"\\" + name;
    ::CreateDirectoryW(path, nullptr);
    return path;
}

// The browser ended from its own start-up: pressing OK or Cancel.
class DirDialogTest : public testing::Test
{
protected:
    void SetUp() override { m_com = SUCCEEDED(::CoInitialize(nullptr)); }
    void TearDown() override
    {
        CDirDialog::OnBrowserReady = nullptr;
        if (m_com)
            ::CoUninitialize();
    }
    void EndWith(int button)
    {
        CDirDialog::OnBrowserReady = [this, button](HWND browser) {
            ++m_ready;
            ::PostMessageW(browser, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        };
    }

    CDirDialog dialog;
    int m_ready = 0;
    bool m_com = false;
};

TEST_F(DirDialogTest, OkReturnsAnExistingFolder)
{
    const CString folder = TempFolder(L"dirdialog-pick");
    dialog.m_initialFolder = folder;
    dialog.m_title = L"Browse to Object Library";
    EndWith(IDOK);
    ASSERT_TRUE(dialog.Browse());
    EXPECT_EQ(1, m_ready);
    // Wine's browser applies the preselection only in some environments (not
    // under CTest), so the answer is the preselected folder or the desktop.
    const DWORD attributes = ::GetFileAttributesW(dialog.m_path);
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        << CStringA(dialog.m_path).GetString();
    ::RemoveDirectoryW(folder);
}

TEST_F(DirDialogTest, CancelReturnsFalse)
{
    dialog.m_initialFolder = TempFolder(L"dirdialog-cancel");
    EndWith(IDCANCEL);
    EXPECT_FALSE(dialog.Browse());
    EXPECT_EQ(1, m_ready);
    ::RemoveDirectoryW(dialog.m_initialFolder);
}

TEST_F(DirDialogTest, MissingInitialFolderOrRootDoesNotFail)
{
    dialog.m_initialFolder = L"C:\\no-such-folder-here\\deeper";
    EndWith(IDOK);
    // Whatever the browser answers with nothing selected, it answers.
    if (dialog.Browse()) {
        EXPECT_FALSE(dialog.m_path.IsEmpty());
    }
    EXPECT_EQ(1, m_ready);

    CDirDialog rooted;
    rooted.m_root = L"C:\\no-such-folder-here";
    m_ready = 0;
    EXPECT_FALSE(rooted.Browse());
    EXPECT_EQ(0, m_ready);
}

} // namespace
