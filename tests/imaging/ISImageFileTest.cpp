/*
 * Checks how CISImageEx saves and loads image files. Most tests build a small picture in memory,
 * save it into a temporary folder, load it into a second object and compare type code, depth, size
 * and pixels. Where a test needs a file with special content, it calls the _is6_ writers directly
 * or changes bytes in a finished file. LoadFile is often given type 27, which leaves the type to
 * be found, and m_fileType then shows what was found. Settings such as m_loadWithAlpha, the decode
 * target and the resolution live on the object, so they are set before the load or save they
 * should affect.
 */
#include <gtest/gtest.h>

#include "imaging/CISImageEx.h"
#include "tests/imaging/ISImageTestSupport.h"
#include "tests/platform/imagelib/PhotoCdFile.h"

namespace {

// Channels are in red, green, blue order, the reverse of the RGBQUAD palettes further down.
const Rgb kRed = {255, 0, 0};
const Rgb kGreen = {0, 255, 0};
const Rgb kBlue = {0, 0, 255};
const Rgb kWhite = {255, 255, 255};
const Rgb kBlack = {0, 0, 0};

// Reads four bytes, lowest first: 0x13 0x0B 0 0 gives 19 + 11 * 256 = 2835. The top byte is made
// unsigned before the shift, because a value of 128 or more would otherwise reach the sign bit of
// an int. There is no bounds check, so at + 3 must lie inside the vector.
UINT32 Le32(const std::vector<BYTE>& bytes, size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (UINT32(bytes[at + 3]) << 24);
}

struct RoundTrip
{
    // The code given to SaveFile. In each row of the table it equals the detected code, so the
    // variants of one format must be told apart by content alone.
    int type;
    const wchar_t* name;
    int detected; // type found in the written file's content
    int tolerance; // per channel, for lossy writers
    bool twoColour; // written at 1 bit: only black and white survive
};

// Every writer: save a small picture, detect the type from the content, and
// read it back as 24-bit.
TEST(ISImageFile, SaveAndLoadEveryTypeCode)
{
    // Type 1 has no row here and gets its own test below, because it is read back as grey and
    // these colours would not survive it. Only the colour JPEG needs a tolerance; the other rows
    // must match exactly.
    const RoundTrip cases[] = {
        {0, L"a.jpg", 0, 40, false},  {2, L"a.bmp", 2, 0, false},   {3, L"b.bmp", 3, 0, false},
        {24, L"c.bmp", 24, 0, true},  {4, L"a.pcx", 4, 0, false},   {5, L"b.pcx", 5, 0, false},
        {6, L"a.png", 6, 0, false},   {7, L"b.png", 7, 0, false},   {9, L"c.png", 9, 0, false},
        {23, L"d.png", 23, 0, true},  {10, L"a.tif", 10, 0, false}, {11, L"b.tif", 11, 0, false},
        {13, L"c.tif", 13, 0, false}, {22, L"d.tif", 22, 0, true},  {14, L"a.tga", 14, 0, false},
        {15, L"b.tga", 15, 0, false}, {16, L"c.tga", 16, 0, false}, {19, L"a.psd", 19, 0, false},
        {20, L"b.psd", 20, 0, false}, {26, L"a.gif", 26, 0, false}, {21, L"a.wbmp", 21, 0, true},
        {17, L"a.wmf", 17, 0, false}, {18, L"a.emf", 18, 0, false},
    };
    TempFolder folder;
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.type);
        CISImageEx img;
        // A width of 9 takes 27 bytes a row at 24 bits and two bytes at 1 bit, so rows do not end
        // on a convenient boundary and a wrong row stride shows up as shifted pixels. The 1-bit
        // writers get only black and white, which lets them be compared with tolerance 0 too.
        if (c.twoColour)
            MakeImage(img, 9, 5, 24, {kWhite, kBlack, kBlack});
        else
            MakeImage(img, 9, 5, 24, {kRed, kGreen, kBlue, kWhite});
        const std::wstring path = folder.File(c.name);
        // A failed ASSERT leaves the whole test, not just this round, so later rows are then not
        // run. The trace above names the type that stopped it.
        ASSERT_EQ(img.SaveFile(path.c_str(), c.type), 0u);
        EXPECT_EQ(img.m_bpp, 24); // saving never changes the image

