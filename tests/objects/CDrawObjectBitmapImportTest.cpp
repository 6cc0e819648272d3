/*
 * Feeds device-independent bitmaps and a GDI bitmap handle to the import methods of CDrawObject
 * and checks the resulting picture, box and reset state. The packed bitmaps are assembled byte by
 * byte, so row order, colour masks, alpha and length can be varied one at a time. A successful
 * import makes the object a bitmap centred on the given point and renders it; refused data leaves
 * the object as it was. Pixel colours encode their position or row, which exposes a flipped or
 * shifted copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "objects/CDrawObject.h"
#include "tests/objects/BitmapTestSupport.h"

namespace {

// A packed 32-bit device-independent bitmap of w x h pixels, rows bottom
// first (top first with a negative height); pixel (x, y from the top) is
// B = x, G = y, R = 200 and the given alpha.
std::vector<BYTE> MakeDib32(int w, int h, bool topDown, BYTE alpha, DWORD compression = BI_RGB)
{
    // With BI_BITFIELDS three DWORD masks for red, green and blue stand between the header and the
    // pixels, so the bits start 12 bytes later, at 52 instead of 40.
    const size_t masks = compression == BI_BITFIELDS ? 12 : 0;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + masks + static_cast<size_t>(w) * h * 4);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = w;
    header->biHeight = topDown ? -h : h;
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = compression;
    if (masks != 0) {
        const DWORD fields[3] = {0xFF0000, 0xFF00, 0xFF};
        std::memcpy(dib.data() + sizeof(BITMAPINFOHEADER), fields, sizeof(fields));
    }
    BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER) + masks;
    for (int y = 0; y < h; ++y) {
        // For a bottom-up picture of height 4, y = 0 goes to stored row 3. Rows of 32-bit pixels
        // are multiples of four bytes already and need no padding.
        BYTE* row = bits + static_cast<size_t>(topDown ? y : h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x) {
            row[x * 4] = static_cast<BYTE>(x);
            row[x * 4 + 1] = static_cast<BYTE>(y);
            row[x * 4 + 2] = 200;
            row[x * 4 + 3] = alpha;
        }
    }
    return dib;
}

} // namespace

// An alpha channel that is 0 throughout is taken as unused and becomes 255, while 128 is kept.
// Both row orders must give the same picture, since green holds y counted from the top.
TEST(BitmapImport, ThirtyTwoBitDibs)
{
    struct Case
    {
        bool topDown;
        BYTE alpha;
        DWORD compression;
        int expectedAlpha;
    } cases[] = {
        {false, 0, BI_RGB, 255}, // no alpha at all: opaque
        {true, 128, BI_RGB, 128}, // partial alpha survives
        {false, 255, BI_BITFIELDS, 255},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> dib = MakeDib32(6, 4, c.topDown, c.alpha, c.compression);
        CDrawObject o;
        // A leftover angle, so that the check below can tell a reset from a default.
        o.BitmapAngle = 15;
        ASSERT_TRUE(o.MakeBitmapFromDIB(dib.data(), dib.size(), 100, 50));
        EXPECT_EQ(OBJ_BITMAPC, o.Type);
        EXPECT_EQ(0, o.BitmapAngle);
        // The picture is 6 x 4, so the box starts at 100 - 3 = 97 and 50 - 2 = 48.
        EXPECT_EQ(CRect(97, 48, 103, 52), o.GetOuterRect()); // centred on (100, 50)
        for (POINT p : {POINT{0, 0}, POINT{5, 3}, POINT{2, 1}}) {
            const BYTE* px = PixelAt(o.Image, p.x, p.y);
            EXPECT_EQ(p.x, px[0]);
            EXPECT_EQ(p.y, px[1]);
            EXPECT_EQ(c.expectedAlpha, px[3]);
        }
        EXPECT_EQ(c.expectedAlpha, PixelAt(o.WorkImage, 2, 1)[3]);
    }
}

// A picture with the exact size of the primary screen loses its alpha: 128 survives in the 6 x 4
// case above but becomes 255 here. The size is asked from the system, so the test follows the
// machine it runs on.
TEST(BitmapImport, ScreenSizedGrabsAreOpaque)
{
    const int w = ::GetSystemMetrics(SM_CXSCREEN);
    const int h = ::GetSystemMetrics(SM_CYSCREEN);
    const std::vector<BYTE> dib = MakeDib32(w, h, false, 128);
    CDrawObject o;
    ASSERT_TRUE(o.MakeBitmapFromDIB(dib.data(), dib.size(), 0, 0));
    EXPECT_EQ(255, PixelAt(o.Image, 3, 3)[3]);
}

TEST(BitmapImport, OtherDepthsAndDamagedData)
{
    // A 24-bit picture of 3 x 2 pixels, rows padded to 12 bytes.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 2 * 12);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = 3;
    header->biHeight = 2;
    header->biPlanes = 1;
    header->biBitCount = 24;
    BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
    // Positive height means that row 0 in memory is the bottom one. Three pixels take 9 bytes, and
    // the other 3 of each 12 stay zero as padding.
    for (int row = 0; row < 2; ++row) // bottom row blue, top row green
        for (int x = 0; x < 3; ++x)
            bits[row * 12 + x * 3 + (row == 0 ? 0 : 1)] = 255;
    CDrawObject o;
    ASSERT_TRUE(o.MakeBitmapFromDIB(dib.data(), dib.size(), 10, 10));
    EXPECT_EQ(3, o.BitmapWidth);
    EXPECT_EQ(255, PixelAt(o.Image, 1, 0)[1]);
    EXPECT_EQ(255, PixelAt(o.Image, 1, 1)[0]);
    EXPECT_EQ(255, PixelAt(o.Image, 1, 1)[3]);

    // Too few bytes for the rows the header promises: refused, nothing changes.
    CDrawObject damaged;
    const std::vector<BYTE> dib32 = MakeDib32(6, 4, false, 255);
    // One byte short is enough for a refusal, even in the 24-bit picture, where the missing byte
    // is only padding. The 10-byte case does not even hold the 40-byte header.
    EXPECT_FALSE(damaged.MakeBitmapFromDIB(dib32.data(), dib32.size() - 1, 0, 0));
    EXPECT_FALSE(damaged.MakeBitmapFromDIB(dib.data(), dib.size() - 1, 0, 0));
    EXPECT_FALSE(damaged.MakeBitmapFromDIB(dib.data(), 10, 0, 0));
    EXPECT_TRUE(damaged.Image.IsEmpty());
    EXPECT_EQ(OBJ_SQUARE, damaged.Type);
}

TEST(BitmapImport, GdiBitmap)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = -2; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, bitmap);
    auto* pixels = static_cast<DWORD*>(bits);
    // Each DWORD is 0x00RRGGBB with a zero top byte, so this picture has no alpha and must come
    // out opaque. The negative height puts indices 0 to 3 in the top row.
    for (int i = 0; i < 8; ++i)
        pixels[i] = i < 4 ? 0x00FF0000 : 0x000000FF; // top row red, bottom row blue
    CDrawObject o;
    // Set beforehand to show that the import drops an existing bevel.
    o.BevelType = SMOOTH;
    EXPECT_TRUE(o.MakeBitmapFromHBITMAP(bitmap, 20, 20));
    ::DeleteObject(bitmap);
    // The checks run after the handle has been deleted, so the object must hold its own copy of
    // the pixels.
    EXPECT_EQ(NOBEVEL, o.BevelType);
    EXPECT_EQ(CRect(18, 19, 22, 21), o.GetOuterRect());
    EXPECT_EQ(255, PixelAt(o.Image, 0, 0)[2]);
    EXPECT_EQ(255, PixelAt(o.Image, 0, 1)[0]);
    EXPECT_EQ(255, PixelAt(o.Image, 0, 1)[3]);
    EXPECT_FALSE(CDrawObject().MakeBitmapFromHBITMAP(nullptr, 0, 0));
}
