/*
 * Checks the Visual Studio 2015 command bar theme by drawing into small pictures and reading
 * single pixels back. The fixture makes it the process theme before each test and puts theme 2
 * back afterwards, so the tests share global state with the rest of the program. Colours set on
 * the theme have to arrive in the painters it hands out, and colours from a loaded style arrive
 * only after RefreshMetrics. A pixel that still reads kSentinel was not painted.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeControlsTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPControlGalleryVisualStudio2015Theme.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"
#include "toolkit/themes/CXTPFrameThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPMessageBarThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPProgressThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPScrollBarThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPSliderThemeVisualStudio2015.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2015.h"

namespace {

// COLORREF(-1) is 0xFFFFFFFF, which no RGB() result equals because RGB() leaves the top byte zero.
// Passed to SetAccentColor it takes the accent away again.
constexpr COLORREF kNone = COLORREF(-1);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kHighlight = RGB(213, 225, 242);
constexpr COLORREF kPushed = RGB(163, 189, 227);
constexpr COLORREF kChecked = RGB(194, 213, 242);
constexpr COLORREF kMark = RGB(68, 68, 68);

class VisualStudio2015ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A style left loaded by an earlier test could supply other colours than the constants
        // above, so it goes before the theme is installed.
        TestStyleModule::Unload();
        m_pTheme = InstallTheme<CXTPCommandBarsVisualStudio2015Theme>(16);
        // A fatal failure in SetUp keeps the test body from running, and the bodies use m_pTheme
        // without checking it.
        ASSERT_NE(nullptr, m_pTheme);
    }
    // Later tests draw with the process theme: leave the program's default.
    void TearDown() override
    {
        // The style is dropped first, so that the default theme is not set up with a test's style
        // still loaded.
        TestStyleModule::Unload();
        CXTPPaintManager::SetTheme(2);
    }

    CXTPCommandBarsVisualStudio2015Theme* m_pTheme = nullptr;
};

} // namespace

TEST_F(VisualStudio2015ThemeTest, InstallsItsOwnPainters)
{
    EXPECT_EQ(12, m_pTheme->GetThemeId());
    // dynamic_cast gives null for a missing painter as well as for one of another class, so each
    // line checks existence and type together. A painter derived from the named class would pass
    // too.
    EXPECT_NE(nullptr, dynamic_cast<CXTPFrameThemeVisualStudio2015*>(m_pTheme->GetFramePainter()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPProgressThemeVisualStudio2015*>(m_pTheme->GetProgressPainter()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPSliderThemeVisualStudio2015*>(m_pTheme->GetSliderPainter()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPMessageBarThemeVisualStudio2015*>(m_pTheme->GetMessageBarPainter()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPStatusBarThemeVisualStudio2015*>(m_pTheme->GetStatusBarPainter()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPControlGalleryVisualStudio2015Theme*>(m_pTheme->GetGalleryPainter()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPScrollBarThemeVisualStudio2015*>(m_pTheme->GetScrollBarPainter()));
}

TEST_F(VisualStudio2015ThemeTest, AccentColourReachesFrameAndStatusBarAndNoneRestoresThem)
{
    auto* pStatusBar = dynamic_cast<CXTPStatusBarThemeVisualStudio2015*>(m_pTheme->GetStatusBarPainter());
    auto* pFrame = dynamic_cast<CXTPFrameThemeVisualStudio2015*>(m_pTheme->GetFramePainter());
    ASSERT_NE(nullptr, pStatusBar);
    ASSERT_NE(nullptr, pFrame);
    // Plain copies of the values before the accent. References to the members would follow the
    // accent, and the comparisons after its removal would then prove nothing.
    const COLORREF clrBack = pStatusBar->m_clrBackground;
    const COLORREF clrGripper = pStatusBar->m_clrGripperLite;
    const COLORREF clrHighlight = pStatusBar->m_clrButtonBackHighlight;
    const COLORREF clrAccent = RGB(202, 81, 0);
    // With an accent equal to the old background, the checks after SetAccentColor could pass
    // without anything having changed.
    ASSERT_NE(clrAccent, clrBack);

    m_pTheme->SetAccentColor(clrAccent);
    EXPECT_EQ(clrAccent, COLORREF(pStatusBar->m_clrBackground));
    EXPECT_EQ(clrAccent, COLORREF(pFrame->m_clrFrameBorderActive));
    // The gripper colour only has to move away from its old value; the exact shade is not fixed
    // here.
    EXPECT_NE(clrGripper, COLORREF(pStatusBar->m_clrGripperLite));

    m_pTheme->SetAccentColor(kNone);
    EXPECT_EQ(clrBack, COLORREF(pStatusBar->m_clrBackground));
    EXPECT_EQ(clrGripper, COLORREF(pStatusBar->m_clrGripperLite));
    EXPECT_EQ(clrHighlight, COLORREF(pStatusBar->m_clrButtonBackHighlight));
    // The accent must not stay behind as a custom value, because a custom value wins over the
    // standard one.
    EXPECT_FALSE(pFrame->m_clrFrameBorderActive.IsCustomValue());
}

// Items without a command get a boxed check mark: two frames 1 pixel in
// from the grown rectangle's 2-pixel inset, then the fill.
TEST_F(VisualStudio2015ThemeTest, CheckedFrameOfAnItemWithoutCommandIsABox)
{
    // In the last row the item is pressed but not selected. Nothing is drawn then, so both samples
    // keep the sentinel.
    const struct
    {
        int nId;
        BOOL bSelected, bPressed, bEnabled;
        COLORREF clrFrame, clrFill;
    } cases[] = {
        {0, FALSE, FALSE, TRUE, kMark, kWhite},       {0, TRUE, FALSE, TRUE, kMark, kHighlight},
        {0, TRUE, TRUE, TRUE, kMark, kPushed},        {0, FALSE, FALSE, FALSE, RGB(177, 177, 177), RGB(238, 238, 238)},
        {0, FALSE, TRUE, TRUE, kSentinel, kSentinel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bSelected << c.bPressed << c.bEnabled);
        ThemePicture picture(24, 24);
        m_pTheme->DrawCheckedFrame(&picture.m_dc, CRect(0, 0, 24, 24), c.bSelected, c.bPressed, c.bEnabled, TRUE, FALSE,
                                   CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup, c.nId);
        // The box starts at pixel 1, so the corner stays untouched. (1, 1) lies on the outer
        // frame, (2, 12) on the inner one and (12, 12) in the fill.
        EXPECT_EQ(kSentinel, picture.At(0, 0));
        EXPECT_EQ(c.clrFrame, picture.At(1, 1));
        EXPECT_EQ(c.clrFrame, picture.At(2, 12));
        EXPECT_EQ(c.clrFill, picture.At(12, 12));
    }
    // An item with a command is drawn as a checked rectangle.
    ThemePicture picture(24, 24);
    // The flags are those of the first row above and only the id differs, 5 instead of 0. The fill
    // now reaches the corner that the box left free.
    m_pTheme->DrawCheckedFrame(&picture.m_dc, CRect(0, 0, 24, 24), FALSE, FALSE, TRUE, TRUE, FALSE,
                               CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup, 5);
    EXPECT_EQ(kChecked, picture.At(0, 0));
    EXPECT_EQ(kChecked, picture.At(12, 12));
}

TEST_F(VisualStudio2015ThemeTest, PopupItemsAndPopupedControls)
{
    const int kPopup = CXTPCommandBar::xtpBarTypePopup;
    // Popup items: fill and border alike here.
    const struct
    {
        BOOL bEnabled, bSelected, bPressed;
        COLORREF clr;
    } items[] = {
        {FALSE, TRUE, FALSE, kWhite},
        {TRUE, TRUE, TRUE, kPushed},
        {TRUE, TRUE, FALSE, kHighlight},
        {TRUE, FALSE, FALSE, kWhite},
    };
    // A disabled item keeps the white face even when selected. For an enabled one pressed counts
    // before selected, so both together give kPushed and not kHighlight.
    for (const auto& c : items) {
        SCOPED_TRACE(testing::Message() << c.bEnabled << c.bSelected << c.bPressed);
        ThemePicture picture(20, 20);
        m_pTheme->DrawRectangle(&picture.m_dc, CRect(0, 0, 20, 20), c.bEnabled, c.bSelected, c.bPressed, FALSE, kPopup);
        // The corner samples the border and the middle the fill.
        EXPECT_EQ(c.clr, picture.At(0, 0));
        EXPECT_EQ(c.clr, picture.At(10, 10));
    }
    // A popuped toolbar button in the pushed colours, a menu-bar one as
    // the menu's face and border.
    const struct
    {
        int nBarType;
        COLORREF clrBorder, clrFill;
    } popuped[] = {
        {CXTPCommandBar::xtpBarTypeNormal, kPushed, kPushed},
        {CXTPCommandBar::xtpBarTypeMenuBar, RGB(212, 212, 212), kWhite},
    };
    for (const auto& c : popuped) {
        ThemePicture picture(20, 20);
        // Five flags stand before the bar type here and four in the call above, so the position of
        // a flag in one call cannot be carried over to the other.
        m_pTheme->DrawRectangle(&picture.m_dc, CRect(0, 0, 20, 20), FALSE, FALSE, TRUE, FALSE, TRUE, c.nBarType,
                                CXTPCommandBar::xtpBarTop);
        EXPECT_EQ(c.clrBorder, picture.At(0, 0)) << c.nBarType;
        EXPECT_EQ(c.clrFill, picture.At(10, 10)) << c.nBarType;
    }
}

TEST_F(VisualStudio2015ThemeTest, CheckedHotSplitButtonShowsItsDivider)
{
    CXTPCommandBar bar;
    bar.SetType(CXTPCommandBar::xtpBarTypeNormal);
    bar.SetPosition(CXTPCommandBar::xtpBarTop);
    CXTPControl* pControl = bar.GetControls()->Add(CXTPControl::xtpControlSplitButtonPopup, 1);
    const CRect rc(0, 0, 40, 22);
    pControl->SetRect(rc);
    pControl->SetChecked(1);
    pControl->SetSelectedState(1);
    ThemePicture picture(40, 22);
    m_pTheme->DrawSplitButtonBack(&picture.m_dc, pControl, rc);
    // The divider stands one pixel left of the drop-down part. With a drop-down width of 12, for
    // example, x is 40 - 12 - 1 = 27, and the highlight is sampled at 25, clear of the divider.
    const int x = rc.right - m_pTheme->m_nSplitButtonDropDownWidth - 1;
    EXPECT_EQ(kPushed, picture.At(x, 2));
    EXPECT_EQ(kHighlight, picture.At(x - 2, 2));
}

TEST_F(VisualStudio2015ThemeTest, TopBarGripperIsThreeDottedColumns)
{
    BarHost host;
    WindowedBar toolbar(host, CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop, CRect(0, 0, 100, 30));
    ThemePicture picture(100, 30);
    // On a top bar the gripper uses up width only, hence a height of 0 in the result.
    EXPECT_EQ(CSize(20, 0), m_pTheme->DrawBarGripper(&picture.m_dc, &toolbar.m_bar, TRUE));
    const COLORREF clrDot = RGB(166, 172, 181);
    // The dots are staggered: row 7 has one in the middle column at x = 12 but none at x = 10. The
    // dot at (14, 25) shows that the columns run down to near the bottom of the 30-pixel bar.
    EXPECT_EQ(clrDot, picture.At(10, 5));
    EXPECT_EQ(clrDot, picture.At(12, 7));
    EXPECT_EQ(clrDot, picture.At(14, 25));
    EXPECT_EQ(kSentinel, picture.At(10, 7));
}

// The expand button and the customise entry take the hot text while
// popuped, the hide button the pushed text while pressed.
TEST_F(VisualStudio2015ThemeTest, TextOfTheBarsOwnButtons)
{
    TestStyleModule style;
    ASSERT_TRUE(style.Load(L"VS2015STYLE_INI"));
    // The theme was installed in SetUp, before this style was loaded, so it has to read its
    // colours again.
    m_pTheme->RefreshMetrics();
    const COLORREF clrHighlight = RGB(1, 2, 3);
    const COLORREF clrPushed = RGB(4, 5, 6);
    // The last two rows are the contrast: an ordinary id has the hot text while pressed and the
    // pushed text while popuped, the reverse of the bar's own buttons.
    const struct
    {
        int nId;
        BOOL bPopuped, bPressed;
        COLORREF clr;
    } cases[] = {
        {9148, TRUE, FALSE, clrHighlight}, {9122, TRUE, FALSE, clrHighlight}, {9149, FALSE, TRUE, clrPushed},
        {1234, FALSE, TRUE, clrHighlight}, {1234, TRUE, FALSE, clrPushed},
    };
    for (const auto& c : cases) {
        // A new bar for each row, so that no popuped or pressed state carries over from the row
        // before.
        OneControlBar<TestPopupControl> host(CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop);
        host.m_pControl->SetID(c.nId);
        host.m_pControl->SetPopupedState(c.bPopuped);
        host.m_pControl->SetPressed(c.bPressed);
        EXPECT_EQ(c.clr, m_pTheme->GetControlTextColor(host.m_pControl)) << c.nId << c.bPopuped << c.bPressed;
    }
}
