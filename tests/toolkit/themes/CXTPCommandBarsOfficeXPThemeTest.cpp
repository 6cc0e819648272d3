/*
 * Checks the basic drawing and measuring of the Office XP theme: state rectangles and text
 * colours, bar backgrounds, popup frames, grippers, separators, icons, and check and radio marks.
 * The tests draw into a small picture and compare probed pixels with numbered theme colours, where
 * -1 marks a place the drawing must leave alone. Exclude rectangles and returned sizes are
 * compared as plain geometry. Bars that need a window get one through a host, and the popups one
 * test creates by hand have to be released at its end. The last test repeats some of the measuring
 * at 144 DPI.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "tests/toolkit/themes/OfficeXPThemeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"
#include "toolkit/themes/CXTPStatusBarThemeOfficeXP.h"

// Pins the settings the theme starts with, which the drawing tests build on; the popup text
// padding of 8, for instance, returns in the separator test.
TEST_F(OfficeXPThemeTest, TheFactoryMakesItWithItsSettings)
{
    EXPECT_EQ(1, m_pTheme->GetThemeFamily());
    EXPECT_EQ(1, m_pTheme->m_nThemeId);
    EXPECT_TRUE(m_pTheme->m_bFlatMenuBar);
    EXPECT_FALSE(m_pTheme->m_bEmbossedDisabledText);
    EXPECT_EQ(8, m_pTheme->m_nPopupBarTextPadding);
    // Each icon option has to be switched on.
    for (int n : m_pTheme->m_arrIconOptions)
        EXPECT_TRUE(n);
    EXPECT_EQ(3u, m_pTheme->GetShadowManager()->GetFlags());
    // The cast yields null for a missing painter as well as for one of another class, so both make
    // the check fail.
    EXPECT_NE(nullptr, dynamic_cast<CXTPStatusBarThemeOfficeXP*>(m_pTheme->GetStatusBarPainter()));
}

// Border and fill of each state (first match wins), and its text colour.
TEST_F(OfficeXPThemeTest, RectangleAndTextColourFollowTheState)
{
    struct Case
    {
        const char* pszName;
        // The fields stand in the order in which DrawRectangle and GetRectangleTextColor take
        // them, so a row reads like a call.
        int nSelected, nPressed, bEnabled, nChecked, bPopuped, nBarType, nPosition;
        int nBorder, nFill, nText;
    };
    // The rows show which state wins. Popuped comes before checked: selected 1, checked 1 and
    // popuped 1 still give 43 and 30. Pressed 1 without hot looks merely hot, 32 and 31, but
    // pressed 2 alone gives the full pressed look, 50 and 33. A disabled control draws nothing for
    // selected 1, yet gets a border in 32 for selected 2 or 3.
    const Case cases[] = {
        {"popuped", 0, 0, 1, 0, 1, kToolBar, kTop, 43, 30, 46},
        {"popuped before checked", 1, 0, 1, 1, 1, kToolBar, kTop, 43, 30, 46},
        {"checked 2 hot", 1, 0, 1, 2, 0, kToolBar, kTop, 50, 33, 47},
        {"checked 2 idle", 0, 0, 1, 2, 0, kToolBar, kTop, 37, 51, 45},
        {"checked idle", 0, 0, 1, 1, 0, kToolBar, kTop, 37, 36, 45},
        {"checked hot", 1, 0, 1, 1, 0, kToolBar, kTop, 50, 33, 47},
        {"checked hot pressed", 1, 1, 1, 1, 0, kToolBar, kTop, 50, 33, 47},
        {"checked pressed only", 0, 1, 1, 1, 0, kToolBar, kTop, 32, 31, 45},
        {"split part pressed", 0, 2, 1, 0, 0, kToolBar, kTop, 50, 33, 47},
        {"hot pressed", 1, 1, 1, 0, 0, kToolBar, kTop, 50, 33, 47},
        {"idle", 0, 0, 1, 0, 0, kToolBar, kTop, -1, -1, 46},
        {"idle in a popup toolbar", 0, 0, 1, 0, 0, kToolBar, kPopup, -1, -1, 44},
        {"hot", 1, 0, 1, 0, 0, kToolBar, kTop, 32, 31, 45},
        {"pressed only", 0, 1, 1, 0, 0, kToolBar, kTop, 32, 31, 45},
        {"hot popup item", 1, 0, 1, 0, 0, kPopupBar, kPopup, 32, 31, 45},
        {"idle popup item", 0, 0, 1, 0, 0, kPopupBar, kPopup, -1, -1, 44},
        {"disabled keyboard popup item", 2, 0, 0, 0, 0, kPopupBar, kPopup, 32, 41, 35},
        {"disabled keyboard checked", 3, 0, 0, 1, 0, kToolBar, kTop, 32, 33, 60},
        {"disabled keyboard", 2, 0, 0, 0, 0, kToolBar, kTop, 32, 31, 60},
        {"disabled mouse hot", 1, 0, 0, 0, 0, kToolBar, kTop, -1, -1, 60},
        {"disabled checked popup item", 0, 0, 0, 1, 0, kPopupBar, kPopup, 58, -1, 35},
        {"disabled checked", 0, 0, 0, 1, 0, kToolBar, kTop, 58, 36, 60},
        {"disabled", 0, 0, 0, 0, 0, kToolBar, kTop, -1, -1, 60},
    };
    for (const Case& c : cases) {
        ThemePicture picture(24, 24);
        m_pTheme->DrawRectangle(&picture.m_dc, CRect(2, 2, 22, 22), c.nSelected, c.nPressed, c.bEnabled, c.nChecked,
                                c.bPopuped, c.nBarType, c.nPosition);
        // The right and bottom edges of the rectangle are exclusive, so the last border pixel is
        // (21, 21). The probes take two opposite corners, the centre and one pixel outside.
        Check(picture, {{2, 2, c.nBorder}, {21, 21, c.nBorder}, {12, 12, c.nFill}, {1, 1, -1}}, c.pszName);
        // Uses the same state as the drawing, so fill and text colour are checked as a pair.
        EXPECT_EQ(Color(c.nText), m_pTheme->GetRectangleTextColor(c.nSelected, c.nPressed, c.bEnabled, c.nChecked,
                                                                  c.bPopuped, c.nBarType, c.nPosition))
            << c.pszName;
    }
    // No device context, an empty or a negative rectangle: nothing.
    ThemePicture picture(24, 24);
    m_pTheme->DrawRectangle(nullptr, CRect(2, 2, 22, 22), TRUE, TRUE, TRUE, FALSE, FALSE, kToolBar, kTop);
    m_pTheme->DrawRectangle(&picture.m_dc, CRect(20, 20, 4, 4), TRUE, TRUE, TRUE, FALSE, FALSE, kToolBar, kTop);
    m_pTheme->DrawRectangle(&picture.m_dc, CRect(5, 5, 5, 9), TRUE, TRUE, TRUE, FALSE, FALSE, kToolBar, kTop);
    // Hot and pressed would fill with 33, so the absence of that colour shows that none of the
    // three calls drew its rectangle.
    EXPECT_FALSE(picture.Has(CRect(0, 0, 24, 24), Color(33)));
}

// The frame and fill of a whole bar depend on its type and on whether it is docked or floating.
TEST_F(OfficeXPThemeTest, BarBackgroundsByPosition)
{
    struct Case
    {
        const char* pszName;
        int nType, nPosition;
        std::vector<Expect> expects;
    };
    const int w = 60;
    const int h = 30;
    // A docked toolbar has a rim of 15 one pixel wide, and its corner pixels at (1, 1) and the
    // like are left in 15 too, which rounds the fill. A floating bar has a frame of 61 two pixels
    // wide with the same rounding at (2, 2), so the fill starts at (3, 2) and (2, 3). A docked
    // menu bar has one colour throughout.
    const Case cases[] = {
        {"docked menu bar", kMenuBar, kTop, {{0, 0, 15}, {1, 1, 15}, {30, 15, 15}, {w - 1, h - 1, 15}}},
        {"docked toolbar",
         kToolBar,
         kTop,
         {{0, 0, 15},
          {w - 1, 5, 15},
          {1, 1, 15},
          {w - 2, 1, 15},
          {1, h - 2, 15},
          {w - 2, h - 2, 15},
          {2, 1, 30},
          {2, 2, 30},
          {30, 15, 30},
          {w, 5, -1}}},
        {"floating toolbar",
         kToolBar,
         kFloating,
         {{0, 0, 61},
          {1, 1, 61},
          {1, 10, 61},
          {2, 2, 61},
          {w - 3, 2, 61},
          {2, h - 3, 61},
          {w - 3, h - 3, 61},
          {3, 2, 30},
          {2, 3, 30},
          {30, 15, 30}}},
        {"floating menu bar", kMenuBar, kFloating, {{1, 10, 61}, {2, 2, 61}, {3, 2, 15}, {30, 15, 15}}},
        {"floating popup", kPopupBar, kFloating, {{1, 10, 61}, {2, 2, 61}, {30, 15, 41}}},
    };
    BarHost host;
    for (const Case& c : cases) {
        WindowedBar bar(host, c.nType, c.nPosition, CRect(0, 0, w, h));
        // The picture is 4 pixels larger than the bar each way, so a fill that runs past the right
        // edge shows up at x = w.
        ThemePicture picture(w + 4, h + 4);
        m_pTheme->FillBarBackground(&picture.m_dc, &bar.m_bar);
        Check(picture, c.expects, c.pszName);
    }
}

// A popup that drops from a toolbar button opens its frame along the edge
// it shares with the button; a submenu or a popup apart keeps it whole.
TEST_F(OfficeXPThemeTest, PopupFrameOpensTowardItsToolbarButton)
{
    BarHost host;
    WindowedBar toolbar(host, kToolBar, kTop, CRect(0, 0, 400, 30));
    // The toolbar's control list receives the raw pointer, and the test does not delete it.
    auto* pButton = new TestPopupControl;
    pButton->SetType(CXTPControl::xtpControlButtonPopup);
    toolbar.m_bar.GetControls()->Add(pButton, 1);
    pButton->SetRect(CRect(10, 4, 60, 26));

    // This menu only supplies an owner of the other kind. Its item has the same rectangle as the
    // toolbar button, so a difference in the frame comes from the owner and not from the geometry.
    CXTPPopupBar* pMenu = CXTPPopupBar::CreatePopupBar(nullptr);
    auto* pItem = new TestPopupControl;
    pItem->SetType(CXTPControl::xtpControlPopup);
    pMenu->GetControls()->Add(pItem, 2);
    pItem->SetRect(CRect(10, 4, 60, 26));

    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    // The popup needs a real window, because its place on the screen is compared with that of the
    // button.
    ASSERT_TRUE(pPopup->Create());
    struct Case
    {
        const char* pszName;
        CXTPControlPopup* pControl;
        int yScreen;
        std::vector<Expect> expects;
    };
    // The button's last row on screen is y 125, from x 110 to 159.
    const Case cases[] = {
        {"below the button",
         pButton,
         125,
         {{0, 0, 43}, {1, 0, 30}, {25, 0, 30}, {48, 0, 30}, {49, 0, 43}, {80, 0, 43}, {0, 5, 43}, {5, 5, 41}}},
        {"apart from the button", pButton, 140, {{1, 0, 43}, {25, 0, 43}, {5, 5, 41}}},
        {"submenu", pItem, 125, {{1, 0, 43}, {25, 0, 43}}},
        {"no owning control", nullptr, 125, {{25, 0, 43}}},
    };
    for (const Case& c : cases) {
        pPopup->SetControlPopup(c.pControl);
        // The popup starts at x 110 like the button, so the shared edge covers its own columns 0
        // to 49. The frame stays closed at both ends, 0 and 49, and is open in 30 from 1 to 48. At
        // y 140 the popup no longer touches row 125, and the frame stays whole.
        pPopup->SetWindowPos(nullptr, 110, c.yScreen, 120, 80, SWP_NOZORDER | SWP_NOACTIVATE);
        ThemePicture picture(120, 80);
        m_pTheme->FillBarBackground(&picture.m_dc, pPopup);
        Check(picture, c.expects, c.pszName);
    }
    // The popup lets go of its control first, then loses its window, and last the reference held
    // since its creation is released. The menu was never given a window, so releasing it is
    // enough.
    pPopup->SetControlPopup(nullptr);
    pPopup->DestroyWindow();
    pPopup->InternalRelease();
    pMenu->InternalRelease();
}

// The rectangle a popup avoids: one pixel into the control's edge it
// opens from, so that the popup overlaps it by that pixel.
TEST_F(OfficeXPThemeTest, ExcludeRectangleOfTheControlAPopupDropsFrom)
{
    CXTPCommandBar toolbar;
    toolbar.SetType(kToolBar);
    CXTPCommandBar menu;
    menu.SetType(kPopupBar);
    menu.SetPosition(kPopup);
    CXTPCommandBar popupToolBar;
    popupToolBar.SetType(kToolBar);
    popupToolBar.SetPosition(kPopup);
    // This flag belongs to the case of a popup toolbar with columns, whose button is then treated
    // as if the popup dropped below it, even when bBeside is set.
    popupToolBar.SetFlags(0x200000);
    CXTPControl* pButton = toolbar.GetControls()->Add(CXTPControl::xtpControlButtonPopup, 1);
    CXTPControl* pCombo = toolbar.GetControls()->Add(new CXTPControlComboBox, 2);
    CXTPControl* pItem = menu.GetControls()->Add(CXTPControl::xtpControlPopup, 3);
    CXTPControl* pColumn = popupToolBar.GetControls()->Add(CXTPControl::xtpControlButtonPopup, 4);
    // Belongs to no bar, so the theme has no parent to ask for a type or position.
    CXTPControl orphan;
    struct Case
    {
        const char* pszName;
        CXTPControl* pControl;
        BOOL bBeside;
        CRect rcExpected;
    };
    // All cases start from (10, 10, 50, 30). Below a toolbar button the top and bottom move in by
    // one, to 11 and 29; beside it the left and right do, to 11 and 49. A submenu item is widened
    // instead, to 9 and 51. A combo box, a control without a bar and a null control leave the
    // rectangle as it is.
    const Case cases[] = {
        {"below a toolbar button", pButton, FALSE, CRect(10, 11, 50, 29)},
        {"beside a toolbar button", pButton, TRUE, CRect(11, 10, 49, 30)},
        {"combo box", pCombo, FALSE, CRect(10, 10, 50, 30)},
        {"submenu item", pItem, TRUE, CRect(9, 10, 51, 30)},
        {"popup toolbar of columns", pColumn, TRUE, CRect(10, 11, 50, 29)},
        {"no parent bar", &orphan, FALSE, CRect(10, 10, 50, 30)},
        {"no control", nullptr, FALSE, CRect(10, 10, 50, 30)},
    };
    for (const Case& c : cases) {
        // The rectangle is changed in place, so each case needs a new one.
        CRect rc(10, 10, 50, 30);
        m_pTheme->GetPopupExcludeRect(rc, c.pControl, c.bBeside);
        EXPECT_EQ(c.rcExpected, rc) << c.pszName;
    }
}

// A gripper returns the room it takes along the bar, and draws its dashes only when there is a
// device context.
TEST_F(OfficeXPThemeTest, GrippersOfDockedAndDialogBars)
{
    BarHost host;
    {
        // Horizontal: dashes from x 4 to 6 every other row from y 5.
        WindowedBar bar(host, kToolBar, kTop, CRect(0, 0, 100, 26));
        ThemePicture picture(100, 26);
        EXPECT_EQ(CSize(8, 0), m_pTheme->DrawBarGripper(&picture.m_dc, &bar.m_bar, TRUE));
        // The dashes fill rows 5, 7 and so on up to 19, three pixels wide. The probes at x 3 and 7
        // and at y 6 and 21 lie just outside them.
        Check(picture, {{5, 5, 38}, {4, 7, 38}, {6, 19, 38}, {5, 6, -1}, {3, 5, -1}, {7, 5, -1}, {5, 21, -1}},
              "horizontal");
        // Without a device context the call still returns the size, so it can be used to measure.
        EXPECT_EQ(CSize(8, 0), m_pTheme->DrawBarGripper(nullptr, &bar.m_bar, TRUE));
    }
    {
        WindowedBar bar(host, kToolBar, kLeft, CRect(0, 0, 26, 100));
        ThemePicture picture(26, 100);
        // On a side bar the axes are exchanged: the room is taken in height, and the dashes become
        // columns at x 5, 7 and so on, from y 4 to 6.
        EXPECT_EQ(CSize(0, 8), m_pTheme->DrawBarGripper(&picture.m_dc, &bar.m_bar, TRUE));
        Check(picture, {{5, 5, 38}, {7, 4, 38}, {6, 5, -1}}, "vertical");
    }
    {
        ThemePicture picture(10, 40);
        // A null control is valid here; the size comes from the row height alone.
        const CSize sz = m_pTheme->DrawCaptionGripper(&picture.m_dc, nullptr, TRUE);
        EXPECT_EQ(6, sz.cx);
        // The row height plus 4, but at least 22: a row height of 16 gives 22, one of 20 gives 24.
        EXPECT_EQ(std::max(22, m_pTheme->GetRowHeight() + 4), sz.cy);
        EXPECT_GE(sz.cy, 22);
        Check(picture, {{3, 6, 38}, {5, 8, 38}, {6, 6, -1}, {3, 7, -1}, {3, sz.cy - 1, -1}}, "dialog bar");
        EXPECT_EQ(sz, m_pTheme->DrawCaptionGripper(nullptr, nullptr, TRUE));
    }
    // A missing bar takes no room at all.
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawBarGripper(nullptr, nullptr, TRUE));
}

// For a popup bar the gripper call paints the icon column, which lies beside the items and so
// takes no room.
TEST_F(OfficeXPThemeTest, PopupIconColumnAndItsExpandedShade)
{
    BarHost host;
    WindowedBar bar(host, kPopupBar, kPopup, CRect(0, 0, 120, 60));
    const CRect rcBorders = bar.m_bar.GetBorders();
    const int nColumn = m_pTheme->GetIconColumnWidth(&bar.m_bar);
    ThemePicture picture(120, 60);
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawBarGripper(&picture.m_dc, &bar.m_bar, TRUE));
    // The column starts one pixel inside the left border, so it covers the border's innermost
    // pixel.
    const int x0 = rcBorders.left - 1;
    // The column is exactly nColumn wide and runs between the top and bottom borders. Each edge is
    // probed on both sides to catch a shift by one pixel.
    Check(picture,
          {{x0, rcBorders.top, 30},
           {x0 + nColumn - 1, 60 - rcBorders.bottom - 1, 30},
           {x0 + nColumn, 20, -1},
           {x0 - 1, 20, -1},
           {x0, rcBorders.top - 1, -1}},
          "column");
    // With the last argument TRUE the joint is painted in the expanded shade 42. The area is 4 x 4
    // from the origin, so (3, 3) is its last pixel.
    m_pTheme->FillPopupJoint(&picture.m_dc, 0, 0, 4, 4, TRUE);
    Check(picture, {{3, 3, 42}}, "expanded");
}

// The separator's direction follows from the bar's position and from whether the control begins a
// new row or column.
TEST_F(OfficeXPThemeTest, SeparatorsByBarPositionAndNewRow)
{
    struct Case
    {
        const char* pszName;
        int nType, nPosition;
        BOOL bWrap;
        std::vector<Expect> expects;
    };
    // The control (40, 20, 70, 40) in the row (10, 18, 90, 42); popup items (2, 20, 95, 40).
    const int nTextStart = 2 + 8 - 1; // plus the icon column, below
    // On a toolbar the line lies 4 pixels before the control, x = 40 - 4 = 36, and is as long as
    // the row. With a new row it becomes horizontal, 4 above the row, y = 18 - 4 = 14. On a side
    // bar these directions change places. In a popup the distance is 2: x = 40 - 2 = 38 for a new
    // column, y = 20 - 2 = 18 between items.
    const Case cases[] = {
        {"toolbar", kToolBar, kTop, FALSE, {{36, 18, 39}, {36, 41, 39}, {36, 42, -1}, {35, 30, -1}}},
        {"toolbar new row", kToolBar, kTop, TRUE, {{10, 14, 39}, {89, 14, 39}, {90, 14, -1}, {36, 30, -1}}},
        {"floating", kToolBar, kFloating, FALSE, {{36, 30, 39}}},
        {"vertical bar", kToolBar, kLeft, FALSE, {{10, 16, 39}, {89, 16, 39}, {10, 17, -1}}},
        {"vertical bar new column", kToolBar, kLeft, TRUE, {{92, 22, 39}, {92, 41, 39}, {92, 21, -1}}},
        {"popup new column", kPopupBar, kPopup, TRUE, {{38, 17, 39}, {38, 42, 39}, {38, 43, -1}}},
        {"popup", kPopupBar, kPopup, FALSE, {{95, 18, 39}, {96, 18, -1}}},
    };
    for (const Case& c : cases) {
        CXTPCommandBar bar;
        bar.SetType(c.nType);
        bar.SetPosition(c.nPosition);
        CXTPControl* pControl = bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
        // Popup items span the bar's width.
        pControl->SetRect(c.nType == kPopupBar && !c.bWrap ? CRect(2, 20, 95, 40) : CRect(40, 20, 70, 40));
        // The row's rectangle is larger than the control's, so the probes can tell which of the
        // two sets the length of the line.
        pControl->SetRowRect(CRect(10, 18, 90, 42));
        pControl->SetWrap(c.bWrap);
        ThemePicture picture(100, 50);
        // When the separator is drawn the returned size is zero. The gap itself is returned by the
        // call without a device context at the end of the loop.
        EXPECT_EQ(CSize(0, 0), m_pTheme->DrawCommandBarSeparator(&picture.m_dc, &bar, pControl, TRUE)) << c.pszName;
        Check(picture, c.expects, c.pszName);
        if (c.nType == kPopupBar && !c.bWrap) {
            // The line starts where the item text starts.
            const int x = nTextStart + m_pTheme->GetIconColumnWidth(&bar);
            EXPECT_EQ(Color(39), picture.At(x, 18));
            EXPECT_EQ(kSentinel, picture.At(x - 1, 18));
        }
        // A popup leaves 3 pixels for a separator and the other bars 6.
        const CSize szGap = c.nType == kPopupBar ? CSize(3, 3) : CSize(6, 6);
        EXPECT_EQ(szGap, m_pTheme->DrawCommandBarSeparator(nullptr, &bar, pControl, TRUE)) << c.pszName;
    }
}

// The height of a tear-off gripper is fixed at 9, whatever its width or state.
TEST_F(OfficeXPThemeTest, TearOffAndResizeGrippers)
{
    struct Case
    {
        const char* pszName;
        int nWidth;
        BOOL bSelected;
        std::vector<Expect> expects;
    };
    // The band (2, 2, right, height) of a gripper (0, 0, width, 9).
    const Case cases[] = {
        {"idle",
         100,
         FALSE,
         {{1, 1, 41}, {2, 2, 30}, {51, 3, 38}, {35, 5, 38}, {34, 5, 30}, {66, 7, 38}, {67, 7, 30}, {50, 4, 30}}},
        {"hot", 100, TRUE, {{1, 1, 41}, {2, 2, 32}, {50, 4, 45}, {50, 6, 45}, {50, 5, 31}}},
        {"narrow", 20, FALSE, {{1, 1, 41}, {10, 3, 30}, {10, 5, 30}}},
    };
    // At a width of 100 the idle dashes run from x 35 to 66 on rows 3, 5 and 7. A hot gripper has
    // them on rows 4 and 6 in colour 45, over the fill 31. At a width of 20 there is no room for
    // dashes, and only the band is painted.
    for (const Case& c : cases) {
        ThemePicture picture(110, 12);
        EXPECT_EQ(CSize(0, 9),
                  m_pTheme->DrawTearOffGripper(&picture.m_dc, CRect(0, 0, c.nWidth, 9), c.bSelected, TRUE));
        Check(picture, c.expects, c.pszName);
    }
    // The height is known without a device context, a rectangle or the draw flag.
    EXPECT_EQ(CSize(0, 9), m_pTheme->DrawTearOffGripper(nullptr, CRect(), FALSE, FALSE));

    ThemePicture picture(60, 40);
    m_pTheme->DrawResizeGripper(&picture.m_dc, CRect(0, 0, 60, 12), 2);
    // Dots at x = 22, 26, 30 and 34, y = 3: colour 38 over a window-coloured shadow.
    Check(picture, {{0, 0, 30}, {22, 3, 38}, {23, 4, 38}, {24, 5, 5}, {34, 3, 38}, {25, 3, 30}}, "bottom centre");
    // The corner variant sets its dots 4 pixels apart in a triangle: (12, 32) stays empty while
    // its neighbours to the right and below have dots. It uses a free part of the same picture.
    m_pTheme->DrawResizeGripper(&picture.m_dc, CRect(0, 20, 20, 40), 1);
    Check(picture, {{16, 36, 38}, {12, 36, 38}, {16, 32, 38}, {12, 32, 30}, {18, 38, 5}}, "corner");
}

namespace {

// Draws one version of an icon by itself and returns its centre pixel. The expected colours thus
// come from the icon's own pictures and not from fixed numbers that would repeat the blending.
COLORREF CentreOf(CXTPImageManagerIcon* pIcon, CXTPImageManagerIconImage& image)
{
    ThemePicture picture(16, 16);
    pIcon->DrawImage(&picture.m_dc, CPoint(0, 0), image, CSize(16, 16));
    return picture.At(8, 8);
}

} // namespace

// Checks which version of an icon is drawn for each state, and how far it is moved from its place.
TEST_F(OfficeXPThemeTest, IconStates)
{
    CXTPImageManager manager;
    const COLORREF clrIcon = RGB(200, 40, 40);
    CXTPImageManagerIcon* pIcon = SolidIcon(manager, 1, clrIcon);
    ASSERT_NE(nullptr, pIcon);
    const COLORREF clrFaded = CentreOf(pIcon, pIcon->GetFadedIcon());
    const COLORREF clrShadow = CentreOf(pIcon, pIcon->GetShadowIcon());
    // If fading left the colour as it was, the idle case could not tell the faded picture from the
    // plain one.
    ASSERT_NE(clrIcon, clrFaded);

    // The disabled picture made from the gradient, on a twin icon.
    CXTPImageManagerIcon* pTwin = SolidIcon(manager, 2, clrIcon);
    // Made on a second icon with the same colour, so that the first one gets its disabled picture
    // only from the theme's own drawing.
    pTwin->CreateDisabledIcon(m_pTheme->m_grcDisabledIcon.clrFirst, m_pTheme->m_grcDisabledIcon.clrSecond);
    const COLORREF clrDisabled = CentreOf(pTwin, pTwin->GetDisabledIcon(FALSE));

    struct Case
    {
        const char* pszName;
        int nSelected, nPressed, bEnabled, nChecked, bPopuped;
        COLORREF clrCentre;
        CPoint ptCorner; // drawn at (10, 10): a pixel telling the offset
        COLORREF clrCorner;
    };
    // The icon is 16 x 16 and placed at (10, 10). When hot it is lifted by one pixel and begins at
    // (9, 9), while its shadow is moved the other way and ends at 11 + 15 = 26. A checked icon is
    // not lifted, so (9, 9) keeps the background. The disabled icon stays in place and ends at 10
    // + 15 = 25.
    const Case cases[] = {
        {"idle fades", 0, 0, 1, 0, 0, clrFaded, CPoint(10, 10), clrFaded},
        {"hot over its shadow", 1, 0, 1, 0, 0, clrIcon, CPoint(9, 9), clrIcon},
        {"hot shadow corner", 1, 0, 1, 0, 0, clrIcon, CPoint(26, 26), clrShadow},
        {"pressed", 1, 1, 1, 0, 0, clrIcon, CPoint(10, 10), clrIcon},
        {"pressed not hot", 0, 1, 1, 0, 0, clrIcon, CPoint(9, 9), clrIcon},
        {"checked", 0, 0, 1, 1, 0, clrIcon, CPoint(9, 9), kSentinel},
        {"indeterminate", 0, 0, 1, 2, 0, m_pTheme->GetColor(40), CPoint(10, 10), m_pTheme->GetColor(40)},
        {"disabled from the gradient", 0, 0, 0, 0, 0, clrDisabled, CPoint(25, 25), clrDisabled},
    };
    for (const Case& c : cases) {
        pIcon->Refresh();
        ThemePicture picture(40, 40);
        m_pTheme->DrawControlImage(&picture.m_dc, CPoint(10, 10), CSize(16, 16), pIcon, c.nSelected, c.nPressed,
                                   c.bEnabled, c.nChecked, c.bPopuped, TRUE);
        EXPECT_EQ(c.clrCentre, picture.At(18, 18)) << c.pszName;
        EXPECT_EQ(c.clrCorner, picture.At(c.ptCorner.x, c.ptCorner.y)) << c.pszName;
        if (c.bEnabled == 0) {
            // The disabled picture has to be kept on the icon itself, not just appear in the right
            // colour.
            EXPECT_TRUE(pIcon->HasDisabledIcon()) << c.pszName;
        }
    }
    ThemePicture picture(40, 40);
    m_pTheme->DrawControlImage(&picture.m_dc, CPoint(10, 10), CSize(16, 16), nullptr, 0, 0, 1, 0, 0, TRUE);
    m_pTheme->DrawControlImage(nullptr, CPoint(10, 10), CSize(16, 16), pIcon, 0, 0, 1, 0, 0, TRUE);
    // Both calls ask for the idle look, so the faded colour is the one that would show if the
    // missing icon were drawn after all.
    EXPECT_FALSE(picture.Has(CRect(0, 0, 40, 40), clrFaded));
}

// Check boxes and radio buttons share the state arguments and the size, but are probed in
// different places because a radio button is round and its rim is smoothed.
TEST_F(OfficeXPThemeTest, CheckBoxAndRadioMarks)
{
    struct Case
    {
        const char* pszName;
        BOOL bRadio;
        CRect rc;
        int nSelected, nPressed, nChecked, bEnabled;
        int nRim, nInside, nMark;
    };
    // Box (10, 10, 23, 23): rim at (10, 16), inside at (12, 12), mark at the
    // centre (16, 17) or, for radio buttons, the dot at (16, 16).
    const Case cases[] = {
        {"box idle", FALSE, CRect(10, 10, 23, 23), 0, 0, 0, 1, 52, 5, 5},
        {"box hot checked", FALSE, CRect(10, 10, 23, 23), 1, 0, 1, 1, 32, 31, 18},
        {"box hot pressed", FALSE, CRect(10, 10, 23, 23), 1, 1, 0, 1, 32, 33, 33},
        {"box indeterminate", FALSE, CRect(10, 10, 23, 23), 0, 0, 2, 1, 52, 5, 35},
        {"box disabled checked", FALSE, CRect(10, 10, 23, 23), 0, 0, 1, 0, 35, -1, 35},
        {"radio checked", TRUE, CRect(10, 10, 23, 23), 0, 0, 1, 1, 52, 5, 18},
        {"radio hot", TRUE, CRect(10, 10, 23, 23), 1, 0, 0, 1, 32, 31, 31},
        {"radio disabled checked", TRUE, CRect(10, 10, 23, 23), 0, 0, 1, 0, 35, 51, 35},
        {"radio not square", TRUE, CRect(10, 10, 23, 25), 0, 0, 1, 1, -1, -1, 18},
    };
    for (const Case& c : cases) {
        ThemePicture picture(30, 30);
        const CSize sz = c.bRadio ? m_pTheme->DrawRadioButtonMark(&picture.m_dc, c.rc, TRUE, c.nSelected, c.nPressed,
                                                                  c.nChecked, c.bEnabled)
                                  : m_pTheme->DrawCheckBoxMark(&picture.m_dc, c.rc, TRUE, c.nSelected, c.nPressed,
                                                               c.nChecked, c.bEnabled);
        // The size is 13 x 13 even for the radio button given a rectangle 15 high.
        EXPECT_EQ(CSize(13, 13), sz) << c.pszName;
        if (c.bRadio) {
            // (16, 10) lies a quarter pixel outside the rim's radius: the rim
            // colour with a quarter of the background.
            const COLORREF clrRim = picture.At(16, 10);
            // In a rectangle that is not square no ring and no fill are drawn, only the dot, so
            // the rim's place keeps the background.
            if (c.nRim == -1) {
                EXPECT_EQ(kSentinel, clrRim) << c.pszName;
            } else {
                const COLORREF clrEdge = Color(c.nRim);
                // Expects the edge colour moved a quarter of the way to the background, with 2
                // levels allowed for rounding. For an edge of 100 and a background of 200 that is
                // 125, so 123 to 127 pass.
                auto isNear = [](int a, int edge, int other) { return std::abs(a - (edge + (other - edge) / 4)) <= 2; };
                EXPECT_TRUE(isNear(GetRValue(clrRim), GetRValue(clrEdge), GetRValue(kSentinel)) &&
                            isNear(GetGValue(clrRim), GetGValue(clrEdge), GetGValue(kSentinel)) &&
                            isNear(GetBValue(clrRim), GetBValue(clrEdge), GetBValue(kSentinel)))
                    << c.pszName;
            }
            // The corner (10, 10) lies outside the circle and must not be painted.
            Check(picture, {{13, 16, c.nInside}, {16, 16, c.nMark}, {10, 10, -1}}, c.pszName);
        } else {
            Check(picture, {{10, 16, c.nRim}, {12, 12, c.nInside}, {16, 17, c.nMark}}, c.pszName);
        }
    }
    ThemePicture picture(30, 30);
    EXPECT_EQ(CSize(13, 13), m_pTheme->DrawCheckBoxMark(&picture.m_dc, CRect(10, 10, 23, 23), FALSE, 1, 1, 1, 1));
    EXPECT_EQ(CSize(13, 13), m_pTheme->DrawRadioButtonMark(nullptr, CRect(10, 10, 23, 23), TRUE, 1, 1, 1, 1));
    // One call has the draw flag off and the other no device context. Both are hot, so a rim in 32
    // would betray any drawing.
    EXPECT_FALSE(picture.Has(CRect(0, 0, 30, 30), Color(32)));
}

// At 144 DPI sizes are one and a half times those at 96 DPI, and both measuring and drawing must
// follow.
TEST_F(OfficeXPThemeTest, MeasuresAndDrawsScaledAtAHigherDpi)
{
    DpiScope dpi(144);
    CXTPCommandBar bar;
    bar.SetType(kToolBar);
    bar.SetPosition(kTop);
    // The toolbar gripper grows from 8 to 12, and the separator gap below from 6 to 9.
    EXPECT_EQ(CSize(12, 0), m_pTheme->DrawBarGripper(nullptr, &bar, FALSE));
    EXPECT_EQ(CSize(9, 9), m_pTheme->DrawCommandBarSeparator(nullptr, &bar, nullptr, FALSE));
    ThemePicture picture(12, 60);
    const CSize sz = m_pTheme->DrawCaptionGripper(&picture.m_dc, nullptr, TRUE);
    EXPECT_EQ(9, sz.cx);
    // Only the lower limit is certain, 22 x 1.5 = 33, because a larger row height can make the
    // gripper taller.
    EXPECT_GE(sz.cy, 33);
    // Dashes end before x 9 and start at y 9.
    Check(picture, {{8, 9, 38}, {9, 9, -1}, {8, 8, -1}}, "dialog bar at 144 DPI");
}
