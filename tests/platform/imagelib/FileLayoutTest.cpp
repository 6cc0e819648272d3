// Header fields whose layout is ours to fix, checked byte for byte, and the writer settings.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace imagetest;

namespace {

// Reads four bytes, low byte first; the caller makes sure that at + 3 is inside the file. The top
// byte is widened to unsigned first, because a value of 0x80 or more shifted by 24 would not fit
// in an int.
UINT32 Le32(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (UINT32(b[at + 3]) << 24);
}
UINT32 Be32(const std::vector<BYTE>& b, size_t at)
{
    return (UINT32(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// Compares raw bytes up to the string's full length, so a search text may contain zeros. Gives the
// first match, or npos when there is none.
size_t Find(const std::vector<BYTE>& b, const std::string& text)
{
    const std::vector<BYTE> what(text.begin(), text.end());
    auto it = std::search(b.begin(), b.end(), what.begin(), what.end());
    return it == b.end() ? std::string::npos : size_t(it - b.begin());
}

} // namespace

TEST(FileLayout, Bmp24HeaderAndBottomUpRows)
{
    const BYTE pixels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}; // 3 x 2
    const ISDensity density = {2834.64, 2834.64, 0};
    // The colour count passed for 24-bit pixels is 2 to the 24th, but the header's count field at
    // offset 46 is expected to be 0. The density 2834.64 is stored rounded as 2835, bytes 0x13
    // 0x0B.
    const std::vector<BYTE> f =
        WriteToMemory([&](HISDEST d) { return _is6_WriteBMP(d, pixels, 3, 2, 24, 9, 16777216, nullptr, &density, 0); });
    ASSERT_EQ(54u + 2 * 12, f.size());
    const BYTE header[] = {'B', 'M', 78,   0,    0, 0, 0,    0,    0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                           3,   0,   0,    0,    2, 0, 0,    0,    1, 0, 24, 0, 0, 0, 0,  0, 24, 0,
                           0,   0,   0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    EXPECT_TRUE(std::equal(header, header + 54, f.begin()));
    // First stored row is the bottom one, blue first, padded to 12 bytes.
    const BYTE firstRow[] = {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0};
    EXPECT_TRUE(std::equal(firstRow, firstRow + 12, f.begin() + 54));
}

TEST(FileLayout, Bmp8CarriesItsColourCount)
{
    const BYTE pixels[4] = {0, 1, 2, 3};
    const std::vector<RGBQUAD> palette = Palette(4);
    const std::vector<BYTE> f =
        WriteToMemory([&](HISDEST d) { return _is6_WriteBMP(d, pixels, 2, 2, 8, 2, 4, palette.data(), nullptr, 0); });
    // The pixel offset follows the real palette size: four entries of 4 bytes after 54 bytes of
    // headers, not the 1024 bytes of a full palette.
    EXPECT_EQ(54u + 16, Le32(f, 10));
    EXPECT_EQ(4u, Le32(f, 46));
    EXPECT_EQ(0, memcmp(&f[54], palette.data(), 16));
}

TEST(FileLayout, PngResolutionInPixelsPerMetre)
{
    const BYTE pixels[3] = {1, 2, 3};
    // The first two rows check rounding to whole pixels per metre, at 72 and 300 dots per inch.
    // The last has unit 0, where the two numbers give just a 2 to 1 pixel shape.
    struct Row
    {
        ISDensity density;
        UINT32 x, y;
        BYTE unit;
    } rows[] = {
        {{2834.64, 2834.64, 1}, 2835, 2835, 1}, {{300 * 39.37, 300 * 39.37, 1}, 11811, 11811, 1}, {{2, 1, 0}, 2, 1, 0}};
    for (const Row& r : rows) {
        const std::vector<BYTE> f = WriteToMemory(
            [&](HISDEST d) { return _is6_WritePNG(d, pixels, 1, 1, 3, 8, 0, nullptr, 2, 0.345, &r.density, 0); });
        const size_t at = Find(f, "pHYs");
        ASSERT_NE(std::string::npos, at);
        // Counted from the chunk's type name: 4 bytes of name, then x and y as big-endian numbers
        // of 4 bytes each, then the unit byte.
        EXPECT_EQ(r.x, Be32(f, at + 4));
        EXPECT_EQ(r.y, Be32(f, at + 8));
        EXPECT_EQ(r.unit, f[at + 12]);
        ISDensity back = {};
        ASSERT_TRUE(FromMemory(
            f, [&](HISSRC s) { return _is6_GetPNGDims(s, nullptr, nullptr, nullptr, nullptr, nullptr, &back); }));
        // The reader can return just what the file holds, so 2834.64 comes back as 2835.
        EXPECT_EQ(double(r.x), back.x);
        EXPECT_EQ(r.unit, back.unit);
    }
}

TEST(FileLayout, SmallFormatHeaders)
{
    std::vector<BYTE> mask(200, 1);
    const std::vector<BYTE> wbmp =
        WriteToMemory([&](HISDEST d) { return _is6_WriteWBMP(d, mask.data(), 200, 1, 200); });
    // Sizes are written 7 bits at a time, with the high bit set when more follows: 200 = 1 * 128 +
    // 72 gives 0x81 0x48. The height of 1 fits in one byte, and 200 pixels pack into 25 bytes.
    const BYTE wbmpHead[] = {0, 0, 0x81, 0x48, 0x01};
    ASSERT_EQ(5u + 25, wbmp.size());
    EXPECT_TRUE(std::equal(wbmpHead, wbmpHead + 5, wbmp.begin()));
    EXPECT_EQ(0xFF, wbmp[5]);

    const BYTE rgba[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<BYTE> tga =
        WriteToMemory([&](HISDEST d) { return _is6_WriteTGA(d, rgba, 2, 1, 32, 8, nullptr, 0); });
    // Type 2 is uncompressed true colour. The last byte, 0x28, joins 0x20 for rows stored top
    // first with 8 for the number of alpha bits.
    const BYTE tgaHead[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 0x28};
    EXPECT_TRUE(std::equal(tgaHead, tgaHead + 18, tga.begin()));
    EXPECT_EQ(3, tga[18]); // B, G, R, A
    EXPECT_EQ(4, tga[21]);
    // The 18 bytes compared include the closing zero, which is part of the footer.
    EXPECT_EQ(0, memcmp(&tga[tga.size() - 18], "TRUEVISION-XFILE.", 18));

    const std::vector<RGBQUAD> palette = Palette(256);
    const BYTE index[3] = {7, 7, 7};
    const std::vector<BYTE> pcx =
        WriteToMemory([&](HISDEST d) { return _is6_WritePCX(d, index, 3, 1, 8, 3, palette.data(), nullptr); });
    EXPECT_EQ(0x0A, pcx[0]);
    EXPECT_EQ(2, pcx[8]); // xmax
    EXPECT_EQ(1, pcx[65]); // planes
    EXPECT_EQ(4, pcx[66]); // even bytes per line
    // A marker byte of 0x0C stands before the 768 palette bytes that end the file, hence 769 from
    // the end.
    EXPECT_EQ(0x0C, pcx[pcx.size() - 769]);

    const std::vector<BYTE> gif87 =
        WriteToMemory([&](HISDEST d) { return _is6_WriteGIF(d, index, 3, 1, 3, 0, -1, 8, palette.data()); });
    // 0xF7 is 0x80 for a global colour table, 0x70 for the colour resolution and 7 for a table of
    // 2 to the power 7 + 1 = 256 entries. Without a transparent entry the older GIF87a signature
    // is enough.
    EXPECT_EQ(0, memcmp(gif87.data(), "GIF87a\x03\x00\x01\x00\xF7", 11));
    EXPECT_EQ(0x3B, gif87.back());
    const std::vector<BYTE> gif89 =
        WriteToMemory([&](HISDEST d) { return _is6_WriteGIF(d, index, 3, 1, 3, 0, 7, 8, palette.data()); });
    EXPECT_EQ(0, memcmp(gif89.data(), "GIF89a", 6));
    // The signature and screen descriptor take 13 bytes and the colour table 256 * 3 = 768. The
    // control block behind them has its transparency flag set to 1 and names entry 7.
    const size_t gce = 13 + 768;
    const BYTE control[8] = {0x21, 0xF9, 4, 1, 0, 0, 7, 0};
    EXPECT_TRUE(std::equal(control, control + 8, gif89.begin() + gce));
}

// These settings belong to the library, not to one destination, so each step ends by clearing what
// it set or restoring the default; otherwise later files would carry it.
TEST(FileLayout, JpegAndPngTextAndSamplingSettingsPersistUntilChanged)
{
    const std::vector<BYTE> picture = Smooth(16, 16);
    auto jpeg = [&]() {
        return WriteToMemory(
            [&](HISDEST d) { return _is6_WriteJPG(d, picture.data(), 16, 16, 48, 24, 90, nullptr, FALSE); });
    };
    ASSERT_TRUE(_is6_AddJPGOutputText("made here"));
    EXPECT_NE(std::string::npos, Find(jpeg(), "made here"));
    // The second write shows that the first did not use the text up.
    EXPECT_NE(std::string::npos, Find(jpeg(), "made here"));
    _is6_ClearJPGOutputText();
    EXPECT_EQ(std::string::npos, Find(jpeg(), "made here"));

    ASSERT_TRUE(_is6_AddJPGOutputMarker(0xE5, reinterpret_cast<const BYTE*>("APPX"), 4));
    // The length field counts its own two bytes, so 4 bytes of data give 00 06. The literal is
    // split because A would otherwise be read as another hex digit of \x06, and the explicit 8
    // keeps the zero byte from ending the string.
    EXPECT_NE(std::string::npos, Find(jpeg(), std::string("\xFF\xE5\x00\x06"
                                                          "APPX",
                                                          8)));
    _is6_ClearJPGOutputMarkers();
    EXPECT_EQ(std::string::npos, Find(jpeg(), "APPX"));

    // Component 1 sampling byte in the frame header: 0x22 by default, 0x11 without subsampling.
    auto lumaSampling = [&]() {
        const std::vector<BYTE> f = jpeg();
        // From the marker: 2 bytes of marker, 2 of length, 1 of precision, 4 of height and width,
        // 1 component count and 1 component id, which puts the sampling byte at 11. A file without
        // this marker gives -1.
        const size_t sof = Find(f, "\xFF\xC0");
        return sof == std::string::npos ? -1 : int(f[sof + 11]);
    };
    EXPECT_EQ(0x22, lumaSampling());
    const UINT32 ones[3] = {1, 1, 1};
    // Factors of 1 in both directions turn subsampling off; the null pointers below bring the 2 x
    // 2 default back.
    ASSERT_TRUE(_is6_SetJPGDownsampleFactors(ones, ones));
    EXPECT_EQ(0x11, lumaSampling());
    ASSERT_TRUE(_is6_SetJPGDownsampleFactors(nullptr, nullptr));
    EXPECT_EQ(0x22, lumaSampling());

    const BYTE rgb[3] = {1, 2, 3};
    auto png = [&]() {
        return WriteToMemory(
            [&](HISDEST d) { return _is6_WritePNG(d, rgb, 1, 1, 3, 8, 0, nullptr, 2, 0, nullptr, 0); });
    };
    ASSERT_TRUE(_is6_AddPNGOutputText("Software", "Pantello"));
    // The keyword follows the chunk type directly, so both can be found as one text.
    EXPECT_NE(std::string::npos, Find(png(), "tEXtSoftware"));
    _is6_ClearPNGOutputText();
    EXPECT_EQ(std::string::npos, Find(png(), "tEXt"));
}

TEST(FileLayout, ErrorTexts)
{
    // Codes 8 and 4000000000 get the numbered fallback text. The second is above the signed 32-bit
    // range, so it would print as negative if it were formatted as signed.
    const struct
    {
        UINT32 code;
        const wchar_t* text;
    } rows[] = {{0, L"no err"},
                {5, L"bad user param"},
                {8, L"Error #8!"},
                {16, L"internal PNG lib behavior - contact smaller animals s.w."},
                {28, L"the image was not of the required bit-depth"},
                {29, L"a call to BitBlt failed."},
                {35, L"a call to the fn CreateDIBitmap failed"},
                {4000000000u, L"Error #4000000000!"}};
    for (const auto& r : rows) {
        wchar_t text[128];
        _is6_GetErrorText(r.code, text, 128);
        EXPECT_STREQ(r.text, text);
    }
}
