/*
 * Loads icons from toolbars, alpha strips, image lists, picture files, icon groups and ICO files,
 * and checks which command gets which picture. A local manager is filled, the icon is fetched by
 * command and width, drawn on a white memory picture, and single pixels are compared; a pixel that
 * stays white where the picture has no white marks transparency. Loaders that return a bitmap are
 * checked on the handle, which the test then deletes. Recoloured toolbars go into the process-wide
 * manager, so that case needs a scope object to clean up. Refused input must leave no icon set
 * behind.
 */
#include <gtest/gtest.h>

#include <ole2.h>

#include <memory>
#include <vector>

#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/foundation/FoundationTestResource.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/LoadRecoloredBitmap.h"

namespace {
using Bytes = std::vector<BYTE>;

// The colour at x, y of an icon of the manager drawn on white.
COLORREF IconPixel(CXTPImageManager& manager, UINT nCommand, int nWidth, int x, int y)
{
    CXTPImageManagerIcon* pIcon = manager.GetImage(nCommand, nWidth);
    // COLORREF(-1) equals none of the RGB values the tests expect, so a command without an icon
    // fails the comparison instead of crashing.
    if (pIcon == nullptr)
        return COLORREF(-1);
    MemoryPicture pic(64, 64);
    pIcon->Draw(&pic.m_dc, CPoint(0, 0));
    return pic.m_dc.GetPixel(x, y);
}

// A 2 x 1 BMP file at 24 bits: red, green.
Bytes Bmp24()
{
    Bytes bytes = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    // The listed values cover 16 of the 40 bytes; the language fills the rest of the array with
    // zeros.
    const BYTE info[40] = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
    bytes.insert(bytes.end(), info, info + 40);
    // BMP rows are padded to a multiple of four bytes, so two pixels of 3 bytes take 8 bytes and
    // not 6. The total is 14 + 40 + 8 = 62.
    bytes.insert(bytes.end(), {0, 0, 255, 0, 255, 0, 0, 0});
    return bytes;
}

// A 2 x 1 GIF: a transparent pixel, then a red one.
Bytes Gif()
{
    return {'G',  'I',  'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,    0,    0, 0,
            255,  0,    0, // colour table: black, red
            0x21, 0xF9, 4,   1,   0,   0,   0, 0, // index 0 is transparent
            0x2C, 0,    0,   0,   0,   2,   0, 1, 0, 0, 2,    2, 0x44, 0x0A, 0, 0x3B};
}

// The process manager, emptied and with its mask colour back when done.
class ProcessManagerScope
{
public:
    // The manager outlives a single test, so icons left by an earlier one would still answer here.
    ProcessManagerScope() { DAVGetImageManager()->RemoveAll(); }
    // Running in a destructor, the cleanup also happens when an ASSERT leaves the test early.
    ~ProcessManagerScope()
    {
        DAVGetImageManager()->RemoveAll();
        DAVGetImageManager()->SetMaskColor(COLORREF(-1));
    }
};
} // namespace

