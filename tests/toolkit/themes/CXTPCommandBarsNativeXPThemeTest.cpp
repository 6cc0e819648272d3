/*
 * Tests a command bar theme that draws through the system's visual styles. Most tests record the
 * class, part, state and rectangle of each background the theme requests and compare that list, in
 * order, with a table; others compare pixels with a direct call to the service or with the Office
 * 2000 theme. The fixture installs the theme, Record runs one drawing on a scratch picture while a
 * DrawLog listens, and ExpectCalls checks the result. StyleSeam swaps entry points in process-wide
 * tables, so its scope decides which calls fail, and RefreshMetrics lets the theme read its
 * settings again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/toolkit/themes/Office2000ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/themes/CXTPCommandBarsNativeXPTheme.h"

namespace {

// One visual-style background the theme asked for.
struct Call
{
    std::wstring strClass;
    int nPart, nState;
    CRect rc;
};

// Records every visual-style background drawn while it lives.
class DrawLog : public CXTPWinThemeWrapper::IDrawRecorder
{
public:
    // The recorder is one setting shared by all wrappers. The destructor sets it to null instead
    // of restoring an earlier recorder, so two logs must not overlap.
    DrawLog() { CXTPWinThemeWrapper::SetDrawRecorder(this); }
    ~DrawLog() override { CXTPWinThemeWrapper::SetDrawRecorder(nullptr); }
    void OnDrawThemeBackground(LPCWSTR pszClassList, int iPartId, int iStateId, const RECT& rc) override
    {
        // Class name and rectangle are copied, so the entries stay valid after the drawing call
        // that passed them has returned.
        m_calls.push_back({pszClassList, iPartId, iStateId, CRect(rc)});
    }

    std::vector<Call> m_calls;
};

// This and the next three functions go into the table as untyped pointers. Their parameters and
// the WINAPI convention must match the entry points they replace, because the compiler can no
// longer check them.
BOOL WINAPI NotThemed()
{
    return FALSE;
}

HRESULT WINAPI FailDraw(HTHEME, HDC, int, int, const RECT*, const RECT*)
{
    // The call reports failure without touching the DC, so whatever is painted afterwards comes
    // from the theme's own fallback.
    return E_FAIL;
}

HTHEME WINAPI FailOpen(HWND, LPCWSTR)
{
    return nullptr;
}

BOOL WINAPI NoFlatMenus(HTHEME, int)
{
    return FALSE;
}

// Replaces visual-style entry points in both process tables for one scope:
// Wine cannot turn visual styles off for one application.
class StyleSeam : public CXTPWinThemeWrapper
{
public:
    // Both tables are copied before any slot changes. Deriving from the wrapper gives access to
    // the tables and slot numbers.
    StyleSeam() : CXTPWinThemeWrapper(TRUE), m_following(GetThemeTable(TRUE)), m_fixed(GetThemeTable(FALSE)) {}
    ~StyleSeam() override
    {
        // Whole tables are written back, so it does not matter how many slots were replaced.
        // Nested seams would unwind correctly because the inner one is destroyed first.
        GetThemeTable(TRUE) = m_following;
        GetThemeTable(FALSE) = m_fixed;
    }
    void Classic() { Set(slotIsAppThemed, reinterpret_cast<void*>(&NotThemed)); }
    void FailDrawing() { Set(slotDrawThemeBackground, reinterpret_cast<void*>(&FailDraw)); }
    void FailOpening() { Set(slotOpenThemeData, reinterpret_cast<void*>(&FailOpen)); }
    void NoSystemFlatMenus() { Set(slotGetThemeSysBool, reinterpret_cast<void*>(&NoFlatMenus)); }

private:
    void Set(int nSlot, void* pfn)
    {
        // The slot is set in both tables, so a wrapper gets the replacement whichever of the two
        // it reads.
        GetThemeTable(TRUE).pfn[nSlot] = pfn;
        GetThemeTable(FALSE).pfn[nSlot] = pfn;
    }

    CThemeTable m_following;
    CThemeTable m_fixed;
};

// The theme as the system would answer without flat menus.
class NoFlatMenusTheme : public CXTPCommandBarsNativeXPTheme
{
protected:
    BOOL QuerySystemFlatMenus() override { return FALSE; }
};

// Draws one part straight through the visual-style service.
void DrawDirect(CDC* pDC, LPCWSTR pszClass, int nPart, int nState, const CRect& rc)
{
    // A separate wrapper opens the class by itself, so the reference picture shares no handle or
    // state with the theme under test.
    CXTPWinThemeWrapper theme(TRUE);
    theme.OpenThemeData(nullptr, pszClass);
    theme.DrawThemeBackground(pDC->GetSafeHdc(), nPart, nState, &rc, nullptr);
}

bool SamePixels(const ThemePicture& a, const ThemePicture& b, int cx, int cy)
{
    // The comparison is exact and covers the full cx by cy area, margins included, so stray pixels
    // outside the drawn rectangle count as a difference.
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

bool Painted(const ThemePicture& picture, const CRect& rc)
{
    // Right and bottom are exclusive, as in GDI, so an empty rectangle gives false. The test
    // relies on a new picture being filled with kSentinel.
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            if (picture.At(x, y) != kSentinel)
                return true;
    return false;
}

class NativeXPThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTheme = InstallTheme<CXTPCommandBarsNativeXPTheme>(3);
        ASSERT_NE(nullptr, m_pTheme);
    }

    // The calls of one drawing, in order.
    std::vector<Call> Record(const std::function<void(CDC*)>& draw)
    {
        // The picture exists before the log and the log ends with this function, so the list holds
        // what this one drawing requested and nothing from other pictures. The calls are copied
        // out before the log is destroyed.
        ThemePicture picture(200, 100);
        DrawLog log;
        draw(&picture.m_dc);
        return log.m_calls;
    }

    CXTPCommandBarsNativeXPTheme* m_pTheme = nullptr;
};

void ExpectCalls(const std::vector<Call>& expected, const std::vector<Call>& actual, const char* pszCase)
{
    // ASSERT leaves this function when the counts differ, so the loop cannot index past the
    // shorter list. The calling test carries on with its next case.
    ASSERT_EQ(expected.size(), actual.size()) << pszCase;
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(expected[i].strClass, actual[i].strClass) << pszCase << " call " << i;
        EXPECT_EQ(expected[i].nPart, actual[i].nPart) << pszCase << " call " << i;
        EXPECT_EQ(expected[i].nState, actual[i].nState) << pszCase << " call " << i;
        EXPECT_EQ(expected[i].rc, actual[i].rc) << pszCase << " call " << i;
    }
}

} // namespace

TEST_F(NativeXPThemeTest, TheFactoryMakesItWithItsSettings)
{
    // These values are the defaults that the classic appearance test below copies into an Office
    // 2000 theme; a changed default has to be followed there.
    EXPECT_EQ(3, m_pTheme->GetThemeFamily());
    EXPECT_EQ(RUNTIME_CLASS(CXTPCommandBarsNativeXPTheme), m_pTheme->GetRuntimeClass());
    EXPECT_EQ(COLOR_MENUTEXT, m_pTheme->m_nMenuTextColor);
    EXPECT_TRUE(m_pTheme->m_arrIconOptions[0]);
    EXPECT_FALSE(m_pTheme->m_arrIconOptions[2]);
    EXPECT_TRUE(m_pTheme->m_bThemedStatusBar);
    EXPECT_TRUE(m_pTheme->m_bThemedCheckBox);
    EXPECT_TRUE(m_pTheme->m_bSelectedFullRow);
    EXPECT_TRUE(m_pTheme->m_bBoldCheckMark);
    // Wine's light style is on and the system reports flat menus.
    EXPECT_TRUE(m_pTheme->UsesVisualStyles());
    EXPECT_TRUE(m_pTheme->m_bFlatMenus);
}

// Without the system's flat menus, and without the style's, the hot menu
// colour is the highlight colour.
TEST_F(NativeXPThemeTest, WithoutFlatMenusTheMenuHighlightIsTheHighlight)
{
    // Flat menus can be reported by two sources, the system and the visual style. The seam
    // silences the style and the derived class the system, since one remaining yes would be enough
    // to keep them on.
    StyleSeam seam;
    seam.NoSystemFlatMenus();
    NoFlatMenusTheme theme;
    // A value unlike any expected highlight is set first, so the equality below shows that
    // RefreshMetrics assigned the colour and not that the two happened to match.
    theme.GetColorEntry(COLOR_MENUHILIGHT).SetStandardValue(RGB(1, 2, 3));
    theme.RefreshMetrics();
    EXPECT_FALSE(theme.m_bFlatMenus);
    EXPECT_EQ(theme.GetColor(COLOR_HIGHLIGHT), theme.GetColor(COLOR_MENUHILIGHT));
}

TEST_F(NativeXPThemeTest, ControlStatesChooseParts)
{
    const CRect rc(10, 10, 40, 32);
    struct Case
    {
        const char* pszName;
        int nSelected, nPressed, bEnabled, nChecked, bPopuped, nBarType, nPosition;
        std::vector<Call> expected;
    };
    // Several rows fix the order in which states win. A pressed value of 2 gives the pressed state
    // even without selection, and an open popup turns a checked button into state 3. A check value
    // of 2 draws as plain hot, and a disabled checked button gets 3 instead of the disabled 4. An
    // idle menu item requests nothing, which leaves the bar's background visible.
    const std::vector<Case> cases = {
        {"idle button", 0, 0, 1, 0, 0, kToolBar, kTop, {{L"TOOLBAR", 1, 1, rc}}},
        {"hot button", 1, 0, 1, 0, 0, kToolBar, kTop, {{L"TOOLBAR", 1, 2, rc}}},
        {"pressed button", 1, 1, 1, 0, 0, kToolBar, kTop, {{L"TOOLBAR", 1, 3, rc}}},
        {"split part pressed", 0, 2, 1, 0, 0, kToolBar, kTop, {{L"TOOLBAR", 1, 3, rc}}},
        {"checked button", 0, 0, 1, 1, 0, kToolBar, kTop, {{L"TOOLBAR", 1, 5, rc}}},
        {"hot checked button", 1, 0, 1, 1, 0, kToolBar, kTop, {{L"TOOLBAR", 1, 6, rc}}},
        {"popuped checked button", 1, 0, 1, 1, 1, kToolBar, kTop, {{L"TOOLBAR", 1, 3, rc}}},
        {"hot indeterminate button", 1, 0, 1, 2, 0, kToolBar, kTop, {{L"TOOLBAR", 1, 2, rc}}},
        {"disabled button", 1, 0, 0, 0, 0, kToolBar, kTop, {{L"TOOLBAR", 1, 4, rc}}},
        {"disabled checked button", 0, 0, 0, 1, 0, kToolBar, kTop, {{L"TOOLBAR", 1, 3, rc}}},
        {"hot menu item", 1, 0, 1, 0, 0, kPopupBar, kPopup, {{L"MENU", 14, 2, rc}}},
        {"idle menu item", 0, 0, 1, 0, 0, kPopupBar, kPopup, {}},
        {"checked menu item", 0, 0, 1, 1, 0, kPopupBar, kPopup, {{L"MENU", 12, 2, rc}}},
        {"disabled checked menu item", 0, 0, 0, 1, 0, kPopupBar, kPopup, {{L"MENU", 12, 1, rc}}},
    };
    for (const Case& c : cases)
        ExpectCalls(c.expected, Record([&](CDC* pDC) {
                        m_pTheme->DrawRectangle(pDC, rc, c.nSelected, c.nPressed, c.bEnabled, c.nChecked, c.bPopuped,
                                                c.nBarType, c.nPosition);
                    }),
                    c.pszName);

    // Split buttons: a 12 px drop-down part, at the right or, on a bar
    // docked at a side, at the bottom; pressed while its popup is open.
    CXTPCommandBar bar;
    bar.SetType(kToolBar);
    auto* pSplit = new TestPopupControl;
    bar.GetControls()->Add(pSplit, 1);
    pSplit->SetType(CXTPControl::xtpControlSplitButtonPopup);
    struct SplitShape
    {
        int nPosition;
        CRect rcSplit, rcMain, rcDrop;
    };
    // The drop-down part takes the last 12 pixels of the long side: 50 - 12 = 38, so the main part
    // ends at 38 and the drop-down runs from 38 to 50. On a side-docked bar the same numbers apply
    // to the vertical axis.
    const SplitShape shapes[] = {
        {kTop, CRect(10, 10, 50, 32), CRect(10, 10, 38, 32), CRect(38, 10, 50, 32)},
        {kLeft, CRect(10, 10, 32, 50), CRect(10, 10, 32, 38), CRect(10, 38, 32, 50)},
    };
    struct SplitCase
    {
        const char* pszName;
        int nSelected;
        BOOL bPopuped, bEnabled;
        int nMain, nDrop;
    };
    // While the popup is open the main part stays hot with 2 and just the drop-down turns to 3.
    const SplitCase splits[] = {
        {"idle", 0, FALSE, TRUE, 1, 1},
        {"hot", 1, FALSE, TRUE, 2, 2},
        {"open", 1, TRUE, TRUE, 2, 3},
        {"disabled", 0, FALSE, FALSE, 4, 4},
    };
    for (const SplitShape& shape : shapes) {
        // The position decides between the horizontal and the vertical split, so it is set before
        // the states are drawn. The same control is reused, and every state it depends on is set
        // again for each case.
        bar.SetPosition(shape.nPosition);
        for (const SplitCase& c : splits) {
            pSplit->SetSelectedState(c.nSelected);
            pSplit->SetPopupedState(c.bPopuped);
            pSplit->SetEnabled(c.bEnabled);
            ExpectCalls({{L"TOOLBAR", 3, c.nMain, shape.rcMain}, {L"TOOLBAR", 4, c.nDrop, shape.rcDrop}},
                        Record([&](CDC* pDC) { m_pTheme->DrawSplitButtonBack(pDC, pSplit, shape.rcSplit); }),
                        (std::string(c.pszName) + (shape.nPosition == kLeft ? " vertical" : "")).c_str());
        }
    }

    // MDI buttons by command id, and their states.
    struct MdiCase
    {
        int nId, nSelected;
        BOOL bPressed, bEnabled;
        int nPart, nState;
    };
    // The command id picks the part and the flags pick the state: 1 idle, 2 hot, 3 pressed, 4
    // disabled. The unknown id 4321 shares part 20 with 9151.
    const MdiCase mdis[] = {
        {9152, 0, FALSE, TRUE, 22, 1},
        {9153, 1, FALSE, TRUE, 16, 2},
        {9151, 1, TRUE, TRUE, 20, 3},
        {4321, 0, FALSE, FALSE, 20, 4},
    };
    for (const MdiCase& c : mdis) {
        CXTPControl control;
        control.SetID(c.nId);
        control.SetRect(rc);
        control.SetSelectedState(c.nSelected);
        control.SetPressed(c.bPressed);
        control.SetEnabled(c.bEnabled);
        ExpectCalls({{L"WINDOW", c.nPart, c.nState, rc}},
                    Record([&](CDC* pDC) { m_pTheme->DrawMDIButtonCaption(pDC, &control); }), "mdi button");
    }

    // Menu check marks and bullets, enabled and disabled.
    const COLORREF clrText = m_pTheme->GetColor(COLOR_MENUTEXT);
    // The mark functions receive no enabled flag. They tell a disabled mark by its colour, so
    // passing COLOR_GRAYTEXT moves the check mark from state 1 to 2 and the bullet from 3 to 4.
    const COLORREF clrGray = m_pTheme->GetColor(COLOR_GRAYTEXT);
    ExpectCalls({{L"MENU", 11, 1, rc}, {L"MENU", 11, 2, rc}, {L"MENU", 11, 3, rc}, {L"MENU", 11, 4, rc}},
                Record([&](CDC* pDC) {
                    m_pTheme->DrawPopupBarCheckMark(pDC, rc, clrText);
                    m_pTheme->DrawPopupBarCheckMark(pDC, rc, clrGray);
                    m_pTheme->DrawPopupBarRadioMark(pDC, rc, clrText);
                    m_pTheme->DrawPopupBarRadioMark(pDC, rc, clrGray);
                }),
                "marks");

    // Combo drop-down buttons and spin halves.
    ExpectCalls({{L"COMBOBOX", 1, 1, rc}, {L"COMBOBOX", 1, 2, rc}, {L"COMBOBOX", 1, 3, rc}, {L"COMBOBOX", 1, 4, rc}},
                Record([&](CDC* pDC) {
                    // The rectangle passed in differs from the one drawn: left moves 2 out, top 1
                    // in, right and bottom 1 in. So 12,9,41,33 becomes 10,10,40,32, which is rc.
                    // In the last call disabled wins over open and gives state 4.
                    m_pTheme->DrawComboButton(pDC, CRect(12, 9, 41, 33), TRUE, 0, FALSE);
                    m_pTheme->DrawComboButton(pDC, CRect(12, 9, 41, 33), TRUE, 1, FALSE);
                    m_pTheme->DrawComboButton(pDC, CRect(12, 9, 41, 33), TRUE, 1, TRUE);
                    m_pTheme->DrawComboButton(pDC, CRect(12, 9, 41, 33), FALSE, 1, TRUE);
                }),
                "combo");
    CXTPControlEdit edit;
    edit.ShowSpinButtons(TRUE);
    // The spin column lies 1 pixel inside the 60 by 22 edit and is 17 wide, from 42 to 59. Its
    // height from 1 to 21 is halved at 11, which gives the two rectangles below.
    edit.SetRect(CRect(0, 0, 60, 22));
    const CRect rcUp(42, 1, 59, 11);
    const CRect rcDown(42, 11, 59, 21);
    struct SpinCase
    {
        int nSelected, nPressed;
        BOOL bEnabled;
        int nUp, nDown;
    };
    // A selected or pressed value of 4 refers to the upper half and 5 to the lower one. For 4,0
    // the upper half is hot, for 5,5 the lower one is pressed, and the other half stays at 1.
    // Disabling turns both to 4.
    const SpinCase spins[] = {
        {0, 0, TRUE, 1, 1}, {4, 0, TRUE, 2, 1}, {5, 5, TRUE, 1, 3}, {4, 4, TRUE, 3, 1}, {0, 0, FALSE, 4, 4}};
    for (const SpinCase& c : spins) {
        edit.SetSelectedState(c.nSelected);
        edit.SetPressed(c.nPressed);
        edit.SetEnabled(c.bEnabled);
        ExpectCalls({{L"SPIN", 1, c.nUp, rcUp}, {L"SPIN", 2, c.nDown, rcDown}},
                    Record([&](CDC* pDC) { m_pTheme->DrawSpinButtons(pDC, &edit); }), "spin");
    }
}

TEST_F(NativeXPThemeTest, SeparatorsAndGrippersUseTheirParts)
{
    const CRect rcControl(40, 30, 100, 52);
    const CRect rcRow(4, 28, 150, 54);
    CXTPCommandBar popup;
    popup.SetType(kPopupBar);
    popup.SetPosition(kPopup);
    // The width with visual styles is measured before the seam opens. Under the classic appearance
    // the column must be 3 pixels narrower, and this follows at once, without RefreshMetrics.
    const int nGutter = m_pTheme->GetIconColumnWidth(&popup);
    {
        StyleSeam seam;
        seam.Classic();
        EXPECT_EQ(nGutter - 3, m_pTheme->GetIconColumnWidth(&popup));
    }
    struct Case
    {
        const char* pszName;
        int nType, nPosition;
        BOOL bWrap;
        std::vector<Call> expected;
    };
    // Part 5 is the upright line and part 6 the level one, so they swap between bars docked at the
    // top and at a side. An unwrapped line fills the 6 pixels before the control: 40 - 6 = 34 on a
    // top bar, 30 - 6 = 24 on a side bar. A wrapped line takes 5 pixels outside the row, 23 to 28
    // above it or 150 to 155 beside it, and starts 4 in from the row's edge. In a menu it runs
    // from 30 - 8 = 22 to 30 - 2 = 28.
    const std::vector<Case> cases = {
        // Device pixels above the item, after the widened gutter.
        {"menu item", kPopupBar, kPopup, FALSE, {{L"MENU", 15, 0, CRect(40 + nGutter, 22, 100, 28)}}},
        {"toolbar", kToolBar, kTop, FALSE, {{L"TOOLBAR", 5, 0, CRect(34, 28, 40, 54)}}},
        {"toolbar row", kToolBar, kTop, TRUE, {{L"TOOLBAR", 6, 0, CRect(8, 23, 150, 28)}}},
        {"vertical", kToolBar, kLeft, FALSE, {{L"TOOLBAR", 6, 0, CRect(4, 24, 150, 30)}}},
        {"vertical column", kToolBar, kLeft, TRUE, {{L"TOOLBAR", 5, 0, CRect(150, 32, 155, 54)}}},
        // A new menu column keeps the etched line.
        {"menu column", kPopupBar, kPopup, TRUE, {}},
    };
    for (const Case& c : cases) {
        CXTPCommandBar bar;
        bar.SetType(c.nType);
        bar.SetPosition(c.nPosition);
        CXTPControl* pControl = bar.GetControls()->Add(CXTPControl::xtpControlButton, 1);
        pControl->SetRect(rcControl);
        pControl->SetRowRect(rcRow);
        pControl->SetWrap(c.bWrap);
        // A drawing call returns an empty size, so the real sizes come from the separate call
        // below.
        ExpectCalls(c.expected, Record([&](CDC* pDC) {
                        EXPECT_EQ(CSize(0, 0), m_pTheme->DrawCommandBarSeparator(pDC, &bar, pControl, TRUE));
                    }),
                    c.pszName);
        // Measuring is the Office 2000 theme's.
        EXPECT_EQ(c.nType == kPopupBar ? CSize(8, 8) : CSize(6, 6),
                  m_pTheme->DrawCommandBarSeparator(nullptr, &bar, pControl, FALSE));
    }

    BarHost host;
    // The host gives the bars real windows, since gripper and background drawing take their
    // rectangles from the bar's window.
    WindowedBar top(host, kToolBar, kTop, CRect(0, 0, 80, 30));
    WindowedBar left(host, kToolBar, kLeft, CRect(0, 0, 30, 80));
    WindowedBar menu(host, kPopupBar, kPopup, CRect(0, 0, 80, 60));
    std::vector<Call> calls = Record([&](CDC* pDC) {
        // The returned size is the room the gripper uses up along the bar: 8 pixels, of which the
        // first 2 stay free and 2 to 8 are drawn. A popup bar draws its icon column instead, 3
        // pixels inside the border from 3 to 60 - 3 = 57, and uses up no room.
        EXPECT_EQ(CSize(8, 0), m_pTheme->DrawBarGripper(pDC, &top.m_bar, TRUE));
        EXPECT_EQ(CSize(0, 8), m_pTheme->DrawBarGripper(pDC, &left.m_bar, TRUE));
        EXPECT_EQ(CSize(0, 0), m_pTheme->DrawBarGripper(pDC, &menu.m_bar, TRUE));
        // The joint takes position and size, not two corners: 3,5 with 20 by 10 becomes 3,5,23,15.
        // It uses the same part as the icon column, so the two blend.
        m_pTheme->FillPopupJoint(pDC, 3, 5, 20, 10, TRUE);
    });
    ExpectCalls({{L"REBAR", 1, 1, CRect(2, 0, 8, 30)},
                 {L"REBAR", 2, 1, CRect(0, 2, 30, 8)},
                 {L"MENU", 13, 0, CRect(3, 3, 3 + m_pTheme->GetIconColumnWidth(&menu.m_bar), 57)},
                 {L"MENU", 13, 0, CRect(3, 5, 23, 15)}},
                calls, "grippers");
}

// Docked bars on one dock bar share one rebar background; flat bars get
// no edge frame; popup bars get the menu borders and background.
TEST_F(NativeXPThemeTest, BarBackgroundsUseTheRebarAndMenuParts)
{
    BarHost host;
    WindowedBar first(host, kToolBar, kTop, CRect(0, 0, 80, 30));
    WindowedBar second(host, kToolBar, kTop, CRect(90, 0, 170, 30));
    WindowedBar left(host, kToolBar, kLeft, CRect(0, 40, 30, 120));
    WindowedBar popup(host, kPopupBar, kPopup, CRect(0, 0, 80, 60));
    WindowedBar floating(host, kToolBar, kFloating, CRect(0, 0, 80, 60));
    const CRect rcHost(0, 0, 400, 300);
    // Flat is switched off first because the bars' edge frame depends on it; the loop further down
    // tries both values.
    m_pTheme->m_bFlatToolBar = FALSE;
    // The shared background is the host's full 400 by 300 rectangle moved into the bar's own
    // coordinates. For the second bar, 90 pixels to the right, it starts at -90 and ends at 310,
    // so the pattern runs on from the first bar. The side-docked bar requests part 3 alone. The
    // popup is filled 3 pixels inside its border, and the floating bar gets 3 pixel window edges
    // at the left, right and bottom.
    ExpectCalls({{L"REBAR", 0, 0, rcHost},
                 {L"REBAR", 3, 0, CRect(0, 0, 80, 30)},
                 {L"REBAR", 0, 0, CRect(-90, 0, 310, 300)},
                 {L"REBAR", 3, 0, CRect(0, 0, 80, 30)},
                 {L"REBAR", 3, 0, CRect(0, 0, 30, 80)},
                 {L"MENU", 10, 0, CRect(0, 0, 80, 60)},
                 {L"MENU", 9, 0, CRect(3, 3, 77, 57)},
                 {L"TOOLBAR", 0, 0, CRect(0, 0, 80, 60)},
                 {L"WINDOW", 10, 1, CRect(0, 0, 3, 60)},
                 {L"WINDOW", 11, 1, CRect(77, 0, 80, 60)},
                 {L"WINDOW", 12, 1, CRect(0, 57, 80, 60)}},
                Record([&](CDC* pDC) {
                    m_pTheme->FillBarBackground(pDC, &first.m_bar);
                    m_pTheme->FillBarBackground(pDC, &second.m_bar);
                    m_pTheme->FillBarBackground(pDC, &left.m_bar);
                    m_pTheme->FillBarBackground(pDC, &popup.m_bar);
                    m_pTheme->FillBarBackground(pDC, &floating.m_bar);
                }),
                "backgrounds");

    // The edge frame of bars that are not flat, and none on flat ones.
    for (BOOL bFlat : {FALSE, TRUE}) {
        m_pTheme->m_bFlatToolBar = bFlat;
        ThemePicture picture(100, 100);
        m_pTheme->FillBarBackground(&picture.m_dc, &left.m_bar);
        // The bar is 30 by 80, so its frame runs from the highlight at 0,0 to the shadow at 29,79.
        // The pixel at 30,80 is the first one outside and must keep the sentinel.
        EXPECT_EQ(!bFlat, picture.At(0, 0) == m_pTheme->m_clrEdgeHighLightColor &&
                              picture.At(29, 79) == m_pTheme->m_clrEdgeShadowColor)
            << bFlat;
        EXPECT_EQ(kSentinel, picture.At(30, 80));
    }
    // A bar without a parent window draws the rebar over itself.
    ExpectCalls({{L"REBAR", 0, 0, CRect(0, 0, 80, 30)}},
                Record([&](CDC* pDC) { m_pTheme->FillRebarBackground(pDC, &first.m_bar, nullptr); }), "no parent");
}

// Open items of a flat menu bar are a plain highlight with highlight text.
TEST_F(NativeXPThemeTest, OpenFlatMenuBarItemsAreHighlighted)
{
    CXTPCommandBar bar;
    bar.SetType(kMenuBar);
    bar.SetPosition(kTop);
    auto* pItem = new TestPopupControl;
    bar.GetControls()->Add(pItem, 1);
    // The item covers 4 to 30 across, so the pixel 10,10 checked below is inside and 30,10 is the
    // first column outside.
    pItem->SetRect(CRect(4, 4, 30, 20));
    struct Case
    {
        const char* pszName;
        int nSelected;
        BOOL bPopuped;
        COLORREF clrFill, clrText;
    };
    const COLORREF clrHighlight = m_pTheme->GetColor(COLOR_HIGHLIGHT);
    const COLORREF clrHighlightText = m_pTheme->GetColor(COLOR_HIGHLIGHTTEXT);
    // Either state alone is enough for the highlight: hot without a popup, or an open popup
    // without selection. An idle item leaves the background alone and keeps the button text
    // colour.
    const Case cases[] = {
        {"hot", 1, FALSE, clrHighlight, clrHighlightText},
        {"open", 0, TRUE, clrHighlight, clrHighlightText},
        {"idle", 0, FALSE, kSentinel, m_pTheme->GetColor(COLOR_BTNTEXT)},
    };
    m_pTheme->m_bFlatMenuBar = TRUE;
    for (const Case& c : cases) {
        pItem->SetSelectedState(c.nSelected);
        pItem->SetPopupedState(c.bPopuped);
        ThemePicture picture(40, 30);
        DrawLog log;
        m_pTheme->DrawControlEntry(&picture.m_dc, pItem);
        // An empty log proves that the fill is a plain colour, although visual styles are on.
        EXPECT_TRUE(log.m_calls.empty()) << c.pszName;
        EXPECT_EQ(c.clrFill, picture.At(10, 10)) << c.pszName;
        EXPECT_EQ(kSentinel, picture.At(30, 10)) << c.pszName;
        EXPECT_EQ(c.clrText, m_pTheme->GetControlTextColor(pItem)) << c.pszName;
    }
    // A menu bar that is not flat draws its items as toolbar buttons.
    m_pTheme->m_bFlatMenuBar = FALSE;
    // The item was left idle by the last case above, so it is made hot again, which explains state
    // 2 in the expected call.
    pItem->SetSelectedState(1);
    pItem->SetPopupedState(FALSE);
    ExpectCalls({{L"TOOLBAR", 1, 2, CRect(4, 4, 30, 20)}},
                Record([&](CDC* pDC) { m_pTheme->DrawControlEntry(pDC, pItem); }), "not flat");
}

// Where Wine's style paints, the theme's pixels are the service's own.
TEST_F(NativeXPThemeTest, PixelsAreThoseOfTheVisualStyleService)
{
    // The rectangle leaves a 4 pixel margin on all sides of the 48 by 30 pictures, so drawing
    // outside it would show up in the comparison.
    const CRect rc(4, 4, 44, 26);
    CXTPControl mdi;
    mdi.SetID(9151);
    mdi.SetRect(rc);
    mdi.SetSelectedState(1);
    struct Case
    {
        const char* pszName;
        LPCWSTR pszClass;
        int nPart, nState;
        std::function<void(CDC*)> draw;
    };
    const Case cases[] = {
        {"hot button", L"TOOLBAR", 1, 2,
         [&](CDC* pDC) { m_pTheme->DrawRectangle(pDC, rc, 1, 0, 1, 0, 0, kToolBar, kTop); }},
        {"hot checked button", L"TOOLBAR", 1, 6,
         [&](CDC* pDC) { m_pTheme->DrawRectangle(pDC, rc, 1, 0, 1, 1, 0, kToolBar, kTop); }},
        {"hot menu item", L"MENU", 14, 2,
         [&](CDC* pDC) { m_pTheme->DrawRectangle(pDC, rc, 1, 0, 1, 0, 0, kPopupBar, kPopup); }},
        {"check mark", L"MENU", 11, 1,
         [&](CDC* pDC) { m_pTheme->DrawPopupBarCheckMark(pDC, rc, m_pTheme->GetColor(COLOR_MENUTEXT)); }},
        {"hot mdi close", L"WINDOW", 20, 2, [&](CDC* pDC) { m_pTheme->DrawMDIButtonCaption(pDC, &mdi); }},
    };
    for (const Case& c : cases) {
        ThemePicture theme(48, 30);
        ThemePicture direct(48, 30);
        c.draw(&theme.m_dc);
        DrawDirect(&direct.m_dc, c.pszClass, c.nPart, c.nState, rc);
        // Without this check two untouched pictures would compare as equal, and the case would
        // pass without anything having been drawn.
        EXPECT_TRUE(Painted(direct, rc)) << c.pszName << ": the style paints this part";
        EXPECT_TRUE(SamePixels(theme, direct, 48, 30)) << c.pszName;
    }
}

// Failing calls and handles that do not open take the named fallbacks.
TEST_F(NativeXPThemeTest, FailedStyleCallsFallBack)
{
    BarHost host;
    WindowedBar popup(host, kPopupBar, kPopup, CRect(0, 0, 80, 60));
    const CRect rc(4, 4, 44, 26);
    // Run 0 lets handles open but makes drawing fail; run 1 makes opening fail. The second needs
    // RefreshMetrics, so that the theme asks for its handles again while the replacement is in
    // place.
    for (int nFailure : {0, 1}) {
        StyleSeam seam;
        if (nFailure == 0) {
            seam.FailDrawing();
        } else {
            seam.FailOpening();
            m_pTheme->RefreshMetrics();
        }
        ThemePicture picture(100, 70);
        m_pTheme->DrawRectangle(&picture.m_dc, rc, 1, 0, 1, 0, 0, kPopupBar, kPopup);
        // The fallback for a hot menu item is a filled box: its corner at 4,4 has the highlight
        // colour and its inside at 20,15 the menu highlight.
        EXPECT_EQ(m_pTheme->GetColor(COLOR_HIGHLIGHT), picture.At(4, 4)) << nFailure;
        EXPECT_EQ(m_pTheme->GetColor(COLOR_MENUHILIGHT), picture.At(20, 15)) << nFailure;

        // The check mark falls back to the bold glyph.
        ThemePicture mark(40, 40);
        m_pTheme->DrawPopupBarCheckMark(&mark.m_dc, CRect(10, 10, 24, 24), RGB(0, 0, 0));
        // The search for black pixels reaches 2 pixels below the rectangle passed to the drawing
        // call.
        EXPECT_TRUE(mark.Has(CRect(10, 10, 24, 26), RGB(0, 0, 0))) << nFailure;

        // Flat menus: the popup's borders in COLOR_BTNSHADOW on COLOR_MENU.
        ThemePicture background(100, 70);
        m_pTheme->FillBarBackground(&background.m_dc, &popup.m_bar);
        EXPECT_EQ(m_pTheme->GetColor(COLOR_BTNSHADOW), background.At(0, 0)) << nFailure;
        EXPECT_EQ(m_pTheme->GetColor(COLOR_MENU), background.At(40, 30)) << nFailure;

        // The MDI button draws its glyph caption (in a substitute face here).
        CXTPControl mdi;
        mdi.SetID(9152);
        mdi.SetRect(CRect(0, 0, 16, 16));
        // The MDI calls have no expected pixels; they show that the fallback runs and that a null
        // control is tolerated.
        m_pTheme->DrawMDIButtonCaption(&picture.m_dc, &mdi);
        m_pTheme->DrawMDIButtonCaption(&picture.m_dc, nullptr);
        // The joint covers 60,40 to 80,60, so its middle at 70,50 must stay unpainted when the
        // style cannot draw it. The earlier drawings on this picture end at 44,26 and do not reach
        // it.
        m_pTheme->FillPopupJoint(&picture.m_dc, 60, 40, 20, 20, FALSE);
        EXPECT_EQ(kSentinel, picture.At(70, 50)) << nFailure;
    }
    // Both seams are gone by now, but the theme still carries what it read while opening failed.
    // This refresh brings it back to visual styles.
    m_pTheme->RefreshMetrics();
    EXPECT_TRUE(m_pTheme->UsesVisualStyles());
    // Nothing to draw on or with.
    m_pTheme->FillBarBackground(nullptr, &popup.m_bar);
    // The calls from here on have no expectations: the test passes when each one returns on null
    // arguments without crashing.
    m_pTheme->FillBarBackground(nullptr, nullptr);
    m_pTheme->DrawBarGripper(nullptr, nullptr, TRUE);
    m_pTheme->DrawSplitButtonBack(nullptr, nullptr, CRect(0, 0, 10, 10));
    m_pTheme->DrawSpinButtons(nullptr, nullptr);
    m_pTheme->FillDockBar(nullptr, nullptr);
}

// In the classic appearance the theme draws as Office 2000 once the four
// settings it changes are the same.
TEST_F(NativeXPThemeTest, TheClassicAppearanceDrawsAsOffice2000)
{
    // Bars, controls and the icon are made once and handed to both themes, so any difference in
    // the pictures comes from the themes alone.
    BarHost host;
    WindowedBar top(host, kToolBar, kTop, CRect(0, 0, 80, 30));
    WindowedBar popup(host, kPopupBar, kPopup, CRect(0, 0, 80, 60));
    WindowedBar floating(host, kToolBar, kFloating, CRect(0, 0, 80, 60));
    CXTPCommandBar bar;
    bar.SetType(kToolBar);
    bar.SetPosition(kTop);
    auto* pSplit = new TestPopupControl;
    bar.GetControls()->Add(pSplit, 1);
    pSplit->SetType(CXTPControl::xtpControlSplitButtonPopup);
    pSplit->SetRect(CRect(4, 4, 44, 26));
    pSplit->SetSelectedState(1);
    CXTPControl* pSeparated = bar.GetControls()->Add(CXTPControl::xtpControlButton, 2);
    pSeparated->SetRect(CRect(50, 4, 70, 26));
    pSeparated->SetRowRect(CRect(0, 2, 80, 28));
    CXTPImageManager manager;
    CXTPImageManagerIcon* pIcon = SolidIcon(manager, 5, RGB(200, 40, 40));
    const CRect rc(4, 4, 44, 26);

    using Draw = std::function<void(CXTPCommandBarsOffice2000Theme*, CDC*)>;
    // The calls go through a pointer to the Office 2000 class, so each must reach the native theme
    // by virtual dispatch. The order matters: pictures are later compared by index, and the index
    // is what a failure prints.
    const std::vector<Draw> draws = {
        [&](auto* t, CDC* pDC) { t->DrawRectangle(pDC, rc, 1, 0, 1, 0, 0, kToolBar, kTop); },
        [&](auto* t, CDC* pDC) { t->DrawRectangle(pDC, rc, 0, 0, 1, 1, 0, kToolBar, kTop); },
        [&](auto* t, CDC* pDC) { t->DrawRectangle(pDC, rc, 1, 0, 1, 0, 0, kPopupBar, kPopup); },
        [&](auto* t, CDC* pDC) { t->DrawRectangle(pDC, rc, 1, 0, 1, 1, 0, kPopupBar, kPopup); },
        [&](auto* t, CDC* pDC) { t->DrawSplitButtonBack(pDC, pSplit, rc); },
        [&](auto* t, CDC* pDC) { t->FillBarBackground(pDC, &top.m_bar); },
        [&](auto* t, CDC* pDC) { t->FillBarBackground(pDC, &popup.m_bar); },
        [&](auto* t, CDC* pDC) { t->FillBarBackground(pDC, &floating.m_bar); },
        [&](auto* t, CDC* pDC) { t->DrawBarGripper(pDC, &top.m_bar, TRUE); },
        [&](auto* t, CDC* pDC) { t->DrawBarGripper(pDC, &floating.m_bar, TRUE); },
        [&](auto* t, CDC* pDC) { t->DrawCommandBarSeparator(pDC, &bar, pSeparated, TRUE); },
        [&](auto* t, CDC* pDC) { t->DrawComboButton(pDC, rc, TRUE, 1, FALSE); },
        [&](auto* t, CDC* pDC) { t->DrawEditFrame(pDC, rc, TRUE, 1); },
        [&](auto* t, CDC* pDC) { t->DrawPopupBarCheckMark(pDC, CRect(10, 10, 24, 24), RGB(0, 0, 0)); },
        [&](auto* t, CDC* pDC) { t->DrawControlImage(pDC, CPoint(8, 8), CSize(16, 16), pIcon, 0, 0, 1, 0, 0, 1); },
        [&](auto* t, CDC* pDC) { t->FillPopupJoint(pDC, 4, 4, 20, 20, TRUE); },
        [&](auto* t, CDC* pDC) { t->FillDockBar(pDC, &host.m_wnd); },
    };
    auto drawAll = [&](CXTPCommandBarsOffice2000Theme* pTheme, int& nGutter, int& nMargin, COLORREF& clrMenuText) {
        std::vector<std::unique_ptr<ThemePicture>> pictures;
        for (const Draw& draw : draws) {
            // A fresh picture per drawing keeps a difference in one from spilling over into the
            // next.
            pictures.push_back(std::make_unique<ThemePicture>(90, 70));
            draw(pTheme, &pictures.back()->m_dc);
        }
        nGutter = pTheme->GetIconColumnWidth(&popup.m_bar);
        CRect rcExclude(10, 10, 40, 30);
        // The margin is wanted for an item of a popup bar, so the split button moves there for
        // this call. Its old parent is set again right after, because the second theme's run draws
        // it as a toolbar button.
        pSplit->SetParent(&popup.m_bar);
        pTheme->GetPopupExcludeRect(rcExclude, pSplit, FALSE);
        pSplit->SetParent(&bar);
        // The rectangle started at 10, so its left edge now shows how far the theme moved it.
        nMargin = rcExclude.left;
        clrMenuText = pTheme->GetRectangleTextColor(0, 0, 1, 0, 0, kPopupBar, kPopup);
        return pictures;
    };

    int nGutter = 0, nMargin = 0;
    COLORREF clrMenuText = 0;
    std::vector<std::unique_ptr<ThemePicture>> native;
    {
        // The native theme draws everything inside this scope; once it closes, the real entry
        // points are back. It also has to finish before the Office 2000 theme is installed below,
        // after which m_pTheme is no longer used.
        StyleSeam seam;
        seam.Classic();
        m_pTheme->RefreshMetrics();
        EXPECT_FALSE(m_pTheme->UsesVisualStyles());
        native = drawAll(m_pTheme, nGutter, nMargin, clrMenuText);
    }
    auto* pOffice2000 = InstallTheme<CXTPCommandBarsOffice2000Theme>(0);
    ASSERT_NE(nullptr, pOffice2000);
    // These are the settings in which the two themes differ by default, set to the native theme's
    // values. Leaving one out would show up as different pixels or a different menu text colour.
    pOffice2000->m_arrIconOptions[0] = TRUE;
    pOffice2000->m_bSelectedFullRow = TRUE;
    pOffice2000->m_bBoldCheckMark = TRUE;
    pOffice2000->m_nMenuTextColor = COLOR_MENUTEXT;
    int nGutter2000 = 0, nMargin2000 = 0;
    COLORREF clrMenuText2000 = 0;
    const auto classic = drawAll(pOffice2000, nGutter2000, nMargin2000, clrMenuText2000);
    for (size_t i = 0; i < draws.size(); i++)
        EXPECT_TRUE(SamePixels(*native[i], *classic[i], 90, 70)) << "drawing " << i;
    // Equal widths also confirm that the 3 extra pixels of the icon column belong to visual styles
    // alone.
    EXPECT_EQ(nGutter2000, nGutter);
    EXPECT_EQ(nMargin2000, nMargin);
    EXPECT_EQ(clrMenuText2000, clrMenuText);
}
