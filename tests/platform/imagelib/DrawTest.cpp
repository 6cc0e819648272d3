// Drawing to a memory device context, and the bitmap and packed-DIB bridges.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// A 16 x 16 32-bit DIB section in a memory DC, filled white.
class Canvas
{
public:
    Canvas()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 16;
        // A negative height puts the top row first in memory, so At can go straight to row y. Rows
        // of 16 four-byte pixels need no padding.
        info.bmiHeader.biHeight = -16;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        // The pixel memory belongs to the bitmap, so bits is valid until the bitmap is deleted.
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        // The DC's original object is kept because it has to be selected back before the bitmap
        // can be deleted.
        old = SelectObject(dc, bitmap);
        // White makes pixels that a draw call left alone easy to tell from drawn ones.
        memset(bits, 0xFF, 16 * 16 * 4);
    }
    ~Canvas()
    {
        // The order matters: a bitmap still selected into a DC cannot be deleted.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // R, G, B of a pixel.
    std::vector<BYTE> At(int x, int y)
    {
        // GDI may batch drawing calls, so they must be flushed before the pixel memory is read
        // directly.
        GdiFlush();
        const BYTE* p = bits + (y * 16 + x) * 4;
        // Pixels are stored blue first; the order is turned round so that expectations can be
        // written as R, G, B.
        return {p[2], p[1], p[0]};
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    BYTE* bits = nullptr;
};

using Rgb = std::vector<BYTE>;

} // namespace

TEST(Draw, EachDepthLandsAtItsPoint)
{
    Canvas c;
    ASSERT_NE(nullptr, c.bits);
    const BYTE rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3}; // 2 x 2
    // Source rows are 6 bytes apart, not padded to the 8 that a GDI bitmap row would need. The
    // image covers columns 3 and 4 and rows 4 and 5, so (2, 4) must stay white.
    ASSERT_TRUE(_is6_DrawRGB(c.dc, rgb, 2, 2, 6, 3, 4, nullptr));
    EXPECT_EQ(Rgb({255, 0, 0}), c.At(3, 4));
    EXPECT_EQ(Rgb({0, 255, 0}), c.At(4, 4));
    EXPECT_EQ(Rgb({1, 2, 3}), c.At(4, 5));
    EXPECT_EQ(Rgb({255, 255, 255}), c.At(2, 4));

    const BYTE rgba[] = {0, 0, 0, 128, 0, 0, 0, 0};
    // Black at alpha 128 over white leaves 255 - 128 = 127, give or take 1 for rounding. The
    // second pixel has alpha 0 and must not change the canvas.
    ASSERT_TRUE(_is6_DrawRGBA(c.dc, rgba, 2, 1, 8, 8, 8, 0));
    const Rgb half = c.At(8, 8);
    EXPECT_NEAR(127, half[0], 1);
    EXPECT_EQ(Rgb({255, 255, 255}), c.At(9, 8));

    // With blue stored first, entry 0 is red and entry 1 is green.
    const RGBQUAD palette[2] = {{0, 0, 200, 0}, {0, 200, 0, 0}};
    const BYTE index[2] = {1, 0};
    ASSERT_TRUE(_is6_Draw8Bit(c.dc, index, 2, 1, 2, palette, 2, 0, 10, nullptr));
    EXPECT_EQ(Rgb({0, 200, 0}), c.At(0, 10));
    EXPECT_EQ(Rgb({200, 0, 0}), c.At(1, 10));
    // 0x40 is 01 in its two highest bits, so the left pixel takes entry 0 and the right one entry
    // 1, the reverse of the 8-bit row above.
    const BYTE packed[1] = {0x40};
    ASSERT_TRUE(_is6_Draw1Bit(c.dc, packed, 2, 1, 1, palette, 0, 12, nullptr));
    EXPECT_EQ(Rgb({200, 0, 0}), c.At(0, 12));
    EXPECT_EQ(Rgb({0, 200, 0}), c.At(1, 12));

    // Doubling each side turns every source pixel into a 2 x 2 block: (11, 1) is still in the
    // first block and (13, 3) in the last.
    ASSERT_TRUE(_is6_StretchDrawRGB(c.dc, rgb, 2, 2, 6, 10, 0, 4, 4, nullptr));
    EXPECT_EQ(Rgb({255, 0, 0}), c.At(11, 1));
    EXPECT_EQ(Rgb({1, 2, 3}), c.At(13, 3));

    EXPECT_FALSE(_is6_DrawRGB(nullptr, rgb, 2, 2, 6, 0, 0, nullptr));
    EXPECT_EQ(IS_ERR_DC, _is6_GetLastError());
}

TEST(Draw, PackedDibRoundTrips)
{
    const std::vector<BYTE> rgb = Pattern(5, 3, 3);
    // Five pixels take 15 bytes, but rows in a DIB are padded to 16. The padding must be gone
    // again in back, which has room for exactly 45 bytes.
    HGLOBAL dib = _is6_RGBToDIB(rgb.data(), 5, 3, 15, 0, 0);
    ASSERT_NE(nullptr, dib);
    // The pointer holds until GlobalUnlock, so every read of the DIB comes before it. The caller
    // owns the handle and frees it.
    const void* p = GlobalLock(dib);
    INT32 w = 0, h = 0;
    ASSERT_TRUE(_is6_DIBWidth(p, &w));
    ASSERT_TRUE(_is6_DIBHeight(p, &h));
    EXPECT_EQ(5, w);
    // A positive height means the rows are stored bottom first, yet DIBToRGB must return them top
    // first.
    EXPECT_EQ(3, h);
    std::vector<BYTE> back(rgb.size());
    ASSERT_TRUE(_is6_DIBToRGB(p, back.data()));
    EXPECT_EQ(rgb, back);
    GlobalUnlock(dib);
    GlobalFree(dib);

    const RGBQUAD palette[2] = {{0, 0, 200, 0}, {0, 200, 0, 0}};
    const BYTE index[3] = {1, 0, 1};
    HGLOBAL dib8 = _is6_8BitToDIB(index, 3, 1, 3, palette, 2, 0);
    ASSERT_NE(nullptr, dib8);
    BYTE out[9];
    // Indexes 1, 0, 1 give green, red, green, so the 200s looked at are the green byte of the
    // first pixel and the red byte of the second.
    ASSERT_TRUE(_is6_DIBToRGB(GlobalLock(dib8), out));
    GlobalUnlock(dib8);
    GlobalFree(dib8);
    EXPECT_EQ(200, out[1]);
    EXPECT_EQ(200, out[3]);
}

