/*
 * Drives the scroll buttons of a scrollable bar at two levels. CountingScrollBar is a plain
 * toolbar with a fixed groups area that only counts scroll steps, which isolates the placing of
 * the buttons and the press-and-hold loop. The later tests use a real ribbon, 240 wide with a much
 * wider tab, to check the scroll position itself. There a new position reaches the groups only
 * through RecalcLayout, so the tests set it, lay out, and then assert it before they scroll. The
 * left-button state is faked in the thread's keyboard table and cleared after each test.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonGroups.h"
#include "toolkit/ribbon/CXTPRibbonScrollableBar.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/DAVRegisterRibbonClasses.h"

namespace {

using CControlGroupsScroll = CXTPRibbonScrollableBar::CControlGroupsScroll;

// A toolbar with scroll buttons that counts its scroll steps; at the
// step given by m_nReleaseAt it posts the button release that ends a hold.
class CountingScrollBar : public CXTPToolBar, public CXTPRibbonScrollableBar
{
    // The bar is created from its RUNTIME_CLASS in AddCountingBar, so it needs dynamic creation
    // and a default constructor.
    DECLARE_DYNCREATE(CountingScrollBar)
public:
    CountingScrollBar() { InitScrollButtons(this); }

    void OnGroupsScroll(BOOL bScrollLeft) override
    {
        m_nSteps++;
        m_bLastLeft = bScrollLeft;
        // The release is posted, not sent, so it waits in the queue until this step has returned.
        // With -1 it never matches, as the count starts at 0 and only rises.
        if (m_nSteps == m_nReleaseAt)
            PostMessage(WM_LBUTTONUP, 0, 0);
    }
    CRect GetGroupsRect() const override { return m_rcGroupsArea; }
    CXTPRibbonGroup* HitTestGroup(CPoint) const override { return nullptr; }

    CRect m_rcGroupsArea{20, 10, 220, 90};
    int m_nSteps = 0;
    int m_nReleaseAt = -1;
    BOOL m_bLastLeft = FALSE;
};

IMPLEMENT_DYNCREATE(CountingScrollBar, CXTPToolBar)

// Sets or clears the thread's left-button state as GetKeyState sees it.
void SetLeftButtonDown(BOOL bDown)
{
    // The whole table is read first so that the other keys keep their state when it is written
    // back.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // The high bit marks a key as down.
    keys[VK_LBUTTON] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

class RibbonScrollableBarTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { DAVRegisterRibbonClasses(); }

    // The key state belongs to the thread and outlives a test, so it is cleared here, even when an
    // assertion ended the test early.
    void TearDown() override { SetLeftButtonDown(FALSE); }

    CountingScrollBar* AddCountingBar(RibbonScope& scope)
    {
        CXTPToolBar* pBar = scope.Frame()->GetCommandBars()->Add(L"Scroll", CXTPCommandBar::xtpBarTop,
                                                                 RUNTIME_CLASS(CountingScrollBar));
        // A null result stays null through the cast, and the tests assert on it.
        return static_cast<CountingScrollBar*>(pBar);
    }

    // A tab of ten groups of three buttons, far wider than the ribbon.
    static CXTPRibbonTab* AddWideTab(CXTPRibbonBar* pRibbon)
    {
        CXTPRibbonTab* pTab = pRibbon->AddTab(L"Home");
        for (int g = 0; g < 10; g++) {
            // Ids step by ten per group, so three buttons never run into the next group: group 2
            // has id 120 and its buttons 120, 121 and 122.
            CXTPRibbonGroup* pGroup = pTab->AddGroup(L"Group", 100 + g * 10);
            for (int i = 0; i < 3; i++)
                pGroup->Add(CXTPControl::xtpControlButton, 100 + g * 10 + i);
        }
        return pTab;
    }
};

TEST_F(RibbonScrollableBarTest, ScrollButtonsAreAppendedRightFirstAndNeverMoveOrGetTips)
{
    RibbonScope scope;
    CountingScrollBar* pBar = AddCountingBar(scope);
    ASSERT_NE(nullptr, pBar);
    CXTPControls* pControls = pBar->GetControls();
    const int nRight = pBar->GetScrollRightButton()->GetIndex();
    EXPECT_EQ(pBar->GetScrollRightButton(), pControls->GetAt(nRight));
    EXPECT_EQ(pBar->GetScrollLeftButton(), pControls->GetAt(nRight + 1));
    EXPECT_TRUE(pBar->GetScrollLeftButton()->IsScrollLeft());
    EXPECT_FALSE(pBar->GetScrollRightButton()->IsScrollLeft());
    EXPECT_EQ(0x12u, pBar->GetScrollLeftButton()->GetFlags());
    EXPECT_FALSE(pBar->GetScrollLeftButton()->IsCustomizeMovable());
    EXPECT_EQ(pBar, pBar->GetOwnerBar());
    EXPECT_EQ(pBar, CXTPRibbonScrollableBar::GetScrollableBar(pBar));
    EXPECT_EQ(nullptr, CXTPRibbonScrollableBar::GetScrollableBar(nullptr));
}

TEST_F(RibbonScrollableBarTest, ShownButtonsStraddleTheGroupsEdges)
{
    RibbonScope scope;
    CountingScrollBar* pBar = AddCountingBar(scope);
    ASSERT_NE(nullptr, pBar);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect g = pBar->m_rcGroupsArea;
    struct Case
    {
        BOOL bLeft, bRight;
    };
    for (const Case& c : {Case{TRUE, FALSE}, Case{FALSE, TRUE}, Case{TRUE, TRUE}, Case{FALSE, FALSE}}) {
        pBar->ShowScrollButtons(c.bLeft, c.bRight);
        EXPECT_EQ(c.bLeft, pBar->IsScrollLeftVisible());
        EXPECT_EQ(c.bRight, pBar->IsScrollRightVisible());
        if (c.bLeft) {
            // At 96 DPI the area from 20 to 220 puts the left button at 19 to 32 and the right one
            // at 208 to 221: one pixel outside the edge and twelve inside.
            EXPECT_EQ(CRect(g.left - pDpi->ScaleX(1), g.top, g.left + pDpi->ScaleX(12), g.bottom),
                      pBar->GetScrollLeftButton()->GetRect());
        }
        if (c.bRight) {
            EXPECT_EQ(CRect(g.right - pDpi->ScaleX(12), g.top, g.right + pDpi->ScaleX(1), g.bottom),
                      pBar->GetScrollRightButton()->GetRect());
        }
    }
}

TEST_F(RibbonScrollableBarTest, APressScrollsOnlyWhileTheLeftButtonIsDownAndRepeatsWhileHeld)
{
    RibbonScope scope;
    CountingScrollBar* pBar = AddCountingBar(scope);
    ASSERT_NE(nullptr, pBar);
    scope.Frame()->ShowWindow(SW_SHOWNA);
    PumpPending();
    pBar->ShowScrollButtons(TRUE, TRUE);
    CControlGroupsScroll* pLeft = pBar->GetScrollLeftButton();

    struct Case
    {
        BOOL bButtonDown;
        BOOL bReleaseQueued; // the release is already waiting when the press comes
        int nReleaseAt;      // else it comes with this step
        int nSteps;
    };
    // With the button up, nothing scrolls. A release already queued still allows the first step,
    // as that comes before the queue is read. A release posted by step 3 lets the hold repeat
    // twice after the first step.
    const Case cases[] = {
        {FALSE, FALSE, -1, 0},
        {TRUE, TRUE, -1, 1},
        {TRUE, FALSE, 3, 3},
    };
    for (const Case& c : cases) {
        pBar->m_nSteps = 0;
        pBar->m_nReleaseAt = c.nReleaseAt;
        SetLeftButtonDown(c.bButtonDown);
        if (c.bReleaseQueued)
            pBar->PostMessage(WM_LBUTTONUP, 0, 0);
        // The call returns only when the hold has ended, so the step count is final on the next
        // line.
        pLeft->OnLButtonDown(pLeft->GetRect().CenterPoint());
        EXPECT_EQ(c.nSteps, pBar->m_nSteps);
        if (c.nSteps > 0) {
            EXPECT_TRUE(pBar->m_bLastLeft);
        }
        // However the press ended, the button must be up again, the capture given back and no
        // timer message left waiting.
        EXPECT_FALSE(pLeft->GetPressed());
        EXPECT_EQ(nullptr, ::GetCapture());
        MSG msg;
        EXPECT_FALSE(::PeekMessageW(&msg, pBar->GetSafeHwnd(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
        // Drains the queue so that no message left from this case reaches the next one.
        PumpPending();
    }
}

TEST_F(RibbonScrollableBarTest, TheRibbonScrollsByFortyAndNeverLeftOfZero)
{
    const int nStep = DAVGetDpiHelper()->ScaleX(40);
    struct Case
    {
        int nStart;
        BOOL bLeft;
        int nExpected;
    };
    // At 96 DPI the step is 40: 20 to the left would be -20 and stops at 0, 60 to the left gives
    // 20, and 20 to the right gives 60.
    const Case cases[] = {{20, TRUE, 0}, {60, TRUE, 60 - nStep}, {20, FALSE, 20 + nStep}};
    for (const Case& c : cases) {
        // Each case gets a new ribbon, so no scroll position carries over.
        RibbonScope scope(240, 300);
        CXTPRibbonBar* pRibbon = scope.Ribbon();
        ASSERT_NE(nullptr, pRibbon);
        CXTPRibbonTab* pTab = AddWideTab(pRibbon);
        pRibbon->SetGroupsScrollPos(c.nStart);
        pRibbon->RecalcLayout(240, scope.HeightAt(240));
        ASSERT_EQ(c.nStart, pTab->GetGroups()->GetScrollPos());
        EXPECT_TRUE(pRibbon->IsScrollLeftVisible());
        pRibbon->OnGroupsScroll(c.bLeft);
        EXPECT_EQ(c.nExpected, pRibbon->GetGroupsScrollPos());
    }
}

TEST_F(RibbonScrollableBarTest, EnsureVisibleMovesAControlClearOfTheButtons)
{
    RibbonScope scope(240, 300);
    CXTPRibbonBar* pRibbon = scope.Ribbon();
    ASSERT_NE(nullptr, pRibbon);
    CXTPRibbonTab* pTab = AddWideTab(pRibbon);
    pRibbon->SetGroupsScrollPos(30);
    pRibbon->RecalcLayout(240, scope.HeightAt(240));
    CXTPRibbonGroups* pGroups = pTab->GetGroups();
    // The sums below start from position 30 with both buttons shown, so the test stops if the
    // layout did not keep them.
    ASSERT_EQ(30, pGroups->GetScrollPos());
    ASSERT_TRUE(pRibbon->IsScrollLeftVisible());
    ASSERT_TRUE(pRibbon->IsScrollRightVisible());
    const int n12 = DAVGetDpiHelper()->ScaleX(12);
    const CRect rcGroups = pRibbon->GetGroupsRect();

    // Clear of both buttons: nothing moves.
    pRibbon->CXTPRibbonScrollableBar::EnsureVisible(pGroups, CRect(40, 0, 60, 10));
    EXPECT_EQ(30, pRibbon->GetGroupsScrollPos());
    // The qualified name calls the base's version, whatever the ribbon bar itself declares. The
    // control starts at 5, under the left button; at 96 DPI the position goes from 30 to 23, which
    // moves its left edge to 12.
    pRibbon->CXTPRibbonScrollableBar::EnsureVisible(pGroups, CRect(5, 0, 25, 10));
    EXPECT_EQ(30 + 5 - n12, pRibbon->GetGroupsScrollPos());
    // The call above moved the position, so it is set back and laid out again before the right
    // side is tried.
    pRibbon->SetGroupsScrollPos(30);
    pRibbon->RecalcLayout(240, scope.HeightAt(240));
    ASSERT_EQ(30, pGroups->GetScrollPos());
    pRibbon->CXTPRibbonScrollableBar::EnsureVisible(pGroups, CRect(20, 0, rcGroups.right + 8, 10));
    // Control positions count from the left edge of the groups area. With an area from 3 to 237 at
    // 96 DPI, the control ends at 245 and the position becomes 245 - 234 + 30 + 12 = 53. That
    // shift of 23 puts its right edge at 222, 12 short of the width of 234.
    EXPECT_EQ(rcGroups.right + 8 - rcGroups.Width() + 30 + n12, pRibbon->GetGroupsScrollPos());

    // No width at all: the buttons still get sound rectangles.
    pRibbon->RecalcLayout(0, scope.HeightAt(0));
    // A negative width would mean a rectangle whose right edge lies left of its left edge.
    EXPECT_GE(pRibbon->GetScrollLeftButton()->GetRect().Width(), 0);
    EXPECT_GE(pRibbon->GetScrollRightButton()->GetRect().Width(), 0);
}

} // namespace
