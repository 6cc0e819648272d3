/*
 * Exercises the library folders on real files: a user copy in Documents is preferred to the
 * factory copy beside the program, and a removed factory item is only hidden. The fixture makes a
 * throw-away folder pair and deletes it afterwards, while the plain tests use the program's own
 * folder names. Questions to the user are answered by a scripted prompt, whose recorded texts show
 * whether anything was asked.
 */
#include <gtest/gtest.h>

#include "core/CLibraryFolders.h"
#include "core/CUserDiffData.h"
#include "tests/support/FakeUserPrompt.h"

namespace {

void WriteByte(const CString& path)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    const BYTE one = 1;
    file.Write(&one, 1);
}

// Works on one level only: subfolders are skipped, and RemoveDirectoryW then fails because the
// folder isn't empty. That is enough here, since the tests write plain files.
void DeleteFolder(const CString& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(folder + L"\\*", &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ::DeleteFileW(folder + L"\\" + data.cFileName);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder);
}

// A library folder of the test's own: the user copy under Documents\Pantello,
// the factory copy beside the test program.
class LibraryFoldersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        m_folder.Format(L"CoreLib%lu", ::GetCurrentProcessId());
        m_factory = GetProgramFilePath(m_folder);
        ::CreateDirectoryW(m_factory, nullptr);
        // The file name x is a dummy; only the folder of the resulting path is kept.
        m_user = GetFolderPart(CLibraryFolders::GetUserPath(m_folder, L"x"));
    }
    void TearDown() override
    {
        DeleteFolder(m_user);
        DeleteFolder(m_factory);
    }
    void List(CStringArray& list) const
    {
        list.RemoveAll();
        CLibraryFolders::ListItems(m_folder, L"sty", list);
    }

    CString m_folder, m_factory, m_user;
};

TEST(LibraryFolders, FolderNamesByKind)
{
    // The array index is the kind, so 0 and 10 both give Textures, and numbers outside 0 to 11
    // fall back to it as well.
    const wchar_t* names[] = {L"Textures", L"Transp",   L"Styles", L"Objects",  L"Swatches", L"Surface",
                              L"Bumpmap",  L"Colormap", L"NPR",    L"FBFcache", L"Textures", L"Temp"};
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_EQ(names[kind], CLibraryFolders::GetFolderName(kind)) << kind;
    EXPECT_EQ(L"Textures", CLibraryFolders::GetFolderName(12));
    EXPECT_EQ(L"Textures", CLibraryFolders::GetFolderName(-1));

    const CString temp = CLibraryFolders::GetTempFolder();
    CString same;
    // This overload fills the string passed in and returns its length.
    EXPECT_EQ(temp.GetLength(), CLibraryFolders::GetTempFolder(same));
    EXPECT_EQ(temp, same);
    EXPECT_EQ(L"\\", temp.Right(1));
}

TEST_F(LibraryFoldersTest, UserCopyShadowsFactoryCopyAndMarkersHideFactoryItems)
{
    EXPECT_EQ(L"\\Pantello\\" + m_folder, m_user.Right(m_folder.GetLength() + 10));
    WriteByte(m_factory + L"\\Star.sty");
    WriteByte(m_factory + L"\\BigStar.sty");
    WriteByte(m_user + L"\\BigStar.sty");

    CStringArray list;
    List(list);
    ASSERT_EQ(2, list.GetSize());
    // The order goes by file name and not by folder, and BigStar appears once although both
    // folders hold it.
    EXPECT_EQ(m_user + L"\\BigStar.sty", list[0]);
    EXPECT_EQ(m_factory + L"\\Star.sty", list[1]);

    // Removing a factory item asks, then leaves a marker instead of deleting it.
    {
        ScopedUserPrompt answers(IDNO);
        EXPECT_EQ(0, CLibraryFolders::RemoveItem(m_folder, L"Star.sty"));
        ASSERT_EQ(1u, answers.prompt.texts.size());
        EXPECT_EQ(L"You are about to remove Factory item.\n\nContinue?", answers.prompt.texts[0]);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), answers.prompt.types[0]);
    }
    {
        ScopedUserPrompt answers(IDYES);
        EXPECT_EQ(2, CLibraryFolders::RemoveItem(m_folder, L"Star.sty"));
        // An item found in neither folder returns 0 without a question, so the prompt has still
        // recorded just one text.
        EXPECT_EQ(0, CLibraryFolders::RemoveItem(m_folder, L"Nowhere.sty"));
        EXPECT_EQ(1u, answers.prompt.texts.size());
    }
    EXPECT_TRUE(FileExists(m_factory + L"\\Star.sty"));
    EXPECT_TRUE(FileExists(m_user + L"\\Star_deleted_.sty"));
    List(list);
    ASSERT_EQ(1, list.GetSize());
    EXPECT_EQ(m_user + L"\\BigStar.sty", list[0]);
    EXPECT_TRUE(CLibraryFolders::GetFilePath(0, L"CoreLibNone.png", TRUE).IsEmpty());

    // Reinstalling the factory items brings the marked one back and keeps the user's own BigStar.
    EXPECT_EQ(1, CLibraryFolders::ReinstallFactoryItems(m_folder, L"sty"));
    List(list);
    ASSERT_EQ(2, list.GetSize());
    EXPECT_EQ(m_user + L"\\BigStar.sty", list[0]);
    EXPECT_EQ(m_factory + L"\\Star.sty", list[1]);
}

TEST(LibraryFolders, FilePathsOfAKindResolveTheExistingCopy)
{
    const CString name = L"CoreTestSurface.png";
    const CString userPath = CLibraryFolders::GetFilePath(5, name, FALSE);
    // The 18 is the length of \Pantello\Surface\, the part before the file name.
    EXPECT_EQ(L"\\Pantello\\Surface\\" + name, userPath.Right(name.GetLength() + 18));
    // With TRUE the path is given only if a file is there. With FALSE, as above, it names the
    // place where the user copy would go.
    EXPECT_TRUE(CLibraryFolders::GetFilePath(5, name, TRUE).IsEmpty());
    WriteByte(userPath);
    EXPECT_EQ(userPath, CLibraryFolders::GetFilePath(5, name, TRUE));
    ::DeleteFileW(userPath);
}

} // namespace
