/*
 * Drives a canvas view with mouse messages and checks how guidelines are picked, dragged, created
 * and deleted. A press near a guideline puts the view in a drag mode and captures the mouse, moves
 * write the new position straight into the document's guide arrays, and the release returns to the
 * selector. The loops reuse one document, so a case starts from what the case before it left
 * behind.
 */
#include <gtest/gtest.h>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// A shown 400 x 300 canvas with a vertical guideline at x 200 and a
// horizontal one at y 100.
class GuidelineDragTest : public CanvasFixture<>
{
protected:
    GuidelineDragTest() : CanvasFixture(400, 300) { document.UndoDepth = 20; }

    void SetUp() override
    {
        ::SetCursorPos(1200, 1000);
        // A fatal failure here makes gtest skip the test body, so no test runs against a window
        // that was not shown.
        ASSERT_TRUE(Show(400, 300));
        // Each guideline becomes index 0 of its own array, the index the picking test expects.
        document.VerticalGuides.Add(200);
        document.HorizontalGuides.Add(100);
        document.GuidesLocked = 0;
    }
    // A release at a client point of the view.
    void ReleaseAtClient(CPoint client) { view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y)); }
};

} // namespace

// The tolerance includes its limit: 202 and 198 are 2 away from 200 and pick the guideline, 203
// and 197 are 3 away and do not. At (200, 100) both guidelines are in reach and the vertical one
// wins.
TEST_F(GuidelineDragTest, GuidelineIsPickedWithinTwoUnits)
{
    const struct
    {
        CPoint press;
        ToolMode mode; // 0: nothing picked
    } cases[] = {
        {{202, 250}, ToolMode::VertGuideDrag}, {{198, 250}, ToolMode::VertGuideDrag},
        {{203, 250}, ToolMode::Selector},      {{197, 250}, ToolMode::Selector},
        {{300, 102}, ToolMode::HorzGuideDrag}, {{300, 98}, ToolMode::HorzGuideDrag},
        {{300, 103}, ToolMode::Selector},      {{200, 100}, ToolMode::VertGuideDrag},
    };
    for (const auto& c : cases) {
        Send(WM_LBUTTONDOWN, c.press, MK_LBUTTON);
        // Selector in the table means only that no guideline was picked. The press may have
        // started something else, such as a rubber band, so the two drag modes are ruled out
        // instead of comparing the mode.
        if (c.mode == ToolMode::Selector) {
            EXPECT_NE(ToolMode::VertGuideDrag, view.m_toolMode) << c.press.x << "," << c.press.y;
            EXPECT_NE(ToolMode::HorzGuideDrag, view.m_toolMode) << c.press.x << "," << c.press.y;
        } else {
            EXPECT_EQ(c.mode, view.m_toolMode) << c.press.x << "," << c.press.y;
            EXPECT_EQ(1, view.m_captured);
            EXPECT_EQ(0, view.m_guideIndex);
            // The origin is the guideline's own position, not the pressed point: 200 for a press
            // at 202.
            EXPECT_EQ(c.mode == ToolMode::VertGuideDrag ? 200 : 100, view.m_guideOrigin);
        }
        Send(WM_LBUTTONUP, c.press);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        // A press without a move leaves the guidelines where they were.
        EXPECT_EQ(200, document.GetVertGuide(0));
        EXPECT_EQ(100, document.GetHorzGuide(0));
    }
}

// The press at x 201 is one unit from the guideline and also inside the rectangle, so the lock
// alone decides which of them gets it.
TEST_F(GuidelineDragTest, LockedGuidelinesLetThePressSelectObjects)
{
    CDrawObject* object = AddRectangle(CRect(150, 150, 250, 250));
    for (int locked : {0, 1}) {
        // Without this the object check could pass on a selection left by the pass before.
        view.SetSelection(nullptr);
        document.GuidesLocked = locked;
        Send(WM_LBUTTONDOWN, CPoint(201, 200), MK_LBUTTON);
        EXPECT_EQ(locked ? ToolMode::Selector : ToolMode::VertGuideDrag, view.m_toolMode);
        EXPECT_EQ(locked ? object : nullptr, view.m_activeObject);
        Send(WM_LBUTTONUP, CPoint(201, 200));
    }
}

TEST_F(GuidelineDragTest, MovingAGuidelineFollowsTheMouseWithoutUndo)
{
    const int snapshots = static_cast<int>(document.UndoList.GetCount());
    Send(WM_LBUTTONDOWN, CPoint(201, 250), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(257, 240), MK_LBUTTON);
    // The guideline takes the mouse coordinate itself. Keeping the offset of the press at 201
    // would give 256.
    EXPECT_EQ(257, document.GetVertGuide(0));
    EXPECT_EQ(0, view.m_guideFirstMove);
    // The jump in y must not matter to a vertical guideline, nor move the horizontal one.
    Send(WM_MOUSEMOVE, CPoint(263, 20), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(263, 20));
    EXPECT_EQ(263, document.GetVertGuide(0));
    EXPECT_EQ(100, document.GetHorzGuide(0));
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(0, view.m_captured);
    EXPECT_EQ(snapshots, static_cast<int>(document.UndoList.GetCount()));

    Send(WM_LBUTTONDOWN, CPoint(300, 100), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(300, 60), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(300, 60));
    EXPECT_EQ(60, document.GetHorzGuide(0));
    EXPECT_EQ(snapshots, static_cast<int>(document.UndoList.GetCount()));
}

TEST_F(GuidelineDragTest, GuidelineFromTheRulerDroppedOutsideTheViewIsDeleted)
{
    const struct
    {
        int vertical;
        CPoint release; // client pixels
        bool kept;
    } cases[] = {
        {1, {-10, 100}, false},
        {0, {100, -10}, false},
        {1, {100, 100}, true},
        {0, {100, 100}, true},
    };
    for (const auto& c : cases) {
        // A reference to the document's array, so the later checks see the drag change it.
        CArray<int, int>& guides = c.vertical ? document.VerticalGuides : document.HorizontalGuides;
        // A new guideline is appended, so its index is the old count: with one present it gets
        // index 1 and the size becomes 2.
        const int count = static_cast<int>(guides.GetSize());
        view.BeginGuidelineDrag(c.vertical);
        ASSERT_EQ(count + 1, static_cast<int>(guides.GetSize()));
        EXPECT_EQ(c.vertical ? ToolMode::VertGuideDrag : ToolMode::HorzGuideDrag, view.m_toolMode);
        EXPECT_EQ(count, view.m_guideIndex);
        EXPECT_EQ(1, view.m_captured);
        // It starts at the visible canvas's top-left edge.
        const CPoint edge = view.DeviceToLogicalPoint(CPoint(0, 0));
        EXPECT_EQ(c.vertical ? edge.x : edge.y, guides[count]);

        // Moved inside the view first, so the release point alone decides whether the guideline
        // stays.
        Send(WM_MOUSEMOVE, CPoint(150, 150), MK_LBUTTON);
        EXPECT_EQ(150, guides[count]);
        ReleaseAtClient(c.release);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(0, view.m_captured);
        EXPECT_EQ(c.kept ? count + 1 : count, static_cast<int>(guides.GetSize()));
    }
}
