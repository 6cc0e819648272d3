#include <gtest/gtest.h>

#include <vector>

#include "geometry/CPolynome.h"
#include "tests/support/FakeUserPrompt.h"
#include "tests/support/TestDib.h"

namespace {

struct NodeSpec
{
    double x, y;
    int type;
};

void Build(CPolynome& path, const std::vector<NodeSpec>& items)
{
    path.RemoveAll();
    for (const NodeSpec& s : items)
        path.AddItem(s.x, s.y, s.type);
}

void ExpectItem(const CPolynome& path, int index, double x, double y, int type)
{
    ASSERT_LT(index, path.GetCount());
    const CPolynomeItem* item = path.GetItem(index);
    EXPECT_DOUBLE_EQ(x, item->m_x) << "item " << index;
    EXPECT_DOUBLE_EQ(y, item->m_y) << "item " << index;
    EXPECT_EQ(type, item->m_type) << "item " << index;
}

// Move, then one straight cubic from (0, 500) to (1000, 500).
const std::vector<NodeSpec> kOneCubic = {{0, 500, 6}, {300, 500, 4}, {700, 500, 4}, {1000, 500, 4}};

// A closed figure of two cubics starting and ending at (100, 100).
const std::vector<NodeSpec> kClosedLoop = {{100, 100, 6}, {300, 100, 4}, {500, 100, 4}, {500, 500, 4},
                                           {300, 500, 4}, {100, 300, 4}, {100, 100, 4}};

// Records the path code's prompts for one scope.
class NodeMessageRecorder : public ScopedUserPrompt
{
public:
    explicit NodeMessageRecorder(int answer = IDOK) : ScopedUserPrompt(answer) {}
    std::vector<CString>& texts = prompt.texts;
};

// A white 32-bit memory device, top row first.
class NodeTestDevice : public TestDib
{
public:
    NodeTestDevice(int width, int height) : TestDib(width, height)
    {
        for (int i = 0; i < width * height * 4; ++i)
            bits[i] = 255;
    }
};

} // namespace

TEST(CPolynomeNodes, ClickOnEmptyPathAddsSmallClosedLoop)
{
    CPolynome path;
    EXPECT_EQ(4, path.AddNodeAtPoint(CPoint(50, 50), 0, 0, 100, 100, 0));
    ASSERT_EQ(7, path.GetCount());
    ExpectItem(path, 0, 500, 500, 6);
    ExpectItem(path, 1, 500, 600, 4);
    ExpectItem(path, 2, 600, 600, 4);
    ExpectItem(path, 3, 600, 500, 4);
    ExpectItem(path, 4, 600, 400, 4);
    ExpectItem(path, 5, 500, 400, 4);
    ExpectItem(path, 6, 500, 500, 4);
}

TEST(CPolynomeNodes, ShiftClickStartsNewFigureAfterExistingItems)
{
    CPolynome path;
    Build(path, kOneCubic);
    EXPECT_EQ(8, path.AddNodeAtPoint(CPoint(20, 20), 0, 0, 100, 100, 1));
    ASSERT_EQ(11, path.GetCount());
    ExpectItem(path, 4, 200, 200, 6);
    ExpectItem(path, 10, 200, 200, 4);
}

TEST(CPolynomeNodes, ClickNearLineInsertsNodeOnlyWithinFivePixels)
{
    struct Case
    {
        int y;
        int result;
    } cases[] = {{46, 3}, {45, -1}, {54, 3}, {55, -1}, {50, 3}};
    for (const Case& c : cases) {
        CPolynome path;
        Build(path, {{0, 500, 6}, {1000, 500, 2}});
        EXPECT_EQ(c.result, path.AddNodeAtPoint(CPoint(50, c.y), 0, 0, 100, 100, 0)) << c.y;
        if (c.result < 0) {
            EXPECT_EQ(2, path.GetCount());
            continue;
        }
        // A cubic whose points all lie at the click, before the line.
        ASSERT_EQ(5, path.GetCount());
        for (int i = 1; i <= 3; ++i)
            ExpectItem(path, i, 500, c.y * 10.0, 4);
        ExpectItem(path, 4, 1000, 500, 2);
    }
}

