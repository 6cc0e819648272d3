/*
 * Checks the GDI+ drawing device behind CXTPMarkupDrawingContext, mostly by drawing into a small
 * in-memory DIB and reading single pixels back. A fixture creates a markup context before each
 * test and releases it afterwards, and the tests reach the GDI+ device by casting the device of a
 * drawing context. Where pixels would say too little, the tests lock a GDI+ bitmap or call GDI+
 * exports directly to read back the brush, pen or graphics object that the device made. Two colour
 * layouts meet here: COLORREF, with red in the low byte, for the DIB and the markup brushes, and
 * ARGB, with blue in the low byte, for GDI+.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/toolkit/markup/TestImageSite.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDedicatedDC.h"
#include "toolkit/markup/CXTPMarkupDoubleCollection.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupFont.h"
#include "toolkit/markup/CXTPMarkupGdiPlus.h"
#include "toolkit/markup/CXTPMarkupGdiPlusDeviceContext.h"
#include "toolkit/markup/CXTPMarkupGdiPlusImage.h"
#include "toolkit/markup/CXTPMarkupGdiPlusTransformationMatrix.h"
#include "toolkit/markup/CXTPMarkupGradientStop.h"
#include "toolkit/markup/CXTPMarkupGradientStops.h"
#include "toolkit/markup/CXTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/CXTPMarkupPathBuilder.h"
#include "toolkit/markup/CXTPMarkupPathData.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// Compared exactly where a pixel lies well inside or outside a figure, and through Near where
// blending or rounding may shift a channel.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Within a tolerance that Wine's anti-aliasing keeps at figure insides.
bool Near(COLORREF a, COLORREF b, int nTolerance = 40)
{
    // The channels are bytes that get promoted to int, so the differences can go negative without
    // wrapping. The top byte is ignored, so alpha has to be compared separately.
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

CXTPMarkupBrush* AsBrush(const CXTPMarkupAutoPtr& ptr)
{
    // The pointer is first converted to the common base and then cast down without a check, so ptr
    // must really hold a brush.
    return static_cast<CXTPMarkupBrush*>(static_cast<CXTPMarkupObject*>(ptr));
}

// A gradient brush (a new reference) with (0xAABBGGRR colour, offset) stops.
CXTPMarkupObject* NewGradient(double sx, double sy, double ex, double ey,
                              std::initializer_list<std::pair<COLORREF, double>> stops)
{
    // The start and end points are fractions of the filled box, not pixels: an end x of 0.5 on a
    // box 40 wide puts the last stop at x = 20.
    auto* pBrush = new CXTPMarkupLinearGradientBrush();
    pBrush->SetStartPoint(sx, sy);
    pBrush->SetEndPoint(ex, ey);
    // The stops are added in the order given, which BrushesAndPens uses to pass unsorted offsets.
    // No pointer to a stop is kept here, so the collection has to own them.
    for (const auto& stop : stops)
        pBrush->GetGradientStops()->Add(new CXTPMarkupGradientStop(stop.first, stop.second));
    return pBrush;
}

// A white DIB and a context that allows GDI+.
class MarkupGdiPlusDeviceTest : public ::testing::Test
{
protected:
    // Creating the context also starts GDI+, and releasing the last one stops it, as DeviceChoice
    // checks. Locals of a test body are destroyed before TearDown runs, so drawing contexts and
    // brushes are gone before the markup context is released.
    void SetUp() override { m_pContext = DAVMarkupCreateContext(nullptr, FALSE); }
    void TearDown() override { DAVMarkupReleaseContext(&m_pContext); }

    static void Clear(TestDib& dib, COLORREF clr = kWhite)
    {
        // FillRect leaves out the right and bottom edges, so a rectangle of the full width and
        // height covers exactly the whole DIB.
        const RECT rc = {0, 0, dib.width, dib.height};
        HBRUSH hBrush = ::CreateSolidBrush(clr);
        ::FillRect(dib.dc, &rc, hBrush);
        ::DeleteObject(hBrush);
    }

    static CXTPMarkupGdiPlusDeviceContext* GdiPlus(CXTPMarkupDrawingContext& dc)
    {
        // Gives null when the drawing context has fallen back to the plain GDI device, which is
        // how the tests tell the two apart.
        return dynamic_cast<CXTPMarkupGdiPlusDeviceContext*>(dc.GetDeviceContext());
    }

    // The straight ARGB pixels of a GDI+ bitmap, top row first.
    static std::vector<DWORD> ReadGdiPlusPixels(CXTPMarkupGdiPlus::GpImage* pBitmap, int cx, int cy)
    {
        // Pixel (x, y) ends up at index y * cx + x. A failed lock gives an empty vector, so
        // callers check the size before they index.
        CXTPMarkupGdiPlus* pBinding = CXTPMarkupGdiPlus::Instance();
        std::vector<DWORD> pixels;
        const CXTPMarkupGdiPlus::GpRect rc = {0, 0, cx, cy};
        CXTPMarkupGdiPlus::GpBitmapData data = {};
        if (pBinding->GdipBitmapLockBits(pBitmap, &rc, 1, CXTPMarkupGdiPlus::pixelFormat32bppARGB, &data) != 0)
            return pixels;
        for (int y = 0; y < cy; ++y) {
            // Stride counts bytes, so it is added to a byte pointer before the cast to DWORD.
            // Copying cx pixels per row keeps any row padding out of the result.
            const auto* pRow = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
            pixels.insert(pixels.end(), pRow, pRow + cx);
        }
        pBinding->GdipBitmapUnlockBits(pBitmap, &data);
        return pixels;
    }

    CXTPMarkupContext* m_pContext = nullptr;
};

} // namespace

// Both the context's switch and the target DC's layout decide the device: a right-to-left DC gets
// GDI even with GDI+ enabled. The layout and the switch are therefore set before each drawing
// context is created.
TEST_F(MarkupGdiPlusDeviceTest, DeviceChoice)
{
    TestDib dib(10, 10);
    struct Case
    {
        BOOL bEnable;
        DWORD dwLayout;
        bool bGdiPlus;
    };
    const Case cases[] = {{TRUE, 0, true}, {FALSE, 0, false}, {TRUE, LAYOUT_RTL, false}};
    for (const Case& c : cases) {
        m_pContext->EnableGdiPlus(c.bEnable);
        ::SetLayout(dib.dc, c.dwLayout);
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
        ASSERT_NE(nullptr, dc.GetDeviceContext());
        // c refers into the array, so &c - cases is the row number, printed to show which case
        // failed.
        EXPECT_EQ(c.bGdiPlus, GdiPlus(dc) != nullptr) << &c - cases;
        // Only GDI+ has a world transform.
        CXTPMarkupGdiPlusTransformationMatrix* pTransform = dc.GetTransformationMatrix();
        EXPECT_EQ(c.bGdiPlus, pTransform != nullptr) << &c - cases;
        // The caller owns the returned matrix. In the GDI rows it is null, and deleting null does
        // nothing.
        delete pTransform;
    }
    ::SetLayout(dib.dc, 0);
    // The last table row already leaves GDI+ enabled; setting it again keeps the checks below
    // independent of the row order.
    m_pContext->EnableGdiPlus(TRUE);
    // A separate attribute DC still gets GDI+.
    HDC hAttribDC = ::CreateCompatibleDC(nullptr);
    {
        // The inner scope ends the drawing context before its attribute DC is deleted.
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc, hAttribDC);
        EXPECT_NE(nullptr, GdiPlus(dc));
    }
    ::DeleteDC(hAttribDC);
    {
        // Measuring takes GDI+ too.
        CXTPMarkupDrawingContext measure(m_pContext);
        // No DC was passed in at all, yet the device must be able to measure text.
        EXPECT_NE(nullptr, GdiPlus(measure));
        EXPECT_GT(measure.GetTextExtent(L"Wide", 4).cx, 0);
    }
    // Without a started GDI+ the GDI device draws.
    DAVMarkupReleaseContext(&m_pContext);
    // The fixture's context was the only one, so its release must have shut GDI+ down. The drawing
    // contexts above sit in inner scopes so that none of them is still alive at this point.
    ASSERT_FALSE(CXTPMarkupGdiPlus::Instance()->IsStarted());
    {
        CXTPMarkupDrawingContext dc(nullptr, dib.dc);
        EXPECT_EQ(nullptr, GdiPlus(dc));
    }
    // With a context alive again, even a drawing context that is given no markup context gets
    // GDI+, so in that case the choice follows whether GDI+ is running. The new context also gives
    // TearDown one to release.
    m_pContext = DAVMarkupCreateContext(nullptr, FALSE);
    CXTPMarkupDrawingContext dc(nullptr, dib.dc);
    EXPECT_NE(nullptr, GdiPlus(dc));
}

// Walks every function id below fnCount, so a newly added id is covered without touching the test.
// The generation check requires each pointer to belong to the binding's current generation and not
// to an earlier one.
TEST_F(MarkupGdiPlusDeviceTest, EveryFunctionIsBound)
{
    CXTPMarkupGdiPlus* pBinding = CXTPMarkupGdiPlus::Instance();
    for (int i = 0; i < CXTPMarkupGdiPlus::fnCount; ++i) {
        const auto id = static_cast<CXTPMarkupGdiPlus::FunctionId>(i);
        EXPECT_NE(nullptr, pBinding->GetFunction(id)) << CXTPMarkupGdiPlus::GetFunctionName(id);
        EXPECT_EQ(pBinding->GetGeneration(), pBinding->GetFunctionGeneration(id));
    }
    // ToArgb swaps the lowest and third bytes and leaves green and alpha alone: 0x000000FF becomes
    // 0x00FF0000, and 0x80112233 becomes 0x80332211.
    EXPECT_EQ(0x00FF0000u, CXTPMarkupGdiPlusDeviceContext::ToArgb(RGB(255, 0, 0) & 0xFFFFFF));
    EXPECT_EQ(0x80332211u, CXTPMarkupGdiPlusDeviceContext::ToArgb(0x80112233));
}

// One engine mode sets four GDI+ settings together. SetSmoothingMode returns the mode it replaces,
// so the rows form a chain in which each call must return the mode of the row before.
TEST_F(MarkupGdiPlusDeviceTest, SmoothingModes)
{
    TestDib dib(40, 40);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    CXTPMarkupGdiPlusDeviceContext* pDevice = GdiPlus(dc);
    ASSERT_NE(nullptr, pDevice);
    struct Case
    {
        int nMode;
        BOOL bTextAntiAlias;
        int nSmoothing, nPixelOffset, nInterpolation, nTextHint;
    };
    // The text flag matters only in some modes: mode 3 gives hint 4 with it and 0 without. Mode 0
    // shares the first three settings with mode 4 but keeps hint 0 even when the flag is set.
    const Case cases[] = {{1, FALSE, 3, 3, 1, 0}, {2, FALSE, 1, 1, 1, 0}, {3, TRUE, 2, 2, 2, 4},
                          {3, FALSE, 2, 2, 2, 0}, {4, TRUE, 4, 2, 7, 4},  {0, TRUE, 4, 2, 7, 0}};
    // A fresh device reports mode 0. The last row sets 0 again, which the calls with unknown modes
    // below rely on.
    int nPrevious = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(nPrevious, pDevice->SetSmoothingMode(c.nMode, c.bTextAntiAlias)) << &c - cases;
        EXPECT_EQ(c.nSmoothing, pDevice->GetSmoothingMode()) << &c - cases;
        EXPECT_EQ(c.nPixelOffset, pDevice->GetPixelOffsetMode()) << &c - cases;
        EXPECT_EQ(c.nInterpolation, pDevice->GetInterpolationMode()) << &c - cases;
        EXPECT_EQ(c.nTextHint, pDevice->GetTextRenderingHint()) << &c - cases;
        nPrevious = c.nMode;
    }
    // An unknown mode changes nothing.
    EXPECT_EQ(0, pDevice->SetSmoothingMode(7, FALSE));
    // Getting 0 back a second time shows that the 7 passed before was not stored.
    EXPECT_EQ(0, pDevice->SetSmoothingMode(-1, FALSE));
    EXPECT_EQ(4, pDevice->GetSmoothingMode());

    // Without smoothing an ellipse has no blended edge pixels (Wine's
    // rasteriser blends none either, so only the crisp side is checked).
    CXTPMarkupAutoPtr red(new CXTPMarkupSolidColorBrush(kRed));
    Clear(dib);
    // The drawing context forwards the mode to the same device, so pDevice sees both the change
    // and its undoing: the restoring call returns 1 and the smoothing goes back to 4.
    const int nOld = dc.SetSmoothingMode(1);
    dc.DrawEllipse(CRect(2, 2, 38, 38), nullptr, AsBrush(red));
    EXPECT_EQ(1, dc.SetSmoothingMode(nOld));
    EXPECT_EQ(4, pDevice->GetSmoothingMode());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_TRUE(dib.At(x, y) == kWhite || dib.At(x, y) == kRed) << x << ", " << y;
    EXPECT_EQ(kRed, dib.At(20, 20));
    // Inside the bounding rectangle but outside the curve: the pixel lies about 23 from the
    // centre, and the radius is 18. A filled rectangle would fail here.
    EXPECT_EQ(kWhite, dib.At(3, 3));
}

TEST_F(MarkupGdiPlusDeviceTest, FillsAndGradientsTileWithFlip)
{
    TestDib dib(40, 20);
    Clear(dib);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    // Half-transparent red over white; red and blue stay in place.
    CXTPMarkupAutoPtr halfRed(new CXTPMarkupSolidColorBrush(0x80, kRed));
    // Alpha 0x80 is 128 of 255, so green and blue drop from 255 to 127 while red stays at 255. If
    // the red and blue channels were swapped, the result would be a light blue.
    dc.FillRectangle(CRect(0, 0, 10, 10), AsBrush(halfRed));
    EXPECT_TRUE(Near(RGB(255, 127, 127), dib.At(5, 5), 8)) << std::hex << dib.At(5, 5);
    EXPECT_EQ(kWhite, dib.At(12, 5));

    // Red to blue across the first half: the second half runs back to red.
    Clear(dib);
    // The stop colours have blue above green above red, so 0xFF0000FF is opaque red and 0xFFFF0000
    // opaque blue. The ramp is 20 pixels long on a box 40 wide; x = 39 mirrors back to its start
    // and must be red, whereas plain repetition would make it blue there.
    CXTPMarkupAutoPtr gradient(NewGradient(0, 0, 0.5, 0, {{0xFF0000FF, 0}, {0xFFFF0000, 1}}));
    dc.FillRectangle(CRect(0, 0, 40, 20), AsBrush(gradient));
    EXPECT_TRUE(Near(kRed, dib.At(0, 10))) << std::hex << dib.At(0, 10);
    EXPECT_TRUE(Near(kBlue, dib.At(19, 10))) << std::hex << dib.At(19, 10);
    EXPECT_TRUE(Near(kRed, dib.At(39, 10))) << std::hex << dib.At(39, 10);

    // No stops, no colour: nothing.
    Clear(dib);
    // An empty gradient, a solid brush with no colour set and a null brush are used in turn. One
    // pixel checked at the end covers all three, since none of them may leave a mark.
    CXTPMarkupAutoPtr empty(NewGradient(0, 0, 1, 1, {}));
    CXTPMarkupAutoPtr unset(new CXTPMarkupSolidColorBrush());
    dc.FillRectangle(CRect(0, 0, 40, 20), AsBrush(empty));
    dc.FillRectangle(CRect(0, 0, 40, 20), AsBrush(unset));
    dc.FillRectangle(CRect(0, 0, 40, 20), nullptr);
    EXPECT_EQ(kWhite, dib.At(10, 10));
}

TEST_F(MarkupGdiPlusDeviceTest, OutlinesBordersAndPolygons)
{
    TestDib dib(40, 40);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    CXTPMarkupAutoPtr red(new CXTPMarkupSolidColorBrush(kRed));
    CXTPMarkupAutoPtr blue(new CXTPMarkupSolidColorBrush(kBlue));

    // Border strips do not overlap: a translucent corner is as light as a side.
    Clear(dib);
    // Were the strips to overlap, a corner would be blended twice and its green would fall from
    // 127 to about 63, so comparing a corner with a side exposes it.
    CXTPMarkupAutoPtr halfRed(new CXTPMarkupSolidColorBrush(0x80, kRed));
    CXTPMarkupAutoPtr thickness(new CXTPMarkupThickness(4));
    dc.DrawRectangle(CRect(0, 0, 30, 30), AsBrush(halfRed),
                     static_cast<CXTPMarkupThickness*>(static_cast<CXTPMarkupObject*>(thickness)));
    EXPECT_EQ(dib.At(15, 1), dib.At(1, 1));
    // With a thickness of 4 the right and bottom strips cover 26 to 29, so (28, 28) lies in the
    // opposite corner.
    EXPECT_EQ(dib.At(1, 15), dib.At(28, 28));
    EXPECT_NE(kWhite, dib.At(1, 1));
    EXPECT_EQ(kWhite, dib.At(15, 15));

    // The ellipse's outline stays inside its rectangle.
    Clear(dib);
    MARKUP_STROKE stroke;
    stroke.nStrokeThickness = 4;
    stroke.pStrokeBrush = AsBrush(red);
    // An outline centred on the edge would reach two pixels outside, to y = 8. Kept inside, it
    // covers y = 10 to 13 at the top, so (20, 11) is red and (20, 9) stays white.
    dc.DrawEllipse(CRect(10, 10, 30, 30), &stroke, AsBrush(blue));
    EXPECT_TRUE(Near(kRed, dib.At(20, 11))) << std::hex << dib.At(20, 11);
    EXPECT_EQ(kWhite, dib.At(20, 9));
    EXPECT_EQ(kWhite, dib.At(9, 20));
    EXPECT_EQ(kBlue, dib.At(20, 20));

    // An odd outline lies on pixel centres (pixel offset 0: one crisp
    // column); an even one and the fill take the device's offset.
    using PFNGETPIXELOFFSETMODE = int(WINAPI*)(CXTPMarkupGdiPlus::GpGraphics*, int*);
    // Reads the mode from the GDI+ graphics object itself, so the test sees what drawing left
    // there. The cast through void* avoids compiler warnings about converting between unrelated
    // function pointer types.
    auto pfnGetPixelOffsetMode = reinterpret_cast<PFNGETPIXELOFFSETMODE>(reinterpret_cast<void*>(
        ::GetProcAddress(CXTPMarkupGdiPlus::Instance()->GetModule(), "GdipGetPixelOffsetMode")));
    ASSERT_NE(nullptr, pfnGetPixelOffsetMode);
    CXTPMarkupGdiPlusDeviceContext* pDevice = GdiPlus(dc);
    ASSERT_NE(nullptr, pDevice);
    const POINT square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    struct Case
    {
        int nThickness;
        bool bFill;
        int nOffsetMode;
        int nRedColumns; // at y = 20 around x = 10
    };
    // The left edge lies at x = 10. A width of 1 colours column 10 alone, 2 colours columns 9 and
    // 10, and 3 colours 9 to 11. The third row passes a stroke of thickness 0, which must give no
    // outline, only the fill.
    const Case cases[] = {{1, false, 0, 1}, {2, false, 2, 2}, {0, true, 2, 0}, {3, false, 0, 3}};
    for (const Case& c : cases) {
        Clear(dib);
        stroke.nStrokeThickness = c.nThickness;
        dc.Polygon(square, 4, &stroke, c.bFill ? AsBrush(blue) : nullptr);
        // Starts at -1, which no row expects, so a failed read cannot pass for a mode. It is read
        // straight after the draw, while that draw's setting is still in place.
        int nMode = -1;
        pfnGetPixelOffsetMode(pDevice->GetGraphics(), &nMode);
        EXPECT_EQ(c.nOffsetMode, nMode) << &c - cases;
        // Counts the red columns along one row that crosses the left edge only; x = 5 to 15 stays
        // clear of the right edge at 30.
        int nRed = 0;
        for (int x = 5; x <= 15; ++x)
            nRed += Near(kRed, dib.At(x, 20), 60) ? 1 : 0;
        EXPECT_EQ(c.nRedColumns, nRed) << &c - cases;
        if (c.nThickness == 1) {
            EXPECT_EQ(kRed, dib.At(10, 20));
        }
    }
    // A filled polygon, a polyline and a line.
    Clear(dib);
    stroke.nStrokeThickness = 2;
    dc.Polygon(square, 4, nullptr, AsBrush(blue));
    // At a width of 2 the horizontal line covers rows 34 and 35, below the square, and the
    // vertical one stays above it, so the three figures do not touch.
    const POINT line[] = {{0, 35}, {39, 35}};
    dc.Polyline(line, 2, &stroke);
    dc.DrawLine(35, 0, 35, 8, &stroke);
    EXPECT_EQ(kBlue, dib.At(20, 20));
    EXPECT_TRUE(Near(kRed, dib.At(20, 35), 60));
    EXPECT_TRUE(Near(kRed, dib.At(35, 4), 60));
    EXPECT_EQ(kWhite, dib.At(5, 5));
}

TEST_F(MarkupGdiPlusDeviceTest, PathsAndRoundedRectangles)
{
    TestDib dib(40, 40);
    Clear(dib);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    CXTPMarkupAutoPtr red(new CXTPMarkupSolidColorBrush(kRed));
    CXTPMarkupAutoPtr blue(new CXTPMarkupSolidColorBrush(kBlue));
    CXTPMarkupPathBuilder builder;
    // A right triangle whose third side, the diagonal back to (5, 5), comes from CloseFigure
    // alone. Points with x greater than y are inside, such as (30, 15); (10, 30) is on the other
    // side and must stay white.
    builder.MoveTo(5, 5);
    builder.LineTo(35, 5);
    builder.LineTo(35, 35);
    builder.CloseFigure();
    CXTPMarkupAutoPtr data(builder.CreatePathData());
    MARKUP_STROKE stroke;
    stroke.nStrokeThickness = 2;
    stroke.pStrokeBrush = AsBrush(red);
    dc.DrawPath(static_cast<CXTPMarkupPathData*>(static_cast<CXTPMarkupObject*>(data)), &stroke, AsBrush(blue));
    EXPECT_EQ(kBlue, dib.At(30, 15));
    EXPECT_EQ(kWhite, dib.At(10, 30));
    EXPECT_TRUE(Near(kRed, dib.At(20, 5), 60)) << std::hex << dib.At(20, 5);

    Clear(dib);
    MARKUP_CORNER_RADII radii;
    for (double& d : radii.dRadii)
        d = 10;
    // With a radius of 10, pixel (0, 0) lies about 13 from the arc's centre at (10, 10) and stays
    // white. At (0, 20) the left side is straight, so the fill reaches the very edge.
    dc.FillRectangle(CRect(0, 0, 40, 40), AsBrush(blue), &radii);
    EXPECT_EQ(kWhite, dib.At(0, 0));
    EXPECT_EQ(kBlue, dib.At(20, 20));
    EXPECT_EQ(kBlue, dib.At(0, 20));
}

// Compares whole images to show that a trailing space leaves no mark, then uses colour averages to
// show how a gradient text brush is stretched.
TEST_F(MarkupGdiPlusDeviceTest, TextDropsItsTrailingSpaceAndTakesAOnePixelBrush)
{
    TestDib dib(200, 60);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    LOGFONT lf = m_pContext->GetDefaultFont();
    // A negative height asks for the character height rather than the cell height, which includes
    // internal leading.
    lf.lfHeight = -40;
    lf.lfWeight = FW_BOLD;
    wcscpy_s(lf.lfFaceName, L"DejaVu Sans");
    CXTPMarkupFont* pFont = m_pContext->GetFont(&lf);
    dc.SetFont(pFont);
    // GetFont hands out a reference that the test has to release; the font is given to the drawing
    // context before that.
    pFont->Release();
    const SIZE szText = dc.GetTextExtent(L"HHH", 3);
    EXPECT_GT(szText.cx, 40);
    EXPECT_GT(szText.cy, 30);
    // The trailing space is measured but not drawn.
    EXPECT_GT(dc.GetTextExtent(L"HHH ", 4).cx, szText.cx);

    CXTPMarkupAutoPtr red(new CXTPMarkupSolidColorBrush(kRed));
    dc.SetTextBrush(AsBrush(red));
    // Clears, draws at (5, 5) and returns all pixels row by row. The image also stays in the DIB,
    // where averageRed reads it later.
    auto draw = [&](LPCWSTR lpszText) {
        Clear(dib);
        dc.DrawTextLine(lpszText, static_cast<UINT>(wcslen(lpszText)), CRect(5, 5, 200, 60));
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(dib.At(x, y));
        return pixels;
    };
    const std::vector<COLORREF> plain = draw(L"HHH");
    EXPECT_EQ(plain, draw(L"HHH "));
    // A text made only of a space must draw the same as an empty one.
    EXPECT_EQ(draw(L""), draw(L" "));
    int nInk = 0;
    for (COLORREF clr : plain)
        nInk += Near(kRed, clr, 60) ? 1 : 0;
    // Guards the comparisons above: two blank images would be equal too, so there must be real red
    // ink.
    EXPECT_GT(nInk, 100);

    // A red-to-blue gradient spans one pixel: the text is red-blue mixed
    // throughout, with no red left part and blue right part.
    CXTPMarkupAutoPtr gradient(NewGradient(0, 0, 1, 0, {{0xFF0000FF, 0}, {0xFFFF0000, 1}}));
    dc.SetTextBrush(AsBrush(gradient));
    draw(L"HHH");
    // Averages red minus blue over the inked pixels, giving 255 for pure red and -255 for pure
    // blue. The limit on green leaves out pale edge pixels that are mostly background. With no ink
    // it returns 1000, a value no average can reach.
    auto averageRed = [&](int xFrom, int xTo) {
        long nSum = 0, nCount = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = xFrom; x < xTo; ++x)
                if (dib.At(x, y) != kWhite && GetGValue(dib.At(x, y)) < 80) {
                    nSum += GetRValue(dib.At(x, y)) - GetBValue(dib.At(x, y));
                    ++nCount;
                }
        return nCount > 0 ? nSum / nCount : 1000;
    };
    // Splits the text at its middle. A gradient spread over the whole text would average about 127
    // on the left and -127 on the right, far beyond the permitted difference of 60.
    const int nMiddle = 5 + szText.cx / 2;
    const long nLeft = averageRed(5, nMiddle);
    const long nRight = averageRed(nMiddle, 5 + szText.cx);
    ASSERT_NE(1000, nLeft);
    ASSERT_NE(1000, nRight);
    EXPECT_LT(std::labs(nLeft - nRight), 60) << nLeft << " " << nRight;
    // The brushes were declared after the drawing context and so are destroyed before it; clearing
    // brush and font here means it no longer refers to them by then.
    dc.SetTextBrush(nullptr);
    dc.SetFont(nullptr);
}

// Icons of three kinds are turned into GDI+ bitmaps, and single pixels are compared as ARGB; after
// that an icon from the image manager goes through the full drawing path.
TEST_F(MarkupGdiPlusDeviceTest, IconsKeepAlphaOrTakeTheirMask)
{
    TestDib dib(40, 20);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    CXTPMarkupGdiPlusDeviceContext* pDevice = GdiPlus(dc);
    ASSERT_NE(nullptr, pDevice);
    CXTPMarkupGdiPlus* pBinding = CXTPMarkupGdiPlus::Instance();

    // Masked: the left half transparent, the right half blue.
    HICON hMasked = MakeMaskedIcon(8, 8, [](int x, int) { return x < 4 ? COLORREF(-1) : kBlue; });
    // Alpha: the top half opaque red, the bottom half half-transparent red.
    HBITMAP hColour = MakeAlphaBitmap(8, 8, [](int, int y) {
        // The fields run blue, green, red, alpha, so {0, 0, 255, 128} is red at half alpha and
        // reads back as 0x80FF0000.
        return y < 4 ? TestPixel{0, 0, 255, 255} : TestPixel{0, 0, 255, 128};
    });
    HBITMAP hMask = ::CreateBitmap(8, 8, 1, 1, nullptr);
    ICONINFO info = {TRUE, 0, 0, hMask, hColour};
    // CreateIconIndirect copies both bitmaps, so the originals can be deleted at once.
    HICON hAlpha = ::CreateIconIndirect(&info);
    ::DeleteObject(hColour);
    ::DeleteObject(hMask);
    // Monochrome: the left half transparent, the right half white above
    // black.
    BYTE andBits[16], xorBits[16];
    // Each row of a monochrome bitmap is padded to two bytes, so the 8 pixels use the first and
    // the second is zero. A set AND bit with a clear XOR bit is transparent; with the AND bit
    // clear, the XOR bit picks white or black. 0xF0 thus makes the left four pixels transparent.
    for (int y = 0; y < 8; ++y) {
        andBits[y * 2] = 0xF0;
        xorBits[y * 2] = y < 4 ? 0x0F : 0x00;
        andBits[y * 2 + 1] = xorBits[y * 2 + 1] = 0;
    }
    HICON hMono = ::CreateIcon(nullptr, 8, 8, 1, 1, andBits, xorBits);
    ASSERT_NE(nullptr, hMono);
    struct Case
    {
        HICON hIcon;
        POINT pt;
        DWORD argb;
    };
    const Case cases[] = {{hMasked, {1, 1}, 0x00000000}, {hMasked, {6, 6}, 0xFF0000FF}, {hAlpha, {2, 1}, 0xFFFF0000},
                          {hAlpha, {2, 6}, 0x80FF0000},  {hMono, {1, 1}, 0x00000000},   {hMono, {6, 1}, 0xFFFFFFFF},
                          {hMono, {6, 6}, 0xFF000000}};
    for (const Case& c : cases) {
        CXTPMarkupGdiPlus::GpImage* pBitmap = nullptr;
        ASSERT_EQ(0, pDevice->CreateBitmapFromIcon(c.hIcon, &pBitmap));
        const std::vector<DWORD> pixels = ReadGdiPlusPixels(pBitmap, 8, 8);
        ASSERT_EQ(64u, pixels.size());
        // The vector holds the rows one after another, 8 pixels each, so (6, 1) is element 14.
        const DWORD argb = pixels[static_cast<size_t>(c.pt.y) * 8 + c.pt.x];
        // Straight colour survives premultiplying to within one step.
        EXPECT_EQ(c.argb >> 24, argb >> 24) << &c - cases;
        // A fully transparent pixel has no visible colour, so only its alpha is compared. Near may
        // take ARGB values here because both sides have the same byte order.
        if (c.argb >> 24 != 0) {
            EXPECT_TRUE(Near(c.argb & 0xFFFFFF, argb & 0xFFFFFF, 2)) << &c - cases << std::hex << " " << argb;
        }
        pBinding->GdipDisposeImage(pBitmap);
    }
    CXTPMarkupGdiPlus::GpImage* pBitmap = nullptr;
    EXPECT_EQ(CXTPMarkupGdiPlus::statusInvalidParameter, pDevice->CreateBitmapFromIcon(hMasked, nullptr));
    // On failure the output pointer must stay null, so there is nothing to dispose of.
    EXPECT_EQ(CXTPMarkupGdiPlus::statusInvalidParameter, pDevice->CreateBitmapFromIcon(nullptr, &pBitmap));
    EXPECT_EQ(nullptr, pBitmap);
    ::DestroyIcon(hMasked);
    ::DestroyIcon(hAlpha);
    ::DestroyIcon(hMono);

    // An image-manager icon with alpha is drawn stretched with its alpha.
    CXTPImageManager manager;
    CXTPImageManagerIconImage picture(MakeAlphaBitmap(4, 4, [](int x, int) {
        return x < 2 ? TestPixel{0, 0, 255, 255} : TestPixel{0, 0, 0, 0};
    }));
    ASSERT_TRUE(manager.SetIcon(picture, 1));
    Clear(dib);
    TestImageSite site(m_pContext);
    auto* pImage = static_cast<CXTPMarkupGdiImage*>(dc.GetDeviceContext()->CreateImage(&site));
    ASSERT_NE(nullptr, dynamic_cast<CXTPMarkupGdiPlusImage*>(pImage));
    pImage->SetIcon(manager.GetImage(1, 4));
    // Stretching 4 pixels to 16 puts the border between red and transparent at x = 8. The samples
    // at 3 and 13 keep away from it, because interpolation may mix the two there.
    dc.DrawImage(pImage, CRect(0, 0, 16, 16));
    // The image belongs to the caller. It is deleted before the site it was created with goes out
    // of scope.
    delete pImage;
    EXPECT_TRUE(Near(kRed, dib.At(3, 8), 10)) << std::hex << dib.At(3, 8);
    EXPECT_EQ(kWhite, dib.At(13, 8));
    EXPECT_EQ(kWhite, dib.At(20, 8));
}

TEST_F(MarkupGdiPlusDeviceTest, ClipViewportAndDedicatedDC)
{
    TestDib dib(40, 40);
    Clear(dib);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    CXTPMarkupAutoPtr red(new CXTPMarkupSolidColorBrush(kRed));
    // A region comes back even though no clip has been set yet, so that RestoreClip can later
    // return to that state.
    HRGN hSaved = dc.SaveClip();
    ASSERT_NE(nullptr, hSaved);
    dc.IntersectClipRect(CRect(5, 5, 15, 15));
    EXPECT_EQ(CRect(5, 5, 15, 15), CRect(dc.GetClipBox()));
    // The clip box is reported in logical coordinates: the clip stays at device pixels 5 to 15,
    // but once the origin has moved by 5 it reads as 0 to 10.
    dc.OffsetViewport(POINT{5, 5});
    EXPECT_EQ(CRect(0, 0, 10, 10), CRect(dc.GetClipBox()));
    // Asks for far more than the clip allows. Pixels (5, 5) and (14, 14) are its first and last,
    // and their outer neighbours (4, 4) and (15, 15) must stay white.
    dc.FillRectangle(CRect(0, 0, 40, 40), AsBrush(red));
    EXPECT_EQ(kRed, dib.At(5, 5));
    EXPECT_EQ(kRed, dib.At(14, 14));
    EXPECT_EQ(kWhite, dib.At(15, 15));
    EXPECT_EQ(kWhite, dib.At(4, 4));
    // GDI drawing through the device's DC follows the same origin.
    HDC hDC = dc.GetDC();
    ASSERT_NE(nullptr, hDC);
    // Shifted by the origin, this covers device pixels 5 and 6 in each direction, so (6, 6) turns
    // blue and (8, 8) keeps its red.
    const RECT rcCorner = {0, 0, 2, 2};
    HBRUSH hBlue = ::CreateSolidBrush(kBlue);
    ::FillRect(hDC, &rcCorner, hBlue);
    ::DeleteObject(hBlue);
    dc.ReleaseDC(hDC);
    EXPECT_EQ(kBlue, dib.At(6, 6));
    EXPECT_EQ(kRed, dib.At(8, 8));
    // Offsets add up, so the opposite offset returns the origin to zero before the clip is
    // restored.
    dc.OffsetViewport(POINT{-5, -5});
    dc.RestoreClip(hSaved);
    // The clip is wider than the DIB itself, so the old 10-pixel limit is gone; the fill at (30,
    // 30) then confirms it by drawing.
    EXPECT_GT(CRect(dc.GetClipBox()).Width(), 40);
    dc.FillRectangle(CRect(30, 30, 40, 40), AsBrush(red));
    EXPECT_EQ(kRed, dib.At(35, 35));

    // GDI drawing on a dedicated DC reaches the device when committed.
    Clear(dib, RGB(0, 0, 0));
    CXTPMarkupDedicatedDC* pDedicated = dc.GetDeviceContext()->CreateDedicatedDC(CRect(10, 10, 20, 20));
    ASSERT_NE(nullptr, pDedicated);
    HDC hDedicated = pDedicated->GetDC();
    ASSERT_NE(nullptr, hDedicated);
    EXPECT_NE(dib.dc, hDedicated);
    // The dedicated DC has its origin at the corner of the requested rectangle: 0 to 10 here
    // becomes 10 to 20 on the device.
    const RECT rcAll = {0, 0, 10, 10};
    HBRUSH hBrush = ::CreateSolidBrush(kBlue);
    ::FillRect(hDedicated, &rcAll, hBrush);
    ::DeleteObject(hBrush);
    pDedicated->Commit();
    delete pDedicated;
    EXPECT_TRUE(Near(kBlue, dib.At(15, 15), 10)) << std::hex << dib.At(15, 15);
    EXPECT_EQ(RGB(0, 0, 0), dib.At(25, 25));
}

TEST_F(MarkupGdiPlusDeviceTest, ImagesWithoutAlphaTakeTheTransparentColour)
{
    CXTPMarkupGdiPlus* pBinding = CXTPMarkupGdiPlus::Instance();
    // An 8 x 8 image: the left half green (the default transparent colour),
    // the right half blue.
    struct Case
    {
        int nFormat;
        COLORREF clrLeft; // drawn over white
    };
    constexpr int kFormat32bppRGB = 0x00022009;
    // Both rows get identical pixels and differ only in format. Without an alpha channel, green
    // counts as transparent and the white background shows; with one, the opaque green must be
    // drawn as it is.
    const Case cases[] = {{kFormat32bppRGB, kWhite}, {CXTPMarkupGdiPlus::pixelFormat32bppARGB, RGB(0, 255, 0)}};
    for (const Case& c : cases) {
        CXTPMarkupGdiPlus::GpImage* pBitmap = nullptr;
        // With no pixel memory passed in, GDI+ allocates its own, which is then filled through a
        // lock.
        ASSERT_EQ(0, pBinding->GdipCreateBitmapFromScan0(8, 8, 0, c.nFormat, nullptr, &pBitmap));
        const CXTPMarkupGdiPlus::GpRect rcLock = {0, 0, 8, 8};
        CXTPMarkupGdiPlus::GpBitmapData data = {};
        ASSERT_EQ(0, pBinding->GdipBitmapLockBits(pBitmap, &rcLock, 2, c.nFormat, &data));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                reinterpret_cast<DWORD*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride)[x] =
                    x < 4 ? 0xFF00FF00 : 0xFF0000FF;
        pBinding->GdipBitmapUnlockBits(pBitmap, &data);

        TestDib dib(20, 10);
        Clear(dib);
        CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
        TestImageSite site(m_pContext);
        auto* pImage = static_cast<CXTPMarkupGdiImage*>(dc.GetDeviceContext()->CreateImage(&site));
        auto* pGdiPlusImage = dynamic_cast<CXTPMarkupGdiPlusImage*>(pImage);
        ASSERT_NE(nullptr, pGdiPlusImage);
        // From here on the bitmap is left to the image; the test does not dispose of it itself.
        pGdiPlusImage->SetImage(pBitmap);
        EXPECT_EQ(8u, pGdiPlusImage->GetWidth());
        EXPECT_EQ(8u, pGdiPlusImage->GetHeight());
        // The image is drawn at twice its size, so the halves meet at x = 8. Samples 3 and 12 fall
        // well inside each half, and 18 lies outside the picture.
        dc.DrawImage(pImage, CRect(0, 0, 16, 16));
        delete pImage;
        EXPECT_TRUE(Near(c.clrLeft, dib.At(3, 5), 10)) << &c - cases << std::hex << " " << dib.At(3, 5);
        EXPECT_TRUE(Near(kBlue, dib.At(12, 5), 10)) << &c - cases << std::hex << " " << dib.At(12, 5);
        EXPECT_EQ(kWhite, dib.At(18, 5));
    }
}

namespace {

// A GDI+ export the engine itself does not bind, for reading objects back.
template <class F>
F TestExport(LPCSTR lpszName)
{
    // Gives null for a name the module does not export, so callers check the result before use. F
    // must carry WINAPI, since a wrong calling convention would corrupt the stack in a 32-bit
    // build.
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(::GetProcAddress(CXTPMarkupGdiPlus::Instance()->GetModule(), lpszName)));
}

} // namespace

// Looks at the GDI+ objects themselves instead of at pixels. The device hands brushes and pens to
// the caller, who deletes them through the binding.
TEST_F(MarkupGdiPlusDeviceTest, BrushesAndPens)
{
    using GpBrush = CXTPMarkupGdiPlus::GpBrush;
    using GpPen = CXTPMarkupGdiPlus::GpPen;
    auto pfnSolidColor = TestExport<int(WINAPI*)(GpBrush*, DWORD*)>("GdipGetSolidFillColor");
    auto pfnBlendCount = TestExport<int(WINAPI*)(GpBrush*, int*)>("GdipGetLinePresetBlendCount");
    auto pfnWrapMode = TestExport<int(WINAPI*)(GpBrush*, int*)>("GdipGetLineWrapMode");
    auto pfnPenWidth = TestExport<int(WINAPI*)(GpPen*, float*)>("GdipGetPenWidth");
    auto pfnPenFillType = TestExport<int(WINAPI*)(GpPen*, int*)>("GdipGetPenFillType");
    auto pfnDashCount = TestExport<int(WINAPI*)(GpPen*, int*)>("GdipGetPenDashCount");
    auto pfnStartCap = TestExport<int(WINAPI*)(GpPen*, int*)>("GdipGetPenStartCap");
    auto pfnEndCap = TestExport<int(WINAPI*)(GpPen*, int*)>("GdipGetPenEndCap");
    auto pfnLineJoin = TestExport<int(WINAPI*)(GpPen*, int*)>("GdipGetPenLineJoin");
    ASSERT_TRUE(pfnSolidColor && pfnBlendCount && pfnWrapMode && pfnPenWidth && pfnPenFillType && pfnDashCount &&
                pfnStartCap && pfnEndCap && pfnLineJoin);

    TestDib dib(4, 4);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    CXTPMarkupGdiPlusDeviceContext* pDevice = GdiPlus(dc);
    ASSERT_NE(nullptr, pDevice);
    CXTPMarkupGdiPlus* pBinding = CXTPMarkupGdiPlus::Instance();
    const RECT rc = {0, 0, 10, 10};

    // Solid colours swap red and blue and keep alpha.
    CXTPMarkupAutoPtr solid(new CXTPMarkupSolidColorBrush(0x80, RGB(0x11, 0x22, 0x33)));
    GpBrush* pBrush = pDevice->CreateGdiPlusBrush(AsBrush(solid), rc);
    ASSERT_NE(nullptr, pBrush);
    DWORD argb = 0;
    pfnSolidColor(pBrush, &argb);
    EXPECT_EQ(0x80112233u, argb);
    pBinding->GdipDeleteBrush(pBrush);

    // A gradient blends its stops between repeated end colours and tiles flipped.
    CXTPMarkupAutoPtr gradient(NewGradient(0, 0, 1, 0, {{0xFF0000FF, 0.7}, {0xFF00FF00, 0.2}, {0xFFFF0000, 0.5}}));
    pBrush = pDevice->CreateGdiPlusBrush(AsBrush(gradient), rc);
    ASSERT_NE(nullptr, pBrush);
    int nValue = 0;
    pfnBlendCount(pBrush, &nValue);
    EXPECT_EQ(5, nValue);
    pfnWrapMode(pBrush, &nValue);
    EXPECT_EQ(3, nValue);
    pBinding->GdipDeleteBrush(pBrush);

    CXTPMarkupAutoPtr unset(new CXTPMarkupSolidColorBrush());
    CXTPMarkupAutoPtr dashes(new CXTPMarkupDoubleCollection());
    CXTPMarkupAutoPtr oneDash(new CXTPMarkupDoubleCollection());
    static_cast<CXTPMarkupDoubleCollection*>(static_cast<CXTPMarkupObject*>(dashes))->OleAdd(2);
    static_cast<CXTPMarkupDoubleCollection*>(static_cast<CXTPMarkupObject*>(dashes))->OleAdd(1);
    static_cast<CXTPMarkupDoubleCollection*>(static_cast<CXTPMarkupObject*>(dashes))->OleAdd(3);
    // A single length must still give the pen a pattern of two entries, which the third row of the
    // table expects.
    static_cast<CXTPMarkupDoubleCollection*>(static_cast<CXTPMarkupObject*>(oneDash))->OleAdd(2);
    struct Case
    {
        CXTPMarkupObject* pBrush;
        CXTPMarkupObject* pDashes;
        int nStartCap, nEndCap, nJoin;
        bool bPen;
        int nFillType; // 0 solid, 4 linear gradient
        int nDashCount;
    };
    // Caps and joins must reach the pen with the same numbers the stroke holds. A brush without a
    // colour and a missing brush both give no pen at all.
    const Case cases[] = {
        {solid, nullptr, 0, 0, 0, true, 0, 0},    {gradient, dashes, 2, 3, 1, true, 4, 3},
        {solid, oneDash, 1, 0, 2, true, 0, 2},    {unset, nullptr, 0, 0, 0, false, 0, 0},
        {nullptr, nullptr, 0, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(&c - cases);
        MARKUP_STROKE stroke;
        stroke.nStrokeThickness = 3;
        stroke.pStrokeBrush = static_cast<CXTPMarkupBrush*>(c.pBrush);
        stroke.pStrokeDashArray = static_cast<CXTPMarkupDoubleCollection*>(c.pDashes);
        stroke.nStrokeStartCap = c.nStartCap;
        stroke.nStrokeEndCap = c.nEndCap;
        stroke.nStrokeLineJoin = c.nJoin;
        GpPen* pPen = pDevice->CreateGdiPlusPen(&stroke, rc);
        ASSERT_EQ(c.bPen, pPen != nullptr) << n;
        if (pPen == nullptr)
            continue;
        float fWidth = 0;
        pfnPenWidth(pPen, &fWidth);
        EXPECT_EQ(3.0f, fWidth) << n;
        // Since 0 is a valid expected value in several columns, starting at -1 keeps a failed read
        // from passing unnoticed.
        int nFillType = -1, nDashCount = -1, nStartCap = -1, nEndCap = -1, nJoin = -1;
        pfnPenFillType(pPen, &nFillType);
        pfnDashCount(pPen, &nDashCount);
        pfnStartCap(pPen, &nStartCap);
        pfnEndCap(pPen, &nEndCap);
        pfnLineJoin(pPen, &nJoin);
        EXPECT_EQ(c.nFillType, nFillType) << n;
        EXPECT_EQ(c.nDashCount, nDashCount) << n;
        EXPECT_EQ(c.nStartCap, nStartCap) << n;
        EXPECT_EQ(c.nEndCap, nEndCap) << n;
        EXPECT_EQ(c.nJoin, nJoin) << n;
        pBinding->GdipDeletePen(pPen);
    }
    EXPECT_EQ(nullptr, pDevice->CreateGdiPlusPen(nullptr, rc));
}

// Each call below must be harmless by itself, and all of them draw with red on the same white DIB,
// so a single scan afterwards catches a stray mark from any of them.
TEST_F(MarkupGdiPlusDeviceTest, EmptyAndInsideOutInputDrawNothing)
{
    TestDib dib(20, 20);
    Clear(dib);
    CXTPMarkupDrawingContext dc(m_pContext, dib.dc);
    CXTPMarkupGdiPlusDeviceContext* pDevice = GdiPlus(dc);
    ASSERT_NE(nullptr, pDevice);
    CXTPMarkupAutoPtr red(new CXTPMarkupSolidColorBrush(kRed));
    CXTPMarkupAutoPtr thickness(new CXTPMarkupThickness(2));
    MARKUP_STROKE stroke;
    stroke.nStrokeThickness = 2;
    stroke.pStrokeBrush = AsBrush(red);
    // One rectangle has its right and bottom before its left and top, one has no size, and one has
    // height but no width.
    const RECT rects[] = {{10, 10, 5, 5}, {3, 3, 3, 3}, {4, 4, 4, 12}};
    for (const RECT& rc : rects) {
        dc.FillRectangle(rc, AsBrush(red));
        // Even for such a rectangle an object comes back that the caller deletes; it merely has no
        // DC, and committing it does nothing.
        CXTPMarkupDedicatedDC* pDedicated = pDevice->CreateDedicatedDC(rc);
        EXPECT_EQ(nullptr, pDedicated->GetDC());
        pDedicated->Commit();
        delete pDedicated;
    }
    dc.DrawTextLine(nullptr, 3, CRect(0, 0, 20, 20));
    EXPECT_EQ(0, dc.GetTextExtent(nullptr, 3).cx);
    EXPECT_EQ(0, dc.GetTextExtent(L"x", 0).cy);
    dc.Polyline(nullptr, 0, &stroke);
    // The count says 2 but there are no points, so the pointer has to be checked and not just the
    // count.
    dc.Polygon(nullptr, 2, &stroke, AsBrush(red));
    dc.DrawPath(nullptr, &stroke, AsBrush(red));
    CXTPMarkupPathBuilder empty;
    CXTPMarkupAutoPtr emptyData(empty.CreatePathData());
    dc.DrawPath(static_cast<CXTPMarkupPathData*>(static_cast<CXTPMarkupObject*>(emptyData)), &stroke, AsBrush(red));
    dc.DrawImage(nullptr, CRect(0, 0, 20, 20));
    dc.DrawIcon(nullptr, CRect(0, 0, 20, 20));
    dc.DrawRectangle(CRect(0, 0, 20, 20), AsBrush(red), nullptr);
    dc.RestoreClip(nullptr);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(kWhite, dib.At(x, y)) << x << ", " << y;

    // A long path fills in one piece.
    CXTPMarkupPathBuilder builder;
    // A circle of 100,000 points.
    builder.MoveTo(19, 10);
    // The centre is (10, 10) and the radius 9: i = 25000 is a quarter turn and gives (10, 19). The
    // loop starts at 1 because MoveTo has already set the point for angle 0, and CloseFigure joins
    // the last point to it.
    for (int i = 1; i < 100000; ++i) {
        const double dAngle = i * 6.283185307179586 / 100000;
        builder.LineTo(static_cast<float>(10 + 9 * std::cos(dAngle)), static_cast<float>(10 + 9 * std::sin(dAngle)));
    }
    builder.CloseFigure();
    CXTPMarkupAutoPtr data(builder.CreatePathData());
    dc.DrawPath(static_cast<CXTPMarkupPathData*>(static_cast<CXTPMarkupObject*>(data)), nullptr, AsBrush(red));
    // The centre is 9 pixels from the outline, so it turns red only if the path was really filled
    // as a single closed figure.
    EXPECT_TRUE(Near(kRed, dib.At(10, 10), 60)) << std::hex << dib.At(10, 10);
}
