/*
 * Checks node editing on CDrawObject for a closed Bezier outline, whose points lie in Outline, and
 * for a path, whose points lie in Path. The tests address points by index, edit them and read them
 * back through GetNodePoint or NodeAtPoint. A drag is a run of relative MoveNode calls closed by
 * FinishNodeEdit. The last test turns a light vector and needs no nodes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "objects/CDrawObject.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// A 100 x 60 rectangle outline whose inner box starts at (2, 2).
std::unique_ptr<CDrawObject> MakeRectangleObject()
{
    return MakeShape(false, 104, 64);
}

} // namespace

TEST(NodeToolEdits, NodeAtPointPicksAnchorsOrWithCtrlTheControlsOnThem)
{
    auto object = MakeRectangleObject();
    // The closed outline does not repeat its start: its 12 points are anchors 0, 3, 6 and 9, each
    // followed by two controls, so index 11 leads back to point 0.
    const int last = object->Outline.GetCount() - 1;
    const CPoint start = object->GetNodePoint(0);
    const CPoint third = object->GetNodePoint(3);
    // A hit allows 2 pixels on each axis: (2, -2) off point 3 still finds it, while 3 pixels off
    // in x gives -1 for no node.
    const struct
    {
        CPoint point;
        BOOL ctrl;
        int node;
    } cases[] = {
        {start, FALSE, 0},
        {start, TRUE, last}, // the closing control lies on point 0
        {third, FALSE, 3},
        {CPoint(third.x + 2, third.y - 2), FALSE, 3},
        {CPoint(third.x + 3, third.y), FALSE, -1},
        {CPoint(50, 30), FALSE, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.node, object->NodeAtPoint(c.point, c.ctrl)) << c.point.x << "," << c.point.y << " " << c.ctrl;

    auto bitmap = MakeShape(false, 40, 40);
    bitmap->Type = OBJ_BITMAPC;
    EXPECT_EQ(-1, bitmap->NodeAtPoint(bitmap->GetOuterRect().TopLeft(), FALSE));
    // A bitmap offers nodes only through its envelope. The reset lays the envelope on the box
    // before the flag turns it on, so node 0 is the top left corner.
    bitmap->Path.ResetEnvelope();
    bitmap->Path.m_hasEnvelope = 1;
    EXPECT_EQ(0, bitmap->NodeAtPoint(bitmap->GetOuterRect().TopLeft(), FALSE));
}

TEST(NodeToolEdits, InsertNodeAtSplitsTheSideOrRefusesObjectsWithoutNodes)
{
    auto object = MakeRectangleObject();
    const CPoint onTop(40, object->GetNodePoint(0).y);
    // The split adds an anchor and two controls, 12 + 3 = 15 points. The new anchor is 3, but the
    // call returns 4, the control after it.
    EXPECT_EQ(4, object->InsertNodeAt(onTop, FALSE));
    EXPECT_EQ(15, object->Outline.GetCount());
    EXPECT_EQ(onTop, object->GetNodePoint(3));
    EXPECT_EQ(-1, object->InsertNodeAt(CPoint(50, 30), FALSE)); // far from every side

    auto bitmap = MakeShape(false, 40, 40);
    bitmap->Type = OBJ_BITMAPC;
    EXPECT_GT(0, bitmap->InsertNodeAt(CPoint(20, 2), FALSE));
}

TEST(NodeToolEdits, InsertNodeAtWithShiftStartsANewFigureOnAPath)
{
    auto path = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}}}, 104, 104);
    const int before = path->Path.GetCount();
    // Seven points are added, and the index returned is the fifth of them, not the last.
    EXPECT_EQ(before + 4, path->InsertNodeAt(CPoint(60, 80), TRUE));
    EXPECT_EQ(before + 7, path->Path.GetCount());
}

TEST(NodeToolEdits, AlignPartnerHandleMirrorsOnOutlinesOnly)
{
    auto object = MakeRectangleObject();
    const CPoint onTop(40, object->GetNodePoint(0).y);
    // Fatal on failure, since indices 2, 3 and 4 below rely on the new anchor being 3.
    ASSERT_EQ(4, object->InsertNodeAt(onTop, FALSE));
    object->MoveNode(4, 10, 6);
    object->AlignPartnerHandle(4);
    const CPoint anchor = object->GetNodePoint(3);
    const CPoint pulled = object->GetNodePoint(4);
    const CPoint partner = object->GetNodePoint(2);
    // The partner is the pulled handle reflected through the anchor: 12 right and 6 down becomes
    // 12 left and 6 up. One pixel is left for rounding.
    EXPECT_NEAR(anchor.x - (pulled.x - anchor.x), partner.x, 1);
    EXPECT_NEAR(anchor.y - (pulled.y - anchor.y), partner.y, 1);

    auto path = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}}}, 104, 104);
    const CPoint node = path->GetNodePoint(1);
    path->AlignPartnerHandle(1);
    EXPECT_EQ(node, path->GetNodePoint(1));
}

TEST(NodeToolEdits, ADraggedNodeStaysUnderTheMouse)
{
    auto outline = MakeRectangleObject();
    auto path = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}}}, 104, 104);
    path->Box.SetOuter(0, 0, 104, 104, 8); // a wide border shows any slip
    const struct
    {
        CDrawObject* object;
        int node;
    } cases[] = {{outline.get(), 3}, {path.get(), 1}};
    for (const auto& c : cases) {
        const CPoint start = c.object->GetNodePoint(c.node);
        // Twenty moves of the mouse, each handed on as it comes.
        for (int step = 1; step <= 20; ++step) {
            // Each move is relative, while the expected point is counted from the start, so
            // rounding losses would add up: half a pixel a step makes 10 pixels after 20 steps.
            c.object->MoveNode(c.node, 7, 5);
            const CPoint mouse(start.x + 7 * step, start.y + 5 * step);
            EXPECT_NEAR(mouse.x, c.object->GetNodePoint(c.node).x, 1) << c.node << " step " << step;
            EXPECT_NEAR(mouse.y, c.object->GetNodePoint(c.node).y, 1) << c.node << " step " << step;
        }
        const CPoint end(start.x + 140, start.y + 100);
        EXPECT_EQ(c.node, c.object->NodeAtPoint(end, FALSE)) << c.node;
        // The box that fits the moved node at the release keeps it there.
        c.object->FinishNodeEdit();
        EXPECT_NEAR(end.x, c.object->GetNodePoint(c.node).x, 1) << c.node;
        EXPECT_NEAR(end.y, c.object->GetNodePoint(c.node).y, 1) << c.node;
        EXPECT_EQ(c.node, c.object->NodeAtPoint(end, FALSE)) << c.node;
    }
}

TEST(NodeToolEdits, NodeIndicesBeyondThePathAreHarmless)
{
    auto object = MakeRectangleObject();
    auto path = MakePathObject({{{0, 0}, {1000, 0}, {1000, 1000}, {0, 0}}}, 104, 104);
    for (CDrawObject* o : {object.get(), path.get()}) {
        const int count = o->IsBezier() ? o->Outline.GetCount() : o->Path.GetCount();
        // One index below the range, the first past the end and one far beyond.
        for (int index : {-5, count, 999}) {
            o->MoveNode(index, 5, 5);
            o->AlignPartnerHandle(index);
            o->SetNodeSharp(index, 1);
        }
        EXPECT_EQ(count, o->IsBezier() ? o->Outline.GetCount() : o->Path.GetCount());
    }
}

TEST(NodeToolEdits, LightDirectionTurnsAndStaysAUnitVector)
{
    // A drag of 20 pixels turns the light by 1 radian.
    const double s = std::sin(1.0), c = std::cos(1.0);
    const struct
    {
        double from[3];
        int dx, dy;
        double to[3];
    } cases[] = {
        {{0, 0, 1}, 0, 0, {0, 0, 1}},    {{0, 0, 2}, 0, 0, {0, 0, 1}}, // normalised
        {{0, 0, 1}, 20, 0, {s, 0, c}}, // right turns about the vertical axis
        {{0, 0, 1}, 0, -20, {0, -s, c}}, // up tilts the light upwards
        {{0, 0, 0}, 7, 3, {0, 0, 1}}, // no direction left: straight on
    };
    for (const auto& t : cases) {
        CDrawObject object;
        for (int i = 0; i < 3; ++i)
            object.LightVector[i] = t.from[i];
        object.TurnLightDirection(t.dx, t.dy);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(t.to[i], object.LightVector[i], 1e-9) << t.dx << "," << t.dy << " [" << i << "]";
    }
    CDrawObject object;
    object.TurnLightDirection(13, -29);
    const double* v = object.LightVector;
    EXPECT_NEAR(1.0, v[0] * v[0] + v[1] * v[1] + v[2] * v[2], 1e-9);
}
