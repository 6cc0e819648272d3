/*
 * Runs a block store against scratch files and checks both its return values and the raw bytes it
 * leaves on disk. A store goes through Create, WriteRecord, perhaps SetInfo, then Close, and the
 * file appears under its own name only after that, so a test closes or destroys the writer before
 * it opens a reader. The expected bytes are built by hand here, which pins the layout
 * independently of the store's own reader. Later tests derive from the store to free and move
 * records, or patch single integers of a valid file to see which status comes back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "imaging/CBlockStorage.h"
#include "tests/imaging/ScratchFolder.h"
#include "tests/imaging/TestSupport.h"

namespace {

// The cast is needed because the value is above INT_MAX, while the file helpers work with signed
// integers.
const int kMagic = static_cast<int>(0xAA55BB66);

// Builds the fixed name field of an index entry. Shorter names are padded with zeros; a name of 20
// or more characters fills the field and leaves no terminator.
std::vector<BYTE> Name20(const char* name)
{
    std::vector<BYTE> field(20, 0);
    for (size_t i = 0; i < 20 && name[i] != '\0'; ++i)
        field[i] = static_cast<BYTE>(name[i]);
    return field;
}

// Values wrap at 256, so Pattern(100, 5) starts 5, 18, 31. Records made with different small seeds
// differ at every index, which exposes a mixed-up or shifted record.
std::vector<BYTE> Pattern(size_t n, int seed)
{
    std::vector<BYTE> data(n);
    for (size_t i = 0; i < n; ++i)
        data[i] = static_cast<BYTE>(i * 13 + seed);
    return data;
}

// Copies through memcpy because records follow each other unpadded and offsets may be odd, such as
// 65. The caller must keep offset + 4 within the bytes.
int IntAt(const std::vector<BYTE>& bytes, size_t offset)
{
    int v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

void PutInt(std::vector<BYTE>& bytes, size_t offset, int v)
{
    std::memcpy(bytes.data() + offset, &v, 4);
}

// The file of one 100-byte record "Frame 1", tag 1, frame rate 15.
std::vector<BYTE> OneRecordFile(const std::vector<BYTE>& data)
{
    // A record is previous offset, next offset, data size and flags, then the data and a trailer
    // repeating the record's own offset. That is 16 + 4 = 20 bytes besides the data, so the
    // 100-byte record at 44 ends at 164, where the index starts.
    Bytes b;
    b.Int(164).Int(0); // last used, last free
    b.Int(0).Int(44).Int(16).Int(0); // header record at 8
    b.Int(164).Int(kMagic).Int(15).Int(1).Int(8); // its data, trailer
    b.Int(8).Int(164).Int(100).Int(0).Raw(data).Int(44); // record at 44
    b.Int(44).Int(0).Int(56).Int(0); // index at 164
    // An index entry is tag, record offset and a 20-byte name, 28 bytes together; two entries give
    // the index size of 56. Entry 0 describes the header record, so user records count from 1.
    b.Int(-2).Int(8).Raw(Name20("*//*"));
    b.Int(1).Int(44).Raw(Name20("Frame 1"));
    b.Int(164);
    return b.data;
}

// The 240 bytes are 8 for the two chain ends, 36 for the header record, 120 for the data record
// and 76 for the index.
TEST(BlockStorage, WritesTheFileByteForByte)
{
    ScratchFolder folder;
    const CString path = folder.File(L"one.fbf");
    const std::vector<BYTE> data = Pattern(100, 5);
    CBlockStorage store;
    ASSERT_TRUE(store.Create(path));
    EXPECT_EQ(store.WriteRecord(data.data(), 100, "Frame 1", 1), 1);
    store.SetInfo(15, 1);
    EXPECT_TRUE(store.Close());

    const std::vector<BYTE> bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 240u);
    EXPECT_EQ(bytes, OneRecordFile(data));
    EXPECT_FALSE(FileExistsAt(path + L".part"));
}

TEST(BlockStorage, WithoutSetInfoOnlyTheIndexOffsetIsWritten)
{
    ScratchFolder folder;
    const CString path = folder.File(L"noinfo.fbf");
    CBlockStorage store;
    ASSERT_TRUE(store.Create(path));
    const std::vector<BYTE> data = Pattern(100, 5);
    store.WriteRecord(data.data(), 100, "Frame 1", 1);
    store.Close();
    std::vector<BYTE> expected = OneRecordFile(data);
    // The header record's data starts at 24 with the index offset and the magic; 32 and 36 hold
    // frame rate and count, which stay zero unless SetInfo is called.
    PutInt(expected, 32, 0);
    PutInt(expected, 36, 0);
    EXPECT_EQ(ReadFileBytes(path), expected);
}

// The field has 20 bytes and the last one stays zero, so that the name can be read back as a C
// string.
TEST(BlockStorage, LongNamesKeepNineteenCharacters)
{
    ScratchFolder folder;
    const CString path = folder.File(L"names.fbf");
    CBlockStorage store;
    ASSERT_TRUE(store.Create(path));
    BYTE one = 1;
    store.WriteRecord(&one, 1, "ABCDEFGHIJKLMNOPQRSTUVWXY", 7);
    store.Close();
    const std::vector<BYTE> bytes = ReadFileBytes(path);
    // Header record 8..43, record of 1 byte at 44..64, index at 65: entry 1 at 65 + 16 + 28.
    const size_t name = 65 + 16 + 28 + 8;
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + name, bytes.begin() + name + 20), Name20("ABCDEFGHIJKLMNOPQRS"));
    CBlockStorage reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_STREQ(reader.GetEntry(1)->name, "ABCDEFGHIJKLMNOPQRS");
}

TEST(BlockStorage, ReopensRecordsByNumberAndTag)
{
    ScratchFolder folder;
    const CString path = folder.File(L"three.fbf");
    const std::vector<BYTE> records[] = {Pattern(10, 1), Pattern(300, 2), Pattern(1, 3)};
    {
        CBlockStorage store;
        ASSERT_TRUE(store.Create(path));
        EXPECT_EQ(store.WriteRecord(records[0].data(), 10, "Frame 1", 10), 1);
        EXPECT_EQ(store.WriteRecord(records[1].data(), 300, "RefTo 1)", 20), 2);
        EXPECT_EQ(store.WriteRecord(records[2].data(), 1, "Frame 3", 30), 3);
        store.SetInfo(12, 3);
        int rate = 0, count = 0;
        store.GetInfo(rate, count);
        EXPECT_EQ(rate, 12);
        EXPECT_TRUE(store.Close());
    }
    CBlockStorage store;
    ASSERT_TRUE(store.Open(path));
    // Three records plus entry 0, the header record.
    EXPECT_EQ(store.GetEntryCount(), 4);
    int rate = 0, count = 0;
    store.GetInfo(rate, count);
    EXPECT_EQ(rate, 12);
    EXPECT_EQ(count, 3);
    // Reading backwards shows that a record is found through the index and not by the order of
    // reading, and that a smaller record after a larger one reports its own size.
    for (int r = 3; r >= 1; --r) {
        const std::vector<BYTE>& want = records[r - 1];
        ASSERT_EQ(store.ReadRecord(r), static_cast<int>(want.size())) << r;
        EXPECT_EQ(store.GetDataSize(), want.size());
        EXPECT_EQ(std::vector<BYTE>(store.GetData(), store.GetData() + want.size()), want) << r;
    }
    EXPECT_STREQ(store.GetEntry(2)->name, "RefTo 1)");
    EXPECT_EQ(store.FindIndexByTag(20), 2);
    EXPECT_EQ(store.FindIndexByTag(-2), 0);
    EXPECT_EQ(store.FindIndexByTag(99), -1);

    // Record 0 exists in the index but is refused with status 8, whereas numbers outside the index
    // give 5.
    const struct
    {
        int record;
        int status;
    } bad[] = {{0, 8}, {4, 5}, {-1, 5}};
    for (const auto& c : bad) {
        EXPECT_EQ(store.ReadRecord(c.record), 0) << c.record;
        EXPECT_EQ(store.GetStatus(), c.status) << c.record;
    }
    EXPECT_TRUE(store.Close());
    // A second Close reports failure, and reading from a closed store gives status 7.
    EXPECT_FALSE(store.Close());
    EXPECT_EQ(store.ReadRecord(1), 0);
    EXPECT_EQ(store.GetStatus(), 7);
}

// The answers differ: 0 for a store that was never created or is open for reading, -1 once a
// created store has been closed.
TEST(BlockStorage, WriteRecordAnswersByState)
{
    ScratchFolder folder;
    const CString path = folder.File(L"state.fbf");
    BYTE one = 1;
    CBlockStorage store;
    EXPECT_EQ(store.WriteRecord(&one, 1, "x", 1), 0);
    ASSERT_TRUE(store.Create(path));
    ASSERT_TRUE(store.Close());
    EXPECT_EQ(store.WriteRecord(&one, 1, "x", 1), -1);
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.WriteRecord(&one, 1, "x", 1), 0);
}

// A refused Create or Open gives status 1 and must not disturb the file in progress: the write
// after it still succeeds and the second path is never made.
TEST(BlockStorage, CreateOrOpenWhileOpenKeepsTheFile)
{
    ScratchFolder folder;
    const CString path = folder.File(L"busy.fbf");
    BYTE one = 1;
    CBlockStorage store;
    ASSERT_TRUE(store.Create(path));
    EXPECT_FALSE(store.Create(folder.File(L"other.fbf")));
    EXPECT_EQ(store.GetStatus(), 1);
    EXPECT_FALSE(store.Open(path));
    EXPECT_EQ(store.GetStatus(), 1);
    EXPECT_EQ(store.WriteRecord(&one, 1, "Frame 1", 1), 1);
    EXPECT_TRUE(store.Close());
    EXPECT_FALSE(FileExistsAt(folder.File(L"other.fbf")));
}

TEST(BlockStorage, ReadersAndWritersExcludeEachOther)
{
    ScratchFolder folder;
    const CString path = folder.File(L"shared.fbf");
    {
        CBlockStorage writer;
        ASSERT_TRUE(writer.Create(path));
        writer.Close();
    }
    // Readers share a file, but a writer is kept out with status 3 while they hold it. Both must
    // close before Create can succeed; in the other direction a reader gets status 4.
    CBlockStorage reader1, reader2;
    ASSERT_TRUE(reader1.Open(path));
    ASSERT_TRUE(reader2.Open(path));
    CBlockStorage writer;
    EXPECT_FALSE(writer.Create(path));
    EXPECT_EQ(writer.GetStatus(), 3);
    reader1.Close();
    reader2.Close();

    // While a file is being rewritten no reader gets in.
    ASSERT_TRUE(writer.Create(path));
    EXPECT_FALSE(reader1.Open(path));
    EXPECT_EQ(reader1.GetStatus(), 4);
    writer.Close();
    EXPECT_TRUE(reader1.Open(path));
    EXPECT_FALSE(CBlockStorage().Open(folder.File(L"missing.fbf")));
}

// Reaches the internals a test needs: breaking the file, freeing a record.
class TestStorage : public CBlockStorage
{
public:
    // Abort closes the file without throwing, so the next write through the store raises a
    // CException.
    void BreakFile() { m_file.Abort(); }
    // Uses EXPECT because the ASSERT macros return without a value and compile only in void
    // functions, as in MakeFree.
    std::vector<BYTE> ReadBytes(DWORD offset, DWORD n)
    {
        std::vector<BYTE> out(n);
        EXPECT_TRUE(ReadAt(offset, out.data(), n));
        return out;
    }
    int IntAt(DWORD offset)
    {
        std::vector<BYTE> b = ReadBytes(offset, 4);
        return ::IntAt(b, 0);
    }
    // Moves a used record into the free chain, as a store that frees records would.
    void MakeFree(DWORD offset)
    {
        // The record has to be current before the header fields change, since WriteRecordHeader
        // writes m_header back to it. It leaves the used chain first, because its two links are
        // then reused for the free chain.
        ASSERT_TRUE(GoToRecord(offset));
        Unlink();
        m_header.flags = 1;
        m_header.previous = m_nLastFree;
        m_header.next = 0;
        WriteRecordHeader();
        // Offset + 4 is a record's next link. The former last free record, if there is one, must
        // point to the new one.
        if (m_header.previous != 0)
            WriteDWordAt(m_header.previous + 4, offset);
        SetLastFree(offset);
    }
};

TEST(BlockStorage, FailedWriteLeavesTheOldFileInPlace)
{
    ScratchFolder folder;
    const CString path = folder.File(L"keep.fbf");
    WriteFileBytes(path, {1, 2, 3});
    TestStorage store;
    ASSERT_TRUE(store.Create(path));
    EXPECT_EQ(ReadFileBytes(path), (std::vector<BYTE>{1, 2, 3}));
    // From here the write throws and Close fails, and the old three bytes must survive because the
    // new content was going to the .part file, which has to be gone too.
    store.BreakFile();
    BYTE one = 1;
    bool threw = false;
    try {
        store.WriteRecord(&one, 1, "Frame 1", 1);
    } catch (CException* e) {
        e->Delete();
        threw = true;
    }
    EXPECT_TRUE(threw);
    EXPECT_FALSE(store.Close());
    EXPECT_EQ(ReadFileBytes(path), (std::vector<BYTE>{1, 2, 3}));
    EXPECT_FALSE(FileExistsAt(path + L".part"));
}

// The store is destroyed without Close. Its destructor must still write the index and put the file
// under its final name, or the reader could not find record 1.
TEST(BlockStorage, AnUnwoundWriterStillGetsItsIndex)
{
    ScratchFolder folder;
    const CString path = folder.File(L"unwound.fbf");
    BYTE data[3] = {7, 8, 9};
    {
        CBlockStorage store;
        ASSERT_TRUE(store.Create(path));
        store.WriteRecord(data, 3, "Frame 1", 1);
        EXPECT_FALSE(FileExistsAt(path)); // built under a temporary name
    }
    CBlockStorage reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.GetEntryCount(), 2);
    EXPECT_EQ(reader.ReadRecord(1), 3);
}

// Frees the first of two records and writes a third of varying size. A split needs room for the
// new record's 20 extra bytes with something left over: a request of 100 leaves 200 - 100 - 20 =
// 80 in the free record. That record now spans 16 + 80 + 4 = 100 bytes, so the new one starts at
// 44 + 100 = 144. A request of 180 leaves nothing and takes the record whole.
TEST(BlockStorage, FreeRecordsAreReused)
{
    const struct
    {
        DWORD request;
        DWORD offset; // of the new record, from the free record's start
        DWORD size; // data size the new record gets
        int freeSize; // what remains of the free record, -1 when taken or skipped
        bool appended;
    } cases[] = {
        {100, 100, 100, 80, false}, // split: 100 + 20 < 200
        {180, 0, 200, -1, false}, // taken whole, keeps its 200 bytes
        {200, 0, 200, -1, false},
        {201, 0, 201, -1, true}, // too big: appended at the end
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const CString path = folder.File(L"free.fbf");
        const std::vector<BYTE> big = Pattern(200, 1);
        const std::vector<BYTE> small = Pattern(10, 2);
        const std::vector<BYTE> fresh = Pattern(c.request, 3);
        const DWORD freeAt = 44;
        DWORD end = 0;
        DWORD placed = 0;
        {
            TestStorage store;
            ASSERT_TRUE(store.Create(path));
            store.WriteRecord(big.data(), 200, "big", 1);
            store.WriteRecord(small.data(), 10, "small", 2);
            store.MakeFree(freeAt);
            // The first record starts at 44 and takes 200 + 20 bytes, the second 10 + 20, so an
            // appended record lands at 294.
            end = 44 + 220 + 30;
            EXPECT_EQ(store.WriteRecord(fresh.data(), c.request, "fresh", 3), 3) << c.request;
            placed = store.GetEntry(3)->offset;
            const DWORD want = c.appended ? end : freeAt + c.offset;
            EXPECT_EQ(placed, want) << c.request;
            EXPECT_EQ(static_cast<DWORD>(store.IntAt(placed + 8)), c.size) << c.request;
            // The trailer sits right after the data and must hold the record's new offset, or a
            // later read would reject it.
            EXPECT_EQ(store.IntAt(placed + 16 + c.size), static_cast<int>(placed)) << c.request;
            if (c.freeSize >= 0) {
                EXPECT_EQ(store.IntAt(freeAt + 8), c.freeSize) << c.request;
                EXPECT_EQ(store.IntAt(freeAt + 16 + c.freeSize), static_cast<int>(freeAt)) << c.request;
                EXPECT_EQ(store.IntAt(4), static_cast<int>(freeAt)) << c.request;
            } else if (!c.appended) {
                EXPECT_EQ(store.IntAt(4), 0) << c.request; // free chain now empty
            }
            // Used chain: small (at 264) <- fresh.
            EXPECT_EQ(store.IntAt(placed), 264) << c.request;
            EXPECT_EQ(store.IntAt(264 + 4), static_cast<int>(placed)) << c.request;
            EXPECT_TRUE(store.Close());
        }
        CBlockStorage reader;
        ASSERT_TRUE(reader.Open(path));
        // A record taken whole keeps its 200 bytes, so the read may return more than was
        // requested; only the requested part is compared.
        ASSERT_GE(reader.ReadRecord(3), static_cast<int>(c.request));
        EXPECT_EQ(std::vector<BYTE>(reader.GetData(), reader.GetData() + c.request), fresh) << c.request;
    }
}

TEST(BlockStorage, MoveRecordRelinksAndCopiesOverlappingAreas)
{
    ScratchFolder folder;
    TestStorage store;
    ASSERT_TRUE(store.Create(folder.File(L"move.fbf")));
    const std::vector<BYTE> a = Pattern(10, 1);
    const std::vector<BYTE> b = Pattern(700, 2);
    store.WriteRecord(a.data(), 10, "a", 1); // at 44
    store.WriteRecord(b.data(), 700, "b", 2); // at 74
    EXPECT_TRUE(store.MoveRecord(74, 74));
    EXPECT_FALSE(store.MoveRecord(75, 300)); // not a record

    // The old and new places share most of their 700 data bytes, so the copy must run in the
    // direction that does not overwrite bytes still to be read. The move back to 76 tests the
    // opposite direction.
    EXPECT_TRUE(store.MoveRecord(74, 80)); // overlapping, forwards
    // The neighbour's next link must follow the move, and so must the last-used offset at 0,
    // because this record ends the chain.
    EXPECT_EQ(store.IntAt(44 + 4), 80);
    EXPECT_EQ(store.IntAt(0), 80);
    EXPECT_EQ(store.ReadBytes(80 + 16, 700), b);
    EXPECT_EQ(store.IntAt(80 + 16 + 700), 80);

    EXPECT_TRUE(store.MoveRecord(80, 76)); // overlapping, backwards
    EXPECT_EQ(store.IntAt(44 + 4), 76);
    EXPECT_EQ(store.IntAt(0), 76);
    EXPECT_EQ(store.IntAt(76), 44);
    EXPECT_EQ(store.ReadBytes(76 + 16, 700), b);
    EXPECT_EQ(store.IntAt(76 + 16 + 700), 76);
}

// ---- damaged files ----

std::vector<BYTE> OneRecordBase()
{
    ScratchFolder folder;
    const CString path = folder.File(L"base.fbf");
    CBlockStorage store;
    store.Create(path);
    const std::vector<BYTE> data = Pattern(100, 5);
    store.WriteRecord(data.data(), 100, "Frame 1", 1);
    store.SetInfo(15, 1);
    store.Close();
    return ReadFileBytes(path);
}

// Damage to the header record makes Open fail with status 2. Damage to the index still lets the
// file open, but with no entries or fewer, and damage to a record shows only when it is read, as
// status 9.
TEST(BlockStorage, DamagedFilesFailWithTheirStatus)
{
    const struct
    {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
        bool opens;
        int openStatus;
        int entries;
        int readStatus; // of ReadRecord(1) when open
    } cases[] = {
        {"intact", [](std::vector<BYTE>&) {}, true, 0, 2, 0},
        {"wrong magic", [](std::vector<BYTE>& f) { PutInt(f, 28, 0x12345678); }, false, 2, 0, 0},
        {"no index", [](std::vector<BYTE>& f) { PutInt(f, 24, 0); }, true, 0, 0, 7},
        {"index offset wild", [](std::vector<BYTE>& f) { PutInt(f, 24, 1000000); }, true, 0, 0, 7},
        {"index of 30 bytes",
         [](std::vector<BYTE>& f) {
             // Offset 172 is the index size, and the trailer is moved to match it, so the index
             // itself is valid. 30 bytes hold one whole 28-byte entry, so record 1 does not exist
             // and reading it gives status 5.
             PutInt(f, 172, 30);
             PutInt(f, 164 + 16 + 30, 164);
         },
         true, 0, 1, 5},
        {"record trailer differs", [](std::vector<BYTE>& f) { PutInt(f, 160, 45); }, true, 0, 2, 9},
        {"record size huge", [](std::vector<BYTE>& f) { PutInt(f, 52, 0x7FFFFFF0); }, true, 0, 2, 9},
        {"record size zero",
         [](std::vector<BYTE>& f) {
             // With size 0 the trailer belongs at 44 + 16 = 60; it is set there so that the size
             // alone causes the rejection.
             PutInt(f, 52, 0);
             PutInt(f, 60, 44);
         },
         true, 0, 2, 9},
        {"entry offset wild", [](std::vector<BYTE>& f) { PutInt(f, 180 + 28 + 4, 0x7FFFFFFF); }, true, 0, 2, 9},
        {"header trailer differs", [](std::vector<BYTE>& f) { PutInt(f, 40, 9); }, false, 2, 0, 0},
        {"cut inside the record", [](std::vector<BYTE>& f) { f.resize(100); }, true, 0, 0, 7},
        {"cut inside the index", [](std::vector<BYTE>& f) { f.resize(200); }, true, 0, 0, 7},
        {"cut to 20 bytes", [](std::vector<BYTE>& f) { f.resize(20); }, false, 2, 0, 0},
        {"empty", [](std::vector<BYTE>& f) { f.clear(); }, false, 2, 0, 0},
        {"garbage",
         [](std::vector<BYTE>& f) {
             for (BYTE& x : f)
                 x = 0xFF;
         },
         false, 2, 0, 0},
    };
    const std::vector<BYTE> base = OneRecordBase();
    ASSERT_EQ(base.size(), 240u);
    for (const auto& c : cases) {
        ScratchFolder folder;
        const CString path = folder.File(L"damaged.fbf");
        std::vector<BYTE> bytes = base;
        c.damage(bytes);
        WriteFileBytes(path, bytes);
        CBlockStorage store;
        EXPECT_EQ(!!store.Open(path), c.opens) << c.what;
        EXPECT_EQ(store.GetStatus(), c.openStatus) << c.what;
        EXPECT_EQ(!!store.IsOpen(), c.opens) << c.what;
        EXPECT_EQ(store.GetEntryCount(), c.entries) << c.what;
        if (!c.opens)
            continue;
        const int got = store.ReadRecord(1);
        EXPECT_EQ(store.GetStatus(), c.readStatus) << c.what;
        EXPECT_EQ(got, c.readStatus == 0 ? 100 : 0) << c.what;
        store.Close();
        EXPECT_EQ(ReadFileBytes(path), bytes) << c.what; // reading never changes a file
    }
}

} // namespace
