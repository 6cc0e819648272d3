/*
 * Checks the status-bar painters of the Office 2013, Visual Studio 2010, 2012 and 2015 and
 * resource themes by drawing panes, switches, grippers and whole bars into pictures and reading
 * pixels back. The painters take up their colours in RefreshMetrics, so a DPI scope or style text
 * has to be in place before that call. Pane states are set through raw pointers between pane and
 * bar, which the tests clear before the pane goes away. The resource theme is tested through a
 * fixture with a real status-bar window, whose panes are put at fixed places before a fill is
 * checked.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "tests/toolkit/themes/ResourceThemeTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarSwitchPane.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/themes/CXTPStatusBarThemeOffice2013.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/themes/CXTPStatusBarThemeResource.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2010.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2012.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2015.h"

namespace {

constexpr COLORREF kBack = RGB(43, 87, 154);
constexpr COLORREF kBackChecked = RGB(25, 71, 138);
// This equals the checked colour, so one pixel cannot tell a pressed face from a checked one. The
// state table tells them apart by combining them with hot, whose colour differs.
constexpr COLORREF kBackPushed = RGB(25, 71, 138);
constexpr COLORREF kBackHighlight = RGB(62, 109, 181);
constexpr COLORREF kButtonText = RGB(68, 68, 68);
constexpr COLORREF kWhite = RGB(255, 255, 255);


// Face and text colours of the pane states of the Office 2013 family.
struct PaneStateCase
{
    BOOL bHot, bPressed, bChecked;
    COLORREF clrFace, clrText;
};

// Hot and checked together give the highlight, so hot wins over checked. Adding pressed gives the
// pushed colour, so pressed wins over hot. The text is white in the plain state and dark in the
// other rows.
const PaneStateCase kOffice2013PaneStates[] = {
    {FALSE, FALSE, FALSE, kBack, kWhite},
    {TRUE, FALSE, FALSE, kBackHighlight, kButtonText},
    {FALSE, FALSE, TRUE, kBackChecked, kButtonText},
    {TRUE, FALSE, TRUE, kBackHighlight, kButtonText},
    {TRUE, TRUE, TRUE, kBackPushed, kButtonText},
};

} // namespace

TEST(CXTPStatusBarThemeOffice2013Test, DefaultColoursWithoutAStyle)
{
    CXTPStatusBarThemeOffice2013 painter(nullptr);
    painter.RefreshMetrics();
    // Without a style the grey text, the button face and both gripper colours fall back to the
    // bar's own blue.
    const std::pair<const CXTPPaintManagerColor*, COLORREF> cases[] = {
        {&painter.m_clrText, kWhite},
        {&painter.m_clrTextGray, kBack},
        {&painter.m_clrBackground, kBack},
        {&painter.m_clrButtonBack, kBack},
        {&painter.m_clrButtonBackChecked, kBackChecked},
        {&painter.m_clrButtonBackPushed, kBackPushed},
        {&painter.m_clrButtonBackHighlight, kBackHighlight},
        {&painter.m_clrButtonTextChecked, kButtonText},
        {&painter.m_clrButtonTextPushed, kButtonText},
        {&painter.m_clrButtonTextHighlight, kButtonText},
        {&painter.m_clrGripperLite, kBack},
        {&painter.m_clrGripperDark, kBack},
    };
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(cases[i].second, static_cast<COLORREF>(*cases[i].first)) << "colour " << i;
}

// The face checks hot before checked, the text checked before hot.
TEST(CXTPStatusBarThemeOffice2013Test, ButtonPaneFaceAndTextFollowItsState)
{
    CXTPStatusBarThemeOffice2013 painter(nullptr);
    painter.RefreshMetrics();
    CXTPStatusBar bar;
    for (const PaneStateCase& c : kOffice2013PaneStates) {
        SCOPED_TRACE(testing::Message() << c.bHot << c.bPressed << c.bChecked);
        CXTPStatusBarPane pane;
        pane.SetButton(TRUE);
        // Hot is not a flag of the pane: it is hot when its bar's m_pHotPane points to it, so the
        // pane needs the link to the bar.
        pane.m_pStatusBar = &bar;
        pane.m_bPressed = c.bPressed;
        pane.m_bChecked = c.bChecked;
        bar.m_pHotPane = c.bHot ? &pane : nullptr;
        ThemePicture picture(40, 20);
        painter.DrawStatusBarPaneButton(&picture.m_dc, CRect(4, 2, 30, 18), &pane);
        EXPECT_EQ(c.clrFace, picture.At(4, 2));
        // The rectangle from (4, 2) to (30, 18) ends at pixel (29, 17), and the next column and
        // row stay untouched.
        EXPECT_EQ(c.clrFace, picture.At(29, 17));
        EXPECT_EQ(kSentinel, picture.At(30, 17));
        EXPECT_EQ(kSentinel, picture.At(4, 18));
        EXPECT_EQ(c.clrText, painter.GetTextColor(&pane));
        // The pane dies at the end of each pass while the bar lives on, so a hot pointer left set
        // would dangle.
        bar.m_pHotPane = nullptr;
        pane.m_pStatusBar = nullptr;
    }
}

TEST(CXTPStatusBarThemeOffice2013Test, SwitchPaneMeasuresAndDrawsScaledAt144Dpi)
{
    // The scope comes before RefreshMetrics, so that the painter takes its sizes at 144 DPI.
    DpiScope dpi(144);
    CXTPStatusBarThemeOffice2013 painter(nullptr);
    painter.RefreshMetrics();
    CXTPStatusBarSwitchPane pane;
    pane.AddSwitch(101)->bChecked = TRUE;
    pane.AddSwitch(102)->bHot = TRUE;
    CXTPStatusBarPane::SWITCH* pPressed = pane.AddSwitch(103);
    // The third switch is pressed and hot at once, and the pushed colour expected below shows that
    // pressed wins.
    pPressed->bPressed = TRUE;
    pPressed->bHot = TRUE;
    // With a null device context the call only measures: it stores a width in each switch and
    // returns their sum, here 171.
    ASSERT_EQ(3 * 57, painter.DrawStatusBarSwitchPane(nullptr, CRect(), &pane));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(57, pane.GetSwitchAt(i)->nWidth);

    ThemePicture picture(3 * 57 + 10, 20);
    // With a device context the call draws and returns 0. The switches cover columns 5 to 61, 62
    // to 118 and 119 to 175, so columns 4 and 176 stay clear.
    EXPECT_EQ(0, painter.DrawStatusBarSwitchPane(&picture.m_dc, CRect(5, 0, 5 + 3 * 57, 20), &pane));
    const COLORREF expected[] = {kBackChecked, kBackHighlight, kBackPushed};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(expected[i], picture.At(5 + i * 57, 0)) << i;
        EXPECT_EQ(expected[i], picture.At(5 + i * 57 + 56, 19)) << i;
    }
    EXPECT_EQ(kSentinel, picture.At(4, 10));
    EXPECT_EQ(kSentinel, picture.At(5 + 3 * 57, 10));
}

TEST(CXTPStatusBarThemeOffice2013Test, FlatBarWithoutFramesSeparatorsOrGripper)
{
    CXTPStatusBarThemeOffice2013 painter(nullptr);
    painter.RefreshMetrics();
    CXTPStatusBarPane pane;
    ThemePicture picture(60, 24);
    painter.DrawStatusBarPaneBorder(&picture.m_dc, CRect(4, 2, 54, 22), &pane, FALSE);
    painter.DrawStatusBarPaneSeparator(&picture.m_dc, CRect(20, 2, 50, 22), &pane);
    painter.DrawStatusBarGripper(&picture.m_dc, CRect(0, 0, 60, 24));
    // A missing window or device context must leave the picture as it is.
    painter.FillStatusBar(&picture.m_dc, nullptr);
    painter.FillStatusBar(nullptr, nullptr);
    EXPECT_FALSE(picture.Has(CRect(0, 0, 60, 24), kBack));
    EXPECT_TRUE(picture.Has(CRect(0, 0, 60, 24), kSentinel));

    // With a window, its whole client area in the background colour.
    BarHost host;
    host.m_wnd.MoveWindow(100, 100, 50, 20, FALSE);
    ThemePicture filled(60, 24);
    painter.FillStatusBar(&filled.m_dc, &host.m_wnd);
    CRect rcClient;
    host.m_wnd.GetClientRect(&rcClient);
    // The client area is read back because a window's frame could make it smaller than 50 x 20.
    // With a width of 0 the last column below would be -1.
    ASSERT_GT(rcClient.Width(), 0);
    EXPECT_EQ(kBack, filled.At(0, 0));
    EXPECT_EQ(kBack, filled.At(rcClient.right - 1, rcClient.bottom - 1));
    EXPECT_EQ(kSentinel, filled.At(rcClient.right, 0));
}

namespace {

// Repeats the expected mix with the live system colour, so the tests also hold on a desktop whose
// window colour is not white.
COLORREF Light(COLORREF clr)
{
    return CXTPColorManager::MixColors(clr, DAVGetColorManager()->GetColor(COLOR_WINDOW), 50);
}

COLORREF Dark(COLORREF clr)
{
    return CXTPColorManager::MixColors(clr, DAVGetColorManager()->GetColor(COLOR_WINDOWTEXT), 75);
}

// Squares of the ten-square gripper in a 40 x 30 client area at 96 DPI:
// dark on even, light on odd coordinates.
void CheckSquaresGripper(const ThemePicture& picture, COLORREF clrDark, COLORREF clrLite)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            SCOPED_TRACE(testing::Message() << i << " " << j);
            // The squares fill the lower right triangle: 4 + 3 + 2 + 1 = 10. The square for i = 1
            // and j = 2 has its dark pixel at (32, 20) and its light one at (33, 21); the one for
            // i = 2 and j = 2 must be absent.
            const bool bDrawn = i + j <= 3;
            EXPECT_EQ(bDrawn ? clrDark : kSentinel, picture.At(34 - 2 * i, 24 - 2 * j));
            EXPECT_EQ(bDrawn ? clrLite : kSentinel, picture.At(35 - 2 * i, 25 - 2 * j));
            // Between the dark and the light pixel the background shows through, even where a
            // square is drawn.
            EXPECT_EQ(kSentinel, picture.At(35 - 2 * i, 24 - 2 * j));
        }
}

} // namespace

TEST(CXTPStatusBarThemeVisualStudio2015Test, GripperColoursMixFromTheBackground)
{
    // The gripper check counts fixed pixels, which hold at 96 DPI only.
    DpiScope dpi(96);
    CXTPStatusBarThemeVisualStudio2015 painter(nullptr);
    painter.RefreshMetrics();
    EXPECT_EQ(Light(kBack), static_cast<COLORREF>(painter.m_clrGripperLite));
    EXPECT_EQ(Dark(kBack), static_cast<COLORREF>(painter.m_clrGripperDark));
    ThemePicture picture(40, 30);
    painter.DrawStatusBarGripper(&picture.m_dc, CRect(0, 0, 40, 30));
    CheckSquaresGripper(picture, Dark(kBack), Light(kBack));
}

// An accent recolours the bar; -1 brings every style colour back.
TEST(CXTPStatusBarThemeVisualStudio2015Test, AccentColourAndItsReset)
{
    CXTPStatusBarThemeVisualStudio2015 painter(nullptr);
    painter.RefreshMetrics();
    // The order matters: the expected accent colours further down are matched to this list by
    // index.
    const CXTPPaintManagerColor* colors[] = {
        &painter.m_clrTextGray,          &painter.m_clrBackground,       &painter.m_clrButtonBack,
        &painter.m_clrGripperLite,       &painter.m_clrGripperDark,      &painter.m_clrButtonBackPushed,
        &painter.m_clrButtonBackHighlight, &painter.m_clrButtonBackChecked,
    };
    std::vector<COLORREF> before;
    // Stores the colours as they resolve now, since the accent is about to hide them.
    for (const CXTPPaintManagerColor* pColor : colors)
        before.push_back(*pColor);

    const COLORREF clrAccent = RGB(104, 33, 122);
    painter.SetAccentColor(clrAccent);
    // Grey text, background and button face take the accent itself. The light gripper and the hot
    // face get the light mix; the dark gripper, the pushed and the checked face get the dark one.
    const COLORREF expected[] = {clrAccent,        clrAccent,       clrAccent,        Light(clrAccent),
                                 Dark(clrAccent),  Dark(clrAccent), Light(clrAccent), Dark(clrAccent)};
    for (size_t i = 0; i < std::size(colors); i++)
        EXPECT_EQ(expected[i], static_cast<COLORREF>(*colors[i])) << "colour " << i;

    painter.SetAccentColor(COLORREF(-1));
    for (size_t i = 0; i < std::size(colors); i++) {
        // -1 means that no custom colour is set. The next check makes sure that the style's colour
        // shows again once the accent is gone.
        EXPECT_EQ(COLORREF(-1), colors[i]->GetCustomColor()) << "colour " << i;
        EXPECT_EQ(before[i], static_cast<COLORREF>(*colors[i])) << "colour " << i;
    }
}

TEST(CXTPStatusBarThemeVisualStudio2012Test, AccentBarWithSquaresGripper)
{
    DpiScope dpi(96);
    CXTPStatusBarThemeVisualStudio2012 painter(nullptr);
    painter.RefreshMetrics();
    const COLORREF clrBack = RGB(1, 120, 208);
    EXPECT_EQ(clrBack, static_cast<COLORREF>(painter.m_clrBackground));
    EXPECT_EQ(clrBack, static_cast<COLORREF>(painter.m_clrTextGray));
    ThemePicture picture(40, 30);
    painter.DrawStatusBarGripper(&picture.m_dc, CRect(0, 0, 40, 30));
    // The gripper colours are fixed here and not mixed from the system colours as in the 2015
    // theme.
    CheckSquaresGripper(picture, RGB(0, 91, 158), RGB(84, 191, 255));

    CXTPStatusBarPane pane;
    ThemePicture borders(40, 30);
    painter.DrawStatusBarPaneBorder(&borders.m_dc, CRect(2, 2, 30, 20), &pane, FALSE);
    // A pane frame in the system's shadow colour would show here; this theme draws none.
    EXPECT_FALSE(borders.Has(CRect(0, 0, 40, 30), DAVGetColorManager()->GetColor(COLOR_3DSHADOW)));

    BarHost host;
    host.m_wnd.MoveWindow(100, 100, 30, 20, FALSE);
    ThemePicture filled(40, 30);
    painter.FillStatusBar(&filled.m_dc, &host.m_wnd);
    // The call without a window must not disturb the fill that is already there.
    painter.FillStatusBar(&filled.m_dc, nullptr);
    EXPECT_EQ(clrBack, filled.At(0, 0));
    EXPECT_EQ(clrBack, filled.At(29, 19));
    EXPECT_EQ(kSentinel, filled.At(30, 19));
}

namespace {

// While alive, wrappers that follow the loaded visual-styles module find the
// application themed or not, as the test chooses.
class AppThemedScope : public CXTPWinThemeWrapper
{
public:
    explicit AppThemedScope(BOOL bThemed) : CXTPWinThemeWrapper(TRUE)
    {
        // The first call fills the table. Saving the slot earlier would keep an unbound entry, and
        // binding later could overwrite the substitute.
        IsAppThemed(); // binds the module first
        m_pSaved = GetThemeTable(TRUE).pfn[slotIsAppThemed];
        // The table holds untyped pointers, so nothing checks the signature. The substitutes must
        // match the system function: no arguments, a BOOL result and the WINAPI calling
        // convention.
        GetThemeTable(TRUE).pfn[slotIsAppThemed] =
            bThemed ? reinterpret_cast<void*>(&Themed) : reinterpret_cast<void*>(&NotThemed);
    }
    // Puts back the saved entry, as the table is shared with the other wrappers. Nested scopes
    // have to end in reverse order, which local variables do by themselves.
    ~AppThemedScope() override { GetThemeTable(TRUE).pfn[slotIsAppThemed] = m_pSaved; }
    // A copy would restore the slot a second time, perhaps over a newer substitute.
    AppThemedScope(const AppThemedScope&) = delete;
    AppThemedScope& operator=(const AppThemedScope&) = delete;

private:
    static BOOL WINAPI Themed() { return TRUE; }
    static BOOL WINAPI NotThemed() { return FALSE; }
    void* m_pSaved;
};

} // namespace

TEST(CXTPStatusBarThemeVisualStudio2010Test, DarkBarWithWhiteText)
{
    CXTPStatusBarThemeVisualStudio2010 painter(nullptr);
    painter.RefreshMetrics();
    EXPECT_EQ(RGB(41, 57, 85), static_cast<COLORREF>(painter.m_clrBackground));
    EXPECT_EQ(kWhite, static_cast<COLORREF>(painter.m_clrText));
    BarHost host;
    host.m_wnd.MoveWindow(100, 100, 30, 20, FALSE);
    ThemePicture filled(40, 30);
    painter.FillStatusBar(&filled.m_dc, &host.m_wnd);
    // A null device context must be ignored even when the window is valid.
    painter.FillStatusBar(nullptr, &host.m_wnd);
    EXPECT_EQ(RGB(41, 57, 85), filled.At(0, 0));
    EXPECT_EQ(RGB(41, 57, 85), filled.At(29, 19));
    EXPECT_EQ(kSentinel, filled.At(29, 20));
}

// Shaded dots on a themed desktop with a themed status bar, else the
// plain diagonal gripper.
TEST(CXTPStatusBarThemeVisualStudio2010Test, GripperDotsOnlyWhenThemed)
{
    DpiScope dpi(96);
    CXTPPaintManager* pOwner = InstallTheme<CXTPPaintManager>(1);
    ASSERT_NE(nullptr, pOwner);
    // The flag belongs to the installed paint manager and not to the painter under test, so it is
    // saved here and put back at the end.
    const BOOL bSaved = pOwner->m_bThemedStatusBar;
    CXTPStatusBarThemeVisualStudio2010 painter(pOwner);
    painter.RefreshMetrics();
    // The base painter draws the reference picture, so the plain cases need no pixel positions of
    // their own.
    CXTPStatusBarPaintManager plain(nullptr);
    plain.RefreshMetrics();
    ThemePicture expectedPlain(40, 30);
    plain.DrawStatusBarGripper(&expectedPlain.m_dc, CRect(0, 0, 40, 30));

    struct Case
    {
        BOOL bThemedBar, bAppThemed, bDots;
    };
    // Dots need both the owner's flag and a themed application; with either one missing the plain
    // gripper is expected.
    for (Case c : {Case{TRUE, TRUE, TRUE}, Case{TRUE, FALSE, FALSE}, Case{FALSE, TRUE, FALSE}}) {
        SCOPED_TRACE(testing::Message() << c.bThemedBar << c.bAppThemed);
        AppThemedScope themed(c.bAppThemed);
        pOwner->m_bThemedStatusBar = c.bThemedBar;
        ThemePicture picture(40, 30);
        painter.DrawStatusBarGripper(&picture.m_dc, CRect(0, 0, 40, 30));
        if (!c.bDots) {
            // The whole picture is compared, so leftover dots would be found as well as missing
            // lines.
            for (int y = 0; y < 30; y++)
                for (int x = 0; x < 40; x++)
                    ASSERT_EQ(expectedPlain.At(x, y), picture.At(x, y)) << x << "," << y;
            continue;
        }
        for (int a = 0; a < 4; a++)
            for (int i = 0; i < 4; i++) {
                SCOPED_TRACE(testing::Message() << a << " " << i);
                // Dots are 2 x 2 pixels at a distance of 3, counted from the lower right corner.
                // The first covers columns 36 and 37 and rows 26 and 27; the one for a = 1 and i =
                // 2 starts at (30, 23).
                const int x = 36 - 3 * i;
                const int y = 26 - 3 * a;
                const bool bDrawn = a + i <= 3;
                EXPECT_EQ(bDrawn ? RGB(248, 249, 250) : kSentinel, picture.At(x, y));
                // The four pixels have four shades, lightest at the top left and darkest at the
                // bottom right.
                EXPECT_EQ(bDrawn ? RGB(198, 206, 221) : kSentinel, picture.At(x + 1, y));
                EXPECT_EQ(bDrawn ? RGB(227, 231, 238) : kSentinel, picture.At(x, y + 1));
                EXPECT_EQ(bDrawn ? RGB(170, 183, 205) : kSentinel, picture.At(x + 1, y + 1));
                // The third column is the gap between two dots.
                EXPECT_EQ(kSentinel, picture.At(x + 2, y));
            }
    }
    pOwner->m_bThemedStatusBar = bSaved;
}

// Style values: a colour, "-1" for none, two numbers for black and a
// missing key for the default.
TEST(CXTPStatusBarThemeOffice2013Test, ColoursFromTheStyle)
{
    CXTPResourceImages* pImages = DAVGetResourceImages();
    pImages->LoadIni(L"STATUSBAR.TEST.INI");
    const char ini[] = "[CommandBars.StatusBar]\r\nBackgroundColor = 10 20 30\r\nButtonBack = -1\r\n"
                       "ButtonBackChecked = 5 6\r\n";
    pImages->ParseIniText(ini, sizeof(ini) - 1);
    CXTPStatusBarThemeOffice2013 painter(nullptr);
    painter.RefreshMetrics();
    // The painter took its colours in RefreshMetrics, so the shared images can drop the test's
    // values before the checks.
    pImages->LoadIni(L"NO.SUCH.INI");

    EXPECT_EQ(RGB(10, 20, 30), static_cast<COLORREF>(painter.m_clrBackground));
    // The text gives no gripper colour, so the gripper follows the background it sets.
    EXPECT_EQ(RGB(10, 20, 30), static_cast<COLORREF>(painter.m_clrGripperDark));
    struct Case
    {
        BOOL bHot, bChecked;
        COLORREF clrFace;
    };
    CXTPStatusBar bar;
    // The plain face is "-1" and is not painted at all. The checked face has two numbers and turns
    // black, and the hot face has no key and keeps its default.
    for (Case c : {Case{FALSE, FALSE, kSentinel}, Case{FALSE, TRUE, RGB(0, 0, 0)}, Case{TRUE, FALSE, kBackHighlight}}) {
        SCOPED_TRACE(testing::Message() << c.bHot << c.bChecked);
        CXTPStatusBarPane pane;
        pane.SetButton(TRUE);
        pane.m_pStatusBar = &bar;
        pane.m_bChecked = c.bChecked;
        bar.m_pHotPane = c.bHot ? &pane : nullptr;
        ThemePicture picture(40, 20);
        painter.DrawStatusBarPaneButton(&picture.m_dc, CRect(4, 2, 30, 18), &pane);
        EXPECT_EQ(c.clrFace, picture.At(10, 10));
        bar.m_pHotPane = nullptr;
        pane.m_pStatusBar = nullptr;
    }
}

namespace {

// The cells of the test style's status-bar images and its "StatusBar" values.
constexpr COLORREF kStatusLight = RGB(190, 200, 210);
constexpr COLORREF kStatusDark = RGB(60, 70, 80);
constexpr COLORREF kGripperCell = RGB(30, 130, 230);
constexpr COLORREF kStyleGripperLite = RGB(23, 33, 43);
constexpr COLORREF kStyleGripperDark = RGB(22, 32, 42);

// The resource theme's status-bar painter at 96 DPI, and a 200 x 22 status
// bar of three panes laid out at 0-50, 52-100 and 102-150.
class ResourceStatusBarTest : public ResourceThemeFixture
{
protected:
    void SetUp() override
    {
        ResourceThemeFixture::SetUp();
        // The cast gives null if the theme supplies another painter. The failed assertion then
        // keeps the test body from running with it.
        m_pPainter = dynamic_cast<CXTPStatusBarThemeResource*>(m_pTheme->GetStatusBarPainter());
        ASSERT_NE(nullptr, m_pPainter);
        ASSERT_TRUE(m_bar.Create(&m_host.m_wnd, WS_CHILD, 59393));
        ::SetWindowPos(m_bar.m_hWnd, nullptr, 0, 0, 200, 22, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        for (UINT nID : {101u, 102u, 103u})
            m_bar.AddIndicator(nID);
    }
    void TearDown() override
    {
        // The bar's window goes before the base fixture is taken down, in the reverse order of
        // SetUp.
        m_bar.DestroyWindow();
        ResourceThemeFixture::TearDown();
    }
    // Panes keep these places whatever the bar's own layout made of them.
    void PlacePanes()
    {
        // Two free columns stay between neighbours, 50 to 51 and 100 to 101, where the bar's own
        // image must show.
        const CRect places[] = {CRect(0, 0, 50, 22), CRect(52, 0, 100, 22), CRect(102, 0, 150, 22)};
        for (int i = 0; i < 3; i++)
            m_bar.GetPane(i)->m_rcPane = places[i];
    }

    // Declared before the host and the bar, so that both are built and destroyed while 96 DPI is
    // in force.
    DpiScope m_dpi{96};
    BarHost m_host;
    CXTPStatusBar m_bar;
    CXTPStatusBarThemeResource* m_pPainter = nullptr;
};

} // namespace

TEST_F(ResourceStatusBarTest, ColoursFromTheStyleOverDefaults)
{
    struct Case
    {
        const CXTPPaintManagerColor* pColor;
        COLORREF clrDefault, clrStyle;
    };
    // The grey text has the same value in both columns: the test style leaves it at the system
    // colour.
    const Case cases[] = {
        {&m_pPainter->m_clrText, ::GetSysColor(COLOR_BTNTEXT), RGB(20, 30, 40)},
        {&m_pPainter->m_clrTextGray, ::GetSysColor(COLOR_GRAYTEXT), ::GetSysColor(COLOR_GRAYTEXT)},
        {&m_pPainter->m_clrGripperLite, RGB(255, 255, 255), kStyleGripperLite},
        {&m_pPainter->m_clrGripperDark, DAVGetColorManager()->GetColor(39), kStyleGripperDark},
    };
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(cases[i].clrDefault, static_cast<COLORREF>(*cases[i].pColor)) << "colour " << i;
    // The pointers in the table stay valid across this call because the painter object is kept, as
    // the last check of the test confirms.
    LoadTestStyle();
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(cases[i].clrStyle, static_cast<COLORREF>(*cases[i].pColor)) << "colour " << i;
    EXPECT_EQ(m_pPainter, m_pTheme->GetStatusBarPainter());
}

// The light image covers the bar; dark panes get the dark one, and the last
// visible pane's runs on to the bar's right edge.
TEST_F(ResourceStatusBarTest, DarkPanesAndTheDarkLastPaneRunningToTheRightEdge)
{
    // Without a style there is no light image to spread over the bar.
    ThemePicture unstyled(210, 30);
    m_pPainter->FillStatusBar(&unstyled.m_dc, &m_bar);
    EXPECT_FALSE(unstyled.Has(CRect(0, 0, 210, 30), kStatusLight));

    LoadTestStyle();
    struct Case
    {
        BOOL bDark[3];
        BOOL bLastHidden;
        // Columns 0, 50, 52, 99, 102, 149, 150 and 199.
        COLORREF clrAt[8];
    };
    constexpr COLORREF L = kStatusLight;
    constexpr COLORREF D = kStatusDark;
    // The sampled columns are the first pane, a gap, both ends of the second and third panes and
    // the rest of the bar. A dark first pane changes column 0 alone, while a dark third pane also
    // colours 150 and 199, beyond its own right edge.
    const Case cases[] = {
        {{FALSE, FALSE, FALSE}, FALSE, {L, L, L, L, L, L, L, L}},
        {{TRUE, FALSE, FALSE}, FALSE, {D, L, L, L, L, L, L, L}},
        {{FALSE, FALSE, TRUE}, FALSE, {L, L, L, L, D, D, D, D}},
        {{TRUE, TRUE, FALSE}, FALSE, {D, L, D, D, L, L, L, L}},
        // With the last pane hidden the middle one is the last visible pane.
        {{FALSE, TRUE, FALSE}, TRUE, {L, L, D, D, D, D, D, D}},
    };
    const int columns[] = {0, 50, 52, 99, 102, 149, 150, 199};
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Case& c = cases[i];
        m_bar.GetPane(2)->SetVisible(!c.bLastHidden);
        for (int n = 0; n < 3; n++)
            m_bar.GetPane(n)->SetDarkBackground(c.bDark[n]);
        // The places are set after visibility and backgrounds, so that no layout set off by those
        // can move the panes again.
        PlacePanes();
        ThemePicture picture(210, 30);
        m_pPainter->FillStatusBar(&picture.m_dc, &m_bar);
        for (size_t k = 0; k < std::size(columns); k++) {
            // Rows 0 and 21 are the first and last of the 22-pixel bar, so the images must fill
            // its whole height.
            EXPECT_EQ(c.clrAt[k], picture.At(columns[k], 0)) << "column " << columns[k];
            EXPECT_EQ(c.clrAt[k], picture.At(columns[k], 21)) << "column " << columns[k];
        }
        // These points lie right of and below the bar and must stay unpainted.
        EXPECT_EQ(kSentinel, picture.At(200, 10));
        EXPECT_EQ(kSentinel, picture.At(100, 22));
    }
    m_pPainter->FillStatusBar(nullptr, &m_bar);
}

TEST_F(ResourceStatusBarTest, EtchedPaneEdgesAndTheGripperImage)
{
    CXTPStatusBarPane pane;
    ThemePicture unstyled(40, 30);
    m_pPainter->DrawStatusBarGripper(&unstyled.m_dc, CRect(0, 0, 40, 30));
    EXPECT_FALSE(unstyled.Has(CRect(0, 0, 40, 30), kGripperCell));

    LoadTestStyle();
    ThemePicture picture(60, 30);
    m_pPainter->DrawStatusBarPaneBorder(&picture.m_dc, CRect(10, 2, 50, 22), &pane, FALSE);
    // Two lines 18 rows high from the pane's top.
    EXPECT_EQ(kStyleGripperDark, picture.At(49, 2));
    EXPECT_EQ(kStyleGripperDark, picture.At(49, 19));
    EXPECT_EQ(kStyleGripperLite, picture.At(50, 2));
    EXPECT_EQ(kStyleGripperLite, picture.At(50, 19));
    EXPECT_EQ(kSentinel, picture.At(49, 20));
    EXPECT_EQ(kSentinel, picture.At(48, 10));
    EXPECT_EQ(kSentinel, picture.At(51, 10));
    EXPECT_EQ(kSentinel, picture.At(49, 1));

    ThemePicture gripperPane(60, 30);
    // The pane that holds the gripper gets no edge at all.
    m_pPainter->DrawStatusBarPaneBorder(&gripperPane.m_dc, CRect(10, 2, 50, 22), &pane, TRUE);
    EXPECT_FALSE(gripperPane.Has(CRect(0, 0, 60, 30), kStyleGripperDark));

    // The 6 x 8 image 1 pixel from the right and 4 from the bottom; its two
    // magenta columns let the background show.
    ThemePicture gripper(40, 30);
    m_pPainter->DrawStatusBarGripper(&gripper.m_dc, CRect(0, 0, 40, 30));
    // The image starts at column 40 - 1 - 6 = 33 and row 30 - 4 - 8 = 18, and ends at column 38
    // and row 25. Columns 33 and 34 are its transparent ones, so colour begins at 35.
    EXPECT_EQ(kGripperCell, gripper.At(35, 18));
    EXPECT_EQ(kGripperCell, gripper.At(38, 25));
    EXPECT_EQ(kSentinel, gripper.At(34, 20));
    EXPECT_EQ(kSentinel, gripper.At(33, 20));
    EXPECT_EQ(kSentinel, gripper.At(39, 20));
    EXPECT_EQ(kSentinel, gripper.At(36, 26));
    EXPECT_EQ(kSentinel, gripper.At(36, 17));
    m_pPainter->DrawStatusBarGripper(nullptr, CRect(0, 0, 40, 30));
}
