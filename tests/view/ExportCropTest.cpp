/*
 * Drives the view with mouse messages and checks what the export crop and the place-inside tool
 * leave behind in the view and the document. The crop tests send press, move and release, then
 * read FrameRect, ExportCrop and the tool mode. The place-inside tests drag a rectangle or a group
 * onto another rectangle and look at the target's image, the selection and the undo count. A
 * finished gesture puts the tool back to Selector, so loops set the mode again on each pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "platform/classlib/CClientDC.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// A shown 400 x 300 canvas driven by mouse messages at canvas points.
class ExportCropTest : public CanvasFixture<>
{
protected:
    ExportCropTest() : CanvasFixture(400, 300) { document.UndoDepth = 20; }

    void SetUp() override
    {
        ::SetCursorPos(1200, 1000);
        ASSERT_TRUE(Show(400, 300));
    }
    // An export crop whose frame and handles have been painted.
    void ShowCrop(const CRect& crop)
    {
        document.AnimationMode = 0;
        document.ExportCrop = 1;
        document.FrameRect = crop;
        view.m_toolMode = ToolMode::Selector;
        // This drawing happens outside a paint message, so OnPrepareDC has to be called by hand,
        // and before DrawCropFrame, for the frame to use the view's own DC setup.
        CClientDC dc(&view);
        view.OnPrepareDC(&dc);
        view.DrawCropFrame(&dc);
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
};

} // namespace

TEST_F(ExportCropTest, ClickRemovesTheCropOrKeepsTheWholeCanvasOfAnAnimation)
{
    for (int animation : {0, 1}) {
        document.AnimationMode = animation;
        document.ExportCrop = 1;
        document.CanvasCrop = 1;
        document.FrameRect = CRect(10, 10, 50, 50);
        view.m_cropFrameShown = 1;
        view.m_toolMode = ToolMode::ExportCrop;
        // Press and release at the same point span no rectangle, so the old 10..50 crop is not
        // replaced by a new one. A still picture loses its crop; an animation falls back to the
        // full 400 x 300 canvas and keeps ExportCrop set.
        Send(WM_LBUTTONDOWN, CPoint(100, 100), MK_LBUTTON);
        Send(WM_LBUTTONUP, CPoint(100, 100));
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(0, view.m_captured);
        EXPECT_EQ(0, view.m_cropFrameShown);
        if (animation) {
            EXPECT_EQ(CRect(0, 0, 400, 300), document.FrameRect);
            EXPECT_EQ(0, document.CanvasCrop);
            EXPECT_EQ(1, document.ExportCrop);
        } else {
            EXPECT_TRUE(document.FrameRect.IsRectNull());
            EXPECT_EQ(0, document.ExportCrop);
        }
    }
}

TEST_F(ExportCropTest, DraggedRectangleBecomesTheNormalisedCrop)
{
    // The second case drags from bottom right to top left and must still give left < right and top
    // < bottom. With Shift the larger side sets both: the drag is 100 wide and 80 high, so the
    // bottom becomes 40 + 100 = 140.
    const struct
    {
        CPoint from, to;
        UINT flags;
        CRect crop;
    } cases[] = {
        {{50, 40}, {150, 120}, 0, {50, 40, 150, 120}},
        {{150, 120}, {50, 40}, 0, {50, 40, 150, 120}},
        {{50, 40}, {150, 120}, MK_SHIFT, {50, 40, 150, 140}},
        // Beyond the canvas: stored as drawn, nothing else happens.
        {{50, 40}, {-100, -80}, 0, {-100, -80, 50, 40}},
        {{350, 250}, {700, 600}, 0, {350, 250, 700, 600}},
    };
    for (const auto& c : cases) {
        document.ExportCrop = 1;
        document.FrameRect.SetRectEmpty();
        view.m_toolMode = ToolMode::ExportCrop;
        Send(WM_LBUTTONDOWN, c.from, c.flags | MK_LBUTTON);
        EXPECT_EQ(1, view.m_captured);
        Send(WM_MOUSEMOVE, c.to, c.flags | MK_LBUTTON);
        // The crop itself follows the mouse.
        EXPECT_EQ(c.crop, document.FrameRect) << c.to.x;
        Send(WM_LBUTTONUP, c.to, c.flags);
        EXPECT_EQ(c.crop, document.FrameRect) << c.to.x;
        EXPECT_EQ(1, document.ExportCrop);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    }
}

// The corner moves by the mouse displacement, not to the mouse point, so a press 5 pixels off the
// corner does not make it jump. Pressing at (95, 75) and releasing at (75, 65) is a move of (-20,
// -10), which takes the corner from (100, 80) to (80, 70).
TEST_F(ExportCropTest, CropHandlesMoveTheirCorner)
{
    const CRect start(100, 80, 200, 160);
    const CRect cleared(0, 0, 0, 0);
    // With Ctrl, (95, 75) to (135, 80) is a move of (40, 5): x wins, so the left edge becomes 140
    // and the top stays 80. The two cleared cases would put the corner at (260, 210) and at (-55,
    // -55), each beyond the opposite corner.
    const struct
    {
        CPoint press, to;
        UINT flags;
        CRect crop; // empty: the crop was removed
    } cases[] = {
        {{95, 75}, {75, 65}, 0, {80, 70, 200, 160}},
        {{205, 165}, {255, 205}, 0, {100, 80, 250, 200}},
        // Handle A past handle B clears the crop.
        {{95, 75}, {255, 205}, 0, cleared},
        {{205, 165}, {-50, -50}, 0, cleared},
        // Ctrl: along the axis of the larger displacement only.
        {{95, 75}, {135, 80}, MK_CONTROL, {140, 80, 200, 160}},
        {{95, 75}, {97, 115}, MK_CONTROL, {100, 120, 200, 160}},
        {{205, 165}, {260, 170}, MK_CONTROL, {100, 80, 255, 160}},
        // Far outside the canvas is harmless.
        {{205, 165}, {605, 505}, 0, {100, 80, 600, 500}},
    };
    for (const auto& c : cases) {
        // Each pass paints afresh because the previous one has moved or removed the crop.
        ShowCrop(start);
        ASSERT_EQ(1, view.m_cropFrameShown);
        Send(WM_LBUTTONDOWN, c.press, c.flags | MK_LBUTTON);
        EXPECT_EQ(ToolMode::ExportCropCorner, view.m_toolMode);
        // x = 150 is the middle of the start crop, so it tells presses at the top left handle (1)
        // from those at the bottom right (2).
        EXPECT_EQ(c.press.x < 150 ? 1 : 2, view.m_pressedHandle);
        Send(WM_MOUSEMOVE, c.to, c.flags | MK_LBUTTON);
        Send(WM_LBUTTONUP, c.to, c.flags);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(0, view.m_captured);
        EXPECT_EQ(c.crop, document.FrameRect) << c.to.x << "," << c.to.y;
        EXPECT_EQ(c.crop.IsRectNull() ? 0 : 1, document.ExportCrop) << c.to.x << "," << c.to.y;
    }
}

TEST_F(ExportCropTest, PressBesideTheHandlesSelectsAsUsual)
{
    CDrawObject* object = AddRectangle(CRect(20, 20, 80, 80));
    ShowCrop(CRect(100, 80, 200, 160));
    Send(WM_LBUTTONDOWN, CPoint(50, 50), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(50, 50));
    EXPECT_EQ(object, view.m_activeObject);
    EXPECT_EQ(CRect(100, 80, 200, 160), document.FrameRect);
}

TEST_F(ExportCropTest, PlaceInsideReleasedOnNothingOrOnTheSourceChangesNothing)
{
    CDrawObject* source = AddRectangle(CRect(50, 50, 120, 120));
    CDrawObject* target = AddRectangle(CRect(200, 50, 300, 150));
    // (350, 250) is outside both rectangles; (85, 85) is the middle of the source itself, so the
    // object is dropped where it was picked up.
    for (CPoint release : {CPoint(350, 250), CPoint(85, 85)}) {
        const int snapshots = Snapshots();
        view.m_toolMode = ToolMode::PlaceInside;
        Drag(CPoint(85, 85), release);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(0, view.m_captured);
        EXPECT_TRUE(target->Image.IsEmpty());
        EXPECT_TRUE(source->Image.IsEmpty());
        EXPECT_EQ(0, target->PaintLayerOn);
        EXPECT_EQ(snapshots, Snapshots());
    }
}

TEST_F(ExportCropTest, PlacedObjectStaysAndTheTargetShowsItsPicture)
{
    for (bool bitmap : {false, true}) {
        // Each case on a row of its own.
        const CSize row(0, bitmap ? 140 : 0);
        CDrawObject* source = AddRectangle(CRect(50, 50, 120, 120) + row);
        CDrawObject* target = AddRectangle(CRect(200, 50, 300, 150) + row);
        // A plain rectangle is rendered at the size of its update rectangle, while a bitmap passes
        // on its own 8 x 6 pixels, whatever its size on the canvas.
        CSize picture = source->GetUpdateRect().Size();
        if (bitmap) {
            std::vector<BYTE> pixels(8 * 6 * 4, 200);
            source->Type = OBJ_BITMAPC;
            source->SetImage(pixels.data(), 8, 6, false);
            source->LayerSharpen = 30;
            picture = CSize(8, 6);
        }
        // Taken before the drag to prove that the source does not travel with the mouse.
        const CRect box = source->GetOuterRect();
        const int snapshots = Snapshots();
        view.m_toolMode = ToolMode::PlaceInside;
        Send(WM_LBUTTONDOWN, CPoint(85, 85) + row, MK_LBUTTON);
        EXPECT_EQ(source, view.m_activeObject);
        Send(WM_MOUSEMOVE, CPoint(250, 100) + row, MK_LBUTTON);
        EXPECT_EQ(target, view.m_placeTarget);
        Send(WM_LBUTTONUP, CPoint(250, 100) + row);

        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(target, view.m_activeObject);
        ASSERT_NE(nullptr, document.Objects.Find(source));
        EXPECT_EQ(box, source->GetOuterRect());
        EXPECT_EQ(picture.cx, target->Image.m_nWidth) << bitmap;
        EXPECT_EQ(picture.cy, target->Image.m_nHeight) << bitmap;
        EXPECT_EQ(picture.cx, target->BitmapWidth);
        EXPECT_EQ(picture.cy, target->BitmapHeight);
        EXPECT_EQ(1, target->PaintLayerOn);
        EXPECT_EQ(bitmap ? 30 : 0, target->LayerSharpen);
        EXPECT_EQ(snapshots + 1, Snapshots());
    }
}

TEST_F(ExportCropTest, GroupIsPlacedIntoTheTarget)
{
    CDrawObject* left = AddRectangle(CRect(20, 50, 60, 90));
    CDrawObject* right = AddRectangle(CRect(100, 50, 140, 90));
    CDrawObject* target = AddRectangle(CRect(200, 50, 300, 150));
    CDrawObjectList members;
    members.AddTail(left);
    members.AddTail(right);
    ASSERT_NE(nullptr, document.GroupSelection(members));
    // The target receives one picture of the whole group, gap included, so its width runs from the
    // left member's left edge to the right member's right edge.
    const int width = right->GetUpdateRect().right - left->GetUpdateRect().left;

    // The group replaces an earlier selection.
    CDrawObjectList earlier;
    earlier.AddTail(target);
    view.SetMultiSelection(earlier);
    view.m_toolMode = ToolMode::PlaceInside;
    // Between the members: the group, not an object.
    Send(WM_LBUTTONDOWN, CPoint(80, 70), MK_LBUTTON);
    EXPECT_EQ(2, static_cast<int>(view.m_multiSelection.GetCount()));
    EXPECT_FALSE(view.IsInMultiSelection(target));
    EXPECT_EQ(1, view.m_captured);
    Send(WM_MOUSEMOVE, CPoint(250, 100), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(250, 100));

    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(target, view.m_activeObject);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(width, target->Image.m_nWidth);
    EXPECT_EQ(1, target->PaintLayerOn);
    EXPECT_NE(nullptr, document.Objects.Find(left));
    EXPECT_NE(nullptr, document.Objects.Find(right));
}

TEST_F(ExportCropTest, PlaceInsideTracksTheHoverTargetAndRightButtonEndsIt)
{
    CDrawObject* source = AddRectangle(CRect(50, 50, 120, 120));
    CDrawObject* target = AddRectangle(CRect(200, 50, 300, 150));
    view.SetSelection(source);
    view.m_toolMode = ToolMode::PlaceInside;
    // No button is down here: the target is tracked on plain moves. The source under the mouse and
    // empty canvas both give null, so neither can become the target.
    Send(WM_MOUSEMOVE, CPoint(250, 100));
    EXPECT_EQ(target, view.m_placeTarget);
    Send(WM_MOUSEMOVE, CPoint(85, 85));
    EXPECT_EQ(nullptr, view.m_placeTarget);
    Send(WM_MOUSEMOVE, CPoint(350, 250));
    EXPECT_EQ(nullptr, view.m_placeTarget);

    Send(WM_LBUTTONDOWN, CPoint(85, 85), MK_LBUTTON);
    EXPECT_EQ(1, view.m_captured);
    // The right press comes over a valid target, yet it cancels: capture is released and the
    // target gets no picture.
    Send(WM_RBUTTONDOWN, CPoint(250, 100), MK_RBUTTON);
    EXPECT_EQ(0, view.m_captured);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_TRUE(target->Image.IsEmpty());
}
