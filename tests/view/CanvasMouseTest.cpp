/*
 * Drives the canvas view with real window messages and checks what the mouse does to tools,
 * handles, objects, the undo list and the status panes. The fixture joins a document, a view and
 * recording hosts; Open must create the window before messages are sent, and Select must lay out
 * the handles before one is pressed. Send maps canvas points to client points and waits for the
 * view to handle the message, so state can be read on the next line. Drag builds a press, move and
 * release from it. Several tests write view or object fields directly to reach a state without its
 * usual steps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "document/CZelkoraDoc.h"
#include "geometry/CBezier.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "resources/Resource.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/FakeTimelineHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// The view is a member of the fixture, so the empty PostNcDestroy leaves the object alone when its
// window goes. RunSliderPopup answers at once with a preset value instead of waiting for a user,
// and keeps the bitmap id it was asked to show.
class MouseView : public CZelkoraView
{
public:
    void PostNcDestroy() override {}
    BOOL RunSliderPopup(int& value, UINT bitmapId) override
    {
        sliderBitmap = bitmapId;
        value = sliderAnswer;
        return TRUE;
    }
    UINT sliderBitmap = 0;
    int sliderAnswer = 0;
};

// Holds Ctrl for GetKeyState on this thread while it lives.
class CtrlHeld
{
public:
    CtrlHeld()
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        ::memcpy(state, m_saved, sizeof(state));
        // The high bit marks a key as down. The rest of the table is the saved copy, so Ctrl is
        // the one key that changes.
        state[VK_CONTROL] = 0x80;
        ::SetKeyboardState(state);
    }
    // Puts the whole saved table back, so the object's scope decides how long Ctrl is down.
    ~CtrlHeld() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// A shown view over a 400 x 300 canvas, driven by mouse messages at the
// client points of canvas points.
class CanvasMouseTest : public testing::Test
{
protected:
    CanvasMouseTest()
    {
        document.CanvasWidth = 400;
        document.CanvasHeight = 300;
        // The document is a fixture member and must not be deleted along with its last view, as an
        // MFC document with auto-delete would be.
        document.m_bAutoDelete = FALSE;
        document.AddView(&view);
    }
    ~CanvasMouseTest() override
    {
        // A test may have destroyed the window already, and some never open one.
        if (view.m_hWnd != nullptr)
            view.DestroyWindow();
        timeline.OnRouteWheel = nullptr;
    }

    void Open(float zoom = 1.0f)
    {
        // The zoom and the sizes that follow from it are set before the window exists, so its
        // first messages already see them.
        view.m_zoomScale = zoom;
        view.UpdateZoomSizes();
        CRect frame(0, 0, 400, 300);
        ::AdjustWindowRectEx(&frame, WS_POPUP, FALSE, 0);
        // A failed ASSERT leaves Open only; the calling test carries on.
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"Canvas", WS_POPUP | WS_VISIBLE, frame, nullptr, 0));
        view.SetForegroundWindow();
        PumpPending();
    }
    // Uses the view's own mapping, so a test can give the same canvas point at any zoom or scroll
    // position.
    void Send(UINT message, CPoint canvas, UINT flags = 0)
    {
        const CPoint client = view.LogicalToDevicePoint(canvas);
        view.SendMessage(message, flags, MAKELPARAM(client.x, client.y));
    }
    // One move goes straight to the end point, even when both points are equal. The release
    // carries no MK_LBUTTON, as in Windows, where the button is already up by then.
    void Drag(CPoint from, CPoint to, UINT flags = 0)
    {
        Send(WM_LBUTTONDOWN, from, flags | MK_LBUTTON);
        Send(WM_MOUSEMOVE, to, flags | MK_LBUTTON);
        Send(WM_LBUTTONUP, to, flags);
    }
    CDrawObject* AddRectangle(const CRect& rect)
    {
        CDrawObject* object = document.InsertNewObject();
        object->MakeRectangle(rect);
        return object;
    }
    // Selects the object and lays its handles out as a draw would.
    void Select(CDrawObject* object)
    {
        view.SetSelection(object);
        view.DrawHandles(nullptr);
    }
    CPoint HandleCentre(int handle)
    {
        // Handles 1 to 8 use entries 0 to 7, and those from 11 on follow at entry 8, so handle 13
        // is entry 10. Numbers 9 and 10 stand for moving the object and have no rectangle; passing
        // them here would give the entries of 7 and 8.
        const RECT& r = view.m_handleRects[handle <= 8 ? handle - 1 : handle - 3];
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Tests compare this before and after an action, since the list may already hold earlier
    // steps.
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }

    // Members are destroyed in reverse order, so the view goes first, while the document and both
    // hosts still exist.
    ViewHostRecorder host;
    FakeTimelineHost timeline;
    CZelkoraDoc document;
    MouseView view;
};

} // namespace

TEST_F(CanvasMouseTest, SnappingAppliesEdgeGridAndGuidesInOrder)
{
    Open();
    // With spacing 20, 29 goes down to 20 and the halfway value 30 goes up to 40. Negative values
    // also go to the nearest line: -9 becomes 0.
    document.GridSpacing = 20;
    // The order of the two matters. 141 is 9 away from 150 and 6 from 147, yet 150 is expected:
    // the guideline added first wins over the nearer one. From 140, 150 is exactly 10 away and out
    // of range, so 147 takes it.
    document.VerticalGuides.Add(150);
    document.VerticalGuides.Add(147);
    struct Case
    {
        int snapToGrid;
        CPoint in;
        bool edges, grid, guides;
        CPoint out;
    };
    const Case cases[] = {
        {0, {397, 296}, true, false, false, {400, 296}}, // strictly inside 396..404
        {0, {403, 303}, true, false, false, {400, 300}},
        {0, {404, 304}, true, false, false, {404, 304}},
        {0, {396, 304}, false, false, false, {396, 304}},
        {1, {29, 30}, false, true, false, {20, 40}},
        {1, {-9, 9}, false, true, false, {0, 0}},
        {0, {141, 50}, false, false, true, {150, 50}}, // within 10 of the guideline
        {0, {160, 50}, false, false, true, {160, 50}},
        {1, {131, 50}, false, true, true, {147, 60}}, // grid to 140 first, then the guideline
    };
    for (const Case& c : cases) {
        view.m_snapToGrid = c.snapToGrid;
        EXPECT_EQ(c.out, view.SnapPoint(c.in, c.edges, c.grid, c.guides, 0, 0, 0)) << c.in.x << "," << c.in.y;
    }
}

TEST_F(CanvasMouseTest, HandleHitTestNumbersTheFrameAndScalesWithTheZoom)
{
    for (float zoom : {4.0f, 0.25f}) {
        // The second pass adds another rectangle in the same place; Select picks the new one.
        CDrawObject* object = AddRectangle(CRect(40, 40, 120, 100));
        Open(zoom);
        EXPECT_EQ(0, view.HitTestHandle(CPoint(40, 40))); // nothing selected
        Select(object);
        for (int handle = 1; handle <= 8; ++handle)
            EXPECT_EQ(handle, view.HitTestHandle(HandleCentre(handle)));
        // The middle of the object is inside the frame but on no handle.
        EXPECT_EQ(0, view.HitTestHandle(object->GetUpdateRect().CenterPoint()));
        // Handles keep their size on the canvas, not on the screen. 24 pixels at zoom 4 are 6
        // units, and 6 units at zoom 0.25 are 1.5 pixels, hence the bound of 2.
        const int width = view.LogicalToDeviceRect(view.m_handleRects[0]).Width();
        if (zoom > 1)
            EXPECT_EQ(24, width);
        else
            EXPECT_LE(width, 2);
        // The same view object gets a new window at the other zoom, so the old one must go first.
        view.DestroyWindow();
    }
}

TEST_F(CanvasMouseTest, CursorFollowsModeHandleAndCapture)
{
    CDrawObject* flare = AddRectangle(CRect(10, 10, 50, 50));
    struct Case
    {
        ToolMode mode;
        int hot, captured, closing;
        bool flareActive, ctrl;
        int id;
    };
    const Case cases[] = {
        {ToolMode::Selector, kNoHandle, 0, 0, false, false, kCursorArrow},
        {ToolMode::Selector, kHandleMoving, 0, 0, false, false, IDC_CURSOR_MOVE},
        {ToolMode::Selector, kHandleTopLeft, 0, 0, false, false, IDC_CURSOR_SIZE_NWSE},
        {ToolMode::Selector, kHandleBottomRight, 0, 0, false, false, IDC_CURSOR_SIZE_NWSE},
        {ToolMode::Selector, kHandleBottomRight, 0, 0, false, true, IDC_CURSOR_FREE_RESIZE},
        {ToolMode::Selector, kHandleBottomLeft, 0, 0, false, false, IDC_CURSOR_SIZE_NESW},
        {ToolMode::Selector, kHandleTopMiddle, 0, 0, false, false, IDC_CURSOR_SIZE_NS},
        {ToolMode::Selector, kHandleLeftMiddle, 0, 0, false, false, IDC_CURSOR_SIZE_WE},
        {ToolMode::Selector, kHandleMovingLocked, 0, 0, false, false, IDC_CURSOR_MOVE_LOCKED},
        {ToolMode::Selector, kHandleDetail, 0, 0, false, false, IDC_CURSOR_MARKER},
        {ToolMode::Selector, kRaysCount, 0, 0, true, false, IDC_CURSOR_LAMP},
        {ToolMode::Zoom, kNoHandle, 0, 0, false, false, IDC_CURSOR_ZOOM},
        {ToolMode::Zoom, kNoHandle, 1, 0, false, false, IDC_CURSOR_ZOOM_FRAME},
        {ToolMode::AddText, kNoHandle, 0, 0, false, false, IDC_CURSOR_TEXT},
        {ToolMode::AddCurve, kNoHandle, 0, 1, false, false, IDC_CURSOR_NODE},
        {ToolMode::AddCurve, kNoHandle, 0, 0, false, false, IDC_CURSOR_CROSSHAIR},
        {ToolMode::Pencil, kNoHandle, 0, 0, false, false, IDC_CURSOR_PENCIL},
        {ToolMode::Skew, kNoHandle, 0, 0, false, false, kCursorArrow},
        {ToolMode::Skew, kSkewRight, 0, 0, false, false, IDC_CURSOR_SIZE_NS},
        {ToolMode::Skew, 7, 0, 0, false, false, kCursorUnchanged}, // not a skew handle
        {ToolMode::PickTransparentColor, kNoHandle, 0, 0, false, false, IDC_CURSOR_FIELD},
        {ToolMode::AddLensFlare, kNoHandle, 0, 0, false, false, IDC_CURSOR_CROSSHAIR},
        {ToolMode::Locked, kNoHandle, 0, 0, false, false, kCursorDefault},
        {ToolMode::TextureTransform, kNoHandle, 0, 0, false, false, kCursorDefault},
    };
    // Each row writes the complete state that it depends on, so nothing carries over from the row
    // before. No window is open yet: the choice needs the view's fields and the keyboard state
    // alone.
    for (const Case& c : cases) {
        view.m_toolMode = c.mode;
        view.m_hotHandle = c.hot;
        view.m_captured = c.captured;
        view.m_pathClosing = c.closing;
        flare->DropType = c.flareActive ? EFF_LENSFLARE : 0;
        view.m_activeObject = c.flareActive ? flare : nullptr;
        if (c.ctrl) {
            // Lives for this one check, so Ctrl is up again for the next row.
            CtrlHeld ctrl;
            EXPECT_EQ(c.id, view.ChooseCursorId()) << c.mode << "/" << c.hot;
        } else {
            EXPECT_EQ(c.id, view.ChooseCursorId()) << c.mode << "/" << c.hot;
        }
    }
    view.m_activeObject = nullptr;

    // The chosen cursor is the view's own loaded copy.
    Open();
    view.m_toolMode = ToolMode::Rotate;
    // WM_SETCURSOR carries the window in wParam, and the hit-test code and mouse message in
    // lParam. Sending it directly makes the result independent of where the real pointer is.
    view.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ASSERT_NE(nullptr, view.m_cursors[6]);
    EXPECT_EQ(21804u, CZelkoraView::s_cursorIds[6]);
    EXPECT_EQ(view.m_cursors[6], ::GetCursor());
}

TEST_F(CanvasMouseTest, ObjectHintDescribesTheActiveObject)
{
    CDrawObject* object = AddRectangle(CRect(10, 10, 50, 50));
    view.ShowObjectHint();
    EXPECT_EQ(CString(L"Ready."), host.panes[0]);
    view.m_activeObject = object;
    view.ShowObjectHint();
    EXPECT_EQ(CString(L"Object: Closed Path"), host.panes[0]);
    object->Type = OBJ_POLYNOME;
    view.ShowObjectHint();
    EXPECT_EQ(CString(L"Object: Polynome"), host.panes[0]);
    object->Type = OBJ_BITMAPC;
    view.ShowObjectHint();
    EXPECT_EQ(CString(L"Object: Bitmap (DoubleClick to Edit, CTRL && DoubleClick - Preserve Transparency)"),
              host.panes[0]);
    const BYTE data[4] = {1, 2, 3, 4};
    // The type was last set to bitmap and is not touched here; attaching the data is enough to
    // change the hint to a package.
    object->SetPackageData(data, 4);
    view.ShowObjectHint();
    EXPECT_EQ(CString(L"Object: Package (DoubleClick to open and edit the package in a new window)"), host.panes[0]);
    view.m_activeObject = nullptr;
}

TEST_F(CanvasMouseTest, ShapeToolsDrawSnapAndReturnToTheSelector)
{
    struct Case
    {
        ToolMode mode;
        CPoint from, to;
        UINT flags;
        const wchar_t* name;
        CRect band; // the rubber band at the release
        int grid = 0;
    };
    // In the first row both ends snap to the canvas edges: (2, -3) to (0, 0) and 398 to 400. In
    // the third, 244 is 6 short of the guideline and moves to 250. Shift makes a square from the
    // longer side, so 100 x 50 becomes 100 x 100. In the grid row (21, 29) goes to (20, 20) and
    // (119, 91) to (120, 100), as 91 is nearer to 100 than to 80.
    const Case cases[] = {
        {ToolMode::AddRectangle, {2, -3}, {398, 150}, 0, L"Rectangle", {0, 0, 400, 150}},
        {ToolMode::AddRectangle, {50, 50}, {200, 298}, 0, L"Rectangle", {50, 50, 200, 300}},
        {ToolMode::AddRectangle, {30, 30}, {244, 120}, 0, L"Rectangle", {30, 30, 250, 120}}, // the guideline at 250
        {ToolMode::AddEllipse, {50, 50}, {150, 100}, MK_SHIFT, L"Circle", {50, 50, 150, 150}},
        {ToolMode::AddRectangle, {50, 50}, {150, 100}, MK_SHIFT, L"Rectangle", {50, 50, 150, 150}},
        {ToolMode::AddRoundedRectangle, {20, 30}, {120, 90}, 0, L"Round-Rect", {20, 30, 120, 90}},
        {ToolMode::AddRoundedRectangle, {21, 29}, {119, 91}, 0, L"Round-Rect", {20, 20, 120, 100}, 1},
        {ToolMode::AddStar, {20, 30}, {120, 90}, 0, L"Star", {20, 30, 120, 90}},
    };
    Open();
    document.GridSpacing = 20;
    document.VerticalGuides.Add(250);
    for (const Case& c : cases) {
        view.m_snapToGrid = c.grid;
        const int before = Snapshots();
        const INT_PTR count = document.Objects.GetCount();
        view.m_toolMode = c.mode;
        Drag(c.from, c.to, c.flags);
        // Stops here on failure, because the next line takes the tail of the list as the new
        // object.
        ASSERT_EQ(count + 1, document.Objects.GetCount()) << c.mode;
        CDrawObject* object = document.Objects.GetTail();
        EXPECT_EQ(CString(c.name), object->KindName) << c.mode;
        EXPECT_EQ(c.band, CRect(view.m_dragRect)) << c.mode;
        EXPECT_EQ(object, view.m_activeObject) << c.mode;
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(0, view.m_captured);
        // The whole drag is a single undo step.
        EXPECT_EQ(before + 1, Snapshots()) << c.mode;
        // Find gives the position of the match, so 0 means that the pane's text begins with it.
        EXPECT_EQ(0, host.panes[1].Find(L"RGB (")) << c.mode; // the new object's colour
        if (c.mode == ToolMode::AddStar) {
            CBezier star;
            // Compares the number of points with a star built from the same two arguments, not the
            // shape itself.
            star.MakeStar(4, 4);
            EXPECT_EQ(star.GetCount(), object->Outline.GetCount());
        }
    }
}

TEST_F(CanvasMouseTest, StarToolDrawsNoOutlineWhileDragging)
{
    Open();
    for (ToolMode mode : {ToolMode::AddRectangle, ToolMode::AddStar}) {
        view.m_toolMode = mode;
        Send(WM_LBUTTONDOWN, CPoint(20, 30), MK_LBUTTON);
        // A small square on the band's right edge.
        const CPoint edge = view.LogicalToDevicePoint(CPoint(120, 60));
        CClientDC dc(&view);
        // Reads a 7 x 7 square around (120, 60). The band will run from y = 30 to 90 with its
        // right side at x = 120, so an outline has to cross the square halfway down.
        const auto strip = [&] {
            std::vector<COLORREF> pixels;
            for (int y = edge.y - 3; y <= edge.y + 3; ++y)
                for (int x = edge.x - 3; x <= edge.x + 3; ++x)
                    pixels.push_back(dc.GetPixel(x, y));
            return pixels;
        };
        // Taken after the press and before the move, so the move alone can make a difference.
        const std::vector<COLORREF> before = strip();
        Send(WM_MOUSEMOVE, CPoint(120, 90), MK_LBUTTON);
        EXPECT_EQ(mode == ToolMode::AddStar, before == strip()) << mode;
        // The pane shows the start and the size, 120 - 20 by 90 - 30, also for the star, which has
        // no outline to go by.
        EXPECT_EQ(CString(L"20, 30 => 100 x 60"), host.panes[1]) << mode;
        Send(WM_LBUTTONUP, CPoint(120, 90));
        // Lets the repaint caused by the new object finish before the next tool takes its first
        // picture.
        PumpPending();
    }
}

TEST_F(CanvasMouseTest, FrameToolSizesAHoleOfEvenThicknessUnlessCtrl)
{
    Open();
    view.m_toolMode = ToolMode::AddRectFrame;
    Drag(CPoint(100, 100), CPoint(200, 180));
    // The release ends just the first stage. The capture stays, and moves without a button now
    // size the hole.
    EXPECT_EQ(1, view.m_captured);
    EXPECT_EQ(CRect(100, 100, 200, 180), view.m_frameOuterRect);
    // The outer rectangle has its centre at (150, 140) and half sizes 50 and 40. A half width of
    // 30 leaves a border of 20, so the half height becomes 40 - 20 = 20 and the hole runs from 120
    // to 160. With Ctrl the height follows the mouse instead: 140 - 30 to 140 + 30.
    Send(WM_MOUSEMOVE, CPoint(180, 170)); // 30 from the centre each way
    EXPECT_EQ(CRect(120, 120, 180, 160), CRect(view.m_dragRect));
    Send(WM_MOUSEMOVE, CPoint(180, 170), MK_CONTROL);
    EXPECT_EQ(CRect(120, 110, 180, 170), CRect(view.m_dragRect));
    // 400 is 250 from the centre and is held to the half width of 50; 150 is 10 from it, giving
    // 130 to 150.
    Send(WM_MOUSEMOVE, CPoint(400, 150), MK_CONTROL); // never beyond the outer rectangle
    EXPECT_EQ(CRect(100, 130, 200, 150), CRect(view.m_dragRect));
    const INT_PTR count = document.Objects.GetCount();
    // The second press fixes the hole, adds the object and ends the tool without waiting for a
    // release.
    Send(WM_LBUTTONDOWN, CPoint(180, 160), MK_LBUTTON);
    EXPECT_EQ(count + 1, document.Objects.GetCount());
    EXPECT_EQ(CString(L"Frame"), document.Objects.GetTail()->KindName);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(0, view.m_captured);
}

TEST_F(CanvasMouseTest, SelectorMovesPastFourUnitsAndTakesOneCheckpoint)
{
    struct Case
    {
        CPoint move;
        CPoint outer; // expected outer top-left afterwards
        int snapshots;
    };
    Open();
    // Below the limit of 100 the canvas counts as fast and the object itself follows the mouse.
    view.m_drawTime = 50;
    CDrawObject* object = AddRectangle(CRect(100, 100, 180, 160));
    const CPoint start = object->GetOuterRect().TopLeft();
    // Keyframes are captured at the timeline's frame 7 when something moved.
    view.EnsureTrackAndRecordKeyframe(object, 0, LANE_MOTION);
    document.Animation.AutoCapture = 1;
    timeline.OnGetTimelineFrame = [] { return 7; };
    // Four units on both axes are still a click; five on one axis make a move. The moving row has
    // to come last, since its keyframe at frame 7 is not removed and would be found by any row
    // after it.
    const Case cases[] = {
        {{0, 0}, start, 0},
        {{4, -4}, start, 0},
        {{5, 0}, start + CPoint(5, 0), 1},
    };
    for (const Case& c : cases) {
        // Puts the object back before the snapshots are counted, so this step is not part of the
        // comparison.
        object->MoveTo(start.x, start.y);
        Select(object);
        const int before = Snapshots();
        const CPoint press(140, 130);
        Drag(press, press + c.move);
        EXPECT_EQ(c.outer, object->GetOuterRect().TopLeft()) << c.move.x;
        EXPECT_EQ(before + c.snapshots, Snapshots()) << c.move.x;
        EXPECT_EQ(c.snapshots == 1, document.Animation.FindKeyframeAt(7, object->ObjectId, LANE_MOTION) != nullptr)
            << c.move.x;
        EXPECT_EQ(object, view.m_activeObject);
        EXPECT_EQ(0, view.m_hotHandle); // a fast canvas drags the object itself
    }
}

TEST_F(CanvasMouseTest, SelectorDragFarOutsideTheWindowPutsTheObjectBack)
{
    Open();
    view.m_drawTime = 200;
    CDrawObject* object = AddRectangle(CRect(100, 100, 180, 160));
    const CPoint start = object->GetOuterRect().TopLeft();
    Select(object);
    Send(WM_LBUTTONDOWN, CPoint(140, 130), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(160, 130), MK_LBUTTON);
    EXPECT_EQ(start + CPoint(20, 0), object->GetOuterRect().TopLeft());
    EXPECT_EQ(9, view.m_hotHandle); // a slow canvas drags an outline
    CRect client;
    view.GetClientRect(&client);
    // Sent in client coordinates because the limit is measured from the window: 111 pixels beyond
    // its right edge. The drag ends on this move, with no release, and the object returns to its
    // start.
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right + 111, 130));
    EXPECT_EQ(start, object->GetOuterRect().TopLeft());
    EXPECT_EQ(0, view.m_captured);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
}

TEST_F(CanvasMouseTest, CornersKeepTheAspectExceptFreeCornerThree)
{
    struct Case
    {
        int handle;
        CPoint delta;
        bool ctrl;
        CRect pending; // outer x, y, right, bottom of the placement
        bool freeForm = false;
    };
    Open();
    CDrawObject* object = AddRectangle(CRect(100, 100, 180, 140));
    const CRect outer = object->GetOuterRect();
    // Height per unit of width. For an outer box of 80 x 40 it would be 0.5.
    const double a = static_cast<double>(outer.Height()) / outer.Width();
    // With that 80 x 40 box, pulling corner 3 by (22, 30) gives a width of 102 and a height of 51;
    // the 30 is ignored. Ctrl or the host's free-form setting lets the height follow the mouse,
    // but the setting does nothing for corner 4. The corner opposite the pressed one stays put:
    // for corner 1 the right and bottom are fixed. Handle 6 changes the width alone.
    const Case cases[] = {
        {3, {22, 30}, false, {outer.left, outer.top, outer.right + 22, outer.top + int((outer.Width() + 22) * a)}},
        {3, {22, 30}, true, {outer.left, outer.top, outer.right + 22, outer.bottom + 30}},
        {3, {22, 30}, false, {outer.left, outer.top, outer.right + 22, outer.bottom + 30}, true},
        {4,
         {22, 50},
         false,
         {outer.left, outer.bottom - int((outer.Width() + 22) * a), outer.right + 22, outer.bottom},
         true},
        {1,
         {-22, 0},
         false,
         {outer.left - 22, outer.bottom - int((outer.Width() + 22) * a), outer.right, outer.bottom}},
        {4,
         {22, 50},
         false,
         {outer.left, outer.bottom - int((outer.Width() + 22) * a), outer.right + 22, outer.bottom}},
        {6, {22, 50}, false, {outer.left, outer.top, outer.right + 22, outer.bottom}},
    };
    for (const Case& c : cases) {
        // Returns the box to its first size, so the expected rectangles, which come from that
        // size, hold for each row.
        object->SetPendingRect(outer.left, outer.top, outer.Width(), outer.Height());
        object->ApplyPendingRect();
        // The box put back is the one snapshot: each resize is a step.
        document.ClearUndo();
        document.SaveUndoState(kUndoObjects);
        Select(object);
        const CPoint press = HandleCentre(c.handle);
        Send(WM_LBUTTONDOWN, press, MK_LBUTTON);
        ASSERT_EQ(c.handle, view.m_pressedHandle);
        {
            // Ctrl is down for the move only. It is up again before the release, so the release
            // must keep the placement found by the last move.
            std::unique_ptr<CtrlHeld> ctrl(c.ctrl ? new CtrlHeld : nullptr);
            const bool freeForm = c.freeForm;
            host.OnIsFreeFormResize = [freeForm] { return freeForm; };
            Send(WM_MOUSEMOVE, press + c.delta, MK_LBUTTON);
            host.OnIsFreeFormResize = nullptr;
        }
        // During the drag the new box is only pending; the release turns it into the object's
        // outer rectangle.
        const PendingPlacement& p = object->PendingRect;
        EXPECT_EQ(c.pending, CRect(p.x, p.y, p.x + p.width, p.y + p.height)) << c.handle << " ctrl " << c.ctrl;
        // Read after the move, so the one new step belongs to the release.
        const int before = Snapshots();
        const unsigned rendered = object->RenderSerial;
        Send(WM_LBUTTONUP, press + c.delta);
        EXPECT_EQ(c.pending, object->GetOuterRect()) << c.handle;
        EXPECT_EQ(before + 1, Snapshots());
        // Renders are counted: the release renders the object at its new size once.
        EXPECT_EQ(rendered + 1, object->RenderSerial) << c.handle;
    }
}

TEST_F(CanvasMouseTest, DialsFollowTheMouseAroundTheCentre)
{
    const POINT c{100, 100};
    struct Case
    {
        POINT mouse;
        double start, span, maximum, value;
    };
    // The angle starts at 0 on the left and grows through 90 below and 180 on the right to 270
    // above. The value is (angle - start) / span x maximum, held between 0 and the maximum. The
    // lower right diagonal is 135, so (135 - 90) / 90 x 100 = 50; left gives a negative share and
    // ends at 0, above ends at 100.
    const Case cases[] = {
        {{100, 150}, 90, 90, 100, 0}, // straight below
        {{50, 100}, 90, 90, 100, 0}, // left
        {{150, 150}, 90, 90, 100, 50}, // lower right diagonal
        {{150, 100}, 90, 90, 100, 100}, // right
        {{100, 50}, 90, 90, 100, 100}, // above
        {{150, 100}, 0, 360, 360, 180},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(k.value, CZelkoraView::AngleDial(c, k.mouse, k.maximum, k.start, k.span), 1e-9)
            << k.mouse.x << "," << k.mouse.y;
    // Below the centre gives 0, 20 above it gives half of 255, and 100 above it is held at 255.
    EXPECT_DOUBLE_EQ(0, CZelkoraView::LinearDial(c, POINT{100, 150}, 255, 0, 10, 0, 20));
    EXPECT_DOUBLE_EQ(127.5, CZelkoraView::LinearDial(c, POINT{100, 80}, 255, 0, 10, 0, 20));
    EXPECT_DOUBLE_EQ(255, CZelkoraView::LinearDial(c, POINT{100, 0}, 255, 0, 10, 0, 20));
}

TEST_F(CanvasMouseTest, LensFlareHandleSetsItsValueAndRecordsTheEffectLane)
{
    Open();
    CDrawObject* flare = AddRectangle(CRect(100, 100, 200, 200));
    flare->DropType = EFF_LENSFLARE;
    flare->DropOffset = 50;
    Select(flare);
    const CPoint c = flare->GetOuterRect().CenterPoint();
    // Placed by hand over the laid-out rectangle, so the press at 32, 32 from the centre is sure
    // to land in it.
    view.m_handleRects[1] = RECT{c.x + 30, c.y + 30, c.x + 36, c.y + 36}; // handle 2
    Send(WM_LBUTTONDOWN, CPoint(c.x + 32, c.y + 32), MK_LBUTTON);
    ASSERT_EQ(2, view.m_pressedHandle);
    // Empties the update region, so what GetUpdateRect returns below comes from the move alone.
    view.ValidateRect(nullptr);
    Send(WM_MOUSEMOVE, CPoint(c.x + 50, c.y), MK_LBUTTON); // straight right: the maximum
    CRect client, update;
    view.GetClientRect(&client);
    view.GetUpdateRect(&update);
    EXPECT_EQ(client, update); // the whole canvas again on every move
    EXPECT_EQ(100, flare->DropOffset);
    EXPECT_EQ(5, view.m_keyLane);
    // Set while the handle is being dragged and back to 0 after the release.
    EXPECT_EQ(1, flare->LensFlareFrame);
    const int before = Snapshots();
    // Cleared by hand so that the 1 read below must come from the release.
    flare->LensFlareDirty = 0;
    Send(WM_LBUTTONUP, CPoint(c.x + 50, c.y));
    EXPECT_EQ(0, flare->LensFlareFrame);
    EXPECT_EQ(1, flare->LensFlareDirty);
    EXPECT_EQ(before + 1, Snapshots());
}

TEST_F(CanvasMouseTest, SliderHandleStoresTheAmountWithoutADrag)
{
    Open();
    CDrawObject* object = AddRectangle(CRect(100, 100, 200, 200));
    Select(object);
    // Entry 10 belongs to handle 13, as 13 - 3 = 10. The press lands 2 units inside it.
    view.m_handleRects[10] = RECT{150, 150, 156, 156}; // handle 13
    view.sliderAnswer = 37;
    Send(WM_LBUTTONDOWN, CPoint(152, 152), MK_LBUTTON);
    EXPECT_EQ(710u, view.sliderBitmap);
    // The popup has already answered when the press returns, so the value is stored with no move
    // or release, and no capture is left behind.
    EXPECT_EQ(37, object->LayerDetail);
    EXPECT_EQ(0, view.m_captured);
}

TEST_F(CanvasMouseTest, ZoomToolZoomsIntoTheRectangleOrOnlyReturns)
{
    Open();
    view.m_toolMode = ToolMode::Zoom;
    // An empty rectangle gives nothing to zoom to: the scale stays at 1 and the tool still ends.
    Drag(CPoint(100, 100), CPoint(100, 100));
    EXPECT_FLOAT_EQ(1.0f, view.GetZoomScale());
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    view.m_toolMode = ToolMode::Zoom;
    Drag(CPoint(100, 100), CPoint(200, 150));
    // An area of 100 x 50 would fit the 400 x 300 window at up to 4 times. The check asks for a
    // clear increase and not for the exact scale.
    EXPECT_GT(view.GetZoomScale(), 1.5f);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    // Calling back() on an empty vector is undefined, so the test stops here if the host was told
    // of no zoom.
    ASSERT_FALSE(host.zooms.empty());
    EXPECT_FLOAT_EQ(view.GetZoomScale(), static_cast<float>(host.zooms.back()));
}

TEST_F(CanvasMouseTest, ModeTwentyFourIgnoresEveryMessage)
{
    Open();
    CDrawObject* object = AddRectangle(CRect(100, 100, 180, 160));
    const CRect outer = object->GetOuterRect();
    view.m_toolMode = ToolMode::Locked;
    // The drag ends inside the object and the double click lands on it. With the selector, a
    // double click on a shape would start node editing.
    Drag(CPoint(10, 10), CPoint(150, 120));
    view.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(150, 120));
    EXPECT_EQ(ToolMode::Locked, view.m_toolMode);
    EXPECT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(outer, object->GetOuterRect());
    EXPECT_EQ(0, view.m_captured);
    EXPECT_EQ(0, Snapshots());
}

TEST_F(CanvasMouseTest, WheelChangesTextSizeWithinItsLimits)
{
    Open();
    CDrawObject* text = document.InsertNewObject();
    wcscpy_s(text->Font.lfFaceName, L"DejaVu Sans");
    // Stops if the text cannot be built, as the size steps below need a text object.
    ASSERT_TRUE(text->CreateText(CPoint(50, 50), L"Ab", false));
    view.m_activeObject = text;
    struct Case
    {
        double size;
        short delta;
        double after;
    };
    // 120 is one notch of the wheel and changes the size by 1. At the limits of 10 and 100 a
    // further notch leaves it as it is.
    const Case cases[] = {{12, -120, 11}, {11, -120, 10}, {10, -120, 10}, {99, 120, 100}, {100, 120, 100}};
    CRect client;
    view.GetClientRect(&client);
    // WM_MOUSEWHEEL carries screen coordinates, unlike the button messages, which is why Send is
    // not used here.
    view.ClientToScreen(&client);
    // Away from the timeline strip the frame leaves the wheel to the canvas.
    POINT offered{};
    timeline.OnRouteWheel = [&offered](UINT, short, POINT screen) {
        offered = screen;
        return false;
    };
    for (const Case& c : cases) {
        text->FontSize = c.size;
        view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, c.delta), MAKELPARAM(client.left + 5, client.top + 5));
        EXPECT_DOUBLE_EQ(c.after, text->FontSize) << c.size;
    }
    // The host got the point in screen coordinates, just as it was sent.
    EXPECT_EQ(client.TopLeft() + CPoint(5, 5), CPoint(offered));
    // Over a shown timeline strip the wheel is the strip's.
    timeline.OnRouteWheel = [](UINT, short, POINT) { return true; };
    text->FontSize = 12;
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(client.left + 5, client.top + 5));
    EXPECT_DOUBLE_EQ(12, text->FontSize);
    view.m_activeObject = nullptr;
}

TEST_F(CanvasMouseTest, EndToolReturnsToTheSelectorAndFreesTheCapture)
{
    Open();
    CDrawObject* object = AddRectangle(CRect(100, 100, 180, 160));
    view.m_activeObject = object;
    view.m_toolMode = ToolMode::Rotate;
    // A leftover stage that EndTool has to clear along with the mode.
    view.m_toolSubMode = 3;
    view.BeginToolCapture();
    view.EndTool();
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(0, view.m_toolSubMode);
    EXPECT_EQ(0, view.m_captured);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(object, view.m_activeObject);
    // The argument ends up as the sub-mode, in contrast to EndTool, which leaves 0.
    view.CancelTool(1);
    EXPECT_EQ(1, view.m_toolSubMode);
    // The right button in the pencils ends them, in the Bézier tools it
    // finishes the path; no context menu follows.
    for (ToolMode mode : {ToolMode::Pencil, ToolMode::SmoothPencil, ToolMode::AddCurve, ToolMode::AddPolyline}) {
        view.m_toolMode = mode;
        // Reset for each tool, so the 1 below is set by this right press and not by an earlier
        // one.
        view.m_suppressContextMenu = 0;
        Send(WM_RBUTTONDOWN, CPoint(50, 50));
        if (mode == ToolMode::Pencil || mode == ToolMode::SmoothPencil) {
            EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        }
        EXPECT_EQ(1, view.m_suppressContextMenu) << mode;
    }
}

TEST_F(CanvasMouseTest, PressOnAnAnimationCanvasMakesItTheDeleteTarget)
{
    Open();
    for (int animation : {1, 0}) {
        // With the timeline shown, the press on the empty canvas raises the 1 set below to 2; with
        // it hidden the 1 stays.
        document.TimelineShown = animation;
        document.Animation.TimelineUsed = 1;
        Send(WM_LBUTTONDOWN, CPoint(20, 20), MK_LBUTTON);
        Send(WM_LBUTTONUP, CPoint(20, 20));
        EXPECT_EQ(animation ? 2 : 1, document.Animation.TimelineUsed);
    }
}

TEST_F(CanvasMouseTest, LiquifyWindowClosesBackToTheSelector)
{
    Open();
    CDrawObject* object = AddRectangle(CRect(100, 100, 180, 160));
    view.m_activeObject = object;
    view.CancelLiquify(); // no window: nothing
    EXPECT_EQ(0, Snapshots());
    for (int which = 0; which < 3; ++which) {
        // The view takes the window over: after each of the three calls its pointer must be null,
        // and the test deletes nothing.
        view.m_liquifyWnd = new CWnd;
        ASSERT_TRUE(view.m_liquifyWnd->CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &view, 1));
        view.m_toolMode = ToolMode::Liquify;
        // What the window changed on the object; a checkpoint of nothing new would be no step.
        object->TransparencyValue += 10;
        const int before = Snapshots();
        // The three ways of closing end alike, cancelling included: back to the selector with one
        // new undo step.
        if (which == 0)
            view.CancelLiquify();
        else if (which == 1)
            view.CloseLiquify();
        else
            view.RemoveLiquify();
        EXPECT_EQ(nullptr, view.m_liquifyWnd);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(before + 1, Snapshots());
    }
    view.m_activeObject = nullptr;
}

TEST_F(CanvasMouseTest, DoubleClicksEndToolsOrStartNodeEditing)
{
    Open();
    CDrawObject* object = AddRectangle(CRect(100, 100, 180, 160));
    Select(object);
    // A double-click message alone is enough here; no press comes before it.
    Send(WM_LBUTTONDBLCLK, CPoint(140, 130));
    EXPECT_EQ(ToolMode::Shape, view.m_toolMode); // a shape goes to node editing
    EXPECT_EQ(object, view.m_activeObject);
    Send(WM_LBUTTONDBLCLK, CPoint(20, 20));
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode); // node editing ends, keeping the object
    EXPECT_EQ(object, view.m_activeObject);
    view.m_toolMode = ToolMode::Inert;
    Send(WM_LBUTTONDOWN, CPoint(20, 20), MK_LBUTTON);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode); // the inert tool only returns
    EXPECT_EQ(0, view.m_captured);
}

TEST_F(CanvasMouseTest, SelectorKeepsALockedAxisAndShiftCollectsObjects)
{
    Open();
    view.m_drawTime = 50;
    CDrawObject* first = AddRectangle(CRect(100, 100, 180, 160));
    CDrawObject* second = AddRectangle(CRect(250, 100, 300, 160));
    const CPoint start = first->GetOuterRect().TopLeft();
    // The drag by (30, 20) then moves the object by (0, 20). The hot handle becomes 10 for a
    // locked move, where a free one on a slow canvas has 9.
    first->ViewFlag1 = 1; // horizontal lock
    Select(first);
    Drag(CPoint(140, 130), CPoint(170, 150));
    EXPECT_EQ(start + CPoint(0, 20), first->GetOuterRect().TopLeft());
    EXPECT_EQ(10, view.m_hotHandle);

    Select(first);
    // The object that was active goes into the multiple selection first and the clicked one after
    // it. There is no single active object from then on, and the press starts no drag.
    Send(WM_LBUTTONDOWN, CPoint(275, 130), MK_LBUTTON | MK_SHIFT);
    Send(WM_LBUTTONUP, CPoint(275, 130), MK_SHIFT);
    EXPECT_EQ(nullptr, view.m_activeObject);
    ASSERT_EQ(2, view.m_multiSelection.GetCount());
    EXPECT_EQ(first, view.m_multiSelection.GetHead());
    EXPECT_EQ(second, view.m_multiSelection.GetTail());
    EXPECT_EQ(0, view.m_captured);
}
