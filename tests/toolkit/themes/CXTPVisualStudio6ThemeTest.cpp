/*
 * Compares two themes that share a C++ base, Office 2000 under id 0 and Visual Studio 6 under id
 * 8, mainly by their grippers. A table gives the bar, the expected gripper size and a few pixels,
 * and one loop installs the theme, draws the gripper and checks both. Colours are looked up in the
 * installed theme, so the tests do not depend on the system's colour settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/toolkit/themes/Office2000ThemeTestSupport.h"
#include "toolkit/themes/CXTPVisualStudio6Theme.h"

// Theme 8 answers as the Office 2000 theme; only its id differs.
TEST(CXTPVisualStudio6ThemeTest, TheFactoryMakesItAsOffice2000)
{
    auto* pTheme = InstallTheme<CXTPVisualStudio6Theme>(8);
    ASSERT_NE(nullptr, pTheme);
    EXPECT_EQ(8, pTheme->m_nThemeId);
    EXPECT_EQ(0, pTheme->GetThemeFamily());
    // The theme reports the Office 2000 runtime class, so MFC type checks cannot tell the two
    // apart; the id and the C++ type can.
    EXPECT_EQ(RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), pTheme->GetRuntimeClass());
    EXPECT_TRUE(pTheme->IsKindOf(RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme)));
}

// Office 2000 draws one raised gripper bar, Visual Studio 6 two and a
// 10 px gripper; floating bars of both get the caption colour.
TEST(CXTPVisualStudio6ThemeTest, GrippersOfBothThemes)
{
    struct Case
    {
        const char* pszName;
        int nThemeId, nPosition;
        CRect rcBar;
        CSize szGripper;
        std::vector<Expect> expects;
    };
    // Each pixel entry is x, y and a system colour index, with -1 for an undrawn pixel. In the
    // Visual Studio 6 top case the first bar covers x = 3 to 5 and the second 7 to 9, light on the
    // left and dark on the right, with 6 and 10 undrawn. The left cases turn this by swapping x
    // and y.
    const Case cases[] = {
        {"Office 2000 top",
         0,
         kTop,
         CRect(0, 0, 100, 26),
         CSize(6, 0),
         {{3, 3, COLOR_BTNHIGHLIGHT},
          {3, 12, COLOR_BTNHIGHLIGHT},
          {5, 12, COLOR_BTNSHADOW},
          {4, 22, COLOR_BTNSHADOW},
          {4, 12, -1},
          {4, 23, -1},
          {7, 12, -1}}},
        {"Visual Studio 6 top",
         8,
         kTop,
         CRect(0, 0, 100, 26),
         CSize(10, 0),
         {{3, 3, COLOR_BTNHIGHLIGHT},
          {5, 12, COLOR_BTNSHADOW},
          {6, 12, -1},
          {7, 12, COLOR_BTNHIGHLIGHT},
          {9, 12, COLOR_BTNSHADOW},
          {8, 12, -1},
          {10, 12, -1}}},
        {"Office 2000 left",
         0,
         kLeft,
         CRect(0, 0, 26, 100),
         CSize(0, 8),
         {{3, 3, COLOR_BTNHIGHLIGHT},
          {12, 3, COLOR_BTNHIGHLIGHT},
          {12, 5, COLOR_BTNSHADOW},
          {22, 4, COLOR_BTNSHADOW},
          {12, 4, -1},
          {12, 7, -1}}},
        {"Visual Studio 6 left",
         8,
         kLeft,
         CRect(0, 0, 26, 100),
         CSize(0, 10),
         {{12, 3, COLOR_BTNHIGHLIGHT},
          {12, 5, COLOR_BTNSHADOW},
          {12, 6, -1},
          {12, 7, COLOR_BTNHIGHLIGHT},
          {12, 9, COLOR_BTNSHADOW},
          {12, 10, -1}}},
        {"Office 2000 floating", 0, kFloating, CRect(0, 0, 100, 40), CSize(0, 0), {{4, 4, COLOR_ACTIVECAPTION}}},
        {"Visual Studio 6 floating", 8, kFloating, CRect(0, 0, 100, 40), CSize(0, 0), {{4, 4, COLOR_ACTIVECAPTION}}},
    };
    for (const Case& c : cases) {
        // The base type serves both ids, as the Visual Studio 6 theme derives from it.
        auto* pTheme = InstallTheme<CXTPCommandBarsOffice2000Theme>(c.nThemeId);
        ASSERT_NE(nullptr, pTheme);
        BarHost host;
        WindowedBar bar(host, kToolBar, c.nPosition, c.rcBar);
        ThemePicture picture(110, 110);
        const CSize sz = pTheme->DrawBarGripper(&picture.m_dc, &bar.m_bar, TRUE);
        if (c.nPosition != kFloating) {
            EXPECT_EQ(c.szGripper, sz) << c.pszName;
            // Measuring without a device context must give the size that drawing returned, or
            // layout and drawing would disagree.
            EXPECT_EQ(sz, pTheme->DrawBarGripper(nullptr, &bar.m_bar, FALSE)) << c.pszName;
        } else {
            // The caption's height is not fixed here; it only has to be above zero.
            EXPECT_GT(sz.cy, 0) << c.pszName;
        }
        for (const Expect& e : c.expects)
            EXPECT_EQ(e.nColor == -1 ? kSentinel : pTheme->GetColor(e.nColor), picture.At(e.x, e.y))
                << c.pszName << " at " << e.x << "," << e.y;
    }
    // A dialog bar's gripper is one raised bar in both themes.
    auto* pTheme = InstallTheme<CXTPCommandBarsOffice2000Theme>(8);
    ThemePicture picture(20, 40);
    const CSize sz = pTheme->DrawCaptionGripper(&picture.m_dc, nullptr, TRUE);
    // The height is the row height plus 4 but at least 22: a row of 16 gives 22, a row of 20 gives
    // 24.
    EXPECT_EQ(CSize(6, std::max(22, pTheme->GetRowHeight() + 4)), sz);
    EXPECT_EQ(pTheme->GetColor(COLOR_BTNHIGHLIGHT), picture.At(3, 3));
    EXPECT_EQ(pTheme->GetColor(COLOR_BTNSHADOW), picture.At(5, sz.cy - 1));
    // Under theme 8 a second bar would start at x = 7, so this pixel proves there is none.
    EXPECT_EQ(kSentinel, picture.At(7, 10));
}
