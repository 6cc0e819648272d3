/*
 * Checks how the Office 2013 theme colours and draws single controls in their various states:
 * split buttons, check boxes and radio marks, combo boxes, edits and the expand and customise
 * buttons. The fixture makes the theme directly, without installing it, and replaces the mouse
 * test with a point the test sets. Most tests run a table of cases: a control is put into a state,
 * drawn into a ThemePicture, and a few pixels are compared with the expected colours. kSentinel in
 * a table means that the theme must leave that pixel untouched. Where several colour members could
 * give the answer, they are first set to distinct values, so that the result tells which one was
 * read.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/ThemeControlsTestSupport.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"

namespace {

// The theme's built-in colours for the states. One colour serves several roles: kPushed is also
// the border of a hot check box, combo box or edit.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kHot = RGB(213, 225, 242);
constexpr COLORREF kPushed = RGB(163, 189, 227);
constexpr COLORREF kChecked = RGB(194, 213, 242);

// The theme with the mouse at a point of the bar a test chooses.
class CursorTheme : public CXTPCommandBarsOffice2013Theme
{
public:
    // Starts outside the rectangles used in these tests, so no part counts as hot until a test
    // moves it.
    CPoint m_ptCursor{-100, -100};

protected:
    // The real mouse is never asked, which keeps the results independent of the desktop. PtInRect
    // counts the left and top edges as inside, the right and bottom ones as outside.
    BOOL IsCursorOverPart(CXTPControl*, const CRect& rc) override { return rc.PtInRect(m_ptCursor); }
};

class Office2013ControlsTest : public ::testing::Test
{
protected:
    // RefreshMetrics loads the colours and sizes before a test reads them or puts custom values
    // over them.
    void SetUp() override
    {
        DAVRegisterThemeClasses();
        m_pTheme = new CursorTheme;
        m_pTheme->RefreshMetrics();
    }
    // The theme is reference counted: this gives back the reference that came with new, in place
    // of a delete.
    void TearDown() override { m_pTheme->InternalRelease(); }

    CursorTheme* m_pTheme = nullptr;
};

} // namespace

TEST_F(Office2013ControlsTest, SplitButtonPartsFollowTheCursor)
{
    const CRect rc(10, 2, 60, 24);
    const int nDropDown = m_pTheme->m_nSplitButtonDropDownWidth;
    // The drop-down part is one pixel wider than the metric, as it takes in the dividing column.
    // If the metric were 12, the part would run from 60 - 12 - 1 = 47 to 60.
    const CRect rcDropDown(rc.right - nDropDown - 1, rc.top, rc.right, rc.bottom);
    struct Case
    {
        const char* pszName;
        int nSelected;
        BOOL bPressed, bPopuped;
        // Both are more than flags: nChecked 2 is the indeterminate state, and nEnabled 4 leaves
        // just the drop-down part enabled.
        int nChecked, nEnabled;
        CPoint ptCursor;
        COLORREF clrFrame, clrMain, clrDropDown;
    };
    const CPoint ptOverDropDown(rcDropDown.left + 2, rc.CenterPoint().y);
    // With the button at (10, 2) to (60, 24) this is (15, 13), well inside the main part.
    const CPoint ptOverMain(rc.left + 5, rc.CenterPoint().y);
    // The cursor counts only while the control is selected: "checked" has it over the main part
    // and still shows no hot colour. When one part is hot, the other keeps its checked colour or
    // stays unpainted, while the frame is hot around both. With nEnabled 4 the sampled pixels stay
    // untouched, just as when disabled.
    const Case cases[] = {
        {"drop-down hot while checked", 1, FALSE, FALSE, 1, TRUE, ptOverDropDown, kHot, kChecked, kHot},
        {"main part hot", 1, FALSE, FALSE, 0, TRUE, ptOverMain, kHot, kHot, kSentinel},
        {"main part pressed while checked", 1, TRUE, FALSE, 1, TRUE, ptOverMain, kHot, kPushed, kChecked},
        {"checked", 0, FALSE, FALSE, 1, TRUE, ptOverMain, kChecked, kChecked, kChecked},
        {"indeterminate", 0, FALSE, FALSE, 2, TRUE, ptOverMain, kChecked, kWhite, kWhite},
        {"open", 1, FALSE, TRUE, 0, TRUE, ptOverMain, kChecked, kChecked, kChecked},
        {"idle", 0, FALSE, FALSE, 0, TRUE, ptOverMain, kSentinel, kSentinel, kSentinel},
        {"disabled", 1, FALSE, FALSE, 1, FALSE, ptOverMain, kSentinel, kSentinel, kSentinel},
        {"only the drop-down part enabled", 1, FALSE, FALSE, 1, 4, ptOverMain, kSentinel, kSentinel, kSentinel},
    };
    for (const Case& c : cases) {
        // A new bar for each case, so no state carries over from the one before.
        SplitButtonBar bar(CXTPCommandBar::xtpBarTop, rc, c.nSelected, c.bPopuped, c.bPressed);
        bar.m_pSplit->SetChecked(c.nChecked);
        bar.m_pSplit->SetEnabled(c.nEnabled);
        m_pTheme->m_ptCursor = c.ptCursor;
        ThemePicture picture(70, 30);
        bar.Draw(*m_pTheme, picture);
        // The samples are the left frame column at (10, 5), the main part three pixels in at (13,
        // 5), and the top of the drop-down part, where its fill shows beside the arrow.
        EXPECT_EQ(c.clrFrame, picture.At(rc.left, rc.top + 3)) << c.pszName;
        EXPECT_EQ(c.clrMain, picture.At(rc.left + 3, rc.top + 3)) << c.pszName;
        EXPECT_EQ(c.clrDropDown, picture.At(rcDropDown.left + 1, rc.top + 1)) << c.pszName;
        // The arrow in the glyph colour of the state.
        EXPECT_TRUE(picture.Has(rcDropDown, m_pTheme->GetControlGlyphColor(bar.m_pSplit))) << c.pszName;
    }
}

TEST_F(Office2013ControlsTest, GlyphAndTextColoursOfAControl)
{
    CursorTheme& t = *m_pTheme;
    // Distinct reds from 1 to 5 make the returned colour name the member it came from.
    t.m_clrGlyph.SetCustomValue(RGB(1, 0, 0));
    t.m_clrGlyphHighlight.SetCustomValue(RGB(2, 0, 0));
    t.m_clrGlyphPushed.SetCustomValue(RGB(3, 0, 0));
    t.m_clrGlyphDisabled.SetCustomValue(RGB(4, 0, 0));
    t.m_csRibbon.m_clrTabTextInactive.SetCustomValue(RGB(5, 0, 0));
    struct Case
    {
        const char* pszName;
        int nBarType, nId, nSelected;
        BOOL bPressed, bEnabled;
        // 0x100 is the flag that puts the control on the tab row in the cases below.
        DWORD dwFlags;
        COLORREF clr;
    };
    // The pushed glyph colour is for an ordinary button on a toolbar. The ids 9148 and 9122, and a
    // button in a menu, take the highlight colour when pressed, even unselected as in the 9122
    // case. On the tab row an idle control takes the inactive tab colour although it is disabled,
    // so the flag is decided before the enabled state.
    const Case cases[] = {
        {"idle", 1, 1, 0, FALSE, TRUE, 0, RGB(1, 0, 0)},
        {"hot", 1, 1, 1, FALSE, TRUE, 0, RGB(2, 0, 0)},
        {"pressed", 1, 1, 1, TRUE, TRUE, 0, RGB(3, 0, 0)},
        {"pressed expand button", 1, 9148, 1, TRUE, TRUE, 0, RGB(2, 0, 0)},
        {"pressed customise entry", 1, 9122, 0, TRUE, TRUE, 0, RGB(2, 0, 0)},
        {"pressed in a menu", 2, 1, 1, TRUE, TRUE, 0, RGB(2, 0, 0)},
        {"disabled", 1, 1, 1, FALSE, FALSE, 0, RGB(4, 0, 0)},
        {"idle on the tab row", 1, 1, 0, FALSE, FALSE, 0x100, RGB(5, 0, 0)},
        {"hot on the tab row", 1, 1, 1, FALSE, TRUE, 0x100, RGB(2, 0, 0)},
    };
    for (const Case& c : cases) {
        // Bar type 2 is the popup bar, which needs the popup position to go with it.
        OneControlBar<CXTPControlButton> host(c.nBarType, c.nBarType == 2 ? CXTPCommandBar::xtpBarPopup
                                                                         : CXTPCommandBar::xtpBarTop);
        CXTPControl* pControl = host.m_pControl;
        pControl->SetID(c.nId);
        pControl->SetSelectedState(c.nSelected);
        pControl->SetPressed(c.bPressed);
        pControl->SetEnabled(c.bEnabled);
        pControl->SetFlags(c.dwFlags);
        EXPECT_EQ(c.clr, t.GetControlGlyphColor(pControl)) << c.pszName;
        // An idle control on the tab row shares one colour between glyph and text, so the text is
        // checked for that case alone.
        if (c.dwFlags != 0 && c.nSelected == 0) {
            EXPECT_EQ(RGB(5, 0, 0), t.GetControlTextColor(pControl)) << c.pszName;
        }
    }

    const COLORREF kText = RGB(68, 68, 68);
    // These rows use the built-in text colours: a disabled item has the same grey on a toolbar as
    // in a menu.
    const struct
    {
        int nSelected, nPressed;
        BOOL bEnabled, bChecked, bPopuped;
        int nBarType, nPosition;
        COLORREF clr;
    } texts[] = {
        {0, 0, TRUE, FALSE, FALSE, 1, 0, kText},
        {0, 0, FALSE, FALSE, FALSE, 1, 0, RGB(177, 177, 177)},
        {0, 0, FALSE, FALSE, FALSE, 2, 5, RGB(177, 177, 177)},
    };
    for (const auto& c : texts)
        EXPECT_EQ(c.clr, t.GetRectangleTextColor(c.nSelected, c.nPressed, c.bEnabled, c.bChecked, c.bPopuped,
                                                 c.nBarType, c.nPosition));
    // Every state takes the member of its own: made distinct to tell them apart.
    t.m_csToolbar.m_clrButtonTextChecked.SetCustomValue(RGB(6, 0, 0));
    t.m_csToolbar.m_clrButtonTextPushed.SetCustomValue(RGB(7, 0, 0));
    t.m_csToolbar.m_clrButtonTextHighlight.SetCustomValue(RGB(8, 0, 0));
    t.m_csMenu.m_clrButtonTextHighlight.SetCustomValue(RGB(9, 0, 0));
    // The arguments follow the fields of the table above: selected, pressed, enabled, checked,
    // popuped, bar type, position.
    EXPECT_EQ(RGB(6, 0, 0), t.GetRectangleTextColor(FALSE, FALSE, TRUE, TRUE, FALSE, 1, 0));
    // Pressed is a number here: 2 must count as pressed just as 1 does.
    EXPECT_EQ(RGB(7, 0, 0), t.GetRectangleTextColor(TRUE, 2, TRUE, FALSE, FALSE, 1, 0));
    // An open control takes the pushed text colour even though it is neither selected nor pressed.
    EXPECT_EQ(RGB(7, 0, 0), t.GetRectangleTextColor(FALSE, FALSE, TRUE, FALSE, TRUE, 1, 0));
    // This call and the next differ in bar type and position alone: 8 comes from the toolbar set,
    // 9 from the menu set.
    EXPECT_EQ(RGB(8, 0, 0), t.GetRectangleTextColor(TRUE, FALSE, TRUE, FALSE, FALSE, 1, 0));
    EXPECT_EQ(RGB(9, 0, 0), t.GetRectangleTextColor(TRUE, FALSE, TRUE, FALSE, FALSE, 2, 5));
}

TEST_F(Office2013ControlsTest, CheckBoxAndRadioMarks)
{
    // A check box: frame, back and a tick in the state's colours.
    struct Case
    {
        const char* pszName;
        BOOL bSelected, bPressed, bEnabled;
        COLORREF clrBorder, clrBack, clrMark;
    };
    // The disabled row is also selected and pressed, to show that being disabled wins over both.
    const Case cases[] = {
        {"idle", FALSE, FALSE, TRUE, RGB(171, 171, 171), RGB(253, 253, 253), RGB(139, 139, 139)},
        {"hot", TRUE, FALSE, TRUE, kPushed, kHot, RGB(67, 75, 80)},
        {"pressed", TRUE, TRUE, TRUE, kPushed, kPushed, RGB(15, 20, 24)},
        {"disabled", TRUE, TRUE, FALSE, RGB(225, 225, 225), RGB(253, 253, 253), RGB(198, 198, 198)},
    };
    // 13 by 13 pixels, since 15 - 2 = 13; the mark functions are expected to return this size.
    const CRect rc(2, 2, 15, 15);
    for (const Case& c : cases) {
        ThemePicture picture(20, 20);
        EXPECT_EQ(CSize(13, 13), m_pTheme->DrawCheckBoxMark(&picture.m_dc, rc, TRUE, c.bSelected, c.bPressed, 1,
                                                            c.bEnabled));
        // (2, 2) is the frame's corner and (4, 4) lies inside it, clear of the tick. The tick is
        // searched for in the whole box, so its exact shape may change without breaking the test.
        EXPECT_EQ(c.clrBorder, picture.At(2, 2)) << c.pszName;
        EXPECT_EQ(c.clrBack, picture.At(4, 4)) << c.pszName;
        EXPECT_TRUE(picture.Has(rc, c.clrMark)) << c.pszName;
        ThemePicture unchecked(20, 20);
        m_pTheme->DrawCheckBoxMark(&unchecked.m_dc, rc, TRUE, c.bSelected, c.bPressed, 0, c.bEnabled);
        // The same state without a check must not contain the mark colour, so what was found above
        // can only be the tick.
        EXPECT_FALSE(unchecked.Has(rc, c.clrMark)) << c.pszName;
    }

    // A radio mark: a disc only in a square.
    ThemePicture square(20, 20);
    m_pTheme->DrawRadioButtonMark(&square.m_dc, rc, TRUE, FALSE, FALSE, 1, TRUE);
    // (8, 8) is the middle of the square and shows the disc; (5, 11) lies within the circle but
    // beside the disc and shows the back colour.
    EXPECT_EQ(RGB(139, 139, 139), square.At(8, 8));
    EXPECT_EQ(RGB(253, 253, 253), square.At(5, 11));
    ThemePicture wide(20, 20);
    // The rectangle is 16 wide and 13 high. The size still comes back as 13 by 13, but neither the
    // back nor the border colour may appear anywhere.
    EXPECT_EQ(CSize(13, 13), m_pTheme->DrawRadioButtonMark(&wide.m_dc, CRect(2, 2, 18, 15), TRUE, FALSE, FALSE, 0,
                                                           TRUE));
    EXPECT_FALSE(wide.Has(CRect(0, 0, 20, 20), RGB(253, 253, 253)));
    EXPECT_FALSE(wide.Has(CRect(0, 0, 20, 20), RGB(171, 171, 171)));
}

TEST_F(Office2013ControlsTest, ComboBoxByState)
{
    struct Case
    {
        const char* pszName;
        int nSelected;
        BOOL bEnabled, bDropped;
        COLORREF clrBorder, clrButton;
        BOOL bButtonEdge;
    };
    const Case cases[] = {
        {"idle", 0, TRUE, FALSE, RGB(171, 171, 171), kWhite, TRUE},
        {"hot", 1, TRUE, FALSE, kPushed, kHot, TRUE},
        {"dropped", 1, TRUE, TRUE, kPushed, kPushed, TRUE},
        {"disabled", 0, FALSE, FALSE, RGB(225, 225, 225), RGB(253, 253, 253), FALSE},
    };
    for (const Case& c : cases) {
        OneControlBar<TestCombo> host(CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop);
        TestCombo* pCombo = host.m_pControl;
        pCombo->SetEnabled(c.bEnabled);
        pCombo->SetSelectedState(c.nSelected);
        pCombo->SetDropped(c.bDropped);
        ThemePicture picture(200, 40);
        // Passing FALSE measures without needing a rectangle. The height found is used to place
        // the combo box, and the drawing call must then return the same size.
        const CSize sz = m_pTheme->DrawControlComboBox(&picture.m_dc, pCombo, FALSE);
        pCombo->SetRect(CRect(4, 6, 164, 6 + sz.cy));
        EXPECT_EQ(sz, m_pTheme->DrawControlComboBox(&picture.m_dc, pCombo, TRUE)) << c.pszName;
        CRect rc = pCombo->GetRect();
        // The label takes the left part of the control, so the frame begins after it.
        rc.left += pCombo->GetLabelWidth();
        // The button sits one pixel inside the frame at the top, right and bottom, so these
        // samples do not touch the border.
        const CRect rcButton(rc.right - pCombo->GetDropDownWidth(), rc.top + 1, rc.right - 1, rc.bottom - 1);
        EXPECT_EQ(c.clrBorder, picture.At(rc.left, rc.CenterPoint().y)) << c.pszName;
        EXPECT_EQ(c.clrBorder, picture.At(rc.right - 1, rc.top)) << c.pszName;
        EXPECT_EQ(c.clrButton, picture.At(rcButton.left + 1, rcButton.top)) << c.pszName;
        const COLORREF clrEdge = picture.At(rcButton.left, rcButton.top);
        // The button's left column is an edge of its own. A hot combo box has kPushed there beside
        // a kHot button, an idle one has white, and a disabled one has no edge, so the button
        // colour is expected.
        EXPECT_EQ(c.bButtonEdge ? (c.nSelected != 0 ? kPushed : kWhite) : c.clrButton, clrEdge) << c.pszName;
        EXPECT_EQ(m_pTheme->GetControlEditBackColor(pCombo), picture.At(rc.left + 1, rc.top + 1)) << c.pszName;
    }
}

TEST_F(Office2013ControlsTest, EditFrameAndSpinHalves)
{
    struct Case
    {
        const char* pszName;
        // In the rows below a selected value of 4 means the upper spin half and 5 the lower one,
        // while 2 is selection by keyboard. A pressed value names the half in the same way.
        int nSelected, nPressed;
        BOOL bEnabled;
        COLORREF clrFrame, clrUpper, clrLower;
    };
    const Case cases[] = {
        {"idle", 0, 0, TRUE, RGB(171, 171, 171), kWhite, kWhite},
        {"hot upper half", 4, 0, TRUE, kPushed, kHot, kWhite},
        {"pressed lower half", 5, 5, TRUE, kPushed, kWhite, kPushed},
        {"disabled", 0, 0, FALSE, RGB(225, 225, 225), kWhite, kWhite},
        {"disabled, keyboard", 2, 0, FALSE, kPushed, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        OneControlBar<CXTPControlEdit> host(CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop);
        CXTPControlEdit* pEdit = host.m_pControl;
        pEdit->ShowSpinButtons(TRUE);
        pEdit->SetEnabled(c.bEnabled);
        ThemePicture picture(200, 40);
        // Measured with the spin buttons already shown and before the state is set; the rectangle
        // is then at least 22 high, so that both halves have room for their samples.
        const CSize sz = m_pTheme->DrawControlEdit(&picture.m_dc, pEdit, FALSE);
        pEdit->SetRect(CRect(4, 6, 164, 6 + std::max(22, static_cast<int>(sz.cy))));
        pEdit->SetSelectedState(c.nSelected);
        pEdit->SetPressed(c.nPressed);
        m_pTheme->DrawControlEdit(&picture.m_dc, pEdit, TRUE);
        CRect rc = pEdit->GetRect();
        // For a disabled edit the frame is looked for one pixel further right than for an enabled
        // one.
        rc.left += pEdit->GetLabelWidth() + (c.bEnabled ? 0 : 1);
        const CRect rcSpin = pEdit->GetSpinButtonsRect();
        EXPECT_EQ(c.clrFrame, picture.At(rc.left, rc.CenterPoint().y)) << c.pszName;
        EXPECT_EQ(c.clrUpper, picture.At(rcSpin.left + 1, rcSpin.top + 1)) << c.pszName;
        // The bottom edge is exclusive, so bottom - 1 is the last row and bottom - 2 lies just
        // inside it, matching top + 1 in the upper half.
        EXPECT_EQ(c.clrLower, picture.At(rcSpin.left + 1, rcSpin.bottom - 2)) << c.pszName;
    }
}

TEST_F(Office2013ControlsTest, ExpandButtonAndCustomiseEntry)
{
    CursorTheme& t = *m_pTheme;
    // Six distinct values again, so that border and fill each show which member they were taken
    // from.
    t.m_csToolbar.m_clrBack.SetCustomValue(RGB(1, 0, 0));
    t.m_csToolbar.m_clrButtonBackHighlight.SetCustomValue(RGB(2, 0, 0));
    t.m_csToolbar.m_clrButtonBorderHighlight.SetCustomValue(RGB(3, 0, 0));
    t.m_csToolbar.m_clrButtonBorderCheckedHighlight.SetCustomValue(RGB(4, 0, 0));
    t.m_csMenu.m_clrButtonBack.SetCustomValue(RGB(5, 0, 0));
    t.m_csMenu.m_clrButtonBorder.SetCustomValue(RGB(6, 0, 0));
    struct Case
    {
        const char* pszName;
        int nId, nPosition, nSelected;
        // The expected return value: TRUE when the theme has drawn the control itself. For another
        // id it is FALSE and the picture stays untouched.
        BOOL bDrawn;
        COLORREF clrBorder, clrFill;
    };
    // A docked expand button has a border in its fill colour, so it looks frameless; when it
    // floats and is hot, the highlight border appears. The hot customise entry takes the border
    // for checked and hot, not the plain highlight one.
    const Case cases[] = {
        {"idle expand button", 9148, CXTPCommandBar::xtpBarTop, 0, TRUE, RGB(1, 0, 0), RGB(1, 0, 0)},
        {"hot expand button", 9148, CXTPCommandBar::xtpBarTop, 1, TRUE, RGB(2, 0, 0), RGB(2, 0, 0)},
        {"hot expand button, floating", 9148, CXTPCommandBar::xtpBarFloating, 1, TRUE, RGB(3, 0, 0),
         RGB(2, 0, 0)},
        {"idle customise entry", 9122, CXTPCommandBar::xtpBarTop, 0, TRUE, RGB(6, 0, 0), RGB(5, 0, 0)},
        {"hot customise entry", 9122, CXTPCommandBar::xtpBarTop, 1, TRUE, RGB(4, 0, 0), RGB(2, 0, 0)},
        {"other control", 1, CXTPCommandBar::xtpBarTop, 1, FALSE, kSentinel, kSentinel},
    };
    const CRect rc(2, 2, 14, 24);
    for (const Case& c : cases) {
        OneControlBar<CXTPControlButton> host(CXTPCommandBar::xtpBarTypeNormal, c.nPosition);
        CXTPControl* pControl = host.m_pControl;
        pControl->SetID(c.nId);
        pControl->SetRect(rc);
        pControl->SetSelectedState(c.nSelected);
        ThemePicture picture(20, 30);
        EXPECT_EQ(c.bDrawn, t.DrawControlEntryOverride(&picture.m_dc, pControl)) << c.pszName;
        EXPECT_EQ(c.clrBorder, picture.At(rc.left, rc.top)) << c.pszName;
        EXPECT_EQ(c.clrFill, picture.At(rc.left + 3, rc.top + 3)) << c.pszName;
    }

    // The arrow: a triangle under a line, in the glyph colour.
    t.m_clrGlyph.SetCustomValue(RGB(7, 0, 0));
    OneControlBar<CXTPControlButton> host(CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop);
    host.m_pControl->SetID(9148);
    host.m_pControl->SetRect(rc);
    ThemePicture picture(20, 30);
    // Black is passed as the colour to show that it is ignored: the glyph colour must appear, and
    // the last check finds no black at all.
    t.DrawExpandArrowGlyph(&picture.m_dc, host.m_pControl, RGB(0, 0, 0), TRUE);
    const int cx = rc.CenterPoint().x;
    // With the button at (2, 2) to (14, 24), cx is 8 and cy is (13 + 24) / 2 = 18. The triangle's
    // tip is then at (8, 18), the line lies at y = 14 and covers x = 6 and 10, and (8, 15) is the
    // gap between them.
    const int cy = (rc.CenterPoint().y + rc.bottom) / 2;
    EXPECT_EQ(RGB(7, 0, 0), picture.At(cx, cy));
    EXPECT_EQ(RGB(7, 0, 0), picture.At(cx - 2, cy - 4));
    EXPECT_EQ(RGB(7, 0, 0), picture.At(cx + 2, cy - 4));
    EXPECT_EQ(kSentinel, picture.At(cx, cy - 3));
    EXPECT_FALSE(picture.Has(CRect(0, 0, 20, 30), RGB(0, 0, 0)));
}
