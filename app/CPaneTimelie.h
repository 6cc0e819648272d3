#pragma once
#include <windows.h>

#include <functional>

#include "app/CTimelineWnd.h"
#include "controls/CNewTabBar.h"
#include "document/CKeyFR.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPToolBar.h"

class CAnimManager;
class CCmdUI;
class CTimelineEdit;
class CScrollBar;
class CZelkoraDoc;
class CZelkoraView;

// The body window of the Timeline pane: the timeline tool bar on top, the
// strip in the middle and the scene tabs at the bottom. It links the active
// canvas view and document (not owned) to the strip, turns the strip's and
// the tab bar's notifications into calls on the view, and opens the
// strip's and the tabs' context menus.
class CPaneTimelie : public CWnd
{
public:
    enum { kControlId = 12348, kTabBarId = 1000, kPlusTabId = 1000, kArrangeButtonId = 2000 };
    // Tab style values the tab bar draws scenes and the "+" tab with.
    enum { kSceneTabStyle = 12, kPlusTabStyle = 101 };

    CPaneTimelie();
    ~CPaneTimelie() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Without a document every command of the pane is disabled and
    // unticked, except the strip's own display options.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Places bar above body within cx x cy; a bar or body without a window
    // is skipped.
    virtual void LayoutBars(CXTPToolBar* pBar, CWnd* pBody, int cx, int cy);

    // Creates the window (a child "STATIC", no caption, empty rectangle)
    // when there is none yet; returns this pane.
    CPaneTimelie* CreatePaneWindow(CWnd* pParent);

    // A null document detaches; frame -1 keeps the strip's cursor.
    void SetDocument(CZelkoraView* pView, CZelkoraDoc* pDoc, int nFrame);
    void RebuildSceneTabs();
    void FlashMarkedKeyframes();
    int GetCurrentFrame() const { return m_wndTimeline.GetCurrentFrame(); }
    void SetCursorFrame(int nFrame);
    void SetPlaybackMarker(int nFrame);
    void SelectTrackByObject(int nObjectId);
    void SetMessageText(LPCTSTR lpszText);
    // A wheel message the frame passes on; TRUE when the strip took it.
    BOOL RouteMouseWheel(UINT nFlags, short zDelta, CPoint ptScreen);
    // The Delete key offered to the timeline first; TRUE when keyframes went.
    BOOL DeleteFromTimeline();

