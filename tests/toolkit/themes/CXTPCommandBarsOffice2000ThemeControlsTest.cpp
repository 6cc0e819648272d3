/*
 * Paints single toolbar and menu controls through the Office 2000 theme into a small picture and
 * compares chosen pixels with system colours. Most tests run a table of cases: the control is put
 * into the state of the case and drawn into a fresh picture, and the expected points go to Check
 * together with the case name, which identifies the case in a failure. Combo boxes, edits and list
 * entries are measured before they are drawn, and both calls must return the same size. One theme
 * object serves the cases of a test, so a setting changed for one case has to be written again or
 * restored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/toolkit/themes/Office2000ThemeTestSupport.h"
#include "tests/toolkit/themes/ThemeControlsTestSupport.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"

namespace {

// The cell is as wide as the theme's row height but at least 20 px, so the expected x positions
// follow the theme instead of being fixed. A row height of 17 gives a cell of 20 px, one of 24
// gives 24 px.
class Office2000ControlsTest : public Office2000ThemeTest
{
protected:
    // The icon cell at the item's left.
    int CellRight() const { return kItem.left + std::max(m_pTheme->GetRowHeight(), 20); }
};

} // namespace

// The text area right of the icon cell is highlighted, the cell of a hot
// icon raised; with the full-row setting the whole item is highlighted.
TEST_F(Office2000ControlsTest, ClassicPopupItems)
{
    const int y = kItem.CenterPoint().y;
    // First column after the cell. With the cell at columns 0 to 19, xCell is 20: column 19
    // carries the right edge of a raised cell, column 20 is a gap left unpainted, and the
    // highlight starts at column 21.
    const int xCell = CellRight();
    struct Case
    {
        const char* pszName;
        BOOL bIcon;
        int nSelected, nChecked;
        BOOL bFullRow;
        // Points differ from case to case, so each case brings its own list of x, y and system
        // colour index. The value -1 stands for a point where nothing is painted.
        std::vector<Expect> expects;
    };
    // A checked cell is sunken, with shadow on its left edge and light on its right. Its
    // checkerboard fill appears while the item is idle and is left out when the item is hot, which
    // the point one pixel inside the top left corner shows.
    const Case cases[] = {
        {"hot with icon",
         TRUE,
         1,
         0,
         FALSE,
         {{kItem.left, y, COLOR_BTNHIGHLIGHT},
          {xCell - 1, y, COLOR_BTNSHADOW},
          {xCell, y, -1},
          {xCell + 1, y, COLOR_HIGHLIGHT},
          {kItem.right - 1, y, COLOR_HIGHLIGHT}}},
        {"hot without icon",
         FALSE,
         1,
         0,
         FALSE,
         {{kItem.left, y, COLOR_HIGHLIGHT}, {xCell, y, COLOR_HIGHLIGHT}, {kItem.right - 1, y, COLOR_HIGHLIGHT}}},
        {"idle with icon", TRUE, 0, 0, FALSE, {{kItem.left, y, -1}, {xCell + 1, y, -1}}},
        {"full row hot with icon",
         TRUE,
         1,
         0,
         TRUE,
         {{kItem.left, y, COLOR_HIGHLIGHT},
          {xCell - 1, y, COLOR_HIGHLIGHT},
          {xCell, y, COLOR_HIGHLIGHT},
          {kItem.right - 1, y, COLOR_HIGHLIGHT}}},
        {"checked idle without icon",
         FALSE,
         0,
         1,
         FALSE,
         {{kItem.left, y, COLOR_BTNSHADOW},
          {xCell - 1, y, COLOR_BTNHIGHLIGHT},
          {kItem.left + 1, y, kChecker},
          {xCell + 1, y, -1}}},
        {"checked hot without icon",
         FALSE,
         1,
         1,
         FALSE,
         {{kItem.left, y, COLOR_BTNSHADOW},
          {kItem.left + 1, kItem.top + 1, -1},
          {xCell, y, -1},
          {xCell + 1, y, COLOR_HIGHLIGHT}}},
    };
    const COLORREF clrIcon = RGB(200, 40, 40);
    for (const Case& c : cases) {
        // Written on every pass because the theme outlives the case. Otherwise the TRUE of the
        // full-row case would carry over into the two checked cases after it.
        m_pTheme->m_bSelectedFullRow = c.bFullRow;
        // The id 7 has to match the one given to SolidIcon below, since it ties the control to its
        // picture. Items without an icon use 0.
        PopupItem item(CXTPControl::xtpControlButton, c.bIcon ? 7 : 0);
        if (c.bIcon)
            SolidIcon(*item.m_pManager, 7, clrIcon);
        item.m_pControl->SetSelectedState(c.nSelected);
        item.m_pControl->SetChecked(c.nChecked);
        ThemePicture picture(160, 40);
        m_pTheme->DrawPopupBarControl(&picture.m_dc, item.m_pControl, TRUE);
        Check(picture, c.expects, c.pszName);
        if (c.bIcon) {
            // The middle of the cell must show the exact icon colour, so an enabled hot or idle
            // icon is drawn unchanged and lies over whatever fills the cell.
            EXPECT_EQ(clrIcon, picture.At((kItem.left + xCell) / 2, y)) << c.pszName;
        }
        // The check mark in the menu text colour, in the 20 x 20 box.
        const CPoint ptBox((kItem.left + xCell) / 2, y);
        // 14 x 14 px around the centre of the cell. The cell is at least 20 px wide, so the box
        // ends at least 3 px before its left and right edges, and neither the frame nor the
        // caption can supply a matching pixel.
        const CRect rcMark(ptBox.x - 7, ptBox.y - 7, ptBox.x + 7, ptBox.y + 7);
        // Tests both directions: a checked item must have text-coloured pixels here and an
        // unchecked one must have none, with or without an icon.
        EXPECT_EQ(c.nChecked != 0, picture.Has(rcMark, Color(COLOR_BTNTEXT))) << c.pszName;
    }
}

TEST_F(Office2000ControlsTest, SplitPopupItems)
{
    const int y = kItem.CenterPoint().y;
    // Column of the line that divides the command from its arrow, 20 px before the right edge.
    const int x = kItem.right - 20;
    struct Case
    {
        const char* pszName;
        int nSelected;
        BOOL bPopuped;
        std::vector<Expect> expects;
    };
    // While the popup is open, the arrow part is sunken and not highlighted, and the highlight of
    // the command part ends at x - 1. When the item is just hot, the highlight runs across both
    // parts and the divider stops short of the top row, so the pixel at x, kItem.top keeps the
    // highlight colour.
    const Case cases[] = {
        {"open and hot",
         1,
         TRUE,
         {{x, y, COLOR_BTNSHADOW},
          {kItem.right - 1, y, COLOR_BTNHIGHLIGHT},
          {x - 1, y, COLOR_HIGHLIGHT},
          {x + 1, kItem.top + 1, -1}}},
        {"hot",
         1,
         FALSE,
         {{x, y, COLOR_BTNSHADOW},
          {x, kItem.top, COLOR_HIGHLIGHT},
          {x + 1, y, COLOR_HIGHLIGHT},
          {kItem.right - 1, y, COLOR_HIGHLIGHT}}},
        {"idle", 0, FALSE, {{x, y, COLOR_BTNTEXT}, {x, kItem.top, -1}, {x + 1, y, -1}}},
    };
    for (const Case& c : cases) {
        PopupItem item(CXTPControl::xtpControlSplitButtonPopup);
        item.m_pControl->SetSelectedState(c.nSelected);
        item.m_pControl->SetPopupedState(c.bPopuped);
        ThemePicture picture(160, 40);
        m_pTheme->DrawPopupBarControl(&picture.m_dc, item.m_pControl, TRUE);
        Check(picture, c.expects, c.pszName);
        CRect rcArrow(kItem.right - kItem.Height(), kItem.top, kItem.right, kItem.bottom);
        // Shrinks the square at the right end by 4 px on each side, so that pixels of the outer
        // edge cannot pass for the arrow.
        rcArrow.DeflateRect(4, 4);
        // The arrow takes the highlight text colour just when it lies on the highlight, which
        // means hot and not open. The open arrow part has no highlight behind it, so it keeps the
        // button text colour like an idle one.
        const int nArrow = c.nSelected && !c.bPopuped ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
        EXPECT_TRUE(picture.Has(rcArrow, Color(nArrow))) << c.pszName;
    }
}

// The main part ends 12 px before the right edge whatever the drop-down
// width; the drop-down part is pressed while its popup is open.
TEST_F(Office2000ControlsTest, ToolbarSplitButtonParts)
{
    const CRect rc(10, 5, 70, 27);
    struct Case
    {
        const char* pszName;
        int nDropWidth, nSelected, nPressed;
        BOOL bPopuped;
        // Expected colours of the main part's left edge, its right edge and the drop-down part's
        // left edge. Light on a left edge with shadow on a right edge means raised, and the
        // reverse means pressed.
        int nMainLeft, nMainRight, nDropLeft;
    };
    const Case cases[] = {
        {"hot", 11, 1, 0, FALSE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
        {"hot, wide drop-down", 16, 1, 0, FALSE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
        {"pressed", 11, 1, 1, FALSE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT},
        {"open", 14, 0, 0, TRUE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNSHADOW},
        {"idle", 11, 0, 0, FALSE, -1, -1, -1},
    };
    // The loop overwrites the width in the theme, so it is put back at the end. The EXPECT macros
    // do not leave the function, so a failed case still reaches that line.
    const int nSaved = m_pTheme->m_nSplitButtonDropDownWidth;
    for (const Case& c : cases) {
        m_pTheme->m_nSplitButtonDropDownWidth = c.nDropWidth;
        ThemePicture picture(80, 32);
        SplitButtonBar(kTop, rc, c.nSelected, c.bPopuped, c.nPressed).Draw(*m_pTheme, picture);
        // Above the drop-down arrow.
        const int y = rc.top + 2;
        // With rc.right at 70 the main part's last column is 57 in each case, while the drop-down
        // part starts at 59 for a width of 11 and at 54 for 16. In the wide case the parts
        // overlap, and both edges must still be visible on this row.
        Check(picture,
              {{rc.left, y, c.nMainLeft}, {rc.right - 13, y, c.nMainRight}, {rc.right - c.nDropWidth, y, c.nDropLeft}},
              c.pszName);
        // A drop-down part of 11 px leaves one column, 58, between itself and the main part, and
        // that column must stay unpainted. From 12 px on the drop-down part covers it.
        if (c.nDropWidth < 12) {
            EXPECT_EQ(kSentinel, picture.At(rc.right - 12, y)) << c.pszName;
        }
    }
    m_pTheme->m_nSplitButtonDropDownWidth = nSaved;
}

// On a bar docked at a side the drop-down part and its arrow lie below the
// command part, clear of the icon drawn at the top.
TEST_F(Office2000ControlsTest, VerticalSplitButtonPartsAndArrow)
{
    const CRect rc(10, 5, 32, 45);
    // The theme's own width is used as a height here, because the parts of a side-docked button
    // are stacked.
    const int nDrop = m_pTheme->m_nSplitButtonDropDownWidth;
    const int x = rc.left + 3;
    struct Case
    {
        const char* pszName;
        int nSelected;
        BOOL bPopuped;
        int nMainTop, nMainBottom, nDropTop;
    };
    const Case cases[] = {
        {"hot", 1, FALSE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
        {"open", 0, TRUE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNSHADOW},
        {"idle", 0, FALSE, -1, -1, -1},
    };
    for (const Case& c : cases) {
        ThemePicture picture(40, 50);
        SplitButtonBar(kLeft, rc, c.nSelected, c.bPopuped).Draw(*m_pTheme, picture);
        // The main part's last row is 32, which is 13 px above the bottom at 45, matching the 12
        // px rule of the horizontal button.
        Check(picture,
              {{x, rc.top, c.nMainTop}, {x, rc.bottom - 13, c.nMainBottom}, {x, rc.bottom - nDrop, c.nDropTop}},
              c.pszName);
        // The arrow colour is asked from the theme with the same state as the drawing, so the
        // search follows the theme's own rule for text colours.
        const COLORREF clrArrow =
            m_pTheme->GetRectangleTextColor(c.nSelected, FALSE, TRUE, FALSE, c.bPopuped, kToolBar, kLeft);
        EXPECT_TRUE(picture.Has(CRect(rc.left, rc.bottom - nDrop, rc.right, rc.bottom), clrArrow)) << c.pszName;
        // Rows 5 to 32 hold the command part. An arrow placed there as on a horizontal bar would
        // be found by this search.
        EXPECT_FALSE(picture.Has(CRect(rc.left, rc.top, rc.right, rc.bottom - 12), clrArrow)) << c.pszName;
    }
}

// The button of a combo that is neither hot nor dropped down has a flat
// white frame; the arrow stays COLOR_BTNTEXT when the combo is disabled.
TEST_F(Office2000ControlsTest, ComboBoxButtonAndFrame)
{
    struct Case
    {
        const char* pszName;
        int nSelected;
        BOOL bEnabled, bDropped;
        // Colours of the button's left and right edges, then of the outermost and the second
        // column of the field's frame. The second column is tested at both sides with the same
        // value.
        int nButtonLeft, nButtonRight, nOuter, nInner;
    };
    const Case cases[] = {
        {"idle", 0, TRUE, FALSE, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, -1, COLOR_BTNFACE},
        {"hot", 1, TRUE, FALSE, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNSHADOW, COLOR_BTNFACE},
        {"dropped", 1, TRUE, TRUE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNFACE},
        {"disabled", 0, FALSE, FALSE, -1, -1, -1, COLOR_BTNHIGHLIGHT},
        {"disabled keyboard", 2, FALSE, FALSE, -1, -1, -1, COLOR_BTNSHADOW},
    };
    for (const Case& c : cases) {
        OneControlBar<TestCombo> host(kToolBar, kTop);
        TestCombo* pCombo = host.m_pControl;
        pCombo->SetEnabled(c.bEnabled);
        pCombo->SetSelectedState(c.nSelected);
        pCombo->SetDropped(c.bDropped);
        ThemePicture picture(200, 40);
        // The FALSE call just measures and must leave the picture untouched. It comes first
        // because the control's height is taken from its result.
        const CSize sz = m_pTheme->DrawControlComboBox(&picture.m_dc, pCombo, FALSE);
        EXPECT_FALSE(picture.Has(CRect(0, 0, 200, 40), Color(COLOR_BTNFACE))) << c.pszName;
        // The height is the measured one but at least 22 px: 19 gives a bottom of 28, 25 gives 31.
        pCombo->SetRect(CRect(4, 6, 124, 6 + std::max(22, static_cast<int>(sz.cy))));
        EXPECT_EQ(sz, m_pTheme->DrawControlComboBox(&picture.m_dc, pCombo, TRUE)) << c.pszName;

        CRect rc = pCombo->GetRect();
        // The frame surrounds the field without its label, so the sample points start after the
        // label.
        rc.left += pCombo->GetLabelWidth();
        // The button lies inside the two frame columns. With rc.right at 124 and a drop-down width
        // of 16 it covers columns 109 to 121.
        const CRect rcButton(rc.right - pCombo->GetDropDownWidth() + 1, rc.top + 2, rc.right - 2, rc.bottom - 2);
        const int y = rc.CenterPoint().y;
        Check(picture,
              {{rc.left, y, c.nOuter},
               {rc.left + 1, y, c.nInner},
               {rc.right - 2, y, c.nInner},
               {rcButton.left, rcButton.top + 1, c.nButtonLeft},
               {rcButton.right - 1, rcButton.bottom - 2, c.nButtonRight}},
              c.pszName);
        // For a disabled combo just the frame, the missing button edges and the arrow are tested,
        // so its fill colours are left open here.
        if (c.bEnabled) {
            EXPECT_EQ(Color(COLOR_BTNFACE), picture.At(rcButton.left + 1, rcButton.top + 1)) << c.pszName;
            EXPECT_EQ(m_pTheme->GetControlEditBackColor(pCombo), picture.At(rc.left + 3, y)) << c.pszName;
        }
        EXPECT_TRUE(picture.Has(rcButton, Color(COLOR_BTNTEXT))) << c.pszName;
    }
}

TEST_F(Office2000ControlsTest, EditFramesAndSpinButtons)
{
    struct Case
    {
        const char* pszName;
        int nSelected, nPressed;
        BOOL bEnabled;
        // The spin values sample the top left corner of each button, one pixel inside the upper
        // button, and the upper button's bottom right corner.
        int nOuter, nInner, nUpperTopLeft, nLowerTopLeft, nUpperInside, nUpperBottomRight;
    };
    // Pressing one button must not sink the other. With the lower one pressed, the upper button
    // keeps the shadow at its bottom right that it has when the edit is hot, and the shadow at the
    // top left appears on the lower button alone.
    const Case cases[] = {
        {"idle", 0, 0, TRUE, -1, COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOW, COLOR_BTNFACE, COLOR_WINDOW},
        {"hot", 1, 0, TRUE, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOW, COLOR_BTNFACE, COLOR_BTNSHADOW},
        {"upper pressed", 4, 4, TRUE, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_WINDOW, COLOR_BTNFACE,
         COLOR_WINDOW},
        {"lower pressed", 5, 5, TRUE, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_WINDOW, COLOR_BTNSHADOW, COLOR_BTNFACE,
         COLOR_BTNSHADOW},
        {"disabled", 0, 0, FALSE, -1, COLOR_BTNHIGHLIGHT, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        OneControlBar<CXTPControlEdit> host(kToolBar, kTop);
        CXTPControlEdit* pEdit = host.m_pControl;
        pEdit->ShowSpinButtons(TRUE);
        pEdit->SetEnabled(c.bEnabled);
        ThemePicture picture(200, 40);
        const CSize sz = m_pTheme->DrawControlEdit(&picture.m_dc, pEdit, FALSE);
        pEdit->SetRect(CRect(4, 6, 164, 6 + std::max(22, static_cast<int>(sz.cy))));
        // The state is set after the measuring pass, so the equal sizes below also show that hot
        // and pressed states do not change the measured size.
        pEdit->SetSelectedState(c.nSelected);
        pEdit->SetPressed(c.nPressed);
        EXPECT_EQ(sz, m_pTheme->DrawControlEdit(&picture.m_dc, pEdit, TRUE)) << c.pszName;

        CRect rc = pEdit->GetRect();
        rc.left += pEdit->GetLabelWidth();
        const int y = rc.CenterPoint().y;
        const CRect rcSpin = pEdit->GetSpinButtonsRect();
        // First row of the lower button; the upper one ends a row above. The division rounds down,
        // so a spin area from 8 to 27 has its middle at 17.
        const int yMiddle = (rcSpin.top + rcSpin.bottom) / 2;
        Check(picture,
              {{rc.left, y, c.nOuter},
               {rc.left + 1, y, c.nInner},
               {rcSpin.left + 1, rcSpin.top + 1, c.nUpperTopLeft},
               {rcSpin.left + 1, yMiddle, c.nLowerTopLeft},
               {rcSpin.left + 2, rcSpin.top + 2, c.nUpperInside},
               {rcSpin.right - 2, yMiddle - 1, c.nUpperBottomRight}},
              c.pszName);
        if (c.bEnabled) {
            EXPECT_EQ(m_pTheme->GetControlEditBackColor(pEdit), picture.At(rc.left + 3, y)) << c.pszName;
        }
        // Unlike the arrow of a combo box, the spin arrows turn grey when the control is disabled.
        EXPECT_TRUE(picture.Has(rcSpin, Color(c.bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT))) << c.pszName;
    }
}

TEST_F(Office2000ControlsTest, ListEntriesMeasureAsTheyDraw)
{
    CXTPCommandBar bar;
    bar.SetType(kPopupBar);
    bar.SetPosition(kPopup);
    auto* pManager = new CXTPImageManager;
    bar.SetImageManager(pManager);
    CXTPControl* pButton = bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
    pButton->SetCaption(L"&Open");
    SolidIcon(*pManager, 1, RGB(200, 40, 40));
    const int nText = m_pTheme->GetRowHeight();
    // An entry measures as one square icon cell, and its caption adds nothing to the width: a row
    // height of 17 gives 20 x 20.
    const CSize szExpected(std::max(nText, 20), std::max(nText, 20));
    const CRect rc(0, 0, 150, szExpected.cy);
    // A null device context still yields the size, even with the drawing flag set.
    EXPECT_EQ(szExpected, m_pTheme->DrawCommandListItem(nullptr, pButton, rc, FALSE, TRUE, nullptr));
    const int y = rc.CenterPoint().y;
    for (BOOL bSelected : {FALSE, TRUE}) {
        ThemePicture picture(160, 40);
        EXPECT_EQ(szExpected, m_pTheme->DrawCommandListItem(&picture.m_dc, pButton, rc, bSelected, FALSE, nullptr));
        // Has to be tested before the drawing call below, which paints into the same picture and
        // covers this point.
        EXPECT_EQ(kSentinel, picture.At(100, 5));
        EXPECT_EQ(szExpected, m_pTheme->DrawCommandListItem(&picture.m_dc, pButton, rc, bSelected, TRUE, nullptr));
        // The highlight starts one column after the icon cell and stops one column before the
        // right edge, so columns szExpected.cx and 149 keep the face colour.
        if (bSelected)
            Check(picture,
                  {{0, y, COLOR_BTNHIGHLIGHT},
                   {szExpected.cx - 1, y, COLOR_BTNSHADOW},
                   {szExpected.cx, y, COLOR_BTNFACE},
                   {szExpected.cx + 1, y, COLOR_HIGHLIGHT},
                   {148, y, COLOR_HIGHLIGHT},
                   {149, y, COLOR_BTNFACE}},
                  "selected");
        else
            Check(picture, {{0, y, COLOR_BTNFACE}, {szExpected.cx + 1, y, COLOR_BTNFACE}, {149, y, COLOR_BTNFACE}},
                  "idle");
        EXPECT_TRUE(picture.Has(CRect(szExpected.cx, 0, 150, rc.bottom),
                                Color(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT)));
        // The entry's bottom is exclusive, so the first row below it must remain unpainted.
        EXPECT_EQ(kSentinel, picture.At(0, szExpected.cy));
    }
}

// Missing controls and device contexts, and empty rectangles draw nothing.
TEST_F(Office2000ControlsTest, MissingOrEmptyInputsDrawNothing)
{
    ThemePicture picture(60, 40);
    CDC* pDC = &picture.m_dc;
    // Left is greater than right and top greater than bottom, so width and height are both
    // negative.
    const CRect rcNegative(50, 30, 10, 5);
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawPopupBarControl(pDC, nullptr, TRUE));
    m_pTheme->DrawSplitButtonBack(pDC, nullptr, CRect(0, 0, 40, 20));
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawControlComboBox(pDC, nullptr, TRUE));
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawControlEdit(pDC, nullptr, TRUE));
    m_pTheme->DrawEditFrame(pDC, rcNegative, TRUE, 1);
    // A rectangle of 2 x 2 px, which is not empty but leaves no room for a button.
    m_pTheme->DrawComboButton(pDC, CRect(10, 10, 12, 12), TRUE, 1, TRUE);
    m_pTheme->DrawSpinButtons(pDC, nullptr);
    m_pTheme->FillCheckerboard(pDC, rcNegative);
    m_pTheme->DrawCommandListItem(pDC, nullptr, rcNegative, TRUE, TRUE, nullptr);
    // One search over the whole picture serves the calls above together, so a failure does not
    // tell which of them painted. A new call belongs above this line to be covered.
    EXPECT_FALSE(picture.Has(CRect(0, 0, 60, 40), Color(COLOR_BTNFACE)));
    EXPECT_FALSE(picture.Has(CRect(0, 0, 60, 40), Color(COLOR_BTNSHADOW)));
}