        EXPECT_EQ(GuessImageFileType(path.c_str()), c.detected);
        CISImageEx back;
        ASSERT_EQ(back.LoadFile(path.c_str(), 27, 0), 0u);
        EXPECT_EQ(back.m_fileType, c.detected);
        EXPECT_EQ(back.m_fileName, CString(path.c_str()));
        ASSERT_EQ(back.m_bpp, 24);
        EXPECT_FALSE(back.m_hasAlpha);
        ASSERT_EQ(back.GetSize(), CSize(9, 5));
        // Samples columns 0, 4 and 8 on rows 0, 2 and 4, which takes in all four corners, so a
        // flipped or mirrored result is likely to be noticed.
        for (int y = 0; y < 5; y += 2) {
            for (int x = 0; x < 9; x += 4) {
                EXPECT_TRUE(Near(RgbAt(back, x, y), RgbAt(img, x, y), c.tolerance))
                    << "pixel " << x << "," << y << " = " << int(RgbAt(back, x, y)[0]) << " "
                    << int(RgbAt(back, x, y)[1]) << " " << int(RgbAt(back, x, y)[2]);
            }
        }
    }
}

TEST(ISImageFile, GrayJpegReadsAsGrey)
{
    TempFolder folder;
    CISImageEx img;
    MakeImage(img, 8, 8, 24, {{200, 200, 200}, {30, 30, 30}});
    const std::wstring path = folder.File(L"g.jpg");
    ASSERT_EQ(img.SaveFile(path.c_str(), 1), 0u);
    CISImageEx back;
    ASSERT_EQ(back.LoadFile(path.c_str(), 27, 0), 0u);
    EXPECT_EQ(back.m_fileType, 1);
    ASSERT_EQ(back.m_bpp, 24);
    const Rgb p = RgbAt(back, 0, 0);
    // The three channels must be exactly equal, since a grey file has one value per pixel. Only
    // the level itself may drift from 200 through the lossy coding.
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_NEAR(p[0], 200, 20);
}

TEST(ISImageFile, LoadWithAlphaKeepsAlphaAndWidensEverything)
{
    TempFolder folder;
    CISImageEx img;
    // 77 is the alpha given to the pixels. It is neither 0 nor 255, so a loader that merely fills
    // in clear or opaque cannot pass the check below.
    MakeImage(img, 4, 4, 32, {kRed, kBlue}, 77);
    const std::wstring rgba = folder.File(L"rgba.png");
    ASSERT_EQ(img.SaveFile(rgba.c_str(), 7), 0u);

    CISImageEx withAlpha;
    withAlpha.m_loadWithAlpha = true;
    ASSERT_EQ(withAlpha.LoadFile(rgba.c_str(), 27, 0), 0u);
    EXPECT_EQ(withAlpha.m_fileType, 7);
    ASSERT_EQ(withAlpha.m_bpp, 32);
    EXPECT_TRUE(withAlpha.m_hasAlpha);
    EXPECT_EQ(PixelAt(withAlpha, 1, 0)[3], 77);
    // Only the accessor that fits the depth returns pixels: at 32 bits GetRGBABits does and
    // GetRGBBits gives null. Callers have to pick by depth.
    EXPECT_NE(withAlpha.GetRGBABits(), nullptr);
    EXPECT_EQ(withAlpha.GetRGBBits(), nullptr);

    // Without the flag the same file ends 24-bit.
    CISImageEx plain;
    ASSERT_EQ(plain.LoadFile(rgba.c_str(), 27, 0), 0u);
    EXPECT_EQ(plain.m_bpp, 24);
    EXPECT_FALSE(plain.HasAlpha());
    EXPECT_EQ(RgbAt(plain, 1, 0), kBlue);

    // The flag left from an earlier load does not hide the colour pixels.
    withAlpha.m_loadWithAlpha = false;
    // The same object is used again on purpose, so it still holds 32-bit pixels and a set alpha
    // state that this load must replace. The file was saved as type 7 and is asked for as 6, which
    // shows that the exact PNG variant need not be named.
    ASSERT_EQ(withAlpha.LoadFile(rgba.c_str(), 6, 0), 0u);
    EXPECT_FALSE(withAlpha.HasAlpha());
    EXPECT_NE(withAlpha.GetRGBBits(), nullptr);
}

