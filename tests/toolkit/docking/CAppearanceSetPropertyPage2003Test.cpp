/*
 * Paints small strips of tabs in the slanted look of appearance 3 and compares single pixels with
 * the colour set. MakeStrip prepares the common state: distinct edge colours, three tabs with the
 * middle one selected, and a first paint. The tests then work out their probe points from the tab
 * rectangles, so the checks follow the size the layout gives. The last test sets a rectangle by
 * hand to choose very small heights itself.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/SlantColours.h"
#include "toolkit/docking/CAppearanceSetPropertyPage2003.h"

namespace {

void MakeStrip(PaintStrip& strip)
{
    // The appearance and colour set are chosen first, because the distinct colours are written
    // into the set that is then current.
    strip.GetPaintManager()->SetAppearance(3);
    strip.GetPaintManager()->SetColor(1);
    UseDistinctEdgeColours(strip.Colors());
    strip.AddItems({L"One", L"Two", L"Three"}, 1);
    strip.Paint();
}

} // namespace

TEST(CAppearanceSetPropertyPage2003Test, SlantedOutlineAndSelectedJoin)
{
    PaintStrip strip;
    MakeStrip(strip);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    const CRect rc = strip.GetItem(1)->GetRect();
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom, H = rc.Height();
    // The slant is probed k pixels left and k pixels down from (L + 2, T + 2), which is a
    // 45-degree line. With H = 20, k is 8 and the probe is (L - 6, T + 10), outside the tab's own
    // rectangle.
    const int k = (H - 4) / 2;
    const CRect rcN = strip.GetItem(2)->GetRect();
    const COLORREF white = RGB(255, 255, 255);
    ExpectPixels(strip, {
                            {R, (T + B) / 2, c->m_clrSlantTabOutlineSelected}, // right side
                            {(L + R) / 2, T, c->m_clrSlantTabOutlineSelected}, // top
                            {L + 2 - k, T + 2 + k, c->m_clrSlantTabOutlineSelected}, // down the slant
                            {(L + R) / 2, T + 1, white}, // inner highlight of the selected tab
                            {R - 1, (T + B) / 2, white}, // inner shadow of the selected tab
                            {R - 3, B - 3, c->m_clrButtonSelected}, // the face
                            {(L + R) / 2, B - 1, c->m_clrButtonSelected}, // header line erased under it
                            {rcN.right, (rcN.top + rcN.bottom) / 2, c->m_clrSlantTabOutline},
                            {(rcN.left + rcN.right) / 2, rcN.top + 1, c->m_clrSlantTabInnerLight},
                            {rcN.right - 1, (rcN.top + rcN.bottom) / 2, c->m_clrSlantTabInnerShadow},
                        });
    // The page is framed in the selected outline colour.
    EXPECT_EQ(COLORREF(c->m_clrSlantTabOutlineSelected), strip.At(0, 100));
    // Room for the first tab's slant before it.
    EXPECT_GE(strip.GetItem(0)->GetRect().left, strip.GetPaintManager()->GetAppearanceSet()->GetRowTextHeight());
}

TEST(CAppearanceSetPropertyPage2003Test, HotBorderOutlinesTheHotTab)
{
    PaintStrip strip;
    MakeStrip(strip);
    auto* pSet = static_cast<CAppearanceSetPropertyPage2003*>(strip.GetPaintManager()->GetAppearanceSet());
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    // A recognisable value for the state edge: it must show on the hot tab's right side with the
    // flag on, and the normal slant outline with it off.
    c->m_clrStateTabEdge.clrSecond.SetCustomValue(RGB(7, 77, 177));
    strip.SetHot(strip.GetItem(2));
    const CRect rc = strip.GetItem(2)->GetRect();
    for (BOOL bHotBorder : {FALSE, TRUE}) {
        pSet->m_bHotBorder = bHotBorder;
        strip.Paint();
        EXPECT_EQ(bHotBorder ? RGB(7, 77, 177) : COLORREF(c->m_clrSlantTabOutline),
                  strip.At(rc.right, (rc.top + rc.bottom) / 2));
    }
}

// Tabs lower than 8 pixels turn the offsets negative; drawing still works
// for every position.
TEST(CAppearanceSetPropertyPage2003Test, TinyTabsDrawWithoutError)
{
    for (int nPosition = 0; nPosition < 4; nPosition++) {
        for (int nHeight : {1, 3, 7}) {
            SCOPED_TRACE(testing::Message() << nPosition << " " << nHeight);
            PaintStrip strip(80, 40);
            strip.GetPaintManager()->SetPosition(nPosition);
            MakeStrip(strip);
            CXTPTabManagerItem* pItem = strip.GetItem(1);
            // The small size always runs from the page to the outer edge, so it is the height for
            // top and bottom tabs and the width for side tabs: 3 gives (30, 10, 60, 13) or (10, 5,
            // 13, 35).
            pItem->SetRect(strip.IsHorizontalPosition() ? CRect(30, 10, 60, 10 + nHeight)
                                                        : CRect(10, 5, 10 + nHeight, 35));
            strip.GetPaintManager()->GetAppearanceSet()->DrawSingleButton(strip.DC(), pItem);
            // The outline starts at the bottom of the right side.
            const CXTPTabPaintManagerTheme::CFigure figure(pItem->GetRect(), nPosition);
            // The figure describes the tab as if upright; Map turns its point into strip
            // coordinates, so one probe serves all four positions.
            const POINT pt = figure.Map(figure.Rect().right, figure.Rect().bottom - 2);
            EXPECT_EQ(COLORREF(strip.Colors()->m_clrSlantTabOutlineSelected), strip.At(pt.x, pt.y));
        }
    }
}
