/*
 * Checks a colour table built from system colours: which entries are copied, which are derived,
 * and which an override or a visual style replaces. TestColorManager swaps the colour source for a
 * fixed table and forces the style setting, so the expected numbers do not follow the desktop's
 * colours. An override has to be set before the rebuild whose derived entries are to show it. Some
 * tests still read the real desktop: the tree view border, the automatic style and the shared
 * manager.
 */
#include <gtest/gtest.h>

#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

namespace {

// The Windows classic scheme, entries 1..29.
const COLORREF g_classic[30] = {
    0,        0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF,
    0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4,
    0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xC56A31,
};

// High contrast: black face, white text.
COLORREF HighContrast(int nIndex)
{
    switch (nIndex) {
    case 4:
    case 5:
    case 15:
    case 22:
        return 0x000000;
    case 7:
    case 8:
    case 14:
    case 18:
    case 20:
        return 0xFFFFFF;
    case 13:
        return 0x800080;
    case 17:
        return 0x00FF00;
    // The other indices fall back to the classic scheme, so entry 16 is 0x808080 here too. The
    // table has 30 elements, so nIndex must stay within 0..29.
    default:
        return g_classic[nIndex];
    }
}

COLORREF Classic(int nIndex)
{
    return g_classic[nIndex];
}

// Opens up the refresh for tests: a fixed colour depth and a forced style.
class TestColorManager : public CXTPColorManager
{
public:
    // The source and the style setting must be in place before RebuildColors runs, because the
    // rebuild computes the table from them. FALSE as second argument selects full colour, whatever
    // the screen offers.
    TestColorManager(PFNGETSYSCOLOR pfnSource, int nTheme = xtpSystemThemeUnknown)
    {
        SetSystemColorSource(pfnSource);
        m_nThemeSetting = nTheme;
        RebuildColors(TRUE, FALSE);
    }
    using CXTPColorManager::GetThemeFromNames;
    using CXTPColorManager::m_bDetectRoyale;
    using CXTPColorManager::m_nThemeSetting;
    using CXTPColorManager::RebuildColors;
};

struct ExpectedScheme
{
    const char* name;
    CXTPColorManager::PFNGETSYSCOLOR pfnSource;
    COLORREF override15; // -1: none
    BOOL bLowResolution;
    COLORREF entries[32]; // 30..61
    // Listed apart because entry 22 is computed, not copied. At full colour it is entry 15 plus 15
    // per channel, capped at 255: 0xC8D0D4 gives 0xD7DFE3, and the overridden 0x99CCFF gives
    // 0xA8DBFF. At low colour it stays 0xC8D0D4.
    COLORREF entry22;
    COLORREF gradients[7][2];
};

// The third scheme differs from the first by its override alone, so comparing them shows what
// depends on entry 15: entry 30 moves from 0xD1D8DB to 0xAAD4FF, while entry 31 keeps 0xD2BDB6. At
// low colour, blended entries collapse to plain system colours, entry 30 becoming 0xC8D0D4, and
// gradients 1 and 3 turn flat, yet gradients 4..6 keep their full-colour values.
const ExpectedScheme g_schemes[] = {
    {"classic",
     Classic,
     COLORREF(-1),
     FALSE,
     {0xD1D8DB, 0xD2BDB6, 0x6A240A, 0xB59285, 0x9D8D88, 0xA6A6A6, 0xD8D5D4, 0x6A240A, 0xA0A0A0, 0xA6A6A6, 0x8D8D8D,
      0xF7F8F9, 0xC1C8CC, 0x666666, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xE9F2F7, 0x555555, 0x6A240A, 0xC8D0D4,
      0x808080, 0xD1D8DB, 0x808080, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x8D8D8D, 0x000000, 0x8D8D8D, 0x6D6D6D},
     0xD7DFE3,
     {{0x808080, 0x808080},
      {0xC8D0D4, 0xF3F5F6},
      {0xC8D0D4, 0x808080},
      {0xF4F5F6, 0xC8D0D4},
      {0xF7F8F9, 0xCCD3D7},
      {0xE9ECEE, 0xC4CCD0},
      {0xF6F7F8, 0xE8EBED}}},
    {"high contrast",
     HighContrast,
     COLORREF(-1),
     FALSE,
     {0x000000, 0x800080, 0xAE5DAE, 0x800080, 0x600060, 0x00BE00, 0x800080, 0xFFFFFF, 0xFFFFFF, 0x808080, 0x808080,
      0x000000, 0x808080, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x232323, 0x7F7F7F, 0x800080, 0x000000,
      0x808080, 0x000000, 0x808080, 0x000000, 0x000000, 0x808080, 0x808080, 0x000000, 0x808080, 0x808080},
     0x0F0F0F,
     {{0x808080, 0x808080},
      {0x000000, 0x000000},
      {0x000000, 0x808080},
      {0x000000, 0x000000},
      {0x000000, 0x000000},
      {0x000000, 0x060606},
      {0x000000, 0x000000}}},
    {"classic, face overridden",
     Classic,
     0x99CCFF,
     FALSE,
     {0xAAD4FF, 0xD2BDB6, 0x6A240A, 0xB59285, 0x9D8D88, 0xA6A6A6, 0xC5D3E6, 0x6A240A, 0xA0A0A0, 0xA6A6A6, 0x8D8D8D,
      0xF0F8FF, 0x97C4F2, 0x666666, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0x99CCFF, 0x555555, 0x6A240A, 0x99CCFF,
      0x808080, 0xAAD4FF, 0x808080, 0x99CCFF, 0x99CCFF, 0x808080, 0x8D8D8D, 0x000000, 0x8D8D8D, 0x6D6D6D},
     0xA8DBFF,
     {{0x808080, 0x808080},
      {0x99CCFF, 0xE9F4FF},
      {0x99CCFF, 0x808080},
      {0xEAF5FF, 0x99CCFF},
      {0xF0F8FF, 0xA0D0FF},
      {0xD6EBFF, 0x98C8F9},
      {0xEEF7FF, 0xD4EAFF}}},
    {"classic, low colour",
     Classic,
     COLORREF(-1),
     TRUE,
     {0xC8D0D4, 0xFFFFFF, 0x6A240A, 0x6A240A, 0x808080, 0x808080, 0xFFFFFF, 0x6A240A, 0x808080, 0x808080, 0x808080,
      0xFFFFFF, 0x808080, 0x808080, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0x808080, 0xFFFFFF, 0x6A240A, 0xC8D0D4,
      0x808080, 0xC8D0D4, 0x808080, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0x808080, 0x808080},
     0xC8D0D4,
     {{0x808080, 0x808080},
      {0xC8D0D4, 0xC8D0D4},
      {0xC8D0D4, 0x808080},
      {0xC8D0D4, 0xC8D0D4},
      {0xF7F8F9, 0xCCD3D7},
      {0xE9ECEE, 0xC4CCD0},
      {0xF6F7F8, 0xE8EBED}}},
};

} // namespace

