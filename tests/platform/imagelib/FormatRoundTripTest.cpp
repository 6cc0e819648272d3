// Every format written to memory and read back: lossless ones pixel for pixel.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace imagetest;

namespace {

// At 1 bit a row takes 2 bytes with 3 bits unused, at 4 bits 7 bytes with 4 bits unused, and at 24
// bits 39 bytes, which is no multiple of four.
const UINT32 W = 13, H = 7; // odd sizes exercise row padding

// Rounds a row up to whole bytes with no further alignment: 13 pixels of 4 bits give (52 + 7) / 8
// = 7. The tests pass this as the input stride and expect the readers' output to be packed the
// same way.
UINT32 RowBytes(UINT32 bits)
{
    return (W * bits + 7) / 8;
}

// Value of pixel (x, y) of a packed buffer: an index for 8 bits or fewer, else the bytes.
std::vector<BYTE> Pixel(const std::vector<BYTE>& buf, UINT32 bits, UINT32 x, UINT32 y)
{
    const BYTE* row = buf.data() + size_t(RowBytes(bits)) * y;
    if (bits >= 8)
        return std::vector<BYTE>(row + x * bits / 8, row + (x + 1) * bits / 8);
    // The leftmost pixel sits in the highest bits. For 4 bits and x = 3, bit is 12, so the value
    // is the low half of byte 1 with a shift of 0. This works for depths that divide 8, where a
    // pixel does not straddle two bytes.
    const UINT32 bit = x * bits;
    return {static_cast<BYTE>((row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1))};
}

std::vector<BYTE> Input(UINT32 bits, UINT32 colours)
{
    // True-colour cases pass 0 for colours, so they have to leave here, before the remainder below
    // would divide by zero.
    if (bits >= 24)
        return Pattern(W, H, bits / 8);
    std::vector<BYTE> buf(size_t(RowBytes(bits)) * H, 0);
    for (UINT32 y = 0; y < H; ++y)
        for (UINT32 x = 0; x < W; ++x) {
            // Neighbours in a row differ by 5 modulo colours, so with the counts used here no two
            // of them are equal. The sum reaches at most 12 * 5 + 6 * 3 = 78, so 200 and 256
            // colours give the same indices.
            const UINT32 v = (x * 5 + y * 3) % colours;
            const UINT32 bit = x * bits;
            // The same bit order as in Pixel. OR-ing the value in keeps the pixels already placed
            // in that byte and relies on the buffer starting at zero.
            buf[size_t(RowBytes(bits)) * y + bit / 8] |= static_cast<BYTE>(v << (8 - bits - bit % 8));
        }
    return buf;
}

using Writer = std::function<UINT32(HISDEST, const BYTE*, UINT32 stride, const RGBQUAD*)>;
using Reader = std::function<HGLOBAL(HISSRC, UINT32*, UINT32*, RGBQUAD*)>;

// One row of the round trip: the input is built from inBits and colours, passed through write,
// identified, passed through read and compared at outBits. The two depths may differ, as for the
// 4-bit BMP that is read back as 8-bit indices.
struct Case
{
    const char* name;
    UINT32 inBits;
    UINT32 colours; // palette entries used by the input
    UINT32 outBits;
    // The file type that _is6_GuessFileType must report for the written bytes.
    UINT32 guess;
    Writer write;
    Reader read;
    bool invertBits; // a 1-bit format that reads back with 1 = black
};

// Adapts the readers that have no palette argument. The palette pointer is dropped, so for these
// formats the round trip compares indices only; stored palettes have their own test below.
Reader Plain(HGLOBAL (*fn)(HISSRC, UINT32*, UINT32*, UINT32, UINT32), UINT32 bits)
{
    return [fn, bits](HISSRC s, UINT32* w, UINT32* h, RGBQUAD*) { return fn(s, w, h, bits, 0); };
}

// The two Tiff overloads are told apart by argument count: the writer needs a compression value,
// so Tiff(24) is a reader and Tiff(24, 1) a writer.
Reader Tiff(UINT32 bits)
{
    return [bits](HISSRC s, UINT32* w, UINT32* h, RGBQUAD* pal) { return _is6_ReadTIFF(s, w, h, bits, pal, 0, 0); };
}

Writer Tiff(UINT32 bits, UINT32 compression, UINT32 flags = 0)
{
    // Captures by value, because the returned writer outlives this call and its parameters. W and
    // H are constants of the namespace and need no capture.
    return [=](HISDEST d, const BYTE* p, UINT32 stride, const RGBQUAD* pal) {
        return _is6_WriteTIFF(d, p, W, H, bits, stride, bits == 8 ? pal : nullptr, compression, nullptr, flags);
    };
}

std::vector<Case> Cases()
{
    // These helpers bind the settings of a format and return a Writer. The inner lambdas copy the
    // settings, since they run long after Cases has returned. The colours given here are what the
    // writer is told, and may exceed what the input uses: the RLE case writes 256 entries for 3
    // used indices.
    auto bmp = [](UINT32 bits, UINT32 colours, UINT32 flags) -> Writer {
        return [=](HISDEST d, const BYTE* p, UINT32 stride, const RGBQUAD* pal) {
            return _is6_WriteBMP(d, p, W, H, bits, stride, colours, bits <= 8 ? pal : nullptr, nullptr, flags);
        };
    };
    // Type is the PNG colour type: 0 grey, 2 RGB, 3 palette, 6 RGBA. Only type 3 is given the
    // palette.
    auto png = [](UINT32 depth, UINT32 type, UINT32 colours, UINT32 flags = 0) -> Writer {
        return [=](HISDEST d, const BYTE* p, UINT32 stride, const RGBQUAD* pal) {
            return _is6_WritePNG(d, p, W, H, stride, depth, colours, type == 3 ? pal : nullptr, type, 0.345, nullptr,
                                 flags);
        };
    };
    auto tga = [](UINT32 bits) -> Writer {
        return [=](HISDEST d, const BYTE* p, UINT32 stride, const RGBQUAD* pal) {
            return _is6_WriteTGA(d, p, W, H, bits, stride, bits == 8 ? pal : nullptr, 0);
        };
    };
    auto pcx = [](UINT32 bits) -> Writer {
        return [=](HISDEST d, const BYTE* p, UINT32 stride, const RGBQUAD* pal) {
            return _is6_WritePCX(d, p, W, H, bits, stride, pal, nullptr);
        };
    };
    auto psd = [](UINT32 bits) -> Writer {
        return [=](HISDEST d, const BYTE* p, UINT32 stride, const RGBQUAD* pal) {
            return _is6_WritePSD(d, p, W, H, bits, stride, bits == 8 ? pal : nullptr, 0);
        };
    };
    Writer gif = [](HISDEST d, const BYTE* p, UINT32 stride, const RGBQUAD* pal) {
        return _is6_WriteGIF(d, p, W, H, stride, 0, -1, 8, pal);
    };
    // The input is still one byte per pixel, as for the other GIF writer. The case limits it to 16
    // colours so that each index fits in 4 bits.
    Writer gifInterlaced = [](HISDEST d, const BYTE* p, UINT32 stride, const RGBQUAD* pal) {
        return _is6_WriteGIF(d, p, W, H, stride, 1, 3, 4, pal);
    };
    // Takes one byte per pixel, not packed bits, so its case has 8 for both depths while using
    // only the values 0 and 1.
    Writer wbmp = [](HISDEST d, const BYTE* p, UINT32 stride, const RGBQUAD*) {
        return _is6_WriteWBMP(d, p, W, H, stride);
    };
    Reader readGif = [](HISSRC s, UINT32* w, UINT32* h, RGBQUAD* pal) { return _is6_ReadGIF(s, w, h, pal, 0); };
    Reader readWbmp = [](HISSRC s, UINT32* w, UINT32* h, RGBQUAD* pal) { return _is6_ReadWBMP(s, w, h, pal, 0); };

    // Columns follow the order of Case. The two 1-bit TIFF rows differ in their flags: the one
    // written with 32 reads back with its bits inverted, which the last column tells the
    // comparison.
    return {
        {"BMP 24", 24, 0, 24, IS_FILETYPE_BMP, bmp(24, 16777216, 0), Plain(_is6_ReadBMP, 24), false},
        {"BMP 32", 32, 0, 32, IS_FILETYPE_BMP, bmp(32, 0, 0), Plain(_is6_ReadBMP, 32), false},
        {"BMP 8", 8, 200, 8, IS_FILETYPE_BMP, bmp(8, 256, 0), Plain(_is6_ReadBMP, 8), false},
        {"BMP 8 RLE", 8, 3, 8, IS_FILETYPE_BMP, bmp(8, 256, 1), Plain(_is6_ReadBMP, 8), false},
        {"BMP 4", 4, 16, 8, IS_FILETYPE_BMP, bmp(4, 16, 0), Plain(_is6_ReadBMP, 8), false},
        {"BMP 1", 1, 2, 1, IS_FILETYPE_BMP, bmp(1, 2, 0), Plain(_is6_ReadBMP, 1), false},
        {"PNG 24", 24, 0, 24, IS_FILETYPE_PNG, png(8, 2, 0), Plain(_is6_ReadPNG, 24), false},
        {"PNG 32", 32, 0, 32, IS_FILETYPE_PNG, png(8, 6, 0), Plain(_is6_ReadPNG, 32), false},
        {"PNG 8 palette", 8, 256, 8, IS_FILETYPE_PNG, png(8, 3, 256), Plain(_is6_ReadPNG, 8), false},
        {"PNG 8 grey", 8, 256, 8, IS_FILETYPE_PNG, png(8, 0, 0), Plain(_is6_ReadPNG, 8), false},
        {"PNG 1", 1, 2, 1, IS_FILETYPE_PNG, png(1, 3, 2), Plain(_is6_ReadPNG, 1), false},
        {"PNG 24 fast", 24, 0, 24, IS_FILETYPE_PNG, png(8, 2, 0, kPngWriteFast), Plain(_is6_ReadPNG, 24), false},
        {"PNG 32 fast", 32, 0, 32, IS_FILETYPE_PNG, png(8, 6, 0, kPngWriteFast), Plain(_is6_ReadPNG, 32), false},
        {"TIFF 24", 24, 0, 24, IS_FILETYPE_TIFF, Tiff(24, 1), Tiff(24), false},
        {"TIFF 24 LZW", 24, 0, 24, IS_FILETYPE_TIFF, Tiff(24, 5), Tiff(24), false},
        {"TIFF 32 deflate", 32, 0, 32, IS_FILETYPE_TIFF, Tiff(32, 8), Tiff(32), false},
        {"TIFF 8 palette", 8, 256, 8, IS_FILETYPE_TIFF, Tiff(8, 32773), Tiff(8), false},
        {"TIFF 1 black first", 1, 2, 1, IS_FILETYPE_TIFF, Tiff(1, 1, 32), Tiff(1), true},
        {"TIFF 1 white first", 1, 2, 1, IS_FILETYPE_TIFF, Tiff(1, 4, 0), Tiff(1), false},
        {"TGA 8", 8, 256, 8, IS_FILETYPE_TGA, tga(8), Plain(_is6_ReadTGA, 8), false},
        {"TGA 24", 24, 0, 24, IS_FILETYPE_TGA, tga(24), Plain(_is6_ReadTGA, 24), false},
        {"TGA 32", 32, 0, 32, IS_FILETYPE_TGA, tga(32), Plain(_is6_ReadTGA, 32), false},
        {"PCX 8", 8, 256, 8, IS_FILETYPE_PCX, pcx(8), Plain(_is6_ReadPCX, 8), false},
        {"PCX 24", 24, 0, 24, IS_FILETYPE_PCX, pcx(24), Plain(_is6_ReadPCX, 24), false},
        {"PSD 8", 8, 256, 8, IS_FILETYPE_PSD, psd(8), Plain(_is6_ReadPSD, 8), false},
        {"PSD 24", 24, 0, 24, IS_FILETYPE_PSD, psd(24), Plain(_is6_ReadPSD, 24), false},
        {"GIF 8", 8, 256, 8, IS_FILETYPE_GIF, gif, readGif, false},
        {"GIF 4 interlaced", 8, 16, 8, IS_FILETYPE_GIF, gifInterlaced, readGif, false},
        {"WBMP", 8, 2, 8, IS_FILETYPE_WBMP, wbmp, readWbmp, false},
    };
}

} // namespace