    CZelkoraView* GetView() const { return m_pView; }
    CZelkoraDoc* GetDocument() const { return m_pDoc; }
    CAnimManager* GetAnimManager() const { return m_pAnimManager; }
    CTimelineWnd& GetStrip() { return m_wndTimeline; }
    CNewTabBar& GetSceneTabs() { return m_wndSceneTabs; }
    CXTPToolBar& GetToolBar() { return m_wndToolBar; }

protected:
    // Shows the first sub-menu of a menu resource at a screen point and
    // routes its command to the pane; FALSE when the menu did not load.
    virtual BOOL TrackContextMenu(UINT nMenuId, CPoint ptScreen);
    void OnStripNotify(UINT nCode, UINT nPos);
    void OnTabNotify(UINT nTabId);
    BOOL HasViewWindow() const;
    void StopAndShowFrame(BOOL bSelectObject);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    // The tool bar's prompts go to the main window's status bar.
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT ForwardToMainWindow(UINT nMessage, WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    // Zoom steps of the strip, cut (not rounded) to two decimals.
    static double ZoomedIn(double dZoom);
    static double ZoomedOut(double dZoom);

protected:
    // Modal dialogs the commands run; seams for tests. TRUE when the
    // easing editor was left with OK.
    virtual BOOL RunEasingEditor(CKeyFR* pKey);
    virtual void RunArrangeScenes();

    BOOL IsAttached() const;
    // Runs a command's body inside one edit (CTimelineEdit), and only while
    // the pane shows a document through its view.
    void Edit(const std::function<void(CTimelineEdit& edit)>& body);
    void RepaintStrip();
    void SaveAnimationUndo();
    // After keyframes were deleted: the strip must not keep pointers to them.
    void ForgetStripKeyframes();
    void AddLane(int nLane, LPCTSTR lpszAlready);
    void RemoveLane(int nLane);
    void ApplyEasing(int nEasing);
    void CollectIntoSelection(int nObjectId, int nLane);
    void CopyFromLeft(int nLane);
    // Hide Before First and Hide After Last: the track's setting flips, and
    // becomes the one new tracks take.
    void ToggleHidden(BOOL (CAnimManager::*isHidden)(int) const, BOOL (CAnimManager::*setHidden)(int, int),
                      int CAnimManager::*newTracks);
    void UpdateAddLane(CCmdUI* pCmdUI, int nLane);
    void UpdateWithObject(CCmdUI* pCmdUI, BOOL bTicked);

    afx_msg void OnAddKeyframe();
    afx_msg void OnDeleteKeyframes();
    afx_msg void OnCopyKeyframe();
    afx_msg void OnPasteKeyframe();
    afx_msg void OnMirrorKeyframe();
    afx_msg void OnCopyToAllInLane();
    afx_msg void OnRemoveDuplicates();
    afx_msg void OnSplit();
    afx_msg void OnCopyPositionFromLeft();
    afx_msg void OnCopySizeFromLeft();
    afx_msg void OnAnimatedTexture();
    afx_msg void OnCustomMotion();
    afx_msg void OnEasing(UINT nId);
    afx_msg void OnAddSizeLane();
    afx_msg void OnAddColorLane();
    afx_msg void OnAddOpacityLane();
    afx_msg void OnAddEffectLane();
    afx_msg void OnAddTransformLane();
    afx_msg void OnRemoveLane(UINT nId);
    afx_msg void OnDisableMotionLane();
    afx_msg void OnEnableMotionLane();
    afx_msg void OnHideBeforeFirst();
    afx_msg void OnHideAfterLast();
    afx_msg void OnLockTimeline();
    afx_msg void OnLockOnCanvas();
    afx_msg void OnRenameTrack();
    afx_msg void OnRemoveAnimationData();
    afx_msg void OnSelectInLane();
    afx_msg void OnSelectInObject();
    afx_msg void OnSelectInSimilarLanes();
    afx_msg void OnSelectAll();
    afx_msg void OnStretchMode();
    afx_msg void OnPlay();
    afx_msg void OnPlayLoop();
    afx_msg void OnPreviousFrame();
    afx_msg void OnNextFrame();
    afx_msg void OnRealtimePlayback();
    afx_msg void OnBigTimecode();
    afx_msg void OnGhostLastFrame();
    afx_msg void OnFrameNumbers();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnRedrawWhileMoving();
    afx_msg void OnAutoCapture();
    afx_msg void OnArrangeScenes();
    afx_msg void OnDeleteScene();

    afx_msg void OnUpdateAddKeyframe(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCopyKeyframe(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePasteKeyframe(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSplit(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAnimatedTexture(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddSizeLane(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddColorLane(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddOpacityLane(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddEffectLane(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddTransformLane(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDisableMotionLane(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHideBeforeFirst(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHideAfterLast(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLockTimeline(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLockOnCanvas(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRenameTrack(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStretchMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRealtimePlayback(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBigTimecode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateGhostLastFrame(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFrameNumbers(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRedrawWhileMoving(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAutoCapture(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteScene(CCmdUI* pCmdUI);

private:
    friend class CTimelineEdit;

public:
    // Members in declaration order.
    CZelkoraDoc* m_pDoc = nullptr;
    CZelkoraView* m_pView = nullptr;
    CAnimManager* m_pAnimManager = nullptr;
    CTimelineWnd m_wndTimeline;
    CNewTabBar m_wndSceneTabs;
    int m_suppressTabClick = 0;
    int m_clipLane = -1;
    CKeyFR m_clipKey;
    CXTPToolBar m_wndToolBar;
    int m_redrawWhileMoving = 1;
};
