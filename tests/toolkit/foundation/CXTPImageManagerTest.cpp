/*
 * Checks how the image manager finds icons, picks state pictures, hands out ids, shares strips and
 * image lists, and blends pixels. Commands lead to icon sets, sets to icons by width, and icons to
 * one picture for each state, with fallbacks where a state has none. Generated pictures such as
 * faded or shadow ones are kept until a change or a refresh discards them. Two cases look at
 * object lifetime and at automation, and the last compares the software blends with those of the
 * system. Expected colours come from drawing on white or on a filled ground.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>

#include "platform/classlib/COleException.h"
#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/foundation/CXTPImageManager.h"

namespace {
// The caller owns the returned object. The default pixel is opaque red, given as blue, green, red,
// alpha.
CXTPImageManagerIconImage* NewAlphaImage(int cx, int cy, TestPixel pixel = {0, 0, 255, 255})
{
    return new CXTPImageManagerIconImage(MakeSolidAlphaBitmap(cx, cy, pixel));
}

void SetAlphaIcon(CXTPImageManager& manager, UINT nCommand, int cx, int cy, int nState = 0)
{
    CXTPImageManagerIconImage image(MakeSolidAlphaBitmap(cx, cy, {0, 0, 255, 255}));
    ASSERT_TRUE(manager.SetIcon(image, nCommand, CSize(cx, cy), nState));
}

// A command target of another kind that offers automation.
class CAutomationTarget : public CXTPCmdTarget
{
public:
    // Without this the object has no automation interface to pass to FromDispatch.
    CAutomationTarget() { EnableAutomation(); }
};
} // namespace

TEST(CXTPImageManagerTest, WidthsAreFoundExactlyOrNearest)
{
    CXTPImageManager manager;
    SetAlphaIcon(manager, 1, 16, 16);
    SetAlphaIcon(manager, 1, 32, 32);
    CXTPImageManagerIconSet* pSet = manager.GetIconSet(1);
    ASSERT_NE(pSet, nullptr);
    // The tie at 24 goes to the icon visited first.
    const UINT nFirstVisited = pSet->GetIcons()->PGetFirstAssoc()->key;

    struct Case
    {
        int nWidth;
        int nExpected;
    };
    // Widths are matched by distance: 20 is 4 from 16 and 12 from 32, so it gives 16; 30 gives 32.
    // The values 0 and 1 are not measured this way: 1 lies nearer to 16, yet it answers with the
    // 32 icon.
    const Case cases[] = {{16, 16}, {32, 32}, {20, 16}, {30, 32}, {24, int(nFirstVisited)},
                          {0, 16},  {1, 32},  {100, 32}};
    for (const Case& c : cases) {
        CXTPImageManagerIcon* pIcon = manager.GetImage(1, c.nWidth);
        ASSERT_NE(pIcon, nullptr) << c.nWidth;
        EXPECT_EQ(pIcon->GetWidth(), c.nExpected) << c.nWidth;
        EXPECT_EQ(pIcon, manager.GetImage(1, c.nWidth)); // the same answer every time
    }
    EXPECT_TRUE(manager.Lookup(1, 16));
    EXPECT_TRUE(manager.Lookup(1, 0));
    // Lookup wants the exact width, or 0 for any, whereas GetImage would answer 24 with a
    // neighbour.
    EXPECT_FALSE(manager.Lookup(1, 24));
    EXPECT_FALSE(manager.Lookup(2, 0));
    EXPECT_EQ(manager.GetImage(2, 16), nullptr);
    EXPECT_EQ(manager.GetIconSet(2), nullptr);
}

TEST(CXTPImageManagerTest, StateImagesNeedASetAndMakeTheirIcon)
{
    CXTPImageManager manager;
    CXTPImageManagerIconImage hot(MakeSolidAlphaBitmap(24, 24, {0, 255, 0, 255}));
    // A state picture cannot start a set; the command needs a normal picture first, in whatever
    // width.
    EXPECT_FALSE(manager.SetIcon(hot, 7, CSize(24, 24), CXTPImageManager::xtpImageHot));
    EXPECT_EQ(manager.GetIconSet(7), nullptr);

    SetAlphaIcon(manager, 7, 16, 16);
    // The set now exists with width 16, so the hot picture makes a new icon of width 24 whose
    // normal picture stays empty.
    EXPECT_TRUE(manager.SetIcon(hot, 7, CSize(24, 24), CXTPImageManager::xtpImageHot));
    CXTPImageManagerIcon* pIcon = manager.GetImage(7, 24);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pIcon->GetWidth(), 24);
    // The height is not the 24 of the hot picture: with an empty normal picture the icon reports
    // 15.
    EXPECT_EQ(pIcon->GetHeight(), 15);
    EXPECT_TRUE(pIcon->GetIcon(0).IsEmpty());
    EXPECT_FALSE(pIcon->GetHotIcon().IsEmpty());

    // Empty pictures and a size of nothing are refused.
    CXTPImageManagerIconImage empty;
    EXPECT_FALSE(manager.SetIcon(empty, 8));
    // A handle whose size cannot be read has the extent (0, 0): empty too.
    CXTPImageManagerIconImage unreadable(reinterpret_cast<HICON>(static_cast<INT_PTR>(0x1234)), TRUE, TRUE);
    EXPECT_TRUE(unreadable.IsEmpty());
    EXPECT_FALSE(manager.SetIcon(unreadable, 8));
    EXPECT_EQ(manager.GetIconSet(8), nullptr);
}

TEST(CXTPImageManagerTest, CustomIconsTakeIdsAfterTheFirstCustomId)
{
    CXTPImageManager manager;
    CXTPImageManagerIconImage image(MakeSolidAlphaBitmap(16, 16, {1, 2, 3, 255}));
    EXPECT_EQ(manager.AddCustomIcon(image), 68267u);
    // The same picture gets a new id each time; there is no search for an equal one.
    EXPECT_EQ(manager.AddCustomIcon(image), 68268u);
    ASSERT_NE(manager.GetImage(68268, 16), nullptr);
    EXPECT_EQ(manager.GetImage(68268, 16)->GetExtent(), CSize(16, 16));
}

TEST(CXTPImageManagerTest, StateAccessorsFallBackAndGeneratedImagesFollowChanges)
{
    CXTPImageManager manager;
    SetAlphaIcon(manager, 3, 16, 16);
    CXTPImageManagerIcon* pIcon = manager.GetImage(3, 16);
    CXTPImageManagerIconImage& normal = pIcon->GetIcon(0);
    // Compares addresses: the accessors return the normal picture itself, not a copy of it.
    EXPECT_EQ(&pIcon->GetHotIcon(), &normal);
    EXPECT_EQ(&pIcon->GetCheckedIcon(), &normal);
    EXPECT_EQ(&pIcon->GetPressedIcon(), &normal);
    EXPECT_FALSE(pIcon->HasDisabledIcon());
    // FALSE just looks, while TRUE generates the picture and keeps it, after which HasDisabledIcon
    // answers TRUE.
    EXPECT_TRUE(pIcon->GetDisabledIcon(FALSE).IsEmpty());
    EXPECT_FALSE(pIcon->GetDisabledIcon(TRUE).IsEmpty());
    EXPECT_TRUE(pIcon->HasDisabledIcon());

    EXPECT_FALSE(pIcon->GetFadedIcon().IsEmpty());
    // GetImage reads the stored picture without generating one, which makes it the way to see
    // whether a generated picture is still there.
    EXPECT_FALSE(pIcon->GetImage(CXTPImageManagerIcon::xtpImageFaded).IsEmpty());
    CXTPImageManagerIconImage hot(MakeSolidAlphaBitmap(16, 16, {0, 255, 0, 255}));
    // Setting a state picture throws the generated ones away, so the next GetFadedIcon builds a
    // new one.
    pIcon->SetHotIcon(hot);
    EXPECT_TRUE(pIcon->GetImage(CXTPImageManagerIcon::xtpImageFaded).IsEmpty());
    EXPECT_TRUE(pIcon->GetImage(CXTPImageManagerIcon::xtpImageDisabledAuto).IsEmpty());
    EXPECT_NE(&pIcon->GetHotIcon(), &normal);
    // The checked picture falls back to the hot one first, and to the normal one when there is no
    // hot picture.
    EXPECT_EQ(&pIcon->GetCheckedIcon(), &pIcon->GetHotIcon());
    EXPECT_FALSE(pIcon->GetFadedIcon().IsEmpty());

    // A new normal image of another width in the set refreshes every icon.
    SetAlphaIcon(manager, 3, 32, 32);
    EXPECT_TRUE(pIcon->GetImage(CXTPImageManagerIcon::xtpImageFaded).IsEmpty());
    // Called for its effect: it generates the shadow that RefreshAll then has to discard.
    pIcon->GetShadowIcon();
    manager.RefreshAll();
    EXPECT_TRUE(pIcon->GetImage(CXTPImageManagerIcon::xtpImageShadow).IsEmpty());
    EXPECT_FALSE(pIcon->GetHotIcon().IsEmpty());
}

TEST(CXTPImageManagerTest, CopiesGoIntoStripsOnlyWhenBothUseResources)
{
    CXTPImageManager manager;
    std::unique_ptr<CXTPImageManagerIconImage> pSource(NewAlphaImage(16, 16));
    CXTPImageManagerIconImage owned;
    // Strips belong to a manager, so a picture needs one before a copy can go into a strip.
    owned.SetImageManager(&manager);
    owned.Copy(*pSource);
    ASSERT_NE(owned.GetResourceInfo(), nullptr);
    EXPECT_TRUE(owned.IsAlpha());
    EXPECT_EQ(owned.GetExtent(), CSize(16, 16));
    // The bitmap is the shared strip, not one that belongs to this picture alone.
    EXPECT_EQ(owned.GetBitmap(), manager.GetResource(CSize(16, 16))->GetBitmap());

    CXTPImageManagerIconImage free;
    free.Copy(owned); // out of the strip into a section of its own
    EXPECT_EQ(free.GetResourceInfo(), nullptr);
    ASSERT_NE(free.GetBitmap(), nullptr);
    EXPECT_NE(free.GetBits(), nullptr);

    // One side switched off is enough to keep the copy out of the strips. The target also takes
    // over the source's setting and gives up the slice it had.
    pSource->SetUseResources(FALSE);
    owned.Copy(*pSource);
    EXPECT_EQ(owned.GetResourceInfo(), nullptr);
    EXPECT_NE(owned.GetBitmap(), pSource->GetBitmap());
    EXPECT_FALSE(owned.IsUseResources());

    // The other way round: the source allows strips again, but the manager does not.
    manager.SetUseResources(FALSE);
    pSource->SetUseResources(TRUE);
    owned.Copy(*pSource);
    EXPECT_EQ(owned.GetResourceInfo(), nullptr);
}

TEST(CXTPImageManagerTest, RemoveAllReleasesSetsStripsAndImageLists)
{
    CXTPImageManager manager;
    SetAlphaIcon(manager, 1, 16, 16);
    CXTPImageManagerIcon* pIcon = manager.GetImage(1, 16);
    pIcon->InternalAddRef(); // a holder of its own keeps the icon
    manager.RemoveAll();
    EXPECT_EQ(manager.GetIconSet(1), nullptr);
    // The extra reference keeps the object alive, but RemoveAll has emptied its pictures all the
    // same.
    EXPECT_TRUE(pIcon->GetIcon(0).IsEmpty());
    // 0 means that this was the last reference, so pIcon must not be used after it.
    EXPECT_EQ(pIcon->InternalRelease(), 0u);
}

TEST(CXTPImageManagerTest, ImageListEntriesAnswerForTheirRange)
{
    CXTPImageManager manager;
    auto* pEntry = new CXTPImageManagerImageList;
    pEntry->m_hImageList = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1);
    pEntry->m_bDestroyImageList = TRUE;
    pEntry->m_nBaseCommand = 500;
    HICON hIcon = MakeMaskedIcon(16, 16, [](int x, int) { return x < 8 ? RGB(255, 0, 0) : COLORREF(-1); });
    for (int i = 0; i < 3; i++)
        ::ImageList_ReplaceIcon(pEntry->m_hImageList, -1, hIcon);
    ::DestroyIcon(hIcon);
    manager.AddImageList(pEntry);

    // Three images from base 500 cover the commands 500 to 502.
    EXPECT_EQ(manager.GetImageList(502), pEntry);
    EXPECT_EQ(manager.GetImageList(503), nullptr);
    EXPECT_TRUE(manager.Lookup(501, 0));
    EXPECT_TRUE(manager.Lookup(501, 16));
    EXPECT_FALSE(manager.Lookup(501, 32));
    // The list has one width, so a request for 32 gives the 16 icon, the same object that GetImage
    // returns without a width.
    CXTPImageManagerIcon* pIcon = manager.GetImage(501, 32);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pIcon->GetImageList(), pEntry);
    EXPECT_EQ(pIcon->GetWidth(), 16);
    EXPECT_EQ(pIcon, manager.GetImage(501));

    // Drawn from the image list itself.
    MemoryPicture pic(16, 16);
    pIcon->Draw(&pic.m_dc, CPoint(0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(pic.m_dc.GetPixel(12, 2), RGB(255, 255, 255));

    manager.RefreshAll();
    // The icons made on request were kept in this map, so pIcon is not used past the refresh.
    EXPECT_EQ(pEntry->m_mapIcons.GetCount(), 0);
}

TEST(CXTPImageManagerTest, MirrorModeDecidesPerContext)
{
    CXTPImageManager manager;
    MemoryPicture ltr(4, 4), rtl(4, 4);
    rtl.m_dc.SetLayout(LAYOUT_RTL);
    struct Case
    {
        int nMode;
        BOOL bLtr, bRtl;
    };
    // Mode 0 mirrors in neither context, 1 in both, and 2 follows the layout of the context.
    for (const Case& c : {Case{0, FALSE, FALSE}, Case{1, TRUE, TRUE}, Case{2, FALSE, TRUE}}) {
        manager.DrawReverted(c.nMode);
        EXPECT_EQ(manager.IsDrawReverted(&ltr.m_dc), c.bLtr) << c.nMode;
        EXPECT_EQ(manager.IsDrawReverted(&rtl.m_dc), c.bRtl) << c.nMode;
    }
}

TEST(CXTPImageManagerTest, FromDispatchFindsTheManagerBehindItsInterface)
{
    EXPECT_EQ(CXTPImageManager::FromDispatch(nullptr), nullptr);
    CXTPImageManager manager;
    manager.EnableAutomation();
    // FALSE asks for the interface without adding a reference, so there is nothing to release.
    EXPECT_EQ(CXTPImageManager::FromDispatch(manager.GetIDispatch(FALSE)), &manager);
    CAutomationTarget other;
    SCODE sc = S_OK;
    try {
        // An interface of another class is an error and throws, while a null one simply gives
        // null.
        CXTPImageManager::FromDispatch(other.GetIDispatch(FALSE));
    } catch (COleException* e) {
        sc = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(sc, SCODE(E_INVALIDARG));
    EXPECT_EQ(DAVGetImageManager(), DAVGetImageManager());
}

TEST(CXTPImageManagerTest, SoftwareBlendsMatchTheSystemOnes)
{
    // Premultiplied: opaque red, half-transparent blue, transparent.
    HBITMAP hSource = MakeAlphaBitmap(3, 1, [](int x, int) {
        const TestPixel pixels[3] = {{0, 0, 255, 255}, {128, 0, 0, 128}, {0, 0, 0, 0}};
        return pixels[x];
    });
    CDC source;
    source.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = source.SelectObject(hSource);
    MemoryPicture system(6, 2), software(6, 2);
    // Stretches 3 x 1 to 6 x 2, so each source pixel covers two columns: red 0 and 1, blue 2 and
    // 3, transparent 4 and 5.
    EXPECT_TRUE(CXTPImageManager::AlphaBlend(system.m_dc, CRect(0, 0, 6, 2), source, CRect(0, 0, 3, 1)));
    EXPECT_TRUE(CXTPImageManager::AlphaBlendSoftware(software.m_dc, CRect(0, 0, 6, 2), source, CRect(0, 0, 3, 1)));
    for (int x = 0; x < 6; x++) {
        const COLORREF a = system.m_dc.GetPixel(x, 1), b = software.m_dc.GetPixel(x, 1);
        // Allows a total difference of 2 in red and blue, as the two blends may round differently.
        EXPECT_LE(std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetBValue(a) - GetBValue(b)), 2) << x;
    }
    EXPECT_EQ(software.m_dc.GetPixel(0, 0), RGB(255, 0, 0));
    // The source is premultiplied, so its 128 is added as it is: blue 128 + 127 = 255, while red
    // and green keep 127 of the white.
    EXPECT_EQ(software.m_dc.GetPixel(3, 0), RGB(127, 127, 255));
    EXPECT_EQ(software.m_dc.GetPixel(5, 0), RGB(255, 255, 255));
    // A target of no width is refused rather than scaled to.
    EXPECT_FALSE(CXTPImageManager::AlphaBlendSoftware(software.m_dc, CRect(0, 0, 0, 2), source, CRect(0, 0, 3, 1)));
    source.SelectObject(hOld);
    ::DeleteObject(hSource);

    // Colour-keyed copies keep the destination under the key colour.
    MemoryPicture keyed(2, 1);
    keyed.m_dc.SetPixel(0, 0, RGB(255, 0, 255));
    keyed.m_dc.SetPixel(1, 0, RGB(0, 128, 0));
    for (bool bSoftware : {false, true}) {
        MemoryPicture target(4, 2);
        target.m_dc.FillSolidRect(0, 0, 4, 2, RGB(0, 0, 255));
        const CRect rcDest(0, 0, 4, 2), rcSource(0, 0, 2, 1);
        if (bSoftware)
            CXTPImageManager::TransparentBltSoftware(target.m_dc, rcDest, keyed.m_dc, rcSource, RGB(255, 0, 255));
        else
            CXTPImageManager::TransparentBlt(target.m_dc, rcDest, keyed.m_dc, rcSource, RGB(255, 0, 255));
        // The key pixel covers columns 0 and 1, which stay blue; the green pixel fills columns 2
        // and 3.
        EXPECT_EQ(target.m_dc.GetPixel(0, 1), RGB(0, 0, 255)) << bSoftware;
        EXPECT_EQ(target.m_dc.GetPixel(3, 1), RGB(0, 128, 0)) << bSoftware;
        // Black is the default text colour of a context, so a copy that changes it for its own use
        // has to put it back.
        EXPECT_EQ(target.m_dc.GetTextColor(), RGB(0, 0, 0));
    }
}
