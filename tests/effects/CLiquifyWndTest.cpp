/*
 * Checks the liquify canvas from its displacement field up to its painted window. The field holds
 * one Vec per picture pixel, row by row from the bottom, and tells a display pixel where to look
 * up its colour, so the picture moves against the vector. Tests that need no window use Grid: they
 * plant entries or apply dabs, then read the field or the display bytes back. Tests of zoom
 * centring, scroll bars and painting use Shown, because those depend on a client area. The
 * expected numbers follow from radius, strength and Falloff, so a change to those formulas must be
 * matched here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/CLiquifyWnd.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CClientDC.h"
#include "tests/support/MessagePump.h"

namespace {

using Vec = CLiquifyWnd::Vec;

// A canvas without a window over a white test grid (black every 10 pixels).
struct Grid
{
    explicit Grid(int size = 100, int radius = 10, double strength = 1.0)
    {
        canvas.LoadTestGrid(size, size, RGB(255, 255, 255));
        canvas.SetBrushSize(radius);
        canvas.SetBrushStrength(strength);
    }
    // The width is asked for on each call, so after ChangeQuality the same helper addresses the
    // resized field. Coordinates are not checked: x and y must lie inside the current field.
    Vec At(int x, int y) const { return canvas.GetField()[static_cast<size_t>(y) * canvas.GetFieldWidth() + x]; }
    Vec& Entry(int x, int y) { return canvas.GetField()[static_cast<size_t>(y) * canvas.GetFieldWidth() + x]; }
    // The display has four bytes per pixel with blue first. One channel is enough on the white
    // grid: 255 is background and a low value is a grid line.
    int Blue(int x, int y) const
    {
        const CDIBSection2& d = canvas.GetDisplay();
        return d.m_pBits[(static_cast<size_t>(y) * d.m_nWidth + x) * 4];
    }
    // Compares exactly, without a tolerance, so even a tiny push left by a dab counts as a change.
    bool FieldIsZero() const
    {
        const int count = canvas.GetFieldWidth() * canvas.GetFieldHeight();
        for (int n = 0; n < count; ++n)
            if (canvas.GetField()[n].dx != 0.0f || canvas.GetField()[n].dy != 0.0f)
                return false;
        return true;
    }
    CLiquifyWnd canvas;
};

// The canvas as a child of a shown pop-up, its client area size x size.
struct Shown
{
    // The pop-up has no caption or border, so the host's client area equals the requested size.
    // The centring tests rely on this: a picture 100 wide in 300 starts at (300 - 100) / 2 = 100.
    explicit Shown(int width = 300, int height = 200)
    {
        host.CreateEx(0, AfxRegisterWndClass(0), L"Liquify host", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height),
                      nullptr, 0);
        canvas.CreateInRect(CRect(0, 0, width, height), &host);
        PumpPending();
    }
    // The child goes first, because destroying the host would also destroy the child's window
    // before the canvas is told to do it.
    ~Shown()
    {
        canvas.DestroyWindow();
        host.DestroyWindow();
    }
    bool HasBar(DWORD bar) const { return (canvas.GetStyle() & bar) != 0; }
    CWnd host;
    CLiquifyWnd canvas;
};

} // namespace

TEST(LiquifyCanvas, FalloffFallsFromOneToNearlyZero)
{
    EXPECT_DOUBLE_EQ(1.0, CLiquifyWnd::Falloff(0));
    EXPECT_LT(CLiquifyWnd::Falloff(249), 0.001);
    // Falloff is indexed by squared distance in 250 steps, which spares a square root per pixel.
    // Index 125 is half the squared radius, so the distance is sqrt(0.5) of the radius and the
    // value about 0.32.
    EXPECT_NEAR(std::pow((std::cos(std::sqrt(0.5) * 3.14159265358979) + 1.0) * 0.5, 0.7), CLiquifyWnd::Falloff(125),
                1e-12);
    for (int k = 1; k < CLiquifyWnd::kFalloffSize; ++k)
        EXPECT_LT(CLiquifyWnd::Falloff(k), CLiquifyWnd::Falloff(k - 1)) << k;
}

TEST(LiquifyCanvas, FieldReadsBilinearInsideAndZeroOnTheLastColumnAndTopRow)
{
    Grid grid(4);
    grid.Entry(1, 1) = {4.0f, -8.0f};
    // These two entries are nonzero on purpose: the zeros expected at (3, 1) and (1, 3) must come
    // from the edge rule and not from an empty field.
    grid.Entry(3, 1) = {5.0f, 5.0f}; // last column
    grid.Entry(1, 3) = {5.0f, 5.0f}; // top row
    const struct
    {
        double x, y;
        float dx, dy;
    } cases[] = {
        {1.0, 1.0, 4.0f, -8.0f}, {0.5, 1.0, 2.0f, -4.0f}, {1.0, 0.5, 2.0f, -4.0f}, {1.5, 1.5, 1.0f, -2.0f},
        {3.0, 1.0, 0.0f, 0.0f},  {1.0, 3.0, 0.0f, 0.0f},  {-0.5, 1.0, 0.0f, 0.0f}, {2.5, 2.5, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const Vec v = grid.canvas.SampleField(c.x, c.y);
        EXPECT_FLOAT_EQ(c.dx, v.dx) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(c.dy, v.dy) << c.x << "," << c.y;
    }
}

TEST(LiquifyCanvas, LoadingCompositesOverWhiteOrMakesASilhouette)
{
    // Two pixels: half-transparent red, transparent.
    const BYTE pixels[8] = {0, 0, 200, 128, 10, 20, 30, 0};
    CLiquifyWnd bitmap;
    bitmap.LoadBitmapPicture(pixels, 2, 1, nullptr);
    const BYTE* b = bitmap.GetDisplay().m_pBits;
    // Each channel is (colour * alpha + 255 * (255 - alpha)) >> 8. Blue is 0, so this gives 32385
    // >> 8 = 126, and red gives 57985 >> 8 = 226.
    EXPECT_EQ((255 * 127) >> 8, b[0]);
    EXPECT_EQ((200 * 128 + 255 * 127) >> 8, b[2]);
    EXPECT_EQ(128, b[3]);
    // The shift divides by 256 and not 255, so a fully transparent pixel ends at 254, one short of
    // pure white.
    EXPECT_EQ((255 * 255) >> 8, b[4]);
    CLiquifyWnd shape;
    shape.LoadShapeMask(pixels, 2, 1, nullptr);
    const BYTE* s = shape.GetDisplay().m_pBits;
    // A silhouette ignores the pixel's colour: the value is 255 - alpha, here 255 - 128 = 127, and
    // alpha itself is kept.
    EXPECT_EQ(127, s[0]);
    EXPECT_EQ(128, s[3]);
    EXPECT_EQ(255, s[4]);
    // Nothing to load changes nothing; a map is taken and shown at once.
    shape.LoadShapeMask(nullptr, 5, 5, nullptr);
    EXPECT_EQ(2, shape.GetFieldWidth());
    // A component that is not a number is replaced by zero on loading, while the other component
    // of the same entry survives.
    const LiquifyEntry map[2] = {{0.0f, 0.0f}, {std::nanf(""), 1.0f}};
    shape.LoadShapeMask(pixels, 2, 1, map);
    EXPECT_EQ(0.0f, shape.GetField()[1].dx);
    LiquifyEntry copy[2] = {};
    EXPECT_TRUE(shape.CopyFieldTo(copy, 2, 1));
    EXPECT_EQ(1.0f, copy[1].dy);
    // Both dimensions must match. 1 x 2 has the same number of entries as 2 x 1 and is still
    // refused.
    EXPECT_FALSE(shape.CopyFieldTo(copy, 1, 2));
}

TEST(LiquifyCanvas, APushDabMovesByTheFalloffAndEveryReadSeesTheFieldBeforeIt)
{
    Grid grid(100, 10, 1.0);
    grid.canvas.ApplyDab(50, 50, 5.0, 0.0);
    EXPECT_FLOAT_EQ(5.0f, grid.At(50, 50).dx);
    // (3, 0) from the centre: k = 9 * 250 / 100.
    EXPECT_FLOAT_EQ(static_cast<float>(5.0 * CLiquifyWnd::Falloff(22)), grid.At(53, 50).dx);
    EXPECT_EQ(0.0f, grid.At(61, 50).dx); // outside the circle

    // A pinch dab on a zero field: each entry is its own step, none read a
    // neighbour that the same dab had already changed.
    Grid pinch(100, 10, 1.0);
    pinch.canvas.SetWarpTool(CLiquifyWnd::toolPinch);
    pinch.canvas.ApplyDab(50, 50, 0.0, 0.0);
    for (int j = -9; j <= 9; ++j) {
        const int k = j * j * 250 / 100;
        // The step grows with the offset from the centre and is damped by the falloff. At j = 4, k
        // is 40 and dx is 0.4 * Falloff(40). It is positive right of the centre, so pixels look
        // outwards and the picture shrinks inwards.
        EXPECT_FLOAT_EQ(static_cast<float>(j * CLiquifyWnd::Falloff(k) * 0.1), pinch.At(50 + j, 50).dx) << j;
    }
}

TEST(LiquifyCanvas, DabsNearTheBorderLeaveTheOutermostPixelsAndFarOnesTouchNothing)
{
    // The rule of untouched borders does not hold for the reconstruct brush, which the next test
    // shows halving an entry at x = 0.
    for (int tool : {0, 1, 2, 4, 5}) {
        Grid grid(60, 20, 1.0);
        grid.canvas.SetWarpTool(tool);
        // Centres on opposite corners put the border well inside the circle of radius 20, so the
        // zeros below come from the edge rule and not from distance.
        grid.canvas.ApplyDab(0, 0, 4.0, 4.0);
        grid.canvas.ApplyDab(59, 59, -4.0, -4.0);
        for (int n = 0; n < 60; ++n) {
            for (const Vec v : {grid.At(n, 0), grid.At(0, n), grid.At(n, 59), grid.At(59, n)}) {
                EXPECT_EQ(0.0f, v.dx) << tool << " " << n;
                EXPECT_EQ(0.0f, v.dy) << tool << " " << n;
            }
        }
        // Guards against a tool that passes the border check by doing nothing at all.
        EXPECT_FALSE(grid.FieldIsZero()) << tool;
        Grid distant(60, 20, 1.0);
        distant.canvas.SetWarpTool(tool);
        // The first two centres miss the 60 x 60 picture by one pixel: -21 is 21 from column 0,
        // and 80 is 21 from row 59. The huge ones would overflow 32-bit arithmetic if squared, so
        // the dab must be rejected or clipped without that.
        for (const CPoint p : {CPoint(-21, 30), CPoint(30, 80), CPoint(-5000000, 7), CPoint(2000000000, -2000000000)})
            distant.canvas.ApplyDab(p.x, p.y, 3.0, 3.0);
        EXPECT_TRUE(distant.FieldIsZero()) << tool;
    }
}

TEST(LiquifyCanvas, ReconstructWithFullStrengthHalvesTheCentreWithoutEdgeFactor)
{
    Grid grid(20, 5, 1.0);
    grid.canvas.SetWarpTool(CLiquifyWnd::toolReconstruct);
    grid.Entry(10, 10) = {4.0f, -2.0f};
    grid.Entry(0, 10) = {8.0f, 0.0f}; // at the border, still reconstructed
    grid.canvas.ApplyDab(10, 10, 0.0, 0.0);
    // At the centre the falloff is 1, so full strength takes away half of the entry: 4 becomes 2,
    // and the next dab makes it 1. Repeated dabs approach zero without crossing it.
    EXPECT_FLOAT_EQ(2.0f, grid.At(10, 10).dx);
    EXPECT_FLOAT_EQ(-1.0f, grid.At(10, 10).dy);
    grid.canvas.ApplyDab(10, 10, 0.0, 0.0);
    EXPECT_FLOAT_EQ(1.0f, grid.At(10, 10).dx);
    grid.canvas.ApplyDab(0, 10, 0.0, 0.0);
    EXPECT_FLOAT_EQ(4.0f, grid.At(0, 10).dx);
}

TEST(LiquifyCanvas, APushStrokeIsSpacedAtHalfARadius)
{
    const struct
    {
        CPoint from, to;
        int dabs;
    } cases[] = {
        {{50, 50}, {75, 50}, 6}, // 2.5 radii
        {{50, 50}, {50, 50}, 1}, // no move: one dab with no push
        {{50, 50}, {54, 53}, 2}, // 5 pixels
        {{0, 0}, {-30000, 0}, 6001},
    };
    for (const auto& c : cases) {
        Grid grid(100, 10, 1.0);
        // The end point is the first argument and the start the second. Swapping them keeps the
        // dab count but reverses the push.
        grid.canvas.PushStroke(c.to, c.from);
        EXPECT_EQ(c.dabs, grid.canvas.GetDabCount()) << c.to.x;
        if (c.from == c.to) {
            EXPECT_TRUE(grid.FieldIsZero());
        }
    }
    // The picture is pulled along the stroke: pixels look back against it.
    Grid grid(100, 10, 1.0);
    grid.canvas.PushStroke(CPoint(60, 50), CPoint(50, 50));
    // The sign is opposite to a direct ApplyDab with a positive move, which stores a positive dx.
    EXPECT_LT(grid.At(60, 50).dx, 0.0f);
}

TEST(LiquifyCanvas, BrushesMoveTheGridLinesTheirWay)
{
    // Tool, a pixel beside the vertical line at x = 60 (centre 50, 50), the
    // sign of its displacement along x and y.
    const struct
    {
        int tool;
        int x;
        int signX;
        int signY;
        bool darkens;
    } cases[] = {
        {CLiquifyWnd::toolBloat, 61, -1, -1, true}, // the line swells outwards
        {CLiquifyWnd::toolPinch, 59, 1, 1, true},   // the line is drawn in
        {CLiquifyWnd::toolTwirlCw, 61, -1, 1, false},
        {CLiquifyWnd::toolTwirlCcw, 61, 1, -1, false},
    };
    for (const auto& c : cases) {
        Grid grid(100, 20, 0.8);
        grid.canvas.SetWarpTool(c.tool);
        // Starts from white, so a dark value afterwards can only be the line arriving at this
        // pixel.
        EXPECT_EQ(255, grid.Blue(c.x, 53));
        grid.canvas.ApplyDab(50, 50, 0.0, 0.0);
        // The second dab adds to the first, moving the line far enough to make the pixel more
        // black than white.
        grid.canvas.ApplyDab(50, 50, 0.0, 0.0);
        const Vec v = grid.At(c.x, 53);
        EXPECT_EQ(c.signX, v.dx > 0 ? 1 : -1) << c.tool;
        EXPECT_EQ(c.signY, v.dy > 0 ? 1 : -1) << c.tool;
        if (c.darkens) {
            EXPECT_LT(grid.Blue(c.x, 53), 128) << c.tool;
        }
    }
}

TEST(LiquifyCanvas, BrushSettingsAreKeptInRange)
{
    CLiquifyWnd canvas;
    const struct
    {
        // Sizes are clamped to 1..250 instead of being rejected, so 0 and -4 both give 1.
        int in, out;
    } sizes[] = {{30, 30}, {0, 1}, {-4, 1}, {250, 250}, {251, 250}, {100000, 250}};
    for (const auto& c : sizes) {
        canvas.SetBrushSize(c.in);
        EXPECT_EQ(c.out, canvas.GetBrushSize()) << c.in;
    }
    canvas.SetBrushStrength(0.9);
    EXPECT_DOUBLE_EQ(0.9, canvas.GetBrushStrength());
    canvas.SetBrushStrength(7.0);
    EXPECT_DOUBLE_EQ(1.0, canvas.GetBrushStrength());
}

TEST(LiquifyCanvas, ToolsAndTheCheckedButton)
{
    CLiquifyWnd canvas;
    EXPECT_EQ(CLiquifyWnd::toolPush, canvas.GetCheckedTool());
    canvas.SetWarpTool(CLiquifyWnd::toolBloat);
    canvas.SetZoomTool(0);
    // While a zoom tool is active the checked button is 100 or 200 instead of the brush number.
    // The chosen brush is remembered underneath.
    EXPECT_EQ(100, canvas.GetCheckedTool());
    canvas.SetZoomTool(1);
    EXPECT_EQ(200, canvas.GetCheckedTool());
    canvas.SetZoomTool(2); // actual size leaves the tools alone
    EXPECT_EQ(200, canvas.GetCheckedTool());
    // 9 is no brush, so bloat stays selected, but the call still leaves zoom mode.
    canvas.SetWarpTool(9); // any value ends the zoom tools
    EXPECT_EQ(CLiquifyWnd::toolBloat, canvas.GetCheckedTool());
}

TEST(LiquifyCanvas, ZoomRoundsClampsAndCentres)
{
    Shown shown(300, 200);
    CLiquifyWnd& canvas = shown.canvas;
    canvas.LoadTestGrid(100, 80, RGB(255, 255, 255));
    EXPECT_EQ(100, canvas.GetLeft());
    EXPECT_EQ(60, canvas.GetTop());
    EXPECT_FALSE(shown.HasBar(WS_HSCROLL));
    EXPECT_FALSE(shown.HasBar(WS_VSCROLL));

    const struct
    {
        double in, out;
    } zooms[] = {{2.44, 2.4}, {0.26, 0.3}, {55.0, 40.0}, {0.04, 0.01}, {1.0, 1.0}};
    for (const auto& c : zooms) {
        canvas.SetZoom(c.in);
        EXPECT_DOUBLE_EQ(c.out, canvas.GetZoom()) << c.in;
    }
    // A click of the rubber band: 1.4 times, not rounded; never above 20.
    canvas.ZoomToRect(CRect(150, 100, 151, 101));
    EXPECT_DOUBLE_EQ(1.4, canvas.GetZoom());
    // Bands of two pixels or fewer count as clicks. Rounding would have turned 1.96 into 2.0.
    canvas.ZoomToRect(CRect(150, 100, 152, 102));
    EXPECT_DOUBLE_EQ(1.4 * 1.4, canvas.GetZoom());
    // 1.4 to the ninth power is about 20.7, so the limit is reached early in this loop. SetZoom
    // itself allows up to 40.
    for (int n = 0; n < 20; ++n)
        canvas.ZoomToRect(CRect(150, 100, 150, 100));
    EXPECT_DOUBLE_EQ(20.0, canvas.GetZoom());
    // Zooming out rounds and stops at 0.1.
    canvas.SetZoom(1.0);
    canvas.ZoomOutAt(CPoint(150, 100));
    EXPECT_DOUBLE_EQ(0.8, canvas.GetZoom());
    for (int n = 0; n < 30; ++n)
        canvas.ZoomOutAt(CPoint(150, 100));
    EXPECT_DOUBLE_EQ(0.1, canvas.GetZoom());
    EXPECT_FALSE(shown.HasBar(WS_HSCROLL));

    // A band zooms to fit it, rounded to a tenth, centred on its middle.
    canvas.SetZoom(1.0);
    CRect client;
    canvas.GetClientRect(&client);
    canvas.ZoomToRect(CRect(110, 70, 130, 90));
    // Measured before zooming, because the scroll bars that appear later shrink the client area.
    // With 300 x 200, 201 / 20 = 10.05 is smaller than 301 / 20 = 15.05, so the height decides.
    const double fit = std::min((client.Height() + 1) / 20.0, (client.Width() + 1) / 20.0);
    EXPECT_DOUBLE_EQ(std::min(std::floor(fit * 10 + 0.5) / 10, 20.0), canvas.GetZoom());
    EXPECT_TRUE(shown.HasBar(WS_HSCROLL));
    // The band's centre (picture point 20, 20 from the top) is in the middle.
    canvas.GetClientRect(&client);
    // The picture started at x = 100 and the band's middle is 120, hence 20 picture pixels. The
    // tolerance is one zoomed pixel plus one for rounding.
    EXPECT_NEAR(client.Width() / 2, canvas.GetLeft() + 20 * canvas.GetZoom(), canvas.GetZoom() + 1);
}

TEST(LiquifyCanvas, ScrollBarsMoveThePicture)
{
    Shown shown(200, 150);
    CLiquifyWnd& canvas = shown.canvas;
    canvas.LoadTestGrid(400, 100, RGB(255, 255, 255));
    ASSERT_TRUE(shown.HasBar(WS_HSCROLL));
    EXPECT_FALSE(shown.HasBar(WS_VSCROLL));
    const int start = canvas.GetLeft();
    canvas.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(start - 5, canvas.GetLeft());
    canvas.SendMessage(WM_HSCROLL, SB_PAGELEFT, 0);
    // A line is 5 pixels and a page 20: start - 5 + 20 is start + 15, cut at 0 so that no gap
    // opens on the left.
    EXPECT_EQ(std::min(0, start + 15), canvas.GetLeft());
    for (int n = 0; n < 100; ++n)
        canvas.SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
    CRect client;
    canvas.GetClientRect(&client);
    // Scrolling stops when the picture's right edge meets the client's right edge.
    EXPECT_EQ(client.Width() - 400, canvas.GetLeft());
}

TEST(LiquifyCanvas, PaintsThePictureWithLabelAtActualSizeOnly)
{
    Shown shown(300, 200);
    CLiquifyWnd& canvas = shown.canvas;
    canvas.LoadTestGrid(40, 30, RGB(255, 0, 0));
    CClientDC screen(&canvas);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would have no colours.
    bitmap.CreateCompatibleBitmap(&screen, 300, 200);
    CBitmap* old = dc.SelectObject(&bitmap);
    // Counts label pixels in the strip above the picture. The label and the shadow share one grey,
    // but the strip lies above where the shadow is sampled. Position is read on each call, so it
    // follows the zoom.
    auto countInBand = [&](COLORREF colour) {
        int count = 0;
        for (int y = canvas.GetTop() - 30; y < canvas.GetTop() - 2; ++y)
            for (int x = canvas.GetLeft(); x < canvas.GetLeft() + 40; ++x)
                count += dc.GetPixel(x, y) == colour;
        return count;
    };

    canvas.DrawAll(dc, CRect(0, 0, 300, 200));
    const int left = canvas.GetLeft();
    const int top = canvas.GetTop();
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(left, top));          // grid line
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(left + 5, top + 5)); // fill
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(left - 1, top + 5));   // frame
    EXPECT_EQ(RGB(128, 128, 128), dc.GetPixel(left + 42, top + 10)); // shadow
    EXPECT_EQ(RGB(224, 224, 224), dc.GetPixel(2, 190));
    EXPECT_GT(countInBand(RGB(128, 128, 128)), 0);

    canvas.SetZoom(2.0);
    canvas.DrawAll(dc, CRect(0, 0, 300, 200));
    const int left2 = canvas.GetLeft();
    const int top2 = canvas.GetTop();
    // At zoom 2 picture pixel 5 covers offsets 10 and 11, and the test samples the second of them.
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(left2 + 2 * 5 + 1, top2 + 2 * 5 + 1));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(left2 + 1, top2 + 2 * 5));
    EXPECT_EQ(0, countInBand(RGB(128, 128, 128)));
    // The bitmap is declared after the DC and so is destroyed first. It must be deselected by
    // then, since GDI does not delete a bitmap that is still selected.
    dc.SelectObject(old);
}

TEST(LiquifyCanvas, TinyAndEmptyPicturesTakeEveryBrush)
{
    const BYTE pixel[4] = {10, 20, 30, 255};
    // Size 0 has no entry to index, and in a 1 x 1 picture the only entry is border, so no brush
    // may leave a displacement there.
    for (int size : {0, 1}) {
        CLiquifyWnd canvas;
        canvas.LoadShapeMask(size > 0 ? pixel : nullptr, size, size, nullptr);
        EXPECT_EQ(size, canvas.GetFieldWidth());
        for (int tool = 0; tool <= 5; ++tool) {
            canvas.SetWarpTool(tool);
            canvas.ApplyDab(0, 0, 5.0, 5.0);
            canvas.PushStroke(CPoint(40, -40), CPoint(0, 0));
        }
        canvas.RenderAll();
        canvas.ChangeQuality(false);
        canvas.ChangeQuality(true);
        LiquifyEntry entry{};
        // With size 0 the copy is refused and entry keeps its initial zeros, so the two checks
        // below hold for both sizes.
        EXPECT_EQ(size == 1, canvas.CopyFieldTo(&entry, 1, 1));
        EXPECT_EQ(0.0f, entry.dx);
        EXPECT_EQ(0.0f, entry.dy);
    }
}

TEST(LiquifyCanvas, CoarserAndFinerLevelsResampleTheField)
{
    Grid grid(100, 10, 1.0);
    grid.Entry(40, 40) = {6.0f, -4.0f};
    grid.canvas.ChangeQuality(false);
    EXPECT_EQ(2, grid.canvas.GetQuality());
    EXPECT_EQ(50, grid.canvas.GetFieldWidth());
    EXPECT_EQ(50, grid.canvas.GetPictureHeight());
    // Displacements are in pixels of the current level, so position and length both halve: (40,
    // 40) moves to (20, 20) and 6 becomes 3.
    EXPECT_FLOAT_EQ(3.0f, grid.At(20, 20).dx); // half the size, half the move
    grid.canvas.ChangeQuality(false);
    // Levels run 1, 2, 4. The third call changes nothing, so the width stays at 100 / 4 = 25.
    grid.canvas.ChangeQuality(false); // no step past Coarse
    EXPECT_EQ(4, grid.canvas.GetQuality());
    EXPECT_EQ(25, grid.canvas.GetFieldWidth());
    grid.canvas.ChangeQuality(true);
    grid.canvas.ChangeQuality(true);
    grid.canvas.ChangeQuality(true); // nor past Fine
    EXPECT_EQ(1, grid.canvas.GetQuality());
    EXPECT_EQ(100, grid.canvas.GetFieldWidth());
    EXPECT_EQ(100, grid.canvas.GetDisplay().m_nWidth);
}