TEST(ISImageFile, GifTransparentColourLoadsTransparentUnderLoadWithAlpha)
{
    TempFolder folder;
    // 3 x 2 indices on a four-entry palette; entry 1 is the transparent colour.
    const BYTE indices[6] = {0, 1, 2, 1, 3, 0};
    // RGBQUAD starts with blue, so {0, 0, 255, 0} is red. The entries are red, green, blue and
    // white.
    const RGBQUAD palette[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
    const std::wstring path = folder.File(L"keyed.gif");
    HISDEST dest = _is6_OpenFileDestW(path.c_str(), FALSE);
    ASSERT_NE(dest, nullptr);
    _is6_WriteGIF(dest, indices, 3, 2, 3, 0, 1, 2, palette);
    _is6_CloseDest(dest);

    CISImageEx keyed;
    keyed.m_loadWithAlpha = true;
    ASSERT_EQ(keyed.LoadFile(path.c_str(), 27, 0), 0u);
    ASSERT_EQ(keyed.m_bpp, 32);
    // Walks the pixels row by row: i = 3 is column 0 of row 1, whose index is 1, so its alpha must
    // be 0. The colour is compared only where the pixel is opaque.
    for (int i = 0; i < 6; ++i) {
        const BYTE* p = PixelAt(keyed, i % 3, i / 3);
        EXPECT_EQ(p[3], indices[i] == 1 ? 0 : 255) << i;
        if (indices[i] != 1) {
            EXPECT_EQ(RgbAt(keyed, i % 3, i / 3),
                      (Rgb{palette[indices[i]].rgbRed, palette[indices[i]].rgbGreen, palette[indices[i]].rgbBlue}))
                << i;
        }
    }

    // Without the flag the transparent colour shows as its palette colour.
    CISImageEx plain;
    ASSERT_EQ(plain.LoadFile(path.c_str(), 27, 0), 0u);
    EXPECT_EQ(plain.m_bpp, 24);
    EXPECT_EQ(RgbAt(plain, 1, 0), kGreen);
}

// An animation's first frame smaller than its screen and placed inside it:
// the picture is the screen as the animation shows it, clear around the frame
// (whatever the background entry) and where the frame is transparent.
TEST(ISImageFile, GifLoadsWithAlphaAsItsFirstFrameComposedOnTheScreen)
{
    TempFolder folder;
    const BYTE indices[4] = {0, 1, 2, 3};
    const RGBQUAD palette[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
    // -1 writes a file without a transparent colour, and 2 makes the third entry transparent. The
    // second round writes over the same file.
    for (const int transparent : {-1, 2}) {
        SCOPED_TRACE(transparent);
        const std::wstring path = folder.File(L"screen.gif");
        HISDEST dest = _is6_OpenFileDestW(path.c_str(), FALSE);
        ASSERT_NE(dest, nullptr);
        _is6_WriteGIF(dest, indices, 2, 2, 2, 0, transparent, 2, palette);
        _is6_CloseDest(dest);
        std::vector<BYTE> gif = ReadWholeFile(path);
        // A 5 x 4 screen with entry 1 as its background, the frame at 2, 1.
        gif[6] = 5;
        // Screen width and height are two-byte numbers with the low byte first. The file was
        // written as 2 x 2, so the high bytes are already 0 and changing the low ones is enough.
        gif[8] = 4;
        gif[11] = 1;
        // The frame's descriptor follows the 13-byte header and screen block and a palette of 4 *
        // 3 = 12 bytes. A transparent colour puts an 8-byte control block in between, so the
        // descriptor starts at 25 or at 33. The check for its 0x2C marker stops the test before
        // wrong bytes are patched if the writer's layout ever changes.
        const size_t frame = 13 + 12 + (transparent >= 0 ? 8 : 0);
        ASSERT_EQ(0x2C, gif[frame]);
        gif[frame + 1] = 2;
        gif[frame + 3] = 1;
        WriteWholeFile(path, gif);

        CISImageEx still;
        still.m_loadWithAlpha = true;
        ASSERT_EQ(still.LoadFile(path.c_str(), 27, 0), 0u);
        ASSERT_EQ(still.GetSize(), CSize(5, 4));
        ASSERT_EQ(still.m_bpp, 32);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                // The 2 x 2 frame placed at 2, 1 covers columns 2 and 3 of rows 1 and 2. Pixel 3,
                // 2 maps to index (2 - 1) * 2 + (3 - 2) = 3, which is white.
                const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
                const int index = inside ? indices[(y - 1) * 2 + (x - 2)] : -1;
                // Testing the index alone would not do: outside the frame it is -1, which differs
                // from a transparent entry of 2 and would count as shown.
                const bool shown = inside && index != transparent;
                EXPECT_EQ(PixelAt(still, x, y)[3], shown ? 255 : 0) << x << "," << y;
                if (shown) {
                    EXPECT_EQ(RgbAt(still, x, y),
                              (Rgb{palette[index].rgbRed, palette[index].rgbGreen, palette[index].rgbBlue}))
                        << x << "," << y;
                }
            }
        }
    }
}

