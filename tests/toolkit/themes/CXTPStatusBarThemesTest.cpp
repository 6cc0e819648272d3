#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarSwitchPane.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/themes/CXTPStatusBarThemeOffice2013.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2010.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2012.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2015.h"

namespace {

constexpr COLORREF kBack = RGB(43, 87, 154);
constexpr COLORREF kBackChecked = RGB(25, 71, 138);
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
        pane.m_pStatusBar = &bar;
        pane.m_bPressed = c.bPressed;
        pane.m_bChecked = c.bChecked;
        bar.m_pHotPane = c.bHot ? &pane : nullptr;
        ThemePicture picture(40, 20);
        painter.DrawStatusBarPaneButton(&picture.m_dc, CRect(4, 2, 30, 18), &pane);
        EXPECT_EQ(c.clrFace, picture.At(4, 2));
        EXPECT_EQ(c.clrFace, picture.At(29, 17));
        EXPECT_EQ(kSentinel, picture.At(30, 17));
        EXPECT_EQ(kSentinel, picture.At(4, 18));
        EXPECT_EQ(c.clrText, painter.GetTextColor(&pane));
        bar.m_pHotPane = nullptr;
        pane.m_pStatusBar = nullptr;
    }
}

TEST(CXTPStatusBarThemeOffice2013Test, SwitchPaneMeasuresAndDrawsScaledAt144Dpi)
{
    DpiScope dpi(144);
    CXTPStatusBarThemeOffice2013 painter(nullptr);
    painter.RefreshMetrics();
    CXTPStatusBarSwitchPane pane;
    pane.AddSwitch(101)->bChecked = TRUE;
    pane.AddSwitch(102)->bHot = TRUE;
    CXTPStatusBarPane::SWITCH* pPressed = pane.AddSwitch(103);
    pPressed->bPressed = TRUE;
    pPressed->bHot = TRUE;
    ASSERT_EQ(3 * 57, painter.DrawStatusBarSwitchPane(nullptr, CRect(), &pane));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(57, pane.GetSwitchAt(i)->nWidth);

    ThemePicture picture(3 * 57 + 10, 20);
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
    ASSERT_GT(rcClient.Width(), 0);
    EXPECT_EQ(kBack, filled.At(0, 0));
    EXPECT_EQ(kBack, filled.At(rcClient.right - 1, rcClient.bottom - 1));
    EXPECT_EQ(kSentinel, filled.At(rcClient.right, 0));
}

namespace {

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
            const bool bDrawn = i + j <= 3;
            EXPECT_EQ(bDrawn ? clrDark : kSentinel, picture.At(34 - 2 * i, 24 - 2 * j));
            EXPECT_EQ(bDrawn ? clrLite : kSentinel, picture.At(35 - 2 * i, 25 - 2 * j));
            EXPECT_EQ(kSentinel, picture.At(35 - 2 * i, 24 - 2 * j));
        }
}

} // namespace

