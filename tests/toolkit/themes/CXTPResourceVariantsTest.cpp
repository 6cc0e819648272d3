/*
 * Draws progress bars, scroll bars and sliders with the resource painters and reads pixels to see
 * which image cell went where. The cells differ in colour from state to state, so one pixel tells
 * which state was picked. For scroll bars and sliders a test sets the hot or pressed part on a
 * TestScrollBar, takes the part rectangles from CalcParts and derives its sample points from them.
 * The style has to be loaded or unloaded before a painter is created and refreshed.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/themes/ScrollTestSupport.h"
#include "tests/toolkit/themes/ResourceThemeTestSupport.h"
#include "tests/toolkit/themes/TestStyleModule.h"
#include "tests/toolkit/foundation/SystemScopeTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/themes/CXTPSliderPaintManager.h"
#include "toolkit/themes/CXTPControlProgress.h"
#include "toolkit/themes/CXTPProgressResourceTheme.h"
#include "toolkit/themes/CXTPResourceTheme.h"
#include "toolkit/themes/CXTPScrollBarThemeResource.h"
#include "toolkit/themes/CXTPSliderResourceTheme.h"
#include "toolkit/themes/CXTPSliderTicks.h"

namespace {


// The cells of the test style's progress images.
constexpr COLORREF kTrack = RGB(30, 60, 90);
// The left and right cells of the body image tell a stretched body from a cut one: a full bar
// starts with kBodyLeft, while at 5 % the first column already has kBodyRight.
constexpr COLORREF kBodyLeft = RGB(200, 0, 0);
constexpr COLORREF kBodyRight = RGB(0, 200, 0);
constexpr COLORREF kCap = RGB(0, 0, 200);

// The cells of the test style's light horizontal scroll-bar images.
constexpr COLORREF kScrollBack = RGB(90, 90, 90);
constexpr COLORREF kScrollPagePressed = RGB(150, 150, 150);

// Neighbouring states differ by 1 per channel, so the comparisons have to be exact. The vertical
// images have other values: state 1 is (21, 41, 61) here and (121, 41, 61) in ScrollBarVertical.
COLORREF ArrowCell(int nState)
{
    return RGB(20 + nState, 40 + nState, 60 + nState);
}

COLORREF ThumbCell(int nState)
{
    return RGB(70 + nState, 0, 70 + nState);
}

// Cell n, from 1, of the glyph strip.
COLORREF GlyphCell(int n)
{
    // Red rises by 16 and blue falls by 8 per cell, so a wrong cell shows: cell 9 is (128, 100,
    // 136) and cell 13 is (192, 100, 104).
    return RGB(16 * (n - 1), 100, 200 - 8 * (n - 1));
}

// The cells of the test style's slider images.
constexpr COLORREF kSliderTrack = RGB(110, 120, 130);
constexpr COLORREF kSliderTick = RGB(5, 10, 15);

COLORREF SliderUpCell(int nState)
{
    return RGB(210 + nState, 1, 0);
}

COLORREF SliderDownCell(int nState)
{
    return RGB(220 + nState, 2, 0);
}

COLORREF SliderThumbCell(int nState)
{
    return RGB(230 + nState, 3, 0);
}

} // namespace

// The resource painters of the theme, drawn at 96 DPI with the test style.
class ResourceVariantsTest : public ResourceThemeFixture
{
protected:
    DpiScope m_dpi{96};
};

TEST_F(ResourceVariantsTest, TheThemeDrawsProgressScrollBarsAndSlidersFromTheStyle)
{
    EXPECT_NE(nullptr, dynamic_cast<CXTPProgressResourceTheme*>(m_pTheme->GetProgressPainter()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPScrollBarThemeResource*>(m_pTheme->GetScrollBarPainter()));
    EXPECT_NE(nullptr, dynamic_cast<CXTPSliderResourceTheme*>(m_pTheme->GetSliderPainter()));

    // Loading the style refreshes them: the slider buttons take its size,
    // the progress bar its height.
    m_pTheme->GetSliderPainter()->m_cxHScroll = 0;
    LoadTestStyle();
    // The width was set to 0 before the load, so 16 proves that loading wrote it again.
    EXPECT_EQ(16, m_pTheme->GetSliderPainter()->m_cxHScroll);
    EXPECT_EQ(12, m_pTheme->GetProgressPainter()->m_cyProgress);

    // A progress control on a bar of the theme draws the style's track.
    CXTPControlProgress progress;
    progress.SetRect(CRect(0, 0, 104, 12));
    progress.SetPos(50);
    ThemePicture pic(110, 16);
    m_pTheme->GetProgressPainter()->DrawProgressBar(&pic.m_dc, &progress);
    EXPECT_EQ(kTrack, pic.At(0, 0));
}

// A 204 x 16 bar at (10, 10): the inner bar is (12, 12, 212, 24), 200 wide.
TEST_F(ResourceVariantsTest, ProgressChunkAndEndCap)
{
    LoadTestStyle();
    struct Case
    {
        int nMin, nMax, nPos;
        // The inner width of 200 times (pos - min) / (max - min): position 5 of 0..100 gives 10
        // columns. For 7..7 the divisor would be 0, and the expected result is an empty bar, not a
        // full one.
        int nFilled; // inner columns the body covers
        COLORREF clrBodyLeft; // first body column
        BOOL bCap;
    };
    const Case cases[] = {
        // 5 %: only the right end of the body, then the 4-column cap.
        {0, 100, 5, 10, kBodyRight, TRUE},
        // Full: the whole body stretched, no cap.
        {0, 100, 100, 200, kBodyLeft, FALSE},
        // Empty, and an empty range: the cap alone.
        {0, 100, 0, 0, kCap, TRUE},
        {7, 7, 7, 0, kCap, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPos);
        CXTPProgressResourceTheme painter(m_pTheme);
        CXTPControlProgress progress;
        progress.SetRect(CRect(10, 10, 214, 26));
        progress.SetRange(c.nMin, c.nMax);
        progress.SetPos(c.nPos);
        ThemePicture pic(230, 40);
        painter.DrawProgressBar(&pic.m_dc, &progress);

        EXPECT_EQ(kTrack, pic.At(10, 10));
        EXPECT_EQ(kTrack, pic.At(213, 25));
        EXPECT_EQ(kSentinel, pic.At(9, 18));
        EXPECT_EQ(kSentinel, pic.At(214, 18));
        EXPECT_EQ(c.clrBodyLeft, pic.At(12, 18));
        if (c.nFilled > 0) {
            EXPECT_EQ(kBodyRight, pic.At(12 + c.nFilled - 1, 18));
            EXPECT_EQ(kBodyRight, pic.At(12 + c.nFilled - 1, 12));
        }
        if (c.bCap) {
            // At 5 % the body ends at column 21, the cap takes 22 to 25 and the track returns at
            // 26. A full body reaches 211, the last inner column, and leaves no room for a cap.
            EXPECT_EQ(kCap, pic.At(12 + c.nFilled, 18));
            EXPECT_EQ(kCap, pic.At(12 + c.nFilled + 3, 18));
            EXPECT_EQ(kTrack, pic.At(12 + c.nFilled + 4, 18));
        }
    }
}

TEST_F(ResourceVariantsTest, ProgressNeedsTheStyle)
{
    CXTPProgressResourceTheme painter(m_pTheme);
    // The height falls back to 12 scaled pixels without a style, yet the picture stays unpainted,
    // track included.
    EXPECT_EQ(DAVGetDpiHelper()->ScaleY(12), painter.m_cyProgress);
    CXTPControlProgress progress;
    progress.SetRect(CRect(0, 0, 104, 16));
    progress.SetPos(50);
    ThemePicture pic(110, 20);
    painter.DrawProgressBar(&pic.m_dc, &progress);
    EXPECT_EQ(kSentinel, pic.At(0, 0));
    EXPECT_EQ(kSentinel, pic.At(20, 8));
}

// A horizontal bar (0, 0, 200, 17), range 0..100, page 10, at 40.
TEST_F(ResourceVariantsTest, ScrollBarStates)
{
    LoadTestStyle();
    struct Case
    {
        const char* pszName;
        // Part ids: 60 and 61 are the left and right arrow, 62 and 63 the pages before and after
        // the thumb, 64 the thumb, and 0 is none. No row sets both fields.
        int nHot, nPressed;
        BOOL bEnabled;
        // 0 is idle or disabled, 1 means that another part is hot or pressed, 2 is hot and 3
        // pressed. With the right arrow pressed, the left one is thus in state 1. The glyph tells
        // idle from disabled: cell 9 against cell 12.
        int nArrowLeft, nArrowRight; // arrow states
        int nGlyphLeft; // glyph cell
        COLORREF clrPageUp, clrPageDown;
        int nThumb; // thumb state, -1 none
    };
    const Case cases[] = {
        {"idle", 0, 0, TRUE, 0, 0, 9, kScrollBack, kScrollBack, 0},
        {"over page 1", 62, 0, TRUE, 1, 1, 10, kScrollBack, kScrollBack, 0},
        {"page 2 pressed", 0, 63, TRUE, 1, 1, 10, kScrollBack, kScrollPagePressed, 0},
        {"right arrow pressed", 0, 61, TRUE, 1, 3, 10, kScrollBack, kScrollBack, 0},
        {"left arrow hot", 60, 0, TRUE, 2, 1, 10, kScrollBack, kScrollBack, 0},
        {"thumb hot", 64, 0, TRUE, 1, 1, 10, kScrollBack, kScrollBack, 1},
        {"thumb pressed", 0, 64, TRUE, 1, 1, 10, kScrollBack, kScrollBack, 2},
        {"disabled", 0, 0, FALSE, 0, 0, 12, kScrollBack, kScrollBack, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CXTPScrollBarThemeResource painter;
        painter.RefreshMetrics();
        TestScrollBar bar(&painter, CRect(0, 0, 200, 17), FALSE, 0, 100, 10, 40);
        bar.m_bEnabled = c.bEnabled;
        // Follows the change of m_bEnabled so that the parts fit it; a disabled bar has no thumb,
        // hence nThumb -1 in that row.
        bar.UpdateGeometry();
        if (c.nPressed != 0)
            bar.SetPressed(c.nPressed);
        else
            bar.SetHot(c.nHot);
        const CXTPScrollBarPaintManager::CParts parts = CXTPScrollBarPaintManager::CalcParts(&bar);
        ThemePicture pic(210, 20);
        painter.PaintScrollBar(&pic.m_dc, &bar);

        // The back spans the whole bar; the arrows leave its top row.
        EXPECT_EQ(kScrollBack, pic.At(1, 0));
        EXPECT_EQ(ArrowCell(c.nArrowLeft), pic.At(1, 8));
        EXPECT_EQ(ArrowCell(c.nArrowRight), pic.At(198, 8));
        // The samples are the arrows' middles: the left arrow runs from 0 to the track, the right
        // one from the track to 200. The right glyph is four cells after the left one, so 10 pairs
        // with 14.
        EXPECT_EQ(GlyphCell(c.nGlyphLeft), pic.At(parts.rcTrack.left / 2, 8));
        EXPECT_EQ(GlyphCell(c.nGlyphLeft + 4), pic.At((parts.rcTrack.right + 200) / 2, 8));
        EXPECT_EQ(kSentinel, pic.At(200, 8));
        if (c.nThumb >= 0) {
            ASSERT_FALSE(parts.rcThumb.IsRectEmpty());
            EXPECT_EQ(ThumbCell(c.nThumb), pic.At(parts.rcThumb.CenterPoint().x, 8));
            EXPECT_EQ(c.clrPageUp, pic.At((parts.rcTrack.left + parts.rcThumb.left) / 2, 8));
            EXPECT_EQ(c.clrPageDown, pic.At((parts.rcThumb.right + parts.rcTrack.right) / 2, 8));
            // A pressed page covers the bar's top row too.
            EXPECT_EQ(c.clrPageDown, pic.At((parts.rcThumb.right + parts.rcTrack.right) / 2, 0));
        }
    }
}

// A vertical bar (0, 0, 17, 200) at 40 with page 2 pressed: up and down
// glyphs, the page below the thumb highlighted across the track.
TEST_F(ResourceVariantsTest, ScrollBarVertical)
{
    LoadTestStyle();
    CXTPScrollBarThemeResource painter;
    painter.RefreshMetrics();
    TestScrollBar bar(&painter, CRect(0, 0, 17, 200), TRUE, 0, 100, 10, 40);
    bar.SetPressed(63);
    const CXTPScrollBarPaintManager::CParts parts = CXTPScrollBarPaintManager::CalcParts(&bar);
    ASSERT_FALSE(parts.rcThumb.IsRectEmpty());
    ThemePicture pic(20, 210);
    painter.PaintScrollBar(&pic.m_dc, &bar);

    // The back's left column, then arrows one column in.
    EXPECT_EQ(RGB(91, 91, 91), pic.At(0, 1));
    // The pressed page puts both arrows into state 1, although neither is touched. Their glyphs,
    // cells 2 and 6, are again four apart.
    EXPECT_EQ(RGB(121, 41, 61), pic.At(8, 1));
    EXPECT_EQ(RGB(121, 41, 61), pic.At(8, 198));
    EXPECT_EQ(GlyphCell(2), pic.At(8, parts.rcTrack.top / 2));
    EXPECT_EQ(GlyphCell(6), pic.At(8, (parts.rcTrack.bottom + 200) / 2));
    EXPECT_EQ(RGB(80, 0, 80), pic.At(8, parts.rcThumb.CenterPoint().y));
    EXPECT_EQ(RGB(91, 91, 91), pic.At(8, (parts.rcTrack.top + parts.rcThumb.top) / 2));
    // Column 0 shows the pressed page as well, though the arrows start at column 1.
    EXPECT_EQ(RGB(151, 151, 151), pic.At(0, (parts.rcThumb.bottom + parts.rcTrack.bottom) / 2));
    EXPECT_EQ(RGB(151, 151, 151), pic.At(8, (parts.rcThumb.bottom + parts.rcTrack.bottom) / 2));
}

TEST_F(ResourceVariantsTest, ScrollBarMissingImagesOrStyleDrawNothing)
{
    struct Case
    {
        const wchar_t* pszIni;
        int nStyle;
    };
    // Without glyphs, without a style, and dark without a dark back.
    const Case cases[] = {{L"NOGLYPHS.INI", 0}, {nullptr, 0}, {L"TESTSTYLE.INI", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        if (c.pszIni != nullptr)
            m_pTheme->SetImageHandle(m_style.GetHandle(), c.pszIni);
        else
            TestStyleModule::Unload();
        CXTPScrollBarThemeResource painter;
        painter.RefreshMetrics();
        TestScrollBar bar(&painter, CRect(0, 0, 200, 17), FALSE, 0, 100, 10, 40);
        bar.m_nStyle = c.nStyle;
        // With a page pressed, the highlight would be drawn too, so the checks also cover that
        // image.
        bar.SetPressed(63);
        ThemePicture pic(210, 20);
        painter.PaintScrollBar(&pic.m_dc, &bar);
        // One missing image is enough to leave the whole bar unpainted: without the glyphs not
        // even the back appears.
        EXPECT_FALSE(pic.Has(CRect(0, 0, 210, 20), RGB(90, 90, 90)));
        for (int x = 0; x < 210; x += 3)
            ASSERT_EQ(kSentinel, pic.At(x, 8)) << x;
    }
}

// A slider (0, 0, 200, 20) over 0..100: 16-pixel buttons from the style.
TEST_F(ResourceVariantsTest, SliderButtonAndThumbStates)
{
    LoadTestStyle();
    struct Case
    {
        int nHot, nPressed;
        // The buttons use 0 normal, 1 hot and 2 pressed and, unlike the scroll-bar arrows, ignore
        // activity in other parts. The thumb also goes to 1 when a page is hot or pressed (62 hot,
        // 63 pressed), and to 2 when it is pressed itself.
        int nUp, nDown, nThumb;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},  {60, 0, 1, 0, 0}, {0, 60, 2, 0, 0}, {61, 0, 0, 1, 0}, {0, 61, 0, 2, 0},
        {62, 0, 0, 0, 1}, {0, 63, 0, 0, 1}, {64, 0, 0, 0, 1}, {0, 64, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHot * 100 + c.nPressed);
        CXTPSliderResourceTheme painter(m_pTheme);
        painter.RefreshMetrics();
        EXPECT_EQ(16, painter.m_cxHScroll);
        EXPECT_EQ(16, painter.m_cyHScroll);
        TestScrollBar bar(&painter, CRect(0, 0, 200, 20), FALSE, 0, 100, 1, 50);
        if (c.nPressed != 0)
            bar.SetPressed(c.nPressed);
        else
            bar.SetHot(c.nHot);
        const CXTPScrollBarPaintManager::CParts parts = CXTPScrollBarPaintManager::CalcParts(&bar);
        ASSERT_EQ(16, parts.rcArrowUp.right);
        ASSERT_EQ(184, parts.rcArrowDown.left);
        ThemePicture pic(210, 24);
        painter.PaintScrollBar(&pic.m_dc, &bar);

        EXPECT_EQ(SliderUpCell(c.nUp), pic.At(8, 10));
        EXPECT_EQ(SliderDownCell(c.nDown), pic.At(192, 10));
        // The track's 4 rows, centred.
        EXPECT_EQ(kSentinel, pic.At(40, 7));
        // (20 - 4) / 2 = 8, so the track has rows 8 to 11, with unpainted rows 7 and 12 around it.
        EXPECT_EQ(kSliderTrack, pic.At(40, 8));
        EXPECT_EQ(kSliderTrack, pic.At(40, 11));
        EXPECT_EQ(kSentinel, pic.At(40, 12));
        // The 10 x 14 thumb centred on the thumb span and in the bar.
        const int xThumb = (parts.rcThumb.left + parts.rcThumb.right - 10) / 2;
        // (20 - 14) / 2 = 3, so the thumb covers rows 3 to 16 and columns xThumb to xThumb + 9.
        // The two checks after these are one pixel outside.
        EXPECT_EQ(SliderThumbCell(c.nThumb), pic.At(xThumb, 3));
        EXPECT_EQ(SliderThumbCell(c.nThumb), pic.At(xThumb + 9, 16));
        EXPECT_NE(SliderThumbCell(c.nThumb), pic.At(xThumb + 10, 16));
        EXPECT_NE(SliderThumbCell(c.nThumb), pic.At(xThumb, 2));
    }
}

// Disabled sliders, so that no thumb hides a tick: the track is (16, 184),
// its tick span (22, 178).
TEST_F(ResourceVariantsTest, SliderTicks)
{
    LoadTestStyle();
    struct Case
    {
        std::initializer_list<double> ticks;
        std::initializer_list<int> lefts; // tick columns
    };
    // A tick is 2 wide and starts one column before its place in the 156-wide span: 50 gives 22 +
    // 78 - 1 = 99, and 0 and 100 give 21 and 177. The values 150 and -1 lie outside the range and
    // get no tick. Without a tick list one tick stands in the middle.
    const Case cases[] = {
        {{}, {99}},
        {{0, 50, 100, 150, -1}, {21, 99, 177}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks.size());
        CXTPSliderResourceTheme painter(m_pTheme);
        painter.RefreshMetrics();
        TestScrollBar bar(&painter, CRect(0, 0, 200, 20), FALSE, 0, 100, 1, 50);
        if (c.ticks.size() > 0) {
            CXTPSliderTicks* pTicks = new CXTPSliderTicks;
            for (double d : c.ticks)
                pTicks->AddTick(d);
            bar.m_pAuxiliary = pTicks;
        }
        bar.m_bEnabled = FALSE;
        bar.UpdateGeometry();
        ThemePicture pic(210, 24);
        painter.PaintScrollBar(&pic.m_dc, &bar);

        int nTicks = 0;
        for (int x = 16; x < 184; x++)
            nTicks += pic.At(x, 7) == kSliderTick ? 1 : 0;
        // Two columns per tick over the whole track, so an extra tick at some other place fails
        // the count.
        EXPECT_EQ(2 * static_cast<int>(c.lefts.size()), nTicks);
        for (int x : c.lefts) {
            SCOPED_TRACE(x);
            // Ticks start at row 7 and reach row 12, beyond the track's rows 8 to 11. Row 7
            // therefore suits the count above, as no track pixel lies in it.
            EXPECT_EQ(kSliderTick, pic.At(x, 7));
            EXPECT_EQ(kSliderTick, pic.At(x + 1, 12));
            EXPECT_EQ(kSentinel, pic.At(x, 6));
        }
        EXPECT_FALSE(pic.Has(CRect(0, 0, 210, 24), SliderThumbCell(0)));
    }
}

// A vertical bar, or no style: nothing at all.
TEST_F(ResourceVariantsTest, SliderDrawsNothingVerticalOrWithoutStyle)
{
    // The vertical bar is tried with the style loaded, so its orientation alone keeps it
    // unpainted; the horizontal one follows after the unload.
    for (BOOL bVert : {TRUE, FALSE}) {
        SCOPED_TRACE(bVert);
        if (bVert)
            LoadTestStyle();
        else
            TestStyleModule::Unload();
        CXTPSliderResourceTheme painter(m_pTheme);
        painter.RefreshMetrics();
        CRect rc = bVert ? CRect(0, 0, 20, 200) : CRect(0, 0, 200, 20);
        TestScrollBar bar(&painter, rc, bVert, 0, 100, 1, 50);
        ThemePicture pic(210, 210);
        painter.PaintScrollBar(&pic.m_dc, &bar);
        // Row 10 runs along the middle of the horizontal bar and column 10 along that of the
        // vertical one, so the same scan serves both.
        for (int i = 0; i < 200; i += 2) {
            ASSERT_EQ(kSentinel, pic.At(i, 10)) << i;
            ASSERT_EQ(kSentinel, pic.At(10, i)) << i;
        }
    }
}