// Each file is opened afresh for the type guess and for the read, so neither depends on where the
// other left the source. A failed ASSERT ends the whole test, so the formats after it are not
// tried.
TEST(FormatRoundTrip, LosslessFormatsGiveBackEveryPixel)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> input = Input(c.inBits, c.colours);
        std::vector<RGBQUAD> palette = Palette(c.colours);
        // The first two entries of Palette are almost the same green, (0, 255, 0) and (7, 254, 3)
        // in blue, green, red order. Black and white keep two-colour pictures distinct in formats
        // that store no palette. Palette returns 256 entries whatever the count, so both exist.
        if (c.colours == 2) {
            palette[0] = RGBQUAD{0, 0, 0, 0};
            palette[1] = RGBQUAD{255, 255, 255, 0};
        }
        const std::vector<BYTE> file =
            WriteToMemory([&](HISDEST d) { return c.write(d, input.data(), RowBytes(c.inBits), palette.data()); });
        ASSERT_FALSE(file.empty()) << "error " << _is6_GetLastError();
        EXPECT_EQ(c.guess, FromMemory(file, _is6_GuessFileType));

        UINT32 w = 0, h = 0;
        RGBQUAD readPalette[256] = {};
        const std::vector<BYTE> output =
            TakeBlock(FromMemory(file, [&](HISSRC s) { return c.read(s, &w, &h, readPalette); }));
        ASSERT_FALSE(output.empty()) << "error " << _is6_GetLastError();
        ASSERT_EQ(W, w);
        ASSERT_EQ(H, h);
        // Pixel indexes the output without a check, so the size has to be settled before the loop.
        // A global block may be larger than was asked for, hence at least and not exactly.
        ASSERT_GE(output.size(), size_t(RowBytes(c.outBits)) * H);
        // Counting gives one figure per format instead of up to 91 separate failures. Unused bits
        // at the end of a row are not compared.
        int differences = 0;
        for (UINT32 y = 0; y < H; ++y)
            for (UINT32 x = 0; x < W; ++x) {
                std::vector<BYTE> want = Pixel(input, c.inBits, x, y);
                if (c.invertBits)
                    want[0] ^= 1;
                differences += want != Pixel(output, c.outBits, x, y);
            }
        EXPECT_EQ(0, differences);
    }
}

