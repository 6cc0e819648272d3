/*
 * Checks the Office 2013 theme as a whole: the painters it hands out, its colour table, the
 * backgrounds of controls, bars and the workspace, separators, and the effect of a style INI. Most
 * tests use a fixture that installs theme 12 for the process and puts theme 2 back afterwards; the
 * first one makes its themes by hand and releases them. Colours flow from the built-in values or
 * the style into the colour sets, and RefreshMetrics carries them on into the numbered table, so a
 * test that changes the source refreshes before it reads the table. Drawing is checked by sampling
 * pixels, with kSentinel for those that must stay untouched.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/themes/CXTPFrameThemeOffice2013.h"
#include "toolkit/themes/CXTPMessageBarThemeOffice2013.h"
#include "toolkit/themes/CXTPProgressThemeOffice2013.h"
#include "toolkit/themes/CXTPScrollBarThemeOffice2013.h"
#include "toolkit/themes/CXTPSliderThemeOffice2013.h"
#include "toolkit/themes/CXTPStatusBarThemeOffice2013.h"

#include "toolkit/commandbars/CXTPControlGalleryOffice2013Theme.h"
#include "toolkit/commandbars/CXTPControlGalleryResourceTheme.h"
#include "toolkit/commandbars/CXTPControlGalleryVisualStudio2015Theme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"
#include "toolkit/themes/CXTPResourceTheme.h"

TEST(CXTPCommandBarsOffice2013ThemeTest, ThemesOfTheFamilyDrawGalleriesTheirOwnWay)
{
    const struct
    {
        const char* pszName;
        // The function wrapper lets the rows hold lambdas that return different theme classes,
        // each converted to the common base pointer.
        std::function<CXTPPaintManager*()> make;
        std::function<bool(CXTPControlGalleryPaintManager*)> isOwn;
    } cases[] = {
        {"Office 2013", [] { return new CXTPCommandBarsOffice2013Theme; },
         [](CXTPControlGalleryPaintManager* p) {
             // The second cast keeps a Visual Studio 2015 gallery painter from passing as the
             // plain Office 2013 one.
             return dynamic_cast<CXTPControlGalleryOffice2013Theme*>(p) != nullptr &&
                    dynamic_cast<CXTPControlGalleryVisualStudio2015Theme*>(p) == nullptr;
         }},
        {"Visual Studio 2015", [] { return new CXTPCommandBarsVisualStudio2015Theme; },
         [](CXTPControlGalleryPaintManager* p) {
             return dynamic_cast<CXTPControlGalleryVisualStudio2015Theme*>(p) != nullptr;
         }},
        {"resource", [] { return new CXTPResourceTheme; },
         [](CXTPControlGalleryPaintManager* p) {
             return dynamic_cast<CXTPControlGalleryResourceTheme*>(p) != nullptr;
         }},
    };
    for (const auto& c : cases) {
        CXTPPaintManager* pTheme = c.make();
        CXTPControlGalleryPaintManager* pGallery = pTheme->GetGalleryPainter();
        ASSERT_NE(nullptr, pGallery) << c.pszName;
        EXPECT_TRUE(c.isOwn(pGallery)) << c.pszName;
        // The gallery painter points back at the theme that made it, so it must not be used after
        // the release below.
        EXPECT_EQ(pTheme, pGallery->m_pPaintManager) << c.pszName;
        pTheme->InternalRelease();
    }
}

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kHot = RGB(213, 225, 242);
constexpr COLORREF kPushed = RGB(163, 189, 227);
constexpr COLORREF kChecked = RGB(194, 213, 242);
// A disabled control that is checked or reached by keyboard still gets a background; the border is
// for the keyboard case.
constexpr COLORREF kDisabledBack = RGB(238, 238, 238);
constexpr COLORREF kDisabledBorder = RGB(192, 193, 194);
constexpr COLORREF kToolbarEdge = RGB(166, 172, 181);

class Office2013ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 12 is the factory id. If the assertion fails here, GoogleTest skips the test body,
        // so the tests may use m_pTheme without checking it again.
        m_pTheme = InstallTheme<CXTPCommandBarsOffice2013Theme>(12);
        ASSERT_NE(nullptr, m_pTheme);
    }
    // Later tests draw frames with the process theme: leave the program's default.
    void TearDown() override { CXTPPaintManager::SetTheme(2); }

    // Not released by the fixture: it is the installed process theme, which TearDown replaces.
    CXTPCommandBarsOffice2013Theme* m_pTheme = nullptr;
};

} // namespace

TEST_F(Office2013ThemeTest, TheFactoryInstallsTheFamilysPainters)
{
    // Both ids give the same class. The member keeps the factory's id, while GetThemeId answers 12
    // for either.
    for (int nThemeId : {12, 17}) {
        auto* pTheme = InstallTheme<CXTPCommandBarsOffice2013Theme>(nThemeId);
        ASSERT_NE(nullptr, pTheme) << nThemeId;
        EXPECT_EQ(nThemeId, pTheme->m_nThemeId);
        EXPECT_EQ(12, pTheme->GetThemeId());
        EXPECT_TRUE(pTheme->UsesResourceImages());
        EXPECT_NE(nullptr, dynamic_cast<CXTPStatusBarThemeOffice2013*>(pTheme->GetStatusBarPainter()));
        EXPECT_NE(nullptr, dynamic_cast<CXTPMessageBarThemeOffice2013*>(pTheme->GetMessageBarPainter()));
        EXPECT_NE(nullptr, dynamic_cast<CXTPProgressThemeOffice2013*>(pTheme->GetProgressPainter()));
        EXPECT_NE(nullptr, dynamic_cast<CXTPSliderThemeOffice2013*>(pTheme->GetSliderPainter()));
        EXPECT_NE(nullptr, dynamic_cast<CXTPScrollBarThemeOffice2013*>(pTheme->GetScrollBarPainter()));
        EXPECT_NE(nullptr, dynamic_cast<CXTPControlGalleryOffice2013Theme*>(pTheme->GetGalleryPainter()));
        CXTPFramePainter* pFrame = pTheme->GetFramePainter();
        EXPECT_NE(nullptr, dynamic_cast<CXTPFrameThemeOffice2013*>(pFrame));
        // A second call must return the same frame painter, not a new one.
        EXPECT_EQ(pFrame, pTheme->GetFramePainter());
        // The ribbon painter comes from the ribbon library, which these tests lack.
        EXPECT_EQ(nullptr, pTheme->GetRibbonPainter());
        EXPECT_NE(nullptr, pTheme->GetMarkupContext());
        EXPECT_TRUE(pTheme->m_rcMessageBarMargin.IsRectEmpty());
        EXPECT_EQ(0u, pTheme->GetShadowManager()->GetFlags());
        EXPECT_EQ(L"Segoe UI", pTheme->m_strOfficeFont);
    }
}

// Without a style INI every colour is its built-in default, and the table
// entries the inherited drawing reads follow the sets.
TEST_F(Office2013ThemeTest, BuiltInColoursReachTheColourTable)
{
    const struct
    {
        int nIndex;
        COLORREF clr;
    } cases[] = {
        {5, kWhite},           {12, RGB(240, 240, 240)}, {15, kWhite},      {30, kWhite},
        {31, kHot},            {32, kPushed},            {33, kPushed},     {35, RGB(177, 177, 177)},
        {36, kChecked},        {37, kChecked},           {38, kToolbarEdge}, {39, RGB(225, 225, 225)},
        {40, RGB(212, 212, 212)}, {41, kWhite},          {43, RGB(212, 212, 212)}, {44, RGB(68, 68, 68)},
        {48, kWhite},          {49, RGB(68, 68, 68)},    {50, kPushed},     {53, RGB(171, 171, 171)},
        {54, kToolbarEdge},    {60, RGB(177, 177, 177)}, {61, kToolbarEdge},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.clr, m_pTheme->GetColor(c.nIndex)) << c.nIndex;
    // These members are colour objects, not plain numbers; the cast makes them yield the colour in
    // force before the comparison.
    EXPECT_EQ(RGB(152, 152, 152), static_cast<COLORREF>(m_pTheme->m_clrEditTextDisabled));
    EXPECT_EQ(RGB(0, 0, 0), static_cast<COLORREF>(m_pTheme->m_clrEditTextNormal));
    EXPECT_EQ(kWhite, static_cast<COLORREF>(m_pTheme->m_clrFloatingCaption));
    EXPECT_EQ(RGB(68, 68, 68), static_cast<COLORREF>(m_pTheme->m_clrFloatingCaptionText));

    // A custom colour of a set survives a refresh and reaches the table.
    m_pTheme->m_csToolbar.m_clrButtonBackHighlight.SetCustomValue(RGB(1, 2, 3));
    m_pTheme->RefreshMetrics();
    // The custom colour reaches the table entry as a custom value over the standard one: GetColor
    // returns (1, 2, 3), while the entry's standard colour is still kHot.
    EXPECT_EQ(RGB(1, 2, 3), m_pTheme->GetColor(31));
    EXPECT_EQ(kHot, m_pTheme->GetColorEntry(31).GetStandardColor());
}

// A style's "-1" skips a frame; a value that is not three numbers is black.
TEST_F(Office2013ThemeTest, StyleValuesNoneAndMalformed)
{
    TestStyleModule style;
    ASSERT_TRUE(style.Load(L"TESTSTYLE_INI"));
    // The theme picks up the style's colours on a refresh, so loading the style has to come first.
    m_pTheme->RefreshMetrics();
    BarHost host;
    WindowedBar popup(host, CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup, CRect(0, 0, 40, 30));
    ThemePicture picture(40, 30);
    m_pTheme->FillBarBackground(&picture.m_dc, &popup.m_bar);
    // Corner and middle have the same colour, so no frame was drawn. Without the style the corner
    // would be the grey (212, 212, 212).
    EXPECT_EQ(RGB(1, 2, 3), picture.At(0, 0));
    EXPECT_EQ(RGB(1, 2, 3), picture.At(20, 15));
    // The menu text colour is the malformed value, which comes out as black.
    EXPECT_EQ(RGB(0, 0, 0), m_pTheme->GetRectangleTextColor(FALSE, FALSE, TRUE, FALSE, FALSE,
                                                            CXTPCommandBar::xtpBarTypePopup,
                                                            CXTPCommandBar::xtpBarPopup));
    // The "-1" stays in the table as the COLORREF with all bits set, which no RGB value can equal.
    EXPECT_EQ(static_cast<COLORREF>(-1), m_pTheme->GetColor(43));
    style.Unload();
    // The second refresh is what brings the built-in colour back once the style is gone; without
    // it later reads could still see the style's values.
    m_pTheme->RefreshMetrics();
    EXPECT_EQ(RGB(212, 212, 212), m_pTheme->GetColor(43));
}

TEST_F(Office2013ThemeTest, ControlBackgroundByState)
{
    // Short names for the bar type numbers, to keep the rows of the table on one line.
    enum { kMenuBar = 0, kToolBar = 1, kPopupBar = 2 };
    constexpr COLORREF kNone = kSentinel;
    struct Case
    {
        const char* pszName;
        int nSelected, nPressed;
        BOOL bEnabled;
        int nChecked;
        BOOL bPopuped;
        int nBarType;
        // The ring is the column just inside the border. It tells a fill that reaches the border
        // from one that leaves a gap.
        COLORREF clrBorder, clrInside, clrRing;
    };
    // Checked and hot together give the hot look on a toolbar but stay plainly checked in a menu.
    // An open control looks checked on a toolbar, while on a menu bar it is white with a grey
    // border. Disabled, checked and keyboard together draw nothing, though either of the last two
    // alone does. The final row is the one where ring and inside differ: its fill leaves a one
    // pixel gap within the border.
    const Case cases[] = {
        {"idle", 0, 0, TRUE, 0, FALSE, kToolBar, kNone, kNone, kNone},
        {"hot", 1, 0, TRUE, 0, FALSE, kToolBar, kHot, kHot, kHot},
        {"pressed", 1, 1, TRUE, 0, FALSE, kToolBar, kPushed, kPushed, kPushed},
        {"split part pressed", 0, 2, TRUE, 0, FALSE, kToolBar, kPushed, kPushed, kPushed},
        {"checked", 0, 0, TRUE, 1, FALSE, kToolBar, kChecked, kChecked, kChecked},
        {"indeterminate", 0, 0, TRUE, 2, FALSE, kToolBar, kChecked, kWhite, kWhite},
        {"checked and hot", 1, 0, TRUE, 1, FALSE, kToolBar, kPushed, kHot, kHot},
        {"checked and hot in a menu", 1, 0, TRUE, 1, FALSE, kPopupBar, kChecked, kChecked, kChecked},
        {"open on a menu bar", 1, 0, TRUE, 0, TRUE, kMenuBar, RGB(212, 212, 212), kWhite, kWhite},
        {"open on a toolbar", 1, 0, TRUE, 0, TRUE, kToolBar, kChecked, kChecked, kChecked},
        {"disabled", 1, 0, FALSE, 0, FALSE, kToolBar, kNone, kNone, kNone},
        {"disabled and checked", 0, 0, FALSE, 1, FALSE, kToolBar, kDisabledBack, kDisabledBack, kDisabledBack},
        {"disabled, checked, keyboard", 2, 0, FALSE, 1, FALSE, kToolBar, kNone, kNone, kNone},
        {"disabled, keyboard", 2, 0, FALSE, 0, FALSE, kToolBar, kDisabledBorder, kDisabledBack, kNone},
    };
    const CRect rc(4, 4, 44, 26);
    for (const Case& c : cases) {
        ThemePicture picture(48, 30);
        m_pTheme->DrawRectangle(&picture.m_dc, rc, c.nSelected, c.nPressed, c.bEnabled, c.nChecked, c.bPopuped,
                                c.nBarType, CXTPCommandBar::xtpBarTop);
        // Samples on row 15: the border at x = 4, the ring at x = 5 and the middle at x = 24.
        EXPECT_EQ(c.clrBorder, picture.At(rc.left, 15)) << c.pszName;
        EXPECT_EQ(c.clrRing, picture.At(rc.left + 1, 15)) << c.pszName;
        EXPECT_EQ(c.clrInside, picture.At(24, 15)) << c.pszName;
    }
    // Popup items and gallery entries: the fill is a ring 4 pixels wide.
    ThemePicture item(48, 30);
    // This is the shorter overload, without the position. Border at x = 4, fill from 5 to 8,
    // nothing from 9 on, so whatever was drawn before in the middle stays visible.
    m_pTheme->DrawRectangle(&item.m_dc, rc, TRUE, TRUE, FALSE, TRUE, kToolBar);
    EXPECT_EQ(kPushed, item.At(rc.left, 15));
    EXPECT_EQ(kHot, item.At(rc.left + 1, 15));
    EXPECT_EQ(kHot, item.At(rc.left + 4, 15));
    EXPECT_EQ(kSentinel, item.At(rc.left + 5, 15));
    EXPECT_EQ(kSentinel, item.At(24, 15));
}

TEST_F(Office2013ThemeTest, BarBackgroundsAndGripperDots)
{
    BarHost host;
    struct Case
    {
        const char* pszName;
        int nType, nPosition;
        COLORREF clrCorner, clrInside;
    };
    // The corner pixel shows the frame. A docked toolbar, a floating one and a popup each have a
    // different frame colour, while the menu bar's corner is as white as its inside.
    const Case cases[] = {
        {"toolbar", CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop, RGB(225, 225, 225), kWhite},
        {"menu bar", CXTPCommandBar::xtpBarTypeMenuBar, CXTPCommandBar::xtpBarTop, kWhite, kWhite},
        {"floating", CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarFloating, kToolbarEdge, kWhite},
        {"popup", CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup, RGB(212, 212, 212), kWhite},
    };
    for (const Case& c : cases) {
        WindowedBar bar(host, c.nType, c.nPosition, CRect(0, 0, 60, 26));
        ThemePicture picture(60, 26);
        m_pTheme->FillBarBackground(&picture.m_dc, &bar.m_bar);
        EXPECT_EQ(c.clrCorner, picture.At(0, 0)) << c.pszName;
        EXPECT_EQ(c.clrInside, picture.At(30, 13)) << c.pszName;
    }

    // Three columns of dots, 4 pixels apart, on a toolbar docked at the top.
    WindowedBar toolbar(host, CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop, CRect(0, 0, 60, 26));
    toolbar.m_bar.ShowGripper(TRUE);
    ThemePicture picture(60, 26);
    // The result is the room the gripper takes: 8 pixels of width on a horizontal bar and nothing
    // in height.
    EXPECT_EQ(CSize(8, 0), m_pTheme->DrawBarGripper(&picture.m_dc, &toolbar.m_bar, TRUE));
    // The outer columns at x = 3 and 7 start at y = 5, the middle one at x = 5 starts two pixels
    // lower, so the dots are staggered. In the first column they run 5, 9 and so on to 21.
    for (const CPoint& pt : {CPoint(3, 5), CPoint(3, 9), CPoint(5, 7), CPoint(5, 11), CPoint(7, 5), CPoint(3, 21)})
        EXPECT_EQ(kToolbarEdge, picture.At(pt.x, pt.y)) << pt.x << "," << pt.y;
    // The pixels between the dots stay untouched, and so does (3, 25): the next dot in step would
    // fall on the last row of the bar and is left out.
    for (const CPoint& pt : {CPoint(3, 6), CPoint(4, 5), CPoint(5, 5), CPoint(3, 25)})
        EXPECT_EQ(kSentinel, picture.At(pt.x, pt.y)) << pt.x << "," << pt.y;
    toolbar.m_bar.ShowGripper(FALSE);
    // A hidden gripper takes no room, even when drawing is asked for.
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawBarGripper(&picture.m_dc, &toolbar.m_bar, TRUE));
}

TEST_F(Office2013ThemeTest, SeparatorsAndTheRedOneOfAnUnknownBar)
{
    struct Case
    {
        int nBarType;
        COLORREF clrDark, clrLight;
    };
    // Types 0 to 3 share the same two colours. Type 7 is unknown to the theme and gets pure red
    // for both, which makes the mistake visible on screen.
    const Case cases[] = {
        {0, RGB(225, 225, 225), kWhite}, {1, RGB(225, 225, 225), kWhite}, {2, RGB(225, 225, 225), kWhite},
        {3, RGB(225, 225, 225), kWhite}, {7, RGB(255, 0, 0), RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        CXTPCommandBar bar;
        bar.SetType(c.nBarType);
        bar.SetPosition(CXTPCommandBar::xtpBarTop);
        // The flag picks the line: TRUE asks for the dark one, FALSE for the light one.
        EXPECT_EQ(c.clrDark, m_pTheme->GetSeparatorColor(&bar, TRUE)) << c.nBarType;
        EXPECT_EQ(c.clrLight, m_pTheme->GetSeparatorColor(&bar, FALSE)) << c.nBarType;
    }
    // A popup takes its dark line from the second colour of the menu's separator gradient, and the
    // new value counts without a refresh.
    m_pTheme->m_csMenu.m_grcSeparator.clrSecond.SetCustomValue(RGB(9, 9, 9));
    CXTPCommandBar popup;
    popup.SetType(CXTPCommandBar::xtpBarTypePopup);
    EXPECT_EQ(RGB(9, 9, 9), m_pTheme->GetSeparatorColor(&popup, TRUE));

    // Drawn on a horizontal bar of an unknown type: two red lines left of the control.
    CXTPCommandBar bar;
    bar.SetType(7);
    bar.SetPosition(CXTPCommandBar::xtpBarTop);
    CXTPControl* pControl = bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
    // The control's left edge at 20 places the two lines at 16 and 17, that is 4 and 3 pixels
    // before it.
    pControl->SetRect(CRect(20, 2, 40, 24));
    ThemePicture picture(50, 30);
    // Measuring needs no device context, so null is passed; the result is 6 by 6. The drawing call
    // below returns an empty size instead.
    EXPECT_EQ(CSize(6, 6), m_pTheme->DrawCommandBarSeparator(nullptr, &bar, pControl, FALSE));
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawCommandBarSeparator(&picture.m_dc, &bar, pControl, TRUE));
    EXPECT_EQ(RGB(255, 0, 0), picture.At(16, 10));
    EXPECT_EQ(RGB(255, 0, 0), picture.At(17, 10));
    EXPECT_EQ(kSentinel, picture.At(18, 10));
    // The control begins at y = 2, but the line is inset from its top, so row 3 is still
    // untouched.
    EXPECT_EQ(kSentinel, picture.At(16, 3));
}

TEST_F(Office2013ThemeTest, WorkspaceGradientAndDockBar)
{
    ThemePicture picture(20, 100);
    m_pTheme->FillWorkspace(&picture.m_dc, CRect(0, 0, 20, 100));
    EXPECT_EQ(kWhite, picture.At(10, 0));
    const COLORREF clrBottom = picture.At(10, 99);
    // A gradient need not land exactly on its end colour in the last row, so 240 is met within 2.
    EXPECT_LE(std::abs(GetRValue(clrBottom) - 240), 2);
    // Row 60 must already be darker than row 0, so the colour falls along the way and not just at
    // the bottom edge.
    EXPECT_GT(GetRValue(picture.At(10, 0)), GetRValue(picture.At(10, 60)));

    BarHost host;
    ThemePicture dock(20, 20);
    CWnd wnd;
    // FillDockBar takes its area from a window, so a real child window of the picture's size is
    // made under the host.
    wnd.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 20, 20), &host.m_wnd, 0);
    m_pTheme->m_clrBack.SetCustomValue(RGB(7, 8, 9));
    m_pTheme->FillDockBar(&dock.m_dc, &wnd);
    // The last pixel of the 20 by 20 area, which shows that the fill reaches the far corner.
    EXPECT_EQ(RGB(7, 8, 9), dock.At(19, 19));
    // Destroyed by hand while its parent in the host still exists.
    wnd.DestroyWindow();
}

// Without an Office 2013 ribbon painter there is no picture to show.
TEST_F(Office2013ThemeTest, RibbonPictureNeedsAnOffice2013Ribbon)
{
    CXTPCommandBars commandBars;
    // This theme has no ribbon painter here, so the call must answer FALSE without touching the
    // command bars' picture.
    EXPECT_FALSE(m_pTheme->SetRibbonBackgroundImage(&commandBars, 2));
    // Null command bars must be answered with FALSE as well.
    EXPECT_FALSE(m_pTheme->SetRibbonBackgroundImage(nullptr, 2));
}
