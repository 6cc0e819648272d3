/*
 * Tests the pairing of a user folder in Documents with a factory folder beside the program, and
 * the file name helpers that go with it. Each fixture test builds the pair under names of its own,
 * puts small files on either side and checks what lookup, listing, removal, numbering and reset
 * make of them. State lives entirely on disk: a file named with _deleted_ in the user folder hides
 * the factory item of that name. Tables that reuse a file name must therefore clean up after every
 * row.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/CUserDiffData.h"

// Readable failure output for the class library's strings.
inline void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << CStringA(text).GetString() << '"';
}

namespace {

bool IsFolder(const CString& path)
{
    DWORD a = ::GetFileAttributesW(path);
    // The failure value has all bits set, the directory bit included, so it must be ruled out
    // first.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void WriteFile(const CString& path, const char* content = "x")
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    // The terminating zero isn't written, so the file is exactly as long as the text.
    file.Write(content, static_cast<UINT>(strlen(content)));
}

void DeleteTree(const CString& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(folder + L"\\*", &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            CString name(data.cFileName);
            // Following these two entries would recurse into the same folder or climb to its
            // parent. The continue goes on to the FindNextFileW condition, so the search still
            // advances.
            if (name == L"." || name == L"..")
                continue;
            CString path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(path);
            else
                ::DeleteFileW(path);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder);
}

std::vector<CString> ToVector(const CStringArray& list)
{
    std::vector<CString> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        out.push_back(list[i]);
    return out;
}

// A user folder under an application folder of the test's own in Documents,
// and a factory folder of the test's own beside the test program.
class UserDiffDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CString id;
        id.Format(L"%lu", ::GetCurrentProcessId());
        m_app = L"PantelloTest" + id;
        m_sub = L"UddLib" + id;
        m_factory = GetProgramFilePath(m_sub);
        ::CreateDirectoryW(m_factory, nullptr);
        // A throw-away object is the means to learn the Documents folder, from which the expected
        // user path is then put together independently of GetUserFolder.
        CUserDiffData probe(m_app, m_sub);
        m_documents = RemoveTrailingBackslash(probe.GetDocumentsFolder());
        m_user = m_documents + L"\\" + m_app + L"\\" + m_sub;
    }
    void TearDown() override
    {
        // Takes the whole application folder, since some tests make further subfolders in it. This
        // must stay a name used by the tests alone.
        DeleteTree(m_documents + L"\\" + m_app);
        DeleteTree(m_factory);
    }
    CString User(const wchar_t* name) const { return m_user + L"\\" + name; }
    CString Factory(const wchar_t* name) const { return m_factory + L"\\" + name; }

    CString m_app, m_sub, m_factory, m_documents, m_user;
};

TEST_F(UserDiffDataTest, FoldersOfThePair)
{
    CUserDiffData data(m_app, m_sub);
    // Nothing in the fixture made this folder; constructing the object did.
    EXPECT_TRUE(IsFolder(m_user));
    EXPECT_EQ(m_user, data.GetUserFolder());
    EXPECT_EQ(m_factory, data.GetFactoryFolder());
    EXPECT_EQ(m_user + L"\\", data.GetUserFilePath(L""));
    // Only the file name of the argument counts; its drive and folder are dropped.
    EXPECT_EQ(User(L"z.sty"), data.GetUserFilePath(L"C:\\q\\z.sty"));

    CUserDiffData withSlash(m_app, m_sub + L"\\");
    EXPECT_EQ(m_sub, withSlash.m_strSubFolder);
    EXPECT_EQ(m_user, withSlash.GetUserFolder());

    // An empty subfolder makes the application folder itself the user folder and the program's
    // folder the factory folder.
    CUserDiffData root(m_app, L"");
    EXPECT_EQ(m_documents + L"\\" + m_app, root.GetUserFolder());
    EXPECT_EQ(GetProgramFilePath(L""), root.GetFactoryFolder());

    CUserDiffData twoLevels(m_app, L"Objects\\User");
    EXPECT_TRUE(IsFolder(m_documents + L"\\" + m_app + L"\\Objects"));
    EXPECT_TRUE(IsFolder(m_documents + L"\\" + m_app + L"\\Objects\\User"));
}

TEST_F(UserDiffDataTest, FindsAndLocatesUserAndFactoryCopies)
{
    CUserDiffData data(m_app, m_sub);
    WriteFile(User(L"a.sty"));
    WriteFile(User(L"u.sty"));
    WriteFile(Factory(L"a.sty"));
    WriteFile(Factory(L"b.sty"));
    ::CreateDirectoryW(Factory(L"sub"), nullptr);
    WriteFile(Factory(L"sub\\c.sty"));

    // The location is a sum: 1 for a user copy, 2 for a factory copy, 3 for both. FindFile prefers
    // the user copy. A relative path such as sub\c.sty is found by FindFile but has location 0.
    struct Case
    {
        const wchar_t* name;
        CString found;
        int location;
    } cases[] = {
        {L"a.sty", User(L"a.sty"), 3},
        {L"u.sty", User(L"u.sty"), 1},
        {L"b.sty", Factory(L"b.sty"), 2},
        {L"C:\\x\\b.sty", Factory(L"b.sty"), 2},
        {L"sub\\c.sty", Factory(L"sub\\c.sty"), 0},
        {L"none.sty", CString(), 0},
        {L"", CString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.name).GetString());
        // For an empty name only LocateItem is checked.
        if (*c.name != 0) {
            EXPECT_EQ(c.found, data.FindFile(c.name));
        }
        EXPECT_EQ(c.location, data.LocateItem(c.name));
    }
}

TEST_F(UserDiffDataTest, UserCopyIsMadeFromTheFactoryCopy)
{
    CUserDiffData data(m_app, m_sub);
    WriteFile(Factory(L"b.sty"), "factory");
    EXPECT_EQ(User(L"b.sty"), data.GetUserCopy(L"C:\\any\\b.sty"));
    // Seven bytes are the length of the word factory, so the content was copied and not just an
    // empty file made.
    EXPECT_EQ(7u, GetFileLength(User(L"b.sty")));
    // Without a factory copy the result is empty and no file is left behind.
    EXPECT_EQ(CString(), data.GetUserCopy(L"missing.sty"));
    EXPECT_FALSE(FileExists(User(L"missing.sty")));
}

TEST_F(UserDiffDataTest, RemoveItemActsOnTheLocation)
{
    // The code returned is the location before the removal. The user copy goes in every row, but a
    // marker is left only if marking is asked for and a factory copy exists to be hidden. A
    // user-only item thus leaves nothing behind, even with mark set.
    struct Case
    {
        bool user, factory, mark;
        int code;
        bool userLeft, marker;
    } cases[] = {
        {false, false, true, 0, false, false}, {true, false, true, 1, false, false},
        {false, true, true, 2, false, true},   {false, true, false, 2, false, false},
        {true, true, true, 3, false, true},    {true, true, false, 3, false, false},
    };
    CUserDiffData data(m_app, m_sub);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << c.factory << c.mark);
        if (c.user)
            WriteFile(User(L"Star.sty"));
        if (c.factory)
            WriteFile(Factory(L"Star.sty"));
        EXPECT_EQ(c.code, data.RemoveItem(L"Star.sty", c.mark));
        EXPECT_EQ(c.userLeft, FileExists(User(L"Star.sty")) != FALSE);
        EXPECT_EQ(c.marker, FileExists(User(L"Star_deleted_.sty")) != FALSE);
        if (c.marker) {
            // The marker is a one-byte file.
            EXPECT_EQ(1u, GetFileLength(User(L"Star_deleted_.sty")));
        }
        // The factory file itself is never deleted, whatever the row.
        EXPECT_EQ(c.factory, FileExists(Factory(L"Star.sty")) != FALSE);
        ::DeleteFileW(User(L"Star_deleted_.sty"));
        ::DeleteFileW(Factory(L"Star.sty"));
    }
    EXPECT_EQ(0, data.RemoveItem(L"", TRUE));
    EXPECT_FALSE(data.MarkItemDeleted(L""));
}

TEST_F(UserDiffDataTest, MergedListingHidesFactoryCopiesAndDeletedItems)
{
    // The user's star.STY differs in case from the factory's Star.sty, yet it has to shadow it.
    CUserDiffData data(m_app, m_sub);
    WriteFile(User(L"star.STY"));
    WriteFile(Factory(L"Star.sty"));
    WriteFile(Factory(L"Moon.sty"));
    WriteFile(Factory(L"BigSun.sty"));
    WriteFile(Factory(L"Sun.sty"));
    WriteFile(Factory(L"other.tmb"));
    WriteFile(User(L"Sun_deleted_.sty"));

    CStringArray plain;
    plain.Add(L"kept");
    // The fifth argument turns the markers' effect on. With FALSE a marker is listed like an
    // ordinary file and Sun.sty stays visible. New entries follow what the array already held, and
    // they are sorted without regard to case or folder.
    data.ListItems(L"*.sty", plain, TRUE, L"", FALSE, TRUE);
    EXPECT_EQ((std::vector<CString>{L"kept", Factory(L"BigSun.sty"), Factory(L"Moon.sty"), User(L"star.STY"),
                                    Factory(L"Sun.sty"), User(L"Sun_deleted_.sty")}),
              ToVector(plain));

    // The marker hides itself and Sun.sty, but not BigSun.sty.
    CStringArray marked;
    data.ListItems(L"sty", marked, TRUE, L"", TRUE, TRUE);
    EXPECT_EQ((std::vector<CString>{Factory(L"BigSun.sty"), Factory(L"Moon.sty"), User(L"star.STY")}),
              ToVector(marked));

    CStringArray names;
    // The extension may be given as *.sty, sty or .sty. The last argument chooses between full
    // paths and bare names.
    data.ListItems(L".sty", names, TRUE, L"", TRUE, FALSE);
    EXPECT_EQ((std::vector<CString>{L"BigSun.sty", L"Moon.sty", L"star.STY"}), ToVector(names));
}

TEST_F(UserDiffDataTest, ListFolderMatchesExtensionListsAndFilters)
{
    CUserDiffData data(m_app, m_sub);
    for (const wchar_t* name : {L"a.OBJ", L"b.tmb", L"c.sty", L"Ab.obj", L"nodot"})
        WriteFile(Factory(name));

    // Extensions match in any case, with or without the *. prefix. The filter a leaves out Ab.obj
    // when substring is FALSE; with TRUE, A matches both obj files regardless of case.
    struct Case
    {
        const wchar_t* extensions;
        const wchar_t* filter;
        BOOL substring;
        std::vector<CString> expected; // sorted for the comparison
    } cases[] = {
        {L"obj;tmb", L"", FALSE, {L"Ab.obj", L"a.OBJ", L"b.tmb"}},
        {L"*.obj;*.TMB", L"", FALSE, {L"Ab.obj", L"a.OBJ", L"b.tmb"}},
        {L"obj", L"a", FALSE, {L"a.OBJ"}},
        {L"obj", L"A", TRUE, {L"Ab.obj", L"a.OBJ"}},
        {L"sty", L"", FALSE, {L"c.sty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.extensions).GetString());
        CStringArray list;
        data.ListFolder(m_factory + L"\\", c.extensions, list, c.filter, FALSE, c.substring);
        std::vector<CString> got = ToVector(list);
        // The order in which a folder search returns files depends on the file system, so it is
        // fixed before comparing.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(c.expected, got);
    }
    CStringArray full;
    // Here the folder comes without its trailing backslash, unlike above; both forms must work.
    data.ListFolder(m_factory, L"sty", full, L"", TRUE, FALSE);
    EXPECT_EQ((std::vector<CString>{Factory(L"c.sty")}), ToVector(full));

    CStringArray none;
    data.ListFolder(m_factory + L"\\missing", L"sty", none, L"", TRUE, FALSE);
    EXPECT_EQ(0, none.GetSize());
}

TEST_F(UserDiffDataTest, NumberedNamesFollowTheLargestNumber)
{
    // The next number is the largest one present plus 1, padded to four digits but not cut to
    // them: 9 gives 0010 and 12345 gives 12346. The number counts even behind another stem, as in
    // Other0042. Style-5 and Stylex don't count, so numbering starts at 1.
    struct Case
    {
        std::vector<const wchar_t*> present;
        const wchar_t* expected;
    } cases[] = {
        {{}, L"Style0001.sty"},
        {{L"Style0009.sty", L"Style0002.sty"}, L"Style0010.sty"},
        {{L"Style12345.sty"}, L"Style12346.sty"},
        {{L"Other0042.sty"}, L"Style0043.sty"},
        {{L"Style-5.sty", L"Stylex.sty"}, L"Style0001.sty"},
    };
    CUserDiffData data(m_app, m_sub);
    for (const Case& c : cases) {
        for (const wchar_t* name : c.present)
            WriteFile(User(name));
        EXPECT_EQ(User(c.expected), data.MakeNumberedFileName(L"Style", L"sty"));
        // The files must go before the next row, or their numbers would raise its result.
        for (const wchar_t* name : c.present)
            ::DeleteFileW(User(name));
    }
}

TEST_F(UserDiffDataTest, ResetToFactoryDeletesOnlyDeletionMarkers)
{
    CUserDiffData data(m_app, m_sub);
    WriteFile(Factory(L"Star.sty"));
    WriteFile(Factory(L"Moon.sty"));
    WriteFile(User(L"Star.sty"));
    WriteFile(User(L"Star.tmb"));
    WriteFile(User(L"Moon_deleted_.sty"));
    WriteFile(User(L"Moon_deleted_.tmb"));
    WriteFile(User(L"Mine.sty"));
    WriteFile(User(L"Mine.tmb"));

    // The result counts files, not items: the Moon marker and its tmb companion make 2. The user's
    // own Star.sty stays, although it still shadows the factory copy.
    EXPECT_EQ(2, data.ResetToFactory(L"sty", L"tmb"));
    EXPECT_FALSE(FileExists(User(L"Moon_deleted_.sty")));
    EXPECT_FALSE(FileExists(User(L"Moon_deleted_.tmb")));
    for (const wchar_t* kept : {L"Star.sty", L"Star.tmb", L"Mine.sty", L"Mine.tmb"})
        EXPECT_TRUE(FileExists(User(kept))) << kept;
    EXPECT_TRUE(FileExists(Factory(L"Star.sty")));
    // No marker is left after the first call, so there is nothing to delete.
    EXPECT_EQ(0, data.ResetToFactory(L"sty", L""));
}

TEST(FileNameFunctions, PartsOfPaths)
{
    // A part that can't be split off returns the whole input: README has no backslash and no dot,
    // so it is its own folder and extension. A path ending in a backslash has an empty name.
    struct Case
    {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* folder;
        const wchar_t* extension;
        const wchar_t* stripped;
    } cases[] = {
        {L"C:\\a\\b.sty", L"b.sty", L"C:\\a", L"sty", L"C:\\a\\b"},
        {L"README", L"README", L"README", L"README", L"README"},
        {L"a.b.sty", L"a.b.sty", L"a.b.sty", L"sty", L"a.b"},
        {L"C:\\dir\\", L"", L"C:\\dir", L"C:\\dir\\", L"C:\\dir\\"},
        {L"", L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.path).GetString());
        EXPECT_EQ(CString(c.name), GetFileNamePart(c.path));
        EXPECT_EQ(CString(c.folder), GetFolderPart(c.path));
        EXPECT_EQ(CString(c.extension), GetFileExtension(c.path));
        EXPECT_EQ(CString(c.stripped), StripExtension(c.path));
    }
    EXPECT_EQ(CString(L"a.b.tmb"), ReplaceExtension(L"a.b.sty", L".tmb"));
    // All leading dots of the new extension are dropped, and a name without an extension gains
    // one.
    EXPECT_EQ(CString(L"x.tmb"), ReplaceExtension(L"x", L"..tmb"));
    EXPECT_EQ(CString(), ReplaceExtension(L"", L"tmb"));
    // Only one backslash is removed, not the whole run.
    EXPECT_EQ(CString(L"C:\\a\\"), RemoveTrailingBackslash(L"C:\\a\\\\"));
    // Each of the nine characters Windows forbids in file names becomes an underscore.
    EXPECT_EQ(CString(L"a_b_c_d_e_f_g_h_i_j"), MakeSafeFileName(L"a<b>c:d\"e/f\\g|h?i*j"));
    EXPECT_FALSE(FileExists(L""));
    EXPECT_FALSE(FileExists(L"C:\\surely\\not\\here.sty"));
    EXPECT_EQ(0u, GetFileLength(L""));
}

TEST_F(UserDiffDataTest, SortedFolderListingAndListedFiles)
{
    for (const wchar_t* name : {L"b.prs", L"None.prs", L"a.PRS", L"Cnone.prs", L"d.txt"})
        WriteFile(Factory(name));
    CStringArray list;
    // The filter matches anywhere in the name and in any case, so Cnone.prs is listed too.
    ListFilesByExtension(m_factory, L"prs", list, L"none");
    EXPECT_EQ((std::vector<CString>{Factory(L"Cnone.prs"), Factory(L"None.prs")}), ToVector(list));

    CStringArray all;
    ListFilesByExtension(m_factory, L"prs;txt", all, L"");
    EXPECT_EQ((std::vector<CString>{Factory(L"a.PRS"), Factory(L"b.prs"), Factory(L"Cnone.prs"), Factory(L"d.txt"),
                                    Factory(L"None.prs")}),
              ToVector(all));

    // Only None.prs moves, not Cnone.prs, which stands before it in the list. The count below
    // shows that it was moved and not copied.
    EXPECT_TRUE(MoveNonePresetFirst(all));
    EXPECT_EQ(Factory(L"None.prs"), all[0]);
    EXPECT_EQ(5, all.GetSize());
    EXPECT_EQ(Factory(L"d.txt"), TakeListedFile(L"D.TXT", all));
    // Taking an entry removes it from the list, so a second request for the same file comes back
    // empty.
    EXPECT_EQ(CString(), TakeListedFile(L"d.txt", all));
    CStringArray empty;
    EXPECT_FALSE(MoveNonePresetFirst(empty));
}

} // namespace
