/*
 * Pixel tests for appearance 12, where a normal tab shows only its content and the selected and
 * hot tabs are filled and framed. The colours are replaced after the appearance and colour are
 * chosen, then a tab is made hot before painting. The first test covers which frame colour applies
 * in which state. The second paints the same strip twice, changing only the corner flag, and
 * compares the pixels.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPTabThemeVisualStudio2010.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

TEST(CXTPTabThemeVisualStudio2010Test, OnlySelectedAndHotTabsAreFramed)
{
    // With FALSE the hot border colour is left unset, and the hot tab's frame falls back to the
    // general frame colour.
    for (BOOL bHotBorder : {FALSE, TRUE}) {
        SCOPED_TRACE(bHotBorder);
        PaintStrip strip;
        strip.GetPaintManager()->SetAppearance(12);
        strip.GetPaintManager()->SetColor(1);
        // The shape under test, in the plain colours (its own set paints a header pattern).
        strip.GetPaintManager()->SetColor(1);
        UseDistinctColours(strip.Colors());
        if (bHotBorder)
            strip.Colors()->m_clrHotTabBorder.SetCustomValue(RGB(0, 160, 160));
        strip.AddItems({L"One", L"Two", L"Three"}, 1);
        strip.SetHot(strip.GetItem(2));
        strip.Paint();

        CXTPTabPaintManagerColorSet* c = strip.Colors();
        const CRect rc0 = strip.GetItem(0)->GetRect();
        const CRect rc1 = strip.GetItem(1)->GetRect();
        const CRect rc2 = strip.GetItem(2)->GetRect();
        // Half the height keeps the frame samples away from the corners, which are drawn
        // differently. The value from item 0 serves the other tabs too, as they share one row.
        const int yMid = rc0.CenterPoint().y;
        const COLORREF clrHotFrame = bHotBorder ? COLORREF(c->m_clrHotTabBorder) : COLORREF(c->m_clrFrameBorder);
        EXPECT_EQ(COLORREF(c->m_clrHeaderFace.clrFirst), strip.At(rc0.left + 3, rc0.top + 4)); // content only
        EXPECT_EQ(COLORREF(c->m_clrButtonSelected), strip.At(rc1.left + 3, rc1.top + 4));
        EXPECT_EQ(COLORREF(c->m_clrButtonHighlighted), strip.At(rc2.left + 3, rc2.top + 4));
        EXPECT_EQ(clrHotFrame, strip.At(rc2.left, yMid));
        // The selected tab keeps its frame unless the set has a hot border.
        EXPECT_EQ(bHotBorder ? COLORREF(c->m_clrButtonSelected) : COLORREF(c->m_clrFrameBorder),
                  strip.At(rc1.left, yMid));
        // Its frame's bottom lies in the page, outside the header clip.
        EXPECT_EQ(COLORREF(c->m_clrButtonSelected), strip.At(rc1.left + 3, rc1.bottom - 1));
    }
}

TEST(CXTPTabThemeVisualStudio2010Test, OuterCornersOfTheFrameAreSoftened)
{
    PaintStrip strip;
    strip.GetPaintManager()->SetAppearance(12);
    strip.GetPaintManager()->SetColor(1);
    UseDistinctColours(strip.Colors());
    strip.AddItems({L"One", L"Two"}, 0);
    strip.SetHot(strip.GetItem(1));
    auto* pSet = dynamic_cast<CXTPTabThemeVisualStudio2010*>(strip.GetPaintManager()->GetAppearanceSet());
    // Stops the test if appearance 12 yields another class, since the pointer is used below.
    ASSERT_NE(nullptr, pSet);
    const CRect rc = strip.GetItem(1)->GetRect();
    pSet->m_bRoundedCorners = FALSE;
    strip.Paint();
    // Both pixels must be read before the second paint overwrites them: this one is the lower
    // layer of the blend expected later.
    const COLORREF clrBefore = strip.At(rc.left + 1, rc.top + 1);
    const COLORREF clrCorner = strip.At(rc.left, rc.top);
    pSet->m_bRoundedCorners = TRUE;
    strip.Paint();
    // Rounding mixes the frame colour into the pixel diagonally inside the corner, with a factor
    // of 180 / 255, about 0.71.
    EXPECT_EQ(CXTPDrawHelpers::BlendColors(strip.Colors()->m_clrFrameBorder, clrBefore, 180 / 255.0),
              strip.At(rc.left + 1, rc.top + 1));
    // The outer corner pixel is left out of the frame.
    EXPECT_EQ(COLORREF(strip.Colors()->m_clrHeaderFace.clrFirst), clrCorner);
}
