/*
 * Checks that a write through CAtomicFile either replaces the whole target or leaves its old bytes
 * untouched. The fixture gives a test its own folder under the temp directory, and the tests judge
 * a result by the bytes in the target and by the files left beside it. A writer fills the file at
 * GetWritingPath, closes it and calls Commit, which puts it in the target's place; without Commit
 * the target must stay as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/classlib.h"

namespace {

class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WCHAR dir[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, dir);
        // GetTempPathW ends its result with a backslash, so the format adds none. The process id
        // keeps test processes that run at the same time apart.
        m_folder.Format(L"%sAtomicFileTest%lu", dir, ::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder, nullptr);
        m_target = m_folder + L"\\picture.png";
    }
    void TearDown() override
    {
        // RemoveDirectoryW works on an empty folder only, so the files go first.
        for (const CString& name : Names())
            ::DeleteFileW(m_folder + L"\\" + name);
        ::RemoveDirectoryW(m_folder);
    }
    // Folders are skipped, so "." and ".." do not disturb the counts in the tests.
    std::vector<CString> Names() const
    {
        std::vector<CString> names;
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW(m_folder + L"\\*", &data);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do {
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.push_back(data.cFileName);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
        return names;
    }
    std::string Read(const CString& path) const
    {
        CFile file;
        // A missing file must differ from an empty one, which reads as "".
        if (!file.Open(path, CFile::modeRead))
            return "<missing>";
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    CString m_folder, m_target;
};

} // namespace

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    // The length is explicit because of the zero byte inside: 3 + 1 + 5 = 9. A length taken from
    // the text would stop after "old".
    ASSERT_TRUE(CAtomicFile::Write(m_target, "old\0bytes", 9));
    const std::string old("old\0bytes", 9);
    {
        // Locals die in reverse order, so the file is closed before out is destroyed at the end of
        // this block.
        CAtomicFile out(m_target);
        // The writing path lies in the target's folder, where Names() would show a leftover.
        EXPECT_EQ(m_folder, out.GetWritingPath().Left(m_folder.GetLength()));
        CFile file(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite);
        file.Write("half of a new", 13);
        // The writer fails here: no Commit.
    }
    EXPECT_EQ(old, Read(m_target));
    ASSERT_EQ(1u, Names().size());

    // The writer never created its file.
    CAtomicFile missing(m_target);
    EXPECT_FALSE(missing.Commit());
    EXPECT_EQ(old, Read(m_target));
    EXPECT_EQ(1u, Names().size());

    // A target that cannot be replaced: held open by another program, or read-only.
    HANDLE held = ::CreateFileW(m_target, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // The open handle shares reading only, which bars others from replacing the file.
    EXPECT_FALSE(CAtomicFile::Write(m_target, "new", 3));
    ::CloseHandle(held);
    ::SetFileAttributesW(m_target, FILE_ATTRIBUTE_READONLY);
    // The handle is closed by now, so the read-only attribute alone must make this fail.
    EXPECT_FALSE(CAtomicFile::Write(m_target, "new", 3));
    ::SetFileAttributesW(m_target, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(old, Read(m_target));
    EXPECT_EQ(1u, Names().size());
}

TEST_F(AtomicFileTest, ACommittedWriteReplacesTheTarget)
{
    ASSERT_TRUE(CAtomicFile::Write(m_target, "old", 3));
    for (BOOL keep : {FALSE, TRUE}) {
        CAtomicFile out(m_target, keep);
        EXPECT_EQ(keep ? L".png" : L".tmp", out.GetWritingPath().Right(4));
        {
            // The block closes the file before Commit is called.
            CFile file(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite);
            file.Write("new contents", 12);
        }
        EXPECT_EQ("old", Read(m_target).substr(0, 3));
        EXPECT_TRUE(out.Commit());
        EXPECT_EQ("new contents", Read(m_target));
        ASSERT_EQ(1u, Names().size());
        EXPECT_EQ(L"picture.png", Names()[0]);
        ASSERT_TRUE(CAtomicFile::Write(m_target, "old", 3));
    }
    // Here the target does not exist beforehand, and zero bytes still produce a file.
    EXPECT_TRUE(CAtomicFile::Write(m_folder + L"\\new.bin", "", 0));
    EXPECT_EQ("", Read(m_folder + L"\\new.bin"));
}
