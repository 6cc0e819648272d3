/*
 * Sends arrange commands (align, centre, flip, rotate, stacking, group, lock, anchors) to the view
 * and checks what they leave in the document. A command goes out as WM_COMMAND and reaches its
 * handler through the view host; a few tests call CCanvasCommands::Run directly to see its answer.
 * Afterwards the tests read boxes, list order, flags, the status pane and the length of the undo
 * list. That length carries much of the meaning: a command that changed something adds one
 * snapshot, however many objects it touched, and one that changed nothing adds none.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <memory>
#include <vector>

#include "commands/CArrangeCommands.h"
#include "commands/CCanvasCommands.h"
#include "objects/CGroup.h"
#include "resources/Resource.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// Three rectangles with border 2, back to front A, B, C, on a 400 x 300
// still picture whose present state is the one snapshot of its undo list.
// The view's commands reach the arrangement commands through the view host,
// as the program's host hands them on.
class ArrangeCommandsTest : public CanvasFixture<>
{
protected:
    CanvasCommandRouting routing;

    // The objects exist before SetUp takes the first snapshot, so that record already holds A, B
    // and C.
    ArrangeCommandsTest() : CanvasFixture(400, 300)
    {
        RouteCanvasCommands(document);
        a = Add(CRect(10, 10, 30, 40));
        b = Add(CRect(40, 60, 100, 80));
        c = Add(CRect(120, 20, 140, 30));
    }
    // Show is asserted here because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. A failure also skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(Show(400, 300));
        document.SaveUndoState(kUndoObjects);
    }

    // The border of 2 lies around the inner box on each side: A has the inner box (10, 10)-(30,
    // 40) and the outer box (8, 8)-(32, 42).
    CDrawObject* Add(const CRect& inner)
    {
        CDrawObject* object = AddRectangle(inner);
        object->Box.SetFromRect(inner.left, inner.top, inner.right, inner.bottom, 2);
        return object;
    }
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    // Fills the selection list directly, so it keeps the order of the arguments and no object
    // becomes the active one. The old selection has to be dropped first.
    void Select(std::initializer_list<CDrawObject*> objects)
    {
        view.SetSelection(nullptr);
        for (CDrawObject* object : objects)
            view.m_multiSelection.AddTail(object);
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    // Reads the first int of the newest record, which sits at the head of the list. The seek is
    // needed because the file position stays where the last write or read left it; -1 remains if
    // the record is empty.
    int HeadKind() const
    {
        CMemFile* head = document.UndoList.GetHead();
        int kind = -1;
        head->SeekToBegin();
        head->Read(&kind, sizeof(kind));
        return kind;
    }
    // The objects back to front, as their letters.
    CString Order() const
    {
        CString order;
        for (POSITION pos = document.Objects.GetHeadPosition(); pos != nullptr;) {
            const CDrawObject* object = document.Objects.GetNext(pos);
            order += object == a ? L'A' : object == b ? L'B' : object == c ? L'C' : L'?';
        }
        return order;
    }
    static CPoint TopLeft(const CDrawObject* object) { return object->GetInnerRect().TopLeft(); }

    CDrawObject* a = nullptr;
    CDrawObject* b = nullptr;
    CDrawObject* c = nullptr;
};

} // namespace

TEST_F(ArrangeCommandsTest, TableOfArrangementCommands)
{
    // Names who is picked, not the order of picking. The picks of several objects start with the
    // front one, so a result that followed the selection order instead of the document order would
    // show.
    enum Pick { none, activeA, activeB, activeC, all, cThenA, bAndC, aAndB, aAndC };
    // Where nothing moves.
    constexpr std::array<int, 6> kStill{10, 10, 40, 60, 120, 20};
    // Aligning puts the outer edge on the outermost inner edge of the picked objects. For align
    // left that is 10, so the inner sides land on 10 + 2 = 12; for align right it is 140, which
    // puts A, 20 wide, at 138 - 20 = 118. Align center uses the middle of the common box, (75,
    // 45), so B, 60 x 20, starts at (45, 35).
    const struct
    {
        const char* name;
        UINT id;
        Pick pick;
        int animation;
        // Flip across mirrors the places about x = 75: A goes from 10..30 to 120..140, B from
        // 40..100 to 50..110. Flip up leaves A and C where they are, since both have their middle
        // at y = 25, yet it counts as a step.
        std::array<int, 6> at; // inner top-left corners after: A, B, C
        // Forward with A and B needs the front one to move first: B past C gives ACB, then A past
        // C gives CAB. Starting with A would give BAC and then ABC again.
        const wchar_t* order;
        int snapshots; // taken by the command
        const wchar_t* status; // pane 0, null: untouched
    } cases[] = {
        {"align left", ID_OBJECT_ALIGN_LEFT, all, 0, {12, 10, 12, 60, 12, 20}, L"ABC", 1, nullptr},
        {"align right", ID_OBJECT_ALIGN_RIGHT, all, 0, {118, 10, 78, 60, 118, 20}, L"ABC", 1, nullptr},
        {"align top", ID_OBJECT_ALIGN_TOP, all, 0, {10, 12, 40, 12, 120, 12}, L"ABC", 1, nullptr},
        {"align bottom", ID_OBJECT_ALIGN_BOTTOM, all, 0, {10, 48, 40, 58, 120, 68}, L"ABC", 1, nullptr},
        {"align center", ID_OBJECT_ALIGN_CENTER, all, 0, {65, 30, 45, 35, 65, 40}, L"ABC", 1, nullptr},
        {"align, animation", ID_OBJECT_ALIGN_LEFT, aAndB, 1, {12, 10, 12, 60, 120, 20}, L"ABC", 1, nullptr},
        {"on page", ID_OBJECT_CENTER_ON_PAGE, all, 0, {190, 135, 170, 140, 190, 145}, L"ABC", 1, nullptr},
        {"on page, active", ID_OBJECT_CENTER_ON_PAGE, activeB, 0, {10, 10, 170, 140, 120, 20}, L"ABC", 1, nullptr},
        {"flip across", ID_OBJECT_FLIP_HORIZONTAL, all, 0, {120, 10, 50, 60, 10, 20}, L"ABC", 1, nullptr},
        {"flip up", ID_OBJECT_FLIP_VERTICAL, aAndC, 0, kStill, L"ABC", 1, nullptr},
        {"flip, active", ID_OBJECT_FLIP_VERTICAL, activeA, 0, kStill, L"ABC", 1, nullptr},
        {"to front, active", ID_OBJECT_BRING_TO_FRONT, activeA, 0, kStill, L"BCA", 1, nullptr},
        // Several objects moved are one step.
        {"to front, two", ID_OBJECT_BRING_TO_FRONT, cThenA, 0, kStill, L"BAC", 1, nullptr},
        {"to back, two", ID_OBJECT_SEND_TO_BACK, bAndC, 0, kStill, L"BCA", 1, nullptr},
        {"forward, frontmost", ID_OBJECT_BRING_FORWARD, activeC, 0, kStill, L"ABC", 0, nullptr},
        {"forward, two", ID_OBJECT_BRING_FORWARD, aAndB, 0, kStill, L"CAB", 1, nullptr},
        {"backward, active", ID_OBJECT_SEND_BACKWARD, activeB, 0, kStill, L"BAC", 1, nullptr},
        // Send Backward acts on the active object only.
        {"backward, two", ID_OBJECT_SEND_BACKWARD, bAndC, 0, kStill, L"ABC", 0, nullptr},
        // The members take the group's mark (Lock).
        {"group", ID_OBJECT_GROUP, cThenA, 0, kStill, L"ABC", 1, L"You Created Group of 2 objects"},
        {"group of one", ID_OBJECT_GROUP, activeA, 0, kStill, L"ABC", 0, nullptr},
        {"hide in front", ID_OBJECT_HIDE_BEFORE_SELECTED, activeA, 1, kStill, L"ABC", 1, nullptr},
        {"place inside", ID_TOOL_PLACE_INSIDE, none, 0, kStill, L"ABC", 0, L"Move Bitmap inside object"},
        {"lock", ID_OBJECT_LOCK, activeB, 1, kStill, L"ABC", 1, nullptr},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // The objects back in their places and order; C is picked first.
        document.Objects.RemoveAll();
        for (CDrawObject* object : {a, b, c}) {
            document.Objects.AddTail(object);
            object->Hidden = 0;
            object->Lock = 0;
        }
        a->Box.SetFromRect(10, 10, 30, 40, 2);
        b->Box.SetFromRect(40, 60, 100, 80, 2);
        c->Box.SetFromRect(120, 20, 140, 30, 2);
        while (!document.Groups.IsEmpty())
            delete document.Groups.RemoveHead();
        // The groups were just deleted, so the view's current group could point at a freed one.
        view.m_selectionGroup = nullptr;
        // The mode decides which kind the command's record must have: 0 for a still picture, 2
        // with animation on.
        document.AnimationMode = t.animation ? 1 : 0;
        view.m_toolMode = ToolMode::Selector;
        switch (t.pick) {
        case none:
            Select({});
            break;
        case activeA:
            view.SetSelection(a);
            break;
        case activeB:
            view.SetSelection(b);
            break;
        case activeC:
            view.SetSelection(c);
            break;
        case all:
            Select({c, a, b});
            break;
        case cThenA:
            Select({c, a});
            break;
        case bAndC:
            Select({c, b});
            break;
        case aAndB:
            Select({b, a});
            break;
        case aAndC:
            Select({c, a});
            break;
        }
        // Erased rather than set to an empty text, so that a count of 0 afterwards proves that the
        // command did not write to the pane at all.
        host.panes.erase(0);
        // The set-up is the one snapshot: a command that moves nothing is no step.
        document.ClearUndo();
        document.ClearRedo();
        document.SaveUndoState(kUndoObjects);
        const int before = Snapshots();

        Command(t.id);

        EXPECT_EQ(CPoint(t.at[0], t.at[1]), TopLeft(a));
        EXPECT_EQ(CPoint(t.at[2], t.at[3]), TopLeft(b));
        EXPECT_EQ(CPoint(t.at[4], t.at[5]), TopLeft(c));
        EXPECT_EQ(CString(t.order), Order());
        EXPECT_EQ(t.snapshots, Snapshots() - before);
        if (t.snapshots > 0) {
            EXPECT_EQ(t.animation ? 2 : 0, HeadKind());
        }
        if (t.status != nullptr) {
            EXPECT_EQ(CString(t.status), host.panes[0]);
        } else {
            EXPECT_EQ(0u, host.panes.count(0));
        }
        if (view.m_captured)
            view.EndToolCapture();
    }
}

TEST_F(ArrangeCommandsTest, UndoAfterAlignGoesBackToTheBoxesBefore)
{
    Select({a, b});
    Command(ID_OBJECT_ALIGN_LEFT);
    EXPECT_EQ(12, a->GetInnerRect().left);
    // From here on the boxes are read through the list, because Undo restores new objects and a
    // and b no longer stand for what the document holds.
    document.Undo();
    ASSERT_EQ(3, document.Objects.GetCount());
    EXPECT_EQ(10, document.Objects.GetHead()->GetInnerRect().left);
    EXPECT_EQ(40, document.Objects.GetAt(document.Objects.FindIndex(1))->GetInnerRect().left);
}

TEST_F(ArrangeCommandsTest, AlignWithNothingSelectedTakesNoStep)
{
    // The menu item is disabled then; the command itself moves nothing, so
    // its checkpoint is no step and marks nothing.
    view.SetSelection(nullptr);
    document.SetModifiedFlag(FALSE);
    const int before = Snapshots();
    EXPECT_TRUE(CCanvasCommands::Run(view, ID_OBJECT_ALIGN_LEFT));
    EXPECT_EQ(before, Snapshots());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(CPoint(10, 10), TopLeft(a));
}

TEST_F(ArrangeCommandsTest, CenterOnPageOfAnOddCanvasTruncatesTheHalves)
{
    document.CanvasWidth = 601;
    document.CanvasHeight = 401;
    view.SetSelection(b); // outer 64 x 24
    Command(ID_OBJECT_CENTER_ON_PAGE);
    // 601 / 2 and 401 / 2 are cut to 300 and 200. With half of the outer box on each side, that
    // gives (268, 188)-(332, 212).
    EXPECT_EQ(CRect(300 - 32, 200 - 12, 300 + 32, 200 + 12), b->GetOuterRect());
}

TEST_F(ArrangeCommandsTest, RotateLeftTurnsEverySelectedObjectAboutTheirCommonCentre)
{
    Select({a, b, c});
    double left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(view.GetObjectsExtent(left, top, right, bottom));
    const double px = (left + right) / 2, py = (top + bottom) / 2;
    std::vector<std::unique_ptr<CDrawObject>> expected;
    for (CDrawObject* object : {a, b, c}) {
        expected.push_back(std::make_unique<CDrawObject>());
        expected.back()->CopyFrom(*object);
        // The copies are turned with the object's own Rotate, so the comparison tests the angle
        // and the shared pivot the command chooses, not the arithmetic of the rotation.
        expected.back()->Rotate(90, &px, &py);
    }
    const int before = Snapshots();

    Command(ID_OBJECT_ROTATE_LEFT);

    const CDrawObject* turned[] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(expected[i]->GetOuterRect(), turned[i]->GetOuterRect()) << i;
    EXPECT_EQ(before + 1, Snapshots());

    // One active object turns about its own centre.
    view.SetSelection(b);
    const CPoint centre = b->GetOuterRect().CenterPoint();
    Command(ID_OBJECT_ROTATE_RIGHT);
    EXPECT_EQ(centre, b->GetOuterRect().CenterPoint());
}

TEST_F(ArrangeCommandsTest, AnchorsSetMoveAndClear)
{
    view.SetSelection(a);
    Command(ID_OBJECT_SET_ANCHOR);
    // The anchor is the outer corner, 10 - 2 = 8, so moving back to it puts the inner corner at 10
    // again.
    EXPECT_EQ(CPoint(8, 8), a->Anchor);
    a->Box.OffsetInt(50, 5);
    Command(ID_OBJECT_MOVE_TO_ANCHOR);
    EXPECT_EQ(CPoint(10, 10), TopLeft(a));
    EXPECT_EQ(a, view.m_activeObject);

    Select({a, b});
    b->Anchor = CPoint(3, 4);
    const int before = Snapshots();
    Command(ID_OBJECT_CLEAR_ANCHOR);
    EXPECT_EQ(CPoint(-1, -1), a->Anchor);
    EXPECT_EQ(CPoint(-1, -1), b->Anchor);
    EXPECT_EQ(before + 1, Snapshots());
}

TEST_F(ArrangeCommandsTest, UngroupDropsTheCurrentGroupInOneStep)
{
    Select({a, c});
    Command(ID_OBJECT_GROUP);
    ASSERT_EQ(1, document.Groups.GetCount());
    EXPECT_EQ(document.Groups.GetHead(), view.m_selectionGroup);
    const int before = Snapshots();

    Command(ID_OBJECT_UNGROUP);

    EXPECT_EQ(0, document.Groups.GetCount());
    EXPECT_EQ(nullptr, view.m_selectionGroup);
    EXPECT_EQ(CString(L" 2 objects selected"), host.panes[0]);
    EXPECT_EQ(before + 1, Snapshots());
    Command(ID_OBJECT_UNGROUP); // no current group: nothing
    EXPECT_EQ(before + 1, Snapshots());

    // Undo brings the group and its marks back, Redo takes them away again
    // (the objects a record restores are new ones: found by their keys).
    const CString key = a->Key;
    document.Undo();
    ASSERT_EQ(1, document.Groups.GetCount());
    EXPECT_EQ(2, document.Groups.GetHead()->GetMemberCount());
    ASSERT_NE(nullptr, document.FindObjectByKey(key));
    EXPECT_EQ(1, document.FindObjectByKey(key)->Lock);
    document.Redo();
    EXPECT_EQ(0, document.Groups.GetCount());
    ASSERT_NE(nullptr, document.FindObjectByKey(key));
    EXPECT_EQ(0, document.FindObjectByKey(key)->Lock);
}

TEST_F(ArrangeCommandsTest, LockTogglesTheFlagAndTheTrackInOneStep)
{
    document.AnimationMode = 1;
    // The track is looked up by object id, so B gets a fresh one before the keyframe makes the
    // track whose lock is checked below.
    b->ObjectId = ++document.LastObjectId;
    view.RecordObjectKeyframe(b, 0, LANE_ALL, 0);
    view.SetSelection(b);
    const int before = Snapshots();

    Command(ID_OBJECT_LOCK);
    EXPECT_EQ(1, b->Lock);
    EXPECT_TRUE(document.Animation.IsCanvasLocked(b->ObjectId));
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(before + 1, Snapshots());

    // The timeline's lock on the canvas picks the object of the track first.
    view.ToggleTrackObjectLock(b->ObjectId);
    EXPECT_EQ(0, b->Lock);
    EXPECT_FALSE(document.Animation.IsCanvasLocked(b->ObjectId));
    EXPECT_EQ(b, view.m_activeObject);
}

TEST_F(ArrangeCommandsTest, HideInFrontOfTheFrontmostShowsEveryObject)
{
    a->Hidden = b->Hidden = 1;
    view.SetSelection(c);
    Command(ID_OBJECT_HIDE_BEFORE_SELECTED);
    // C has nothing in front of it, so the command shows what was hidden. With A selected, the two
    // objects in front of it are hidden and A stays visible.
    EXPECT_EQ(0, a->Hidden + b->Hidden + c->Hidden);
    view.SetSelection(a);
    Command(ID_OBJECT_HIDE_BEFORE_SELECTED);
    EXPECT_EQ(0, a->Hidden);
    EXPECT_EQ(2, b->Hidden + c->Hidden);
}

TEST_F(ArrangeCommandsTest, FlipOfACloneKeepsTheMirroringAsAFlag)
{
    // LinkSource makes A a clone, for which the flip is kept in LinkMirrorH. B has no source, so
    // its flag stays 0.
    a->LinkSource = 1;
    view.SetSelection(a);
    Command(ID_OBJECT_FLIP_HORIZONTAL);
    EXPECT_EQ(1, a->LinkMirrorH);
    EXPECT_EQ(0, a->LinkMirrorV);
    view.SetSelection(b);
    Command(ID_OBJECT_FLIP_HORIZONTAL);
    EXPECT_EQ(0, b->LinkMirrorH);
}

TEST_F(ArrangeCommandsTest, PlaceInsideWithASelectionHoldsTheMouseFromItsCentre)
{
    Select({a, b});
    // The drag starts from the middle of the selection, (5 + 105) / 2 = 55 and (5 + 85) / 2 = 45.
    // Growing the rectangle equally on all sides does not move that point.
    Command(ID_TOOL_PLACE_INSIDE);
    EXPECT_EQ(ToolMode::PlaceInside, view.m_toolMode);
    EXPECT_EQ(1, view.m_captured);
    // The repaint rectangles (5, 5)-(105, 85) inflated by 4.
    EXPECT_EQ(CPoint(55, 45), view.m_dragAnchor);
    view.EndToolCapture();
}

TEST_F(ArrangeCommandsTest, SnapToGridToggles)
{
    view.m_snapToGrid = 0;
    Command(ID_EDIT_SNAP_TO_GRID);
    EXPECT_EQ(1, view.m_snapToGrid);
    Command(ID_EDIT_SNAP_TO_GRID);
    EXPECT_EQ(0, view.m_snapToGrid);
}

TEST_F(ArrangeCommandsTest, ACommandWithoutItsHandlerIsNotTaken)
{
    CZelkoraView& canvas = view;
    EXPECT_FALSE(CCanvasCommands::Run(canvas, ID_OBJECT_SHOW_ALL_ABOVE));
    EXPECT_TRUE(CCanvasCommands::Run(canvas, ID_OBJECT_COLOR_LIBRARY));
}
