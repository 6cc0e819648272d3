/*
 * Hosts the animation timeline as one pane: a tool bar on top, the timeline strip below it and the
 * scene tab bar at the bottom. Creating the window builds these children, and SetDocument then
 * attaches a document and its view, which the pane borrows and does not own. The strip and the tab
 * bar report back through WM_HSCROLL; OnHScroll tells them apart by sender and turns each report
 * into calls on the view. Tool bar, menu and some strip actions arrive as commands through the
 * message map. The handlers that use the view without testing it depend on OnHScroll having
 * checked HasViewWindow first.
 */
#include "app/CPaneTimelie.h"

#include "resources/Resource.h"

#include "document/CAnimManager.h"
#include "document/CZelkoraDoc.h"
#include "document/UndoKind.h"
#include "platform/classlib/CMenu.h"
#include "platform/classlib/CScrollBar.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "view/CZelkoraView.h"

namespace {

// Strip notifications (low word of WM_HSCROLL) and their positions.
enum { kCodeLive = 5, kCodeDone = 8 };
// These arrive as nPos in OnHScroll and mean something only when the strip is the sender. With
// kCodeDone all but kPosLive7 are acted on; with kCodeLive just kPosRuler and kPosLive7 are.
enum {
    kPosRuler = 1,
    kPosNames = 4,
    kPosSegment = 5,
    kPosKey = 6,
    kPosLive7 = 7,
    kPosDragged = 8,
    kPosAddKey = 10,
    kPosMoved = 20
};
// The strip's last drag modes DeleteFromTimeline acts on.
enum { kDragKey = 6, kDragSegment = 8 };

// Button captions by position among the tool bar's buttons: each labels the
// group the button opens.
struct ButtonCaption
{
    int nIndex;
    const wchar_t* pszCaption;
};
// The indices count the controls of the loaded tool bar resource, so inserting or removing a
// button there shifts the groups and these numbers must follow.
const ButtonCaption kButtonCaptions[] = {
    {0, L"Tools:"},       {2, L"   Options:"},      {6, L"   "},
    {11, L"  Add Lane:"}, {16, L"      Playback:"}, {21, L"    Animated Texture:"},
    {22, L"    Zoom:"},   {24, L"   Selection:"},
};

// Tool bar style bits of the pane's bar and the layout of a bar docked
// horizontally at a fixed width (horizontal, horizontally docked, committed).
constexpr DWORD kToolBarStyle = 0x10010;
// Passed to CalcDockingLayout in LayoutBars, where only the resulting height is used.
constexpr DWORD kBarLayoutMode = CXTPToolBar::kModeHorz | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit;
constexpr UINT kToolBarId = 0xE800;

} // namespace

