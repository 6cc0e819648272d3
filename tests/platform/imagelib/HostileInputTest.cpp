// Damaged and hand-made files: every reader returns its picture or its error,
// within a time and memory bound, and never a picture its bytes cannot hold.
#include "platform/imagelib/ISInternal.h"
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"
#include "tests/support/HostileInput.h"
#include "tests/support/LittleEndianBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace imagetest;

namespace {

const UINT32 W = 24, H = 16;
const int kMutations = 250;
// The time and memory limits apply to a single read, not to a whole test.
const double kSecondsPerCase = 2.0;
const size_t kBytesPerCase = size_t(64) << 20;

// Pairs a writer, which produces a valid file to damage, with the reader that is then tried on the
// damaged copies.
struct Reader
{
    const char* name;
    std::function<UINT32(HISDEST)> write;
    std::function<HGLOBAL(HISSRC, UINT32*, UINT32*)> read;
};

std::vector<Reader> Readers()
{
    // Static, because the lambdas below use these pictures without capturing them and run after
    // this function has returned.
    static const std::vector<BYTE> rgb = Pattern(W, H, 3);
    static const std::vector<BYTE> rgba = Pattern(W, H, 4);
    static const std::vector<BYTE> index = Pattern(W, H, 1);
    static const std::vector<RGBQUAD> palette = Palette(256);
    return {
        {"JPEG", [](HISDEST d) { return _is6_WriteJPG(d, rgb.data(), W, H, W * 3, 24, 80, nullptr, FALSE); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadJPG(s, w, h, 24, 0); }},
        {"PNG", [](HISDEST d) { return _is6_WritePNG(d, rgba.data(), W, H, W * 4, 8, 0, nullptr, 6, 0, nullptr, 0); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadPNG(s, w, h, 32, 0); }},
        {"BMP", [](HISDEST d) { return _is6_WriteBMP(d, rgb.data(), W, H, 24, W * 3, 0, nullptr, nullptr, 0); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadBMP(s, w, h, 24, 0); }},
        {"BMP RLE",
         [](HISDEST d) { return _is6_WriteBMP(d, index.data(), W, H, 8, W, 256, palette.data(), nullptr, 1); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadBMP(s, w, h, 8, 0); }},
        {"GIF", [](HISDEST d) { return _is6_WriteGIF(d, index.data(), W, H, W, 0, -1, 8, palette.data()); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadGIF(s, w, h, nullptr, 0); }},
        {"TIFF", [](HISDEST d) { return _is6_WriteTIFF(d, rgb.data(), W, H, 24, W * 3, nullptr, 1, nullptr, 0); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadTIFF(s, w, h, 24, nullptr, 0, 0); }},
        {"TGA", [](HISDEST d) { return _is6_WriteTGA(d, rgba.data(), W, H, 32, W * 4, nullptr, 0); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadTGA(s, w, h, 32, 0); }},
        {"PCX", [](HISDEST d) { return _is6_WritePCX(d, rgb.data(), W, H, 24, W * 3, nullptr, nullptr); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadPCX(s, w, h, 24, 0); }},
        {"PSD", [](HISDEST d) { return _is6_WritePSD(d, rgb.data(), W, H, 24, W * 3, nullptr, 0); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadPSD(s, w, h, 24, 0); }},
        {"WBMP", [](HISDEST d) { return _is6_WriteWBMP(d, index.data(), W, H, W); },
         [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadWBMP(s, w, h, nullptr, 0); }},
    };
}

// One read of the bytes: a picture no larger than they can describe, or an error.
void ExpectBoundedRead(const Reader& reader, const std::vector<BYTE>& bytes)
{
    UINT32 w = 0, h = 0;
    // Created just before the read, because the time and memory growth checked below are meant to
    // cover that read.
    const ReaderBound bound;
    HGLOBAL block = FromMemory(bytes, [&](HISSRC s) { return reader.read(s, &w, &h); });
    // Taken straight after the read, before a later call can replace it.
    const UINT32 error = _is6_GetLastError();
    EXPECT_LT(bound.Seconds(), kSecondsPerCase);
    EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
    if (block) {
        // The error has to agree with the result in both directions. Nothing here resets it
        // between reads, so the library's own calls must clear what an earlier refusal left
        // behind.
        EXPECT_EQ(IS_ERR_OK, error);
        EXPECT_TRUE(w >= 1 && h >= 1 && w <= imagelib::kMaxPictureSide && h <= imagelib::kMaxPictureSide);
        // Ties the picture's area to the size of the file. The product is widened first, since in
        // 32 bits 65536 * 65536 would wrap to 0.
        EXPECT_LE(uint64_t(w) * h, bytes.size() * imagelib::kMaxPixelsPerByte);
        // Freed on every round, as the damage test calls this 250 times for each reader.
        GlobalFree(block);
    } else {
        EXPECT_NE(IS_ERR_OK, error);
    }
}

// Joins the parts in order. A braced part such as {32, 0} is a list of two bytes, whereas
// std::vector<BYTE>(6, 0) in parentheses is six zeros.
std::vector<BYTE> Bytes(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> all;
    for (const std::vector<BYTE>& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The casts keep the low 8 bits of each shifted value, so only the low 16 bits of v are stored:
// 0x7F00 becomes 7F 00.
std::vector<BYTE> BE16(UINT32 v)
{
    return {BYTE(v >> 8), BYTE(v)};
}

std::vector<BYTE> BE32(UINT32 v)
{
    return {BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)};
}

std::vector<BYTE> LE16(UINT32 v)
{
    return {BYTE(v), BYTE(v >> 8)};
}

// A PSD header of `channels` 8-bit planes in RGB, raw data, then `tail`.
std::vector<BYTE> Psd(UINT32 width, UINT32 height, std::vector<BYTE> tail)
{
    // The fields before tail add up to 40 bytes. Height is stored before width, the reverse of the
    // parameters, and the channel count is fixed at 3. The last field, bytes 38 and 39, selects
    // the compression, with 0 for raw planes.
    return Bytes({{'8', 'B', 'P', 'S'},
                  BE16(1),
                  std::vector<BYTE>(6, 0),
                  BE16(3),
                  BE32(height),
                  BE32(width),
                  BE16(8),
                  BE16(3),
                  BE32(0),
                  BE32(0),
                  BE32(0),
                  BE16(0),
                  tail});
}

} // namespace

TEST(HostileInput, EveryReaderRefusesDamagedCopiesWithinItsBound)
{
    // A fixed seed, raised by one for each reader, gives every format its own sequence and makes a
    // failure repeatable.
    uint32_t seed = 118;
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        const std::vector<BYTE> valid = WriteToMemory(reader.write);
        ASSERT_GT(valid.size(), 20u);
        UINT32 w = 0, h = 0;
        // The undamaged file must decode first; otherwise a reader that refuses everything would
        // pass the rounds below.
        HGLOBAL block = FromMemory(valid, [&](HISSRC s) { return reader.read(s, &w, &h); });
        ASSERT_NE(nullptr, block);
        GlobalFree(block);
        EXPECT_EQ(W, w);
        HostileInput hostile(seed++);
        // Each round starts again from the valid file, so damage does not add up. A damaged copy
        // may still decode: ExpectBoundedRead accepts a picture or an error, as long as it is
        // consistent and within the limits.
        for (int i = 0; i < kMutations; ++i) {
            SCOPED_TRACE(i);
            ExpectBoundedRead(reader, hostile.Mutate(valid));
        }
    }
}

