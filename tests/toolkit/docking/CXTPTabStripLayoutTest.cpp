/*
 * Layout tests that compare item, header and button rectangles, row numbers and scroll offsets
 * with numbers worked out by hand. A test builds a strip of a given size, sets the layout and its
 * options, adds items and reads the results directly, since AddItems, SetCurSel and Resize leave
 * the strip laid out. With UseFixedLengths the caption is the length, so L"50" is an item 50
 * pixels long and the numbers do not depend on a font. The header is 20 pixels high for one row,
 * and the arrows are 12 by 12.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestStripWnd.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabStripLayout.h"

namespace {

using Button = CXTPTabManagerNavigateButton;

// Gathers the laid-out lengths in item order, so that one comparison covers the strip and a
// failure prints all of them.
std::vector<int> Lengths(const CXTPTabManager& strip)
{
    std::vector<int> lengths;
    for (int i = 0; i < strip.GetItemCount(); i++)
        lengths.push_back(strip.GetItem(i)->GetLength());
    return lengths;
}

std::vector<int> Rows(const CXTPTabManager& strip)
{
    std::vector<int> rows;
    for (int i = 0; i < strip.GetItemCount(); i++)
        rows.push_back(strip.GetItem(i)->GetRow());
    return rows;
}

} // namespace

// Items 50, 60 and 70 long on a 150-pixel strip (row height 20): both
// arrows show, scrolling moves the items, widening pulls them back.
TEST(CXTPTabStripLayoutTest, NaturalLayoutScrollsWithArrows)
{
    TestStripWnd strip(CSize(150, 60));
    strip.UseFixedLengths();
    strip.AddItems({L"50", L"60", L"70"});
    CXTPTabManagerNavigateButton* pLeft = strip.FindNavigateButton(Button::davTabNavigateButtonLeft);
    CXTPTabManagerNavigateButton* pRight = strip.FindNavigateButton(Button::davTabNavigateButtonRight);

    // The right arrow ends at 150 - 1 = 149 and starts 12 pixels earlier; the left arrow joins it
    // at 137. Vertically (20 - 12) / 2 = 4. The header for the items then ends where the left
    // arrow starts, at 125.
    EXPECT_EQ(CRect(137, 4, 149, 16), pRight->GetRect()) << "at the end, less one pixel, centred";
    EXPECT_EQ(CRect(125, 4, 137, 16), pLeft->GetRect());
    EXPECT_FALSE(pLeft->IsEnabled()) << "nothing to scroll back to at offset 0";
    EXPECT_TRUE(pRight->IsEnabled());
    EXPECT_EQ(CRect(0, 0, 125, 20), strip.m_rcHeaderRect);
    // Items keep their natural length and run on past the header: 50 + 60 = 110 is the start, 110
    // + 70 = 180 the end.
    EXPECT_EQ(CRect(110, 0, 180, 20), strip.GetItem(2)->GetRect());

    const CPoint ptRight = pRight->GetRect().CenterPoint();
    // Each click scrolls by 20 pixels. The items are 180 long and the header 125, so 55 pixels are
    // hidden at first and both clicks have room to scroll.
    for (int nExpected : {-20, -40}) {
        // The button-up message is queued together with the click, so the press finds its release.
        strip.ClickWithQueued(ptRight, {strip.MakeMessage(WM_LBUTTONUP, 0, ptRight)});
        EXPECT_EQ(nExpected, strip.GetScrollOffset());
    }
    EXPECT_EQ(CRect(-40, 0, 10, 20), strip.GetItem(0)->GetRect());
    EXPECT_TRUE(pLeft->IsEnabled());

    // At 300 pixels the 180 pixels of items fit. Keeping the offset of -40 would leave a gap at
    // the end, so it returns to 0 and both arrows get empty rectangles.
    strip.Resize(300, 60);
    EXPECT_EQ(0, strip.GetScrollOffset()) << "the empty end pulls the items back";
    EXPECT_TRUE(pLeft->GetRect().IsRectEmpty());
    EXPECT_TRUE(pRight->GetRect().IsRectEmpty());
    EXPECT_EQ(CRect(0, 0, 300, 20), strip.m_rcHeaderRect) << "the header keeps its full length";
}

TEST(CXTPTabStripLayoutTest, ShrinkToFitSharesTheRestAmongTheLongItems)
{
    struct ShrinkCase
    {
        int cx;
        std::vector<int> lengths;
    };
    // An item shorter than its share keeps its length and the others divide what is left. At 150:
    // 150 - 20 = 130, so 65 each. At 151 the odd pixel goes to the last item. At 300 the 220
    // pixels needed fit, and nothing is stretched to fill the rest.
    const ShrinkCase cases[] = {
        {150, {20, 65, 65}}, {151, {20, 65, 66}}, {300, {20, 100, 100}}, // everything fits: nothing shrinks
    };
    for (const ShrinkCase& c : cases) {
        TestStripWnd strip(CSize(c.cx, 60));
        strip.UseFixedLengths();
        strip.m_pPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutShrinkToFit);
        strip.AddItems({L"20", L"100", L"100"});
        EXPECT_EQ(c.lengths, Lengths(strip)) << c.cx;
        // Shrinking changes GetLength only; the needed length stays at 100, so the natural size is
        // still known when the strip is widened.
        EXPECT_EQ(100, strip.GetItem(2)->GetNeededLength());
        EXPECT_TRUE(strip.FindNavigateButton(Button::davTabNavigateButtonRight)->GetRect().IsRectEmpty());
    }
}

TEST(CXTPTabStripLayoutTest, ShrinkingLeavesRoomForAlwaysShownArrows)
{
    TestStripWnd strip(CSize(174, 60));
    strip.UseFixedLengths();
    strip.m_pPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutShrinkToFit);
    strip.FindNavigateButton(Button::davTabNavigateButtonLeft)->SetFlags(Button::davTabNavigateModeAlways);
    strip.FindNavigateButton(Button::davTabNavigateButtonRight)->SetFlags(Button::davTabNavigateModeAlways);
    strip.AddItems({L"20", L"100", L"100"});
    // The arrows take 2 * 12 = 24 pixels, which leaves 150 and so the same lengths as in the test
    // above. The extra parentheses keep the commas of the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<int>{20, 65, 65}), Lengths(strip)) << "174 less two 12-pixel arrows";
    EXPECT_FALSE(strip.FindNavigateButton(Button::davTabNavigateButtonLeft)->GetRect().IsRectEmpty())
        << "shrink-to-fit hides the arrows in automatic mode only; always-shown ones are placed";
}

// Rows of 90-pixel items on a 200-pixel strip: row 0 (next to the page)
// holds one item stretched to the whole width.
TEST(CXTPTabStripLayoutTest, MultiRowFillsJustifiesAndMovesTheSelectedRow)
{
    struct RowCase
    {
        BOOL bGreedy;
        BOOL bKeepOrder;
        int nSelect;
        std::vector<int> rows;
    };
    // Two 90-pixel items fit in a row of 200. Greedy rows give {0, 1, 1} and the others {1, 0, 0},
    // as the cases that keep the row order show. Without that option the row of the selected item
    // becomes row 0: greedy with item 2 selected turns {0, 1, 1} into {1, 0, 0}, while selecting
    // an item already in row 0 changes nothing.
    const RowCase cases[] = {
        {TRUE, FALSE, 0, {0, 1, 1}},  {TRUE, FALSE, 2, {1, 0, 0}},  {TRUE, TRUE, 2, {0, 1, 1}},
        {FALSE, FALSE, 1, {1, 0, 0}}, {FALSE, FALSE, 0, {0, 1, 1}}, {FALSE, TRUE, 0, {1, 0, 0}},
    };
    for (const RowCase& c : cases) {
        TestStripWnd strip(CSize(200, 100));
        strip.UseFixedLengths();
        CXTPTabPaintManager* pPaintManager = strip.m_pPaintManager;
        pPaintManager->m_bGreedyRows = c.bGreedy;
        pPaintManager->m_bKeepRowOrder = c.bKeepOrder;
        pPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutMultiRow);
        strip.AddItems({L"90", L"90", L"90"});
        strip.SetCurSel(c.nSelect);
        // The << operator returns a reference to the temporary Message; auto without & makes a
        // copy, so label stays valid for the checks below.
        const auto label = testing::Message()
                           << "greedy " << c.bGreedy << " keep " << c.bKeepOrder << " select " << c.nSelect;
        EXPECT_EQ(c.rows, Rows(strip)) << label;
        ASSERT_EQ(2, strip.GetRows()->GetRowCount()) << label;
        // Row 0 lies next to the page: rows overlap by 2 pixels (row height 20).
        for (int i = 0; i < 3; i++) {
            const CXTPTabManagerItem* pItem = strip.GetItem(i);
            EXPECT_EQ(pItem->GetRow() == 0 ? 18 : 0, pItem->GetRect().top) << label << " item " << i;
        }
        // Two rows of 20 that overlap by 2 pixels: 20 + 18 = 38.
        EXPECT_EQ(38, strip.m_rcHeaderRect.Height()) << label;
        // Item 0 has a row of its own, stretched to the width; the other two share the rest.
        EXPECT_EQ(0, strip.GetItem(0)->GetRect().left) << label;
        EXPECT_EQ(200, strip.GetItem(0)->GetRect().right) << label;
        // The pair needs 180 of 200 pixels and the spare 20 are split evenly, so each grows from
        // 90 to 100. The needed length, checked below, keeps the value from before the stretching.
        EXPECT_EQ(100, strip.GetItem(1)->GetRect().right) << label;
        EXPECT_EQ(200, strip.GetItem(2)->GetRect().right) << label;
        EXPECT_EQ(90, strip.GetItem(0)->GetNeededLength());
        EXPECT_EQ(0, strip.GetScrollOffset());
        EXPECT_TRUE(strip.FindNavigateButton(Button::davTabNavigateButtonRight)->GetRect().IsRectEmpty()) << label;
    }
}

TEST(CXTPTabStripLayoutTest, MultiRowHidesArrowsWhateverTheirModeButNotTheClose)
{
    TestStripWnd strip(CSize(200, 100));
    strip.UseFixedLengths();
    strip.m_pPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutMultiRow);
    for (int nId : {0, 1, 2})
        strip.FindNavigateButton(nId)->SetFlags(Button::davTabNavigateModeAlways);
    strip.AddItems({L"90", L"90", L"90"});
    // Unlike in shrink-to-fit, the always-shown mode does not bring the arrows back here: rows
    // wrap, so there is nothing to scroll.
    EXPECT_TRUE(strip.FindNavigateButton(Button::davTabNavigateButtonLeft)->GetRect().IsRectEmpty());
    EXPECT_TRUE(strip.FindNavigateButton(Button::davTabNavigateButtonRight)->GetRect().IsRectEmpty());
    EXPECT_FALSE(strip.FindNavigateButton(Button::davTabNavigateButtonClose)->GetRect().IsRectEmpty());
}

TEST(CXTPTabStripLayoutTest, RotatedItemsAreOneRowWideAndTheHeaderAsThickAsTheLongest)
{
    struct RotatedCase
    {
        int nPosition;
        CRect rcItem1;
        CRect rcHeader;
    };
    // Item 1 is 20 wide along the strip, after item 0, and 60 long across it. The header is 70
    // thick, as the longest item, and the shorter item touches the page side: at the top it covers
    // 10 to 70, at the bottom 130 to 190, leaving 10 pixels at the outer edge.
    const RotatedCase cases[] = {
        {CXTPTabManager::davTabPositionTop, CRect(20, 10, 40, 70), CRect(0, 0, 300, 70)},
        {CXTPTabManager::davTabPositionBottom, CRect(20, 130, 40, 190), CRect(0, 130, 300, 200)},
        {CXTPTabManager::davTabPositionLeft, CRect(10, 20, 70, 40), CRect(0, 0, 70, 200)},
        {CXTPTabManager::davTabPositionRight, CRect(230, 20, 290, 40), CRect(230, 0, 300, 200)},
    };
    for (const RotatedCase& c : cases) {
        TestStripWnd strip(CSize(300, 200));
        strip.UseFixedLengths();
        strip.m_pPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutRotated);
        strip.m_pPaintManager->SetPosition(c.nPosition);
        strip.AddItems({L"50", L"60", L"70"});
        EXPECT_EQ(c.rcItem1, strip.GetItem(1)->GetRect()) << c.nPosition;
        EXPECT_EQ(c.rcHeader, strip.m_rcHeaderRect) << c.nPosition;
        EXPECT_EQ(60, strip.GetItemsLength()) << "row height times count";
    }
}

TEST(CXTPTabStripLayoutTest, FixedWidthWithinMinimumAndMaximum)
{
    struct FixedCase
    {
        int nMin;
        int nMax;
        int nLength;
    };
    // The fixed width of 70 plus the margins 3 + 4 gives 77, whatever the caption. The limits
    // apply to that sum, and 0 means no limit. With a minimum of 90 and a maximum of 80 the
    // maximum wins.
    const FixedCase cases[] = {{0, 0, 77}, {0, 75, 75}, {90, 0, 90}, {90, 80, 80}};
    for (const FixedCase& c : cases) {
        TestStripWnd strip(CSize(400, 60));
        CXTPTabPaintManager* pPaintManager = strip.m_pPaintManager;
        pPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutFixedWidth);
        pPaintManager->m_rcItemMargin.SetRect(3, 0, 4, 0);
        strip.SetItemMetrics(CSize(70, 0), CSize(c.nMin, 0), CSize(c.nMax, 0));
        strip.AddItems({L"A", L"A much longer caption"});
        EXPECT_EQ((std::vector<int>{c.nLength, c.nLength}), Lengths(strip)) << c.nMin << " " << c.nMax;
        CSize szFixed, szMin, szMax;
        strip.GetItemMetrics(&szFixed, &szMin, &szMax);
        // The metrics come back as they were set; margins and limits go into the item lengths
        // only.
        EXPECT_EQ(CSize(70, 0), szFixed);
        EXPECT_EQ(CSize(c.nMax, 0), szMax);
    }
}

TEST(CXTPTabStripLayoutTest, EnsureVisibleScrollsTheItemIntoTheHeader)
{
    TestStripWnd strip(CSize(150, 60));
    strip.UseFixedLengths();
    strip.AddItems({L"50", L"60", L"70"});
    strip.SetCurSel(2);
    const CRect rcItem = strip.GetItem(2)->GetRect();
    // The item ends at 180 unscrolled, beyond the 150-pixel strip, so the offset has to become
    // negative. Only the bounds are checked, not the exact offset.
    EXPECT_LE(rcItem.right, strip.m_rcHeaderRect.right) << "the selected last item scrolled in";
    EXPECT_LT(strip.GetScrollOffset(), 0);
    strip.SetCurSel(0);
    EXPECT_EQ(0, strip.GetScrollOffset());
}