TEST(FormatRoundTrip, PaletteQueriesGiveBackTheWrittenPalette)
{
    const std::vector<BYTE> input = Input(8, 256);
    const std::vector<RGBQUAD> palette = Palette(256);
    struct Query
    {
        const char* name;
        std::function<UINT32(HISDEST)> write;
        BOOL (*query)(HISSRC, RGBQUAD*, UINT32*);
    } queries[] = {
        {"BMP", [&](HISDEST d) { return _is6_WriteBMP(d, input.data(), W, H, 8, W, 256, palette.data(), nullptr, 0); },
         _is6_GetBMPPalette},
        {"PNG",
         [&](HISDEST d) { return _is6_WritePNG(d, input.data(), W, H, W, 8, 256, palette.data(), 3, 0, nullptr, 0); },
         _is6_GetPNGPalette},
        {"TGA", [&](HISDEST d) { return _is6_WriteTGA(d, input.data(), W, H, 8, W, palette.data(), 0); },
         _is6_GetTGAPalette},
        {"PCX", [&](HISDEST d) { return _is6_WritePCX(d, input.data(), W, H, 8, W, palette.data(), nullptr); },
         _is6_GetPCXPalette},
        {"PSD", [&](HISDEST d) { return _is6_WritePSD(d, input.data(), W, H, 8, W, palette.data(), 0); },
         _is6_GetPSDPalette},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(q.name);
        const std::vector<BYTE> file = WriteToMemory(q.write);
        // Starts at zero because the comparison covers the reserved byte of each entry too, and
        // Palette sets that to 0.
        RGBQUAD got[256] = {};
        UINT32 count = 0;
        ASSERT_TRUE(FromMemory(file, [&](HISSRC s) { return q.query(s, got, &count); }));
        EXPECT_EQ(256u, count);
        // Compares all 1024 bytes. Blue runs as i * 7 and red as i * 3, so a query that swapped
        // them would be caught.
        EXPECT_EQ(0, memcmp(got, palette.data(), sizeof got));
    }
}

