/*
 * Checks the storage, depth conversions and resizing of CISImageEx on tiny images, comparing exact
 * bytes, error codes and attributes. MakeOneBit and MakeEightBit supply indexed sources with known
 * palettes, and the table-driven tests take them as function pointers; MakeImage supplies the 24-
 * and 32-bit sources. Image pixels are stored red first while RGBQUAD entries list blue first, so
 * expected bytes look reversed next to the palettes they come from. Failure cases also check what
 * is left behind: a failed Create or TakeOver empties the target, while a refused Resize or
 * SetChannelFrom leaves it as it was.
 */
#include <gtest/gtest.h>

#include "imaging/CISImageEx.h"
#include "tests/imaging/ISImageTestSupport.h"

namespace {

const Rgb kRed = {255, 0, 0};
const Rgb kGreen = {0, 255, 0};
const Rgb kWhite = {255, 255, 255};
const Rgb kBlack = {0, 0, 0};

// A 10 x 3 one-bit image: columns 0..4 hold value 1, the rest 0; palette
// entry 0 = blue, entry 1 = yellow.
void MakeOneBit(CISImageEx& img)
{
    img.Create(10, 3, 1);
    for (int y = 0; y < 3; ++y) {
        BYTE* row = img.GetBits() + y * img.BytesPerRow();
        // The highest bit is the leftmost pixel: 0xF8 is 11111000, so columns 0 to 4 are set. Ten
        // pixels need two bytes per row, and the second holds columns 8 and 9.
        row[0] = 0xF8;
        row[1] = 0x00;
    }
    // RGBQUAD lists blue, green, red, reserved, so {255, 0, 0, 0} is blue and {0, 255, 255, 0} is
    // yellow.
    img.m_palette[0] = RGBQUAD{255, 0, 0, 0};
    img.m_palette[1] = RGBQUAD{0, 255, 255, 0};
    img.m_paletteCount = 2;
}

// A 4 x 2 eight-bit image with index (x + y) and a palette of four colours.
void MakeEightBit(CISImageEx& img)
{
    img.Create(4, 2, 8);
    // The offset y * 4 relies on eight-bit rows having no padding, so a row of four pixels is
    // exactly four bytes.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            img.GetBits()[y * 4 + x] = static_cast<BYTE>(x + y);
    img.m_palette[0] = RGBQUAD{0, 0, 0, 0};
    img.m_palette[1] = RGBQUAD{0, 0, 255, 0}; // red
    img.m_palette[2] = RGBQUAD{0, 255, 0, 0}; // green
    img.m_palette[3] = RGBQUAD{255, 255, 255, 0}; // white
    img.m_palette[4] = RGBQUAD{255, 0, 0, 0}; // blue
    // The largest index is 3 + 1 = 4, so five entries are in use. Create alone leaves the count of
    // an eight-bit image at 256.
    img.m_paletteCount = 5;
}

TEST(ISImageStorage, CreateSizesAndPaletteCounts)
{
    const struct
    {
        int bpp;
        // Rows are rounded up to whole bytes and no further: ten one-bit pixels take 2 bytes, and
        // ten 24-bit pixels take 30, where a Windows DIB row would be padded to 32.
        int rowBytes;
        UINT32 paletteCount;
    } cases[] = {{1, 2, 2}, {8, 10, 256}, {24, 30, 0}, {32, 40, 0}};
    for (const auto& c : cases) {
        CISImageEx img;
        ASSERT_EQ(img.Create(10, 4, c.bpp), 0u);
        EXPECT_TRUE(img.HasPixels());
        EXPECT_EQ(img.BytesPerRow(), c.rowBytes);
        EXPECT_EQ(img.m_paletteCount, c.paletteCount);
        EXPECT_FALSE(img.m_isGlobal);
    }
    // A depth the class does not store gives 0 rather than the 20 bytes that plain arithmetic
    // would.
    EXPECT_EQ(CISImageEx::BytesPerRow(10, 16), 0);
}

TEST(ISImageStorage, ImpossibleSizesFailWithOutOfMemory)
{
    const struct
    {
        // Negative sides get the same memory error as a size that cannot be allocated. The third
        // case asks for just under 2^64 bytes, which also overflows a signed 64-bit product.
        int w, h, bpp;
    } cases[] = {{-1, 5, 24}, {5, -1, 8}, {0x7FFFFFFF, 0x7FFFFFFF, 32}};
    for (const auto& c : cases) {
        CISImageEx img;
        // Starting from a filled image shows that a failed Create drops the old pixels and resets
        // the depth to 0.
        MakeImage(img, 2, 2, 24, {kRed});
        EXPECT_EQ(img.Create(c.w, c.h, c.bpp), IS_ERR_MEM);
        EXPECT_FALSE(img.HasPixels());
        EXPECT_EQ(img.m_bpp, 0);
    }
}

TEST(ISImageStorage, TakeOverMovesTheBuffer)
{
    CISImageEx a, b;
    MakeImage(a, 3, 2, 24, {kRed});
    a.m_fileType = 14;
    a.m_srcResX = 72;
    BYTE* bits = a.GetBits();
    EXPECT_EQ(b.TakeOver(a), 0u);
    // The same address in b proves that the buffer changed hands instead of being copied; a is
    // left without pixels, so the two do not share it.
    EXPECT_EQ(b.GetBits(), bits);
    EXPECT_EQ(b.m_fileType, 14);
    EXPECT_EQ(b.m_srcResX, 72);
    EXPECT_FALSE(a.HasPixels());

    CISImageEx empty;
    // Taking over an empty image is an error, and it still costs the target the picture it held.
    EXPECT_EQ(b.TakeOver(empty), IS_ERR_BADPARAM);
    EXPECT_FALSE(b.HasPixels());
}

TEST(ISImageStorage, CopyFromCopiesPixelsPaletteAndAttributes)
{
    CISImageEx src;
    MakeEightBit(src);
    src.m_fileName = L"c:\\x.bmp";
    src.m_tiffPage = 3;
    CISImageEx copy;
    ASSERT_EQ(copy.CopyFrom(src), 0u);
    // A different address with the same 4 x 2 = 8 bytes means a deep copy: changing one image
    // leaves the other alone.
    EXPECT_NE(copy.GetBits(), src.GetBits());
    EXPECT_EQ(0, memcmp(copy.GetBits(), src.GetBits(), 8));
    EXPECT_EQ(copy.m_paletteCount, 5u);
    EXPECT_EQ(copy.m_palette[4].rgbBlue, 255);
    EXPECT_EQ(copy.m_fileName, CString(L"c:\\x.bmp"));
    EXPECT_EQ(copy.m_tiffPage, 3);
}

TEST(ISImageStorage, AccessorsByDepth)
{
    CISImageEx img;
    EXPECT_FALSE(img.HasAlpha());
    MakeImage(img, 2, 2, 24, {kRed});
    EXPECT_EQ(img.GetRGBBits(), img.GetBits());
    EXPECT_EQ(img.GetRGBABits(), nullptr);
    EXPECT_FALSE(img.HasAlpha());
    // The flag alone, with the depth still 24, turns HasAlpha on and makes GetRGBBits answer null.
    img.m_hasAlpha = true;
    EXPECT_EQ(img.GetRGBBits(), nullptr);
    EXPECT_TRUE(img.HasAlpha());
    MakeImage(img, 2, 2, 32, {kRed});
    EXPECT_EQ(img.GetRGBABits(), img.GetBits());
    img.SetDPI(96);
    EXPECT_EQ(img.m_resX, 96);
    EXPECT_EQ(img.m_resY, 96);
    EXPECT_EQ(img.m_resUnit, 2);
}

TEST(ISImageConvert, ConvertTo24KeepsA24BitImageAndDropsAlphaWithoutCompositing)
{
    CISImageEx img;
    MakeImage(img, 3, 3, 24, {kRed});
    BYTE* bits = img.GetBits();
    EXPECT_EQ(img.ConvertTo24(), 0u);
    // An image that is already 24-bit keeps its buffer, so the pointer taken before the call still
    // matches.
    EXPECT_EQ(img.GetBits(), bits);

    // Alpha 0 would wipe out the red if the conversion blended, so red surviving below shows that
    // the fourth byte is simply dropped.
    MakeImage(img, 3, 3, 32, {kRed}, 0);
    img.m_fileType = 7;
    EXPECT_EQ(img.ConvertTo24(), 0u);
    EXPECT_EQ(img.m_bpp, 24);
    EXPECT_EQ(img.m_paletteCount, 0u);
    EXPECT_EQ(RgbAt(img, 2, 2), kRed);
    EXPECT_EQ(img.m_fileType, 7);
}

TEST(ISImageConvert, DepthConversionsAtChosenPixels)
{
    struct Case
    {
        const char* name;
        void (*make)(CISImageEx&);
        // The lambdas in the table capture nothing, which is what lets them convert to a plain
        // function pointer.
        UINT32 (*convert)(CISImageEx&);
        int bpp;
        int x, y;
        std::vector<BYTE> bytes; // the pixel's bytes after conversion
    };
    // Column 4 of the one-bit source is yellow and column 5 blue. In the eight-bit source (3, 1)
    // has index 4, blue, and (1, 0) has index 1, red; conversion to 32 bits adds alpha 255. The
    // grey levels agree with the weights 0.299, 0.587 and 0.114 with the fraction dropped: green
    // is 149.7, giving 149, and yellow is 225.9, giving 225.
    const Case cases[] = {
        {"1 to 24", MakeOneBit, [](CISImageEx& i) { return i.ConvertTo24(); }, 24, 4, 1, {255, 255, 0}},
        {"1 to 24, zero", MakeOneBit, [](CISImageEx& i) { return i.ConvertTo24(); }, 24, 5, 1, {0, 0, 255}},
        {"1 to 8", MakeOneBit, [](CISImageEx& i) { return i.ConvertTo8(nullptr, 0); }, 8, 4, 2, {1}},
        {"1 to 32", MakeOneBit, [](CISImageEx& i) { return i.ConvertTo32(); }, 32, 9, 0, {0, 0, 255, 255}},
        {"8 to 24", MakeEightBit, [](CISImageEx& i) { return i.ConvertTo24(); }, 24, 3, 1, {0, 0, 255}},
        {"8 to 32", MakeEightBit, [](CISImageEx& i) { return i.ConvertTo32(); }, 32, 1, 0, {255, 0, 0, 255}},
        {"8 to grey", MakeEightBit, [](CISImageEx& i) { return i.ConvertToGray(); }, 8, 2, 0, {149}},
        {"8 to grey, white", MakeEightBit, [](CISImageEx& i) { return i.ConvertToGray(); }, 8, 3, 0, {255}},
        {"1 to grey", MakeOneBit, [](CISImageEx& i) { return i.ConvertToGray(); }, 8, 0, 0, {225}},
        {"8 to 1", MakeEightBit, [](CISImageEx& i) { return i.ConvertTo1Bit(128, 0); }, 1, 0, 0, {0x30}},
        {"8 to 1, near white", MakeEightBit, [](CISImageEx& i) { return i.ConvertTo1Bit(10, 100); }, 1, 0, 0, {0x10}},
    };
    for (const Case& c : cases) {
        CISImageEx img;
        c.make(img);
        // ASSERT rather than EXPECT, because after a failed conversion or a wrong depth the pixel
        // read below could lie outside the buffer.
        ASSERT_EQ(c.convert(img), 0u) << c.name;
        ASSERT_EQ(img.m_bpp, c.bpp) << c.name;
        // A one-bit pixel has no byte of its own, so the row's first byte is compared and x plays
        // no part. The source row is black, red, green, white: threshold 128 sets green (149) and
        // white, 00110000 = 0x30. With (10, 100) only white is set, 0x10, although red (76) and
        // green are above 10.
        const BYTE* p = c.bpp == 1 ? img.GetBits() + c.y * img.BytesPerRow() : PixelAt(img, c.x, c.y);
        EXPECT_EQ(std::vector<BYTE>(p, p + c.bytes.size()), c.bytes) << c.name;
    }
}

TEST(ISImageConvert, OneBitResultsCarryTheBlackWhitePalette)
{
    CISImageEx img;
    MakeImage(img, 12, 2, 24, {kWhite, kBlack});
    ASSERT_EQ(img.ConvertTo1Bit(128, 0), 0u);
    EXPECT_EQ(img.m_bpp, 1);
    EXPECT_EQ(img.m_paletteCount, 2u);
    // The OR checks two bytes at once. The reserved byte is part of the expected palette: 0 for
    // black, but 255 for white.
    EXPECT_EQ(img.m_palette[0].rgbRed | img.m_palette[0].rgbReserved, 0);
    EXPECT_EQ((std::vector<int>{img.m_palette[1].rgbBlue, img.m_palette[1].rgbGreen, img.m_palette[1].rgbRed,
                                img.m_palette[1].rgbReserved}),
              (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(img.GetBits()[0], 0xAA); // white, black, white ...
    // Twelve pixels take two bytes, so byte 2 is the first of the second row, where the colour
    // pattern has moved on by one: 01010101 = 0x55.
    EXPECT_EQ(img.GetBits()[2], 0x55); // second row starts black
}

TEST(ISImageConvert, GreyOfAColourPaletteEntry)
{
    CISImageEx img;
    img.Create(6, 1, 8);
    memset(img.m_palette, 0, sizeof img.m_palette);
    img.m_palette[5] = RGBQUAD{0, 0, 255, 0};
    img.m_paletteCount = 6;
    // All six pixels get index 5, the one coloured entry; the next line then replaces the first.
    memset(img.GetBits(), 5, 6);
    img.GetBits()[0] = 200; // beyond the palette count: level 0
    CISImageEx grey;
    ASSERT_EQ(img.CopyAsGray(grey), 0u);
    // Red alone gives 0.299 x 255 = 76.2, stored as 76.
    EXPECT_EQ(grey.GetBits()[1], 76);
    EXPECT_EQ(grey.GetBits()[0], 0);
    EXPECT_EQ(grey.m_paletteCount, 256u);
    // The result's palette is a grey ramp, so a pixel's index is also its level.
    EXPECT_EQ(grey.m_palette[76].rgbRed, 76);
}

TEST(ISImageConvert, GreyOfAGreyImageKeepsEveryLevel)
{
    CISImageEx img;
    img.Create(256, 1, 8);
    img.SetGrayPalette();
    for (int i = 0; i < 256; ++i)
        img.GetBits()[i] = static_cast<BYTE>(i);
    // With one pixel per level, a conversion whose weights or rounding lost even one step would
    // show at the level concerned.
    ASSERT_EQ(img.ConvertToGray(), 0u);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(img.GetBits()[i], i);
}

TEST(ISImageConvert, EightBitWithAGivenPalette)
{
    CISImageEx img;
    MakeImage(img, 4, 4, 24, {kRed, kGreen});
    const RGBQUAD one[1] = {{0, 0, 255, 0}};
    CISImageEx out;
    ASSERT_EQ(img.CopyAs8(out, one, 1), 0u);
    EXPECT_EQ(out.m_bpp, 8);
    // One colour was given, yet the result's palette counts two entries; the given colour stays
    // first.
    EXPECT_EQ(out.m_paletteCount, 2u);
    EXPECT_EQ(out.m_palette[0].rgbRed, 255);

    const RGBQUAD two[2] = {{0, 0, 255, 0}, {0, 255, 0, 0}};
    ASSERT_EQ(img.CopyAs8(out, two, 2), 0u);
    // The source begins red, green, so the indices follow the order of the palette passed in.
    EXPECT_EQ(out.GetBits()[0], 0);
    EXPECT_EQ(out.GetBits()[1], 1);

    CISImageEx quantised;
    ASSERT_EQ(img.CopyAs8(quantised, nullptr, 0), 0u);
    EXPECT_EQ(quantised.m_paletteCount, 256u);
    // A palette made by the conversion has no promised order, so the pixel is looked up through it
    // instead of being compared by index.
    const RGBQUAD& e = quantised.m_palette[quantised.GetBits()[1]];
    EXPECT_EQ((Rgb{e.rgbRed, e.rgbGreen, e.rgbBlue}), kGreen);
}

TEST(ISImageConvert, MaskMarksLightPixels)
{
    CISImageEx img;
    MakeImage(img, 3, 1, 24, {kWhite, kBlack, {200, 200, 200}});
    CISImageEx mask;
    ASSERT_EQ(img.CopyAsMask(mask, 128), 0u);
    EXPECT_EQ(mask.m_bpp, 8);
    EXPECT_EQ(mask.m_paletteCount, 2u);
    // Mask values are 0 and 1, not 0 and 255, which fits the palette count of two. Grey 200 passes
    // the threshold of 128.
    EXPECT_EQ((std::vector<BYTE>(mask.GetBits(), mask.GetBits() + 3)), (std::vector<BYTE>{1, 0, 1}));

    CISImageEx indexed;
    MakeEightBit(indexed);
    ASSERT_EQ(indexed.CopyAsMask(mask, 128), 0u);
    // Only white is marked. Green has grey level 149, above 128, and ConvertTo1Bit sets it at the
    // same threshold, so the mask judges lightness in another way.
    EXPECT_EQ((std::vector<BYTE>(mask.GetBits(), mask.GetBits() + 4)), (std::vector<BYTE>{0, 0, 0, 1}));

    CISImageEx empty;
    EXPECT_EQ(empty.CopyAsMask(mask, 128), IS_ERR_BADPARAM);
}

TEST(ISImageConvert, SplitAlphaAndSetChannel)
{
    CISImageEx img;
    MakeImage(img, 2, 2, 32, {kRed}, 99);
    CISImageEx colour, alpha;
    ASSERT_EQ(img.SplitAlpha(colour, alpha), 0u);
    EXPECT_EQ(colour.m_bpp, 24);
    EXPECT_EQ(alpha.m_bpp, 8);
    EXPECT_EQ(alpha.m_paletteCount, 256u);
    EXPECT_EQ(RgbAt(colour, 1, 1), kRed);
    EXPECT_EQ(alpha.GetBits()[3], 99);

    CISImageEx rgb;
    MakeImage(rgb, 2, 2, 24, {kRed});
    EXPECT_EQ(rgb.SplitAlpha(colour, alpha), IS_ERR_DEPTH);

    // The refused split must have left alpha's buffer alone, since it is written to here. Index 3
    // is pixel (1, 1) of the 2 x 2 image, the one pixel that changes below.
    alpha.GetBits()[3] = 7;
    ASSERT_EQ(img.SetChannelFrom(alpha, 3), 0u);
    EXPECT_EQ(PixelAt(img, 1, 1)[3], 7);
    EXPECT_EQ(PixelAt(img, 0, 0)[3], 99);
}

TEST(ISImageConvert, SetChannelRejectsMismatches)
{
    CISImageEx img;
    MakeImage(img, 3, 2, 32, {kRed}, 50);
    CISImageEx narrow;
    narrow.Create(2, 2, 8);
    memset(narrow.GetBits(), 9, 4);
    CISImageEx oneBit;
    oneBit.Create(3, 2, 1);
    CISImageEx grey;
    grey.Create(3, 2, 8);
    CISImageEx indexed;
    MakeEightBit(indexed);

    // Each call breaks a different rule: wrong width, one-bit source, channel outside 0 to 3.
    EXPECT_EQ(img.SetChannelFrom(narrow, 3), IS_ERR_BADPARAM);
    EXPECT_EQ(img.SetChannelFrom(oneBit, 3), IS_ERR_BADPARAM);
    EXPECT_EQ(img.SetChannelFrom(grey, 4), IS_ERR_BADPARAM);
    // The sizes differ too, 3 x 2 against 4 x 2, so getting the depth error shows that the
    // target's depth is checked before the sizes.
    EXPECT_EQ(indexed.SetChannelFrom(grey, 0), IS_ERR_DEPTH);
    // Alpha still 50 everywhere means that the refused calls wrote no pixel before finding the
    // mismatch.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelAt(img, x, y)[3], 50);
}

TEST(ISImageConvert, PaletteColours)
{
    CISImageEx rgb;
    MakeImage(rgb, 2, 2, 24, {kRed});
    // The return value is the new palette count, so an image without a palette answers 0.
    EXPECT_EQ(rgb.AddPaletteColor(1, 2, 3), 0u);

    CISImageEx img;
    img.Create(2, 2, 8);
    // Create has already set the count to 256, so it is reset to make room for new entries.
    img.m_paletteCount = 0;
    EXPECT_EQ(img.AddPaletteColor(10, 20, 30), 1u);
    EXPECT_EQ(img.m_palette[0].rgbRed, 10);
    EXPECT_EQ(img.m_palette[0].rgbBlue, 30);
    // The same colour is added 255 times and takes a slot each time; duplicates are not merged.
    // The palette is then full.
    for (int i = 1; i < 256; ++i)
        img.AddPaletteColor(1, 1, 1);
    // A full palette keeps its count and ignores the new colour: entry 255 still holds 1, not 9.
    EXPECT_EQ(img.AddPaletteColor(9, 9, 9), 256u);
    EXPECT_EQ(img.m_palette[255].rgbRed, 1);
}

TEST(ISImageConvert, EmptySourcesGiveBadParam)
{
    CISImageEx empty, dest;
    EXPECT_EQ(empty.CopyAs24(dest), IS_ERR_BADPARAM);
    EXPECT_EQ(empty.CopyAs32(dest), IS_ERR_BADPARAM);
    EXPECT_EQ(empty.CopyAs8(dest, nullptr, 0), IS_ERR_BADPARAM);
    EXPECT_EQ(empty.CopyAsGray(dest), IS_ERR_BADPARAM);
    EXPECT_EQ(empty.CopyAs1Bit(dest, 0, 0), IS_ERR_BADPARAM);
    EXPECT_EQ(empty.ConvertToGray(), IS_ERR_BADPARAM);
    EXPECT_EQ(empty.Resize(CSize(2, 2), 17, FALSE), IS_ERR_BADPARAM);
    EXPECT_EQ(dest.ResizeFrom(empty, 2, 2, 17, FALSE), IS_ERR_BADPARAM);
}

TEST(ISImageResize, SameSizeIsAPlainCopyWhateverTheMode)
{
    CISImageEx img;
    MakeImage(img, 5, 4, 24, {kRed, kGreen, {1, 2, 3}});
    img.m_fileName = L"same";
    CISImageEx out;
    // Mode 999 and the request for grey are both ignored when the size does not change, so the
    // result stays 24-bit.
    ASSERT_EQ(out.ResizeFrom(img, 5, 4, 999, TRUE), 0u);
    EXPECT_EQ(out.m_bpp, 24);
    EXPECT_EQ(0, memcmp(out.GetBits(), img.GetBits(), 5 * 4 * 3));
    EXPECT_EQ(out.m_fileName, CString(L"same"));
}

// The mode the library saw, found by comparing with its own result.
std::vector<BYTE> LibraryResize(const CISImageEx& img, int w, int h, UINT32 mode)
{
    std::vector<BYTE> out(static_cast<size_t>(w) * h * 3);
    // The strides are width x 3 with no padding and the channel count is 3, so img must be a
    // 24-bit image.
    _is6_ResizeImage(img.GetBits(), img.m_width, img.m_height, img.m_width * 3, out.data(), w, h, w * 3, 3, mode);
    return out;
}

TEST(ISImageResize, AreaModeBecomesBicubicWhenEnlarging)
{
    CISImageEx img;
    MakeImage(img, 6, 6, 24, {kRed, kGreen, {10, 20, 200}, kWhite});
    img.m_srcResX = 72.8;
    img.m_fileType = 14;

    CISImageEx big;
    ASSERT_EQ(big.ResizeFrom(img, 9, 11, 15, FALSE), 0u);
    // Both sides grow, so mode 15 must give the bytes the library gives for mode 17. When
    // shrinking, below, 15 is passed on as it is.
    EXPECT_EQ(std::vector<BYTE>(big.GetBits(), big.GetBits() + 9 * 11 * 3), LibraryResize(img, 9, 11, 17));
    EXPECT_EQ(big.m_fileType, 14);
    // The resolution of 72.8 arrives without its fraction.
    EXPECT_EQ(big.m_srcResX, 72);

    CISImageEx small;
    ASSERT_EQ(small.ResizeFrom(img, 4, 3, 15, FALSE), 0u);
    EXPECT_EQ(std::vector<BYTE>(small.GetBits(), small.GetBits() + 4 * 3 * 3), LibraryResize(img, 4, 3, 15));
}

TEST(ISImageResize, ResultsByDepth)
{
    struct Case
    {
        const char* name;
        void (*make)(CISImageEx&);
        int mode;
        BOOL toGray;
        int bpp;
        UINT32 paletteCount;
    };
    // Indexed images keep their depth and palette count when resized (2 and 5 entries) unless grey
    // is asked for, which gives eight bits and 256 entries.
    const Case cases[] = {
        {"1-bit", MakeOneBit, 14, FALSE, 1, 2},
        {"1-bit to grey", MakeOneBit, 3, TRUE, 8, 256},
        {"8-bit", MakeEightBit, 18, FALSE, 8, 5},
        {"24-bit", [](CISImageEx& i) { MakeImage(i, 7, 5, 24, {kRed}); }, 17, FALSE, 24, 0},
        {"32-bit", [](CISImageEx& i) { MakeImage(i, 7, 5, 32, {kRed}, 40); }, 0, FALSE, 32, 0},
        {"24-bit two-pass", [](CISImageEx& i) { MakeImage(i, 7, 5, 24, {kRed}); }, 20, FALSE, 24, 0},
        {"32-bit two-pass", [](CISImageEx& i) { MakeImage(i, 7, 5, 32, {kRed}, 40); }, 20, FALSE, 32, 0},
    };
    for (const Case& c : cases) {
        CISImageEx img;
        c.make(img);
        ASSERT_EQ(img.Resize(CSize(20, 9), c.mode, c.toGray), 0u) << c.name;
        EXPECT_EQ(img.GetSize(), CSize(20, 9)) << c.name;
        EXPECT_EQ(img.m_bpp, c.bpp) << c.name;
        EXPECT_EQ(img.m_paletteCount, c.paletteCount) << c.name;
        // The source is one flat colour, so any mode must give exactly that colour, even in the
        // far corner of the result.
        if (c.bpp >= 24) {
            EXPECT_EQ(RgbAt(img, 19, 8), kRed) << c.name;
        }
        if (c.bpp == 32) {
            EXPECT_EQ(PixelAt(img, 10, 4)[3], 40) << c.name;
        }
    }
}

TEST(ISImageResize, TwoPassModeLeavesFreshAttributes)
{
    CISImageEx img;
    MakeImage(img, 4, 4, 24, {kRed});
    img.m_fileType = 2;
    img.m_srcResX = 96;
    ASSERT_EQ(img.Resize(CSize(8, 8), 20, FALSE), 0u);
    // In mode 20 the file type and resolution set above are lost, unlike the mode 15 resize, which
    // carried them over.
    EXPECT_EQ(img.m_fileType, 27);
    EXPECT_EQ(img.m_srcResX, 0);
}

TEST(ISImageResize, BadSizesAreRejected)
{
    CISImageEx img;
    MakeImage(img, 4, 4, 24, {kRed});
    for (CSize size : {CSize(0, 4), CSize(4, -2)}) {
        // The size is checked before the image is touched, so the old picture is still there
        // afterwards.
        EXPECT_EQ(img.Resize(size, 17, FALSE), IS_ERR_BADPARAM);
        EXPECT_EQ(img.GetSize(), CSize(4, 4));
    }
}

} // namespace
