/*
 * Tests the logic of a tab strip without a full tab control: the item list and selection, keys,
 * layout, hit tests, scrolling, close buttons, dragging, tooltips and hot tracking. The first
 * tests use TestStrip, which has no window and lays itself out in a fixed rectangle. The later
 * ones use TestStripWnd, which has a window, because tracking a click needs messages and mouse
 * capture. There, ClickWithQueued supplies the messages that follow a press, and counters and
 * lists on the strip record the scrolls, commands, swaps and moves that result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestStripWnd.h"
#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

// A window-less strip with its own paint manager, laid out for 400 x 100.
class TestStrip : public CXTPTabManager
{
public:
    TestStrip() : m_pPaintManager(new CXTPTabPaintManager) {}
    ~TestStrip() override
    {
        // The items are deleted while the paint manager still exists and the overrides of this
        // class still apply; in the base destructor neither would be true.
        DeleteAllItems();
        m_pPaintManager->InternalRelease();
    }

    CXTPTabPaintManager* GetPaintManager() const override { return m_pPaintManager; }
    void Reposition() override
    {
        m_nRepositions++;
        HDC hDC = ::GetDC(nullptr);
        // With no window of its own, the strip borrows the screen DC for the layout.
        m_pPaintManager->RepositionTabControl(this, CDC::FromHandle(hDC), CRect(0, 0, 400, 100));
        ::ReleaseDC(nullptr, hDC);
    }
    void RedrawControl(LPCRECT, BOOL) override {}
    BOOL DrawIcon(CDC*, CPoint, CXTPTabManagerItem*, BOOL, CSize&) const override { return FALSE; }
    void SetSelectedItem(CXTPTabManagerItem* pItem) override
    {
        // Records the index the item has at the time of the call, with -1 for no item. Later
        // inserts may move the item without changing what was recorded.
        m_selections.push_back(pItem != nullptr ? pItem->GetIndex() : -1);
        CXTPTabManager::SetSelectedItem(pItem);
    }

    CXTPTabPaintManager* m_pPaintManager;
    int m_nRepositions = 0;
    std::vector<int> m_selections;
};

} // namespace

TEST(CXTPTabManagerTest, InsertedItemsAreNumberedAndTheFirstIsSelected)
{
    TestStrip strip;
    // The list grows as B, then A B, then A B D, then A B C D: an index inserts before the item
    // now there, and -1 appends.
    strip.InsertItem(0, L"B");
    strip.InsertItem(0, L"A");
    strip.InsertItem(-1, L"D");
    strip.InsertItem(2, L"C");
    ASSERT_EQ(4, strip.GetItemCount());
    const wchar_t* captions[] = {L"A", L"B", L"C", L"D"};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(CString(captions[i]), strip.GetItem(i)->GetCaption());
        EXPECT_EQ(i, strip.GetItem(i)->GetIndex());
    }
    EXPECT_EQ(1, strip.GetCurSel()) << "B, the first item inserted, stays selected";
    // One call was made, when B was still at index 0. Its move to index 1 needs no new selection,
    // because the strip follows the item and not the number.
    EXPECT_EQ((std::vector<int>{0}), strip.m_selections);
}

TEST(CXTPTabManagerTest, DeletingTheSelectedItemSelectsItsNeighbour)
{
    TestStrip strip;
    for (const wchar_t* psz : {L"A", L"B", L"C"})
        strip.InsertItem(-1, psz);
    strip.SetCurSel(2);
    EXPECT_TRUE(strip.DeleteItem(2));
    EXPECT_EQ(1, strip.GetCurSel()) << "the new last item";
    // An index past the end is refused with FALSE and leaves A and B in place.
    EXPECT_FALSE(strip.DeleteItem(5));
    EXPECT_TRUE(strip.DeleteItem(0));
    // B has moved down to index 0 after A went, so this second call empties the strip.
    EXPECT_TRUE(strip.DeleteItem(0));
    EXPECT_EQ(-1, strip.GetCurSel());
    EXPECT_EQ(nullptr, strip.GetSelectedItem());

    for (const wchar_t* psz : {L"A", L"B"})
        strip.InsertItem(-1, psz);
    // Clearing the whole strip must drop the selected item too, or the selection would point to a
    // deleted item.
    strip.DeleteAllItems();
    EXPECT_EQ(0, strip.GetItemCount());
    EXPECT_EQ(nullptr, strip.GetSelectedItem());
}

TEST(CXTPTabManagerTest, ItemColoursCycleThroughEight)
{
    TestStrip strip;
    for (int i = 0; i < 9; i++)
        strip.InsertItem(-1, L"x");
    EXPECT_EQ(RGB(138, 168, 228), strip.GetItem(0)->GetColor());
    EXPECT_EQ(RGB(216, 171, 192), strip.GetItem(7)->GetColor());
    // Nine items are just enough to see the wrap: index 8 gets the colour of index 0.
    EXPECT_EQ(RGB(138, 168, 228), strip.GetItem(8)->GetColor()) << "the ninth item starts again";
    strip.GetItem(1)->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), strip.GetItem(1)->GetColor());
}

TEST(CXTPTabManagerTest, KeysMoveTheSelection)
{
    TestStrip strip;
    for (const wchar_t* psz : {L"A", L"B", L"C", L"D"})
        strip.InsertItem(-1, psz);
    // With the first item disabled and the last one hidden, keys can reach only items 1 and 2.
    strip.GetItem(0)->SetEnabled(FALSE);
    strip.GetItem(3)->SetVisible(FALSE);
    struct KeyCase
    {
        UINT nChar;
        BOOL bResult;
        int nSelected;
    };
    // The rows run in order on one strip, each starting from the selection the row before left.
    // The result tells whether the key was consumed, which may be TRUE with the selection
    // unchanged, as for VK_UP here.
    const KeyCase cases[] = {
        {VK_HOME, TRUE, 1}, // skips the disabled first item
        {VK_LEFT, TRUE, 1}, // nothing enabled before it
        {VK_RIGHT, TRUE, 2}, {VK_RIGHT, TRUE, 2}, // the hidden last item is skipped
        {VK_UP, TRUE, 2}, // a vertical key on a horizontal strip
        {VK_END, TRUE, 2},   {'A', FALSE, 2},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(c.bResult, strip.PerformKeyDown(nullptr, c.nChar)) << c.nChar;
        EXPECT_EQ(c.nSelected, strip.GetCurSel()) << c.nChar;
    }
}

TEST(CXTPTabManagerTest, LayoutPlacesItemsOneAfterAnother)
{
    TestStrip strip;
    for (const wchar_t* psz : {L"One", L"Two", L"Three"})
        strip.InsertItem(-1, psz);
    // Header margin 2, 3, 6, 0; row height at least 18 text rows + icons: 20.
    const CRect rcHeader = strip.m_rcHeaderRect;
    EXPECT_EQ(CRect(0, 0, 400, 23), rcHeader);
    // The first tab starts after the left margin of 2, and each further one must start exactly
    // where the one before ended.
    int x = 2;
    for (int i = 0; i < 3; i++) {
        const CRect rc = strip.GetItem(i)->GetRect();
        EXPECT_EQ(x, rc.left) << i;
        EXPECT_EQ(3, rc.top);
        EXPECT_EQ(23, rc.bottom);
        EXPECT_EQ(rc.Width(), strip.GetItem(i)->GetLength());
        EXPECT_GT(rc.Width(), 12) << "caption plus 6 on each side";
        x = rc.right;
    }
    EXPECT_EQ(strip.GetItem(1), strip.HitTest(strip.GetItem(1)->GetRect().CenterPoint()));
    strip.GetItem(1)->SetEnabled(FALSE);
    EXPECT_EQ(nullptr, strip.HitTest(strip.GetItem(1)->GetRect().CenterPoint()));
    // y = 60 is in the page area, far below the header's end at 23.
    EXPECT_EQ(nullptr, strip.HitTest(CPoint(200, 60)));
    // The page: below the header, inside the 2-pixel frame.
    EXPECT_EQ(CRect(2, 24, 398, 98), strip.m_rcClient);
}

TEST(CXTPTabManagerTest, ColourSetChangeReachesThePaintManager)
{
    TestStrip strip;
    strip.InsertItem(-1, L"A");
    // Inserting the item may already have laid out the strip, so the count is compared with its
    // value before the colour change.
    const int nBefore = strip.m_nRepositions;
    strip.SetColor(CXTPTabPaintManager::davTabColorWinNative);
    EXPECT_EQ(CXTPTabPaintManager::davTabColorWinNative, strip.GetPaintManager()->GetColor());
    EXPECT_GT(strip.m_nRepositions, nBefore);
    strip.SetColor(3);
    EXPECT_EQ(3, strip.GetPaintManager()->GetColor());
}

TEST(CXTPTabManagerTest, KeysFollowPositionAndLayoutDirection)
{
    struct KeyCase
    {
        int nPosition;
        DWORD dwExStyle;
        UINT nChar;
        int nSelected;
    };
    // Each row gets a new strip with the middle item of three selected, so a result of 0 means
    // back, 2 means on and 1 means no move.
    const KeyCase cases[] = {
        {CXTPTabManager::davTabPositionLeft, 0, VK_LEFT, 1}, // consumed, nothing changes
        {CXTPTabManager::davTabPositionLeft, 0, VK_DOWN, 2},
        {CXTPTabManager::davTabPositionLeft, 0, VK_UP, 0},
        {CXTPTabManager::davTabPositionTop, 0, VK_LEFT, 0},
        {CXTPTabManager::davTabPositionTop, WS_EX_LAYOUTRTL, VK_LEFT, 2}, // mirrored: left goes on
        {CXTPTabManager::davTabPositionTop, WS_EX_LAYOUTRTL, VK_RIGHT, 0},
    };
    for (const KeyCase& c : cases) {
        TestStripWnd strip(CSize(300, 60), c.dwExStyle);
        strip.m_pPaintManager->SetPosition(c.nPosition);
        strip.AddItems({L"A", L"B", L"C"});
        strip.SetCurSel(1);
        EXPECT_TRUE(strip.PerformKeyDown(strip.m_hWnd, c.nChar));
        EXPECT_EQ(c.nSelected, strip.GetCurSel()) << c.nPosition << " " << c.dwExStyle << " " << c.nChar;
    }
    TestStripWnd empty;
    // With items present VK_HOME is consumed even if nothing changes; an empty strip lets it pass.
    EXPECT_FALSE(empty.PerformKeyDown(empty.m_hWnd, VK_HOME)) << "no items: not consumed";
}

TEST(CXTPTabManagerTest, HitTestsSkipDisabledItemsAndStopAtDisabledButtons)
{
    TestStripWnd strip(CSize(150, 60));
    strip.UseFixedLengths();
    strip.AddItems({L"50", L"60", L"70"});
    const CPoint ptItem1 = strip.GetItem(1)->GetRect().CenterPoint();
    EXPECT_EQ(strip.GetItem(1), strip.HitTest(ptItem1));
    // The item keeps its place when disabled, so the same point must now give null.
    strip.GetItem(1)->SetEnabled(FALSE);
    EXPECT_EQ(nullptr, strip.HitTest(ptItem1));
    EXPECT_EQ(nullptr, strip.HitTest(CPoint(20, 40))) << "below the header";

    // The left arrow is disabled at offset 0: the search stops there with null.
    CXTPTabManagerNavigateButton* pLeft =
        strip.FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonLeft);
    CXTPTabManagerNavigateButton* pRight =
        strip.FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonRight);
    EXPECT_EQ(nullptr, strip.HitTestNavigateButton(pLeft->GetRect().CenterPoint(), FALSE));
    int nIndex = -1;
    // The optional last argument receives the button's position in the strip's array, which is 1
    // for the right arrow.
    EXPECT_EQ(pRight, strip.HitTestNavigateButton(pRight->GetRect().CenterPoint(), TRUE, &nIndex));
    EXPECT_EQ(1, nIndex);
    // A click on the disabled arrow does nothing.
    EXPECT_FALSE(strip.PerformClick(strip.m_hWnd, pLeft->GetRect().CenterPoint()));
    EXPECT_EQ(0, strip.m_nScrolls);
}

TEST(CXTPTabManagerTest, ArrowsScrollInTwentyPixelSteps)
{
    TestStripWnd strip(CSize(150, 60));
    strip.UseFixedLengths();
    strip.AddItems({L"50", L"60", L"70"});
    // Scrolling moves the tabs but not the arrows, so the two points stay valid for the whole
    // table.
    const CPoint ptLeft = strip.FindNavigateButton(0)->GetRect().CenterPoint();
    const CPoint ptRight = strip.FindNavigateButton(1)->GetRect().CenterPoint();
    struct StepCase
    {
        CPoint pt;
        int nOffset;
    };
    // Offsets are zero or negative. From 0 the right arrow gives -20 and the left one returns to
    // 0; the second left click finds its arrow disabled and changes nothing, and two right clicks
    // then reach -40.
    const StepCase cases[] = {{ptRight, -20}, {ptLeft, 0}, {ptLeft, 0}, {ptRight, -20}, {ptRight, -40}};
    for (const StepCase& c : cases) {
        // The release travels with the click because the press is tracked in a loop that ends when
        // the button goes up.
        strip.ClickWithQueued(c.pt, {strip.MakeMessage(WM_LBUTTONUP, 0, c.pt)});
        EXPECT_EQ(c.nOffset, strip.GetScrollOffset());
        EXPECT_EQ(nullptr, ::GetCapture());
    }
    strip.SetScrollOffset(25);
    EXPECT_EQ(0, strip.GetScrollOffset()) << "never positive";
}

TEST(CXTPTabManagerTest, HeldArrowRepeatsUntilDisabled)
{
    TestStripWnd strip(CSize(150, 60));
    strip.UseFixedLengths();
    strip.AddItems({L"50", L"60", L"70"});
    CXTPTabManagerNavigateButton* pRight = strip.FindNavigateButton(1);
    const CPoint ptRight = pRight->GetRect().CenterPoint();
    // A timer message made by hand stands for one repeat, so the number of steps does not depend
    // on real time.
    const MSG tick = strip.MakeMessage(WM_TIMER, CXTPTabManagerNavigateButton::kRepeatTimerId, CPoint(0, 0));
    // Held: one step at once and one per repeat; the end pulls back to -55.
    strip.ClickWithQueued(ptRight, {tick, tick, strip.MakeMessage(WM_LBUTTONUP, 0, ptRight)});
    EXPECT_EQ(3, strip.m_nScrolls);
    // The press and two ticks ask for -20, -40 and -60; the last is limited to -55, where the
    // final tab is fully scrolled in.
    EXPECT_EQ(-55, strip.GetScrollOffset());

    // Back with the left arrow: -35, -15, 0, then it is disabled and stops.
    strip.m_nScrolls = 0;
    const CPoint ptLeft = strip.FindNavigateButton(0)->GetRect().CenterPoint();
    strip.ClickWithQueued(ptLeft, {tick, tick, tick, tick, strip.MakeMessage(WM_LBUTTONUP, 0, ptLeft)});
    // The press and the first two ticks do the work: -55 to -35, to -15, and then 0 because 5
    // would be positive. The other two ticks find the arrow disabled.
    EXPECT_EQ(3, strip.m_nScrolls);
    EXPECT_EQ(0, strip.GetScrollOffset());
    EXPECT_FALSE(strip.FindNavigateButton(0)->IsEnabled());

    // Escape cancels; a release outside the button does nothing (the ticks already scrolled).
    strip.m_nScrolls = 0;
    strip.ClickWithQueued(ptRight, {strip.MakeMessage(WM_KEYDOWN, VK_ESCAPE, CPoint(0, 0))});
    // The step made by the press itself stays; Escape ends the repeat and the capture but does not
    // scroll back.
    EXPECT_EQ(1, strip.m_nScrolls);
    EXPECT_FALSE(pRight->IsPressed());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST(CXTPTabManagerTest, CloseButtonsActOnReleaseInside)
{
    TestStripWnd strip(CSize(300, 60));
    strip.SetTabCloseMode(CXTPTabManagerNavigateButton::davTabNavigateModeAlways);
    strip.AddItems({L"One", L"Two"});
    CXTPTabManagerNavigateButton* pClose =
        strip.FindNavigateButton(CXTPTabManagerNavigateButton::davTabNavigateButtonClose);
    // The tabs' own close buttons are governed by SetTabCloseMode; the strip's button has separate
    // flags and needs a new layout before it has a rectangle to click.
    pClose->SetFlags(CXTPTabManagerNavigateButton::davTabNavigateModeAlways);
    strip.Reposition();
    const CPoint pt = pClose->GetRect().CenterPoint();
    ASSERT_FALSE(pClose->GetRect().IsRectEmpty());
    strip.ClickWithQueued(pt, {strip.MakeMessage(WM_LBUTTONUP, 0, CPoint(1, 40))});
    EXPECT_TRUE(strip.m_commands.empty()) << "released outside";
    strip.ClickWithQueued(pt, {strip.MakeMessage(WM_LBUTTONUP, 0, pt)});
    // Two clicks leave one entry, so the release outside sent no command and the one inside sent
    // exactly one.
    EXPECT_EQ((std::vector<int>{2}), strip.m_commands);
    EXPECT_EQ(pClose->GetTooltip(), CString(L"Close"));
}

TEST(CXTPTabManagerTest, CloseButtonVisibilityFollowsModeAndClosable)
{
    using Button = CXTPTabManagerNavigateButton;
    TestStripWnd strip(CSize(300, 60));
    strip.SetTabCloseMode(Button::davTabNavigateModeAuto);
    strip.AddItems({L"One", L"Two"});
    // In automatic mode a tab shows its own close button while it is selected, so item 1 is the
    // one whose button can appear.
    strip.SetCurSel(1);
    Button* pClose = strip.FindNavigateButton(Button::davTabNavigateButtonClose);
    Button* pTabClose0 = strip.GetItem(0)->GetNavigateButtons()->GetAt(0);
    Button* pTabClose1 = strip.GetItem(1)->GetNavigateButtons()->GetAt(0);
    EXPECT_EQ(CString(L"Close"), pTabClose0->GetTooltip());
    EXPECT_EQ(strip.GetItem(0), pTabClose0->GetItem());

    struct VisibleCase
    {
        int nStripMode;
        BOOL bClosable;
        BOOL bStrip;
        BOOL bTab0;
        BOOL bTab1;
    };
    // The strip's button follows its own mode: hidden for never, shown for always even if the
    // selected tab cannot be closed, and in automatic mode shown when that tab can be closed. The
    // tabs' buttons do not depend on the strip mode; tab 1 follows its closable flag, and tab 0
    // stays hidden because it is not selected.
    const VisibleCase cases[] = {
        {Button::davTabNavigateModeNever, TRUE, FALSE, FALSE, TRUE},
        {Button::davTabNavigateModeAuto, TRUE, TRUE, FALSE, TRUE},
        {Button::davTabNavigateModeAuto, FALSE, FALSE, FALSE, FALSE},
        {Button::davTabNavigateModeAlways, FALSE, TRUE, FALSE, FALSE},
    };
    for (const VisibleCase& c : cases) {
        pClose->SetFlags(c.nStripMode);
        strip.GetItem(1)->SetClosable(c.bClosable);
        EXPECT_EQ(c.bStrip, strip.IsNavigateButtonVisible(pClose)) << c.nStripMode << " " << c.bClosable;
        EXPECT_EQ(c.bTab0, strip.IsNavigateButtonVisible(pTabClose0));
        EXPECT_EQ(c.bTab1, strip.IsNavigateButtonVisible(pTabClose1));
        // A visible button has a rectangle and a hidden one has an empty rectangle. Nothing here
        // asks for a layout, so the changes above must bring the rectangle up to date themselves.
        EXPECT_EQ(c.bStrip, !pClose->GetRect().IsRectEmpty());
    }
    strip.DeleteItem(0);
    EXPECT_EQ(1, strip.GetItemCount());
}

TEST(CXTPTabManagerTest, DragReorderSwapsStepByStep)
{
    TestStripWnd strip(CSize(400, 60));
    strip.UseFixedLengths();
    strip.AddItems({L"50", L"60", L"70", L"80"});
    // A tab other than the dragged one is selected first, so that the drag has to change the
    // selection.
    strip.SetCurSel(3);
    CXTPTabManagerItem* pDragged = strip.GetItem(0);
    const CPoint ptStart = pDragged->GetRect().CenterPoint();
    // The target is read before the drag, since the swaps move the tabs and item 2 would then be
    // another one.
    const CPoint ptTarget = strip.GetItem(2)->GetRect().CenterPoint();
    strip.ClickWithQueued(
        ptStart, {strip.MakeMessage(WM_MOUSEMOVE, MK_LBUTTON, ptTarget), strip.MakeMessage(WM_LBUTTONUP, 0, ptTarget)});
    // One long mouse move still goes through neighbours: the tab changes places with index 1, then
    // with index 2. The finished drag is reported as a single move from 0 to 2.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}), strip.m_swaps);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 2}}), strip.m_moves);
    EXPECT_EQ(2, pDragged->GetIndex());
    EXPECT_EQ(pDragged, strip.GetSelectedItem()) << "the dragged item is selected";
    EXPECT_EQ(nullptr, ::GetCapture());

    // Without reordering a click selects at once.
    strip.SetAllowReorder(FALSE);
    strip.m_moves.clear();
    // No release is queued, so the selection must already come from the press.
    strip.ClickWithQueued(strip.GetItem(3)->GetRect().CenterPoint(), {});
    EXPECT_EQ(3, strip.GetCurSel());
    EXPECT_TRUE(strip.m_moves.empty());
}

TEST(CXTPTabManagerTest, ClickTrackingSelectsOnReleaseInside)
{
    TestStripWnd strip(CSize(400, 60));
    strip.UseFixedLengths();
    strip.AddItems({L"50", L"60", L"70"});
    // Reordering is off so that a press does not start a drag, and selection on button down is off
    // so that the strip must wait for the release.
    strip.SetAllowReorder(FALSE);
    strip.m_pPaintManager->m_bSelectOnButtonDown = FALSE;
    strip.SetCurSel(0);
    const CPoint pt = strip.GetItem(1)->GetRect().CenterPoint();
    strip.ClickWithQueued(pt, {strip.MakeMessage(WM_MOUSEMOVE, MK_LBUTTON, CPoint(300, 40)),
                               strip.MakeMessage(WM_LBUTTONUP, 0, CPoint(300, 40))});
    EXPECT_EQ(0, strip.GetCurSel()) << "released outside";
    // The pressed mark must be dropped even when the click comes to nothing, or the tab would go
    // on looking pressed.
    EXPECT_EQ(nullptr, strip.GetPressedItem());
    strip.ClickWithQueued(pt, {strip.MakeMessage(WM_LBUTTONUP, 0, pt)});
    EXPECT_EQ(1, strip.GetCurSel());
}

TEST(CXTPTabManagerTest, TooltipsByModeAndTruncation)
{
    struct TipCase
    {
        int nMode;
        int nItem;
        const wchar_t* pszTip;
        INT_PTR nResult;
    };
    // Lengths of 20, 100 and 100 make 220 in a strip 150 wide, so shrinking cuts the long tabs and
    // leaves the first whole. The result is the item's index, or -1 for no tip, which an empty
    // text gives even in the always mode.
    const TipCase cases[] = {
        {CXTPTabPaintManager::davTabToolTipTruncated, 0, L"tip", -1}, // fits
        {CXTPTabPaintManager::davTabToolTipTruncated, 1, L"tip", 1}, // shrunk
        {CXTPTabPaintManager::davTabToolTipAlways, 0, L"tip", 0},
        {CXTPTabPaintManager::davTabToolTipAlways, 0, L"", -1},
        {CXTPTabPaintManager::davTabToolTipNever, 1, L"tip", -1},
    };
    for (const TipCase& c : cases) {
        TestStripWnd strip(CSize(150, 60));
        strip.UseFixedLengths();
        strip.m_pPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutShrinkToFit);
        strip.m_pPaintManager->m_nToolTipMode = c.nMode;
        strip.AddItems({L"20", L"100", L"100"});
        strip.GetItem(c.nItem)->SetToolTip(c.pszTip);
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        const CPoint pt = strip.GetItem(c.nItem)->GetRect().CenterPoint();
        EXPECT_EQ(c.nResult, strip.PerformToolHitTest(strip.m_hWnd, pt, &ti)) << c.nMode << " " << c.nItem;
        if (c.nResult >= 0) {
            EXPECT_STREQ(c.pszTip, ti.lpszText);
            EXPECT_EQ(strip.GetItem(c.nItem)->GetRect(), CRect(ti.rect));
        }
        // The text is allocated for the caller, who frees it. When there is no tip the pointer is
        // still null from the zeroed structure, and free accepts that.
        free(ti.lpszText);
    }

    // A navigate button's tip, with its array position as the id.
    TestStripWnd strip(CSize(150, 60));
    strip.UseFixedLengths();
    strip.AddItems({L"50", L"60", L"70"});
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    const CPoint ptRight = strip.FindNavigateButton(1)->GetRect().CenterPoint();
    // Here 1 is the position of the right arrow among the buttons. An item's tip could return the
    // same number, so the text check below tells them apart.
    EXPECT_EQ(1, strip.PerformToolHitTest(strip.m_hWnd, ptRight, &ti));
    EXPECT_STREQ(L"Scroll Right", ti.lpszText);
    free(ti.lpszText);
    strip.m_pPaintManager->SetPosition(CXTPTabManager::davTabPositionLeft);
    // The tip depends on the strip's position: the same button scrolls down once the strip is
    // vertical.
    EXPECT_EQ(CString(L"Scroll Down"), strip.FindNavigateButton(1)->GetTooltip());
}

TEST(CXTPTabManagerTest, HotTrackingFollowsTheMouse)
{
    TestStripWnd strip(CSize(400, 60));
    strip.UseFixedLengths();
    strip.m_pPaintManager->m_bHotTracking = TRUE;
    strip.AddItems({L"50", L"60"});
    ::SetForegroundWindow(strip.m_hWnd);
    // Highlighting needs an active top-level window, and Windows may refuse SetForegroundWindow;
    // checking it here keeps such a refusal from looking like broken tracking.
    ASSERT_TRUE(CXTPDrawHelpers::IsTopParentActive(strip.m_hWnd));
    strip.PerformMouseMove(strip.m_hWnd, strip.GetItem(1)->GetRect().CenterPoint());
    EXPECT_EQ(strip.GetItem(1), strip.GetHighlightedItem());
    EXPECT_TRUE(strip.GetItem(1)->IsHighlighted());
    // This point is below the tabs, so the move must clear the highlight instead of leaving it on
    // the last tab.
    strip.PerformMouseMove(strip.m_hWnd, CPoint(300, 40));
    EXPECT_EQ(nullptr, strip.GetHighlightedItem());
}