TEST(FormatRoundTrip, JpegStaysCloseAndReportsItsShape)
{
    const UINT32 w = 64, h = 48;
    const std::vector<BYTE> picture = Smooth(w, h);
    // Different horizontal and vertical values, so that a swap of the two would show.
    const ISDensity density = {300, 150, 1};
    for (BOOL progressive : {FALSE, TRUE}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const std::vector<BYTE> file = WriteToMemory(
            [&](HISDEST d) { return _is6_WriteJPG(d, picture.data(), w, h, w * 3, 24, 92, &density, progressive); });
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(IS_FILETYPE_JPG, FromMemory(file, _is6_GuessFileType));
        UINT32 qw = 0, qh = 0, bits = 0;
        ISDensity got = {};
        ASSERT_TRUE(FromMemory(file, [&](HISSRC s) { return _is6_GetJPGDims(s, &qw, &qh, &bits, &got); }));
        EXPECT_EQ(w, qw);
        EXPECT_EQ(h, qh);
        EXPECT_EQ(24u, bits);
        EXPECT_EQ(1, got.unit);
        EXPECT_EQ(300, got.x);
        EXPECT_EQ(150, got.y);
        UINT32 rw = 0, rh = 0;
        const std::vector<BYTE> out =
            TakeBlock(FromMemory(file, [&](HISSRC s) { return _is6_ReadJPG(s, &rw, &rh, 24, 0); }));
        // The loop below indexes picture by the size of out, so the two have to match first: 64 *
        // 48 * 3 = 9216 bytes.
        ASSERT_EQ(size_t(w) * h * 3, out.size());
        // Keeps the largest error of any byte, not an average, so a single bad block is enough to
        // fail the test.
        int worst = 0;
        for (size_t i = 0; i < out.size(); ++i)
            worst = std::max(worst, std::abs(int(out[i]) - int(picture[i])));
        EXPECT_LE(worst, 12);
    }
}