TEST(HostileInput, HeadersThatPromiseMoreThanTheFileHoldsAreRefused)
{
    auto psd = [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadPSD(s, w, h, 24, 0); };
    auto tga = [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadTGA(s, w, h, 32, 0); };
    auto gif = [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadGIF(s, w, h, nullptr, 0); };
    auto pcx = [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadPCX(s, w, h, 24, 0); };
    auto wbmp = [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadWBMP(s, w, h, nullptr, 0); };
    auto bmp = [](HISSRC s, UINT32* w, UINT32* h) { return _is6_ReadBMP(s, w, h, 24, 0); };
    // An 18-byte header for uncompressed true colour. At 32 bits, 40000 * 40000 * 4 is 6.4 GB,
    // with no pixel data behind it.
    const std::vector<BYTE> tgaHeader =
        Bytes({{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, LE16(40000), LE16(40000), {32, 0}});
    // The screen is 65535 x 65535, but the one frame is a complete 1 x 1 image: its codes 4C 01
    // read as clear, index 1, end. Only the size of the screen can be the reason to refuse it.
    const std::vector<BYTE> gifScreen = Bytes({{'G', 'I', 'F', '8', '9', 'a'},
                                               LE16(65535),
                                               LE16(65535),
                                               {0x80, 0, 0, 0, 0, 0, 255, 255, 255},
                                               {0x2C},
                                               LE16(0),
                                               LE16(0),
                                               LE16(1),
                                               LE16(1),
                                               {0, 2, 2, 0x4C, 0x01, 0, 0x3B}});
    std::vector<BYTE> pcxHeader(128, 0); // 256 x 65536, three planes, no data
    pcxHeader[0] = 0x0A;
    pcxHeader[2] = 1;
    pcxHeader[3] = 8;
    // The maximum coordinates are inclusive and little-endian: bytes 8 and 9 give 255, so 256
    // columns, and bytes 10 and 11 give 65535, so 65536 rows, a count that no longer fits in 16
    // bits.
    pcxHeader[8] = pcxHeader[10] = pcxHeader[11] = 0xFF;
    pcxHeader[65] = 3;
    pcxHeader[67] = 1;
    LittleEndianBytes bmpRle; // 30000 x 30000 run lengths that end at once
    // The pixel data starts at 58, after the 14-byte file header, the 40-byte info header and one
    // palette entry. It is only 0, 1, the end-of-bitmap code, so none of the 900 million pixels is
    // described.
    bmpRle.Byte('B').Byte('M').Int(64).Int(0).Int(58).Int(40).Int(30000).Int(30000);
    bmpRle.Byte(1).Byte(0).Byte(8).Byte(0).Int(1).Int(0).Int(0).Int(0).Int(1).Int(0).Int(0);
    bmpRle.Byte(0).Byte(1);
    // Each case names the exact error its reader must report. The WBMP sizes use seven bits per
    // byte, so 86 8D 20 is 6 * 16384 + 13 * 128 + 32 = 100000.
    const struct
    {
        const char* name;
        std::function<HGLOBAL(HISSRC, UINT32*, UINT32*)> read;
        std::vector<BYTE> bytes;
        UINT32 error;
    } cases[] = {
        {"40-byte PSD asking 1 GB", psd, Psd(18000, 20000, {}), IS_ERR_FILEREAD},
        {"46-byte PSD of 12000 x 12000", psd, Psd(12000, 12000, std::vector<BYTE>(6, 0)), IS_ERR_FILEREAD},
        {"PSD with run lengths beyond the file", psd,
         [] {
             // One row in each of three planes makes three row lengths of 32512 bytes, followed by
             // only two bytes of data.
             std::vector<BYTE> f = Psd(100, 1, Bytes({BE16(0x7F00), BE16(0x7F00), BE16(0x7F00), {0x81, 0}}));
             f[39] = 1; // run-length planes
             return f;
         }(),
         IS_ERR_FILEREAD},
        {"TGA asking 6.4 GB", tga, tgaHeader, IS_ERR_BADTGA},
        {"run-length TGA asking 6.4 GB", tga,
         [&] {
             std::vector<BYTE> f = tgaHeader;
             f[2] = 10;
             // In run-length data 0xFF starts a run of 128 pixels followed by one 4-byte pixel.
             // 200 bytes make 40 such runs, or 5120 pixels of the 1.6 billion announced.
             f.insert(f.end(), 200, 0xFF);
             return f;
         }(),
         IS_ERR_BADTGA},
        {"GIF asking 4.3 GB around one pixel", gif, gifScreen, IS_ERR_BADGIF},
        {"PCX of 256 x 65536 from its header", pcx, pcxHeader, IS_ERR_BADPCX},
        {"WBMP of 100000 x 100000", wbmp, {0, 0, 0x86, 0x8D, 0x20, 0x86, 0x8D, 0x20, 0xFF}, IS_ERR_FILEREAD},
        {"run-length BMP of 30000 x 30000 ending at once", bmp, bmpRle.data, IS_ERR_BADBMP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UINT32 w = 0, h = 0;
        const ReaderBound bound;
        EXPECT_EQ(nullptr, FromMemory(c.bytes, [&](HISSRC s) { return c.read(s, &w, &h); }));
        EXPECT_EQ(c.error, _is6_GetLastError());
        // A refusal alone is not enough: the reader must also not have allocated the announced
        // picture before noticing.
        EXPECT_LT(bound.PeakGrowth(), kBytesPerCase);
    }
}

TEST(HostileInput, AGifWhoseDataEndsBeforeItsFrameIsFullIsRefused)
{
    const std::vector<BYTE> index = Pattern(W, H, 1);
    const std::vector<RGBQUAD> palette = Palette(256);
    std::vector<BYTE> gif =
        WriteToMemory([&](HISDEST d) { return _is6_WriteGIF(d, index.data(), W, H, W, 0, -1, 8, palette.data()); });
    // Cut the image data after its first sub-block's first bytes and close the file properly.
    const size_t data = 13 + 768 + 10 + 1;
    std::vector<BYTE> cut(gif.begin(), gif.begin() + data + 1 + 20);
    // The length now matches the 20 bytes kept, and the next line adds the empty block and the
    // trailer. The file is well formed, but 20 bytes hold at most 17 nine-bit codes, too few for
    // 384 pixels.
    cut[data] = 20;
    cut.insert(cut.end(), {0, 0x3B});
    UINT32 w = 0, h = 0;
    EXPECT_EQ(nullptr, FromMemory(cut, [&](HISSRC s) { return _is6_ReadGIF(s, &w, &h, nullptr, 0); }));
    EXPECT_EQ(IS_ERR_BADGIF, _is6_GetLastError());
}

TEST(HostileInput, AFailedAllocationInAnyFormIsTheOutOfMemoryError)
{
    // Static, so that the pointer thrown below stays valid while the stack unwinds and the lambda
    // can use it without a capture.
    static int classLibraryException;
    // Three unrelated types: bad_alloc, the length_error a vector throws for an impossible size,
    // and a plain pointer, which a handler for std::exception would miss.
    const std::function<UINT32()> throwers[] = {
        []() -> UINT32 { throw std::bad_alloc(); },
        []() -> UINT32 { throw std::length_error("vector"); },
        []() -> UINT32 { throw &classLibraryException; },
    };
    for (const auto& body : throwers) {
        // Cleared on each round, or the error left by the previous thrower would satisfy the
        // check.
        _is6_SetLastError(IS_ERR_OK);
        // None of the bodies returns a value, so 7 can only be the fallback passed as the first
        // argument.
        EXPECT_EQ(7u, imagelib::Guarded(7u, body));
        EXPECT_EQ(IS_ERR_MEM, _is6_GetLastError());
    }
}