TEST(CXTPImageManagerLoadTest, ToolbarSeparatorsTakeNoColumn)
{
    UINT* pItems = nullptr;
    int nCount = 0;
    CSize size;
    ASSERT_TRUE(CXTPImageManager::LoadToolbar(IDR_TEST_ICONS_TOOLBAR, pItems, nCount, size));
    // The caller owns the array that LoadToolbar returns, and it is freed with delete[]. The smart
    // pointer holds its own copy of the address, so the array is released however the refused
    // calls below leave pItems.
    std::unique_ptr<UINT[]> items(pItems);
    ASSERT_EQ(nCount, 3);
    EXPECT_EQ(pItems[0], UINT(ID_TEST_ICON_GREEN));
    EXPECT_EQ(pItems[1], UINT(ID_TEST_ICON_RED));
    EXPECT_EQ(pItems[2], UINT(ID_TEST_ICON_BLUE));
    EXPECT_EQ(size, CSize(16, 15));
    EXPECT_FALSE(CXTPImageManager::LoadToolbar(0, pItems, nCount, size));
    EXPECT_FALSE(CXTPImageManager::LoadToolbar(9999, pItems, nCount, size));

    CXTPImageManager manager;
    ASSERT_TRUE(manager.SetIcons(IDR_TEST_ICONS_TOOLBAR));
    struct Case
    {
        UINT nCommand;
        COLORREF clr;
    };
    for (const Case& c : {Case{ID_TEST_ICON_GREEN, RGB(0, 128, 0)}, Case{ID_TEST_ICON_RED, RGB(255, 0, 0)},
                          Case{ID_TEST_ICON_BLUE, RGB(0, 0, 255)}}) {
        CXTPImageManagerIcon* pIcon = manager.GetImage(c.nCommand, 16);
        ASSERT_NE(pIcon, nullptr);
        EXPECT_EQ(pIcon->GetExtent(), CSize(16, 15));
        EXPECT_EQ(IconPixel(manager, c.nCommand, 16, 4, 4), c.clr);
        // Mask colour -1: the top-left colour is transparent in every icon.
        EXPECT_EQ(IconPixel(manager, c.nCommand, 16, 0, 0), RGB(255, 255, 255));
    }
    // Id 0 is what a separator would be filed under, so a set here would mean that a separator had
    // been taken for a button.
    EXPECT_EQ(manager.GetIconSet(0), nullptr);
}

TEST(CXTPImageManagerLoadTest, RecolouredToolbarsSpareTheMaskColour)
{
    // Must come before the load: LoadMappedToolbarIcons puts its icons into the process manager,
    // not into a local one.
    ProcessManagerScope scope;
    ASSERT_TRUE(LoadMappedToolbarIcons(IDR_TEST_ICONS_TOOLBAR));
    CXTPImageManager& manager = *DAVGetImageManager();
    // Without recolouring, this pixel of the same toolbar is RGB(0, 128, 0).
    EXPECT_EQ(IconPixel(manager, ID_TEST_ICON_GREEN, 16, 4, 4), RGB(0, 151, 94));
    EXPECT_EQ(IconPixel(manager, ID_TEST_ICON_GREEN, 16, 7, 7), RGB(149, 147, 145));
    EXPECT_EQ(IconPixel(manager, ID_TEST_ICON_RED, 16, 4, 4), RGB(255, 87, 42));
    EXPECT_EQ(IconPixel(manager, ID_TEST_ICON_BLUE, 16, 4, 4), RGB(58, 123, 252));

    // The mask colour is now the toolbar's own green, which the recolouring changed a moment ago.
    // The same pixel must come through untouched this time.
    manager.SetMaskColor(RGB(0, 128, 0));
    HBITMAP hBitmap = LoadRecoloredBitmap(IDR_TEST_ICONS_TOOLBAR);
    ASSERT_NE(hBitmap, nullptr);
    MemoryPicture pic(1, 1);
    // Reads the bitmap directly instead of drawing an icon, so a background pixel shows its stored
    // colour and not the white ground.
    CDC dc;
    dc.CreateCompatibleDC(&pic.m_dc);
    HGDIOBJ hOld = dc.SelectObject(hBitmap);
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(0, 128, 0)); // equal to the mask colour: kept
    // Columns are 16 wide, so x = 20 is pixel 4 of the second column, the red button.
    EXPECT_EQ(dc.GetPixel(20, 4), RGB(255, 87, 42));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 255)); // not in the table
    // A bitmap cannot be deleted while it is selected into a device context, so the old object
    // goes back first.
    dc.SelectObject(hOld);
    ::DeleteObject(hBitmap);

    EXPECT_EQ(LoadRecoloredBitmap(0), nullptr);
    EXPECT_EQ(LoadRecoloredBitmap(IDB_TEST_STRIP32), nullptr); // 32 bits: not a palette picture
    EXPECT_FALSE(LoadMappedToolbarIcons(9999));
}

