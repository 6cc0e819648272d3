/*
 * Checks selecting, dragging, resizing, nudging and rotating several objects, partly through
 * window messages and partly by direct calls. One selected object is held in m_activeObject with
 * the list empty; several are held in m_multiSelection with no active object. The view class below
 * replaces the draw clock, the timeline frame and the system's drag, so a test can choose between
 * outline and live dragging and read the data offered. Handle rectangles come from DrawHandles, so
 * it has to run after a selection is built and before a press on a handle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/CAppServices.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CMemFile.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

// Keeps the data a drag would offer instead of running the system's drag,
// and answers the timeline cursor.
class MultiView : public CZelkoraView
{
public:
    // In MFC a CView deletes itself in this call; the empty override leaves the object's lifetime
    // to its creator.
    void PostNcDestroy() override {}
    int GetTimelineFrame() override { return timelineFrame; }
    // Every canvas draw seems to take drawStep milliseconds.
    DWORD GetDrawClock() const override { return clock += drawStep; }
    // Plays the part of a drop target: asks the source for the objects' format, keeps a copy of
    // the bytes and reports that nothing was dropped, so the caller has no move to complete.
    DROPEFFECT StartObjectDrag(COleDataSource& source) override
    {
        ++drags;
        // Registering a name that is already registered returns the same id, so the fallback
        // agrees with an id the application registers later under that name.
        const UINT format = CAppServices::m_nClipFormatObjects != 0 ? CAppServices::m_nClipFormatObjects
                                                                    : ::RegisterClipboardFormatW(L"RUZOVODODE");
        FORMATETC fe = {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        // The call is already counted here, so a source without the format shows as a raised drags
        // with dragged unchanged.
        if (source.GetDataObject()->GetData(&fe, &medium) != S_OK)
            return DROPEFFECT_NONE;
        const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(medium.hGlobal));
        // Copied while the block is locked, because the memory may be gone after ReleaseStgMedium.
        dragged.assign(bytes, bytes + ::GlobalSize(medium.hGlobal));
        ::GlobalUnlock(medium.hGlobal);
        ::ReleaseStgMedium(&medium);
        return DROPEFFECT_NONE;
    }

    int timelineFrame = 0;
    // The tests use 200 for outline dragging and 20 for live moves; the view's limit lies between
    // the two.
    DWORD drawStep = 200;
    // Mutable because the const GetDrawClock advances it on every reading.
    mutable DWORD clock = 0;
    int drags = 0;
    std::vector<BYTE> dragged;
};

// Each test gets a shown 400 x 300 canvas that starts in outline mode; those that need objects to
// follow the mouse call SetDrawTime(20).
class MultiSelectionTest : public CanvasFixture<MultiView>
{
protected:
    MultiSelectionTest() : CanvasFixture<MultiView>(400, 300)
    {
        document.UndoDepth = 20;
        ::SetCursorPos(3000, 3000); // no stray mouse moves from the real cursor
        // The ASSERT macros of gtest cannot be used in a constructor, so a failed Show is recorded
        // but the test still runs.
        EXPECT_TRUE(Show(400, 300));
        SetDrawTime(200); // outlines, not live moves
    }

    // Sets the time already measured as well as the time later draws will seem to take. With
    // m_drawTime alone, a repaint in the middle of a test could measure another value and switch
    // between outlines and live moves.
    void SetDrawTime(int ms)
    {
        view.drawStep = static_cast<DWORD>(ms);
        view.m_drawTime = ms;
    }

    // Takes raw client pixels, so a test can place the mouse outside the window, as happens while
    // it is captured.
    void SendClient(UINT message, CPoint client, UINT flags = 0)
    {
        view.SendMessage(message, flags, MAKELPARAM(client.x, client.y));
    }
    // Several objects selected, their handles laid out as a draw would.
    void SelectSeveral(std::initializer_list<CDrawObject*> objects)
    {
        // Drops the active object and the old list first, so the list ends up with just the given
        // objects in the given order.
        view.SetSelection(nullptr);
        for (CDrawObject* object : objects)
            view.m_multiSelection.AddTail(object);
        // Needed for its layout: it fills m_handleRects, which HandleCentre reads.
        view.DrawHandles(nullptr);
    }
    // Worked out afresh on each call, so a result kept from before a drag can be compared with one
    // taken after it.
    CRect Bounds()
    {
        CRect bounds;
        view.GetSelectionBounds(bounds, FALSE);
        return bounds;
    }
    // Handles count from 1, because 0 in m_pressedHandle stands for a press inside the selection.
    // Handle 6 is therefore m_handleRects[5].
    CPoint HandleCentre(int handle) const
    {
        const RECT& r = view.m_handleRects[handle - 1];
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
};

} // namespace

// An object must lie wholly inside the band. From (20, 20) to (220, 120) it holds the rectangles
// at x 50 to 90 and 150 to 190 but not the one starting at 250. The count is that of the list, so
// it is 0 when a single object is caught and becomes active.
TEST_F(MultiSelectionTest, RubberBandSelectsWhatLiesInside)
{
    CDrawObject* a = AddRectangle(CRect(50, 50, 90, 90));
    CDrawObject* b = AddRectangle(CRect(150, 50, 190, 90));
    AddRectangle(CRect(250, 150, 350, 250));
    struct Case
    {
        CPoint from, to;
        int count;
        CDrawObject* active;
    };
    const Case cases[] = {
        {{20, 20}, {22, 22}, 0, nullptr}, // 2 x 2: a click
        {{20, 20}, {21, 240}, 0, nullptr},  {{20, 20}, {220, 120}, 2, nullptr},
        {{220, 120}, {20, 20}, 2, nullptr}, // dragged backwards
        {{20, 20}, {120, 120}, 0, a}, // one object: it becomes the active one
    };
    for (const Case& c : cases) {
        // Starting with b selected shows that an empty band or a mere click also drops the old
        // selection.
        view.SetSelection(b);
        Send(WM_LBUTTONDOWN, c.from, MK_LBUTTON);
        EXPECT_EQ(ToolMode::RubberBand, view.m_toolMode);
        Send(WM_MOUSEMOVE, c.to, MK_LBUTTON);
        Send(WM_LBUTTONUP, c.to);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(0, view.m_captured);
        EXPECT_EQ(c.count, view.m_multiSelection.GetCount()) << c.to.x;
        EXPECT_EQ(c.active, view.m_activeObject) << c.to.x;
    }
    // An index below zero gives null, as one past the end does.
    EXPECT_EQ(nullptr, view.GetSelectedAt(-1));
}

// Taking b out of a, b, c keeps the order of the rest. Taking out a as well leaves a single
// object, which moves from the list to m_activeObject.
TEST_F(MultiSelectionTest, ShiftClickInsideRemovesAndTheLastOneBecomesActive)
{
    CDrawObject* a = AddRectangle(CRect(50, 50, 90, 90));
    CDrawObject* b = AddRectangle(CRect(100, 50, 140, 90));
    CDrawObject* c = AddRectangle(CRect(150, 50, 190, 90));
    SelectSeveral({a, b, c});
    Send(WM_LBUTTONDOWN, CPoint(120, 70), MK_LBUTTON | MK_SHIFT);
    Send(WM_LBUTTONUP, CPoint(120, 70), MK_SHIFT);
    ASSERT_EQ(2, view.m_multiSelection.GetCount());
    EXPECT_FALSE(view.IsInMultiSelection(b));
    EXPECT_EQ(a, view.GetSelectedAt(0));
    EXPECT_EQ(c, view.GetSelectedAt(1));
    EXPECT_EQ(nullptr, view.GetSelectedAt(2));
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);

    // Lays out the handles for the two that remain before the next press is tested against them.
    view.DrawHandles(nullptr);
    Send(WM_LBUTTONDOWN, CPoint(70, 70), MK_LBUTTON | MK_SHIFT);
    Send(WM_LBUTTONUP, CPoint(70, 70), MK_SHIFT);
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(c, view.m_activeObject);

    // Outside the selection without Shift: back to one object.
    SelectSeveral({a, b});
    // The point lies in c, to the right of the bounds of a and b, which end near x 140.
    Send(WM_LBUTTONDOWN, CPoint(170, 70), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(170, 70));
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(c, view.m_activeObject);
}

// One press on a member both selects the group and starts the drag, with no second click in
// between.
TEST_F(MultiSelectionTest, GroupClickSelectsTheMembersAndDragsThem)
{
    CDrawObject* a = AddRectangle(CRect(50, 50, 90, 90));
    CDrawObject* b = AddRectangle(CRect(100, 50, 140, 90));
    CDrawObject* loose = AddRectangle(CRect(250, 150, 300, 200));
    auto* group = new CGroup;
    CDrawObjectList members;
    members.AddTail(a);
    members.AddTail(b);
    group->BuildFromSelection(members);
    document.Groups.AddTail(group);

    struct Case
    {
        UINT flags;
        bool activeFirst;
        int count;
        bool keepsGroup;
    };
    // A plain press selects the two members and remembers their group, whatever was active before.
    // With Shift the active loose object is kept too, which makes 2 + 1 = 3, and since the
    // selection is then more than the group, m_selectionGroup no longer points to it.
    const Case cases[] = {{0, false, 2, true}, {0, true, 2, true}, {MK_SHIFT, true, 3, false}};
    for (const Case& c : cases) {
        view.SetSelection(c.activeFirst ? loose : nullptr);
        view.DrawHandles(nullptr);
        const CPoint pa = a->GetOuterRect().TopLeft();
        const CPoint pb = b->GetOuterRect().TopLeft();
        const CPoint pl = loose->GetOuterRect().TopLeft();
        Send(WM_LBUTTONDOWN, CPoint(70, 70), MK_LBUTTON | c.flags);
        EXPECT_EQ(ToolMode::MoveSelection, view.m_toolMode);
        EXPECT_EQ(0, view.m_pressedHandle);
        EXPECT_EQ(c.count, view.m_multiSelection.GetCount());
        EXPECT_EQ(c.keepsGroup, view.m_selectionGroup == group);
        EXPECT_EQ(nullptr, view.m_activeObject);
        Send(WM_MOUSEMOVE, CPoint(80, 75), MK_LBUTTON | c.flags);
        Send(WM_LBUTTONUP, CPoint(80, 75), c.flags);
        EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
        EXPECT_EQ(0, view.m_captured);
        // From (70, 70) to (80, 75) is a shift of 10 and 5.
        EXPECT_EQ(pa + CPoint(10, 5), a->GetOuterRect().TopLeft());
        // The drag is undone by hand so that each case meets the same layout. The objects are
        // moved one by one, so the group's bounds have to be computed again afterwards.
        a->MoveTo(pa.x, pa.y);
        b->MoveTo(pb.x, pb.y);
        loose->MoveTo(pl.x, pl.y);
        document.UpdateGroupBounds();
    }
}

// Whether a drag counts as an edit depends on where the objects end up, not on whether mouse moves
// arrived. This has to hold in both drag modes, for a group as well as for a loose selection.
TEST_F(MultiSelectionTest, AClickOnAGroupOrTheSelectionChangesNothing)
{
    CDrawObject* a = AddRectangle(CRect(50, 50, 90, 90));
    CDrawObject* b = AddRectangle(CRect(100, 50, 140, 90));
    CDrawObject* c = AddRectangle(CRect(200, 150, 240, 190));
    CDrawObjectList members;
    members.AddTail(a);
    members.AddTail(b);
    ASSERT_NE(nullptr, document.GroupSelection(members));
    // As a saved project opens: one snapshot, not changed.
    document.StartUndoHistory();
    // Building the objects and the group may have set the flag, so it is cleared last.
    document.SetModifiedFlag(FALSE);
    const struct
    {
        int drawTime; // outlines while dragging, or live moves
        bool group; // a press on the group, else inside a picked selection
    } cases[] = {{200, true}, {20, true}, {200, false}, {20, false}};
    for (const auto& k : cases) {
        SetDrawTime(k.drawTime);
        if (k.group)
            view.SetSelection(nullptr);
        else
            SelectSeveral({c, a});
        view.DrawHandles(nullptr);
        const CPoint press = k.group ? CPoint(70, 70) : CPoint(220, 170);
        Send(WM_LBUTTONDOWN, press, MK_LBUTTON);
        ASSERT_EQ(ToolMode::MoveSelection, view.m_toolMode) << k.drawTime;
        // A move message to the same point, which Windows can send without any real movement.
        Send(WM_MOUSEMOVE, press, MK_LBUTTON);
        Send(WM_LBUTTONUP, press);
        // The 1 is the snapshot made by StartUndoHistory. The cases share one document, so a
        // snapshot wrongly added by one would also show in those after it.
        EXPECT_EQ(1, Snapshots()) << k.drawTime << k.group;
        EXPECT_FALSE(document.IsModified()) << k.drawTime << k.group;
    }
    // A drag that ends where it started moved nothing either.
    SetDrawTime(20);
    view.SetSelection(nullptr);
    view.DrawHandles(nullptr);
    Send(WM_LBUTTONDOWN, CPoint(70, 70), MK_LBUTTON);
    // The objects really move by 20 and 10 here, as drags are live. The next move brings them
    // back, so the sum is zero and no step may be recorded.
    Send(WM_MOUSEMOVE, CPoint(90, 80), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(70, 70), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(70, 70));
    EXPECT_EQ(1, Snapshots());
    EXPECT_FALSE(document.IsModified());
    // A drag that moves the group is one step.
    Send(WM_LBUTTONDOWN, CPoint(70, 70), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(80, 75), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(80, 75));
    // The starting snapshot plus one for the whole drag, not one for each move.
    EXPECT_EQ(2, Snapshots());
    EXPECT_TRUE(document.IsModified());
}

// Outline and objects use different offsets to the grid. With a spacing of 20 an outline edge may
// stop at 72, as 72 + 8 = 80, while the bounds of the dropped objects then sit at 71, as 71 + 9 =
// 80. Without the snap both land exactly at the mouse offset.
TEST_F(MultiSelectionTest, OutlineSnapsEightBeforeTheGridAndObjectsLandWithNine)
{
    CDrawObject* a = AddRectangle(CRect(51, 53, 91, 93));
    CDrawObject* b = AddRectangle(CRect(103, 53, 143, 93));
    document.GridSpacing = 20;
    for (int snap : {0, 1}) {
        view.m_snapToGrid = snap;
        SelectSeveral({a, b});
        const CRect before = Bounds();
        const CPoint outer = a->GetOuterRect().TopLeft();
        const int undo = Snapshots();
        // Taken from the object's present place, since the second pass starts where the first one
        // dropped it.
        const CPoint press = a->GetOuterRect().CenterPoint();
        Send(WM_LBUTTONDOWN, press, MK_LBUTTON);
        EXPECT_EQ(ToolMode::MoveSelection, view.m_toolMode);
        Send(WM_MOUSEMOVE, press + CPoint(33, 27), MK_LBUTTON);
        EXPECT_EQ(before, Bounds()); // outlines only: nothing moved yet
        // Where the corner of the bounds would go with no grid at all.
        const int movedX = before.left + 33, movedY = before.top + 27;
        if (snap) {
            EXPECT_EQ(0, (view.m_dragRect.left + 8) % 20);
            EXPECT_EQ(0, (view.m_dragRect.top + 8) % 20);
            // Snapping goes to the nearest grid line, so it shifts the outline by at most half the
            // spacing, 10 of 20.
            EXPECT_LE(std::abs(view.m_dragRect.left + 8 - movedX), 10);
        } else {
            EXPECT_EQ(movedX, view.m_dragRect.left);
            EXPECT_EQ(movedY, view.m_dragRect.top);
        }
        EXPECT_EQ(before.Width(), view.m_dragRect.right - view.m_dragRect.left);
        Send(WM_LBUTTONUP, press + CPoint(33, 27));
        const CRect after = Bounds();
        if (snap) {
            EXPECT_EQ(0, (after.left + 9) % 20);
            EXPECT_EQ(0, (after.top + 9) % 20);
        } else {
            EXPECT_EQ(CPoint(movedX, movedY), after.TopLeft());
        }
        // The object moves by exactly the shift of the bounds; it is not snapped on its own.
        EXPECT_EQ(outer + (after.TopLeft() - before.TopLeft()), a->GetOuterRect().TopLeft());
        EXPECT_EQ(undo + 1, Snapshots());
        EXPECT_EQ(1, view.m_cacheInvalid);
    }
}

// Offsets count from the press, not from the last move. The second move, to (78, 90), gives 8 and
// 20 in total; adding up both offsets would give 13 and 32.
TEST_F(MultiSelectionTest, LiveDragMovesTheObjectsOnEveryMove)
{
    CDrawObject* a = AddRectangle(CRect(50, 50, 90, 90));
    CDrawObject* b = AddRectangle(CRect(100, 50, 140, 90));
    SetDrawTime(20);
    SelectSeveral({a, b});
    const CPoint start = b->GetOuterRect().TopLeft();
    Send(WM_LBUTTONDOWN, CPoint(70, 70), MK_LBUTTON);
    Send(WM_MOUSEMOVE, CPoint(75, 82), MK_LBUTTON);
    EXPECT_EQ(start + CPoint(5, 12), b->GetOuterRect().TopLeft());
    Send(WM_MOUSEMOVE, CPoint(78, 90), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(78, 90));
    EXPECT_EQ(start + CPoint(8, 20), b->GetOuterRect().TopLeft());
}

TEST_F(MultiSelectionTest, ResizeByAHandleRecordsMotionNotSize)
{
    CDrawObject* a = AddRectangle(CRect(50, 50, 90, 90));
    CDrawObject* b = AddRectangle(CRect(100, 50, 140, 90));
    document.AnimationMode = 1;
    document.Animation.AutoCapture = 1;
    // Each object gets a motion keyframe at frame 0 and its size lane switched on, so the resize
    // has both lanes to choose from.
    for (CDrawObject* object : {a, b}) {
        view.EnsureTrackAndRecordKeyframe(object, 0, LANE_MOTION);
        document.Animation.SetTrackLane(object->ObjectId, LANE_SIZE, 1);
    }
    // A frame other than 0, so a keyframe found at 6 can only come from the drag.
    view.timelineFrame = 6;
    SelectSeveral({a, b});
    const CRect before = Bounds();
    const CPoint corner = HandleCentre(6); // right edge
    Send(WM_LBUTTONDOWN, corner, MK_LBUTTON);
    EXPECT_EQ(6, view.m_pressedHandle);
    Send(WM_MOUSEMOVE, corner + CPoint(40, 0), MK_LBUTTON);
    // The right edge follows the mouse while the left one stays in place.
    EXPECT_EQ(before.right + 40, view.m_dragRect.right);
    EXPECT_EQ(before.left, view.m_dragRect.left);
    Send(WM_LBUTTONUP, corner + CPoint(40, 0));
    EXPECT_GT(a->GetOuterRect().Width(), 40);
    // Scaling several objects rounds, hence the margin of 2.
    EXPECT_NEAR(before.right + 40, Bounds().right, 2);
    for (CDrawObject* object : {a, b}) {
        // Resizing a selection of several records in the motion lane only, even with the size lane
        // on.
        EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(6, object->ObjectId, LANE_MOTION));
        EXPECT_EQ(nullptr, document.Animation.FindKeyframeAt(6, object->ObjectId, LANE_SIZE));
    }
}

TEST_F(MultiSelectionTest, DraggingOutOffersTheObjectsAndLeavesThemWhereTheyWere)
{
    CDrawObject* a = AddRectangle(CRect(50, 50, 90, 90));
    // Created between the two selected objects but not selected itself, so the offered data has to
    // skip it.
    CDrawObject* between = AddRectangle(CRect(200, 200, 220, 220));
    CDrawObject* c = AddRectangle(CRect(100, 50, 140, 90));
    SetDrawTime(20); // live: the objects follow the mouse until it leaves
    // Selected in the reverse of document order, so the byte comparison also shows which order is
    // written.
    SelectSeveral({c, a});
    const CPoint pa = a->GetOuterRect().TopLeft();
    const CPoint pc = c->GetOuterRect().TopLeft();
    Send(WM_LBUTTONDOWN, CPoint(70, 70), MK_LBUTTON);
    // Shifts the objects 30 to the left while still inside, so there is a live move to take back
    // when the mouse leaves.
    Send(WM_MOUSEMOVE, CPoint(40, 70), MK_LBUTTON);
    EXPECT_NE(pa, a->GetOuterRect().TopLeft());
    // A client x of -5 is outside the window. That ends the live move, puts the objects back,
    // releases the capture and starts the data drag once.
    SendClient(WM_MOUSEMOVE, CPoint(-5, 70), MK_LBUTTON);
    EXPECT_EQ(1, view.drags);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(0, view.m_captured);
    EXPECT_EQ(pa, a->GetOuterRect().TopLeft());
    EXPECT_EQ(pc, c->GetOuterRect().TopLeft());
    EXPECT_EQ(3, document.Objects.GetCount());

    // Builds the expected data by hand: the number of objects as an int, then each object in turn.
    CMemFile expected;
    {
        CArchive ar(&expected, CArchive::store);
        ar << 2;
        a->SerializeObject(ar, 0); // document order, not selection order
        c->SerializeObject(ar, 0);
        // Closing flushes the archive's buffer into the file; before that GetLength could be too
        // small.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(expected.GetLength()));
    // Writing left the position at the end, where a read would return nothing.
    expected.SeekToBegin();
    expected.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_EQ(bytes, view.dragged);
    (void)between;

    // Leaving the window from a handle only resizes the outline.
    view.DrawHandles(nullptr);
    Send(WM_LBUTTONDOWN, HandleCentre(6), MK_LBUTTON);
    // x 500 is beyond the 400 wide window, yet the pressed handle keeps the view in its resize and
    // no second data drag starts.
    SendClient(WM_MOUSEMOVE, CPoint(500, 70), MK_LBUTTON);
    EXPECT_EQ(1, view.drags);
    EXPECT_EQ(ToolMode::MoveSelection, view.m_toolMode);
    // Ends the drag, so the view is not left holding the capture.
    Send(WM_LBUTTONUP, HandleCentre(6));
}

// The cases run on the same objects one after another, so each is compared with the rectangle read
// just before its own nudge.
TEST_F(MultiSelectionTest, NudgeMovesOrResizesAndDoesNothingInTheRoundRectAndStarTools)
{
    CDrawObject* a = AddRectangle(CRect(50, 50, 90, 90));
    CDrawObject* b = AddRectangle(CRect(100, 50, 140, 90));
    struct Case
    {
        ToolMode mode;
        bool several;
        BOOL resize;
        int dx, dy;
        CPoint move; // of a's outer top-left
        CSize grow; // of a's outer size when alone
        int moved;
    };
    // A resize that would leave nothing is refused as a whole: 40 - 200 is below zero, so the
    // height does not grow by 4 either and m_moved stays 0. A plain move also leaves m_moved at 0;
    // only a resize that took effect sets it.
    const Case cases[] = {
        {ToolMode::AddRoundedRectangle, false, FALSE, 3, 0, {0, 0}, {0, 0}, 0},
        {ToolMode::AddStar, true, TRUE, 3, 3, {0, 0}, {0, 0}, 0},
        {ToolMode::Selector, false, FALSE, 3, -2, {3, -2}, {0, 0}, 0},
        {ToolMode::Selector, false, TRUE, 5, 4, {0, 0}, {5, 4}, 1},
        {ToolMode::Selector, false, TRUE, -200, 4, {0, 0}, {0, 0}, 0}, // would be empty
        {ToolMode::Selector, true, FALSE, -4, 6, {-4, 6}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        view.m_toolMode = c.mode;
        // Cleared each time, or the flag set by one resize would still show in the cases that
        // expect 0.
        view.m_moved = 0;
        if (c.several)
            SelectSeveral({a, b});
        else
            view.SetSelection(a);
        const CRect outer = a->GetOuterRect();
        view.NudgeSelection(c.dx, c.dy, c.resize);
        EXPECT_EQ(outer.TopLeft() + c.move, a->GetOuterRect().TopLeft()) << c.mode << c.dx;
        EXPECT_EQ(outer.Size() + c.grow, a->GetOuterRect().Size()) << c.mode << c.dx;
        EXPECT_EQ(c.moved, view.m_moved) << c.mode << c.dx;
    }
    view.m_toolMode = ToolMode::Selector;

    // Several: the bounds grow to the right and down.
    SelectSeveral({a, b});
    const CRect before = Bounds();
    view.NudgeSelection(20, 10, TRUE);
    EXPECT_EQ(1, view.m_moved);
    EXPECT_NEAR(before.right + 20, Bounds().right, 2);
    EXPECT_NEAR(before.bottom + 10, Bounds().bottom, 2);
    EXPECT_EQ(before.TopLeft(), Bounds().TopLeft());
}

// The extent spans the objects' boxes in doubles, while the bounds are the outer integer rectangle
// around them. The resize fits the bounds to the target, so the difference between the two stays
// the same size and only the extent is scaled.
TEST_F(MultiSelectionTest, ResizeToARectangleScalesAboutTheExtent)
{
    CDrawObject* a = AddRectangle(CRect(40, 40, 80, 80));
    CDrawObject* b = AddRectangle(CRect(120, 40, 200, 120));
    SelectSeveral({a, b});
    double g = 0, f = 0, r = 0, bt = 0;
    ASSERT_TRUE(view.GetObjectsExtent(g, f, r, bt));
    EXPECT_DOUBLE_EQ(a->Box.m_left, g);
    EXPECT_DOUBLE_EQ(b->Box.m_right, r);
    const CRect bounds = Bounds();
    struct Case
    {
        CRect target;
    };
    // The second target has its edges swapped. It must act like the same rectangle in normal
    // order, with no mirroring.
    const Case cases[] = {{CRect(bounds.left, bounds.top, bounds.right + 160, bounds.bottom + 80)},
                          {CRect(bounds.right + 100, bounds.bottom, bounds.left + 100, bounds.top)}};
    for (const Case& c : cases) {
        SelectSeveral({a, b});
        // Measured again on each pass, as the one before changed the sizes.
        const CRect start = Bounds();
        double g0 = 0, f0 = 0, r0 = 0, b0 = 0;
        view.GetObjectsExtent(g0, f0, r0, b0);
        CRect target = c.target;
        target.NormalizeRect();
        // The target width less the fixed margin, divided by the extent. With an extent of 160 and
        // a target 160 wider than the bounds this is (160 + 160) / 160 = 2. The scaled extent is
        // kept at 1 or more, so a tiny target cannot give a zero or negative scale.
        const double sx = std::max(1.0, target.Width() + (r0 - g0) - start.Width()) / (r0 - g0);
        const double sy = std::max(1.0, target.Height() + (b0 - f0) - start.Height()) / (b0 - f0);
        // The new origin of the extent: the target's corner plus the unscaled margin between
        // bounds and extent.
        const double ox = target.left + g0 - start.left, oy = target.top + f0 - start.top;
        // These have to be worked out before the call, which overwrites the boxes they are read
        // from.
        const double bl = (b->Box.m_left - g0) * sx + ox, btop = (b->Box.m_top - f0) * sy + oy;
        const double bw = b->Box.m_width * sx, bh = b->Box.m_height * sy;
        const double al = (a->Box.m_left - g0) * sx + ox;
        view.m_moved = 0;
        view.ResizeSelectionToRect(c.target);
        EXPECT_EQ(1, view.m_moved);
        EXPECT_NEAR(bl, b->Box.m_left, 1.0);
        EXPECT_NEAR(btop, b->Box.m_top, 1.0);
        EXPECT_NEAR(bw, b->Box.m_width, 1.0);
        EXPECT_NEAR(bh, b->Box.m_height, 1.0);
        EXPECT_NEAR(al, a->Box.m_left, 1.0);
    }
    // Twice the size about the same top-left: the extent doubles.
    SelectSeveral({a, b});
    view.GetObjectsExtent(g, f, r, bt);
    const CRect now = Bounds();
    // Adding one extent to the width of the bounds makes the scale (extent + extent) / extent = 2.
    view.ResizeSelectionToRect(CRect(now.left, now.top, now.left + now.Width() + static_cast<int>(r - g),
                                     now.top + now.Height() + static_cast<int>(bt - f)));
    double g2 = 0, f2 = 0, r2 = 0, b2 = 0;
    view.GetObjectsExtent(g2, f2, r2, b2);
    EXPECT_NEAR(2 * (r - g), r2 - g2, 2.0);
    EXPECT_NEAR(g, g2, 1.0);

    view.SetSelection(nullptr);
    EXPECT_FALSE(view.GetObjectsExtent(g, f, r, bt));
    view.ResizeSelectionToRect(CRect(0, 0, 10, 10)); // nothing selected: nothing happens
}

// With null pointers the pivot is the centre of the extent. If that runs from 40 to 160 the centre
// is 100, so a's middle goes from 60 to 140 and b's from 140 to 60, each being 200 minus the
// other.
TEST_F(MultiSelectionTest, RotateSelectionTurnsAboutTheExtentCentre)
{
    CDrawObject* a = AddRectangle(CRect(40, 40, 80, 60));
    CDrawObject* b = AddRectangle(CRect(120, 40, 160, 60));
    SelectSeveral({a, b});
    double g = 0, f = 0, r = 0, bt = 0;
    view.GetObjectsExtent(g, f, r, bt);
    const double cx = (g + r) / 2, cy = (f + bt) / 2;
    view.RotateSelection(180, nullptr, nullptr);
    // Half a turn swaps the two about the centre.
    EXPECT_NEAR(2 * cx - (b->Box.m_left + b->Box.m_width / 2), a->Box.m_left + a->Box.m_width / 2, 2.0);
    EXPECT_NEAR(2 * cy - (b->Box.m_top + b->Box.m_height / 2), a->Box.m_top + a->Box.m_height / 2, 2.0);
    const double px = 0, py = 0;
    const double before = a->Box.m_left;
    // An explicit pivot replaces the centre. A quarter turn about the origin takes a middle near
    // (140, 50) to an x of 50 or -50, depending on the direction, and a's left edge falls by more
    // than 40 either way.
    view.RotateSelection(90, &px, &py);
    EXPECT_LT(a->Box.m_left, before - 40);
}

TEST_F(MultiSelectionTest, HundredsOfSelectedObjects)
{
    for (int i = 0; i < 300; ++i) {
        // Thirty columns and ten rows at a pitch of 12, with 8 wide objects: they reach from 10 to
        // 366 across and from 10 to 126 down, all within the band drawn below.
        const int x = 10 + (i % 30) * 12, y = 10 + (i / 30) * 12;
        AddRectangle(CRect(x, y, x + 8, y + 8));
    }
    SetDrawTime(20);
    Drag(CPoint(2, 2), CPoint(395, 150));
    ASSERT_EQ(300, view.m_multiSelection.GetCount());
    view.DrawHandles(nullptr);
    view.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
    const CPoint first = view.GetSelectedAt(0)->GetOuterRect().TopLeft();
    // (20, 20) falls in a gap between the objects, since the first ends at 18 and the next starts
    // at 22. Being inside the selection is enough to drag it.
    Drag(CPoint(20, 20), CPoint(25, 30));
    EXPECT_EQ(first + CPoint(5, 10), view.GetSelectedAt(0)->GetOuterRect().TopLeft());
    // For these three calls only the counts are checked: none of them may lose or add an object.
    view.NudgeSelection(1, 1, FALSE);
    view.NudgeSelection(10, 10, TRUE);
    view.RotateSelection(15, nullptr, nullptr);
    EXPECT_EQ(300, view.m_multiSelection.GetCount());
    EXPECT_EQ(300, document.Objects.GetCount());
}
