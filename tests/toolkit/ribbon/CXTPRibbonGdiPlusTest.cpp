/*
 * Checks that the ribbon's GDI+ header is drawn after a successful startup and that nothing is
 * touched after a failed one. The startup scope comes before the drawing object, which therefore
 * starts with the chosen outcome; DrawHeader then paints into a picture whose pixels are compared.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/ribbon/GdiPlusStartupScope.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/ribbon/CXTPRibbonGdiPlus.h"

namespace {

// Differs from the body by one step of blue, so swapped or slightly wrong fills are noticed.
constexpr COLORREF kBand = RGB(200, 30, 1);
constexpr COLORREF kBody = RGB(200, 30, 2);
constexpr COLORREF kText = RGB(0, 0, 250);

LOGFONTW BoldFont()
{
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // A negative height asks for a character height of 14 pixels, not a cell height.
    lf.lfHeight = -14;
    lf.lfWeight = FW_BOLD;
    return lf;
}

} // namespace

// A started GDI+ fills the band and the body and draws the text into the
// body; one that failed to start draws nothing.
TEST(CXTPRibbonGdiPlusTest, DrawsTheHeaderOnlyWhenStarted)
{
    const CRect rcBand(10, 5, 110, 9);
    const CRect rcBody(10, 9, 110, 35);
    for (BOOL bFail : {FALSE, TRUE}) {
        GdiPlusStartupScope startup(bFail);
        CXTPRibbonGdiPlus gdiPlus;
        EXPECT_EQ(!bFail, gdiPlus.IsStarted());
        ThemePicture picture(120, 40);
        const BOOL bDrawn = gdiPlus.DrawHeader(picture.m_dc.GetSafeHdc(), rcBand, kBand, rcBody, kBody, L"WWWW",
                                               BoldFont(), rcBody, kText);
        EXPECT_EQ(!bFail, bDrawn);
        ::GdiFlush();
        if (bFail) {
            EXPECT_EQ(kSentinel, picture.At(12, 6));
            EXPECT_EQ(kSentinel, picture.At(108, 33));
            continue;
        }
        EXPECT_EQ(kBand, picture.At(12, 6));
        EXPECT_EQ(kBand, picture.At(108, 8));
        EXPECT_EQ(kBody, picture.At(108, 33));
        // Columns 9 and 110 are the first outside the rectangles, which cover 10 to 109.
        EXPECT_EQ(kSentinel, picture.At(9, 20));
        EXPECT_EQ(kSentinel, picture.At(110, 20));
        // Counts whatever differs from the body colour, since smoothed text is not purely kText.
        int nInked = 0;
        for (int y = rcBody.top; y < rcBody.bottom; y++)
            for (int x = rcBody.left; x < rcBody.right; x++)
                nInked += picture.At(x, y) != kBody;
        EXPECT_GT(nInked, 20);
    }
}