TEST(CXTPImageManagerLoadTest, AlphaStripsSkipSeparatorsOnlyWhenIdsAndSectionsDiffer)
{
    const COLORREF sections[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
    struct Case
    {
        std::vector<UINT> ids;
        std::vector<int> sectionOf;
    };
    // The strip has four sections. Three ids differ from that number, so the 0 counts as a
    // separator and uses up no section: 5 gets section 0 and 7 gets section 1. Four ids match it,
    // so 0 is an ordinary id with section 1, and 7 and 9 get sections 2 and 3. A value of -1 means
    // that no set is expected.
    const Case cases[] = {{{5, 0, 7}, {0, -1, 1}}, {{5, 0, 7, 9}, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        CXTPImageManager manager;
        ASSERT_TRUE(
            manager.SetIcons(MAKEINTRESOURCEW(IDB_TEST_STRIP32), c.ids.data(), int(c.ids.size()), CSize(16, 16)));
        for (size_t i = 0; i < c.ids.size(); i++) {
            if (c.sectionOf[i] < 0) {
                EXPECT_EQ(manager.GetIconSet(c.ids[i]), nullptr);
                continue;
            }
            CXTPImageManagerIcon* pIcon = manager.GetImage(c.ids[i], 16);
            ASSERT_NE(pIcon, nullptr) << c.ids[i];
            EXPECT_TRUE(pIcon->IsAlpha());
            EXPECT_EQ(IconPixel(manager, c.ids[i], 16, 8, 6), sections[c.sectionOf[i]]) << c.ids[i];
            EXPECT_EQ(IconPixel(manager, c.ids[i], 16, 8, 1), RGB(255, 255, 255)) << c.ids[i]; // alpha 0
        }
    }
}

TEST(CXTPImageManagerLoadTest, StripLoaderRefusesWhatDoesNotFit)
{
    CXTPImageManager manager;
    const UINT ids[3] = {1, 2, 3};
    // A strip that is no multiple of the width, a width of 0, and a
    // 4-bit bitmap on the alpha path.
    EXPECT_FALSE(manager.SetIcons(MAKEINTRESOURCEW(IDB_TEST_STRIP32), ids, 3, CSize(20, 16)));
    // The number of sections is the strip width divided by the icon width, so a width of 0 has to
    // be turned away before the division. The 64 pixel strip above fails on the remainder: 64 = 3
    // * 20 + 4.
    EXPECT_FALSE(manager.SetIcons(MAKEINTRESOURCEW(IDB_TEST_STRIP32), nullptr, 0, CSize(0, 16)));
    CBitmap toolbar;
    // LR_CREATEDIBSECTION keeps the colour depth of the resource. Without it the bitmap would be
    // converted to the display format and the alpha path would not see a 4-bit picture.
    toolbar.Attach(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TEST_ICONS_TOOLBAR), IMAGE_BITMAP, 0,
                                0, LR_CREATEDIBSECTION));
    EXPECT_FALSE(manager.SetIcons(toolbar, ids, 3, CSize(16, 15), 0, TRUE));
    EXPECT_FALSE(manager.SetIcons(MAKEINTRESOURCEW(9999), ids, 3, CSize(16, 16)));
    // Checked before the first successful load: a refused strip must not leave some of its
    // sections behind.
    EXPECT_EQ(manager.GetImages()->GetCount(), 0);

    // Without ids every section takes its position as id.
    EXPECT_TRUE(manager.SetIcons(MAKEINTRESOURCEW(IDB_TEST_STRIP32), nullptr, 0, CSize(16, 16)));
    EXPECT_EQ(manager.GetImages()->GetCount(), 4);
    // Positions count from 0, so id 3 is the fourth and last section, the white one.
    EXPECT_EQ(IconPixel(manager, 3, 16, 8, 6), RGB(255, 255, 255));
}