TEST(CXTPColorManagerTest, EntriesFollowTheSystemColourSource)
{
    for (const ExpectedScheme& scheme : g_schemes) {
        SCOPED_TRACE(scheme.name);
        TestColorManager manager(scheme.pfnSource);
        if (scheme.override15 != COLORREF(-1))
            manager.SetCustomColor(15, scheme.override15);
        // FALSE keeps the override just set; the dependent entries and gradients are then derived
        // from it.
        manager.RebuildColors(FALSE, scheme.bLowResolution);

        EXPECT_EQ(0u, manager.GetColor(0));
        for (int i = 1; i <= 29; ++i) {
            if (i != 22 && !(i == 15 && scheme.override15 != COLORREF(-1))) {
                EXPECT_EQ(scheme.pfnSource(i), manager.GetColor(i)) << "entry " << i;
            }
        }
        EXPECT_EQ(scheme.entry22, manager.GetColor(22));
        for (int i = 30; i <= 61; ++i) {
            // At full colour entry 57 depends on the desktop's visual style and has its own test;
            // at low colour it is a fixed 0x808080.
            if (i != 57 || scheme.bLowResolution) {
                EXPECT_EQ(scheme.entries[i - 30], manager.GetColor(i)) << "entry " << i;
            }
        }
        EXPECT_EQ(0u, manager.GetColor(62));
        for (int g = 0; g < 7; ++g) {
            EXPECT_EQ(scheme.gradients[g][0], COLORREF(manager.m_arrGradients[g].clrFirst)) << "gradient " << g;
            EXPECT_EQ(scheme.gradients[g][1], COLORREF(manager.m_arrGradients[g].clrSecond)) << "gradient " << g;
            EXPECT_FLOAT_EQ(0.5f, manager.m_arrGradients[g].fGradientFactor);
        }
    }
}

