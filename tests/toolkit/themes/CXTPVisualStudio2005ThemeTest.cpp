/*
 * Draws bars, an icon column and buttons into small pictures and compares chosen pixels and
 * palette entries with the colours expected under each colour scheme. The fixture installs one
 * theme, and each test then forces a scheme, calls RefreshMetrics and only then draws or reads
 * colours, because the refresh is what moves the theme to the forced scheme. DrawBars and
 * DrawExpandButton build the same small scenes for any paint manager, so two themes can be
 * compared pixel by pixel. Tests that force a scheme on the shared theme refresh it again once
 * that scheme's scope has ended.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/VisualStudioThemeTestSupport.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/themes/CXTPVisualStudio2005Theme.h"

namespace {

// These numbers are passed to ForcedColorScheme and are also printed when a check fails, so a
// message ending in 3 means silver.
enum { kNone = 0, kBlue = 1, kOlive = 2, kSilver = 3, kRoyale = 4, kAero = 5 };

// The theme on an 8-bit display.
class LowResolutionTheme : public CXTPVisualStudio2005Theme
{
protected:
    // Forces the low-resolution branch whatever display the tests run on.
    BOOL IsLowResolutionDisplay() const override { return TRUE; }
};

// The expand button of a top-docked toolbar, not hot: its top and bottom rows.
struct ExpandEnds
{
    COLORREF clrTop, clrBottom;
};

// Works for any paint manager, installed or local, as long as its metrics have been refreshed
// first. The host and toolbar are local, so no state passes from one call to the next.
ExpandEnds DrawExpandButton(CXTPPaintManager* pTheme)
{
    BarHost host;
    DockedToolBar toolbar(host);
    toolbar.m_pButton->SetRect(CRect(20, 0, 44, 60));
    ThemePicture picture(80, 64);
    // The call needs somewhere to report this flag; the result is not used here.
    BOOL bHidden = FALSE;
    pTheme->DrawSpecialControl(&picture.m_dc, CXTPPaintManager::xtpButtonExpandToolbar, toolbar.m_pButton,
                               &toolbar.Bar(), TRUE, &bHidden);
    // The bottom of a rectangle is exclusive, so a button from 0 to 60 has its last row at 59.
    // Column 21 is one pixel in from the left edge at 20.
    return {picture.At(21, 0), picture.At(21, 59)};
}

// The pictures the schemes change: a docked toolbar, a menu bar on the
// dock gradient, the icon column and a hot toolbar button.
void DrawBars(CXTPPaintManager* pTheme, ThemePicture& toolbar, ThemePicture& menu, ThemePicture& column,
              ThemePicture& hot)
{
    BarHost host;
    DockedToolBar bar(host);
    pTheme->FillBarBackground(&toolbar.m_dc, &bar.Bar());
    WindowedBar menuBar(host, kMenuBar, kTop, CRect(0, 0, 80, 20));
    pTheme->FillBarBackground(&menu.m_dc, &menuBar.m_bar);
    pTheme->FillPopupJoint(&column.m_dc, 0, 0, 24, 20, FALSE);
    // The third flag is enabled, the fourth checked and the fifth popuped; here the button is hot
    // and enabled only.
    pTheme->DrawRectangle(&hot.m_dc, CRect(0, 0, 24, 24), TRUE, FALSE, TRUE, FALSE, FALSE, kToolBar, kTop);
}

} // namespace

class VisualStudio2005ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTheme = InstallTheme<CXTPVisualStudio2005Theme>(4);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // m_pTheme without checking it.
        ASSERT_NE(nullptr, m_pTheme);
    }

    // Reads the palette as the last RefreshMetrics left it, so the same index gives different
    // colours under different schemes.
    COLORREF Color(int n) const { return m_pTheme->GetColor(n); }

    CXTPVisualStudio2005Theme* m_pTheme = nullptr;
};

TEST_F(VisualStudio2005ThemeTest, SettingsOfTheConstructor)
{
    EXPECT_EQ(4, m_pTheme->GetThemeFamily());
    EXPECT_EQ(4, m_pTheme->m_nThemeId);
    EXPECT_EQ(0, m_pTheme->m_nSystemTheme);
    EXPECT_TRUE(m_pTheme->m_bPlainSeparators);
    EXPECT_FALSE(m_pTheme->m_bFlatGripper);

    // A separator on a docked toolbar has no light line.
    BarHost host;
    DockedToolBar toolbar(host);
    CXTPControl* pSecond = toolbar.Bar().GetControls()->Add(CXTPControl::xtpControlButton, 2);
    pSecond->SetRect(CRect(40, 2, 62, 24));
    pSecond->SetRowRect(CRect(10, 2, 78, 24));
    ThemePicture picture(80, 40);
    m_pTheme->DrawCommandBarSeparator(&picture.m_dc, &toolbar.Bar(), pSecond, TRUE);
    // The dark line lies four pixels left of the second button, 40 - 4 = 36. The next column must
    // still hold the sentinel, which shows that nothing was painted there.
    EXPECT_EQ(Color(39), picture.At(36, 12));
    EXPECT_EQ(kSentinel, picture.At(37, 12));
}

// Without a Windows XP scheme of its own (none, royale, aero) the theme
// draws the Office 2003 system colours, with only its own expand button.
TEST_F(VisualStudio2005ThemeTest, OtherSchemesKeepTheOffice2003SystemColours)
{
    for (int nScheme : {kNone, kRoyale, kAero}) {
        ForcedColorScheme scheme(nScheme);
        m_pTheme->RefreshMetrics();
        CXTPCommandBarsOffice2003Theme office;
        // Must be set before the refresh, so that the reference theme works out its colours with
        // the same setting the tested theme gets from its constructor.
        office.m_nSystemTheme = 0;
        office.RefreshMetrics();
        EXPECT_FALSE(m_pTheme->m_bLunaTheme) << nScheme;

        ThemePicture toolbar(80, 40), menu(80, 20), column(24, 20), hot(24, 24);
        ThemePicture toolbar2(80, 40), menu2(80, 20), column2(24, 20), hot2(24, 24);
        DrawBars(m_pTheme, toolbar, menu, column, hot);
        DrawBars(&office, toolbar2, menu2, column2, hot2);
        EXPECT_TRUE(SamePixels(toolbar, toolbar2, CSize(80, 40))) << nScheme;
        EXPECT_TRUE(SamePixels(menu, menu2, CSize(80, 20))) << nScheme;
        EXPECT_TRUE(SamePixels(column, column2, CSize(24, 20))) << nScheme;
        EXPECT_TRUE(SamePixels(hot, hot2, CSize(24, 24))) << nScheme;

        const ExpandEnds ends = DrawExpandButton(m_pTheme);
        // The button is the one part not compared with the Office theme. Its gradient is expected
        // to run from a mix of window and face colour down to the shadow colour.
        EXPECT_TRUE(Near(CXTPColorManager::MixColors(Color(COLOR_WINDOW), Color(COLOR_BTNFACE), 550), ends.clrTop))
            << nScheme;
        EXPECT_TRUE(Near(Color(COLOR_BTNSHADOW), ends.clrBottom)) << nScheme;
    }
    // The forced scheme of the last pass is out of scope here, so this refresh keeps its colours
    // from staying in the shared theme.
    m_pTheme->RefreshMetrics();

    // On an 8-bit display the expand button is plain.
    ForcedColorScheme scheme(kNone);
    LowResolutionTheme lowResolution;
    // This theme is a local object that does not go through InstallTheme, so it needs its own
    // refresh before drawing. Expected colours are read from it too, not from m_pTheme.
    lowResolution.RefreshMetrics();
    const ExpandEnds ends = DrawExpandButton(&lowResolution);
    EXPECT_EQ(lowResolution.GetColor(COLOR_BTNFACE), ends.clrTop);
    EXPECT_EQ(lowResolution.GetColor(COLOR_BTNFACE), ends.clrBottom);
}

// Blue, olive and silver take the theme's fixed colours.
TEST_F(VisualStudio2005ThemeTest, FixedColoursOfTheXPSchemes)
{
    struct Case
    {
        int nScheme;
        COLORREF clrToolBarFirst, clrExpandFirst, clrExpandLast, clrDockFirst, clrShadow, clrDisabledIcon;
        // A zero clr31 means that none of these three is checked, as for blue. Silver has a zero
        // clr47, which is black, and it is still checked because only clr31 decides.
        COLORREF clr31, clr33, clr47;
    };
    const Case cases[] = {
        {kBlue, RGB(250, 249, 245), RGB(238, 237, 234), RGB(152, 152, 126), RGB(229, 229, 215), RGB(163, 163, 124),
         RGB(247, 245, 249), 0, 0, 0},
        {kOlive, RGB(250, 249, 245), RGB(238, 237, 234), RGB(176, 172, 158), RGB(229, 229, 215), RGB(163, 163, 124),
         RGB(236, 233, 216), RGB(182, 198, 141), RGB(147, 160, 112), RGB(255, 255, 255)},
        {kSilver, RGB(243, 244, 250), RGB(179, 178, 200), RGB(118, 116, 146), RGB(215, 215, 229), RGB(124, 124, 148),
         RGB(247, 245, 249), RGB(255, 238, 194), RGB(254, 128, 62), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        ForcedColorScheme scheme(c.nScheme);
        m_pTheme->RefreshMetrics();
        // The Office 2003 refresh underneath stays on the system colours.
        EXPECT_FALSE(m_pTheme->m_bLunaTheme) << c.nScheme;

        ThemePicture toolbar(80, 40), menu(80, 20), column(24, 20), hot(24, 24);
        DrawBars(m_pTheme, toolbar, menu, column, hot);
        // Row 1 is already a little way into the gradient, hence the wide tolerance of 8. The
        // shadow is a solid line on the last row, 39, and is compared exactly.
        EXPECT_TRUE(Near(c.clrToolBarFirst, toolbar.At(40, 1), 8)) << c.nScheme;
        EXPECT_EQ(c.clrShadow, toolbar.At(40, 39)) << c.nScheme;
        // The dock gradient runs sideways, so its first colour is found in column 0 at any height.
        EXPECT_EQ(c.clrDockFirst, menu.At(0, 10)) << c.nScheme;
        EXPECT_TRUE(Near(c.clrToolBarFirst, column.At(0, 10), 2)) << c.nScheme;

        const ExpandEnds ends = DrawExpandButton(m_pTheme);
        EXPECT_TRUE(Near(c.clrExpandFirst, ends.clrTop)) << c.nScheme;
        EXPECT_TRUE(Near(c.clrExpandLast, ends.clrBottom)) << c.nScheme;
        EXPECT_EQ(c.clrDisabledIcon, COLORREF(m_pTheme->m_grcDisabledIcon.clrFirst)) << c.nScheme;
        if (c.clr31 != 0) {
            EXPECT_EQ(c.clr31, Color(31)) << c.nScheme;
            EXPECT_EQ(c.clr33, Color(33)) << c.nScheme;
            EXPECT_EQ(c.clr47, Color(47)) << c.nScheme;
        }
    }
    // Silver's own table entries and its tear-off and caption colours.
    {
        ForcedColorScheme scheme(kSilver);
        m_pTheme->RefreshMetrics();
        const struct
        {
            int n;
            COLORREF clr;
        } entries[] = {{30, RGB(219, 218, 228)}, {32, RGB(75, 75, 111)}, {35, RGB(141, 141, 141)},
                       {36, RGB(255, 192, 111)}, {37, RGB(75, 75, 111)}, {38, RGB(84, 84, 117)},
                       {39, RGB(110, 109, 143)}, {50, RGB(75, 75, 111)}, {60, RGB(141, 141, 141)},
                       {61, RGB(122, 121, 153)}};
        for (const auto& e : entries)
            EXPECT_EQ(e.clr, Color(e.n)) << e.n;
        // These colours are members of the theme and not numbered entries, so Color cannot reach
        // them.
        EXPECT_EQ(RGB(192, 192, 211), COLORREF(m_pTheme->m_clrTearOffGripper));
        EXPECT_EQ(RGB(122, 121, 153), COLORREF(m_pTheme->m_clrFloatingCaption));
        EXPECT_EQ(RGB(232, 232, 241), COLORREF(m_pTheme->m_clrPopupExpand.clrFirst));
    }
    m_pTheme->RefreshMetrics();
}