TEST(CXTPImageManagerLoadTest, ImageListIdsSkipOnlyMarkedSeparators)
{
    HIMAGELIST hImageList = ::ImageList_Create(8, 8, ILC_COLOR24 | ILC_MASK, 2, 1);
    for (COLORREF clr : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
        // The image list keeps its own copy of the picture, so the icon can be destroyed right
        // after it is added.
        HICON hIcon = MakeMaskedIcon(8, 8, [clr](int, int) { return clr; });
        ::ImageList_ReplaceIcon(hImageList, -1, hIcon);
        ::DestroyIcon(hIcon);
    }
    CXTPImageManager manager;
    // Three ids serve two images: the marked entry uses up no image, so 11 gets image 0 and 12
    // gets image 1.
    const UINT ids[3] = {11, CXTPImageManager::kSkippedID, 12};
    ASSERT_TRUE(manager.SetIcons(hImageList, ids, 3, CSize(0, 0)));
    EXPECT_EQ(IconPixel(manager, 11, 8, 2, 2), RGB(255, 0, 0));
    EXPECT_EQ(IconPixel(manager, 12, 8, 2, 2), RGB(0, 0, 255));
    EXPECT_EQ(manager.GetIconSet(CXTPImageManager::kSkippedID), nullptr);
    // The cast picks the overload. A bare nullptr would fit the resource name version as well and
    // would not compile.
    EXPECT_FALSE(manager.SetIcons(static_cast<HIMAGELIST>(nullptr), ids, 3, CSize(0, 0)));
    ::ImageList_Destroy(hImageList);
}

TEST(CXTPImageManagerLoadTest, BitmapLoadersReportAlpha)
{
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    struct Case
    {
        LPCWSTR lpszName;
        BOOL bLoaded, bAlpha;
    };
    const Case cases[] = {{MAKEINTRESOURCEW(IDB_TEST_STRIP32), TRUE, TRUE},
                          {MAKEINTRESOURCEW(IDR_TEST_ICONS_TOOLBAR), TRUE, FALSE},
                          {MAKEINTRESOURCEW(IDR_TEST_ALPHA_PNG), TRUE, TRUE},
                          {MAKEINTRESOURCEW(IDR_TEST_PNG_NINE_BYTES), FALSE, FALSE},
                          {MAKEINTRESOURCEW(9999), FALSE, FALSE}};
    for (const Case& c : cases) {
        // 2 is neither TRUE nor FALSE, so the comparison below fails if a loader leaves the flag
        // unwritten, which it must not do even when nothing is loaded.
        BOOL bAlpha = 2;
        HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromResource(hModule, c.lpszName, &bAlpha);
        // The name is a resource number packed into a pointer. Streaming it as text would read
        // memory at that low address, so it is printed as a number.
        EXPECT_EQ(hBitmap != nullptr, bool(c.bLoaded)) << reinterpret_cast<UINT_PTR>(c.lpszName);
        EXPECT_EQ(bAlpha, c.bAlpha) << reinterpret_cast<UINT_PTR>(c.lpszName);
        EXPECT_EQ(CXTPImageManagerIcon::IsAlphaBitmapResource(hModule, c.lpszName), c.bAlpha);
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    }
    EXPECT_TRUE(CXTPImageManagerIcon::IsPngBitmapResource(hModule, MAKEINTRESOURCEW(IDR_TEST_ALPHA_PNG)));
    EXPECT_FALSE(CXTPImageManagerIcon::IsPngBitmapResource(hModule, MAKEINTRESOURCEW(IDB_TEST_STRIP32)));
    // The general loader accepts this toolbar bitmap and reports no alpha; the alpha loader
    // refuses the same bitmap.
    EXPECT_EQ(CXTPImageManagerIcon::LoadAlphaBitmap(hModule, MAKEINTRESOURCEW(IDR_TEST_ICONS_TOOLBAR)), nullptr);
}

