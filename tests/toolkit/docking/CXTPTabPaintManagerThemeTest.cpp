/*
 * Pixel and geometry tests for what the themes share: side lines, relative polylines and polygon
 * fills, workspace parts, and close buttons inside tabs. The drawing tests whiten the strip's
 * bitmap, call one helper on its device context and read single pixels back, so a white pixel
 * means that nothing was drawn there. Colours are put into the strip's colour set before the call,
 * because the theme takes them from there. The last test paints a whole strip and compares
 * rectangles instead.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/TabPaintFixture.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

TEST(CXTPTabPaintManagerThemeTest, SideLinesTakeTheirSidesColour)
{
    // One row per side: 0 top, 1 left, 2 bottom, 3 right. The sampled point is the middle of that
    // side of the rectangle (2, 2, 18, 18). Right and bottom are exclusive in a CRect, so those
    // two lines are expected at 17, not 18.
    struct Case
    {
        int nSide;
        int x, y;
        COLORREF clr;
    };
    const COLORREF clrTL = RGB(200, 0, 0), clrBR = RGB(0, 0, 200), white = RGB(255, 255, 255);
    const Case cases[] = {
        {0, 10, 2, clrTL},
        {1, 2, 10, clrTL},
        {2, 10, 17, clrBR},
        {3, 17, 10, clrBR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSide);
        PaintStrip strip(20, 20);
        ::PatBlt(strip.m_dib.dc, 0, 0, 20, 20, WHITENESS);
        CXTPTabPaintManagerTheme::DrawSideLine(strip.DC(), CRect(2, 2, 18, 18), c.nSide, clrTL, clrBR);
        EXPECT_EQ(c.clr, strip.At(c.x, c.y));
        // The centre must stay white: the call draws one line and does not fill the rectangle.
        EXPECT_EQ(white, strip.At(10, 10));
        // A missing colour draws nothing.
        ::PatBlt(strip.m_dib.dc, 0, 0, 20, 20, WHITENESS);
        CXTPTabPaintManagerTheme::DrawSideLine(strip.DC(), CRect(2, 2, 18, 18), c.nSide, COLORREF(-1), COLORREF(-1));
        EXPECT_EQ(white, strip.At(c.x, c.y));
    }
}

TEST(CXTPTabPaintManagerThemeTest, PolylinesAndPolygonFillsUseRelativeSteps)
{
    PaintStrip strip(40, 40);
    strip.AddItems({L"One"}, 0);
    strip.Colors()->m_clrButtonSelected.SetCustomValue(RGB(0, 180, 0));
    ::PatBlt(strip.m_dib.dc, 0, 0, 40, 40, WHITENESS);
    // The first point is absolute and the later ones are steps from the point before: (5, 30),
    // then (25, 30), then (25, 20). The two sampled pixels lie on these segments; read as absolute
    // points, the array would pass through neither.
    const POINT line[] = {{5, 30}, {20, 0}, {0, -10}};
    CXTPTabPaintManagerTheme::DrawPolyline(strip.DC(), RGB(0, 0, 255), line, 3);
    EXPECT_EQ(RGB(0, 0, 255), strip.At(15, 30));
    EXPECT_EQ(RGB(0, 0, 255), strip.At(25, 25));

    ::PatBlt(strip.m_dib.dc, 0, 0, 40, 40, WHITENESS);
    // The item gets a rectangle as large as the bitmap, replacing the one from the layout, so the
    // figure lies wholly inside it.
    strip.GetItem(0)->SetRect(CRect(0, 0, 40, 40));
    // The steps give the corners (0, 0), (30, 0) and (0, 30). A pixel is inside while x + y stays
    // below 30: (5, 5) is, (25, 25) is not.
    const POINT triangle[] = {{0, 0}, {30, 0}, {-30, 30}};
    CXTPTabPaintManagerTheme* pSet = strip.GetPaintManager()->GetAppearanceSet();
    EXPECT_EQ(RGB(0, 180, 0), pSet->FillItemPolygon(strip.DC(), strip.GetItem(0), triangle, 3, FALSE));
    EXPECT_EQ(RGB(0, 180, 0), strip.At(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), strip.At(25, 25)); // outside the polygon
    EXPECT_EQ(RGB(255, 255, 255), strip.At(35, 2));
}

TEST(CXTPTabPaintManagerThemeTest, BaseWorkspaceParts)
{
    // The parts are drawn on top of each other without whitening in between, so each check has to
    // follow its own call: part 4 later covers the centre that part 2 must leave white with a
    // static frame.
    for (BOOL bStatic : {FALSE, TRUE}) {
        SCOPED_TRACE(bStatic);
        PaintStrip strip(40, 40);
        strip.GetPaintManager()->m_bStaticFrame = bStatic;
        CXTPTabPaintManagerColorSet* c = strip.Colors();
        c->m_clrHeaderFace.clrFirst.SetCustomValue(RGB(10, 20, 200));
        c->m_clrTabClientBack.SetCustomValue(RGB(30, 40, 50));
        c->m_clrFrameBorder.SetCustomValue(RGB(90, 0, 90));
        CXTPTabPaintManagerTheme* pSet = strip.GetPaintManager()->GetAppearanceSet();

        ::PatBlt(strip.m_dib.dc, 0, 0, 40, 40, WHITENESS);
        CRect rc(0, 0, 40, 40);
        pSet->DrawWorkspacePart(strip.DC(), &rc, 0);
        EXPECT_EQ(bStatic ? COLORREF(c->m_clrFrameBorder) : RGB(255, 255, 255), strip.At(0, 20));
        pSet->DrawWorkspacePart(strip.DC(), &rc, 2);
        EXPECT_EQ(bStatic ? RGB(255, 255, 255) : COLORREF(c->m_clrHeaderFace.clrFirst), strip.At(20, 20));
        EXPECT_EQ(bStatic ? COLORREF(c->m_clrFrameBorder) : COLORREF(c->m_clrHeaderFace.clrFirst), strip.At(39, 20));
        pSet->DrawWorkspacePart(strip.DC(), &rc, 4);
        EXPECT_EQ(COLORREF(c->m_clrTabClientBack), strip.At(20, 20));
        pSet->DrawWorkspacePart(strip.DC(), &rc, 1);
        // All four calls share rc through its address, so this is the rectangle they leave
        // together: two pixels larger on each side without a static frame, only one pixel higher
        // with it.
        EXPECT_EQ(bStatic ? CRect(0, -1, 40, 40) : CRect(-2, -2, 42, 42), rc);
    }
}

TEST(CXTPTabPaintManagerThemeTest, OwnCloseButtonsSitAtTheTabsEnd)
{
    PaintStrip strip;
    strip.SetTabCloseMode(CXTPTabManagerNavigateButton::davTabNavigateModeAlways);
    strip.GetPaintManager()->SetAppearance(6);
    strip.AddItems({L"One", L"Two"}, 0);
    CXTPTabManagerItem* pItem = strip.GetItem(1);
    ASSERT_EQ(1, pItem->GetNavigateButtons()->GetSize());
    strip.Paint();

    const CRect rcItem = pItem->GetRect();
    const CRect rcButton = pItem->GetNavigateButtons()->GetAt(0)->GetRect();
    const CSize sz = strip.GetPaintManager()->m_szNavigateButton;
    EXPECT_EQ(sz, rcButton.Size());
    EXPECT_EQ(rcItem.right - 3, rcButton.right);
    EXPECT_EQ((rcItem.top + rcItem.bottom - sz.cy) / 2, rcButton.top);

    // Without the button the tab is shorter by its width and 3.
    const int nWith = pItem->GetLength();
    // The length with the button has been read by now. Reposition has to follow these two changes
    // before the new length is compared.
    strip.SetTabCloseMode(CXTPTabManagerNavigateButton::davTabNavigateModeNever);
    pItem->SetClosable(FALSE);
    strip.Reposition();
    EXPECT_EQ(nWith - sz.cx - 3, pItem->GetLength());
}
