/*
 * Drives the canvas view's edit commands through WM_COMMAND and checks the document, the
 * selection, the undo list and what the timeline host was told. The fixture saves one snapshot
 * before each test, so the counts in the tests start from 1, and a message box hook records each
 * question and returns the answer the test chose. The tests cover undo and redo, the several
 * meanings of Delete, the colour wheel, and nudging and resizing by command. Most of them count
 * snapshots, because the number of undo steps a command makes is part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "controls/CColorWheelDlg.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"
#include "resources/Resource.h"
#include "tests/support/KeyHeld.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/CommandUITestSupport.h"
#include "tests/view/FakeTimelineHost.h"
#include "tests/view/ViewTestSupport.h"
#include "view/CZelkoraView.h"

namespace {

class EditView : public CZelkoraView
{
public:
    void PostNcDestroy() override {}
    // The frame comes from a plain member, so a test can place the cursor without a timeline pane.
    int GetTimelineFrame() override { return timelineFrame; }
    int timelineFrame = 0;
};

const wchar_t kAnimatedQuestion[] =
    L"Animated Object.\nDeleting this object will also delete its animation data.\nContinue?";

// A shown 400 x 300 canvas of a still picture whose present state is the
// one snapshot of its undo list; every message box is answered and recorded.
class EditCommandsTest : public CanvasFixture<EditView>
{
protected:
    EditCommandsTest() : CanvasFixture(400, 300)
    {
        document.UndoDepth = 20;
        document.AnimationMode = 0;
        document.TimelineShown = 0;
    }
    // ASSERT_TRUE returns from the function it stands in, which a constructor does not allow, so
    // the window is shown here.
    void SetUp() override
    {
        ASSERT_TRUE(Show(400, 300));
        // This first snapshot is the state that the oldest undo returns to. Undo stays disabled
        // while it is the only one.
        document.SaveUndoState(kUndoObjects);
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            questions.push_back(text);
            types.push_back(type);
            return answer;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        AfxSetMessageBoxHook(m_previous);
        view.StopPlayback();
    }

    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    // The item's state as a menu shows it, with the gate of commands to come.
    int Enabled(UINT id)
    {
        // The answer stays -1 when no handler sets a state, so a command nobody updates differs
        // from a disabled one. Unlike CommandUIFixture::Ask, this leaves m_pendingGateOff alone.
        RecordingCmdUI ui;
        ui.m_nID = id;
        view.OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr);
        return ui.answer.enabled;
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    CRect OuterOfOnly() const
    {
        // Any count other than one gives an empty rectangle, so a comparison fails cleanly where
        // GetHead on an empty list would not.
        return document.Objects.GetCount() == 1 ? document.Objects.GetHead()->GetOuterRect() : CRect(0, 0, 0, 0);
    }
    // An object with a track in an animation document.
    CDrawObject* AddAnimated(const CRect& rect)
    {
        document.AnimationMode = 1;
        CDrawObject* object = AddRectangle(rect);
        // Keyframes and tracks are looked up by this id, so it is set before the first key is
        // recorded. Counting up from LastObjectId keeps it different from the ids given out
        // before.
        object->ObjectId = ++document.LastObjectId;
        view.RecordObjectKeyframe(object, 0, LANE_ALL, 0);
        return object;
    }
    void SelectBoth(CDrawObject* a, CDrawObject* b)
    {
        CTypedPtrList<CObList, CDrawObject*> list;
        list.AddTail(a);
        list.AddTail(b);
        // The single selection is dropped first, so that the list alone decides what is selected.
        view.SetSelection(nullptr);
        view.SelectObjectList(list);
    }

    std::vector<CString> questions;
    std::vector<UINT> types;
    int answer = IDYES;

private:
    AfxMessageBoxHook m_previous;
};

} // namespace

TEST_F(EditCommandsTest, UndoTakesBackAMoveAndADrawingAndRedoDoesThemAgain)
{
    EXPECT_EQ(0, Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(0, Enabled(ID_EDIT_REDO));

    view.OnAddRectangle();
    Drag(CPoint(50, 50), CPoint(150, 120));
    ASSERT_EQ(1, document.Objects.GetCount());
    const CRect drawn = OuterOfOnly();
    EXPECT_EQ(1, Enabled(ID_EDIT_UNDO));
    EXPECT_EQ(0, Enabled(ID_EDIT_REDO));

    view.OnObjectSelector();
    Drag(drawn.CenterPoint(), drawn.CenterPoint() + CPoint(60, 40));
    const CRect moved = OuterOfOnly();
    ASSERT_EQ(drawn + CPoint(60, 40), moved);

    // The list now holds three states: empty, drawn and moved. Two undos therefore reach the empty
    // canvas, and a third has nowhere to go.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(drawn, OuterOfOnly());
    EXPECT_EQ(nullptr, view.m_activeObject);
    EXPECT_EQ(1, Enabled(ID_EDIT_REDO));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(0, document.Objects.GetCount());
    EXPECT_EQ(0, Enabled(ID_EDIT_UNDO));
    Command(ID_EDIT_UNDO); // nothing older: nothing changes
    EXPECT_EQ(0, document.Objects.GetCount());

    Command(ID_EDIT_REDO);
    EXPECT_EQ(drawn, OuterOfOnly());
    Command(ID_EDIT_REDO);
    EXPECT_EQ(moved, OuterOfOnly());
    EXPECT_EQ(0, Enabled(ID_EDIT_REDO));
    // The timeline is told last, with no frame.
    ASSERT_FALSE(host.timeline.empty());
    EXPECT_EQ(-1, host.timeline.back().frame);
    EXPECT_EQ(&view, host.timeline.back().view);
}

TEST_F(EditCommandsTest, UndoOfAKeyframeKeepsTheObjectSelected)
{
    CDrawObject* object = AddAnimated(CRect(20, 20, 60, 60));
    // Two animation snapshots follow the object snapshot from SetUp: one before the key at frame
    // 10 and one after it. The first undo passes between the two and leaves the objects alone; the
    // second goes back to SetUp's snapshot and replaces them.
    document.SaveUndoState(kUndoAnimation);
    const int id = object->ObjectId;
    view.m_currentFrame = 4;
    view.RecordObjectKeyframe(object, 10, LANE_MOTION, 0);
    document.SaveUndoState(kUndoAnimation);
    view.SetSelection(object);
    // Cleared so that the two entries counted below come from the undo alone.
    host.timeline.clear();

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(nullptr, document.Animation.FindKeyframeAt(10, id, LANE_MOTION));
    EXPECT_EQ(object, view.m_activeObject);
    ASSERT_EQ(2u, host.timeline.size()); // the frame shown, then none
    EXPECT_EQ(4, host.timeline[0].frame);
    EXPECT_EQ(-1, host.timeline[1].frame);

    // Objects restored are new ones: nothing stays selected.
    view.SetSelection(view.m_activeObject);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(nullptr, view.m_activeObject);
}

TEST_F(EditCommandsTest, UndoStopsPlaybackAndRedoDoesNot)
{
    view.ShowColorWheel(true);
    document.SaveUndoState(kUndoObjects);
    document.SaveUndoState(kUndoObjects);
    // The flag is set by hand, and the wheel is hidden while it is set. When Undo ends playback
    // the wheel is shown again, which the last check after the undo confirms.
    view.m_playing = 1;
    view.ShowColorWheel(false);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(0, view.m_playing);
    EXPECT_EQ(1, view.m_colorWheelShown);

    view.m_playing = 1;
    Command(ID_EDIT_REDO);
    EXPECT_EQ(1, view.m_playing);
    // Undo and redo move through the list without shortening it: SetUp's snapshot and the two
    // saved above are still there.
    EXPECT_EQ(3, Snapshots());
}

TEST_F(EditCommandsTest, LiquifyPanelHoldsUndoAndRedoAndTakesDelete)
{
    CDrawObject* object = AddRectangle(CRect(20, 20, 60, 60));
    document.SaveUndoState(kUndoObjects);
    view.SetSelection(object);
    // A non-null pointer is enough to count as an open panel; the CWnd has no window. The view
    // takes it over, and Delete sets the pointer back to null.
    view.m_liquifyWnd = new CWnd;
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(2, Snapshots());
    // This is the telling check: SetUp's snapshot is of an empty canvas, so an undo that got
    // through would leave 0 objects.
    EXPECT_EQ(1, document.Objects.GetCount());

    // Delete closes the panel with its result and deletes nothing.
    Command(ID_OBJECT_DELETE);
    EXPECT_EQ(nullptr, view.m_liquifyWnd);
    EXPECT_EQ(1, document.Objects.GetCount());
    EXPECT_EQ(object, view.m_activeObject);
}

TEST_F(EditCommandsTest, DeleteRemovesTheActiveObjectOrTheSelectedOnes)
{
    CDrawObject* a = AddRectangle(CRect(20, 20, 60, 60));
    CDrawObject* b = AddRectangle(CRect(100, 20, 140, 60));
    CDrawObject* c = AddRectangle(CRect(200, 20, 240, 60));
    document.SaveUndoState(kUndoObjects);
    EXPECT_EQ(0, Enabled(ID_OBJECT_DELETE));

    view.SetSelection(b);
    EXPECT_EQ(1, Enabled(ID_OBJECT_DELETE));
    Command(ID_OBJECT_DELETE);
    EXPECT_EQ(2, document.Objects.GetCount());
    EXPECT_FALSE(view.IsInDocument(b));
    EXPECT_EQ(nullptr, view.m_activeObject);
    // SetUp's snapshot, the one with three rectangles and the one after this delete make 3.
    // Deleting the other two together adds just one more.
    EXPECT_EQ(3, Snapshots());

    SelectBoth(a, c);
    EXPECT_EQ(1, Enabled(ID_OBJECT_DELETE));
    Command(ID_OBJECT_DELETE);
    EXPECT_EQ(0, document.Objects.GetCount());
    EXPECT_TRUE(view.m_multiSelection.IsEmpty());
    EXPECT_EQ(4, Snapshots());
    EXPECT_TRUE(questions.empty());

    // Nothing selected: nothing happens.
    Command(ID_OBJECT_DELETE);
    EXPECT_EQ(4, Snapshots());

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(2, document.Objects.GetCount());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(3, document.Objects.GetCount());
}

TEST_F(EditCommandsTest, DeletingAnAnimatedObjectAsksFirst)
{
    CDrawObject* object = AddAnimated(CRect(20, 20, 60, 60));
    const int id = object->ObjectId;
    document.SaveUndoState(kUndoObjectsAndAnimation);
    // No and Cancel must both leave the object and its selection in place and save no snapshot.
    // The object is selected again each time so that the rounds are independent.
    for (int refusal : {IDNO, IDCANCEL}) {
        answer = refusal;
        view.SetSelection(object);
        Command(ID_OBJECT_DELETE);
        EXPECT_TRUE(view.IsInDocument(object)) << refusal;
        EXPECT_EQ(object, view.m_activeObject);
    }
    EXPECT_EQ(2, Snapshots());
    ASSERT_EQ(2u, questions.size());
    EXPECT_EQ(CString(kAnimatedQuestion), questions[0]);
    // The low four bits of a message box style hold its set of buttons; icon and default-button
    // flags lie above them.
    EXPECT_EQ(UINT(MB_YESNOCANCEL), types[0] & 0x0F);

    answer = IDYES;
    host.timeline.clear();
    Command(ID_OBJECT_DELETE);
    EXPECT_EQ(0, document.Objects.GetCount());
    // The track must go with its object, or its keys would be left without an owner.
    EXPECT_EQ(nullptr, document.Animation.FindTrack(id));
    ASSERT_FALSE(host.timeline.empty());
    EXPECT_EQ(-1, host.timeline.back().frame);

    // As part of a multi-selection it goes without a question.
    questions.clear();
    CDrawObject* animated = AddAnimated(CRect(20, 20, 60, 60));
    CDrawObject* plain = AddRectangle(CRect(100, 20, 140, 60));
    SelectBoth(animated, plain);
    Command(ID_OBJECT_DELETE);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(0, document.Objects.GetCount());
    // No track is left from either part of the test, neither the one deleted after the question
    // nor this one.
    EXPECT_EQ(0, document.Animation.GetTrackCount());
}

TEST_F(EditCommandsTest, AfterAPressOnTheTimelineDeleteGoesToItsKeyframes)
{
    int offered = 0;
    bool deletes = true;
    FakeTimelineHost timeline;
    timeline.OnDeleteFromTimeline = [&] {
        ++offered;
        return deletes;
    };
    CDrawObject* object = AddRectangle(CRect(20, 20, 60, 60));
    view.SetSelection(object);
    // This flag sends Delete to the timeline first. The pane's return value then decides whether
    // the canvas still handles the command.
    document.Animation.TimelineUsed = 1;
    Command(ID_OBJECT_DELETE);
    EXPECT_EQ(1, offered);
    EXPECT_TRUE(view.IsInDocument(object));

    // The pane found nothing to delete: the canvas's object goes.
    deletes = false;
    Command(ID_OBJECT_DELETE);
    EXPECT_EQ(2, offered);
    EXPECT_FALSE(view.IsInDocument(object));

    // After a press on the canvas the timeline is not asked.
    object = AddRectangle(CRect(20, 20, 60, 60));
    view.SetSelection(object);
    document.TimelineShown = 1;
    Send(WM_LBUTTONDOWN, CPoint(300, 250), MK_LBUTTON);
    Send(WM_LBUTTONUP, CPoint(300, 250));
    view.SetSelection(object);
    // With the pane ready to delete, a Delete that still asked it would raise the count to 3 and
    // keep the object.
    deletes = true;
    Command(ID_OBJECT_DELETE);
    EXPECT_EQ(2, offered);
    EXPECT_FALSE(view.IsInDocument(object));
}

TEST_F(EditCommandsTest, InTheShapeToolDeleteRemovesTheSelectedNode)
{
    CDrawObject* object = AddRectangle(CRect(100, 100, 200, 160));
    view.SetSelection(object);
    view.m_toolMode = ToolMode::Shape;
    const int nodes = object->Outline.GetCount();
    const int snapshots = Snapshots();

    // With no node chosen Delete does not fall back to the whole object. It only resets the index
    // to -2, and saves no snapshot.
    view.m_selectedNode = -1;
    Command(ID_OBJECT_DELETE);
    EXPECT_EQ(nodes, object->Outline.GetCount());
    EXPECT_EQ(-2, view.m_selectedNode);
    EXPECT_EQ(snapshots, Snapshots());

    view.m_selectedNode = 3; // an anchor with its two handles
    Command(ID_NODE_DELETE); // Node > Delete runs Delete
    EXPECT_TRUE(view.IsInDocument(object));
    EXPECT_EQ(nodes - 3, object->Outline.GetCount());
    EXPECT_EQ(-2, view.m_selectedNode);
    EXPECT_EQ(snapshots + 1, Snapshots());
}

TEST_F(EditCommandsTest, AClickOnTheWheelsRingColoursTheSelection)
{
    view.ShowColorWheel(true);
    ASSERT_NE(nullptr, view.m_colorWheel);
    CColorWheelCtrl& wheel = view.m_colorWheel->m_wheel;
    // Clicks halfway between the inner and outer radius. Screen y grows downwards, so angles run
    // clockwise: 120 degrees with a radius of 100 lands 50 left of the centre and 87 below it. Any
    // pending paint is done before the geometry is read.
    auto clickRing = [&](int degrees) {
        wheel.UpdateWindow();
        const CPoint centre = wheel.GetWheelCenter();
        const double r = (wheel.m_nInnerRadius + wheel.m_nOuterRadius) / 2.0;
        const double a = degrees * std::numbers::pi / 180.0;
        const CPoint pt(centre.x + static_cast<int>(std::lround(r * std::cos(a))),
                        centre.y + static_cast<int>(std::lround(r * std::sin(a))));
        wheel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        wheel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        PumpPending();
    };

    // Nothing selected: nothing to colour, no checkpoint.
    clickRing(0);
    EXPECT_EQ(1, Snapshots());

    CDrawObject* a = AddRectangle(CRect(20, 20, 60, 60));
    CDrawObject* b = AddRectangle(CRect(100, 20, 140, 60));
    // Starts from blue, so that the red expected from hue 0 can only come from the click.
    a->FillColor = RGB(0, 0, 255);
    view.SetSelection(a);
    clickRing(0);
    EXPECT_EQ(RGB(255, 0, 0), a->GetFillColor());
    EXPECT_EQ(2, Snapshots());
    EXPECT_EQ(CString(L"RGB (255,0,0)"), host.panes[1]);

    SelectBoth(a, b);
    clickRing(120);
    // The click is rounded to a whole pixel, so the hue may miss 120 slightly. The expected colour
    // is computed from the hue the wheel really took.
    const COLORREF green = CColorWheelCtrl::HsvToColor(wheel.m_nHue, 255, 255);
    EXPECT_NEAR(120, wheel.m_nHue, 2);
    EXPECT_EQ(green, a->GetFillColor());
    EXPECT_EQ(green, b->GetFillColor());
    // Colouring two objects with one click is one undo step.
    EXPECT_EQ(3, Snapshots());

    Command(ID_EDIT_UNDO);
    ASSERT_EQ(2, document.Objects.GetCount());
    EXPECT_EQ(RGB(255, 0, 0), document.Objects.GetHead()->GetFillColor());
}

TEST_F(EditCommandsTest, TheWheelsColourIsRecordedInTheColourLane)
{
    CDrawObject* object = AddAnimated(CRect(20, 20, 60, 60));
    document.Animation.AutoCapture = 1;
    // The test switches on both automatic capture and this track's colour lane before the colour
    // is applied at frame 5.
    document.Animation.SetTrackLane(object->ObjectId, LANE_COLOR, 1);
    document.SaveUndoState(kUndoObjectsAndAnimation);
    view.timelineFrame = 5;
    view.SetSelection(object);
    view.ShowColorWheel(true);
    ASSERT_NE(nullptr, view.m_colorWheel);
    view.ApplyWheelColor(RGB(0, 128, 0));
    EXPECT_EQ(RGB(0, 128, 0), object->GetFillColor());
    EXPECT_NE(nullptr, document.Animation.FindKeyframeAt(5, object->ObjectId, LANE_COLOR));
    EXPECT_EQ(3, Snapshots());

    // Without the wheel's window nothing is applied.
    view.m_colorWheel->m_pNotifyWnd = nullptr;
    view.m_colorWheel->DestroyWindow();
    delete view.m_colorWheel;
    view.m_colorWheel = nullptr;
    view.ApplyWheelColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(0, 128, 0), object->GetFillColor());
}

TEST_F(EditCommandsTest, ArrowCommandsNudgeAndResizeTheSelectionCtrlByTheGrid)
{
    document.GridSpacing = 10;
    CDrawObject* object = AddRectangle(CRect(50, 40, 150, 100));
    view.SetSelection(object);
    const CRect start = object->GetOuterRect();
    struct Case
    {
        UINT id;
        bool ctrl;
        CRect expected; // offsets from the start: left, top, width, height
    };
    // The offsets add up from row to row. After one step right, Ctrl with left moves a whole grid
    // step of 10, giving 1 - 10 = -9.
    const Case cases[] = {
        {ID_OBJECT_NUDGE_RIGHT, false, CRect(1, 0, 0, 0)}, {ID_OBJECT_NUDGE_BOTTOM, false, CRect(1, 1, 0, 0)},
        {ID_OBJECT_NUDGE_LEFT, true, CRect(-9, 1, 0, 0)},  {ID_OBJECT_NUDGE_TOP, false, CRect(-9, 0, 0, 0)},
        {ID_OBJECT_GROW_WIDTH, false, CRect(-9, 0, 1, 0)}, {ID_OBJECT_SHRINK_HEIGHT, true, CRect(-9, 0, 1, -10)},
    };
    for (const Case& c : cases) {
        {
            // Ctrl is held only inside this block, so it is released before the next row, which
            // may need it up.
            std::unique_ptr<KeyHeld> ctrl = c.ctrl ? std::make_unique<KeyHeld>(VK_CONTROL) : nullptr;
            Command(c.id);
        }
        const CRect now = object->GetOuterRect();
        EXPECT_EQ(c.expected, CRect(now.left - start.left, now.top - start.top, now.Width() - start.Width(),
                                    now.Height() - start.Height()))
            << c.id;
    }
    // A resize that would leave no width is refused; the resizes are one step.
    const int snapshots = Snapshots();
    // Twenty steps of 10 would take 200 from a rectangle about 100 wide, so the limit is surely
    // reached. The count stays the same because the last two rows were resizes too and these join
    // their step.
    for (int i = 0; i < 20; ++i) {
        KeyHeld ctrl(VK_CONTROL);
        Command(ID_OBJECT_SHRINK_WIDTH);
    }
    EXPECT_GT(object->GetOuterRect().Width(), 0);
    EXPECT_EQ(snapshots, Snapshots());
}

// Arrow-key nudges of one selection are one undo step, apart from the drag
// before them; a resize after the moves is a step of its own.
TEST_F(EditCommandsTest, ARunOfNudgesIsOneUndoStep)
{
    view.OnAddRectangle();
    Drag(CPoint(50, 50), CPoint(150, 120));
    const CRect drawn = OuterOfOnly();
    view.OnObjectSelector();
    Drag(drawn.CenterPoint(), drawn.CenterPoint() + CPoint(30, 0));
    const CRect dragged = OuterOfOnly();
    ASSERT_EQ(drawn + CPoint(30, 0), dragged);
    ASSERT_NE(nullptr, view.m_activeObject);
    const int snapshots = Snapshots();

    for (int i = 0; i < 5; ++i)
        Command(ID_OBJECT_NUDGE_RIGHT);
    const CRect nudged = OuterOfOnly();
    ASSERT_EQ(dragged + CPoint(5, 0), nudged);
    // The first nudge opens a step apart from the drag and the next four join it, so five commands
    // add one snapshot.
    EXPECT_EQ(snapshots + 1, Snapshots());
    Command(ID_OBJECT_GROW_WIDTH);
    Command(ID_OBJECT_GROW_WIDTH);
    const CRect grown = OuterOfOnly();
    EXPECT_EQ(nudged.Width() + 2, grown.Width());
    EXPECT_EQ(snapshots + 2, Snapshots());

    // From the grown state the two undos pass nudged and dragged, and the two redos come back the
    // same way. A nudge merged into the drag would show up at the second entry.
    const CRect expected[] = {nudged, dragged, nudged, grown};
    const UINT steps[] = {ID_EDIT_UNDO, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_REDO};
    for (int i = 0; i < 4; ++i) {
        Command(steps[i]);
        EXPECT_EQ(expected[i], OuterOfOnly()) << i;
    }
    EXPECT_EQ(0, Enabled(ID_EDIT_REDO));
}