TEST(CXTPImageManagerLoadTest, FilesLoadAsPngBmpOrOlePicture)
{
    ::OleInitialize(nullptr);
    const CString strPng = FixturePath(L"FoundationAlpha.png");
    const CString strBmp = WriteTempFile(L"pantello-24.bmp", Bmp24());
    const CString strGif = WriteTempFile(L"pantello-2x1.gif", Gif());
    Bytes damaged = ReadFileBytes(strPng);
    // A PNG starts with an 8 byte signature and a 25 byte header chunk, 33 bytes in all. At 40
    // bytes the file still looks like a PNG but ends before any pixel data.
    damaged.resize(40);
    const CString strDamaged = WriteTempFile(L"pantello-cut.png", damaged);

    BOOL bAlpha = 2;
    HBITMAP hPng = CXTPImageManagerIcon::LoadBitmapFromFile(strPng, &bAlpha);
    EXPECT_NE(hPng, nullptr);
    EXPECT_TRUE(bAlpha);
    EXPECT_TRUE(CXTPImageManagerIcon::IsPngBitmapFile(strPng));
    EXPECT_TRUE(CXTPImageManagerIcon::IsAlphaBitmapFile(strPng));

    HBITMAP hBmp = CXTPImageManagerIcon::LoadBitmapFromFile(strBmp, &bAlpha);
    ASSERT_NE(hBmp, nullptr);
    EXPECT_FALSE(bAlpha);
    EXPECT_FALSE(CXTPImageManagerIcon::IsAlphaBitmapFile(strBmp));

    HBITMAP hGif = CXTPImageManagerIcon::LoadBitmapFromFile(strGif, &bAlpha);
    ASSERT_NE(hGif, nullptr);
    EXPECT_FALSE(bAlpha);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = dc.SelectObject(hGif);
    // The OLE picture is painted onto the button face colour, so the transparent pixel becomes
    // that colour and the bitmap carries no alpha.
    EXPECT_EQ(dc.GetPixel(0, 0), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(255, 0, 0));
    dc.SelectObject(hBmp);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    // hOld is the object the context started with. Putting it back releases hBmp, so that both
    // bitmaps can be deleted below.
    dc.SelectObject(hOld);

    EXPECT_EQ(CXTPImageManagerIcon::LoadBitmapFromFile(strDamaged, &bAlpha), nullptr);
    EXPECT_EQ(CXTPImageManagerIcon::LoadBitmapFromFile(L"C:\\no\\such\\file.bmp", &bAlpha), nullptr);
    for (HBITMAP h : {hPng, hBmp, hGif})
        ::DeleteObject(h);
    // strPng is a shared fixture and is left out; the other three were written by this test.
    for (const CString& str : {strBmp, strGif, strDamaged})
        ::DeleteFileW(str);
    ::OleUninitialize();
}

