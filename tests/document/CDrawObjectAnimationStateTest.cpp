/*
 * Checks how a drawing object takes over an evaluated CKeyFR: which fields it accepts, and when
 * the change makes it render. Tests start from an object whose Rendered is 0, usually fill a state
 * with MatchState so that nothing differs, change a few fields and call ApplyAnimationState.
 * Rendered then tells whether the call drew the object again. Fields count only when their lane is
 * on, so each test switches on the lane it is about.
 */
#include <gtest/gtest.h>

#include <memory>

#include "document/CKeyFR.h"
#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

class ObjectAnimationState : public testing::Test
{
protected:
    // Font settings are cleared before and after each test, so that nothing carries over from one
    // test to the next.
    void SetUp() override { ClearFontSettings(); }
    void TearDown() override { ClearFontSettings(); }

    static std::unique_ptr<CDrawObject> MakeRendered() { return MakeRenderedRectangle(); }

    // A state that repeats what the object shows, with one lane on.
    static void MatchState(const CDrawObject& o, CKeyFR& state, int lane)
    {
        state.LaneOn[lane] = 1;
        // The state describes the outer rectangle while Box holds the inner one, so the border is
        // taken off the position and m_border2 is added to the size. Mixing the two would look
        // like a move or a resize.
        state.X = o.Box.m_leftInt - o.Box.m_border;
        state.Y = o.Box.m_topInt - o.Box.m_border;
        state.Width = o.Box.m_widthInt + o.Box.m_border2;
        state.Height = o.Box.m_heightInt + o.Box.m_border2;
        state.TransparencyValue = o.TransparencyValue;
        state.GlobalOpacity = o.GlobalOpacity;
        state.PathProgress = o.PathProgress;
        state.FillColor = static_cast<int>(o.FillColor);
        state.BackColor = static_cast<int>(o.BackColor);
        state.GradientAngle = o.GradientAngle;
        state.ColorFill = o.ColorFill;
    }
};

TEST_F(ObjectAnimationState, MoveAloneDoesNotRender)
{
    auto object = MakeRendered();
    CKeyFR state;
    MatchState(*object, state, LANE_MOTION);
    state.X = 100;
    state.Y = 5;
    object->ApplyAnimationState(state, 0, 0);
    EXPECT_EQ(100, object->Box.m_leftInt - object->Box.m_border);
    EXPECT_EQ(5, object->Box.m_topInt - object->Box.m_border);
    // Only the position differs, so the existing image can be kept.
    EXPECT_EQ(0, object->Rendered);
}

TEST_F(ObjectAnimationState, SizeChangesOfMoreThanOnePixelResize)
{
    // The outer width starts at 40. A difference of one pixel either way is ignored, as with 41 x
    // 31 and 39 x 30, while 42 resizes and renders. A width of 0 stops the resize even though the
    // height of 60 is far off.
    struct Case
    {
        int width, height, outerWidth, rendered;
    } cases[] = {
        {41, 31, 40, 0},
        {39, 30, 40, 0},
        {42, 30, 42, 1},
        {0, 60, 40, 0},
    };
    for (const Case& c : cases) {
        auto object = MakeRendered();
        CKeyFR state;
        MatchState(*object, state, LANE_SIZE);
        state.Width = c.width;
        state.Height = c.height;
        object->ApplyAnimationState(state, 0, 0);
        EXPECT_EQ(c.outerWidth, object->Box.m_widthInt + object->Box.m_border2) << c.width;
        // The work image has to keep the same width as the outer box, whether or not a resize took
        // place.
        EXPECT_EQ(c.outerWidth, object->WorkImage.m_nWidth) << c.width;
        EXPECT_EQ(c.rendered, object->Rendered) << c.width;
    }
}

TEST_F(ObjectAnimationState, OpacityIsKeptWithinAByte)
{
    // Values above 255 become 255 and negative ones 0, for both opacity fields.
    struct Case
    {
        int value, expected;
    } cases[] = {{300, 255}, {-5, 0}, {128, 128}};
    for (const Case& c : cases) {
        auto object = MakeRendered();
        CKeyFR state;
        MatchState(*object, state, LANE_OPACITY);
        state.GlobalOpacity = c.value;
        state.TransparencyValue = c.value;
        object->ApplyAnimationState(state, 0, 0);
        EXPECT_EQ(c.expected, object->GlobalOpacity);
        EXPECT_EQ(c.expected, object->TransparencyValue);
    }
}