// The source picture has no alpha, yet with the flag set the load still gives 32 bits and
// m_hasAlpha. The flag decides the depth here, not whether the file holds transparency.
TEST(ISImageFile, PalettePngLoadsAs24OrWith32BitAlpha)
{
    TempFolder folder;
    CISImageEx img;
    MakeImage(img, 6, 3, 24, {kRed, kGreen});
    const std::wstring path = folder.File(L"pal.png");
    ASSERT_EQ(img.SaveFile(path.c_str(), 9), 0u);

    CISImageEx plain;
    ASSERT_EQ(plain.LoadFile(path.c_str(), 27, 0), 0u);
    EXPECT_EQ(plain.m_fileType, 9);
    EXPECT_EQ(plain.m_bpp, 24);
    EXPECT_FALSE(plain.m_hasAlpha);

    CISImageEx alpha;
    alpha.m_loadWithAlpha = true;
    ASSERT_EQ(alpha.LoadFile(path.c_str(), 27, 0), 0u);
    EXPECT_EQ(alpha.m_bpp, 32);
    EXPECT_TRUE(alpha.m_hasAlpha);
    EXPECT_EQ(RgbAt(alpha, 1, 0), kGreen);
}

TEST(ISImageFile, PngSaveBecomesRgbaUnderLoadWithAlpha)
{
    TempFolder folder;
    CISImageEx img;
    MakeImage(img, 3, 3, 24, {kRed});
    img.m_loadWithAlpha = true;
    const std::wstring path = folder.File(L"x.png");
    ASSERT_EQ(img.SaveFile(path.c_str(), 6), 0u);
    const std::vector<BYTE> bytes = ReadWholeFile(path);
    // In a PNG the 8-byte signature, the chunk's length and name (8 bytes) and the width and
    // height (8 bytes) come first, which puts the bit depth at 24 and the colour type at 25.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8); // bit depth
    EXPECT_EQ(bytes[25], 6); // colour type RGBA
    EXPECT_EQ(img.m_bpp, 24);
}

