/*
 * Checks the outlines that the canvas view draws over the window while something is hovered,
 * dragged or built. The fixture puts known objects, guidelines and path points into the view and
 * shows it. A test then paints a known background, runs a figure through Draw and compares full
 * copies of the window's pixels. Figures here undo themselves when drawn a second time, so much
 * rests on comparing the picture before, between and after two passes. The last test also
 * calculates curve points without drawing them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "geometry/CBezierItem.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

const int kWidth = 320;
const int kHeight = 240;

// A shown view over a 320 x 240 canvas at zoom 1 with a few objects, a
// guideline each way and a Bezier path under way. The figures draw on the
// window, whose pixels are read back.
class CanvasFeedbackTest : public CanvasFixture<>
{
protected:
    CanvasFeedbackTest() : CanvasFixture(kWidth, kHeight)
    {
        rectangle = AddRectangle(CRect(20, 20, 90, 70));
        bitmap = AddRectangle(CRect(120, 40, 180, 100));
        bitmap->Type = OBJ_BITMAPC;
        document.VerticalGuides.Add(150);
        document.HorizontalGuides.Add(120);
        // Three list entries stand for one click, so these six entries are two clicks.
        for (const POINT& p :
             {POINT{40, 150}, POINT{40, 150}, POINT{40, 150}, POINT{100, 170}, POINT{100, 170}, POINT{100, 170}})
            view.m_pointList.AddTail(new CBezierItem(p.x, p.y));

        // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor
        // cannot use it.
        EXPECT_TRUE(Show(kWidth, kHeight));
        Paint(false);
    }

    // White, or coloured stripes that every inverting pen changes.
    void Paint(bool stripes)
    {
        CClientDC dc(&view);
        // Stripes are 8 pixels wide, 40 of them across the canvas. At x = 8 the colour is RGB(8,
        // 247, 56); the remainders keep the channels within 0 to 255.
        for (int x = 0; x < kWidth; x += 8)
            dc.FillSolidRect(x, 0, 8, kHeight,
                             stripes ? RGB(x % 256, 255 - x % 200, (x * 7) % 256) : RGB(255, 255, 255));
    }
    // Reads row by row, so the pixel (x, y) is at y * 320 + x and two pictures compare with a
    // plain ==.
    std::vector<COLORREF> Picture()
    {
        CClientDC dc(&view);
        std::vector<COLORREF> pixels;
        pixels.reserve(kWidth * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(::GetPixel(dc.m_hDC, x, y));
        return pixels;
    }
    // Takes a fresh device context for a single figure and lets the view prepare it, so the figure
    // can work in canvas coordinates. What it draws stays on the window after the context is gone.
    void Draw(const std::function<void(CDC*)>& figure)
    {
        CClientDC dc(&view);
        view.OnPrepareDC(&dc);
        figure(&dc);
    }

    CDrawObject* rectangle = nullptr;
    CDrawObject* bitmap = nullptr;
};

} // namespace

TEST_F(CanvasFeedbackTest, EveryFigureDrawnTwiceLeavesThePictureAsItWas)
{
    view.m_multiSelection.AddTail(rectangle);
    view.m_multiSelection.AddTail(bitmap);
    // Above the 100 from which the multi drag outline appears; below that its case would draw
    // nothing.
    view.m_drawTime = 150.0;
    view.m_rotateCentre[0] = 100.4;
    view.m_rotateCentre[1] = 60.6;
    struct Case
    {
        const char* name;
        std::function<void(CDC*)> draw;
    };
    CZelkoraView& v = view;
    const Case cases[] = {
        {"rubber band", [&](CDC* dc) { v.DrawRubberBand(dc, CRect(10, 10, 200, 150)); }},
        {"hover", [&](CDC* dc) { v.DrawHoverOutline(dc, rectangle); }},
        {"hover device", [&](CDC*) { v.DrawHoverOutlineDevice(rectangle); }},
        {"path outline", [&](CDC* dc) { v.DrawPathOutline(dc, rectangle); }},
        {"path outline of a bitmap", [&](CDC* dc) { v.DrawPathOutline(dc, bitmap); }},
        {"multi drag", [&](CDC* dc) { v.DrawMultiDragOutline(dc, 60, 80); }},
        {"rotated", [&](CDC* dc) { v.DrawRotatedOutline(dc, rectangle, 30, 55.0, 45.0, true); }},
        {"multi rotate", [&](CDC* dc) { v.DrawMultiRotateOutline(dc, 45); }},
        {"bezier",
         [&](CDC* dc) {
             v.DrawBezierInProgress(dc, POINT{150, 200}, false);
         }},
        {"bezier dragging",
         [&](CDC* dc) {
             v.DrawBezierInProgress(dc, POINT{150, 200}, true);
         }},
        {"polyline", [&](CDC* dc) { v.DrawPolylineInProgress(dc); }},
        {"arrow line",
         [&](CDC* dc) {
             v.m_clickCount = 1;
             v.DrawArrowLineInProgress(dc, POINT{250, 200});
         }},
        {"arrow line, second stage",
         [&](CDC* dc) {
             v.m_clickCount = 2;
             v.DrawArrowLineInProgress(dc, POINT{250, 200});
         }},
        {"arrow head",
         [&](CDC* dc) {
             v.m_clickCount = 1;
             v.DrawArrowHead(dc, POINT{250, 200});
         }},
        {"vertical guide", [&](CDC*) { v.DrawGuideHighlight(0, true); }},
        {"horizontal guide", [&](CDC*) { v.DrawGuideHighlight(0, false); }},
    };
    // The lambdas read the view when they run, not when the table is built, so the click points
    // can still be set here.
    view.m_clickPoints[0] = POINT{200, 120};
    view.m_clickPoints[1] = POINT{230, 160};
    Paint(true);
    const std::vector<COLORREF> before = Picture();
    for (const Case& c : cases) {
        Draw(c.draw);
        // Without this check a figure that draws nothing would pass the next comparison. As a
        // passing case restores the picture, one copy serves the whole table.
        EXPECT_NE(before, Picture()) << c.name;
        Draw(c.draw);
        EXPECT_EQ(before, Picture()) << c.name;
    }
}

TEST_F(CanvasFeedbackTest, MultiDragOutlineWaitsForASlowDraw)
{
    view.m_multiSelection.AddTail(rectangle);
    const std::vector<COLORREF> white = Picture();
    for (double drawTime : {99.0, 100.0}) {
        view.m_drawTime = drawTime;
        Paint(false);
        Draw([this](CDC* dc) { view.DrawMultiDragOutline(dc, 30, 30); });
        // The limit itself counts as slow: 99 must leave the canvas white, 100 must not.
        EXPECT_EQ(drawTime < 100.0, Picture() == white) << drawTime;
    }
}

TEST_F(CanvasFeedbackTest, GuideHighlightPastTheEndDrawsNothing)
{
    const std::vector<COLORREF> white = Picture();
    struct Case
    {
        int index;
        bool vertical;
        bool draws;
    };
    // The fixture adds one guideline each way, so 0 is the sole valid index; 1 is just past the
    // end and -1 just before the start.
    const Case cases[] = {{0, true, true}, {1, true, false}, {0, false, true}, {1, false, false}, {-1, true, false}};
    for (const Case& c : cases) {
        // Wipes the highlight of the row before, which would otherwise make a row that draws
        // nothing look drawn.
        Paint(false);
        view.DrawGuideHighlight(c.index, c.vertical);
        EXPECT_EQ(c.draws, Picture() != white) << c.index << " " << c.vertical;
    }
}

TEST_F(CanvasFeedbackTest, BezierHandleOppositeTheMouseIsMirroredThroughTheAnchor)
{
    // Two clicks: (40, 150) and the anchor (100, 170).
    const std::vector<POINT> clicks = {{40, 150}, {40, 150}, {40, 150}, {100, 170}, {100, 170}, {100, 170}};
    const POINT mouse{130, 200};
    // The result runs from the first click's handle to the anchor: (40, 150), then the mirrored
    // (70, 140), then (100, 170). For the mirrored y, 2 x 170 - 200 = 140.
    const std::vector<POINT> curve = CZelkoraView::BezierInProgressPoints(clicks, mouse, false);
    ASSERT_EQ(4u, curve.size());
    EXPECT_EQ(40, curve[1].x);
    EXPECT_EQ(150, curve[1].y);
    EXPECT_EQ(70, curve[2].x); // 2 x anchor - mouse
    EXPECT_EQ(140, curve[2].y);
    EXPECT_EQ(100, curve[3].x);
    EXPECT_EQ(170, curve[3].y);
    // Pulling out a new node's handle adds the mouse twice.
    const std::vector<POINT> pulled = CZelkoraView::BezierInProgressPoints(clicks, mouse, true);
    ASSERT_EQ(7u, pulled.size());
    EXPECT_EQ(130, pulled[6].x);
    EXPECT_EQ(200, pulled[5].y);

    // On screen: the navy handle square sits on the mirrored point.
    Draw([&](CDC* dc) { view.DrawBezierInProgress(dc, mouse, false); });
    CClientDC dc(&view);
    // Both samples lie two pixels left of a handle's centre, (70, 140) and the mouse at (130,
    // 200), so they read the body of the square and not just its middle.
    EXPECT_EQ(RGB(0, 0, 0x80), ::GetPixel(dc.m_hDC, 68, 140));
    EXPECT_EQ(RGB(0, 0, 0x80), ::GetPixel(dc.m_hDC, 128, 200));
}