// The range entries pass the command ID to their handler, which is how one OnEasing or
// OnRemoveLane serves many commands. Each range takes in every ID between its two ends, so the
// order of those IDs in the resource header matters. A command with no update entry here gets no
// state of its own from this class.
BEGIN_MESSAGE_MAP(CPaneTimelie, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_WM_HSCROLL()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_COMMAND(ID_TIMELINE_ADD_KEYFRAME, OnAddKeyframe)
    ON_COMMAND(ID_TIMELINE_DELETE_KEYFRAMES, OnDeleteKeyframes)
    ON_COMMAND(ID_TIMELINE_COPY_KEYFRAME, OnCopyKeyframe)
    ON_COMMAND(ID_TIMELINE_PASTE_KEYFRAME, OnPasteKeyframe)
    ON_COMMAND(ID_TIMELINE_MIRROR_KEYFRAME, OnMirrorKeyframe)
    ON_COMMAND(ID_TIMELINE_COPY_TO_ALL_IN_LANE, OnCopyToAllInLane)
    ON_COMMAND(ID_TIMELINE_REMOVE_DUPLICATES, OnRemoveDuplicates)
    ON_COMMAND(ID_TIMELINE_SPLIT, OnSplit)
    ON_COMMAND(ID_TIMELINE_COPY_POSITION_FROM_LEFT, OnCopyPositionFromLeft)
    ON_COMMAND(ID_TIMELINE_COPY_SIZE_FROM_LEFT, OnCopySizeFromLeft)
    ON_COMMAND(ID_TIMELINE_ANIMATED_TEXTURE, OnAnimatedTexture)
    ON_COMMAND(ID_TIMELINE_CUSTOM_MOTION, OnCustomMotion)
    ON_COMMAND_RANGE(ID_EASING_LINEAR, ID_EASING_LINEAR, OnEasing)
    ON_COMMAND_RANGE(ID_EASING_SMOOTH2_START, ID_EASING_SMOOTH2_BOTH, OnEasing)
    ON_COMMAND_RANGE(ID_EASING_SMOOTH3_START, ID_EASING_SMOOTH3_BOTH, OnEasing)
    ON_COMMAND_RANGE(ID_EASING_JUMP, ID_EASING_JUMP, OnEasing)
    ON_COMMAND_RANGE(ID_EASING_RUBBER_BAND_START, ID_EASING_RUBBER_BAND_BOTH, OnEasing)
    ON_COMMAND_RANGE(ID_EASING_BOUNCE_START, ID_EASING_BOUNCE_BOTH, OnEasing)
    ON_COMMAND_RANGE(ID_EASING_OVERSHOOT_START, ID_EASING_OVERSHOOT_BOTH, OnEasing)
    ON_COMMAND_RANGE(ID_EASING_SMOOTH1_START, ID_EASING_SMOOTH1_BOTH, OnEasing)
    ON_COMMAND(ID_TIMELINE_ADD_SIZE_LANE, OnAddSizeLane)
    ON_COMMAND(ID_TIMELINE_ADD_COLOR_LANE, OnAddColorLane)
    ON_COMMAND(ID_TIMELINE_ADD_OPACITY_LANE, OnAddOpacityLane)
    ON_COMMAND(ID_TIMELINE_ADD_EFFECT_LANE, OnAddEffectLane)
    ON_COMMAND(ID_TIMELINE_ADD_TRANSFORM_LANE, OnAddTransformLane)
    ON_COMMAND_RANGE(ID_TIMELINE_REMOVE_SIZE_LANE, ID_TIMELINE_REMOVE_OPACITY_LANE, OnRemoveLane)
    ON_COMMAND_RANGE(ID_TIMELINE_REMOVE_TRANSFORM_LANE, ID_TIMELINE_REMOVE_TRANSFORM_LANE, OnRemoveLane)
    ON_COMMAND_RANGE(ID_TIMELINE_REMOVE_EFFECT_LANE, ID_TIMELINE_REMOVE_EFFECT_LANE, OnRemoveLane)
    ON_COMMAND(ID_TIMELINE_DISABLE_MOTION_LANE, OnDisableMotionLane)
    ON_COMMAND(ID_TIMELINE_ENABLE_MOTION_LANE, OnEnableMotionLane)
    ON_COMMAND(ID_TIMELINE_HIDE_BEFORE_FIRST, OnHideBeforeFirst)
    ON_COMMAND(ID_TIMELINE_HIDE_AFTER_LAST, OnHideAfterLast)
    ON_COMMAND(ID_TIMELINE_LOCK_TIMELINE, OnLockTimeline)
    ON_COMMAND(ID_TIMELINE_LOCK_ON_CANVAS, OnLockOnCanvas)
    ON_COMMAND(ID_TIMELINE_RENAME, OnRenameTrack)
    ON_COMMAND(ID_TIMELINE_REMOVE_ANIMATION, OnRemoveAnimationData)
    ON_COMMAND(ID_TIMELINE_SELECT_IN_LANE, OnSelectInLane)
    ON_COMMAND(ID_TIMELINE_SELECT_IN_OBJECT, OnSelectInObject)
    ON_COMMAND(ID_TIMELINE_SELECT_IN_SIMILAR_LANES, OnSelectInSimilarLanes)
    ON_COMMAND(ID_TIMELINE_SELECT_ALL, OnSelectAll)
    ON_COMMAND(ID_TIMELINE_STRETCH_MODE, OnStretchMode)
    ON_COMMAND(ID_TIMELINE_PLAY, OnPlay)
    ON_COMMAND(ID_TIMELINE_PLAY_LOOP, OnPlayLoop)
    ON_COMMAND(ID_TIMELINE_PREVIOUS_FRAME, OnPreviousFrame)
    ON_COMMAND(ID_TIMELINE_NEXT_FRAME, OnNextFrame)
    ON_COMMAND(ID_TIMELINE_REALTIME_PLAYBACK, OnRealtimePlayback)
    ON_COMMAND(ID_ANIMATION_BIG_TIMECODE, OnBigTimecode)
    ON_COMMAND(ID_TIMELINE_GHOST_LAST_FRAME, OnGhostLastFrame)
    ON_COMMAND(ID_TIMELINE_FRAME_NUMBERS, OnFrameNumbers)
    ON_COMMAND(ID_TIMELINE_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_TIMELINE_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_TIMELINE_REDRAW_WHILE_MOVING, OnRedrawWhileMoving)
    ON_COMMAND(ID_TIMELINE_AUTO_CAPTURE, OnAutoCapture)
    ON_COMMAND(ID_TIMELINE_ARRANGE_SCENES, OnArrangeScenes)
    ON_COMMAND(ID_TIMELINE_DELETE_SCENE, OnDeleteScene)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_ADD_KEYFRAME, OnUpdateAddKeyframe)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_COPY_KEYFRAME, OnUpdateCopyKeyframe)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_PASTE_KEYFRAME, OnUpdatePasteKeyframe)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_SPLIT, OnUpdateSplit)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_ANIMATED_TEXTURE, OnUpdateAnimatedTexture)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_ADD_SIZE_LANE, OnUpdateAddSizeLane)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_ADD_COLOR_LANE, OnUpdateAddColorLane)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_ADD_OPACITY_LANE, OnUpdateAddOpacityLane)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_ADD_EFFECT_LANE, OnUpdateAddEffectLane)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_ADD_TRANSFORM_LANE, OnUpdateAddTransformLane)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_DISABLE_MOTION_LANE, OnUpdateDisableMotionLane)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_HIDE_BEFORE_FIRST, OnUpdateHideBeforeFirst)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_HIDE_AFTER_LAST, OnUpdateHideAfterLast)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_LOCK_TIMELINE, OnUpdateLockTimeline)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_LOCK_ON_CANVAS, OnUpdateLockOnCanvas)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_RENAME, OnUpdateRenameTrack)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_STRETCH_MODE, OnUpdateStretchMode)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_REALTIME_PLAYBACK, OnUpdateRealtimePlayback)
    ON_UPDATE_COMMAND_UI(ID_ANIMATION_BIG_TIMECODE, OnUpdateBigTimecode)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_GHOST_LAST_FRAME, OnUpdateGhostLastFrame)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_FRAME_NUMBERS, OnUpdateFrameNumbers)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_ZOOM_IN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_ZOOM_OUT, OnUpdateZoomOut)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_REDRAW_WHILE_MOVING, OnUpdateRedrawWhileMoving)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_AUTO_CAPTURE, OnUpdateAutoCapture)
    ON_UPDATE_COMMAND_UI(ID_TIMELINE_DELETE_SCENE, OnUpdateDeleteScene)
