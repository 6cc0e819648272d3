/*
 * Checks the Office 2003 look of the toolkit's command bars by painting into ThemePicture objects
 * and comparing single pixels with expected colours. The fixture installs a theme before each
 * test; a test then picks a colour set, which makes the theme recompute its colours, and calls the
 * theme's drawing methods on bars built for the purpose. A pixel that still holds kSentinel was
 * not painted, so the tests can check where painting stops as well as what it shows. Several
 * drawing methods also have a measuring mode with a null device context, which is checked through
 * the returned size or the control's rectangle. The colour set has to be chosen before colours are
 * read or anything is painted, because both depend on the last refresh.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/toolkit/themes/OfficeXPThemeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPStatusBarThemeOffice2003.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"
#include "toolkit/themes/CXTPMessageBarThemeOffice2003.h"

namespace {

// The colour settings of the paint manager: 0 none (system colours).
enum { kSystem = 0, kBlue = 1, kOlive = 2, kSilver = 3, kRoyale = 4, kAero = 5 };

// Compares channel by channel, with the tolerance inclusive: at the default of 4, red 100 matches
// 104 but not 105. Gradient pixels need this slack because they are rounded and the sampled pixel
// may lie a step or two from the end of the gradient.
bool Near(COLORREF a, COLORREF b, int nTolerance = 4)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

// A theme on an 8-bit display.
class LowResolutionTheme : public CXTPCommandBarsOffice2003Theme
{
protected:
    // Forces the low-colour path whatever display the test machine has.
    BOOL IsLowResolutionDisplay() const override { return TRUE; }
};

// A frame hook that reports the frame's caption extended into glass.
class GlassFrameHook : public CXTPCommandBarsFrameHook
{
public:
    // Sets the state flags directly, so the glass case can be tested without hooking a real frame
    // or needing desktop composition.
    GlassFrameHook()
    {
        m_bHooked = TRUE;
        m_bDwmEnabled = TRUE;
    }
    // This body runs before the base destructor, which therefore finds the hook marked as not
    // hooked.
    ~GlassFrameHook() override { m_bHooked = FALSE; }
};

class GlassCommandBars : public CXTPCommandBars
{
public:
    explicit GlassCommandBars(CXTPCommandBarsFrameHook* pHook) { m_pFrameHook = pHook; }
    // The hook is borrowed from the test. The pointer is cleared here, before the base destructor
    // runs, so that the base cannot reach an object it does not own.
    ~GlassCommandBars() override { m_pFrameHook = nullptr; }
};

} // namespace

class Office2003ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTheme = InstallTheme<CXTPCommandBarsOffice2003Theme>(2);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // m_pTheme without checking it.
        ASSERT_NE(nullptr, m_pTheme);
    }

    // Switches the installed theme to another colour set. The setting must be written first, as
    // RefreshMetrics derives the colours and the expand image from it. Colours fetched before this
    // call belong to the old set and have to be read again.
    void UseColorSet(int nSet)
    {
        m_pTheme->m_nSystemTheme = nSet;
        m_pTheme->RefreshMetrics();
    }

    // One index range serves both the system COLOR_ constants and the theme's own numbers, such as
    // 43 or 61.
    COLORREF Color(int n) const { return m_pTheme->GetColor(n); }

    CXTPCommandBarsOffice2003Theme* m_pTheme = nullptr;
};

TEST_F(Office2003ThemeTest, InstallsItsPaintersAndSettings)
{
    EXPECT_EQ(2, m_pTheme->GetThemeFamily());
    auto* pStatusBar = dynamic_cast<CXTPStatusBarThemeOffice2003*>(m_pTheme->GetStatusBarPainter());
    // The cast gives null for a painter of another class, so this has to stop the test before the
    // pointer is used below.
    ASSERT_NE(nullptr, pStatusBar);
    EXPECT_EQ(m_pTheme, pStatusBar->GetPaintManager());
    EXPECT_NE(nullptr, dynamic_cast<CXTPMessageBarThemeOffice2003*>(m_pTheme->GetMessageBarPainter()));
    EXPECT_TRUE(m_pTheme->m_bThemedStatusBar);
    const int* pOptions = m_pTheme->GetIconOptions();
    EXPECT_FALSE(pOptions[0]); // faded
    EXPECT_TRUE(pOptions[1]); // keep disabled
    EXPECT_FALSE(pOptions[2]); // shadow
    EXPECT_TRUE(pOptions[3]); // generate disabled

    // Horizontal docked bars get the wider left margin.
    BarHost host;
    WindowedBar top(host, kToolBar, kTop, CRect(0, 0, 60, 30));
    WindowedBar left(host, kToolBar, kLeft, CRect(0, 0, 30, 60));
    // The rectangle is only a carrier for four margins, in the order left, top, right, bottom; it
    // does not describe an area.
    EXPECT_EQ(CRect(4, 2, 2, 2), m_pTheme->GetScaledDefaultMargins(&top.m_bar));
    EXPECT_EQ(CRect(2, 2, 2, 2), m_pTheme->GetScaledDefaultMargins(&left.m_bar));
}

// The fixed sets by the colour setting; the system colours otherwise.
TEST_F(Office2003ThemeTest, ColourSetsFollowTheColourSetting)
{
    struct Case
    {
        int nSetting;
        BOOL bFixed;
        COLORREF clr43, clrDockFirst, clrShadow;
        // Compared exactly with the gradient factor of m_clrMenuGripper, so the value must be the
        // same float literal, not a rounded one.
        float fToolBar;
    };
    // Royale and Aero carry the same expected values as blue: settings without colours of their
    // own here still count as a fixed set.
    const Case cases[] = {
        {kBlue, TRUE, RGB(0, 45, 150), RGB(158, 190, 245), RGB(59, 97, 156), 0.75f},
        {kOlive, TRUE, RGB(117, 141, 94), RGB(217, 217, 167), RGB(96, 128, 88), 0.3f},
        {kSilver, TRUE, RGB(124, 124, 148), RGB(215, 215, 229), RGB(124, 124, 148), 0.75f},
        {kRoyale, TRUE, RGB(0, 45, 150), RGB(158, 190, 245), RGB(59, 97, 156), 0.75f},
        {kAero, TRUE, RGB(0, 45, 150), RGB(158, 190, 245), RGB(59, 97, 156), 0.75f},
    };
    for (const Case& c : cases) {
        UseColorSet(c.nSetting);
        EXPECT_EQ(c.bFixed, m_pTheme->m_bLunaTheme) << c.nSetting;
        EXPECT_EQ(c.clr43, Color(43)) << c.nSetting;
        EXPECT_EQ(c.clrDockFirst, COLORREF(m_pTheme->m_clrDockBar.clrFirst)) << c.nSetting;
        EXPECT_EQ(c.clrShadow, COLORREF(m_pTheme->m_clrToolbarShadow)) << c.nSetting;
        EXPECT_EQ(c.fToolBar, m_pTheme->m_clrMenuGripper.fGradientFactor) << c.nSetting;
        EXPECT_EQ(RGB(141, 141, 141), Color(60)) << c.nSetting;
        EXPECT_EQ(COLORREF(m_pTheme->m_clrFloatingCaption), Color(61)) << c.nSetting;
    }
    // The system-derived values, and the flag reset by the refresh.
    UseColorSet(kSystem);
    // The loop ended on kAero, a fixed set, so the flag was TRUE until this refresh.
    EXPECT_FALSE(m_pTheme->m_bLunaTheme);
    // Fetched after the switch to system colours, since the lines below compare the derived
    // gradients with it.
    const COLORREF clrFace = Color(COLOR_BTNFACE);
    EXPECT_EQ(clrFace, COLORREF(m_pTheme->m_clrDockBar.clrFirst));
    EXPECT_EQ(CXTPColorManager::MixColors(clrFace, Color(COLOR_WINDOW), 205),
              COLORREF(m_pTheme->m_clrCommandBar.clrFirst));
    EXPECT_EQ(clrFace, COLORREF(m_pTheme->m_clrMenuGripper.clrSecond));
    EXPECT_EQ(Color(30), COLORREF(m_pTheme->m_clrToolbarShadow));
    EXPECT_EQ(Color(COLOR_BTNSHADOW), COLORREF(m_pTheme->m_clrFloatingCaption));
}

// A hot button of a fixed set runs from light to dark orange inside the
// set's border, across a vertical bar; a popuped button takes the popuped
// gradient in every set, popup items and the system colours the flat fills.
TEST_F(Office2003ThemeTest, ControlBackgroundsByColourSet)
{
    // The hot gradient is the same for all sets in the table; only the border around it changes
    // with the set.
    const COLORREF clrHotFirst = RGB(255, 242, 200);
    const COLORREF clrHotLast = RGB(255, 212, 151);
    struct Case
    {
        int nSetting;
        // clrPopuped is the first colour of the popuped gradient. clrFrame43 is that button's
        // border and repeats the values of colour 43 from the previous test.
        COLORREF clrBorder, clrPopuped, clrFrame43;
    };
    const Case cases[] = {
        {kBlue, RGB(0, 0, 128), RGB(227, 239, 255), RGB(0, 45, 150)},
        {kOlive, RGB(63, 93, 56), RGB(236, 240, 213), RGB(117, 141, 94)},
        {kSilver, RGB(75, 75, 111), RGB(233, 231, 241), RGB(124, 124, 148)},
        {kAero, RGB(0, 0, 128), RGB(227, 239, 255), RGB(0, 45, 150)},
    };
    // Right and bottom are exclusive, so the button covers pixels 2 to 41 of a 44-pixel picture.
    // The border lies at 2 and 41 and the fill runs from 3 to 40, which is where the samples below
    // are taken.
    const CRect rc(2, 2, 42, 42);
    for (const Case& c : cases) {
        UseColorSet(c.nSetting);
        ThemePicture top(44, 44);
        // The five flags after the rectangle are selected, pressed, enabled, checked and popuped,
        // in the same order as the State table further down.
        m_pTheme->DrawRectangle(&top.m_dc, rc, TRUE, FALSE, TRUE, FALSE, FALSE, kToolBar, kTop);
        EXPECT_EQ(c.clrBorder, top.At(2, 2)) << c.nSetting;
        EXPECT_EQ(c.clrBorder, top.At(41, 41)) << c.nSetting;
        EXPECT_TRUE(Near(clrHotFirst, top.At(20, 3))) << c.nSetting;
        EXPECT_TRUE(Near(clrHotLast, top.At(20, 40))) << c.nSetting;
        // Two equal pixels in one row show that the colour changes from top to bottom only.
        EXPECT_EQ(top.At(5, 20), top.At(38, 20)) << c.nSetting;

        ThemePicture left(44, 44);
        m_pTheme->DrawRectangle(&left.m_dc, rc, TRUE, FALSE, TRUE, FALSE, FALSE, kToolBar, kLeft);
        EXPECT_TRUE(Near(clrHotFirst, left.At(3, 20))) << c.nSetting;
        EXPECT_TRUE(Near(clrHotLast, left.At(40, 20))) << c.nSetting;
        // On a vertical bar the test is turned round: equal pixels in one column mean the gradient
        // runs from left to right.
        EXPECT_EQ(left.At(20, 5), left.At(20, 38)) << c.nSetting;

        ThemePicture popuped(44, 44);
        // Not selected but popuped, so the colours can come only from the popuped state and not
        // from the hot one.
        m_pTheme->DrawRectangle(&popuped.m_dc, rc, FALSE, FALSE, TRUE, FALSE, TRUE, kToolBar, kTop);
        EXPECT_EQ(c.clrFrame43, popuped.At(2, 2)) << c.nSetting;
        EXPECT_TRUE(Near(c.clrPopuped, popuped.At(20, 3))) << c.nSetting;

        // Menu items stay flat.
        ThemePicture item(44, 44);
        // The flags match the hot button above; only the bar type and position differ, so they
        // alone must select the flat fill.
        m_pTheme->DrawRectangle(&item.m_dc, rc, TRUE, FALSE, TRUE, FALSE, FALSE, kPopupBar, kPopup);
        EXPECT_EQ(Color(32), item.At(2, 2)) << c.nSetting;
        EXPECT_EQ(Color(31), item.At(20, 3)) << c.nSetting;
        EXPECT_EQ(Color(31), item.At(20, 40)) << c.nSetting;
    }

    // The states of a fixed set: border and the gradient's first colour.
    UseColorSet(kBlue);
    struct State
    {
        const char* pszName;
        // Selected and pressed are numbers, not plain flags: selected 2 stands for keyboard
        // selection and pressed 2 for the pressed part of a split button.
        int nSelected, nPressed, bEnabled, nChecked;
        // A colour index for Color(), or -1 when the state must leave the picture untouched.
        int nBorder;
        COLORREF clrFirst;
    };
    const COLORREF kSentinelFill = kSentinel;
    const State states[] = {
        {"checked", 0, 0, 1, 1, 37, RGB(255, 213, 140)},
        {"checked hot", 1, 0, 1, 1, 50, RGB(254, 142, 75)},
        {"hot pressed", 1, 1, 1, 0, 50, RGB(254, 142, 75)},
        {"split part pressed", 0, 2, 1, 0, 50, RGB(254, 142, 75)},
        {"pressed only", 0, 1, 1, 0, 32, RGB(255, 242, 200)},
        {"disabled keyboard", 2, 0, 0, 0, 50, RGB(255, 242, 200)},
        {"disabled checked", 0, 0, 0, 1, 58, RGB(255, 213, 140)},
        {"idle", 0, 0, 1, 0, -1, kSentinelFill},
    };
    // Checked and hot together give the same border and gradient as hot and pressed, while pressed
    // without hot looks like a merely hot button. A change to the order in which the theme tests
    // its states would show up here.
    for (const State& s : states) {
        ThemePicture picture(44, 44);
        m_pTheme->DrawRectangle(&picture.m_dc, rc, s.nSelected, s.nPressed, s.bEnabled, s.nChecked, FALSE, kToolBar,
                                kTop);
        EXPECT_EQ(s.nBorder == -1 ? kSentinel : Color(s.nBorder), picture.At(2, 2)) << s.pszName;
        EXPECT_TRUE(Near(s.clrFirst, picture.At(20, 3))) << s.pszName;
    }
    // A checked-2 control that is not hot keeps its solid fill.
    ThemePicture mixed(44, 44);
    // Checked is passed as 2 here, not TRUE; the two values must give different fills, a solid
    // colour against a gradient.
    m_pTheme->DrawRectangle(&mixed.m_dc, rc, FALSE, FALSE, TRUE, 2, FALSE, kToolBar, kTop);
    EXPECT_EQ(Color(50), mixed.At(2, 2));
    EXPECT_EQ(Color(51), mixed.At(20, 20));

    // Without a set a hot button is the flat Office XP fill.
    UseColorSet(kSystem);
    ThemePicture flat(44, 44);
    m_pTheme->DrawRectangle(&flat.m_dc, rc, TRUE, FALSE, TRUE, FALSE, FALSE, kToolBar, kTop);
    EXPECT_EQ(Color(32), flat.At(2, 2));
    EXPECT_EQ(Color(31), flat.At(20, 3));
    EXPECT_EQ(Color(31), flat.At(20, 40));
}

// A docked toolbar: its rounded gradient body down to its first row, the
// band of the end colour below it, and the shadow line from x = 5.
TEST_F(Office2003ThemeTest, DockedToolBarBodyBandAndShadow)
{
    UseColorSet(kBlue);
    const COLORREF clrFirst = m_pTheme->m_clrCommandBar.clrFirst;
    const COLORREF clrLast = m_pTheme->m_clrCommandBar.clrSecond;
    const COLORREF clrShadow = m_pTheme->m_clrToolbarShadow;
    BarHost host;
    WindowedBar toolbar(host, kToolBar, kTop, CRect(0, 0, 80, 40));
    CXTPControl* pButton = toolbar.m_bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
    pButton->SetRect(CRect(10, 2, 32, 24));
    // The bottom of the row rectangle, 24, decides where the gradient body ends. From top to
    // bottom the 40-pixel bar then has the body down to row 24, the band in rows 25 to 37, the
    // dock in row 38 and the shadow in row 39.
    pButton->SetRowRect(CRect(10, 2, 78, 24));
    ThemePicture picture(80, 40);
    m_pTheme->FillBarBackground(&picture.m_dc, &toolbar.m_bar);

    EXPECT_TRUE(Near(clrFirst, picture.At(40, 1)));
    // The last gradient row need not reach the end colour exactly, hence the wider tolerance; the
    // band below it must match exactly.
    EXPECT_TRUE(Near(clrLast, picture.At(40, 24), 10));
    EXPECT_EQ(clrLast, picture.At(40, 25)); // the band
    EXPECT_EQ(clrLast, picture.At(40, 37));
    EXPECT_NE(clrLast, picture.At(40, 38)); // two pixels above the bottom: the dock
    EXPECT_NE(clrShadow, picture.At(4, 39));
    EXPECT_EQ(clrShadow, picture.At(5, 39));
    EXPECT_EQ(clrShadow, picture.At(77, 39));
    EXPECT_NE(clrShadow, picture.At(78, 39));
    // The gripper strip and the rounded corners show the dock.
    const COLORREF clrDock = RGB(158, 190, 245);
    // These pixels are compared with the dock gradient's first colour. Red rises by only 38 over
    // half a screen or more, so at x = 3 on a 400-pixel span it has moved by less than one step,
    // within the tolerance of 1.
    EXPECT_TRUE(Near(clrDock, picture.At(0, 20), 1));
    EXPECT_TRUE(Near(clrDock, picture.At(2, 20), 1));
    EXPECT_TRUE(Near(clrDock, picture.At(3, 1), 1));
    EXPECT_EQ(picture.At(79, 38), picture.At(79, 1));
    EXPECT_TRUE(Near(clrFirst, picture.At(4, 1), 8));

    // Without visible controls the body covers the bar.
    pButton->SetVisible(FALSE);
    ThemePicture empty(80, 40);
    m_pTheme->FillBarBackground(&empty.m_dc, &toolbar.m_bar);
    EXPECT_NE(clrLast, empty.At(40, 25));
    EXPECT_TRUE(Near(clrLast, empty.At(40, 38), 8));

    // Without a parent window the dock is left out: the face shows.
    CXTPCommandBar orphan;
    orphan.SetType(kToolBar);
    orphan.SetPosition(kTop);
    // A popup window with a null parent, so the bar has a real window but no dock to take a
    // background from.
    ASSERT_TRUE(orphan.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 80, 40), nullptr, 0));
    ThemePicture alone(80, 40);
    m_pTheme->FillBarBackground(&alone.m_dc, &orphan);
    // The sample at x = 1 lies in the gripper strip, left of the gradient body, where a docked bar
    // would show the dock.
    EXPECT_EQ(Color(COLOR_BTNFACE), alone.At(1, 20));
    EXPECT_TRUE(Near(clrFirst, alone.At(40, 1)));
    orphan.DestroyWindow();

    // On the left the body runs left to right, the shadow down the right.
    WindowedBar vertical(host, kToolBar, kLeft, CRect(0, 0, 40, 80));
    ThemePicture side(40, 80);
    m_pTheme->FillBarBackground(&side.m_dc, &vertical.m_bar);
    EXPECT_TRUE(Near(clrFirst, side.At(1, 40)));
    EXPECT_EQ(side.At(20, 10), side.At(20, 60));
    EXPECT_EQ(clrShadow, side.At(39, 5));
    EXPECT_NE(clrShadow, side.At(39, 4));
}

// Flat bars and dock bars share one gradient across the dock, at least
// half the screen wide; the right-hand dock bar is solid.
TEST_F(Office2003ThemeTest, DockGradientSpansTheDock)
{
    UseColorSet(kBlue);
    BarHost host;
    // Two bars side by side and one bar covering the same width in the row below. Each is painted
    // into a picture with its own origin, so the colours agree only if the theme shifts the
    // gradient by the bar's position in the dock: pixel x of the right bar must match pixel 100 +
    // x of the whole one.
    WindowedBar left(host, kMenuBar, kTop, CRect(0, 0, 100, 20));
    WindowedBar right(host, kMenuBar, kTop, CRect(100, 0, 200, 20));
    WindowedBar whole(host, kMenuBar, kTop, CRect(0, 20, 200, 40));
    ThemePicture pictureLeft(100, 20);
    ThemePicture pictureRight(100, 20);
    ThemePicture pictureWhole(200, 20);
    m_pTheme->FillBarBackground(&pictureLeft.m_dc, &left.m_bar);
    m_pTheme->FillBarBackground(&pictureRight.m_dc, &right.m_bar);
    m_pTheme->FillBarBackground(&pictureWhole.m_dc, &whole.m_bar);
    for (int x : {0, 50, 99}) {
        // Within the rounding of a clipped gradient.
        EXPECT_TRUE(Near(pictureWhole.At(x, 10), pictureLeft.At(x, 10), 1)) << x;
        EXPECT_TRUE(Near(pictureWhole.At(100 + x, 10), pictureRight.At(x, 10), 1)) << x;
    }
    // The gradient spans half the screen, not the 400-px host.
    const int nHalf = ::GetSystemMetrics(SM_CXFULLSCREEN) / 2;
    // The two candidate widths must differ for the check below to mean anything. The full-screen
    // width therefore has to be at least 802 pixels, or the test stops here.
    ASSERT_GT(nHalf, 400);
    EXPECT_EQ(RGB(158, 190, 245), pictureLeft.At(0, 10));
    // Interpolates one channel at x = 199, which is pixel 99 of the bar that starts at 100. With
    // nHalf = 960 red becomes 158 + 38 * 199 / 960 = 165; a gradient over the 400-pixel host would
    // give 176, well outside the tolerance of 2.
    auto mix = [nHalf](int a, int b) { return a + (b - a) * 199 / nHalf; };
    EXPECT_TRUE(Near(RGB(mix(158, 196), mix(190, 218), mix(245, 250)), pictureRight.At(99, 10), 2));

    CXTPCommandBars commandBars;
    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
    };
    const Case cases[] = {{"top", 0x2800}, {"right", 0x4100}};
    for (const Case& c : cases) {
        CXTPDockBar dock;
        ASSERT_TRUE(dock.Create(&host.m_wnd, WS_CHILD | c.dwStyle, 100));
        dock.SetCommandBars(&commandBars);
        dock.MoveWindow(CRect(0, 0, 300, 30), FALSE);
        ThemePicture picture(300, 30);
        m_pTheme->FillDockBar(&picture.m_dc, &dock);
        // Compares two truth values, so it checks both directions: the top dock bar must start
        // with the gradient's first colour and the right-hand one must not.
        EXPECT_EQ(RGB(158, 190, 245) == picture.At(0, 15), c.dwStyle == 0x2800) << c.pszName;
        // Equal ends mean a solid fill, which only the right-hand dock bar may have.
        EXPECT_EQ(picture.At(0, 15) == picture.At(299, 15), c.dwStyle == 0x4100) << c.pszName;
        if (c.dwStyle == 0x4100) {
            EXPECT_EQ(RGB(196, 218, 250), picture.At(150, 15));
        }
        // The window goes before its C++ object leaves scope, and the id 100 is free again for the
        // next round.
        dock.DestroyWindow();
    }

    // A toolbar in the right-hand dock bar sits on the solid colour.
    CXTPDockBar dockRight;
    ASSERT_TRUE(dockRight.Create(&host.m_wnd, WS_CHILD | 0x4100, 101));
    dockRight.MoveWindow(CRect(0, 0, 40, 300), FALSE);
    CXTPToolBar toolbar;
    toolbar.CreateToolBar(WS_CHILD, &dockRight, 0);
    toolbar.SetType(kToolBar);
    // The qualified name calls the base class version directly and bypasses any override in the
    // toolbar class.
    toolbar.CXTPCommandBar::SetPosition(CXTPCommandBar::xtpBarRight);
    toolbar.MoveWindow(CRect(0, 0, 30, 80), FALSE);
    ThemePicture side(30, 80);
    m_pTheme->FillBarBackground(&side.m_dc, &toolbar);
    // Row 0 is the edge of the bar, outside the gradient body, so the dock's colour shows there.
    EXPECT_EQ(RGB(196, 218, 250), side.At(15, 0));
    // The child window is destroyed before its parent, because destroying the dock bar first would
    // take the toolbar's window with it.
    toolbar.DestroyWindow();
    dockRight.DestroyWindow();
}

// Under a caption extended into glass the top dock bar is black.
TEST_F(Office2003ThemeTest, TopDockBarUnderGlassIsBlack)
{
    // Declared before the command bars that point to it, so it is destroyed after them.
    GlassFrameHook hook;
    GlassCommandBars commandBars(&hook);
    // Checks the precondition: without a glass caption the black fill would not be expected at
    // all.
    ASSERT_TRUE(commandBars.IsDwmCaption());
    BarHost host;
    struct Case
    {
        DWORD dwStyle;
        bool bBlack;
    };
    for (Case c : {Case{0x2800, true}, Case{0x8200, false}}) {
        CXTPDockBar dock;
        ASSERT_TRUE(dock.Create(&host.m_wnd, WS_CHILD | c.dwStyle, 100));
        dock.SetCommandBars(&commandBars);
        dock.MoveWindow(CRect(0, 0, 300, 30), FALSE);
        ThemePicture picture(300, 30);
        m_pTheme->FillDockBar(&picture.m_dc, &dock);
        // Both dock bars share the same glass command bars, so the second case shows that the
        // black fill depends on the dock bar's side and not on glass alone.
        EXPECT_EQ(c.bBlack, picture.At(150, 15) == RGB(0, 0, 0)) << c.dwStyle;
        EXPECT_EQ(c.bBlack, picture.At(0, 0) == RGB(0, 0, 0)) << c.dwStyle;
        dock.DestroyWindow();
    }
}

// The toolbar expand button: glyph 67 at the bottom and, with hidden
// controls, glyph 57 at the top, each in white 1 px lower-right and then
// in the glyph colour.
TEST_F(Office2003ThemeTest, ExpandButtonGlyphs)
{
    UseColorSet(kBlue);
    BarHost host;
    WindowedBar toolbar(host, kToolBar, kTop, CRect(0, 0, 80, 64));
    CXTPControl* pExpand = toolbar.m_bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
    const CRect rc(20, 0, 44, 60);
    pExpand->SetRect(rc);
    const COLORREF clrGlyph = Color(46);
    const COLORREF clrWhite = Color(COLOR_BTNHIGHLIGHT);
    // The squares inside the button deflated by 2.
    const CRect rcBottom(22, 38, 42, 58);
    const CRect rcTop(22, 2, 42, 22);

    for (BOOL bHidden : {FALSE, TRUE}) {
        ThemePicture picture(80, 64);
        // The last argument depends on the mode: when drawing it points to the hidden-controls
        // flag, when measuring, as at the end of this test, to the bar's size.
        m_pTheme->DrawSpecialControl(&picture.m_dc, CXTPPaintManager::xtpButtonExpandToolbar, pExpand, &toolbar.m_bar,
                                     TRUE, &bHidden);
        struct Glyph
        {
            WCHAR ch;
            CRect rcSquare;
            bool bShown;
        };
        for (const Glyph& g : {Glyph{67, rcBottom, true}, Glyph{57, rcTop, bHidden != FALSE}}) {
            // The glyph is drawn alone at its expected place, and its pixels then serve as a map
            // of what the button's picture must contain.
            ThemePicture reference(80, 64);
            DAVGetGlyphFont()->DrawGlyph(&reference.m_dc, g.ch, g.rcSquare, clrGlyph);
            int nCovered = 0;
            // The scan starts at 1 because each step also reads the pixel up and to the left.
            for (int y = 1; y < 64; y++) {
                for (int x = 1; x < 80; x++) {
                    // Only pixels in the exact glyph colour count, so smoothed edges are ignored.
                    // For a glyph that should be missing, the same pixels must not have that
                    // colour.
                    if (reference.At(x, y) == clrGlyph) {
                        ++nCovered;
                        EXPECT_EQ(g.bShown, picture.At(x, y) == clrGlyph) << int(g.ch) << " at " << x << "," << y;
                    } else if (g.bShown && reference.At(x, y) == kSentinel && reference.At(x - 1, y - 1) == clrGlyph) {
                        EXPECT_EQ(clrWhite, picture.At(x, y)) << int(g.ch) << " at " << x << "," << y;
                    }
                }
            }
            // Without this a glyph that drew nothing would pass, as the loops would have nothing
            // to compare.
            EXPECT_GT(nCovered, 10) << int(g.ch);
        }
        // The outer corners and the inner edge stay unpainted.
        EXPECT_EQ(kSentinel, picture.At(43, 0));
        EXPECT_EQ(kSentinel, picture.At(43, 59));
        EXPECT_EQ(kSentinel, picture.At(20, 30));
        EXPECT_NE(kSentinel, picture.At(20, 0));
        EXPECT_TRUE(Near(RGB(117, 166, 241), picture.At(30, 1), 8));
    }

    // Measuring places the button, 11 px thick, at the bar's far end.
    CSize szBar(200, 26);
    // No device context is needed for measuring. The result is read from the control's rectangle,
    // which this call rewrites; its right and bottom edges are those of the size passed in.
    m_pTheme->DrawSpecialControl(nullptr, CXTPPaintManager::xtpButtonExpandToolbar, pExpand, &toolbar.m_bar, FALSE,
                                 &szBar);
    EXPECT_EQ(CRect(188, 1, 200, 26), pExpand->GetRect());
}

// The ball of the popup expand button, pixel by pixel from its weights
// (blue set: from RGB(227, 239, 254) to RGB(129, 169, 226)).
TEST_F(Office2003ThemeTest, PopupExpandImagePixels)
{
    UseColorSet(kBlue);
    ASSERT_EQ(1, m_pTheme->m_ilPopupExpand.GetImageCount());
    ThemePicture picture(16, 16);
    ASSERT_TRUE(m_pTheme->m_ilPopupExpand.Draw(&picture.m_dc, 0, CPoint(0, 0), ILD_NORMAL));
    struct Case
    {
        int x, y;
        COLORREF clr;
    };
    // Each weight leans towards the lighter colour. For 0x90, which is 144, red is 129 + 98 * 144
    // / 255 = 184, green 208 and blue 241, all rounded down. Weight 0x00 gives the darker colour
    // unchanged, and 0xFF is left transparent.
    const Case cases[] = {
        {0, 0, kSentinel}, // 0xFF: the mask
        {15, 15, kSentinel},         {13, 12, RGB(129, 169, 226)}, // 0x00
        {0, 4, RGB(225, 238, 253)}, // 0xFC
        {10, 1, RGB(184, 208, 241)}, // 0x90
        {14, 5, RGB(156, 188, 233)}, // 0x48
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clr, picture.At(c.x, c.y)) << c.x << "," << c.y;

    // The refresh rebuilds it from the new set's colours.
    UseColorSet(kOlive);
    ThemePicture olive(16, 16);
    m_pTheme->m_ilPopupExpand.Draw(&olive.m_dc, 0, CPoint(0, 0), ILD_NORMAL);
    // Pixel (13, 12) has weight 0x00, so it shows the olive set's darker colour without any
    // mixing.
    EXPECT_EQ(RGB(184, 198, 147), olive.At(13, 12));
}

// The tear-off handle: a row of raised dots, none when narrower than 20 px.
TEST_F(Office2003ThemeTest, TearOffDots)
{
    UseColorSet(kBlue);
    struct Case
    {
        int cx;
        int nDots;
    };
    // The expected counts fit one dot for every 4 pixels of width beyond 20, with at most 16 dots:
    // (40 - 20) / 4 = 5 and (84 - 20) / 4 = 16, while a width of 120 still gives 16.
    for (Case c : {Case{84, 16}, Case{120, 16}, Case{19, 0}, Case{40, 5}}) {
        ThemePicture picture(c.cx + 4, 12);
        EXPECT_EQ(CSize(0, 9), m_pTheme->DrawTearOffGripper(&picture.m_dc, CRect(0, 0, c.cx, 9), FALSE, TRUE));
        int nDots = 0;
        // The scan includes the four spare columns to the right of the handle, so a dot painted
        // beyond its edge would be counted too.
        for (int x = 0; x < c.cx + 4; x++) {
            // A dot begins where two neighbouring pixels have the dot colour and the one before
            // them does not, so each dot is counted once. Its light part is then looked for two
            // columns right and one row down.
            if (picture.At(x, 4) == Color(38) && picture.At(x + 1, 4) == Color(38) &&
                (x == 0 || picture.At(x - 1, 4) != Color(38))) {
                ++nDots;
                EXPECT_EQ(Color(COLOR_BTNHIGHLIGHT), picture.At(x + 2, 5)) << c.cx;
            }
        }
        EXPECT_EQ(c.nDots, nDots) << c.cx;
        // The background must be filled even at width 19, where there are no dots.
        EXPECT_EQ(RGB(169, 199, 240), picture.At(3, 7)) << c.cx;
    }
}

// On displays of 8 bits or fewer the gradients turn plain.
TEST_F(Office2003ThemeTest, LowResolutionGradientsArePlain)
{
    // A separate theme that is not installed, so the fixture's helpers, which work on m_pTheme, do
    // not apply to it.
    LowResolutionTheme theme;
    theme.m_nSystemTheme = kSystem;
    // Needed after construction: while a base constructor runs, virtual calls do not reach the
    // override, so only this refresh is sure to see a low-colour display.
    theme.RefreshMetrics();
    const COLORREF clrFace = theme.GetColor(COLOR_BTNFACE);
    for (const CXTPPaintManagerColorGradient* pGradient :
         {&theme.m_clrCommandBar, &theme.m_clrDockBar, &theme.m_clrPopupControl, &theme.m_clrToolbarExpand}) {
        EXPECT_EQ(clrFace, COLORREF(pGradient->clrFirst));
        EXPECT_EQ(clrFace, COLORREF(pGradient->clrSecond));
    }
    BarHost host;
    WindowedBar toolbar(host, kToolBar, kTop, CRect(0, 0, 60, 30));
    ThemePicture picture(60, 30);
    theme.FillBarBackground(&picture.m_dc, &toolbar.m_bar);
    EXPECT_EQ(clrFace, picture.At(30, 2));
    EXPECT_EQ(clrFace, picture.At(30, 27));
}

// Raised dots on docked bars, separators with their light line inset by
// the margin, and the dialog bar's caption strip.
TEST_F(Office2003ThemeTest, GrippersAndSeparators)
{
    UseColorSet(kBlue);
    const COLORREF clrDot = Color(38);
    const COLORREF clrLight = Color(COLOR_WINDOW);
    BarHost host;
    WindowedBar top(host, kToolBar, kTop, CRect(0, 0, 80, 30));
    WindowedBar left(host, kToolBar, kLeft, CRect(0, 0, 30, 80));
    WindowedBar floating(host, kToolBar, kFloating, CRect(0, 0, 80, 30));
    // With a null context and the draw flag off the call returns the space the gripper needs:
    // width on a horizontal bar, height on a vertical one. The drawing call below returns an empty
    // size.
    EXPECT_EQ(CSize(6, 0), m_pTheme->DrawBarGripper(nullptr, &top.m_bar, FALSE));
    EXPECT_EQ(CSize(0, 9), m_pTheme->DrawBarGripper(nullptr, &left.m_bar, FALSE));

    ThemePicture pictureTop(80, 30);
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawBarGripper(&pictureTop.m_dc, &top.m_bar, TRUE));
    for (int y : {5, 9, 13, 17, 21}) {
        EXPECT_EQ(clrDot, pictureTop.At(6, y)) << y;
        EXPECT_EQ(clrLight, pictureTop.At(8, y + 2)) << y;
    }
    // The dots are 4 pixels apart, so the next one would start at row 25; in a bar 30 pixels high
    // it must be left out.
    EXPECT_EQ(kSentinel, pictureTop.At(6, 25));
    ThemePicture pictureLeft(30, 80);
    m_pTheme->DrawBarGripper(&pictureLeft.m_dc, &left.m_bar, TRUE);
    for (int x : {4, 8, 12, 16, 20, 24})
        EXPECT_EQ(clrDot, pictureLeft.At(x, 6)) << x;
    EXPECT_EQ(kSentinel, pictureLeft.At(28, 6));

    // Separators: measuring, then the lines of a control in a row.
    EXPECT_EQ(CSize(6, 0), m_pTheme->DrawCommandBarSeparator(nullptr, &floating.m_bar, nullptr, FALSE));
    EXPECT_EQ(CSize(6, 6), m_pTheme->DrawCommandBarSeparator(nullptr, &top.m_bar, nullptr, FALSE));
    CXTPControl* pTopControl = top.m_bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
    pTopControl->SetRect(CRect(30, 2, 50, 24));
    // The row rectangle sets the length of the separator and the control's own rectangle its
    // place. The line stands at 30 - 4 = 26 and runs from 2 + 4 = 6 up to, but not including, 24 -
    // 4 = 20. On the left-hand bar the same numbers apply with x and y exchanged.
    pTopControl->SetRowRect(CRect(10, 2, 78, 24));
    CXTPControl* pLeftControl = left.m_bar.GetControls()->Add(CXTPControl::xtpControlButton, 2);
    pLeftControl->SetRect(CRect(2, 30, 24, 50));
    pLeftControl->SetRowRect(CRect(2, 10, 24, 78));
    const COLORREF clrDark = Color(39);
    const COLORREF clrHighlight = Color(COLOR_BTNHIGHLIGHT);
    for (BOOL bPlain : {FALSE, TRUE}) {
        // The flag removes only the light line; the dark one must be the same in both rounds. It
        // stays TRUE after the loop, for the rest of this test.
        m_pTheme->m_bPlainSeparators = bPlain;
        ThemePicture horizontal(80, 30);
        m_pTheme->DrawCommandBarSeparator(&horizontal.m_dc, &top.m_bar, pTopControl, TRUE);
        EXPECT_EQ(kSentinel, horizontal.At(26, 5));
        EXPECT_EQ(clrDark, horizontal.At(26, 6));
        EXPECT_EQ(clrDark, horizontal.At(26, 19));
        EXPECT_EQ(kSentinel, horizontal.At(26, 20));
        EXPECT_EQ(bPlain ? kSentinel : clrHighlight, horizontal.At(27, 7));
        EXPECT_EQ(bPlain ? kSentinel : clrHighlight, horizontal.At(27, 20));
        // The light line is the dark one moved by one pixel right and down, so it covers rows 7 to
        // 20 and row 6 stays free.
        EXPECT_EQ(kSentinel, horizontal.At(27, 6));

        ThemePicture vertical(30, 80);
        m_pTheme->DrawCommandBarSeparator(&vertical.m_dc, &left.m_bar, pLeftControl, TRUE);
        EXPECT_EQ(clrDark, vertical.At(6, 26));
        EXPECT_EQ(clrDark, vertical.At(19, 26));
        EXPECT_EQ(kSentinel, vertical.At(20, 26));
        EXPECT_EQ(bPlain ? kSentinel : clrHighlight, vertical.At(7, 27));
    }

    // The dialog bar's caption strip: toolbar gradient and raised dots.
    const CSize sz = m_pTheme->DrawCaptionGripper(nullptr, &top.m_bar, FALSE);
    EXPECT_EQ(8, sz.cx);
    EXPECT_GE(sz.cy, 25);
    ThemePicture caption(80, 40);
    m_pTheme->DrawCaptionGripper(&caption.m_dc, &top.m_bar, TRUE);
    EXPECT_EQ(clrDot, caption.At(5, 7));
    EXPECT_EQ(clrLight, caption.At(7, 8));
    EXPECT_TRUE(Near(m_pTheme->m_clrCommandBar.clrFirst, caption.At(40, 3)));
    EXPECT_EQ(kSentinel, caption.At(40, 2));
}

// A floating gradient toolbar: a band of the gradient per row under the
// caption, in its two-pixel frame; other floating toolbars stay flat.
TEST_F(Office2003ThemeTest, FloatingToolBarBandsPerRow)
{
    UseColorSet(kBlue);
    const COLORREF clrFirst = m_pTheme->m_clrCommandBar.clrFirst;
    BarHost host;
    WindowedBar floating(host, kToolBar, kFloating, CRect(0, 0, 80, 80));
    CXTPControl* pFirst = floating.m_bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
    pFirst->SetRowRect(CRect(2, 22, 78, 48));
    CXTPControl* pSecond = floating.m_bar.GetControls()->Add(CXTPControl::xtpControlButton, 2);
    // The wrap puts the second control on a new row, which gives the bar two bands: rows 22 to 47
    // and rows 48 to 77.
    pSecond->SetWrap(TRUE);
    pSecond->SetRowRect(CRect(2, 48, 78, 78));

    for (DWORD dwFlags : {DWORD(0x1), DWORD(0)}) {
        floating.m_bar.SetFlagsWhole(dwFlags);
        EXPECT_EQ(dwFlags != 0, m_pTheme->IsGradientToolBar(&floating.m_bar) != FALSE);
        ThemePicture picture(80, 80);
        m_pTheme->FillBarBackground(&picture.m_dc, &floating.m_bar);
        // The first two points and the last lie in the two-pixel frame. (2, 2) and (77, 77) lie
        // just inside it and show that the frame colour also fills the inner corners.
        for (CPoint pt : {CPoint(0, 0), CPoint(1, 1), CPoint(2, 2), CPoint(77, 77), CPoint(79, 40)})
            EXPECT_EQ(Color(61), picture.At(pt.x, pt.y)) << dwFlags;
        if (dwFlags != 0) {
            // Row 48 must be back at the first colour while row 47, the end of the band above, is
            // far from it. One gradient over both rows would fail this pair.
            EXPECT_TRUE(Near(clrFirst, picture.At(40, 48)));
            EXPECT_FALSE(Near(clrFirst, picture.At(40, 47), 8));
            EXPECT_EQ(Color(30), picture.At(40, 3));
        } else {
            EXPECT_EQ(Color(30), picture.At(40, 48));
        }
    }
}

// The popup icon column is a horizontal gradient; the expand button of a
// popup bar shows the ball under glyph 62.
TEST_F(Office2003ThemeTest, PopupIconColumnAndExpandBall)
{
    UseColorSet(kBlue);
    for (BOOL bExpanded : {FALSE, TRUE}) {
        const CXTPPaintManagerColorGradient& grc =
            bExpanded ? m_pTheme->m_clrMenuExpandedGripper : m_pTheme->m_clrMenuGripper;
        ThemePicture picture(44, 12);
        // The numbers are x, y, width and height, so the column covers x from 2 to 41 and y from 1
        // to 10; the samples below lie on these edges.
        m_pTheme->FillPopupJoint(&picture.m_dc, 2, 1, 40, 10, bExpanded);
        EXPECT_TRUE(Near(grc.clrFirst, picture.At(2, 5))) << bExpanded;
        EXPECT_TRUE(Near(grc.clrSecond, picture.At(41, 5), 10)) << bExpanded;
        EXPECT_EQ(picture.At(20, 1), picture.At(20, 10)) << bExpanded;
        EXPECT_EQ(kSentinel, picture.At(20, 0)) << bExpanded;
    }

    // This bar gets no window, so both calls below have to work from the control's rectangle
    // alone.
    CXTPCommandBar menu;
    menu.SetType(kPopupBar);
    menu.SetPosition(kPopup);
    CXTPControl* pExpand = menu.GetControls()->Add(CXTPControl::xtpControlButton, 1);
    pExpand->SetRect(CRect(0, 0, 40, 18));
    EXPECT_EQ(CSize(0, 18), m_pTheme->DrawSpecialControl(nullptr, CXTPPaintManager::xtpButtonExpandMenu, pExpand, &menu,
                                                         FALSE, nullptr));
    ThemePicture picture(40, 18);
    m_pTheme->DrawSpecialControl(&picture.m_dc, CXTPPaintManager::xtpButtonExpandMenu, pExpand, &menu, TRUE, nullptr);
    // The ball's image sits at (12, 1).
    EXPECT_EQ(kSentinel, picture.At(12, 1));
    // The 16-pixel image is centred in the 40 by 18 button: (40 - 16) / 2 = 12 and (18 - 16) / 2 =
    // 1. Image pixel (0, 4) thus lands at (12, 5) with the colour expected in
    // PopupExpandImagePixels, and the transparent pixel (0, 0) leaves (12, 1) unpainted.
    EXPECT_EQ(RGB(225, 238, 253), picture.At(12, 5));
    // Only the presence of black within the ball is checked, not the shape or exact place of the
    // glyph.
    EXPECT_TRUE(picture.Has(CRect(12, 1, 28, 17), RGB(0, 0, 0)));
}