TEST(ISImageFile, ThirtyTwoBitSavedAsBmpIs24BitAndTheImageStays)
{
    TempFolder folder;
    CISImageEx img;
    // Alpha 0 makes the picture fully clear. Blending it over a background would wipe out the red,
    // so finding red again proves that the alpha was simply dropped.
    MakeImage(img, 5, 2, 32, {kRed}, 0);
    const std::wstring path = folder.File(L"x.bmp");
    ASSERT_EQ(img.SaveFile(path.c_str(), 2), 0u);
    EXPECT_EQ(img.m_bpp, 32);
    const std::vector<BYTE> bytes = ReadWholeFile(path);
    ASSERT_GT(bytes.size(), 54u);
    // The bit count is a two-byte field 14 bytes into the info header, which itself starts after
    // the 14-byte file header. Pixel data can start at 54 at the earliest, hence the size check.
    EXPECT_EQ(bytes[28] | (bytes[29] << 8), 24);
    CISImageEx back;
    ASSERT_EQ(back.LoadFile(path.c_str(), 2, 0), 0u);
    EXPECT_EQ(RgbAt(back, 4, 1), kRed); // not composited over anything
}

TEST(ISImageFile, BmpResolutionInPixelsPerMetre)
{
    TempFolder folder;
    CISImageEx img;
    MakeImage(img, 2, 2, 24, {kRed});
    img.m_resX = 28.35;
    img.m_resY = 28.35;
    img.m_resUnit = 3; // per centimetre: 2835 per metre
    const std::wstring first = folder.File(L"first.bmp");
    ASSERT_EQ(img.SaveFile(first.c_str(), 2), 0u);
    // Offset 38 holds the horizontal pixels per metre: 28.35 per centimetre * 100 = 2835.
    EXPECT_EQ(Le32(ReadWholeFile(first), 38), 2835u);

    CISImageEx back;
    ASSERT_EQ(back.LoadFile(first.c_str(), 27, 0), 0u);
    // Loading keeps two resolutions: the m_srcRes fields hold the exact value from the file, while
    // m_resX holds it as a whole number, 28 instead of 28.35. Saving uses the second one, so the
    // next file gets 28 * 100 = 2800 and a load followed by a save does not keep 2835.
    EXPECT_NEAR(back.m_srcResX, 28.35, 1e-9);
    EXPECT_NEAR(back.m_srcResY, 28.35, 1e-9);
    EXPECT_EQ(back.m_srcResUnit, 3);
    EXPECT_EQ(back.m_resX, 28.0);
    EXPECT_EQ(back.m_resUnit, 3);

    const std::wstring second = folder.File(L"second.bmp");
    ASSERT_EQ(back.SaveFile(second.c_str(), 2), 0u);
    EXPECT_EQ(Le32(ReadWholeFile(second), 38), 2800u);
}

TEST(ISImageFile, JpegDensityBecomesReadResolution)
{
    TempFolder folder;
    CISImageEx img;
    MakeImage(img, 4, 4, 24, {kRed});
    // The value comes back with unit 2, which is per inch. JPEG stores densities as whole numbers,
    // so 150 can be compared exactly.
    img.SetDPI(150);
    const std::wstring path = folder.File(L"d.jpg");
    ASSERT_EQ(img.SaveFile(path.c_str(), 0), 0u);
    CISImageEx back;
    ASSERT_EQ(back.LoadFile(path.c_str(), 0, 0), 0u);
    EXPECT_EQ(back.m_srcResX, 150);
    EXPECT_EQ(back.m_srcResUnit, 2);
    EXPECT_EQ(back.m_resUnit, 2);
}

// Writes a JPEG of w x h through the library directly.
void WriteJpegFile(const std::wstring& path, int w, int h)
{
    // The cast comes first so that the whole product is computed as size_t. Every sample is 128,
    // because the callers look only at the size.
    std::vector<BYTE> pixels(static_cast<size_t>(w) * h * 3, 128);
    HISDEST dest = _is6_OpenFileDestW(path.c_str(), FALSE);
    const ISDensity d = {72, 72, 1};
    _is6_WriteJPG(dest, pixels.data(), w, h, w * 3, 24, 50, &d, FALSE);
    _is6_CloseDest(dest);
}

