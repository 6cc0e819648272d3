/*
 * Exercises the brush, colour transparency and texture tools by sending mouse messages at canvas
 * points to a shown view. A test builds an object, hands it to UseTool(), which sets the mode and
 * the active object and lays the handles out, and then presses, moves and releases. Results are
 * read straight from the picture's bytes, the object's placement fields, the status pane and the
 * undo list, whose count is compared before and after a gesture. Handle positions come from the
 * view, so UseTool() has to run before they are asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/KeyHeld.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// Holds a key down for GetKeyState on this thread while it lives.
// B, G, R, A of picture pixel (x, y), y from the top.
BYTE* Pixel(CDrawObject* object, int x, int y)
{
    const CDIBSection& image = object->Image;
    // Rows are stored bottom up with 4 bytes a pixel and no padding: pixel (10, 10) of a 40 x 40
    // picture lies in row 29, at byte (29 * 40 + 10) * 4 = 4680. The pointer goes into the live
    // image, so it can be written through, and nothing here checks x and y against the size.
    return image.GetBits() + (static_cast<size_t>(image.m_nHeight - 1 - y) * image.m_nWidth + x) * 4;
}

// A shown 400 x 300 canvas driven by mouse messages at canvas points.
class PaintToolsTest : public CanvasFixture<>
{
protected:
    PaintToolsTest() : CanvasFixture(400, 300) {}

    void SetUp() override
    {
        ::SetCursorPos(1200, 1000);
        ASSERT_TRUE(Show(400, 300));
    }

    // A w x h picture of colour(x, y) with alpha a, outer top-left at (x0, y0).
    template <class Colour>
    CDrawObject* AddBitmap(int x0, int y0, int w, int h, BYTE a, Colour colour)
    {
        CDrawObject* object = document.InsertNewObject();
        object->Image.Create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                BYTE* p = Pixel(object, x, y);
                const COLORREF c = colour(x, y);
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
                p[3] = a;
            }
        object->InitAsBitmap(POINT{x0, y0});
        return object;
    }
    void UseTool(ToolMode mode, CDrawObject* object)
    {
        view.m_toolMode = mode;
        view.m_activeObject = object;
        view.DrawHandles(nullptr); // lays the tool's handles out as a draw does
    }
    CPoint HandleCentre(int handle) const
    {
        // Handles are numbered from 1, their rectangles from 0.
        const RECT& r = view.m_handleRects[handle - 1];
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
};

// The texture and picture placement fields a handle drag may change.
struct Placement
{
    double angle, angleY, scaleX, scaleY, perspDist, perspAngle;
    int offsetX, offsetY;
    double layerX, layerY, layerZoom, layerOffsetX, layerOffsetY;
    int layerFlags[3];
};

Placement PlacementOf(const CDrawObject& o)
{
    // Filled by position: the order here has to follow the order of the fields in Placement, as it
    // does in the table of expected values.
    return Placement{o.TextureAngle,     o.TextureAngleY,
                     o.TextureScaleX,    o.TextureScaleY,
                     o.TexturePerspDist, o.TexturePerspAngle,
                     o.TextureOffsetX,   o.TextureOffsetY,
                     o.LayerScaleX,      o.LayerScaleY,
                     o.LayerZoom,        o.LayerOffsetX,
                     o.LayerOffsetY,     {o.LayerFlags[0], o.LayerFlags[1], o.LayerFlags[2]}};
}

void ExpectSame(const Placement& a, const Placement& b)
{
    // The eleven doubles go through one loop, so both arrays need the same order; the number in a
    // failure message is the index, for instance 2 for scaleX and 10 for layerOffsetY.
    const double left[] = {a.angle,  a.angleY, a.scaleX,    a.scaleY,       a.perspDist,   a.perspAngle,
                           a.layerX, a.layerY, a.layerZoom, a.layerOffsetX, a.layerOffsetY};
    const double right[] = {b.angle,  b.angleY, b.scaleX,    b.scaleY,       b.perspDist,   b.perspAngle,
                            b.layerX, b.layerY, b.layerZoom, b.layerOffsetX, b.layerOffsetY};
    for (size_t i = 0; i < std::size(left); ++i)
        EXPECT_DOUBLE_EQ(left[i], right[i]) << "value " << i;
    EXPECT_EQ(a.offsetX, b.offsetX);
    EXPECT_EQ(a.offsetY, b.offsetY);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.layerFlags[i], b.layerFlags[i]) << "layer angle " << i;
}

} // namespace

TEST_F(PaintToolsTest, WithoutAnActiveObjectNothingHappens)
{
    CDrawObject* object = AddRectangle(CRect(100, 100, 160, 160));
    struct Case
    {
        ToolMode mode;
        CPoint press;
        CDrawObject* active; // afterwards
    };
    // (130, 130) is inside the rectangle and (20, 20) outside it, so the texture tool is tried
    // both on the object and on empty canvas, the other tools over the object.
    const Case cases[] = {
        {ToolMode::PaintTransparency, {130, 130}, nullptr},    {ToolMode::PaintOpaque, {130, 130}, nullptr},
        {ToolMode::PickTransparentColor, {130, 130}, nullptr}, {ToolMode::TextureTransform, {20, 20}, nullptr},
        {ToolMode::TextureTransform, {130, 130}, object}, // the texture tool takes the object under the point
    };
    for (const Case& c : cases) {
        UseTool(c.mode, nullptr);
        const int before = Snapshots();
        Drag(c.press, c.press + CPoint(5, 5));
        EXPECT_EQ(c.mode, view.m_toolMode);
        EXPECT_EQ(before, Snapshots()) << c.mode;
        EXPECT_EQ(0, view.m_captured);
        EXPECT_EQ(c.active, view.m_activeObject) << c.mode;
    }
}

TEST_F(PaintToolsTest, BrushesLowerOrRaiseAlphaAndCheckpointAtRelease)
{
    struct Case
    {
        ToolMode mode;
        BYTE start;
        int centre; // alpha under the brush's centre afterwards
    };
    // One pass of the brush changes alpha by 128 at its centre: 255 - 128 = 127 when lowering, 0 +
    // 128 = 128 when raising.
    const Case cases[] = {{ToolMode::PaintTransparency, 255, 127}, {ToolMode::PaintOpaque, 0, 128}};
    for (const Case& c : cases) {
        CDrawObject* object = AddBitmap(100, 100, 40, 40, c.start, [](int, int) { return RGB(90, 90, 90); });
        UseTool(c.mode, object);
        const int before = Snapshots();
        Send(WM_LBUTTONDOWN, CPoint(110, 110), MK_LBUTTON);
        // The press paints by itself, before any move. The picture's corner is at (100, 100), so
        // canvas point (110, 110) is pixel (10, 10).
        EXPECT_EQ(c.centre, Pixel(object, 10, 10)[3]) << c.mode;
        Send(WM_MOUSEMOVE, CPoint(130, 130), MK_LBUTTON);
        Send(WM_MOUSEMOVE, CPoint(5, 5), MK_LBUTTON); // off the picture: harmless
        EXPECT_EQ(c.centre, Pixel(object, 30, 30)[3]);
        EXPECT_EQ(c.start, Pixel(object, 39, 0)[3]); // beyond the brush
        // The stroke is one undo step, taken at the release, however many moves it had.
        EXPECT_EQ(before, Snapshots());
        Send(WM_LBUTTONUP, CPoint(5, 5));
        EXPECT_EQ(before + 1, Snapshots()) << c.mode;
        EXPECT_EQ(0, view.m_captured);
        EXPECT_EQ(c.mode, view.m_toolMode);
        EXPECT_EQ(c.centre, Pixel(object, 10, 10)[3]); // the render keeps the picture
    }
}

TEST_F(PaintToolsTest, ColorTransparencyFloodsOrClearsTheColourEverywhereWithCtrl)
{
    // Red | blue | red, 10 columns each.
    auto stripes = [](int x, int) { return x >= 10 && x < 20 ? RGB(0, 0, 200) : RGB(200, 0, 0); };
    struct Case
    {
        UINT flags;
        bool farRedCleared;
    };
    // The click lands on pixel (4, 5) in the left red stripe. Blue cuts the right stripe off from
    // it, so a flood stops there, while Ctrl reaches the same colour anywhere in the picture.
    const Case cases[] = {{0, false}, {MK_CONTROL, true}};
    for (const Case& c : cases) {
        CDrawObject* object = AddBitmap(100, 100, 30, 10, 255, stripes);
        UseTool(ToolMode::PickTransparentColor, object);
        const int before = Snapshots();
        Send(WM_LBUTTONDOWN, CPoint(104, 105), MK_LBUTTON | c.flags);
        Send(WM_LBUTTONUP, CPoint(104, 105), c.flags);
        EXPECT_EQ(10, view.m_pickTolerance);
        EXPECT_EQ(0, Pixel(object, 4, 5)[3]);
        EXPECT_GT(Pixel(object, 15, 5)[3], 200);
        EXPECT_EQ(c.farRedCleared, Pixel(object, 25, 5)[3] == 0) << c.flags;
        EXPECT_EQ(before + 1, Snapshots());
        // Unlike the brushes, this tool is used up by one click.
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(object, view.m_activeObject);
    }
    // Another kind of object is left alone, yet the click still counts.
    CDrawObject* rectangle = AddRectangle(CRect(200, 200, 260, 260));
    UseTool(ToolMode::PickTransparentColor, rectangle);
    const int before = Snapshots();
    Send(WM_LBUTTONDOWN, CPoint(230, 230), MK_LBUTTON);
    EXPECT_EQ(before + 1, Snapshots());
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
}

TEST_F(PaintToolsTest, TextureHandlesDragTheTransformAndTellThePane)
{
    struct Case
    {
        int handle;
        // Handle 1 moves the texture offset by the distance itself, (10, 5), but the layer's by
        // its share of the 40 x 20 picture: 10 / 40 and 5 / 20, both 0.25.
        CSize to; // from the texture centre
        // With Shift a (10, 5) drag of handle 1 leaves the offset at 0; with Ctrl and Shift handle
        // 2 neither turns nor scales.
        UINT flags;
        // Expected values in the order of Placement's fields. With 100 units as size 1, dragging
        // handle 2 to 200 right gives size 2 and angle 90, and the Y angle becomes -90, so the two
        // still add up to 0. Handle 4 dragged to 50 right gives distance 0.5 and angle 90.
        Placement after;
        const wchar_t* status;
    };
    // Centre (200, 150); handles 2, 3, 4 start 100 units below, right and above it.
    const Case cases[] = {
        {1,
         {10, 5},
         0,
         {0, 0, 1, 1, 1, 0, 10, 5, 1, 1, 1, 0.25, 0.25, {0, 0, 0}},
         L"Offset: (10,5), Bitmap Layer: (10,5) "},
        {1,
         {10, 5},
         MK_SHIFT,
         {0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, {0, 0, 0}},
         L"Offset: (0,0), Bitmap Layer: (0,0) "},
        {2,
         {200, 0},
         0,
         {90, -90, 2, 2, 1, 0, 0, 0, 2, 2, 1, 0, 0, {90, -90, 0}},
         L"Angle: 90, Size mg 2, Bitmap Layer mg 2"},
        {2,
         {200, 0},
         MK_CONTROL | MK_SHIFT,
         {0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, {0, 0, 0}},
         L"Angle: 0, Size mg 1, Bitmap Layer mg 1"},
        {2,
         {0, 50},
         MK_CONTROL,
         {0, 0, 0.5, 0.5, 1, 0, 0, 0, 0.5, 0.5, 1, 0, 0, {0, 0, 0}},
         L"Angle: 0, Size mg 0.5, Bitmap Layer mg 0.5"},
        {3,
         {0, 50},
         0,
         {0, 90, 1, 0.5, 1, 0, 0, 0, 1, 0.5, 1, 0, 0, {0, 90, 0}},
         L"Angle Y: 90, Size mg 0.5, Bitmap Layer A; 90, mg 0.5"},
        {4,
         {50, 0},
         0,
         {0, 0, 1, 1, 0.5, 90, 0, 0, 1, 1, 0.5, 0, 0, {0, 0, 90}},
         L"Perspective Angle : 90, Dist  0.5, Bitmap Layer A:90, D:0.5)"},
    };
    for (const Case& c : cases) {
        CDrawObject* object = AddBitmap(180, 140, 40, 20, 255, [](int, int) { return RGB(20, 40, 60); });
        UseTool(ToolMode::TextureTransform, object);
        const CPoint centre(200, 150);
        // The table's numbers hold only for this centre and for a press that really takes the
        // handle meant, so both are settled before the drag.
        ASSERT_EQ(centre, object->GetUpdateRect().CenterPoint());
        ASSERT_EQ(c.handle, view.TextureHandleAt(HandleCentre(c.handle)));
        const int before = Snapshots();
        Drag(HandleCentre(c.handle), centre + c.to, c.flags);
        SCOPED_TRACE(c.status);
        ExpectSame(c.after, PlacementOf(*object));
        EXPECT_EQ(CString(c.status), host.panes[0]);
        EXPECT_EQ(before + 1, Snapshots());
        EXPECT_EQ(ToolMode::TextureTransform, view.m_toolMode);
        EXPECT_EQ(0, view.m_captured);
    }
}

TEST_F(PaintToolsTest, PictureFollowsACustomTextureOnlyWithAlt)
{
    CDrawObject* object = AddBitmap(180, 140, 40, 20, 255, [](int, int) { return RGB(20, 40, 60); });
    for (bool alt : {false, true}) {
        // Offsets start from 0 in both passes, and the texture name is set again because the end
        // of a pass empties it.
        object->TextureOffsetX = object->TextureOffsetY = 0;
        object->LayerOffsetX = object->LayerOffsetY = 0;
        object->sTextureName = L"Marble.tmb";
        UseTool(ToolMode::TextureTransform, object);
        Send(WM_LBUTTONDOWN, HandleCentre(1), MK_LBUTTON);
        if (alt) {
            KeyHeld held(VK_MENU);
            Send(WM_MOUSEMOVE, HandleCentre(1) + CPoint(10, 5), MK_LBUTTON);
        } else {
            Send(WM_MOUSEMOVE, HandleCentre(1) + CPoint(10, 5), MK_LBUTTON);
        }
        EXPECT_EQ(10, object->TextureOffsetX);
        // The texture moves either way; the picture layer follows by 10 / 40 = 0.25 only with Alt.
        EXPECT_EQ(alt ? 0.25 : 0.0, object->LayerOffsetX);
        EXPECT_EQ(alt ? CString(L"Offset: (10,5), Bitmap Layer: (10,5) ")
                      : CString(L"Offset: (10,5), Bitmap Layer: (0,0)  (ALT to move also Bitmap Layer)"),
                  host.panes[0]);
        object->sTextureName.Empty(); // no texture file to look for at the release
        Send(WM_LBUTTONUP, HandleCentre(1) + CPoint(10, 5));
    }
}

TEST_F(PaintToolsTest, OverlappingAndZeroSizedTextureHandlesAreHarmless)
{
    CDrawObject* object = AddRectangle(CRect(150, 100, 250, 200));
    const CPoint centre = object->GetUpdateRect().CenterPoint();
    // Handle 2 on top of handle 1: the higher number is taken, and a main
    // size of 0 scales the Y size as if it were 0.01.
    object->TextureScaleX = 0;
    object->TextureScaleY = 0.1;
    UseTool(ToolMode::TextureTransform, object);
    EXPECT_EQ(2, view.TextureHandleAt(centre));
    Drag(centre, centre + CPoint(0, 50));
    // 50 of 100 units is a main size of 0.5, which is 50 times the 0.01 used in place of 0, so the
    // Y size goes from 0.1 to 0.1 * 50 = 5.
    EXPECT_DOUBLE_EQ(0.5, object->TextureScaleX);
    EXPECT_DOUBLE_EQ(5.0, object->TextureScaleY);
    EXPECT_DOUBLE_EQ(0.0, object->TextureAngle);

    // Every handle on the centre: handle 4 wins; a drag onto the centre
    // itself makes every size 0.
    object->TextureScaleX = object->TextureScaleY = object->TexturePerspDist = 0;
    UseTool(ToolMode::TextureTransform, object);
    EXPECT_EQ(4, view.TextureHandleAt(centre));
    Drag(centre, centre);
    EXPECT_DOUBLE_EQ(0.0, object->TexturePerspDist);
    // With no length there is no direction to measure, and the angle comes out as 180.
    EXPECT_DOUBLE_EQ(180.0, object->TexturePerspAngle);
    // Handle 4 covers the others here, so a press can't reach handle 2. The pressed handle and the
    // capture are set by hand to put it through a move where both the old and the new size are 0.
    view.m_pressedHandle = 2;
    view.m_captured = 1;
    Send(WM_MOUSEMOVE, centre, MK_LBUTTON);
    Send(WM_LBUTTONUP, centre);
    EXPECT_TRUE(std::isfinite(object->TextureScaleY));
    EXPECT_TRUE(std::isfinite(object->LayerScaleY));
    view.Invalidate();
    view.UpdateWindow(); // drawn with zero sizes
}

TEST_F(PaintToolsTest, HoverOverATextureHandleShowsItsBubble)
{
    CDrawObject* object = AddRectangle(CRect(150, 100, 250, 200));
    ASSERT_TRUE(view.m_bubble.Create(&view));
    UseTool(ToolMode::TextureTransform, object);
    const wchar_t* tips[] = {L"Move Origin", L"Main Size/Angle", L"X-Y Adjust", L"Perspective"};
    for (int handle = 1; handle <= 4; ++handle) {
        // Hidden first, so a bubble seen after the move was shown by that move.
        view.m_bubble.Hide();
        Send(WM_MOUSEMOVE, HandleCentre(handle));
        EXPECT_TRUE(view.m_bubble.IsShown());
        CString text;
        view.m_bubble.GetWindowText(text);
        EXPECT_EQ(CString(tips[handle - 1]), text);
    }
    view.m_bubble.Hide();
    // No handle is near: they lie at the centre (200, 150) and 100 units below, right and above
    // it.
    Send(WM_MOUSEMOVE, CPoint(20, 20));
    EXPECT_FALSE(view.m_bubble.IsShown());
    view.m_bubble.DestroyWindow();
}
