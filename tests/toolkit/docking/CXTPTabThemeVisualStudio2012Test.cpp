/*
 * Pixel tests for appearances 13, 14 and 15, which fill a tab over its whole rectangle without a
 * frame, and for the workspace parts of appearance 13. Both set their colours after choosing the
 * appearance, because the checks read them back from the same colour set.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2012.h"

TEST(CXTPTabThemeVisualStudio2012Test, TabsAreFilledWithoutFrames)
{
    for (int nAppearance : {13, 14, 15}) {
        SCOPED_TRACE(nAppearance);
        PaintStrip strip;
        strip.GetPaintManager()->SetAppearance(nAppearance);
        UseDistinctColours(strip.Colors());
        strip.AddItems({L"One", L"Two", L"Three"}, 1);
        strip.SetHot(strip.GetItem(2));
        strip.Paint();
        for (int i = 0; i < 3; i++) {
            CXTPTabManagerItem* pItem = strip.GetItem(i);
            const CRect rc = pItem->GetRect();
            // The expected colour comes from the colour set for the item's state: normal, selected
            // or hot. The test therefore fixes how far the fill reaches, not which colour belongs
            // to a state.
            const COLORREF clr = strip.Colors()->GetTabFaceColor(pItem);
            // The first and last pixels of the rectangle are sampled because a frame would show
            // there.
            EXPECT_EQ(clr, strip.At(rc.left, rc.top));
            EXPECT_EQ(clr, strip.At(rc.left + 2, rc.CenterPoint().y));
            EXPECT_EQ(clr, strip.At(rc.right - 1, rc.bottom - 1));
        }
    }
}

TEST(CXTPTabThemeVisualStudio2012Test, WorkspaceParts)
{
    PaintStrip strip(40, 40);
    strip.GetPaintManager()->SetAppearance(13);
    CXTPTabPaintManagerColorSet* c = strip.Colors();
    c->m_clrTabClientBack.SetCustomValue(RGB(30, 40, 50));
    c->m_clrTabClientBorder.SetCustomValue(RGB(200, 100, 0));
    c->m_clrPageFace.SetCustomValue(RGB(120, 120, 120));
    CXTPTabPaintManagerTheme* pSet = strip.GetPaintManager()->GetAppearanceSet();

    ::PatBlt(strip.m_dib.dc, 0, 0, 40, 40, WHITENESS);
    CRect rc(0, 0, 40, 40);
    pSet->DrawWorkspacePart(strip.DC(), &rc, 0);
    // Part 0 draws a band two pixels wide at the left, columns 0 and 1, and leaves column 2 white.
    // This has to be checked before part 4 fills the inside.
    EXPECT_EQ(COLORREF(c->m_clrTabClientBack), strip.At(0, 20));
    EXPECT_EQ(COLORREF(c->m_clrTabClientBack), strip.At(1, 20));
    EXPECT_EQ(RGB(255, 255, 255), strip.At(2, 20));
    EXPECT_EQ(COLORREF(c->m_clrTabClientBorder), strip.At(20, 38));

    pSet->DrawWorkspacePart(strip.DC(), &rc, 4);
    EXPECT_EQ(COLORREF(c->m_clrTabClientBack), strip.At(20, 20));
    pSet->DrawWorkspacePart(strip.DC(), &rc, 2);
    EXPECT_EQ(COLORREF(c->m_clrPageFace), strip.At(20, 20));
    EXPECT_EQ(COLORREF(c->m_clrFrameBorder), strip.At(39, 20));
    // Copied just before the call, so that only the change made by part 1 counts: the top moves up
    // by one pixel.
    const CRect rcBefore = rc;
    pSet->DrawWorkspacePart(strip.DC(), &rc, 1);
    EXPECT_EQ(rcBefore.top - 1, rc.top);
}
