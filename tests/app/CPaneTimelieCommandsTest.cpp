/*
 * Drives the timeline pane through its command ids and checks the results on a live document,
 * canvas view and timeline strip. The fixture builds one animated rectangle, the tests place the
 * strip's cursor and send a command, and then they read back the lane's frames, the flashing
 * keyframes, the undo count and the strip's message. Undo counts are differences from a stored
 * base, so the marks have to be reset after a test's own setup and before the command under test.
 * Enabled and ticked states are read separately, through a probe that takes the place of a menu
 * item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/CPaneTimelie.h"
#include "app/CTimelineEdit.h"
#include "document/CAnimManager.h"
#include "document/CProfileGraphDlg.h"
#include "platform/classlib/CCmdUI.h"
#include "resources/Resource.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/view/FakeTimelineHost.h"
#include "tests/view/ViewTestSupport.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

namespace {

// The pane with its two modal dialogs replaced by recorders.
class CommandPane : public CPaneTimelie
{
public:
    BOOL RunEasingEditor(CKeyFR* pKey) override
    {
        edited.push_back(pKey);
        if (realEditor)
            return CPaneTimelie::RunEasingEditor(pKey);
        pKey->Easing = 100;
        return TRUE;
    }
    void RunArrangeScenes() override { ++arranged; }
    using CPaneTimelie::Edit;

    // Holds pointers to the document's live keyframes, not copies, so a test can compare them with
    // Key() by identity. They go stale once the lane is cleared or the keyframe is deleted.
    std::vector<CKeyFR*> edited;
    int arranged = 0;
    bool realEditor = false;
};

// Records what an update handler did; -1 when it left a state alone.
class UiProbe : public CCmdUI
{
public:
    // The base class is not called, as no menu or control stands behind the probe. The override
    // therefore has to raise m_bEnableChanged itself: as in MFC, DoUpdate reads that flag to learn
    // whether a handler decided the state, and without it would enable or disable the item on its
    // own afterwards.
    void Enable(BOOL bOn) override
    {
        enabled = bOn ? 1 : 0;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { checked = nCheck; }
    int enabled = -1;
    int checked = -1;
};

// A pane attached to a shown canvas view over a document with one animated
// rectangle: Motion keyframes at frames 0, 10 and 20 (X = 10 x frame).
class PaneCommandsTest : public CanvasFixture<>
{
protected:
    // The id that ties the rectangle to its animation track. It is nonzero because a current
    // object of 0 on the strip means that there is none.
    enum { kId = 7 };

    PaneCommandsTest() : CanvasFixture(400, 300)
    {
        // A window class has to be registered before a window of that class can be created, so
        // this comes ahead of the pane.
        DAVRegisterThemeClasses();
        host.CreateEx(0, nullptr, L"Timeline host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 640, 320),
                      nullptr, 0);
        pane.CreatePaneWindow(&host);
        pane.MoveWindow(0, 0, 640, 320);
        pane.ShowWindow(SW_SHOW);
        object = AddRectangle(CRect(20, 20, 80, 60));
        object->ObjectId = kId;
        // Keeps the document's counter in step with the id that was just assigned by hand.
        document.LastObjectId = kId;
        for (int nFrame : {0, 10, 20}) {
            CKeyFR snapshot;
            snapshot.X = nFrame * 10;
            snapshot.Y = 5;
            Anim().AddKeyframe(nFrame, kId, L"Box", snapshot, LANE_MOTION, 0);
        }
        // The main frame's part: the message line and re-attaching.
        timeline.OnSetTimelineMessage = [this](LPCTSTR text) { pane.SetMessageText(text); };
        timeline.OnGetTimelineFrame = [this] { return pane.GetCurrentFrame(); };
        // The qualified name is needed because this fixture declares a host of its own, which
        // hides the one in CanvasFixture. The hook counts each request and attaches the pane again
        // to the same view and document.
        CanvasFixture::host.frame.OnSetTimelineDocument = [this](CView*, CDocument*, int nFrame) {
            ++reattached;
            pane.SetDocument(&view, &document, nFrame);
        };
        Show(200, 150);
        pane.SetDocument(&view, &document, 0);
        PointAt(10, LANE_MOTION);
        // Comes last so that marks and checkpoints left by the setup do not count in a test's
        // first figures.
        ResetMarks();
    }
    // The three hooks capture this and two of them reach into the pane, so they are taken off
    // while the pane still exists. The pane is then destroyed before the host window it was
    // created on. Base class members are still alive here, since a derived destructor's body runs
    // first.
    ~PaneCommandsTest() override
    {
        timeline.OnSetTimelineMessage = nullptr;
        timeline.OnGetTimelineFrame = nullptr;
        CanvasFixture::host.frame.OnSetTimelineDocument = nullptr;
        pane.DestroyWindow();
        host.DestroyWindow();
    }

    CAnimManager& Anim() { return document.Animation; }
    CTimelineWnd& Strip() { return pane.GetStrip(); }
    // Places the cursor on the rectangle's track. It does not write the clicked keyframe or the
    // selection, which also steer some commands, so tests set or clear those themselves.
    void PointAt(int nFrame, int nLane)
    {
        Strip().SetCurrentFrame(nFrame);
        Strip().m_currentObject = kId;
        Strip().m_currentRow = 0;
        Strip().m_currentLane = nLane;
    }
    // Starts a new measurement. The touched keyframes are collected into an array that is thrown
    // away, so that those added during setup do not flash with the next command. The flash list,
    // the message and the undo base are then brought back to a blank start.
    void ResetMarks()
    {
        CKeyFRArray marked;
        Anim().CollectTouched(marked);
        Strip().m_flashKeys.RemoveAll();
        Strip().m_flashActive = 0;
        Strip().SetMessageText(L"");
        undoBase = static_cast<int>(document.UndoList.GetCount());
    }
    // Checkpoints since the last ResetMarks: with 3 entries at the reset and 4 now, the result is
    // 1.
    int UndoTaken() const { return static_cast<int>(document.UndoList.GetCount()) - undoBase; }
    // A command as a menu sends it: a disabled one is not run.
    void Run(UINT nId) { pane.SendMessage(WM_COMMAND, nId, 0); }
    // Straight to the handler, as when the item was enabled a moment before.
    void RunDisabled(UINT nId) { pane.OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr); }
    // Asks the pane for an item's state as a menu would before it opens. TRUE asks for an item
    // that nobody handles to be disabled. The probe starts at -1 in both fields, so a state left
    // alone can be told from one set to 0.
    UiProbe Update(UINT nId)
    {
        UiProbe probe;
        probe.m_nID = nId;
        probe.DoUpdate(&pane, TRUE);
        return probe;
    }
    // Lists the frames in the lane's own index order, so comparing the result also checks the
    // sorting. A missing track gives an empty list, and a lane that is switched off still reports
    // the keyframes it holds.
    std::vector<int> Frames(int nLane)
    {
        std::vector<int> frames;
        const CObjectTrack* track = Anim().FindTrack(kId);
        for (int i = 0; track != nullptr && i < track->GetKeyframeCount(nLane); ++i)
            frames.push_back(track->GetKeyframe(i, nLane)->Frame);
        return frames;
    }
    // Finds only a keyframe exactly at the frame and gives null otherwise. Tests that dereference
    // the result directly rely on that keyframe being there.
    CKeyFR* Key(int nFrame, int nLane = LANE_MOTION) { return Anim().FindKeyframeAt(nFrame, kId, nLane); }
    // Needed before commands that record the object's present state: the split, add lane and add
    // keyframe tests all call it first.
    void SelectOnCanvas()
    {
        document.Animation.AutoCapture = 1;
        view.SetSelection(object);
    }

    FakeTimelineHost timeline;
    CWnd host;
    CommandPane pane;
    CDrawObject* object = nullptr;
    int undoBase = 0;
    int reattached = 0;
};

} // namespace

// Keyframe commands: what the Motion lane holds afterwards, how many keyframes
// flash, how many undo checkpoints were taken and the strip's message.
TEST_F(PaneCommandsTest, KeyframeCommandsTable)
{
    // Mirroring at 20 finds the previous keyframe 10 frames back, at 10, and so places the new one
    // at 20 + 10 = 30. At 0 there is nothing before the cursor, so the lane stays as it is, yet a
    // checkpoint is still expected. The delete beside a keyframe and the fruitless duplicate
    // search take none and explain themselves in the message instead.
    const struct
    {
        UINT nId;
        int nFrame;
        std::vector<int> frames;
        int nFlashed;
        int nUndo;
        const wchar_t* pszMessage;
    } cases[] = {
        {ID_TIMELINE_COPY_KEYFRAME, 10, {0, 10, 20}, 1, 0, L""}, // Copy
        {ID_TIMELINE_COPY_KEYFRAME, 11, {0, 10, 20}, 0, 0, L""}, // Copy beside a keyframe
        {ID_TIMELINE_MIRROR_KEYFRAME, 20, {0, 10, 20, 30}, 2, 1, L""}, // Mirror around 20
        {ID_TIMELINE_MIRROR_KEYFRAME, 0, {0, 10, 20}, 0, 1, L""}, // Mirror without one before
        {ID_TIMELINE_REMOVE_DUPLICATES, 10, {0, 10, 20}, 0, 0, L"No Redundant Duplicates"}, // Remove duplicates
        {ID_TIMELINE_DELETE_KEYFRAMES, 10, {0, 20}, 0, 1, L""}, // Delete keyframe
        {ID_TIMELINE_DELETE_KEYFRAMES, 11, {0, 10, 20}, 0, 0, L"No Keyframe selected"}, // Delete beside
        {ID_TIMELINE_COPY_TO_ALL_IN_LANE, 11, {0, 10, 20}, 0, 0, L""}, // nothing at the cursor
        {ID_TIMELINE_COPY_TO_ALL_IN_LANE, 10, {0, 10, 20}, 2, 1, L""}, // Copy to all in lane (last: checked below)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nId << " at " << c.nFrame);
        // A fresh lane for every case.
        Anim().SetTrackLane(kId, LANE_MOTION, 1);
        // Removes what an earlier case left, such as the mirrored keyframe at 30. The track is
        // dereferenced unchecked, so no case in the table may remove the whole track.
        Anim().FindTrack(kId)->ClearLane(LANE_MOTION);
        for (int nFrame : {0, 10, 20}) {
            CKeyFR snapshot;
            snapshot.X = nFrame * 10;
            Anim().AddKeyframe(nFrame, kId, L"Box", snapshot, LANE_MOTION, 0);
        }
        // Empties the copy buffer, so a Copy in one case cannot affect the next.
        pane.m_clipLane = -1;
        PointAt(c.nFrame, LANE_MOTION);
        // Fetched anew for each case because clearing the lane invalidated the previous pointer.
        // It stays on 10 even when the cursor is at 11, which keeps Copy enabled and lets the
        // command reach its handler.
        Strip().m_pClickedKey = Key(10);
        // Has to follow the rebuilding of the lane, or the keyframes just added could be counted
        // as the command's work.
        ResetMarks();
        Run(c.nId);
        EXPECT_EQ(c.frames, Frames(LANE_MOTION));
        EXPECT_EQ(c.nFlashed, static_cast<int>(Strip().m_flashKeys.GetSize()));
        EXPECT_EQ(c.nUndo, UndoTaken());
        EXPECT_EQ(CString(c.pszMessage), Strip().m_message);
    }
    // Copy to all in lane gave every keyframe the values of the one at 10.
    EXPECT_EQ(100, Key(0)->X);
    EXPECT_EQ(100, Key(20)->X);
}

// Copy is judged twice: the update handler accepts a clicked keyframe, while the command itself
// wants one exactly at the cursor. Paste depends on whether the buffer holds a lane, where -1
// means empty.
TEST_F(PaneCommandsTest, CopyNeedsAKeyframeAtTheCursorAndPasteNeedsTheLaneOn)
{
    Strip().m_pClickedKey = Key(10);
    PointAt(11, LANE_MOTION);
    EXPECT_EQ(1, Update(ID_TIMELINE_COPY_KEYFRAME).enabled); // enabled by the clicked keyframe...
    Run(ID_TIMELINE_COPY_KEYFRAME);
    EXPECT_EQ(-1, pane.m_clipLane); // ...but nothing is exactly at 11
    EXPECT_EQ(0, Update(ID_TIMELINE_PASTE_KEYFRAME).enabled);

    PointAt(10, LANE_MOTION);
    Run(ID_TIMELINE_COPY_KEYFRAME);
    EXPECT_EQ(LANE_MOTION, pane.m_clipLane);
    EXPECT_EQ(100, pane.m_clipKey.X);
    EXPECT_EQ(1, Update(ID_TIMELINE_PASTE_KEYFRAME).enabled);

    // Into the Color lane, switched off: nothing, and the canvas is left alone.
    PointAt(15, LANE_COLOR);
    // A marker value that differs from the cursor's frame 15, so a paste that moved the canvas
    // would show up.
    view.m_currentFrame = 3;
    Run(ID_TIMELINE_PASTE_KEYFRAME);
    EXPECT_EQ(nullptr, Key(15, LANE_COLOR));
    EXPECT_EQ(3, view.m_currentFrame);

    EXPECT_EQ(0, UndoTaken());

    document.SaveUndoState(kUndoAnimation); // the state before, as opening a document takes it
    PointAt(15, LANE_MOTION);
    // After the saved state, so that only the paste's own checkpoint is counted.
    ResetMarks();
    Run(ID_TIMELINE_PASTE_KEYFRAME);
    ASSERT_NE(nullptr, Key(15));
    EXPECT_EQ(100, Key(15)->X);
    EXPECT_EQ(1, static_cast<int>(Strip().m_flashKeys.GetSize()));
    // Undo takes the pasted keyframe away and nothing else.
    EXPECT_EQ(1, UndoTaken());
    document.Undo();
    EXPECT_EQ((std::vector<int>{0, 10, 20}), Frames(LANE_MOTION));
}

// A selection narrows the targets: the keyframe at 20 takes X = 100 from the one at 10, while the
// one at 0 keeps its 0.
TEST_F(PaneCommandsTest, CopyToAllInLaneWithASelectionCopiesOnlyIntoTheSelected)
{
    Strip().m_selection.Add(Key(20));
    PointAt(10, LANE_MOTION);
    Run(ID_TIMELINE_COPY_TO_ALL_IN_LANE);
    EXPECT_EQ(100, Key(20)->X);
    // The values are copied but not the position, otherwise the keyframe would have moved to 10.
    EXPECT_EQ(20, Key(20)->Frame);
    EXPECT_EQ(0, Key(0)->X);
    EXPECT_EQ(1, static_cast<int>(Strip().m_flashKeys.GetSize()));
    EXPECT_EQ(1, UndoTaken());
}

// With the cursor at 5 and nothing selected, the first keyframe at or after it is the one at 10,
// and that one alone gets the easing. Once 0 and 20 are selected the cursor no longer matters, so
// the one at 10 keeps its 4.
TEST_F(PaneCommandsTest, EasingGoesToTheKeyframeAtOrAfterTheCursorOrToTheSelection)
{
    PointAt(5, LANE_MOTION);
    Run(ID_EASING_SMOOTH2_BOTH); // Smooth 2 > Both
    EXPECT_EQ(4, Key(10)->Easing);
    EXPECT_EQ(1, UndoTaken());
    EXPECT_EQ(0, Key(0)->Easing);

    Strip().m_selection.Add(Key(0));
    Strip().m_selection.Add(Key(20));
    Run(ID_EASING_JUMP); // Jump
    EXPECT_EQ(1, Key(0)->Easing);
    EXPECT_EQ(1, Key(20)->Easing);
    EXPECT_EQ(4, Key(10)->Easing);

    // Custom Motion edits the keyframe at or after the cursor.
    Strip().ClearSelection();
    PointAt(11, LANE_MOTION);
    Run(ID_TIMELINE_CUSTOM_MOTION);
    ASSERT_EQ(1u, pane.edited.size());
    EXPECT_EQ(Key(20), pane.edited[0]);
    EXPECT_EQ(100, Key(20)->Easing);
    PointAt(21, LANE_MOTION);
    Run(ID_TIMELINE_CUSTOM_MOTION);
    // No keyframe lies at or after 21, so the editor is not opened and the count stays at 1.
    EXPECT_EQ(1u, pane.edited.size());
}

TEST_F(PaneCommandsTest, CustomMotionOpensTheEasingEditorOnTheKeyframe)
{
    // A static flag shared by every instance of the dialog, hence the reset to FALSE once the
    // dialog has closed.
    CProfileGraphDlg::s_bNoTimer = TRUE;
    pane.realEditor = true;
    PointAt(11, LANE_MOTION);
    {
        // The driver has to exist before the command is sent, because Run does not return until
        // the modal dialog is closed, and it is the driver that presses OK.
        ModalDialogDriver driver(L"Custom Motion", {[](HWND hDialog) { ModalDialogDriver::Press(hDialog, IDOK); }});
        Run(ID_TIMELINE_CUSTOM_MOTION);
        EXPECT_EQ(1, driver.StepsRun());
    }
    CProfileGraphDlg::s_bNoTimer = FALSE;
    EXPECT_EQ(100, Key(20)->Easing);
    EXPECT_EQ(0, Key(10)->Easing);
    EXPECT_EQ(1, UndoTaken());
}

// With X set to 0 the keyframe at 10 equals the one at 0, since both were built with Y = 5 and
// otherwise default values. The later of the two is removed, and the empty message shows that the
// search did find something.
TEST_F(PaneCommandsTest, RemoveDuplicatesTakesACheckpointWhenItRemoves)
{
    Key(10)->X = 0; // the same as the keyframe before it
    PointAt(10, LANE_MOTION);
    Run(ID_TIMELINE_REMOVE_DUPLICATES);
    EXPECT_EQ((std::vector<int>{0, 20}), Frames(LANE_MOTION));
    EXPECT_EQ(1, UndoTaken());
    EXPECT_EQ(CString(L""), Strip().m_message);
}

TEST_F(PaneCommandsTest, SplitRecordsTheSelectionAndInsertsAMotionBreak)
{
    SelectOnCanvas();
    PointAt(10, LANE_MOTION);
    EXPECT_EQ(1, Update(ID_TIMELINE_SPLIT).enabled);
    Run(ID_TIMELINE_SPLIT);
    EXPECT_EQ((std::vector<int>{0, 10, 11, 20}), Frames(LANE_MOTION));
    // The same value that Jump stores. The split keeps a keyframe at 10 and puts this one right
    // behind it at 11, which is where the motion breaks.
    EXPECT_EQ(1, Key(11)->Easing);
    // A lower bound only, as the test does not fix how many checkpoints a split takes.
    EXPECT_GE(UndoTaken(), 1);
    Strip().m_currentObject = 0;
    EXPECT_EQ(0, Update(ID_TIMELINE_SPLIT).enabled);
}

TEST_F(PaneCommandsTest, AddLanesSwitchOnAndRecordOrTellTheLaneIsThere)
{
    SelectOnCanvas();
    const struct
    {
        UINT nId;
        int nLane;
        const wchar_t* pszAlready;
    } lanes[] = {
        {ID_TIMELINE_ADD_SIZE_LANE, LANE_SIZE, L"Object already has Size Lane"},
        {ID_TIMELINE_ADD_COLOR_LANE, LANE_COLOR, L"Object already has Color Lane"},
        {ID_TIMELINE_ADD_OPACITY_LANE, LANE_OPACITY, L"Object already has Opacity Lane"},
        {ID_TIMELINE_ADD_EFFECT_LANE, LANE_EFFECT, L"Object already has Effect Lane"},
    };
    for (const auto& l : lanes) {
        SCOPED_TRACE(l.nId);
        // The previous round left the cursor in the lane it added, so it has to go back to Motion
        // first.
        PointAt(12, LANE_MOTION);
        ResetMarks();
        EXPECT_EQ(1, Update(l.nId).enabled);
        Run(l.nId);
        EXPECT_TRUE(Anim().TrackHasLane(kId, l.nLane));
        EXPECT_EQ(l.nLane, Strip().GetCurrentLane());
        EXPECT_EQ(std::vector<int>{12}, Frames(l.nLane));
        EXPECT_EQ(1, UndoTaken());
        EXPECT_EQ(0, Update(l.nId).enabled);
        ResetMarks();
        // Run would stop at the disabled item. Going straight to the handler shows that it checks
        // for the lane itself and only reports it, without a checkpoint.
        RunDisabled(l.nId);
        EXPECT_EQ(CString(l.pszAlready), Strip().m_message);
        EXPECT_EQ(0, UndoTaken());
    }
    // Removing a lane deletes its keyframes.
    Strip().m_selection.Add(Key(12, LANE_COLOR));
    ResetMarks();
    Run(ID_TIMELINE_REMOVE_COLOR_LANE);
    EXPECT_FALSE(Anim().TrackHasLane(kId, LANE_COLOR));
    EXPECT_TRUE(Frames(LANE_COLOR).empty());
    EXPECT_FALSE(Strip().HasSelection());
    EXPECT_EQ(1, UndoTaken());
}

TEST_F(PaneCommandsTest, TransformationLaneBringsTheSizeLane)
{
    SelectOnCanvas();
    PointAt(4, LANE_MOTION);
    Run(ID_TIMELINE_ADD_TRANSFORM_LANE);
    EXPECT_TRUE(Anim().TrackHasLane(kId, LANE_SIZE));
    EXPECT_TRUE(Anim().TrackHasLane(kId, LANE_TRANSFORM));
    EXPECT_EQ(CString(L"Transformation Lane and Size lane work together - Size lane was added"), Strip().m_message);
    EXPECT_EQ(std::vector<int>{4}, Frames(LANE_TRANSFORM));
    EXPECT_EQ(std::vector<int>{4}, Frames(LANE_SIZE));
    ResetMarks();
    RunDisabled(ID_TIMELINE_ADD_TRANSFORM_LANE);
    EXPECT_EQ(CString(L"Object already has Transformation Lane"), Strip().m_message);

    // With the Size lane already on, Transformation comes silently.
    Anim().SetTrackLane(kId, LANE_TRANSFORM, 0);
    // The lane was switched off directly and Size is still on, so this second add has no companion
    // lane to announce.
    ResetMarks();
    Run(ID_TIMELINE_ADD_TRANSFORM_LANE);
    EXPECT_TRUE(Anim().TrackHasLane(kId, LANE_TRANSFORM));
    EXPECT_EQ(CString(L""), Strip().m_message);
}

TEST_F(PaneCommandsTest, TrackSettingsToggleAndTick)
{
    // Each command is paired with the getter of the setting it flips, so one loop can check the
    // tick against the stored value.
    const struct
    {
        UINT nId;
        BOOL (CAnimManager::*pIsSet)(int) const;
    } toggles[] = {
        {ID_TIMELINE_HIDE_BEFORE_FIRST, &CAnimManager::IsHiddenBeforeFirst},
        {ID_TIMELINE_HIDE_AFTER_LAST, &CAnimManager::IsHiddenAfterLast},
        {ID_TIMELINE_LOCK_TIMELINE, &CAnimManager::IsTrackLocked},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.nId);
        // The starting value is read instead of assumed. Two runs flip the setting and bring it
        // back, leaving the track unchanged for the steps below.
        const BOOL bWas = (Anim().*t.pIsSet)(kId);
        EXPECT_EQ(bWas ? 1 : 0, Update(t.nId).checked);
        Run(t.nId);
        EXPECT_NE(bWas, (Anim().*t.pIsSet)(kId));
        EXPECT_EQ(bWas ? 0 : 1, Update(t.nId).checked);
        Run(t.nId);
        EXPECT_EQ(bWas, (Anim().*t.pIsSet)(kId));
    }
    Run(ID_TIMELINE_HIDE_AFTER_LAST);
    // The choice is also kept in the animation manager, apart from the track's own setting.
    EXPECT_EQ(1, Anim().NewHideAfterLast);
    // Ghost needs a track that hides after its last keyframe.
    EXPECT_EQ(1, Update(ID_TIMELINE_GHOST_LAST_FRAME).enabled);
    Run(ID_TIMELINE_GHOST_LAST_FRAME);
    EXPECT_EQ(1, view.m_ghostLastFrame);
    EXPECT_EQ(1, Update(ID_TIMELINE_GHOST_LAST_FRAME).checked);

    // Disable Motion Lane is ticked while the lane is off.
    EXPECT_EQ(0, Update(ID_TIMELINE_DISABLE_MOTION_LANE).checked);
    Run(ID_TIMELINE_DISABLE_MOTION_LANE);
    EXPECT_FALSE(Anim().TrackHasLane(kId, LANE_MOTION));
    EXPECT_EQ(1, Update(ID_TIMELINE_DISABLE_MOTION_LANE).checked);
    // Switching the lane off keeps its keyframes, unlike removing a lane, which deletes them.
    EXPECT_EQ((std::vector<int>{0, 10, 20}), Frames(LANE_MOTION));
    Run(ID_TIMELINE_ENABLE_MOTION_LANE);
    EXPECT_TRUE(Anim().TrackHasLane(kId, LANE_MOTION));

    // Without an object these are disabled and unticked.
    Strip().m_currentObject = 0;
    for (UINT nId : {33293u, 33366u, 33368u, 33336u, 33334u, 33337u, 33265u, 33309u}) {
        const UiProbe probe = Update(nId);
        EXPECT_EQ(0, probe.enabled) << nId;
    }
    EXPECT_EQ(0, Update(ID_TIMELINE_DISABLE_MOTION_LANE).checked);
}

TEST_F(PaneCommandsTest, RemoveAnimationDataDropsTheTrackAndTheObjectsId)
{
    Run(ID_TIMELINE_REMOVE_ANIMATION);
    EXPECT_EQ(nullptr, Anim().FindTrack(kId));
    EXPECT_EQ(0, object->ObjectId);
    // The view and document reached the pane again through the hook in the fixture, which is the
    // main frame's part of the removal.
    EXPECT_GE(reattached, 1);
}

// The rectangle has 3 Motion keyframes and 1 Size keyframe, and object 8 has 1 Motion keyframe.
// That makes 3 in the lane, 3 + 1 = 4 in the object, 3 + 1 = 4 across Motion lanes and 5 in all.
// Each command must replace the selection: one that only grew would already hold 5 at the third
// step.
TEST_F(PaneCommandsTest, SelectionCommandsCollect)
{
    Anim().SetTrackLane(kId, LANE_SIZE, 1);
    CKeyFR snapshot;
    Anim().AddKeyframe(5, kId, L"Box", snapshot, LANE_SIZE, 0);
    Anim().AddKeyframe(3, 8, L"Other", snapshot, LANE_MOTION, 0);
    PointAt(10, LANE_MOTION);
    const struct
    {
        UINT nId;
        int nCount;
    } cases[] = {{ID_TIMELINE_SELECT_IN_LANE, 3},
                 {ID_TIMELINE_SELECT_IN_OBJECT, 4},
                 {ID_TIMELINE_SELECT_IN_SIMILAR_LANES, 4},
                 {ID_TIMELINE_SELECT_ALL, 5}};
    for (const auto& c : cases) {
        Run(c.nId);
        EXPECT_EQ(c.nCount, static_cast<int>(Strip().m_selection.GetSize())) << c.nId;
    }
    Run(ID_TIMELINE_STRETCH_MODE);
    EXPECT_EQ(1, Strip().m_stretchMode);
    EXPECT_EQ(1, Update(ID_TIMELINE_STRETCH_MODE).checked);
}

TEST_F(PaneCommandsTest, ZoomStepsAreCutToTwoDecimals)
{
    Strip().m_zoom = 1.0;
    Run(ID_TIMELINE_ZOOM_IN);
    EXPECT_DOUBLE_EQ(2.0, Strip().m_zoom);
    EXPECT_EQ(0, Update(ID_TIMELINE_ZOOM_IN).enabled);
    // Each step halves the zoom and cuts off after two decimals: 0.25 gives 0.125 and so 0.12, and
    // 0.03 gives 0.015 and so 0.01. Halving 0.01 would be cut to zero, so the zoom stays there and
    // the item is disabled.
    const double expected[] = {1.0, 0.5, 0.25, 0.12, 0.06, 0.03, 0.01, 0.01};
    Strip().m_zoom = 2.0;
    for (double dZoom : expected) {
        Run(ID_TIMELINE_ZOOM_OUT);
        EXPECT_DOUBLE_EQ(dZoom, Strip().m_zoom);
    }
    EXPECT_EQ(0, Update(ID_TIMELINE_ZOOM_OUT).enabled);
    EXPECT_EQ(1, Update(ID_TIMELINE_ZOOM_IN).enabled);
    // Zooming in doubles, so it does not retrace the way out: from 0.01 it goes to 0.02, a value
    // the steps above never reach.
    EXPECT_DOUBLE_EQ(0.02, CPaneTimelie::ZoomedIn(0.01));
}

TEST_F(PaneCommandsTest, DisplayAndPlaybackToggles)
{
    const int nRedraw = pane.m_redrawWhileMoving;
    Run(ID_TIMELINE_REDRAW_WHILE_MOVING);
    EXPECT_NE(nRedraw, pane.m_redrawWhileMoving);
    EXPECT_EQ(pane.m_redrawWhileMoving, Update(ID_TIMELINE_REDRAW_WHILE_MOVING).checked);

    // The item is the inverse of the field: Frame Numbers is ticked when timecode labels are off.
    Strip().m_timecodeLabels = 1;
    Run(ID_TIMELINE_FRAME_NUMBERS);
    EXPECT_EQ(0, Strip().m_timecodeLabels);
    EXPECT_EQ(1, Update(ID_TIMELINE_FRAME_NUMBERS).checked);
    Run(ID_TIMELINE_FRAME_NUMBERS);

    const int nAuto = Anim().AutoCapture;
    Run(ID_TIMELINE_AUTO_CAPTURE);
    EXPECT_NE(nAuto, Anim().AutoCapture);
    Run(ID_TIMELINE_AUTO_CAPTURE);

    view.m_realTimePlayback = 0;
    Run(ID_TIMELINE_REALTIME_PLAYBACK);
    EXPECT_EQ(1, view.m_realTimePlayback);
    EXPECT_EQ(1, Update(ID_TIMELINE_REALTIME_PLAYBACK).checked);
    Run(ID_TIMELINE_REALTIME_PLAYBACK);

    view.m_showTimecode = 0;
    Run(ID_ANIMATION_BIG_TIMECODE);
    EXPECT_EQ(1, view.m_showTimecode);
    Run(ID_ANIMATION_BIG_TIMECODE);

    PointAt(10, LANE_MOTION);
    Run(ID_TIMELINE_NEXT_FRAME);
    EXPECT_EQ(11, Strip().GetCurrentFrame());
    // Two steps back from 11 pass the starting frame and end at 9, so each direction is seen to
    // move by one.
    Run(ID_TIMELINE_PREVIOUS_FRAME);
    Run(ID_TIMELINE_PREVIOUS_FRAME);
    EXPECT_EQ(9, Strip().GetCurrentFrame());

    // Playback toggles on and off again.
    Run(ID_TIMELINE_PLAY_LOOP);
    // SendMessage has already returned at this point, so playback goes on after the command and
    // does not hold up the caller.
    EXPECT_EQ(1, view.m_playing);
    Run(ID_TIMELINE_PLAY_LOOP);
    EXPECT_EQ(0, view.m_playing);
}

TEST_F(PaneCommandsTest, WithoutADocumentOnlyTheStripOptionsStayEnabled)
{
    const UINT toolBar[] = {ID_TIMELINE_ADD_KEYFRAME,
                            ID_TIMELINE_DELETE_KEYFRAMES,
                            ID_TIMELINE_AUTO_CAPTURE,
                            ID_TIMELINE_FRAME_NUMBERS,
                            ID_ANIMATION_BIG_TIMECODE,
                            ID_TIMELINE_REDRAW_WHILE_MOVING,
                            ID_TIMELINE_LOCK_TIMELINE,
                            ID_TIMELINE_DISABLE_MOTION_LANE,
                            ID_TIMELINE_HIDE_BEFORE_FIRST,
                            ID_TIMELINE_HIDE_AFTER_LAST,
                            ID_TIMELINE_GHOST_LAST_FRAME,
                            ID_TIMELINE_ADD_SIZE_LANE,
                            ID_TIMELINE_ADD_TRANSFORM_LANE,
                            ID_TIMELINE_ADD_COLOR_LANE,
                            ID_TIMELINE_ADD_OPACITY_LANE,
                            ID_TIMELINE_ADD_EFFECT_LANE,
                            ID_TIMELINE_REALTIME_PLAYBACK,
                            ID_TIMELINE_PREVIOUS_FRAME,
                            ID_TIMELINE_NEXT_FRAME,
                            ID_TIMELINE_PLAY_LOOP,
                            ID_TIMELINE_PLAY,
                            ID_TIMELINE_ANIMATED_TEXTURE,
                            ID_TIMELINE_ZOOM_IN,
                            ID_TIMELINE_ZOOM_OUT,
                            ID_TIMELINE_STRETCH_MODE,
                            ID_TIMELINE_SELECT_IN_LANE,
                            ID_TIMELINE_SELECT_IN_OBJECT,
                            ID_TIMELINE_SPLIT,
                            ID_TIMELINE_COPY_KEYFRAME,
                            ID_TIMELINE_PASTE_KEYFRAME};
    // The items that act on the strip itself and so do not depend on a document. Every entry is
    // also in the list above, where the loop looks it up.
    const UINT stripOptions[] = {ID_TIMELINE_FRAME_NUMBERS, ID_TIMELINE_ZOOM_IN, ID_TIMELINE_ZOOM_OUT,
                                 ID_TIMELINE_REDRAW_WHILE_MOVING, ID_TIMELINE_STRETCH_MODE};
    pane.SetDocument(nullptr, nullptr, -1);
    for (UINT nId : toolBar) {
        const bool bOption = std::find(std::begin(stripOptions), std::end(stripOptions), nId) != std::end(stripOptions);
        const UiProbe probe = Update(nId);
        if (bOption) {
            // Accepts -1 as well as 1, since a handler that leaves the state alone has not
            // disabled the item.
            EXPECT_NE(0, probe.enabled) << nId;
        } else {
            EXPECT_EQ(0, probe.enabled) << nId;
            // The tick has to be cleared explicitly. A value of -1 would mean that a tick from the
            // last document could stay on the button.
            EXPECT_EQ(0, probe.checked) << nId;
        }
    }
    // Commands do nothing.
    Run(ID_TIMELINE_MIRROR_KEYFRAME);
    Run(ID_TIMELINE_ADD_SIZE_LANE);
    // The fixture still owns the document after the pane has let go of it, so its lanes and undo
    // list can be read to show that nothing was changed.
    EXPECT_EQ((std::vector<int>{0, 10, 20}), Frames(LANE_MOTION));
    EXPECT_EQ(0, UndoTaken());

    // Attached again, an item whose handler only ticks it is enabled again.
    pane.SetDocument(&view, &document, 0);
    Anim().AutoCapture = 1;
    const UiProbe probe = Update(ID_TIMELINE_AUTO_CAPTURE);
    EXPECT_EQ(1, probe.enabled);
    EXPECT_EQ(1, probe.checked);
    EXPECT_EQ(1, Update(ID_TIMELINE_ADD_KEYFRAME).enabled);
}

TEST_F(PaneCommandsTest, AddKeyframeAndAnimatedTextureEnableRules)
{
    EXPECT_EQ(1, Update(ID_TIMELINE_ADD_KEYFRAME).enabled);
    EXPECT_EQ(1, Update(ID_TIMELINE_ANIMATED_TEXTURE).enabled);
    // Either condition alone disables Add Keyframe: package editing, or animation mode being off.
    // Both fields are put back, because the rest of the test needs the command to run.
    document.PackageEditor = 1;
    EXPECT_EQ(0, Update(ID_TIMELINE_ADD_KEYFRAME).enabled);
    document.PackageEditor = 0;
    document.AnimationMode = 0;
    EXPECT_EQ(0, Update(ID_TIMELINE_ADD_KEYFRAME).enabled);
    document.AnimationMode = 1;

    SelectOnCanvas();
    PointAt(14, LANE_MOTION);
    Strip().m_selection.Add(Key(0));
    Run(ID_TIMELINE_ADD_KEYFRAME);
    EXPECT_NE(nullptr, Key(14));
    // Adding a keyframe also clears the selection, here the one at 0 that was selected beforehand.
    EXPECT_FALSE(Strip().HasSelection());
}

TEST_F(PaneCommandsTest, ScenesArrangeAndDeleteOnTheTabs)
{
    document.Scenes.AddScene()->Name = L"Second";
    // The scene was added straight to the document, so the tabs have to be rebuilt before they are
    // counted.
    pane.RebuildSceneTabs();
    CNewTabBar& tabs = pane.GetSceneTabs();
    tabs.SetCurTab(tabs.GetTabCount() - 1); // the "+" tab
    EXPECT_EQ(0, Update(ID_TIMELINE_DELETE_SCENE).enabled);
    const int nScenes = document.Scenes.GetCount();
    Run(ID_TIMELINE_DELETE_SCENE);
    EXPECT_EQ(nScenes, document.Scenes.GetCount());
    tabs.SetCurTab(1);
    EXPECT_EQ(1, Update(ID_TIMELINE_DELETE_SCENE).enabled);

    Run(ID_TIMELINE_ARRANGE_SCENES);
    EXPECT_EQ(1, pane.arranged);
    // The same command no longer reaches the dialog while a package is being edited, so the count
    // stays at 1.
    document.PackageEditor = 1;
    Run(ID_TIMELINE_ARRANGE_SCENES);
    EXPECT_EQ(1, pane.arranged);
    document.PackageEditor = 0;
}

// Each change to the animation is a step of its own, or Undo would take the
// change before it along.
TEST_F(PaneCommandsTest, TrackAndKeyframeChangesEachTakeACheckpoint)
{
    // Removing the animation has to be last, as it drops the track that the other commands work
    // on. The handlers are called directly, so the update state plays no part in the count.
    for (UINT nId : {ID_TIMELINE_COPY_POSITION_FROM_LEFT, ID_TIMELINE_HIDE_BEFORE_FIRST, ID_TIMELINE_HIDE_AFTER_LAST,
                     ID_TIMELINE_REMOVE_ANIMATION}) {
        const int before = UndoTaken();
        PointAt(10, LANE_MOTION);
        RunDisabled(nId);
        EXPECT_EQ(before + 1, UndoTaken()) << nId;
    }
    EXPECT_EQ(nullptr, Anim().FindTrack(kId));
    // Nothing to copy from: no step.
    const int before = UndoTaken();
    RunDisabled(ID_TIMELINE_COPY_SIZE_FROM_LEFT);
    EXPECT_EQ(before, UndoTaken());
}

// An edit's steps run once each at its end, in their order, however often a
// command asks for them; without a document its body does not run.
TEST_F(PaneCommandsTest, AnEditRunsItsStepsOnceAtItsEnd)
{
    // Gives Flash exactly one touched keyframe to collect, which makes the expected count 1
    // however often it is requested.
    Key(10)->Touched = 1;
    pane.Edit([&](CTimelineEdit& edit) {
        edit.Changed();
        edit.Changed();
        edit.Changed(FALSE);
        edit.Flash();
        edit.Flash();
        // Inside the body nothing has happened yet: the calls only note what is wanted, and the
        // checkpoint and the flash follow after the body returns.
        EXPECT_EQ(0, UndoTaken());
        EXPECT_EQ(0, static_cast<int>(Strip().m_flashKeys.GetSize()));
    });
    EXPECT_EQ(1, UndoTaken());
    EXPECT_EQ(1, static_cast<int>(Strip().m_flashKeys.GetSize()));

    ResetMarks();
    // Opening an edit is not a change in itself, so an empty body takes no checkpoint.
    pane.Edit([](CTimelineEdit&) {});
    EXPECT_EQ(0, UndoTaken());

    pane.SetDocument(nullptr, nullptr, 0);
    bool ran = false;
    pane.Edit([&](CTimelineEdit&) { ran = true; });
    EXPECT_FALSE(ran);
}

// A body that closes the document (a modal step may) leaves the edit
// nothing to checkpoint or show.
TEST_F(PaneCommandsTest, AnEditWhoseDocumentWentOnlyRepaints)
{
    // The requests are made before the document goes, so there is pending work when the body
    // returns. The edit has to look at the pane's document again at that point and not rely on the
    // one it began with.
    pane.Edit([&](CTimelineEdit& edit) {
        edit.ChangedVisibility();
        edit.ShowFrame(CTimelineEdit::kStopPlayback | CTimelineEdit::kSelectObject);
        pane.SetDocument(nullptr, nullptr, 0);
    });
    EXPECT_EQ(0, UndoTaken());
    EXPECT_EQ(nullptr, pane.GetDocument());
}
