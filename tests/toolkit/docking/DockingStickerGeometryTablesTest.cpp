/*
 * Checks the tables that say where each docking sticker piece is cut from its bitmap and where it
 * is placed. The first test compares chosen entries with literal values, the second checks which
 * bitmap and how many entries belong to a style, and the third loads the actual PNG resources and
 * looks at the pixels under the source rectangles. That last step ties tables and artwork
 * together, so a change to either one alone can fail it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "toolkit/docking/DockingStickerGeometryTables.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPGraphicBitmapPng.h"

namespace {

// One expected table entry. As usual for a RECT, right and bottom are exclusive, so {0, 0, 43, 30}
// is 43 wide and 30 high.
struct PieceCase
{
    int nStyle;
    int nEntry;
    POINT ptDest;
    RECT rcSrc;
};

// A few entries of each table, the edge cases among them.
const PieceCase kPieces[] = {
    {0, 0, {25, 0}, {0, 0, 43, 30}},        {0, 7, {63, 25}, {60, 33, 90, 76}},    {0, 9, {30, 30}, {86, 76, 119, 109}},
    {0, 10, {25, 25}, {0, 0, 43, 43}},      {1, 8, {30, 30}, {120, 82, 148, 111}}, // the 28 x 29 centre
    {1, 9, {24, 24}, {120, 41, 161, 82}},   {1, 10, {24, 24}, {120, 0, 161, 41}}, // the 41 x 41 cross background
    {1, 18, {0, 0}, {0, 61, 32, 90}},       {2, 3, {72, 35}, {142, 0, 177, 35}},   {2, 10, {15, 15}, {282, 0, 359, 75}},
    {2, 16, {0, 0}, {106, 36, 142, 71}},    {3, 0, {36, 0}, {80, 40, 120, 80}},    {5, 10, {0, 0}, {160, 0, 272, 112}},
    {7, 9, {40, 40}, {192, 120, 224, 152}}, {8, 14, {0, 0}, {0, 0, 40, 40}},
};

struct BitmapCase
{
    int nStyle;
    UINT nBitmap;
    int nCount;
};

// For styles 1 to 8 the resource id is 9479 plus the style, and 9 and -1 stand for unknown styles,
// which give 0 for both values. Style 0 has no row because its bitmap depends on the system theme.
const BitmapCase kBitmaps[] = {
    {1, 9480, 19}, {2, 9481, 19}, {3, 9482, 19}, {4, 9483, 19}, {5, 9484, 19},
    {6, 9485, 19}, {7, 9486, 19}, {8, 9487, 19}, {9, 0, 0},     {-1, 0, 0},
};

// The PNG resource as top-down 32-bit pixels.
bool LoadSticker(UINT nId, std::vector<DWORD>& pixels, int& cx, int& cy)
{
    // A null name means the running executable, so the PNG resources have to be linked into the
    // test program itself.
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    HRSRC hRes = ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), L"PNG");
    if (!hRes)
        return false;
    CXTPGraphicBitmapPng png;
    if (!png.LoadFromResource(hModule, hRes))
        return false;
    BITMAP bm = {};
    ::GetObjectW(static_cast<HBITMAP>(png.GetSafeHandle()), sizeof(bm), &bm);
    cx = bm.bmWidth;
    cy = bm.bmHeight;
    // At 32 bits a pixel the rows need no padding, so pixel (x, y) sits at index y * cx + x.
    pixels.assign(static_cast<size_t>(cx) * cy, 0);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // The negative height asks for the top row first. With a positive one the rows would come
    // bottom up and the source rectangles would be read from the wrong place.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    HDC hdc = ::GetDC(nullptr);
    int nLines =
        ::GetDIBits(hdc, static_cast<HBITMAP>(png.GetSafeHandle()), 0, cy, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    return nLines == cy;
}

bool IsMask(DWORD px)
{
    // The top byte is dropped so that alpha does not affect the comparison.
    return (px & 0xFFFFFF) == 0x00FF00; // BGRA in memory: green only
}

} // namespace

TEST(DockingStickerGeometryTablesTest, EntriesMatchTheTables)
{
    for (const PieceCase& c : kPieces) {
        SCOPED_TRACE(testing::Message() << "style " << c.nStyle << " entry " << c.nEntry);
        const DockingStickerPiece* pPieces = DockingStickerGeometryTables::GetStickerPieces(c.nStyle);
        // Stops before the indexing below, which a null table would turn into a crash.
        ASSERT_NE(pPieces, nullptr);
        const DockingStickerPiece& piece = pPieces[c.nEntry];
        EXPECT_EQ(piece.ptDest.x, c.ptDest.x);
        EXPECT_EQ(piece.ptDest.y, c.ptDest.y);
        EXPECT_TRUE(::EqualRect(&piece.rcSrc, &c.rcSrc));
    }
    // Styles 3 to 8 share one table.
    EXPECT_EQ(DockingStickerGeometryTables::GetStickerPieces(5), DockingStickerGeometryTables::GetStickerPieces(3));
    // This compares addresses, so equal contents in a separate array would not pass.
    EXPECT_EQ(DockingStickerGeometryTables::GetStickerPieces(8), DockingStickerGeometryTables::GetStickerPieces(3));
    // Style 0 has entries 0 to 10, while styles 1 to 8 have 19 each, entries 0 to 18.
    EXPECT_EQ(DockingStickerGeometryTables::GetStickerPieceCount(0), 11);
    EXPECT_EQ(DockingStickerGeometryTables::GetStickerPieces(9), nullptr);
    EXPECT_EQ(DockingStickerGeometryTables::GetStickerPieces(-1), nullptr);
}

TEST(DockingStickerGeometryTablesTest, BitmapsByStyle)
{
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE(testing::Message() << "style " << c.nStyle);
        EXPECT_EQ(DockingStickerGeometryTables::GetStickerBitmap(c.nStyle), c.nBitmap);
        EXPECT_EQ(DockingStickerGeometryTables::GetStickerPieceCount(c.nStyle), c.nCount);
    }
    // Style 0 follows the colour manager's current system theme each time.
    CXTPColorManager* pColors = DAVGetColorManager();
    const int nTheme = pColors->GetCurrentSystemTheme();
    // Theme 2 selects 9478, theme 3 selects 9479 and any other value 9477, so the expectation
    // holds whichever theme the machine runs.
    const UINT nExpected = nTheme == 2 ? 9478 : nTheme == 3 ? 9479 : 9477;
    EXPECT_EQ(DockingStickerGeometryTables::GetStickerBitmap(0), nExpected);
}

TEST(DockingStickerGeometryTablesTest, EveryPieceIsDrawnInItsBitmap)
{
    struct Art
    {
        UINT nBitmap;
        int nStyle;
        // Both ends of the entry range are inclusive.
        int nFirst;
        int nLast;
    };
    // Style 0 is listed three times because its one table must fit all three of its theme bitmaps.
    // Its range stops at 9, since entry 10 is cut from a different bitmap that is checked at the
    // end.
    const Art arts[] = {
        {9477, 0, 0, 9},  {9478, 0, 0, 9},  {9479, 0, 0, 9},  {9480, 1, 0, 18}, {9481, 2, 0, 18}, {9482, 3, 0, 18},
        {9483, 4, 0, 18}, {9484, 5, 0, 18}, {9485, 6, 0, 18}, {9486, 7, 0, 18}, {9487, 8, 0, 18},
    };
    for (const Art& art : arts) {
        SCOPED_TRACE(testing::Message() << "bitmap " << art.nBitmap);
        std::vector<DWORD> pixels;
        int cx = 0;
        int cy = 0;
        ASSERT_TRUE(LoadSticker(art.nBitmap, pixels, cx, cy));
        const DockingStickerPiece* pPieces = DockingStickerGeometryTables::GetStickerPieces(art.nStyle);
        int nMaskOutside = 0;
        for (int i = art.nFirst; i <= art.nLast; i++) {
            SCOPED_TRACE(testing::Message() << "entry " << i);
            const RECT& rc = pPieces[i].rcSrc;
            // The bounds are asserted before any pixel is read, because a rectangle larger than
            // the bitmap would index past the vector.
            ASSERT_LE(rc.right, cx);
            ASSERT_LE(rc.bottom, cy);
            // Counts the pixels that are not mask colour. A 40 x 40 piece has 1600 pixels and must
            // reach at least 1596.
            int nDrawn = 0;
            for (int y = rc.top; y < rc.bottom; y++)
                for (int x = rc.left; x < rc.right; x++)
                    nDrawn += IsMask(pixels[static_cast<size_t>(y) * cx + x]) ? 0 : 1;
            // All but the four rounded corners.
            EXPECT_GE(nDrawn, (rc.right - rc.left) * (rc.bottom - rc.top) - 4);
            // The count tolerates four mask pixels wherever they lie, so the middle is tested
            // separately. For {0, 0, 43, 30} that is pixel (21, 15).
            const int xc = (rc.left + rc.right) / 2;
            const int yc = (rc.top + rc.bottom) / 2;
            EXPECT_FALSE(IsMask(pixels[static_cast<size_t>(yc) * cx + xc]));
        }
        // Outside the pieces the bitmap is the mask colour.
        for (DWORD px : pixels)
            nMaskOutside += IsMask(px) ? 1 : 0;
        EXPECT_GT(nMaskOutside, 0);
    }
    // Style 0's cross background comes from its own bitmap.
    std::vector<DWORD> pixels;
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(LoadSticker(9476, pixels, cx, cy));
    // Entry 10 of style 0 reads {0, 0, 43, 43}, so the bitmap must be at least that large; 21 is
    // the middle of 43 in whole numbers.
    EXPECT_GE(cx, 43);
    EXPECT_GE(cy, 43);
    EXPECT_FALSE(IsMask(pixels[21 * cx + 21]));
}