TEST(Draw, BitmapHandlesRoundTripBothWays)
{
    const std::vector<BYTE> rgb = Pattern(6, 4, 3);
    for (UINT32 method : {0u, 1u}) {
        SCOPED_TRACE(method);
        // This setting outlasts the call, so it is put back to 0 after the loop to keep it from
        // reaching other tests.
        _is6_SetHBITMAPCreateMethod(method);
        HBITMAP bitmap = _is6_RGBToHBITMAP(rgb.data(), 6, 4, 18, nullptr, nullptr);
        ASSERT_NE(nullptr, bitmap) << _is6_GetLastError();
        UINT32 w = 0, h = 0;
        ASSERT_TRUE(_is6_GetHBITMAPDimensions(bitmap, &w, &h));
        EXPECT_EQ(6u, w);
        EXPECT_EQ(4u, h);
        std::vector<BYTE> back(rgb.size());
        ASSERT_TRUE(_is6_HBITMAPToRGB(bitmap, nullptr, back.data(), 6, 4, 18));
        EXPECT_EQ(rgb, back);

        HGLOBAL dib = _is6_HBITMAPToDIB(bitmap, 0);
        ASSERT_NE(nullptr, dib);
        const void* p = GlobalLock(dib);
        std::vector<BYTE> fromDib(rgb.size());
        ASSERT_TRUE(_is6_DIBToRGB(p, fromDib.data()));
        EXPECT_EQ(rgb, fromDib);
        // The new bitmap is built from the locked memory, so the DIB is unlocked and freed
        // afterwards.
        HBITMAP again = _is6_DIBToHBITMAP(p, nullptr);
        EXPECT_NE(nullptr, again);
        DeleteObject(again);
        GlobalUnlock(dib);
        GlobalFree(dib);
        DeleteObject(bitmap);
    }
    _is6_SetHBITMAPCreateMethod(0);
}

// Packed bitmaps from other programs: rows top first (negative height) and
// 32-bit pixels with colour masks give the same top-first 24-bit rows.
TEST(Draw, ForeignPackedDibsGiveTopFirstRows)
{
    const UINT32 w = 3, h = 2;
    const std::vector<BYTE> rgb = Pattern(w, h, 3);
    struct Case
    {
        const char* name;
        WORD bits;
        DWORD compression;
        bool topDown;
    } cases[] = {{"24 top down", 24, BI_RGB, true},
                 {"32 masks", 32, BI_BITFIELDS, false},
                 {"32 masks top down", 32, BI_BITFIELDS, true},
                 {"32 plain", 32, BI_RGB, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
        // With BI_BITFIELDS the three masks sit between the header and the pixels. In the other
        // cases maskBytes is 0, so the copy below does nothing and the rows start right after the
        // header.
        const size_t maskBytes = c.compression == BI_BITFIELDS ? sizeof masks : 0;
        // Rows are rounded up to 4 bytes: three 24-bit pixels take 9 and are padded to 12, and
        // three 32-bit pixels fill 12 exactly.
        const size_t stride = ((w * c.bits + 31) / 32) * 4;
        std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + maskBytes + stride * h, 0);
        BITMAPINFOHEADER header = {};
        header.biSize = sizeof header;
        header.biWidth = w;
        // h is unsigned, so it is converted before the minus sign is applied.
        header.biHeight = c.topDown ? -INT32(h) : INT32(h);
        header.biPlanes = 1;
        header.biBitCount = c.bits;
        header.biCompression = c.compression;
        header.biSizeImage = DWORD(stride * h);
        memcpy(dib.data(), &header, sizeof header);
        memcpy(dib.data() + sizeof header, masks, maskBytes);
        BYTE* rows = dib.data() + sizeof header + maskBytes;
        for (UINT32 y = 0; y < h; ++y)
            for (UINT32 x = 0; x < w; ++x) {
                const BYTE* s = &rgb[(y * w + x) * 3];
                // Bottom-up cases mirror the row: with h = 2, picture row 0 is stored as row 1.
                BYTE* d = rows + stride * (c.topDown ? y : h - 1 - y) + x * (c.bits / 8);
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                // No mask covers the fourth byte, so this value must not show up in the 24-bit
                // result.
                if (c.bits == 32)
                    d[3] = 0xFF;
            }
        INT32 width = 0, height = 0;
        ASSERT_TRUE(_is6_DIBWidth(dib.data(), &width));
        ASSERT_TRUE(_is6_DIBHeight(dib.data(), &height));
        EXPECT_EQ(INT32(w), width);
        // The height keeps its sign, so callers that need a row count must drop it themselves.
        EXPECT_EQ(c.topDown ? -INT32(h) : INT32(h), height);
        std::vector<BYTE> back(rgb.size());
        ASSERT_TRUE(_is6_DIBToRGB(dib.data(), back.data()));
        EXPECT_EQ(rgb, back);
    }
}
