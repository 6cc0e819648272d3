#pragma once
#include <windows.h>

#include "app/CTimelineWnd.h"
#include "controls/CNewTabBar.h"
#include "document/CKeyFR.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPToolBar.h"

class CAnimManager;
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
    enum { kControlId = 12348, kToolBarResource = 741, kTabBarId = 1000, kPlusTabId = 1000,
           kArrangeButtonId = 2000 };
    enum { kMenuKeyframe = 743, kMenuAddKeyframe = 744, kMenuNames = 745, kMenuTabs = 746 };
    enum { kCmdAddKeyframe = 33231, kCmdArrangeScenes = 33355 };
    // Tab style values the tab bar draws scenes and the "+" tab with.
    enum { kSceneTabStyle = 12, kPlusTabStyle = 101 };

    CPaneTimelie();
    ~CPaneTimelie() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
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
    DECLARE_MESSAGE_MAP()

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
