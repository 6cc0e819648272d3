/*
 * Checks the theme with id 9 by its settings and by single pixels of what it draws. The fixture
 * installs one by id for the constructor test; the drawing tests build a VersionedTheme on the
 * stack instead, so both branches of the Vista check can run on one system. A drawing test sets up
 * a bar or item, lets the theme draw it into a ThemePicture and reads pixels back. A pixel that
 * still holds kSentinel was not touched by the drawing, which is how the edges of frames and lines
 * are pinned down.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/VisualStudioThemeTestSupport.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2010.h"
#include "toolkit/themes/CXTPVisualStudio2010Theme.h"

namespace {

// The theme on a system of a chosen age.
class VersionedTheme : public CXTPVisualStudio2010Theme
{
public:
    // The metrics are refreshed in the body, once m_bVista is set and the override below is in
    // force. A virtual call made while the base constructor runs would still get the base's answer
    // about the system.
    explicit VersionedTheme(BOOL bVista) : m_bVista(bVista) { RefreshMetrics(); }

protected:
    BOOL IsVistaOrGreater() const override { return m_bVista; }

private:
    BOOL m_bVista;
};

} // namespace

class VisualStudio2010ThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use m_pTheme
        // without checking it.
        m_pTheme = InstallTheme<CXTPVisualStudio2010Theme>(9);
        ASSERT_NE(nullptr, m_pTheme);
    }

    // The fixture holds a plain pointer and does not release the theme.
    CXTPVisualStudio2010Theme* m_pTheme = nullptr;
};

TEST_F(VisualStudio2010ThemeTest, SettingsOfTheConstructor)
{
    EXPECT_EQ(9, m_pTheme->GetThemeFamily());
    EXPECT_EQ(9, m_pTheme->m_nThemeId);
    // The cast gives null for a painter of another class, and the ASSERT stops the test before the
    // pointer is used.
    auto* pStatusBar = dynamic_cast<CXTPStatusBarThemeVisualStudio2010*>(m_pTheme->GetStatusBarPainter());
    ASSERT_NE(nullptr, pStatusBar);
    EXPECT_EQ(m_pTheme, pStatusBar->GetPaintManager());
    EXPECT_EQ(10, m_pTheme->m_nPopupBarTextPadding);
    EXPECT_TRUE(m_pTheme->m_bFlatGripper);
    EXPECT_TRUE(m_pTheme->m_bPlainSeparators);
    EXPECT_TRUE(m_pTheme->m_bThemedStatusBar);
    EXPECT_EQ(2, m_pTheme->m_nSeparatorMargin);
    EXPECT_EQ(DWORD(CXTPShadowManager::xtpShadowAlwaysShow), m_pTheme->GetShadowManager()->GetFlags());
    EXPECT_EQ(RGB(0, 0, 0), m_pTheme->GetShadowManager()->GetShadowColor());
    // Wine reports Windows 7.
    EXPECT_EQ(DAVGetSystemVersion()->IsWinVistaOrGreater(), m_pTheme->m_bLunaTheme);

    CXTPCommandBar popup;
    popup.SetType(kPopupBar);
    popup.SetPosition(kPopup);
    EXPECT_EQ(CRect(3, 3, 3, 3), m_pTheme->GetScaledDefaultMargins(&popup));
    BarHost host;
    WindowedBar top(host, kToolBar, kTop, CRect(0, 0, 60, 30));
    // The CRect holds four margins here, not a rectangle: 4 on the left and 2 on each other side,
    // against 3 all round for the popup.
    EXPECT_EQ(CRect(4, 2, 2, 2), m_pTheme->GetScaledDefaultMargins(&top.m_bar));
}

// The fixed colours, the same under every Windows XP scheme.
TEST_F(VisualStudio2010ThemeTest, FixedColoursUnderEveryScheme)
{
    for (int nScheme : {0, 1, 2, 3, 5}) {
        // The scheme must be forced before the theme is built, because the theme takes its colours
        // when its metrics are refreshed. At the end of a pass the theme goes first, then the old
        // scheme comes back.
        ForcedColorScheme scheme(nScheme);
        VersionedTheme theme(TRUE);
        const struct
        {
            int n;
            COLORREF clr;
        } entries[] = {{12, RGB(47, 65, 95)},    {30, RGB(188, 199, 216)}, {31, RGB(255, 243, 206)},
                       {32, RGB(231, 195, 99)},  {33, RGB(255, 235, 165)}, {35, RGB(128, 128, 128)},
                       {36, RGB(255, 239, 189)}, {37, RGB(229, 195, 101)}, {38, RGB(97, 115, 140)},
                       {39, RGB(133, 145, 162)}, {41, RGB(221, 226, 232)}, {43, RGB(155, 167, 183)},
                       {46, RGB(28, 42, 63)},    {47, RGB(0, 0, 0)},       {50, RGB(229, 195, 101)},
                       {51, RGB(156, 170, 193)}, {52, RGB(96, 114, 140)},  {53, RGB(133, 145, 162)},
                       {56, RGB(233, 236, 238)}, {58, RGB(128, 128, 128)}, {61, RGB(72, 92, 127)}};
        // The scheme and the colour number go into the message, since one failing line stands for
        // many combinations.
        for (const auto& e : entries)
            EXPECT_EQ(e.clr, theme.GetColor(e.n)) << nScheme << " colour " << e.n;
        EXPECT_EQ(RGB(169, 199, 240), COLORREF(theme.m_clrTearOffGripper));
        EXPECT_EQ(RGB(221, 227, 235), COLORREF(theme.m_grcDisabledIcon.clrFirst));

        // The icon column and a popuped toolbar button.
        ThemePicture column(24, 20);
        theme.FillPopupJoint(&column.m_dc, 0, 0, 24, 20, FALSE);
        EXPECT_EQ(RGB(233, 236, 238), column.At(12, 10)) << nScheme;
        ThemePicture popuped(40, 20);
        // Of the five flags after the rectangle the third means enabled and the last popuped. The
        // corner must show colour 43 of the table above and the middle colour 56, the same fill as
        // the icon column, so button and popup join without a visible seam.
        theme.DrawRectangle(&popuped.m_dc, CRect(0, 0, 40, 20), FALSE, FALSE, TRUE, FALSE, TRUE, kToolBar, kTop);
        EXPECT_EQ(RGB(155, 167, 183), popuped.At(0, 0)) << nScheme;
        EXPECT_EQ(RGB(233, 236, 238), popuped.At(20, 10)) << nScheme;
    }
}

// Menu bar, docked toolbars and the dock by the age of the system: from
// Vista on a gradient menu bar, before it plain colours.
TEST_F(VisualStudio2010ThemeTest, BarsBeforeAndFromVista)
{
    struct Case
    {
        BOOL bVista;
        COLORREF clrMenuTop, clrMenuBottom, clrToolBar, clrShadow, clrDock;
    };
    // In the second row the menu's top and bottom colours are equal, so the same two checks prove
    // a gradient in the first case and a plain fill in the second.
    const Case cases[] = {
        {TRUE, RGB(200, 209, 224), RGB(174, 185, 205), RGB(188, 199, 216), RGB(201, 210, 225), RGB(156, 170, 193)},
        {FALSE, RGB(156, 170, 193), RGB(156, 170, 193), RGB(189, 199, 222), RGB(206, 211, 231), RGB(173, 186, 206)},
    };
    for (const Case& c : cases) {
        VersionedTheme theme(c.bVista);
        EXPECT_EQ(c.bVista, theme.m_bLunaTheme);
        // Declared before the bars that use it, so that it is destroyed after them.
        BarHost host;
        WindowedBar menu(host, kMenuBar, kTop, CRect(0, 0, 80, 20));
        ThemePicture menuPicture(80, 20);
        theme.FillBarBackground(&menuPicture.m_dc, &menu.m_bar);
        EXPECT_EQ(c.clrMenuTop, menuPicture.At(40, 0)) << c.bVista;
        // Row 19 is the last of the 20 rows. It may miss the gradient's end colour slightly, hence
        // the tolerance of 2.
        EXPECT_TRUE(Near(c.clrMenuBottom, menuPicture.At(40, 19), 2)) << c.bVista;
        // Both ends of one row match because the colour changes from top to bottom only.
        EXPECT_EQ(menuPicture.At(0, 10), menuPicture.At(79, 10)) << c.bVista;

        // A top toolbar: the body from (2, 1) in a rounded frame on the dock.
        DockedToolBar toolbar(host);
        ThemePicture bar(80, 40);
        theme.FillBarBackground(&bar.m_dc, &toolbar.Bar());
        EXPECT_EQ(c.clrToolBar, bar.At(40, 20)) << c.bVista;
        // The frame's four sides in the 80 x 40 picture: top at y = 1, left at x = 2, bottom at y
        // = 39 and right at x = 79. Column 0 and row 0 lie outside it and show the dock.
        EXPECT_EQ(c.clrShadow, bar.At(5, 1)) << c.bVista;
        EXPECT_EQ(c.clrShadow, bar.At(2, 20)) << c.bVista;
        EXPECT_EQ(c.clrShadow, bar.At(40, 39)) << c.bVista;
        EXPECT_EQ(c.clrShadow, bar.At(79, 20)) << c.bVista;
        // The rounded corner: (2, 1), where the left and top sides would meet, keeps the dock
        // colour, and the frame steps inwards to (3, 2).
        EXPECT_EQ(c.clrShadow, bar.At(3, 2)) << c.bVista;
        EXPECT_EQ(c.clrDock, bar.At(0, 20)) << c.bVista;
        EXPECT_EQ(c.clrDock, bar.At(40, 0)) << c.bVista;
        EXPECT_EQ(c.clrDock, bar.At(2, 1)) << c.bVista;

        // A left toolbar: the body from (1, 2).
        WindowedBar left(host, kToolBar, kLeft, CRect(0, 0, 40, 80));
        ThemePicture side(40, 80);
        theme.FillBarBackground(&side.m_dc, &left.m_bar);
        // The offsets swap with the orientation: the frame is now at x = 1 on the left and y = 2
        // at the top, so (20, 1) still shows the dock.
        EXPECT_EQ(c.clrShadow, side.At(1, 20)) << c.bVista;
        EXPECT_EQ(c.clrShadow, side.At(20, 2)) << c.bVista;
        EXPECT_EQ(c.clrDock, side.At(20, 1)) << c.bVista;
        EXPECT_EQ(c.clrToolBar, side.At(20, 40)) << c.bVista;
    }

    // In the right-hand dock bar the background is the dock's end colour.
    VersionedTheme theme(TRUE);
    BarHost host;
    CXTPDockBar dockRight;
    // A real dock bar is made here because the toolbar must be its child for this case; the bars
    // above stand in the host's own setup.
    ASSERT_TRUE(dockRight.Create(&host.m_wnd, WS_CHILD | 0x4100, 101));
    dockRight.MoveWindow(CRect(0, 0, 40, 300), FALSE);
    CXTPToolBar toolbar;
    toolbar.CreateToolBar(WS_CHILD, &dockRight, 0);
    toolbar.SetType(kToolBar);
    // The qualified name calls CXTPCommandBar's own SetPosition, whatever override the toolbar
    // class may have.
    toolbar.CXTPCommandBar::SetPosition(CXTPCommandBar::xtpBarRight);
    toolbar.MoveWindow(CRect(0, 0, 30, 80), FALSE);
    ThemePicture side(30, 80);
    theme.FillBarBackground(&side.m_dc, &toolbar);
    // Both points are on the bar's outer edge, and the expected value is the dock colour of the
    // Vista row above.
    EXPECT_EQ(RGB(156, 170, 193), side.At(15, 0));
    EXPECT_EQ(RGB(156, 170, 193), side.At(0, 40));
    // The child goes before its parent: destroying the dock bar first would destroy the toolbar's
    // window along with it.
    toolbar.DestroyWindow();
    dockRight.DestroyWindow();
}

// Hot popup and menu-bar items in rounded frames; a checked popup item
// falls back to the Office 2003 rule even when hot.
TEST_F(VisualStudio2010ThemeTest, HotItems)
{
    struct Case
    {
        BOOL bVista;
        COLORREF clrFill;
    };
    for (const Case& c : {Case{TRUE, RGB(255, 252, 242)}, Case{FALSE, RGB(255, 243, 206)}}) {
        VersionedTheme theme(c.bVista);
        // Leaves a border of 2 px inside the 64 x 26 picture, so drawing outside the item could be
        // seen. Right and bottom are exclusive: the last column is 61, the last row 23.
        const CRect rc(2, 2, 62, 24);
        const COLORREF clrFrame = RGB(231, 195, 99);
        // A disabled item must get the same hot frame and fill as an enabled one.
        for (BOOL bEnabled : {TRUE, FALSE}) {
            ThemePicture item(64, 26);
            theme.DrawRectangle(&item.m_dc, rc, TRUE, FALSE, bEnabled, FALSE, FALSE, kPopupBar, kPopup);
            EXPECT_EQ(clrFrame, item.At(5, 2)) << c.bVista;
            // The corner is cut as on the toolbars: (2, 2) stays undrawn while (3, 3) carries the
            // frame. Row 3 is also the first row of the fill, read further right at x = 30.
            EXPECT_EQ(clrFrame, item.At(3, 3)) << c.bVista;
            EXPECT_EQ(kSentinel, item.At(2, 2)) << c.bVista;
            EXPECT_TRUE(Near(c.clrFill, item.At(30, 3), 1)) << c.bVista;
        }

        ThemePicture checked(64, 26), office(64, 26);
        theme.DrawRectangle(&checked.m_dc, rc, TRUE, FALSE, TRUE, TRUE, FALSE, kPopupBar, kPopup);
        // The qualified call runs the base class's drawing on the same theme object. The colours
        // are therefore the same, and a difference could only come from the override.
        theme.CXTPCommandBarsOffice2003Theme::DrawRectangle(&office.m_dc, rc, TRUE, FALSE, TRUE, TRUE, FALSE, kPopupBar,
                                                            kPopup);
        EXPECT_TRUE(SamePixels(checked, office, CSize(64, 26))) << c.bVista;
        // Two blank pictures would match as well, so this shows that something was drawn. It also
        // shows the square corner of the Office 2003 look, which the rounded hot frame leaves out.
        EXPECT_NE(kSentinel, checked.At(2, 2)) << c.bVista;

        // The menu-bar item: the frame's corners stay; the clip comes back.
        ThemePicture menu(64, 26);
        theme.DrawRectangle(&menu.m_dc, rc, TRUE, FALSE, TRUE, FALSE, FALSE, kMenuBar, kTop);
        EXPECT_EQ(clrFrame, menu.At(3, 3)) << c.bVista;
        EXPECT_EQ(clrFrame, menu.At(5, 2)) << c.bVista;
        EXPECT_EQ(kSentinel, menu.At(2, 2)) << c.bVista;
        EXPECT_TRUE(Near(c.clrFill, menu.At(30, 3), 1)) << c.bVista;
        // Painting the whole picture tests the clip: (3, 3) held the frame colour, and a clip
        // still in force there would keep it from turning black.
        menu.m_dc.FillSolidRect(0, 0, 64, 26, RGB(0, 0, 0));
        EXPECT_EQ(RGB(0, 0, 0), menu.At(3, 3)) << c.bVista;

        // Popuped menu-bar items take the Office 2003 popuped look.
        ThemePicture open(64, 26);
        theme.DrawRectangle(&open.m_dc, rc, TRUE, FALSE, TRUE, FALSE, TRUE, kMenuBar, kTop);
        EXPECT_EQ(theme.GetColor(43), open.At(2, 2)) << c.bVista;
    }
}

// Popup separators are one line in their own colour; toolbar separators
// have no light line and a margin of 2.
TEST_F(VisualStudio2010ThemeTest, Separators)
{
    for (BOOL bVista : {TRUE, FALSE}) {
        VersionedTheme theme(bVista);
        const COLORREF clr = bVista ? RGB(190, 195, 203) : RGB(189, 195, 206);
        CXTPCommandBar popup;
        popup.SetType(kPopupBar);
        popup.SetPosition(kPopup);
        CXTPControl* pItem = popup.GetControls()->Add(CXTPControl::xtpControlButton, 1);
        pItem->SetRect(CRect(2, 20, 95, 40));
        ThemePicture line(100, 50);
        EXPECT_EQ(CSize(0, 0), theme.DrawCommandBarSeparator(&line.m_dc, &popup, pItem, TRUE));
        // The line starts beyond the icon column, not at the item's left edge, so x - 1 must stay
        // undrawn. It runs up to and including x = 95, the item's right edge.
        const int x = 2 + theme.GetIconColumnWidth(&popup) + 10 - 1;
        // The item's top is 20 and the line lies 2 px above it. Row 19 stays undrawn, so there is
        // no light second line.
        EXPECT_EQ(clr, line.At(x, 18)) << bVista;
        EXPECT_EQ(clr, line.At(95, 18)) << bVista;
        EXPECT_EQ(kSentinel, line.At(x - 1, 18)) << bVista;
        EXPECT_EQ(kSentinel, line.At(96, 18)) << bVista;
        EXPECT_EQ(kSentinel, line.At(x, 19)) << bVista;

        pItem->SetRect(CRect(40, 20, 70, 40));
        // A wrapped item starts a new column, so its separator is upright: 2 px left of the item
        // at x = 38, from y = 19, one above its top, to y = 40.
        pItem->SetWrap(TRUE);
        ThemePicture column(100, 50);
        theme.DrawCommandBarSeparator(&column.m_dc, &popup, pItem, TRUE);
        EXPECT_EQ(clr, column.At(38, 19)) << bVista;
        EXPECT_EQ(clr, column.At(38, 40)) << bVista;
        EXPECT_EQ(kSentinel, column.At(38, 41)) << bVista;
        EXPECT_EQ(kSentinel, column.At(39, 30)) << bVista;
        // With the last argument FALSE the call only measures, so it needs no device context.
        EXPECT_EQ(CSize(3, 3), theme.DrawCommandBarSeparator(nullptr, &popup, pItem, FALSE));

        BarHost host;
        DockedToolBar toolbar(host);
        CXTPControl* pSecond = toolbar.Bar().GetControls()->Add(CXTPControl::xtpControlButton, 2);
        pSecond->SetRect(CRect(40, 2, 62, 24));
        pSecond->SetRowRect(CRect(10, 2, 78, 24));
        ThemePicture bar(80, 40);
        theme.DrawCommandBarSeparator(&bar.m_dc, &toolbar.Bar(), pSecond, TRUE);
        // The line is 4 px left of the control at x = 40 and starts at y = 4, the top edge 2 plus
        // the margin of 2. Column 37, where a light line would be, stays undrawn.
        EXPECT_EQ(theme.GetColor(39), bar.At(36, 4)) << bVista;
        EXPECT_EQ(kSentinel, bar.At(36, 3)) << bVista;
        EXPECT_EQ(kSentinel, bar.At(37, 12)) << bVista;
    }
}
