/*
 * Pixel tests for appearance 6, whose tabs are filled by state and framed. Each test sets the
 * appearance first and then the colours, adds items, paints once and compares single pixels with
 * entries of the colour set. This works only while the compared colours differ from each other.
 * Sample points are taken from the item rectangles after painting; those in the page are fixed for
 * a bitmap of 320 by 120.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPTabThemeFlat.h"

TEST(CXTPTabThemeFlatTest, TabsAreFilledByStateAndFramed)
{
    PaintStrip strip;
    CXTPTabPaintManager* pm = strip.GetPaintManager();
    pm->SetAppearance(6);
    UseDistinctColours(strip.Colors());
    strip.AddItems({L"One", L"Two", L"Three"}, 1);
    strip.Paint();

    CXTPTabPaintManagerColorSet* c = strip.Colors();
    const CRect rc0 = strip.GetItem(0)->GetRect();
    const CRect rc1 = strip.GetItem(1)->GetRect();
    const CRect rc2 = strip.GetItem(2)->GetRect();
    const COLORREF clrFrame = c->m_clrFrameBorder;
    struct Point
    {
        int x, y;
        COLORREF clr;
    };
    // The bottom row tells the states apart: under the selected tab it has the fill colour, so tab
    // and page run together, while under a normal tab it is frame. The right frame line of item 0
    // lies at rc0.right, one pixel outside its rectangle.
    const Point points[] = {
        {rc0.left + 2, rc0.top + 2, c->GetTabFaceColor(strip.GetItem(0))}, // normal fill
        {rc0.left, rc0.top + 3, clrFrame}, // every tab is framed
        {rc0.left + 3, rc0.top, clrFrame},
        {rc0.right, rc0.top + 3, clrFrame}, // one pixel at the strip's end
        {rc1.left + 2, rc1.top + 2, c->m_clrButtonSelected}, // selected fill
        {rc1.left + 3, rc1.bottom - 1, c->m_clrButtonSelected}, // joined to the page
        {rc0.left + 3, rc0.bottom - 1, clrFrame},
        {rc2.right + 20, rc2.top + 2, c->m_clrHeaderFace.clrFirst}, // header band
        {160, 100, c->m_clrButtonSelected}, // page in the selected colour
        {0, 100, clrFrame}, // page frame
        {319, 100, clrFrame},
        {160, 119, clrFrame},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(p.clr, strip.At(p.x, p.y));
    }
}

TEST(CXTPTabThemeFlatTest, SingleLineAndNoClientFrame)
{
    struct Case
    {
        int nFrame;
        BOOL bLine;
        BOOL bFilled;
    };
    const Case cases[] = {
        {CXTPTabPaintManager::davTabFrameSingleLine, TRUE, TRUE},
        {CXTPTabPaintManager::davTabFrameNone, FALSE, FALSE},
    };
    for (const Case& k : cases) {
        PaintStrip strip;
        CXTPTabPaintManager* pm = strip.GetPaintManager();
        pm->SetAppearance(6);
        pm->m_nClientFrame = k.nFrame;
        UseDistinctColours(strip.Colors());
        strip.AddItems({L"One", L"Two"}, 0);
        strip.Paint();
        CXTPTabPaintManagerColorSet* c = strip.Colors();
        // The last row of the header; x = 300 is used there because it lies beyond the two short
        // tabs.
        const int yPage = strip.m_rcHeaderRect.bottom - 1;
        // The side towards the header only.
        EXPECT_EQ(k.bLine ? COLORREF(c->m_clrFrameBorder) : COLORREF(c->m_clrHeaderFace.clrFirst),
                  strip.At(300, yPage));
        // The pixel is on the page's left edge. With the single line it shows the fill and not a
        // frame colour, which proves that the other sides are left open; with no frame the page is
        // not filled in the selected colour at all.
        EXPECT_EQ(k.bFilled ? COLORREF(c->m_clrButtonSelected) : COLORREF(c->m_clrPageFace), strip.At(0, 100));
    }
}
