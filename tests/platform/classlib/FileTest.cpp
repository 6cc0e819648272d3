/*
 * Exercises file access at three levels: CFile on real disk files, CArchive streaming through a
 * CFile, and CMemFile on heap, attached and very large memory. The disk tests get a path from
 * TempFileName, where an empty file already exists, so they open it with modeCreate or remove it
 * first, and leave nothing behind when they pass. Failures are thrown as exception pointers, and
 * FileFailure turns them into cause codes to compare. The memory tests follow length, position and
 * buffer ownership through writes, seeks, cuts and Detach.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/classlib/classlib.h"

namespace {

// The 0 passed as unique number makes Windows pick a free name and create an empty file under it.
// A caller that needs a missing file must remove it first.
CString TempFileName()
{
    WCHAR dir[MAX_PATH];
    WCHAR path[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    ::GetTempFileNameW(dir, L"cls", 0, path);
    return path;
}

// Runs f and returns the cause of the CFileException it throws, or -1 when it returns normally.
// The cause is copied before Delete, after which the exception must not be touched. Exceptions of
// other types pass through to the test.
template <class F>
int FileFailure(F f)
{
    try {
        f();
    } catch (CFileException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

} // namespace

TEST(File, WriteSeekReadOnADiskFile)
{
    CString path = TempFileName();
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite));
        file.Write("0123456789", 10);
        EXPECT_EQ(10u, file.GetLength());
        EXPECT_EQ(10u, file.GetPosition());
        // Seek returns the new absolute position. Three bytes from position 4 are "456", and the
        // zero-filled buf supplies the terminator for the string compare.
        EXPECT_EQ(4u, file.Seek(4, CFile::begin));
        char buf[16] = {};
        EXPECT_EQ(3u, file.Read(buf, 3));
        EXPECT_STREQ("456", buf);
        // One before the end of 10 bytes is position 9, so a request for 16 bytes yields 1 and the
        // next yields 0. Reading at the end gives a short count, not an exception.
        EXPECT_EQ(9u, file.Seek(-1, CFile::end));
        EXPECT_EQ(1u, file.Read(buf, 16));
        EXPECT_EQ(0u, file.Read(buf, 16));
        file.SetLength(5);
        EXPECT_EQ(5u, file.GetLength());
        file.SeekToBegin();
        EXPECT_EQ(5u, file.SeekToEnd());
        CString name = path.Mid(path.ReverseFind(L'\\') + 1);
        EXPECT_STREQ(name, file.GetFileName());
        EXPECT_EQ(0, file.GetFilePath().CompareNoCase(path));
        file.Flush();
        file.Close();
        EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    }
    {
        // Open without modeCreate keeps the content; modeNoTruncate too.
        CFile file(path, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate);
        EXPECT_EQ(5u, file.GetLength());
    }
    CString renamed = path + L".moved";
    CFile::Rename(path, renamed);
    CFile::Remove(renamed);
    // The first Remove proves that Rename moved the file, as it would throw otherwise; this second
    // one finds nothing.
    EXPECT_EQ(CFileException::fileNotFound, FileFailure([&] { CFile::Remove(renamed); }));
}

TEST(File, MissingFileReportsFileNotFound)
{
    CString path = TempFileName();
    CFile::Remove(path);
    CFile file;
    CFileException e;
    // Given an exception object, Open reports failure by its return value and fills the object.
    // The constructor used further down has no return value, so it throws instead.
    EXPECT_FALSE(file.Open(path, CFile::modeRead, &e));
    EXPECT_EQ(CFileException::fileNotFound, e.m_cause);
    EXPECT_EQ(static_cast<LONG>(ERROR_FILE_NOT_FOUND), e.m_lOsError);
    EXPECT_STREQ(path, e.m_strFileName);
    WCHAR text[512];
    EXPECT_TRUE(e.GetErrorMessage(text, 512));
    EXPECT_STREQ(path + L" was not found.", text);

    EXPECT_EQ(CFileException::fileNotFound, FileFailure([&] { CFile f(path, CFile::modeRead); }));
    EXPECT_EQ(CFileException::badPath, FileFailure([&] { CFile f(L"C:\\no\\such\\dir\\x.bin", CFile::modeRead); }));
}

TEST(File, OsErrorMapping)
{
    struct Case
    {
        LONG error;
        int cause;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {12345, CFileException::genericException},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.error)) << c.error;
}

TEST(File, ArchiveOverDiskFile)
{
    CString path = TempFileName();
    CString text(L'q', 3000); // larger than the archive buffer
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        // Locals are destroyed in reverse order, so ar has to be declared after file to still have
        // an open file for its last buffered bytes.
        CArchive ar(&file, CArchive::store);
        ar << 12345 << text << 2.5;
        EXPECT_STREQ(file.GetFilePath(), ar.m_strFileName);
    } // the archive flushes before the file closes
    {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        int i = 0;
        CString s;
        double d = 0;
        ar >> i >> s >> d;
        EXPECT_EQ(12345, i);
        EXPECT_TRUE(s == text);
        EXPECT_EQ(2.5, d);
        ar.Close();
        EXPECT_EQ(file.GetLength(), file.GetPosition());
    }
    CFile::Remove(path);
}

TEST(MemFile, GrowsAndSeeks)
{
    CMemFile file(16);
    EXPECT_EQ(0u, file.GetLength());
    BYTE data[40];
    // The values run from 1 to 40, so no written byte can pass for a zero of the gap tested below.
    for (int i = 0; i < 40; ++i)
        data[i] = static_cast<BYTE>(i + 1);
    file.Write(data, 40);
    EXPECT_EQ(40u, file.GetLength());
    EXPECT_EQ(40u, file.GetPosition());
    file.Seek(50, CFile::begin); // past the end: the gap reads as zeros
    // Two bytes at 50 and 51 make the length 52. The gap is 40 to 49, so back[45] is 0 and
    // back[51] is data[1], which is 2.
    file.Write(data, 2);
    EXPECT_EQ(52u, file.GetLength());
    BYTE back[60] = {};
    file.SeekToBegin();
    EXPECT_EQ(52u, file.Read(back, 60));
    EXPECT_EQ(0, std::memcmp(back, data, 40));
    EXPECT_EQ(0, back[45]);
    EXPECT_EQ(2, back[51]);
    // The position stood at 52 after the read; cutting the file pulls it back to the new end.
    file.SetLength(10);
    EXPECT_EQ(10u, file.GetLength());
    EXPECT_EQ(10u, file.GetPosition());

    bool threw = false;
    try {
        // From position 10 this would land at -1, before the start of the file.
        file.Seek(-11, CFile::current);
    } catch (CFileException* e) {
        threw = e->m_cause == CFileException::badSeek;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

TEST(MemFile, AttachAndDetach)
{
    BYTE fixed[4] = {1, 2, 3, 4};
    CMemFile file;
    file.Attach(fixed, 4); // grow-by 0: a fixed file holding the buffer
    EXPECT_EQ(4u, file.GetLength());
    BYTE b[4] = {};
    EXPECT_EQ(4u, file.Read(b, 4));
    EXPECT_EQ(4, b[3]);
    file.SeekToBegin();
    file.Write("\x09", 1);
    EXPECT_EQ(9, fixed[0]);
    bool threw = false;
    try {
        file.Seek(0, CFile::end);
        // At position 4 of 4 one more byte needs growth, which a grow-by of 0 rules out.
        file.Write("x", 1);
    } catch (CMemoryException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(fixed, file.Detach());
    EXPECT_EQ(0u, file.GetLength());

    // A growable attached buffer starts empty and is moved by realloc.
    BYTE* heap = static_cast<BYTE*>(std::malloc(8));
    // Twenty bytes outgrow the 8-byte block, so heap may dangle after the writes, and the pointer
    // from Detach is the one to free. The length is read before Detach, which resets it to 0.
    file.Attach(heap, 8, 8);
    EXPECT_EQ(0u, file.GetLength());
    for (int i = 0; i < 20; ++i)
        file.Write(&i, 1);
    ULONGLONG length = file.GetLength();
    BYTE* detached = file.Detach();
    EXPECT_EQ(20u, length);
    EXPECT_EQ(19, detached[19]);
    std::free(detached);

    // Detached memory of an ordinary memory file belongs to the caller.
    CMemFile own;
    own.Write("abc", 3);
    BYTE* p = own.Detach();
    EXPECT_EQ('c', p[2]);
    std::free(p);
}

// A file written block by block far past the size at which it moves into
// reserved room keeps every byte, reads back, cuts and grows again with the
// gap zero, and hands a caller memory of its own.
TEST(MemFile, LargeFileGrowsInPlace)
{
    // One and a half times kReserveBytes plus 7 blocks, so the later cut at kReserveBytes + 100
    // still drops written data.
    const size_t blocks = (CMemFile::kReserveBytes * 3 / 2) / 4096 + 7;
    CMemFile file(1024);
    std::vector<BYTE> block(4096);
    for (size_t b = 0; b < blocks; ++b) {
        // Each block has one fill value, modulo 256: block 0 holds 1, block 1 holds 14, block 20
        // holds 5. As 13 is odd, a value returns only after 256 blocks, so misplaced neighbours
        // show up.
        std::fill(block.begin(), block.end(), static_cast<BYTE>(b * 13 + 1));
        file.Write(block.data(), static_cast<UINT>(block.size()));
    }
    ASSERT_EQ(blocks * 4096, file.GetLength());
    file.SeekToBegin();
    for (size_t b = 0; b < blocks; ++b) {
        ASSERT_EQ(4096u, file.Read(block.data(), 4096));
        ASSERT_EQ(static_cast<BYTE>(b * 13 + 1), block[0]) << b;
        ASSERT_EQ(static_cast<BYTE>(b * 13 + 1), block[4095]) << b;
    }

    // Cut short, then written past the end: the gap reads as zeros.
    const ULONGLONG cut = CMemFile::kReserveBytes + 100;
    file.SetLength(cut);
    // Bytes cut to cut + 4999 held block data before the cut, so they read as zero only if the
    // file clears them. The 'z' follows at cut + 5000, the last of the 5001 bytes read.
    file.Seek(static_cast<LONGLONG>(cut) + 5000, CFile::begin);
    file.Write("z", 1);
    std::vector<BYTE> gap(5001);
    file.Seek(static_cast<LONGLONG>(cut), CFile::begin);
    ASSERT_EQ(5001u, file.Read(gap.data(), 5001));
    EXPECT_TRUE(std::all_of(gap.begin(), gap.end() - 1, [](BYTE v) { return v == 0; }));
    EXPECT_EQ('z', gap.back());

    const ULONGLONG length = file.GetLength();
    BYTE* detached = file.Detach();
    EXPECT_EQ(static_cast<BYTE>(1), detached[0]);
    EXPECT_EQ('z', detached[length - 1]);
    std::free(detached);
    EXPECT_EQ(0u, file.GetLength());
    file.Write("again", 5);
    EXPECT_EQ(5u, file.GetLength());
}