END_MESSAGE_MAP()

CPaneTimelie::CPaneTimelie() = default;

// The window is destroyed here, while the tool bar, strip and tab bar members still exist; members
// are destructed after this body, and their windows are children that go down with the pane.
CPaneTimelie::~CPaneTimelie()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

CPaneTimelie* CPaneTimelie::CreatePaneWindow(CWnd* pParent)
{
    // A second call leaves the existing window alone. The window starts hidden and with zero size,
    // so the host has to show and size it; OnCreate runs inside this CreateEx call.
    if (m_hWnd == nullptr)
        CreateEx(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParent,
                 kControlId);
    // The pointer is returned even if creation failed, so success has to be read from m_hWnd.
    return this;
}

BOOL CPaneTimelie::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc stay with the strip's in-place editor and the tab bar.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return FALSE;
    // FALSE means not consumed, so the message still goes on to its window; just the base class's
    // translation is skipped.
    if (pMsg->message == WM_DESTROY)
        return FALSE;
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- creation and layout

int CPaneTimelie::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Only a failure of the base class aborts the pane. A child that cannot be created below still
    // yields 0, and the pane lives on without it, which is why later code tests each child's
    // m_hWnd before using it.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    if (m_wndToolBar.CreateToolBar(WS_CHILD | WS_VISIBLE | kToolBarStyle, this, kToolBarId) &&
        m_wndToolBar.LoadToolBar(IDR_TIMELINE_TOOLBAR, TRUE)) {
        // A caption whose index lies beyond the last control is skipped: with 22 controls the
        // entries for 22 and 24 are dropped and the one for 21 is still set.
        for (const ButtonCaption& caption : kButtonCaptions) {
            if (caption.nIndex < m_wndToolBar.GetControlCount())
                m_wndToolBar.GetControl(caption.nIndex)->SetCaption(caption.pszCaption);
        }
    }

    // Read before the strip's window exists, so its first paint already uses the stored label
    // setting; a missing entry counts as 0.
    if (CWinApp* pApp = AfxGetApp())
        m_wndTimeline.m_timecodeLabels = static_cast<int>(pApp->GetProfileInt(L"Settings", L"AniFrames", 0));

    if (m_wndTimeline.m_hWnd == nullptr) {
        // CS_DBLCLKS is what makes Windows send double-click messages to the strip; without it a
        // double click arrives as two single ones.
        LPCTSTR lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_3DFACE));
        if (!m_wndTimeline.CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this,
                                    CTimelineWnd::kControlId))
            return 0;
    }
    if (m_wndSceneTabs.m_hWnd != nullptr)
        return 0;
    if (m_wndSceneTabs.Create(this, WS_CHILD | WS_VISIBLE, kTabBarId)) {
        m_wndSceneTabs.ShowWindow(SW_SHOW);
        // The button's ID comes back in OnTabNotify through the same notification as the tab IDs,
        // so it must differ from every scene index and from kPlusTabId.
        m_wndSceneTabs.AddButton(L"Arrange", kArrangeButtonId, 1);
    }
    return 0;
}

