/*
 * Checks the strips in which the image manager keeps pictures of one size side by side. Adding a
 * picture copies it into a slice and returns a record of that slice, which is later used to draw
 * it, copy it out or free it. The cases follow a slice through this life: the size check, reuse
 * after a free, drawing with alpha or with a mask, and copying out. Whether an icon keeps its
 * alpha depends on a process-wide common controls version, so the case that sets it also resets
 * it.
 */
#include <gtest/gtest.h>

#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

namespace {
// Sets the reported common-controls version for one test.
class ComCtlVersion
{
public:
    explicit ComCtlVersion(DWORD dwVersion) { CXTPSystemVersion::SetComCtlVersion(dwVersion); }
    // Also runs when an ASSERT leaves the test early, so later tests do not see the version set
    // here.
    ~ComCtlVersion() { CXTPSystemVersion::SetComCtlVersion(0); }
};

// A 16 x 16 icon: left half the colour, right half transparent.
HICON MakeHalfIcon(COLORREF clr)
{
    return MakeMaskedIcon(16, 16, [clr](int x, int) { return x < 8 ? clr : COLORREF(-1); });
}

// The same with per-pixel alpha in a 32-bit colour bitmap.
HICON MakeHalfAlphaIcon()
{
    HBITMAP hColor = MakeAlphaBitmap(16, 16, [](int x, int) {
        return x < 8 ? TestPixel{255, 0, 0, 255} : TestPixel{0, 0, 0, 0};
    });
    // One bit per pixel makes 2 bytes a row, 32 in all. A 0 bit is opaque and a 1 bit transparent,
    // and the high bit is the leftmost pixel, so 00 FF matches the alpha of the colour bitmap:
    // left half shown, right half clear.
    BYTE maskBits[32];
    for (int y = 0; y < 16; y++) {
        maskBits[2 * y] = 0x00;
        maskBits[2 * y + 1] = 0xFF;
    }
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, maskBits);
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    // The system copies both bitmaps into the icon, so they are deleted here.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

// The image dies at the end of this function while its slice stays usable, because the strip holds
// its own copy of the pixels.
DAV_IMAGERESOURCE_INFO* AddAlpha(CXTPImageManagerResource& strip, TestPixel pixel)
{
    CXTPImageManagerIconImage image(MakeSolidAlphaBitmap(16, 16, pixel));
    return strip.AddImage(image);
}
} // namespace

TEST(CXTPImageManagerResourceTest, OnlyImagesOfTheStripSizeAreAdded)
{
    CXTPImageManager manager;
    CXTPImageManagerResource strip(&manager, CSize(16, 15));
    CXTPImageManagerIconImage wrongSize(MakeSolidAlphaBitmap(16, 16, {1, 2, 3, 255}));
    // One row too high for a 16 x 15 strip: the picture is refused, not scaled or cut.
    EXPECT_EQ(strip.AddImage(wrongSize), nullptr);
    CXTPImageManagerIconImage empty;
    EXPECT_EQ(strip.AddImage(empty), nullptr);
    // The strip bitmap is created with the first accepted picture, so refusals leave none.
    EXPECT_EQ(strip.GetBitmap(), nullptr);
    EXPECT_EQ(strip.GetExtent(), CSize(16, 15));
}

TEST(CXTPImageManagerResourceTest, FreedSlicesAreReusedAndTheLastFreeDeletesTheStrips)
{
    CXTPImageManager manager;
    CXTPImageManagerResource strip(&manager, CSize(16, 16));
    DAV_IMAGERESOURCE_INFO* pFirst = AddAlpha(strip, {0, 0, 255, 255});
    DAV_IMAGERESOURCE_INFO* pMiddle = AddAlpha(strip, {0, 255, 0, 255});
    DAV_IMAGERESOURCE_INFO* pLast = AddAlpha(strip, {255, 0, 0, 255});
    ASSERT_TRUE(pFirst && pMiddle && pLast);
    // Slices follow each other at the strip width: 0 to 16, 16 to 32, 32 to 48.
    EXPECT_EQ(pMiddle->rc.left, 16);
    EXPECT_EQ(pLast->rc.right, 48);
    EXPECT_EQ(strip.GetAllocatedWidth(), 48);

    // Freeing leaves a gap for the next picture; the strip does not shrink.
    strip.FreeImage(pMiddle);
    EXPECT_EQ(strip.GetFreeCount(), 1);
    DAV_IMAGERESOURCE_INFO* pFourth = AddAlpha(strip, {255, 255, 255, 255});
    // The record itself is reused. A pointer kept after FreeImage can therefore come to stand for
    // another picture.
    EXPECT_EQ(pFourth, pMiddle);
    EXPECT_EQ(pFourth->rc.left, 16);
    EXPECT_EQ(strip.GetAllocatedWidth(), 48);

    // The pixels of the others survived the widening.
    MemoryPicture pic(48, 16);
    strip.DrawImage(&pic.m_dc, pFirst, CPoint(0, 0), CSize(16, 16), FALSE);
    strip.DrawImage(&pic.m_dc, pFourth, CPoint(16, 0), CSize(16, 16), FALSE);
    strip.DrawImage(&pic.m_dc, pLast, CPoint(32, 0), CSize(16, 16), FALSE);
    // The slices are drawn 16 apart, so x = 5, 21 and 37 are pixel 5 of each.
    EXPECT_EQ(pic.m_dc.GetPixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(21, 5), RGB(255, 255, 255));
    EXPECT_EQ(pic.m_dc.GetPixel(37, 5), RGB(0, 0, 255));

    strip.FreeImage(pFirst);
    strip.FreeImage(pFourth);
    strip.FreeImage(pFourth); // not in use any more: nothing happens
    EXPECT_NE(strip.GetBitmap(), nullptr);
    // The last slice in use: with it go both bitmaps and the allocated width, and the next picture
    // starts again at 16.
    strip.FreeImage(pLast);
    EXPECT_EQ(strip.GetBitmap(), nullptr);
    EXPECT_EQ(strip.GetMaskBitmap(), nullptr);
    EXPECT_EQ(strip.GetAllocatedWidth(), 0);
    ASSERT_NE(AddAlpha(strip, {1, 1, 1, 255}), nullptr);
    EXPECT_EQ(strip.GetAllocatedWidth(), 16);
}

