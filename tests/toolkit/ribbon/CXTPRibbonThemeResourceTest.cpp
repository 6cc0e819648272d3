/*
 * Checks a ribbon painter that takes its images and metrics from a loaded style, by drawing into
 * off-screen pictures and reading single pixels back. The test images are flat colours whose green
 * channel tells the image and whose blue channel tells the cell, so one pixel shows which piece
 * the painter chose. Pixels that must stay untouched are compared with kSentinel. The fixture
 * starts without a style, so a test calls LoadStyle before it expects images, and that call also
 * refreshes the painter's metrics. Small helpers supply ribbons and tabs in the state a drawing
 * call looks at.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTabContextHeader.h"
#include "toolkit/ribbon/CXTPRibbonThemeResource.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

// Cell i of a test-style image of the ribbon painter: RGB(170, green, 10 i + 5).
constexpr COLORREF Cell(int nGreen, int i)
{
    // Cell 3 of image 7 is RGB(170, 7, 35). The index must stay at 25 or below, since 10 * 25 + 5
    // = 255 is the last value that fits the blue byte.
    return RGB(170, nGreen, 10 * i + 5);
}
// Green channel values, which must agree with the colours painted into the test style's images.
// They are not context colour codes: kGreenHeader is 9, while the code for green is 3.
constexpr int kGroupClient = 1, kGroupCaption = 2, kContextGroupClient = 3, kContextGroupCaption = 4,
              kGreenGroupClient = 5, kContextTab69 = 6, kContextTab70 = 7, kGreenHeader = 9, kBlueHeader = 10,
              kYellowHeader = 11, kFileButton = 12;
// Context colour codes as passed to SetContext and m_nColor; they match the BLUE, YELLOW and GREEN
// rows of the name table tested below.
constexpr int kGreen = 3, kBlue = 1, kYellow = 2;

// A resource ribbon painter of the current paint manager, with the test
// style module at hand; the style set is emptied again afterwards.
class RibbonThemeResourceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }
    void SetUp() override
    {
        // Drops a style that an earlier test may have left loaded, because some tests check the
        // painter's behaviour before any style is there.
        TestStyleModule::Unload();
        ASSERT_NE(nullptr, m_style.GetHandle());
        m_pTheme = new CXTPRibbonThemeResource(DAVGetPaintManager());
        m_pTheme->RefreshMetrics();
    }
    void TearDown() override
    {
        // Gives up the reference obtained with new in SetUp; the painter is released, not deleted
        // directly.
        m_pTheme->InternalRelease();
        TestStyleModule::Unload();
    }
    // Returns void because ASSERT_TRUE needs that. A failed load leaves just this helper, so the
    // calling test carries on and reports its own mismatches as well.
    void LoadStyle(LPCTSTR lpszIni)
    {
        ASSERT_TRUE(m_style.Load(lpszIni));
        // Metrics are held by the painter from the last refresh, so without this call it would go
        // on with the values of the style before.
        m_pTheme->RefreshMetrics();
    }

    TestStyleModule m_style;
    CXTPRibbonThemeResource* m_pTheme = nullptr;
};

// A ribbon with a plain first tab and one tab of a context colour.
class ContextRibbon
{
public:
    // The context tab is added second, so its index is 1 and the plain tab keeps index 0. The
    // colour code is passed on unchecked, which lets tests try codes out of range.
    explicit ContextRibbon(int nColor)
    {
        m_pRibbon = m_scope.Ribbon();
        m_pRibbon->AddTab(L"Home");
        m_pTab = m_pRibbon->AddTab(L"Tools");
        m_pTab->SetContext(nColor, L"Picture");
    }
    CXTPRibbonBar* Ribbon() const { return m_pRibbon; }
    CXTPRibbonTab* Tab() const { return m_pTab; }

private:
    // Source of the ribbon behind the two raw pointers, so those are for use only while this
    // object lives.
    RibbonScope m_scope;
    CXTPRibbonBar* m_pRibbon;
    CXTPRibbonTab* m_pTab;
};

// A window-less strip of ribbon tabs drawn with the painter's tab paint
// manager, whose hot tab a test sets.
class TabStrip : public CXTPTabManager
{
public:
    explicit TabStrip(CXTPRibbonPaintManager* pRibbon) : m_pRibbon(pRibbon) {}
    // Deletes the tabs that AddTab created with new; tests must not delete them or use them after
    // the strip is gone.
    ~TabStrip() override { DeleteAllItems(); }

    // Hands out the tab paint manager of the painter under test, so the strip and the painter work
    // with the same one.
    CXTPTabPaintManager* GetPaintManager() const override { return m_pRibbon->GetTabPaintManager(); }
    // With no window there is nothing to lay out or repaint. The empty Reposition also cannot
    // overwrite a rectangle that a test has set by hand.
    void Reposition() override {}
    void RedrawControl(LPCRECT, BOOL) override {}
    BOOL DrawIcon(CDC*, CPoint, CXTPTabManagerItem*, BOOL, CSize&) const override { return FALSE; }

    CXTPRibbonTab* AddTab(int nColor)
    {
        auto* pTab = new CXTPRibbonTab;
        pTab->SetContext(nColor, L"Picture");
        AddItem(-1, pTab);
        return pTab;
    }
    // Writes the base class's highlighted item directly, standing in for mouse tracking, which
    // would need a window.
    void SetHot(CXTPTabManagerItem* pItem) { m_pHighlighted = pItem; }

private:
    // Not owned; the painter must outlive the strip.
    CXTPRibbonPaintManager* m_pRibbon;
};

} // namespace

// Codes 1 to 7 have a name, while 0, 8 and -1 give an empty one, so that %s simply vanishes: code
// 3 makes CONTEXTTABGREENHEADER and code 8 makes CONTEXTTABHEADER. Both functions are static and
// need no loaded style.
TEST_F(RibbonThemeResourceTest, ContextColorNamesAndImageNames)
{
    const struct
    {
        int nColor;
        LPCTSTR lpszName;
        LPCTSTR lpszImage;
    } cases[] = {
        {0, L"", L"CONTEXTTABHEADER"},
        {1, L"BLUE", L"CONTEXTTABBLUEHEADER"},
        {2, L"YELLOW", L"CONTEXTTABYELLOWHEADER"},
        {3, L"GREEN", L"CONTEXTTABGREENHEADER"},
        {4, L"RED", L"CONTEXTTABREDHEADER"},
        {5, L"PURPLE", L"CONTEXTTABPURPLEHEADER"},
        {6, L"CYAN", L"CONTEXTTABCYANHEADER"},
        {7, L"ORANGE", L"CONTEXTTABORANGEHEADER"},
        {8, L"", L"CONTEXTTABHEADER"},
        {-1, L"", L"CONTEXTTABHEADER"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CString(c.lpszName), CXTPRibbonThemeResource::GetContextColorName(c.nColor)) << c.nColor;
        EXPECT_EQ(CString(c.lpszImage), CXTPRibbonThemeResource::FormatImageName(L"CONTEXTTAB%sHEADER", c.nColor))
            << c.nColor;
    }
    // A pattern without a place for the name stays as it is.
    EXPECT_EQ(CString(L"RIBBONTAB"), CXTPRibbonThemeResource::FormatImageName(L"RIBBONTAB", 3));
}

// Lengths are scaled while counts are not: RIBBONRESTALL.INI gives a group spacing of 2 at 96 dpi
// and 4 at 192, but 3 file button images at both.
TEST_F(RibbonThemeResourceTest, RefreshReadsTheRibbonSectionScaled)
{
    const struct
    {
        LPCTSTR lpszIni;
        int nDpi;
        int nGroupSpacing;
        int nFileButtonImages;
    } cases[] = {
        {L"RIBBONRES.INI", 192, 10, 7},
        {L"RIBBONRESTALL.INI", 192, 4, 3},
        {L"RIBBONRESTALL.INI", 96, 2, 3},
    };
    for (const auto& c : cases) {
        // Must come before LoadStyle, since scaling happens during the metrics refresh inside it.
        DpiScope dpi(c.nDpi);
        LoadStyle(c.lpszIni);
        EXPECT_EQ(c.nGroupSpacing, m_pTheme->GetGroupSpacing()) << c.lpszIni << " " << c.nDpi;
        EXPECT_EQ(c.nFileButtonImages, m_pTheme->GetFileButtonImageCount()) << c.lpszIni;
        // The expected margins go through the same DPI helper, so one unscaled rectangle serves
        // both resolutions.
        EXPECT_EQ(DAVGetDpiHelper()->ScaleRect(CRect(1, 2, 3, 4)), m_pTheme->GetSystemButtonMargins()) << c.nDpi;
        EXPECT_EQ(RGB(171, 1, 1), m_pTheme->m_clrRibbonFace);
        // The inactive face defaults to the face; unset colours stay none.
        EXPECT_EQ(RGB(171, 1, 1), m_pTheme->m_clrRibbonInactiveFace);
        EXPECT_EQ(RGB(171, 2, 2), m_pTheme->m_clrGroupCaptionText);
        // An unset colour has all bits set. RGB() leaves the high byte zero, so no real colour can
        // be mistaken for it.
        EXPECT_EQ(static_cast<COLORREF>(-1), m_pTheme->m_clrRecentFileListEdgeShadow);
        EXPECT_FALSE(m_pTheme->IsTabsInCaption());
    }
}

// The group is 60 by 90 in a 70 by 100 picture. Row 20 lies in the client area, row 88 in the
// caption strip at the bottom, and column 65 is to the right of the group, where nothing may be
// drawn.
TEST_F(RibbonThemeResourceTest, GroupImagesFollowTheTabsContextColour)
{
    LoadStyle(L"RIBBONRES.INI");
    const struct
    {
        int nColor;
        COLORREF clrClient;
        COLORREF clrCaption;
    } cases[] = {
        {0, Cell(kGroupClient, 0), Cell(kGroupCaption, 0)},
        // The green client image alone covers the whole group.
        {kGreen, Cell(kGreenGroupClient, 0), Cell(kGreenGroupClient, 0)},
        // No blue client image: the common context images.
        {kBlue, Cell(kContextGroupClient, 0), Cell(kContextGroupCaption, 0)},
        // A colour code out of range draws as a plain tab.
        {9, Cell(kGroupClient, 0), Cell(kGroupCaption, 0)},
    };
    for (const auto& c : cases) {
        // A new ribbon and a new picture for each case keep the pixels of one colour from passing
        // for those of the next.
        ContextRibbon ribbon(c.nColor);
        CXTPRibbonGroup* pGroup = ribbon.Tab()->AddGroup(L"");
        pGroup->SetRect(CRect(0, 0, 60, 90));
        ThemePicture pic(70, 100);
        m_pTheme->DrawGroup(&pic.m_dc, pGroup);
        EXPECT_EQ(c.clrClient, pic.At(30, 20)) << c.nColor;
        EXPECT_EQ(c.clrCaption, pic.At(30, 88)) << c.nColor;
        EXPECT_EQ(kSentinel, pic.At(65, 20)) << c.nColor;
    }
}

// The image height decides how it is cut: 69 rows make three cells of 23, and 70 rows make five
// cells of 14. The same state therefore has a different index: selected is cell 1 of three but
// cell 3 of five, and hot is cell 0 of three but cell 1 of five.
TEST_F(RibbonThemeResourceTest, ContextTabImagesOf69RowsHaveThreeCellsAndOf70Five)
{
    const struct
    {
        LPCTSTR lpszIni;
        BOOL bSelected;
        COLORREF clrExpected;
    } cases[] = {
        {L"RIBBONRES.INI", TRUE, Cell(kContextTab69, 1)},
        {L"RIBBONRES.INI", FALSE, Cell(kContextTab69, 0)},
        {L"RIBBONRESTALL.INI", TRUE, Cell(kContextTab70, 3)},
        {L"RIBBONRESTALL.INI", FALSE, Cell(kContextTab70, 1)},
    };
    for (const auto& c : cases) {
        LoadStyle(c.lpszIni);
        TabStrip strip(m_pTheme);
        CXTPRibbonTab* pTab = strip.AddTab(kGreen);
        // A second tab is needed so that the selection can rest elsewhere and leave the first one
        // merely hot.
        strip.AddTab(0);
        pTab->SetRect(CRect(10, 5, 70, 29));
        strip.SetCurSel(c.bSelected ? 0 : 1);
        if (!c.bSelected)
            strip.SetHot(pTab);
        ThemePicture pic(80, 40);
        m_pTheme->DrawRibbonTab(&pic.m_dc, pTab);
        // The point (40, 16) is inside the tab's rectangle, which ends at x = 70; the probe at x =
        // 75 below catches drawing past its right edge.
        EXPECT_EQ(c.clrExpected, pic.At(40, 16)) << c.lpszIni << " " << c.bSelected;
        EXPECT_EQ(kSentinel, pic.At(75, 16)) << c.lpszIni;
    }
}

// The expected width is the larger of a minimum and the caption's width plus 5 scaled pixels. The
// height stays at three edit heights whatever the caption.
TEST_F(RibbonThemeResourceTest, GroupPopupButtonWidthGrowsWithItsCaption)
{
    CXTPPaintManager* pPaintManager = DAVGetPaintManager();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    RibbonScope scope;
    CXTPRibbonGroup* pGroup = scope.Ribbon()->AddTab(L"Home")->AddGroup(L"Group");
    CXTPControl* pButton = pGroup->GetControlGroupPopup();
    ASSERT_NE(nullptr, pButton);
    ThemePicture pic(10, 10);
    // Without a style the button has no size.
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawGroupPopupButton(&pic.m_dc, pButton, FALSE));

    LoadStyle(L"RIBBONRES.INI");
    // The minimum itself has two candidates. At 96 dpi a row height of 24 gives 2 * 24 - 3 = 45,
    // which beats 42, while a row height of 20 gives 37 and leaves 42 in force.
    const int nMinimum = std::max(pDpi->ScaleX(42), 2 * pPaintManager->GetRowHeight() - pDpi->ScaleX(3));
    for (LPCTSTR lpszCaption : {L"", L"Ab", L"A much longer caption that takes more room than the minimum"}) {
        pButton->SetCaption(lpszCaption);
        // Keeps the button's font selected for the rest of the pass, so that the caption is
        // measured in the font meant for this control.
        CXTPFontDC font(&pic.m_dc, pPaintManager->GetControlFont(pButton));
        const int cxCaption =
            pPaintManager->DrawTwoLineCaption(&pic.m_dc, pButton, CRect(0, 0, 0, 0), FALSE, FALSE, TRUE).cx;
        const CSize sz = m_pTheme->DrawGroupPopupButton(&pic.m_dc, pButton, FALSE);
        EXPECT_EQ(std::max(nMinimum, cxCaption + pDpi->ScaleX(5)), sz.cx) << lpszCaption;
        EXPECT_EQ(3 * m_pTheme->GetEditHeight(), sz.cy);
    }
    // The button still has the long caption from the last pass. This proves that the caption
    // really decided the width there, so the comparison above was not met by the minimum alone.
    EXPECT_GT(m_pTheme->DrawGroupPopupButton(&pic.m_dc, pButton, FALSE).cx, nMinimum);
}

// The cell depends on the states together: selected alone gives 1, popped up alone 2, both 3. A
// selected state of 2 has its own cell 4, and a disabled button takes cell 5.
TEST_F(RibbonThemeResourceTest, FileButtonCellsByState)
{
    const struct
    {
        LPCTSTR lpszIni;
        BOOL bEnabled;
        int nSelected;
        BOOL bPopuped;
        COLORREF clrExpected;
    } cases[] = {
        {L"RIBBONRES.INI", FALSE, 0, FALSE, Cell(kFileButton, 5)},
        {L"RIBBONRES.INI", TRUE, 0, FALSE, Cell(kFileButton, 0)},
        {L"RIBBONRES.INI", TRUE, 1, FALSE, Cell(kFileButton, 1)},
        {L"RIBBONRES.INI", TRUE, 0, TRUE, Cell(kFileButton, 2)},
        {L"RIBBONRES.INI", TRUE, 1, TRUE, Cell(kFileButton, 3)},
        {L"RIBBONRES.INI", TRUE, 2, FALSE, Cell(kFileButton, 4)},
        // A count of 0 draws no cell.
        {L"RIBBONRESNOCELLS.INI", FALSE, 0, FALSE, kSentinel},
    };
    for (const auto& c : cases) {
        LoadStyle(c.lpszIni);
        CXTPCommandBar bar;
        auto* pButton = new TestPopupControl;
        bar.GetControls()->Add(pButton, 1);
        // An empty caption keeps text off the probed pixel, which is the centre of the button's
        // rectangle.
        pButton->SetCaption(L"");
        pButton->SetEnabled(c.bEnabled);
        pButton->SetSelectedState(c.nSelected);
        pButton->SetPopupedState(c.bPopuped);
        ThemePicture pic(40, 30);
        m_pTheme->DrawSystemButton(&pic.m_dc, pButton, CRect(5, 5, 35, 25));
        EXPECT_EQ(c.clrExpected, pic.At(20, 15)) << c.lpszIni << " " << c.bEnabled << c.nSelected << c.bPopuped;
        EXPECT_EQ(kSentinel, pic.At(38, 15));
    }
}

// Headers are drawn in list order until one has no image. RIBBONRESTALL.INI yields the green
// header but no blue one, so yellow, which comes after blue, stays undrawn too.
TEST_F(RibbonThemeResourceTest, AMissingHeaderImageEndsTheHeaders)
{
    const struct
    {
        LPCTSTR lpszIni;
        COLORREF clrGreen;
        COLORREF clrBlue;
        COLORREF clrYellow;
    } cases[] = {
        {L"RIBBONRES.INI", Cell(kGreenHeader, 0), Cell(kBlueHeader, 0), Cell(kYellowHeader, 0)},
        {L"RIBBONRESTALL.INI", Cell(kGreenHeader, 0), kSentinel, kSentinel},
    };
    RibbonScope scope;
    CXTPRibbonTabContextHeaders headers;
    const int colors[] = {kGreen, kBlue, kYellow};
    for (int i = 0; i < 3; i++) {
        auto* pHeader = new CXTPRibbonTabContextHeader;
        pHeader->m_nColor = colors[i];
        // Strips 30 pixels wide, side by side; the probes at x = 15, 45 and 75 hit their centres.
        pHeader->m_rcRect = CRect(30 * i, 0, 30 * i + 30, 20);
        headers.Add(pHeader);
    }
    for (const auto& c : cases) {
        LoadStyle(c.lpszIni);
        ThemePicture pic(90, 20);
        m_pTheme->DrawContextHeaders(&pic.m_dc, scope.Ribbon(), &headers);
        EXPECT_EQ(c.clrGreen, pic.At(15, 10)) << c.lpszIni;
        EXPECT_EQ(c.clrBlue, pic.At(45, 10)) << c.lpszIni;
        EXPECT_EQ(c.clrYellow, pic.At(75, 10)) << c.lpszIni;
    }
}

TEST_F(RibbonThemeResourceTest, NothingIsDrawnWithoutAStyle)
{
    // A style still loaded would make the checks below pointless, so the test stops here in that
    // case.
    ASSERT_FALSE(DAVGetResourceImages()->IsValid());
    ContextRibbon ribbon(kGreen);
    CXTPRibbonBar* pRibbon = ribbon.Ribbon();
    CXTPRibbonGroup* pGroup = ribbon.Tab()->AddGroup(L"");
    pGroup->SetRect(CRect(0, 0, 60, 90));
    ribbon.Tab()->SetRect(CRect(10, 5, 70, 29));
    // Index 1 is the context tab, so that the selected tab is one with a colour, a group and a
    // rectangle.
    pRibbon->SetCurSel(1);
    CXTPControl* pButton = pGroup->GetControlGroupPopup();
    pButton->SetCaption(L"");
    pButton->SetRect(CRect(0, 0, 50, 60));
    CXTPRibbonTabContextHeaders headers;
    auto* pHeader = new CXTPRibbonTabContextHeader;
    pHeader->m_nColor = kGreen;
    pHeader->m_rcRect = CRect(0, 0, 60, 20);
    headers.Add(pHeader);

    // One picture takes the output of the whole series of calls, so the scan at the end notices a
    // stray pixel from any of them.
    ThemePicture pic(100, 100);
    m_pTheme->DrawGroup(&pic.m_dc, pGroup);
    m_pTheme->FillGroupsArea(&pic.m_dc, ribbon.Tab(), CRect(0, 0, 100, 100));
    EXPECT_EQ(CSize(0, 0), m_pTheme->DrawGroupPopupButton(&pic.m_dc, pButton, TRUE));
    m_pTheme->FillRibbonBar(&pic.m_dc, pRibbon);
    m_pTheme->DrawContextHeaders(&pic.m_dc, pRibbon, &headers);
    m_pTheme->DrawRibbonTab(&pic.m_dc, ribbon.Tab());
    m_pTheme->FillTabControl(&pic.m_dc, pRibbon, CRect(0, 0, 100, 30));
    m_pTheme->FillGroupPopupToolBar(&pic.m_dc, pGroup, pRibbon);
    m_pTheme->DrawCaptionBar(&pic.m_dc, pRibbon, TRUE);
    m_pTheme->DrawSystemButton(&pic.m_dc, pButton, CRect(0, 0, 60, 60));
    m_pTheme->DrawQuickAccessCustomizeButton(&pic.m_dc, pButton);
    m_pTheme->DrawQuickAccessMoreButton(&pic.m_dc, pButton);
    m_pTheme->DrawGroupsScrollButton(&pic.m_dc, pButton, TRUE);
    m_pTheme->DrawSystemPopupBarButton(&pic.m_dc, pButton);
    EXPECT_FALSE(m_pTheme->DrawGroupedControlBackground(&pic.m_dc, pButton));
    EXPECT_EQ(CSize(0, 0), m_pTheme->GetOptionButtonSize());
    // ASSERT_EQ stops at the first changed pixel; otherwise a filled background could report up to
    // 10,000 failures.
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 100; x++)
            ASSERT_EQ(kSentinel, pic.At(x, y)) << x << "," << y;
}

// A run is a row of neighbouring controls drawn as one piece, with separate images for its left
// end, centre and right end, and another for a control that stands alone. Control i covers x from
// 20 * i to 20 * i + 20, so its centre is at 20 * i + 10.
TEST_F(RibbonThemeResourceTest, GroupedControlsDrawTheirPieceOfTheRun)
{
    constexpr int kSingle = 23, kLeft = 24, kRight = 25, kCenter = 26;
    LoadStyle(L"RIBBONRES.INI");
    RibbonScope scope;
    CXTPRibbonGroup* pGroup = scope.Ribbon()->AddTab(L"Home")->AddGroup(L"Group");
    CXTPControl* pControls[4] = {};
    for (int i = 0; i < 4; i++) {
        pControls[i] = pGroup->Add(CXTPControl::xtpControlButton, 100 + i);
        ASSERT_NE(nullptr, pControls[i]);
        pControls[i]->SetRect(CRect(20 * i, 0, 20 * i + 20, 20));
    }
    // Wrap on control 0 and a new group at control 3 bound the run, leaving 0, 1 and 2 as left,
    // centre and right.
    pControls[0]->SetWrap(TRUE);
    pControls[3]->SetBeginGroup(TRUE);
    ThemePicture pic(80, 20);

    // Without grouping the group's controls get no background.
    EXPECT_FALSE(m_pTheme->DrawGroupedControlBackground(&pic.m_dc, pControls[0]));
    pGroup->SetControlsGrouping(TRUE);
    const COLORREF expected[] = {Cell(kLeft, 0), Cell(kCenter, 0), Cell(kRight, 0)};
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(m_pTheme->DrawGroupedControlBackground(&pic.m_dc, pControls[i])) << i;
        EXPECT_EQ(expected[i], pic.At(20 * i + 10, 10)) << i;
    }

    // A control alone in its run: the cell by its state.
    CXTPCommandBar bar;
    auto* pPopup = new TestPopupControl;
    bar.GetControls()->Add(pPopup, 1);
    // The popup sits in its own command bar but takes the grouping setting from this group, so it
    // is treated as grouped while having no neighbours.
    pPopup->SetRibbonGroup(pGroup);
    pPopup->SetBeginGroup(TRUE);
    pPopup->SetRect(CRect(60, 0, 80, 20));
    const struct
    {
        BOOL bEnabled;
        int nSelected;
        BOOL bPressed;
        int nChecked;
        BOOL bPopuped;
        int nCell;
    } cells[] = {
        {TRUE, 0, FALSE, 0, FALSE, 0}, {TRUE, 1, FALSE, 0, FALSE, 1},  {TRUE, 0, TRUE, 0, FALSE, 1},
        {TRUE, 1, TRUE, 0, FALSE, 2},  {TRUE, 0, FALSE, 1, FALSE, 3},  {TRUE, 1, FALSE, 1, FALSE, 4},
        {TRUE, 0, FALSE, 0, TRUE, 3},  {FALSE, 1, FALSE, 0, FALSE, 0}, {FALSE, 2, FALSE, 0, FALSE, 1},
    };
    for (const auto& c : cells) {
        // Sets the full state in each pass, so nothing carries over from the row before.
        pPopup->SetEnabled(c.bEnabled);
        pPopup->SetSelectedState(c.nSelected);
        pPopup->SetPressed(c.bPressed);
        pPopup->SetChecked(c.nChecked);
        pPopup->SetPopupedState(c.bPopuped);
        EXPECT_TRUE(m_pTheme->DrawGroupedControlBackground(&pic.m_dc, pPopup));
        EXPECT_EQ(Cell(kSingle, c.nCell), pic.At(70, 10)) << c.nCell;
    }
    // Split popups are drawn by the command-bar theme.
    pPopup->SetType(CXTPControl::xtpControlSplitButtonPopup);
    EXPECT_FALSE(m_pTheme->DrawGroupedControlBackground(&pic.m_dc, pPopup));
    // The popup belongs to the bar's controls and not to the group, so the link is cut before the
    // two are torn down separately.
    pPopup->SetRibbonGroup(nullptr);
}
