/*
 * Tests of the gallery painter's DPI scaling, its scroll button layout and its item images. A
 * recording theme stands between painter and device context: it still draws, but also keeps the
 * rectangles and state flags it receives, so the button layout is checked from the calls rather
 * than from pixels. GalleryBar links command bars, bar, theme and gallery, since the painter is
 * obtained from the theme and the gallery is drawn as part of a bar. Item images are checked by
 * pixel instead.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPControlGalleryPaintManager.h"
#include "toolkit/commandbars/CXTPProgressPaintManager.h"
#include "toolkit/commandbars/CXTPControlGalleryItem.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItems.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"
#include "tests/toolkit/foundation/DCTestSupport.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"

#include <vector>

// Sizes are computed in RefreshMetrics for the DPI in force at that moment: 19 and 16 at the
// default become 38 and 32 at 192. The painter therefore has to be refreshed again after the DPI
// changes.
TEST(CXTPControlGalleryPaintManagerTest, ScrollButtonSizesFollowTheDpi)
{
    TestTheme theme;
    theme.RefreshMetrics();
    CXTPControlGalleryPaintManager gallery(&theme);
    gallery.RefreshMetrics();
    EXPECT_EQ(19, gallery.m_cyPopupUp);
    EXPECT_EQ(16, gallery.m_cxPopup);
    EXPECT_EQ(theme.GetColor(52), gallery.m_clrBorder);
    {
        DpiScope dpi(192);
        gallery.RefreshMetrics();
        EXPECT_EQ(38, gallery.m_cyPopupUp);
        EXPECT_EQ(38, gallery.m_cyPopupDown);
        EXPECT_EQ(32, gallery.m_cxPopup);
        // The progress painter is built inside the scope and not refreshed here, so its
        // constructor must already take the DPI into account.
        EXPECT_EQ(32, CXTPProgressPaintManager(&theme).m_cyProgress);
    }
    // Without an owner the border colour stays.
    CXTPControlGalleryPaintManager loose(nullptr);
    loose.RefreshMetrics();
    EXPECT_EQ(0u, loose.m_clrBorder);
}

namespace {

// A theme that keeps every rectangle it is asked to draw.
class RecordingTheme : public TestTheme
{
public:
    struct Rectangle
    {
        CRect rc;
        BOOL bSelected, bPressed, bEnabled;
    };
    using TestTheme::DrawRectangle;
    // The using declaration above keeps the base's other DrawRectangle overloads visible, which
    // this override would otherwise hide. The call is passed on first, so the base still draws and
    // updates its own records.
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override
    {
        TestTheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType, nBarPosition);
        m_rects.push_back({rc, bSelected, bPressed, bEnabled});
    }
    std::vector<Rectangle> m_rects;
};

// A gallery in a bar drawn by a recording theme.
class GalleryBar
{
public:
    GalleryBar() : m_pTheme(new RecordingTheme)
    {
        m_bar.SetCommandBars(&m_commandBars);
        m_bar.SetPaintManager(m_pTheme);
        m_pGallery = new CXTPControlGallery;
        m_bar.AddControl(m_pGallery);
        // The bar holds its own reference after AddControl, so the creating one is given up;
        // m_pGallery stays valid as long as the bar keeps the control.
        m_pGallery->InternalRelease();
        m_pGallery->SetRect(CRect(0, 0, 200, 150));
        // The column of up, down and popup buttons belongs to galleries with a popup.
        m_pGallery->SetCommandBar(CXTPPopupBar::CreatePopupBar(&m_commandBars));
    }

    CXTPCommandBars m_commandBars;
    CXTPCommandBar m_bar;
    RecordingTheme* m_pTheme;
    CXTPControlGallery* m_pGallery;
};

} // namespace

TEST(CXTPControlGalleryPaintManagerTest, ScrollButtonsAt192Dpi)
{
    DpiScope dpi(192);
    GalleryBar gallery;
    CXTPControlGalleryPaintManager* pPainter = gallery.m_pTheme->GetGalleryPainter();
    // The DPI scope is already active here, so this refresh yields the doubled button sizes
    // expected below.
    pPainter->RefreshMetrics();
    gallery.m_pGallery->SetContentHeight(1000);
    MemoryPicture picture(200, 150);
    struct Case
    {
        BOOL bEnabled;
        int nScrollPos;
        BOOL bUp, bDown, bMore; // enabled states of the three buttons
    };
    // At position 0 only up is disabled; 100 is between the ends of the 1000 high content, so both
    // arrows work. A disabled gallery turns off all three buttons whatever its position.
    const Case cases[] = {
        {TRUE, 0, FALSE, TRUE, TRUE},
        {TRUE, 100, TRUE, TRUE, TRUE},
        {FALSE, 100, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        gallery.m_pGallery->SetEnabled(c.bEnabled);
        gallery.m_pGallery->SetScrollPos(c.nScrollPos);
        gallery.m_pTheme->m_rects.clear();
        pPainter->DrawScrollButtons(&picture.m_dc, gallery.m_pGallery);
        // The rectangles arrive in the order up, down, popup, and the indexing below relies on it.
        // The column starts at 200 - 32 = 168; two buttons of 38 end at 76, and the popup button
        // takes the rest down to 150.
        ASSERT_EQ(3u, gallery.m_pTheme->m_rects.size());
        const auto& rects = gallery.m_pTheme->m_rects;
        EXPECT_EQ(CRect(168, 0, 200, 38), rects[0].rc);
        EXPECT_EQ(CRect(168, 38, 200, 76), rects[1].rc);
        EXPECT_EQ(CRect(168, 76, 200, 150), rects[2].rc);
        EXPECT_EQ(c.bUp, rects[0].bEnabled) << c.bEnabled << c.nScrollPos;
        EXPECT_EQ(c.bDown, rects[1].bEnabled) << c.bEnabled << c.nScrollPos;
        EXPECT_EQ(c.bMore, rects[2].bEnabled) << c.bEnabled << c.nScrollPos;
        EXPECT_EQ(CXTPCommandBar::xtpBarPopup, gallery.m_pTheme->m_nLastBarPosition);
    }
}

TEST(CXTPControlGalleryPaintManagerTest, DisabledItemsShowDisabledImages)
{
    GalleryBar gallery;
    CXTPImageManager manager;
    CXTPImageManagerIconImage image(MakeSolidAlphaBitmap(16, 16, {0, 0, 255, 255}));
    // The icon is stored under 7, the same id the item gets below; that is how the item finds its
    // image.
    ASSERT_TRUE(manager.SetIcon(image, 7));
    CXTPControlGalleryItems* pItems = new CXTPControlGalleryItems;
    pItems->SetImageManager(&manager);
    pItems->AddItem(7, L"");
    gallery.m_pGallery->SetItems(pItems);
    pItems->InternalRelease();
    CXTPControlGalleryPaintManager* pPainter = gallery.m_pTheme->GetGalleryPainter();
    EXPECT_EQ(nullptr, gallery.m_pGallery->GetItem(1)); // outside the range: no item, no error
    // Both the device context and the item are null here, so the painter must return before it
    // uses either of them.
    pPainter->DrawGalleryItem(nullptr, CRect(0, 0, 30, 30), TRUE, FALSE, FALSE, FALSE, gallery.m_pGallery->GetItem(1),
                              gallery.m_pGallery);
    for (BOOL bEnabled : {TRUE, FALSE}) {
        MemoryPicture picture(30, 30);
        pPainter->DrawGalleryItem(&picture.m_dc, CRect(0, 0, 30, 30), bEnabled, FALSE, FALSE, FALSE,
                                  gallery.m_pGallery->GetItem(0), gallery.m_pGallery);
        // A 16 px image centred in 30 px covers 7 to 23, so 15 is inside it and 5 is outside. For
        // the disabled item the test asks only that something other than the plain image or the
        // background appears.
        const COLORREF clr = picture.m_dc.GetPixel(15, 15); // the centred image
        EXPECT_EQ(RGB(255, 255, 255), picture.m_dc.GetPixel(5, 5));
        if (bEnabled) {
            EXPECT_EQ(RGB(255, 0, 0), clr);
        } else {
            EXPECT_NE(RGB(255, 0, 0), clr);
            EXPECT_NE(RGB(255, 255, 255), clr);
        }
    }
}