TEST(ISImageFile, ReducedSizeJpegDecoding)
{
    TempFolder folder;
    const std::wstring path = folder.File(L"big.jpg");
    WriteJpegFile(path, 800, 600);
    // The rows fit a rule that picks the smallest of 1/8, 1/4 and 1/2 whose width is still larger
    // than the target. For a target width of 120, 1/8 gives 100, which is too small, and 1/4 gives
    // 200. A width of 400 is exactly half of 800, so the picture stays at full size.
    const struct
    {
        int tw, th;
        CSize expected;
    } cases[] = {
        {90, 60, CSize(100, 75)}, // 1/8
        {120, 60, CSize(200, 150)}, // 1/4
        {300, 200, CSize(400, 300)}, // 1/2
        {400, 200, CSize(800, 600)}, // not below half the width
        {0, 10, CSize(800, 600)}, // no target
    };
    for (const auto& c : cases) {
        CISImageEx img;
        // Has to come before LoadFile, because the reduction happens while the file is being
        // decoded.
        img.SetDecodeTargetSize(c.tw, c.th);
        ASSERT_EQ(img.LoadFile(path.c_str(), 27, 0), 0u);
        EXPECT_EQ(img.GetSize(), c.expected) << c.tw << "x" << c.th;
    }
    // The decoding factor is back at full size afterwards.
    CISImageEx full;
    ASSERT_EQ(full.LoadFile(path.c_str(), 0, 0), 0u);
    EXPECT_EQ(full.GetSize(), CSize(800, 600));
}

// Writes a picture in which every sample is 90, with separate densities per inch for the two
// directions. The even colour matters to the test below: stretching the rows cannot change it, so
// pixels can be compared exactly.
void WriteTiffFile(const std::wstring& path, int w, int h, double dpiX, double dpiY)
{
    std::vector<BYTE> pixels(static_cast<size_t>(w) * h * 3, 90);
    HISDEST dest = _is6_OpenFileDestW(path.c_str(), FALSE);
    const ISDensity d = {dpiX, dpiY, 2};
    _is6_WriteTIFF(dest, pixels.data(), w, h, 24, w * 3, nullptr, 1, &d, 0);
    _is6_CloseDest(dest);
}

TEST(ISImageFile, TiffAspectCorrection)
{
    TempFolder folder;
    // The width stays at 10 and the height becomes 100 * x / y: 300 by 150 gives 200, and 320 by
    // 20 gives 1600. At 300 by 280 the result would be about 107, but so small a difference is
    // left alone. 340 by 20 is 17:1 and therefore over the limit.
    const struct
    {
        double x, y;
        int height;
    } cases[] = {{300, 150, 200},
                 {300, 280, 100},
                 {300, 300, 100},
                 // up to 16:1 is corrected; a larger ratio is a damaged field
                 {320, 20, 1600},
                 {340, 20, 100},
                 {65000, 1, 100},
                 {60000, 1, 100},
                 {1, 65000, 100}};
    for (const auto& c : cases) {
        const std::wstring path = folder.File(L"aspect.tif");
        WriteTiffFile(path, 10, 100, c.x, c.y);
        CISImageEx img;
        ASSERT_EQ(img.LoadFile(path.c_str(), 27, 0), 0u);
        EXPECT_EQ(img.GetSize(), CSize(10, c.height)) << c.x << "x" << c.y;
        EXPECT_EQ(img.m_fileType, 10);
        // Reads the last row, so a stretched picture must be filled right down to its new height.
        EXPECT_EQ(RgbAt(img, 5, c.height - 1), (Rgb{90, 90, 90}));
    }
}

