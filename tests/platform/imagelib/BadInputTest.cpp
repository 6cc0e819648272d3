// Broken, cut short, missing and absurd input: a clear error code, never a crash.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// Even at one bit per pixel this gives 30 rows of 5 bytes, 150 in all, well above the 40-byte
// floor checked before a file is cut.
const UINT32 W = 40, H = 30;

// One row of the format table. The writer is offered both the RGB and the index pixels and uses
// the kind its format stores, so one loop can drive them all.
struct Format
{
    const char* name;
    std::function<UINT32(HISDEST, const BYTE* rgb, const BYTE* index, const RGBQUAD*)> write;
    std::function<HGLOBAL(HISSRC)> read;
    // Eight rows expect a code of their own format; PSD and WBMP expect IS_ERR_FILEREAD instead.
    UINT32 error; // expected for a file cut in half
};

std::vector<Format> Formats()
{
    UINT32 w, h;
    return {
        {"JPEG",
         [](HISDEST d, const BYTE* rgb, const BYTE*, const RGBQUAD*) {
             return _is6_WriteJPG(d, rgb, W, H, W * 3, 24, 80, nullptr, FALSE);
         },
         [&](HISSRC s) { return _is6_ReadJPG(s, &w, &h, 24, 0); }, IS_ERR_BADJPG},
        {"PNG",
         [](HISDEST d, const BYTE* rgb, const BYTE*, const RGBQUAD*) {
             return _is6_WritePNG(d, rgb, W, H, W * 3, 8, 0, nullptr, 2, 0, nullptr, 0);
         },
         [&](HISSRC s) { return _is6_ReadPNG(s, &w, &h, 24, 0); }, IS_ERR_BADPNG},
        {"BMP",
         [](HISDEST d, const BYTE* rgb, const BYTE*, const RGBQUAD*) {
             return _is6_WriteBMP(d, rgb, W, H, 24, W * 3, 0, nullptr, nullptr, 0);
         },
         [&](HISSRC s) { return _is6_ReadBMP(s, &w, &h, 24, 0); }, IS_ERR_BADBMP},
        {"BMP RLE",
         [](HISDEST d, const BYTE*, const BYTE* index, const RGBQUAD* pal) {
             // Same writer as the row above, but fed 8-bit indexes with a 256-colour palette and a
             // last argument of 1 instead of 0. The reader still asks for 24 bits, so run decoding
             // and palette lookup are both exercised.
             return _is6_WriteBMP(d, index, W, H, 8, W, 256, pal, nullptr, 1);
         },
         [&](HISSRC s) { return _is6_ReadBMP(s, &w, &h, 24, 0); }, IS_ERR_BADBMP},
        {"GIF",
         [](HISDEST d, const BYTE*, const BYTE* index, const RGBQUAD* pal) {
             // The -1 means no transparent entry.
             return _is6_WriteGIF(d, index, W, H, W, 0, -1, 8, pal);
         },
         [&](HISSRC s) { return _is6_ReadGIF(s, &w, &h, nullptr, 0); }, IS_ERR_BADGIF},
        {"TIFF",
         [](HISDEST d, const BYTE* rgb, const BYTE*, const RGBQUAD*) {
             return _is6_WriteTIFF(d, rgb, W, H, 24, W * 3, nullptr, 1, nullptr, 0);
         },
         [&](HISSRC s) { return _is6_ReadTIFF(s, &w, &h, 24, nullptr, 0, 0); }, IS_ERR_BADTIFF},
        {"TGA",
         [](HISDEST d, const BYTE* rgb, const BYTE*, const RGBQUAD*) {
             return _is6_WriteTGA(d, rgb, W, H, 24, W * 3, nullptr, 0);
         },
         [&](HISSRC s) { return _is6_ReadTGA(s, &w, &h, 24, 0); }, IS_ERR_BADTGA},
        {"PCX",
         [](HISDEST d, const BYTE* rgb, const BYTE*, const RGBQUAD*) {
             return _is6_WritePCX(d, rgb, W, H, 24, W * 3, nullptr, nullptr);
         },
         [&](HISSRC s) { return _is6_ReadPCX(s, &w, &h, 24, 0); }, IS_ERR_BADPCX},
        {"PSD",
         [](HISDEST d, const BYTE* rgb, const BYTE*, const RGBQUAD*) {
             return _is6_WritePSD(d, rgb, W, H, 24, W * 3, nullptr, 0);
         },
         [&](HISSRC s) { return _is6_ReadPSD(s, &w, &h, 24, 0); }, IS_ERR_FILEREAD},
        {"WBMP",
         [](HISDEST d, const BYTE*, const BYTE* index, const RGBQUAD*) { return _is6_WriteWBMP(d, index, W, H, W); },
         [&](HISSRC s) { return _is6_ReadWBMP(s, &w, &h, nullptr, 0); }, IS_ERR_FILEREAD},
    };
}

} // namespace