void CPaneTimelie::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the tab bar exists; its height then counts as 0 and the strip
    // takes the space.
    const int h = m_wndSceneTabs.m_hWnd != nullptr ? m_wndSceneTabs.GetNeededHeight() : 0;
    LayoutBars(&m_wndToolBar, &m_wndTimeline, cx, cy - h);
    if (m_wndSceneTabs.m_hWnd != nullptr) {
        // The tab bar is pinned to the bottom edge. With cy = 400 and h = 24 the bars above get
        // 376 and the tabs start at y = 376. With cy = 10 the tabs start at -14, so their lower
        // edge still meets the bottom of the pane.
        m_wndSceneTabs.MoveWindow(0, cy - h, cx, h);
        m_wndSceneTabs.Invalidate(FALSE);
    }
}

// Stacks a bar over a body in an area cx by cy; either may be null or have no window, and the
// other then gets its place as if alone. For cy = 376 and a bar 30 high, the body starts at y = 30
// with height 346.
void CPaneTimelie::LayoutBars(CXTPToolBar* pBar, CWnd* pBody, int cx, int cy)
{
    int nBarHeight = 0;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
        // The bar never floats: its docked layout, one row with the overflow
        // behind the expand button, not the floating one with a caption.
        nBarHeight = pBar->CalcDockingLayout(cx, kBarLayoutMode).cy;
        pBar->MoveWindow(0, 0, cx, nBarHeight);
        pBar->Invalidate(FALSE);
        cy -= nBarHeight;
    }
    if (pBody != nullptr && pBody->GetSafeHwnd() != nullptr) {
        // The bar keeps its full height in a low pane, so the rest can go negative: 20 - 30 = -10
        // becomes a body of height 0.
        pBody->MoveWindow(0, nBarHeight, cx, cy < 0 ? 0 : cy);
        pBody->Invalidate(FALSE);
    }
}