TEST(ISImageFile, LoadErrors)
{
    TempFolder folder;
    const std::wstring missing = folder.File(L"missing.png");
    const std::wstring garbage = folder.File(L"garbage.png");
    const std::wstring noExtension = folder.File(L"garbage");
    WriteWholeFile(garbage, std::vector<BYTE>(300, 0x5A));
    WriteWholeFile(noExtension, std::vector<BYTE>(300, 0x5A));
    const std::wstring truncated = folder.File(L"cut.png");
    {
        CISImageEx img;
        MakeImage(img, 20, 20, 24, {kRed, kBlue});
        img.SaveFile(truncated.c_str(), 6);
        std::vector<BYTE> bytes = ReadWholeFile(truncated);
        // Half the file still starts with the PNG signature, so the type is found and the error
        // comes from the decoder and not from detection.
        bytes.resize(bytes.size() / 2);
        WriteWholeFile(truncated, bytes);
    }
    // With type 27 a missing file gives the bad parameter code, as no type can be found for it,
    // while an explicit type gets as far as opening the file and gives the open error. An empty
    // path gives the open error even with 27. Content that does not fit an explicit type gives
    // that format's own error.
    const struct
    {
        std::wstring path;
        int type;
        UINT32 code;
    } cases[] = {
        {L"", 27, IS_ERR_FILEOPEN},         {missing, 27, IS_ERR_BADPARAM}, {missing, 6, IS_ERR_FILEOPEN},
        {noExtension, 27, IS_ERR_BADPARAM}, {garbage, 6, IS_ERR_BADPNG},    {garbage, 0, IS_ERR_BADJPG},
        {truncated, 27, IS_ERR_BADPNG},
    };
    for (const auto& c : cases) {
        CISImageEx img;
        // The object starts out with pixels, so the checks below show that a failed load also
        // removes the earlier picture instead of leaving it in place.
        MakeImage(img, 2, 2, 24, {kRed});
        EXPECT_EQ(img.LoadFile(c.path.c_str(), c.type, 0), c.code) << c.type;
        EXPECT_FALSE(img.HasPixels());
        EXPECT_EQ(img.m_bpp, 0);
    }
    // The path is kept even when the read failed.
    CISImageEx img;
    img.LoadFile(garbage.c_str(), 6, 0);
    EXPECT_EQ(img.m_fileName, CString(garbage.c_str()));
}

// A Photo CD is found by its content whatever its name, read at 768 x 512
// turned as its rotation says, and a damaged one gives the read error.
TEST(ISImageFile, PhotoCdLoadsItsBasePicture)
{
    TempFolder folder;
    const imagetest::PhotoCdSample green = {120, 100, 80};
    const std::wstring upright = folder.File(L"upright.pcd");
    const std::wstring portrait = folder.File(L"portrait.dat");
    const std::wstring cut = folder.File(L"cut.pcd");
    WriteWholeFile(upright, imagetest::PhotoCdFile(green));
    // The second argument turns the picture on its side, hence the swapped size expected below.
    // The .dat name gives no hint of the type, so detection has to rely on the content.
    WriteWholeFile(portrait, imagetest::PhotoCdFile(green, 1));
    std::vector<BYTE> damaged = imagetest::PhotoCdFile(green);
    damaged.resize(damaged.size() - 2048);
    WriteWholeFile(cut, damaged);
    const struct
    {
        std::wstring path;
        CSize size;
    } cases[] = {{upright, CSize(768, 512)}, {portrait, CSize(512, 768)}};
    for (const auto& c : cases) {
        EXPECT_EQ(GuessImageFileType(c.path.c_str()), CISImageEx::typePCD);
        CISImageEx img;
        ASSERT_EQ(img.LoadFile(c.path.c_str(), 27, 0), 0u);
        EXPECT_EQ(img.m_fileType, CISImageEx::typePCD);
        EXPECT_EQ(img.m_bpp, 24);
        ASSERT_EQ(img.GetSize(), c.size);
        EXPECT_EQ(RgbAt(img, 0, 0), (Rgb{44, 177, 29}));
        // Together with the first pixel this checks opposite corners, 0, 0 and 767, 511 for the
        // upright picture, so a decode that stops early is noticed.
        EXPECT_EQ(RgbAt(img, c.size.cx - 1, c.size.cy - 1), (Rgb{44, 177, 29}));
    }
    CISImageEx img;
    EXPECT_EQ(img.LoadFile(cut.c_str(), 27, 0), UINT32(IS_ERR_FILEREAD));
    EXPECT_FALSE(img.HasPixels());
    EXPECT_EQ(CISImageEx::GetErrorText(IS_ERR_FILEREAD), CString(L"error on file read"));
}

