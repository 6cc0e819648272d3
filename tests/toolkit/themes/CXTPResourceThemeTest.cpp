/*
 * Checks what the resource theme takes from a style INI: its colour table, gradients and sizes,
 * the text colour of menu-bar items and the workspace background. Without a loaded style the theme
 * is compared with an Office 2003 theme; after LoadTestStyle fixed colours are expected instead.
 * Loading also sets the sizes at the DPI then in force, so a DpiScope has to stand before the
 * load. The workspace tests read pixels, where kSentinel means unpainted.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/toolkit/themes/ResourceThemeTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"
#include "toolkit/themes/CXTPResourceTheme.h"
#include "toolkit/themes/CXTPRibbonOffice2007FrameTheme.h"

namespace {

// Stands for no colour. The raw table holds it for a key that the style lacks (entry 38) and for a
// value of "-1" (entry 53).
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// The tolerance is per channel and wide enough for one row of a gradient; the bands in
// WorkspaceImageAndGradientBands change by up to about 10 per row.
bool Near(COLORREF a, COLORREF b, int nTolerance = 12)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}


// A status bar that tells whether it would skip its painting.
class PaintSkippingStatusBar : public CXTPStatusBar
{
public:
    using CXTPStatusBar::IsPaintSkipped;
};

// The colours of the workspace image and its stretched last column.
constexpr COLORREF kWorkspaceCell = RGB(250, 200, 0);
// Expected to the right of the image, where this column is repeated up to the edge of the area.
constexpr COLORREF kWorkspaceLastColumn = RGB(0, 120, 250);

} // namespace

using ResourceThemeTest = ResourceThemeFixture;

TEST_F(ResourceThemeTest, SettingsAndPaintersOfTheTheme)
{
    EXPECT_EQ(5, m_pTheme->GetThemeId());
    EXPECT_EQ(5, m_pTheme->m_nThemeId);
    EXPECT_EQ(DAVGetResourceImages(), m_pTheme->GetResourceImages());
    EXPECT_EQ(0, m_pTheme->m_nSystemTheme);
    EXPECT_TRUE(m_pTheme->m_bThemedStatusBar);
    EXPECT_TRUE(m_pTheme->m_bTextLayoutVariant);
    EXPECT_EQ(3u, m_pTheme->GetShadowManager()->GetFlags());
    EXPECT_TRUE(m_pTheme->UsesResourceImages());

    CXTPFramePainter* pFrame = m_pTheme->GetFramePainter();
    ASSERT_NE(nullptr, dynamic_cast<CXTPRibbonOffice2007FrameTheme*>(pFrame));
    EXPECT_EQ(pFrame, m_pTheme->GetFramePainter()); // made once, then kept
    // The frame painter has to point back to the theme that made it, not to some other paint
    // manager.
    EXPECT_EQ(m_pTheme, static_cast<CXTPFramePaintManager*>(pFrame)->GetPaintManager());
}

// Without a style INI the theme has the Office 2003 system-colour values.
TEST_F(ResourceThemeTest, WithoutAStyleItIsTheOffice2003SystemColourTheme)
{
    // The comparison below means nothing once a style is loaded, so the test stops here in that
    // case.
    ASSERT_FALSE(DAVGetResourceImages()->IsValid());
    CXTPCommandBarsOffice2003Theme office2003;
    // Matches the resource theme's own m_nSystemTheme of 0. It has to be set before
    // RefreshMetrics, which works out the colours compared below.
    office2003.m_nSystemTheme = 0;
    office2003.RefreshMetrics();
    m_pTheme->RefreshMetrics();
    for (int n = 0; n < CXTPPaintManager::xtpColorCount; n++)
        EXPECT_EQ(office2003.GetColor(n), m_pTheme->GetColor(n)) << n;
    EXPECT_EQ(COLORREF(office2003.m_clrCommandBar.clrFirst), COLORREF(m_pTheme->m_clrCommandBar.clrFirst));
    EXPECT_EQ(COLORREF(office2003.m_clrDockBar.clrSecond), COLORREF(m_pTheme->m_clrDockBar.clrSecond));
    EXPECT_EQ(COLORREF(office2003.m_clrToolbarShadow), COLORREF(m_pTheme->m_clrToolbarShadow));
    EXPECT_EQ(office2003.m_bLunaTheme, m_pTheme->m_bLunaTheme);
    // A normal menu-bar item reads as in the Office XP look.
    EXPECT_EQ(m_pTheme->GetColor(46), COLORREF(m_pTheme->m_clrMenuBarText));
    // The arguments describe an enabled item on bar type 0 that is not selected, pressed, checked
    // or popuped. MenuBarTextOnlyForNormalMenuBarItems expects the style's own colour for the same
    // arguments.
    EXPECT_EQ(m_pTheme->GetColor(46), m_pTheme->GetRectangleTextColor(FALSE, FALSE, TRUE, FALSE, FALSE, 0, 0));

    // A status bar does not paint while no style INI is loaded.
    PaintSkippingStatusBar bar;
    EXPECT_TRUE(bar.IsPaintSkipped());
    LoadTestStyle();
    // The same bar object changes its answer after the load, so the result is not fixed when the
    // bar is constructed.
    EXPECT_FALSE(bar.IsPaintSkipped());
}

TEST_F(ResourceThemeTest, StyleValuesGoToTheirTargets)
{
    LoadTestStyle();
    CXTPResourceTheme& t = *m_pTheme;
    struct Case
    {
        const char* pszTarget;
        COLORREF clrActual;
        COLORREF clrExpected;
    };
    // The actual values are copied while the table is built, so it must come after LoadTestStyle,
    // and the later change of the toolbar shadow does not reach it. Entries 38 and 53 are read
    // from m_arrColors to see the stored value itself.
    const Case cases[] = {
        {"dock first", t.m_clrDockBar.clrFirst, RGB(10, 20, 30)},
        {"dock second", t.m_clrDockBar.clrSecond, RGB(10, 20, 30)},
        {"toolbar light", t.m_clrCommandBar.clrFirst, RGB(11, 21, 31)},
        {"toolbar dark", t.m_clrCommandBar.clrSecond, RGB(12, 22, 32)},
        {"toolbar shadow", t.m_clrToolbarShadow, RGB(13, 23, 33)},
        {"expand light", t.m_clrToolbarExpand.clrFirst, RGB(14, 24, 34)},
        {"popuped dark", t.m_clrPopupControl.clrSecond, RGB(17, 27, 37)},
        {"popup expand", t.m_clrPopupExpand.clrFirst, RGB(16, 26, 36)},
        {"icon column", t.m_clrMenuGripper.clrSecond, RGB(19, 29, 39)},
        {"expanded column", t.m_clrMenuExpandedGripper.clrFirst, RGB(40, 50, 60)},
        {"tear-off", t.m_clrTearOffGripper, RGB(42, 52, 62)},
        {"menu-bar text", t.m_clrMenuBarText, RGB(43, 53, 63)},
        {"entry 43", t.GetColor(43), RGB(44, 54, 64)},
        {"entry 38 (missing key)", t.m_arrColors[38], kNone},
        {"entry 54", t.GetColor(54), RGB(100, 110, 120)},
        {"floating caption", t.m_clrFloatingCaption, RGB(45, 55, 65)},
        {"floating caption text", t.m_clrFloatingCaptionText, RGB(46, 56, 66)},
        {"entry 61", t.GetColor(61), RGB(47, 57, 67)},
        {"entry 12", t.GetColor(12), RGB(160, 170, 180)},
        {"entry 51", t.GetColor(51), RGB(101, 111, 121)},
        {"entry 30", t.GetColor(30), RGB(48, 58, 68)},
        {"entry 39", t.GetColor(39), RGB(49, 59, 69)},
        {"entry 40", t.GetColor(40), RGB(70, 80, 90)},
        {"workspace top", t.m_clrWorkspaceClientTop, RGB(200, 0, 0)},
        {"entry 31", t.GetColor(31), RGB(102, 112, 122)},
        {"entry 32", t.GetColor(32), RGB(103, 113, 123)},
        {"entry 33", t.GetColor(33), RGB(104, 114, 124)},
        {"entry 50", t.GetColor(50), RGB(105, 115, 125)},
        {"entry 36", t.GetColor(36), RGB(106, 116, 126)},
        {"entry 37", t.GetColor(37), RGB(107, 117, 127)},
        {"hot light", t.m_grcHot.clrFirst, RGB(108, 118, 128)},
        {"checked dark", t.m_grcChecked.clrSecond, RGB(131, 141, 151)},
        {"pressed light", t.m_grcPressed.clrFirst, RGB(132, 142, 152)},
        {"entry 56", t.GetColor(56), RGB(71, 81, 91)},
        {"entry 53 (\"-1\")", t.m_arrColors[53], kNone},
        {"disabled icon dark", t.m_grcDisabledIcon.clrSecond, RGB(73, 83, 93)},
        {"message bar light", t.m_grcMessageBar.clrFirst, RGB(161, 171, 181)},
        {"message bar frame", t.m_clrMessageBarFrame, RGB(163, 173, 183)},
        {"message bar text", t.m_clrMessageBarText, RGB(164, 174, 184)},
        {"message bar", t.m_clrMessageBar, RGB(165, 175, 185)},
        // Fixed values.
        {"entry 41", t.GetColor(41), RGB(246, 246, 246)},
        {"entry 44", t.GetColor(44), 0},
        {"entry 45", t.GetColor(45), 0},
        {"entry 46", t.GetColor(46), 0},
        {"entry 47", t.GetColor(47), 0},
        {"entry 35", t.GetColor(35), RGB(141, 141, 141)},
        {"entry 58", t.GetColor(58), RGB(141, 141, 141)},
        {"entry 60", t.GetColor(60), RGB(141, 141, 141)},
        {"entry 52", t.GetColor(52), RGB(13, 23, 33)},
        {"shadow", t.GetShadowManager()->GetShadowColor(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clrExpected, c.clrActual) << c.pszTarget;
    // 0.75 is exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(0.75f, t.m_clrCommandBar.fGradientFactor);
    EXPECT_EQ(0.75f, t.m_clrToolbarExpand.fGradientFactor);
    EXPECT_TRUE(t.m_bLunaTheme);
    EXPECT_EQ(30, t.m_nMessageBarHeight);
    EXPECT_EQ(CSize(80, 22), t.m_szMessageBarDefaultButton);

    // Entry 52 follows a custom toolbar shadow.
    t.m_clrToolbarShadow.SetCustomValue(RGB(9, 9, 9));
    t.RefreshMetrics();
    // The table above expects (13, 23, 33) here, the style's toolbar shadow. The custom value
    // reaches entry 52 through RefreshMetrics, which shows that the entry is derived from the
    // shadow and not read from the style on its own.
    EXPECT_EQ(RGB(9, 9, 9), t.GetColor(52));
    t.m_clrToolbarShadow.SetCustomValue(kNone);
}

TEST_F(ResourceThemeTest, MenuBarTextOnlyForNormalMenuBarItems)
{
    LoadTestStyle();
    struct Case
    {
        BOOL bSelected, bPressed, bEnabled, bChecked, bPopuped;
        int nBarType;
        COLORREF clrExpected;
    };
    const COLORREF clrMenuBar = RGB(43, 53, 63);
    // The rows after the first change one argument of it at a time: checked, selected, disabled,
    // popuped and then bar type 1. One such change is enough to lose the style's menu-bar colour,
    // and the rows show which entry takes its place.
    const Case cases[] = {
        {FALSE, FALSE, TRUE, FALSE, FALSE, 0, clrMenuBar},
        {FALSE, FALSE, TRUE, TRUE, FALSE, 0, m_pTheme->GetColor(45)}, // checked: the Office XP rule
        {TRUE, FALSE, TRUE, FALSE, FALSE, 0, m_pTheme->GetColor(45)},
        {FALSE, FALSE, FALSE, FALSE, FALSE, 0, m_pTheme->GetColor(60)},
        {FALSE, FALSE, TRUE, FALSE, TRUE, 0, m_pTheme->GetColor(46)},
        {FALSE, FALSE, TRUE, FALSE, FALSE, 1, m_pTheme->GetColor(46)}, // a toolbar
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.clrExpected, m_pTheme->GetRectangleTextColor(c.bSelected, c.bPressed, c.bEnabled, c.bChecked,
                                                                 c.bPopuped, c.nBarType, 0))
            << c.bSelected << c.bPressed << c.bEnabled << c.bChecked << c.bPopuped << c.nBarType;
    }
}

TEST_F(ResourceThemeTest, MessageBarButtonSizeScales)
{
    // Set before the load, so the style's sizes are scaled at once by 144 / 96 = 1.5: 80 x 22
    // gives 120 x 33 and a height of 30 gives 45.
    DpiScope dpi(144);
    LoadTestStyle();
    EXPECT_EQ(CSize(120, 33), m_pTheme->m_szMessageBarDefaultButton);
    EXPECT_EQ(45, m_pTheme->m_nMessageBarHeight);
}

// At 192 DPI the 10-pixel image takes 20 rows; the bands start below it
// and split at two thirds of the rest.
TEST_F(ResourceThemeTest, WorkspaceImageAndGradientBands)
{
    DpiScope dpi(192);
    LoadTestStyle();
    // Rows 0 to 19 belong to the image, so row 19 is its last and row 20 the first of the
    // gradient.
    ThemePicture picture(100, 80);
    m_pTheme->FillWorkspace(&picture.m_dc, CRect(0, 0, 100, 80));
    EXPECT_EQ(kWorkspaceCell, picture.At(2, 2));
    EXPECT_EQ(kWorkspaceCell, picture.At(2, 19));
    EXPECT_EQ(kWorkspaceLastColumn, picture.At(60, 10));
    EXPECT_EQ(kWorkspaceLastColumn, picture.At(99, 19));
    // Rows 20 to 79 are 60 rows, so the bands meet at 20 + 40 = 60. The first changes by about 200
    // / 40 = 5 per row and the second by about 200 / 20 = 10, hence the comparison within 12 at
    // the ends of the bands.
    EXPECT_TRUE(Near(RGB(200, 0, 0), picture.At(50, 20))) << std::hex << picture.At(50, 20);
    EXPECT_TRUE(Near(RGB(0, 200, 0), picture.At(50, 59))) << std::hex << picture.At(50, 59);
    EXPECT_TRUE(Near(RGB(0, 200, 0), picture.At(50, 60))) << std::hex << picture.At(50, 60);
    EXPECT_TRUE(Near(RGB(0, 0, 200), picture.At(50, 79))) << std::hex << picture.At(50, 79);
}

TEST_F(ResourceThemeTest, WorkspaceClipsToItsRectangleAndExclusion)
{
    LoadTestStyle();
    ThemePicture picture(40, 40);
    // Narrower than the image: the image is cut at the right edge.
    m_pTheme->FillWorkspace(&picture.m_dc, CRect(0, 0, 8, 30), CRect(0, 20, 4, 30));
    // Column 7 is the last inside the 8-pixel area. The image would reach further, so column 8
    // shows whether it was clipped.
    EXPECT_EQ(kWorkspaceCell, picture.At(7, 5));
    EXPECT_EQ(kSentinel, picture.At(8, 5));
    EXPECT_EQ(kSentinel, picture.At(2, 25)); // excluded
    // Same row as the excluded pixel but right of the exclusion, which covers columns 0 to 3. Only
    // the excluded part of the row may stay unpainted.
    EXPECT_NE(kSentinel, picture.At(6, 25));
    EXPECT_EQ(kSentinel, picture.At(5, 30));

    // Nothing without a style INI.
    TestStyleModule::Unload();
    // A new picture is needed, since the first one already holds painted pixels. The two samples
    // fall where the image and the gradient would be.
    ThemePicture empty(40, 40);
    m_pTheme->FillWorkspace(&empty.m_dc, CRect(0, 0, 40, 40));
    EXPECT_EQ(kSentinel, empty.At(2, 2));
    EXPECT_EQ(kSentinel, empty.At(20, 30));
}
