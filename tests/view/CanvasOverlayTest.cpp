/*
 * Checks what the canvas view draws over its objects: selection frames, corner handles, number
 * badges, gradient and light handles, effect dial markers and two crop cursors. Each overlay test
 * puts rectangles in the document, shows the view on a white client area, calls DrawHandles or
 * DrawSelectionFrame, and then reads pixels back from the window or inspects m_handleRects, which
 * the same drawing calls fill in. Hit rectangles are in logical units while pixels are in device
 * units, so ToDevice converts between the two. Drawings pile up in the window, so a test with
 * several cases clears or reopens it before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CLightItem.h"
#include "platform/classlib/CClientDC.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// A shown view over a 400 x 300 canvas; the handles are drawn on a white
// client area and read back from the window.
class CanvasOverlayTest : public CanvasFixture<>
{
protected:
    CanvasOverlayTest() : CanvasFixture(400, 300) {}

    // The zoom is set before the window is shown and the white fill comes last, so that whatever
    // showing the window painted is gone before a test draws. A failed ASSERT_TRUE here leaves
    // Open only, not the test that called it.
    void Open(float zoom = 1.0f)
    {
        view.m_zoomScale = zoom;
        ASSERT_TRUE(Show(400, 300));
        Clear();
    }
    // Fills through a DC that OnPrepareDC has not touched, so the client rectangle is taken in
    // pixels and covered whole at every zoom.
    void Clear()
    {
        CClientDC dc(&view);
        CRect client;
        view.GetClientRect(&client);
        dc.FillSolidRect(&client, kWhite);
    }
    // LPtoDP is given the rectangle as two points, its top left and bottom right corners, and
    // changes them in place; the parameter is a copy, so the caller's rectangle stays logical.
    CRect ToDevice(CRect rect)
    {
        CClientDC dc(&view);
        view.OnPrepareDC(&dc);
        ::LPtoDP(dc.m_hDC, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Pixels of one colour (or, with none, of any colour but white) in an area.
    int Count(const CRect& area, COLORREF colour = CLR_INVALID)
    {
        // No OnPrepareDC here: the area must already be in device pixels.
        CClientDC dc(&view);
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF pixel = ::GetPixel(dc.m_hDC, x, y);
                // GetPixel returns CLR_INVALID outside the clipping region, which differs from
                // white and would count as drawn, so the area has to lie inside the client area
                // when no colour is given.
                count += colour == CLR_INVALID ? pixel != kWhite : pixel == colour;
            }
        return count;
    }
    int CountClient(COLORREF colour = CLR_INVALID)
    {
        CRect client;
        view.GetClientRect(&client);
        return Count(client, colour);
    }
    // DrawSelectionFrame on a client DC prepared as the view prepares its own.
    void DrawFrame(CDrawObject* object, const CRect& rect, int number, bool handles = true)
    {
        CClientDC dc(&view);
        view.OnPrepareDC(&dc);
        view.DrawSelectionFrame(&dc, object, rect, number, handles, true);
    }
};

} // namespace

TEST_F(CanvasOverlayTest, HitRectanglesScaleWithTheZoomAndDrawnSquaresDoNot)
{
    struct Case
    {
        float zoom;
        int minWidth, maxWidth; // the corner hit rectangle on screen
    };
    // The hit rectangle is 6 logical units wide: 6 * 4 = 24 pixels at zoom 4, and 6 * 0.25 = 1.5
    // at zoom 0.25, which rounds to 1 or 2 depending on where its edges fall.
    const Case cases[] = {{4.0f, 24, 24}, {0.25f, 1, 2}};
    for (const Case& c : cases) {
        CDrawObject* object = AddRectangle(CRect(20, 20, 100, 80));
        view.m_activeObject = object;
        Open(c.zoom);
        view.DrawHandles(nullptr);

        const CRect repaint = object->GetUpdateRect();
        // Slot 0 is the top left corner: from 2 units outside the update rectangle to 4 units
        // inside it, before any zoom.
        EXPECT_EQ(CRect(repaint.left - 2, repaint.top - 2, repaint.left + 4, repaint.top + 4),
                  CRect(view.m_handleRects[0]))
            << c.zoom;
        const CRect hit = ToDevice(view.m_handleRects[0]);
        EXPECT_GE(hit.Width(), c.minWidth) << c.zoom;
        EXPECT_LE(hit.Width(), c.maxWidth) << c.zoom;
        // The drawn corner square is 6 pixels wide whatever the zoom.
        const CRect frame = ToDevice(repaint);
        // Counts along a strip one pixel high that reaches 6 pixels to either side of the frame's
        // left edge, so a square of any other width would give another number.
        EXPECT_EQ(6, Count(CRect(frame.left - 6, frame.top, frame.left + 6, frame.top + 1), RGB(0, 128, 255)))
            << c.zoom;
        // The window is destroyed so that the next case can show the view again at its own zoom.
        view.DestroyWindow();
        view.m_activeObject = nullptr;
    }
}

TEST_F(CanvasOverlayTest, MembersAreNumberedUpToTwenty)
{
    for (int selected : {20, 21}) {
        view.m_multiSelection.RemoveAll();
        for (int i = 0; i < selected; ++i) {
            // Seven to a row, 55 apart across and 60 down, so the 40 x 40 rectangles never
            // overlap. The 21st, i = 20, lands at x = 10 + 6 * 55 = 340 and y = 10 + 2 * 60 = 130,
            // still inside the 400 x 300 canvas.
            const CPoint at(10 + (i % 7) * 55, 10 + (i / 7) * 60);
            view.m_multiSelection.AddTail(AddRectangle(CRect(at, CSize(40, 40))));
        }
        Open();
        view.DrawHandles(nullptr);
        const bool numbered = selected <= 20;
        const CRect first = ToDevice(view.m_multiSelection.GetHead()->GetUpdateRect());
        const CRect last = ToDevice(view.m_multiSelection.GetTail()->GetUpdateRect());
        // The part of a frame where its badge is looked for, starting 6 pixels in and 3 down so
        // that the corner handle and the frame's edge stay mostly out of it.
        const auto badge = [](const CRect& frame) {
            return CRect(frame.left + 6, frame.top + 3, frame.right, frame.top + 14);
        };
        // The first member's badge has a colour of its own; the last one's is looked for in the
        // colour of the other badges. With 21 selected both must be missing, so the limit removes
        // all numbering, not just the number past 20.
        EXPECT_EQ(numbered, Count(badge(first), RGB(0x82, 0xF0, 0xFD)) > 0) << selected;
        EXPECT_EQ(numbered, Count(badge(last), RGB(0xFF, 0xFF, 0x50)) > 0) << selected;
        view.DestroyWindow();
    }
}

TEST_F(CanvasOverlayTest, BadgesNeedAFrameOfSeventeenPixels)
{
    Open();
    CDrawObject* object = AddRectangle(CRect(20, 20, 60, 60));
    // 16 and 17 sit on either side of the limit. Handles are switched off, so only the frame and
    // the badge can leave pixels in the counted area.
    for (int size : {16, 17}) {
        Clear();
        DrawFrame(object, CRect(CPoint(100, 100), CSize(size, size)), 2, false);
        EXPECT_EQ(size == 17, Count(CRect(100, 100, 100 + size, 100 + size), RGB(0xFF, 0xFF, 0x50)) > 0) << size;
    }
}

TEST_F(CanvasOverlayTest, PackageShowsItsHandlesWithoutAFrame)
{
    Open();
    CDrawObject* object = AddRectangle(CRect(20, 20, 60, 60));
    object->Type = OBJ_BITMAPC;
    const CRect rect(100, 100, 200, 180);
    struct Case
    {
        bool package;
        COLORREF handle;
        COLORREF edge; // the frame's top edge, two pixels in
    };
    const Case cases[] = {{false, RGB(0xFF, 0x80, 0x00), RGB(0xBF, 0x40, 0x00)}, {true, RGB(0, 0, 0), kWhite}};
    for (const Case& c : cases) {
        const BYTE data[4] = {1, 2, 3, 4};
        // Package data is what makes the object a package here; passing null and 0 for the first
        // case leaves it an ordinary bitmap object of the same type.
        object->SetPackageData(c.package ? data : nullptr, c.package ? 4 : 0);
        Clear();
        DrawFrame(object, rect, 0);
        CClientDC dc(&view);
        EXPECT_EQ(c.handle, ::GetPixel(dc.m_hDC, rect.left, rect.top)) << c.package;
        // The bottom right corner is grey in both cases, so the handle colour tested above belongs
        // to the top left corner and not to the whole set.
        EXPECT_EQ(RGB(0x80, 0x80, 0x80), ::GetPixel(dc.m_hDC, rect.right - 1, rect.bottom - 1)) << c.package;
        // x = 120 lies 20 pixels from the left corner, clear of its handle, so white there means
        // that no frame edge was drawn.
        EXPECT_EQ(c.edge, ::GetPixel(dc.m_hDC, 120, rect.top + 2)) << c.package;
    }
}

TEST_F(CanvasOverlayTest, RotateModeDrawsNoFrameAndNoHandles)
{
    Open();
    CDrawObject* object = AddRectangle(CRect(20, 20, 60, 60));
    for (ToolMode mode : {ToolMode::Selector, ToolMode::Rotate}) {
        view.m_toolMode = mode;
        Clear();
        // Emptied by hand so that a rectangle left from the Selector pass can't be mistaken for
        // one laid out in Rotate mode.
        for (RECT& rect : view.m_handleRects)
            ::SetRectEmpty(&rect);
        DrawFrame(object, CRect(100, 100, 200, 180), 0);
        EXPECT_EQ(mode == ToolMode::Selector, CountClient() > 0) << mode;
        EXPECT_EQ(mode == ToolMode::Selector, !::IsRectEmpty(&view.m_handleRects[0])) << mode;
    }
}

TEST_F(CanvasOverlayTest, GradientHandlesOnlyForTheThreeGradientTextures)
{
    CDrawObject* object = AddRectangle(CRect(50, 50, 250, 200));
    view.m_activeObject = object;
    view.m_toolMode = ToolMode::Gradient;
    Open();
    struct Case
    {
        const wchar_t* texture;
        bool shown;
    };
    // The name is compared with its case: "linear.tmb" gets no handles although "Linear.tmb" does.
    // The rectangles aren't reset between cases, so the first hidden case also shows that
    // DrawHandles empties a slot filled by the one before.
    const Case cases[] = {{L"Linear.tmb", true}, {L"Radial.tmb", true},  {L"Bilinear.tmb", true},
                          {L"Flat.tmb", false},  {L"linear.tmb", false}, {L"", false}};
    for (const Case& c : cases) {
        object->TranspType = c.texture;
        Clear();
        view.DrawHandles(nullptr);
        EXPECT_EQ(c.shown, !::IsRectEmpty(&view.m_handleRects[CZelkoraView::slotExtra0])) << c.texture;
        EXPECT_EQ(c.shown, CountClient() > 0) << c.texture;
    }
}

TEST_F(CanvasOverlayTest, LightsHandlesHiddenForALightNeverPlaced)
{
    CDrawObject* object = AddRectangle(CRect(50, 50, 250, 200));
    CLightItem* light = new CLightItem;
    light->m_type = CLightItem::Directional;
    object->Lights.AddLight(light);
    view.m_activeObject = object;
    view.m_toolMode = ToolMode::Lights;
    Open();
    struct Case
    {
        int x;
        bool shown;
    };
    // An aim point at x = 5000 or beyond counts as not placed; 4999 is the last one that still
    // gets its handles.
    const Case cases[] = {{150, true}, {4999, true}, {5000, false}};
    const CRect outer = object->GetOuterRect();
    for (const Case& c : cases) {
        // The aim is stored as a fraction of the outer rectangle. The extra half keeps the product
        // from falling just under the whole number when it is converted back: 150.5 gives 150,
        // where 150.0 might come out as 149.
        light->m_aimX = (c.x + 0.5) / outer.Width();
        light->m_aimY = 40.5 / outer.Height();
        ASSERT_EQ(c.x, object->GetLightPoint(0).x);
        Clear();
        view.DrawHandles(nullptr);
        EXPECT_EQ(c.shown, !::IsRectEmpty(&view.m_handleRects[1])) << c.x;
        // 4999 is far outside the 400 pixel client area, so for that case the hit rectangle is the
        // only evidence.
        if (c.x < 1000) {
            EXPECT_GT(CountClient(), 0) << c.x;
        }
        if (!c.shown) {
            EXPECT_EQ(0, CountClient()) << c.x;
        }
    }
}

TEST_F(CanvasOverlayTest, EffectObjectsLayOutTheirDialMarkers)
{
    CDrawObject* object = AddRectangle(CRect(100, 60, 300, 240));
    view.m_activeObject = object;
    Open();
    struct Case
    {
        int dropType;
        std::vector<int> slots; // laid out; every other slot stays empty
    };
    const int extra = CZelkoraView::slotExtra0;
    const Case cases[] = {
        {EFF_SPARKLE, {1, 2, 3, 7}},
        {EFF_LENSFLARE, {1, 2, 3, 7}},
        {12, {0, 1, 2, 3, 4, 5, 6, 7, extra, extra + 1, extra + 2}},
        {19, {0, 1, 2, 3, 4, 5, 6, 7, extra, extra + 1, extra + 2, extra + 3}},
    };
    for (const Case& c : cases) {
        object->DropType = c.dropType;
        object->DropOffset = 50;
        Clear();
        view.DrawHandles(nullptr);
        // Every slot is checked, the unused ones as well, so a marker laid out in a wrong slot
        // fails the test too.
        for (int slot = 0; slot < CZelkoraView::kHandleSlotCount; ++slot) {
            const bool expected = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            EXPECT_EQ(expected, !::IsRectEmpty(&view.m_handleRects[slot])) << c.dropType << " slot " << slot;
        }
        // A marker's hit rectangle: its 8 x 8 inside grown by 2.
        const int marker = c.dropType >= 11 && c.dropType <= 19 ? extra : 1;
        EXPECT_EQ(12, view.m_handleRects[marker].right - view.m_handleRects[marker].left) << c.dropType;
    }
}

TEST(CanvasCursors, CropCornersHaveTheirHotSpotsOnTheCorner)
{
    struct Case
    {
        UINT id;
        DWORD x, y;
    };
    const Case cases[] = {{21828, 0, 0}, {21829, 11, 11}};
    for (const Case& c : cases) {
        // The cursors come from the resources of the test program itself, which therefore has to
        // be linked with them.
        HCURSOR cursor = static_cast<HCURSOR>(
            ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
        ASSERT_NE(nullptr, cursor) << c.id;
        ICONINFO info = {};
        // GetIconInfo hands out copies of the cursor's bitmaps, which the caller must delete. A
        // monochrome cursor has no colour bitmap, hence the null check below.
        ASSERT_TRUE(::GetIconInfo(cursor, &info)) << c.id;
        EXPECT_EQ(c.x, info.xHotspot) << c.id;
        EXPECT_EQ(c.y, info.yHotspot) << c.id;
        ::DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        ::DestroyCursor(cursor);
    }
}