TEST(CXTPStatusBarThemeVisualStudio2015Test, GripperColoursMixFromTheBackground)
{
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
    const CXTPPaintManagerColor* colors[] = {
        &painter.m_clrTextGray,          &painter.m_clrBackground,       &painter.m_clrButtonBack,
        &painter.m_clrGripperLite,       &painter.m_clrGripperDark,      &painter.m_clrButtonBackPushed,
        &painter.m_clrButtonBackHighlight, &painter.m_clrButtonBackChecked,
    };
    std::vector<COLORREF> before;
    for (const CXTPPaintManagerColor* pColor : colors)
        before.push_back(*pColor);

    const COLORREF clrAccent = RGB(104, 33, 122);
    painter.SetAccentColor(clrAccent);
    const COLORREF expected[] = {clrAccent,        clrAccent,       clrAccent,        Light(clrAccent),
                                 Dark(clrAccent),  Dark(clrAccent), Light(clrAccent), Dark(clrAccent)};
    for (size_t i = 0; i < std::size(colors); i++)
        EXPECT_EQ(expected[i], static_cast<COLORREF>(*colors[i])) << "colour " << i;

    painter.SetAccentColor(COLORREF(-1));
    for (size_t i = 0; i < std::size(colors); i++) {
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
    CheckSquaresGripper(picture, RGB(0, 91, 158), RGB(84, 191, 255));

    CXTPStatusBarPane pane;
    ThemePicture borders(40, 30);
    painter.DrawStatusBarPaneBorder(&borders.m_dc, CRect(2, 2, 30, 20), &pane, FALSE);
    EXPECT_FALSE(borders.Has(CRect(0, 0, 40, 30), DAVGetColorManager()->GetColor(COLOR_3DSHADOW)));

    BarHost host;
    host.m_wnd.MoveWindow(100, 100, 30, 20, FALSE);
    ThemePicture filled(40, 30);
    painter.FillStatusBar(&filled.m_dc, &host.m_wnd);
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
        IsAppThemed(); // binds the module first
        m_pSaved = GetThemeTable(TRUE).pfn[slotIsAppThemed];
        GetThemeTable(TRUE).pfn[slotIsAppThemed] =
            bThemed ? reinterpret_cast<void*>(&Themed) : reinterpret_cast<void*>(&NotThemed);
    }
    ~AppThemedScope() override { GetThemeTable(TRUE).pfn[slotIsAppThemed] = m_pSaved; }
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
    const BOOL bSaved = pOwner->m_bThemedStatusBar;
    CXTPStatusBarThemeVisualStudio2010 painter(pOwner);
    painter.RefreshMetrics();
    CXTPStatusBarPaintManager plain(nullptr);
    plain.RefreshMetrics();
    ThemePicture expectedPlain(40, 30);
    plain.DrawStatusBarGripper(&expectedPlain.m_dc, CRect(0, 0, 40, 30));

    struct Case
    {
        BOOL bThemedBar, bAppThemed, bDots;
    };
    for (Case c : {Case{TRUE, TRUE, TRUE}, Case{TRUE, FALSE, FALSE}, Case{FALSE, TRUE, FALSE}}) {
        SCOPED_TRACE(testing::Message() << c.bThemedBar << c.bAppThemed);
        AppThemedScope themed(c.bAppThemed);
        pOwner->m_bThemedStatusBar = c.bThemedBar;
        ThemePicture picture(40, 30);
        painter.DrawStatusBarGripper(&picture.m_dc, CRect(0, 0, 40, 30));
        if (!c.bDots) {
            for (int y = 0; y < 30; y++)
                for (int x = 0; x < 40; x++)
                    ASSERT_EQ(expectedPlain.At(x, y), picture.At(x, y)) << x << "," << y;
            continue;
        }
        for (int a = 0; a < 4; a++)
            for (int i = 0; i < 4; i++) {
                SCOPED_TRACE(testing::Message() << a << " " << i);
                const int x = 36 - 3 * i;
                const int y = 26 - 3 * a;
                const bool bDrawn = a + i <= 3;
                EXPECT_EQ(bDrawn ? RGB(248, 249, 250) : kSentinel, picture.At(x, y));
                EXPECT_EQ(bDrawn ? RGB(198, 206, 221) : kSentinel, picture.At(x + 1, y));
                EXPECT_EQ(bDrawn ? RGB(227, 231, 238) : kSentinel, picture.At(x, y + 1));
                EXPECT_EQ(bDrawn ? RGB(170, 183, 205) : kSentinel, picture.At(x + 1, y + 1));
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
    pImages->LoadIni(L"NO.SUCH.INI");

    EXPECT_EQ(RGB(10, 20, 30), static_cast<COLORREF>(painter.m_clrBackground));
    EXPECT_EQ(RGB(10, 20, 30), static_cast<COLORREF>(painter.m_clrGripperDark));
    struct Case
    {
        BOOL bHot, bChecked;
        COLORREF clrFace;
    };
    CXTPStatusBar bar;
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
