/*
 * Paints scroll bars with the Office 2013 and Visual Studio 2012 and 2015 painters into a picture
 * in memory and reads single pixels back. A test refreshes the painter's metrics, puts a test bar
 * into a hot, pressed or disabled state and paints it. Where a part's place matters it comes from
 * CalcParts, so the expectations tie colours to parts and not to fixed coordinates. The Visual
 * Studio 2015 painter is also given style text through the shared resource images, which has to be
 * loaded before the draw and dropped after it.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/ScrollTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/themes/CXTPScrollBarThemeOffice2013.h"
#include "toolkit/themes/CXTPScrollBarThemeVisualStudio2012.h"
#include "toolkit/themes/CXTPScrollBarThemeVisualStudio2015.h"

namespace {

using Office2013 = CXTPScrollBarThemeOffice2013;

// The middle of a rectangle.
CPoint Mid(const CRect& rc)
{
    return rc.CenterPoint();
}

} // namespace

// A vertical bar 17 x 200 whose page is a tenth of its range.
TEST(CXTPScrollBarThemeOffice2013Test, HotThumbTurnsTheWholeBackSelected)
{
    Office2013 painter;
    painter.RefreshMetrics();
    // This value is unlike the other colours expected here, so finding it beside the thumb proves
    // that the track took the selected state's back.
    painter.m_arrColors[Office2013::xtpStateSelected][Office2013::xtpColorBack].SetCustomValue(RGB(10, 20, 30));
    TestScrollBar bar(&painter, CRect(0, 0, 17, 200), TRUE);
    bar.SetHot(CXTPScrollBase::xtpHitThumb);
    const CXTPScrollBarPaintManager::CParts parts = CXTPScrollBarPaintManager::CalcParts(&bar);
    // With an empty thumb the samples below would read track pixels, so the test stops here.
    ASSERT_FALSE(parts.rcThumb.IsRectEmpty());
    ThemePicture pic(20, 210);
    painter.PaintScrollBar(&pic.m_dc, &bar);

    // Column 8 is the middle of the 17-pixel bar. The page area is not hot itself; the hot thumb
    // alone changes its back.
    EXPECT_EQ(RGB(10, 20, 30), pic.At(8, Mid(parts.rcPageDown).y));
    // The thumb: "SelectedThumbBack" framed in "SelectedThumbBorder".
    EXPECT_EQ(RGB(240, 240, 240), pic.At(Mid(parts.rcThumb).x, Mid(parts.rcThumb).y));
    EXPECT_EQ(RGB(171, 171, 171), pic.At(parts.rcThumb.left, Mid(parts.rcThumb).y));
    // The arrows stay normal: white framed in grey.
    EXPECT_EQ(RGB(171, 171, 171), pic.At(parts.rcArrowUp.left, parts.rcArrowUp.top));
    // The corner pixel belongs to the frame, and one pixel further in on both axes the fill
    // begins.
    EXPECT_EQ(RGB(255, 255, 255), pic.At(parts.rcArrowUp.left + 1, parts.rcArrowUp.top + 1));
    EXPECT_TRUE(pic.Has(parts.rcArrowDown, RGB(119, 119, 119))); // the glyph
}

TEST(CXTPScrollBarThemeOffice2013Test, StatesOfArrowsAndDisabledBar)
{
    struct Case
    {
        BOOL bEnabled;
        int nHot, nPressed;
        // The frame is read from the first arrow and the fill from the second, so a row with one
        // active arrow also shows that the other keeps its normal colour.
        COLORREF clrArrow1Border, clrArrow2Back;
    };
    // The hot first arrow darkens its frame from 171 to 119, while the pressed second arrow turns
    // its fill from 255 to 240. In the disabled row frame and fill are both 243, so no outline is
    // left to see.
    const Case cases[] = {
        {TRUE, CXTPScrollBase::xtpHitUpArrow, 0, RGB(119, 119, 119), RGB(255, 255, 255)},
        {TRUE, 0, CXTPScrollBase::xtpHitDownArrow, RGB(171, 171, 171), RGB(240, 240, 240)},
        {FALSE, 0, 0, RGB(243, 243, 243), RGB(243, 243, 243)},
    };
    Office2013 painter;
    painter.RefreshMetrics();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bEnabled << " " << c.nHot << " " << c.nPressed);
        TestScrollBar bar(&painter, CRect(0, 0, 200, 17), FALSE);
        bar.m_bEnabled = c.bEnabled;
        // A row names a hot or a pressed part, not both. The disabled row ends in SetHot(0), which
        // leaves no part hot.
        if (c.nPressed != 0)
            bar.SetPressed(c.nPressed);
        else
            bar.SetHot(c.nHot);
        const CXTPScrollBarPaintManager::CParts parts = CXTPScrollBarPaintManager::CalcParts(&bar);
        ThemePicture pic(210, 20);
        painter.PaintScrollBar(&pic.m_dc, &bar);
        EXPECT_EQ(c.clrArrow1Border, pic.At(parts.rcArrowUp.left, parts.rcArrowUp.top));
        EXPECT_EQ(c.clrArrow2Back, pic.At(parts.rcArrowDown.left + 1, parts.rcArrowDown.top + 1));
        if (!c.bEnabled) {
            // No thumb: the whole track is the disabled back, the glyphs disabled grey.
            EXPECT_FALSE(pic.Has(parts.rcTrack, RGB(255, 255, 255)));
            // White and this grey are the fill and frame of the normal arrows above. Neither may
            // turn up in a disabled track.
            EXPECT_FALSE(pic.Has(parts.rcTrack, RGB(171, 171, 171)));
            // The disabled frame and fill are 243, so a 171 pixel inside the arrow can come only
            // from its glyph.
            EXPECT_TRUE(pic.Has(parts.rcArrowUp, RGB(171, 171, 171)));
        }
    }
}

TEST(CXTPScrollBarThemeOffice2013Test, SizeBoxInNormalBack)
{
    Office2013 painter;
    painter.RefreshMetrics();
    painter.m_arrColors[Office2013::xtpStateNormal][Office2013::xtpColorBack].SetCustomValue(RGB(9, 8, 7));
    TestScrollBar box(&painter, CRect(2, 2, 19, 19), TRUE);
    box.m_spi.fSizebox = TRUE;
    box.m_spi.rc = CRect(2, 2, 19, 19);
    ThemePicture pic(24, 24);
    painter.PaintScrollBar(&pic.m_dc, &box);
    // Right and bottom are exclusive: the box from 2 to 19 fills pixels 2 to 18 on both axes, and
    // (19, 19) keeps the picture's own colour.
    EXPECT_EQ(RGB(9, 8, 7), pic.At(2, 2));
    EXPECT_EQ(RGB(9, 8, 7), pic.At(18, 18));
    EXPECT_EQ(kSentinel, pic.At(19, 19));
}

// Visual Studio 2012 chooses dark colours for style 9 only; 2015 reads the style's.
TEST(CXTPScrollBarThemeVisualStudioTest, BackAndThumbColoursByStyleAndState)
{
    struct Case
    {
        bool b2015;
        int nStyle;
        int nHot, nPressed;
        COLORREF clrBack, clrThumb, clrArrow2;
    };
    // Style 6 expects the same light back as style 0. The arrow rows change the glyph and leave
    // the thumb in its normal colour. The last two rows expect one back for styles 9 and 0, so the
    // style number has no say in the 2015 painter.
    const Case cases[] = {
        {false, 9, 0, 0, RGB(62, 62, 66), RGB(104, 104, 104), RGB(153, 153, 153)},
        {false, 0, 0, 0, RGB(232, 232, 236), RGB(208, 209, 215), RGB(134, 137, 153)},
        {false, 6, CXTPScrollBase::xtpHitThumb, 0, RGB(232, 232, 236), RGB(136, 136, 136), RGB(134, 137, 153)},
        {false, 9, 0, CXTPScrollBase::xtpHitThumb, RGB(62, 62, 66), RGB(239, 235, 239), RGB(153, 153, 153)},
        {false, 9, CXTPScrollBase::xtpHitDownArrow, 0, RGB(62, 62, 66), RGB(104, 104, 104), RGB(28, 151, 234)},
        {false, 0, 0, CXTPScrollBase::xtpHitDownArrow, RGB(232, 232, 236), RGB(208, 209, 215), RGB(0, 122, 204)},
        {true, 9, 0, 0, RGB(243, 243, 243), RGB(255, 255, 255), RGB(119, 119, 119)},
        {true, 0, CXTPScrollBase::xtpHitThumb, 0, RGB(243, 243, 243), RGB(240, 240, 240), RGB(119, 119, 119)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b2015 << " " << c.nStyle << " " << c.nHot << " " << c.nPressed);
        CXTPScrollBarThemeVisualStudio2012 painter2012;
        CXTPScrollBarThemeVisualStudio2015 painter2015;
        // The 2015 painter derives from the 2012 one, so the conditional yields a reference to the
        // chosen object and copies nothing. The calls below depend on virtual dispatch to reach
        // the 2015 colours.
        CXTPScrollBarThemeVisualStudio2012& painter = c.b2015 ? painter2015 : painter2012;
        painter.RefreshMetrics();
        for (BOOL bVert : {FALSE, TRUE}) {
            const CRect rc = bVert ? CRect(0, 0, 17, 200) : CRect(0, 0, 200, 17);
            TestScrollBar bar(&painter, rc, bVert);
            bar.m_nStyle = c.nStyle;
            if (c.nPressed != 0)
                bar.SetPressed(c.nPressed);
            else
                bar.SetHot(c.nHot);
            const CXTPScrollBarPaintManager::CParts parts = CXTPScrollBarPaintManager::CalcParts(&bar);
            ThemePicture pic(210, 210);
            painter.PaintScrollBar(&pic.m_dc, &bar);
            // The back runs over arrows and track alike, the thumb inset 5 across.
            EXPECT_EQ(c.clrBack, pic.At(parts.rcArrowUp.left, parts.rcArrowUp.top));
            EXPECT_EQ(c.clrBack, pic.At(Mid(parts.rcPageDown).x, Mid(parts.rcPageDown).y));
            const CPoint ptThumb = Mid(parts.rcThumb);
            EXPECT_EQ(c.clrThumb, pic.At(ptThumb.x, ptThumb.y));
            // One inset serves both directions, as a column in the vertical bar and as a row in
            // the horizontal one. At 96 DPI pixel 5 is the first of the thumb and pixel 4 still
            // shows the back.
            const int nInset = DAVGetDpiHelper()->ScaleX(5);
            if (bVert) {
                EXPECT_EQ(c.clrThumb, pic.At(nInset, ptThumb.y));
                EXPECT_EQ(c.clrBack, pic.At(nInset - 1, ptThumb.y));
            } else {
                EXPECT_EQ(c.clrThumb, pic.At(ptThumb.x, nInset));
                EXPECT_EQ(c.clrBack, pic.At(ptThumb.x, nInset - 1));
            }
            EXPECT_TRUE(pic.Has(parts.rcArrowDown, c.clrArrow2));
        }
    }
}

// Without a range there is nothing to draw.
TEST(CXTPScrollBarThemeVisualStudioTest, EmptyRangeDrawsNothing)
{
    CXTPScrollBarThemeVisualStudio2012 painter;
    painter.RefreshMetrics();
    // Minimum and maximum are both 5, which leaves no range to scroll.
    TestScrollBar bar(&painter, CRect(0, 0, 17, 200), TRUE, 5, 5, 0, 5);
    ThemePicture pic(20, 210);
    painter.PaintScrollBar(&pic.m_dc, &bar);
    // The light back would run over arrows and track alike, so its absence from the whole picture
    // stands for a bar that was not drawn.
    EXPECT_FALSE(pic.Has(CRect(0, 0, 20, 210), RGB(232, 232, 236)));
}

// Visual Studio 2015 reads the style at each draw, without a refresh.
TEST(CXTPScrollBarThemeVisualStudioTest, Style2015ColoursAreReadAtEachDraw)
{
    CXTPScrollBarThemeVisualStudio2015 painter;
    painter.RefreshMetrics();
    TestScrollBar bar(&painter, CRect(0, 0, 17, 200), TRUE);
    const CXTPScrollBarPaintManager::CParts parts = CXTPScrollBarPaintManager::CalcParts(&bar);
    CXTPResourceImages* pImages = DAVGetResourceImages();
    pImages->LoadIni(L"SCROLLBAR.TEST.INI");
    const char ini[] = "[Common.ScrollBar]\r\nNormalBack = 1 2 3\r\nNormalThumbBack = 7 7\r\n";
    // The length leaves out the literal's closing null. The text comes after RefreshMetrics on
    // purpose, so the draw has to pick it up by itself.
    pImages->ParseIniText(ini, sizeof(ini) - 1);
    ThemePicture pic(20, 210);
    painter.PaintScrollBar(&pic.m_dc, &bar);
    // The resource images are shared, so the test's values must not stay for later tests. This has
    // to wait until the draw has read them.
    pImages->LoadIni(L"NO.SUCH.INI");
    EXPECT_EQ(RGB(1, 2, 3), pic.At(Mid(parts.rcPageDown).x, Mid(parts.rcPageDown).y));
    // "7 7" has two numbers where a colour needs three, and such a value is read as black, not as
    // the default.
    EXPECT_EQ(RGB(0, 0, 0), pic.At(Mid(parts.rcThumb).x, Mid(parts.rcThumb).y));
}