void CPaneTimelie::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // The pane itself takes no keys (a click on its caption gives it the
    // focus): they belong to the canvas view it shows.
    if (HasViewWindow())
        m_pView->SetFocus();
}

LRESULT CPaneTimelie::ForwardToMainWindow(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    // The comparison with this matters: if the pane were the main window, the message would come
    // back to the same handler without end.
    if (pMainWnd == nullptr || pMainWnd == this || pMainWnd->GetSafeHwnd() == nullptr)
        return 0;
    return pMainWnd->SendMessage(nMessage, wParam, lParam);
}

LRESULT CPaneTimelie::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // A frame window answers this message by showing a command's prompt in its status line. The
    // pane is a plain CWnd, so it hands the message on and returns the frame's answer.
    return ForwardToMainWindow(WM_SETMESSAGESTRING, wParam, lParam);
}

LRESULT CPaneTimelie::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    return ForwardToMainWindow(WM_POPMESSAGESTRING, wParam, lParam);
}

// ---- attaching

void CPaneTimelie::SetDocument(CZelkoraView* pView, CZelkoraDoc* pDoc, int nFrame)
{
    // Without a window nothing is remembered, whatever was passed in. SetDocument has to be called
    // again once CreatePaneWindow has succeeded.
    if (m_hWnd == nullptr) {
        m_pDoc = nullptr;
        m_pView = nullptr;
        m_pAnimManager = nullptr;
        return;
    }
    m_pDoc = pDoc;
    m_pView = pView;
    // Detaching drops the view too, even if one was passed, so HasViewWindow then fails and
    // notifications have no effect.
    if (pDoc == nullptr) {
        m_pView = nullptr;
        m_pAnimManager = nullptr;
        m_wndTimeline.ResetForNoDocument();
        m_wndSceneTabs.RemoveAllTabs();
        if (m_wndSceneTabs.m_hWnd != nullptr)
            m_wndSceneTabs.Invalidate(FALSE);
        if (m_wndTimeline.m_hWnd != nullptr)
            m_wndTimeline.Invalidate(FALSE);
        return;
    }
    // This points into the document object. The pane must be given another document or null before
    // that document is destroyed.
    m_pAnimManager = &pDoc->Animation;
    // The handle is copied at this moment; a view whose window is created later has to be attached
    // again to be known here.
    m_pAnimManager->ViewWnd = pView != nullptr ? pView->GetSafeHwnd() : nullptr;
    // A negative nFrame leaves the strip's current frame as it is; 0 is a real frame.
    if (nFrame >= 0)
        m_wndTimeline.SetCurrentFrame(nFrame);
    // While a group is edited the strip is locked and RebuildSceneTabs leaves the tab bar empty.
    // The other branch has to undo both the text and the lock, because the strip keeps them from
    // the previous document.
    if (pDoc->PackageEditor != 0) {
        m_wndTimeline.SetLocked(1);
        m_wndTimeline.SetMessageText(L"Editing inside Group");
    } else {
        m_wndTimeline.SetMessageText(L"");
        m_wndTimeline.SetLocked(0);
    }
    m_wndTimeline.SetAnimManager(m_pAnimManager);
    // Reads m_pDoc, so it has to follow the assignment above.
    RebuildSceneTabs();
    FlashMarkedKeyframes();
    if (m_wndTimeline.m_hWnd != nullptr)
        m_wndTimeline.Invalidate(FALSE);
}

