/*
 * Draws a canvas view into an off-screen bitmap and checks the resulting pixels, the list of
 * objects drawn and the state the view keeps between draws. A test opens a window, adds boxes to
 * the document, sets flags on the view or document, and then renders. Rendering maps the picture's
 * device context as the view would, runs the draw and undoes the mapping, so that pixels are read
 * in device units. The view subclass records object draws, which shows whether the view redrew an
 * object or took it from its cache. Flags stay set from one render to the next within a test, so
 * the order of steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CRgn.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// Fills a new picture before the draw. No test paints with this colour, so a pixel that still has
// it was not touched by the draw.
const COLORREF kUnpainted = RGB(1, 2, 3);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// Counts object draws and runs the draw clock from a script.
class DrawView : public FixtureView
{
public:
    // Logs the pointer and then passes the call on, so the list follows the real drawing order
    // while the pixels still come out as usual. Callers clear the list before the draw they want
    // to examine.
    void DrawCanvasObject(CDC* pDC, CDrawObject* object) override
    {
        drawn.push_back(object);
        CZelkoraView::DrawCanvasObject(pDC, object);
    }
    // Steps through the script and wraps at its end. With an empty script it returns 0 and leaves
    // the index alone, so draws made before a test sets its ticks do not use up an entry.
    DWORD GetDrawClock() const override { return ticks.empty() ? 0 : ticks[next++ % ticks.size()]; }
    void Draw(CDC* pDC) { OnDraw(pDC); }

    std::vector<CDrawObject*> drawn;
    std::vector<DWORD> ticks;
    // Mutable because the clock is read through a const method. Set it back to 0 when replacing
    // the script, or the new one may start in the middle.
    mutable size_t next = 0;
};

// An off-screen picture of the view's client area, read in device pixels.
class Picture
{
public:
    // The bitmap is made compatible with the window's DC, not with the memory DC, because a new
    // memory DC holds a 1 x 1 monochrome bitmap and would yield a monochrome picture.
    Picture(CWnd& window, int width, int height) : m_width(width), m_height(height)
    {
        CClientDC screen(&window);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, width, height);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, width, height, kUnpainted);
    }
    // The bitmap member is declared after the DC and so is destroyed first. Selecting the old
    // bitmap back releases ours before GDI is asked to delete it.
    ~Picture() { m_dc.SelectObject(m_old); }
    CDC& DC() { return m_dc; }
    // GetPixel takes logical coordinates. Without this reset the zoom and scroll mapping left by
    // the view would shift and scale every probe.
    void Unmap()
    {
        m_dc.SetMapMode(MM_TEXT);
        m_dc.SetWindowOrg(0, 0);
        m_dc.SetViewportOrg(0, 0);
    }
    // Outside the bitmap GetPixel returns CLR_INVALID, which equals none of the RGB values
    // compared here.
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc.m_hDC, x, y); }
    // Right and bottom are exclusive, as usual for a CRect: CRect(30, 24, 48, 25) is one row of 18
    // pixels.
    int Count(const CRect& r, COLORREF colour) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(x, y) == colour;
        return n;
    }

private:
    int m_width;
    int m_height;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// Sums the differences of the three channels, so a tolerance of 3 allows one step of rounding in
// each channel or three steps in one.
int ChannelDistance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// A 200 x 150 canvas; the client area is given per test.
class CanvasDrawTest : public CanvasFixture<DrawView>
{
protected:
    CanvasDrawTest() : CanvasFixture(200, 150) { document.BackgroundColor = kWhite; }

    void Open(int width, int height) { ASSERT_TRUE(Show(width, height)); }

    // Appends on top of the boxes added before. The shape and colour are set before the object
    // renders itself, since the view's draw is expected to show that result. The document keeps
    // the object; the pointer is for comparing only.
    CDrawObject* AddBox(const CRect& rect, COLORREF colour)
    {
        CDrawObject* object = document.AppendNewObject();
        object->MakeRectangle(rect);
        object->FillColor = colour;
        object->Render(0, nullptr, 0);
        return object;
    }

    // One draw of the view into a fresh picture.
    std::unique_ptr<Picture> Render()
    {
        // The client size is read anew on each call, so a test may resize or zoom between renders.
        // The same DC is prepared, drawn on and then unmapped, in that order.
        CRect area;
        view.GetClientRect(&area);
        client = area.Size();
        auto picture = std::make_unique<Picture>(view, client.cx, client.cy);
        view.OnPrepareDC(&picture->DC());
        view.Draw(&picture->DC());
        picture->Unmap();
        return picture;
    }

    // Asks the view for its mapping at the time of the call, so a point converted before a zoom or
    // scroll is out of date afterwards.
    CPoint ToDevice(CPoint p)
    {
        CClientDC dc(&view);
        view.OnPrepareDC(&dc);
        dc.LPtoDP(&p);
        return p;
    }

    // Set by Render, so it is meaningful only after the first one.
    CSize client;
};

} // namespace

TEST_F(CanvasDrawTest, BackgroundAndObjectsInZOrder)
{
    Open(200, 150);
    AddBox(CRect(20, 20, 120, 100), RGB(200, 30, 40));
    AddBox(CRect(80, 60, 180, 140), RGB(30, 160, 60));
    for (float zoom : {1.0f, 2.0f}) {
        view.ZoomPercent(static_cast<int>(zoom * 100));
        auto picture = Render();
        const struct
        {
            // (100, 80) lies in both boxes, 20 to 120 by 20 to 100 and 80 to 180 by 60 to 140, and
            // must show the colour of the one added later.
            CPoint canvas;
            COLORREF colour;
        } probes[] = {{{5, 5}, kWhite},
                      {{40, 40}, RGB(200, 30, 40)},
                      {{100, 80}, RGB(30, 160, 60)},
                      {{160, 120}, RGB(30, 160, 60)},
                      {{190, 20}, kWhite}};
        for (const auto& probe : probes) {
            const CPoint device = ToDevice(probe.canvas);
            // At 200 percent the canvas takes 400 x 300 pixels, more than the window shows, so
            // probes that fall outside the client area are skipped.
            if (device.x < 0 || device.y < 0 || device.x >= client.cx || device.y >= client.cy)
                continue;
            EXPECT_EQ(probe.colour, picture->At(device.x, device.y)) << zoom << " " << probe.canvas.x;
            // At this zoom one canvas unit covers 2 x 2 device pixels. The far corner of that
            // block must have the same colour as the near one.
            if (zoom == 2.0f && device.x + 1 < client.cx && device.y + 1 < client.cy) {
                EXPECT_EQ(probe.colour, picture->At(device.x + 1, device.y + 1));
            }
        }
        EXPECT_EQ(0, picture->Count(CRect(0, 0, client.cx, client.cy), kUnpainted));
    }
}

TEST_F(CanvasDrawTest, BlueprintUnderOrOverTheObjects)
{
    Open(200, 150);
    AddBox(CRect(20, 20, 100, 100), RGB(200, 0, 0));
    document.BitmapLayer.Create(120, 60);
    document.BitmapLayer.FillOpaque(RGB(0, 0, 200));
    document.BitmapLayerX = 50;
    document.BitmapLayerY = 50;
    // An even mix of the red object and the blue blueprint: (200 + 0) / 2 = 100 in red and in
    // blue. Beside the object the blueprint mixes with white instead, giving 255 / 2 = 127 and
    // (255 + 200) / 2 = 227.
    const COLORREF half = RGB(100, 0, 100);
    const struct
    {
        // With the onion flag set, the visible flag makes no difference: the last two cases expect
        // the same colours. Without it, the blueprint lies under the objects and shows only when
        // visible.
        BYTE visible;
        BYTE onion;
        COLORREF onObject; // (60, 60): the object over the blueprint
        COLORREF beside; // (150, 70): the blueprint alone
    } cases[] = {
        {1, 0, RGB(200, 0, 0), RGB(0, 0, 200)},
        {0, 0, RGB(200, 0, 0), kWhite},
        {1, 1, half, RGB(127, 127, 227)},
        {0, 1, half, RGB(127, 127, 227)},
    };
    for (const auto& c : cases) {
        document.BitmapLayerVisible = c.visible;
        view.m_onionSkin = c.onion;
        auto picture = Render();
        // The tolerance leaves room for rounding in the blend.
        EXPECT_LE(ChannelDistance(c.onObject, picture->At(60, 60)), 3) << int(c.visible) << int(c.onion);
        EXPECT_LE(ChannelDistance(c.beside, picture->At(150, 70)), 3) << int(c.visible) << int(c.onion);
        EXPECT_EQ(kWhite, picture->At(10, 10));
    }
}

TEST_F(CanvasDrawTest, CanvasOutlineAndFrameBorder)
{
    // The canvas sits in the middle of a larger window: (30, 25) is its origin.
    Open(260, 200);
    const COLORREF grey = RGB(192, 192, 192);
    const struct
    {
        int show;
        int cropMarks;
        int exportCrop;
        bool cornerStroke; // the row above the canvas, x 0 to 18
        bool middleLine; // the row above the canvas, x 40 to 160
    } cases[] = {
        {1, 0, 0, true, true},
        {1, 1, 0, true, false},
        {0, 0, 0, false, false},
        {1, 0, 1, false, false},
    };
    for (const auto& c : cases) {
        document.ShowDynCanvas = c.show;
        document.CropMarks = c.cropMarks;
        document.ExportCrop = c.exportCrop;
        auto picture = Render();
        const CPoint origin = ToDevice(CPoint(0, 0));
        // The margins are (260 - 200) / 2 = 30 and (200 - 150) / 2 = 25. The fixed pixel
        // rectangles below depend on this origin, hence the assert.
        ASSERT_EQ(CPoint(30, 25), origin);
        // Row 24 is the first one above the canvas. The thresholds, 6 of 18 pixels here and 40 of
        // 120 in the middle, let a broken line pass as well as a solid one.
        const int corner = picture->Count(CRect(30, 24, 30 + 18, 25), grey);
        const int middle = picture->Count(CRect(70, 24, 190, 25), grey);
        EXPECT_EQ(c.cornerStroke, corner >= 6) << c.show << c.cropMarks << c.exportCrop;
        EXPECT_EQ(c.middleLine, middle >= 40) << c.show << c.cropMarks << c.exportCrop;
        if (c.cropMarks) {
            EXPECT_GE(picture->Count(CRect(9, 24, 30, 25), grey), 6); // reaches 21 units out
        }
    }

    // The outline is switched off so that only the frame border can colour the pixels next to the
    // canvas.
    document.ShowDynCanvas = 0;
    document.ExportCrop = 0;
    document.FixedFrameSize = 1;
    auto picture = Render();
    // Each point is one pixel outside a different edge. The canvas covers x 0 to 199 and y 0 to
    // 149, so 200 and 150 are already outside.
    for (CPoint p : {CPoint(-1, 50), CPoint(200, 50), CPoint(50, -1), CPoint(50, 150)})
        EXPECT_EQ(kBlack, picture->At(30 + p.x, 25 + p.y)) << p.x << "," << p.y;
    EXPECT_EQ(kWhite, picture->At(30 + 1, 25 + 50));

    // Matte borders shade only what lies outside the canvas.
    document.FixedFrameSize = 0;
    view.m_matteBorders = 1;
    picture = Render();
    // These are window pixels. The canvas fills x 30 to 229 and y 25 to 174, which puts one point
    // on each side of it.
    for (CPoint p : {CPoint(5, 5), CPoint(250, 100), CPoint(100, 10), CPoint(100, 190)})
        EXPECT_NE(kWhite, picture->At(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(kWhite, picture->At(130, 100));
    view.m_matteBorders = 0;
}

TEST_F(CanvasDrawTest, CropFrameWithItsHandles)
{
    Open(200, 150);
    document.AnimationMode = 1;
    document.CanvasCrop = 1;
    document.FrameRect = CRect(40, 30, 160, 120);
    auto picture = Render();
    EXPECT_EQ(1, view.m_cropFrameShown);
    // The handles are 10 x 10 squares that touch the frame's top left and bottom right corners
    // from outside: 40 - 10 = 30 and 30 - 10 = 20 for the first.
    EXPECT_EQ(CRect(30, 20, 40, 30), CRect(view.m_cropHandleRects[0]));
    EXPECT_EQ(CRect(160, 120, 170, 130), CRect(view.m_cropHandleRects[1]));
    EXPECT_EQ(kBlack, picture->At(30, 20));
    EXPECT_EQ(RGB(255, 200, 200), picture->At(35, 25));
    EXPECT_EQ(RGB(255, 200, 200), picture->At(165, 125));
    // Inverting dotted lines across the whole visible area.
    EXPECT_GE(picture->Count(CRect(40, 60, 41, 95), kBlack), 12);
    EXPECT_GE(picture->Count(CRect(159, 60, 160, 95), kBlack), 12);
    EXPECT_GE(picture->Count(CRect(70, 30, 130, 31), kBlack), 20);
    // x 0 to 24 is left of the frame, which shows that the line continues past it.
    EXPECT_GE(picture->Count(CRect(0, 119, 25, 120), kBlack), 8);

    // A fixed frame outside animation mode shows as the border instead.
    document.AnimationMode = 0;
    document.ExportCrop = 1;
    document.FixedFrameSize = 1;
    picture = Render();
    // The draw itself updates this flag and empties the handle rectangles, so they describe the
    // last draw and not the document's settings.
    EXPECT_EQ(0, view.m_cropFrameShown);
    EXPECT_TRUE(::IsRectEmpty(&view.m_cropHandleRects[0]));
    EXPECT_EQ(RGB(255, 255, 255), picture->At(35, 25));
    EXPECT_EQ(1, document.FixedFrameSize);

    // Left equals right, so the frame has no width. Drawing with such a frame turns both settings
    // off in the document; the picture is not needed, only that effect.
    document.FrameRect = CRect(40, 30, 40, 120);
    Render();
    EXPECT_EQ(0, document.ExportCrop);
    EXPECT_EQ(0, document.FixedFrameSize);
}

TEST_F(CanvasDrawTest, GuidesAndGridDots)
{
    Open(200, 150);
    view.m_snapToGrid = 1;
    document.GridSpacing = 20;
    const struct
    {
        COLORREF background;
        COLORREF dot;
    } cases[] = {{kWhite, RGB(0, 0, 64)}, {RGB(0, 0, 0), RGB(192, 192, 192)}};
    for (float zoom : {1.0f, 2.0f}) {
        view.ZoomPercent(static_cast<int>(zoom * 100));
        for (const auto& c : cases) {
            document.BackgroundColor = c.background;
            auto picture = Render();
            // 100 and 80 are multiples of the spacing of 20, so a dot belongs here. (110, 90) is
            // half a step away on both axes and must keep the background.
            const CPoint dot = ToDevice(CPoint(100, 80));
            const CPoint between = ToDevice(CPoint(110, 90));
            Picture& p = *picture;
            // Render has already removed the mapping, so it is put back before the guides and grid
            // are drawn over the finished picture.
            view.OnPrepareDC(&p.DC());
            view.DrawGuidesAndGrid(&p.DC());
            p.Unmap();
            EXPECT_EQ(c.dot, p.At(dot.x, dot.y)) << zoom;
            EXPECT_EQ(c.background, p.At(between.x, between.y)) << zoom;
            if (zoom == 2.0f) {
                // A dot stays one device pixel in size at 200 percent and does not grow with the
                // canvas unit.
                EXPECT_EQ(c.background, p.At(dot.x + 1, dot.y + 1));
            }
        }
    }

    view.ZoomPercent(100);
    document.BackgroundColor = kWhite;
    document.VerticalGuides.Add(50);
    document.HorizontalGuides.Add(70);
    // With the grid off, only the guides are added to the picture.
    view.m_snapToGrid = 0;
    for (int locked : {0, 1}) {
        document.GuidesLocked = locked;
        auto picture = Render();
        view.OnPrepareDC(&picture->DC());
        view.DrawGuidesAndGrid(&picture->DC());
        picture->Unmap();
        const COLORREF pen = locked ? RGB(192, 192, 192) : RGB(0, 0, 255);
        EXPECT_GE(picture->Count(CRect(50, 0, 51, 150), pen), 30) << locked;
        EXPECT_GE(picture->Count(CRect(0, 70, 200, 71), pen), 40) << locked;
        // The pen of the other lock state must not occur anywhere, so a guide cannot be drawn
        // partly in each colour.
        EXPECT_EQ(0, picture->Count(CRect(0, 0, 200, 150), locked ? RGB(0, 0, 255) : RGB(192, 192, 192)));
    }
}

TEST_F(CanvasDrawTest, GridSpacingBelowOneSetsEveryPixel)
{
    Open(200, 150);
    view.m_snapToGrid = 1;
    // Zero and negative spacings give the same result as 1: a dot on each of the 40 x 30 = 1200
    // pixels counted.
    for (int spacing : {1, 0, -5}) {
        document.GridSpacing = spacing;
        auto picture = Render();
        view.OnPrepareDC(&picture->DC());
        view.DrawGuidesAndGrid(&picture->DC());
        picture->Unmap();
        EXPECT_EQ(40 * 30, picture->Count(CRect(10, 10, 50, 40), RGB(0, 0, 64))) << spacing;
    }
}

TEST_F(CanvasDrawTest, SafeAreaInsets)
{
    document.CanvasWidth = 1280;
    document.CanvasHeight = 720;
    view.m_showSafeArea = 1;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    // The negative height makes the bitmap top-down. With 32 bits a pixel the colours read back
    // exactly, whatever the display's format, and 1300 x 740 leaves a margin around the 1280 x 720
    // canvas.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1300, -740, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, bitmap);
    HGDIOBJ old = dc.SelectObject(bitmap);
    for (int packageEditor : {0, 1}) {
        document.PackageEditor = packageEditor;
        dc.FillSolidRect(0, 0, 1300, 740, kWhite);
        view.DrawSafeArea(&dc);
        const COLORREF line = packageEditor ? kWhite : RGB(0, 0, 192);
        // The outer frame is inset by 5 percent, 1280 / 20 = 64 and 720 / 20 = 36, and the inner
        // one by 10 percent, 128 and 72. The package editor shows neither.
        EXPECT_EQ(line, dc.GetPixel(64, 36));
        EXPECT_EQ(line, dc.GetPixel(128, 72));
        EXPECT_EQ(kWhite, dc.GetPixel(63, 35));
        EXPECT_EQ(kWhite, dc.GetPixel(127, 71));
        // Lies between the two frames, which are lines and leave the space between them unfilled.
        EXPECT_EQ(kWhite, dc.GetPixel(100, 100));
    }
    // GDI does not delete a bitmap that is still selected into a DC.
    dc.SelectObject(old);
    ::DeleteObject(bitmap);
}

TEST_F(CanvasDrawTest, TimecodeTextAndStrip)
{
    const struct
    {
        int frame;
        int fps;
        const wchar_t* text;
    } cases[] = {{100, 30, L" 00:00:03;10 "},
                 {0, 25, L" 00:00:00;00 "},
                 {(3600 + 61) * 24 + 5, 24, L" 01:01:01;05 "},
                 {7, 0, L" 00:00:07;00 "}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, CZelkoraView::TimecodeText(c.frame, c.fps)) << c.frame;

    Open(200, 150);
    view.m_showTimecode = 1;
    view.m_currentFrame = 100;
    auto picture = Render();
    // The strip sits at the lower left: its grey is at the left edge near the bottom, but neither
    // near the top nor at the right end.
    EXPECT_EQ(RGB(64, 64, 64), picture->At(1, 140));
    EXPECT_EQ(kWhite, picture->At(1, 10));
    EXPECT_EQ(kWhite, picture->At(195, 140));
}

TEST_F(CanvasDrawTest, NothingWhileTheLiquifyWindowCoversTheView)
{
    Open(200, 150);
    AddBox(CRect(20, 20, 120, 100), RGB(200, 30, 40));
    // The draw stops on the pointer alone; no real window is created behind this CWnd.
    view.m_liquifyWnd = new CWnd;
    view.drawn.clear();
    // An arbitrary value that must survive, since a skipped draw must not be timed either.
    view.m_drawTime = 123.0;
    auto picture = Render();
    EXPECT_EQ(200 * 150, picture->Count(CRect(0, 0, 200, 150), kUnpainted));
    EXPECT_TRUE(view.drawn.empty());
    EXPECT_DOUBLE_EQ(123.0, view.m_drawTime);
    delete view.m_liquifyWnd;
    view.m_liquifyWnd = nullptr;
}

TEST_F(CanvasDrawTest, DrawTimeComesFromTheClock)
{
    // The value before any draw, so it is checked before the window opens.
    EXPECT_DOUBLE_EQ(200.0, view.m_drawTime);
    Open(200, 150);
    // The draw time is the difference between two clock readings: 1150 - 1000 = 150.
    view.ticks = {1000, 1150};
    Render();
    EXPECT_DOUBLE_EQ(150.0, view.m_drawTime);
    view.ticks = {5000, 5040};
    view.next = 0;
    Render();
    EXPECT_DOUBLE_EQ(40.0, view.m_drawTime);
}

TEST_F(CanvasDrawTest, EraseBackgroundIsLeftToTheDraw)
{
    Open(200, 150);
    CClientDC dc(&view);
    // A result of 0 tells Windows that the background was not erased.
    EXPECT_EQ(0, view.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0));
}

TEST_F(CanvasDrawTest, CacheHoldsWhatLiesBelowTheActiveObject)
{
    Open(200, 150);
    CDrawObject* a = AddBox(CRect(10, 10, 90, 90), RGB(200, 0, 0));
    CDrawObject* b = AddBox(CRect(50, 50, 130, 130), RGB(0, 200, 0));
    CDrawObject* c = AddBox(CRect(100, 20, 180, 100), RGB(0, 0, 200));
    using List = std::vector<CDrawObject*>;
    auto draw = [&]() {
        view.drawn.clear();
        return Render();
    };

    // No active object: every object, every time.
    draw();
    EXPECT_EQ((List{a, b, c}), view.drawn);
    draw();
    EXPECT_EQ((List{a, b, c}), view.drawn);

    // The same active object: only it and those above, the same picture.
    view.m_activeObject = b;
    // The first draw with b active fills the cache, for which a has to be drawn. The second takes
    // a from the cache and draws only b and c.
    auto first = draw();
    EXPECT_EQ((List{a, b, c}), view.drawn);
    auto second = draw();
    EXPECT_EQ((List{b, c}), view.drawn);
    // The points cover a alone, a with b, b with c, and bare background, so cached and freshly
    // drawn parts are both compared.
    for (CPoint p : {CPoint(30, 30), CPoint(70, 70), CPoint(120, 50), CPoint(195, 5)})
        EXPECT_EQ(first->At(p.x, p.y), second->At(p.x, p.y)) << p.x << "," << p.y;

    // The document announces a change; the view is told to rebuild.
    document.UpdateAllViews(nullptr, CZelkoraView::hintKeepSelection);
    draw();
    EXPECT_EQ((List{a, b, c}), view.drawn);
    // Setting the flag by hand forces one full draw. That draw clears it, so the next one is short
    // again.
    view.m_cacheInvalid = 1;
    draw();
    EXPECT_EQ((List{a, b, c}), view.drawn);
    draw();
    EXPECT_EQ((List{b, c}), view.drawn);

    // Another active object, then a new client size.
    view.m_activeObject = c;
    draw();
    EXPECT_EQ((List{a, b, c}), view.drawn);
    view.SetWindowPos(nullptr, 0, 0, 240, 180, SWP_NOZORDER | SWP_NOACTIVATE);
    draw();
    EXPECT_EQ((List{a, b, c}), view.drawn);
    // The cache is two units larger than the visible area on each axis: 240 + 2 and 180 + 2 at 100
    // percent.
    EXPECT_EQ(CSize(242, 182), CSize(view.m_cacheSize[0], view.m_cacheSize[1]));
    draw();
    EXPECT_EQ((List{c}), view.drawn);

    // Scrolled by whole units: the same size elsewhere on the canvas.
    view.SetWindowPos(nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    view.ZoomPercent(200);
    view.ScrollToPosition(CPoint(40, 30));
    // The first draw may rebuild for the new zoom and position; the second shows that the cache is
    // in use before the scroll is tested.
    draw();
    draw();
    EXPECT_EQ((List{c}), view.drawn);
    const CSize size(view.m_cacheSize[0], view.m_cacheSize[1]);
    view.ScrollToPosition(CPoint(60, 50));
    draw();
    EXPECT_EQ(size, CSize(view.m_cacheSize[0], view.m_cacheSize[1]));
    // The size is unchanged but another part of the canvas is visible, so comparing sizes alone
    // would reuse the wrong picture.
    EXPECT_EQ((List{a, b, c}), view.drawn);
    view.ZoomPercent(100);

    // An active object no longer in the document cannot stand on the cache.
    CDrawObject outside;
    view.m_activeObject = &outside;
    draw();
    // Draws twice because the first would be full in any case. Only the second shows that no cache
    // is reused.
    draw();
    EXPECT_EQ((List{a, b, c}), view.drawn);
    view.m_activeObject = nullptr;
}

TEST_F(CanvasDrawTest, ANewSizeDrawsTheWholeWindowAgain)
{
    // The canvas is centred in a larger window, so a new size moves it.
    Open(260, 200);
    AddBox(CRect(10, 10, 90, 90), RGB(200, 0, 0));
    for (const CSize size : {CSize(420, 320), CSize(240, 180)}) {
        // Handles any pending paint first, so what is in the update region afterwards comes from
        // the resize. The flag is then cleared for the same reason.
        view.UpdateWindow();
        view.m_cacheInvalid = 0;
        view.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        CRgn update;
        // GetUpdateRgn copies into an existing region, so an empty one is created for it to fill.
        update.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(ERROR, ::GetUpdateRgn(view.m_hWnd, static_cast<HRGN>(update.m_hObject), FALSE));
        for (const CPoint p : {CPoint(1, 1), CPoint(100, 80), CPoint(size.cx - 2, size.cy - 2)})
            EXPECT_TRUE(update.PtInRegion(p)) << size.cx << ": " << p.x << "," << p.y;
        EXPECT_EQ(1, view.m_cacheInvalid) << size.cx;
    }
}

TEST_F(CanvasDrawTest, WireframeLeavesTheCacheAlone)
{
    Open(200, 150);
    CDrawObject* a = AddBox(CRect(10, 10, 90, 90), RGB(200, 0, 0));
    CDrawObject* b = AddBox(CRect(50, 50, 130, 130), RGB(0, 200, 0));
    view.m_activeObject = b;
    auto before = Render();
    // Kept to show that the wireframe draw neither replaces nor drops the cache.
    CBitmap* cache = view.m_canvasCache;

    view.m_wireframe = 1;
    view.drawn.clear();
    auto wire = Render();
    EXPECT_TRUE(view.drawn.empty());
    EXPECT_EQ(kWhite, wire->At(30, 30));
    EXPECT_EQ(cache, view.m_canvasCache);

    view.m_wireframe = 0;
    view.drawn.clear();
    auto after = Render();
    // Only b is drawn again, so the cache from before the wireframe draw still counts as valid.
    // The red at (30, 30), which only a covers, comes from it.
    EXPECT_EQ((std::vector<CDrawObject*>{b}), view.drawn);
    EXPECT_EQ(before->At(30, 30), after->At(30, 30));
    EXPECT_EQ(RGB(200, 0, 0), after->At(30, 30));
    (void)a;
    view.m_activeObject = nullptr;
}

TEST_F(CanvasDrawTest, HalftoneBelowActualSize)
{
    Open(200, 150);
    AddBox(CRect(0, 0, 200, 150), RGB(200, 40, 40));
    view.ZoomPercent(50);
    CRect area;
    view.GetClientRect(&area);
    ASSERT_EQ(CSize(200, 150), area.Size());
    // Built by hand instead of through Render, because the stretch mode of the same DC is read
    // before and after the draw. The draw may change it but has to put it back.
    Picture picture(view, 200, 150);
    const int before = picture.DC().GetStretchBltMode();
    view.OnPrepareDC(&picture.DC());
    view.Draw(&picture.DC());
    EXPECT_EQ(before, picture.DC().GetStretchBltMode());
    picture.Unmap();
    // The canvas shrinks to 100 x 75 in the middle of the window.
    const CPoint centre = ToDevice(CPoint(100, 75));
    // The wider tolerance allows for small colour deviations from halftone scaling.
    EXPECT_LE(ChannelDistance(RGB(200, 40, 40), picture.At(centre.x, centre.y)), 6);
    EXPECT_EQ(kWhite, picture.At(5, 5));
    EXPECT_EQ(0, picture.Count(CRect(0, 0, 200, 150), kUnpainted));
}

TEST_F(CanvasDrawTest, BadInputStillDraws)
{
    struct Case
    {
        const char* name;
        int width, height;
        int percent;
        int gridSpacing;
        CRect blueprint; // empty: none
        int pushBackDepth; // 0: no push-back object
        CRect crop; // empty: no crop frame
    };
    const Case cases[] = {
        {"small zoom 1800", 1800, 1500, 2, 20, CRect(), 0, CRect()},
        {"large zoom 1800", 1800, 1500, 2200, 20, CRect(), 0, CRect()},
        {"small zoom 5000", 5000, 5000, 2, 20, CRect(), 0, CRect()},
        {"large zoom 5000", 5000, 5000, 2200, 20, CRect(), 0, CRect()},
        {"no canvas", 0, 0, 100, 20, CRect(), 0, CRect()},
        {"grid 0", 200, 150, 100, 0, CRect(), 0, CRect()},
        {"grid -3 small zoom", 1800, 1500, 2, -3, CRect(), 0, CRect()},
        {"large blueprint", 200, 150, 50, 20, CRect(-300, -300, 900, 900), 0, CRect()},
        {"blueprint far away", 200, 150, 2, 20, CRect(90000, 90000, 90100, 90050), 0, CRect()},
        {"deep push-back", 200, 150, 100, 20, CRect(), 50, CRect()},
        {"crop left beyond right", 200, 150, 100, 20, CRect(), 0, CRect(150, 120, 40, 30)},
        {"crop at small zoom", 1800, 1500, 2, 20, CRect(), 0, CRect(100, 100, 1700, 1400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZelkoraDoc doc;
        // The document is a local variable, so the framework must not delete it when its last view
        // goes.
        doc.m_bAutoDelete = FALSE;
        doc.CanvasWidth = c.width;
        doc.CanvasHeight = c.height;
        DrawView v;
        doc.AddView(&v);
        // The limits of 2 and 2200 percent are the extremes used in the cases.
        v.SetZoomLimits(0.02f, 22.0f);
        v.UpdateZoomSizes();
        ASSERT_TRUE(v.CreateEx(0, nullptr, L"Canvas", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        v.ZoomPercent(c.percent);
        v.m_snapToGrid = 1;
        doc.GridSpacing = c.gridSpacing;
        for (int i = 0; i < 3; ++i) {
            CDrawObject* object = doc.AppendNewObject();
            object->MakeRectangle(CRect(10 + 20 * i, 10, 60 + 20 * i, 60));
            object->Render(0, nullptr, 0);
        }
        if (c.pushBackDepth > 0) {
            CDrawObject* pushBack = doc.AppendNewObject();
            pushBack->MakeRectangle(CRect(0, 0, 120, 80));
            pushBack->DropType = EFF_XRAY;
            pushBack->DropOffset = c.pushBackDepth;
            pushBack->Render(0, nullptr, 0);
        }
        if (!c.blueprint.IsRectEmpty()) {
            doc.BitmapLayer.Create(c.blueprint.Width(), c.blueprint.Height());
            doc.BitmapLayer.FillOpaque(RGB(0, 0, 200));
            doc.BitmapLayerX = c.blueprint.left;
            doc.BitmapLayerY = c.blueprint.top;
            doc.BitmapLayerVisible = 1;
        }
        // Compared with a default rectangle, not tested with IsRectEmpty: the frame (150, 120, 40,
        // 30) has left beyond right and would count as empty, yet it must reach the draw.
        if (c.crop != CRect()) {
            doc.AnimationMode = 1;
            doc.CanvasCrop = 1;
            doc.FrameRect = c.crop;
        }
        // An active object brings the cache into the draw; its size is checked below.
        v.m_activeObject = doc.Objects.GetHead();
        CRect area;
        v.GetClientRect(&area);
        // The second pass, with the onion skin on, runs only for cases that have a blueprint.
        for (BYTE onion = 0; onion <= (c.blueprint.IsRectEmpty() ? 0 : 1); ++onion) {
            v.m_onionSkin = onion;
            Picture picture(v, area.Width(), area.Height());
            v.OnPrepareDC(&picture.DC());
            v.Draw(&picture.DC());
            picture.Unmap();
            EXPECT_EQ(0, picture.Count(area, kUnpainted));
        }
        // At most the visible canvas and what is drawn around it, one pixel a unit.
        const CSize canvas = doc.GetCanvasSize();
        const double zoom = v.GetZoomScale();
        // At 2200 percent a client area 300 pixels wide shows 300 / 22 = 13 whole units, so the
        // limit is 17.
        int limitX = static_cast<int>(area.Width() / zoom) + 4;
        int limitY = static_cast<int>(area.Height() / zoom) + 4;
        if (zoom < 1.0) {
            // At 2 percent the same width would allow about 15000 units, so the larger of canvas
            // and blueprint plus 200 sets the limit: 1800 + 200 = 2000.
            limitX = std::min<int>(limitX, std::max<int>(canvas.cx, c.blueprint.Width()) + 200);
            limitY = std::min<int>(limitY, std::max<int>(canvas.cy, c.blueprint.Height()) + 200);
        }
        EXPECT_LE(v.m_cacheSize[0], limitX);
        EXPECT_LE(v.m_cacheSize[1], limitY);
        // The object belongs to the document, so the view lets go of it before either is torn
        // down.
        v.m_activeObject = nullptr;
        v.DestroyWindow();
    }
}