TEST(CXTPImageManagerResourceTest, IconsWithoutAlphaDrawWithMaskAndColour)
{
    CXTPImageManager manager;
    CXTPImageManagerResource strip(&manager, CSize(16, 16));
    DAV_IMAGERESOURCE_INFO* pSlices[3] = {};
    // Black is included because the mask alone decides what is transparent: a black pixel must be
    // drawn as solid as the others.
    const COLORREF colours[3] = {RGB(0, 128, 0), RGB(200, 0, 0), RGB(0, 0, 0)};
    for (int i = 0; i < 3; i++) {
        CXTPImageManagerIconImage image(MakeHalfIcon(colours[i]), TRUE);
        pSlices[i] = strip.AddImage(image);
        ASSERT_NE(pSlices[i], nullptr);
        EXPECT_FALSE(pSlices[i]->bAlpha);
    }
    for (BOOL bComposited : {FALSE, TRUE}) {
        for (int i = 0; i < 3; i++) {
            MemoryPicture pic(16, 16);
            // A blue ground differs from the three icon colours, so an untouched pixel can be told
            // from a drawn one.
            pic.m_dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 255));
            strip.DrawImage(&pic.m_dc, pSlices[i], CPoint(0, 0), CSize(16, 16), bComposited);
            EXPECT_EQ(pic.m_dc.GetPixel(3, 3), colours[i]) << i << " " << bComposited;
            EXPECT_EQ(pic.m_dc.GetPixel(12, 3), RGB(0, 0, 255)) << i << " " << bComposited;
        }
    }
    // Copied out again: an icon that draws the same.
    CXTPImageManagerIconImage copy;
    // A slice without alpha comes back as an icon, while an alpha slice comes back as a bitmap.
    strip.CopyImage(copy, pSlices[1]);
    ASSERT_NE(copy.GetIcon(), nullptr);
    MemoryPicture pic(16, 16);
    ::DrawIconEx(pic.m_dc.m_hDC, 0, 0, copy.GetIcon(), 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(pic.m_dc.GetPixel(3, 3), RGB(200, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(12, 3), RGB(255, 255, 255));
}

TEST(CXTPImageManagerResourceTest, AlphaIconsKeepTheirAlphaOnlyWithCommonControls6)
{
    CXTPImageManager manager;
    struct Case
    {
        DWORD dwVersion;
        BOOL bAlpha;
    };
    // The high word is the major version and the low word the minor one: 0x00050051 is 5.81 and
    // 0x00060000 is 6.0.
    for (const Case& c : {Case{0x00050051, FALSE}, Case{0x00060000, TRUE}}) {
        // Has to be set before the icon is added, since bAlpha is already fixed in the record that
        // AddImage returns.
        ComCtlVersion version(c.dwVersion);
        CXTPImageManagerResource strip(&manager, CSize(16, 16));
        CXTPImageManagerIconImage image(MakeHalfAlphaIcon(), TRUE);
        DAV_IMAGERESOURCE_INFO* pInfo = strip.AddImage(image);
        ASSERT_NE(pInfo, nullptr);
        EXPECT_EQ(pInfo->bAlpha, c.bAlpha) << std::hex << c.dwVersion;
        MemoryPicture pic(16, 16);
        pic.m_dc.FillSolidRect(0, 0, 16, 16, RGB(0, 255, 0));
        strip.DrawImage(&pic.m_dc, pInfo, CPoint(0, 0), CSize(16, 16), FALSE);
        // The drawn result is the same in both cases; without alpha, the icon's own mask keeps the
        // right half clear.
        EXPECT_EQ(pic.m_dc.GetPixel(3, 3), RGB(0, 0, 255));
        EXPECT_EQ(pic.m_dc.GetPixel(12, 3), RGB(0, 255, 0));

        // An icon without alpha takes the mask path either way.
        CXTPImageManagerIconImage plain(MakeHalfIcon(RGB(9, 9, 9)), TRUE);
        DAV_IMAGERESOURCE_INFO* pPlain = strip.AddImage(plain);
        ASSERT_NE(pPlain, nullptr);
        EXPECT_FALSE(pPlain->bAlpha);
    }
}

TEST(CXTPImageManagerResourceTest, AlphaSlicesCopyOutPremultiplied)
{
    CXTPImageManager manager;
    CXTPImageManagerResource strip(&manager, CSize(16, 16));
    DAV_IMAGERESOURCE_INFO* pInfo = AddAlpha(strip, {200, 100, 50, 128});
    ASSERT_NE(pInfo, nullptr);
    EXPECT_TRUE(pInfo->bAlpha);
    CXTPImageManagerIconImage copy;
    strip.CopyImage(copy, pInfo);
    ASSERT_NE(copy.GetBitmap(), nullptr);
    const BYTE* pBits = copy.GetBits();
    ASSERT_NE(pBits, nullptr);
    // Whole number division: 200 * 128 / 255 = 100 and 50 * 128 / 255 = 25. Alpha itself stays
    // 128.
    EXPECT_EQ(pBits[0], 200 * 128 / 255);
    EXPECT_EQ(pBits[2], 50 * 128 / 255);
    EXPECT_EQ(pBits[3], 128);
}
