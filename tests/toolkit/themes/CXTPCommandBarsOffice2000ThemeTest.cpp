/*
 * Tests the Office 2000 theme's settings and its basic drawing: state frames, checkerboard fills,
 * bar backgrounds, separators, grippers, popup geometry, floating arrow buttons and icons. Tables
 * of cases set up a bar, control or state, call one theme method and compare single pixels or
 * returned sizes and rectangles. Points just outside the painted area are sampled too, so that
 * painting too far is noticed as well as painting too little. Several tests change public settings
 * of the shared theme object between cases, so the value left by the last case still holds in the
 * code after the loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/themes/Office2000ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"

namespace {

// Looks of a frame, turned into edge colours by the test of states. Raised is light at the top
// left and shadow at the bottom right, sunken is the reverse, highlight has the same colour on
// both, and nothing expects no paint.
enum { kRaised = 1, kSunken = 2, kHighlight = 3, kNothing = 4 };

} // namespace

TEST_F(Office2000ThemeTest, TheFactoryMakesItWithItsSettings)
{
    EXPECT_EQ(0, m_pTheme->GetThemeFamily());
    EXPECT_EQ(RUNTIME_CLASS(CXTPCommandBarsOffice2000Theme), m_pTheme->GetRuntimeClass());
    EXPECT_EQ(COLOR_BTNTEXT, m_pTheme->m_nMenuTextColor);
    // Entries 0 and 2 of the icon options start switched off. Entry 1 is the one that the icon
    // test below switches.
    EXPECT_FALSE(m_pTheme->m_arrIconOptions[0]);
    EXPECT_FALSE(m_pTheme->m_arrIconOptions[2]);
    EXPECT_FALSE(m_pTheme->m_bSelectedFullRow);
    // Both sides are compared as plain colour values, so the caption members are converted to
    // COLORREF first.
    EXPECT_EQ(m_pTheme->GetColor(COLOR_ACTIVECAPTION), COLORREF(m_pTheme->m_clrFloatingCaption));
    EXPECT_EQ(m_pTheme->GetColor(COLOR_CAPTIONTEXT), COLORREF(m_pTheme->m_clrFloatingCaptionText));
}

// Frame and fill of each state, and its text colour.
TEST_F(Office2000ThemeTest, RectangleAndTextColourFollowTheState)
{
    struct Case
    {
        const char* pszName;
        int nSelected, nPressed, bEnabled, nChecked, bPopuped, nBarType, nPosition;
        BOOL bFullRow;
        // nInside is the expected fill in the middle and nText the expected text colour. They are
        // separate because a disabled hot menu item has the highlight fill but grey text.
        int nLook, nInside, nText;
    };
    // On a toolbar, hot or pressed alone gives a raised frame and both together a sunken one,
    // while the pressed value 2 is sunken by itself. A disabled toolbar button reacts to the
    // selected value 2 but not to 1. Being hot removes the checkerboard from a checked item,
    // except with the full-row setting, where it stays.
    const Case cases[] = {
        {"hot", 1, 0, 1, 0, 0, kToolBar, kTop, FALSE, kRaised, -1, COLOR_BTNTEXT},
        {"pressed only", 0, 1, 1, 0, 0, kToolBar, kTop, FALSE, kRaised, -1, COLOR_BTNTEXT},
        {"hot pressed", 1, 1, 1, 0, 0, kToolBar, kTop, FALSE, kSunken, -1, COLOR_BTNTEXT},
        {"split part pressed", 0, 2, 1, 0, 0, kToolBar, kTop, FALSE, kSunken, -1, COLOR_BTNTEXT},
        {"popuped", 0, 0, 1, 0, 1, kToolBar, kTop, FALSE, kSunken, -1, COLOR_BTNTEXT},
        {"idle", 0, 0, 1, 0, 0, kToolBar, kTop, FALSE, kNothing, -1, COLOR_BTNTEXT},
        {"checked", 0, 0, 1, 1, 0, kToolBar, kTop, FALSE, kSunken, kChecker, COLOR_BTNTEXT},
        {"checked hot", 1, 0, 1, 1, 0, kToolBar, kTop, FALSE, kSunken, -1, COLOR_BTNTEXT},
        {"disabled checked", 0, 0, 0, 1, 0, kToolBar, kTop, FALSE, kSunken, -1, COLOR_GRAYTEXT},
        {"disabled keyboard", 2, 0, 0, 0, 0, kToolBar, kTop, FALSE, kSunken, -1, COLOR_GRAYTEXT},
        {"disabled hot", 1, 0, 0, 0, 0, kToolBar, kTop, FALSE, kNothing, -1, COLOR_GRAYTEXT},
        {"hot menu item", 1, 0, 1, 0, 0, kPopupBar, kPopup, FALSE, kHighlight, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {"idle menu item", 0, 0, 1, 0, 0, kPopupBar, kPopup, FALSE, kNothing, -1, COLOR_BTNTEXT},
        {"hot checked menu item", 1, 0, 1, 1, 0, kPopupBar, kPopup, FALSE, kSunken, -1, COLOR_BTNTEXT},
        {"checked menu item", 0, 0, 1, 1, 0, kPopupBar, kPopup, FALSE, kSunken, kChecker, COLOR_BTNTEXT},
        {"disabled menu item", 1, 0, 0, 0, 0, kPopupBar, kPopup, FALSE, kHighlight, COLOR_HIGHLIGHT, COLOR_GRAYTEXT},
        {"full row hot", 1, 0, 1, 0, 0, kPopupBar, kPopup, TRUE, kHighlight, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
        {"full row hot checked", 1, 0, 1, 1, 0, kPopupBar, kPopup, TRUE, kSunken, kChecker, COLOR_BTNTEXT},
    };
    for (const Case& c : cases) {
        m_pTheme->m_bSelectedFullRow = c.bFullRow;
        // The rectangle covers pixels 2 to 21 of a 24 px picture. This leaves a free margin, which
        // the sample at 1, 1 tests.
        ThemePicture picture(24, 24);
        m_pTheme->DrawRectangle(&picture.m_dc, CRect(2, 2, 22, 22), c.nSelected, c.nPressed, c.bEnabled, c.nChecked,
                                c.bPopuped, c.nBarType, c.nPosition);
        // Colour of the top and left edges for the look of the case; the bottom and right edges
        // get their own below.
        const int nTopLeft = c.nLook == kRaised      ? COLOR_BTNHIGHLIGHT
                             : c.nLook == kSunken    ? COLOR_BTNSHADOW
                             : c.nLook == kHighlight ? COLOR_HIGHLIGHT
                                                     : -1;
        const int nBottomRight = c.nLook == kRaised      ? COLOR_BTNSHADOW
                                 : c.nLook == kSunken    ? COLOR_BTNHIGHLIGHT
                                 : c.nLook == kHighlight ? COLOR_HIGHLIGHT
                                                         : -1;
        // Each edge is sampled at a corner and at its middle, and the inside at two neighbouring
        // pixels, so that a checkerboard is not judged by one pixel.
        Check(picture,
              {{2, 2, nTopLeft},
               {2, 12, nTopLeft},
               {21, 21, nBottomRight},
               {12, 21, nBottomRight},
               {12, 12, c.nInside},
               {13, 12, c.nInside},
               {1, 1, -1}},
              c.pszName);
        // Takes the same state values as the drawing call, so frame and text colour are tested as
        // a pair. A change to one rule usually needs a look at the other.
        EXPECT_EQ(Color(c.nText), m_pTheme->GetRectangleTextColor(c.nSelected, c.nPressed, c.bEnabled, c.nChecked,
                                                                  c.bPopuped, c.nBarType, c.nPosition))
            << c.pszName;
    }
    // The menu text colour serves popup items and popup toolbars only.
    m_pTheme->m_nMenuTextColor = COLOR_MENUTEXT;
    EXPECT_EQ(Color(COLOR_MENUTEXT), m_pTheme->GetRectangleTextColor(0, 0, 1, 0, 0, kPopupBar, kPopup));
    // The popup position is enough for the menu text colour, even on a toolbar. The button is hot
    // here, yet it does not get the highlight text colour of a hot popup bar item.
    EXPECT_EQ(Color(COLOR_MENUTEXT), m_pTheme->GetRectangleTextColor(1, 0, 1, 0, 0, kToolBar, kPopup));
    EXPECT_EQ(Color(COLOR_BTNTEXT), m_pTheme->GetRectangleTextColor(1, 0, 1, 0, 0, kToolBar, kTop));
    // No device context, an empty or a negative rectangle: nothing.
    ThemePicture picture(24, 24);
    m_pTheme->DrawRectangle(nullptr, CRect(2, 2, 22, 22), TRUE, FALSE, TRUE, FALSE, FALSE, kToolBar, kTop);
    // Hot and checked would give a frame on a valid rectangle, so the missing light colour shows
    // that the negative size stopped the drawing.
    m_pTheme->DrawRectangle(&picture.m_dc, CRect(20, 20, 4, 4), TRUE, FALSE, TRUE, TRUE, FALSE, kToolBar, kTop);
    EXPECT_FALSE(picture.Has(CRect(0, 0, 24, 24), Color(COLOR_BTNHIGHLIGHT)));
}

// The checkerboard leaves the DC's brush and colours as it found them.
TEST_F(Office2000ThemeTest, CheckerboardRestoresTheDeviceContext)
{
    ThemePicture picture(16, 16);
    CDC& dc = picture.m_dc;
    HBRUSH hBrush = ::CreateSolidBrush(RGB(9, 8, 7));
    // The previous brush is kept so that it can be selected again at the end. GDI does not delete
    // a brush that is still selected into a device context, so that order matters.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBrush);
    // In GDI a monochrome pattern brush takes its two colours from the text and background colours
    // of the device context. Unusual values are set here so that a fill that leaves its own
    // colours behind is noticed.
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(4, 5, 6));
    m_pTheme->FillCheckerboard(&dc, CRect(2, 2, 14, 14));
    EXPECT_EQ(hBrush, ::GetCurrentObject(dc.GetSafeHdc(), OBJ_BRUSH));
    EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());
    EXPECT_EQ(RGB(4, 5, 6), dc.GetBkColor());
    // The right and bottom of the rectangle are exclusive: column 13 is filled, while the pixel at
    // 14, 14 is not.
    Check(picture, {{2, 2, kChecker}, {3, 2, kChecker}, {13, 12, kChecker}, {1, 2, -1}, {14, 14, -1}}, "checkerboard");
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBrush);
}

TEST_F(Office2000ThemeTest, BarBackgroundsHaveRaisedEdges)
{
    // Declared before the bars that use it, so it is destroyed after them.
    BarHost host;
    struct Case
    {
        const char* pszName;
        int nType, nPosition;
        BOOL bFlat;
        std::vector<Expect> expects;
    };
    // A docked bar has one ring of edges and a floating one has two, with the dark shadow in
    // column 79 and the normal one in column 78. The popup case sets the flat option on purpose:
    // it removes the edges of docked toolbars but not those of popups.
    const Case cases[] = {
        {"docked",
         kToolBar,
         kTop,
         FALSE,
         {{0, 0, COLOR_BTNHIGHLIGHT}, {79, 29, COLOR_BTNSHADOW}, {40, 15, COLOR_BTNFACE}}},
        {"docked flat",
         kToolBar,
         kTop,
         TRUE,
         {{0, 0, COLOR_BTNFACE}, {79, 29, COLOR_BTNFACE}, {40, 15, COLOR_BTNFACE}}},
        {"floating",
         kToolBar,
         kFloating,
         FALSE,
         {{0, 5, COLOR_BTNFACE},
          {79, 5, COLOR_3DDKSHADOW},
          {1, 5, COLOR_BTNHIGHLIGHT},
          {78, 5, COLOR_BTNSHADOW},
          {40, 15, COLOR_BTNFACE}}},
        {"popup",
         kPopupBar,
         kPopup,
         TRUE,
         {{5, 29, COLOR_3DDKSHADOW}, {5, 1, COLOR_BTNHIGHLIGHT}, {5, 28, COLOR_BTNSHADOW}}},
    };
    for (const Case& c : cases) {
        m_pTheme->m_bFlatToolBar = c.bFlat;
        // The bar is 80 x 30 px in a picture of 90 x 40, so the point 85, 35 lies outside and must
        // stay unpainted.
        WindowedBar bar(host, c.nType, c.nPosition, CRect(0, 0, 80, 30));
        ThemePicture picture(90, 40);
        m_pTheme->FillBarBackground(&picture.m_dc, &bar.m_bar);
        Check(picture, c.expects, c.pszName);
        EXPECT_EQ(kSentinel, picture.At(85, 35)) << c.pszName;
    }
    m_pTheme->FillBarBackground(nullptr, nullptr);
    // Bars without a window, or too small for a gripper, draw nothing.
    m_pTheme->m_bFlatToolBar = FALSE;
    CXTPCommandBar windowless;
    windowless.SetType(kToolBar);
    windowless.SetPosition(kTop);
    ThemePicture picture(20, 20);
    m_pTheme->FillBarBackground(&picture.m_dc, &windowless);
    // The gripper reports its 6 px even when it cannot be drawn, so a caller must not take a size
    // as proof of painting.
    EXPECT_EQ(CSize(6, 0), m_pTheme->DrawBarGripper(&picture.m_dc, &windowless, TRUE));
    // A real window this time, but just 5 px high.
    WindowedBar lowBar(host, kToolBar, kTop, CRect(0, 0, 20, 5));
    EXPECT_EQ(CSize(6, 0), m_pTheme->DrawBarGripper(&picture.m_dc, &lowBar.m_bar, TRUE));
    EXPECT_FALSE(picture.Has(CRect(0, 0, 20, 20), Color(COLOR_BTNHIGHLIGHT)));
    EXPECT_FALSE(picture.Has(CRect(0, 0, 20, 20), Color(COLOR_BTNFACE)));
}

TEST_F(Office2000ThemeTest, SeparatorsAreEtchedLines)
{
    // Control and row rectangles differ on each side, so the expected line shows which of them a
    // separator is aligned to.
    const CRect rcControl(40, 30, 100, 52);
    const CRect rcRow(4, 28, 150, 54);
    struct Case
    {
        const char* pszName;
        int nType, nPosition;
        BOOL bWrap;
        CSize szMeasured;
        CRect rcLine;
    };
    // Lines in menus follow the control: 40 + 11 = 51 and 100 - 11 = 89 for the ends, 30 - 5 = 25
    // for the top. Toolbar lines span the row: the upright one starts at 40 - 4 = 36 and runs from
    // 28 to 54. A wrapped control gets its line before the whole row, at 28 - 4 = 24, or beside it
    // on a vertical bar, at 150 + 2 = 152.
    const Case cases[] = {
        {"menu item", kPopupBar, kPopup, FALSE, CSize(8, 8), CRect(51, 25, 89, 27)},
        {"menu column", kPopupBar, kPopup, TRUE, CSize(8, 8), CRect(35, 31, 37, 51)},
        {"toolbar", kToolBar, kTop, FALSE, CSize(6, 6), CRect(36, 28, 38, 54)},
        {"toolbar row", kToolBar, kTop, TRUE, CSize(6, 6), CRect(8, 24, 150, 26)},
        {"vertical", kToolBar, kLeft, FALSE, CSize(6, 6), CRect(4, 26, 150, 28)},
        {"vertical column", kToolBar, kLeft, TRUE, CSize(6, 6), CRect(152, 32, 154, 54)},
    };
    for (const Case& c : cases) {
        CXTPCommandBar bar;
        bar.SetType(c.nType);
        bar.SetPosition(c.nPosition);
        CXTPControl* pControl = bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
        pControl->SetRect(rcControl);
        pControl->SetRowRect(rcRow);
        pControl->SetWrap(c.bWrap);
        ThemePicture picture(160, 60);
        // Measuring returns the space and paints nothing, which the next check confirms. It has to
        // run before the drawing call, which returns an empty size.
        EXPECT_EQ(c.szMeasured, m_pTheme->DrawCommandBarSeparator(&picture.m_dc, &bar, pControl, FALSE)) << c.pszName;
        EXPECT_EQ(kSentinel, picture.At(c.rcLine.left, c.rcLine.top)) << c.pszName;
        EXPECT_EQ(CSize(0, 0), m_pTheme->DrawCommandBarSeparator(&picture.m_dc, &bar, pControl, TRUE)) << c.pszName;
        const CRect& r = c.rcLine;
        // The same points serve both directions, since each line is 2 px thick. The first row or
        // column is shadow and the last one light, so opposite corners show both colours, and the
        // outer points show that the line ends there.
        Check(picture,
              {{r.left, r.top, COLOR_BTNSHADOW},
               {r.right - 1, r.bottom - 1, COLOR_BTNHIGHLIGHT},
               {r.left - 1, r.top, -1},
               {r.right, r.bottom - 1, -1}},
              c.pszName);
    }
}

TEST_F(Office2000ThemeTest, PopupBandsGrippersMarginsAndExcludeRects)
{
    // The tear-off band, hot and not, also narrower than 20 px.
    for (BOOL bSelected : {FALSE, TRUE}) {
        ThemePicture picture(40, 20);
        // The band reports a height of 8 and no width of its own. Its rectangle reaches to row 9,
        // but that last row is left unpainted.
        EXPECT_EQ(CSize(0, 8), m_pTheme->DrawTearOffGripper(&picture.m_dc, CRect(2, 2, 14, 10), bSelected, TRUE));
        const int nFill = bSelected ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
        Check(picture, {{2, 2, nFill}, {13, 8, nFill}, {13, 9, -1}, {14, 2, -1}}, "tear-off");
        // Measuring needs neither a device context nor a rectangle.
        EXPECT_EQ(CSize(0, 8), m_pTheme->DrawPopupCaptionBand(nullptr, CRect(), bSelected, FALSE));
    }
    // Resize grippers: four dots across the bottom centre, three in the corner.
    ThemePicture picture(60, 40);
    // The four dots are 4 px apart and start 8 px left of the centre, at 60 / 2 - 8 = 22. Each is
    // sampled along its diagonal, which ends in a white pixel.
    m_pTheme->DrawResizeGripper(&picture.m_dc, CRect(0, 0, 60, 12), 2);
    for (int x : {22, 26, 30, 34})
        Check(picture, {{x, 3, 38}, {x + 1, 4, 38}, {x + 2, 5, COLOR_WINDOW}}, "bottom gripper");
    m_pTheme->DrawResizeGripper(&picture.m_dc, CRect(0, 20, 60, 40), 1);
    // The dots form a triangle in the corner, so the fourth position, 52, 32, stays empty.
    Check(picture, {{56, 36, 38}, {52, 36, 38}, {56, 32, 38}, {52, 32, -1}, {58, 38, COLOR_WINDOW}}, "corner gripper");
    // A negative rectangle just has to be accepted; the picture is not examined after this call.
    m_pTheme->DrawResizeGripper(&picture.m_dc, CRect(30, 30, 10, 10), 2);

    CXTPCommandBar popup;
    popup.SetType(kPopupBar);
    popup.SetPosition(kPopup);
    CXTPCommandBar toolbar;
    toolbar.SetType(kToolBar);
    toolbar.SetPosition(kTop);
    EXPECT_EQ(CRect(3, 3, 3, 3), m_pTheme->GetScaledDefaultMargins(&popup));
    EXPECT_EQ(CRect(2, 2, 2, 2), m_pTheme->GetScaledDefaultMargins(&toolbar));
    const int nText = m_pTheme->GetRowHeight();
    // The cell is square and at least 20 px: a row height of 17 gives 20 x 20, one of 24 gives 24
    // x 24.
    EXPECT_EQ(CSize(std::max(nText, 20), std::max(nText, 20)), m_pTheme->GetIconColumnCellSize(&popup));

    struct Case
    {
        const char* pszName;
        CXTPCommandBar* pBar;
        int nType;
        BOOL bBeside;
        CRect rcExpected;
    };
    const CRect rc(10, 10, 40, 30);
    // The rectangle shrinks by 1 px at the left and right for a menu item. For a toolbar popup it
    // grows by 1 px, at the left and right when the popup opens below and at the top and bottom
    // when it opens beside. A combo box or a control without a bar leaves it unchanged.
    const Case cases[] = {
        {"menu item", &popup, CXTPControl::xtpControlPopup, TRUE, CRect(11, 10, 39, 30)},
        {"below", &toolbar, CXTPControl::xtpControlPopup, FALSE, CRect(9, 10, 41, 30)},
        {"beside", &toolbar, CXTPControl::xtpControlPopup, TRUE, CRect(10, 9, 40, 31)},
        {"combo", &toolbar, CXTPControl::xtpControlComboBox, FALSE, rc},
        {"no bar", nullptr, CXTPControl::xtpControlPopup, FALSE, rc},
    };
    for (const Case& c : cases) {
        CXTPControl control;
        control.SetType(c.nType);
        control.SetParent(c.pBar);
        // The method changes the rectangle in place, so each case works on its own copy.
        CRect rcExclude = rc;
        m_pTheme->GetPopupExcludeRect(rcExclude, &control, c.bBeside);
        EXPECT_EQ(c.rcExpected, rcExclude) << c.pszName;
    }
}

// Hot or pressed arrow buttons of floating bars get a plain face first.
TEST_F(Office2000ThemeTest, FloatingArrowButtonsFillTheirFaceWhenDown)
{
    CXTPCommandBar bar;
    bar.SetType(kToolBar);
    bar.SetPosition(kFloating);
    struct Case
    {
        const char* pszName;
        int nKind, nSelected;
        BOOL bPressed, bPopuped;
        BOOL bFilled;
    };
    // An open popup counts as down for the expand button but not for the hide button, as the last
    // two cases show.
    const Case cases[] = {
        {"hide, idle", CXTPPaintManager::xtpButtonHideFloating, 0, FALSE, FALSE, FALSE},
        {"hide, pressed", CXTPPaintManager::xtpButtonHideFloating, 0, TRUE, FALSE, TRUE},
        {"expand, hot", CXTPPaintManager::xtpButtonExpandFloating, 1, FALSE, FALSE, TRUE},
        {"expand, open", CXTPPaintManager::xtpButtonExpandFloating, 0, FALSE, TRUE, TRUE},
        {"hide, open", CXTPPaintManager::xtpButtonHideFloating, 0, FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        auto* pControl = new TestPopupControl;
        bar.GetControls()->Add(pControl, 1);
        pControl->SetRect(CRect(4, 4, 20, 20));
        pControl->SetSelectedState(c.nSelected);
        pControl->SetPressed(c.bPressed);
        pControl->SetPopupedState(c.bPopuped);
        ThemePicture picture(24, 24);
        m_pTheme->DrawSpecialControl(&picture.m_dc, c.nKind, pControl, &bar, TRUE, nullptr);
        // The point lies one pixel inside the button. Comparing for equality also makes an idle
        // button fail if its face is filled.
        EXPECT_EQ(c.bFilled, picture.At(5, 5) == Color(COLOR_BTNFACE)) << c.pszName;
        // Empties the bar so that the next case starts without the control of this one. pControl
        // must not be used after this.
        bar.GetControls()->RemoveAll();
    }
}

TEST_F(Office2000ThemeTest, DisabledIconsAreEmbossedAndPressedOnesMove)
{
    CXTPImageManager manager;
    const COLORREF clrIcon = RGB(200, 40, 40);
    CXTPImageManagerIcon* pIcon = SolidIcon(manager, 5, clrIcon);
    // Stops the test here, because the cases below need the icon.
    ASSERT_NE(nullptr, pIcon);
    const CPoint pt(10, 10);
    struct Case
    {
        const char* pszName;
        int nSelected, nPressed;
        BOOL bEnabled;
        int nChecked;
        BOOL bKeepDisabled;
        // The icon covers pixels 10 to 25, so 26, 26 is reached when the image is drawn 1 px
        // further right and down.
        COLORREF clrAtPoint, clrBelowRight;
    };
    const COLORREF clrShadow = Color(COLOR_BTNSHADOW);
    const COLORREF clrLight = Color(COLOR_BTNHIGHLIGHT);
    // A pressed icon moves as a whole, leaving 10, 10 free and reaching 26, 26. A disabled one is
    // drawn twice: in shadow at its place and in light 1 px further. The indeterminate one has the
    // shadow without the light copy.
    const Case cases[] = {
        {"idle", 0, 0, TRUE, 0, FALSE, clrIcon, kSentinel},
        {"hot", 1, 0, TRUE, 0, FALSE, clrIcon, kSentinel},
        {"pressed", 1, 1, TRUE, 0, FALSE, kSentinel, clrIcon},
        {"split part pressed", 0, 2, TRUE, 0, FALSE, kSentinel, clrIcon},
        {"disabled", 0, 0, FALSE, 0, FALSE, clrShadow, clrLight},
        {"indeterminate", 0, 0, TRUE, 2, FALSE, clrShadow, kSentinel},
    };
    for (const Case& c : cases) {
        m_pTheme->m_arrIconOptions[1] = c.bKeepDisabled;
        ThemePicture picture(40, 40);
        m_pTheme->DrawControlImage(&picture.m_dc, pt, CSize(16, 16), pIcon, c.nSelected, c.nPressed, c.bEnabled,
                                   c.nChecked, FALSE, TRUE);
        EXPECT_EQ(c.clrAtPoint, picture.At(pt.x, pt.y)) << c.pszName;
        EXPECT_EQ(c.clrBelowRight, picture.At(pt.x + 16, pt.y + 16)) << c.pszName;
        // No state may move the image up or to the left.
        EXPECT_EQ(kSentinel, picture.At(pt.x - 1, pt.y - 1)) << c.pszName;
    }
    // Kept disabled images are drawn in place, not embossed.
    m_pTheme->m_arrIconOptions[1] = TRUE;
    ThemePicture picture(40, 40);
    m_pTheme->DrawControlImage(&picture.m_dc, pt, CSize(16, 16), pIcon, 0, 0, FALSE, 0, FALSE, TRUE);
    // Requires some paint at the icon's place without fixing its colour, while the unpainted pixel
    // below right rules out the light copy.
    EXPECT_NE(kSentinel, picture.At(pt.x, pt.y));
    EXPECT_EQ(kSentinel, picture.At(pt.x + 16, pt.y + 16));
    // A missing icon and then a missing device context have to be accepted; nothing is compared
    // after them.
    m_pTheme->DrawControlImage(&picture.m_dc, pt, CSize(16, 16), nullptr, 0, 0, FALSE, 0, FALSE, TRUE);
    m_pTheme->DrawControlImage(nullptr, pt, CSize(16, 16), pIcon, 0, 0, FALSE, 0, FALSE, TRUE);
}
