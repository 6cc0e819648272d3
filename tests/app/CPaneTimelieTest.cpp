/*
 * Drives a timeline pane in a real, visible window and checks what reaches its tool bar, strip,
 * scene tabs, document and canvas view. The fixture builds the host window and a document of three
 * scenes, and a recording subclass of the pane logs commands and menu ids on their way through.
 * Tests that need data call Attach, which makes the view's window and hands view and document to
 * the pane. They then send the notifications that the pane takes from its children, or write the
 * strip's fields directly, and read the outcome back. Pane and strip work on the document's own
 * animation manager, so a deletion made through the pane is read straight from the document.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CPaneTimelie.h"
#include "document/CAnimManager.h"
#include "resources/Resource.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"
#include "toolkit/commandbars/CControlButtonExpand.h"
#include "toolkit/commandbars/CControlButtonHide.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

namespace {

// Records the commands that reach the pane and the context menus it opens;
// the menus are shown for real only when asked.
class RecordingPane : public CPaneTimelie
{
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The framework also calls this to update command states and, with handler info given, to
        // look up a handler without running it. Both are left out, so the log holds only commands
        // sent to be carried out.
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr)
            commands.push_back(nID);
        // The base class still gets the command, so a logged command also has its usual effect on
        // the document.
        return CPaneTimelie::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    BOOL TrackContextMenu(UINT nMenuId, CPoint ptScreen) override
    {
        // Logged before the choice below, so the id is kept whether or not the menu is really
        // shown. The TRUE returned otherwise counts as a menu that was shown, without a modal loop
        // that would wait for input.
        menus.push_back(nMenuId);
        return showMenus ? CPaneTimelie::TrackContextMenu(nMenuId, ptScreen) : TRUE;
    }
    // The Arrange Scenes dialog is not run here.
    void RunArrangeScenes() override {}
    // Packs a child's notification the way WM_HSCROLL carries it: code in the low word, position
    // in the high word and the sending window in lParam. A position has only 16 bits, which is
    // enough for the tab ids up to 2000 used here.
    void Notify(HWND hSender, UINT nCode, UINT nPos)
    {
        SendMessage(WM_HSCROLL, MAKEWPARAM(nCode, nPos), reinterpret_cast<LPARAM>(hSender));
    }

    std::vector<UINT> commands;
    std::vector<UINT> menus;
    bool showMenus = false;
};

// A pane in a shown pop-up, with a canvas view (its window made on demand)
// over a document of three scenes.
class PaneTimelieTest : public CanvasFixture<>
{
protected:
    // The window must exist and be visible before a test runs, because layout, painting and clicks
    // by screen position are checked on it.
    PaneTimelieTest() : CanvasFixture(400, 300)
    {
        // The frame registers the bars' themes in the program.
        DAVRegisterThemeClasses();
        // A new document already holds scene 0, so one rename and two additions give three scenes.
        // With the "+" tab behind them, that makes the four tabs the tests count.
        document.Scenes.RenameScene(0, L"Intro");
        document.Scenes.AddScene()->Name = L"Middle";
        document.Scenes.AddScene()->Name = L"End";
        frame.CreateEx(0, nullptr, L"Timeline host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 640, 320),
                       nullptr, 0);
        pane.CreatePaneWindow(&frame);
        pane.MoveWindow(0, 0, 640, 320);
        pane.ShowWindow(SW_SHOW);
        // Handles the messages left over from creating and showing the windows, so they can't
        // arrive in the middle of a test.
        PumpPending();
    }
    ~PaneTimelieTest() override
    {
        // The windows go here, child before parent, while the C++ objects behind them are still
        // whole. Left to the member destructors, the pane's window could get messages when the
        // recording overrides are already gone.
        pane.DestroyWindow();
        frame.DestroyWindow();
    }

    // Can be called again after the document has been changed: the view's window is made only the
    // first time, while the pane takes the document anew on each call.
    void Attach(int nFrame = 0)
    {
        if (view.m_hWnd == nullptr)
            Show(200, 150);
        pane.SetDocument(&view, &document, nFrame);
    }
    // Gives the child's rectangle in the pane's client coordinates, so it can be compared directly
    // with the layout expected for a pane of a given size.
    CRect ChildRect(CWnd& child)
    {
        CRect rc;
        child.GetWindowRect(&rc);
        pane.ScreenToClient(&rc);
        return rc;
    }
    // A right click in the strip's client coordinates.
    void RightClickStrip(CPoint pt)
    {
        // WM_CONTEXTMENU carries screen coordinates. The sender named below is the pane itself for
        // every point, so the choice of menu has to come from the position alone.
        pane.GetStrip().ClientToScreen(&pt);
        pane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane.m_hWnd), MAKELPARAM(pt.x, pt.y));
    }

    CWnd frame;
    RecordingPane pane;
};

} // namespace

TEST_F(PaneTimelieTest, ToolBarHasThirtyButtonsWithGroupCaptions)
{
    // The order matters: each id is compared with the control at the same index, and the indexes
    // used further down for groups, captions and the tooltip count along this list.
    const UINT ids[] = {ID_TIMELINE_ADD_KEYFRAME,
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
    CXTPToolBar& bar = pane.GetToolBar();
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    EXPECT_EQ(0xE800, bar.GetDlgCtrlID());
    // Beyond the buttons only the bar's own expand and close buttons may follow.
    ASSERT_GE(bar.GetControlCount(), 30);
    for (int i = 30; i < bar.GetControlCount(); ++i) {
        const int nId = bar.GetControl(i)->GetID();
        EXPECT_TRUE(nId == CControlButtonExpand::kId || nId == CControlButtonHide::kId) << nId;
    }
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(static_cast<int>(ids[i]), bar.GetControl(i)->GetID()) << i;
        // Just two buttons start a group: index 8, Hide Before First, and index 28, Copy Keyframe.
        // For all others the flag must be off.
        EXPECT_EQ(i == 8 || i == 28, bar.GetControl(i)->GetBeginGroup() != FALSE) << i;
    }
    const struct
    {
        int nIndex;
        // The title of a section is the caption of its first button, for example "Add Lane:" on
        // index 11, Add Size Lane. The leading spaces are part of the text compared, and index 6
        // has three spaces and no words.
        const wchar_t* pszCaption;
    } captions[] = {{0, L"Tools:"},       {2, L"   Options:"},      {6, L"   "},
                    {11, L"  Add Lane:"}, {16, L"      Playback:"}, {21, L"    Animated Texture:"},
                    {22, L"    Zoom:"},   {24, L"   Selection:"}};
    for (const auto& c : captions)
        EXPECT_EQ(CString(c.pszCaption), bar.GetControl(c.nIndex)->GetCaption()) << c.nIndex;
    EXPECT_EQ(L"Play (Spacebar)", bar.GetControl(20)->GetTooltip());
}

TEST_F(PaneTimelieTest, BarStripAndTabsAreStackedAndLaidOutAgainOnSize)
{
    // The first size is the one the fixture set, the second forces a new layout in both
    // directions.
    for (CSize size : {CSize(640, 320), CSize(420, 260)}) {
        pane.MoveWindow(0, 0, size.cx, size.cy);
        const int nTabs = pane.GetSceneTabs().GetNeededHeight();
        // Read again for each size, since the strip's place depends on it. With a bar 30 high and
        // tabs 20 high, a pane of 640 x 320 would leave the strip the area from 30 to 300, with no
        // gap or overlap.
        const int nBar = ChildRect(pane.GetToolBar()).Height();
        EXPECT_GT(nTabs, 0);
        EXPECT_GT(nBar, 0);
        EXPECT_EQ(CRect(0, 0, size.cx, nBar), ChildRect(pane.GetToolBar())) << size.cx;
        EXPECT_EQ(CRect(0, nBar, size.cx, size.cy - nTabs), ChildRect(pane.GetStrip())) << size.cx;
        EXPECT_EQ(CRect(0, size.cy - nTabs, size.cx, size.cy), ChildRect(pane.GetSceneTabs())) << size.cx;
    }
    EXPECT_EQ(255, pane.GetStrip().GetDlgCtrlID());
    // This is the control id of the tab window. The "+" tab inside it also has 1000, but as a tab
    // id, which is a separate number range.
    EXPECT_EQ(1000, pane.GetSceneTabs().GetDlgCtrlID());
    EXPECT_TRUE(pane.GetStrip().IsWindowVisible());
    // Enter and Esc are left untranslated for the strip's editor.
    MSG msg = {pane.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_FALSE(pane.PreTranslateMessage(&msg));
}

TEST_F(PaneTimelieTest, AttachingBuildsTabsKeepsTheCursorAtFrameMinusOneAndDetaches)
{
    Attach(7);
    CTimelineWnd& strip = pane.GetStrip();
    CNewTabBar& tabs = pane.GetSceneTabs();
    EXPECT_EQ(&document.Animation, pane.GetAnimManager());
    EXPECT_EQ(&document.Animation, strip.GetAnimManager());
    EXPECT_EQ(view.m_hWnd, document.Animation.ViewWnd);
    EXPECT_EQ(7, pane.GetCurrentFrame());
    ASSERT_EQ(4, tabs.GetTabCount());
    // A tab is set by index but reported by id. Index 3 is the "+" tab and gives 1000, while a
    // scene's id equals its index, so index 1 gives 1.
    tabs.SetCurTab(3);
    EXPECT_EQ(1000, tabs.GetCurTabId());
    tabs.SetCurTab(1);
    EXPECT_EQ(1, tabs.GetCurTabId());

    // -1 keeps the cursor; the document's current scene is the current tab.
    document.Scenes.Current = 2;
    pane.SetDocument(&view, &document, -1);
    EXPECT_EQ(7, pane.GetCurrentFrame());
    EXPECT_EQ(2, tabs.GetCurTabId());
    // Cursor and playback marker are separate positions: moving the marker to 3 leaves the cursor
    // at 12.
    pane.SetCursorFrame(12);
    pane.SetPlaybackMarker(3);
    EXPECT_EQ(12, pane.GetCurrentFrame());
    EXPECT_EQ(3, strip.m_playbackMarker);

    // A null document detaches completely: the view is dropped although one is passed, and the "+"
    // tab goes along with the scene tabs.
    pane.SetDocument(&view, nullptr, 5);
    EXPECT_EQ(nullptr, pane.GetDocument());
    EXPECT_EQ(nullptr, pane.GetView());
    EXPECT_EQ(nullptr, strip.GetAnimManager());
    EXPECT_EQ(0, tabs.GetTabCount());

    // A pane without a window keeps nothing.
    CPaneTimelie lone;
    lone.SetDocument(&view, &document, 3);
    EXPECT_EQ(nullptr, lone.GetDocument());
    EXPECT_EQ(nullptr, lone.GetView());
}

TEST_F(PaneTimelieTest, DetachingPutsTheStripBackToNoDocument)
{
    // Makes the attach lock the strip and set a message, so that the detach has both to take back.
    document.PackageEditor = 1;
    Attach(23);
    CTimelineWnd& strip = pane.GetStrip();
    // The strip is given plain pointers to this local key and outlives the test body, so the
    // detach must drop every one of them: current key, clicked key, selection and flash list.
    CKeyFR key;
    // Each field gets a value other than its empty one, so a reset that leaves out a field shows
    // up below, such as a first frame still at 40 instead of 0.
    strip.m_currentRow = 0;
    strip.m_currentObject = 4;
    strip.m_currentLane = 3;
    strip.m_currentLaneRow = 1;
    strip.m_pCurrentKey = strip.m_pClickedKey = &key;
    strip.m_selection.Add(&key);
    strip.m_flashKeys.Add(&key);
    strip.m_flashActive = 1;
    strip.SetPlayRange(5, 9);
    strip.SetPlaybackMarker(6);
    strip.m_firstFrame = 40;
    strip.m_zoom = 0.5;
    strip.m_stretchMode = 1;

    // With a document, -1 keeps the cursor. Without one there is nothing to keep it for, and the
    // cursor goes from 23 to 0.
    pane.SetDocument(nullptr, nullptr, -1);
    EXPECT_EQ(0, strip.GetCurrentFrame());
    EXPECT_EQ(0, strip.GetCurrentObject());
    // Row, play range and marker are empty at -1, while frame, object and lane are empty at 0.
    EXPECT_EQ(-1, strip.m_currentRow);
    EXPECT_EQ(0, strip.GetCurrentLane());
    EXPECT_EQ(nullptr, strip.m_pCurrentKey);
    EXPECT_EQ(nullptr, strip.m_pClickedKey);
    EXPECT_FALSE(strip.HasSelection());
    EXPECT_FALSE(strip.IsFlashing(&key));
    EXPECT_EQ(-1, strip.m_playRangeStart);
    EXPECT_EQ(-1, strip.m_playbackMarker);
    EXPECT_EQ(0, strip.m_firstFrame);
    EXPECT_FALSE(strip.IsLocked());
    EXPECT_EQ(L"", strip.m_message);
    // How the strip is shown stays as the user set it.
    EXPECT_EQ(0.5, strip.m_zoom);
    EXPECT_EQ(1, strip.m_stretchMode);
}

TEST_F(PaneTimelieTest, EditingInsideAGroupLocksTheStripWithoutTabs)
{
    document.PackageEditor = 1;
    Attach();
    EXPECT_TRUE(pane.GetStrip().IsLocked());
    EXPECT_EQ(L"Editing inside Group", pane.GetStrip().m_message);
    // The three scenes are still in the document; only their tabs, and the "+" tab, are held back.
    EXPECT_EQ(0, pane.GetSceneTabs().GetTabCount());

    document.PackageEditor = 0;
    // Attaching again with the flag cleared has to undo the lock, the message and the missing tabs
    // of the attach before.
    Attach();
    EXPECT_FALSE(pane.GetStrip().IsLocked());
    EXPECT_EQ(L"", pane.GetStrip().m_message);
    EXPECT_EQ(4, pane.GetSceneTabs().GetTabCount());
    // A message can also be set on a strip that isn't locked, so a message alone is no sign of a
    // lock.
    pane.SetMessageText(L"Select Object on Canvas first!");
    EXPECT_EQ(L"Select Object on Canvas first!", pane.GetStrip().m_message);
}

TEST_F(PaneTimelieTest, TabClicksSwitchAddAndArrangeOnlyWithAView)
{
    const HWND hTabs = pane.GetSceneTabs().m_hWnd;
    // No view attached: nothing happens.
    pane.SetDocument(nullptr, &document, 0);
    // For the tabs the position is a tab id: a scene index switches to that scene, 1000 adds a
    // scene and 2000 asks to arrange them. Without a view, neither of the two sent here may change
    // the scene count or send a command.
    pane.Notify(hTabs, 8, 1000);
    pane.Notify(hTabs, 8, 2000);
    EXPECT_EQ(3, document.Scenes.GetCount());
    EXPECT_TRUE(pane.commands.empty());

    Attach();
    pane.Notify(hTabs, 8, 2);
    EXPECT_EQ(2, document.Scenes.Current);
    EXPECT_EQ(L"", pane.GetStrip().m_message);
    pane.Notify(hTabs, 8, 1000);
    EXPECT_EQ(4, document.Scenes.GetCount());
    pane.Notify(hTabs, 8, 2000);
    // Arranging goes through the command route and so appears in the log. Switching and adding act
    // directly, which is why this is the only entry.
    EXPECT_EQ(std::vector<UINT>{ID_TIMELINE_ARRANGE_SCENES}, pane.commands);
}

TEST_F(PaneTimelieTest, ARightClickOnTheTabsOpensMenu746AndItsClickIsIgnoredOnce)
{
    Attach();
    CNewTabBar& tabs = pane.GetSceneTabs();
    // Paints the bar before its tab rectangles are asked for, so the click points match what is on
    // the screen.
    tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(4, tabs.GetTabCount());
    auto rightClickTab = [&](int nIndex) {
        CPoint pt = tabs.GetTabRect(nIndex).CenterPoint();
        pt.x += 2 * tabs.GetFontHeight();
        tabs.ClientToScreen(&pt);
        pane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tabs.m_hWnd), MAKELPARAM(pt.x, pt.y));
        // Lets anything the right click left in the queue run before the results are read.
        PumpPending();
    };
    // On "+": the menu, no new scene.
    rightClickTab(3);
    EXPECT_EQ(std::vector<UINT>{746}, pane.menus);
    EXPECT_EQ(3, document.Scenes.GetCount());
    // The flag is back at 0, so the one ignored click has used it up and won't swallow a later
    // one.
    EXPECT_EQ(0, pane.m_suppressTabClick);
    EXPECT_EQ(1000, tabs.GetCurTabId());
    // On a scene tab: the scene is switched to, then the menu.
    rightClickTab(1);
    EXPECT_EQ(1, document.Scenes.Current);
    // The log runs on through the whole test: one menu from "+" and one from this tab.
    EXPECT_EQ(2u, pane.menus.size());
    // Beside every tab: nothing is reported, so the next click counts.
    CRect rcTabs;
    tabs.GetClientRect(&rcTabs);
    CPoint ptEmpty(rcTabs.left + 1, rcTabs.bottom - 1);
    tabs.ClientToScreen(&ptEmpty);
    pane.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    EXPECT_EQ(0, pane.m_suppressTabClick);
    // A flag left standing would swallow this click, and the count would stay at 3.
    pane.Notify(tabs.m_hWnd, 8, 1000);
    EXPECT_EQ(4, document.Scenes.GetCount());
}

TEST_F(PaneTimelieTest, StripRightClicksChooseTheMenuByPlace)
{
    Attach();
    CTimelineWnd& strip = pane.GetStrip();
    strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect rcRuler(strip.m_rcRuler);
    // The first click needs room to the left of the ruler. With a ruler starting at 120 and ending
    // at 30, it would land at (60, 35).
    ASSERT_GT(rcRuler.left, 0);
    RightClickStrip(CPoint(rcRuler.left / 2, rcRuler.bottom + 5));
    RightClickStrip(CPoint(rcRuler.left + 20, rcRuler.CenterPoint().y));
    // Object 0 means that none is current. The click among the lanes then gets the same menu as
    // the ruler, so 744 comes twice.
    strip.m_currentObject = 0;
    RightClickStrip(CPoint(rcRuler.left + 20, rcRuler.bottom + 30));
    EXPECT_EQ((std::vector<UINT>{745, 744, 744}), pane.menus);

    // The real popup: its tracking loop is ended from a timer of the test.
    pane.showMenus = true;
    // Has to be started before the click, because the click doesn't return until the menu has
    // closed. The timer has no window, so the menu's own message loop calls the function, which
    // stops the timer and then ends the tracking.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        DAVGetMouseManager()->SendTrackLost();
    });
    RightClickStrip(CPoint(rcRuler.left + 20, rcRuler.CenterPoint().y));
    ::KillTimer(nullptr, nTimer);
    EXPECT_EQ(4u, pane.menus.size());
    // A menu closed without a choice sends no command.
    EXPECT_TRUE(pane.commands.empty());
}

TEST_F(PaneTimelieTest, DeleteFromTimelineInItsThreeCases)
{
    CTimelineWnd& strip = pane.GetStrip();
    EXPECT_FALSE(pane.DeleteFromTimeline()); // no view
    Attach();
    CKeyFR snapshot;
    document.Animation.AddKeyframe(0, 4, L"Box", snapshot, LANE_MOTION, 0);
    // Only this key, at frame 10, is remembered. Object 4 has four motion keys in all, at 0, 10,
    // 20 and 30.
    CKeyFR* pKey = document.Animation.AddKeyframe(10, 4, L"Box", snapshot, LANE_MOTION, 0);
    document.Animation.AddKeyframe(20, 4, L"Box", snapshot, LANE_MOTION, 0);
    document.Animation.AddKeyframe(30, 4, L"Box", snapshot, LANE_MOTION, 0);

    // A selection goes whatever the last action was.
    strip.m_selection.Add(pKey);
    // In the table below, mode 0 deletes nothing, so the success here is due to the selection
    // alone.
    strip.m_lastDragMode = 0;
    EXPECT_TRUE(pane.DeleteFromTimeline());
    EXPECT_FALSE(strip.HasSelection());
    EXPECT_EQ(3, document.Animation.GetKeyframeCount(4, LANE_MOTION));

    struct Case
    {
        int nDragMode;
        int nObject;
        int nSegStart;
        int nSegEnd;
        bool bDeleted;
        int nKeysLeft;
    };
    // The cases share one document and depend on their order, as each count starts from the one
    // before. From the keys at 0, 20 and 30, the second case removes 0 and the fourth removes both
    // 20 and 30.
    const Case cases[] = {
        {6, 0, -1, -1, false, 3}, // pressed keyframe, no object
        {6, 4, -1, -1, true, 2}, // the keyframe at the cursor (frame 0)
        {8, 4, 20, -1, false, 2}, // segment without its end
        {8, 4, 20, 30, true, 0}, // the segment's keyframes
        {0, 4, 20, 30, false, 0}, // anything else
    };
    for (const Case& c : cases) {
        // The whole state is set again for each case, since a deletion may have changed it.
        strip.m_lastDragMode = c.nDragMode;
        strip.m_currentObject = c.nObject;
        strip.m_currentFrame = 0;
        strip.m_currentLane = LANE_MOTION;
        strip.m_segStart = c.nSegStart;
        strip.m_segEnd = c.nSegEnd;
        EXPECT_EQ(c.bDeleted, pane.DeleteFromTimeline() != FALSE) << c.nDragMode << " " << c.nSegEnd;
        EXPECT_EQ(c.nKeysLeft, document.Animation.GetKeyframeCount(4, LANE_MOTION)) << c.nDragMode;
        EXPECT_EQ(0, view.m_currentFrame);
    }
}

TEST_F(PaneTimelieTest, StripNotificationsDriveTheCanvasAndRedrawWhileMovingCanBeOff)
{
    Attach();
    CTimelineWnd& strip = pane.GetStrip();
    const HWND hStrip = strip.m_hWnd;
    // The notification doesn't carry the frame. The pane takes it from the strip, so the cursor is
    // moved first.
    strip.m_currentFrame = 9;
    view.m_playFrame = 0;
    pane.Notify(hStrip, 5, 7);
    EXPECT_EQ(9, view.m_playFrame);

    pane.m_redrawWhileMoving = 0;
    strip.m_currentFrame = 14;
    pane.Notify(hStrip, 5, 7);
    pane.Notify(hStrip, 5, 1);
    // With redrawing off, neither notification of the running drag reaches the canvas, which stays
    // at 9 although the cursor is at 14.
    EXPECT_EQ(9, view.m_playFrame);
    // The release shows the frame on the canvas.
    pane.Notify(hStrip, 8, 1);
    // The drag is followed in m_playFrame, the release in m_currentFrame. The release gets through
    // even with redrawing off.
    EXPECT_EQ(14, view.m_currentFrame);

    // Keys moved in a drag: one animation undo checkpoint.
    const auto nUndo = document.UndoList.GetCount();
    pane.Notify(hStrip, 8, 20);
    EXPECT_EQ(nUndo + 1, document.UndoList.GetCount());
    // A double click in a lane ends in the Add Keyframe command.
    pane.Notify(hStrip, 8, 10);
    // The log has this one entry, so none of the drags and releases before it sent a command.
    EXPECT_EQ(std::vector<UINT>{ID_TIMELINE_ADD_KEYFRAME}, pane.commands);
}

TEST_F(PaneTimelieTest, BadInputEmptySceneNamesAndHundredsOfTracks)
{
    document.Scenes.RenameScene(1, L"");
    CKeyFR snapshot;
    // Frames repeat every 50 objects, so objects 50 and 100 both have their key at frame 0. Every
    // object has an empty name, which the strip must cope with when it paints.
    for (int id = 1; id <= 300; ++id)
        document.Animation.AddKeyframe(id % 50, id, L"", snapshot, LANE_MOTION, 0);
    Attach();
    // Paints the pane and its children at once, so a failure in drawing 300 tracks or the unnamed
    // tab happens inside this test.
    pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(4, pane.GetSceneTabs().GetTabCount());
    pane.SelectTrackByObject(299);
    // No object has this id. Nothing is compared afterwards; the call just has to come back
    // without harm.
    pane.SelectTrackByObject(-5);
    // Notifications from unknown senders and codes are ignored.
    pane.Notify(nullptr, 8, 1000);
    // From the tabs, the position 1000 sent above would have added a scene, so the count also
    // proves that the sender is looked at.
    pane.Notify(pane.GetStrip().m_hWnd, 3, 99);
    EXPECT_EQ(3, document.Scenes.GetCount());
    // The point lies far outside the pane, and FALSE tells the caller that the wheel was not used.
    EXPECT_FALSE(pane.RouteMouseWheel(0, 120, CPoint(-5000, -5000)));
}
