/*
 * Tests the zooming scroll view: limits, the mode that allows zooming, device sizes and scroll
 * steps, centring and the fit to a printed page. A probe subclass makes the computed sizes
 * readable and records refused factors in order. Sizes and limits are tested without a window;
 * tests of the mapping open a popup with an exact client area and destroy it before the probe goes
 * out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/classlib/CClientDC.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "view/ZoomView.h"

namespace {

class ProbeZoomView : public ZoomView
{
public:
    struct Refusal
    {
        bool below;
        float requested;
    };
    std::vector<Refusal> refusals;

    // Takes the place of the base reaction, so a refused factor leaves only an entry here.
    void OnZoomLimit(bool belowMinimum, float requested) override { refusals.push_back({belowMinimum, requested}); }
    void OnDraw(CDC*) override {}
    void PostNcDestroy() override {} // lives on the stack here
    CSize PageDev() const { return m_pageDev; }
    CSize LineDev() const { return m_lineDev; }
    CSize TotalDev() const { return m_totalDev; }
    CSize TotalLog() const { return m_totalLog; }

    // A window whose client area is exactly width x height.
    void Open(int width, int height)
    {
        // Grows the wanted client area to the outer frame of this window style. An ASSERT that
        // fails below leaves only Open, and the calling test goes on.
        CRect frame(0, 0, width, height);
        ::AdjustWindowRectEx(&frame, WS_POPUP, FALSE, 0);
        ASSERT_TRUE(CreateEx(0, nullptr, L"Zoom", WS_POPUP | WS_VISIBLE, frame, nullptr, 0));
        PumpPending();
    }
    CPoint CanvasToDevice(CPoint p)
    {
        CClientDC dc(this);
        // Sets the zoom and the origin in the DC; without it LPtoDP would convert with the DC's
        // default mapping.
        OnPrepareDC(&dc);
        dc.LPtoDP(&p);
        return p;
    }
};

} // namespace

TEST(ZoomView, ConstructedUnzoomedAndCentred)
{
    ProbeZoomView view;
    EXPECT_EQ(0, view.m_zoomMode);
    EXPECT_FLOAT_EQ(1.0f, view.m_zoomScale);
    // With the limits left at -1 factors aren't refused: the mode test below zooms to 2.0 and 0.5
    // without setting any.
    EXPECT_FLOAT_EQ(-1.0f, view.m_minZoom);
    EXPECT_FLOAT_EQ(-1.0f, view.m_maxZoom);
}

TEST(ZoomView, FactorsOutsideTheLimitsAreRefused)
{
    ProbeZoomView view;
    view.SetZoomMode(2);
    view.SetZoomSizes(MM_TEXT, CSize(400, 300));
    view.SetZoomLimits(0.02f, 22.0f);
    view.SetZoomScale(25.0f);
    view.SetZoomScale(0.01f);
    // 25 is above 22 and 0.01 below 0.02, so neither changes the scale; each leaves one refusal,
    // in the order of the calls.
    EXPECT_FLOAT_EQ(1.0f, view.m_zoomScale);
    ASSERT_EQ(2u, view.refusals.size());
    EXPECT_FALSE(view.refusals[0].below);
    EXPECT_FLOAT_EQ(25.0f, view.refusals[0].requested);
    EXPECT_TRUE(view.refusals[1].below);
    EXPECT_FLOAT_EQ(0.01f, view.refusals[1].requested);

    view.SetZoomScale(2.5f);
    EXPECT_FLOAT_EQ(2.5f, view.m_zoomScale);
    // The device size follows the scale at once: 400 * 2.5 = 1000 and 300 * 2.5 = 750.
    EXPECT_EQ(CSize(1000, 750), view.TotalDev());
    // Percent and original skip the limits.
    view.ZoomPercent(2500);
    // 2500 percent is the same factor 25 that SetZoomScale refused above.
    EXPECT_FLOAT_EQ(25.0f, view.m_zoomScale);
    EXPECT_EQ(CSize(10000, 7500), view.TotalDev());
    view.ZoomOriginal();
    EXPECT_FLOAT_EQ(1.0f, view.m_zoomScale);
}

TEST(ZoomView, ZoomOperationsActOnlyInModeTwo)
{
    for (int mode : {0, 1, 3}) {
        ProbeZoomView view;
        view.SetZoomMode(mode);
        view.SetZoomSizes(MM_TEXT, CSize(400, 300));
        // 0.5 differs from the 1.0 that ZoomOriginal would set and the 3.0 of ZoomPercent(300), so
        // a call that got through would show.
        view.m_zoomScale = 0.5f;
        const CPoint centre(10, 10);
        view.ZoomIn(&centre, 2.0f);
        view.ZoomOut(&centre, 2.0f);
        view.ZoomInRect(CRect(0, 0, 100, 100));
        view.ZoomOriginal(&centre);
        view.ZoomPercent(300, &centre);
        EXPECT_FLOAT_EQ(0.5f, view.m_zoomScale) << mode;
    }
    ProbeZoomView view;
    view.SetZoomMode(2);
    view.SetZoomSizes(MM_TEXT, CSize(400, 300));
    // A null centre is allowed. The factors are relative to the current scale: 1 * 2 = 2, then 2 /
    // 4 = 0.5.
    view.ZoomIn(nullptr, 2.0f);
    EXPECT_FLOAT_EQ(2.0f, view.m_zoomScale);
    view.ZoomOut(nullptr, 4.0f);
    EXPECT_FLOAT_EQ(0.5f, view.m_zoomScale);
}

TEST(ZoomView, SizesAndDefaultScrollSteps)
{
    struct Case
    {
        CSize total;
        float zoom;
        CSize log, dev, page, line;
    };
    // Device sizes are cut to whole pixels, a page is a tenth of them and a line a tenth of a
    // page: 500 * 0.333 gives 166, then 16, then 1. Only a total with both sides zero becomes 1 x
    // 1.
    const Case cases[] = {
        {{1000, 500}, 1.0f, {1000, 500}, {1000, 500}, {100, 50}, {10, 5}},
        {{1000, 500}, 0.333f, {1000, 500}, {333, 166}, {33, 16}, {3, 1}},
        {{0, 0}, 1.0f, {1, 1}, {1, 1}, {0, 0}, {0, 0}}, // never a zero window extent
        {{0, 5}, 2.0f, {0, 5}, {0, 10}, {0, 1}, {0, 0}}, // one zero side is kept
    };
    for (const Case& c : cases) {
        ProbeZoomView view;
        // The scale has to be set first, because SetZoomSizes works out the device sizes from it.
        view.m_zoomScale = c.zoom;
        view.SetZoomSizes(MM_TEXT, c.total, CSize(0, 0), CSize(0, 0));
        EXPECT_EQ(c.log, view.TotalLog()) << c.total.cx;
        EXPECT_EQ(c.log, view.m_origTotalLog);
        EXPECT_EQ(c.dev, view.TotalDev()) << c.total.cx;
        EXPECT_EQ(c.page, view.PageDev()) << c.total.cx;
        EXPECT_EQ(c.line, view.LineDev()) << c.total.cx;
    }
    ProbeZoomView view;
    // Steps other than zero replace the defaults, and a negative one loses its sign.
    view.SetZoomSizes(MM_TEXT, CSize(1000, 500), CSize(30, -40), CSize(3, 4));
    EXPECT_EQ(CSize(30, 40), view.PageDev());
    EXPECT_EQ(CSize(3, 4), view.LineDev());
}

TEST(ZoomView, SmallCanvasSitsInTheMiddleWithoutScrollBars)
{
    ProbeZoomView view;
    view.SetZoomMode(2);
    view.Open(1000, 800);
    view.SetZoomSizes(MM_TEXT, CSize(400, 300));
    view.SetZoomScale(0.5f);
    // At half scale the canvas is 200 x 150 pixels, which leaves (1000 - 200) / 2 = 400 on the
    // left and (800 - 150) / 2 = 325 at the top.
    EXPECT_EQ(CPoint(400, 325), view.CanvasToDevice(CPoint(0, 0)));
    EXPECT_EQ(CPoint(600, 475), view.CanvasToDevice(CPoint(400, 300)));
    EXPECT_EQ(0, view.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    view.DestroyWindow();
}

TEST(ZoomView, ZoomKeepsTheCentreAndZoomInRectFitsTheRectangle)
{
    ProbeZoomView view;
    view.SetZoomMode(2);
    view.SetZoomLimits(0.02f, 22.0f);
    view.Open(400, 300);
    view.SetZoomSizes(MM_TEXT, CSize(2000, 2000));
    const CPoint centre(1000, 1000);
    view.ZoomPercent(200, &centre);
    const CPoint middle = view.GetLogicalCenterPoint();
    EXPECT_NEAR(1000, middle.x, 2);
    EXPECT_NEAR(1000, middle.y, 2);

    CRect client;
    // Read after the zoom rather than taken as 400 x 300, since scroll bars reduce the client
    // area.
    view.GetClientRect(&client);
    view.ZoomInRect(CRect(300, 200, 100, 100)); // normalised to 100,100 - 300,200
    // The smaller ratio lets the whole rectangle fit. A client of 400 x 300 would give 401 / 200 =
    // 2.005 and 301 / 100 = 3.01, so the width would decide.
    const float expected = std::min((client.Width() + 1) / 200.0f, (client.Height() + 1) / 100.0f);
    EXPECT_FLOAT_EQ(expected, view.m_zoomScale);
    const CPoint rectCentre = view.GetLogicalCenterPoint();
    EXPECT_NEAR(200, rectCentre.x, 2);
    EXPECT_NEAR(150, rectCentre.y, 2);

    // A click (an empty rectangle) asks for an infinite factor, which the
    // limits refuse; the view is only centred on it.
    view.refusals.clear();
    view.ZoomInRect(CRect(500, 500, 500, 500));
    EXPECT_FLOAT_EQ(expected, view.m_zoomScale);
    ASSERT_EQ(1u, view.refusals.size());
    EXPECT_FALSE(view.refusals[0].below);
    EXPECT_TRUE(std::isinf(view.refusals[0].requested));
    view.DestroyWindow();
}

TEST(ZoomView, PrintingFitsTheCanvasToThePage)
{
    struct Case
    {
        CSize canvas;
        int h, v;
        CSize viewport;
    };
    // The tighter side decides. 900 x 1600 at full page width would be 8533 high, more than 6600,
    // so the height is filled and the width is 900 * 6600 / 1600 = 3712.5, cut to 3712.
    const Case cases[] = {
        {{1600, 900}, 4800, 6600, {4800, 2700}},
        {{900, 1600}, 4800, 6600, {3712, 6600}},
        {{480, 660}, 4800, 6600, {4800, 6600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.viewport, ZoomView::FitToPage(c.canvas, c.h, c.v)) << c.canvas.cx;
}
