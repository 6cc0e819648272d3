/*
 * Checks the canvas tools that edit an object's effects by dragging handles: lights, gradient
 * transparency, perspective, crop and squeeze. A test sets the tool and the active object, has the
 * view lay out its handles, then sends mouse messages and reads the values back from the object.
 * Some tests look at the values during the drag as well as after the release, because certain
 * corrections are made only at the release. Most expected values are fractions of the outer box,
 * worked out from whole-pixel mouse positions.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// A shown 400 x 300 canvas with one 100 x 100 rectangle, driven by mouse
// messages at the client points of canvas points.
class EffectToolsTest : public CanvasFixture<>
{
protected:
    EffectToolsTest() : CanvasFixture(400, 300) {}

    void SetUp() override
    {
        ::SetCursorPos(2000, 2000); // no stray moves from the real cursor
        ASSERT_TRUE(Show(400, 300));
        object = AddRectangle(CRect(100, 100, 200, 200));
        // Copied once and used for all later positions, which holds as long as the tools leave the
        // object's box alone.
        outer = object->GetOuterRect();
    }

    void Press(CPoint at) { Send(WM_LBUTTONDOWN, at, MK_LBUTTON); }
    void Move(CPoint to) { Send(WM_MOUSEMOVE, to, MK_LBUTTON); }
    void Release(CPoint at) { Send(WM_LBUTTONUP, at); }
    // The tool on the object, its handles laid out as a draw would.
    void Enter(ToolMode mode)
    {
        // The tool and the object must be set before DrawHandles, which lays out the handles for
        // them. It is called without a device context, just to fill m_handleRects.
        view.m_toolMode = mode;
        view.m_activeObject = object;
        view.DrawHandles(nullptr);
    }
    CPoint HandleCentre(int handle) const
    {
        // Handles 1 to 8 sit at index handle - 1, and the gradient handles follow three below
        // their number, so 14 is at index 11. The tests pass only 1 to 5 and 14 to 16.
        const RECT& r = view.m_handleRects[handle <= 8 ? handle - 1 : handle - 3];
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The canvas point at fractions of the outer box.
    CPoint At(double fx, double fy) const
    {
        // The cast cuts to a whole pixel. In a box 101 wide, 0.8 gives 80 and not 80.8, so
        // expected values go back through FractionX and FractionY instead of using 0.8.
        return CPoint(outer.left + static_cast<int>(fx * outer.Width()),
                      outer.top + static_cast<int>(fy * outer.Height()));
    }
    double FractionX(int x) const { return static_cast<double>(x - outer.left) / outer.Width(); }
    double FractionY(int y) const { return static_cast<double>(y - outer.top) / outer.Height(); }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }

    static CLightItem* AddLight(CDrawObject* target, int type, int x, int y)
    {
        auto* light = new CLightItem;
        light->m_type = type;
        target->Lights.AddLight(light);
        // The point is set by index, so the light has to be in the list first; the newest one is
        // the last. The coordinates are relative to the outer box's top left corner.
        target->SetLightPoint(target->GetLightCount() - 1, x, y);
        return light;
    }

    CDrawObject* object = nullptr;
    CRect outer;
};

void ExpectEdges(const std::array<double, 4>& expected, const double* edges, const char* when)
{
    // The edges come in the order left, top, right, bottom, and the label tells which moment of
    // the drag failed.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(expected[i], edges[i], 1e-9) << when << " edge " << i;
}

} // namespace

TEST_F(EffectToolsTest, LightHandleOneMovesOnlyAPlacedLight)
{
    const struct
    {
        CPoint light;
        CPoint after;
    } cases[] = {
        {{40, 30}, {52, 22}}, {{5000, 5000}, {5000, 5000}}, // never placed
    };
    for (const auto& c : cases) {
        object->Lights.RemoveLights();
        AddLight(object, CLightItem::Spot, c.light.x, c.light.y);
        Enter(ToolMode::Lights);
        view.m_lightIndex = 0;
        const CPoint press(150, 150);
        // Placed by hand after Enter, which would overwrite it. The press then hits handle 1
        // wherever the light is, even for the light that was never placed.
        view.m_handleRects[0] = RECT{press.x - 4, press.y - 4, press.x + 4, press.y + 4};
        // The light moves by the same offset as the mouse: 40 + 12 = 52 and 30 - 8 = 22.
        Drag(press, press + CPoint(12, -8));
        EXPECT_EQ(c.after, object->GetLightPoint(0)) << c.light.x;
        EXPECT_EQ(0, view.m_captured);
        EXPECT_EQ(ToolMode::Lights, view.m_toolMode); // the tool stays
    }
}

TEST_F(EffectToolsTest, LightHandlesSetDirectionElevationConeAndFocus)
{
    const double kPi = 3.14159265358979323846;
    const struct
    {
        int type;
        int handle;
        CPoint offset; // from the light, or for a point light's elevation from its aim point
        const wchar_t* key;
        double expected;
    } cases[] = {
        {CLightItem::Spot, 2, {0, 50}, L"AZIM", 1.5 * kPi},
        {CLightItem::Spot, 4, {30, 40}, L"ELEV", 1.0},
        {CLightItem::Point, 4, {0, 60}, L"ELEV", 2.0},
        {CLightItem::Point, 4, {0, 5}, L"ELEV", 100.0}, // at least 0.01 before the inverse
        {CLightItem::Spot, 5, {0, 40}, L"CONE", 0.6},
        {CLightItem::Spot, 5, {0, 500}, L"CONE", 1.5},
        {CLightItem::Spot, 6, {0, 50}, L"FOCUS", 1.0},
        {CLightItem::Spot, 6, {0, 500}, L"FOCUS", 2.0},
    };
    for (const auto& c : cases) {
        // Starts again with an empty list, so that index 0 is the light of this row.
        object->Lights.RemoveLights();
        AddLight(object, c.type, 40, 30);
        object->SetLightValue(0, L"DIST", 90);
        object->SetLightValue(0, L"AZIM", 2 * kPi); // aims straight right
        object->SetLightValue(0, L"CONE", 0.6);
        Enter(ToolMode::Lights);
        view.m_lightIndex = 0;
        const CPoint light = outer.TopLeft() + object->GetLightPoint(0);
        // With a distance of 90 and an azimuth of a full turn, the aim point lies 90 to the right
        // of the light.
        const CPoint from = c.type == CLightItem::Point ? light + CPoint(90, 0) : light;
        const CPoint press(300, 250);
        ::SetRectEmpty(&view.m_handleRects[0]);
        // The first rectangle was emptied above and contains no point, so handle 1 cannot take the
        // press meant for this handle.
        view.m_handleRects[c.handle - 1] = RECT{press.x - 4, press.y - 4, press.x + 4, press.y + 4};
        Drag(press, from + c.offset);
        EXPECT_NEAR(c.expected, object->GetLightValue(0, c.key), 1e-9) << c.key << " " << c.handle;
    }
}

TEST_F(EffectToolsTest, LightsEditedOnSeveralObjectsAreSharedWithoutACheckpoint)
{
    CDrawObject* second = AddRectangle(CRect(220, 100, 300, 180));
    CDrawObject* third = AddRectangle(CRect(220, 200, 300, 280));
    AddLight(object, CLightItem::Spot, 40, 30);
    AddLight(second, CLightItem::Directional, 10, 10);
    AddLight(third, CLightItem::Point, 20, 5);
    AddLight(third, CLightItem::Directional, 1, 1);
    const struct
    {
        bool several;
        int snapshots;
    } cases[] = {{false, 1}, {true, 0}};
    // The single object comes first, while the three lists still differ. The second pass must then
    // give the other two a full copy, since the third object starts with two lights and the second
    // with another type.
    for (const auto& c : cases) {
        view.m_toolMode = ToolMode::Lights;
        view.m_lightIndex = 0;
        view.m_multiSelection.RemoveAll();
        view.m_activeObject = nullptr;
        if (c.several) {
            view.m_multiSelection.AddTail(object);
            view.m_multiSelection.AddTail(second);
            view.m_multiSelection.AddTail(third);
        } else {
            view.m_activeObject = object;
        }
        const CPoint press(150, 150);
        view.m_handleRects[2] = RECT{press.x - 4, press.y - 4, press.x + 4, press.y + 4}; // handle 3: distance
        const int before = Snapshots();
        Drag(press, CPoint(outer.left + 10, press.y));
        // The light stands 40 from the left edge and the drag ends 10 from it, so the distance
        // becomes 30.
        EXPECT_NEAR(30, object->GetLightValue(0, L"DIST"), 1e-9);
        EXPECT_EQ(before + c.snapshots, Snapshots()) << c.several;
        EXPECT_EQ(c.several, object->Lights.IsEqual(&second->Lights));
        EXPECT_EQ(c.several, object->Lights.IsEqual(&third->Lights));
    }
    // Emptied so that the view keeps no pointers to the document's objects when the test ends.
    view.m_multiSelection.RemoveAll();
}

TEST_F(EffectToolsTest, RightButtonCyclesTheEditedLight)
{
    for (int i = 0; i < 3; ++i)
        AddLight(object, CLightItem::Spot, 10 * i, 10);
    Enter(ToolMode::Lights);
    view.m_lightIndex = 0;
    // With three lights the index wraps from 2 to 0, and the fourth click shows that the cycle
    // goes on.
    for (int expected : {1, 2, 0, 1}) {
        Send(WM_RBUTTONDOWN, CPoint(150, 150), MK_RBUTTON);
        EXPECT_EQ(expected, view.m_lightIndex);
        EXPECT_EQ(ToolMode::Lights, view.m_toolMode);
    }
}

TEST_F(EffectToolsTest, PressOffTheHandlesPicksAnotherLitObjectOnly)
{
    CDrawObject* plain = AddRectangle(CRect(220, 100, 300, 180));
    CDrawObject* lit = AddRectangle(CRect(220, 200, 300, 280));
    AddLight(object, CLightItem::Spot, 40, 30);
    AddLight(lit, CLightItem::Spot, 10, 10);
    // The bubble needs a real window, because the message is read back as its window text.
    ASSERT_TRUE(view.m_bubble.Create(&view));
    const struct
    {
        CPoint at;
        CDrawObject* active;
        const wchar_t* bubble;
    } cases[] = {
        {{260, 140}, object, L"This object doesn't have Lights."},
        {{260, 240}, lit, L""},
    };
    for (const auto& c : cases) {
        view.m_bubble.Hide();
        // Cleared in each pass, so that the empty text expected for the lit object means no
        // message was shown, not that an old one was kept.
        view.m_bubble.SetWindowText(L"");
        Enter(ToolMode::Lights);
        Press(c.at);
        Release(c.at);
        EXPECT_EQ(c.active, view.m_activeObject) << c.at.y;
        CString shown;
        view.m_bubble.GetWindowText(shown);
        EXPECT_STREQ(c.bubble, shown) << c.at.y;
        EXPECT_EQ(ToolMode::Lights, view.m_toolMode);
        EXPECT_EQ(0, view.m_captured);
    }
    EXPECT_NE(plain, view.m_activeObject);
    view.m_bubble.DestroyWindow();
}

TEST_F(EffectToolsTest, GradientHandlesMoveStartEndAndWidth)
{
    object->TranspType = L"Linear.tmb";
    // With a width of 100, x(0.25, 10) is 35 / 100 = 0.35. The cut to whole units matches a drag
    // that moves in whole pixels.
    const int W = outer.Width();
    const int H = outer.Height();
    // A fraction moved by whole units.
    auto x = [W](double f, int d) { return static_cast<int>(W * f + d) / static_cast<double>(W); };
    auto y = [H](double f, int d) { return static_cast<int>(H * f + d) / static_cast<double>(H); };
    const struct
    {
        ToolMode mode; // 28, or the selector's gradient state
        int handle;
        CPoint move;
        std::array<double, 3> xs; // x1, x2, mid
        std::array<double, 2> ys; // y1, y2
    } cases[] = {
        {ToolMode::Gradient, 14, {10, -5}, {x(0.25, 10), 0.75, 0.5}, {y(0.5, -5), 0.5}},
        {ToolMode::Gradient, 15, {-7, 9}, {0.25, x(0.75, -7), 0.5}, {0.5, y(0.5, 9)}},
        {ToolMode::Selector, 15, {-7, 9}, {0.25, x(0.75, -7), 0.5}, {0.5, y(0.5, 9)}},
    };
    for (const auto& c : cases) {
        // The order is x1, x2, mid, y1, y2: a horizontal gradient across the middle, from a
        // quarter to three quarters of the width.
        const double start[6] = {0.25, 0.75, 0.5, 0.5, 0.5, 0};
        std::copy(std::begin(start), std::end(start), object->TranspGeometry);
        // Set before Enter, because the selector has gradient handles to lay out only in this
        // state.
        view.m_toolSubMode = c.mode == ToolMode::Selector ? 1 : 0;
        Enter(c.mode);
        const int before = Snapshots();
        const CPoint press = HandleCentre(c.handle);
        Drag(press, press + c.move);
        const double* g = object->TranspGeometry;
        EXPECT_NEAR(c.xs[0], g[0], 1e-9) << c.mode << "/" << c.handle;
        EXPECT_NEAR(c.xs[1], g[1], 1e-9) << c.mode << "/" << c.handle;
        EXPECT_NEAR(c.xs[2], g[2], 1e-9) << c.mode << "/" << c.handle;
        EXPECT_NEAR(c.ys[0], g[3], 1e-9) << c.mode << "/" << c.handle;
        EXPECT_NEAR(c.ys[1], g[4], 1e-9) << c.mode << "/" << c.handle;
        if (c.mode == ToolMode::Gradient) {
            EXPECT_EQ(before + 1, Snapshots());
        }
    }
    view.m_toolSubMode = 0;

    // Width: the distance from the start over the length, at most 1.
    const double start[6] = {0.25, 0.75, 0.5, 0.5, 0.5, 0};
    std::copy(std::begin(start), std::end(start), object->TranspGeometry);
    const CPoint s(outer.left + static_cast<int>(0.25 * W), outer.top + H / 2);
    const CPoint e(outer.left + static_cast<int>(0.75 * W), outer.top + H / 2);
    Enter(ToolMode::Gradient);
    Press(HandleCentre(16));
    ASSERT_EQ(16, view.m_pressedHandle);
    // Start and length are kept as exact doubles, while the mouse works from the truncated point
    // s, so the expected ratio includes that small difference.
    const double sx = 0.25 * W + outer.left;
    const double sy = 0.5 * H + outer.top;
    const double length = 0.5 * W;
    Move(CPoint(s.x + 10, s.y + 20));
    EXPECT_NEAR(std::hypot(s.x + 10 - sx, s.y + 20 - sy) / length, object->TranspGeometry[2], 1e-9);
    // Relative to the start this is half the width plus 40. For a width of 100 that is 90 / 50 =
    // 1.8, which is cut to 1.
    Move(e + CPoint(40, 0));
    EXPECT_DOUBLE_EQ(1.0, object->TranspGeometry[2]);
    Release(e);
}

TEST_F(EffectToolsTest, PerspectiveCornerThatBreaksTheMappingGoesBack)
{
    const struct
    {
        int handle;
        double fx, fy;
        bool kept;
    } cases[] = {
        {2, 0.9, 0.1, true}, {1, 1.5, 0.0, false}, // top-left beyond top-right: mirrored
    };
    for (const auto& c : cases) {
        // Each row starts from the unit square. The second row must end there too, as its corner
        // is refused.
        object->ResetPerspective();
        Enter(ToolMode::Perspective);
        const CPoint to = At(c.fx, c.fy);
        Press(HandleCentre(c.handle));
        Move(to);
        // The corner follows the mouse even into an impossible shape; whether the mapping still
        // works is decided at the release. The array holds four x values and then four y values,
        // hence handle - 1 and handle + 3.
        EXPECT_FLOAT_EQ(static_cast<float>(FractionX(to.x)), object->TransformCorners[c.handle - 1]);
        Release(to);
        if (c.kept) {
            EXPECT_FLOAT_EQ(static_cast<float>(FractionX(to.x)), object->TransformCorners[c.handle - 1]);
            EXPECT_FLOAT_EQ(static_cast<float>(FractionY(to.y)), object->TransformCorners[c.handle + 3]);
        } else {
            EXPECT_FALSE(object->HasPerspective());
        }
        // Top left, top right, bottom left, bottom right, x before y. The saved corners are those
        // from before the press, in the kept row as well.
        const float unit[8] = {0, 1, 0, 1, 0, 0, 1, 1};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(unit[i], view.m_savedCorners[i]);
    }
}

TEST_F(EffectToolsTest, CropEdgesPastEachOtherAreSwappedOnlyAtTheRelease)
{
    const struct
    {
        int handle;
        CPoint to;
        // In the first row the left edge is dragged to about 0.8, past the right edge at 0.5. It
        // stays there during the drag, and the release swaps the two. In the second row the bottom
        // edge stops at 1.0 at once, so there is nothing left to swap.
        std::array<double, 4> during;
        std::array<double, 4> after;
    } cases[] = {
        {1, At(0.8, 0.5), {FractionX(At(0.8, 0).x), 0.2, 0.5, 0.8}, {0.5, 0.2, FractionX(At(0.8, 0).x), 0.8}},
        {4, At(0.5, 0.5) + CPoint(0, 200), {0.2, 0.2, 0.5, 1.0}, {0.2, 0.2, 0.5, 1.0}},
    };
    for (const auto& c : cases) {
        const double crop[4] = {0.2, 0.2, 0.5, 0.8};
        std::copy(std::begin(crop), std::end(crop), object->CropRect);
        Enter(ToolMode::CropObject);
        const int before = Snapshots();
        Press(HandleCentre(c.handle));
        ASSERT_EQ(c.handle, view.m_pressedHandle);
        Move(c.to);
        ExpectEdges(c.during, object->CropRect, "during");
        Release(c.to);
        ExpectEdges(c.after, object->CropRect, "after");
        EXPECT_EQ(before + 1, Snapshots());
        EXPECT_EQ(ToolMode::CropObject, view.m_toolMode);
    }
}

TEST_F(EffectToolsTest, SqueezeWindowStaysInsideTheObject)
{
    // Handle 5 moves the whole window, and its size of 0.3 by 0.3 is kept. Far to the lower right
    // it therefore stops at 0.7 to 1.0 instead of shrinking against the edge.
    const struct
    {
        CPoint to;
        std::array<double, 4> after;
    } cases[] = {
        {CPoint(outer.right + 100, outer.bottom + 100), {0.7, 0.7, 1.0, 1.0}},
        {CPoint(outer.left - 100, outer.top - 100), {0.0, 0.0, 0.3, 0.3}},
    };
    for (const auto& c : cases) {
        const double window[4] = {0.2, 0.3, 0.5, 0.6};
        std::copy(std::begin(window), std::end(window), object->RevealRect);
        Enter(ToolMode::Squeeze);
        Press(HandleCentre(5));
        ASSERT_EQ(5, view.m_pressedHandle);
        Move(c.to);
        // The same values are expected before and after the release, so the limit works during the
        // drag and not only at its end.
        ExpectEdges(c.after, object->RevealRect, "during");
        Release(c.to);
        ExpectEdges(c.after, object->RevealRect, "after");
    }
}

TEST_F(EffectToolsTest, SqueezeCurvatureStaysWithinItsRange)
{
    Enter(ToolMode::Squeeze);
    // Index 5 is the rectangle of handle 6, the curvature track.
    const RECT track = view.m_handleRects[5];
    const int y = (track.top + track.bottom) / 2;
    const struct
    {
        int pressX, moveX;
        double atPress, afterMove;
    } cases[] = {
        {track.left + 1, track.left + 50, 0.02, 0.25},
        {track.right - 1, track.right + 300, 0.48, 0.48},
        {track.left + 20, track.left - 300, 0.1, 0.02},
    };
    for (const auto& c : cases) {
        Enter(ToolMode::Squeeze);
        Press(CPoint(c.pressX, y));
        ASSERT_EQ(6, view.m_pressedHandle);
        // The press alone already sets the value, before any move.
        EXPECT_DOUBLE_EQ(c.atPress, object->RevealSoftness);
        Move(CPoint(c.moveX, y));
        EXPECT_DOUBLE_EQ(c.afterMove, object->RevealSoftness);
        Release(CPoint(c.moveX, y));
    }
}
