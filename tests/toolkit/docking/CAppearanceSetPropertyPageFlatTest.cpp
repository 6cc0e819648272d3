/*
 * Checks the flat property page look of appearance 2 by reading pixels from a painted strip. The
 * first test covers the selected tab's fill and outline and the separators between the other tabs.
 * The second paints the same strip twice, without and with rounded corners, and predicts the
 * second picture by blending fixed amounts of colour into the first. Its coordinates are expressed
 * through an outer edge and a direction, so top and bottom tabs share one table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CAppearanceSetPropertyPageFlat.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

// Blended channels may be rounded differently here and in the painter, so a difference of one per
// channel passes: red 100 matches 101 but not 102.
BOOL Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 1;
}

// The cast yields null unless the strip's current appearance set is of this class, so call it
// after SetAppearance(2).
CAppearanceSetPropertyPageFlat* Rounded(PaintStrip& strip)
{
    return dynamic_cast<CAppearanceSetPropertyPageFlat*>(strip.GetPaintManager()->GetAppearanceSet());
}

} // namespace

TEST(CAppearanceSetPropertyPageFlatTest, SelectedTabIsOutlinedOthersSeparated)
{
    PaintStrip strip;
    strip.GetPaintManager()->SetAppearance(2);
    UseDistinctColours(strip.Colors());
    strip.AddItems({L"One", L"Two", L"Three"}, 1);
    strip.Paint();

    CXTPTabPaintManagerColorSet* c = strip.Colors();
    const CRect rc0 = strip.GetItem(0)->GetRect();
    const CRect rc1 = strip.GetItem(1)->GetRect();
    const CRect rc2 = strip.GetItem(2)->GetRect();
    const int yMid = rc0.CenterPoint().y;
    const COLORREF clrHeader = c->m_clrHeaderFace.clrFirst;
    EXPECT_EQ(COLORREF(c->m_clrButtonSelected), strip.At(rc1.left + 3, rc1.top + 4)); // filled inside
    EXPECT_EQ(COLORREF(c->m_clrFrameBorder), strip.At(rc1.left, yMid)); // round outline
    EXPECT_EQ(COLORREF(c->m_clrFrameBorder), strip.At(rc0.right, yMid)); // separator
    EXPECT_EQ(clrHeader, strip.At(rc0.right, rc0.top + 1)); // separator inset 3
    EXPECT_EQ(clrHeader, strip.At(rc0.left + 3, rc0.top + 4)); // others not filled
    EXPECT_EQ(clrHeader, strip.At(rc2.right, yMid)); // none after the last
}

TEST(CAppearanceSetPropertyPageFlatTest, OuterCornersAreSoftened)
{
    for (int nPosition : {CXTPTabManager::davTabPositionTop, CXTPTabManager::davTabPositionBottom}) {
        SCOPED_TRACE(nPosition);
        PaintStrip strip;
        CXTPTabPaintManager* pm = strip.GetPaintManager();
        pm->SetAppearance(2);
        pm->SetPosition(nPosition);
        UseDistinctColours(strip.Colors());
        // The second header colour is what the outermost corner pixels are blended with, so it
        // gets a value of its own that the blend makes visible.
        strip.Colors()->m_clrHeaderFace.clrSecond.SetCustomValue(RGB(240, 230, 10));
        strip.AddItems({L"One", L"Two", L"Three"}, 1);

        // F: the selected tab grown one pixel at the strip's end and into the page.
        CRect rcF = strip.GetItem(1)->GetRect();
        // The outline lies one pixel outside the item's rectangle at these two sides. For a top
        // tab (50, 5, 80, 25) becomes (50, 5, 81, 26); for a bottom tab the top moves to 4
        // instead.
        rcF.right++;
        if (nPosition == CXTPTabManager::davTabPositionTop)
            rcF.bottom++;
        else
            rcF.top--;
        const int L = rcF.left, R = rcF.right;
        const BOOL bTop = nPosition == CXTPTabManager::davTabPositionTop;
        // The bottom of a rectangle is exclusive, so the last row of a bottom tab is bottom - 1.
        const int E = bTop ? rcF.top : rcF.bottom - 1; // the outer edge
        const int d = bTop ? 1 : -1; // into the tab
        const COLORREF clrPage = strip.Colors()->m_clrHeaderFace.clrSecond;
        const COLORREF clrFrame = strip.Colors()->m_clrFrameBorder;
        struct Pixel
        {
            int x, y;
            COLORREF clr;
            int nAlpha;
        };
        // Five pixels for each outer corner: two on the outline take the page colour at 120, the
        // diagonal one inside takes the frame colour at 180, and its two neighbours take the frame
        // colour at 60.
        const std::vector<Pixel> pixels = {
            {L, E + d, clrPage, 120},         {L + 1, E, clrPage, 120},         {R - 2, E, clrPage, 120},
            {R - 1, E + d, clrPage, 120},     {L + 1, E + d, clrFrame, 180},    {R - 2, E + d, clrFrame, 180},
            {L + 2, E + d, clrFrame, 60},     {L + 1, E + 2 * d, clrFrame, 60}, {R - 3, E + d, clrFrame, 60},
            {R - 2, E + 2 * d, clrFrame, 60},
        };

        // The unrounded paint comes first because its pixels are the background of the blends;
        // they must be read before the second paint replaces them.
        Rounded(strip)->m_bRoundedCorners = FALSE;
        strip.Paint();
        std::vector<COLORREF> before;
        for (const Pixel& p : pixels)
            before.push_back(strip.At(p.x, p.y));
        Rounded(strip)->m_bRoundedCorners = TRUE;
        strip.Paint();
        for (size_t i = 0; i < pixels.size(); i++) {
            SCOPED_TRACE(testing::Message() << pixels[i].x << "," << pixels[i].y);
            // The alpha is out of 255, so 120 becomes a blend factor of about 0.47 and 60 about
            // 0.24.
            const COLORREF clrExpected =
                CXTPDrawHelpers::BlendColors(pixels[i].clr, before[i], pixels[i].nAlpha / 255.0);
            EXPECT_TRUE(Near(clrExpected, strip.At(pixels[i].x, pixels[i].y)))
                << std::hex << clrExpected << " " << strip.At(pixels[i].x, pixels[i].y);
        }
        // The inner corners towards the page stay as they were.
        const int I = bTop ? rcF.bottom - 1 : rcF.top;
        EXPECT_EQ(COLORREF(strip.Colors()->m_clrButtonSelected), strip.At(L + 2, I - 2 * d));
    }
}
