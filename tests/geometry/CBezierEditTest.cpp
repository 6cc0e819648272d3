/*
 * Exercises the editing operations on a Bezier outline: hit testing, inserting, moving, mirroring
 * and deleting nodes, sharp and smooth corners, closing and opening. Points are stored in one list
 * where indices divisible by three are anchors and the two between them are controls. A closed
 * outline leaves out the repeated end point, so its last two points are the controls of the
 * segment that returns to point 0. Cursor positions are pixels inside a given box, while the
 * stored coordinates are fractions of that box.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/CBezier.h"

namespace {

struct OutlinePoint
{
    double x, y;
};

// Clears the outline first, so one object can be rebuilt several times within a test. An open
// chain needs 3n + 1 points and a closed one 3n.
void BuildOutline(CBezier& outline, const std::vector<OutlinePoint>& points, int closed)
{
    outline.RemoveAll();
    for (const OutlinePoint& p : points)
        outline.AddPoint(p.x, p.y);
    outline.m_closed = closed;
}

void ExpectPoint(const CBezier& outline, int index, double x, double y)
{
    const CBezierItem* item = outline.GetItem(index);
    // The assertion leaves this helper before a null item is dereferenced; the calling test goes
    // on with its next check.
    ASSERT_NE(nullptr, item) << "point " << index;
    EXPECT_NEAR(x, item->m_x, 1e-12) << "point " << index;
    EXPECT_NEAR(y, item->m_y, 1e-12) << "point " << index;
}

// The closed rectangle outline: anchors at 0, 3, 6, 9 on the corners.
void MakeRect(CBezier& outline)
{
    outline.MakeRectangle();
    outline.m_closed = 1;
}

} // namespace

// Valid indices run from 0 to count - 1. Inserting at 4 in a four-point outline does nothing,
// while inserting at 0 puts the three new points after point 0, so the old point 1 becomes point
// 4.
TEST(CBezierEdit, GetItemAndInsertPointsRespectIndexRange)
{
    CBezier outline;
    BuildOutline(outline, {{0, 0}, {0.1, 0}, {0.9, 0}, {1, 0}}, 0);
    EXPECT_EQ(nullptr, outline.GetItem(-1));
    EXPECT_EQ(nullptr, outline.GetItem(4));
    outline.InsertPoints(4, 5, 5, 5, 5, 5, 5);
    EXPECT_EQ(4, outline.GetCount());
    outline.InsertPoints(0, 0.2, 0.5, 0.3, 0.5, 0.4, 0.5);
    ASSERT_EQ(7, outline.GetCount());
    ExpectPoint(outline, 1, 0.2, 0.5);
    ExpectPoint(outline, 2, 0.3, 0.5);
    ExpectPoint(outline, 3, 0.4, 0.5);
    ExpectPoint(outline, 4, 0.1, 0);
}

// Where points coincide, an anchor wins unless only controls are wanted, and then the later index
// wins: 11 over 1, and 4 over 2. A point two pixels off still hits, three pixels off misses. A
// miss gives -2, an empty outline -1.
TEST(CBezierEdit, HitTestPrefersAnchorsAndTheStartPoint)
{
    CBezier outline;
    MakeRect(outline);
    // Box (10, 10, 100, 50): point 0 and its neighbours 1 and 11 at (10, 10);
    // points 2, 3 and 4 at (110, 10).
    struct Case
    {
        int x, y, controlsOnly, result;
    } cases[] = {
        {10, 10, 0, 0},  {10, 10, 1, 11},  {110, 10, 0, 3}, {110, 10, 1, 4},
        {112, 12, 0, 3}, {113, 10, 0, -2}, {110, 7, 0, -2}, {60, 35, 0, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, outline.HitTestNode(CPoint(c.x, c.y), 10, 10, 100, 50, c.controlsOnly))
            << c.x << "," << c.y << " controlsOnly " << c.controlsOnly;
    CBezier empty;
    EXPECT_EQ(-1, empty.HitTestNode(CPoint(0, 0), 0, 0, 10, 10, 0));
}

// Splitting adds three points: the new anchor and a control on either side of it, all at the
// cursor. The result is the index of the control after the new anchor, here 4 for anchor 3.
TEST(CBezierEdit, InsertNodeSplitsTheSegmentUnderTheCursor)
{
    CBezier outline;
    MakeRect(outline);
    EXPECT_EQ(4, outline.InsertNode(CPoint(50, 0), 0, 0, 100, 100));
    ASSERT_EQ(15, outline.GetCount());
    ExpectPoint(outline, 0, 0, 0);
    ExpectPoint(outline, 1, 0, 0);
    ExpectPoint(outline, 2, 0.5, 0);
    ExpectPoint(outline, 3, 0.5, 0);
    ExpectPoint(outline, 4, 0.5, 0);
    ExpectPoint(outline, 5, 1, 0);
    ExpectPoint(outline, 6, 1, 0);

    // The closing segment (left side) is searched too.
    MakeRect(outline);
    // The anchor goes to the cursor's own position, x = 2 / 100 = 0.02, rather than onto the side
    // at x = 0. It becomes point 12, after the closing segment's first two points.
    EXPECT_EQ(13, outline.InsertNode(CPoint(2, 50), 0, 0, 100, 100));
    ExpectPoint(outline, 12, 0.02, 0.5);

    MakeRect(outline);
    // The centre is too far from the sides, so the call returns -1 and adds no points.
    EXPECT_EQ(-1, outline.InsertNode(CPoint(50, 50), 0, 0, 100, 100));
    EXPECT_EQ(12, outline.GetCount());
}

// Pixel distances are divided by the box size: 10 / 100 = 0.1 and -20 / 200 = -0.1. Moving anchor
// 0 also carries its controls 1 and 11, which are neighbours across the closing point. A move by
// zero does not raise the changed flag.
TEST(CBezierEdit, MoveNodeCarriesHandlesAndFlagsTheDrag)
{
    CBezier outline;
    MakeRect(outline);
    outline.MoveNode(0, 0, 0, 100, 100);
    EXPECT_EQ(0, outline.TakeGeometryChanged());
    outline.MoveNode(0, 10, -20, 100, 200);
    EXPECT_EQ(1, outline.TakeGeometryChanged());
    ExpectPoint(outline, 0, 0.1, -0.1);
    ExpectPoint(outline, 1, 0.1, -0.1);
    ExpectPoint(outline, 11, 0.1, -0.1);
    ExpectPoint(outline, 2, 1, 0);
    // A control point moves alone.
    outline.MoveNode(5, 50, 0, 100, 100);
    ExpectPoint(outline, 5, 1.5, 1);
    ExpectPoint(outline, 6, 1, 1);
    // Out of range: flagged, nothing moved.
    outline.MoveNode(12, 5, 5, 100, 100);
    EXPECT_EQ(1, outline.TakeGeometryChanged());
}

// The opposite control becomes twice the anchor minus the moved control: with anchor 3 at (1, 0),
// point 2 at (0.8, -0.1) sends point 4 to (1.2, 0.1).
TEST(CBezierEdit, MirrorControlReflectsThroughSharedAnchor)
{
    CBezier outline;
    MakeRect(outline);
    outline.GetItem(2)->m_x = 0.8;
    outline.GetItem(2)->m_y = -0.1;
    outline.MirrorControl(2);
    ExpectPoint(outline, 4, 1.2, 0.1);
    // Point 11 leads into point 0; its opposite is point 1.
    outline.GetItem(11)->m_y = 0.3;
    outline.MirrorControl(11);
    ExpectPoint(outline, 1, 0, -0.3);
    // Anchors are left alone.
    outline.MirrorControl(3);
    ExpectPoint(outline, 2, 0.8, -0.1);
    // The first control of an open outline has no opposite.
    BuildOutline(outline, {{0, 0}, {0.2, 0.2}, {0.8, 0}, {1, 0}}, 0);
    outline.MirrorControl(1);
    ExpectPoint(outline, 2, 0.8, 0);
}

TEST(CBezierEdit, DeleteNodeMergesSegments)
{
    CBezier outline;
    BuildOutline(outline, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}}, 1);
    // Two segments are the least a closed outline may keep, so this deletion is refused.
    outline.DeleteNode(3);
    EXPECT_EQ(6, outline.GetCount());

    MakeRect(outline);
    // Deleting an anchor removes it with its two controls, so the old points 5 and 6 move down to
    // 2 and 3.
    outline.DeleteNode(3);
    ASSERT_EQ(9, outline.GetCount());
    ExpectPoint(outline, 0, 0, 0);
    ExpectPoint(outline, 1, 0, 0);
    ExpectPoint(outline, 2, 1, 1);
    ExpectPoint(outline, 3, 1, 1);

    // Anchor 0 of a closed outline: the last point takes over the deleted control.
    MakeRect(outline);
    outline.DeleteNode(0);
    ASSERT_EQ(9, outline.GetCount());
    ExpectPoint(outline, 0, 1, 0);
    ExpectPoint(outline, 8, 1, 0);

    // A control returns onto its anchor.
    MakeRect(outline);
    outline.GetItem(4)->m_y = 0.4;
    outline.DeleteNode(4);
    ExpectPoint(outline, 4, 1, 0);
    outline.GetItem(5)->m_x = 0.4;
    outline.DeleteNode(5);
    ExpectPoint(outline, 5, 1, 1);

    // The last anchor of an open outline takes the two points before it.
    BuildOutline(outline, {{0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}, {0.4, 0}, {0.5, 0}, {0.6, 0}}, 0);
    outline.DeleteNode(6);
    ASSERT_EQ(4, outline.GetCount());
    ExpectPoint(outline, 3, 0.3, 0);
}

// Smoothing places the controls on a line parallel to the one joining the neighbouring anchors.
// Around point 3 those are (0, 0) and (1, 1), so the controls lie k before and k after it on both
// axes. Sharpening puts both back on the anchor.
TEST(CBezierEdit, SharpAndSmoothNodes)
{
    CBezier outline;
    MakeRect(outline);
    outline.SetNodeSharp(3, 0);
    const double k = 0.2761423749154;
    ExpectPoint(outline, 2, 1 - k, -k);
    ExpectPoint(outline, 4, 1 + k, k);
    outline.SetNodeSharp(3, 1);
    ExpectPoint(outline, 2, 1, 0);
    ExpectPoint(outline, 4, 1, 0);

    // Two segments: both neighbouring anchors are the same point.
    BuildOutline(outline, {{0.5, 0}, {0.5, 0.1}, {0.6, 1}, {0.5, 1}, {0.4, 1}, {0.5, 0.2}}, 1);
    // The neighbouring anchors coincide, so they give no direction. The controls are spread 0.2 to
    // either side of the anchor in x, and each keeps its own y.
    outline.SetNodeSharp(0, 0);
    ExpectPoint(outline, 5, 0.3, 0.2);
    ExpectPoint(outline, 1, 0.7, 0.1);

    // The ends of an open outline are left alone.
    BuildOutline(outline, {{0, 0}, {0.2, 0.2}, {0.8, 0.2}, {1, 0}}, 0);
    outline.SetNodeSharp(0, 1);
    outline.SetNodeSharp(3, 1);
    ExpectPoint(outline, 1, 0.2, 0.2);
    ExpectPoint(outline, 2, 0.8, 0.2);
}

// Closing drops the end point, leaving three, and closing again changes nothing. Opening appends a
// copy of the start, so the former end at (1, 0) does not come back.
TEST(CBezierEdit, CloseThenOpenRestoresCountWithCopyOfStart)
{
    CBezier outline;
    BuildOutline(outline, {{0, 0}, {0.2, 0.2}, {0.8, 0.2}, {1, 0}}, 0);
    outline.ClosePath();
    EXPECT_EQ(1, outline.m_closed);
    EXPECT_EQ(3, outline.GetCount());
    outline.ClosePath();
    EXPECT_EQ(3, outline.GetCount());
    outline.OpenPath();
    EXPECT_EQ(0, outline.m_closed);
    ASSERT_EQ(4, outline.GetCount());
    ExpectPoint(outline, 3, 0, 0);
}