TEST(CPolynomeNodes, ClickOnCubicSplitsItAtTheClick)
{
    CPolynome path;
    Build(path, kOneCubic);
    EXPECT_EQ(3, path.AddNodeAtPoint(CPoint(50, 51), 0, 0, 100, 100, 0));
    ASSERT_EQ(7, path.GetCount());
    ExpectItem(path, 1, 300, 500, 4);
    ExpectItem(path, 2, 500, 510, 4);
    ExpectItem(path, 3, 500, 510, 4);
    ExpectItem(path, 4, 500, 510, 4);
    ExpectItem(path, 5, 700, 500, 4);
    ExpectItem(path, 6, 1000, 500, 4);
}

TEST(CPolynomeNodes, ClickFarFromPathChangesNothing)
{
    CPolynome path;
    Build(path, kOneCubic);
    EXPECT_EQ(-1, path.AddNodeAtPoint(CPoint(50, 80), 0, 0, 100, 100, 0));
    EXPECT_EQ(4, path.GetCount());
}

TEST(CPolynomeNodes, DeleteRefusesStartPointAndIndexesOutside)
{
    for (int index : {0, -1, 4, 9}) {
        NodeMessageRecorder messages;
        CPolynome path;
        Build(path, kOneCubic);
        path.DeleteNode(index);
        EXPECT_EQ(4, path.GetCount());
        ASSERT_EQ(1u, messages.texts.size());
        EXPECT_STREQ(L"This is a start point of the Polynome\nIt can't be deleted. Sorry...", messages.texts[0]);
    }
    NodeMessageRecorder messages;
    CPolynome empty;
    empty.DeleteNode(0);
    EXPECT_TRUE(messages.texts.empty());
}

TEST(CPolynomeNodes, DeleteItemsOfCubicTriple)
{
    {
        // End node: the whole segment goes, the move stays.
        CPolynome path;
        Build(path, kOneCubic);
        path.DeleteNode(3);
        ASSERT_EQ(1, path.GetCount());
        ExpectItem(path, 0, 0, 500, 6);
    }
    {
        // Second control stays; the first moves onto it.
        CPolynome path;
        Build(path, kOneCubic);
        path.DeleteNode(2);
        ASSERT_EQ(4, path.GetCount());
        ExpectItem(path, 1, 700, 500, 4);
        ExpectItem(path, 2, 700, 500, 4);
    }
    {
        // First control returns onto the segment's start.
        CPolynome path;
        Build(path, kOneCubic);
        path.DeleteNode(1);
        ASSERT_EQ(4, path.GetCount());
        ExpectItem(path, 1, 0, 500, 4);
        ExpectItem(path, 2, 700, 500, 4);
    }
    {
        // A line node is removed without repair.
        CPolynome path;
        Build(path, {{0, 0, 6}, {100, 0, 2}, {100, 100, 3}});
        path.DeleteNode(1);
        ASSERT_EQ(2, path.GetCount());
        ExpectItem(path, 1, 100, 100, 3);
    }
}

TEST(CPolynomeNodes, BreakInsertsMoveAfterNodesOnly)
{
    CPolynome path;
    Build(path, kOneCubic);
    path.BreakAtNode(1);
    path.BreakAtNode(2);
    EXPECT_EQ(4, path.GetCount());
    path.BreakAtNode(3);
    ASSERT_EQ(5, path.GetCount());
    ExpectItem(path, 4, 1000, 500, 6);

    Build(path, {{0, 0, 6}, {100, 0, 2}, {100, 100, 2}});
    path.BreakAtNode(1);
    ASSERT_EQ(4, path.GetCount());
    ExpectItem(path, 2, 100, 0, 6);
    ExpectItem(path, 3, 100, 100, 2);
}