// Writes a valid file per format, then feeds its reader four damaged forms: the first half, a
// scrambled body, patterned garbage and no bytes at all. Just the halved file has to give the
// exact code from the table; garbage and empty input may fail with any code except IS_ERR_OK.
TEST(BadInput, TruncatedAndGarbageFilesFailWithTheirCode)
{
    const std::vector<BYTE> rgb = Pattern(W, H, 3);
    const std::vector<BYTE> index = Pattern(W, H, 1);
    const std::vector<RGBQUAD> palette = Palette(256);
    std::vector<BYTE> garbage(3000);
    // A multiplicative sequence instead of random numbers: the bytes start 0x00, 0xBB, 0x77 and
    // are the same in every run, so a failure can be repeated.
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<BYTE>((i * 2654435761u) >> 13);
    for (const Format& f : Formats()) {
        SCOPED_TRACE(f.name);
        std::vector<BYTE> file =
            WriteToMemory([&](HISDEST d) { return f.write(d, rgb.data(), index.data(), palette.data()); });
        // Makes sure the half still holds at least 20 bytes and that a real part of the file is
        // lost. A failure here ends the whole test, not just this format.
        ASSERT_GT(file.size(), 40u);

        std::vector<BYTE> half(file.begin(), file.begin() + file.size() / 2);
        EXPECT_EQ(nullptr, FromMemory(half, f.read));
        EXPECT_EQ(f.error, _is6_GetLastError());

        // The header kept, the body scrambled: any answer but a crash will do.
        std::vector<BYTE> scrambled = file;
        // XOR with a non-zero value changes every byte it touches. The first third stays intact,
        // so the reader gets past the start and meets the damage later.
        for (size_t i = scrambled.size() / 3; i < scrambled.size(); i += 7)
            scrambled[i] ^= 0x5A;
        // The reader may return a block or null here, so the result is handed on without a check.
        TakeBlock(FromMemory(scrambled, f.read));

        EXPECT_EQ(nullptr, FromMemory(garbage, f.read));
        EXPECT_NE(IS_ERR_OK, _is6_GetLastError());
        const std::vector<BYTE> empty;
        EXPECT_EQ(nullptr, FromMemory(empty, f.read));
        EXPECT_NE(IS_ERR_OK, _is6_GetLastError());
    }
    EXPECT_EQ(IS_FILETYPE_UNKNOWN, FromMemory(garbage, _is6_GuessFileType));
}

TEST(BadInput, MissingFileAndFullBuffer)
{
    EXPECT_EQ(nullptr, _is6_OpenFileSourceW(L"Z:\\no\\such\\picture.png"));
    EXPECT_EQ(IS_ERR_FILEOPEN, _is6_GetLastError());

    const std::vector<BYTE> rgb = Pattern(W, H, 3);
    BYTE small[100];
    HISDEST dest = _is6_OpenMemoryDest(small, sizeof small);
    // The file would need 54 + 30 * 120 = 3654 bytes. The headers alone would fit in the 100
    // given, so it is the pixel rows that run out of room.
    EXPECT_EQ(0u, _is6_WriteBMP(dest, rgb.data(), W, H, 24, W * 3, 0, nullptr, nullptr, 0));
    EXPECT_EQ(IS_ERR_BUFFERSMALL, _is6_GetLastError());
    // The destination still has to be closed after the failed write, and that close returns 0 too.
    EXPECT_EQ(0u, _is6_CloseDest(dest));
}

TEST(BadInput, AbsurdSizesAreRefused)
{
    // A BMP header claiming 1,000,000 x 1,000,000 pixels over a few bytes of data.
    BYTE bmp[70] = {'B', 'M', 70, 0,    0,    0,    0, 0,    0,    0,    54, 0, 0, 0,  40,
                    0,   0,   0,  0x40, 0x42, 0x0F, 0, 0x40, 0x42, 0x0F, 0,  1, 0, 32, 0};
    // The size bytes 0x40 0x42 0x0F 0 are little-endian 0x000F4240, or 1,000,000. At 32 bits a
    // pixel that is 4,000,000,000,000 bytes, more than a 32-bit size can hold, while 16 bytes
    // follow the 54 of headers.
    std::vector<BYTE> file(bmp, bmp + sizeof bmp);
    UINT32 w = 0, h = 0;
    EXPECT_EQ(nullptr, FromMemory(file, [&](HISSRC s) { return _is6_ReadBMP(s, &w, &h, 24, 0); }));
    EXPECT_NE(IS_ERR_OK, _is6_GetLastError());

    // A PNG whose header says 65535 x 65535 and whose data stops right after.
    const BYTE rgb[3] = {1, 2, 3};
    std::vector<BYTE> png =
        WriteToMemory([&](HISDEST d) { return _is6_WritePNG(d, rgb, 1, 1, 3, 8, 0, nullptr, 2, 0, nullptr, 0); });
    // The signature takes 8 bytes and the chunk length and type 8 more, so the width is at 16 to
    // 19 and the height at 20 to 23, high byte first: 00 00 FF FF is 65535.
    png[16] = png[17] = png[20] = png[21] = 0;
    png[18] = png[19] = png[22] = png[23] = 0xFF;
    EXPECT_EQ(nullptr, FromMemory(png, [&](HISSRC s) { return _is6_ReadPNG(s, &w, &h, 24, 0); }));
    EXPECT_NE(IS_ERR_OK, _is6_GetLastError());

    // One row would take 0x7FFFFFFF * 3 = 6,442,450,941 bytes, past 32 bits. The call has to be
    // refused from its numbers alone, because rgb holds a single pixel.
    EXPECT_EQ(0u, WriteToMemory([&](HISDEST d) {
                      return _is6_WriteBMP(d, rgb, 0x7FFFFFFF, 0x7FFFFFFF, 24, 3, 0, nullptr, nullptr, 0);
                  }).size());
    EXPECT_EQ(IS_ERR_BADPARAM, _is6_GetLastError());
}
