/*
 * Checks how a single picture, either an alpha bitmap or an icon, is drawn, converted, copied,
 * mirrored, scaled and loaded. Small pictures with known pixels are drawn into memory pictures
 * that start out white, and single pixels are read back. Ownership runs through the tests: an
 * image may borrow the caller's handle, but converting or copying gives it handles of its own. The
 * mirror mode belongs to the image manager, so images are attached to one before the mode matters.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/foundation/FoundationTestResource.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/foundation/CXTPImageManager.h"

namespace {
// Row y of the picture is red 16 * y, opaque.
HBITMAP MakeRowsBitmap()
{
    // The red value tells which source row was drawn: 64 is row 4 and 240 is row 15.
    return MakeAlphaBitmap(16, 16, [](int, int y) { return TestPixel{0, 0, BYTE(16 * y), 255}; });
}

// Left half red, right half transparent.
HICON MakeHalfIcon()
{
    // COLORREF(-1) marks a transparent pixel. The two halves differ, so a mirrored drawing can be
    // recognised.
    return MakeMaskedIcon(16, 16, [](int x, int) { return x < 8 ? RGB(255, 0, 0) : COLORREF(-1); });
}
} // namespace

TEST(CXTPImageManagerIconImageTest, AlphaImageAboveTheTopDrawsItsVisibleRows)
{
    CXTPImageManagerIconImage image(MakeRowsBitmap());
    MemoryPicture pic(16, 16);
    // Four rows fall above the top, so source row 15 lands on row 11 and rows 12 to 15 stay white.
    image.Draw(&pic.m_dc, CPoint(0, -4), CSize(16, 16));
    EXPECT_EQ(pic.m_dc.GetPixel(0, 0), RGB(64, 0, 0)); // row 4
    EXPECT_EQ(pic.m_dc.GetPixel(5, 11), RGB(240, 0, 0)); // row 15
    EXPECT_EQ(pic.m_dc.GetPixel(5, 12), RGB(255, 255, 255));

    MemoryPicture none(16, 16);
    image.Draw(&none.m_dc, CPoint(0, -16), CSize(16, 16));
    for (int y : {0, 8, 15})
        EXPECT_EQ(none.m_dc.GetPixel(3, y), RGB(255, 255, 255));
}

TEST(CXTPImageManagerIconImageTest, BitsArePremultipliedOnce)
{
    HBITMAP hBitmap = MakeSolidAlphaBitmap(2, 2, {200, 100, 50, 128});
    CXTPImageManagerIconImage image(hBitmap, TRUE); // not owned: the caller's bitmap stays
    LPBYTE pBits = image.GetBits();
    ASSERT_NE(pBits, nullptr);
    // The bytes lie in the order blue, green, red, alpha. Integer division gives 100 for blue and
    // 50 for green.
    EXPECT_EQ(pBits[0], 200 * 128 / 255);
    EXPECT_EQ(pBits[1], 100 * 128 / 255);
    EXPECT_EQ(pBits[3], 128);
    // Asking again must return the same buffer and not start another conversion.
    EXPECT_EQ(image.GetBits(), pBits);
    EXPECT_TRUE(image.IsOwnHandles());
    // Premultiplying moved the image to a bitmap of its own. The caller's pixels keep their
    // straight value 200, and the caller still has to delete that bitmap.
    EXPECT_NE(image.GetBitmap(), hBitmap);
    EXPECT_EQ(ReadBitmapPixels(hBitmap)[0].b, 200);
    ::DeleteObject(hBitmap);

    // Another depth: nothing, and the picture stays as it was.
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hMono = ::CreateBitmap(4, 4, 1, 1, nullptr);
    ::ReleaseDC(nullptr, hScreen);
    CXTPImageManagerIconImage mono(hMono);
    EXPECT_EQ(mono.GetBits(), nullptr);
    EXPECT_EQ(mono.GetBitmap(), hMono);
    EXPECT_EQ(mono.GetExtent(), CSize(4, 4));
}

TEST(CXTPImageManagerIconImageTest, CopiesOwnTheirHandlesAndClearKeepsTheExtent)
{
    HICON hIcon = MakeHalfIcon();
    {
        // The last TRUE leaves hIcon with the caller, so it must survive the destructors of both
        // images.
        CXTPImageManagerIconImage borrowed(hIcon, TRUE, TRUE);
        EXPECT_EQ(borrowed.GetExtent(), CSize(16, 16));
        CXTPImageManagerIconImage copy;
        copy.Copy(borrowed);
        EXPECT_NE(copy.GetIcon(), nullptr);
        EXPECT_NE(copy.GetIcon(), hIcon);
        EXPECT_TRUE(copy.IsOwnHandles());
        // Clear drops the handles but not the size, so an empty image can still report 16 by 16.
        copy.Clear();
        EXPECT_TRUE(copy.IsEmpty());
        EXPECT_EQ(copy.GetExtent(), CSize(16, 16));
    }
    ICONINFO info = {};
    // The call succeeds only for a living icon. It also creates two bitmaps that the caller has to
    // delete.
    EXPECT_TRUE(::GetIconInfo(hIcon, &info)); // the borrowed icon still lives
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(hIcon);
}

TEST(CXTPImageManagerIconImageTest, IconsAreMirroredByTheMirrorModeAlphaImagesAreNot)
{
    CXTPImageManager manager;
    CXTPImageManagerIconImage icon(MakeHalfIcon(), TRUE);
    // DrawReverted sets the mode on the manager, so both images must be attached to the one the
    // loop changes.
    icon.SetImageManager(&manager);
    CXTPImageManagerIconImage alpha(MakeAlphaBitmap(16, 16, [](int x, int) {
        return x < 8 ? TestPixel{0, 0, 255, 255} : TestPixel{0, 0, 0, 0};
    }));
    alpha.SetImageManager(&manager);

    struct Case
    {
        int nMode;
        CXTPImageManagerIconImage* pImage;
        BOOL bComposited;
        bool bMirrored;
    };
    const Case cases[] = {
        {0, &icon, FALSE, false}, {1, &icon, FALSE, true}, {1, &icon, TRUE, true}, {1, &alpha, FALSE, false}};
    for (const Case& c : cases) {
        manager.DrawReverted(c.nMode);
        MemoryPicture pic(16, 16);
        c.pImage->Draw(&pic.m_dc, CPoint(0, 0), CSize(16, 16), c.bComposited);
        // Column 2 lies in the left half and column 13 is its mirror position (15 - 2). Testing
        // both means that a blank picture fails too.
        EXPECT_EQ(pic.m_dc.GetPixel(2, 5) == RGB(255, 0, 0), !c.bMirrored) << c.nMode;
        EXPECT_EQ(pic.m_dc.GetPixel(13, 5) == RGB(255, 0, 0), c.bMirrored) << c.nMode;
    }
    // Mode 2 mirrors icons only on a right-to-left context, relative to mode 0 there.
    for (CXTPImageManagerIconImage* pImage : {&icon, &alpha}) {
        // Indexed by mode, hence three slots although modes 0 and 2 alone are filled.
        COLORREF left[3] = {};
        for (int nMode : {0, 2}) {
            manager.DrawReverted(nMode);
            MemoryPicture pic(16, 16);
            pic.m_dc.SetLayout(LAYOUT_RTL);
            pImage->Draw(&pic.m_dc, CPoint(0, 0), CSize(16, 16));
            // The layout is reset before reading, so that column 2 counts from the left edge
            // again.
            pic.m_dc.SetLayout(0);
            left[nMode] = pic.m_dc.GetPixel(2, 5);
        }
        EXPECT_EQ(left[0] != left[2], pImage == &icon);
    }
}

TEST(CXTPImageManagerIconImageTest, ScaledIconsAndIconFacts)
{
    HICON hIcon = MakeHalfIcon();
    EXPECT_EQ(CXTPImageManager::GetIconSize(hIcon), CSize(16, 16));
    EXPECT_EQ(CXTPImageManager::GetIconSize(nullptr), CSize(0, 0));

    // Even at an unchanged width the result is a new icon, which the caller must destroy.
    HICON hSame = CXTPImageManager::ScaleIcon(hIcon, CSize(16, 16), 16);
    ASSERT_NE(hSame, nullptr);
    EXPECT_NE(hSame, hIcon);
    EXPECT_EQ(CXTPImageManager::GetIconSize(hSame), CSize(16, 16));
    HICON hLarge = CXTPImageManager::ScaleIcon(hIcon, CSize(16, 16), 32);
    EXPECT_EQ(CXTPImageManager::GetIconSize(hLarge), CSize(32, 32));
    // A width of zero or an empty source size gives null instead of an icon.
    EXPECT_EQ(CXTPImageManager::ScaleIcon(hIcon, CSize(16, 16), 0), nullptr);
    EXPECT_EQ(CXTPImageManager::ScaleIcon(hIcon, CSize(0, 0), 8), nullptr);

    // At 96 DPI a scaled icon keeps its size.
    CXTPImageManagerIconImage image(hIcon, TRUE, TRUE);
    HICON hScaled = image.CreateScaledIcon();
    EXPECT_EQ(CXTPImageManager::GetIconSize(hScaled), CSize(16, 16));
    for (HICON h : {hSame, hLarge, hScaled})
        ::DestroyIcon(h);

    // Alpha only where the colour bitmap's alpha bytes say so.
    EXPECT_FALSE(CXTPImageManager::IsAlphaIcon(nullptr));
    EXPECT_FALSE(CXTPImageManager::IsAlphaIcon(hIcon));
    // Both icons have a 32-bit colour bitmap; with its alpha bytes all zero, the icon does not
    // count as an alpha icon.
    for (BYTE nAlpha : {BYTE(0), BYTE(200)}) {
        HBITMAP hColor = MakeSolidAlphaBitmap(8, 8, {0, 0, 255, nAlpha});
        HBITMAP hMask = ::CreateBitmap(8, 8, 1, 1, nullptr);
        ICONINFO info = {TRUE, 0, 0, hMask, hColor};
        // CreateIconIndirect copies both bitmaps, so they are deleted here separately from the
        // icon.
        HICON hAlphaIcon = ::CreateIconIndirect(&info);
        EXPECT_EQ(CXTPImageManager::IsAlphaIcon(hAlphaIcon), nAlpha != 0);
        ::DestroyIcon(hAlphaIcon);
        ::DeleteObject(hColor);
        ::DeleteObject(hMask);
    }
    ::DestroyIcon(hIcon);
    // Each channel moves 30 percent of the way to 255 and loses its fraction: 0 becomes 76, 100
    // becomes 146, and 255 stays.
    EXPECT_EQ(CXTPImageManager::LightenColor(RGB(0, 100, 255), 0.3), RGB(76, 146, 255));
}

TEST(CXTPImageManagerIconImageTest, GroupIconsLoadByMatchMode)
{
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    LPCWSTR lpszGroup = MAKEINTRESOURCEW(IDI_TEST_ICON_GROUP);
    struct Case
    {
        CSize size;
        // 0 takes an exact size only, 1 also accepts a larger entry (20 gives 32), and 2 a smaller
        // one (20 gives 16). If nothing lies in that direction, loading fails, as for 64 with mode
        // 1 and 8 with mode 2.
        int nMatch;
        BOOL bLoaded;
        CSize extent;
        BOOL bAlpha;
    };
    const Case cases[] = {
        {CSize(16, 16), 0, TRUE, CSize(16, 16), TRUE}, // the 32-bit entry
        {CSize(32, 32), 0, TRUE, CSize(32, 32), FALSE}, // the 24-bit entry with its mask
        {CSize(20, 20), 0, FALSE, CSize(0, 0), FALSE},  {CSize(20, 20), 1, TRUE, CSize(32, 32), FALSE},
        {CSize(20, 20), 2, TRUE, CSize(16, 16), TRUE},  {CSize(8, 8), 2, FALSE, CSize(0, 0), FALSE},
        {CSize(64, 64), 1, FALSE, CSize(0, 0), FALSE},
    };
    for (const Case& c : cases) {
        CXTPImageManagerIconImage image;
        EXPECT_EQ(image.LoadIcon(hModule, lpszGroup, c.size, TRUE, c.nMatch), c.bLoaded)
            << c.size.cx << " " << c.nMatch;
        if (c.bLoaded) {
            EXPECT_EQ(image.GetExtent(), c.extent);
            EXPECT_EQ(image.IsAlpha(), c.bAlpha);
        }
    }
    CXTPImageManagerIconImage missing;
    EXPECT_FALSE(missing.LoadIcon(MAKEINTRESOURCEW(9999), CSize(16, 16)));
}