TEST(CPolynomeNodes, SharpAndSmoothSetTheHandlesBesideTheNode)
{
    {
        // End of a cubic followed by a line: only the incoming handle changes.
        CPolynome path;
        Build(path, {{0, 500, 6}, {300, 500, 4}, {700, 500, 4}, {1000, 500, 4}, {1000, 900, 2}});
        path.SetNodeSharp(3, 0);
        ExpectItem(path, 2, 1040, 540, 4);
        ExpectItem(path, 4, 1000, 900, 2);
        path.SetNodeSharp(3, 1);
        ExpectItem(path, 2, 1000, 500, 4);
    }
    {
        // A node between two cubics gets both handles.
        CPolynome path;
        Build(path, kClosedLoop);
        path.SetNodeSharp(3, 0);
        ExpectItem(path, 2, 540, 540, 4);
        ExpectItem(path, 4, 460, 540, 4);
        // The start node's outgoing handle; a control point is left alone.
        path.SetNodeSharp(0, 1);
        ExpectItem(path, 1, 100, 100, 4);
        path.SetNodeSharp(5, 1);
        ExpectItem(path, 5, 100, 300, 4);
    }
}

TEST(CPolynomeNodes, DraggingStartOfClosedPathMovesItsClosure)
{
    CPolynome path;
    Build(path, kClosedLoop);
    path.SetClosed();
    path.MoveNode(0, 10, 20, 100, 100);
    EXPECT_EQ(1, path.TakeGeometryChanged());
    ExpectItem(path, 0, 200, 300, 6);
    ExpectItem(path, 1, 400, 300, 4);
    ExpectItem(path, 2, 500, 100, 4);
    ExpectItem(path, 5, 200, 500, 4);
    ExpectItem(path, 6, 200, 300, 4);

    Build(path, kClosedLoop);
    path.SetStrokeOnly();
    path.MoveNode(0, 10, 20, 100, 100);
    ExpectItem(path, 0, 200, 300, 6);
    ExpectItem(path, 1, 400, 300, 4);
    ExpectItem(path, 5, 100, 300, 4);
    ExpectItem(path, 6, 100, 100, 4);
}

TEST(CPolynomeNodes, DraggingNodesAndControls)
{
    CPolynome path;
    Build(path, kClosedLoop);
    path.SetStrokeOnly();
    // A node between two cubics carries both handles.
    path.MoveNode(3, -10, 10, 200, 100);
    ExpectItem(path, 2, 450, 200, 4);
    ExpectItem(path, 3, 450, 600, 4);
    ExpectItem(path, 4, 250, 600, 4);
    ExpectItem(path, 1, 300, 100, 4);
    ExpectItem(path, 5, 100, 300, 4);
    // A control point moves alone.
    path.MoveNode(4, 0, 10, 100, 100);
    ExpectItem(path, 4, 250, 700, 4);
    ExpectItem(path, 3, 450, 600, 4);
    ExpectItem(path, 5, 100, 300, 4);
    // A bad index still reports a drag, so the owner refits on release.
    path.TakeGeometryChanged();
    path.MoveNode(99, 1, 1, 100, 100);
    EXPECT_EQ(1, path.TakeGeometryChanged());
    EXPECT_EQ(-1, path.MoveItem(-1, 1, 1, 100, 100));
    EXPECT_EQ(4, path.MoveItem(4, 1, 1, 0, 0));
    ExpectItem(path, 4, 1250, 1700, 4);
}

TEST(CPolynomeNodes, FigureClosureStopsAtNextFigure)
{
    CPolynome path;
    Build(path, {{0, 0, 6}, {100, 0, 2}, {100, 100, 2}, {0, 0, 2}, {500, 500, 6}, {600, 500, 2}});
    path.MoveFigureClosure(0, 1, 1, 1000, 1000);
    ExpectItem(path, 1, 100, 0, 2);
    ExpectItem(path, 2, 101, 101, 2);
    ExpectItem(path, 3, 1, 1, 2);
    ExpectItem(path, 4, 500, 500, 6);
}

