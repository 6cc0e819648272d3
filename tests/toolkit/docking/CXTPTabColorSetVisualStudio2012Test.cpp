/*
 * Checks the colours that SetColor installs for 512, 1024, 2048 and 4096, first as stored values
 * and then as the faces and pixels made from them. The table test gives each number its own paint
 * manager, compares the colour set with one row, and then refreshes the metrics. The other two
 * work on a PaintStrip with 512: one asks for tab faces while the strip is active and inactive,
 * the other paints a navigate button and reads single pixels back.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

TEST(CXTPTabColorSetVisualStudio2012Test, EachVariantWritesCustomValues)
{
    struct Case
    {
        int nBit;
        // One value serves several members: clrButton is also expected for the frame border, light
        // separator, header face and tab edge, and clrSelected for both values of the tab face.
        COLORREF clrButton, clrSelected, clrSelectedHot, clrText, clrTextSelectedHot, clrBackHot, clrClientBorder;
        COLORREF clrNonActive;
    };
    CXTPTabPaintManager probe;
    probe.SetColorSet(new CXTPTabPaintManagerColorSet);
    // The 4096 row expects the client border of the plain base set, so it is read from such a set
    // instead of being repeated as a number.
    const COLORREF clrBaseClientBorder = probe.GetColorSet()->m_clrTabClientBorder;
    const Case cases[] = {
        {512, RGB(238, 238, 242), RGB(0, 122, 204), RGB(28, 151, 234), RGB(30, 30, 30), RGB(0, 0, 0),
         RGB(201, 222, 245), RGB(238, 238, 242), RGB(204, 206, 219)},
        {1024, RGB(45, 45, 48), RGB(0, 122, 204), RGB(82, 176, 239), RGB(241, 241, 241), kWhite, RGB(62, 62, 64),
         RGB(45, 45, 48), RGB(63, 63, 70)},
        {2048, kWhite, RGB(43, 87, 154), RGB(163, 189, 227), RGB(119, 119, 119), kWhite, RGB(213, 225, 242),
         RGB(171, 171, 171), RGB(204, 206, 219)},
        {4096, RGB(238, 238, 242), RGB(0, 122, 204), RGB(28, 151, 234), RGB(30, 30, 30), RGB(0, 0, 0), kWhite,
         clrBaseClientBorder, RGB(204, 206, 219)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nBit);
        CXTPTabPaintManager pm;
        pm.SetColor(k.nBit);
        auto* c = dynamic_cast<CXTPTabColorSetVisualStudio2012*>(pm.GetColorSet());
        ASSERT_NE(nullptr, c);
        ExpectColors(*c,
                     {{"Button", &Set::m_clrButton, k.clrButton},
                      {"ButtonSelected", &Set::m_clrButtonSelected, k.clrSelected},
                      {"ButtonSelectedHighlighted", &Set::m_clrButtonSelectedHighlighted, k.clrSelectedHot},
                      {"ButtonBorderHot", &Set::m_clrButtonBorderHot, COLORREF(-1)},
                      {"Text", &Set::m_clrText, k.clrText},
                      {"TextSelectedHighlighted", &Set::m_clrTextSelectedHighlighted, k.clrTextSelectedHot},
                      {"ActiveFilesBackHighlighted", &Set::m_clrActiveFilesBackHighlighted, k.clrBackHot},
                      {"FrameBorder", &Set::m_clrFrameBorder, k.clrButton},
                      {"SeparatorLight", &Set::m_clrSeparatorLight, k.clrButton},
                      {"TabClientBorder", &Set::m_clrTabClientBorder, k.clrClientBorder}},
                     {{"HeaderFace", &Set::m_clrHeaderFace, k.clrButton, k.clrButton},
                      {"StateTabFace", &Set::m_clrStateTabFace, k.clrSelected, k.clrSelected},
                      {"StateTabEdge", &Set::m_clrStateTabEdge, k.clrButton, k.clrButton}});
        EXPECT_EQ(k.clrNonActive, COLORREF(c->m_clrNonActiveButtonSelected));
        // The variant's colour is held as a custom value, just like one an application sets, so
        // whichever is written last wins; below, that is the refresh.
        EXPECT_TRUE(c->m_clrButton.IsCustomValue());
        // A refresh writes over what an application set.
        c->m_clrButton.SetCustomValue(RGB(1, 2, 3));
        pm.RefreshMetrics();
        EXPECT_EQ(k.clrButton, COLORREF(c->m_clrButton));
    }
}

TEST(CXTPTabColorSetVisualStudio2012Test, InactiveStripSelectsInItsOwnColour)
{
    PaintStrip strip;
    strip.GetPaintManager()->SetColor(512);
    strip.AddItems({L"One", L"Two"}, 0);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    EXPECT_EQ(RGB(0, 122, 204), c->GetTabFaceColor(strip.GetItem(0)));
    strip.SetActive(FALSE);
    // The selected tab changes from the 512 row's clrSelected to its clrNonActive, while the
    // unselected tab has the plain button colour.
    EXPECT_EQ(RGB(204, 206, 219), c->GetTabFaceColor(strip.GetItem(0)));
    EXPECT_EQ(RGB(238, 238, 242), c->GetTabFaceColor(strip.GetItem(1)));
    strip.SetActive(TRUE);
}

TEST(CXTPTabColorSetVisualStudio2012Test, NavigateButtonFillsByState)
{
    PaintStrip strip(40, 40);
    strip.GetPaintManager()->SetColor(512);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    // These must follow SetColor, which brings the variant's own colours. Two greys that differ
    // from them show which member a fill came from.
    c->m_clrActiveFilesBack.SetCustomValue(RGB(10, 10, 10));
    c->m_clrActiveFilesBackHighlighted.SetCustomValue(RGB(20, 20, 20));
    CXTPTabManagerNavigateButton* pButton =
        strip.FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonClose);
    ASSERT_NE(nullptr, pButton);

    c->PaintNavigateButton(strip.DC(), pButton, CRect(10, 10, 30, 30));
    // The hot border is still -1 here, so no frame is drawn and the fill reaches the rectangle's
    // corner pixel.
    EXPECT_EQ(RGB(10, 10, 10), strip.At(10, 10));
    strip.SetHotButton(pButton);
    c->PaintNavigateButton(strip.DC(), pButton, CRect(10, 10, 30, 30));
    EXPECT_EQ(RGB(20, 20, 20), strip.At(10, 10));
    // A set hot border frames a lit button.
    c->m_clrButtonBorderHot.SetCustomValue(RGB(30, 30, 30));
    c->PaintNavigateButton(strip.DC(), pButton, CRect(10, 10, 30, 30));
    EXPECT_EQ(RGB(30, 30, 30), strip.At(10, 10));
    // Two pixels in from the corner lies inside the frame, where the highlighted fill must
    // survive.
    EXPECT_EQ(RGB(20, 20, 20), strip.At(12, 12));
    strip.SetHotButton(nullptr);
}
