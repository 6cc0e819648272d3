#pragma once
#include <windows.h>

// The site messages bars and controls send to their site frame (0 answered
// means: do the default).
enum : UINT {
    DAV_WM_TOOLBARVISIBLECHANGED = 0x2855, // wParam the toolbar, lParam the new visible state
    DAV_WM_CONTROLSELECTED = 0x2856, // wParam the selected control or 0
    DAV_WM_DRAGCONTROLCHANGED = 0x2857, // to the customize sheet when open, else the site
    DAV_WM_TRACKINGMENUBAR = 0x2858, // wParam the menu bar entering tracking
    DAV_WM_CONTROLRBUTTONUP = 0x2859, // wParam the point, lParam the control; 1 handled
    DAV_WM_TOOLBARKEYDOWN = 0x285A, // wParam the key code (may change), lParam the bar
    DAV_WM_INITCOMMANDSPOPUP = 0x285B, // lParam the popup bar about to open
    DAV_WM_TOOLBARCONTEXTMENU = 0x285C, // wParam the clicked bar or 0, lParam the toolbars popup
    DAV_WM_UNINITCOMMANDSPOPUP = 0x285D, // lParam the popup bar that closed
    DAV_WM_CREATECONTROL = 0x285E, // lParam DAV_CREATECONTROL_REQUEST
    DAV_WM_AFTERCREATECONTROL = 0x285F, // lParam DAV_CREATECONTROL_REQUEST with the control
    DAV_WM_GETTABICON = 0x2860, // to an MDI child: its icon
    DAV_WM_CREATECOMMANDBAR = 0x2861, // lParam DAV_CREATEBAR_REQUEST
    DAV_WM_EXECUTE = 0x2862, // wParam the command id, lParam DAV_CONTROL_NOTIFY
    DAV_WM_COMMANDBARRESET = 0x2864, // lParam the bar that was reset
    DAV_WM_CUSTOMBARCREATED = 0x2865, // lParam the new custom toolbar
    DAV_WM_CUSTOMBARDELETING = 0x2866, // lParam the custom toolbar about to go
    DAV_WM_TEAROFFDONE = 0x2867, // wParam the new toolbar, lParam the popup bar
};