TEST(CPolynomeNodes, HitTestHandleSquareIsHalfOpen)
{
    CPolynome path;
    // A line node at device (50, 40) in box (10, 20, 100, 100).
    Build(path, {{0, 0, 6}, {400, 200, 2}});
    struct Case
    {
        int x, y;
        int result;
    } cases[] = {{47, 40, 1}, {53, 40, -1}, {50, 37, 1}, {50, 43, -1}, {52, 42, 1}, {10, 20, 0}, {13, 20, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.result, path.HitTestNode(CPoint(c.x, c.y), 10, 20, 100, 100, 0)) << c.x << "," << c.y;
}

TEST(CPolynomeNodes, HitTestOrderBetweenNodesAndHandles)
{
    // All of the first triple and the next control lie on one spot.
    CPolynome path;
    Build(path,
          {{0, 0, 6}, {500, 500, 4}, {500, 500, 4}, {500, 500, 4}, {500, 500, 4}, {900, 900, 4}, {1000, 1000, 4}});
    const CPoint spot(50, 50);
    EXPECT_EQ(3, path.HitTestNode(spot, 0, 0, 100, 100, 0));
    EXPECT_EQ(1, path.HitTestNode(spot, 0, 0, 100, 100, 1));
    // A move point with its control on it.
    Build(path, {{500, 500, 6}, {500, 500, 4}, {900, 900, 4}, {1000, 1000, 4}});
    EXPECT_EQ(0, path.HitTestNode(spot, 0, 0, 100, 100, 0));
    EXPECT_EQ(1, path.HitTestNode(spot, 0, 0, 100, 100, 1));
    // An end node with the next triple's control on it, handles preferred.
    Build(path,
          {{0, 0, 6}, {100, 100, 4}, {200, 200, 4}, {500, 500, 4}, {500, 500, 4}, {900, 900, 4}, {1000, 1000, 4}});
    EXPECT_EQ(3, path.HitTestNode(spot, 0, 0, 100, 100, 0));
    EXPECT_EQ(4, path.HitTestNode(spot, 0, 0, 100, 100, 1));
    EXPECT_EQ(-1, path.HitTestNode(CPoint(70, 50), 0, 0, 100, 100, 1));
}

TEST(CPolynomeNodes, DrawStrokesOutlineInNavyAndRotates)
{
    CPolynome path;
    Build(path, {{100, 250, 6}, {900, 250, 2}});
    {
        NodeTestDevice device(40, 40);
        path.Draw(device.dc, 0, 0, 40, 40, 0, 20, 20, 0);
        EXPECT_EQ(RGB(0, 0, 128), device.At(20, 10));
        EXPECT_EQ(RGB(255, 255, 255), device.At(20, 11));
        EXPECT_EQ(RGB(255, 255, 255), device.At(10, 20));
    }
    {
        // A quarter turn about the centre makes the line vertical at x = 10.
        NodeTestDevice device(40, 40);
        path.Draw(device.dc, 0, 0, 40, 40, 90, 20, 20, 0);
        EXPECT_EQ(RGB(255, 255, 255), device.At(20, 10));
        EXPECT_EQ(RGB(0, 0, 128), device.At(10, 20));
    }
    {
        // The xor outline undoes itself.
        NodeTestDevice device(40, 40);
        path.Draw(device.dc, 0, 0, 40, 40, 0, 20, 20, 1);
        EXPECT_EQ(RGB(0, 0, 0), device.At(20, 10));
        path.Draw(device.dc, 0, 0, 40, 40, 0, 20, 20, 1);
        EXPECT_EQ(RGB(255, 255, 255), device.At(20, 10));
    }
}

TEST(CPolynomeNodes, DrawNodesMarksNodesAndSelection)
{
    CPolynome path;
    // Move at (10, 30), line node at (30, 30) in a 40 x 40 box at (0, 0).
    Build(path, {{250, 750, 6}, {750, 750, 2}});
    NodeTestDevice device(40, 40);
    path.DrawNodes(device.dc, 0, 0, 40, 40, 1, 0);
    // The path in black, the line node in a red square of +-3, the
    // selection in a black square of +-4 drawn before it.
    EXPECT_EQ(RGB(0, 0, 0), device.At(20, 30));
    EXPECT_EQ(RGB(255, 0, 0), device.At(27, 28));
    EXPECT_EQ(RGB(0, 0, 0), device.At(26, 28));
    EXPECT_EQ(RGB(255, 255, 255), device.At(30, 24));
    // The move point is a blue circle.
    EXPECT_EQ(RGB(0, 128, 255), device.At(10, 27));
}
