#include <gtest/gtest.h>

#include "tests/toolkit/docking/SlantColours.h"
#include "toolkit/docking/CAppearanceSetVisualStudio2005.h"

TEST(CAppearanceSetVisualStudio2005Test, RoundedSlopedTabsOverlap)
{
    PaintStrip strip;
    CXTPTabPaintManagerColorSet* c = PaintDistinctStrip(strip, 9);
    const CRect rc = strip.GetItem(1)->GetRect();
    const int L = rc.left, R = rc.right, B = rc.bottom, h = rc.Height() / 2;
    const int T2 = B - 2 * h; // the top line
    ExpectPixels(strip, {
                            {(L + R) / 2, T2, c->m_clrSlantTabOutlineSelected}, // top
                            {(L + R) / 2, T2 + 1, RGB(255, 255, 255)}, // inner highlight, white when selected
                            {R + h - 4, B - 1, c->m_clrSlantTabOutlineSelected}, // foot of the right slope
                            {R - 4, B - 3, c->m_clrButtonSelected}, // the face
                        });
    // The selected tab covers its right neighbour's left slope.
    const CRect rcN = strip.GetItem(2)->GetRect();
    EXPECT_EQ(COLORREF(c->m_clrButtonSelected), strip.At(rcN.left + 1, B - 3));
    EXPECT_TRUE(strip.GetPaintManager()->GetAppearanceSet()->IsLeftToRight());
}
