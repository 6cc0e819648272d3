/*
 * Checks what a ribbon theme reads from a style and what it paints with it. A test loads a
 * test-style INI through the fixture, puts a control or bar into one state, lets the theme draw it
 * into a small picture and compares single pixels. The colour of a pixel tells which image and
 * cell were picked, and kSentinel marks pixels left alone. Loading goes before drawing and is
 * followed by a metrics refresh, at which the theme takes the INI colours into its members.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/commandbars/CXTPControlCheckBox.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonTheme.h"
#include "toolkit/themes/CXTPFramePaintManager.h"

namespace {

constexpr int kMenuBar = CXTPCommandBar::xtpBarTypeMenuBar;
constexpr int kToolBar = CXTPCommandBar::xtpBarTypeNormal;
constexpr int kPopupBar = CXTPCommandBar::xtpBarTypePopup;
constexpr int kTop = CXTPCommandBar::xtpBarTop;
constexpr int kPopup = CXTPCommandBar::xtpBarPopup;

// Cell i of a test-style image whose cells are RGB(red, green, 10 i + 5).
constexpr COLORREF Cell(int red, int green, int i)
{
    // The blue part numbers the cell: cell 3 gives 35. RGB keeps the low byte of each part, so
    // indices up to 25 stay distinct (255), while 26 would give 265 and wrap to 9.
    return RGB(red, green, 10 * i + 5);
}
constexpr COLORREF Buttons22(int i)
{
    return Cell(20, 1, i);
}
constexpr COLORREF Buttons50(int i)
{
    return Cell(20, 2, i);
}

// A ribbon theme of its own with the test style's "Ribbon" INI loaded (or
// none); the style set is emptied again afterwards.
class RibbonThemeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A style left loaded by another test would otherwise be in force here, and the tests of
        // the defaults could see its values.
        TestStyleModule::Unload();
        ASSERT_NE(nullptr, m_style.GetHandle());
        m_pTheme = new CXTPRibbonTheme;
    }
    void TearDown() override
    {
        // Drops the reference that came with new. The theme is reference counted, and the tests
        // that give it to a bar add another reference first.
        m_pTheme->InternalRelease();
        TestStyleModule::Unload();
    }

    void LoadStyle(LPCTSTR lpszIni = L"RIBBONSTYLE.INI")
    {
        ASSERT_TRUE(m_style.Load(lpszIni));
        // Brings the loaded values into the members; without it the tests would read the
        // constructor's defaults or the colours of the style before.
        m_pTheme->RefreshMetrics();
    }
    CXTPFramePaintManager* Frame() const { return static_cast<CXTPFramePaintManager*>(m_pTheme->GetFramePainter()); }

    TestStyleModule m_style;
    CXTPRibbonTheme* m_pTheme = nullptr;
};

// A tool bar (no window) with one split button, optionally in a ribbon
// group that groups its controls.
class SplitButton
{
public:
    explicit SplitButton(BOOL bGrouped)
    {
        m_bar.SetType(kToolBar);
        m_bar.SetPosition(kTop);
        m_pSplit = new TestPopupControl;
        m_pSplit->SetType(CXTPControl::xtpControlSplitButtonPopup);
        m_bar.GetControls()->Add(m_pSplit, 1);
        m_pSplit->SetCaption(L"");
        m_pSplit->SetRect(CRect(0, 0, 40, 22));
        m_group.SetControlsGrouping(TRUE);
        if (bGrouped)
            m_pSplit->SetRibbonGroup(&m_group);
    }
    // m_group is declared after m_bar and so is destroyed before it; the control must let go of
    // the group while it still exists.
    ~SplitButton() { m_pSplit->SetRibbonGroup(nullptr); }

    CXTPCommandBar m_bar;
    CXTPRibbonGroup m_group;
    TestPopupControl* m_pSplit;
};

// A combo box whose dropped-down state a test sets.
class DroppedCombo : public CXTPControlComboBox
{
public:
    // Writes the inherited flag directly, so the combo counts as dropped down without a list being
    // opened.
    void SetDropped(BOOL bDropped) { m_bPopup = bDropped; }
};

} // namespace

TEST_F(RibbonThemeFixture, ConstructorSettings)
{
    EXPECT_EQ(6, m_pTheme->GetThemeId());
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(12), m_pTheme->m_nSplitButtonDropDownWidth);
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(26), m_pTheme->m_nSplitButtonPopupWidth);
    EXPECT_TRUE(m_pTheme->m_bClearTypeTextQuality);
    EXPECT_TRUE(m_pTheme->m_bUseOfficeFont);
    EXPECT_EQ(CString(L"Segoe UI"), m_pTheme->m_strOfficeFont);
    EXPECT_FALSE(m_pTheme->m_bIndentLabels);
    ASSERT_NE(nullptr, Frame());
    EXPECT_EQ(1, Frame()->m_bFrameStatusBar);
    EXPECT_EQ(1, m_pTheme->GetShadowManager()->GetFlags());
    // A refresh of the fonts keeps the split part's width.
    m_pTheme->RefreshMetrics();
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(12), m_pTheme->m_nSplitButtonDropDownWidth);
}

// Group spacing swaps the two flags: with it m_bFrameStatusBar is 1 and m_bRoundedBottom 0,
// without it 0 and 1, so one of them is set at a time.
TEST_F(RibbonThemeFixture, GroupSpacingChoosesOneFrameFlag)
{
    struct Case
    {
        LPCTSTR lpszIni;
        BOOL bNoGroupSpacing;
        int nStatusBar;
        int nRoundedBottom;
    };
    // The first style comes back as the third case to show that a refresh also clears the flag set
    // by the style before it.
    for (Case c : {Case{L"RIBBONSTYLE.INI", FALSE, 1, 0}, Case{L"RIBBONNOSPACING.INI", TRUE, 0, 1},
                   Case{L"RIBBONSTYLE.INI", FALSE, 1, 0}}) {
        LoadStyle(c.lpszIni);
        EXPECT_EQ(c.bNoGroupSpacing, m_pTheme->m_bNoGroupSpacing) << c.lpszIni;
        EXPECT_EQ(c.nStatusBar, Frame()->m_bFrameStatusBar) << c.lpszIni;
        EXPECT_EQ(c.nRoundedBottom, Frame()->m_bRoundedBottom) << c.lpszIni;
    }
}

// A refresh that finds no style must leave the members as the last style set them and not fall
// back to the defaults. The default of -1 cannot be mixed up with a real colour, since RGB leaves
// the top byte zero.
TEST_F(RibbonThemeFixture, RefreshWithoutAStyleKeepsTheMembers)
{
    // Before any style: the defaults.
    EXPECT_EQ(static_cast<COLORREF>(-1), m_pTheme->m_clrRibbonText);
    EXPECT_EQ(RGB(141, 141, 141), m_pTheme->m_clrRibbonGrayText);
    EXPECT_EQ(RGB(255, 255, 255), m_pTheme->m_clrEditSelectedBack);
    EXPECT_EQ(RGB(197, 197, 197), m_pTheme->m_clrMenuSeparator);

    LoadStyle(L"RIBBONNOSPACING.INI");
    TestStyleModule::Unload();
    m_pTheme->RefreshMetrics();
    EXPECT_TRUE(m_pTheme->m_bNoGroupSpacing);
    EXPECT_EQ(RGB(2, 20, 200), m_pTheme->m_clrEditNormalBack);
    EXPECT_EQ(RGB(3, 30, 130), m_pTheme->m_clrEditSelectedBack);
    EXPECT_EQ(RGB(11, 110, 210), m_pTheme->m_clrRibbonText);
    EXPECT_EQ(RGB(12, 120, 220), m_pTheme->m_clrRibbonGrayText);
    EXPECT_EQ(RGB(9, 90, 190), m_pTheme->m_clrMenuSeparator);
    EXPECT_EQ(RGB(13, 130, 230), m_pTheme->m_clrMenuGripperShadow);
    EXPECT_EQ(0, Frame()->m_bFrameStatusBar);
}

// Disabled tool bar text is (141, 141, 141) here, although disabled text on a ribbon bar is (12,
// 120, 220) under the same style: the two methods follow different rules, so their expected values
// must not be merged.
TEST_F(RibbonThemeFixture, StyleColoursOfTextAndEditBoxes)
{
    LoadStyle();
    EXPECT_EQ(RGB(15, 150, 250), m_pTheme->m_clrEditDisabledBorder);
    struct Case
    {
        BOOL bEnabled;
        int nBarType;
        COLORREF clrExpected;
    };
    for (Case c : {Case{TRUE, kPopupBar, RGB(4, 40, 140)}, Case{FALSE, kPopupBar, RGB(167, 167, 167)},
                   Case{TRUE, kToolBar, RGB(1, 10, 100)}, Case{FALSE, kToolBar, RGB(141, 141, 141)}})
        EXPECT_EQ(c.clrExpected,
                  m_pTheme->GetRectangleTextColor(TRUE, FALSE, c.bEnabled, FALSE, FALSE, c.nBarType, kTop))
            << c.bEnabled << " " << c.nBarType;

    struct EditCase
    {
        int nBarType;
        BOOL bEnabled;
        int nSelected;
        COLORREF clrExpected;
    };
    // The rows show the precedence: a disabled control takes the button face even when selected,
    // an enabled selected one takes the selected back, and for the unselected rows the bar type
    // makes the difference.
    for (EditCase c :
         {EditCase{kToolBar, FALSE, 1, m_pTheme->GetColor(COLOR_BTNFACE)}, EditCase{kToolBar, TRUE, 1, RGB(3, 30, 130)},
          EditCase{kPopupBar, TRUE, 0, RGB(250, 250, 250)}, EditCase{kToolBar, TRUE, 0, RGB(2, 20, 200)}}) {
        CXTPCommandBar bar;
        bar.SetType(c.nBarType);
        CXTPControl* pEdit = bar.GetControls()->Add(new CXTPControlButton, 1);
        pEdit->SetEnabled(c.bEnabled);
        pEdit->SetSelectedState(c.nSelected);
        EXPECT_EQ(c.clrExpected, m_pTheme->GetControlEditBackColor(pEdit)) << c.nBarType << c.bEnabled << c.nSelected;
    }
}

TEST_F(RibbonThemeFixture, ButtonAndMenuImagesByHeight)
{
    LoadStyle();
    struct Case
    {
        int nBarType;
        int nPosition;
        int nHeight;
        COLORREF clrExpected;
    };
    for (Case c : {Case{kToolBar, kTop, 32, Buttons22(0)}, Case{kToolBar, kTop, 33, Buttons50(0)},
                   Case{kPopupBar, kPopup, 32, Cell(20, 4, 0)}, Case{kPopupBar, kPopup, 33, Cell(20, 6, 0)}}) {
        ThemePicture picture(60, 40);
        // The rectangle ends at x = 50 in a picture 60 wide, which leaves column 55 to show
        // whether the drawing ran past its right edge.
        m_pTheme->DrawRectangle(&picture.m_dc, CRect(0, 0, 50, c.nHeight), TRUE, FALSE, TRUE, FALSE, FALSE, c.nBarType,
                                c.nPosition);
        EXPECT_EQ(c.clrExpected, picture.At(25, c.nHeight / 2)) << c.nBarType << " " << c.nHeight;
        EXPECT_EQ(kSentinel, picture.At(55, c.nHeight / 2));
    }
}

TEST_F(RibbonThemeFixture, ButtonCellsByState)
{
    LoadStyle();
    struct Case
    {
        // Not a plain flag: 1 is the mouse and 2 the keyboard. A disabled button draws cell 0 for
        // 2 but nothing for 1.
        int nSelected;
        int nPressed;
        BOOL bEnabled;
        int nChecked;
        BOOL bPopuped;
        COLORREF clrExpected;
    };
    // Pressed needs selected to take effect: both together give cell 1, while pressed alone gives
    // cell 0, the hot look. Checked is cell 2, or 3 when hot, and a popuped button shares cell 2
    // with a checked one.
    const Case cases[] = {
        {2, 0, FALSE, 0, FALSE, Buttons22(0)}, // disabled, reached by the keyboard
        {1, 0, FALSE, 0, FALSE, kSentinel}, // disabled and merely hovered
        {0, 1, TRUE, 1, FALSE, Buttons22(2)}, // checked, held by the mouse outside it
        {0, 1, TRUE, 0, FALSE, Buttons22(0)}, // held outside
        {1, 1, TRUE, 0, FALSE, Buttons22(1)}, // pressed
        {0, 0, TRUE, 1, FALSE, Buttons22(2)}, // checked
        {1, 0, TRUE, 1, FALSE, Buttons22(3)}, // checked and hot
        {0, 0, TRUE, 0, TRUE, Buttons22(2)}, // popuped
        {0, 0, TRUE, 0, FALSE, kSentinel}, // normal
    };
    for (const Case& c : cases) {
        ThemePicture picture(40, 22);
        m_pTheme->DrawRectangle(&picture.m_dc, CRect(0, 0, 40, 22), c.nSelected, c.nPressed, c.bEnabled, c.nChecked,
                                c.bPopuped, kToolBar, kTop);
        EXPECT_EQ(c.clrExpected, picture.At(20, 11))
            << c.nSelected << c.nPressed << c.bEnabled << c.nChecked << c.bPopuped;
    }
}

TEST_F(RibbonThemeFixture, NothingOfItsOwnWithoutAStyle)
{
    ThemePicture picture(40, 22);
    m_pTheme->DrawRectangle(&picture.m_dc, CRect(0, 0, 40, 22), TRUE, TRUE, TRUE, FALSE, FALSE, kToolBar, kTop);
    SplitButton split(TRUE);
    m_pTheme->DrawSplitButtonBack(&picture.m_dc, split.m_pSplit, split.m_pSplit->GetRect());
    EXPECT_FALSE(picture.Has(CRect(0, 0, 40, 22), Buttons22(1)));
    EXPECT_EQ(kSentinel, picture.At(20, 11));

    // The marks keep their size.
    const CSize szMark(DAVGetDpiHelper()->ScaleX(13), DAVGetDpiHelper()->ScaleY(13));
    EXPECT_EQ(szMark, m_pTheme->DrawCheckBoxMark(&picture.m_dc, CRect(0, 0, 13, 13), TRUE, FALSE, FALSE, 1, TRUE));
    EXPECT_EQ(szMark, m_pTheme->DrawRadioButtonMark(&picture.m_dc, CRect(0, 0, 13, 13), TRUE, FALSE, FALSE, 1, TRUE));
    EXPECT_EQ(kSentinel, picture.At(6, 6));
}

// The cells come in blocks of four per check state, ordered normal, hot, pressed, disabled, so the
// index is 4 times the check state plus the position in the block.
TEST_F(RibbonThemeFixture, MarkCellsByState)
{
    LoadStyle();
    struct Case
    {
        BOOL bRadio;
        BOOL bSelected;
        BOOL bPressed;
        int nCheckState;
        BOOL bEnabled;
        COLORREF clrExpected;
    };
    // A hot checked box is 4 + 1 = 5, a pressed one in state 2 is 8 + 2 = 10, and a disabled
    // unchecked one is 0 + 3 = 3. Radio marks count the same way in their own image: checked is 4,
    // unchecked and pressed is 2.
    for (Case c :
         {Case{FALSE, TRUE, FALSE, 1, TRUE, Cell(80, 1, 5)}, Case{FALSE, TRUE, TRUE, 2, TRUE, Cell(80, 1, 10)},
          Case{FALSE, FALSE, FALSE, 0, FALSE, Cell(80, 1, 3)}, Case{TRUE, FALSE, FALSE, 1, TRUE, Cell(80, 2, 4)},
          Case{TRUE, TRUE, TRUE, 0, TRUE, Cell(80, 2, 2)}}) {
        ThemePicture picture(13, 13);
        if (c.bRadio)
            m_pTheme->DrawRadioButtonMark(&picture.m_dc, CRect(0, 0, 13, 13), TRUE, c.bSelected, c.bPressed,
                                          c.nCheckState, c.bEnabled);
        else
            m_pTheme->DrawCheckBoxMark(&picture.m_dc, CRect(0, 0, 13, 13), TRUE, c.bSelected, c.bPressed, c.nCheckState,
                                       c.bEnabled);
        EXPECT_EQ(c.clrExpected, picture.At(6, 6)) << c.bRadio << c.bSelected << c.bPressed << c.nCheckState;
    }
}

TEST_F(RibbonThemeFixture, SplitButtonCellsWithAndWithoutGroupSpacing)
{
    const int nDropWidth = m_pTheme->m_nSplitButtonDropDownWidth;
    struct Case
    {
        LPCTSTR lpszIni;
        int nSelected;
        BOOL bPressed;
        BOOL bPopuped;
        COLORREF clrButton;
        COLORREF clrDrop;
    };
    // Popuped, the drop part is cell 2 under both styles, but the button part is 5 with group
    // spacing and 1 without. Pressed, it is the other way round: the button part stays at 1 and
    // the drop part goes from 0 to 4.
    const Case cases[] = {
        {L"RIBBONSTYLE.INI", 0, FALSE, TRUE, Cell(40, 1, 5), Cell(40, 2, 2)},
        {L"RIBBONNOSPACING.INI", 0, FALSE, TRUE, Cell(40, 1, 1), Cell(40, 2, 2)},
        {L"RIBBONSTYLE.INI", 1, TRUE, FALSE, Cell(40, 1, 1), Cell(40, 2, 0)},
        {L"RIBBONNOSPACING.INI", 1, TRUE, FALSE, Cell(40, 1, 1), Cell(40, 2, 4)},
        {L"RIBBONSTYLE.INI", 1, FALSE, FALSE, Cell(40, 1, 5), Cell(40, 2, 4)},
    };
    for (const Case& c : cases) {
        LoadStyle(c.lpszIni);
        SplitButton split(FALSE);
        split.m_pSplit->SetSelectedState(c.nSelected);
        split.m_pSplit->SetPressed(c.bPressed);
        split.m_pSplit->SetPopupedState(c.bPopuped);
        ThemePicture picture(40, 22);
        m_pTheme->DrawSplitButtonBack(&picture.m_dc, split.m_pSplit, split.m_pSplit->GetRect());
        EXPECT_EQ(c.clrButton, picture.At(10, 11)) << c.lpszIni << c.nSelected << c.bPressed << c.bPopuped;
        // One column inside the drop part: with a width of 12 that part starts at x = 28 and the
        // probe is at 29.
        EXPECT_EQ(c.clrDrop, picture.At(40 - nDropWidth + 1, 3)) << c.lpszIni << c.nSelected << c.bPressed;
    }
}

TEST_F(RibbonThemeFixture, GroupedSplitButtonDrawsItsLeadingCellWhenNormal)
{
    LoadStyle();
    const int nDropWidth = m_pTheme->m_nSplitButtonDropDownWidth;
    for (BOOL bGrouped : {TRUE, FALSE}) {
        SplitButton split(bGrouped);
        // Set in both cases, so the missing background of the ungrouped button comes from the
        // missing group and not from this flag.
        split.m_pSplit->SetBeginGroup(TRUE);
        ThemePicture picture(40, 22);
        m_pTheme->DrawSplitButtonBack(&picture.m_dc, split.m_pSplit, split.m_pSplit->GetRect());
        // The only control begins its row and ends it: the left and right pieces.
        EXPECT_EQ(bGrouped ? Cell(40, 5, 0) : kSentinel, picture.At(10, 11)) << bGrouped;
        EXPECT_EQ(bGrouped ? Cell(40, 7, 0) : kSentinel, picture.At(40 - nDropWidth + 1, 3)) << bGrouped;
    }
}

// The images depend on the place in the row: the lone button of the test before took images 5 and
// 7, while this one, followed by another grouped control, takes 6 and 8.
TEST_F(RibbonThemeFixture, GroupedSplitButtonPiecesByNeighbours)
{
    LoadStyle();
    SplitButton split(TRUE);
    // A second grouped control after it, in the same row.
    CXTPControl* pNext = split.m_bar.GetControls()->Add(new CXTPControlButton, 2);
    pNext->SetRibbonGroup(&split.m_group);
    split.m_pSplit->SetSelectedState(1);
    ThemePicture picture(40, 22);
    m_pTheme->DrawSplitButtonBack(&picture.m_dc, split.m_pSplit, split.m_pSplit->GetRect());
    // Hot, between others: the centre pieces, button cell 5 and drop cell 4,
    // each one past the leading cell.
    EXPECT_EQ(Cell(40, 6, 6), picture.At(10, 11));
    EXPECT_EQ(Cell(40, 8, 5), picture.At(40 - m_pTheme->m_nSplitButtonDropDownWidth + 1, 3));
    // SplitButton unlinks its own control but not this one, which has to leave the group before
    // the helper is destroyed.
    pNext->SetRibbonGroup(nullptr);
}

// Outside a group, controls on a ribbon bar take the ribbon text colours. A selected button and a
// control in a group go by the base rule instead, while a check box keeps the ribbon colours even
// when selected.
TEST_F(RibbonThemeFixture, RibbonBarTextColours)
{
    LoadStyle();
    struct Case
    {
        BOOL bCheckBox;
        BOOL bEnabled;
        int nSelected;
        BOOL bInGroup;
        COLORREF clrExpected; // -1: the ordinary rule
    };
    const COLORREF kOrdinary = static_cast<COLORREF>(-1);
    for (Case c : {Case{FALSE, TRUE, 0, FALSE, RGB(11, 110, 210)}, Case{FALSE, FALSE, 0, FALSE, RGB(12, 120, 220)},
                   Case{FALSE, TRUE, 1, FALSE, kOrdinary}, Case{TRUE, TRUE, 1, FALSE, RGB(11, 110, 210)},
                   Case{TRUE, FALSE, 1, FALSE, RGB(12, 120, 220)}, Case{FALSE, TRUE, 0, TRUE, kOrdinary}}) {
        CXTPRibbonBar bar;
        CXTPControl* pControl = bar.GetControls()->Add(c.bCheckBox ? static_cast<CXTPControl*>(new CXTPControlCheckBox)
                                                                   : static_cast<CXTPControl*>(new CXTPControlButton),
                                                       1);
        CXTPRibbonGroup group;
        if (c.bInGroup)
            pControl->SetRibbonGroup(&group);
        pControl->SetEnabled(c.bEnabled);
        pControl->SetSelectedState(c.nSelected);
        // The qualified call runs the base class version without virtual dispatch, on the same
        // control in the same state, so the table need not repeat the base rule's colours.
        const COLORREF clrExpected =
            c.clrExpected == kOrdinary ? m_pTheme->CXTPPaintManager::GetControlTextColor(pControl) : c.clrExpected;
        EXPECT_EQ(clrExpected, m_pTheme->GetControlTextColor(pControl))
            << c.bCheckBox << c.bEnabled << c.nSelected << c.bInGroup;
        pControl->SetRibbonGroup(nullptr);
    }
}

// The image follows the bar type and, for a tool bar, its docking side: 9 at the top, 10 at the
// left, and 8 for a popup.
TEST_F(RibbonThemeFixture, BarFacesFromTheStyle)
{
    LoadStyle();
    BarHost host;
    struct Case
    {
        int nType;
        int nPosition;
        COLORREF clrExpected;
    };
    for (Case c : {Case{kToolBar, kTop, Cell(20, 9, 0)}, Case{kToolBar, CXTPCommandBar::xtpBarLeft, Cell(20, 10, 0)},
                   Case{kPopupBar, kPopup, Cell(20, 8, 0)}}) {
        WindowedBar bar(host, c.nType, c.nPosition, CRect(0, 0, 60, 30));
        ThemePicture picture(60, 30);
        m_pTheme->FillBarBackground(&picture.m_dc, &bar.m_bar);
        EXPECT_EQ(c.clrExpected, picture.At(30, 15)) << c.nType << " " << c.nPosition;
    }
}

// Button and field react to different states: an open list moves the button to cell 3 but leaves
// the field in its normal colour, while selection and disabling change both.
TEST_F(RibbonThemeFixture, ComboButtonCellsByState)
{
    LoadStyle();
    struct Case
    {
        BOOL bEnabled;
        int nSelected;
        BOOL bDropped;
        COLORREF clrButton;
        COLORREF clrField;
    };
    for (Case c :
         {Case{TRUE, 0, FALSE, Cell(60, 4, 0), RGB(2, 20, 200)}, Case{TRUE, 1, FALSE, Cell(60, 4, 2), RGB(3, 30, 130)},
          Case{TRUE, 0, TRUE, Cell(60, 4, 3), RGB(2, 20, 200)},
          Case{FALSE, 0, FALSE, Cell(60, 4, 4), m_pTheme->GetColor(COLOR_BTNFACE)}}) {
        CXTPCommandBar bar;
        bar.SetType(kToolBar);
        // The combo's text is drawn in its bar's colours.
        m_pTheme->InternalAddRef();
        // The reference added just above is for the bar; the one that TearDown releases is the
        // fixture's own.
        bar.SetPaintManager(m_pTheme);
        DroppedCombo* pCombo = new DroppedCombo;
        bar.GetControls()->Add(pCombo, 1);
        pCombo->SetCaption(L"");
        pCombo->SetRect(CRect(0, 0, 100, 22));
        pCombo->SetEnabled(c.bEnabled);
        pCombo->SetSelectedState(c.nSelected);
        pCombo->SetDropped(c.bDropped);
        ThemePicture picture(100, 22);
        m_pTheme->DrawControlComboBox(&picture.m_dc, pCombo, TRUE);
        // The probe at x = 98 is two columns from the right edge, so the button must be wide
        // enough for it to land inside.
        ASSERT_GT(pCombo->GetDropDownWidth(), 4);
        // The button's corner (clear of the glyph), the field inside its frame.
        EXPECT_EQ(c.clrButton, picture.At(98, 2)) << c.bEnabled << c.nSelected << c.bDropped;
        // The frame: the edit border, the disabled one when disabled.
        EXPECT_EQ(c.bEnabled ? RGB(14, 140, 240) : RGB(15, 150, 250), picture.At(pCombo->GetLabelWidth(), 11));
        EXPECT_EQ(c.clrField, picture.At(pCombo->GetLabelWidth() + 2, 11)) << c.bEnabled << c.nSelected;
    }
}

TEST_F(RibbonThemeFixture, MenuItemBackgrounds)
{
    LoadStyle();
    struct Case
    {
        int nSelected;
        BOOL bEnabled;
        int nChecked;
        COLORREF clrExpected;
    };
    // On popup bars the state picks the image too. Checked is image 3, with cell 1 when disabled
    // and hovered. A disabled unchecked item shows nothing under the mouse but image 5 from the
    // keyboard, and an enabled hovered one is image 4.
    for (Case c : {Case{0, TRUE, 1, Cell(20, 3, 0)}, Case{1, FALSE, 1, Cell(20, 3, 1)}, Case{1, FALSE, 0, kSentinel},
                   Case{2, FALSE, 0, Cell(20, 5, 0)}, Case{1, TRUE, 0, Cell(20, 4, 0)}}) {
        ThemePicture picture(60, 22);
        m_pTheme->DrawRectangle(&picture.m_dc, CRect(0, 0, 60, 22), c.nSelected, FALSE, c.bEnabled, c.nChecked, FALSE,
                                kPopupBar, kPopup);
        EXPECT_EQ(c.clrExpected, picture.At(30, 11)) << c.nSelected << c.bEnabled << c.nChecked;
    }
}

// The selected and pressed values name a spin button: 4 is the upper one and 5 the lower. The look
// of one button also depends on the state of the other.
TEST_F(RibbonThemeFixture, EditSpinButtonsAndGlyphs)
{
    LoadStyle();
    struct Case
    {
        BOOL bEnabled;
        int nSelected;
        int nPressed;
        int nUpCell;
        int nDownCell;
        int nUpGlyph;
        int nDownGlyph;
    };
    // Up cells are 0 to 4 and down cells 5 to 9; glyphs are 0 to 3 and 4 to 7. With 4 selected and
    // pressed, the upper button takes cell 3 and the lower 5 + 1 = 6. With 5 selected, the upper
    // takes 1 and the lower 5 + 2 = 7. Disabled is the last of each block.
    for (Case c : {Case{TRUE, 0, 0, 0, 5, 0, 4}, Case{TRUE, 4, 4, 3, 6, 2, 5}, Case{TRUE, 5, 0, 1, 7, 1, 6},
                   Case{FALSE, 0, 0, 4, 9, 3, 7}}) {
        CXTPCommandBar bar;
        bar.SetType(kToolBar);
        m_pTheme->InternalAddRef();
        bar.SetPaintManager(m_pTheme);
        CXTPControlEdit* pEdit = new CXTPControlEdit;
        bar.GetControls()->Add(pEdit, 1);
        pEdit->SetCaption(L"");
        pEdit->ShowSpinButtons(TRUE);
        pEdit->SetRect(CRect(0, 0, 100, 22));
        pEdit->SetEnabled(c.bEnabled);
        pEdit->SetSelectedState(c.nSelected);
        pEdit->SetPressed(c.nPressed);
        ThemePicture picture(100, 22);
        m_pTheme->DrawControlEdit(&picture.m_dc, pEdit, TRUE);
        // The buttons fill (82, 1, 99, 11) and (82, 11, 99, 21); each 5 x 3 glyph is centred in its part.
        EXPECT_EQ(Cell(60, 5, c.nUpCell), picture.At(84, 3)) << c.bEnabled << c.nSelected << c.nPressed;
        EXPECT_EQ(Cell(60, 5, c.nDownCell), picture.At(84, 18)) << c.bEnabled << c.nSelected << c.nPressed;
        // Centring 5 x 3 in the upper part gives columns 88 to 92 and rows 4 to 6, and in the
        // lower part rows 14 to 16, so both glyph probes hit. The probes at x = 84 above lie left
        // of the glyphs.
        EXPECT_EQ(Cell(60, 6, c.nUpGlyph), picture.At(90, 6)) << c.bEnabled << c.nSelected << c.nPressed;
        EXPECT_EQ(Cell(60, 6, c.nDownGlyph), picture.At(90, 15)) << c.bEnabled << c.nSelected << c.nPressed;
    }
}

// One method does both layout and drawing. The first call has no DC and places the control in the
// last 12 columns of the bar; the later calls draw there.
TEST_F(RibbonThemeFixture, ToolbarExpandButton)
{
    CXTPCommandBar bar;
    bar.SetType(kToolBar);
    CXTPControl* pExpand = bar.GetControls()->Add(new CXTPControlButton, 1);
    ThemePicture picture(200, 26);
    // The last argument of DrawSpecialControl changes with the mode: the layout call gets the
    // bar's size and the drawing calls a BOOL, so the pointer must match the flag before it.
    CSize szBar(200, 26);
    // Placed at the end of the bar even without a style, and nothing drawn.
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawSpecialControl(nullptr, 0, pExpand, &bar, FALSE, &szBar));
    EXPECT_EQ(CRect(188, 0, 200, 26), pExpand->GetRect());
    BOOL bHidden = FALSE;
    m_pTheme->DrawSpecialControl(&picture.m_dc, 0, pExpand, &bar, TRUE, &bHidden);
    EXPECT_EQ(kSentinel, picture.At(189, 1));

    LoadStyle();
    struct Case
    {
        int nSelected;
        BOOL bPopuped;
        int nCell;
    };
    for (Case c : {Case{0, FALSE, 0}, Case{1, FALSE, 1}, Case{1, TRUE, 2}}) {
        TestPopupControl* pPopup = new TestPopupControl;
        bar.GetControls()->Add(pPopup, 2);
        pPopup->SetRect(CRect(188, 0, 200, 26));
        pPopup->SetSelectedState(c.nSelected);
        pPopup->SetPopupedState(c.bPopuped);
        m_pTheme->DrawSpecialControl(&picture.m_dc, 0, pPopup, &bar, TRUE, &bHidden);
        EXPECT_EQ(Cell(60, 3, c.nCell), picture.At(189, 1)) << c.nSelected << c.bPopuped;
        bar.GetControls()->Remove(pPopup);
    }
}

TEST_F(RibbonThemeFixture, DropDownGlyphCells)
{
    LoadStyle();
    struct Case
    {
        BOOL bSelected;
        BOOL bEnabled;
        int nCell;
    };
    for (Case c : {Case{FALSE, TRUE, 0}, Case{TRUE, TRUE, 1}, Case{TRUE, FALSE, 3}}) {
        ThemePicture picture(20, 20);
        m_pTheme->DrawDropDownArrow(&picture.m_dc, nullptr, CPoint(10, 10), c.bSelected, FALSE, c.bEnabled, FALSE);
        EXPECT_EQ(Cell(80, 3, c.nCell), picture.At(10, 10)) << c.bSelected << c.bEnabled;
        // A glyph 5 wide and centred on x = 10 spans columns 8 to 12, so 8 is painted and 13 is
        // not.
        EXPECT_EQ(Cell(80, 3, c.nCell), picture.At(8, 8));
        EXPECT_EQ(kSentinel, picture.At(13, 10));
    }
}

TEST_F(RibbonThemeFixture, PopupSeparators)
{
    LoadStyle();
    CXTPCommandBar bar;
    bar.SetType(kPopupBar);
    bar.SetPosition(kPopup);
    CXTPControl* pControl = bar.GetControls()->Add(new CXTPControlButton, 1);
    pControl->SetRect(CRect(10, 20, 100, 40));
    pControl->SetRowRect(CRect(10, 20, 100, 40));
    const CSize szGap(DAVGetDpiHelper()->ScaleX(2), DAVGetDpiHelper()->ScaleY(2));
    {
        ThemePicture picture(110, 50);
        EXPECT_EQ(szGap, m_pTheme->DrawCommandBarSeparator(&picture.m_dc, &bar, pControl, TRUE));
        EXPECT_EQ(RGB(9, 90, 190), picture.At(99, 18));
        EXPECT_EQ(RGB(245, 245, 245), picture.At(99, 19));
        EXPECT_EQ(kSentinel, picture.At(10, 18));
    }
    {
        // A control that starts a new column gets a vertical line before it.
        pControl->SetWrap(TRUE);
        ThemePicture picture(110, 50);
        // The same call now draws upright, at x = 10 - 2 = 8, and no longer above the item. The
        // probed rows 19 and 40 lie one beyond the item's own rows 20 to 39 at either end.
        EXPECT_EQ(szGap, m_pTheme->DrawCommandBarSeparator(&picture.m_dc, &bar, pControl, TRUE));
        EXPECT_EQ(RGB(9, 90, 190), picture.At(8, 19));
        EXPECT_EQ(RGB(9, 90, 190), picture.At(8, 40));
        EXPECT_EQ(kSentinel, picture.At(99, 18));
    }
}

// With the caption below the icon the button is divided into top and bottom instead of left and
// right, and it uses images 3 and 4 instead of 1 and 2.
TEST_F(RibbonThemeFixture, LargeSplitButtonSplitsAcrossItsHeight)
{
    LoadStyle();
    SplitButton split(FALSE);
    split.m_pSplit->SetStyle(CXTPControl::xtpButtonIconAndCaptionBelow);
    split.m_pSplit->SetRect(CRect(0, 0, 40, 66));
    split.m_pSplit->SetSelectedState(1);
    ThemePicture picture(40, 66);
    m_pTheme->DrawSplitButtonBack(&picture.m_dc, split.m_pSplit, split.m_pSplit->GetRect());
    // Hot: the "50" pieces, button cell 5 above and drop cell 4 in the bottom band.
    const int yBand = 66 - m_pTheme->GetTwoLineTextHeight();
    // The drop band is as high as two text lines, so its top edge moves with the font; the probes
    // are placed relative to that edge, with one more near the bottom.
    EXPECT_EQ(Cell(40, 3, 5), picture.At(20, yBand - 3));
    EXPECT_EQ(Cell(40, 4, 4), picture.At(20, yBand + 2));
    EXPECT_EQ(Cell(40, 4, 4), picture.At(20, 63));
}