TEST(CXTPColorManagerTest, TreeViewBorderComesFromTheVisualStyle)
{
    TestColorManager manager(Classic);
    CXTPWinThemeWrapper theme(TRUE);
    theme.OpenThemeData(nullptr, L"TREEVIEW");
    COLORREF clrBorder = 0;
    // Either branch may run, depending on the desktop. If the style opens and supplies this
    // colour, entry 57 must equal it; otherwise the entry falls back to entry 16.
    if (theme.GetThemeHandle() != nullptr && SUCCEEDED(theme.GetThemeColor(0, 0, 3801, &clrBorder))) {
        EXPECT_EQ(clrBorder, manager.GetColor(57));
    } else {
        EXPECT_EQ(Classic(16), manager.GetColor(57));
    }
}

TEST(CXTPColorManagerTest, OverridesWinUntilReset)
{
    TestColorManager manager(Classic);
    manager.SetCustomColor(5, 0x123456);
    EXPECT_EQ(0x123456u, manager.GetColor(5));
    manager.RefreshColors(FALSE);
    EXPECT_EQ(0x123456u, manager.GetColor(5));
    // TRUE drops the override and lets the source show through again, where FALSE refreshed around
    // it.
    manager.RefreshColors(TRUE);
    EXPECT_EQ(Classic(5), manager.GetColor(5));
    // COLORREF(-1) is taken as no override rather than stored as a colour, so entry 5 still reads
    // 0xFFFFFF.
    manager.SetCustomColor(5, COLORREF(-1));
    EXPECT_EQ(Classic(5), manager.GetColor(5));
}

TEST(CXTPColorManagerTest, ValuesOutsideTheTableAreColours)
{
    TestColorManager manager(Classic);
    // 63 is the first value past the table and comes back unchanged, whereas 62 still reads as an
    // entry. Callers can therefore pass an index or a literal colour through the same parameter,
    // but a colour from 0 to 62 would be taken for an index. -1 comes back as 0xFFFFFFFF.
    for (int value : {63, 64, 0x123456, -1})
        EXPECT_EQ(static_cast<COLORREF>(value), manager.GetColor(value));
    EXPECT_EQ(manager.GetColor(38), manager.GetLunaColor(38));
    EXPECT_EQ(0x654321u, manager.GetLunaColor(0x654321));
}

TEST(CXTPColorManagerTest, LunaStylesSetTheirPalettes)
{
    // clr38 and clr59 are palette values reached through GetLunaColor; clr54 and gradient3 are
    // what the style puts into the ordinary table and gradients. Royale and Aero expect the same
    // numbers as Blue.
    struct Case
    {
        int nTheme;
        COLORREF clr38, clr59, clr54;
        COLORREF gradient3[2];
        float fFactor3;
    } cases[] = {
        {CXTPColorManager::xtpSystemThemeBlue, 0x764127, 0x361E16, 0x962D00, {0xFEECDD, 0xE2A981}, 0.75f},
        {CXTPColorManager::xtpSystemThemeOlive, 0x335E51, 0x19221F, 0x588060, {0xDEF7F4, 0x91C6B7}, 0.3f},
        {CXTPColorManager::xtpSystemThemeSilver, 0x755454, 0x292024, 0x947C7C, {0xFFF9F9, 0xB79B9C}, 0.75f},
        {CXTPColorManager::xtpSystemThemeRoyale, 0x764127, 0x361E16, 0x962D00, {0xFEECDD, 0xE2A981}, 0.75f},
        {CXTPColorManager::xtpSystemThemeAero, 0x764127, 0x361E16, 0x962D00, {0xFEECDD, 0xE2A981}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTheme);
        TestColorManager manager(Classic, c.nTheme);
        EXPECT_EQ(c.nTheme, manager.GetCurrentSystemTheme());
        EXPECT_EQ(c.clr38, manager.GetLunaColor(38));
        EXPECT_EQ(c.clr59, manager.GetLunaColor(59));
        EXPECT_EQ(manager.GetColor(42), manager.GetLunaColor(42)); // not in the palette
        EXPECT_EQ(c.clr54, manager.GetColor(54));
        EXPECT_EQ(c.gradient3[0], COLORREF(manager.m_arrGradients[3].clrFirst));
        EXPECT_EQ(c.gradient3[1], COLORREF(manager.m_arrGradients[3].clrSecond));
        EXPECT_FLOAT_EQ(c.fFactor3, manager.m_arrGradients[3].fGradientFactor);

        // With theme colours disabled, the refresh goes back to system-derived values although the
        // style setting is untouched: entry 54 drops to entry 16 and gradient 2 starts at entry
        // 15.
        manager.DisableThemeColors(TRUE);
        manager.RefreshColors(FALSE);
        EXPECT_EQ(manager.GetColor(38), manager.GetLunaColor(38));
        EXPECT_EQ(Classic(16), manager.GetColor(54));
        EXPECT_EQ(manager.GetColor(15), COLORREF(manager.m_arrGradients[2].clrFirst));
    }
}

