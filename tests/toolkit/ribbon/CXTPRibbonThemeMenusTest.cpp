/*
 * Checks how the ribbon theme draws menus, keyboard tips, status bars and grips, and how it shapes
 * popup windows. The tests draw into pictures and probe pixels on both sides of an edge, so
 * positions are tested along with the chosen image cell; the DPI is held at 96 to keep the literal
 * coordinates valid. Window shapes are read back from the window's region instead. A test loads
 * its own style, and unloading it midway leads the theme to its drawing without images.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "tests/support/MessagePump.h"
#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarSwitchPane.h"
#include "toolkit/ribbon/CXTPRibbonTheme.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

// The test style's tip colours and the flat cells of its menu, tip and
// status-bar images.
constexpr COLORREF kTipFrame = RGB(7, 77, 177);
constexpr COLORREF kTooltipBorder = RGB(5, 150, 75);
constexpr COLORREF kCheckMarkCells[] = {RGB(70, 1, 1), RGB(71, 1, 1), RGB(72, 1, 1), RGB(73, 1, 1)};
constexpr COLORREF kPopupGlyphCells[] = {RGB(80, 2, 2), RGB(81, 2, 2)};
constexpr COLORREF kSplitItemCells[] = {RGB(90, 3, 3), RGB(91, 3, 3), RGB(92, 3, 3)};
constexpr COLORREF kSplitDropDownCells[] = {RGB(95, 4, 4), RGB(96, 4, 4), RGB(97, 4, 4)};
constexpr COLORREF kResizeFace = RGB(100, 5, 5);
constexpr COLORREF kResizeHeight = RGB(101, 5, 5);
constexpr COLORREF kResizeWidth = RGB(102, 5, 5);
constexpr COLORREF kStatusLight = RGB(190, 200, 210);
constexpr COLORREF kStatusDivider = RGB(110, 6, 6);
constexpr COLORREF kStatusDark = RGB(60, 70, 80);

COLORREF SwitchCell(int nRow, int nColumn)
{
    // Red carries the row, which is the state, and green the column, which is the place: row 4,
    // column 1 is RGB(124, 10, 7).
    return RGB(120 + nRow, 10 * nColumn, 7);
}

// A ribbon theme at 96 DPI with the test style module at hand; no style
// is loaded until a test loads one.
class RibbonThemeMenusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestStyleModule::Unload();
        DAVRegisterRibbonClasses();
        ASSERT_NE(nullptr, m_style.GetHandle());
        m_pTheme = new CXTPRibbonTheme;
        m_pTheme->RefreshMetrics();
    }
    void TearDown() override
    {
        TestStyleModule::Unload();
        m_pTheme->InternalRelease();
    }
    // Does not refresh the theme, so the drawing finds the new images while the members keep what
    // the refresh in SetUp gave them.
    void LoadStyle(LPCTSTR lpszIni) { ASSERT_TRUE(m_style.Load(lpszIni)) << lpszIni; }

    // As a member it takes effect before SetUp creates the theme and ends after TearDown releases
    // it, so the sizes the theme scales are taken at 96 DPI.
    DpiScope m_dpi{96};
    TestStyleModule m_style;
    CXTPRibbonTheme* m_pTheme = nullptr;
};

// The rectangles of a window's region, or none when it has no region.
std::vector<CRect> RegionRects(HWND hWnd)
{
    std::vector<CRect> rects;
    // GetWindowRgn copies into a region that must exist already, so an empty one is made for it
    // and deleted below.
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(hWnd, hRegion) != ERROR) {
        // Asked without a buffer, GetRegionData returns the number of bytes needed; the second
        // call then fills the buffer.
        std::vector<BYTE> data(::GetRegionData(hRegion, 0, nullptr));
        auto* pData = reinterpret_cast<RGNDATA*>(data.data());
        if (!data.empty() && ::GetRegionData(hRegion, static_cast<DWORD>(data.size()), pData) != 0) {
            const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
            rects.assign(pRects, pRects + pData->rdh.nCount);
        }
    }
    ::DeleteObject(hRegion);
    return rects;
}

// A theme installed by id for one scope; the one before it comes back.
class ThemeScope
{
public:
    // The former id is read in the initializer list, before the body replaces the theme; read
    // later, it would be the new one.
    explicit ThemeScope(int nThemeId) : m_nPrevious(DAVGetPaintManager()->m_nThemeId)
    {
        CXTPPaintManager::SetTheme(nThemeId);
    }
    ~ThemeScope() { CXTPPaintManager::SetTheme(m_nPrevious); }
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

private:
    int m_nPrevious;
};

// A windowless popup bar holding one popup item at rc.
class PopupItemBar
{
public:
    PopupItemBar(int nType, const CRect& rc)
    {
        m_bar.SetType(CXTPCommandBar::xtpBarTypePopup);
        m_bar.SetPosition(CXTPCommandBar::xtpBarPopup);
        m_pItem = new TestPopupControl;
        m_pItem->SetType(nType);
        m_bar.GetControls()->Add(m_pItem, 100);
        m_pItem->SetRect(rc);
    }

    CXTPCommandBar m_bar;
    TestPopupControl* m_pItem;
};

// The number of pixels of the rectangle that were drawn on.
int DrawnPixels(const ThemePicture& picture, const CRect& rc)
{
    int n = 0;
    // The bounds are half-open, so the right and bottom edges are not counted. A pixel painted in
    // exactly the sentinel colour would count as untouched.
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            n += picture.At(x, y) != kSentinel ? 1 : 0;
    return n;
}

} // namespace

TEST_F(RibbonThemeMenusTest, PopupBarsAndKeyboardTipsLoseTheirCornerPixels)
{
    // A 200 x 100 window without its four corner pixels: rows 0 and 99 run from column 1 to 198,
    // and rows 1 to 98 are full. That makes 19996 of 20000 pixels.
    const std::vector<CRect> rounded = {CRect(1, 0, 199, 1), CRect(0, 1, 200, 99), CRect(1, 99, 199, 100)};
    BarHost host;
    struct Case
    {
        int nPosition;
        bool bShaped;
    };
    for (Case c : {Case{CXTPCommandBar::xtpBarPopup, true}, Case{CXTPCommandBar::xtpBarTop, false}}) {
        WindowedBar bar(host, CXTPCommandBar::xtpBarTypePopup, c.nPosition, CRect(0, 0, 200, 100));
        m_pTheme->SetCommandBarRegion(&bar.m_bar);
        EXPECT_EQ(c.bShaped ? rounded : std::vector<CRect>(), RegionRects(bar.m_bar.m_hWnd)) << c.nPosition;
    }

    // A tip is shaped the same way when asked for its region only.
    CWnd tip;
    ASSERT_TRUE(tip.CreateEx(0, L"STATIC", L"K", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    // TRUE asks for the shape alone, so no DC is needed. The tip has the size of the bars above,
    // so the same rectangles are expected.
    m_pTheme->DrawKeyTip(nullptr, &tip, TRUE);
    EXPECT_EQ(rounded, RegionRects(tip.m_hWnd));
    tip.DestroyWindow();

    // A popup shown under the theme gets its region from it.
    ThemeScope theme(6);
    ASSERT_NE(nullptr, dynamic_cast<CXTPRibbonTheme*>(DAVGetPaintManager()));
    {
        RibbonScope scope;
        CXTPCommandBars* pCommandBars = scope.Frame()->GetCommandBars();
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
        pPopup->GetControls()->Add(CXTPControl::xtpControlButton, 100);
        scope.Frame()->ShowWindow(SW_SHOWNA);
        ASSERT_TRUE(pPopup->Popup(40, 40, nullptr));
        CRect rcWindow;
        pPopup->GetWindowRect(&rcWindow);
        const CPoint corners[] = {CPoint(0, 0), CPoint(rcWindow.Width() - 1, 0), CPoint(0, rcWindow.Height() - 1),
                                  CPoint(rcWindow.Width() - 1, rcWindow.Height() - 1)};
        HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
        // A region of several rectangles is reported as COMPLEXREGION, a plain rectangle as
        // SIMPLEREGION. The rectangles themselves are not compared, because the popup's size is
        // not fixed by the test.
        EXPECT_EQ(COMPLEXREGION, ::GetWindowRgn(pPopup->m_hWnd, hRegion));
        for (CPoint pt : corners)
            EXPECT_FALSE(::PtInRegion(hRegion, pt.x, pt.y)) << pt.x << "," << pt.y;
        EXPECT_TRUE(::PtInRegion(hRegion, 1, 0));
        ::DeleteObject(hRegion);
        // The popup is closed and the messages still waiting are handled before its reference is
        // dropped, so that they find the object alive.
        pCommandBars->ClosePopups();
        PumpPending();
        pPopup->InternalRelease();
    }
}

// The frame falls back in steps: the style's image, then the style's tooltip border colour, then
// the system shadow colour when no style is loaded.
TEST_F(RibbonThemeMenusTest, KeyboardTipsAreFramedByTheStyleImageOrElseInTheTooltipBorder)
{
    struct Case
    {
        LPCTSTR lpszIni; // null: no style
        COLORREF clrEdge;
    };
    const Case cases[] = {{L"RIBBONMENUS.INI", kTipFrame},
                          {L"RIBBONMENUSNOFRAME.INI", kTooltipBorder},
                          {nullptr, ::GetSysColor(COLOR_BTNSHADOW)}};
    CWnd tip;
    ASSERT_TRUE(tip.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 40, 20), nullptr, 0));
    for (const Case& c : cases) {
        if (c.lpszIni != nullptr)
            LoadStyle(c.lpszIni);
        ThemePicture picture(40, 20);
        m_pTheme->DrawKeyTip(&picture.m_dc, &tip, FALSE);
        for (CPoint pt : {CPoint(0, 10), CPoint(39, 10), CPoint(20, 0), CPoint(20, 19)})
            EXPECT_EQ(c.clrEdge, picture.At(pt.x, pt.y)) << pt.x << "," << pt.y;
        if (c.lpszIni != nullptr) {
            // Inside, the gradient runs from the light colour down to the dark one.
            EXPECT_GT(GetRValue(picture.At(20, 1)), 150);
            // Row 18 is the last one inside the frame. A limit is compared instead of the exact
            // colour, since the steps of a gradient depend on its height.
            EXPECT_LT(GetRValue(picture.At(20, 18)), 70);
        }
        TestStyleModule::Unload();
    }

    // The letters: button text, grey when the tip is disabled.
    LoadStyle(L"RIBBONMENUS.INI");
    tip.SetWindowText(L"WM");
    for (BOOL bEnabled : {TRUE, FALSE}) {
        tip.EnableWindow(bEnabled);
        ThemePicture picture(40, 20);
        m_pTheme->DrawKeyTip(&picture.m_dc, &tip, FALSE);
        // The place of the letters depends on the font, so the inside of the tip is searched for a
        // pixel in the full text colour. The 3 pixel margin keeps the frame out of the search.
        EXPECT_TRUE(picture.Has(CRect(3, 3, 37, 17), m_pTheme->GetColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)))
            << bEnabled;
    }
    tip.DestroyWindow();
}

// The column is the place in the pane: 0, 1 and 2 for first, middle and last, 3 for a switch
// alone. The row is the state, and disabled wins: one switch is checked and pressed too but takes
// row 5.
TEST_F(RibbonThemeMenusTest, SwitchesTakeTheirCellByPlaceAndState)
{
    LoadStyle(L"RIBBONMENUS.INI");
    struct Switch
    {
        BOOL bHot, bChecked, bPressed, bEnabled;
        COLORREF clrExpected;
    };
    struct Case
    {
        int cxMeasured;
        std::vector<Switch> switches;
    };
    // The rows run normal 0, hot 1, pressed 2, checked 3, checked and hot 4, disabled 5. One
    // switch measures 19 but three measure 56 and not 57, so widths cannot be had by multiplying.
    const Case cases[] = {
        // One switch alone takes the last column.
        {19, {{FALSE, FALSE, TRUE, TRUE, SwitchCell(2, 3)}}},
        {19, {{FALSE, FALSE, FALSE, TRUE, SwitchCell(0, 3)}}},
        {56,
         {{TRUE, FALSE, FALSE, TRUE, SwitchCell(1, 0)},
          {TRUE, TRUE, FALSE, TRUE, SwitchCell(4, 1)},
          {FALSE, TRUE, TRUE, FALSE, SwitchCell(5, 2)}}},
        {56,
         {{FALSE, TRUE, FALSE, TRUE, SwitchCell(3, 0)},
          {FALSE, FALSE, FALSE, TRUE, SwitchCell(0, 1)},
          {FALSE, FALSE, FALSE, TRUE, SwitchCell(0, 2)}}},
    };
    for (const Case& c : cases) {
        CXTPStatusBarSwitchPane* pPane = new CXTPStatusBarSwitchPane;
        for (size_t i = 0; i < c.switches.size(); i++)
            pPane->AddSwitch(static_cast<UINT>(700 + i));
        // Without a DC the method measures and returns the pane's width; the drawing call further
        // down returns 0.
        EXPECT_EQ(c.cxMeasured, m_pTheme->DrawStatusBarSwitchPane(nullptr, CRect(), pPane));
        for (size_t i = 0; i < c.switches.size(); i++) {
            CXTPStatusBarPane::SWITCH* pSwitch = pPane->GetSwitchAt(static_cast<int>(i));
            pSwitch->bHot = c.switches[i].bHot;
            pSwitch->bChecked = c.switches[i].bChecked;
            pSwitch->bPressed = c.switches[i].bPressed;
            pSwitch->bEnabled = c.switches[i].bEnabled;
        }
        ThemePicture picture(70, 20);
        EXPECT_EQ(0, m_pTheme->DrawStatusBarSwitchPane(&picture.m_dc, CRect(2, 0, 70, 20), pPane));
        int x = 2;
        for (size_t i = 0; i < c.switches.size(); i++) {
            const int cx = pPane->GetSwitchAt(static_cast<int>(i))->nWidth;
            EXPECT_EQ(c.switches[i].clrExpected, picture.At(x + cx / 2, 10)) << c.cxMeasured << " switch " << i;
            x += cx;
        }
        EXPECT_EQ(kSentinel, picture.At(x, 10)) << c.cxMeasured;
        // A disabled pane has every switch in the disabled row.
        pPane->m_dwStyle |= SBPS_DISABLED;
        // Draws over the same picture with the switch states unchanged, so row 5 for the first
        // switch can come from nothing but the pane's style bit.
        m_pTheme->DrawStatusBarSwitchPane(&picture.m_dc, CRect(2, 0, 70, 20), pPane);
        EXPECT_EQ(SwitchCell(5, c.switches.size() == 1 ? 3 : 0), picture.At(2 + 9, 10)) << c.cxMeasured;
        pPane->InternalRelease();
    }
}

// The bar is light before the divider and dark after it. The theme looks for the first visible
// pane beyond m_nLightPartIndex and starts the dark part 3 pixels left of that pane.
TEST_F(RibbonThemeMenusTest, TheDividerStandsBeforeTheFirstVisiblePaneAfterTheBoundary)
{
    LoadStyle(L"RIBBONMENUS.INI");
    BarHost host;
    CXTPStatusBar bar;
    ASSERT_TRUE(bar.Create(&host.m_wnd, WS_CHILD, 59393));
    ::SetWindowPos(bar.m_hWnd, nullptr, 0, 0, 300, 22, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    for (UINT nID : {101u, 102u, 103u})
        bar.AddIndicator(nID);
    // With no pane to go by, the dark part starts two borders and a scroll bar's width before the
    // right edge: with a border of 1 and a scroll bar of 17 that is 300 - 2 - 17 = 281.
    const int dNoPane = 300 - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL);
    struct Case
    {
        int nBoundary;
        std::vector<int> hidden;
        int d;
    };
    // d is the first dark column. Boundary 0 leads to pane 1 at x = 100, so d is 97; with pane 1
    // hidden it is pane 2 and 197. Boundary 2 would lead to pane 3, which does not exist, so the
    // search stays at pane 2 and gives 197 too.
    const Case cases[] = {
        {0, {}, 100 - 3},
        {0, {1}, 200 - 3},
        // Nothing visible after the boundary: the divider goes by the bar's width.
        {0, {1, 2}, dNoPane},
        // The search starts no further than the last pane.
        {2, {}, 200 - 3},
    };
    for (const Case& c : cases) {
        // The bar is shared by the cases, so panes hidden by the one before have to be shown
        // again.
        for (int i = 0; i < 3; i++)
            bar.GetPane(i)->SetVisible(TRUE);
        for (int i : c.hidden)
            bar.GetPane(i)->SetVisible(FALSE);
        bar.m_nLightPartIndex = c.nBoundary;
        const CRect places[] = {CRect(0, 0, 98, 22), CRect(100, 0, 198, 22), CRect(200, 0, 250, 22)};
        for (int i = 0; i < 3; i++)
            bar.GetPane(i)->m_rcPane = places[i];
        ThemePicture picture(300, 22);
        m_pTheme->FillStatusBar(&picture.m_dc, &bar);
        EXPECT_EQ(kStatusLight, picture.At(c.d - 4, 11)) << c.d;
        // The divider takes the three columns before d: for d = 97 they are 94 to 96, with light
        // at 93 and dark from 97 on.
        EXPECT_EQ(kStatusDivider, picture.At(c.d - 3, 11)) << c.d;
        EXPECT_EQ(kStatusDivider, picture.At(c.d - 1, 11)) << c.d;
        EXPECT_EQ(kStatusDark, picture.At(c.d, 11)) << c.d;
        EXPECT_EQ(kStatusDark, picture.At(299, 11)) << c.d;
    }
    bar.DestroyWindow();
}

TEST_F(RibbonThemeMenusTest, SplitItemsShowTheirItemPartOnlyWhenTallerThan33)
{
    LoadStyle(L"RIBBONMENUS.INI");
    struct Case
    {
        int cy;
        int nSelected;
        BOOL bPopuped;
        BOOL bEnabled;
        COLORREF clrItem;
        COLORREF clrDropDown;
    };
    // Heights 33 and 34 are the two sides of the limit. Selection values 2 and 4 give the item
    // part cell 2, but popuped turns it to 1 and the drop-down part to 2. A disabled item loses
    // its item part and shows drop-down cell 0 even when popuped.
    const Case cases[] = {
        {33, 1, FALSE, TRUE, kSentinel, kSplitDropDownCells[1]},
        {34, 1, FALSE, TRUE, kSplitItemCells[1], kSplitDropDownCells[1]},
        {34, 0, FALSE, TRUE, kSplitItemCells[0], kSplitDropDownCells[0]},
        {34, 4, FALSE, TRUE, kSplitItemCells[2], kSplitDropDownCells[1]},
        {34, 2, FALSE, TRUE, kSplitItemCells[2], kSplitDropDownCells[1]},
        {34, 2, TRUE, TRUE, kSplitItemCells[1], kSplitDropDownCells[2]},
        {34, 2, TRUE, FALSE, kSentinel, kSplitDropDownCells[0]},
    };
    for (const Case& c : cases) {
        PopupItemBar bar(CXTPControl::xtpControlSplitButtonPopup, CRect(0, 0, 120, c.cy));
        TestPopupControl* pItem = bar.m_pItem;
        pItem->SetSelectedState(c.nSelected);
        pItem->SetPopupedState(c.bPopuped);
        pItem->SetEnabled(c.bEnabled);
        ThemePicture picture(130, 40);
        m_pTheme->DrawPopupSplitDivider(&picture.m_dc, pItem);
        // The drop-down part is the menu split width at the right.
        const int xDropDown = 120 - m_pTheme->m_nSplitButtonPopupWidth;
        // At 96 DPI the popup width is 26, so the drop-down part starts at x = 94. Columns 93 and
        // 94 pin the border between the parts; 47 and 119 show that the images reach further.
        EXPECT_EQ(c.clrItem, picture.At(xDropDown / 2, c.cy / 2)) << c.cy << " " << c.nSelected;
        EXPECT_EQ(c.clrItem, picture.At(xDropDown - 1, c.cy / 2)) << c.cy << " " << c.nSelected;
        EXPECT_EQ(c.clrDropDown, picture.At(xDropDown, c.cy / 2)) << c.cy << " " << c.nSelected;
        EXPECT_EQ(c.clrDropDown, picture.At(119, c.cy / 2)) << c.cy << " " << c.nSelected;
    }
}

TEST_F(RibbonThemeMenusTest, MarksAndSubmenuArrowsAtTheirOwnSize)
{
    LoadStyle(L"RIBBONMENUS.INI");
    struct Mark
    {
        BOOL bRadio;
        BOOL bEnabled;
        int nCell;
    };
    for (Mark m : {Mark{FALSE, TRUE, 0}, Mark{FALSE, FALSE, 1}, Mark{TRUE, TRUE, 2}, Mark{TRUE, FALSE, 3}}) {
        ThemePicture picture(20, 20);
        m_pTheme->DrawCheckMark(&picture.m_dc, CRect(0, 0, 20, 20), m.bRadio, m.bEnabled, FALSE);
        // 6 x 6, centred.
        EXPECT_EQ(kCheckMarkCells[m.nCell], picture.At(7, 7)) << m.nCell;
        // (20 - 6) / 2 is 7, so the mark covers 7 to 12 both ways, and columns 6 and 13 stay free.
        EXPECT_EQ(kCheckMarkCells[m.nCell], picture.At(12, 12)) << m.nCell;
        EXPECT_EQ(kSentinel, picture.At(6, 10)) << m.nCell;
        EXPECT_EQ(kSentinel, picture.At(13, 10)) << m.nCell;
    }

    // The 4 x 7 arrow starts 14 left of the item's right edge, centred on its height.
    PopupItemBar bar(CXTPControl::xtpControlPopup, CRect(0, 0, 100, 22));
    for (BOOL bEnabled : {TRUE, FALSE}) {
        bar.m_pItem->SetEnabled(bEnabled);
        ThemePicture picture(100, 22);
        m_pTheme->DrawPopupArrow(&picture.m_dc, bar.m_pItem);
        const COLORREF clr = kPopupGlyphCells[bEnabled ? 0 : 1];
        // From x = 100 - 14 = 86 the arrow covers columns 86 to 89, and from y = (22 - 7) / 2 = 7
        // it covers rows 7 to 13.
        EXPECT_EQ(clr, picture.At(86, 7)) << bEnabled;
        EXPECT_EQ(clr, picture.At(89, 13)) << bEnabled;
        EXPECT_EQ(kSentinel, picture.At(85, 10)) << bEnabled;
        EXPECT_EQ(kSentinel, picture.At(90, 10)) << bEnabled;
        EXPECT_EQ(kSentinel, picture.At(87, 6)) << bEnabled;
        EXPECT_EQ(kSentinel, picture.At(87, 14)) << bEnabled;
    }

    // Without a style the glyph mark still shows a checked item; no arrow image, no arrow.
    TestStyleModule::Unload();
    ThemePicture mark(20, 20);
    m_pTheme->DrawCheckMark(&mark.m_dc, CRect(0, 0, 20, 20), FALSE, TRUE, FALSE);
    EXPECT_GT(DrawnPixels(mark, CRect(0, 0, 20, 20)), 0);
    ThemePicture arrow(100, 22);
    m_pTheme->DrawPopupArrow(&arrow.m_dc, bar.m_pItem);
    EXPECT_EQ(0, DrawnPixels(arrow, CRect(0, 0, 100, 22)));
}

TEST_F(RibbonThemeMenusTest, ResizeGripperLabelRowsAndTheIconColumn)
{
    LoadStyle(L"RIBBONMENUS.INI");
    // Height-only resizing: the grip centred on the bottom; else in the corner.
    {
        ThemePicture picture(60, 10);
        // Mode 2: the grip is 6 x 3, so it starts at x = (60 - 6) / 2 = 27 and takes rows 7 to 9,
        // with the face image around it.
        m_pTheme->DrawResizeGripper(&picture.m_dc, CRect(0, 0, 60, 10), 2);
        EXPECT_EQ(kResizeFace, picture.At(5, 2));
        EXPECT_EQ(kResizeHeight, picture.At(27, 7));
        EXPECT_EQ(kResizeHeight, picture.At(32, 9));
        EXPECT_EQ(kResizeFace, picture.At(26, 8));
        EXPECT_EQ(kResizeFace, picture.At(30, 6));
    }
    {
        ThemePicture picture(60, 10);
        // Mode 1: a 5 x 5 grip from the other image, in columns 55 to 59 and rows 5 to 9.
        m_pTheme->DrawResizeGripper(&picture.m_dc, CRect(0, 0, 60, 10), 1);
        EXPECT_EQ(kResizeWidth, picture.At(55, 5));
        EXPECT_EQ(kResizeWidth, picture.At(59, 9));
        EXPECT_EQ(kResizeFace, picture.At(54, 7));
        EXPECT_FALSE(picture.Has(CRect(0, 0, 60, 10), kResizeHeight));
    }

    // A label row: colour 56 over a grey bottom line.
    {
        ThemePicture picture(50, 10);
        m_pTheme->FillPopupLabelEntry(&picture.m_dc, CRect(0, 0, 50, 10));
        EXPECT_EQ(m_pTheme->GetColor(56), picture.At(25, 8));
        EXPECT_EQ(RGB(197, 197, 197), picture.At(25, 9));
    }

    // The icon column: the fill from x + 1, the shadow line on its last
    // column and a light line just past it.
    m_pTheme->m_clrMenuGripper.SetStandardValue(RGB(150, 160, 170));
    // The expanded column runs between two colours, one strong in red and the other in blue, so
    // the direction can be read from a single channel at either end.
    m_pTheme->m_clrMenuExpandedGripper.SetStandardValue(RGB(250, 100, 0), RGB(0, 100, 250));
    m_pTheme->m_clrMenuGripperShadow = RGB(15, 25, 35);
    for (BOOL bExpanded : {FALSE, TRUE}) {
        ThemePicture picture(30, 10);
        // The numbers are x, y, width and height, so the column spans x from 2 to 21 and y from 1
        // to 8. Column 2 stays free, the fill takes 3 to 20, the shadow 21, and the light line at
        // 22 lies one past the width.
        m_pTheme->FillPopupJoint(&picture.m_dc, 2, 1, 20, 8, bExpanded);
        EXPECT_EQ(kSentinel, picture.At(2, 5)) << bExpanded;
        if (bExpanded) {
            EXPECT_GT(GetRValue(picture.At(3, 5)), 200);
            EXPECT_GT(GetBValue(picture.At(20, 5)), 200);
        } else {
            EXPECT_EQ(RGB(150, 160, 170), picture.At(3, 5));
            EXPECT_EQ(RGB(150, 160, 170), picture.At(20, 8));
        }
        EXPECT_EQ(RGB(15, 25, 35), picture.At(21, 1)) << bExpanded;
        EXPECT_EQ(RGB(15, 25, 35), picture.At(21, 8)) << bExpanded;
        EXPECT_EQ(RGB(245, 245, 245), picture.At(22, 5)) << bExpanded;
        EXPECT_EQ(kSentinel, picture.At(23, 5)) << bExpanded;
        EXPECT_EQ(kSentinel, picture.At(10, 0)) << bExpanded;
        EXPECT_EQ(kSentinel, picture.At(10, 9)) << bExpanded;
    }

    // Without the face image: the dotted gripper on colour 30.
    TestStyleModule::Unload();
    ThemePicture picture(60, 10);
    m_pTheme->DrawResizeGripper(&picture.m_dc, CRect(0, 0, 60, 10), 1);
    // The probe is far from the corner where the gripper sits, so it shows the plain background.
    EXPECT_EQ(m_pTheme->GetColor(30), picture.At(5, 2));
}
