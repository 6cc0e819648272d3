#include <gtest/gtest.h>

#include "tests/toolkit/docking/SlantColours.h"
#include "toolkit/docking/CAppearanceSetPropertyPage2007.h"

// Without a style resource the 2007 look fills only the selected and the
// hot tab with the tab face; Access 2007 draws no tabs at all.
TEST(CAppearanceSetPropertyPage2007Test, WithoutAStyleResource)
{
    ASSERT_FALSE(CAppearanceSetPropertyPage2007::IsStyleLoaded());
    for (int nAppearance : {10, 11}) {
        SCOPED_TRACE(nAppearance);
        PaintStrip strip;
        strip.GetPaintManager()->SetAppearance(nAppearance);
        strip.GetPaintManager()->SetColor(1);
        CXTPTabPaintManagerColorSet* c = strip.Colors();
        UseDistinctEdgeColours(c);
        strip.AddItems({L"One", L"Two", L"Three"}, 1);
        strip.SetHot(strip.GetItem(2));
        strip.Paint();
        const COLORREF clrHeader = c->m_clrHeaderFace.clrSecond;
        const BOOL bAccess = nAppearance == 11;
        ExpectPixels(strip, {
                                {strip.GetItem(0)->GetRect().left + 1, strip.GetItem(0)->GetRect().top + 1, clrHeader},
                                {strip.GetItem(1)->GetRect().left + 1, strip.GetItem(1)->GetRect().top + 1,
                                 bAccess ? clrHeader : COLORREF(c->m_clrButtonSelected)},
                                {strip.GetItem(2)->GetRect().left + 1, strip.GetItem(2)->GetRect().top + 1,
                                 bAccess ? clrHeader : COLORREF(c->m_clrButtonHighlighted)},
                            });
        // Access draws no caption either: its tabs keep the header colour.
        if (bAccess) {
            int nOther = 0;
            const CRect rc = strip.GetItem(0)->GetRect();
            // (Its last row is the page frame's top line.)
            for (int y = rc.top; y < rc.bottom - 1; y++)
                for (int x = rc.left; x < rc.right; x++)
                    nOther += strip.At(x, y) != clrHeader ? 1 : 0;
            EXPECT_EQ(0, nOther);
        }
    }
}