// Each scene's tab ID is its index, which OnTabNotify hands straight to SwitchScene. Three scenes
// give the IDs 0, 1 and 2, followed by the plus tab; scene indices must therefore stay below
// kPlusTabId. With no document, the bar is left empty.
void CPaneTimelie::RebuildSceneTabs()
{
    m_wndSceneTabs.RemoveAllTabs();
    if (m_pDoc != nullptr && m_pDoc->PackageEditor == 0) {
        const int nScenes = m_pDoc->Scenes.GetCount();
        for (int i = 0; i < nScenes; ++i)
            m_wndSceneTabs.AddTab(m_pDoc->Scenes.GetSceneName(i), static_cast<UINT>(i), kSceneTabStyle);
        m_wndSceneTabs.AddTab(L"+", kPlusTabId, kPlusTabStyle);
        // Done last, as the tab has to exist before it can be made current. The plus tab comes
        // after the scenes, so a scene's index is also its position.
        m_wndSceneTabs.SetCurTab(m_pDoc->Scenes.Current);
    }
    if (m_wndSceneTabs.m_hWnd != nullptr)
        m_wndSceneTabs.Invalidate(FALSE);
}

void CPaneTimelie::FlashMarkedKeyframes()
{
    if (m_pAnimManager == nullptr)
        return;
    // The strip's own key list is handed over to be filled, and a flash starts only when the count
    // returned is above zero.
    if (m_pAnimManager->CollectTouched(m_wndTimeline.m_flashKeys) > 0)
        m_wndTimeline.StartFlash(5);
}

// ---- what the frame passes on

void CPaneTimelie::SetCursorFrame(int nFrame)
{
    // The frame is stored even when the strip has no window; just the repaint depends on one. The
    // view is not called from here.
    m_wndTimeline.SetCurrentFrame(nFrame);
    if (m_wndTimeline.m_hWnd != nullptr)
        m_wndTimeline.Invalidate(FALSE);
}

void CPaneTimelie::SetPlaybackMarker(int nFrame)
{
    m_wndTimeline.SetPlaybackMarker(nFrame);
}

void CPaneTimelie::SelectTrackByObject(int nObjectId)
{
    m_wndTimeline.SelectTrackByObject(nObjectId);
}

void CPaneTimelie::SetMessageText(LPCTSTR lpszText)
{
    m_wndTimeline.SetMessageText(lpszText);
}

BOOL CPaneTimelie::RouteMouseWheel(UINT nFlags, short zDelta, CPoint ptScreen)
{
    // FALSE tells the caller that the wheel was not used here, as when the pane is hidden.
    if (m_hWnd == nullptr || !IsWindowVisible() || m_wndTimeline.m_hWnd == nullptr)
        return FALSE;
    return m_wndTimeline.RouteWheel(nFlags, zDelta, ptScreen);
}

// ---- deleting keyframes with the Delete key

BOOL CPaneTimelie::HasViewWindow() const
{
    // Checks the pointer, then the handle, then whether Windows still knows that handle. The view
    // object itself must still exist, since it is asked for its handle.
    return m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr && ::IsWindow(m_pView->GetSafeHwnd());
}

// Tries three targets in order and acts on the first that applies: the selection, the key last
// dragged, the segment last dragged. So a selection wins even if a key was dragged after it was
// made. Returns TRUE if a delete call was made on the view.
BOOL CPaneTimelie::DeleteFromTimeline()
{
    if (!HasViewWindow())
        return FALSE;
    BOOL bDeleted = FALSE;
    CTimelineWnd& strip = m_wndTimeline;
    const int nObject = strip.GetCurrentObject();
    if (strip.HasSelection()) {
        m_pView->DeleteKeyframes(strip.m_selection);
        // The selection names keyframes that were just passed for deletion, so it is emptied
        // before anything can use it again.
        strip.ClearSelection();
        if (strip.m_hWnd != nullptr)
            strip.Invalidate(FALSE);
        bDeleted = TRUE;
    } else if (strip.m_lastDragMode == kDragKey && nObject != 0) {
        // With no selection, the key is identified by the strip's current object, frame and lane.
        m_pView->DeleteKeyframe(nObject, strip.GetCurrentFrame(), strip.GetCurrentLane());
        bDeleted = TRUE;
    } else if (strip.m_lastDragMode == kDragSegment && nObject != 0 && strip.m_segStart >= 0 && strip.m_segEnd >= 0) {
        // Both segment ends must be zero or more: a segment from frame 0 to 12 qualifies, while a
        // negative end means there is no segment to delete.
        m_pView->DeleteKeyframesInRange(strip.m_segStart, strip.m_segEnd, nObject, strip.GetCurrentFrame(),
                                        strip.GetCurrentLane());
        bDeleted = TRUE;
    }
    // Runs even when nothing was deleted, so the canvas is brought to the strip's current frame in
    // every case that has a view.
    m_pView->GoToFrame(strip.GetCurrentFrame(), 0);
    return bDeleted;
}

