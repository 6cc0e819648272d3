/*
 * Drives the rotate and skew tools with mouse messages on a shown canvas and checks the angle, the
 * drag offsets, the changed outline and the state left behind. In a drag that takes hold, the
 * press picks the object or group, the moves update the angle or the offsets, and after the
 * release there is one more undo entry and a transform key at frame 7. The two tools end
 * differently: rotate drops the selection, skew keeps it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

class RotateView : public CZelkoraView
{
public:
    // MFC views delete themselves here; the empty override leaves the object's lifetime to whoever
    // holds it.
    void PostNcDestroy() override {}
    // A fixed frame lets HasTransformKey look for the recorded key at one known place.
    int GetTimelineFrame() override { return 7; }
};

// A shown 400 x 300 canvas, driven by mouse messages at the client points
// of canvas points; auto-capture records at frame 7.
class RotateSkewTest : public CanvasFixture<RotateView>
{
protected:
    RotateSkewTest() : CanvasFixture(400, 300) { document.UndoDepth = 20; }

    void SetUp() override
    {
        ::SetCursorPos(1200, 1000);
        ASSERT_TRUE(Show(400, 300));
        document.AnimationMode = 1;
        document.Animation.AutoCapture = 1;
    }
    // Records on the motion lane and only sets the transform lane to 1, without adding a transform
    // key, so a key found later at frame 7 comes from the drag.
    CDrawObject* AddTracked(const CRect& box)
    {
        CDrawObject* object = AddRectangle(box);
        view.EnsureTrackAndRecordKeyframe(object, 0, LANE_MOTION);
        document.Animation.SetTrackLane(object->ObjectId, LANE_TRANSFORM, 1);
        return object;
    }
    bool HasTransformKey(const CDrawObject* object) const
    {
        return document.Animation.FindKeyframeAt(7, object->ObjectId, LANE_TRANSFORM) != nullptr;
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
};

} // namespace

TEST_F(RotateSkewTest, AngleIsMeasuredFromAboveThePivotCounterclockwise)
{
    // Screen y grows downward, so (100, 50) is straight above the pivot (100, 100) and gives 0.
    // The point (50, 50) is as far left as it is above and gives 45, and straight left gives 90.
    // The pivot itself has no direction and yields 180.
    const struct
    {
        CPoint point;
        double angle;
    } cases[] = {
        {{100, 50}, 0},    {{50, 50}, 45},    {{50, 100}, 90},  {{100, 150}, 180},
        {{100, 100}, 180}, {{150, 100}, 270}, {{150, 50}, 315},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.angle, CZelkoraView::PointAngle(c.point.x, c.point.y, 100, 100), 1e-9)
            << c.point.x << "," << c.point.y;
}

TEST_F(RotateSkewTest, RotatingOneObjectLeavesNothingSelected)
{
    CDrawObject* object = AddTracked(CRect(100, 100, 200, 140));
    view.m_toolMode = ToolMode::Rotate;
    const CPoint pivot = object->GetOuterCenter();
    const CSize size = object->GetOuterRect().Size();
    const int snapshots = Snapshots();

    // From straight above to straight below the pivot is half a turn.
    Send(WM_LBUTTONDOWN, pivot - CSize(0, 15), MK_LBUTTON);
    EXPECT_EQ(object, view.m_activeObject);
    Send(WM_MOUSEMOVE, pivot + CSize(0, 15), MK_LBUTTON);
    EXPECT_EQ(180, view.m_rotateAngle);
    EXPECT_STREQ(L"Rotation Angle Y: 180 ", host.panes[0]);
    // A quarter turn, to the left of the pivot.
    Send(WM_MOUSEMOVE, pivot - CSize(15, 0), MK_LBUTTON);
    // The second move replaces 180 with 90: the angle depends on where the pointer is now, not on
    // the way it took.
    EXPECT_EQ(90, view.m_rotateAngle);
    Send(WM_LBUTTONUP, pivot - CSize(15, 0));

    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(0, view.m_captured);
    EXPECT_EQ(ToolMode::Rotate, view.m_toolMode);
    // A quarter turn swaps the outer width and height; the tolerance of 4 allows for rounding of
    // the outline.
    EXPECT_NEAR(size.cx, object->GetOuterRect().Height(), 4);
    EXPECT_NEAR(size.cy, object->GetOuterRect().Width(), 4);
    EXPECT_EQ(snapshots + 1, Snapshots());
    EXPECT_TRUE(HasTransformKey(object));

    // The next press selects again.
    Send(WM_LBUTTONDOWN, object->GetOuterCenter(), MK_LBUTTON);
    EXPECT_EQ(object, view.m_activeObject);
    Send(WM_LBUTTONUP, object->GetOuterCenter());
}

TEST_F(RotateSkewTest, RotatePressOnEmptyCanvasClearsAndStartsNothing)
{
    CDrawObject* object = AddRectangle(CRect(100, 100, 200, 140));
    view.SetSelection(object);
    view.m_toolMode = ToolMode::Rotate;
    // The point (320, 250) lies outside the box of 100..200 by 100..140, so the press hits no
    // object and drops the earlier selection.
    Send(WM_LBUTTONDOWN, CPoint(320, 250), MK_LBUTTON);
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(0, view.m_captured);
    Send(WM_LBUTTONUP, CPoint(320, 250));
    EXPECT_EQ(nullptr, view.m_activeObject);
}

TEST_F(RotateSkewTest, GroupTurnsAboutTheCentreOfItsExtent)
{
    CDrawObject* left = AddTracked(CRect(40, 100, 80, 140));
    CDrawObject* right = AddTracked(CRect(160, 100, 200, 140));
    CDrawObjectList members;
    members.AddTail(left);
    members.AddTail(right);
    CGroup* group = document.GroupSelection(members);
    ASSERT_NE(nullptr, group);
    const CPoint leftCentre = left->GetOuterCenter();
    const int snapshots = Snapshots();
    view.m_toolMode = ToolMode::Rotate;

    // The point at x = 120 is outside both members, which end at 80 and begin at 160, yet it takes
    // hold of the whole group.
    Send(WM_LBUTTONDOWN, CPoint(120, 100), MK_LBUTTON); // between the members
    ASSERT_EQ(2, view.m_multiSelection.GetCount());
    EXPECT_EQ(group, view.m_selectionGroup);
    EXPECT_EQ(nullptr, view.m_activeObject);
    double l = 0, t = 0, r = 0, b = 0;
    const bool extent = view.GetObjectsExtent(l, t, r, b) != FALSE;
    // The exact comparison is made only if the view can give an extent; the looser checks below
    // hold in either case.
    if (extent) {
        EXPECT_DOUBLE_EQ((l + r) / 2, view.m_rotateCentre[0]);
        EXPECT_DOUBLE_EQ((t + b) / 2, view.m_rotateCentre[1]);
    }
    // The members reach from 40 to 200 across and from 100 to 140 down, so the centre is (120,
    // 120), give or take the outline.
    EXPECT_NEAR(120, view.m_rotateCentre[0], 3);
    EXPECT_NEAR(120, view.m_rotateCentre[1], 3);

    Send(WM_MOUSEMOVE, CPoint(120, 140), MK_LBUTTON);
    EXPECT_EQ(180, view.m_rotateAngle);
    Send(WM_LBUTTONUP, CPoint(120, 140));
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(0, view.m_captured);
    EXPECT_EQ(snapshots + 1, Snapshots());
    EXPECT_TRUE(HasTransformKey(left));
    EXPECT_TRUE(HasTransformKey(right));
    if (extent) { // half a turn swaps the two members
        // Half a turn about x = 120 takes the right member's centre from 180 to 2 * 120 - 180 =
        // 60, where the left one was.
        EXPECT_NEAR(leftCentre.x, right->GetOuterCenter().x, 2);
    }
}

TEST_F(RotateSkewTest, SkewPressWithoutAHandleOnlySelects)
{
    CDrawObject* object = AddRectangle(CRect(100, 100, 200, 160));
    view.m_toolMode = ToolMode::Skew;
    const CRect outer = object->GetOuterRect();
    // The drag starts in the middle of the box, away from the handles, so it selects the object
    // but must not change its outline.
    Drag(CPoint(150, 130), CPoint(180, 150));
    EXPECT_EQ(object, view.m_activeObject);
    EXPECT_EQ(0, view.m_captured);
    EXPECT_EQ(outer, object->GetOuterRect());

    Send(WM_LBUTTONDOWN, CPoint(320, 250), MK_LBUTTON);
    EXPECT_EQ(nullptr, view.m_activeObject);
}

TEST_F(RotateSkewTest, HandleDragSkewsByTheOffsetsWithCheckpointAndTransformKey)
{
    // Handles 1 and 3 use the horizontal part of the move and widen the object, 2 and 4 use the
    // vertical part and heighten it. The other part is ignored: handle 1 moved by (20, 5) grows 20
    // in width and nothing in height.
    const struct
    {
        int handle;
        CSize move;
        int grownX, grownY;
    } cases[] = {{1, {20, 5}, 20, 0}, {2, {5, 10}, 0, 10}, {3, {-20, 0}, 20, 0}, {4, {0, -10}, 0, 10}};
    for (const auto& c : cases) {
        CDrawObject* object = AddTracked(CRect(100, 100, 200, 160));
        view.m_toolMode = ToolMode::Skew;
        view.SetSelection(object);
        // Called so that m_handleRects holds the handles of this selection. Handles are numbered
        // from 1 but the array starts at 0, hence the -1 below.
        view.DrawHandles(nullptr);
        const RECT& h = view.m_handleRects[c.handle - 1];
        const CPoint at((h.left + h.right) / 2, (h.top + h.bottom) / 2);
        const CRect outer = object->GetOuterRect();
        const int snapshots = Snapshots();

        // A move without the button marks the handle as hot before the press takes hold of it.
        Send(WM_MOUSEMOVE, at);
        EXPECT_EQ(c.handle, view.m_hotHandle);
        Send(WM_LBUTTONDOWN, at, MK_LBUTTON);
        ASSERT_EQ(c.handle, view.m_pressedHandle);
        Send(WM_MOUSEMOVE, at + c.move, MK_LBUTTON);
        // During a skew drag m_dragRect is not a rectangle but four offsets, one for each handle
        // in the order left, top, right, bottom. Handle 2 moved by (5, 10) gives 0, 10, 0, 0.
        const int offsets[4] = {view.m_dragRect.left, view.m_dragRect.top, view.m_dragRect.right,
                                view.m_dragRect.bottom};
        for (int i = 0; i < 4; ++i) {
            const int expected = i + 1 != c.handle ? 0 : (c.handle % 2 == 1 ? c.move.cx : c.move.cy);
            EXPECT_EQ(expected, offsets[i]) << c.handle << "[" << i << "]";
        }
        Send(WM_LBUTTONUP, at + c.move);

        // Growth is the size of the offset without its sign: handle 3 moved by -20 still widens
        // the object by 20.
        EXPECT_NEAR(outer.Width() + c.grownX, object->GetOuterRect().Width(), 2) << c.handle;
        EXPECT_NEAR(outer.Height() + c.grownY, object->GetOuterRect().Height(), 2) << c.handle;
        // The offsets must be back at zero after the release.
        EXPECT_EQ(CRect(0, 0, 0, 0), CRect(view.m_dragRect));
        EXPECT_EQ(object, view.m_activeObject);
        EXPECT_EQ(snapshots + 1, Snapshots());
        EXPECT_TRUE(HasTransformKey(object));
        object->Hidden = 1; // out of the next case's way
    }
}
