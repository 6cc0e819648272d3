/*
 * Checks who owns the memory behind a ZIP memory file in each mode: a block it grew and then
 * detached, a block attached with or without ownership, and a whole file read in. Reads advance a
 * position and come back short at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/classlib/CException.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPZipMemFile.h"

TEST(CXTPZipMemFileTest, WrittenBytesAreDetachedForTheCaller)
{
    CXTPZipMemFile file;
    char data[1500];
    std::memset(data, 'x', sizeof(data));
    file.Write(data, sizeof(data)); // past one 1,024-byte step
    BYTE* pData = nullptr;
    DWORD nSize = 0;
    // Detach hands over the block and leaves the file empty. The caller must release it with free,
    // as below.
    file.Detach(pData, nSize);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(nSize, 1500u);
    EXPECT_EQ(pData[1499], 'x');
    EXPECT_EQ(file.GetLength(), 0u);
    std::free(pData);
}

TEST(CXTPZipMemFileTest, AttachedBlocksAreReadOnlyAndOptionallyOwned)
{
    BYTE block[4] = {1, 2, 3, 4};
    CXTPZipMemFile file(block, sizeof(block));
    BYTE read[8] = {};
    // Eight bytes are asked for but only four exist, so the count is 4. The position is now at the
    // end, which makes the next write need more room.
    EXPECT_EQ(file.Read(read, 8), 4u);
    EXPECT_EQ(read[3], 4);
    bool bThrown = false;
    try {
        file.Write("abcd", 4); // past the block, which cannot grow
    } catch (CMemoryException* e) {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);

    // Comes from malloc because the file frees it itself once ownership is passed.
    BYTE* pOwned = static_cast<BYTE*>(std::malloc(3));
    std::memcpy(pOwned, "abc", 3);
    CXTPZipMemFile owner;
    owner.Attach(pOwned, 3, TRUE); // freed by the file
    EXPECT_EQ(owner.GetLength(), 3u);
    EXPECT_EQ(owner.Read(read, 8), 3u);
    EXPECT_EQ(read[2], 'c');
}

TEST(CXTPZipMemFileTest, WholeFilesAreReadIn)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    CString strFile = CString(szTemp) + L"PantelloZipMemFile.bin";
    HANDLE hFile = ::CreateFileW(strFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD nWritten = 0;
    ::WriteFile(hFile, "layout", 6, &nWritten, nullptr);
    ::CloseHandle(hFile);

    CXTPZipMemFile file;
    ASSERT_TRUE(file.AttachFile(strFile));
    EXPECT_EQ(file.GetLength(), 6u);
    // The seventh byte stays zero and ends the string.
    char text[7] = {};
    file.Read(text, 6);
    EXPECT_STREQ(text, "layout");
    ::DeleteFileW(strFile);
    EXPECT_FALSE(file.AttachFile(strFile));
}
