/*
 * Tests the ZIP reader on archives that BuildZip makes in memory, on one fixed encrypted archive
 * and on a style resource of the executable. The usual path opens bytes with ZipOpen, gets an
 * index and a DAV_ZIP_ENTRY from ZipFindItem or ZipGetItem, sizes a buffer from the entry, unzips
 * by index and closes the handle. A handle remembers how far an item has been read, so the order
 * of unzip calls matters. Damage comes from ItemSpec fields that override what is recorded, or
 * from patching the finished bytes.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/toolkit/foundation/ZipTestSupport.h"
#include "toolkit/foundation/DAVZip.h"

namespace {

using namespace ZipTest;

// An extended-timestamp extra field with the given flags and times.
Bytes Timestamps(BYTE flags, std::vector<DWORD> times)
{
    Bytes b = {'U', 'T'};
    // The record's length counts the flags byte and four bytes for each time: 5 for one time, 9
    // for two.
    Put16(b, static_cast<unsigned>(1 + 4 * times.size()));
    b.push_back(flags);
    for (DWORD t : times)
        Put32(b, t);
    return b;
}

ULONGLONG Ticks(const FILETIME& ft)
{
    // FILETIME is two DWORDs; joined, two times compare as one number.
    return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

ULONGLONG UnixTicks(DWORD t)
{
    // FILETIME counts 100 ns units from 1601, and 11,644,473,600 seconds lie between that and
    // 1970. The cast comes first so that the sum is done in 64 bits.
    return (static_cast<ULONGLONG>(t) + 11644473600ULL) * 10000000ULL;
}

ULONGLONG DosTicks()
{
    // DOS times carry no time zone and are taken as local, so the expected value passes through
    // the zone of the machine running the test.
    FILETIME local, utc;
    ::DosDateTimeToFileTime(HIWORD(kDosTime), LOWORD(kDosTime), &local);
    ::LocalFileTimeToFileTime(&local, &utc);
    return Ticks(utc);
}

// Finds an item and unzips all of it; the result code of the last call.
DWORD Extract(HZIP hZip, LPCWSTR lpszName, std::string& text)
{
    int nIndex = -1;
    DAV_ZIP_ENTRY entry;
    DWORD dwResult = ZipFindItem(hZip, lpszName, TRUE, &nIndex, &entry);
    if (dwResult != ZR_OK)
        return dwResult;
    // One byte longer than the item, so the buffer still has room when the item ends and a single
    // call can finish with ZR_OK.
    std::string buffer(entry.nUncompressedSize + 1, '\0');
    dwResult = ZipUnzipItem(hZip, nIndex, buffer.data(), static_cast<DWORD>(buffer.size()));
    // Set whatever the unzip call returned, but left alone when the item was not found.
    text = buffer.substr(0, entry.nUncompressedSize);
    return dwResult;
}

// The same line three times, 258 bytes in all, so deflate is sure to make it shorter.
const std::string kMarkup =
    "<Border Name=\"Border\" Background=\"#FFB9D1EA\"><TextBlock Name=\"CaptionText\"/></Border>\n"
    "<Border Name=\"Border\" Background=\"#FFB9D1EA\"><TextBlock Name=\"CaptionText\"/></Border>\n"
    "<Border Name=\"Border\" Background=\"#FFB9D1EA\"><TextBlock Name=\"CaptionText\"/></Border>\n";

// "sealed.txt" under traditional encryption with the password "Quorvix",
// made once by Info-ZIP's zip 3.0 (stored, data descriptor flag set).
const Bytes kEncrypted = {
    0x50, 0x4b, 0x03, 0x04, 0x0a, 0x00, 0x09, 0x00, 0x00, 0x00, 0xc4, 0x28, 0x64, 0x52, 0xb7, 0x81, 0xa7, 0x29, 0x2f,
    0x00, 0x00, 0x00, 0x23, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x73, 0x65, 0x61, 0x6c, 0x65, 0x64, 0x2e, 0x74,
    0x78, 0x74, 0x58, 0x9d, 0x09, 0x3a, 0x1d, 0x3f, 0xe1, 0x6d, 0xf0, 0xa6, 0xe7, 0x04, 0x52, 0xcc, 0x8b, 0xf7, 0xc5,
    0x58, 0x15, 0xca, 0x0a, 0x0d, 0xce, 0x9a, 0x31, 0x2f, 0x14, 0xba, 0xad, 0x1c, 0xe7, 0x67, 0x6d, 0x9b, 0x6e, 0x9b,
    0x2f, 0x7f, 0xae, 0xdf, 0x8f, 0xfa, 0x79, 0x19, 0x98, 0x92, 0x40, 0x50, 0x4b, 0x07, 0x08, 0xb7, 0x81, 0xa7, 0x29,
    0x2f, 0x00, 0x00, 0x00, 0x23, 0x00, 0x00, 0x00, 0x50, 0x4b, 0x01, 0x02, 0x1e, 0x03, 0x0a, 0x00, 0x09, 0x00, 0x00,
    0x00, 0xc4, 0x28, 0x64, 0x52, 0xb7, 0x81, 0xa7, 0x29, 0x2f, 0x00, 0x00, 0x00, 0x23, 0x00, 0x00, 0x00, 0x0a, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xa4, 0x81, 0x00, 0x00, 0x00, 0x00, 0x73, 0x65, 0x61,
    0x6c, 0x65, 0x64, 0x2e, 0x74, 0x78, 0x74, 0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
    0x38, 0x00, 0x00, 0x00, 0x67, 0x00, 0x00, 0x00, 0x00, 0x00,
};

} // namespace

TEST(DAVZipTest, StoredAndDeflatedItemsUnzip)
{
    struct Layout
    {
        size_t nPrefix;
        size_t nComment;
    };
    // Plain; a 2,000-byte comment puts the end record more than a window back;
    // 10 bytes of something else in front.
    for (const Layout& layout : {Layout{0, 0}, Layout{0, 2000}, Layout{10, 0}, Layout{10, 2000}}) {
        SCOPED_TRACE(testing::Message() << layout.nPrefix << " " << layout.nComment);
        ItemSpec stored{"readme.txt", "Plain stored text."};
        stored.wMethod = 0;
        ItemSpec deflated{"Frame/BorderLeftActive.xaml", kMarkup};
        // Flag 1 announces one time, the modification. It is stored in the local header, so
        // reading it back proves that the header was found behind the prefix as well.
        deflated.localExtra = Timestamps(1, {1600000000});
        Bytes archive = BuildZip({stored, deflated}, layout.nPrefix, layout.nComment);
        HZIP hZip = ZipOpen(archive.data(), static_cast<DWORD>(archive.size()), nullptr);
        ASSERT_NE(hZip, nullptr);

        DAV_ZIP_ENTRY entry;
        ASSERT_EQ(ZipGetItem(hZip, -1, &entry), ZR_OK);
        EXPECT_EQ(entry.nIndex, 2);
        std::string text;
        EXPECT_EQ(Extract(hZip, L"readme.txt", text), ZR_OK);
        EXPECT_EQ(text, stored.data);
        EXPECT_EQ(Extract(hZip, L"Frame/BorderLeftActive.xaml", text), ZR_OK);
        EXPECT_EQ(text, kMarkup);
        ASSERT_EQ(ZipGetItem(hZip, 1, &entry), ZR_OK);
        EXPECT_STREQ(entry.szName, L"Frame/BorderLeftActive.xaml");
        // The sizes show that the second item really was deflated and did not pass as stored data.
        EXPECT_LT(entry.nCompressedSize, entry.nUncompressedSize);
        EXPECT_EQ(Ticks(entry.ftModification), UnixTicks(1600000000)); // found after the prefix too
        EXPECT_EQ(ZipClose(hZip), ZR_OK);
    }
}

TEST(DAVZipTest, FindingByNameWithAndWithoutCase)
{
    Bytes archive = BuildZip({{"Frame/Glyph.xaml", "g"}, {"b.txt", "b"}});
    HZIP hZip = ZipOpen(archive.data(), static_cast<DWORD>(archive.size()), nullptr);
    ASSERT_NE(hZip, nullptr);
    // Starts at a value no lookup here returns, so the 0 below was written by the call.
    int nIndex = 7;
    DAV_ZIP_ENTRY entry;
    EXPECT_EQ(ZipFindItem(hZip, L"FRAME/glyph.XAML", TRUE, &nIndex, &entry), ZR_OK);
    EXPECT_EQ(nIndex, 0);
    EXPECT_EQ(ZipFindItem(hZip, L"B.TXT", FALSE, &nIndex, &entry), ZR_NOTFOUND);
    // A failed lookup writes -1 to both the index and the entry instead of leaving the last hit in
    // them.
    EXPECT_EQ(nIndex, -1);
    EXPECT_EQ(entry.nIndex, -1);
    // The entry may be null when only the index is wanted.
    EXPECT_EQ(ZipFindItem(hZip, L"b.txt", FALSE, &nIndex, nullptr), ZR_OK);
    EXPECT_EQ(nIndex, 1);
    // A name longer than an entry can hold counts as not found, not as a bad argument.
    EXPECT_EQ(ZipFindItem(hZip, std::wstring(300, L'x').c_str(), TRUE, &nIndex, &entry), ZR_NOTFOUND);
    ZipClose(hZip);
}

TEST(DAVZipTest, ItemsAreReadPieceByPiece)
{
    // The letters repeat every 26 bytes and the pieces are 40 long, so a piece lost or read twice
    // would change the text.
    std::string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += static_cast<char>('A' + i % 26);
    // Stored and deflated items must give the same sequence of results.
    for (WORD wMethod : {WORD(0), WORD(Z_DEFLATED)}) {
        ItemSpec item{"hundred.bin", hundred};
        item.wMethod = wMethod;
        Bytes archive = BuildZip({item});
        HZIP hZip = ZipOpen(archive.data(), static_cast<DWORD>(archive.size()), nullptr);
        ASSERT_NE(hZip, nullptr);
        char buffer[40];
        std::string text;
        EXPECT_EQ(ZipUnzipItem(hZip, 0, buffer, 40), ZR_MORE);
        text.append(buffer, 40);
        EXPECT_EQ(ZipUnzipItem(hZip, 0, buffer, 40), ZR_MORE);
        text.append(buffer, 40);
        // 100 bytes are 40, 40 and 20: the last piece leaves room in the buffer, and the result
        // changes from ZR_MORE to ZR_OK.
        EXPECT_EQ(ZipUnzipItem(hZip, 0, buffer, 40), ZR_OK);
        text.append(buffer, 20);
        EXPECT_EQ(text, hundred) << wMethod;
        // Nothing is left: the item closes, and the next call starts afresh.
        EXPECT_EQ(ZipUnzipItem(hZip, 0, buffer, 40), ZR_FLATE);
        // ZR_MORE again, as for the first piece.
        EXPECT_EQ(ZipUnzipItem(hZip, 0, buffer, 40), ZR_MORE);
        ZipClose(hZip);
    }
}

TEST(DAVZipTest, UnsupportedMethodsEmptyItemsAndDamagedData)
{
    ItemSpec method12{"bzip.bin", "bz"};
    method12.wMethod = 12;
    ItemSpec empty{"empty.txt", ""};
    empty.wMethod = 0;
    ItemSpec badCrc{"crc.txt", kMarkup};
    // Recorded in place of the true checksum. The data stays intact, so the mismatch can show only
    // once all of it has been read.
    badCrc.crc = 0x12345678;
    ItemSpec badDeflate{"deflate.bin", "0123456789"};
    badDeflate.wMethod = Z_DEFLATED;
    ItemSpec longSize{"long.txt", "short data"};
    longSize.wMethod = 0;
    longSize.recordedSize = 100000; // runs past the end of the data
    ItemSpec farOffset{"far.txt", "x"};
    // Far beyond the archive, yet still positive as a signed 32-bit number.
    farOffset.localOffset = 0x7FFFFFF0;
    // The order here gives the indexes used below, from 0 for bzip.bin to 5 for far.txt.
    Bytes archive = BuildZip({method12, empty, badCrc, badDeflate, longSize, farOffset});
    // Spoil the deflate stream of item 3 after building: a reserved block type.
    std::string marker = "deflate.bin";
    // The first match is the name in the local header. No extra field follows it, so the next byte
    // begins the compressed data. In 0xFF the lowest bit marks the last block and the next two,
    // both set, are the reserved type.
    auto it = std::search(archive.begin(), archive.end(), marker.begin(), marker.end());
    ASSERT_NE(it, archive.end());
    *(it + static_cast<long>(marker.size())) = 0xFF;

    HZIP hZip = ZipOpen(archive.data(), static_cast<DWORD>(archive.size()), nullptr);
    ASSERT_NE(hZip, nullptr);
    int nIndex = -1;
    DAV_ZIP_ENTRY entry;
    // An unsupported method is reported already by the lookup, and unzipping by index fails as
    // well, with another code.
    EXPECT_EQ(ZipFindItem(hZip, L"bzip.bin", FALSE, &nIndex, &entry), ZR_CORRUPT);
    char buffer[512];
    EXPECT_EQ(ZipUnzipItem(hZip, 0, buffer, sizeof(buffer)), ZR_FLATE);
    EXPECT_EQ(ZipUnzipItem(hZip, 1, buffer, sizeof(buffer)), ZR_FLATE); // nothing to deliver
    // The checksum is checked when the last piece is read.
    EXPECT_EQ(ZipUnzipItem(hZip, 2, buffer, 100), ZR_MORE);
    // 158 of the 258 bytes are left and fit in 512, so this call reaches the end and compares the
    // checksum.
    EXPECT_EQ(ZipUnzipItem(hZip, 2, buffer, sizeof(buffer)), ZR_FLATE);
    EXPECT_EQ(ZipUnzipItem(hZip, 3, buffer, sizeof(buffer)), ZR_FLATE);
    // Larger than the recorded 100,000 bytes, so one call asks for the whole item and runs out of
    // input.
    std::vector<char> large(200000);
    EXPECT_EQ(ZipUnzipItem(hZip, 4, large.data(), static_cast<DWORD>(large.size())), ZR_FLATE);
    EXPECT_EQ(ZipFindItem(hZip, L"far.txt", FALSE, &nIndex, &entry), ZR_CORRUPT);
    EXPECT_EQ(ZipUnzipItem(hZip, 5, buffer, sizeof(buffer)), ZR_FLATE);
    // Six items have the indexes 0 to 5, so 6 is the first one refused. At the low end -1 means
    // the archive, which makes -2 the first bad value.
    EXPECT_EQ(ZipUnzipItem(hZip, 6, buffer, sizeof(buffer)), ZR_ARGS);
    EXPECT_EQ(ZipGetItem(hZip, 6, &entry), ZR_ARGS);
    EXPECT_EQ(ZipGetItem(hZip, -2, &entry), ZR_ARGS);
    ZipClose(hZip);
}

TEST(DAVZipTest, NamesAttributesAndTimes)
{
    struct Case
    {
        ItemSpec item;
        // The name after cleaning: a drive, leading separators and everything up to a ".." step
        // are dropped, so \\server\a\..\b.txt leaves b.txt.
        const wchar_t* pszName;
        DWORD dwAttributes;
    };
    // The high byte of the fourth value is the host that made the item. For 0 and 11 the low byte
    // of the fifth holds DOS attributes, as in 0x21 for read-only and archive. For 3, Unix, its
    // high word is the file mode: 0x81A4 is 0644 and may be written, 0x8124 is 0444 and becomes
    // read-only. The Unix rows also get the archive attribute.
    const Case cases[] = {
        {{"dir/../evil.txt", "1"}, L"evil.txt", FILE_ATTRIBUTE_ARCHIVE},
        {{"C:/abs/file.txt", "2"}, L"abs/file.txt", FILE_ATTRIBUTE_ARCHIVE},
        {{"\\\\server\\a\\..\\b.txt", "3"}, L"b.txt", FILE_ATTRIBUTE_ARCHIVE},
        {{"ro.txt", "4", 0, 0x0014, 0x21}, L"ro.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
        {{"hidden.txt", "5", 0, 0x0B14, 0x06}, L"hidden.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
        {{"unix.txt", "6", 0, 0x0314, 0x81A40000}, L"unix.txt", FILE_ATTRIBUTE_ARCHIVE},
        {{"unixro.txt", "7", 0, 0x0314, 0x81240000}, L"unixro.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
        {{"unixdir/", "", 0, 0x0314, 0x41ED0010}, L"unixdir/", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE},
    };
    std::vector<ItemSpec> items;
    for (const Case& c : cases)
        items.push_back(c.item);
    ItemSpec stamped{"stamped.txt", "s"};
    // The reader has to use this record's length, 2, to step over it and reach the timestamps.
    stamped.localExtra = {'X', 'Y', 2, 0, 9, 9}; // another record first
    // The times follow in flag order with absent ones left out, so the second is the creation time
    // and not the access time.
    Bytes ut = Timestamps(5, {1600000000, 1500000000});
    stamped.localExtra.insert(stamped.localExtra.end(), ut.begin(), ut.end());
    items.push_back(stamped);
    ItemSpec longName{std::string(300, 'n'), "l"};
    items.push_back(longName);

    Bytes archive = BuildZip(items);
    HZIP hZip = ZipOpen(archive.data(), static_cast<DWORD>(archive.size()), nullptr);
    ASSERT_NE(hZip, nullptr);
    DAV_ZIP_ENTRY entry;
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_EQ(ZipGetItem(hZip, static_cast<int>(i), &entry), ZR_OK) << i;
        EXPECT_STREQ(entry.szName, cases[i].pszName);
        EXPECT_EQ(entry.dwAttributes, cases[i].dwAttributes) << i;
        // These items carry no timestamp record, so the times come from the DOS field.
        EXPECT_EQ(Ticks(entry.ftModification), DosTicks());
        EXPECT_EQ(Ticks(entry.ftCreation), DosTicks());
    }
    // Flags 5: modification and creation from the record, access from the DOS time.
    int nStamped = static_cast<int>(std::size(cases));
    ASSERT_EQ(ZipGetItem(hZip, nStamped, &entry), ZR_OK);
    EXPECT_EQ(Ticks(entry.ftModification), UnixTicks(1600000000));
    EXPECT_EQ(Ticks(entry.ftCreation), UnixTicks(1500000000));
    EXPECT_EQ(Ticks(entry.ftAccess), DosTicks());
    // A name longer than the entry holds is cut, not overrun.
    ASSERT_EQ(ZipGetItem(hZip, nStamped + 1, &entry), ZR_OK);
    // 259 characters and the ending zero fill a name of MAX_PATH, 260.
    EXPECT_EQ(std::wstring(entry.szName), std::wstring(259, L'n'));
    ZipClose(hZip);
}

TEST(DAVZipTest, EncryptedItemNeedsItsPassword)
{
    struct Case
    {
        const char* pszPassword;
        DWORD dwResult;
    };
    for (const Case& c : {Case{"Quorvix", ZR_OK}, Case{"quorvix", ZR_PASSWORD}, Case{nullptr, ZR_PASSWORD}}) {
        // The archive opens whatever password is given; a wrong or missing one shows only when the
        // item is extracted.
        HZIP hZip = ZipOpen(kEncrypted.data(), static_cast<DWORD>(kEncrypted.size()), c.pszPassword);
        ASSERT_NE(hZip, nullptr);
        std::string text;
        // The fallback text is needed because streaming a null char pointer is undefined.
        EXPECT_EQ(Extract(hZip, L"sealed.txt", text), c.dwResult) << (c.pszPassword ? c.pszPassword : "none");
        if (c.dwResult == ZR_OK) {
            EXPECT_EQ(text, "Sealed text of the encrypted item.\n");
        }
        ZipClose(hZip);
    }
}

TEST(DAVZipTest, DamagedArchivesDoNotOpen)
{
    Bytes good = BuildZip({{"a.txt", "a"}});
    // Without a comment the end record is the last 22 bytes, so its fields can be patched at fixed
    // offsets from there.
    auto endRecord = [](Bytes b) { return b.size() - 22; };
    struct Case
    {
        const char* pszWhat;
        Bytes bytes;
    };
    Bytes otherDisk = good;
    // Offset 4 is the number of this disk, which must be 0 for an archive in one part.
    otherDisk[endRecord(good) + 4] = 1;
    Bytes countsDiffer = good;
    // Offset 10 is the total count. It becomes 2 while the count for this disk, at offset 8, stays
    // 1.
    countsDiffer[endRecord(good) + 10] = 2;
    Bytes directoryPastEnd = good;
    // Offset 16 is where the directory starts; 0xF0 moves it to 240, beyond this small archive.
    directoryPastEnd[endRecord(good) + 16] = 0xF0;
    Bytes noDirectory = good;
    noDirectory[endRecord(good) + 16] = 0;
    // Offset 12 is the directory's size. One byte cannot hold the 46-byte header of the item still
    // counted.
    noDirectory[endRecord(good) + 12] = 1;
    Bytes manyItems = good;
    // Both counts are raised together so that they agree, and the refusal has to come from
    // comparing the count with the directory's size.
    for (size_t at : {endRecord(good) + 8, endRecord(good) + 10})
        manyItems[at] = manyItems[at + 1] = 0xFF;
    const Case cases[] = {
        {"empty", {}},
        {"too short", {'P', 'K', 5}},
        {"no end record", Bytes(3000, 'z')},
        {"end record cut", Bytes(good.begin(), good.end() - 4)},
        {"other disk", otherDisk},
        {"entry counts differ", countsDiffer},
        {"directory after the end record", directoryPastEnd},
        {"a directory too small for its item", noDirectory},
        {"65,535 items in a directory of one", manyItems},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZipOpen(c.bytes.data(), static_cast<DWORD>(c.bytes.size()), nullptr), nullptr) << c.pszWhat;
}

TEST(DAVZipTest, HandlesAreChecked)
{
    DAV_ZIP_ENTRY entry;
    int nIndex = 0;
    char buffer[4];
    EXPECT_EQ(ZipFindItem(nullptr, L"a", TRUE, &nIndex, &entry), ZR_ARGS);
    EXPECT_EQ(ZipGetItem(nullptr, 0, &entry), ZR_ARGS);
    EXPECT_EQ(ZipUnzipItem(nullptr, 0, buffer, 4), ZR_ARGS);
    EXPECT_EQ(ZipClose(nullptr), ZR_ARGS);
    // The first field marks a handle that is not for reading. It lives on the stack, so ZipClose
    // must refuse it without freeing it.
    DAV_ZIP_HANDLE writing = {2, nullptr};
    EXPECT_EQ(ZipFindItem(&writing, L"a", TRUE, &nIndex, &entry), ZR_ZMODE);
    EXPECT_EQ(ZipGetItem(&writing, 0, &entry), ZR_ZMODE);
    EXPECT_EQ(ZipUnzipItem(&writing, 0, buffer, 4), ZR_ZMODE);
    EXPECT_EQ(ZipClose(&writing), ZR_ZMODE);
}

TEST(DAVZipTest, StyleResourceInflates)
{
    HRSRC hResource = ::FindResourceW(nullptr, L"DAV_VAV_OFFICE2007SYSTEM_STYLE", L"STYLE");
    ASSERT_NE(hResource, nullptr);
    // Resource memory belongs to the module and stays mapped with it, so the test frees nothing.
    const void* pData = ::LockResource(::LoadResource(nullptr, hResource));
    DWORD nSize = ::SizeofResource(nullptr, hResource);
    HZIP hZip = ZipOpen(pData, nSize, nullptr);
    ASSERT_NE(hZip, nullptr);
    int nIndex = -1;
    DAV_ZIP_ENTRY entry;
    ASSERT_EQ(ZipFindItem(hZip, L"frame/borderleftactive.xaml", TRUE, &nIndex, &entry), ZR_OK);
    // The extra byte lets one call finish the item, and it must still be zero below, which shows
    // that nothing was written past the stated size.
    std::string text(entry.nUncompressedSize + 1, '\0');
    EXPECT_EQ(ZipUnzipItem(hZip, nIndex, text.data(), static_cast<DWORD>(text.size())), ZR_OK);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("<Border Name=\"Border\"", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\0');
    EXPECT_EQ(ZipClose(hZip), ZR_OK);
}