TEST(CXTPColorManagerTest, FixedGradientsSurviveRefreshes)
{
    TestColorManager manager(Classic, CXTPColorManager::xtpSystemThemeBlue);
    manager.RefreshColors(TRUE);
    // Gradients 7..9 must hold these constants even under the Blue style and after a refresh that
    // drops overrides.
    const COLORREF expected[3][2] = {{0x8CD5FF, 0x55ADFF}, {0x4B8EFE, 0x8BCFFF}, {0xC8F2FF, 0x97D4FF}};
    for (int g = 7; g <= 9; ++g) {
        EXPECT_EQ(expected[g - 7][0], COLORREF(manager.m_arrGradients[g].clrFirst));
        EXPECT_EQ(expected[g - 7][1], COLORREF(manager.m_arrGradients[g].clrSecond));
    }
}

TEST(CXTPColorManagerTest, StyleFromThemeNames)
{
    // The result depends on both names. Luna is recognised inside a longer file name too, and the
    // scheme then picks 1, 2 or 3, with an unknown one such as emerald giving 0. A scheme name
    // alone is not enough: blue with the light style gives 0. Royale gives 4 while m_bDetectRoyale
    // is set and 0 otherwise.
    struct Case
    {
        const wchar_t* file;
        const wchar_t* scheme;
        BOOL bDetectRoyale;
        int nExpected;
    } cases[] = {
        {L"c:\\windows\\resources\\themes\\luna\\luna.msstyles", L"normalcolor", TRUE, 1},
        {L"c:\\windows\\resources\\themes\\luna\\luna.msstyles", L"homestead", TRUE, 2},
        {L"c:\\windows\\resources\\themes\\luna\\luna.msstyles", L"metallic", TRUE, 3},
        {L"c:\\windows\\resources\\themes\\luna\\luna.msstyles", L"emerald", TRUE, 0},
        {L"c:\\styles\\winxp.luna.davstyles", L"homestead", TRUE, 2},
        {L"c:\\windows\\resources\\themes\\royale\\royale.msstyles", L"normalcolor", TRUE, 4},
        {L"c:\\windows\\resources\\themes\\royale\\royale.msstyles", L"normalcolor", FALSE, 0},
        {L"c:\\windows\\resources\\themes\\aero\\aero.msstyles", L"normalcolor", TRUE, 5},
        {L"c:\\windows\\resources\\themes\\light\\light.msstyles", L"blue", TRUE, 0},
    };
    TestColorManager manager(Classic);
    for (const Case& c : cases) {
        manager.m_bDetectRoyale = c.bDetectRoyale;
        EXPECT_EQ(c.nExpected, manager.GetThemeFromNames(c.file, c.scheme)) << c.file << " " << c.scheme;
    }
}

