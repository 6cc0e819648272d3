#pragma once
#include <windows.h>

#include "platform/classlib/CList.h"
#include "platform/classlib/CMap.h"

class CXTPDockingPane;
class CXTPDockingPaneBase;

// The codes shared by the nodes of a docking layout, the manager and its owner.

// Node types of a layout; the manager's factory creates the class by code.
enum XTPDockingPaneNodeType {
    NodeTypePane = 0,
    NodeTypeTabbedContainer = 1,
    NodeTypeSplitterContainer = 2,
    NodeTypeFloatingFrame = 3,
    NodeTypeClientContainer = 4,
    NodeTypeAutoHidePanel = 5,
    NodeTypeSidePanel = 6,
};

// Sides of the site a node is docked to; 2 and 3 are the horizontal sides.
enum XTPDockingPaneDirection {
    DockSideLeft = 0,
    DockSideRight = 1,
    DockSideTop = 2,
    DockSideBottom = 3,
};

// Caption button ids; also the string resources of their tooltips.
enum XTPDockingPaneCaptionButtonId {
    CaptionButtonAutoHide = 9488,
    CaptionButtonClose = 9489,
    CaptionButtonMaximize = 9490,
    CaptionButtonRestore = 9491,
    CaptionButtonMenu = 9492,
};

// Pane options (the pane's own OR-ed with the manager's defaults).
enum XTPDockingPaneOptions {
    davPaneNoCloseable = 0x1,
    davPaneNoHideable = 0x2,
    davPaneNoFloatable = 0x4,
    davPaneNoCaption = 0x8,
    davPaneHasMenuButton = 0x10,
    davPaneNoDockable = 0x20,
    davPaneNoHandleTabDblClick = 0x40,
    davPaneNoHandleCaptionDblClick = 0x80,
    davPaneNoHoverShow = 0x400,
};

// The manager's notification to its owner: wParam one of the codes below.
constexpr UINT DAV_DOCKINGPANE_NOTIFY = 0x2AAD;
enum XTPDockingPaneNotifyCode {
    DAVDPN_SHOWWINDOW = 1, // lParam: the pane that needs its window
    DAVDPN_RCLICK = 2, // lParam: the container node
    DAVDPN_CLOSEPANE = 3, // lParam: the pane; -1 keeps it open
    DAVDPN_ACTION = 4, // lParam: DAV_DOCKINGPANE_ACTION*
    DAVDPN_CONTEXTMENU = 5, // lParam: DAV_DOCKINGPANE_MENU_REQUEST*
};

// Before-actions can be cancelled; the after-action follows only when not.
enum XTPDockingPaneAction {
    BeforeFloat = 0,
    AfterFloat = 1,
    BeforeClose = 2,
    AfterClose = 3,
    BeforeDock = 4,
    AfterDock = 5,
    BeforeAttach = 6,
    AfterAttach = 7,
    BeforePin = 8,
    AfterPin = 9,
    BeforeCollapse = 10,
    AfterCollapse = 11,
    BeforeExpand = 12,
    AfterExpand = 13,
    PaneActivated = 14,
    PaneDeactivated = 15,
    BeforeDetach = 16,
    BeforeDrag = 17,
    BeforeUnpin = 18,
    AfterUnpin = 19,
    BeforeSplitterDrag = 20,
    AfterSplitterDrag = 21,
};

// The record of notification 4. cancel is preset TRUE when the pane's
// enabled state forbids actions; its final value is the answer.
struct DAV_DOCKINGPANE_ACTION
{
    int action;
    BOOL bCancel;
    CXTPDockingPane* pPane;
    CXTPDockingPaneBase* pDockContainer;
    int nExtra;
};
using DockingPaneActionRecord = DAV_DOCKINGPANE_ACTION;

// The record of notification 5 (screen coordinates).
struct DAV_DOCKINGPANE_MENU_REQUEST
{
    CXTPDockingPane* pPane;
    CXTPDockingPaneBase* pContainer;
    POINT pt;
    RECT rcExclude;
};
using DockingPaneMenuRequest = DAV_DOCKINGPANE_MENU_REQUEST;

// One pane of a layout with the tab groups it was last in while floating,
// while docked and at all (null when none is recorded).
struct DAV_DOCKINGPANE_INFO
{
    CXTPDockingPane* pPane = nullptr;
    CXTPDockingPaneBase* pFloatingHolder = nullptr;
    CXTPDockingPaneBase* pDockingHolder = nullptr;
    CXTPDockingPaneBase* pLastHolder = nullptr;
};

using CXTPDockingPaneBaseList = CList<CXTPDockingPaneBase*, CXTPDockingPaneBase*>;
using CXTPDockingPaneInfoList = CList<DAV_DOCKINGPANE_INFO, const DAV_DOCKINGPANE_INFO&>;
// Source node to its copy, filled while a layout or a subtree is cloned.
using CXTPDockingPaneBaseMap =
    CMap<CXTPDockingPaneBase*, CXTPDockingPaneBase*, CXTPDockingPaneBase*, CXTPDockingPaneBase*>;
