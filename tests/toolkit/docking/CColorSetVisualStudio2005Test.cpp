/*
 * Checks colour set 16 under forced system themes, first its colour values and then a painted tab
 * face. With Luna colours disabled the set uses system colours plus some fixed values for the
 * olive and silver themes; otherwise the blue theme brings in the Office palette. In each test the
 * theme is forced before SetColor, so that it is in effect when the colours are chosen.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CColorSetVisualStudio2005.h"

TEST(CColorSetVisualStudio2005Test, PlainColoursByTheme)
{
    struct Case
    {
        int nTheme;
        COLORREF clrHeader;
        COLORREF clrButton;
        BOOL bGradient;
    };
    const Case cases[] = {
        {CXTPColorManager::xtpSystemThemeUnknown, Entry(COLOR_BTNFACE), Entry(COLOR_BTNFACE), FALSE},
        {CXTPColorManager::xtpSystemThemeOlive, RGB(228, 226, 213), Entry(COLOR_BTNFACE), TRUE},
        {CXTPColorManager::xtpSystemThemeSilver, RGB(238, 238, 238), RGB(245, 245, 248), TRUE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nTheme);
        ForcedSystemTheme theme(k.nTheme);
        CXTPTabPaintManager pm;
        // This must come before SetColor to get the plain colours; the palette test below leaves
        // it out and gets other button colours under the blue theme.
        pm.DisableLunaColors(TRUE);
        pm.SetColor(16);
        ExpectColors(*pm.GetColorSet(),
                     {{"ButtonSelected", &Set::m_clrButtonSelected, Entry(COLOR_WINDOW)},
                      {"TextSelected", &Set::m_clrTextSelected, Entry(COLOR_WINDOWTEXT)},
                      {"ButtonHighlighted", &Set::m_clrButtonHighlighted, Entry(36)},
                      {"ButtonPressed", &Set::m_clrButtonPressed, Entry(33)},
                      {"FrameBorder", &Set::m_clrFrameBorder, Entry(57)},
                      {"Button", &Set::m_clrButton, k.clrButton},
                      {"ButtonSelectedHighlighted", &Set::m_clrButtonSelectedHighlighted, k.clrButton},
                      {"TextSelectedHighlighted", &Set::m_clrTextSelectedHighlighted, Entry(COLOR_BTNTEXT)}});
        // The two colours of the header are expected to be equal, so the header itself is plain
        // even where the tabs have a gradient.
        if (k.bGradient)
            ExpectColors(*pm.GetColorSet(), {}, {{"HeaderFace", &Set::m_clrHeaderFace, k.clrHeader, k.clrHeader}});
        EXPECT_EQ(k.bGradient, dynamic_cast<CColorSetVisualStudio2005*>(pm.GetColorSet())->m_bGradientTabs);
    }
}

TEST(CColorSetVisualStudio2005Test, ThemeColoursTakeTheOfficePalette)
{
    ForcedSystemTheme theme(CXTPColorManager::xtpSystemThemeBlue);
    CXTPTabPaintManager pm;
    pm.SetColor(16);
    ExpectColors(*pm.GetColorSet(),
                 {{"Button", &Set::m_clrButton, RGB(162, 192, 246)},
                  {"ButtonSelected", &Set::m_clrButtonSelected, RGB(255, 194, 115)},
                  {"ButtonSelectedHighlighted", &Set::m_clrButtonSelectedHighlighted, RGB(162, 192, 246)}});
    // The flag confirms that the colours came from the palette and not from values that happen to
    // agree.
    EXPECT_TRUE(dynamic_cast<CColorSetVisualStudio2005*>(pm.GetColorSet())->m_bThemePaletteApplied);
}

TEST(CColorSetVisualStudio2005Test, HotTabFaceAndGradient)
{
    ForcedSystemTheme theme(CXTPColorManager::xtpSystemThemeSilver);
    PaintStrip strip(60, 60);
    strip.GetPaintManager()->DisableLunaColors(TRUE);
    strip.GetPaintManager()->SetColor(16);
    strip.AddItems({L"One", L"Two"}, 0);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    // With no red in the custom colour, the red channel read from the face shows directly how much
    // white was mixed in.
    c->m_clrButtonHighlighted.SetCustomValue(RGB(0, 0, 200));
    strip.SetHot(strip.GetItem(1));
    EXPECT_EQ(RGB(0, 0, 200), c->PaintTabFace(strip.DC(), CRect(0, 0, 40, 40), strip.GetItem(1)));
    // The face starts light at the top and ends in the pure colour at row 39. Red 179 is what a 70
    // percent share of white gives (0.7 x 255 = 178.5); the tolerance of 8 allows for the
    // gradient's steps.
    EXPECT_NEAR(179, GetRValue(strip.At(20, 0)), 8);
    EXPECT_NEAR(0, GetRValue(strip.At(20, 39)), 8);
    EXPECT_NEAR(200, GetBValue(strip.At(20, 39)), 8);
    strip.SetHot(nullptr);
}
