/*
 * Checks how the ribbon's markup themes choose, load and draw their parts, mostly by drawing into
 * off-screen pictures and reading single pixels. Each part of the test archive is one flat colour
 * that encodes its index, so a pixel names the part that was drawn, and kSentinel means nothing
 * was drawn there. The fixture pairs a live ribbon, which supplies the state, with a separate
 * theme that does the drawing. Ribbon classes have to be registered before the ribbon exists, and
 * a theme gets its parts and then its metrics before it draws. The last tests turn to the Office
 * 2007 system theme, which loads the program's own archive by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/classlib/AfxResources.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/DAVZip.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/CXTPRibbonMarkupTheme.h"
#include "toolkit/ribbon/CXTPRibbonMarkupThemePartGroup.h"
#include "toolkit/ribbon/CXTPRibbonMarkupThemePartSystemMenu.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTabContextHeader.h"
#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"
#include "toolkit/themes/CXTPResource.h"

namespace {

using Theme = CXTPRibbonMarkupTheme;

// The flat fills of the test archive's parts.
constexpr COLORREF Part(int n)
{
    // The index sits in the red channel, so Part(21) is RGB(31, 120, 200). The three families vary
    // different channels and hold the other two fixed, which keeps a part of one family from being
    // mistaken for a part of another.
    return RGB(10 + n, 120, 200);
}
constexpr COLORREF SystemMenuPart(int i)
{
    return RGB(200, 10 + i, 120);
}
constexpr COLORREF GroupPart(int i)
{
    return RGB(120, 200, 10 + i);
}

// The markup theme with a caption of its own height.
class TestMarkupTheme : public CXTPRibbonMarkupTheme
{
public:
    using CXTPRibbonMarkupTheme::CXTPRibbonMarkupTheme;
    // A constant keeps the caption independent of the system metrics and of the ribbon passed in.
    int GetCaptionHeight(CXTPRibbonBar*) override { return 20; }
};

// Loads the parts of a style archive of the module into the theme.
void LoadArchive(CXTPRibbonMarkupTheme& theme, HMODULE hModule, LPCWSTR lpszStyle)
{
    // Declared before the archive handle is opened, so the resource's memory stays valid until
    // ZipClose has run.
    CXTPResource resource;
    resource.LoadStyleResource(hModule, lpszStyle, L"STYLE");
    // A fatal assertion in a helper leaves only the helper. The caller carries on, though the
    // failure stays recorded against the test.
    ASSERT_NE(nullptr, resource.m_hResource) << lpszStyle;
    HZIP hZip = ZipOpen(resource.m_pData, resource.m_dwSize, nullptr);
    ASSERT_NE(nullptr, hZip);
    theme.LoadParts(hZip);
    ZipClose(hZip);
}

// The tab strip's hot item, which only the mouse sets otherwise.
struct HotItem : CXTPTabManager
{
    static void Set(CXTPTabManager* pManager, CXTPTabManagerItem* pItem)
    {
        // Naming the member through HotItem passes the access check for a protected member, while
        // the pointer's type still belongs to CXTPTabManager. It can therefore be applied to a tab
        // manager that is not a HotItem, without a cast. A null item clears the hot state.
        CXTPTabManagerItem* CXTPTabManager::*pHot = &HotItem::m_pHighlighted;
        pManager->*pHot = pItem;
    }
};

// A 32 x 32 icon of one opaque colour.
HICON MakeIcon(COLORREF clr)
{
    ThemePicture colour(32, 32);
    colour.m_dc.FillSolidRect(0, 0, 32, 32, clr);
    // The colour is painted into the picture first and then copied to a separate 32-bit bitmap,
    // because the icon needs a bitmap handle that is not selected into a device context.
    HBITMAP hColor = ::CreateBitmap(32, 32, 1, 32, nullptr);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hColor);
    ::BitBlt(hDC, 0, 0, 32, 32, colour.m_dc.GetSafeHdc(), 0, 0, SRCCOPY);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    // One bit per pixel, 32 * 32 / 8 = 128 bytes. A zero bit in an icon's mask means the colour
    // bitmap shows there, so an all-zero mask makes the whole square opaque.
    const std::vector<BYTE> opaque(32 * 32 / 8, 0);
    HBITMAP hMask = ::CreateBitmap(32, 32, 1, 1, opaque.data());
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    // CreateIconIndirect copies both bitmaps, so the originals are deleted right after it.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hMask);
    ::DeleteObject(hColor);
    // The caller owns the icon and has to destroy it.
    return hIcon;
}

// A ribbon in a test frame and a markup theme holding the test archive's
// parts; the theme draws into pictures, the ribbon only gives it state.
class MarkupThemeTest : public ::testing::Test
{
protected:
    // Runs once before the first fixture object is built, so the classes are registered by the
    // time m_scope creates its ribbon.
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    void SetUp() override
    {
        // A fatal failure in SetUp, including one inside LoadArchive, makes the framework skip the
        // test body, so the tests can use the ribbon and the parts without checking again.
        ASSERT_NE(nullptr, m_style.GetHandle());
        ASSERT_NE(nullptr, m_scope.Ribbon());
        LoadArchive(m_theme, m_style.GetHandle(), L"RIBBONMARKUP_STYLE");
        m_theme.RefreshMetrics();
    }

    CXTPRibbonBar* Ribbon() const { return m_scope.Ribbon(); }

    // Members are destroyed in reverse order: the theme goes first, then the ribbon and its frame,
    // and the module that held the archive last.
    TestStyleModule m_style;
    RibbonScope m_scope;
    TestMarkupTheme m_theme{nullptr};
};

} // namespace

TEST(CXTPRibbonMarkupThemeTest, ContextColoursChooseTheirParts)
{
    struct Case
    {
        // nContextTab is the expected part behind the context header, and nSelected is the first
        // of three consecutive parts for a selected tab: plain, focused, hot. The two run in step:
        // nSelected is 23 + 3 * (nContextTab - 16) for colours 1 to 7, so colour 4 with part 21
        // gives 38, 39 and 40.
        int nColor;
        int nContextTab;
        int nSelected;
    };
    // Colours 0 and outside 1 to 7 keep the plain parts.
    const Case cases[] = {{0, 46, 13}, {1, 16, 23}, {2, 22, 41}, {3, 18, 29}, {4, 21, 38},
                          {5, 20, 35}, {6, 17, 26}, {7, 19, 32}, {8, 46, 13}, {-1, 46, 13}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.nContextTab, Theme::GetContextTabPart(c.nColor, 46)) << c.nColor;
        // Kinds 13 to 15 are the uncoloured selected parts, and the offset within the three
        // survives the colour change. For colour 2, kind 15 becomes 41 + 2 = 43.
        for (int nKind = 0; nKind < 3; nKind++)
            EXPECT_EQ(c.nSelected + nKind, Theme::GetSelectedContextTabPart(13 + nKind, c.nColor)) << c.nColor;
        // Other kinds pass through.
        EXPECT_EQ(12, Theme::GetSelectedContextTabPart(12, c.nColor)) << c.nColor;
        EXPECT_EQ(16, Theme::GetSelectedContextTabPart(16, c.nColor)) << c.nColor;
    }
    EXPECT_STREQ(L"RibbonTabSelectedFocusedRed.xaml", Theme::GetPartName(39));
    EXPECT_STREQ(L"SystemPopupBarButtonSelected.xaml", Theme::GetPartName(48));
    // Index 48 is the last one with a name; the one after it has to give null instead of reading
    // past the table.
    EXPECT_EQ(nullptr, Theme::GetPartName(49));
}

TEST_F(MarkupThemeTest, ATabDrawsThePartOfItsColourAndState)
{
    CXTPRibbonBar* pRibbon = Ribbon();
    pRibbon->AddTab(L"Home");
    CXTPRibbonTab* pTab = pRibbon->AddTab(L"Format");
    pRibbon->RecalcLayout(600, 200);
    CXTPRibbonControlTab* pTabs = pRibbon->GetControlTab();
    // Taken once after the layout and used for every case; both the picture's size and the probed
    // pixel depend on it.
    const CRect rcTab = pTab->GetRect();
    ASSERT_FALSE(rcTab.IsRectEmpty());

    struct Case
    {
        int nColor;
        BOOL bSelected, bHot, bFocused, bMinimized;
        int nPart; // -1: nothing drawn
    };
    // A selected tab starts from part 13, adds 1 for focus or 2 for hot, and is then moved to its
    // colour's set: colour 4 with focus goes from 14 to 39. Colour 9 is out of range and stays at
    // 14. An unselected tab draws the uncoloured part 12 when hot and nothing otherwise, whatever
    // its colour. A minimized ribbon treats its selected tab as unselected, so colour 1 gives
    // nothing, or 12 when hot.
    const Case cases[] = {
        {4, TRUE, FALSE, TRUE, FALSE, 39},  {0, TRUE, FALSE, TRUE, FALSE, 14},   {9, TRUE, FALSE, TRUE, FALSE, 14},
        {4, TRUE, FALSE, FALSE, FALSE, 38}, {2, TRUE, TRUE, FALSE, FALSE, 43},   {0, TRUE, TRUE, FALSE, FALSE, 15},
        {7, TRUE, FALSE, FALSE, FALSE, 32}, {3, FALSE, TRUE, FALSE, FALSE, 12},  {0, FALSE, TRUE, FALSE, FALSE, 12},
        {6, FALSE, TRUE, FALSE, TRUE, 12},  {5, FALSE, FALSE, FALSE, FALSE, -1}, {1, TRUE, FALSE, FALSE, TRUE, -1},
        {1, TRUE, TRUE, FALSE, TRUE, 12},
    };
    for (const Case& c : cases) {
        pTab->SetContext(c.nColor, L"Tools");
        // Home is index 0 and Format, the tab under test, is index 1, so selecting Home is what
        // leaves Format unselected.
        pRibbon->SetCurSel(c.bSelected ? 1 : 0);
        pRibbon->SetMinimized(c.bMinimized);
        HotItem::Set(pTabs, c.bHot ? pTab : nullptr);
        // The focused look needs the ribbon in keyboard tracking as well as the focus flag. The
        // assertion stops the test if that state was not reached, since the case would otherwise
        // be checking the unfocused part.
        if (c.bFocused) {
            pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingKeyboard, FALSE, TRUE);
            pTabs->SetFocused(TRUE);
            ASSERT_TRUE(pTabs->HasFocusState());
        }
        ThemePicture picture(rcTab.right + 10, rcTab.bottom + 10);
        m_theme.DrawRibbonTab(&picture.m_dc, pTab);
        EXPECT_EQ(c.nPart < 0 ? kSentinel : Part(c.nPart), picture.At(rcTab.CenterPoint().x, rcTab.CenterPoint().y))
            << c.nColor << " selected " << c.bSelected << " hot " << c.bHot << " focused " << c.bFocused
            << " minimized " << c.bMinimized;
        // Undone after every case, focused or not, so no focus, tracking or hot item leaks into
        // the next one. The minimized flag and the selection need no reset here because each case
        // sets them itself.
        pTabs->SetFocused(FALSE);
        pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingNone);
        HotItem::Set(pTabs, nullptr);
    }
    pRibbon->SetMinimized(FALSE);
}

TEST_F(MarkupThemeTest, AContextHeaderOfNoColourDrawsItsTextButNoPart)
{
    const CRect rcHeader(10, 4, 110, 28);
    // Colour 0 is a header without a colour, and colour 4 maps to context part 21.
    for (int nColor : {0, 4}) {
        CXTPRibbonTabContextHeaders headers;
        auto* pHeader = new CXTPRibbonTabContextHeader();
        pHeader->m_nColor = nColor;
        pHeader->m_strCaption = L"WWWW";
        pHeader->m_rcRect = rcHeader;
        headers.Add(pHeader);
        ThemePicture picture(120, 32);
        m_theme.DrawContextHeaders(&picture.m_dc, Ribbon(), &headers);
        // The corner shows the red context part, or nothing.
        EXPECT_EQ(nColor == 0 ? kSentinel : Part(21), picture.At(rcHeader.left + 1, rcHeader.top + 1)) << nColor;
        // Any pixel that is neither the background nor the part's fill has to come from the
        // caption, blended glyph edges included. The scan stops at the first one.
        bool bText = false;
        for (int y = rcHeader.top; y < rcHeader.bottom && !bText; y++)
            for (int x = rcHeader.left; x < rcHeader.right && !bText; x++)
                bText = picture.At(x, y) != kSentinel && picture.At(x, y) != Part(21);
        EXPECT_TRUE(bText) << nColor;
    }
}

TEST_F(MarkupThemeTest, ARoundSystemButtonWithoutAnIconShowsOnlyTheFrameIcon)
{
    CXTPRibbonBar* pRibbon = Ribbon();
    pRibbon->SetShowCaptionAlways(TRUE);
    auto* pButton = static_cast<CXTPRibbonControlSystemButton*>(
        pRibbon->GetControls()->Add(new CXTPRibbonControlSystemButton(), 720));
    pRibbon->SetSystemButton(pButton);
    const COLORREF clrIcon = RGB(230, 20, 40);
    // Its red of 230 lies outside the frame button parts' range, so the icon cannot be taken for
    // one of them.
    HICON hIcon = MakeIcon(clrIcon);
    m_scope.Frame()->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));

    ThemePicture picture(60, 60);
    m_theme.DrawSystemButton(&picture.m_dc, pButton, CRect(0, 0, 60, 60));
    // The icon at ((0 + 60 - 33) / 2, (0 + 60 - 31) / 2), 32 x 32.
    EXPECT_EQ(clrIcon, picture.At(13, 14));
    // Integer division puts the icon's corner at 27 / 2 = 13 and 29 / 2 = 14, so its last pixel is
    // (13 + 31, 14 + 31) = (44, 45). The four probes after this one lie one pixel outside each
    // edge.
    EXPECT_EQ(clrIcon, picture.At(44, 45));
    EXPECT_EQ(kSentinel, picture.At(12, 30));
    EXPECT_EQ(kSentinel, picture.At(45, 30));
    EXPECT_EQ(kSentinel, picture.At(30, 13));
    EXPECT_EQ(kSentinel, picture.At(30, 46));
    // The button has no icon of its own, and in that case none of the round frame button's state
    // parts may appear anywhere in the picture.
    for (int n = Theme::xtpPartFrameSystemButtonNormal; n <= Theme::xtpPartFrameSystemButtonSelected; n++)
        EXPECT_FALSE(picture.Has(CRect(0, 0, 60, 60), Part(n))) << n;

    // The window keeps the handle it was sent, not a copy, so the icon is taken away from the
    // frame before it is destroyed.
    m_scope.Frame()->SendMessage(WM_SETICON, ICON_BIG, 0);
    ::DestroyIcon(hIcon);
}

TEST_F(MarkupThemeTest, AFileButtonDrawsTheSystemMenuPartOfItsState)
{
    CXTPRibbonBar* pRibbon = Ribbon();
    pRibbon->SetShowCaptionAlways(TRUE);
    auto* pButton = static_cast<CXTPRibbonControlSystemButton*>(
        pRibbon->GetControls()->Add(new CXTPRibbonControlSystemButton(), 720));
    // The caption style is what sends DrawSystemButton to the system menu parts instead of the
    // frame icon. The button is passed in directly and is not set as the ribbon's system button
    // here.
    pButton->SetStyle(CXTPControl::xtpButtonCaption);
    pButton->SetCaption(L"&File");
    const struct
    {
        int nSelected;
        COLORREF clr;
    } cases[] = {{0, SystemMenuPart(Theme::xtpSystemMenuNormal)}, {1, SystemMenuPart(Theme::xtpSystemMenuSelected)}};
    for (const auto& c : cases) {
        pButton->SetSelectedState(c.nSelected);
        ThemePicture picture(40, 20);
        m_theme.DrawSystemButton(&picture.m_dc, pButton, CRect(0, -3, 40, 20));
        // A rectangle above the top is moved down to it.
        EXPECT_EQ(c.clr, picture.At(1, 1)) << c.nSelected;
    }
}

TEST_F(MarkupThemeTest, GroupsAndGroupedControlsDrawTheirParts)
{
    CXTPRibbonBar* pRibbon = Ribbon();
    CXTPRibbonGroup* pGroup = pRibbon->AddTab(L"Home")->AddGroup(L"&Clipboard");
    pGroup->SetControlsGrouping(TRUE);
    CXTPControl* controls[4] = {};
    for (int i = 0; i < 4; i++) {
        controls[i] = pGroup->Add(CXTPControl::xtpControlButton, 100 + i);
        // Two runs result: controls 0 to 2 form one and control 3 stands alone. A control's place
        // in its run follows from its own flag and the next control's, so control 2 is a right end
        // only because control 3 begins a new group.
        controls[i]->SetBeginGroup(i == 0 || i == 3);
    }
    pRibbon->RecalcLayout(600, 200);
    // Replaces the rectangle from the layout so that (50, 40) is the middle of the group and of
    // the picture.
    pGroup->SetRect(CRect(0, 0, 100, 80));

    for (BOOL bHot : {FALSE, TRUE}) {
        pRibbon->SetHotGroup(bHot ? pGroup : nullptr);
        ThemePicture picture(100, 80);
        m_theme.DrawGroup(&picture.m_dc, pGroup);
        EXPECT_EQ(GroupPart(bHot ? Theme::xtpGroupHighlighted : Theme::xtpGroupNormal), picture.At(50, 40)) << bHot;
    }
    pRibbon->SetHotGroup(nullptr);

    // Begins and continues, continues, ends before a new group, alone.
    const int parts[4] = {Theme::xtpPartGroupControlEntryLeft, Theme::xtpPartGroupControlEntry,
                          Theme::xtpPartGroupControlEntryRight, Theme::xtpPartGroupControlEntryLeftRight};
    for (int i = 0; i < 4; i++) {
        // All four share one rectangle on purpose: the part depends on the begin-group flags of
        // the neighbours, not on where the controls lie.
        controls[i]->SetRect(CRect(10, 10, 30, 30));
        ThemePicture picture(40, 40);
        EXPECT_FALSE(m_theme.DrawGroupedControlBackground(&picture.m_dc, controls[i])) << i;
        EXPECT_EQ(Part(parts[i]), picture.At(20, 20)) << i;
    }
    // A selected control shows only its own background.
    controls[1]->SetSelectedState(1);
    ThemePicture picture(40, 40);
    // The result is false whether a part was drawn or not, so only the pixel tells the two cases
    // apart.
    EXPECT_FALSE(m_theme.DrawGroupedControlBackground(&picture.m_dc, controls[1]));
    EXPECT_EQ(kSentinel, picture.At(20, 20));
    controls[1]->SetSelectedState(0);
}

TEST_F(MarkupThemeTest, TheCaptionBarShowsTheCaptionPartOfItsState)
{
    CXTPRibbonBar* pRibbon = Ribbon();
    pRibbon->SetShowCaptionAlways(TRUE);
    pRibbon->RecalcLayout(400, 200);
    const CRect rcCaption = pRibbon->GetCaptionRect();
    // The probe below sits two pixels above the bottom edge, which is inside the caption only if
    // it is taller than that.
    ASSERT_GT(rcCaption.Height(), 2);
    for (BOOL bActive : {TRUE, FALSE}) {
        ThemePicture picture(400, rcCaption.bottom + 2);
        m_theme.DrawCaptionBar(&picture.m_dc, pRibbon, bActive);
        EXPECT_EQ(Part(bActive ? Theme::xtpPartFrameCaptionActive : Theme::xtpPartFrameCaptionInactive),
                  picture.At(rcCaption.right - 2, rcCaption.bottom - 2))
            << bActive;
    }
}

TEST_F(MarkupThemeTest, AReducedGroupsButtonIsAtLeast42WideAndThreeRowsHigh)
{
    CXTPRibbonBar* pRibbon = Ribbon();
    CXTPRibbonGroup* pGroup = pRibbon->AddTab(L"Home")->AddGroup(L"Clipboard");
    CXTPControl* pButton = pGroup->GetControlGroupPopup();
    ASSERT_NE(nullptr, pButton);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPPaintManager* pPaintManager = pRibbon->GetPaintManager();
    // This test needs a theme tied to the ribbon's paint manager, because the button's size is
    // built from that manager's row height; the fixture's theme has none.
    TestMarkupTheme theme(pPaintManager);
    LoadArchive(theme, m_style.GetHandle(), L"RIBBONMARKUP_STYLE");
    theme.RefreshMetrics();
    // The larger of 42 scaled pixels and two rows less 3. At 96 DPI a row height of 22 gives 41,
    // so 42 wins, while 24 gives 45. It is computed after RefreshMetrics so that the test and the
    // theme use the same metrics.
    const int nMinimum = std::max(pDpi->ScaleX(42), 2 * pPaintManager->GetRowHeight() - pDpi->ScaleX(3));

    pButton->SetCaption(L"A");
    // With a null device context and FALSE the call only measures and returns the size.
    const CSize szShort = theme.DrawGroupPopupButton(nullptr, pButton, FALSE);
    EXPECT_EQ(nMinimum, szShort.cx);
    EXPECT_EQ(3 * theme.GetEditHeight(), szShort.cy);

    // A long caption widens it to the caption and its arrow, 5 more.
    pButton->SetCaption(L"A much longer caption than the button");
    const CSize szLong = theme.DrawGroupPopupButton(nullptr, pButton, FALSE);
    EXPECT_GT(szLong.cx, nMinimum);
    ThemePicture picture(szLong.cx, szLong.cy);
    // The button gets exactly the measured size, and the drawing call has to return that same
    // size, so measuring and drawing cannot drift apart.
    pButton->SetRect(CRect(CPoint(0, 0), szLong));
    EXPECT_EQ(szLong, theme.DrawGroupPopupButton(&picture.m_dc, pButton, TRUE));
    // The normal popup part behind it.
    EXPECT_EQ(GroupPart(Theme::xtpGroupPopupNormal), picture.At(1, 1));
}

TEST_F(MarkupThemeTest, LoadingTwiceLeavesThePartsUntouched)
{
    ASSERT_TRUE(m_theme.IsPartsLoaded());
    // The element pointers identify the parsed parts. If the second load replaced a part, its
    // pointer would differ. Both must be non-null, or the later comparisons would also hold for
    // parts that were never loaded.
    CXTPMarkupUIElement* pCaption = m_theme.GetPart(Theme::xtpPartFrameCaptionActive)->GetElement();
    CXTPMarkupUIElement* pGroup = m_theme.GetGroupPart(Theme::xtpGroupNormal)->GetElement();
    ASSERT_NE(nullptr, pCaption);
    ASSERT_NE(nullptr, pGroup);
    // The program's own archive carries a caption part too.
    LoadArchive(m_theme, AfxGetResourceHandle(), L"DAV_VAV_OFFICE2007SYSTEM_STYLE");
    EXPECT_EQ(pCaption, m_theme.GetPart(Theme::xtpPartFrameCaptionActive)->GetElement());
    EXPECT_EQ(pGroup, m_theme.GetGroupPart(Theme::xtpGroupNormal)->GetElement());
    ThemePicture picture(20, 20);
    // Drawing proves that the part still renders the test archive's fill, which the pointer
    // comparison alone does not show.
    m_theme.RenderPart(&picture.m_dc, CRect(0, 0, 20, 20), Theme::xtpPartFrameCaptionActive);
    EXPECT_EQ(Part(Theme::xtpPartFrameCaptionActive), picture.At(10, 10));
}

TEST_F(MarkupThemeTest, WithoutPartsOrDeviceContextNothingIsDrawn)
{
    // No archive is loaded into this theme, so each drawing call has to cope with missing parts.
    TestMarkupTheme empty(nullptr);
    empty.RefreshMetrics();
    CXTPRibbonBar* pRibbon = Ribbon();
    CXTPRibbonTab* pTab = pRibbon->AddTab(L"Home");
    pRibbon->RecalcLayout(600, 200);
    ThemePicture picture(200, 60);
    empty.DrawRibbonTab(&picture.m_dc, pTab);
    empty.FillGroupsArea(&picture.m_dc, pTab, CRect(0, 0, 200, 60));
    empty.RenderPart(&picture.m_dc, CRect(0, 0, 200, 60), Theme::xtpPartGroupRect);
    // The indexes just below the first part and just past the last one are ignored too.
    empty.RenderPart(&picture.m_dc, CRect(0, 0, 200, 60), -1);
    empty.RenderPart(&picture.m_dc, CRect(0, 0, 200, 60), Theme::xtpPartCount);
    EXPECT_FALSE(empty.IsPartsLoaded());
    EXPECT_EQ(nullptr, empty.GetGroupPart(Theme::xtpGroupNormal));
    EXPECT_EQ(kSentinel, picture.At(100, 30));
    EXPECT_EQ(kSentinel, picture.At(pTab->GetRect().CenterPoint().x, pTab->GetRect().CenterPoint().y));

    // Null arguments are ignored; unparsable markup draws nothing.
    m_theme.DrawRibbonTab(nullptr, pTab);
    // These calls use the theme that does have its parts, so nothing but the null argument can be
    // the reason for an empty picture.
    m_theme.DrawGroup(&picture.m_dc, nullptr);
    m_theme.DrawContextHeaders(&picture.m_dc, pRibbon, nullptr);
    m_theme.DrawSystemButton(&picture.m_dc, nullptr, CRect(0, 0, 10, 10));
    m_theme.RenderMarkupText(nullptr, CRect(0, 0, 10, 10), L"<Border Background='Red'/>");
    // The device context is valid here and the markup is cut off, the reverse of the call before
    // it, so each call tests one cause alone.
    m_theme.RenderMarkupText(&picture.m_dc, CRect(0, 0, 200, 60), L"<Border");
    EXPECT_EQ(kSentinel, picture.At(100, 30));
    // The size comes back even without a device context or a control, so callers can measure with
    // nulls.
    EXPECT_EQ(CSize(DAVGetDpiHelper()->ScaleX(15), DAVGetDpiHelper()->ScaleY(14)),
              m_theme.DrawGroupOptionButton(nullptr, nullptr, FALSE));
    EXPECT_EQ(CSize(DAVGetDpiHelper()->ScaleX(8), DAVGetDpiHelper()->ScaleY(8)), m_theme.GetOptionButtonSize());
}

TEST(CXTPRibbonThemeOffice2007SystemTest, TheQuickAccessFrameIsFormattedAtRunTime)
{
    // The expected rectangle and path below are literal pixel values, which hold only without
    // scaling.
    if (DAVGetDpiHelper()->GetDpiX() != 96)
        GTEST_SKIP() << "the example is at 96 DPI";
    // 100 x 24 without DWM: the border is -1, and -1 / 2 is 0.
    const CRect rcArea = CXTPRibbonThemeOffice2007System::GetQuickAccessAreaRect(CRect(40, 3, 140, 27), -1);
    EXPECT_EQ(CRect(25, 3, 140, 26), rcArea);
    // The area is 140 - 25 = 115 wide and 26 - 3 = 23 high. These numbers go into the path, and
    // 104 is 115 - 11, where the right-hand curve starts. The text is compared character by
    // character, spaces included.
    const CString strMarkup = CXTPRibbonThemeOffice2007System::FormatQuickAccessAreaMarkup(rcArea.Size());
    EXPECT_STREQ(
        L"<Path Data='M0 0 S 11 0 15 23 L 104 23 S 115 23 115 11 l 0 0 S  115 0 104 0 Z' "
        L"Stroke='#22FFFFFF' StrokeThickness='2' Fill='#44FFFFFF' ></Path>",
        strMarkup.GetString());

    // It draws a translucent white shape.
    CXTPRibbonThemeOffice2007System theme(nullptr);
    ThemePicture picture(140, 30);
    // A black ground makes the blend measurable: a fill of white with alpha 0x44 (68 of 255) comes
    // out as a dark grey with equal channels. The pixel at (2, 28) lies left of and below the area
    // and has to stay black.
    picture.m_dc.FillSolidRect(0, 0, 140, 30, RGB(0, 0, 0));
    theme.RenderMarkupText(&picture.m_dc, rcArea, strMarkup);
    const COLORREF clrInside = picture.At(rcArea.CenterPoint().x, rcArea.CenterPoint().y);
    EXPECT_NE(RGB(0, 0, 0), clrInside);
    EXPECT_EQ(GetRValue(clrInside), GetBValue(clrInside));
    EXPECT_EQ(RGB(0, 0, 0), picture.At(2, 28));
}

TEST(CXTPRibbonThemeOffice2007SystemTest, ItLoadsTheProgramsArchiveAndSetsItsOwnersFontAndIcons)
{
    DAVRegisterRibbonClasses();
    CXTPPaintManager* pOwner = CXTPPaintManager::CreateThemeById(1);
    ASSERT_NE(nullptr, pOwner);
    {
        // The inner block destroys the theme before its owner is released, as the theme refers to
        // the owner. The constructor alone loads the parts and sets the owner's font; no separate
        // load call is made.
        CXTPRibbonThemeOffice2007System theme(pOwner);
        EXPECT_TRUE(theme.IsPartsLoaded());
        EXPECT_NE(nullptr, theme.GetPart(CXTPRibbonMarkupTheme::xtpPartFrameCaptionActive)->GetElement());
        EXPECT_TRUE(theme.IsKindOf(RUNTIME_CLASS(CXTPRibbonMarkupTheme)));
        if (DAVGetSystemVersion()->IsWinVistaOrGreater()) {
            EXPECT_TRUE(pOwner->m_bUseOfficeFont);
            EXPECT_STREQ(L"Segoe UI", pOwner->m_strOfficeFont.GetString());
            EXPECT_EQ(DAVGetDpiHelper()->ScaleY(12), pOwner->GetCustomFontHeight());
        }
        // Each option starts at the opposite of what is expected, so the checks pass only if
        // RefreshMetrics writes all three.
        pOwner->GetIconOptions()[0] = TRUE;
        pOwner->GetIconOptions()[1] = FALSE;
        pOwner->GetIconOptions()[2] = TRUE;
        theme.RefreshMetrics();
        // Faded icons off, disabled icons on, shadows off.
        EXPECT_EQ(FALSE, pOwner->GetIconOptions()[0]);
        EXPECT_EQ(TRUE, pOwner->GetIconOptions()[1]);
        EXPECT_EQ(FALSE, pOwner->GetIconOptions()[2]);
    }
    pOwner->InternalRelease();
}

TEST(CXTPRibbonThemeOffice2007SystemTest, TheCaptionIsLowerWithoutAToolbarInIt)
{
    DAVRegisterRibbonClasses();
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonThemeOffice2007System theme(nullptr);
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
    // The full caption height applies only when the quick access toolbar is visible and sits in
    // the caption. Hidden or below the ribbon, it saves 4 scaled pixels: with a system caption of
    // 23 at 96 DPI, that is 19.
    const struct
    {
        BOOL bVisible, bBelow;
        int nHeight;
    } cases[] = {{TRUE, FALSE, nCaption},
                 {FALSE, FALSE, nCaption - DAVGetDpiHelper()->ScaleY(4)},
                 {TRUE, TRUE, nCaption - DAVGetDpiHelper()->ScaleY(4)}};
    for (const auto& c : cases) {
        // Both settings are made for every case, so none depends on what the previous case left
        // behind.
        pRibbon->ShowQuickAccess(c.bVisible);
        pRibbon->SetQuickAccessBelow(c.bBelow);
        EXPECT_EQ(c.nHeight, theme.GetCaptionHeight(pRibbon)) << c.bVisible << c.bBelow;
    }
}
