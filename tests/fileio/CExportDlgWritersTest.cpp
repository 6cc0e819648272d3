// The export dialog's image writers: what lands in the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fileio/CExportDlg.h"
#include "imaging/CISImageEx.h"
#include "platform/imagelib/ImgSource.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

// Lowest byte first, the order of BMP header fields. The top byte is made unsigned before shifting
// so that it can't reach an int's sign bit. Bounds are up to the caller.
UINT32 Le32(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (UINT32(b[at + 3]) << 24);
}

// Highest byte first, the order of PNG chunk fields: 0 0 0x0B 0x13 gives 11 * 256 + 19 = 2835.
UINT32 Be32(const std::vector<BYTE>& b, size_t at)
{
    return (UINT32(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// Gives the offset of the first match, or npos. The text is turned into bytes first so that
// markers such as 0xFF compare as unsigned values and not as negative chars.
size_t Find(const std::vector<BYTE>& b, const std::string& text)
{
    const std::vector<BYTE> what(text.begin(), text.end());
    auto it = std::search(b.begin(), b.end(), what.begin(), what.end());
    return it == b.end() ? std::string::npos : size_t(it - b.begin());
}

// The pixels of a file through one of the library's readers.
template <class Reader>
std::vector<BYTE> ReadBack(const CString& path, Reader read, UINT32 bits)
{
    // If opening or reading fails the result stays empty, so a comparison with the expected pixels
    // fails instead of touching a null block.
    HISSRC source = _is6_OpenFileSourceW(path);
    UINT32 width = 0, height = 0;
    HGLOBAL block = source ? read(source, &width, &height, bits, 0) : nullptr;
    if (source)
        _is6_CloseSource(source);
    std::vector<BYTE> pixels;
    if (block) {
        const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
        // Rows arrive without padding, so 2 x 2 pixels at 24 bits are 2 * 2 * 24 / 8 = 12 bytes.
        // Widening to size_t first keeps the product from wrapping in 32 bits.
        pixels.assign(p, p + size_t(width) * height * bits / 8);
        // The reader's block belongs to the caller. The pixels are copied out before it is
        // unlocked and freed.
        GlobalUnlock(block);
        GlobalFree(block);
    }
    return pixels;
}

// Entry i is the grey (i, i, i). All 256 entries exist, so any byte is a valid index.
std::vector<RGBQUAD> GreyPalette()
{
    std::vector<RGBQUAD> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    return palette;
}

// The dialogs in these tests are never given a window; the writers work on the pixels passed to
// them and on a few option fields.
class ExportWriters : public DocumentTest
{
protected:
    ScratchFolder folder;
};

} // namespace

// Each byte carries one index and only its low four bits may reach the file. The first row 0x11
// 0x02 0xF3 packs to 0x12 0x30, where the last nibble is filler because the width is odd.
TEST_F(ExportWriters, FourBitBmpPacksNibblesAndEndsOddRowsWithZero)
{
    // 3 x 2: every index uses its high bits too, which must not leak.
    const BYTE pixels[6] = {0x11, 0x02, 0xF3, 0x04, 0x05, 0x06};
    const std::vector<RGBQUAD> palette = GreyPalette();
    CExportDlg dialog;
    const CString path = folder.File(L"four.bmp");
    ASSERT_EQ(1, dialog.WriteBMP(path, pixels, 3, 2, FALSE, 4, 16, palette.data()));
    const std::vector<BYTE> f = ReadFileBytes(path);
    // Headers of 54 bytes, 16 palette entries of four bytes, and two rows of four bytes.
    ASSERT_GE(f.size(), 54u + 64 + 8);
    EXPECT_EQ(4, f[28]); // bits per pixel
    EXPECT_EQ(16u, Le32(f, 46));
    // The file states at offset 10 where its pixels begin, so the palette's length need not be
    // assumed.
    const size_t rows = Le32(f, 10);
    // Bottom row first, each padded to four bytes.
    const BYTE expected[8] = {0x45, 0x60, 0, 0, 0x12, 0x30, 0, 0};
    EXPECT_TRUE(std::equal(expected, expected + 8, f.begin() + rows));

    // The library reads the same indices back.
    const std::vector<BYTE> back = ReadBack(path, _is6_ReadBMP, 8);
    const BYTE indices[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(6u, back.size());
    EXPECT_TRUE(std::equal(indices, indices + 6, back.begin()));
}

TEST_F(ExportWriters, BmpDepthsAndPngColourTypes)
{
    // A row of two RGB pixels is 6 bytes, which BMP pads to 8. The padding has to be gone again
    // when the 12 bytes are compared at the end.
    const BYTE rgb[12] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    // Alpha covers 255, 0 and values between. The pixel with alpha 0 keeps its colour, so colours
    // must not be multiplied by alpha on the way.
    const BYTE rgba[16] = {10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0, 100, 110, 120, 7};
    const BYTE index[4] = {0, 9, 200, 255};
    const std::vector<RGBQUAD> palette = GreyPalette();
    CExportDlg dialog;
    struct Case
    {
        const wchar_t* name;
        std::function<int(const CString&)> write;
        // Offset 28 is the bit count in a BMP header, offset 24 the depth in a PNG header. PNG
        // gives bits per channel, so its 24-bit and 32-bit files both say 8 and differ in the
        // colour type at offset 25.
        size_t at; // offset of the depth byte
        BYTE depth;
        int colourType; // PNG only, -1 for BMP
    } cases[] = {
        {L"24.bmp", [&](const CString& p) { return dialog.WriteBMP(p, rgb, 2, 2, TRUE, 8, 256, nullptr); }, 28, 24, -1},
        {L"8.bmp", [&](const CString& p) { return dialog.WriteBMP(p, index, 2, 2, FALSE, 8, 256, palette.data()); }, 28,
         8, -1},
        {L"8.png", [&](const CString& p) { return dialog.WritePNG8(p, index, 2, 2, palette.data()); }, 24, 8, 3},
        {L"24.png", [&](const CString& p) { return dialog.WritePNG24(p, rgb, 2, 2); }, 24, 8, 2},
        {L"32.png", [&](const CString& p) { return dialog.WritePNG32(p, rgba, 2, 2); }, 24, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.name).GetString());
        const CString path = folder.File(c.name);
        ASSERT_EQ(1, c.write(path));
        const std::vector<BYTE> f = ReadFileBytes(path);
        ASSERT_GT(f.size(), 30u);
        EXPECT_EQ(c.depth, f[c.at]);
        if (c.colourType >= 0) {
            EXPECT_EQ(c.colourType, f[25]);
        }
    }
    // Pixels come back unchanged, the alpha of the 32-bit PNG with them.
    EXPECT_EQ(std::vector<BYTE>(rgba, rgba + 16), ReadBack(folder.File(L"32.png"), _is6_ReadPNG, 32));
    EXPECT_EQ(std::vector<BYTE>(rgb, rgb + 12), ReadBack(folder.File(L"24.bmp"), _is6_ReadBMP, 24));
    EXPECT_EQ(std::vector<BYTE>(rgb, rgb + 12), ReadBack(folder.File(L"24.png"), _is6_ReadPNG, 24));
    EXPECT_EQ(std::vector<BYTE>(index, index + 4), ReadBack(folder.File(L"8.png"), _is6_ReadPNG, 8));
}

TEST_F(ExportWriters, PngCarriesPixelsPerMetreOfSeventyTwoDpiOrTheSetDpi)
{
    // PNG stores whole pixels per metre: 72 / 0.0254 rounds to 2835 and 300 / 0.0254 to 11811.
    // With the option off the 72 dpi value is written whatever number the DPI field holds, as the
    // 600 case shows.
    const BYTE rgb[3] = {1, 2, 3};
    const BYTE index[1] = {0};
    const std::vector<RGBQUAD> palette = GreyPalette();
    struct Case
    {
        int setDpi, dpi;
        UINT32 perMetre;
    } cases[] = {{0, 300, 2835}, {1, 300, 11811}, {0, 600, 2835}};
    for (const Case& c : cases) {
        CExportDlg dialog;
        // Set after construction, because the constructor loads both fields from the settings.
        dialog.m_bSetDPI = c.setDpi;
        dialog.m_nDPI = c.dpi;
        const CString rgbPath = folder.File(L"dpi24.png"), indexPath = folder.File(L"dpi8.png");
        ASSERT_EQ(1, dialog.WritePNG24(rgbPath, rgb, 1, 1));
        ASSERT_EQ(1, dialog.WritePNG8(indexPath, index, 1, 1, palette.data()));
        for (const CString& path : {rgbPath, indexPath}) {
            const std::vector<BYTE> f = ReadFileBytes(path);
            const size_t at = Find(f, "pHYs");
            ASSERT_NE(std::string::npos, at);
            // Behind the four-letter chunk name come the horizontal and vertical densities, four
            // bytes each, and a unit byte, where 1 means per metre.
            EXPECT_EQ(c.perMetre, Be32(f, at + 4));
            EXPECT_EQ(c.perMetre, Be32(f, at + 8));
            EXPECT_EQ(1, f[at + 12]);
        }
    }
}

TEST_F(ExportWriters, PngTextListIsClearedBeforeThePaletteAndRgbPngs)
{
    const BYTE rgb[3] = {1, 2, 3};
    CExportDlg dialog;
    // The library keeps this list outside any single file. An entry that an earlier export left
    // there would end up in the next PNG unless the writer clears it first.
    ASSERT_TRUE(_is6_AddPNGOutputText("Comment", "left over"));
    const CString path = folder.File(L"text.png");
    ASSERT_EQ(1, dialog.WritePNG24(path, rgb, 1, 1));
    EXPECT_EQ(std::string::npos, Find(ReadFileBytes(path), "left over"));
}

TEST_F(ExportWriters, GifHeaderFollowsTheTransparentIndex)
{
    const BYTE index[6] = {0, 1, 2, 3, 4, 5};
    const std::vector<RGBQUAD> palette = GreyPalette();
    CExportDlg dialog;
    struct Case
    {
        // An index of -1 means no transparency and must give the older header. Any real index
        // needs GIF89a and a graphic control block.
        int transparent;
        const char* head;
        bool control;
    } cases[] = {{-1, "GIF87a", false}, {3, "GIF89a", true}};
    for (const Case& c : cases) {
        const CString path = folder.File(L"picture.gif");
        ASSERT_EQ(1, dialog.WriteGIF(path, index, 3, 2, 0, c.transparent, palette.data()));
        const std::vector<BYTE> f = ReadFileBytes(path);
        ASSERT_GT(f.size(), 13u + 768);
        EXPECT_EQ(0, memcmp(f.data(), c.head, 6));
        // The 6-byte signature, 7 bytes of screen description and 256 * 3 palette bytes put the
        // first block at offset 781. The pair 0x21 0xF9 there opens a graphic control block, whose
        // byte 6 is the transparent index.
        EXPECT_EQ(c.control, f[13 + 768] == 0x21 && f[13 + 768 + 1] == 0xF9);
        if (c.control) {
            EXPECT_EQ(3, f[13 + 768 + 6]);
        }
        CISImageEx back;
        ASSERT_EQ(0u, back.LoadFile(path, CISImageEx::typeGIF, 0));
        EXPECT_EQ(CSize(3, 2), back.GetSize());
    }
}

TEST_F(ExportWriters, GifPathOutsideTheAnsiCodePageIsWrittenToo)
{
    const BYTE index[1] = {7};
    const std::vector<RGBQUAD> palette = GreyPalette();
    CExportDlg dialog;
    // Characters from three scripts: a path narrowed to one byte set on the way would miss the
    // file read back here.
    const CString path = folder.File(L"\x0416\x4E2D\x0661.gif");
    ASSERT_EQ(1, dialog.WriteGIF(path, index, 1, 1, 0, -1, palette.data()));
    const std::vector<BYTE> f = ReadFileBytes(path);
    ASSERT_GT(f.size(), 6u);
    EXPECT_EQ(0, memcmp(f.data(), "GIF87a", 6));
}

TEST_F(ExportWriters, GreyscaleJpegHasOneChannelAndColourThree)
{
    std::vector<BYTE> rgb(16 * 8 * 3);
    // The product wraps at 256 and gives each pixel unequal channels, starting with 0, 7, 14. The
    // single channel therefore comes from the grey option and not from grey input.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = BYTE(i * 7);
    CExportDlg dialog;
    for (int grey : {1, 0}) {
        const CString path = folder.File(L"picture.jpg");
        ASSERT_EQ(1, dialog.WriteJPEG(path, rgb.data(), 16, 8, 80, grey, 0));
        const std::vector<BYTE> f = ReadFileBytes(path);
        // Marker 0xFF 0xC0 starts the baseline frame header. Two marker bytes, two of length, one
        // of precision and four of size put the channel count at offset 9.
        const size_t sof = Find(f, "\xFF\xC0");
        ASSERT_NE(std::string::npos, sof);
        EXPECT_EQ(grey ? 1 : 3, f[sof + 9]);
    }
}

TEST_F(ExportWriters, JpegTakesTheDialogsSubsamplingProgressiveAndDpi)
{
    std::vector<BYTE> rgb(16 * 16 * 3, 90);
    const CString path = folder.File(L"options.jpg");
    CExportDlg dialog;
    // Subsampling is on by default, and the first write relies on that.
    EXPECT_EQ(1, dialog.m_bSubsampling);
    dialog.m_bSetDPI = 1;
    dialog.m_nDPI = 150;
    ASSERT_EQ(1, dialog.WriteJPEG(path, rgb.data(), 16, 16, 90, 0, 0));
    std::vector<BYTE> f = ReadFileBytes(path);
    size_t sof = Find(f, "\xFF\xC0");
    ASSERT_NE(std::string::npos, sof);
    // The first channel's sampling factors: 0x22 is two by two, which halves the colour channels
    // both ways, and 0x11 below means no subsampling.
    EXPECT_EQ(0x22, f[sof + 11]);
    const size_t jfif = Find(f, "JFIF");
    ASSERT_NE(std::string::npos, jfif);
    EXPECT_EQ(1, f[jfif + 7]); // dots per inch
    // The density is stored high byte first, so 150 is 0x00 0x96.
    EXPECT_EQ(150, (f[jfif + 8] << 8) | f[jfif + 9]);

    dialog.m_bSubsampling = 0;
    // The last argument now asks for a progressive file, so the frame marker changes to 0xFF 0xC2
    // while the offsets inside the header stay the same.
    ASSERT_EQ(1, dialog.WriteJPEG(path, rgb.data(), 16, 16, 90, 0, 1));
    f = ReadFileBytes(path);
    EXPECT_NE(std::string::npos, Find(f, "\xFF\xC2")); // progressive frame
    sof = Find(f, "\xFF\xC2");
    EXPECT_EQ(0x11, f[sof + 11]);
}

TEST_F(ExportWriters, DpiSettingsComeFromTheRegistryAtConstruction)
{
    // The settings have to be written before the dialog is constructed, since that is when they
    // are read.
    CSettings::WriteInt(L"Export", L"DPIYes", 1);
    CSettings::WriteInt(L"Export", L"DPIVAL", 96);
    CExportDlg dialog;
    EXPECT_EQ(1, dialog.m_bSetDPI);
    EXPECT_EQ(96, dialog.m_nDPI);
}

// The writers report failure only through the return value 0. Telling the user is left to the
// export that calls them, so no message may appear here.
TEST_F(ExportWriters, FailuresAnswerZeroWithoutAMessage)
{
    const BYTE rgb[3] = {1, 2, 3};
    const BYTE index[1] = {0};
    const std::vector<RGBQUAD> palette = GreyPalette();
    CExportDlg dialog;
    const CString bad = folder.File(L"no such folder\\picture");
    EXPECT_EQ(0, dialog.WriteBMP(bad + L".bmp", rgb, 1, 1, TRUE, 8, 256, nullptr));
    EXPECT_EQ(0, dialog.WriteBMP(bad + L".bmp", index, 1, 1, FALSE, 4, 16, palette.data()));
    EXPECT_EQ(0, dialog.WritePNG8(bad + L".png", index, 1, 1, palette.data()));
    EXPECT_EQ(0, dialog.WritePNG24(bad + L".png", rgb, 1, 1));
    EXPECT_EQ(0, dialog.WritePNG32(bad + L".png", rgb, 0, 1));
    EXPECT_EQ(0, dialog.WriteJPEG(bad + L".jpg", rgb, 1, 1, 75, 0, 0));
    EXPECT_EQ(0, dialog.WriteGIF(bad + L".gif", index, 1, 1, 0, -1, palette.data()));
    // Missing pixels or palette.
    EXPECT_EQ(0, dialog.WriteGIF(folder.File(L"a.gif"), nullptr, 1, 1, 0, -1, palette.data()));
    EXPECT_EQ(0, dialog.WriteGIF(folder.File(L"b.gif"), index, 1, 1, 0, -1, nullptr));
    EXPECT_EQ(0, dialog.WriteJPEG(folder.File(L"c.jpg"), nullptr, 1, 1, 75, 0, 0));
    // A zero-sized picture is refused by the library after the file was opened.
    EXPECT_EQ(0, dialog.WritePNG24(folder.File(L"d.png"), rgb, 0, 0));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportWriters, AWriteThatFailsAfterTheFileWasOpenedKeepsTheOldFile)
{
    const BYTE rgb[3] = {1, 2, 3};
    const BYTE index[1] = {0};
    const std::vector<RGBQUAD> palette = GreyPalette();
    // Put at the destination beforehand; a writer that emptied the file on opening would lose
    // these three bytes.
    const std::vector<BYTE> old = {'o', 'l', 'd'};
    CExportDlg dialog;
    // The library refuses each of these once the destination is open.
    const struct
    {
        const wchar_t* name;
        // The callables hold references to the buffers above, which live until the test ends.
        std::function<int(const CString&)> write;
    } cases[] = {
        {L"zero.png", [&](const CString& p) { return dialog.WritePNG24(p, rgb, 0, 0); }},
        {L"zero32.png", [&](const CString& p) { return dialog.WritePNG32(p, rgb, 0, 1); }},
        {L"depth.bmp", [&](const CString& p) { return dialog.WriteBMP(p, index, 1, 1, FALSE, 3, 8, palette.data()); }},
    };
    for (const auto& c : cases) {
        const CString path = folder.File(c.name);
        WriteFileBytes(path, old);
        EXPECT_EQ(0, c.write(path)) << c.name;
        EXPECT_EQ(old, ReadFileBytes(path)) << c.name;
    }
    // Only the three destinations may be left, so a failed write must also remove any temporary
    // file it made.
    EXPECT_EQ(3u, FilesIn(folder.File(L"")).size());
}