TEST(ISImageFile, SaveErrorsLeaveExistingFilesAlone)
{
    TempFolder folder;
    CISImageEx empty;
    // A picture without pixels is refused before a file is created, so no empty file is left
    // behind.
    EXPECT_EQ(empty.SaveFile(folder.File(L"e.png").c_str(), 6), IS_ERR_BADPARAM);
    EXPECT_FALSE(PathExists(folder.File(L"e.png")));

    CISImageEx img;
    MakeImage(img, 2, 2, 24, {kRed});
    const std::vector<BYTE> old = {'k', 'e', 'e', 'p'};
    // SaveFile must refuse these codes before it opens the path, because opening for writing would
    // already have emptied the old file. Comparing the bytes afterwards proves that order.
    for (int type : {27, 8, 12, 25}) {
        const std::wstring path = folder.File(L"old.xyz");
        WriteWholeFile(path, old);
        EXPECT_EQ(img.SaveFile(path.c_str(), type), IS_ERR_BADPARAM) << type;
        EXPECT_EQ(ReadWholeFile(path), old) << type;
    }
    // The parent folder does not exist. Any error code will do here, as long as the failure is
    // reported.
    EXPECT_NE(img.SaveFile(folder.File(L"no\\such\\folder.png").c_str(), 6), 0u);
}

// Only the text after the last dot of the file name counts, in either case. "a.png." ends in an
// empty extension and the dot in "c:\d.png\e" belongs to a folder, so both give 27. An extension
// shared by several codes gives one of them: .bmp is 2, although 3 and 24 are also saved under
// that name above.
TEST(ISImageFile, TypeFromExtension)
{
    const struct
    {
        const wchar_t* path;
        int type;
    } cases[] = {
        {L"a.bmp", 2},  {L"A.BMP", 2},  {L"a.wbmp", 21}, {L"a.wbm", 21},        {L"a.tga", 14},
        {L"a.jpeg", 0}, {L"a.JPG", 0},  {L"a.tif", 10},  {L"a.tiff", 10},       {L"a.pcx", 4},
        {L"a.gif", 26}, {L"a.png", 6},  {L"a.wmf", 17},  {L"a.emf", 18},        {L"a.psd", 19},
        {L"a.xyz", 27}, {L"noext", 27}, {L"a.png.", 27}, {L"c:\\d.png\\e", 27}, {L"", 27},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CISImageEx::GetFileTypeFromExtension(c.path), c.type) << CStringA(c.path).GetString();
}

// A code without a text of its own falls back to "Error #n!", as 8 and 33 do among codes that have
// one. The number must be printed unsigned: 4000000000 does not fit a signed 32-bit integer and
// would come out as -294967296.
TEST(ISImageFile, ErrorTexts)
{
    const struct
    {
        UINT32 code;
        const wchar_t* text;
    } cases[] = {
        {0, L"no err"},
        {5, L"bad user param"},
        {7, L"some RLE variations are not supported"},
        {8, L"Error #8!"},
        {16, L"internal PNG lib behavior - contact smaller animals s.w."},
        {29, L"a call to BitBlt failed."},
        {33, L"Error #33!"},
        {35, L"a call to the fn CreateDIBitmap failed"},
        {4000000000u, L"Error #4000000000!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CISImageEx::GetErrorText(c.code), CString(c.text)) << c.code;
}

} // namespace
