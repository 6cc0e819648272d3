/*
 * Paints horizontal sliders with the Office 2013 and Visual Studio 2015 slider painters and checks
 * the pixels of the minus, plus, track and knob. An unpainted pixel keeps kSentinel, so a painted
 * pixel next to a sentinel one fixes the exact edge of a part. Offsets go through the DPI helper,
 * as the expected places move with the screen's scaling.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/ScrollTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/themes/CXTPSliderThemeOffice2013.h"
#include "toolkit/themes/CXTPSliderThemeVisualStudio2015.h"

namespace {

// The rows with style 7 expect this grey and those with style 0 the white below. The highlight
// replaces either on the hot or pressed part.
constexpr COLORREF kSliderColor = RGB(171, 171, 171);
constexpr COLORREF kScrollBarColor = RGB(255, 255, 255);
constexpr COLORREF kHighlight = RGB(62, 109, 181);

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

} // namespace

// A slider 200 wide and 16 (scaled) high at the top left of the picture.
TEST(CXTPSliderThemeOffice2013Test, PartsInTheirColoursByStyleAndState)
{
    struct Case
    {
        int nStyle;
        int nHot;
        int nPressed;
        COLORREF clrMinus, clrPlus, clrTrack, clrThumb;
    };
    // Hot and pressed give the same highlight. Pointing at the page area lights the knob, and the
    // track itself keeps its colour.
    const Case cases[] = {
        {7, 0, 0, kSliderColor, kSliderColor, kSliderColor, kSliderColor},
        {0, 0, 0, kScrollBarColor, kScrollBarColor, kScrollBarColor, kScrollBarColor},
        {7, CXTPScrollBase::xtpHitUpArrow, 0, kHighlight, kSliderColor, kSliderColor, kSliderColor},
        {7, 0, CXTPScrollBase::xtpHitDownArrow, kSliderColor, kHighlight, kSliderColor, kSliderColor},
        {7, CXTPScrollBase::xtpHitPageDown, 0, kSliderColor, kSliderColor, kSliderColor, kHighlight},
        {0, 0, CXTPScrollBase::xtpHitThumb, kScrollBarColor, kScrollBarColor, kScrollBarColor, kHighlight},
    };
    CXTPSliderThemeVisualStudio2015 painter(nullptr);
    painter.RefreshMetrics();
    const int cy = ScaleY(16);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStyle << " " << c.nHot << " " << c.nPressed);
        TestScrollBar slider(&painter, CRect(0, 0, 200, cy), FALSE, 0, 100, 1, 50);
        slider.m_nStyle = c.nStyle;
        if (c.nPressed != 0)
            slider.SetPressed(c.nPressed);
        else
            slider.SetHot(c.nHot);
        ThemePicture pic(210, cy + 4);
        painter.PaintScrollBar(&pic.m_dc, &slider);

        // At 96 DPI the strokes are 2 thick, so the bars start at row 8 - 1 = 7. The plus button
        // starts at column 184 and its upright at 184 + 8 - 1 = 191, from row 4 down.
        const int t = ScaleX(2);
        const int yBar = cy / 2 - t / 2;
        const int cxButton = ScaleX(16);
        // The minus bar, inset 5 on both sides.
        EXPECT_EQ(c.clrMinus, pic.At(ScaleX(5), yBar));
        EXPECT_EQ(kSentinel, pic.At(ScaleX(5) - 1, yBar));
        EXPECT_EQ(kSentinel, pic.At(ScaleX(8), yBar - 1));
        // The plus sign: its bar inset 4 and its upright centred.
        const int xPlus = 200 - cxButton;
        EXPECT_EQ(c.clrPlus, pic.At(xPlus + ScaleX(4), yBar));
        EXPECT_EQ(c.clrPlus, pic.At(xPlus + cxButton / 2 - t / 2, ScaleY(4)));
        EXPECT_EQ(kSentinel, pic.At(xPlus + cxButton / 2 - t / 2, ScaleY(4) - 1));
        // The track: one line above the middle.
        const int yTrack = cy / 2 - ScaleY(1);
        // At 96 DPI this is row 7; row 8 must be untouched, so the line is one scaled pixel thick.
        EXPECT_EQ(c.clrTrack, pic.At(cxButton + 1, yTrack));
        EXPECT_EQ(kSentinel, pic.At(cxButton + 1, yTrack + ScaleY(1)));
        // The knob, inset 4 at the sides, 2 at the top and 4 at the bottom.
        const int xKnob = slider.m_spi.pxThumbTop + ScaleX(4);
        // pxThumbTop is measured along the bar and is therefore an x here. At 96 DPI the knob
        // covers rows 2 to 11 of 16, and row 12 is clear.
        EXPECT_EQ(c.clrThumb, pic.At(xKnob, ScaleY(2)));
        EXPECT_EQ(c.clrThumb, pic.At(xKnob, cy - ScaleY(4) - 1));
        EXPECT_EQ(kSentinel, pic.At(xKnob, cy - ScaleY(4)));
        EXPECT_EQ(kSentinel, pic.At(xKnob - 1, ScaleY(2)));
    }
}

// Vertical sliders and empty ranges are not drawn.
TEST(CXTPSliderThemeOffice2013Test, VerticalOrEmptyDrawsNothing)
{
    CXTPSliderThemeOffice2013 painter(nullptr);
    painter.RefreshMetrics();
    TestScrollBar vertical(&painter, CRect(0, 0, 16, 200), TRUE, 0, 100, 1, 50);
    TestScrollBar empty(&painter, CRect(0, 0, 200, 16), FALSE, 30, 30, 1, 30);
    for (TestScrollBar* pSlider : {&vertical, &empty}) {
        ThemePicture pic(210, 210);
        painter.PaintScrollBar(&pic.m_dc, pSlider);
        // White is the part colour of the style 0 rows above, so a drawn slider would leave some
        // of it.
        EXPECT_FALSE(pic.Has(CRect(0, 0, 210, 210), kScrollBarColor));
    }
}

// The slider base draws nothing and sets the slider's sizes.
TEST(CXTPSliderThemeOffice2013Test, SliderBaseDrawsNothing)
{
    CXTPSliderPaintManager painter(nullptr);
    painter.RefreshMetrics();
    TestScrollBar slider(&painter, CRect(0, 0, 200, 16), FALSE, 0, 100, 1, 50);
    ThemePicture pic(210, 20);
    painter.PaintScrollBar(&pic.m_dc, &slider);
    // Samples 30 columns by 7 rows. ASSERT ends the test at the first painted pixel and so avoids
    // a long list of failures.
    for (int x = 0; x < 210; x += 7)
        for (int y = 0; y < 20; y += 3)
            ASSERT_EQ(kSentinel, pic.At(x, y));
}