TEST(CXTPColorManagerTest, WineLightThemeIsNoKnownStyle)
{
    // The automatic setting makes the manager ask the desktop, so this holds where the active
    // style is none of the known ones and the screen is not a low colour one.
    TestColorManager manager(Classic, CXTPColorManager::xtpSystemThemeAuto);
    manager.RefreshColors(FALSE);
    EXPECT_EQ(0, manager.GetDetectedSystemTheme());
    EXPECT_EQ(0, manager.GetCurrentSystemTheme());
    EXPECT_FALSE(CXTPColorManager::IsLowResolution());
}

TEST(CXTPColorManagerTest, MixColorsTakesPercentOrPerMille)
{
    struct Case
    {
        COLORREF clr1, clr2;
        // Below 100 the tint is a percentage of clr1; from 100 up it is per mille. So 100 gives
        // less of clr1 than 99 does: red becomes 25.5, rounded to 26 (0x1A), and blue 229.5,
        // rounded to 230 (0xE6).
        int nTint;
        COLORREF expected;
    } cases[] = {
        {0x0000FF, 0xFF0000, 100, 0xE6001A}, // 10 % of the first
        {0x0000FF, 0xFF0000, 99, 0x0300FC}, // 99 %
        {0x0000FF, 0xFF0000, 0, 0xFF0000},   {0x3264C8, 0xFA3200, 215, 0xCF3D2B}, // 21.5 %
        {0x808080, 0x808080, 50, 0x808080},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CXTPColorManager::MixColors(c.clr1, c.clr2, c.nTint)) << c.nTint;
}

TEST(CXTPColorManagerTest, ContrastOperations)
{
    // Unscaled: distance in the weighted space against the threshold.
    EXPECT_TRUE(CXTPColorManager::HasEnoughContrast(0x000000, 0xFFFFFF, FALSE, 440));
    EXPECT_FALSE(CXTPColorManager::HasEnoughContrast(0x000000, 0xFFFFFF, FALSE, 441));
    // A dark base doubles the threshold, a bright one keeps it.
    EXPECT_TRUE(CXTPColorManager::HasEnoughContrast(0xFFFFFF, 0xBBBBBB, TRUE, 100));
    // This pair is 68 apart per channel, like the bright one above. Against black the threshold of
    // 100 becomes 200 and the pair fails; unscaled it passes.
    EXPECT_FALSE(CXTPColorManager::HasEnoughContrast(0x000000, 0x444444, TRUE, 100));
    EXPECT_TRUE(CXTPColorManager::HasEnoughContrast(0x000000, 0x444444, FALSE, 100));

    // The second colour is moved away from the first until the contrast suffices. On white the
    // result lies 29 per channel away, on black 58, because the dark base doubles the threshold.
    EXPECT_EQ(0xE2E2E2u, CXTPColorManager::EnsureContrast(0xFFFFFF, 0xF0F0F0, 50));
    EXPECT_EQ(0x3A3A3Au, CXTPColorManager::EnsureContrast(0x000000, 0x101010, 50));
    // LimitContrast works the other way and pulls the second colour toward the first: black ends
    // 20 per channel below white.
    EXPECT_EQ(0xEBEBEBu, CXTPColorManager::LimitContrast(0xFFFFFF, 0x000000, 35));
    // Equal colours move toward black; an unreachable threshold ends at white.
    EXPECT_EQ(0x464646u, CXTPColorManager::EnsureContrast(0x808080, 0x808080, 100));
    EXPECT_EQ(0xFFFFFFu, CXTPColorManager::EnsureContrast(0xFFFFFF, 0x000000, 500));
    EXPECT_EQ(0x747474u, CXTPColorManager::LimitContrast(0x000000, 0xFFFFFF, 100));
}

TEST(CXTPColorManagerTest, AccessorKeepsOneManager)
{
    CXTPColorManager* pManager = DAVGetColorManager();
    ASSERT_NE(nullptr, pManager);
    EXPECT_EQ(pManager, DAVGetColorManager());
    // Entries 5 and 15 are copied from the system, so they can be compared directly; a computed
    // entry such as 22 could not.
    EXPECT_EQ(COLORREF(::GetSysColor(COLOR_WINDOW)), pManager->GetColor(COLOR_WINDOW));
    DAVRefreshSystemColors(FALSE);
    EXPECT_EQ(COLORREF(::GetSysColor(COLOR_BTNFACE)), pManager->GetColor(COLOR_BTNFACE));
}