TEST(FormatRoundTrip, JpegGreyAndScaledDecoding)
{
    const UINT32 w = 64, h = 32;
    std::vector<BYTE> grey(size_t(w) * h);
    // A horizontal ramp by column, from 0 to 63 * 4 = 252, which still fits a byte.
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<BYTE>(i % w * 4);
    const std::vector<BYTE> file =
        WriteToMemory([&](HISDEST d) { return _is6_WriteJPG(d, grey.data(), w, h, w, 8, 96, nullptr, FALSE); });
    UINT32 bits = 0;
    // Only the depth is asked for; the query must accept null for the outputs that are not wanted.
    ASSERT_TRUE(FromMemory(file, [&](HISSRC s) { return _is6_GetJPGDims(s, nullptr, nullptr, &bits, nullptr); }));
    EXPECT_EQ(8u, bits);

    // The scale is a library setting and not an argument of the read, so it stays in force until
    // it is set again. At 1/4 the 64 x 32 picture decodes to 16 x 8.
    ASSERT_TRUE(_is6_SetJPGDCTScaleFactors(1, 4));
    UINT32 rw = 0, rh = 0;
    const std::vector<BYTE> small =
        TakeBlock(FromMemory(file, [&](HISSRC s) { return _is6_ReadJPG(s, &rw, &rh, 8, 0); }));
    // Restored before the results are checked, so that a failed check cannot leave later JPEG
    // reads scaled.
    ASSERT_TRUE(_is6_SetJPGDCTScaleFactors(1, 1));
    EXPECT_EQ(16u, rw);
    EXPECT_EQ(8u, rh);
    EXPECT_EQ(size_t(16) * 8, small.size());
}

