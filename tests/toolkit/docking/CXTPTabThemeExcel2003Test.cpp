#include <gtest/gtest.h>

#include "tests/toolkit/docking/SlantColours.h"
#include "toolkit/docking/CXTPTabThemeExcel2003.h"

// Trapezoids in the sheet-tab line colours; bottom tabs take the base
// colours (1 outer, 5 inner) for the long edge away from the header.
TEST(CXTPTabThemeExcel2003Test, TrapezoidLinesByPosition)
{
    struct Case
    {
        int nPosition;
        int nOuter, nInner;
    };
    const Case cases[] = {{CXTPTabManager::davTabPositionTop, 0, 3}, {CXTPTabManager::davTabPositionBottom, 1, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nPosition);
        PaintStrip strip;
        strip.GetPaintManager()->SetPosition(k.nPosition);
        CXTPTabPaintManagerColorSet* c = PaintDistinctStrip(strip, 7);
        const CRect rc = strip.GetItem(1)->GetRect();
        const int H = rc.Height() - 1;
        const int L = rc.left - H / 4, R = rc.right - H / 4, h = H / 2;
        const int xMid = (L + h + R) / 2;
        const BOOL bTop = k.nPosition == CXTPTabManager::davTabPositionTop;
        // Rows of the top figure's lines T, T+1 and B-1 in the strip.
        const int yEdge = bTop ? rc.top : rc.bottom - 1;
        const int yInner = bTop ? rc.top + 1 : rc.bottom - 2;
        const int yBase = bTop ? rc.bottom - 1 : rc.top;
        ExpectPixels(strip, {
                                {xMid, yEdge, c->m_clrSheetTabLinesSelected[k.nOuter]},
                                {xMid, yInner, c->m_clrSheetTabLinesSelected[k.nInner]},
                                {xMid, yBase, c->m_clrButtonSelected}, // joined to the page
                            });
        // The far slant of the selected tab in colour 2.
        const int yMid = bTop ? rc.top + h / 2 : rc.bottom - 1 - h / 2;
        int nFar = 0;
        for (int x = R; x <= R + h; x++)
            nFar += strip.At(x, yMid) == COLORREF(c->m_clrSheetTabLinesSelected[2]) ? 1 : 0;
        EXPECT_GE(nFar, 1);
    }
}
