/*
 * Drives the canvas view's node editing with simulated mouse messages and checks what becomes of
 * the outline, the selected node, the status pane and the undo list. The fixture shows a canvas,
 * puts one rectangle on it and sets the Shape mode directly, so a test only has to select an
 * object before it presses. A press picks what the drag works on, moves change it, and the release
 * ends the drag and records it. Outlines are read as lists of points in which point 3 is a node
 * and points 2 and 4 are its handles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "geometry/CBezier.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/KeyHeld.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

class NodeView : public CZelkoraView
{
public:
    // MFC views delete themselves in PostNcDestroy; the empty override leaves the view's lifetime
    // to its owner.
    void PostNcDestroy() override {}
    // A fixed frame, so that a key recorded at the current frame can be looked up;
    // HasTransformKey() searches for the same 7.
    int GetTimelineFrame() override { return 7; }
};

// Holds one key down for GetKeyState on this thread while it lives.
std::vector<CPoint> OutlinePoints(const CDrawObject* object)
{
    std::vector<CPoint> points;
    for (int i = 0; i < object->Outline.GetCount(); ++i)
        points.push_back(object->GetNodePoint(i));
    return points;
}

// A shown 400 x 300 canvas with a 100 x 60 rectangle, driven by mouse
// messages at the client points of canvas points.
class NodeToolsTest : public CanvasFixture<NodeView>
{
protected:
    NodeToolsTest() : CanvasFixture(400, 300) { document.UndoDepth = 20; }

    void SetUp() override
    {
        ::SetCursorPos(1200, 1000);
        ASSERT_TRUE(Show(400, 300));
        rect = AddRectangle(CRect(100, 100, 200, 160));
        view.m_toolMode = ToolMode::Shape;
    }
    void Animate(CDrawObject* object)
    {
        document.AnimationMode = 1;
        document.Animation.AutoCapture = 1;
        view.EnsureTrackAndRecordKeyframe(object, 0, LANE_MOTION);
        document.Animation.SetTrackLane(object->ObjectId, LANE_TRANSFORM, 1);
    }
    bool HasTransformKey(const CDrawObject* object) const
    {
        return document.Animation.FindKeyframeAt(7, object->ObjectId, LANE_TRANSFORM) != nullptr;
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    std::vector<COLORREF> Pixels(const CRect& area)
    {
        // Read from the window itself, row by row in client coordinates, with right and bottom
        // exclusive. The window has to be visible there, since GetPixel gives CLR_INVALID outside
        // the clip region.
        CClientDC dc(&view);
        std::vector<COLORREF> pixels;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(::GetPixel(dc.m_hDC, x, y));
        return pixels;
    }

    CDrawObject* rect = nullptr;
};

} // namespace

TEST_F(NodeToolsTest, PressOnEmptyCanvasKeepsTheActiveObjectAndItsHandles)
{
    view.SetSelection(rect);
    // The handles as a paint leaves them, on white.
    CRect client;
    view.GetClientRect(&client);
    {
        CClientDC dc(&view);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
    }
    view.ToggleNodeHandles();
    const CPoint corner = view.LogicalToDevicePoint(rect->GetNodePoint(3));
    // 13 x 13 pixels centred on the node: the right and bottom edges are exclusive, so +7 reaches
    // as far as -6 on the other side.
    const CRect marker(corner - CSize(6, 6), corner + CSize(7, 7));
    const std::vector<COLORREF> shown = Pixels(marker);
    // Without some non-white pixel the comparison after the press would also hold for two blank
    // squares.
    EXPECT_LT(0, std::count_if(shown.begin(), shown.end(), [](COLORREF c) { return c != RGB(255, 255, 255); }));

    Send(WM_LBUTTONDOWN, CPoint(320, 250), MK_LBUTTON);
    EXPECT_EQ(shown, Pixels(marker));
    Send(WM_LBUTTONUP, CPoint(320, 250));
    EXPECT_EQ(rect, view.m_activeObject);
    EXPECT_EQ(rect->GetHandlesRect(), view.m_prevBounds);
    EXPECT_EQ(0, view.m_captured);

    view.SetSelection(nullptr);
    Send(WM_LBUTTONDOWN, CPoint(320, 250), MK_LBUTTON);
    EXPECT_EQ(nullptr, view.m_activeObject);
}

TEST_F(NodeToolsTest, AltDragMovesTheObjectWithoutChangingItsNodes)
{
    view.SetSelection(rect);
    const CRect outer = rect->GetOuterRect();
    const std::vector<CPoint> before = OutlinePoints(rect);
    {
        // Alt is down for this drag alone; the end of the block lets it go before the second drag.
        KeyHeld alt(VK_MENU);
        Drag(CPoint(150, 130), CPoint(180, 150));
    }
    EXPECT_EQ(-1, view.m_selectedNode);
    EXPECT_EQ(outer.left + 30, rect->GetOuterRect().left);
    EXPECT_EQ(outer.top + 20, rect->GetOuterRect().top);
    std::vector<CPoint> after = OutlinePoints(rect);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i] + CSize(30, 20), after[i]) << i;

    // Without Alt the press only selects and says how to move.
    Drag(CPoint(180, 150), CPoint(210, 170));
    EXPECT_EQ(outer.left + 30, rect->GetOuterRect().left);
    EXPECT_STREQ(L"To Move object while in SHAPE mode, press Alt", host.panes[0]);
}

TEST_F(NodeToolsTest, ShiftMirrorsInTheShapeToolAndKeepsApartAfterAddingAPoint)
{
    // Shift swaps each tool's default: the Shape tool moves a handle alone unless Shift is down,
    // while the tool that adds a point mirrors the handles unless Shift is down.
    const struct
    {
        ToolMode mode;
        UINT shift;
        bool mirrored;
    } cases[] = {{ToolMode::Shape, MK_SHIFT, true},
                 {ToolMode::Shape, 0, false},
                 {ToolMode::AddPointToPath, MK_SHIFT, false},
                 {ToolMode::AddPointToPath, 0, true}};
    for (const auto& c : cases) {
        CDrawObject* object = AddRectangle(CRect(100, 200, 200, 260));
        view.SetSelection(object);
        const CPoint onTop(140, object->GetNodePoint(0).y);
        view.m_toolMode = c.mode;
        if (c.mode == ToolMode::Shape) {
            // The Shape tool needs a node to pull, so one is inserted first. The result 4 is the
            // new node's outgoing handle; the node itself is point 3.
            ASSERT_EQ(4, object->InsertNodeAt(onTop, FALSE));
            // Ctrl grabs the new node's outgoing handle lying on it.
            Send(WM_LBUTTONDOWN, onTop, MK_LBUTTON | MK_CONTROL);
        } else {
            // Here the press itself inserts the node and takes hold of its handle, so both
            // branches go on with point 4 selected.
            Send(WM_LBUTTONDOWN, onTop, MK_LBUTTON);
        }
        ASSERT_EQ(4, view.m_selectedNode) << c.mode;
        Send(WM_MOUSEMOVE, onTop + CSize(12, 18), MK_LBUTTON | c.shift);
        const CPoint anchor = object->GetNodePoint(3);
        const CPoint pulled = object->GetNodePoint(4);
        const CPoint partner = object->GetNodePoint(2);
        EXPECT_EQ(onTop + CSize(12, 18), pulled) << c.mode << "/" << c.shift;
        // Mirroring reflects the pulled handle through the node: with the node at x 140 and the
        // handle at 152 the partner goes to 128. Otherwise the partner stays where the insertion
        // left it, on the node.
        const CPoint expected = c.mirrored ? CPoint(2 * anchor.x - pulled.x, 2 * anchor.y - pulled.y) : anchor;
        EXPECT_NEAR(expected.x, partner.x, 1) << c.mode << "/" << c.shift;
        EXPECT_NEAR(expected.y, partner.y, 1) << c.mode << "/" << c.shift;
        Send(WM_LBUTTONUP, onTop + CSize(12, 18), c.shift);
        EXPECT_EQ(ToolMode::Shape, view.m_toolMode); // adding a point hands over to the Shape tool
        EXPECT_EQ(0, view.m_captured);
    }
}

TEST_F(NodeToolsTest, ReleaseWithoutMovementRecordsATransformKeyButNoCheckpoint)
{
    Animate(rect);
    view.SetSelection(rect);
    const int snapshots = Snapshots();
    const CPoint node = rect->GetNodePoint(3);
    Send(WM_LBUTTONDOWN, node, MK_LBUTTON);
    EXPECT_EQ(3, view.m_selectedNode);
    EXPECT_STREQ(L"Path Point: 3", host.panes[0]);
    Send(WM_LBUTTONUP, node);
    EXPECT_TRUE(HasTransformKey(rect));
    EXPECT_EQ(snapshots, Snapshots());

    // Recording into the Transform lane made a path of the outline, whose
    // node follows the mouse as the outline's did.
    EXPECT_TRUE(rect->IsPolynome());
    Drag(node, node + CSize(10, -10));
    // The path may number its points differently from the outline, so the picked index is used in
    // place of 3, and -1 is ruled out before it is used.
    ASSERT_LE(0, view.m_selectedNode);
    const CPoint moved = rect->GetNodePoint(view.m_selectedNode);
    EXPECT_NEAR(node.x + 10, moved.x, 1);
    EXPECT_NEAR(node.y - 10, moved.y, 1);
    EXPECT_EQ(snapshots + 1, Snapshots());
    EXPECT_EQ(rect->GetHandlesRect(), view.m_prevBounds);
}

TEST_F(NodeToolsTest, RightButtonPicksANodeWithoutADrag)
{
    view.SetSelection(rect);
    Send(WM_RBUTTONDOWN, rect->GetNodePoint(6), MK_RBUTTON);
    EXPECT_EQ(6, view.m_selectedNode);
    EXPECT_EQ(0, view.m_captured);
}

TEST_F(NodeToolsTest, SharpNodeActsOnlyOnASelectedNodeInTheShapeTool)
{
    CDrawObject* ellipse = document.InsertNewObject();
    ellipse->MakeCircle(CRect(220, 40, 320, 120));
    view.SetSelection(ellipse);
    const std::vector<CPoint> before = OutlinePoints(ellipse);
    const int snapshots = Snapshots();
    // No node selected, or a node selected while another tool is active: these must leave the
    // outline and the undo list as they were.
    const struct
    {
        ToolMode mode;
        int node;
    } untouched[] = {{ToolMode::Shape, -1}, {ToolMode::Selector, 3}, {ToolMode::AddPointToPath, 3}};
    for (const auto& c : untouched) {
        view.m_toolMode = c.mode;
        view.m_selectedNode = c.node;
        view.SetSelectedNodeSharp(1);
        EXPECT_EQ(before, OutlinePoints(ellipse)) << c.mode << "/" << c.node;
    }
    EXPECT_EQ(snapshots, Snapshots());

    view.m_toolMode = ToolMode::Shape;
    view.m_selectedNode = 999; // beyond the outline: harmless
    view.SetSelectedNodeSharp(1);
    EXPECT_EQ(before.size(), OutlinePoints(ellipse).size());
    view.m_selectedNode = 3;
    view.SetSelectedNodeSharp(1);
    EXPECT_EQ(ellipse->GetNodePoint(3), ellipse->GetNodePoint(2));
    EXPECT_EQ(ellipse->GetNodePoint(3), ellipse->GetNodePoint(4));
    // Only growth is asked for, as the count also takes in the call with index 999.
    EXPECT_LT(snapshots, Snapshots());
}

TEST_F(NodeToolsTest, DraggingOnABallTurnsItsLight)
{
    rect->BevelType = BEVEL_3DBALL;
    rect->LightVector[0] = 0;
    rect->LightVector[1] = 0;
    rect->LightVector[2] = 1;
    view.SetSelection(rect);
    Drag(CPoint(150, 130), CPoint(170, 130));
    // -2 marks a press on the light, apart from -1 for no node.
    EXPECT_EQ(-2, view.m_selectedNode);
    // The expected light comes from turning the same start vector by the drag distance, 170 - 150
    // = 20 across and 0 down, so the test does not repeat the turning formula.
    CDrawObject expected;
    expected.LightVector[0] = 0;
    expected.LightVector[1] = 0;
    expected.LightVector[2] = 1;
    expected.TurnLightDirection(20, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(expected.LightVector[i], rect->LightVector[i]) << i;
}

TEST_F(NodeToolsTest, ABitmapWithoutEnvelopeAsksForTheConversion)
{
    rect->Type = OBJ_BITMAPC;
    view.SetSelection(rect);
    Send(WM_LBUTTONDOWN, CPoint(150, 130), MK_LBUTTON);
    EXPECT_EQ(0, view.m_captured);
    EXPECT_STREQ(L"To edit the bitmap shape you must convert the bitmap to the envelope (Convert to Envelope).",
                 host.panes[0]);
}
