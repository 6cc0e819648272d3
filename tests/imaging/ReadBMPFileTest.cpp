/*
 * Checks the BMP reader against files assembled in memory. BmpFile turns a few fields into file
 * bytes, the fixture writes them to a scratch folder, reads them through an ANSI path and copies
 * the returned global block into a Result. The expected pixels are packed R, G, B rows, top row
 * first, whatever the bit count or the row order in the file. Failure cases expect a null handle
 * and a particular status number, so they also fix which check wins when a file is wrong in
 * several ways.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "imaging/ReadBMPFile.h"
#include "tests/imaging/AnsiPath.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

typedef std::vector<BYTE> ByteList;

// Writes the lowest byte first. The cast to unsigned keeps negative values in two's complement: -2
// in four bytes becomes FE FF FF FF, which is how a top-down height is stored.
void PutLE(ByteList& out, long long value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<BYTE>(static_cast<unsigned long long>(value) >> (8 * i)));
}

// A BMP file: 14-byte file header, an info header of headerSize bytes (40
// unless stated), the colour table (blue, green, red, 0 per entry) and the
// pixel bytes as given.
struct BmpFile
{
    int width = 1;
    int height = 1;
    int bits = 24;
    int compression = 0;
    int colorsUsed = 0;
    int headerSize = 40;
    std::vector<COLORREF> table;
    ByteList pixels;

    // Nothing is checked for consistency, so a test can state a size, bit count or colour count
    // that the table and pixels do not match.
    ByteList Bytes() const
    {
        ByteList out{'B', 'M'};
        // Where the pixels start: with a 40-byte header and two table entries, 14 + 40 + 8 = 62.
        long long offset = 14 + headerSize + 4 * static_cast<long long>(table.size());
        PutLE(out, offset + static_cast<long long>(pixels.size()), 4);
        PutLE(out, 0, 4);
        PutLE(out, offset, 4);
        PutLE(out, headerSize, 4);
        PutLE(out, width, 4);
        PutLE(out, height, 4);
        PutLE(out, 1, 2);
        PutLE(out, bits, 2);
        PutLE(out, compression, 4);
        PutLE(out, static_cast<long long>(pixels.size()), 4);
        PutLE(out, 2835, 4);
        PutLE(out, 2835, 4);
        PutLE(out, colorsUsed, 4);
        PutLE(out, 0, 4);
        // Fields of larger headers, filled with a pattern that is no colour.
        for (int i = 40; i < headerSize; ++i)
            out.push_back(0xEE);
        // COLORREF keeps red in its lowest byte while the file wants blue first, hence the
        // explicit order.
        for (COLORREF c : table)
            out.insert(out.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }
};

class BmpFixture : public ::testing::Test
{
protected:
    struct Result
    {
        HGLOBAL handle = nullptr;
        // The -1 values differ from anything the tests expect, so a field that was never filled in
        // shows.
        int status = -1;
        int width = -1;
        int height = -1;
        ByteList pixels;
    };

    Result ReadBytes(const ByteList& bytes, const wchar_t* name = L"in.bmp")
    {
        CString path = folder.File(name);
        WriteFileBytes(path, bytes);
        return ReadPath(AnsiPath(path).c_str());
    }

    static Result ReadPath(const char* path)
    {
        Result r;
        // The reader gets the status by reference; it starts at 0 so that a failure has to set it.
        r.status = 0;
        r.handle = ReadBMPFile(r.status, path, r.width, r.height);
        Take(r);
        return r;
    }

    // Copies the pixels and frees the block. The handle stays in the Result only to be compared
    // with null and must not be used again. The copy has the size of the whole block, so comparing
    // pixels also checks the allocated size.
    static void Take(Result& r)
    {
        if (r.handle == nullptr)
            return;
        SIZE_T size = ::GlobalSize(r.handle);
        const BYTE* p = static_cast<const BYTE*>(::GlobalLock(r.handle));
        r.pixels.assign(p, p + size);
        ::GlobalUnlock(r.handle);
        ::GlobalFree(r.handle);
    }

    ScratchFolder folder;
};

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

TEST_F(BmpFixture, ReadsUncompressedBitCounts)
{
    struct Case
    {
        const char* what;
        BmpFile file;
        ByteList expected;
    };
    BmpFile oneBit;
    oneBit.width = 3;
    oneBit.bits = 1;
    oneBit.table = {kBlack, kWhite};
    // 0xA0 is 1010 0000 and the highest bit is the leftmost pixel: white, black, white. The zeros
    // pad the row to four bytes.
    oneBit.pixels = {0xA0, 0, 0, 0};

    BmpFile fourBit;
    fourBit.width = 3;
    fourBit.bits = 4;
    fourBit.colorsUsed = 3;
    fourBit.table = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
    // The high half of each byte comes first, so 0x21, 0x00 gives the indices 2, 1, 0.
    fourBit.pixels = {0x21, 0x00, 0, 0};

    BmpFile eightBit;
    eightBit.width = 2;
    eightBit.bits = 8;
    eightBit.colorsUsed = 2;
    eightBit.table = {RGB(10, 20, 30), RGB(40, 50, 60)};
    eightBit.pixels = {1, 0, 0, 0};

    BmpFile sixteenBit;
    sixteenBit.width = 3;
    sixteenBit.bits = 16;
    sixteenBit.colorsUsed = 0;
    // The pixels are 0x7FFF, 0x0000 and 0x801F, five bits per channel with the top bit ignored. A
    // channel value v is expected as v * 8 + 7, so 31 gives 255 and 0 gives 7.
    sixteenBit.pixels = {0xFF, 0x7F, 0x00, 0x00, 0x1F, 0x80, 0, 0};

    BmpFile thirtyTwoBit;
    thirtyTwoBit.width = 2;
    thirtyTwoBit.bits = 32;
    // Stored as blue, green, red and a fourth byte that is dropped: 1, 2, 3, 4 reads as 3, 2, 1.
    thirtyTwoBit.pixels = {1, 2, 3, 4, 5, 6, 7, 8};

    // Indices past the table the file gives, and a count above 256 that
    // gives no table at all, are black.
    BmpFile shortTable = eightBit;
    shortTable.pixels = {200, 1, 0, 0};
    BmpFile tooManyColours = eightBit;
    tooManyColours.colorsUsed = 300;
    tooManyColours.table.clear();
    tooManyColours.pixels = {1, 0, 0, 0};

    // A version 5 header carries its table after its own 124 bytes.
    BmpFile version5 = eightBit;
    version5.headerSize = 124;

    const Case cases[] = {
        {"1 bit", oneBit, {255, 255, 255, 0, 0, 0, 255, 255, 255}},
        {"4 bits", fourBit, {7, 8, 9, 4, 5, 6, 1, 2, 3}},
        {"8 bits", eightBit, {40, 50, 60, 10, 20, 30}},
        {"16 bits", sixteenBit, {255, 255, 255, 7, 7, 7, 7, 7, 255}},
        {"32 bits", thirtyTwoBit, {3, 2, 1, 7, 6, 5}},
        {"beyond the table", shortTable, {0, 0, 0, 40, 50, 60}},
        {"over 256 colours", tooManyColours, {0, 0, 0, 0, 0, 0}},
        {"version 5 header", version5, {40, 50, 60, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        Result r = ReadBytes(c.file.Bytes());
        ASSERT_NE(nullptr, r.handle) << c.what;
        EXPECT_EQ(0, r.status) << c.what;
        EXPECT_EQ(c.file.width, r.width) << c.what;
        EXPECT_EQ(1, r.height) << c.what;
        EXPECT_EQ(c.expected, r.pixels) << c.what;
    }
}

// A positive height means the bottom row is stored first, a negative one the top row. The reported
// height is 2 both times. The first read also shows that a name ending in .tmb is accepted.
TEST_F(BmpFixture, RowOrderFollowsTheSignOfTheHeight)
{
    BmpFile file;
    file.width = 1;
    file.height = 2;
    // Stored rows: (10, 20, 30) first, then (40, 50, 60); 3 bytes + 1 pad.
    file.pixels = {30, 20, 10, 0, 60, 50, 40, 0};
    Result bottomUp = ReadBytes(file.Bytes(), L"item.tmb");
    ASSERT_NE(nullptr, bottomUp.handle);
    EXPECT_EQ(2, bottomUp.height);
    EXPECT_EQ((ByteList{40, 50, 60, 10, 20, 30}), bottomUp.pixels);

    file.height = -2;
    Result topDown = ReadBytes(file.Bytes());
    ASSERT_NE(nullptr, topDown.handle);
    EXPECT_EQ(2, topDown.height);
    EXPECT_EQ((ByteList{10, 20, 30, 40, 50, 60}), topDown.pixels);
}

TEST_F(BmpFixture, RefusesBadAndShortFiles)
{
    struct Case
    {
        const char* what;
        ByteList bytes;
        // In these cases 1 stands for impossible dimensions, 3 for a file that ends too early and
        // 6 for a format the reader does not take.
        int status;
    };
    BmpFile good;
    good.width = 2;
    good.height = 2;
    good.bits = 8;
    good.colorsUsed = 2;
    good.table = {kBlack, kWhite};
    good.pixels = {0, 1, 0, 0, 1, 0, 0, 0};
    // 70 bytes in all: file header up to 14, info header up to 54, colour table up to 62, then two
    // rows of four bytes. The cuts at 10, 40, 58 and 69 each end inside a different part.
    const ByteList whole = good.Bytes();

    BmpFile bitFields = good;
    bitFields.compression = 3;
    BmpFile rle8With4Bits = good;
    rle8With4Bits.compression = 1;
    rle8With4Bits.bits = 4;
    BmpFile oddBits = good;
    oddBits.bits = 7;
    BmpFile huge = good;
    huge.width = INT_MAX;
    huge.height = INT_MAX;
    huge.bits = 24;
    huge.table.clear();
    BmpFile lowest = huge;
    lowest.width = 1;
    // INT_MIN has no positive counterpart in an int, so its sign cannot simply be flipped. These
    // files also lack the pixels they claim, yet status 1 is expected rather than 3.
    lowest.height = INT_MIN;
    BmpFile flat = huge;
    flat.width = 5;
    flat.height = 0;
    ByteList notBm = whole;
    notBm[1] = 'A';
    ByteList farOffset = whole;
    // Byte 13 is the highest byte of the pixel offset, which moves from 62 to about 2 GB.
    farOffset[13] = 0x7F;

    const Case cases[] = {
        {"empty file", {}, 3},
        {"short file header", ByteList(whole.begin(), whole.begin() + 10), 3},
        {"not BM", notBm, 6},
        {"short info header", ByteList(whole.begin(), whole.begin() + 40), 3},
        {"short colour table", ByteList(whole.begin(), whole.begin() + 58), 3},
        {"short pixel rows", ByteList(whole.begin(), whole.end() - 1), 3},
        {"pixels past the end", farOffset, 3},
        {"bit fields", bitFields.Bytes(), 6},
        {"RLE8 with 4 bits", rle8With4Bits.Bytes(), 6},
        {"7 bits", oddBits.Bytes(), 6},
        {"2^31 pixels", huge.Bytes(), 1},
        {"height INT_MIN", lowest.Bytes(), 1},
        {"height 0", flat.Bytes(), 1},
    };
    for (const Case& c : cases) {
        Result r = ReadBytes(c.bytes);
        EXPECT_EQ(nullptr, r.handle) << c.what;
        EXPECT_EQ(c.status, r.status) << c.what;
    }

    // A width of 0 gives no block but is no error either: the status stays 0, so callers have to
    // test the handle as well.
    BmpFile empty = good;
    empty.width = 0;
    Result r = ReadBytes(empty.Bytes());
    EXPECT_EQ(nullptr, r.handle);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(0, r.width);

    EXPECT_EQ(5, ReadPath(nullptr).status);
    EXPECT_EQ(2, ReadPath(AnsiPath(folder.File(L"missing.tmb")).c_str()).status);
}

TEST_F(BmpFixture, DecodesRunLengthData)
{
    struct Case
    {
        const char* what;
        int bits;
        int width;
        int height;
        ByteList data;
        int status;
        ByteList expected; // indices into the grey table, top row first
    };
    // Data starts at the bottom row. In "rows and delta", 1,1 sets one pixel to 1; 0,0 moves up a
    // row; 0,2,1,0 skips one pixel; 1,2 sets the next to 2; 0,1 ends. Skipped pixels are index 0,
    // so the top row is 0, 2, 0 and the bottom one 1, 0, 0. Absolute runs are padded to an even
    // byte count. The RLE4 run 5, 0x12 alternates its two halves: 1, 2, 1, 2, 1.
    const Case cases[] = {
        {"RLE8 run", 8, 4, 1, {4, 5, 0, 1}, 0, {5, 5, 5, 5}},
        {"RLE8 without end", 8, 4, 1, {4, 5}, 3, {}},
        {"RLE8 absolute with pad", 8, 4, 1, {0, 3, 7, 8, 9, 0, 0, 1}, 0, {7, 8, 9, 0}},
        {"RLE8 rows and delta", 8, 3, 2, {1, 1, 0, 0, 0, 2, 1, 0, 1, 2, 0, 1}, 0, {0, 2, 0, 1, 0, 0}},
        {"RLE8 end of line on the top row", 8, 2, 1, {2, 3, 0, 0, 0, 1}, 6, {}},
        {"RLE8 run past the row", 8, 4, 1, {5, 1, 0, 1}, 6, {}},
        {"RLE8 delta past the row", 8, 4, 1, {0, 2, 5, 0, 0, 1}, 6, {}},
        {"RLE8 delta above the top", 8, 4, 2, {0, 2, 0, 2, 0, 1}, 6, {}},
        {"RLE4 run", 4, 5, 1, {5, 0x12, 0, 1}, 0, {1, 2, 1, 2, 1}},
        {"RLE4 absolute", 4, 4, 1, {0, 3, 0x12, 0x30, 1, 0x40, 0, 1}, 0, {1, 2, 3, 4}},
        {"RLE height below 0", 8, 4, -1, {4, 5, 0, 1}, 1, {}},
    };
    for (const Case& c : cases) {
        BmpFile file;
        file.bits = c.bits;
        file.compression = c.bits == 8 ? 1 : 2;
        file.width = c.width;
        file.height = c.height;
        // Entry i is the grey (i, i, i), so each output byte shows directly which index was
        // decoded.
        for (int i = 0; i < (1 << c.bits); ++i)
            file.table.push_back(RGB(i, i, i));
        file.pixels = c.data;
        Result r = ReadBytes(file.Bytes());
        EXPECT_EQ(c.status, r.status) << c.what;
        if (c.status != 0) {
            EXPECT_EQ(nullptr, r.handle) << c.what;
            continue;
        }
        ASSERT_NE(nullptr, r.handle) << c.what;
        ByteList expected;
        for (BYTE i : c.expected)
            expected.insert(expected.end(), {i, i, i});
        EXPECT_EQ(expected, r.pixels) << c.what;
    }
}

// Called directly on an uncompressed file, the run-length reader answers 7. A compressed file that
// states 257 colours is refused with 6, whereas the uncompressed one with 300 above is read as
// black.
TEST_F(BmpFixture, RunLengthReaderRefusesWhatItCannotDecode)
{
    BmpFile plain;
    plain.width = 1;
    plain.pixels = {1, 2, 3, 0};
    CString path = folder.File(L"plain.bmp");
    WriteFileBytes(path, plain.Bytes());
    int status = 0, width = 0, height = 0;
    EXPECT_EQ(nullptr, ReadBMPRLE(status, AnsiPath(path).c_str(), width, height));
    EXPECT_EQ(7, status);

    BmpFile manyColours;
    manyColours.bits = 8;
    manyColours.compression = 1;
    manyColours.colorsUsed = 257;
    manyColours.pixels = {1, 0, 0, 1};
    Result r = ReadBytes(manyColours.Bytes());
    EXPECT_EQ(nullptr, r.handle);
    EXPECT_EQ(6, r.status);
}

} // namespace
