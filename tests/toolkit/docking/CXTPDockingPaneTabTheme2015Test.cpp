#include <gtest/gtest.h>

#include "tests/toolkit/docking/SlantColours.h"
#include "toolkit/docking/CXTPDockingPaneTabTheme2015.h"

// The selected tab is outlined on its three sides away from the page; the
// others get one line on the page side.
TEST(CXTPDockingPaneTabTheme2015Test, OutlineAwayFromThePage)
{
    for (int nPosition : {CXTPTabManager::davTabPositionTop, CXTPTabManager::davTabPositionBottom}) {
        SCOPED_TRACE(nPosition);
        PaintStrip strip;
        strip.GetPaintManager()->SetPosition(nPosition);
        strip.GetPaintManager()->SetAppearanceSet(new CXTPDockingPaneTabTheme2015);
        CXTPTabPaintManagerColorSet* c = strip.Colors();
        UseDistinctEdgeColours(c);
        c->m_clrSeparatorLight.SetCustomValue(RGB(222, 111, 0));
        strip.AddItems({L"One", L"Two", L"Three"}, 1);
        strip.Paint();
        const CRect rc = strip.GetItem(1)->GetRect();
        const CRect rcN = strip.GetItem(2)->GetRect();
        const COLORREF clrLine = c->m_clrSeparatorLight;
        const BOOL bTop = nPosition == CXTPTabManager::davTabPositionTop;
        const int yMid = rc.CenterPoint().y;
        ExpectPixels(strip,
                     {
                         {rc.left, yMid, clrLine},
                         {rc.right - 1, yMid, clrLine},
                         {rc.left + 3, bTop ? rc.top : rc.bottom - 1, clrLine}, // the far side
                         {rc.left + 3, bTop ? rc.bottom - 1 : rc.top, c->m_clrButtonSelected}, // open to the page
                         {rcN.left + 3, bTop ? rcN.bottom - 1 : rcN.top + 1, clrLine}, // the page-side line
                         {rcN.left + 3, bTop ? rcN.top : rcN.bottom - 1, c->GetTabFaceColor(strip.GetItem(2))},
                     });
    }
}
