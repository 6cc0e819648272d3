/*
 * Checks the layout and the painting of appearance 8, where the tabs are bars stacked above and
 * below the page. The expected rectangles are built from the bar height that the appearance set
 * reports, and the pixel probes then confirm the page, the bar edges and the gripper.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/SlantColours.h"
#include "toolkit/docking/CAppearanceSetVisio.h"
#include "toolkit/foundation/CXTPColorManager.h"

// Full-width bars: those up to the selected one at the top, the rest
// against the bottom, the page between them.
TEST(CAppearanceSetVisioTest, BarsStandAroundThePage)
{
    PaintStrip strip(320, 200);
    strip.GetPaintManager()->SetAppearance(8);
    strip.GetPaintManager()->SetColor(1);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    UseDistinctEdgeColours(c);
    strip.AddItems({L"One", L"Two", L"Three", L"Four"}, 1);
    strip.Paint();
    const int a = strip.GetPaintManager()->GetAppearanceSet()->GetButtonHeight(&strip);
    // With a = 20 the bars cover rows 1 to 21, 21 to 41, 160 to 180 and 180 to 200, which leaves
    // rows 41 to 160 for the page.
    const CRect expected[] = {
        CRect(1, 1, 320, 1 + a),
        CRect(1, 1 + a, 320, 1 + 2 * a),
        CRect(1, 200 - 2 * a, 320, 200 - a),
        CRect(1, 200 - a, 320, 200),
    };
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(expected[i], strip.GetItem(i)->GetRect()) << i;
    // The bars surround the page, so no single header rectangle exists.
    EXPECT_TRUE(strip.m_rcHeaderRect.IsRectEmpty());
    EXPECT_EQ(CRect(1, 2 * a + 1, 319, 200 - 2 * a),
              strip.GetPaintManager()->GetAppearanceSet()->GetClientRect(CRect(0, 0, 320, 200), &strip));

    const CRect rc = strip.GetItem(0)->GetRect();
    ExpectPixels(strip, {
                            {160, a * 3, c->m_clrPageFace}, // the page between
                            {rc.right - 7, rc.top + 4, DAVGetColorManager()->GetColor(38)}, // gripper dot
                            {rc.right - 7, rc.top + 5, c->GetTabFaceColor(strip.GetItem(0))},
                            {rc.left, rc.top + 5, c->m_clrPageEdgeLight}, // 3-D bar edges
                            {rc.right - 1, rc.top + 5, c->m_clrFrameBorder},
                            {0, 100, c->m_clrFrameBorder}, // the control's frame
                        });
}