// ---- context menus

BOOL CPaneTimelie::TrackContextMenu(UINT nMenuId, CPoint ptScreen)
{
    // The popup belongs to this local menu, which therefore has to live until tracking is over. A
    // TRUE result means that the menu was put up, not that a command was chosen.
    CMenu menu;
    if (!menu.LoadMenu(nMenuId))
        return FALSE;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return FALSE;
    CXTPCommandBars* pCommandBars = nullptr;
    // The cast yields null if there is no main window or it is of another type; the menu is then
    // tracked without command bars.
    if (auto* pFrame = dynamic_cast<CXTPMDIFrameWnd*>(AfxGetMainWnd()))
        pCommandBars = pFrame->GetCommandBars();
    // The pane is passed as the menu's window, so that a chosen command reaches the message map
    // above.
    CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this, nullptr, this, pCommandBars);
    return TRUE;
}

void CPaneTimelie::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (m_wndTimeline.m_hWnd == nullptr)
        return;
    // The point comes in screen coordinates and is converted separately for each child; the
    // unconverted point is kept for placing the menu.
    CPoint ptStrip = point;
    m_wndTimeline.ScreenToClient(&ptStrip);
    CRect rcStrip;
    m_wndTimeline.GetClientRect(&rcStrip);

    // The tab bar lies directly below the strip, so a point at or under the strip's bottom edge
    // belongs to the tabs.
    if (ptStrip.y >= rcStrip.bottom) {
        if (m_wndSceneTabs.m_hWnd == nullptr)
            return;
        CPoint ptTabs = point;
        m_wndSceneTabs.ScreenToClient(&ptTabs);
        // Set before the simulated click, because the click's notification is what reads it. In
        // OnTabNotify it holds back adding a scene and arranging; a scene tab still switches, so a
        // right click on one also makes that scene current.
        m_suppressTabClick = 1;
        m_wndSceneTabs.ClickAt(ptTabs);
        // A click beside every tab reports nothing: nothing to ignore then,
        // or the next real click would be lost.
        MSG msg;
        if (!::PeekMessageW(&msg, m_hWnd, WM_HSCROLL, WM_HSCROLL, PM_NOREMOVE))
            m_suppressTabClick = 0;
        TrackContextMenu(IDR_TIMELINE_SCENE_TABS_MENU, point);
        return;
    }

    // The order of the tests decides: left of the ruler gives the names menu whatever was hit,
    // then a hit of 5 gives the ruler menu, then a current object gives the keyframe menu. If none
    // applies, the ruler menu stays as the default.
    const int nHit = m_wndTimeline.HitTestRightClick(ptStrip);
    UINT nMenu = IDR_TIMELINE_RULER_MENU;
    if (ptStrip.x < m_wndTimeline.m_rcRuler.left)
        nMenu = IDR_TIMELINE_NAMES_MENU;
    else if (nHit == 5)
        nMenu = IDR_TIMELINE_RULER_MENU;
    else if (m_wndTimeline.GetCurrentObject() != 0)
        nMenu = IDR_TIMELINE_KEYFRAME_MENU;
    TrackContextMenu(nMenu, point);
}

// ---- notifications of the strip and the tab bar

