/*
 * Opens the tab popup of a minimised ribbon and checks its place on the screen, its copy of the
 * tab's groups, scrolling, keyboard tips and closing. OpenTabPopup fills the ribbon, minimises it,
 * positions and shows the frame, and only then opens the popup, whose place depends on those
 * steps. Each test works on the popup that comes back and ends with Close while its RibbonScope
 * still exists.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPMultiMonitor.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTabPopupToolBar.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

class RibbonTabPopupToolBarTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    // A minimised ribbon in a frame at (x, y) whose tab popup is open.
    static CXTPRibbonTabPopupToolBar* OpenTabPopup(RibbonScope& scope, int x, int y, int nGroups)
    {
        CXTPRibbonBar* pRibbon = scope.Ribbon();
        CXTPRibbonTab* pTab = pRibbon->AddTab(L"Home");
        for (int g = 0; g < nGroups; g++) {
            // Ids go up in tens, so groups do not collide: group 1 has id 110 and buttons 110 to
            // 112, its first button sharing the number of the group.
            CXTPRibbonGroup* pGroup = pTab->AddGroup(L"Group", 100 + g * 10);
            for (int i = 0; i < 3; i++)
                pGroup->Add(CXTPControl::xtpControlButton, 100 + g * 10 + i);
        }
        pRibbon->SetMinimized(TRUE);
        // The frame is moved and laid out before the popup opens, because the popup is placed from
        // the ribbon's position on the screen.
        scope.Frame()->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        scope.Frame()->ShowWindow(SW_SHOWNA);
        scope.Frame()->RecalcLayout();
        PumpPending();
        pRibbon->GetControlTab()->ShowPopup(FALSE);
        // Gives null when the tab control holds no bar or a bar of another class, which the
        // callers assert on first.
        return dynamic_cast<CXTPRibbonTabPopupToolBar*>(pRibbon->GetControlTab()->GetCommandBar());
    }

    static void Close(RibbonScope& scope)
    {
        scope.Frame()->GetCommandBars()->ClosePopups();
        scope.Ribbon()->SetTrackingMode(CXTPCommandBar::davTrackingNone);
        PumpPending();
    }
};

TEST_F(RibbonTabPopupToolBarTest, ThePopupSpansTheRibbonBelowTheTabAndHoldsACopyOfItsGroups)
{
    RibbonScope scope;
    CXTPRibbonTabPopupToolBar* pPopup = OpenTabPopup(scope, 40, 30, 2);
    ASSERT_NE(nullptr, pPopup);
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    EXPECT_NE(CXTPCommandBar::davTrackingNone, pPopup->GetTrackingMode());
    EXPECT_FALSE(pPopup->IsCustomizable());
    EXPECT_EQ(pRibbon, pPopup->GetRibbonBar());
    CXTPRibbonTab* pCopy = pPopup->GetRibbonTab();
    // The popup shows its own copy of the tab, so changes made to the popup's groups are not made
    // on the ribbon's originals.
    ASSERT_NE(pRibbon->GetSelectedTab(), pCopy);
    ASSERT_EQ(2, pCopy->GetGroups()->GetCount());
    CXTPRibbonGroup* pGroup = pCopy->GetGroups()->GetAt(0);
    EXPECT_EQ(pPopup, pGroup->GetParent());
    EXPECT_TRUE(pGroup->IsVisible());
    EXPECT_TRUE(pGroup->GetAt(0)->IsVisible());
    EXPECT_EQ(pGroup, pPopup->HitTestGroup(pGroup->GetRect().CenterPoint()));

    CRect rcRibbon, rcPopup;
    pRibbon->GetWindowRect(&rcRibbon);
    pPopup->GetWindowRect(&rcPopup);
    // The popup is as wide as the ribbon and hangs from the bottom of the excluded tab area. If
    // that bottom is at 80 and the groups are 95 high, it runs from 80 to 175.
    EXPECT_EQ(CRect(rcRibbon.left, pPopup->GetExcludeRect().bottom, rcRibbon.right,
                    pPopup->GetExcludeRect().bottom + pRibbon->GetGroupsFullHeight()),
              rcPopup);
    EXPECT_EQ(CRect(0, 0, rcPopup.Width(), rcPopup.Height()), pPopup->GetGroupsRect());
    Close(scope);
    // Closing ends tracking but does not destroy the popup, so the pointer can still be read until
    // the scope ends.
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, pPopup->GetTrackingMode());
}

TEST_F(RibbonTabPopupToolBarTest, ThePopupKeepsInsideTheWorkArea)
{
    CXTPMultiMonitor monitors;
    const CRect rcWork = monitors.GetWorkAreaFromPoint(CPoint(0, 0));
    struct Case
    {
        int x, y;
        BOOL bAbove;
    };
    // Left of the work area; near its bottom.
    const Case cases[] = {{rcWork.left - 50, rcWork.top + 30, FALSE}, {rcWork.left + 40, rcWork.bottom - 120, TRUE}};
    for (const Case& c : cases) {
        // A new frame and ribbon for each case, so the second popup starts without the position or
        // state of the first.
        RibbonScope scope;
        CXTPRibbonTabPopupToolBar* pPopup = OpenTabPopup(scope, c.x, c.y, 2);
        ASSERT_NE(nullptr, pPopup);
        CRect rcRibbon, rcPopup;
        scope.Ribbon()->GetWindowRect(&rcRibbon);
        pPopup->GetWindowRect(&rcPopup);
        // The part of the ribbon left of the work area, or 0 when there is none. With the work
        // area at 0 and a 600-wide ribbon at -42, the cut is 42 and the popup is 558 wide,
        // starting at 0.
        const int nCut = std::max(0, static_cast<int>(rcWork.left - rcRibbon.left));
        EXPECT_EQ(std::max(rcWork.left, rcRibbon.left), rcPopup.left);
        EXPECT_EQ(rcRibbon.Width() - nCut, rcPopup.Width());
        const CRect rcExclude = pPopup->GetExcludeRect();
        // Near the bottom of the screen there is no room below the tab, so the popup's bottom edge
        // meets the top of the excluded area instead.
        EXPECT_EQ(c.bAbove ? rcExclude.top : rcExclude.bottom, c.bAbove ? rcPopup.bottom : rcPopup.top);
        EXPECT_GE(rcPopup.top, rcWork.top);
        EXPECT_LE(rcPopup.bottom, rcWork.bottom);
        Close(scope);
    }
}

TEST_F(RibbonTabPopupToolBarTest, TooManyGroupsScrollInStepsOfFortyNeverLeftOfZero)
{
    RibbonScope scope;
    // Forty groups of three buttons are far wider than the popup, which is what brings up
    // scrolling.
    CXTPRibbonTabPopupToolBar* pPopup = OpenTabPopup(scope, 40, 30, 40);
    ASSERT_NE(nullptr, pPopup);
    CXTPRibbonGroups* pGroups = pPopup->GetRibbonTab()->GetGroups();
    const int nStep = DAVGetDpiHelper()->ScaleX(40);
    EXPECT_EQ(0, pGroups->GetScrollPos());
    EXPECT_FALSE(pPopup->IsScrollLeftVisible());
    EXPECT_TRUE(pPopup->IsScrollRightVisible());

    // Half an unscaled step from the left edge, so one step left would land at 20 - 40 = -20 and
    // has to stop at 0.
    pPopup->SetGroupsScrollPos(20);
    // The new position reaches the groups and the scroll buttons through a layout, so one is run
    // before they are read.
    pPopup->CalcDynamicLayout(0, 0);
    ASSERT_EQ(20, pGroups->GetScrollPos());
    EXPECT_TRUE(pPopup->IsScrollLeftVisible());
    // TRUE scrolls left and FALSE right; the second call starts from 0 and so lands on exactly one
    // step.
    pPopup->OnGroupsScroll(TRUE);
    EXPECT_EQ(0, pPopup->GetGroupsScrollPos());
    pPopup->OnGroupsScroll(FALSE);
    EXPECT_EQ(nStep, pPopup->GetGroupsScrollPos());
    Close(scope);
}

TEST_F(RibbonTabPopupToolBarTest, TipsNameTheCopysControlsAndEscapeClosesAPopupOpenedByTheMouse)
{
    RibbonScope scope;
    CXTPRibbonTabPopupToolBar* pPopup = OpenTabPopup(scope, 40, 30, 2);
    ASSERT_NE(nullptr, pPopup);
    CXTPCommandBars* pBars = scope.Frame()->GetCommandBars();
    for (int i = 0; i < pPopup->GetControlCount(); i++)
        pPopup->GetControl(i)->SetKeyboardTip(L"K");
    pBars->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    pBars->ShowKeyboardTips(pPopup, 1);
    int nButtons = 0;
    for (int i = 0; i < pBars->GetKeyboardTipCount(); i++) {
        const CXTPCommandBarKeyboardTip* pTip = pBars->GetKeyboardTip(i);
        auto* pControl = dynamic_cast<CXTPControl*>(pTip->m_pTarget);
        ASSERT_NE(nullptr, pControl);
        // The tips must point at controls of the popup's copy; a tip on the ribbon's own control
        // would belong to another collection.
        EXPECT_EQ(pPopup->GetControls(), pControl->GetControls());
        if (pControl->GetType() == CXTPControl::xtpControlButton && pControl->GetRibbonGroup() != nullptr) {
            ++nButtons;
            EXPECT_TRUE(pTip->m_bVisible);
        }
    }
    // Two groups of three buttons each. Tips on other kinds of control are not counted.
    EXPECT_EQ(6, nButtons);

    // Escape: the tips stay for the key itself, and the whole popup closes.
    EXPECT_TRUE(pPopup->ProcessNavigationKey(CXTPCommandBar::davNavEscape));
    // One key press ends tracking for the whole popup, although its tips were showing.
    EXPECT_EQ(CXTPCommandBar::davTrackingNone, pPopup->GetTrackingMode());
    Close(scope);
}

} // namespace
