/*
 * Checks CGIFCodec in both directions: ReadGIF on byte streams assembled by hand, WriteGIF against
 * exact bytes, and the two together as a round trip. GifBytes supplies headers and descriptors,
 * while LzwData and RootCodes supply the compressed pixels. The fixture writes the bytes to a
 * scratch file, has the codec read it and copies size, transparent colour, status and pixels into
 * a Result. The status tells how far a read or write got, so damaged input is judged by its number
 * as well as by the missing handle.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "imaging/CGIFCodec.h"
#include "tests/imaging/GifBytes.h"
#include "tests/imaging/AnsiPath.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

typedef std::vector<BYTE> ByteList;

// Packs codes of fixed width least significant bit first into sub-blocks,
// preceded by the minimum code size and followed by the terminator.
ByteList LzwData(int codeSize, const std::vector<int>& codes, int width, bool terminate = true)
{
    ByteList packed;
    DWORD acc = 0;
    int bits = 0;
    for (int code : codes) {
        // Up to 7 bits wait in acc, so codes 4 and 1 at width 3 give 4 + (1 << 3) = 12. A code too
        // large for the width is not masked: its high bits mix into the next code, which some of
        // the damaged streams below rely on.
        acc |= static_cast<DWORD>(code) << bits;
        bits += width;
        while (bits >= 8) {
            packed.push_back(static_cast<BYTE>(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    // The last partial byte goes out padded with zero bits.
    if (bits > 0)
        packed.push_back(static_cast<BYTE>(acc));
    ByteList out{static_cast<BYTE>(codeSize)};
    // A sub-block's length is a single byte, so it holds at most 255 bytes.
    for (size_t i = 0; i < packed.size(); i += 255) {
        size_t n = packed.size() - i < 255 ? packed.size() - i : 255;
        out.push_back(static_cast<BYTE>(n));
        out.insert(out.end(), packed.begin() + i, packed.begin() + i + n);
    }
    if (terminate)
        out.push_back(0);
    return out;
}

// Root codes only, with a clear code often enough that the width never grows.
ByteList RootCodes(int codeSize, const std::vector<int>& indices)
{
    // The bound depends on codeSize. At 4 the first free code is 18, and eight roots add seven
    // entries, up to 24, well below the 32 where codes widen. At 2 only codes 6 and 7 are free, so
    // keep such lists to two indices.
    int clear = 1 << codeSize;
    std::vector<int> codes;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % 8 == 0)
            codes.push_back(clear);
        codes.push_back(indices[i]);
    }
    codes.push_back(clear + 1);
    return LzwData(codeSize, codes, codeSize + 1);
}

// Table entries i = (i, 2i, 3i) for a table of 2 << bits entries.
ByteList Ramp(int bits)
{
    // The parameter is the size field of the GIF header, so Ramp(3) has 16 entries. Values keep
    // their low byte: 3i wraps from entry 86 on, where 258 becomes 2.
    ByteList table;
    for (int i = 0; i < (2 << bits); ++i) {
        table.push_back(static_cast<BYTE>(i));
        table.push_back(static_cast<BYTE>(2 * i));
        table.push_back(static_cast<BYTE>(3 * i));
    }
    return table;
}

// Gives each test its own scratch folder and the way from bytes to file to decoded Result.
class GifFixture : public ::testing::Test
{
protected:
    struct Result
    {
        // Tells only whether the read succeeded. Read frees the block before it returns, so the
        // handle must not be used; the data is in pixels. The other defaults are values a good
        // read would not leave, which makes an output that was never set stand out.
        HGLOBAL handle = nullptr;
        int width = -1;
        int height = -1;
        COLORREF transparent = 0x12345678;
        int status = -1;
        ByteList pixels;
    };

    std::string Write(const ByteList& bytes, const wchar_t* name = L"in.gif")
    {
        // Without a name each call overwrites in.gif, so a test that needs two files at once has
        // to name them.
        CString path = folder.File(name);
        WriteFileBytes(path, bytes);
        return AnsiPath(path);
    }

    Result Read(const std::string& path, CGIFCodec& codec)
    {
        Result r;
        r.handle = codec.ReadGIF(path.c_str(), &r.width, &r.height, &r.transparent);
        r.status = codec.GetStatus();
        if (r.handle != nullptr) {
            // Taking the length from the memory block itself means that comparing the whole list
            // also checks how much the codec allocated.
            SIZE_T size = ::GlobalSize(r.handle);
            const BYTE* p = static_cast<const BYTE*>(::GlobalLock(r.handle));
            r.pixels.assign(p, p + size);
            ::GlobalUnlock(r.handle);
            ::GlobalFree(r.handle);
        }
        return r;
    }

    Result Read(const ByteList& bytes)
    {
        // A new codec for each read, so nothing carries over between cases.
        CGIFCodec codec;
        return Read(Write(bytes), codec);
    }

    ScratchFolder folder;
};

TEST_F(GifFixture, RefusesPathsHeadersAndMissingImages)
{
    struct Case
    {
        const char* what;
        ByteList bytes;
        int status;
    };
    // Four entries, matching the size field 1 passed to Screen below.
    const ByteList table = Ramp(1);
    // The groups show what a status stands for: 8 for a bad signature, screen or colour table, 3
    // when the file ends or goes wrong before usable image data, and 1 for a picture too big to
    // hold. The last needs 65535 x 65535 x 3 bytes, about 12.9 billion.
    const Case cases[] = {
        {"version 88a", GifBytes().Text("GIF88a").Screen(1, 1, table, 1).data, 8},
        {"not a GIF", GifBytes().Text("PNG89a").Screen(1, 1, table, 1).data, 8},
        {"short signature", GifBytes().Text("GIF8").data, 8},
        {"short screen", GifBytes().Text("GIF89a").Word(1).data, 8},
        {"short global table", GifBytes().Text("GIF89a").Screen(1, 1, ByteList(table.begin(), table.end() - 1), 1).data,
         8},
        {"only the trailer", GifBytes().Text("GIF89a").Screen(1, 1, table, 1).Raw({0x3B}).data, 3},
        {"extension cut short", GifBytes().Text("GIF89a").Screen(1, 1, table, 1).Raw({0x21, 0xFE, 5, 'a'}).data, 3},
        {"short descriptor", GifBytes().Text("GIF87a").Screen(1, 1, table, 1).Raw({0x2C, 0, 0}).data, 3},
        {"no code size", GifBytes().Text("GIF87a").Screen(1, 1, table, 1).Descriptor(1, 1, 0).data, 3},
        {"code size 13", GifBytes().Text("GIF87a").Screen(1, 1, table, 1).Descriptor(1, 1, 0).Raw({13, 0}).data, 3},
        {"short local table", GifBytes().Text("GIF87a").Screen(1, 1, table, 1).Descriptor(1, 1, 0x81).Raw({1, 2}).data,
         8},
        {"picture above 2^31 bytes",
         GifBytes().Text("GIF87a").Screen(1, 1, table, 1).Descriptor(0xFFFF, 0xFFFF, 0).Raw(RootCodes(2, {1})).data, 1},
    };
    for (const Case& c : cases) {
        Result r = Read(c.bytes);
        EXPECT_EQ(nullptr, r.handle) << c.what;
        EXPECT_EQ(c.status, r.status) << c.what;
    }

    // One codec for all three calls, so the status has to be set anew each time: 5 for an empty or
    // null path, 2 for a file that cannot be opened.
    CGIFCodec codec;
    int w = 0, h = 0;
    COLORREF t = 0;
    EXPECT_EQ(nullptr, codec.ReadGIF("", &w, &h, &t));
    EXPECT_EQ(5, codec.GetStatus());
    EXPECT_EQ(nullptr, codec.ReadGIF(nullptr, &w, &h, &t));
    EXPECT_EQ(5, codec.GetStatus());
    EXPECT_EQ(nullptr, codec.ReadGIF(AnsiPath(folder.File(L"missing.gif")).c_str(), &w, &h, &t));
    EXPECT_EQ(2, codec.GetStatus());
}

TEST_F(GifFixture, ReadsPixelsThroughTheTableInForce)
{
    // 3 x 2 image of indices 0..5 through a 4-bit global table.
    Result r = Read(GifBytes()
                        .Text("GIF87a")
                        .Screen(3, 2, Ramp(3), 3)
                        .Raw({0x21, 0xFF, 3, 'a', 'b', 'c', 2, 'x', 'y', 0})
                        .Descriptor(3, 2, 0)
                        .Raw(RootCodes(4, {0, 1, 2, 3, 4, 5}))
                        .Raw({0x3B})
                        .data);
    // Getting here means that the application extension, with its two sub-blocks, was skipped on
    // the way to the descriptor.
    ASSERT_NE(nullptr, r.handle);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(3, r.width);
    EXPECT_EQ(2, r.height);
    // All bits set means that the file names no transparent colour.
    EXPECT_EQ(static_cast<COLORREF>(-1), r.transparent);
    // Rows follow each other without padding: two rows of 9 bytes make 18, not 24.
    ByteList expected;
    for (int i = 0; i < 6; ++i)
        expected.insert(expected.end(), {static_cast<BYTE>(i), static_cast<BYTE>(2 * i), static_cast<BYTE>(3 * i)});
    EXPECT_EQ(expected, r.pixels);
}

TEST_F(GifFixture, TransparentColourComesFromTheTableInForce)
{
    ByteList global(256 * 3, 0);
    // Entry 5 starts at byte 5 x 3 = 15. The other entries are black, so a wrong index would show.
    global[15] = 10;
    global[16] = 20;
    global[17] = 30;
    Result r = Read(GifBytes()
                        .Text("GIF89a")
                        .Screen(1, 1, global, 7)
                        .Transparency(5)
                        .Descriptor(1, 1, 0)
                        .Raw(RootCodes(8, {5}))
                        .data);
    ASSERT_NE(nullptr, r.handle);
    EXPECT_EQ(RGB(10, 20, 30), r.transparent);

    // A local table replaces the global one for pixels and transparency.
    ByteList local(8 * 3, 0);
    // Same index, other colour. The 0x82 in the descriptor below announces a local table of 2 << 2
    // = 8 entries, the 24 bytes built here.
    local[15] = 40;
    local[16] = 50;
    local[17] = 60;
    r = Read(GifBytes()
                 .Text("GIF89a")
                 .Screen(1, 1, global, 7)
                 .Transparency(5)
                 .Descriptor(1, 1, 0x82)
                 .Raw(local)
                 .Raw(RootCodes(3, {5}))
                 .data);
    ASSERT_NE(nullptr, r.handle);
    EXPECT_EQ(RGB(40, 50, 60), r.transparent);
    EXPECT_EQ((ByteList{40, 50, 60}), r.pixels);
}

TEST_F(GifFixture, TransparencyOfOneFileDoesNotCarryOverToTheNext)
{
    ByteList table = Ramp(1);
    std::string withTransparency = Write(GifBytes()
                                             .Text("GIF89a")
                                             .Screen(1, 1, table, 1)
                                             .Transparency(1)
                                             .Descriptor(1, 1, 0)
                                             .Raw(RootCodes(2, {1}))
                                             .data,
                                         L"a.gif");
    std::string without = Write(
        GifBytes().Text("GIF87a").Screen(1, 1, table, 1).Descriptor(1, 1, 0).Raw(RootCodes(2, {1})).data, L"b.gif");
    // Both files go through the same codec, the transparent one first, so a remembered index would
    // show up in the second read.
    CGIFCodec codec;
    EXPECT_EQ(RGB(1, 2, 3), Read(withTransparency, codec).transparent);
    EXPECT_EQ(static_cast<COLORREF>(-1), Read(without, codec).transparent);
}

TEST_F(GifFixture, InterlacedRowsComeInFourPasses)
{
    struct Case
    {
        int height;
        // The k-th row stored in the file belongs at picture row rowOrder[k].
        std::vector<int> rowOrder;
    };
    // The passes start at rows 0, 4, 2 and 1 with steps 8, 8, 4 and 2. Height 10 gives 0 8, then
    // 4, then 2 6, then 1 3 5 7 9; height 3 has no row for the second pass, which must simply be
    // passed over.
    const Case cases[] = {
        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
        {3, {0, 2, 1}},
        {1, {0}},
    };
    for (const Case& c : cases) {
        std::vector<int> indices;
        for (int i = 0; i < c.height; ++i)
            indices.push_back(i);
        Result r = Read(GifBytes()
                            .Text("GIF87a")
                            .Screen(1, c.height, Ramp(3), 3)
                            .Descriptor(1, c.height, 0x40)
                            .Raw(RootCodes(4, indices))
                            .data);
        ASSERT_NE(nullptr, r.handle) << c.height;
        // The picture is one pixel wide, so row r starts at byte 3r, and red in the ramp equals
        // the index stored.
        for (int k = 0; k < c.height; ++k)
            EXPECT_EQ(k, r.pixels[c.rowOrder[k] * 3]) << "height " << c.height << " stored row " << k;
    }
}

TEST_F(GifFixture, DataEndingEarlyLeavesIndexZeroOrBlack)
{
    // Entry 0 is (1, 2, 3), entry 1 (4, 5, 6).
    ByteList table{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Size field 2 promises 8 entries, so the four real ones are filled up with black.
    for (int i = 4; i < 8; ++i)
        table.insert(table.end(), {0, 0, 0});
    // 8-bit codes end on a byte boundary: the rest reads as index 0.
    Result aligned =
        Read(GifBytes().Text("GIF87a").Screen(3, 1, table, 2).Descriptor(3, 1, 0).Raw(LzwData(7, {128, 1}, 8)).data);
    ASSERT_NE(nullptr, aligned.handle);
    EXPECT_EQ(0, aligned.status);
    // One real pixel, then no end code; the other two take the colour of entry 0.
    EXPECT_EQ((ByteList{4, 5, 6, 1, 2, 3, 1, 2, 3}), aligned.pixels);

    // 3-bit codes leave two stray bits: the rest stays black.
    Result stray =
        Read(GifBytes().Text("GIF87a").Screen(3, 1, table, 2).Descriptor(3, 1, 0).Raw(LzwData(2, {4, 1}, 3)).data);
    ASSERT_NE(nullptr, stray.handle);
    EXPECT_EQ((ByteList{4, 5, 6, 0, 0, 0, 0, 0, 0}), stray.pixels);
}

TEST_F(GifFixture, IndicesOutsideTheTableAreBlack)
{
    // A two-entry table and pixels naming entries 1 and 3.
    Result r = Read(GifBytes()
                        .Text("GIF87a")
                        .Screen(2, 1, {9, 9, 9, 7, 7, 7}, 0)
                        .Descriptor(2, 1, 0)
                        .Raw(RootCodes(2, {1, 3}))
                        .data);
    ASSERT_NE(nullptr, r.handle);
    // A minimum code size of 2 can name indices up to 3 although the table holds only two entries;
    // index 3 must not read past it.
    EXPECT_EQ((ByteList{7, 7, 7, 0, 0, 0}), r.pixels);
}

TEST_F(GifFixture, DamagedCodesEndDecodingWithoutFailingTheRead)
{
    // Codes beyond the table, a loop through the table, codes wider than
    // the roots, and pseudo-random streams at every code size.
    std::vector<ByteList> streams = {
        LzwData(2, {4, 7, 7, 7, 5}, 3),
        LzwData(2, {4, 1, 6, 6, 7, 7, 6, 6, 6, 6, 5}, 3),
        LzwData(8, {256, 4000, 300, 258, 259, 260, 257}, 9),
        LzwData(12, {4096, 4095, 8000, 4098, 4100}, 13),
        LzwData(0, {1, 0, 3, 3, 3, 2}, 1),
    };
    // A fixed seed and wrapping 32-bit arithmetic give the same noise on every run, so a failing
    // stream can be found again by its index.
    DWORD seed = 12345;
    // 12 is the largest code size tried because 13 is refused outright, with status 3, in the
    // first test.
    for (int size = 1; size <= 12; ++size) {
        ByteList noise{static_cast<BYTE>(size)};
        for (int block = 0; block < 6; ++block) {
            noise.push_back(200);
            for (int i = 0; i < 200; ++i) {
                seed = seed * 1103515245 + 12345;
                noise.push_back(static_cast<BYTE>(seed >> 16));
            }
        }
        noise.push_back(0);
        streams.push_back(noise);
    }
    for (size_t i = 0; i < streams.size(); ++i) {
        Result r =
            Read(GifBytes().Text("GIF87a").Screen(40, 30, Ramp(7), 7).Descriptor(40, 30, 0).Raw(streams[i]).data);
        ASSERT_NE(nullptr, r.handle) << "stream " << i;
        EXPECT_EQ(0, r.status) << "stream " << i;
        // The block has its full 3600 bytes however early decoding stopped.
        EXPECT_EQ(40u * 30 * 3, r.pixels.size());
    }
}

TEST_F(GifFixture, WritesTheHeaderAndLzwLayoutOfATinyImage)
{
    int red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        red[i] = 0x100 + i; // only the low byte is written
        green[i] = 255 - i;
        blue[i] = i / 2;
    }
    const BYTE pixels[4] = {3, 3, 3, 3};
    CString path = folder.File(L"tiny.gif");
    CGIFCodec codec;
    ASSERT_EQ(1, codec.WriteGIF(pixels, AnsiPath(path).c_str(), 2, 2, 9, -1, red, green, blue));
    EXPECT_EQ(0, codec.GetStatus());

    GifBytes expected;
    // 0xE7 contains the global table flag and size field 7, that is 256 entries; 9 is the
    // background index passed in.
    expected.Text("GIF87a").Word(2).Word(2).Raw({0xE7, 9, 0});
    for (int i = 0; i < 256; ++i)
        expected.Raw({static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2)});
    // Four equal pixels compress to 3, then 258 for the pair just entered in the table, then 3.
    // With clear (256) and end (257) that is 5 x 9 = 45 bits, hence 6 bytes. Around them stand the
    // code size 8, the length 6, the terminator and the trailer.
    expected.Descriptor(2, 2, 0);
    // clear, 3, 258, 3, end at 9 bits each in one sub-block.
    expected.Raw({8, 6, 0x00, 0x07, 0x08, 0x1C, 0x10, 0x10, 0, 0x3B});
    EXPECT_EQ(expected.data, ReadFileBytes(path));
}

TEST_F(GifFixture, TransparentIndexSelectsGif89aAndItsExtension)
{
    int zero[256] = {};
    const BYTE pixels[1] = {7};
    CString path = folder.File(L"t.gif");
    CGIFCodec codec;
    ASSERT_EQ(1, codec.WriteGIF(pixels, AnsiPath(path).c_str(), 1, 1, 0, 7, zero, zero, zero));
    ByteList bytes = ReadFileBytes(path);
    // Guards the fixed offsets below: 13 bytes of signature and screen, 768 of colour table, 8 of
    // extension.
    ASSERT_GT(bytes.size(), 13u + 768 + 8);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "GIF89a", 6));
    // The flag byte 0x01 says that an index is present, and the 7 near the end is that index.
    EXPECT_EQ((ByteList{0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 7, 0}),
              ByteList(bytes.begin() + 13 + 768, bytes.begin() + 13 + 768 + 8));
    EXPECT_EQ(0x2C, bytes[13 + 768 + 8]);

    int w = 0, h = 0;
    COLORREF t = 0;
    // The caller owns the block that ReadGIF returns and has to free it.
    HGLOBAL back = codec.ReadGIF(AnsiPath(path).c_str(), &w, &h, &t);
    ASSERT_NE(nullptr, back);
    ::GlobalFree(back);
    // The whole table is black, so the colour alone could not tell which index was read.
    EXPECT_EQ(7, codec.GetTransparentIndex());
    EXPECT_EQ(RGB(0, 0, 0), t);
}

TEST_F(GifFixture, EmptyImageHasOnlyTheCodeSizeAndTerminator)
{
    int zero[256] = {};
    CString path = folder.File(L"empty.gif");
    CGIFCodec codec;
    // Null pixels are accepted here because there are none to read; the next test has them refused
    // for a 2 x 2 image.
    ASSERT_EQ(1, codec.WriteGIF(nullptr, AnsiPath(path).c_str(), 0, 0, 0, -1, zero, zero, zero));
    ByteList bytes = ReadFileBytes(path);
    ASSERT_EQ(13u + 768 + 10 + 3, bytes.size());
    // No clear or end code is written, just the code size, the terminator and the trailer.
    EXPECT_EQ((ByteList{8, 0, 0x3B}), ByteList(bytes.end() - 3, bytes.end()));
}

TEST_F(GifFixture, RefusesWritesItCannotMakeSound)
{
    int zero[256] = {};
    BYTE pixels[4] = {};
    CGIFCodec codec;
    EXPECT_EQ(0,
              codec.WriteGIF(pixels, AnsiPath(folder.File(L"no\\such\\x.gif")).c_str(), 2, 2, 0, -1, zero, zero, zero));
    // The folder does not exist, so the file cannot be created; 2 is also what a read reports for
    // a missing file.
    EXPECT_EQ(2, codec.GetStatus());

    // Sizes the 16-bit header cannot hold and missing input: no file at all.
    CString path = folder.File(L"bad.gif");
    // 70000 is above 65535, the largest size a 16-bit field can hold.
    EXPECT_EQ(0, codec.WriteGIF(pixels, AnsiPath(path).c_str(), 70000, 1, 0, -1, zero, zero, zero));
    EXPECT_EQ(4, codec.GetStatus());
    EXPECT_EQ(0, codec.WriteGIF(nullptr, AnsiPath(path).c_str(), 2, 2, 0, -1, zero, zero, zero));
    EXPECT_EQ(4, codec.GetStatus());
    // The arguments are checked before the file is created, so a refused write leaves nothing
    // behind.
    EXPECT_FALSE(FileExistsAt(path));
}

TEST_F(GifFixture, WrittenPicturesReadBackUnchanged)
{
    struct Case
    {
        int width, height;
        bool noisy; // noise fills the code table and forces clear codes
    };
    // Odd widths such as 37 and 301 would expose row padding. The noisy 301 x 199 picture has
    // 59899 pixels, far more than the 4096 codes LZW can hold, so the table has to be restarted on
    // the way.
    const Case cases[] = {{1, 1, false}, {37, 23, false}, {301, 199, true}, {640, 2, true}};
    int red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        // Three different tables, each without repeated values, so a swapped channel or a wrong
        // index changes the result.
        red[i] = i;
        green[i] = (i * 7) & 255;
        blue[i] = 255 - i;
    }
    for (const Case& c : cases) {
        ByteList pixels(static_cast<size_t>(c.width) * c.height);
        DWORD seed = 99;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                seed = seed * 1103515245 + 12345;
                // The smooth pattern changes only every few pixels and gives the encoder repeats
                // to match, while the noise gives it hardly any.
                pixels[y * c.width + x] = c.noisy ? static_cast<BYTE>(seed >> 16) : static_cast<BYTE>((x + 3 * y) / 4);
            }
        }
        std::string path = AnsiPath(folder.File(L"round.gif"));
        CGIFCodec codec;
        ASSERT_EQ(1, codec.WriteGIF(pixels.data(), path.c_str(), c.width, c.height, 0, -1, red, green, blue));
        // The codec that wrote the file also reads it, so what it keeps from writing must not
        // disturb the reading.
        Result r = Read(path, codec);
        ASSERT_NE(nullptr, r.handle) << c.width;
        ASSERT_EQ(c.width, r.width);
        ASSERT_EQ(c.height, r.height);
        ByteList expected;
        for (BYTE p : pixels)
            expected.insert(expected.end(),
                            {static_cast<BYTE>(red[p]), static_cast<BYTE>(green[p]), static_cast<BYTE>(blue[p])});
        EXPECT_EQ(expected, r.pixels) << c.width << " x " << c.height;
    }
}

TEST_F(GifFixture, TruncatedFilesGiveTheStatusOfWhereTheyEnd)
{
    int gray[256];
    for (int i = 0; i < 256; ++i)
        gray[i] = i;
    ByteList pixels(20 * 10);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<BYTE>(i * 37);
    std::string path = AnsiPath(folder.File(L"whole.gif"));
    CGIFCodec writer;
    // Transparent index 3 makes the writer add the 8-byte extension that the offsets below count
    // on.
    ASSERT_EQ(1, writer.WriteGIF(pixels.data(), path.c_str(), 20, 10, 0, 3, gray, gray, gray));
    ByteList whole = ReadFileBytes(folder.File(L"whole.gif"));
    // The table ends at 781, and the image data starts at 781 + 8 + 10 + 1 = 800, after extension,
    // descriptor and code size.
    const size_t tableEnd = 13 + 768;
    const size_t imageData = tableEnd + 8 + 10 + 1;
    for (size_t length = 0; length < whole.size(); ++length) {
        Result r = Read(ByteList(whole.begin(), whole.begin() + length));
        // Cuts at 0 to 780 give 8 and cuts at 781 to 799 give 3. From 800 on the read succeeds,
        // even with no compressed data at all, and pixels that are missing do not count as a
        // failure.
        int expected = length < tableEnd ? 8 : (length < imageData ? 3 : 0);
        EXPECT_EQ(expected, r.status) << "cut at " << length;
        EXPECT_EQ(expected == 0, r.handle != nullptr) << "cut at " << length;
    }
}

} // namespace
