/*
 * Checks the colours that the Visual Studio 2012 command bar themes hold and paint. Two tests read
 * the light and dark colour sets directly; the rest install a theme by id through a shared fixture
 * and compare its fields, returned colours or painted pixels with tables of expected values. The
 * painting tests draw into an in-memory picture whose untouched pixels read as kSentinel, so they
 * can also prove that nothing was drawn. The installed theme and the loaded style module are
 * process-wide state, which is why the fixture resets both around its tests.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeControlsTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CControlButtonExpand.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/themes/CXTPCommandBarsColorSetVisualStudio2012Dark.h"
#include "toolkit/themes/CXTPCommandBarsColorSetVisualStudio2012Light.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2012Theme.h"
#include "toolkit/themes/CXTPFrameThemeVisualStudio2012Dark.h"
#include "toolkit/themes/CXTPScrollBarThemeVisualStudio2012.h"
#include "toolkit/themes/CXTPStatusBarThemeVisualStudio2012.h"

namespace {

// All 32 bits are set here, while RGB() leaves the top byte zero, so this marker can never equal a
// real colour, not even white.
constexpr COLORREF kNone = COLORREF(-1);

} // namespace

// The base set is refreshed and still has no colours of its own, while the light set is
// deliberately left unrefreshed: its colours must not appear before RefreshColors runs. Index -1
// and index xtpColorCount, one step outside either end of the range, must also answer none.
TEST(CXTPCommandBarsColorSetTest, ColoursAreNoneUntilRefreshed)
{
    CXTPCommandBarsColorSet base;
    CXTPCommandBarsColorSetVisualStudio2012Light light;
    base.RefreshColors();
    for (int i = 0; i < CXTPCommandBarsColorSet::xtpColorCount; ++i) {
        EXPECT_EQ(kNone, base.GetColor(i)) << i;
        EXPECT_EQ(kNone, light.GetColor(i)) << i;
    }
    EXPECT_EQ(kNone, base.GetColor(-1));
    EXPECT_EQ(kNone, base.GetColor(CXTPCommandBarsColorSet::xtpColorCount));
}

TEST(CXTPCommandBarsColorSetTest, VariantsHoldTheirFixedColours)
{
    // A sample of indexes, not the full range. Entries 16 to 18 are set in the dark set alone, 19
    // and 20 stay none in both, and 53 is the same blue in both, so a variant that borrowed the
    // other's table would fail on several rows.
    const struct
    {
        int nIndex;
        COLORREF clrLight, clrDark;
    } cases[] = {
        {0, RGB(239, 239, 242), RGB(45, 45, 48)},
        {2, RGB(153, 153, 153), RGB(70, 70, 74)},
        {7, RGB(231, 232, 236), RGB(27, 27, 28)},
        {13, RGB(0, 122, 204), RGB(1, 120, 208)},
        {14, RGB(240, 239, 241), RGB(45, 45, 48)},
        {16, kNone, RGB(255, 255, 255)},
        {17, kNone, RGB(153, 153, 153)},
        {18, kNone, RGB(255, 255, 255)},
        {19, kNone, kNone},
        {20, kNone, kNone},
        {21, RGB(113, 113, 113), RGB(153, 153, 153)},
        {36, RGB(252, 252, 252), RGB(51, 51, 51)},
        {42, RGB(222, 223, 232), RGB(31, 31, 32)},
        {49, RGB(205, 208, 214), RGB(35, 34, 36)},
        {50, RGB(247, 246, 248), RGB(72, 71, 73)},
        {53, RGB(0, 122, 204), RGB(0, 122, 204)},
    };
    CXTPCommandBarsColorSetVisualStudio2012Light light;
    CXTPCommandBarsColorSetVisualStudio2012Dark dark;
    // Without these two calls the lookups below would return none, as the previous test shows for
    // the light set.
    light.RefreshColors();
    dark.RefreshColors();
    // The index is streamed into each check because the failing line is the same for the whole
    // table.
    for (const auto& c : cases) {
        EXPECT_EQ(c.clrLight, light.GetColor(c.nIndex)) << c.nIndex;
        EXPECT_EQ(c.clrDark, dark.GetColor(c.nIndex)) << c.nIndex;
    }
    // Set as custom values: they win over standard ones, which stay none.
    EXPECT_EQ(kNone, light.GetColorEntry(0).GetStandardColor());
    light.GetColorEntry(0).SetStandardValue(RGB(1, 2, 3));
    EXPECT_EQ(RGB(239, 239, 242), light.GetColor(0));
}

namespace {

constexpr COLORREF kLightFace = RGB(239, 239, 242);
constexpr COLORREF kDarkFace = RGB(45, 45, 48);
// Expected at both sampled points for bar type 4 in ControlBackgroundsByState, the one row there
// that is neither a popup nor a normal toolbar.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Fixture for the tests that need an installed theme. GoogleTest builds a new instance per test,
// so m_style is not carried over, but the module and theme behind it are global and have to be
// reset explicitly.
class VisualStudio2012ThemeTest : public ::testing::Test
{
protected:
    // A style left loaded by an earlier test would change the frame parts and caption colours, so
    // each test starts without one.
    void SetUp() override { TestStyleModule::Unload(); }
    // Later tests draw with the process theme: leave the program's default.
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT has ended the test body early, so the reset
        // does not depend on the test passing.
        TestStyleModule::Unload();
        CXTPPaintManager::SetTheme(2);
    }

    // Returns the concrete theme type so that tests can read its members without a cast. Callers
    // check the pointer with ASSERT_NE before using it, because an EXPECT would carry on and
    // dereference null.
    static CXTPCommandBarsVisualStudio2012Theme* Install(int nThemeId)
    {
        return InstallTheme<CXTPCommandBarsVisualStudio2012Theme>(nThemeId);
    }

    // Needed for Load, which is called on an instance; Unload is static and works without one.
    TestStyleModule m_style;
};

} // namespace

// The three ids share one theme class, and GetThemeId answers 13 for each of them. The variant
// therefore has to be recognised by its colours and by the class of its frame painter, not by the
// id it reports.
TEST_F(VisualStudio2012ThemeTest, ThirteenAndFourteenAreLightFifteenIsDark)
{
    const struct
    {
        int nThemeId;
        // The light variants leave the edit text colours at none; the dark one sets them
        // explicitly, with white for normal and highlighted text.
        COLORREF clrFace, clrEditText, clrEditDisabled, clrEditHighlight;
    } cases[] = {
        {13, kLightFace, kNone, kNone, kNone},
        {14, kLightFace, kNone, kNone, kNone},
        {15, kDarkFace, RGB(255, 255, 255), RGB(153, 153, 153), RGB(255, 255, 255)},
    };
    // Filled in the pass for id 13 and compared in the pass for id 14, so the row for 13 must stay
    // ahead of the row for 14. In the reverse order, 14 would be compared with zeros.
    COLORREF arrThirteen[CXTPPaintManager::xtpColorCount] = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nThemeId);
        CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(c.nThemeId);
        ASSERT_NE(nullptr, pTheme);
        EXPECT_EQ(13, pTheme->GetThemeId());
        // Entries 15 and 30 both carry the face colour: (239, 239, 242) for ids 13 and 14, (45,
        // 45, 48) for 15.
        EXPECT_EQ(c.clrFace, pTheme->GetColor(15));
        EXPECT_EQ(c.clrFace, pTheme->GetColor(30));
        EXPECT_EQ(c.clrEditText, COLORREF(pTheme->m_clrEditTextNormal));
        EXPECT_EQ(c.clrEditDisabled, COLORREF(pTheme->m_clrEditTextDisabled));
        EXPECT_EQ(c.clrEditHighlight, COLORREF(pTheme->m_clrEditTextHighlight));
        EXPECT_TRUE(pTheme->m_bBoldCheckMark);
        EXPECT_NE(nullptr, dynamic_cast<CXTPStatusBarThemeVisualStudio2012*>(pTheme->GetStatusBarPainter()));
        EXPECT_NE(nullptr, dynamic_cast<CXTPScrollBarThemeVisualStudio2012*>(pTheme->GetScrollBarPainter()));
        auto* pFrame = dynamic_cast<CXTPFrameThemeVisualStudio2012*>(pTheme->GetFramePainter());
        ASSERT_NE(nullptr, pFrame);
        // Checks both directions: id 15 must have the dark frame class, and 13 and 14 must not
        // have it.
        EXPECT_EQ(c.nThemeId == 15, dynamic_cast<CXTPFrameThemeVisualStudio2012Dark*>(pFrame) != nullptr);
        for (int i = 0; i < CXTPPaintManager::xtpColorCount; ++i) {
            if (c.nThemeId == 13) {
                arrThirteen[i] = pTheme->GetColor(i);
            } else if (c.nThemeId == 14) {
                EXPECT_EQ(arrThirteen[i], pTheme->GetColor(i)) << "entry " << i;
            }
        }
    }
}

// Without the style archive the frame has no parts and keeps the
// variant's caption; with it, the caption colours come from the style
// (black for a malformed value).
TEST_F(VisualStudio2012ThemeTest, FrameLoadsTheStyleArchiveOfTheStyleModule)
{
    // A null lpszIni stands for no style at all. The first two rows show the fallback for the dark
    // and the light variant, and the last one loads a style over the dark variant.
    const struct
    {
        LPCTSTR lpszIni;
        int nThemeId;
        BOOL bParts;
        COLORREF clrActive, clrInactive;
    } cases[] = {
        {nullptr, 15, FALSE, kDarkFace, kDarkFace},
        {nullptr, 13, FALSE, kLightFace, kLightFace},
        {L"VS2012STYLE_INI", 15, TRUE, RGB(12, 34, 56), RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nThemeId);
        if (c.lpszIni != nullptr) {
            // The style is settled before Install, so the theme under test is set up with it
            // already in place. A failed load stops the test, as the expected captions would mean
            // nothing without it.
            ASSERT_TRUE(m_style.Load(c.lpszIni));
        } else {
            TestStyleModule::Unload();
        }
        CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(c.nThemeId);
        ASSERT_NE(nullptr, pTheme);
        auto* pFrame = dynamic_cast<CXTPFrameThemeVisualStudio2012*>(pTheme->GetFramePainter());
        ASSERT_NE(nullptr, pFrame);
        EXPECT_EQ(c.bParts, pFrame->HasFrameParts());
        // Entry 0 is compared with the active caption and entry 1 with the inactive one. In the
        // style row they differ, (12, 34, 56) against black, so swapping the two would be noticed.
        EXPECT_EQ(c.clrActive, COLORREF(pFrame->m_clrFrameCaption[0]));
        EXPECT_EQ(c.clrInactive, COLORREF(pFrame->m_clrFrameCaption[1]));
    }
}

// Covers how the state flags rank. On a popup, pressed changes nothing once the item is selected,
// and pressed without selected draws nothing even when checked. On a toolbar, selected and pressed
// together give solid blue, (0, 122, 204), for frame and fill alike.
TEST_F(VisualStudio2012ThemeTest, ControlBackgroundsByState)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(14);
    ASSERT_NE(nullptr, pTheme);
    const int kPopup = CXTPCommandBar::xtpBarTypePopup;
    const int kToolbar = CXTPCommandBar::xtpBarTypeNormal;
    // Inset rectangles frame at 2 and 3 and fill from 4; others frame at 0
    // and fill from 1. A frame of kSentinel means nothing is drawn.
    const struct
    {
        int nBarType;
        BOOL bSelected, bPressed, bEnabled, bChecked, bPopuped;
        COLORREF clrFrame, clrFill;
    } cases[] = {
        {kPopup, FALSE, FALSE, TRUE, TRUE, FALSE, RGB(113, 113, 113), RGB(239, 239, 242)},
        {kPopup, TRUE, FALSE, TRUE, TRUE, FALSE, RGB(30, 30, 30), RGB(254, 254, 254)},
        {kPopup, TRUE, TRUE, TRUE, TRUE, FALSE, RGB(30, 30, 30), RGB(254, 254, 254)},
        {kPopup, FALSE, FALSE, FALSE, TRUE, FALSE, RGB(198, 198, 198), RGB(239, 239, 242)},
        {kPopup, FALSE, TRUE, TRUE, TRUE, FALSE, kSentinel, kSentinel},
        {kToolbar, FALSE, FALSE, TRUE, FALSE, TRUE, RGB(204, 206, 219), RGB(231, 232, 236)},
        {kToolbar, TRUE, FALSE, TRUE, TRUE, FALSE, RGB(50, 153, 255), RGB(254, 254, 254)},
        {kToolbar, TRUE, TRUE, TRUE, TRUE, FALSE, RGB(0, 122, 204), RGB(0, 122, 204)},
        {kToolbar, FALSE, FALSE, TRUE, TRUE, FALSE, RGB(50, 153, 255), RGB(240, 239, 241)},
        {kToolbar, TRUE, FALSE, TRUE, FALSE, FALSE, RGB(254, 254, 254), RGB(254, 254, 254)},
        {4, FALSE, FALSE, TRUE, FALSE, FALSE, kRed, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nBarType << c.bSelected << c.bPressed << c.bEnabled << c.bChecked
                                        << c.bPopuped);
        // A new picture for each row, so pixels from the row before cannot pass for the current
        // result.
        ThemePicture picture(24, 24);
        pTheme->DrawRectangle(&picture.m_dc, CRect(0, 0, 24, 24), c.bSelected, c.bPressed, c.bEnabled, c.bChecked,
                              c.bPopuped, c.nBarType, CXTPCommandBar::xtpBarTop);
        // Popup items use the inset layout. Their frame is sampled at (2, 2) and again at (3, 12)
        // on the left side, which proves it is two pixels thick; the other bar types are sampled
        // at (0, 0).
        const bool bInset = c.nBarType == kPopup;
        const int nFrame = bInset ? 2 : 0;
        EXPECT_EQ(c.clrFrame, picture.At(nFrame, nFrame));
        if (bInset) {
            EXPECT_EQ(c.clrFrame, picture.At(3, 12));
        }
        // The centre lies beyond the start of the fill in both layouts, so one point serves for
        // either.
        EXPECT_EQ(c.clrFill, picture.At(12, 12));
    }
}

// The popuped rule applies to kId. The kIdAddRemove control is painted even when not popuped, in
// the selected colours, and an unrelated id such as 1234 is declined even when popuped.
TEST_F(VisualStudio2012ThemeTest, ExpandButtonIsFilledOnlyWhilePopuped)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(14);
    ASSERT_NE(nullptr, pTheme);
    const struct
    {
        int nId;
        BOOL bPopuped, bDrawn;
        COLORREF clrFrame, clrFill;
    } cases[] = {
        {CControlButtonExpand::kId, FALSE, FALSE, kSentinel, kSentinel},
        {CControlButtonExpand::kId, TRUE, TRUE, RGB(0, 122, 204), RGB(0, 122, 204)},
        {CControlButtonExpand::kIdAddRemove, FALSE, TRUE, RGB(50, 153, 255), RGB(254, 254, 254)},
        {1234, TRUE, FALSE, kSentinel, kSentinel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nId << c.bPopuped);
        TestPopupControl control;
        control.SetID(c.nId);
        control.SetRect(CRect(0, 0, 20, 20));
        control.SetPopupedState(c.bPopuped);
        ThemePicture picture(20, 20);
        // The return value and the pixels are checked together: a FALSE result must also leave the
        // picture untouched, so that nothing is half drawn when the override declines.
        EXPECT_EQ(c.bDrawn, pTheme->DrawControlEntryOverride(&picture.m_dc, &control));
        EXPECT_EQ(c.clrFrame, picture.At(0, 0));
        EXPECT_EQ(c.clrFill, picture.At(10, 10));
    }
}

// Disabled outranks selected: the first row is selected yet gets the grey (67, 67, 70). A pressed
// button turns white, while a pressed split button popup keeps the blue it has when merely
// selected.
TEST_F(VisualStudio2012ThemeTest, GlyphColoursByState)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(15);
    ASSERT_NE(nullptr, pTheme);
    const struct
    {
        int nType;
        BOOL bEnabled;
        int nSelected;
        BOOL bPressed;
        COLORREF clr;
    } cases[] = {
        {CXTPControl::xtpControlButton, FALSE, 1, FALSE, RGB(67, 67, 70)},
        {CXTPControl::xtpControlButton, TRUE, 1, FALSE, RGB(0, 122, 204)},
        {CXTPControl::xtpControlButton, TRUE, 1, TRUE, RGB(255, 255, 255)},
        {CXTPControl::xtpControlSplitButtonPopup, TRUE, 1, TRUE, RGB(0, 122, 204)},
        {CXTPControl::xtpControlButton, TRUE, 0, FALSE, RGB(153, 153, 153)},
    };
    for (const auto& c : cases) {
        CXTPControl control;
        control.SetType(c.nType);
        control.SetEnabled(c.bEnabled);
        control.SetSelectedState(c.nSelected);
        control.SetPressed(c.bPressed);
        EXPECT_EQ(c.clr, pTheme->GetControlGlyphColor(&control)) << c.nType << c.bEnabled << c.nSelected << c.bPressed;
    }
}

TEST_F(VisualStudio2012ThemeTest, DockBarsAndPopupIconColumns)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(15);
    ASSERT_NE(nullptr, pTheme);
    BarHost host;
    ThemePicture picture(40, 40);
    // Must come before FillDockBar. Both checks read pixel (5, 5), and once the dock bar has
    // filled it, there would be no way to see that the popup joint leaves it alone.
    pTheme->FillPopupJoint(&picture.m_dc, 0, 0, 40, 40, FALSE);
    EXPECT_EQ(kSentinel, picture.At(5, 5));
    pTheme->FillDockBar(&picture.m_dc, &host.m_wnd);
    EXPECT_EQ(kDarkFace, picture.At(5, 5));
}

TEST_F(VisualStudio2012ThemeTest, SeparatorsAreADarkAndALightLine)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(14);
    ASSERT_NE(nullptr, pTheme);
    // The same values as entries 49 and 50 of the light colour set.
    const COLORREF clrDark = RGB(205, 208, 214);
    const COLORREF clrLight = RGB(247, 246, 248);
    const struct
    {
        int nType, nPosition;
        CRect rcControl;
        // The points follow from rcControl. On the toolbar the control starts at x = 40 and the
        // lines stand at 36 and 37, four and three pixels before it. On the popup it starts at y =
        // 20 and the lines lie at 18 and 19, directly above it.
        CPoint ptDark, ptLight;
    } cases[] = {
        {CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop, CRect(40, 20, 70, 40), CPoint(36, 30),
         CPoint(37, 30)},
        {CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup, CRect(2, 20, 95, 40), CPoint(90, 18),
         CPoint(90, 19)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nType);
        CXTPCommandBar bar;
        bar.SetType(c.nType);
        bar.SetPosition(c.nPosition);
        CXTPControl* pControl = bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
        pControl->SetRect(c.rcControl);
        // The row spans x from 10 to 90 with 90 excluded, yet the popup case samples x = 90. That
        // point is within the control, which reaches 95, so the popup line must not stop at the
        // row's edge.
        pControl->SetRowRect(CRect(10, 18, 90, 42));
        ThemePicture picture(100, 50);
        // The reported size is empty although the line is drawn, as the pixel checks below
        // confirm.
        EXPECT_EQ(CSize(0, 0), pTheme->DrawCommandBarSeparator(&picture.m_dc, &bar, pControl, TRUE));
        EXPECT_EQ(clrDark, picture.At(c.ptDark.x, c.ptDark.y));
        EXPECT_EQ(clrLight, picture.At(c.ptLight.x, c.ptLight.y));
    }
}

// The drop-down arrow of a popuped control is in the plain glyph colour,
// of a popuped split button in the pushed one.
TEST_F(VisualStudio2012ThemeTest, DropDownArrowColours)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(15);
    ASSERT_NE(nullptr, pTheme);
    // The second row is selected as well as popuped and still expects the plain glyph colour, so
    // popuped outranks selected there. The split button is left unselected, which shows that
    // popuped alone is enough for white.
    const struct
    {
        int nType, nSelected;
        BOOL bPopuped;
        COLORREF clr;
    } cases[] = {
        {CXTPControl::xtpControlButtonPopup, 1, FALSE, RGB(0, 122, 204)},
        {CXTPControl::xtpControlButtonPopup, 1, TRUE, RGB(153, 153, 153)},
        {CXTPControl::xtpControlSplitButtonPopup, 0, TRUE, RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nType << c.bPopuped);
        TestPopupControl control;
        control.SetType(c.nType);
        control.SetSelectedState(c.nSelected);
        control.SetPopupedState(c.bPopuped);
        ThemePicture picture(20, 20);
        // Selected and popuped are passed as arguments and also set on the control above. The two
        // have to agree, or the row would describe a mixed state.
        pTheme->DrawDropDownArrow(&picture.m_dc, &control, CPoint(10, 10), c.nSelected, c.bPopuped, TRUE, FALSE);
        // Searches the whole picture, so the test fixes the arrow's colour but not its exact shape
        // or position.
        EXPECT_TRUE(picture.Has(CRect(0, 0, 20, 20), c.clr));
    }
}

// A disabled combo has the face colour in field, divider and button. When dropped, the button
// turns blue and the divider matches the field; when merely selected it is the reverse, with a
// blue divider beside a pale button. At rest the three share (252, 252, 252).
TEST_F(VisualStudio2012ThemeTest, ComboBoxColoursFollowItsState)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(14);
    ASSERT_NE(nullptr, pTheme);
    const struct
    {
        BOOL bEnabled, bDropped;
        int nSelected;
        COLORREF clrBorder, clrField, clrDivider, clrButton;
    } cases[] = {
        {FALSE, FALSE, 0, RGB(198, 198, 198), RGB(239, 239, 242), RGB(239, 239, 242), RGB(239, 239, 242)},
        {TRUE, TRUE, 1, RGB(219, 221, 230), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 122, 204)},
        {TRUE, FALSE, 1, RGB(219, 221, 230), RGB(255, 255, 255), RGB(0, 122, 204), RGB(222, 223, 232)},
        {TRUE, FALSE, 0, RGB(219, 221, 230), RGB(252, 252, 252), RGB(252, 252, 252), RGB(252, 252, 252)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bEnabled << c.bDropped << c.nSelected);
        OneControlBar<TestCombo> host(CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop);
        TestCombo* pCombo = host.m_pControl;
        pCombo->SetEnabled(c.bEnabled);
        pCombo->SetSelectedState(c.nSelected);
        pCombo->SetDropped(c.bDropped);
        pCombo->SetRect(CRect(4, 6, 124, 28));
        ThemePicture picture(200, 40);
        pTheme->DrawControlComboBox(&picture.m_dc, pCombo, TRUE);
        CRect rc = pCombo->GetRect();
        // The label sits to the left of the field and is not part of the framed area, so the
        // sample points start after it. The button column is measured back from the right edge in
        // the same way.
        rc.left += pCombo->GetLabelWidth();
        const int xButton = rc.right - pCombo->GetDropDownWidth();
        // The combo spans y from 6 to 28, so 17 is the middle of its left border, away from the
        // corners.
        EXPECT_EQ(c.clrBorder, picture.At(rc.left, 17));
        // Two pixels in from the left and top, past the border. The divider and button samples use
        // the same height, so the three differ in x alone.
        EXPECT_EQ(c.clrField, picture.At(rc.left + 2, rc.top + 2));
        EXPECT_EQ(c.clrDivider, picture.At(xButton, rc.top + 2));
        EXPECT_EQ(c.clrButton, picture.At(xButton + 2, rc.top + 2));
        // The colour reported for the edit must match the painted field, or the text area would
        // stand out as a patch inside the combo.
        EXPECT_EQ(c.clrField, pTheme->GetControlEditBackColor(pCombo));
    }
}

TEST_F(VisualStudio2012ThemeTest, SplitButtonBackByState)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(14);
    ASSERT_NE(nullptr, pTheme);
    const CRect rc(0, 0, 40, 22);
    // Derived from the theme's own drop-down width, so the sample stays on the divider if that
    // width changes.
    const int xDivider = rc.right - pTheme->m_nSplitButtonDropDownWidth;
    // Popuped paints the main part and the divider in one blue even when not selected. Pressed
    // colours the main part alone and leaves the divider at (205, 208, 214). With no flag set,
    // nothing is painted.
    const struct
    {
        int nSelected;
        BOOL bPopuped, bPressed;
        COLORREF clrMain, clrDivider;
    } cases[] = {
        {0, TRUE, FALSE, RGB(0, 122, 204), RGB(0, 122, 204)},
        {1, FALSE, FALSE, RGB(254, 254, 254), RGB(205, 208, 214)},
        {1, FALSE, TRUE, RGB(0, 122, 204), RGB(205, 208, 214)},
        {0, FALSE, FALSE, kSentinel, kSentinel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nSelected << c.bPopuped << c.bPressed);
        SplitButtonBar split(CXTPCommandBar::xtpBarTop, rc, c.nSelected, c.bPopuped, c.bPressed);
        ThemePicture picture(40, 22);
        split.Draw(*pTheme, picture);
        // One pixel in from the corner, which tests the main part's fill rather than its outer
        // edge.
        EXPECT_EQ(c.clrMain, picture.At(1, 1));
        EXPECT_EQ(c.clrDivider, picture.At(xDivider, 1));
    }
}

// Dotted columns on a top bar; a popup bar framed in the popup colours.
TEST_F(VisualStudio2012ThemeTest, GripperDotsAndPopupBarFrame)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(14);
    ASSERT_NE(nullptr, pTheme);
    BarHost host;
    WindowedBar toolbar(host, CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop, CRect(0, 0, 100, 30));
    ThemePicture picture(100, 30);
    // The gripper reports a width of 20 and no height for this horizontal bar.
    EXPECT_EQ(CSize(20, 0), pTheme->DrawBarGripper(&picture.m_dc, &toolbar.m_bar, TRUE));
    const COLORREF clrDot = RGB(153, 153, 153);
    EXPECT_EQ(clrDot, picture.At(10, 5));
    EXPECT_EQ(clrDot, picture.At(10, 25));
    // The columns are staggered: going from x = 10 to 12 to 14, the sampled dots move down from y
    // = 5 to 7 to 9.
    EXPECT_EQ(clrDot, picture.At(12, 7));
    EXPECT_EQ(clrDot, picture.At(14, 9));
    // The neighbours below and to the right of the dot at (10, 5) are blank, so a dot is a single
    // pixel and not a line. The middle column has no dot at y = 27, although the bar is 30 high.
    EXPECT_EQ(kSentinel, picture.At(10, 6));
    EXPECT_EQ(kSentinel, picture.At(11, 5));
    EXPECT_EQ(kSentinel, picture.At(12, 27));

    WindowedBar popup(host, CXTPCommandBar::xtpBarTypePopup, CXTPCommandBar::xtpBarPopup, CRect(0, 0, 60, 40));
    ThemePicture background(60, 40);
    pTheme->FillBarBackground(&background.m_dc, &popup.m_bar);
    // Frame and fill are the colours a popuped toolbar button gets in ControlBackgroundsByState,
    // so an open button and its popup look like one piece.
    EXPECT_EQ(RGB(204, 206, 219), background.At(0, 0));
    EXPECT_EQ(RGB(231, 232, 236), background.At(30, 20));
}

TEST_F(VisualStudio2012ThemeTest, MarksAndArrowsInTheGlyphColours)
{
    CXTPCommandBarsVisualStudio2012Theme* pTheme = Install(14);
    ASSERT_NE(nullptr, pTheme);
    // Disabled outranks selected again: the last row has both and expects the pale (198, 198,
    // 198). These are the frame colours of checked popup items in ControlBackgroundsByState.
    const struct
    {
        BOOL bEnabled, bSelected;
        COLORREF clr;
    } marks[] = {
        {TRUE, FALSE, RGB(113, 113, 113)},
        {TRUE, TRUE, RGB(30, 30, 30)},
        {FALSE, TRUE, RGB(198, 198, 198)},
    };
    for (const auto& c : marks) {
        ThemePicture picture(20, 20);
        pTheme->DrawCheckMark(&picture.m_dc, CRect(0, 0, 20, 20), FALSE, c.bEnabled, c.bSelected);
        EXPECT_TRUE(picture.Has(CRect(0, 0, 20, 20), c.clr)) << c.bEnabled << c.bSelected;
    }

    const struct
    {
        int nSelected;
        BOOL bPopuped;
        COLORREF clr;
    } expands[] = {
        {0, FALSE, RGB(113, 113, 113)},
        {1, FALSE, RGB(0, 122, 204)},
        {1, TRUE, RGB(255, 255, 255)},
    };
    for (const auto& c : expands) {
        TestPopupControl control;
        control.SetRect(CRect(0, 0, 13, 22));
        control.SetSelectedState(c.nSelected);
        control.SetPopupedState(c.bPopuped);
        ThemePicture picture(13, 22);
        // The colour argument, (9, 9, 9), appears nowhere in the table. Finding it in the picture
        // would mean the theme had used the caller's colour instead of choosing one from the
        // control's state.
        pTheme->DrawExpandArrowGlyph(&picture.m_dc, &control, RGB(9, 9, 9), TRUE);
        EXPECT_TRUE(picture.Has(CRect(0, 0, 13, 22), c.clr)) << c.nSelected << c.bPopuped;
        EXPECT_FALSE(picture.Has(CRect(0, 0, 13, 22), RGB(9, 9, 9)));
    }

    // The popup arrow stays in the rightmost square of the item.
    TestPopupControl item;
    item.SetType(CXTPControl::xtpControlPopup);
    item.SetRect(CRect(0, 0, 100, 20));
    ThemePicture picture(100, 20);
    pTheme->DrawPopupArrow(&picture.m_dc, &item);
    // For a 100 by 20 item the rightmost square runs from x = 80 to 100. The arrow has to appear
    // in its middle, 85 to 95, and the second check makes sure that no pixel of its colour lies
    // further left.
    EXPECT_TRUE(picture.Has(CRect(85, 5, 95, 15), RGB(113, 113, 113)));
    EXPECT_FALSE(picture.Has(CRect(0, 0, 85, 20), RGB(113, 113, 113)));
}