void CPaneTimelie::StopAndShowFrame(BOOL bSelectObject)
{
    // Playback is stopped first, so that it does not run on past the frame set below. m_pView is
    // used unchecked here and in both notification handlers.
    m_pView->StopPlayback();
    if (bSelectObject)
        m_pView->SelectTrackObject(m_wndTimeline.GetCurrentObject());
    m_pView->GoToFrame(m_wndTimeline.GetCurrentFrame(), 0);
    m_pView->ShowColorWheel(true);
}

void CPaneTimelie::OnStripNotify(UINT nCode, UINT nPos)
{
    if (nCode == kCodeDone) {
        switch (nPos) {
        case kPosRuler:
            StopAndShowFrame(FALSE);
            break;
        case kPosNames:
            m_pView->SelectTrackObject(m_wndTimeline.GetCurrentObject());
            break;
        case kPosSegment:
        case kPosKey:
        case kPosDragged:
            StopAndShowFrame(TRUE);
            break;
        case kPosAddKey:
            StopAndShowFrame(TRUE);
            // Sent, not posted, and after the view has moved: OnAddKeyframe runs before this line
            // returns and finds the view already at the new frame and object.
            SendMessage(WM_COMMAND, ID_TIMELINE_ADD_KEYFRAME, 0);
            break;
        case kPosMoved:
            // A finished move records an undo step and does nothing else; frame, selection and
            // playback are left alone.
            if (m_pDoc != nullptr)
                m_pDoc->SaveUndoState(kUndoAnimation);
            break;
        default:
            break;
        }
        return;
    }
    // Reports during a drag count only while redraw-while-moving is on; otherwise the canvas waits
    // for the kCodeDone report. The last argument tells the two sources apart: 1 for kPosLive7 and
    // 0 for the ruler.
    if (nCode == kCodeLive && m_redrawWhileMoving && (nPos == kPosRuler || nPos == kPosLive7)) {
        m_pView->StopPlayback();
        m_pView->ScrubToFrame(m_wndTimeline.GetCurrentFrame(), nPos == kPosLive7 ? 1 : 0);
    }
}

void CPaneTimelie::OnTabNotify(UINT nTabId)
{
    if (nTabId < kPlusTabId) {
        // A locked strip keeps the text it already shows.
        if (!m_wndTimeline.IsLocked()) {
            m_wndTimeline.SetMessageText(L"Switching Scene, Wait...");
            // Forces the paint now, since no WM_PAINT is handled while SwitchScene runs. The text
            // is cleared right after, so the next repaint takes it off again.
            if (m_wndTimeline.m_hWnd != nullptr)
                m_wndTimeline.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            m_wndTimeline.SetMessageText(L"");
        }
        m_pView->SwitchScene(static_cast<int>(nTabId));
    } else if (nTabId == kPlusTabId) {
        // True when the click came from opening the context menu: a right click on the plus tab
        // shows the menu without adding a scene.
        if (!m_suppressTabClick)
            m_pView->AddScene();
    } else if (nTabId == kArrangeButtonId) {
        if (!m_suppressTabClick)
            SendMessage(WM_COMMAND, ID_TIMELINE_ARRANGE_SCENES, 0);
    }
}

void CPaneTimelie::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A child puts its own handle in the message, and pScrollBar wraps it. It is null for a scroll
    // bar of the pane itself, which then goes just to the base class.
    const HWND hSender = pScrollBar != nullptr ? pScrollBar->GetSafeHwnd() : nullptr;
    const BOOL bFromTabs = hSender != nullptr && hSender == m_wndSceneTabs.m_hWnd;
    if (HasViewWindow() && hSender != nullptr) {
        // For the strip nSBCode is the code and nPos the position; for the tab bar nPos is the tab
        // ID and the code is ignored. WM_HSCROLL carries nPos in 16 bits, so tab IDs must fit in
        // that.
        if (hSender == m_wndTimeline.m_hWnd)
            OnStripNotify(nSBCode, nPos);
        else if (bFromTabs)
            OnTabNotify(nPos);
    }
    // A click the context menu made is ignored once, with or without a view.
    if (bFromTabs)
        m_suppressTabClick = 0;
    CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}
