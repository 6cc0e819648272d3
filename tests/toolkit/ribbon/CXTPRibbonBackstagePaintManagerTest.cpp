/*
 * Checks how the backstage themes measure and paint, by drawing single controls into a memory
 * picture and comparing exact pixel colours. The fixture holds a view that starts without a
 * window; tests give it controls with hand-set rectangles, then pass view and control to a theme,
 * either the one the view uses after SetTheme or a local object. Where the DPI matters, a DpiScope
 * is set up before measuring or drawing. The expected colours apply to a run without resource
 * images, which SetUp demands.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/MemoryPicture.h"
#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "platform/classlib/CBitmap.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/ribbon/CXTPRibbonBackstageCommand.h"
#include "toolkit/ribbon/CXTPRibbonBackstageMenuSeparator.h"
#include "toolkit/ribbon/CXTPRibbonBackstageTab.h"
#include "toolkit/ribbon/CXTPRibbonBackstageView.h"
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeOffice2013.h"
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeResource.h"
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeVisualStudio2015.h"

namespace {

constexpr COLORREF kOfficeColumn = RGB(43, 87, 154);
constexpr COLORREF kOfficeSelected = RGB(62, 109, 181);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// How many pixels of a colour lie in a rectangle of the picture.
int CountPixels(const MemoryPicture& picture, const CRect& rc, COLORREF clr)
{
    // Right and bottom are exclusive, so (0, 0, 120, 20) covers 120 * 20 = 2400 pixels. Only exact
    // matches count; blended edge pixels of text do not.
    int nCount = 0;
    for (int y = rc.top; y < rc.bottom; y++) {
        for (int x = rc.left; x < rc.right; x++)
            nCount += picture.Pixel(x, y) == clr ? 1 : 0;
    }
    return nCount;
}

// The columns of a row holding a colour: right-most minus left-most plus one.
int SpanOf(const MemoryPicture& picture, int y, int cx, COLORREF clr)
{
    // Minus one means not found yet, which keeps a match in column 0 apart from no match at all.
    // Red in columns 15 to 30 gives 30 - 15 + 1 = 16, a row without red gives 0, and gaps between
    // the outer matches count as part of the span.
    int nLeft = -1;
    int nRight = -1;
    for (int x = 0; x < cx; x++) {
        if (picture.Pixel(x, y) == clr) {
            nRight = x;
            if (nLeft < 0)
                nLeft = x;
        }
    }
    return nLeft < 0 ? 0 : nRight - nLeft + 1;
}

class BackstagePaintManagerTest : public ::testing::Test
{
protected:
    // A failure here skips the test body, but TearDown still runs and releases the view.
    void SetUp() override { ASSERT_FALSE(DAVGetResourceImages()->IsValid()); }
    void TearDown() override { m_pView->InternalRelease(); }

    CXTPControl* Add(CXTPControl* pControl, int nId, LPCTSTR lpszCaption, const CRect& rc)
    {
        m_pView->GetControls()->Add(pControl, nId);
        pControl->SetCaption(lpszCaption);
        pControl->SetRect(rc);
        return pControl;
    }

    CXTPRibbonBackstageView* m_pView = new CXTPRibbonBackstageView;
};

TEST_F(BackstagePaintManagerTest, MetricsOfTheThemesScaleWithTheDpi)
{
    CXTPRibbonBackstageViewThemeResource resource;
    CXTPRibbonBackstageViewThemeOffice2013 office;
    CXTPRibbonBackstageViewThemeVisualStudio2015 studio;
    // At 144 DPI the 96 DPI values grow by 144 / 96 = 1.5 and halves round up: 37 gives 55.5 and
    // so 56, 15 gives 23, 1 gives 2.
    const struct {
        int nDpi;
        const CXTPRibbonBackstagePaintManager* pTheme;
        int command, tab, margin, commandGap, tabGap, indent, imageGap, separator;
    } kCases[] = {
        {96, &resource, 26, 37, 6, 2, 1, 15, 7, 0},
        {144, &resource, 39, 56, 9, 3, 2, 23, 11, 0},
        {96, &office, 37, 37, 0, 0, 0, 15, 7, 21},
        {96, &studio, 37, 37, 0, 0, 0, 15, 7, 21},
        {144, &office, 56, 56, 0, 0, 0, 23, 11, 32},
    };
    for (const auto& c : kCases) {
        // The theme objects were built before this scope and serve several rows, so their metrics
        // must follow the DPI at the time of the call, not at construction.
        DpiScope dpi(c.nDpi);
        const auto* p = c.pTheme;
        EXPECT_EQ(c.command, p->GetCommandHeight()) << c.nDpi;
        EXPECT_EQ(c.tab, p->GetTabHeight()) << c.nDpi;
        EXPECT_EQ(c.margin, p->GetMenuMargin()) << c.nDpi;
        EXPECT_EQ(c.commandGap, p->GetCommandGap()) << c.nDpi;
        EXPECT_EQ(c.tabGap, p->GetTabGap()) << c.nDpi;
        EXPECT_EQ(c.indent, p->GetTextIndent()) << c.nDpi;
        EXPECT_EQ(c.imageGap, p->GetImageGap()) << c.nDpi;
        EXPECT_EQ(c.separator, p->GetSeparatorHeight()) << c.nDpi;
    }
}

TEST_F(BackstagePaintManagerTest, Office2013WithoutAStyleIsABlueColumnWithWhiteText)
{
    DpiScope dpi(96);
    m_pView->SetTheme(12);
    CXTPRibbonBackstagePaintManager* pTheme = m_pView->GetBackstagePaintManager();
    CXTPControl* pCommand = Add(new CXTPRibbonBackstageCommand, 500, L"WWWW", CRect(0, 0, 120, 37));
    CXTPControl* pTab = Add(new CXTPRibbonBackstageTab, 0, L"WWWW", CRect(0, 40, 120, 77));
    m_pView->SetActiveTab(pTab);

    MemoryPicture picture(120, 80);
    pTheme->DrawControl(&picture.m_dc, m_pView, pCommand);
    pTheme->DrawControl(&picture.m_dc, m_pView, pTab);
    EXPECT_EQ(kOfficeColumn, picture.Pixel(1, 1));
    EXPECT_EQ(kOfficeSelected, picture.Pixel(1, 41));
    // White text in both rows, left of the text indent nothing but the background.
    EXPECT_GT(CountPixels(picture, CRect(15, 0, 120, 37), kWhite), 0);
    EXPECT_GT(CountPixels(picture, CRect(15, 40, 120, 77), kWhite), 0);
    EXPECT_EQ(0, CountPixels(picture, CRect(0, 0, 15, 37), kWhite));
}

TEST_F(BackstagePaintManagerTest, VisualStudio2015KeepsTheOffice2013DisabledTextColour)
{
    DpiScope dpi(96);
    m_pView->SetTheme(16);
    // The cast is unchecked and relies on theme 16 using a class derived from the Office 2013 one;
    // it gives access to the colour members.
    auto* pTheme = static_cast<CXTPRibbonBackstageViewThemeOffice2013*>(m_pView->GetBackstagePaintManager());
    EXPECT_EQ(kOfficeSelected, pTheme->m_clrButtonTextDisabled);
    EXPECT_EQ(RGB(255, 243, 156), pTheme->m_clrButtonBackNormal);
    EXPECT_EQ(RGB(115, 97, 57), pTheme->m_clrButtonTextNormal);

    CXTPControl* pCommand = Add(new CXTPRibbonBackstageCommand, 500, L"WWWW", CRect(0, 0, 120, 37));
    pCommand->SetEnabled(FALSE);
    MemoryPicture picture(120, 40);
    pTheme->DrawControl(&picture.m_dc, m_pView, pCommand);
    EXPECT_EQ(RGB(255, 243, 156), picture.Pixel(1, 1));
    EXPECT_GT(CountPixels(picture, CRect(0, 0, 120, 37), kOfficeSelected), 0);
    EXPECT_EQ(0, CountPixels(picture, CRect(0, 0, 120, 37), RGB(115, 97, 57)));
}

TEST_F(BackstagePaintManagerTest, TheBackButtonImageSizeWordFollowsTheDpi)
{
    CXTPRibbonBackstageViewThemeOffice2013 theme;
    // A prefix of its own makes the hot case visible in the name: prefix first, then the base name
    // with the size word, then _RTL.
    theme.m_strImagePrefixHighlighted = L"HOT_";
    const struct {
        int nDpi;
        BOOL bHot;
        BOOL bRTL;
        LPCWSTR lpszName;
    } kCases[] = {
        {96, FALSE, FALSE, L"BACKSTAGE_BACK_BUTTON_SMALL"},
        {120, FALSE, FALSE, L"BACKSTAGE_BACK_BUTTON_MEDIUM"},
        {144, FALSE, FALSE, L"BACKSTAGE_BACK_BUTTON_LARGE"},
        {96, TRUE, TRUE, L"HOT_BACKSTAGE_BACK_BUTTON_SMALL_RTL"},
    };
    for (const auto& c : kCases) {
        DpiScope dpi(c.nDpi);
        EXPECT_EQ(CString(c.lpszName), theme.GetBackButtonImageName(c.bHot, c.bRTL)) << c.nDpi;
    }
}

TEST_F(BackstagePaintManagerTest, WithoutItsImageTheBackButtonShowsItsCaption)
{
    DpiScope dpi(96);
    m_pView->SetTheme(17);
    CXTPControl* pBack = m_pView->GetControl(0);
    pBack->SetCaption(L"WWWW");
    pBack->SetRect(CRect(0, 0, 120, 48));
    MemoryPicture picture(120, 48);
    m_pView->GetBackstagePaintManager()->DrawControl(&picture.m_dc, m_pView, pBack);
    // Theme 17 supplied the button at index 0 itself. Its text has to start at x = 26 or further
    // right; the second count fails if white appears earlier.
    EXPECT_GT(CountPixels(picture, CRect(26, 0, 120, 48), kWhite), 0);
    EXPECT_EQ(0, CountPixels(picture, CRect(0, 0, 26, 48), kWhite));
}

TEST_F(BackstagePaintManagerTest, AResourceSeparatorTakesNoRoomAndDrawsNothing)
{
    CXTPRibbonBackstageViewThemeResource theme;
    EXPECT_EQ(0, theme.GetSeparatorHeight());
    // The caption is there so that drawing it in a colour other than white would lower the white
    // count below 2400.
    CXTPControl* pSeparator = Add(new CXTPRibbonBackstageMenuSeparator, 0, L"WWWW", CRect(0, 0, 120, 20));
    MemoryPicture picture(120, 20);
    theme.DrawControl(&picture.m_dc, m_pView, pSeparator);
    EXPECT_EQ(120 * 20, CountPixels(picture, CRect(0, 0, 120, 20), kWhite));
}

TEST_F(BackstagePaintManagerTest, ACommandIconKeepsItsSizeUpTo120Dpi)
{
    auto* pImages = new CXTPImageManager;
    {
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap red;
        red.CreateCompatibleBitmap(&screen, 16, 16);
        const HGDIOBJ hOld = dc.SelectObject(red.GetSafeHandle());
        dc.FillSolidRect(0, 0, 16, 16, kRed);
        // The top-left pixel gives the transparent colour.
        dc.SetPixel(0, 0, RGB(0, 0, 255));
        // The bitmap must leave the DC before SetIcons reads it, since GDI lets a bitmap be
        // selected into only one DC at a time.
        dc.SelectObject(hOld);
        // The icon is stored under the ID of the command added below, which is how the command
        // finds it.
        const UINT nId = 500;
        pImages->SetIcons(red, &nId, 1, CSize(16, 16), CXTPImageManager::xtpImageNormal, FALSE);
    }
    m_pView->SetImageManager(pImages);
    // At 120 DPI plain scaling would give 16 * 1.25 = 20, but the icon stays at 16; at 144 DPI it
    // becomes 16 * 1.5 = 24.
    const struct {
        int nDpi;
        int nWidth;
    } kCases[] = {{96, 16}, {120, 16}, {144, 24}};
    for (const auto& c : kCases) {
        DpiScope dpi(c.nDpi);
        CXTPRibbonBackstageViewThemeResource theme;
        m_pView->GetControls()->RemoveAll();
        CXTPControl* pCommand = Add(new CXTPRibbonBackstageCommand, 500, L"", CRect(0, 0, 120, 40));
        ASSERT_NE(nullptr, pCommand->GetImage(16));
        MemoryPicture picture(120, 40);
        theme.DrawControl(&picture.m_dc, m_pView, pCommand);
        // Row 20 is the middle of the 40 pixel high rectangle, away from the transparent corner
        // pixel of the icon.
        EXPECT_EQ(c.nWidth, SpanOf(picture, 20, 120, kRed)) << c.nDpi;
    }
}

TEST_F(BackstagePaintManagerTest, TheResourceBackgroundIsWhiteWithoutAStyle)
{
    CXTPRibbonBackstageViewThemeResource theme;
    MemoryPicture picture(60, 40);
    // Red goes in first, so that an entirely white picture at the end proves the fill.
    picture.m_dc.FillSolidRect(0, 0, 60, 40, kRed);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 60, 40), nullptr, 0));
    // The view's window is created the way ShowInFrame makes it, without a frame.
    ASSERT_TRUE(m_pView->CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 60, 40), &parent, 0));
    theme.FillBackground(&picture.m_dc, m_pView);
    EXPECT_EQ(60 * 40, CountPixels(picture, CRect(0, 0, 60, 40), kWhite));
    // The view outlives the test body while the local parent does not, so its window is destroyed
    // first, ahead of the window that contains it.
    m_pView->DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
