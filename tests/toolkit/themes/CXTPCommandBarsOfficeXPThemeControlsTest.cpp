/*
 * Checks how the Office XP theme paints the controls of toolbars and popup bars: check marks,
 * split buttons, labels, submenu arrows, combo boxes, edits and list entries. A test puts a
 * control into a given state, lets the theme draw it into a small picture, and compares single
 * pixels, or the presence of a colour in a rectangle, with numbered theme colours. Most tests run
 * a table of cases, with a new control and picture for each so that no state carries over. Combo
 * boxes and edits are measured first with the draw flag off, then given a rectangle of that size
 * and drawn, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/toolkit/themes/OfficeXPThemeTestSupport.h"
#include "tests/toolkit/themes/ThemeControlsTestSupport.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"

namespace {

// Derives the place of a popup item's check box from the theme's row height, so the pixel checks
// follow the font in use. The helpers build on each other: Mark shrinks Box, and Box is centred
// with Cell.
class OfficeXPControlsTest : public OfficeXPThemeTest
{
protected:
    // At least 16 pixels, or the row height if that is larger, plus 4: a row height of 13 gives
    // 20, one of 19 gives 23.
    int Cell() const { return std::max(16, m_pTheme->GetRowHeight()) + 4; }
    // The 20 x 20 box of the check frame, centred in the icon cell.
    CRect Box() const
    {
        // The division rounds down, so a cell 23 pixels wide puts the centre 11 pixels from the
        // item's left edge.
        const int cx = kItem.left + Cell() / 2;
        const int cy = kItem.CenterPoint().y;
        return CRect(cx - 10, cy - 10, cx + 10, cy + 10);
    }
    // The 14 x 14 area inside the box. The 3 pixels left out on each side keep the frame's own
    // colour out of the searches for a mark.
    CRect Mark() const
    {
        CRect rc = Box();
        rc.DeflateRect(3, 3);
        return rc;
    }
};

} // namespace

// A checked item with an icon shows the icon inside the frame and no mark. Without an icon it
// shows a mark whose colour must stand out from the fill beneath it.
TEST_F(OfficeXPControlsTest, CheckFrameAroundAnIconAndAMarkWithout)
{
    const COLORREF clrIcon = RGB(200, 40, 40);
    {
        PopupItem item(CXTPControl::xtpControlButton, 7);
        // The icon is stored under the number the control was made with, 7. The items in the case
        // loop further down register no icon and so get a mark.
        SolidIcon(*item.m_pManager, 7, clrIcon);
        item.m_pControl->SetChecked(1);
        ThemePicture picture(160, 40);
        m_pTheme->DrawPopupBarControl(&picture.m_dc, item.m_pControl, TRUE);
        const CRect rcBox = Box();
        // The left edge of the box has the frame colour 37. One pixel inside the corner the fill
        // 36 is still visible, because the icon does not reach that far.
        Check(picture, {{rcBox.left, rcBox.top + 5, 37}, {rcBox.left + 1, rcBox.top + 1, 36}}, "icon");
        EXPECT_EQ(clrIcon, picture.At(rcBox.CenterPoint().x, rcBox.CenterPoint().y));
        // Black is the mark colour the light fill case below expects, so finding it here would
        // mean a mark was drawn over the icon.
        EXPECT_FALSE(picture.Has(Mark(), RGB(0, 0, 0)));
    }
    struct Case
    {
        const char* pszName;
        int nType;
        BOOL bEnabled;
        COLORREF clr36; // -1 keeps the table's
        // clrMark must occur somewhere inside the box and clrNot nowhere in it, so a mark in the
        // opposite contrast colour fails.
        COLORREF clrMark;
        COLORREF clrNot;
    };
    // The light fill RGB(230, 230, 240) needs a black mark and the dark one RGB(20, 20, 40) a
    // white mark, for radio items too. A disabled item takes colour 40 instead, which is read
    // here, before the loop starts to change colour 36.
    const Case cases[] = {
        {"light fill", CXTPControl::xtpControlButton, TRUE, RGB(230, 230, 240), RGB(0, 0, 0), RGB(255, 255, 255)},
        {"dark fill", CXTPControl::xtpControlButton, TRUE, RGB(20, 20, 40), RGB(255, 255, 255), RGB(0, 0, 0)},
        {"radio", CXTPControl::xtpControlRadioButton, TRUE, RGB(20, 20, 40), RGB(255, 255, 255), RGB(0, 0, 0)},
        {"disabled", CXTPControl::xtpControlButton, FALSE, RGB(230, 230, 240), m_pTheme->GetColor(40), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        const int nIndex = 36;
        // Replaces only colour 36, the fill of the checked frame. It must happen before drawing,
        // since the mark's colour is chosen against this fill.
        m_pTheme->SetColors(1, &nIndex, &c.clr36);
        PopupItem item(c.nType);
        item.m_pControl->SetChecked(1);
        item.m_pControl->SetEnabled(c.bEnabled);
        ThemePicture picture(160, 40);
        m_pTheme->DrawPopupBarControl(&picture.m_dc, item.m_pControl, TRUE);
        EXPECT_TRUE(picture.Has(Mark(), c.clrMark)) << c.pszName;
        EXPECT_FALSE(picture.Has(Mark(), c.clrNot)) << c.pszName;
        // The frame depends on the enabled state as well: 37 when enabled, 58 when disabled.
        EXPECT_EQ(Color(c.bEnabled ? 37 : 58), picture.At(Box().left, Box().top + 5)) << c.pszName;
    }
}

// In a popup, a split item has a divider 20 pixels from its right edge. The part to the right of
// it is the one that changes when the item is open.
TEST_F(OfficeXPControlsTest, SplitDividerAndOpenSplitPart)
{
    struct Case
    {
        const char* pszName;
        int nSelected;
        BOOL bPopuped;
        std::vector<Expect> expects;
    };
    const int x = kItem.right - 20;
    const int y = kItem.CenterPoint().y;
    // A hot item has its divider in 32 and the fill 31 on both sides. An idle item has a divider
    // in 16 that starts one row below the top, with nothing painted around it. On an open item
    // only the right part turns to 33, while the command part keeps the hot fill 31.
    const Case cases[] = {
        {"hot", 1, FALSE, {{x, y, 32}, {x - 1, y, 31}, {x + 1, y, 31}, {x, kItem.top, 32}}},
        {"idle", 0, FALSE, {{x, y, 16}, {x, kItem.top + 1, 16}, {x, kItem.top, -1}, {x - 1, y, -1}}},
        {"open", 1, TRUE, {{x, kItem.top, 32}, {x + 1, y, 33}, {x - 1, y, 31}, {kItem.right - 1, y, 32}}},
    };
    for (const Case& c : cases) {
        PopupItem item(CXTPControl::xtpControlSplitButtonPopup);
        item.m_pControl->SetSelectedState(c.nSelected);
        item.m_pControl->SetPopupedState(c.bPopuped);
        ThemePicture picture(160, 40);
        m_pTheme->DrawPopupBarControl(&picture.m_dc, item.m_pControl, TRUE);
        Check(picture, c.expects, c.pszName);
        CRect rcArrow(x, kItem.top, kItem.right, kItem.bottom);
        // Leaves the divider and the item's border out of the search, so only the arrow can supply
        // the colour.
        rcArrow.DeflateRect(4, 4);
        // The arrow of an open item has colour 47. Otherwise it follows the control's text colour,
        // which must be asked for after the states are set because it depends on them.
        EXPECT_TRUE(picture.Has(rcArrow, c.bPopuped ? Color(47) : m_pTheme->GetControlTextColor(item.m_pControl)))
            << c.pszName;
    }
}

// A label's fill must stop at the icon column when the bar has one, and a submenu arrow must stay
// in the square at the item's right end.
TEST_F(OfficeXPControlsTest, LabelBackgroundAndSubmenuArrow)
{
    const int y = kItem.CenterPoint().y;
    for (BOOL bColumn : {TRUE, FALSE}) {
        PopupItem item(CXTPControl::xtpControlLabel);
        item.m_bar.ShowGripper(bColumn);
        // With a column the fill starts after it, without one at the item's left edge. The probe
        // at nStart - 1 catches a fill that begins one pixel too early.
        const int nStart = bColumn ? kItem.left + m_pTheme->GetIconColumnWidth(&item.m_bar) : kItem.left;
        ThemePicture picture(160, 40);
        m_pTheme->DrawPopupBarControl(&picture.m_dc, item.m_pControl, TRUE);
        Check(picture, {{nStart, y, 56}, {kItem.right - 1, y, 56}, {nStart - 1, y, -1}},
              bColumn ? "label beside the column" : "label without column");
    }
    PopupItem item(CXTPControl::xtpControlPopup);
    ThemePicture picture(160, 40);
    m_pTheme->DrawPopupBarControl(&picture.m_dc, item.m_pControl, TRUE);
    // The arrow's cell is as wide as the item is high. Taking 4 pixels off each side keeps the
    // search away from its edges.
    CRect rcArrow(kItem.right - kItem.Height(), kItem.top, kItem.right, kItem.bottom);
    rcArrow.DeflateRect(4, 4);
    EXPECT_TRUE(picture.Has(rcArrow, Color(44)));
    CRect rcOutside = rcArrow;
    // Moves the search area left by its own width plus 8, so it ends 4 pixels before the arrow's
    // cell and cannot overlap it.
    rcOutside.OffsetRect(-rcArrow.Width() - 8, 0);
    EXPECT_FALSE(picture.Has(rcOutside, Color(44)));
    // Measuring draws nothing and gives the drawn size.
    ThemePicture measured(160, 40);
    // The two calls may be evaluated in either order, which does not matter because each has its
    // own picture.
    EXPECT_EQ(m_pTheme->DrawPopupBarControl(&picture.m_dc, item.m_pControl, TRUE),
              m_pTheme->DrawPopupBarControl(&measured.m_dc, item.m_pControl, FALSE));
    EXPECT_FALSE(measured.Has(CRect(0, 0, 160, 40), Color(44)));
}

// On a toolbar the drop-down part lies at the right of a normal split button, and below the icon
// on a large button with its caption underneath.
TEST_F(OfficeXPControlsTest, ToolbarSplitButtonParts)
{
    // The drop width and the caption height come from the theme, so the expected places move with
    // them. With a drop width of 12 the divider would be at x = 70 - 12 - 1 = 57.
    const int nDrop = m_pTheme->m_nSplitButtonDropDownWidth;
    const int nLarge = m_pTheme->GetTwoLineTextHeight();
    const CRect rc(10, 5, 70, 27);
    const int y = rc.CenterPoint().y;
    // A large button: icon above, its caption band of nLarge below.
    const CRect rcLarge(10, 5, 70, 35 + nLarge);
    struct Case
    {
        const char* pszName;
        int nStyle, nSelected, nPressed;
        BOOL bPopuped;
        std::vector<Expect> expects;
    };
    // A hot button shows a divider in 32 between fills of 31. An open one is framed as a whole in
    // 43 around 30, and an idle one paints nothing. For the large button the divider is always row
    // 34, as nLarge cancels out of 35 + nLarge - nLarge - 1. Pressing its command part changes
    // only that part, to fill 33 and frame 50, while the caption part keeps 31 and 32.
    const Case cases[] = {
        {"hot",
         CXTPControl::xtpButtonCaption,
         1,
         0,
         FALSE,
         {{rc.right - nDrop - 1, y, 32}, {rc.right - nDrop - 3, y, 31}, {rc.left, y, 32}}},
        {"open",
         CXTPControl::xtpButtonCaption,
         1,
         0,
         TRUE,
         {{rc.left, y, 43}, {rc.right - 1, y, 43}, {rc.left + 2, rc.top + 2, 30}, {rc.right - 2, rc.top + 2, 30}}},
        {"idle", CXTPControl::xtpButtonCaption, 0, 0, FALSE, {{rc.left, y, -1}, {rc.right - 1, rc.top, -1}}},
        {"large hot",
         CXTPControl::xtpButtonIconAndCaptionBelow,
         1,
         0,
         FALSE,
         {{40, rcLarge.bottom - nLarge - 1, 32}, {40, rcLarge.bottom - nLarge - 3, 31}, {40, rcLarge.bottom - 3, 31}}},
        {"large command pressed",
         CXTPControl::xtpButtonIconAndCaptionBelow,
         1,
         1,
         FALSE,
         {{40, rcLarge.top + 3, 33},
          {40, rcLarge.bottom - 3, 31},
          {rcLarge.left, rcLarge.top + 3, 50},
          {rcLarge.left, rcLarge.bottom - 3, 32}}},
    };
    for (const Case& c : cases) {
        const CRect rcSplit = c.nStyle == CXTPControl::xtpButtonIconAndCaptionBelow ? rcLarge : rc;
        SplitButtonBar host(kTop, rcSplit, c.nSelected, c.bPopuped, c.nPressed);
        host.m_pSplit->SetStyle(c.nStyle);
        // The height fits the large button with 5 rows to spare, and the normal cases use the same
        // size.
        ThemePicture picture(80, rcLarge.bottom + 5);
        host.Draw(*m_pTheme, picture);
        Check(picture, c.expects, c.pszName);
    }
}

// On a bar docked at a side the drop-down part and its arrow lie below the
// command part, clear of the icon drawn at the top.
TEST_F(OfficeXPControlsTest, VerticalSplitButtonPartsAndArrow)
{
    const int nDrop = m_pTheme->m_nSplitButtonDropDownWidth;
    const CRect rc(10, 5, 32, 45);
    const int x = rc.CenterPoint().x - 4;
    struct Case
    {
        const char* pszName;
        int nSelected;
        BOOL bPopuped;
        std::vector<Expect> expects;
    };
    // The divider is now a row, nDrop + 1 above the bottom. On an open button that row has the
    // plain fill 30, so no line separates the two parts.
    const Case cases[] = {
        {"hot",
         1,
         FALSE,
         {{x, rc.bottom - nDrop - 1, 32}, {x, rc.bottom - nDrop - 3, 31}, {x, rc.top, 32}, {x, rc.bottom - 1, 32}}},
        {"open", 1, TRUE, {{x, rc.top, 43}, {x, rc.bottom - 1, 43}, {x, rc.bottom - nDrop - 1, 30}}},
        {"idle", 0, FALSE, {{x, rc.top, -1}, {x, rc.bottom - nDrop - 1, -1}}},
    };
    for (const Case& c : cases) {
        ThemePicture picture(40, 50);
        SplitButtonBar(kLeft, rc, c.nSelected, c.bPopuped).Draw(*m_pTheme, picture);
        Check(picture, c.expects, c.pszName);
        // Asks for the text colour with the same selected and open state as the button, since the
        // arrow is drawn in it.
        const COLORREF clrArrow =
            m_pTheme->GetRectangleTextColor(c.nSelected, FALSE, TRUE, FALSE, c.bPopuped, kToolBar, kLeft);
        EXPECT_TRUE(picture.Has(CRect(rc.left, rc.bottom - nDrop, rc.right, rc.bottom), clrArrow)) << c.pszName;
        // This area ends just above the divider row, so only an arrow drawn in the command part
        // could make the check fail.
        EXPECT_FALSE(picture.Has(CRect(rc.left, rc.top, rc.right, rc.bottom - nDrop - 1), clrArrow)) << c.pszName;
    }
}

// Checks the frame, field, button and arrow of a combo box in each state, and that measuring
// leaves the picture alone.
TEST_F(OfficeXPControlsTest, ComboBoxFramesAndArrow)
{
    struct Case
    {
        const char* pszName;
        int nBarType, nSelected;
        BOOL bEnabled, bDropped;
        int nFrame, nButtonInside, nArrow;
    };
    // A disabled combo box still gets the hot frame 32 when its selected state is 2, but its arrow
    // stays at 40. Dropping the list changes the button to 33 and the arrow to 47, while the frame
    // remains 32.
    const Case cases[] = {
        {"idle", kToolBar, 0, TRUE, FALSE, 53, 5, 46},
        {"hot", kToolBar, 1, TRUE, FALSE, 32, 31, 45},
        {"dropped", kToolBar, 1, TRUE, TRUE, 32, 33, 47},
        {"disabled", kToolBar, 0, FALSE, FALSE, 40, 15, 40},
        {"disabled keyboard", kToolBar, 2, FALSE, FALSE, 32, 15, 40},
        {"idle in a menu", kPopupBar, 0, TRUE, FALSE, 53, 5, 46},
    };
    for (const Case& c : cases) {
        OneControlBar<TestCombo> host(c.nBarType, c.nBarType == kPopupBar ? kPopup : kTop);
        TestCombo* pCombo = host.m_pControl;
        pCombo->SetEnabled(c.bEnabled);
        pCombo->SetSelectedState(c.nSelected);
        pCombo->SetDropped(c.bDropped);
        ThemePicture picture(200, 40);
        // Measuring comes first because the control's rectangle is built from the result. The
        // frame colour must not appear in the picture yet.
        const CSize sz = m_pTheme->DrawControlComboBox(&picture.m_dc, pCombo, FALSE);
        EXPECT_FALSE(picture.Has(CRect(0, 0, 200, 40), Color(c.nFrame))) << c.pszName;
        // The width is raised to at least 120 so that the field and the button both have room at
        // the probed places.
        pCombo->SetRect(CRect(4, 6, 4 + std::max(static_cast<int>(sz.cx), 120), 6 + sz.cy));
        const CSize szDrawn = m_pTheme->DrawControlComboBox(&picture.m_dc, pCombo, TRUE);
        if (c.nBarType == kToolBar) {
            EXPECT_EQ(sz, szDrawn) << c.pszName;
        }

        CRect rc = pCombo->GetRect();
        // The frame begins after the label, and one pixel further right when the control is
        // disabled.
        rc.left += pCombo->GetLabelWidth() + (c.bEnabled ? 0 : 1);
        const CRect rcButton(rc.right - pCombo->GetDropDownWidth(), rc.top, rc.right, rc.bottom);
        const int y = rc.CenterPoint().y;
        Check(picture, {{rc.left, y, c.nFrame}, {rc.right - 1, rc.top, c.nFrame}}, c.pszName);
        EXPECT_EQ(m_pTheme->GetControlEditBackColor(pCombo), picture.At(rc.left + 3, y)) << c.pszName;
        if (c.bEnabled) {
            EXPECT_EQ(Color(c.nButtonInside), picture.At(rcButton.left + 1, rcButton.top + 1)) << c.pszName;
        }
        if (c.nBarType == kPopupBar) {
            // In a menu the button has a line of its own in 53, one pixel further in than the fill
            // probed above.
            EXPECT_EQ(Color(53), picture.At(rcButton.left + 2, rcButton.top + 2)) << c.pszName;
        }
        EXPECT_TRUE(picture.Has(rcButton, Color(c.nArrow))) << c.pszName;
    }
}

// The field's fill must not cover the text the control draws in it.
TEST_F(OfficeXPControlsTest, ComboTextShowsOverTheField)
{
    OneControlBar<TestCombo> host(kToolBar, kTop);
    TestCombo* pCombo = host.m_pControl;
    // The hint gives the control something to draw although no text has been entered.
    pCombo->SetEditHint(L"MMMM");
    ThemePicture picture(200, 40);
    const CSize sz = m_pTheme->DrawControlComboBox(&picture.m_dc, pCombo, FALSE);
    pCombo->SetRect(CRect(4, 6, 164, 6 + sz.cy));
    m_pTheme->DrawControlComboBox(&picture.m_dc, pCombo, TRUE);
    const CRect rc = pCombo->GetRect();
    const COLORREF clrBack = m_pTheme->GetControlEditBackColor(pCombo);
    // Counts the pixels that differ from the field's background. The loops skip the frame and the
    // drop-down button, so only text can add to the count.
    int nInk = 0;
    for (int y = rc.top + 2; y < rc.bottom - 2; ++y)
        for (int x = rc.left + 3; x < rc.right - pCombo->GetDropDownWidth() - 2; ++x)
            nInk += picture.At(x, y) != clrBack ? 1 : 0;
    // A low limit instead of an exact count, because the shapes of the letters depend on the font
    // and its smoothing.
    EXPECT_GT(nInk, 10);
}

// The two halves of the spin button react separately: 4 stands for the upper and 5 for the lower
// half, both as selected and as pressed state.
TEST_F(OfficeXPControlsTest, EditFramesAndSpinHalves)
{
    struct Case
    {
        const char* pszName;
        int nSelected, nPressed;
        BOOL bEnabled;
        int nFrame, nUpper, nLower;
    };
    // A pressed half alone changes nothing; the second row has pressed state 4 but is not
    // selected, so it looks idle. When a half is pressed and selected it turns to 33 while the
    // other keeps the hot fill 31.
    const Case cases[] = {
        {"idle", 0, 0, TRUE, 53, -1, -1},
        {"idle with the upper half pressed", 0, 4, TRUE, 53, -1, -1},
        {"hot", 1, 0, TRUE, 32, 31, 31},
        {"upper pressed", 4, 4, TRUE, 32, 33, 31},
        {"lower pressed", 5, 5, TRUE, 32, 31, 33},
        {"disabled", 0, 0, FALSE, 40, 15, 15},
        {"disabled keyboard", 3, 0, FALSE, 32, 15, 15},
    };
    for (const Case& c : cases) {
        OneControlBar<CXTPControlEdit> host(kToolBar, kTop);
        CXTPControlEdit* pEdit = host.m_pControl;
        // Must be set before measuring and drawing, as the checks below rely on the rectangle of
        // the spin buttons.
        pEdit->ShowSpinButtons(TRUE);
        pEdit->SetEnabled(c.bEnabled);
        ThemePicture picture(200, 40);
        const CSize sz = m_pTheme->DrawControlEdit(&picture.m_dc, pEdit, FALSE);
        pEdit->SetRect(CRect(4, 6, 164, 6 + std::max(22, static_cast<int>(sz.cy))));
        pEdit->SetSelectedState(c.nSelected);
        pEdit->SetPressed(c.nPressed);
        // Drawing returns the measured size even when the rectangle was made higher to reach 22
        // pixels.
        EXPECT_EQ(sz, m_pTheme->DrawControlEdit(&picture.m_dc, pEdit, TRUE)) << c.pszName;

        CRect rc = pEdit->GetRect();
        rc.left += pEdit->GetLabelWidth() + (c.bEnabled ? 0 : 1);
        const int y = rc.CenterPoint().y;
        const CRect rcSpin = pEdit->GetSpinButtonsRect();
        Check(picture,
              {{rc.left, y, c.nFrame},
               {rc.right - 1, rc.bottom - 1, c.nFrame},
               {rcSpin.left + 2, rcSpin.top + 1, c.nUpper},
               {rcSpin.left + 2, rcSpin.bottom - 2, c.nLower}},
              c.pszName);
        EXPECT_EQ(m_pTheme->GetControlEditBackColor(pEdit), picture.At(rc.left + 3, y)) << c.pszName;
    }
}

// A list entry must report one size whether it is only measured or drawn, and whether or not it is
// selected.
TEST_F(OfficeXPControlsTest, ListEntriesMeasureAsTheyDraw)
{
    CXTPCommandBar bar;
    bar.SetType(kPopupBar);
    bar.SetPosition(kPopup);
    CXTPControl* pButton = bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
    pButton->SetCaption(L"&Open");
    const int nText = m_pTheme->GetRowHeight();
    // The icon cell's width by a height of at least 22: a row height of 16 gives 20 x 22, one of
    // 30 gives 34 x 30.
    const CSize szExpected(std::max(16, nText) + 4, std::max(nText, 22));
    const CRect rc(0, 0, 150, szExpected.cy);
    // The draw flag is set but there is no device context, so the call can only measure.
    EXPECT_EQ(szExpected, m_pTheme->DrawCommandListItem(nullptr, pButton, rc, FALSE, TRUE, nullptr));
    for (BOOL bSelected : {FALSE, TRUE}) {
        ThemePicture picture(160, 40);
        EXPECT_EQ(szExpected, m_pTheme->DrawCommandListItem(&picture.m_dc, pButton, rc, bSelected, FALSE, nullptr));
        // With the flag off, a valid device context must stay untouched too.
        EXPECT_EQ(kSentinel, picture.At(100, 5));
        EXPECT_EQ(szExpected, m_pTheme->DrawCommandListItem(&picture.m_dc, pButton, rc, bSelected, TRUE, nullptr));
        const int y = rc.CenterPoint().y;
        // A selected entry is framed in 32 and filled with 31 right across the icon column. An
        // idle one shows the column in 30 up to and including x = szExpected.cx, and 41 from the
        // next pixel on.
        if (bSelected)
            Check(picture, {{149, 0, 32}, {148, y, 31}, {1, y, 31}}, "selected");
        else
            Check(picture, {{148, y, 41}, {1, y, 30}, {szExpected.cx, y, 30}, {szExpected.cx + 1, y, 41}}, "idle");
        // The first row below the entry must not be painted.
        EXPECT_EQ(kSentinel, picture.At(0, szExpected.cy));
    }
}

// Missing controls, bars and device contexts, and empty or negative
// rectangles draw nothing (a list entry without a control only its back).
TEST_F(OfficeXPControlsTest, MissingOrEmptyInputsDrawNothing)
{
    ThemePicture picture(60, 40);
    CDC* pDC = &picture.m_dc;
    // Right is less than left and bottom less than top. Swapping the edges would give an area
    // containing (30, 20), so the probe there catches code that normalises the rectangle and draws
    // after all.
    const CRect rcNegative(50, 30, 10, 5);
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawPopupBarControl(pDC, nullptr, TRUE));
    m_pTheme->DrawSplitButtonBack(pDC, nullptr, CRect(0, 0, 40, 20));
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawControlComboBox(pDC, nullptr, TRUE));
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawControlEdit(pDC, nullptr, TRUE));
    m_pTheme->FillBarBackground(pDC, nullptr);
    m_pTheme->FillPopupGapToControl(pDC, nullptr, 30);
    m_pTheme->DrawPopupSplitDivider(pDC, nullptr);
    m_pTheme->DrawPopupArrow(pDC, nullptr);
    m_pTheme->DrawCheckMark(pDC, rcNegative, FALSE, TRUE, FALSE);
    m_pTheme->DrawCheckMark(nullptr, CRect(0, 0, 20, 20), FALSE, TRUE, FALSE);
    m_pTheme->FillPopupLabelEntry(pDC, rcNegative);
    m_pTheme->DrawResizeGripper(pDC, rcNegative, 2);
    m_pTheme->DrawTearOffGripper(pDC, rcNegative, TRUE, TRUE);
    m_pTheme->FillPopupJoint(pDC, 10, 10, -5, 20, FALSE);
    m_pTheme->DrawCheckBoxMark(pDC, rcNegative, TRUE, TRUE, TRUE, 1, TRUE);
    m_pTheme->DrawRadioButtonMark(pDC, rcNegative, TRUE, TRUE, TRUE, 1, TRUE);
    m_pTheme->DrawCommandListItem(pDC, nullptr, rcNegative, TRUE, TRUE, nullptr);
    // The colours 30 and 41 are searched over the whole picture because they are the ones a list
    // entry's back is made of.
    EXPECT_FALSE(picture.Has(CRect(0, 0, 60, 40), Color(30)));
    EXPECT_FALSE(picture.Has(CRect(0, 0, 60, 40), Color(41)));
    EXPECT_EQ(kSentinel, picture.At(30, 20));
    EXPECT_EQ(kSentinel, picture.At(10, 10));

    // With a valid rectangle the back is drawn even without a control: the column in 30 and the
    // rest in 41. The selected flag has no effect here, or the fill would be 31.
    m_pTheme->DrawCommandListItem(pDC, nullptr, CRect(0, 0, 60, 22), TRUE, TRUE, nullptr);
    EXPECT_EQ(Color(41), picture.At(58, 10));
    EXPECT_EQ(Color(30), picture.At(1, 10));
}
