/*
 * Checks the theme's settings, margins and palette, and the pixels it paints for popup items,
 * menu-bar items, separators, the icon column and the rounded frame. A test that depends on
 * colours forces a scheme, refreshes the installed theme and then draws into a fresh picture,
 * where untouched pixels keep a sentinel colour. That order matters, since colours are worked out
 * during the refresh. TearDown refreshes once more after the test's own forced schemes have gone
 * out of scope, so the next test does not start with their colours.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/VisualStudioThemeTestSupport.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/themes/CXTPVisualStudio2008Theme.h"

namespace {

enum { kNone = 0, kBlue = 1, kOlive = 2, kSilver = 3, kRoyale = 4, kAero = 5 };

// Gives the expected colour of a pixel painted with opacity nAlpha, from 0 (only clrUnder) to 255
// (only clr). Adding 127 before the division rounds to the nearest value. For red 200 over 255 at
// 60: (12000 + 49725 + 127) / 255 = 242.
COLORREF Blend(COLORREF clr, COLORREF clrUnder, int nAlpha)
{
    auto mix = [nAlpha](int a, int b) { return (a * nAlpha + b * (255 - nAlpha) + 127) / 255; };
    return RGB(mix(GetRValue(clr), GetRValue(clrUnder)), mix(GetGValue(clr), GetGValue(clrUnder)),
               mix(GetBValue(clr), GetBValue(clrUnder)));
}

} // namespace

class VisualStudio2008ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTheme = InstallTheme<CXTPVisualStudio2008Theme>(7);
        ASSERT_NE(nullptr, m_pTheme);
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp has failed, so the pointer can be null
        // here.
        if (m_pTheme != nullptr)
            m_pTheme->RefreshMetrics();
    }

    COLORREF Color(int n) const { return m_pTheme->GetColor(n); }

    CXTPVisualStudio2008Theme* m_pTheme = nullptr;
};

TEST_F(VisualStudio2008ThemeTest, SettingsMarginsAndExcludeRects)
{
    EXPECT_EQ(7, m_pTheme->GetThemeFamily());
    EXPECT_EQ(7, m_pTheme->m_nThemeId);
    EXPECT_EQ(10, m_pTheme->m_nPopupBarTextPadding);
    EXPECT_TRUE(m_pTheme->m_bPlainSeparators);
    // Fatal on purpose, since the next line dereferences the manager.
    ASSERT_NE(nullptr, m_pTheme->GetShadowManager());
    EXPECT_EQ(DWORD(CXTPShadowManager::xtpShadowAlwaysShow), m_pTheme->GetShadowManager()->GetFlags());

    CXTPCommandBar popup;
    popup.SetType(kPopupBar);
    popup.SetPosition(kPopup);
    // The CRect holds four margin widths here, not a position. A popup has 3 above and below and 4
    // at both sides; the docked toolbar further down has 4 on the left and 2 elsewhere.
    EXPECT_EQ(CRect(4, 3, 4, 3), m_pTheme->GetScaledDefaultMargins(&popup));
    BarHost host;
    WindowedBar top(host, kToolBar, kTop, CRect(0, 0, 60, 30));
    EXPECT_EQ(CRect(4, 2, 2, 2), m_pTheme->GetScaledDefaultMargins(&top.m_bar));

    // A popup item's exclusion grows sideways; a toolbar button's stays.
    CXTPControl* pItem = popup.GetControls()->Add(CXTPControl::xtpControlPopup, 1);
    CXTPControl* pButton = top.m_bar.GetControls()->Add(CXTPControl::xtpControlButtonPopup, 2);
    for (BOOL bBeside : {FALSE, TRUE}) {
        CRect rc(10, 10, 50, 30);
        m_pTheme->GetPopupExcludeRect(rc, pItem, bBeside);
        // One pixel is added on the left and one on the right, 10 to 9 and 50 to 51, while top and
        // bottom stay. The result is the same for both values of bBeside.
        EXPECT_EQ(CRect(9, 10, 51, 30), rc);
        // The call changes rc in place, so it has to be reset before the second control is tried.
        rc.SetRect(10, 10, 50, 30);
        m_pTheme->GetPopupExcludeRect(rc, pButton, bBeside);
        EXPECT_EQ(CRect(10, 10, 50, 30), rc);
    }
}

// A popup item under the mouse gets the scheme's hot gradient in a rounded
// frame, disabled or not; only an enabled one takes the hot text colour.
TEST_F(VisualStudio2008ThemeTest, HotPopupItemsEvenWhenDisabled)
{
    struct Case
    {
        int nScheme;
        COLORREF clrFrame, clrFirst, clrLast;
    };
    const Case cases[] = {
        {kBlue, RGB(152, 181, 226), RGB(239, 243, 250), RGB(193, 210, 238)},
        {kRoyale, RGB(152, 181, 226), RGB(239, 243, 250), RGB(193, 210, 238)},
        {kOlive, RGB(147, 160, 112), RGB(239, 242, 227), RGB(194, 207, 158)},
        {kSilver, RGB(255, 192, 111), RGB(255, 246, 204), RGB(255, 194, 115)},
        {kAero, RGB(150, 217, 249), RGB(241, 248, 251), RGB(186, 228, 246)},
        {kNone, 0, 0, 0},
    };
    const CRect rc(2, 2, 62, 24);
    for (const Case& c : cases) {
        ForcedColorScheme scheme(c.nScheme);
        m_pTheme->RefreshMetrics();
        // The zeros in the kNone row are never compared. Without a scheme, frame and both gradient
        // ends are all the system highlight colour, which makes the fill flat.
        const COLORREF clrFrame = c.nScheme == kNone ? Color(COLOR_HIGHLIGHT) : c.clrFrame;
        const COLORREF clrFirst = c.nScheme == kNone ? Color(COLOR_HIGHLIGHT) : c.clrFirst;
        const COLORREF clrLast = c.nScheme == kNone ? Color(COLOR_HIGHLIGHT) : c.clrLast;
        for (BOOL bEnabled : {TRUE, FALSE}) {
            // A new picture for each state, so that the sentinel in the corner cannot come from,
            // or be hidden by, an earlier drawing.
            ThemePicture picture(64, 26);
            m_pTheme->DrawRectangle(&picture.m_dc, rc, TRUE, FALSE, bEnabled, FALSE, FALSE, kPopupBar, kPopup);
            // With the item starting at (2, 2), these three points are on the top edge, on the
            // left edge and on the pixel diagonally inside the corner. The corner pixel itself
            // must stay unpainted.
            EXPECT_EQ(clrFrame, picture.At(5, 2)) << c.nScheme;
            EXPECT_EQ(clrFrame, picture.At(2, 12)) << c.nScheme;
            EXPECT_EQ(clrFrame, picture.At(3, 3)) << c.nScheme;
            EXPECT_EQ(kSentinel, picture.At(2, 2)) << c.nScheme;
            // The frame takes rows 2 and 23, so 3 and 22 are the first and last rows of the
            // gradient.
            EXPECT_TRUE(Near(clrFirst, picture.At(30, 3))) << c.nScheme;
            EXPECT_TRUE(Near(clrLast, picture.At(30, 22))) << c.nScheme;

            const COLORREF clrText =
                m_pTheme->GetRectangleTextColor(TRUE, FALSE, bEnabled, FALSE, FALSE, kPopupBar, kPopup);
            const COLORREF clrHotText = c.nScheme == kNone ? Color(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0);
            // A disabled item keeps the grey text entry 35 although its background is the hot one.
            EXPECT_EQ(bEnabled ? clrHotText : Color(35), clrText) << c.nScheme;
        }
        // Checked items keep the square Office 2003 frame.
        ThemePicture checked(64, 26);
        m_pTheme->DrawRectangle(&checked.m_dc, rc, TRUE, FALSE, TRUE, TRUE, FALSE, kPopupBar, kPopup);
        // The corner pixel is painted here, which tells the square frame from the rounded one.
        EXPECT_EQ(Color(32), checked.At(2, 2)) << c.nScheme;
    }
}

// The rounded frame: straight edges three pixels in from each corner and
// five pixels per corner blended over what is there.
TEST_F(VisualStudio2008ThemeTest, RoundedFrameCorners)
{
    const COLORREF clr = RGB(200, 40, 10);
    ThemePicture picture(20, 16);
    // The corner pixels are blended with what lies under them, so the background must be a known
    // colour before the frame is drawn.
    picture.m_dc.FillSolidRect(0, 0, 20, 16, RGB(255, 255, 255));
    // Static, so neither an installed theme nor a forced scheme plays a part. Right and bottom are
    // exclusive: the frame's last column is 17 and its last row 14.
    CXTPVisualStudio2008Theme::DrawRoundedFrame(&picture.m_dc, CRect(2, 1, 18, 15), clr);
    const COLORREF clr60 = Blend(clr, RGB(255, 255, 255), 60);
    const COLORREF clr120 = Blend(clr, RGB(255, 255, 255), 120);
    struct Case
    {
        int x, y;
        COLORREF clr;
    };
    // The top-left corner shows the pattern: (2, 1) stays white, (3, 2) is solid, (3, 1) and (2,
    // 2) have opacity 60, (4, 1) and (2, 3) have 120, and the straight edge starts at 5 = 2 + 3.
    // The other corners mirror it with x to 19 - x and y to 15 - y, so (4, 1) becomes (15, 1).
    const Case cases[] = {
        {2, 1, RGB(255, 255, 255)},
        {3, 2, clr},
        {3, 1, clr60},
        {2, 2, clr60},
        {4, 1, clr120},
        {2, 3, clr120},
        {5, 1, clr},
        {14, 1, clr},
        {15, 1, clr120},
        {16, 1, clr60},
        {16, 2, clr},
        {17, 2, clr60},
        {17, 3, clr120},
        {17, 4, clr},
        {17, 11, clr},
        {17, 12, clr120},
        {16, 13, clr},
        {16, 14, clr60},
        {15, 14, clr120},
        {17, 14, RGB(255, 255, 255)},
        {3, 13, clr},
        {2, 12, clr120},
        {4, 14, clr120},
        {2, 4, clr},
        {10, 8, RGB(255, 255, 255)},
    };
    // A tolerance of 1 leaves room for blending that rounds differently from Blend.
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.clr, picture.At(c.x, c.y), 1)) << c.x << "," << c.y;
}

// Menu-bar items: hot with a light edge, a frame and a fill; popuped with
// the popuped gradient; toolbar buttons popuped the same way.
TEST_F(VisualStudio2008ThemeTest, MenuBarAndToolBarItems)
{
    ForcedColorScheme scheme(kNone);
    m_pTheme->RefreshMetrics();
    const CRect rc(0, 0, 40, 20);
    const COLORREF clrWindow = Color(COLOR_WINDOW);
    const COLORREF clrCorner = CXTPColorManager::MixColors(Color(32), clrWindow, 50);

    ThemePicture hot(40, 20);
    m_pTheme->DrawRectangle(&hot.m_dc, rc, TRUE, FALSE, TRUE, FALSE, FALSE, kMenuBar, kTop);
    // From the outside in: a light edge on the outermost pixels with its corner left out, then the
    // frame one pixel further in with a softened corner, then the fill.
    EXPECT_EQ(kSentinel, hot.At(0, 0));
    EXPECT_EQ(clrWindow, hot.At(1, 0));
    EXPECT_EQ(clrWindow, hot.At(0, 10));
    EXPECT_EQ(clrWindow, hot.At(39, 10));
    EXPECT_EQ(clrWindow, hot.At(20, 19));
    EXPECT_EQ(clrCorner, hot.At(1, 1));
    EXPECT_EQ(Color(32), hot.At(2, 1));
    EXPECT_EQ(Color(32), hot.At(38, 10));
    EXPECT_EQ(Color(31), hot.At(20, 10));

    ThemePicture open(40, 20);
    m_pTheme->DrawRectangle(&open.m_dc, rc, TRUE, FALSE, TRUE, FALSE, TRUE, kMenuBar, kTop);
    EXPECT_EQ(clrCorner, open.At(1, 1));
    // The hot flag is set as well, but the popuped gradient takes the place of the hot fill. Row 2
    // is the first row inside the frame, which lies on row 1.
    EXPECT_TRUE(Near(COLORREF(m_pTheme->m_clrPopupControl.clrFirst), open.At(20, 2)));

    ThemePicture button(40, 20);
    // Not hot this time: the popuped flag alone selects the gradient. A toolbar button has no
    // light edge, so its frame starts at 0 and its gradient at row 1.
    m_pTheme->DrawRectangle(&button.m_dc, rc, FALSE, FALSE, TRUE, FALSE, TRUE, kToolBar, kTop);
    EXPECT_EQ(Color(32), button.At(0, 0));
    EXPECT_TRUE(Near(COLORREF(m_pTheme->m_clrPopupControl.clrFirst), button.At(20, 1)));
}

// The icon column with its two-line edge, and popup separators of two lines.
TEST_F(VisualStudio2008ThemeTest, IconColumnAndPopupSeparators)
{
    ForcedColorScheme scheme(kBlue);
    m_pTheme->RefreshMetrics();
    const COLORREF clrDark = Color(39);
    const COLORREF clrLight = Color(COLOR_BTNHIGHLIGHT);
    for (BOOL bExpanded : {FALSE, TRUE}) {
        // The picture is wider than the 24 pixels asked for, because the edge is drawn beyond
        // them, in columns 24 and 25. Its two colours do not depend on bExpanded; only the fill
        // does.
        ThemePicture column(30, 20);
        m_pTheme->FillPopupJoint(&column.m_dc, 0, 0, 24, 20, bExpanded);
        EXPECT_EQ(bExpanded ? RGB(215, 227, 234) : RGB(241, 241, 241), column.At(12, 10));
        EXPECT_EQ(clrDark, column.At(24, 0));
        EXPECT_EQ(clrLight, column.At(25, 19));
        EXPECT_EQ(kSentinel, column.At(26, 10));
    }

    CXTPCommandBar bar;
    bar.SetType(kPopupBar);
    bar.SetPosition(kPopup);
    CXTPControl* pControl = bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
    pControl->SetRect(CRect(2, 20, 95, 40));
    pControl->SetRowRect(CRect(2, 20, 95, 40));
    ThemePicture line(100, 50);
    // When it draws, the method returns an empty size; the measuring call at the end of the test
    // gets the separator's size back.
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawCommandBarSeparator(&line.m_dc, &bar, pControl, TRUE));
    // The line starts after the icon column, not at the item's left edge 2. The 10 is the value
    // that the first test expects of m_nPopupBarTextPadding.
    const int x = 2 + m_pTheme->GetIconColumnWidth(&bar) + 10 - 1;
    // The two lines take the rows just above the item's top of 20: dark on 18, light on 19. They
    // run up to and including column 95.
    EXPECT_EQ(clrDark, line.At(x, 18));
    EXPECT_EQ(clrLight, line.At(x, 19));
    EXPECT_EQ(clrLight, line.At(95, 19));
    EXPECT_EQ(kSentinel, line.At(x - 1, 18));
    EXPECT_EQ(kSentinel, line.At(96, 18));

    pControl->SetRect(CRect(40, 20, 70, 40));
    pControl->SetRowRect(CRect(40, 20, 70, 40));
    // A wrapped control gets an upright separator instead. It stands in columns 38 and 39, left of
    // the item at 40, and reaches from row 19 to row 40, one row above the item and one below its
    // last row.
    pControl->SetWrap(TRUE);
    ThemePicture column(100, 50);
    m_pTheme->DrawCommandBarSeparator(&column.m_dc, &bar, pControl, TRUE);
    EXPECT_EQ(clrDark, column.At(38, 19));
    EXPECT_EQ(clrLight, column.At(39, 40));
    EXPECT_EQ(kSentinel, column.At(38, 41));
    // Measuring: the Office sizes.
    EXPECT_EQ(CSize(3, 3), m_pTheme->DrawCommandBarSeparator(nullptr, &bar, pControl, FALSE));
}

// The other colours of each scheme.
TEST_F(VisualStudio2008ThemeTest, SchemeColours)
{
    {
        // Each block has its own scope, so one forced scheme ends before the next begins.
        ForcedColorScheme scheme(kBlue);
        m_pTheme->RefreshMetrics();
        EXPECT_EQ(RGB(221, 231, 238), Color(56));
    }
    {
        ForcedColorScheme scheme(kSilver);
        m_pTheme->RefreshMetrics();
        EXPECT_EQ(RGB(110, 109, 143), Color(39));
        EXPECT_EQ(RGB(232, 233, 241), COLORREF(m_pTheme->m_clrPopupControl.clrFirst));
        EXPECT_EQ(RGB(193, 193, 211), COLORREF(m_pTheme->m_clrMenuGripper.clrSecond));
    }
    {
        ForcedColorScheme scheme(kAero);
        m_pTheme->RefreshMetrics();
        // The aero scheme turns this flag on here, while the 2005 theme keeps it off under the
        // same scheme.
        EXPECT_TRUE(m_pTheme->m_bLunaTheme);
        const struct
        {
            int n;
            COLORREF clr;
        } entries[] = {{30, RGB(233, 236, 250)}, {31, RGB(182, 228, 247)}, {32, RGB(41, 153, 255)},
                       {33, RGB(206, 237, 250)}, {36, RGB(206, 237, 250)}, {37, RGB(48, 127, 177)},
                       {38, RGB(160, 160, 180)}, {39, RGB(160, 160, 180)}, {40, RGB(128, 128, 128)},
                       {41, RGB(240, 240, 240)}, {43, RGB(160, 160, 160)}, {47, RGB(0, 0, 0)},
                       {50, RGB(41, 153, 255)},  {53, RGB(240, 240, 240)}};
        for (const auto& e : entries)
            EXPECT_EQ(e.clr, Color(e.n)) << e.n;
        // The refresh also passes colours on to the status bar painter and the shadow manager,
        // which keep them outside the numbered entries.
        EXPECT_EQ(RGB(160, 160, 180), COLORREF(m_pTheme->GetStatusBarPainter()->m_clrBackground));
        EXPECT_EQ(RGB(0, 0, 0), m_pTheme->GetShadowManager()->GetShadowColor());

        // A hot toolbar button takes the aero hot gradient in the flag's look.
        ThemePicture hot(44, 44);
        m_pTheme->DrawRectangle(&hot.m_dc, CRect(2, 2, 42, 42), TRUE, FALSE, TRUE, FALSE, FALSE, kToolBar, kTop);
        // The frame is square, so its corner pixel has the full frame colour, and row 3 is the
        // first row of the gradient.
        EXPECT_EQ(RGB(41, 153, 255), hot.At(2, 2));
        EXPECT_TRUE(Near(RGB(237, 248, 253), hot.At(20, 3)));
        // And the dock behind a menu bar starts with its own colour.
        BarHost host;
        WindowedBar menu(host, kMenuBar, kTop, CRect(0, 0, 80, 20));
        ThemePicture dock(80, 20);
        m_pTheme->FillBarBackground(&dock.m_dc, &menu.m_bar);
        EXPECT_EQ(RGB(233, 236, 250), dock.At(0, 10));
        // Aero leaves its own background in the status bar painter. Setting -1 takes that colour
        // out again, so it does not stay there after this test.
        m_pTheme->GetStatusBarPainter()->m_clrBackground.SetCustomValue(COLORREF(-1));
    }
}