TEST(FormatRoundTrip, MetafilesRenderThePixelsBack)
{
    const UINT32 w = 40, h = 30;
    std::vector<BYTE> picture(size_t(w) * h * 3);
    for (UINT32 y = 0; y < h; ++y)
        for (UINT32 x = 0; x < w; ++x) {
            BYTE* p = &picture[(size_t(y) * w + x) * 3];
            // Gives four flat quadrants, each with its own mix of the first two channels: (255,
            // 255) top left, (0, 255) top right, (255, 0) bottom left and (0, 0) bottom right. A
            // flipped or mirrored picture would therefore show.
            p[0] = x < w / 2 ? 255 : 0;
            p[1] = y < h / 2 ? 255 : 0;
            p[2] = 64;
        }
    wchar_t folder[MAX_PATH];
    // The returned folder ends in a backslash, so the file name can be appended directly.
    GetTempPathW(MAX_PATH, folder);
    for (UINT32 kind : {0u, 1u}) {
        SCOPED_TRACE(kind ? "EMF" : "WMF");
        const std::wstring path = std::wstring(folder) + (kind ? L"imagelib_test.emf" : L"imagelib_test.wmf");
        HISDEST dest = _is6_OpenFileDestW(path.c_str(), FALSE);
        ASSERT_NE(nullptr, dest);
        EXPECT_NE(0u, _is6_WriteRGBToMetafile(dest, picture.data(), w, h, w * 3, kind));
        // Closed before the same path is opened for reading, so that the file is complete and no
        // longer held.
        _is6_CloseDest(dest);

        HISSRC source = _is6_OpenFileSourceW(path.c_str());
        EXPECT_EQ(kind ? IS_FILETYPE_EMF : IS_FILETYPE_WMF, _is6_GuessFileType(source));
        _is6_CloseSource(source);

        UINT32 rw = 0, rh = 0;
        const std::vector<BYTE> out = TakeBlock(_is6_ReadMetafile(path.c_str(), &rw, &rh, 100, 100));
        // Deleted before the size checks, because a failed ASSERT would return and leave the file
        // behind.
        DeleteFileW(path.c_str());
        ASSERT_EQ(w, rw);
        ASSERT_EQ(h, rh);
        // Quadrant centres, away from any resampling at the seams.
        for (UINT32 y : {h / 4, 3 * h / 4})
            for (UINT32 x : {w / 4, 3 * w / 4}) {
                const size_t i = (size_t(y) * w + x) * 3;
                EXPECT_EQ(picture[i], out[i]);
                EXPECT_EQ(picture[i + 1], out[i + 1]);
                EXPECT_EQ(picture[i + 2], out[i + 2]);
            }
    }
}
