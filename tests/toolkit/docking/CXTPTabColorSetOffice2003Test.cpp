/*
 * Checks the colours that paint manager colour 4 produces, first as values after a refresh and
 * then as painted pixels. A forced system theme is set up before the manager, because the refresh
 * picks either system-derived colours or a fixed palette for the blue, Aero, olive and silver
 * themes. The painting tests use a small strip, replace single colours where they need known
 * values, and read pixels back from its device context.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/ColorSetTestSupport.h"
#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

namespace {

// The cast gives null if the manager holds another kind of set, so callers select colour 4 first.
CXTPTabColorSetOffice2003* Office(CXTPTabPaintManager& pm)
{
    return dynamic_cast<CXTPTabColorSetOffice2003*>(pm.GetColorSet());
}

} // namespace

// With an unknown theme the colours come from system colour entries, and m_bThemePaletteApplied
// stays FALSE. Header and auto-hide faces run from the button face to a lighter mix, while the
// state tab pairs have equal ends and so are plain.
TEST(CXTPTabColorSetOffice2003Test, PlainRefresh)
{
    ForcedSystemTheme theme(CXTPColorManager::xtpSystemThemeUnknown);
    CXTPTabPaintManager pm;
    pm.SetColor(4);
    const COLORREF clrLight = CXTPColorManager::MixColors(Entry(COLOR_BTNFACE), Entry(COLOR_WINDOW), 205);
    ExpectColors(*pm.GetColorSet(),
                 {{"ButtonHighlighted", &Set::m_clrButtonHighlighted, Entry(36)},
                  {"ButtonPressed", &Set::m_clrButtonPressed, Entry(33)},
                  {"ButtonSelected", &Set::m_clrButtonSelected, Entry(36)},
                  {"TextHighlighted", &Set::m_clrTextHighlighted, Entry(COLOR_BTNTEXT)},
                  {"FrameBorder", &Set::m_clrFrameBorder, Entry(COLOR_BTNSHADOW)}},
                 {{"HeaderFace", &Set::m_clrHeaderFace, Entry(COLOR_BTNFACE), clrLight},
                  {"AutoHideFace", &Set::m_clrAutoHideFace, Entry(COLOR_BTNFACE), clrLight},
                  {"StateTabFace", &Set::m_clrStateTabFace, Entry(36), Entry(36)},
                  {"StateTabEdge", &Set::m_clrStateTabEdge, Entry(37), Entry(37)}});
    EXPECT_FALSE(Office(pm)->m_bThemePaletteApplied);

    // The state-button appearance keeps a face-coloured header.
    pm.SetAppearance(4);
    pm.SetColor(4);
    ExpectColors(*pm.GetColorSet(), {},
                 {{"HeaderFace", &Set::m_clrHeaderFace, Entry(COLOR_BTNFACE), Entry(COLOR_BTNFACE)},
                  {"AutoHideFace", &Set::m_clrAutoHideFace, Entry(COLOR_BTNFACE), Entry(COLOR_BTNFACE)}});
}

TEST(CXTPTabColorSetOffice2003Test, ThemePalettes)
{
    struct Case
    {
        int nTheme;
        COLORREF clrFrame, clrDark, clrEdge, clrButton, clrHeader[2];
    };
    // Blue and Aero are expected to give the same palette. Selected and pressed button colours are
    // not in the table because they are the same for the four themes.
    const Case cases[] = {
        {CXTPColorManager::xtpSystemThemeBlue,
         RGB(59, 97, 156),
         RGB(0, 53, 154),
         RGB(0, 0, 128),
         RGB(162, 192, 246),
         {RGB(196, 218, 250), RGB(252, 253, 254)}},
        {CXTPColorManager::xtpSystemThemeAero,
         RGB(59, 97, 156),
         RGB(0, 53, 154),
         RGB(0, 0, 128),
         RGB(162, 192, 246),
         {RGB(196, 218, 250), RGB(252, 253, 254)}},
        {CXTPColorManager::xtpSystemThemeOlive,
         RGB(96, 128, 88),
         RGB(96, 119, 107),
         RGB(63, 93, 56),
         RGB(208, 222, 170),
         {RGB(242, 241, 228), RGB(252, 254, 254)}},
        {CXTPColorManager::xtpSystemThemeSilver,
         RGB(124, 124, 148),
         RGB(118, 116, 146),
         RGB(75, 75, 111),
         RGB(217, 217, 230),
         {RGB(243, 243, 247), RGB(252, 254, 254)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nTheme);
        // The forced theme lives for one round and is created before the paint manager, so that
        // the colours are chosen under it.
        ForcedSystemTheme theme(k.nTheme);
        CXTPTabPaintManager pm;
        pm.SetColor(4);
        ExpectColors(*pm.GetColorSet(),
                     {{"FrameBorder", &Set::m_clrFrameBorder, k.clrFrame},
                      {"SlantTabOutlineSelected", &Set::m_clrSlantTabOutlineSelected, k.clrFrame},
                      {"RaisedEdgeDark", &Set::m_clrRaisedEdgeDark, k.clrDark},
                      {"Button", &Set::m_clrButton, k.clrButton},
                      {"ButtonSelected", &Set::m_clrButtonSelected, RGB(255, 194, 115)},
                      {"ButtonPressed", &Set::m_clrButtonPressed, RGB(254, 142, 75)},
                      {"SlantTabInnerLight", &Set::m_clrSlantTabInnerLight, RGB(255, 255, 255)}},
                     {{"HeaderFace", &Set::m_clrHeaderFace, k.clrHeader[0], k.clrHeader[1]},
                      {"StateTabEdge", &Set::m_clrStateTabEdge, k.clrEdge, k.clrEdge}});
        CXTPTabColorSetOffice2003* c = Office(pm);
        EXPECT_TRUE(c->m_bThemePaletteApplied);
        EXPECT_EQ(k.clrEdge, COLORREF(c->m_clrNavigateButtonBorder));
        // Spreadsheet lines: the frame colour outside, nothing inside.
        EXPECT_EQ(k.clrFrame, COLORREF(c->m_clrSheetTabLinesSelected[1]));
        // COLORREF(-1) stands for no colour, so this line of an unselected tab is not meant to be
        // drawn.
        EXPECT_EQ(COLORREF(-1), COLORREF(c->m_clrSheetTabLines[3]));

        // Plain colours ignore the theme.
        pm.DisableLunaColors(TRUE);
        // The same object is read again after the switch: plain colours are written into the
        // existing set, so c remains usable.
        EXPECT_FALSE(c->m_bThemePaletteApplied);
        EXPECT_EQ(Entry(36), COLORREF(c->m_clrButtonSelected));
    }
}

// An unselected tab's face runs from a near-white mix at its outer edge to the button colour at
// the side facing the page. The direction follows the strip's position: downwards for top tabs,
// upwards for bottom tabs, left to right for left tabs.
TEST(CXTPTabColorSetOffice2003Test, TabFaceFadesFromWhite)
{
    ForcedSystemTheme theme(CXTPColorManager::xtpSystemThemeUnknown);
    PaintStrip strip(60, 60);
    strip.GetPaintManager()->SetColor(4);
    strip.AddItems({L"One", L"Two"}, 0);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    // The colour has no red, while white has 255, so the red channel alone tells how far the fade
    // has gone. Known values also keep the test free of the machine's system colours.
    c->m_clrButton.SetCustomValue(RGB(0, 100, 200));
    const COLORREF clrStart = CXTPColorManager::MixColors(RGB(0, 100, 200), RGB(255, 255, 255), 30);
    struct Case
    {
        int nPosition;
        CPoint ptStart, ptEnd;
    };
    // The face is 40 pixels wide and high, so 39 is the last row or column inside it.
    const Case cases[] = {
        {CXTPTabManager::davTabPositionTop, CPoint(20, 0), CPoint(20, 39)},
        {CXTPTabManager::davTabPositionBottom, CPoint(20, 39), CPoint(20, 0)},
        {CXTPTabManager::davTabPositionLeft, CPoint(0, 20), CPoint(39, 20)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nPosition);
        strip.GetPaintManager()->SetPosition(k.nPosition);
        // Item 1 is painted because item 0 is the selected one. The returned colour is the one the
        // fade ends in, not the light start.
        EXPECT_EQ(RGB(0, 100, 200), c->PaintTabFace(strip.DC(), CRect(0, 0, 40, 40), strip.GetItem(1)));
        const COLORREF a = strip.At(k.ptStart.x, k.ptStart.y), b = strip.At(k.ptEnd.x, k.ptEnd.y);
        // The first and last pixels of a gradient need not match its end colours exactly, hence
        // the tolerance of 8.
        EXPECT_NEAR(GetRValue(clrStart), GetRValue(a), 8);
        EXPECT_NEAR(0, GetRValue(b), 8);
        EXPECT_NEAR(200, GetBValue(b), 8);
    }
}

TEST(CXTPTabColorSetOffice2003Test, NavigateButtonStates)
{
    ForcedSystemTheme theme(CXTPColorManager::xtpSystemThemeUnknown);
    PaintStrip strip(40, 40);
    strip.GetPaintManager()->SetColor(4);
    ASSERT_TRUE(strip.PaintCloseButton(CRect(10, 10, 30, 30)));
    // The corner pixel belongs to the border. Two pixels further in lies the face, still clear of
    // the glyph in the middle.
    EXPECT_EQ(Entry(32), strip.At(10, 10));
    EXPECT_EQ(Entry(31), strip.At(12, 12));

    // An idle button draws only its glyph.
    ASSERT_TRUE(strip.PaintCloseButton(CRect(10, 10, 30, 30), FALSE));
    // White at the corner means that neither border nor face was drawn over the background.
    EXPECT_EQ(RGB(255, 255, 255), strip.At(10, 10));
}
