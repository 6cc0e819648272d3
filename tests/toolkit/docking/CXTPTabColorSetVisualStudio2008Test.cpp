/*
 * Checks the colours that paint manager colour 64 gives with Luna colours disabled, and the face
 * it paints for a selected and an unselected tab. Even with Luna colours off, the system theme
 * still decides the tab colours and whether tabs are marked as gradient, so the theme is forced
 * before the manager or strip is set up.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPTabColorSetVisualStudio2008.h"

// The header stays at the plain button face under the four themes; what changes is the selected,
// hot and frame colours, and under Aero the button colour too. Only the unknown theme leaves
// m_bGradientTabs off.
TEST(CXTPTabColorSetVisualStudio2008Test, PlainColoursByTheme)
{
    struct Case
    {
        int nTheme;
        COLORREF clrSelected, clrHot, clrFrame, clrButton;
        BOOL bGradient;
    };
    const COLORREF clrFace = Entry(COLOR_BTNFACE);
    const Case cases[] = {
        {CXTPColorManager::xtpSystemThemeUnknown, clrFace, Entry(COLOR_WINDOW), COLORREF(-1), clrFace, FALSE},
        {CXTPColorManager::xtpSystemThemeRoyale, RGB(193, 210, 238), RGB(167, 191, 227), RGB(152, 181, 226), clrFace,
         TRUE},
        {CXTPColorManager::xtpSystemThemeSilver, RGB(225, 226, 236), RGB(255, 201, 128), RGB(147, 145, 176), clrFace,
         TRUE},
        {CXTPColorManager::xtpSystemThemeAero, RGB(210, 230, 250), RGB(129, 208, 241), RGB(105, 161, 191),
         RGB(152, 180, 210), TRUE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nTheme);
        ForcedSystemTheme theme(k.nTheme);
        CXTPTabPaintManager pm;
        // Luna colours are disabled before colour 64 is selected, so the first refresh already
        // gives the plain values.
        pm.DisableLunaColors(TRUE);
        pm.SetColor(64);
        // A frame colour of -1 marks the row without a fixed value; there the expected colour is
        // read from system entry 57 at run time.
        const COLORREF clrFrame = k.clrFrame != COLORREF(-1) ? k.clrFrame : Entry(57);
        ExpectColors(*pm.GetColorSet(),
                     {{"ButtonSelected", &Set::m_clrButtonSelected, k.clrSelected},
                      {"ButtonHighlighted", &Set::m_clrButtonHighlighted, k.clrHot},
                      {"FrameBorder", &Set::m_clrFrameBorder, clrFrame},
                      {"SlantTabOutlineSelected", &Set::m_clrSlantTabOutlineSelected, clrFrame},
                      {"Button", &Set::m_clrButton, k.clrButton},
                      {"ButtonSelectedHighlighted", &Set::m_clrButtonSelectedHighlighted, k.clrButton}},
                     {{"HeaderFace", &Set::m_clrHeaderFace, clrFace, clrFace}});
        EXPECT_EQ(k.bGradient, dynamic_cast<CXTPTabColorSetVisualStudio2008*>(pm.GetColorSet())->m_bGradientTabs);
    }
}

// The selected, hot tab fades from almost white at the top to the selected colour at the bottom,
// and the other tab is one solid colour. The fade does not hang on m_bGradientTabs, which is FALSE
// under this theme.
TEST(CXTPTabColorSetVisualStudio2008Test, SelectedTabOfAnActiveStripFades)
{
    ForcedSystemTheme theme(CXTPColorManager::xtpSystemThemeUnknown);
    PaintStrip strip(60, 60);
    strip.GetPaintManager()->DisableLunaColors(TRUE);
    strip.GetPaintManager()->SetColor(64);
    strip.AddItems({L"One", L"Two"}, 0);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    // Pure blue and pure green are used so that single channels can tell the two faces apart: blue
    // 200 at the bottom means the selected colour, green 200 the button colour.
    c->m_clrButtonSelected.SetCustomValue(RGB(0, 0, 200));
    c->m_clrButton.SetCustomValue(RGB(0, 200, 0));
    struct Case
    {
        int nItem;
        BOOL bHot;
        COLORREF clrTop;
        COLORREF clrBottom;
    };
    const Case cases[] = {
        {0, TRUE, RGB(253, 253, 253), RGB(0, 0, 200)},
        {1, FALSE, RGB(0, 200, 0), RGB(0, 200, 0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nItem);
        strip.SetHot(k.bHot ? strip.GetItem(k.nItem) : nullptr);
        c->PaintTabFace(strip.DC(), CRect(0, 0, 40, 40), strip.GetItem(k.nItem));
        const COLORREF clrTop = strip.At(20, 0), clrBottom = strip.At(20, 39);
        // Red is checked at the top because neither base colour contains any: 253 there can come
        // only from the light start of the fade, and 0 means a solid face.
        EXPECT_NEAR(GetRValue(k.clrTop), GetRValue(clrTop), 8);
        EXPECT_NEAR(GetGValue(k.clrBottom), GetGValue(clrBottom), 8);
        EXPECT_NEAR(GetBValue(k.clrBottom), GetBValue(clrBottom), 8);
    }
    // The hot item is cleared so that the strip does not end the test still pointing at one of its
    // items.
    strip.SetHot(nullptr);
}
