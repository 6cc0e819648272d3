/*
 * Checks what a ribbon painter sets up in its constructor and in RefreshMetrics, and how the
 * ribbon's tab colour set picks a text colour from the state of the ribbon and its tabs. Two tests
 * build a painter without an owner on the stack and read it directly. The edit-height test works
 * on the shared paint manager's own ribbon painter, so it has to put back the setting it changes.
 * The remaining tests need a live frame with a ribbon, which RibbonScope supplies. The ribbon
 * classes are registered once, before the first test asks for a ribbon painter.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTabColorSet.h"
#include "toolkit/ribbon/CXTPRibbonTabTheme.h"
#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

class RibbonPaintManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }
};

} // namespace

TEST_F(RibbonPaintManagerTest, WithoutOwnerItRefreshesFromTheDefaultGuiFont)
{
    CXTPRibbonThemeOffice2007System painter(nullptr);
    // The base leaves the spacing to the theme's refresh.
    EXPECT_EQ(0, painter.GetGroupSpacing());
    painter.RefreshMetrics();
    // The expected font is read from the stock object at run time, so no face name or height is
    // fixed here.
    LOGFONT lfDefault = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lfDefault), &lfDefault);
    LOGFONT lf = {};
    // Stops on a zero return, as the comparisons below would otherwise run on the zeroed LOGFONT.
    ASSERT_NE(0, painter.GetCaptionFont()->GetLogFont(&lf));
    EXPECT_EQ(lfDefault.lfHeight, lf.lfHeight);
    EXPECT_STREQ(lfDefault.lfFaceName, lf.lfFaceName);
    EXPECT_GT(painter.GetGroupCaptionHeight(), 2 * DAVGetDpiHelper()->ScaleY(1));
    EXPECT_GT(painter.GetTabsHeight(), 0);
    // A plain 18, not scaled by DPI as the group spacing below is; it equals the floor that holds
    // with an owner.
    EXPECT_EQ(18, painter.GetEditHeight());
    EXPECT_TRUE(painter.IsHotTrackingGroups());
    EXPECT_FALSE(painter.IsTabsInCaption());
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(2), painter.GetGroupSpacing());
}

TEST_F(RibbonPaintManagerTest, EditHeightIsAtLeast18)
{
    CXTPPaintManager* pPaintManager = DAVGetPaintManager();
    CXTPRibbonPaintManager* pRibbon = pPaintManager->GetRibbonPainter();
    ASSERT_NE(nullptr, pRibbon);
    // The paint manager is shared, so the height is restored at the end. The loop uses EXPECT,
    // which does not leave the test on failure, so the restore is still reached.
    const int nSaved = pPaintManager->GetCustomFontHeight();
    for (int nFont : {4, 9, 30}) {
        pPaintManager->SetCustomFontHeight(nFont);
        // The row height is read again after each font change: a row height of 14 would give 18,
        // one of 35 would give 35.
        EXPECT_EQ(std::max(18, pPaintManager->GetRowHeight()), pRibbon->GetEditHeight()) << nFont;
        EXPECT_GE(pRibbon->GetEditHeight(), 18) << nFont;
    }
    pPaintManager->SetCustomFontHeight(nSaved);
}

TEST_F(RibbonPaintManagerTest, TheTabStripIsSetUpForTheRibbon)
{
    CXTPRibbonThemeOffice2007System painter(nullptr);
    CXTPTabPaintManager* pTabs = painter.GetTabPaintManager();
    ASSERT_NE(nullptr, pTabs);
    EXPECT_NE(nullptr, dynamic_cast<CXTPRibbonTabTheme*>(pTabs->GetAppearanceSet()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPRibbonTabColorSet*>(pTabs->GetColorSet()));
    EXPECT_EQ(CXTPTabPaintManager::davTabLayoutShrinkToFit, pTabs->GetLayout());
    EXPECT_FALSE(pTabs->m_bFillBackground);
    EXPECT_EQ(CXTPTabPaintManager::davTabFrameSingleLine, pTabs->m_nClientFrame);
    EXPECT_FALSE(pTabs->m_bFocusRect);
    EXPECT_FALSE(pTabs->m_bEndEllipsis);
    EXPECT_FALSE(pTabs->m_bNoPrefix);
    EXPECT_EQ(CXTPTabPaintManager::davTabToolTipTruncated, pTabs->m_nToolTipMode);
    EXPECT_FALSE(pTabs->m_bClipHeader);
    EXPECT_TRUE(pTabs->m_bHotTracking);
    EXPECT_EQ(DAVGetDpiHelper()->ScaleX(21), pTabs->m_nItemSpacing);
    // Only the left and right margins are set, and they follow the DPI.
    EXPECT_EQ(CRect(DAVGetDpiHelper()->ScaleX(4), 0, DAVGetDpiHelper()->ScaleX(4), 0), pTabs->m_rcItemMargin);
    EXPECT_EQ(1, pTabs->GetAppearanceSet()->GetDefaultColorSet());
    EXPECT_EQ(CRect(0, 1, 0, 0), pTabs->GetAppearanceSet()->GetHeaderMargin());
}

TEST_F(RibbonPaintManagerTest, OnlyARibbonOnADwmFrameHasAGlassCaption)
{
    RibbonScope scope;
    ASSERT_NE(nullptr, scope.Ribbon());
    CXTPToolBar* pToolBar = scope.Frame()->GetCommandBars()->Add(L"Plain", CXTPCommandBar::xtpBarTop);
    const CRect rcTop(0, 0, 50, 10);
    EXPECT_FALSE(IsRectInRibbonCaption(nullptr, rcTop));
    // A plain toolbar in the same frame, asked about the same rectangle, must get the same answer
    // as null.
    EXPECT_FALSE(IsRectInRibbonCaption(pToolBar, rcTop));
    EXPECT_FALSE(IsRectInRibbonCaption(scope.Ribbon(), rcTop));
}

TEST_F(RibbonPaintManagerTest, AMinimisedRibbonDrawsItsSelectedTabUnselectedWhileThePopupIsClosed)
{
    RibbonScope scope;
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    pRibbon->AddTab(L"Home");
    pRibbon->AddTab(L"View");
    auto* pColors = dynamic_cast<CXTPRibbonTabColorSet*>(pRibbon->GetTabPaintManager()->GetColorSet());
    ASSERT_NE(nullptr, pColors);
    // Four distinct colours, so each result below shows which state chose it.
    pColors->m_clrText.SetStandardValue(RGB(1, 1, 1));
    pColors->m_clrTextSelected.SetStandardValue(RGB(2, 2, 2));
    pColors->m_clrTextHighlighted.SetStandardValue(RGB(3, 3, 3));
    pColors->m_clrTextDisabled.SetStandardValue(RGB(4, 4, 4));
    CXTPRibbonTab* pHome = pRibbon->GetTab(0);
    CXTPRibbonTab* pView = pRibbon->GetTab(1);

    EXPECT_EQ(RGB(2, 2, 2), pColors->GetItemTextColor(pHome));
    EXPECT_EQ(RGB(1, 1, 1), pColors->GetItemTextColor(pView));
    pRibbon->SetMinimized(TRUE);
    // Home is still the selected tab here, but with the popup closed it takes the normal text
    // colour.
    EXPECT_EQ(RGB(1, 1, 1), pColors->GetItemTextColor(pHome));
    pRibbon->GetControlTab()->SetFocused(TRUE);
    // Return on the focused tab control opens the popup, and Home gets its selected colour back.
    pRibbon->GetControlTab()->OnHookKeyDown(VK_RETURN, 0);
    ASSERT_TRUE(pRibbon->GetControlTab()->IsPopupOpen());
    EXPECT_EQ(RGB(2, 2, 2), pColors->GetItemTextColor(pHome));
    pRibbon->SetTrackingMode(CXTPCommandBar::davTrackingNone);
    pView->SetEnabled(FALSE);
    EXPECT_EQ(RGB(4, 4, 4), pColors->GetItemTextColor(pView));
}