TEST_F(ObjectAnimationState, HiddenObjectsRenderOnlyOnceShown)
{
    auto object = MakeRendered();
    CKeyFR state;
    MatchState(*object, state, LANE_COLOR);
    state.Visible = 0;
    state.FillColor = 0x00FF00;
    object->ApplyAnimationState(state, 0, 0);
    EXPECT_EQ(1, object->Hidden);
    // A hidden object still takes the new colour; only the rendering is left out.
    EXPECT_EQ(0x00FF00u, object->FillColor);
    EXPECT_EQ(0, object->Rendered);

    state.Visible = 1;
    state.FillColor = 0xFF0000;
    object->ApplyAnimationState(state, 1, 0); // told not to render
    EXPECT_EQ(0, object->Hidden);
    EXPECT_EQ(0, object->Rendered);

    // Another new colour, since 0xFF0000 was already taken over by the call that was told not to
    // render. The last argument ends up in LensFlareFrame.
    state.FillColor = 0x0000FF;
    object->ApplyAnimationState(state, 0, 1);
    EXPECT_EQ(1, object->Rendered);
    EXPECT_EQ(1, object->LensFlareFrame);
    EXPECT_EQ(0x0000FFu, object->FillColor);
}

TEST_F(ObjectAnimationState, LanesThatAreOffLeaveTheirFields)
{
    auto object = MakeRendered();
    object->DropType = EFF_NORMALDROP;
    CKeyFR state; // every lane off, visible
    state.FillColor = 0x00FF00;
    state.X = 300;
    state.DropOffset = 40;
    state.RevealSoftness = 0.9;
    object->ApplyAnimationState(state, 0, 0);
    // The object keeps its own colour, position and drop offset, as no lane is on to let the
    // state's values in.
    EXPECT_EQ(0x0000FFu, object->FillColor);
    EXPECT_EQ(10, object->Box.m_leftInt - object->Box.m_border);
    EXPECT_EQ(3, object->DropOffset);
    EXPECT_EQ(0, object->Rendered);

    state.LaneOn[LANE_EFFECT] = 1;
    // The remaining effect values are copied from the object, so that the drop offset and the
    // reveal softness are what the render answers to. FillColor and X still differ, but their
    // lanes stay off.
    state.BevelWidth = object->BevelWidth;
    state.BevelIntensity = object->BevelIntensity;
    state.BevelAngle = object->BevelAngle;
    state.DropAngle = object->DropAngle;
    state.DropIntensity = object->DropIntensity;
    state.DropWidthExact = object->DropWidthExact;
    object->ApplyAnimationState(state, 0, 0);
    EXPECT_EQ(40, object->DropOffset);
    EXPECT_DOUBLE_EQ(0.9, object->RevealSoftness);
    EXPECT_EQ(1, object->Rendered);
}

TEST_F(ObjectAnimationState, PathsTakeTheStatePoints)
{
    auto object = MakePathObject({{{0, 0}, {1000, 0}, {500, 1000}}}, 40, 40);
    object->SetSize(40, 40);
    // Cleared after the setup, so that a 1 at the end can only come from applying the state.
    object->Rendered = 0;
    CKeyFR state;
    state.LaneOn[LANE_TRANSFORM] = 1;
    state.Path.AddItem(0, 0, 6);
    state.Path.AddItem(1000, 1000, 2);
    state.Path.AddItem(0, 1000, 2);
    state.Path.AddItem(0, 500, 3);
    object->ApplyAnimationState(state, 0, 0);
    // The triangle had three points and the state has four: the path is replaced as a whole, not
    // adjusted point by point.
    ASSERT_EQ(4, object->Path.GetCount());
    EXPECT_DOUBLE_EQ(500, object->Path.GetItem(3)->m_y);
    EXPECT_EQ(1, object->Rendered);
}

} // namespace
