/*
 * Checks the GDI drawing path of the markup toolkit by drawing into an in-memory bitmap and
 * reading single pixels back. The fixture makes a markup context per test and turns GDI+ off on
 * it; a test then clears a TestDib to white, wraps its DC in a CXTPMarkupDrawingContext or a bare
 * CXTPMarkupDeviceContext, draws, and compares pixels, so white means that nothing was drawn
 * there. Other tests follow state instead of pixels: clip regions, viewport origin, reference
 * counts, text advances and the objects selected into the DC. The tab stop test at the end needs
 * neither the fixture nor a DC.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

#include "tests/toolkit/markup/TestImageSite.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/markup/CXTPMarkupGdiImage.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDedicatedDC.h"
#include "toolkit/markup/CXTPMarkupDeviceContext.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupGradientStop.h"
#include "toolkit/markup/CXTPMarkupGradientStops.h"
#include "toolkit/markup/CXTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/CXTPMarkupPathBuilder.h"
#include "toolkit/markup/CXTPMarkupPathData.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A white DIB with a drawing context over it.
class MarkupDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pContext = DAVMarkupCreateContext(nullptr, FALSE);
        // These cases are the GDI device's.
        m_pContext->EnableGdiPlus(FALSE);
    }
    // Runs after the test body has returned, so the brushes and drawing contexts local to a test
    // are destroyed before the context they were used with.
    void TearDown() override { DAVMarkupReleaseContext(&m_pContext); }

    // Paints straight through GDI, past the code under test, so the background does not depend on
    // it. The stock brush belongs to the system and needs no DeleteObject.
    static void Clear(TestDib& dib)
    {
        const RECT rc = {0, 0, dib.width, dib.height};
        ::FillRect(dib.dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }

    // A gradient brush (a new reference) with (ARGB colour, offset) stops.
    static CXTPMarkupLinearGradientBrush* Gradient(double sx, double sy, double ex, double ey,
                                                   std::initializer_list<std::pair<COLORREF, double>> stops)
    {
        // Start and end are fractions of the filled rectangle: (0, 0) to (1, 0) runs from its left
        // to its right edge, whatever its size. The caller receives the creation reference and
        // must call Release or hand the brush to a CXTPMarkupAutoPtr.
        auto* pBrush = new CXTPMarkupLinearGradientBrush();
        pBrush->SetStartPoint(sx, sy);
        pBrush->SetEndPoint(ex, ey);
        // Stops go in as listed, with no sorting here, and each new stop is handed to the
        // collection, hence no Release.
        for (const auto& stop : stops)
            pBrush->GetGradientStops()->Add(new CXTPMarkupGradientStop(stop.first, stop.second));
        return pBrush;
    }

    CXTPMarkupContext* m_pContext = nullptr;
};

} // namespace

TEST_F(MarkupDeviceTest, SolidFillsIgnoreAlphaAndNeedAColour)
{
    TestDib dib(20, 20);
    Clear(dib);
    {
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
        CXTPMarkupAutoPtr halfRed(new CXTPMarkupSolidColorBrush(0x80, kRed));
        // Made without a colour, unlike a brush set to black or white: filling with it must leave
        // the pixels alone.
        CXTPMarkupAutoPtr unset(new CXTPMarkupSolidColorBrush());
        // The auto pointer converts to CXTPMarkupObject*, so a second cast goes down to the brush
        // type. Neither cast is checked at run time; the type named here must match the object
        // created above.
        dc.FillRectangle(CRect(2, 2, 8, 8), static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(halfRed)));
        dc.FillRectangle(CRect(10, 10, 18, 18), static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(unset)));
        dc.FillRectangle(CRect(10, 2, 18, 8), nullptr);
        dc.FillSolidRect(CRect(2, 10, 8, 18), kBlue);
        // Rectangles of no size or turned inside out draw nothing.
        dc.FillSolidRect(CRect(18, 2, 12, 8), kBlue);
        // Here top and bottom are swapped, above it was left and right, and the next rectangle has
        // no width. All three lie over areas where white is expected, so any stray blue shows.
        dc.FillSolidRect(CRect(12, 18, 18, 12), kBlue);
        dc.FillSolidRect(CRect(12, 2, 12, 8), kBlue);
        // The background colour is left as it was.
        EXPECT_EQ(kWhite, ::GetBkColor(dib.dc));
    }
    struct Case
    {
        int x, y;
        COLORREF clr;
    };
    // Right and bottom edges are exclusive: the red rectangle (2, 2, 8, 8) ends with pixel (7, 7),
    // and (8, 8) is still white. Full red at (2, 2) also shows that alpha 0x80 was not blended,
    // which would have given a pink.
    const Case cases[] = {{2, 2, kRed},     {7, 7, kRed},     {8, 8, kWhite}, {1, 1, kWhite},
                          {12, 12, kWhite}, {12, 4, kWhite},  {2, 10, kBlue}, {7, 17, kBlue},
                          {15, 5, kWhite},  {15, 15, kWhite}, {12, 5, kWhite}};
    for (const Case& c : cases)
        EXPECT_EQ(c.clr, dib.At(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(MarkupDeviceTest, GradientCases)
{
    struct Case
    {
        const char* pszName;
        double sx, sy, ex, ey;
        // Listed in the order in which they are added, which need not be the order of their
        // offsets.
        std::vector<std::pair<COLORREF, double>> stops;
        // Expected pixels at (x, y) in a 100 x 10 rectangle at (0, 0).
        std::vector<std::pair<POINT, COLORREF>> pixels;
    };
    // The top byte is the alpha and the rest has COLORREF order, with red in the lowest byte:
    // 0xFF0000FF is opaque red and 0xFFFF0000 opaque blue.
    const COLORREF kBlackA = 0xFF000000;
    const COLORREF kWhiteA = 0xFFFFFFFF;
    const COLORREF kRedA = 0xFF0000FF;
    const COLORREF kBlueA = 0xFFFF0000;
    // Column x sits at x / 100 of a horizontal gradient and channels are cut, not rounded: 255 *
    // 50 / 100 = 127.5 gives 127, column 99 gives 252. Rows of a vertical one count from 1, so row
    // 0 of 10 has 25 and row 9 the full 255. At equal offsets the order decides: with the two
    // stops at 0.5 swapped, column 25 would be a red and blue mix instead of pure red. For offsets
    // -1 and 2, column 50 is at (0.5 + 1) / 3 = 0.5, an even mix.
    const std::vector<Case> cases = {
        {"horizontal",
         0,
         0,
         1,
         0,
         {{kBlackA, 0}, {kWhiteA, 1}},
         {{{0, 5}, RGB(0, 0, 0)}, {{50, 0}, RGB(127, 127, 127)}, {{50, 9}, RGB(127, 127, 127)}}},
        {"out of order",
         0,
         0,
         1,
         0,
         {{kWhiteA, 1}, {kBlackA, 0}},
         {{{0, 5}, RGB(0, 0, 0)}, {{99, 5}, RGB(252, 252, 252)}}},
        // Sorted stably: the red stop at 0.5 stays before the blue one.
        {"sharp step at equal offsets",
         0,
         0,
         1,
         0,
         {{kBlueA, 1}, {kRedA, 0.5}, {kBlueA, 0.5}, {kRedA, 0}},
         {{{25, 5}, kRed}, {{50, 5}, kBlue}, {{75, 5}, kBlue}}},
        {"ends kept beyond the stops", 0, 0, 1, 0, {{kRedA, 0.4}, {kBlueA, 0.6}}, {{{10, 5}, kRed}, {{90, 5}, kBlue}}},
        {"offsets outside 0..1", 0, 0, 1, 0, {{kRedA, -1}, {kBlueA, 2}}, {{{50, 5}, RGB(127, 0, 127)}}},
        {"vertical: rows at y + 1",
         0,
         0,
         0,
         1,
         {{kBlackA, 0}, {kWhiteA, 1}},
         {{{0, 0}, RGB(25, 25, 25)}, {{99, 0}, RGB(25, 25, 25)}, {{50, 9}, kWhite}}},
        {"start equals end", 0.5, 0.5, 0.5, 0.5, {{kRedA, 0}, {kBlueA, 1}}, {{{50, 5}, kWhite}}},
        {"no stops", 0, 0, 1, 0, {}, {{{50, 5}, kWhite}}},
        {"one stop", 0, 0, 1, 0, {{kRedA, 0.7}}, {{{0, 0}, kRed}, {{99, 9}, kRed}}},
        {"alpha dropped", 0, 0, 1, 0, {{0x000000FF, 0}, {0x000000FF, 1}}, {{{50, 5}, kRed}}},
    };
    // Larger than the 100 x 10 rectangle, which leaves white space at the right and below for the
    // overrun checks.
    TestDib dib(120, 20);
    for (const Case& c : cases) {
        // Needed for each case: two of them expect white because nothing is drawn, and the pixels
        // of the case before would spoil that.
        Clear(dib);
        {
            CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
            auto* pBrush = new CXTPMarkupLinearGradientBrush();
            pBrush->SetStartPoint(c.sx, c.sy);
            pBrush->SetEndPoint(c.ex, c.ey);
            for (const auto& stop : c.stops)
                pBrush->GetGradientStops()->Add(new CXTPMarkupGradientStop(stop.first, stop.second));
            dc.FillRectangle(CRect(0, 0, 100, 10), pBrush);
            // The brush was created with a plain new and is held by no auto pointer, so its
            // reference is given back here, after the fill has used it.
            pBrush->Release();
        }
        for (const auto& pixel : c.pixels)
            EXPECT_EQ(pixel.second, dib.At(pixel.first.x, pixel.first.y))
                << c.pszName << " " << pixel.first.x << "," << pixel.first.y;
        // Nothing outside the rectangle.
        EXPECT_EQ(kWhite, dib.At(105, 5));
        EXPECT_EQ(kWhite, dib.At(50, 15));
    }
}

TEST_F(MarkupDeviceTest, GradientOnlyInsideTheClipAndOfAnySize)
{
    TestDib dib(100, 100);
    Clear(dib);
    CXTPMarkupAutoPtr diagonal(Gradient(0, 0, 1, 1, {{0xFF0000FF, 0}, {0xFFFF0000, 1}}));
    CXTPMarkupAutoPtr many(new CXTPMarkupLinearGradientBrush());
    // A second, non-owning view of the object that the auto pointer holds; it must not be
    // released.
    auto* pMany = static_cast<CXTPMarkupLinearGradientBrush*>(static_cast<CXTPMarkupObject*>(many));
    // Dividing by 999.0 puts the first stop at 0 and the last at exactly 1. The colours alternate,
    // blue at even and red at odd indexes.
    for (int i = 0; i < 1000; ++i)
        pMany->GetGradientStops()->Add(new CXTPMarkupGradientStop(i % 2 ? 0xFF0000FF : 0xFFFF0000, i / 999.0));
    {
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
        // Limits the next two fills to 30 x 30 pixels; the second lies wholly outside that area.
        dc.IntersectClipRect(CRect(10, 10, 40, 40));
        EXPECT_EQ(CRect(10, 10, 40, 40), CRect(dc.GetClipBox()));
        // A rectangle of 30,000 pixels a side: only its visible part is made.
        dc.FillRectangle(CRect(0, 0, 30000, 30000),
                         static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(diagonal)));
        // A horizontal gradient outside the clip draws nothing.
        dc.FillRectangle(CRect(50, 50, 90, 90), static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(many)));
        // NoClipRegion stands for "no clipping at all", so the fills below can reach the area
        // right of the old clip.
        dc.RestoreClip(CXTPMarkupDeviceContext::NoClipRegion());
        dc.FillRectangle(CRect(60, 0, 100, 5), pMany);
        // No width here, and bottom above top in the next call: both must draw nothing, even with
        // 1000 stops to work through.
        dc.FillRectangle(CRect(0, 0, 0, 50), pMany);
        dc.FillRectangle(CRect(0, 90, 50, 80), pMany);
    }
    // Near the start of the diagonal: red.
    EXPECT_GE(GetRValue(dib.At(10, 10)), 250);
    EXPECT_LE(GetBValue(dib.At(10, 10)), 5);
    // The gradient is measured over the whole rectangle and not over the clip: pixel 39 of 30,000
    // is about 0.1 percent along, still red. Stretched over the clip box instead, this corner
    // would be nearly blue.
    EXPECT_GE(GetRValue(dib.At(39, 39)), 250);
    EXPECT_EQ(kWhite, dib.At(9, 9));
    EXPECT_EQ(kWhite, dib.At(40, 20));
    EXPECT_EQ(kWhite, dib.At(70, 70));
    // A thousand stops share 40 columns, so the exact colour is left open; a mix of red and blue
    // can never be white.
    EXPECT_NE(kWhite, dib.At(70, 2));
    EXPECT_EQ(kWhite, dib.At(20, 85));
}

TEST_F(MarkupDeviceTest, OutlinesFillsAndPaths)
{
    TestDib dib(100, 100);
    Clear(dib);
    CXTPMarkupAutoPtr redBrush(new CXTPMarkupSolidColorBrush(0x40, kRed));
    CXTPMarkupAutoPtr blueBrush(new CXTPMarkupSolidColorBrush(kBlue));
    auto* pRed = static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(redBrush));
    auto* pBlue = static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(blueBrush));
    MARKUP_STROKE stroke;
    stroke.nStrokeThickness = 3;
    stroke.pStrokeBrush = pBlue;
    // Has a brush but no thickness. A plain GDI pen of width 0 still draws a line one pixel wide,
    // so this case has to be told apart: the line at y = 35 must stay white.
    MARKUP_STROKE noOutline;
    noOutline.nStrokeThickness = 0;
    noOutline.pStrokeBrush = pBlue;
    {
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
        dc.DrawEllipse(CRect(0, 0, 40, 20), &noOutline, pRed);
        dc.DrawLine(0, 30, 40, 30, &stroke);
        dc.DrawLine(0, 35, 40, 35, &noOutline);
        dc.DrawLine(0, 38, 40, 38, nullptr);
        // The slanted side runs along x + y = 90. Pixel (55, 5) is inside and red, (85, 30) adds
        // up to 115 and is outside, and (50, 20) lies on the stroked left side.
        const POINT triangle[] = {{50, 0}, {90, 0}, {50, 40}};
        dc.Polygon(triangle, 3, &stroke, pRed);
        // An open line: it must not be closed from (70, 90) back to (50, 60). Pixel (60, 75) is
        // the midpoint of that missing side and must stay white.
        const POINT zigzag[] = {{50, 60}, {70, 60}, {70, 90}};
        dc.Polyline(zigzag, 3, &stroke);

        CXTPMarkupPathBuilder builder;
        builder.MoveTo(5.9f, 50.9f);
        builder.LineTo(35, 50);
        // The control points all have x = 35, so the curve is a straight right edge from (35, 50)
        // to (35, 80). That puts (20, 65) inside the figure and (40, 65) outside.
        builder.BezierTo(MARKUP_POINTF{35, 60}, MARKUP_POINTF{35, 70}, MARKUP_POINTF{35, 80});
        builder.LineTo(5, 80);
        builder.CloseFigure();
        CXTPMarkupAutoPtr path(builder.CreatePathData());
        dc.DrawPath(static_cast<CXTPMarkupPathData*>(static_cast<CXTPMarkupObject*>(path)), nullptr, pRed);
        // A builder without any figure still yields a path object; drawing it, like drawing a null
        // path, must be harmless.
        CXTPMarkupAutoPtr empty(CXTPMarkupPathBuilder().CreatePathData());
        dc.DrawPath(static_cast<CXTPMarkupPathData*>(static_cast<CXTPMarkupObject*>(empty)), &stroke, pRed);
        dc.DrawPath(nullptr, &stroke, pRed);
    }
    struct Case
    {
        int x, y;
        COLORREF clr;
    };
    const Case cases[] = {
        {20, 10, kRed},   {1, 1, kWhite},  {20, 30, kBlue},  {20, 35, kWhite}, {20, 38, kWhite},
        {55, 5, kRed},    {50, 20, kBlue}, {85, 30, kWhite}, {60, 60, kBlue},  {70, 75, kBlue},
        {60, 75, kWhite}, {20, 65, kRed},  {40, 65, kWhite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clr, dib.At(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(MarkupDeviceTest, BordersSquareAndRounded)
{
    TestDib dib(100, 100);
    CXTPMarkupAutoPtr blueBrush(new CXTPMarkupSolidColorBrush(kBlue));
    auto* pBlue = static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(blueBrush));
    // The order is left, top, right, bottom, with four different widths so that a mix-up of sides
    // shows.
    CXTPMarkupAutoPtr thickness(new CXTPMarkupThickness(2, 3, 4, 5));
    auto* pThickness = static_cast<CXTPMarkupThickness*>(static_cast<CXTPMarkupObject*>(thickness));

    Clear(dib);
    {
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
        dc.DrawRectangle(CRect(10, 10, 50, 50), pBlue, pThickness);
        // A border needs both a brush and a thickness; this call and the next lack one each, so
        // (60, 60) and (75, 75) stay white.
        dc.DrawRectangle(CRect(60, 60, 90, 90), nullptr, pThickness);
        dc.DrawRectangle(CRect(60, 60, 90, 90), pBlue, nullptr);
        dc.DrawFrame(CRect(60, 10, 70, 20), pBlue);
    }
    struct Case
    {
        int x, y;
        COLORREF clr;
    };
    // For the rectangle 10 to 50, a left width of 2 colours columns 10 and 11, and a right width
    // of 4 columns 46 to 49. The top width of 3 ends at row 12 and the bottom width of 5 starts at
    // row 45. DrawFrame takes no thickness: its sides at 60 and 69 are blue and the middle is
    // empty.
    const Case squares[] = {
        {11, 30, kBlue},  {12, 30, kWhite}, {46, 30, kBlue},  {45, 30, kWhite}, {30, 12, kBlue},
        {30, 13, kWhite}, {30, 45, kBlue},  {30, 44, kWhite}, {75, 75, kWhite}, {60, 60, kWhite},
        {60, 15, kBlue},  {69, 15, kBlue},  {65, 10, kBlue},  {65, 19, kBlue},  {65, 15, kWhite},
    };
    for (const Case& c : squares)
        EXPECT_EQ(c.clr, dib.At(c.x, c.y)) << c.x << "," << c.y;

    // A rounded border takes the left width for every side.
    CXTPMarkupAutoPtr leftFour(new CXTPMarkupThickness(4, 1, 1, 1));
    MARKUP_CORNER_RADII radii;
    for (double& d : radii.dRadii)
        d = 10;
    Clear(dib);
    {
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
        dc.DrawRectangle(CRect(10, 10, 90, 90), pBlue,
                         static_cast<CXTPMarkupThickness*>(static_cast<CXTPMarkupObject*>(leftFour)), &radii);
        dc.FillRectangle(CRect(30, 30, 70, 70), pBlue, &radii);
    }
    // With the left width of 4 on every side, row 13 is still blue at the top; the top width of 1
    // would have ended at row 10. The white pixels (10, 10), (30, 30) and (69, 69) are corners cut
    // off by the radius of 10.
    const Case rounded[] = {
        {50, 11, kBlue}, {50, 13, kBlue},  {50, 16, kWhite}, {12, 50, kBlue},  {16, 50, kWhite},
        {88, 50, kBlue}, {84, 50, kWhite}, {50, 88, kBlue},  {50, 84, kWhite}, {10, 10, kWhite},
        {50, 50, kBlue}, {30, 30, kWhite}, {69, 69, kWhite}, {50, 31, kBlue},
    };
    for (const Case& c : rounded)
        EXPECT_EQ(c.clr, dib.At(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(MarkupDeviceTest, ClipRegionsAndViewport)
{
    TestDib dib(100, 100);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    EXPECT_EQ(CRect(0, 0, 100, 100), CRect(dc.GetClipBox()));

    // No clip region: the saved value removes all clipping again.
    HRGN hSaved = dc.SaveClip();
    // With no region selected, SaveClip gives a marker value rather than null, because null has
    // another meaning for RestoreClip below.
    EXPECT_EQ(CXTPMarkupDeviceContext::NoClipRegion(), hSaved);
    dc.IntersectClipRect(CRect(10, 10, 20, 20));
    EXPECT_EQ(CRect(10, 10, 20, 20), CRect(dc.GetClipBox()));
    HRGN hInner = dc.SaveClip();
    ASSERT_NE(nullptr, hInner);
    ASSERT_NE(CXTPMarkupDeviceContext::NoClipRegion(), hInner);
    // Clipping can only shrink: 10 to 20 crossed with 15 to 50 leaves 15 to 20. Widening it again
    // takes RestoreClip with a region saved earlier.
    dc.IntersectClipRect(CRect(15, 15, 50, 50));
    EXPECT_EQ(CRect(15, 15, 20, 20), CRect(dc.GetClipBox()));
    dc.RestoreClip(hInner);
    EXPECT_EQ(CRect(10, 10, 20, 20), CRect(dc.GetClipBox()));
    // Null means that there is nothing to restore, so the current clip stays. Only the marker in
    // hSaved takes clipping away.
    dc.RestoreClip(nullptr);
    EXPECT_EQ(CRect(10, 10, 20, 20), CRect(dc.GetClipBox()));
    dc.RestoreClip(hSaved);
    // GetClipRgn copies into an existing region, hence the empty one made here, and returns 0 when
    // the DC has none. The clip box alone could not tell "no region" from a region that covers the
    // whole bitmap.
    HRGN hProbe = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(0, ::GetClipRgn(dib.dc, hProbe));
    ::DeleteObject(hProbe);
    EXPECT_EQ(CRect(0, 0, 100, 100), CRect(dc.GetClipBox()));

    // The clip box follows the origin.
    dc.OffsetViewport(POINT{30, 40});
    // Logical coordinates are device coordinates minus the origin: 0 - 30 = -30 at the left and
    // 100 - 30 = 70 at the right.
    EXPECT_EQ(CRect(-30, -40, 70, 60), CRect(dc.GetClipBox()));
    dc.OffsetViewport(POINT{-30, -40});

    // The GDI device reports 0 both times: the second call does not give back the 4 passed to the
    // first.
    EXPECT_EQ(0, dc.SetSmoothingMode(4));
    EXPECT_EQ(0, dc.SetSmoothingMode(3));
    EXPECT_EQ(nullptr, dc.GetTransformationMatrix());
    dc.SetTransformationMatrix(nullptr);
    EXPECT_FALSE(dc.IsProvisionalMeasure());
    HDC hDC = dc.GetDC();
    // The caller gets the very DC that the context was built on, not a compatible copy.
    EXPECT_EQ(dib.dc, hDC);
    dc.ReleaseDC(hDC);
}

TEST_F(MarkupDeviceTest, ViewportOffsetConvertsWithTheExtents)
{
    TestDib dib(100, 100);
    ::SetMapMode(dib.dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dib.dc, 200, -200, nullptr);
    ::SetViewportExtEx(dib.dc, 100, 100, nullptr);
    {
        CXTPMarkupDeviceContext device(dib.dc, nullptr);
        device.OffsetViewport(POINT{10, 21});
        POINT pt = {};
        ::GetViewportOrgEx(dib.dc, &pt);
        // The offset is in logical units and the origin in device units: 10 * 100 / 200 = 5, and
        // 21 * 100 / 200 = 10.5 is cut to 10. The negative window extent does not turn the y
        // offset negative.
        EXPECT_EQ(5, pt.x);
        EXPECT_EQ(10, pt.y);
    }
    ::SetMapMode(dib.dc, MM_TEXT);
    ::SetViewportOrgEx(dib.dc, 0, 0, nullptr);
    // Without a DC both extents are 1.
    CXTPMarkupDeviceContext detached(nullptr, nullptr);
    EXPECT_EQ(nullptr, detached.GetSafeHdc());
}

TEST_F(MarkupDeviceTest, MeasuringContextOwnsItsDCAndMirroredDCsTakeGdi)
{
    // Declared outside the block so that the handle value can still be tested after its owner has
    // gone.
    HDC hMeasure = nullptr;
    {
        CXTPMarkupDrawingContext measure(m_pContext);
        hMeasure = measure.GetDC();
        ASSERT_NE(nullptr, hMeasure);
        EXPECT_EQ(OBJ_MEMDC, static_cast<int>(::GetObjectType(hMeasure)));
        EXPECT_EQ(TRANSPARENT, ::GetBkMode(hMeasure));
        EXPECT_GT(measure.GetTextExtent(L"Wide", 4).cx, 0);
        EXPECT_EQ(0, measure.GetTextExtent(L"", 0).cx);
    }
    // GetObjectType returns 0 for a handle that is no longer valid, so the context has deleted the
    // memory DC that it made for itself.
    EXPECT_EQ(0u, ::GetObjectType(hMeasure));

    TestDib dib(20, 20);
    Clear(dib);
    ::SetLayout(dib.dc, LAYOUT_RTL);
    {
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
        ASSERT_NE(nullptr, dc.GetDeviceContext());
        EXPECT_EQ(nullptr, dc.GetTransformationMatrix());
    }
    ::SetLayout(dib.dc, 0);
}

TEST_F(MarkupDeviceTest, DedicatedDCHandsTheDeviceDCOnce)
{
    TestDib dib(10, 10);
    CXTPMarkupDeviceContext device(dib.dc, nullptr);
    CXTPMarkupDedicatedDC* pDedicated = device.CreateDedicatedDC(CRect(2, 2, 8, 8));
    ASSERT_NE(nullptr, pDedicated);
    // No separate buffer is made: both calls return the device's own DC, so drawing goes directly
    // to the target.
    EXPECT_EQ(dib.dc, pDedicated->GetDC());
    EXPECT_EQ(dib.dc, pDedicated->GetDC());
    pDedicated->Commit();
    delete pDedicated;
    // Deleting the helper must leave the DC alive, since it belongs to the bitmap.
    EXPECT_EQ(OBJ_MEMDC, static_cast<int>(::GetObjectType(dib.dc)));
}

TEST_F(MarkupDeviceTest, ImagesDrawTheirIconStretched)
{
    CXTPImageManager manager;
    // The four values are blue, green, red and alpha, so this is an opaque red picture.
    CXTPImageManagerIconImage picture(MakeSolidAlphaBitmap(4, 4, {0, 0, 255, 255}));
    ASSERT_TRUE(manager.SetIcon(picture, 1));
    CXTPImageManagerIcon* pIcon = manager.GetImage(1, 4);
    ASSERT_NE(nullptr, pIcon);
    // Taken before any image refers to the icon; the later checks compare with this count and not
    // with a fixed number.
    const LONG nRefs = pIcon->m_dwRef;

    TestDib dib(40, 40);
    Clear(dib);
    {
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
        TestImageSite site(m_pContext);
        // Gets no icon, and drawing it must leave its rectangle white, as with a null image.
        auto* pEmpty = static_cast<CXTPMarkupGdiImage*>(dc.GetDeviceContext()->CreateImage(&site));
        auto* pImage = static_cast<CXTPMarkupGdiImage*>(dc.GetDeviceContext()->CreateImage(&site));
        pImage->SetIcon(pIcon);
        EXPECT_EQ(nRefs + 1, pIcon->m_dwRef);
        dc.DrawImage(pImage, CRect(10, 10, 26, 26));
        dc.DrawImage(pEmpty, CRect(0, 0, 8, 8));
        dc.DrawImage(nullptr, CRect(0, 0, 8, 8));
        dc.DrawIcon(nullptr, CRect(0, 0, 8, 8));
        // Images are deleted while the site and the device that made them still exist. This also
        // gives back the icon reference, which the check after the block relies on.
        delete pImage;
        delete pEmpty;
    }
    EXPECT_EQ(nRefs, pIcon->m_dwRef);
    EXPECT_EQ(kRed, dib.At(10, 10));
    // The 4 x 4 picture fills 16 x 16 pixels: (25, 25) is the last one covered. Drawn at its own
    // size it would have ended at (13, 13).
    EXPECT_EQ(kRed, dib.At(25, 25));
    EXPECT_EQ(kWhite, dib.At(26, 26));
    EXPECT_EQ(kWhite, dib.At(4, 4));
}

TEST_F(MarkupDeviceTest, TextThroughAnAttributeDCKeepsItsLayout)
{
    TestDib dib(400, 40);
    Clear(dib);
    HDC hAttribDC = ::CreateCompatibleDC(nullptr);
    HFONT hWide = ::CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HFONT hNarrow = ::CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    // The two DCs get clearly different fonts, so a width taken from the wrong DC cannot pass by
    // chance. The old fonts are kept to be selected back, because a font should not be deleted
    // while a DC holds it.
    HGDIOBJ hOldAttrib = ::SelectObject(hAttribDC, hWide);
    HGDIOBJ hOldDraw = ::SelectObject(dib.dc, hNarrow);
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hAttribDC, &tm);
    // The counts below assume that the space is the font's break character; with another one they
    // would mean nothing.
    ASSERT_EQ(L' ', tm.tmBreakChar);
    static const WCHAR szText[] = L"Hello markup world";
    const int nLength = static_cast<int>(wcslen(szText));
    SIZE szAttrib = {};
    ::GetTextExtentPoint32W(hAttribDC, szText, nLength, &szAttrib);
    {
        CXTPMarkupDeviceContext device(dib.dc, hAttribDC);
        EXPECT_EQ(szAttrib.cx, device.GetTextExtent(szText, nLength).cx);
        std::vector<WCHAR> out(static_cast<size_t>(nLength) + 1);
        std::vector<int> deltas(static_cast<size_t>(nLength) + 1);
        int x = 5;
        // The start position and the count are passed as variables because the call changes them;
        // the count comes back as the number of characters left to draw.
        int nCount = nLength;
        int nRightFix = -1;
        const SIZE sz =
            device.ComputeCharDeltas(x, szText, nCount, FALSE, 0, nullptr, 0, out.data(), deltas.data(), &nRightFix);
        // The line ends where the attribute DC says; the spaces are absorbed
        // into the advances.
        EXPECT_EQ(szAttrib.cx, sz.cx);
        EXPECT_EQ(5, x);
        EXPECT_EQ(0, nRightFix);
        // The text has 18 characters with two spaces, so 16 remain. Their widths move into the
        // advances of neighbouring characters, which keeps the sum equal to the full extent.
        EXPECT_EQ(nLength - 2, nCount);
        int nSum = 0;
        for (int i = 0; i < nCount; ++i)
            nSum += deltas[static_cast<size_t>(i)];
        EXPECT_EQ(szAttrib.cx, nSum);
        // With the space dropped, the "m" directly follows the five letters of "Hello".
        EXPECT_EQ(L'm', out[5]);

        // A leading space becomes a lead before the first character.
        x = 0;
        nCount = 2;
        device.ComputeCharDeltas(x, L" H", nCount, FALSE, 0, nullptr, 0, out.data(), deltas.data(), &nRightFix);
        SIZE szSpace = {};
        ::GetTextExtentPoint32W(hAttribDC, L" ", 1, &szSpace);
        EXPECT_EQ(szSpace.cx, x);
        EXPECT_EQ(1, nCount);

        device.DrawTextLine(szText, nLength, CRect(5, 5, 400, 40));
    }
    // Ink only within the attribute DC's line.
    BOOL bInk = FALSE;
    BOOL bInkBeyond = FALSE;
    for (int y = 0; y < 40; ++y) {
        for (int xx = 0; xx < 400; ++xx) {
            if (dib.At(xx, y) != kWhite) {
                bInk = TRUE;
                // The line starts at x = 5, and two more pixels are allowed for glyph edges that
                // reach past their advance.
                bInkBeyond = bInkBeyond || xx >= 5 + szAttrib.cx + 2;
            }
        }
    }
    EXPECT_TRUE(bInk);
    EXPECT_FALSE(bInkBeyond);
    ::SelectObject(hAttribDC, hOldAttrib);
    ::SelectObject(dib.dc, hOldDraw);
    ::DeleteObject(hWide);
    ::DeleteObject(hNarrow);
    ::DeleteDC(hAttribDC);
}

// Wine counts no GDI objects per process, so a leak shows as the handle
// table running out: more rounds than it holds, then a draw that must work.
TEST_F(MarkupDeviceTest, NoGdiObjectOutlivesItsCall)
{
    TestDib dib(16, 16);
    CXTPMarkupAutoPtr redBrush(new CXTPMarkupSolidColorBrush(kRed));
    auto* pRed = static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(redBrush));
    CXTPMarkupAutoPtr gradient(Gradient(0, 0, 1, 1, {{0xFF0000FF, 0}, {0xFFFF0000, 1}}));
    auto* pGradient = static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(gradient));
    CXTPMarkupAutoPtr thickness(new CXTPMarkupThickness(2));
    auto* pThickness = static_cast<CXTPMarkupThickness*>(static_cast<CXTPMarkupObject*>(thickness));
    MARKUP_STROKE stroke;
    stroke.nStrokeThickness = 2;
    stroke.pStrokeBrush = pRed;
    MARKUP_CORNER_RADII radii;
    for (double& d : radii.dRadii)
        d = 3;
    // Remembered so that the end of the test can show that every call selected the previous
    // objects back.
    const HGDIOBJ hPen = ::GetCurrentObject(dib.dc, OBJ_PEN);
    const HGDIOBJ hBrush = ::GetCurrentObject(dib.dc, OBJ_BRUSH);
    const HGDIOBJ hFont = ::GetCurrentObject(dib.dc, OBJ_FONT);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    for (int i = 0; i < 70000; ++i) {
        dc.DrawEllipse(CRect(0, 0, 8, 8), &stroke, pRed);
        // The costlier calls run in every fourth round, 17,500 times in all, which keeps the
        // test's run time down.
        if (i % 4 == 0) {
            dc.FillRectangle(CRect(0, 0, 16, 16), pGradient);
            dc.DrawRectangle(CRect(0, 0, 16, 16), pRed, pThickness, &radii);
            dc.RestoreClip(dc.SaveClip());
        }
    }
    EXPECT_EQ(hPen, ::GetCurrentObject(dib.dc, OBJ_PEN));
    EXPECT_EQ(hBrush, ::GetCurrentObject(dib.dc, OBJ_BRUSH));
    EXPECT_EQ(hFont, ::GetCurrentObject(dib.dc, OBJ_FONT));
    // Wipes what the loop drew, so the pixels below can come only from the two draws that follow.
    Clear(dib);
    dc.DrawEllipse(CRect(0, 0, 16, 16), &stroke, pRed);
    dc.FillRectangle(CRect(12, 12, 16, 16), pGradient);
    EXPECT_EQ(kRed, dib.At(8, 8));
    EXPECT_EQ(kRed, dib.At(8, 0));
    // The corner lies outside the ellipse, so only the gradient can have coloured it.
    EXPECT_NE(kWhite, dib.At(15, 15));
    // The handle table still has room.
    HPEN hProbe = ::CreatePen(PS_SOLID, 1, 0);
    EXPECT_NE(nullptr, hProbe);
    ::DeleteObject(hProbe);
}

TEST(MarkupDeviceTabTest, NextTabStop)
{
    const int stops[] = {10, 25, 40};
    struct Case
    {
        int nPosition, nStops, nOrigin, nDefault, nExpected;
    };
    // The next stop lies strictly after the position: 10 goes on to 25, and 16 with steps of 8
    // goes to 24. Past the last stop the default step takes over, 40 to 48. Steps count from the
    // origin: from 5 they fall on 13 and 21, so 17 goes to 21. A default of 0 returns the position
    // itself.
    const Case cases[] = {
        {0, 3, 0, 8, 10},  {10, 3, 0, 8, 25}, {39, 3, 0, 8, 40}, {40, 3, 0, 8, 48},
        {17, 0, 0, 8, 24}, {16, 0, 0, 8, 24}, {17, 0, 5, 8, 21}, {17, 0, 0, 0, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected,
                  CXTPMarkupDeviceContext::NextTabStop(c.nPosition, c.nStops, stops, c.nOrigin, c.nDefault))
            << static_cast<int>(&c - cases);
}