TEST(CXTPImageManagerLoadTest, IconGroupsAndIcoFilesAddTheirSizes)
{
    struct Case
    {
        CSize size;
        std::vector<int> widths;
    };
    // A size of (0, 0) takes every picture of the source, here 16 and 32 wide; a given size takes
    // just the one that matches.
    const Case cases[] = {{CSize(0, 0), {16, 32}}, {CSize(16, 16), {16}}, {CSize(32, 32), {32}}};
    const CString strIco = FixturePath(L"FoundationIcons.ico");
    for (const Case& c : cases) {
        CXTPImageManager fromGroup, fromFile;
        EXPECT_TRUE(fromGroup.SetIcon(MAKEINTRESOURCEW(IDI_TEST_ICON_GROUP), 40, c.size));
        EXPECT_TRUE(fromFile.SetIconFromIcoFile(strIco, 40, c.size));
        for (CXTPImageManager* pManager : {&fromGroup, &fromFile}) {
            ASSERT_NE(pManager->GetIconSet(40), nullptr);
            EXPECT_EQ(pManager->GetIconSet(40)->GetIcons()->GetCount(), INT_PTR(c.widths.size()));
            for (int nWidth : c.widths) {
                // GetImage also answers with the nearest width, so Lookup is what proves that this
                // exact width was added.
                EXPECT_TRUE(pManager->Lookup(40, nWidth));
                // The two sizes have different colours, so the pixel also shows that the right
                // picture was used and not a scaled copy of the other.
                const COLORREF clr = nWidth == 16 ? RGB(255, 128, 0) : RGB(0, 128, 128);
                EXPECT_EQ(IconPixel(*pManager, 40, nWidth, 2, 2), clr);
                EXPECT_EQ(IconPixel(*pManager, 40, nWidth, nWidth - 2, 2), RGB(255, 255, 255));
            }
        }
    }
    CXTPImageManager manager;
    EXPECT_FALSE(manager.SetIcon(MAKEINTRESOURCEW(9999), 41, CSize(16, 16)));
    // No 48 pixel picture is in the file, and the nearest one is not taken in its place.
    EXPECT_FALSE(manager.SetIconFromIcoFile(strIco, 41, CSize(48, 48)));
    EXPECT_EQ(manager.GetIconSet(41), nullptr);

    HBITMAP hAlpha = CXTPImageManagerIcon::LoadAlphaIcon(strIco, 16);
    ASSERT_NE(hAlpha, nullptr);
    const std::vector<TestPixel> pixels = ReadBitmapPixels(hAlpha);
    // 16 * 16 pixels. Stops the test before the indexing below if the bitmap has another size.
    ASSERT_EQ(pixels.size(), 256u);
    EXPECT_EQ(pixels[0].r, 255);
    EXPECT_EQ(pixels[0].a, 255);
    // Index 15 is the last pixel of the first row, in the transparent right part.
    EXPECT_EQ(pixels[15].a, 0);
    ::DeleteObject(hAlpha);
    EXPECT_EQ(CXTPImageManagerIcon::LoadAlphaIcon(strIco, 32), nullptr); // 24 bits
}

TEST(CXTPImageManagerLoadTest, IcoFilesWhoseCountsOrOffsetsPassTheEndAddNothing)
{
    const Bytes good = ReadFileBytes(FixturePath(L"FoundationIcons.ico"));
    // An ICO file has a 6 byte header and 16 bytes for each entry: 6 + 2 * 16 = 38. The patches
    // below end at byte 22 at the latest, so they stay inside the file.
    ASSERT_GT(good.size(), 38u);
    // Overwrites bytes in a copy of the good file and keeps its length, so each case differs from
    // a loadable file in one place.
    auto patched = [&](size_t nAt, std::vector<BYTE> values) {
        Bytes bytes = good;
        std::copy(values.begin(), values.end(), bytes.begin() + nAt);
        return bytes;
    };
    // Numbers are stored low byte first, so FF 00 is 255. The last case stops at byte 30, inside
    // the second entry, which runs from 22 to 38.
    const Bytes cases[] = {
        patched(4, {0xFF, 0x00}), // 255 entries
        patched(14, {0x00, 0x00, 0x01, 0x00}), // first entry 65536 bytes long
        patched(18, {0xF0, 0xFF, 0x00, 0x00}), // first entry far past the end
        patched(2, {2, 0}), // a cursor file
        Bytes(good.begin(), good.begin() + 30),
    };
    int nCase = 0;
    for (const Bytes& bytes : cases) {
        const CString strPath = WriteTempFile(L"pantello-bad.ico", bytes);
        CXTPImageManager manager;
        // Size (0, 0) asks for all pictures. Where just the first entry is damaged, the second is
        // still intact, and yet nothing may be added.
        EXPECT_FALSE(manager.SetIconFromIcoFile(strPath, 1, CSize(0, 0))) << nCase;
        EXPECT_EQ(manager.GetIconSet(1), nullptr) << nCase;
        EXPECT_EQ(CXTPImageManagerIcon::LoadAlphaIcon(strPath, 0), nullptr) << nCase;
        ::DeleteFileW(strPath);
        nCase++;
    }
}
