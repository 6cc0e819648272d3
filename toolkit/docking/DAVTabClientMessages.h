#pragma once
#include <windows.h>

#include "toolkit/commandbars/DAVCommandBarsMessages.h"

// The messages between the MDI tab client and the windows around it. The
// child's icon query is DAV_WM_GETTABICON (0x2860) of the command bars.
enum : UINT {
    DAV_WM_TABCLIENTMOUSE = 0x2868, // to the frame: wParam a button message, lParam its lParam; non-zero swallows it
    DAV_WM_GETTABCAPTION = 0x2869, // to an MDI child: a string pointer or 0
    DAV_WM_GETTABTOOLTIP = 0x286B, // to an MDI child frame, wParam the tab: a string pointer or 0
    DAV_WM_TABCREATED = 0x286C, // to the frame, wParam the new tab
    DAV_WM_GETTABCOLOR = 0x28B9, // to an MDI child: a colour or 0
};
