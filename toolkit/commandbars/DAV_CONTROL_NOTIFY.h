#pragma once
#include <windows.h>

class CXTPControl;

// lParam of DAV_WM_EXECUTE (wParam the control's id): what a control tells
// its site before it runs its command. The header mirrors NMHDR so that the
// same record also travels through the site's WM_NOTIFY routing.
struct DAV_CONTROL_NOTIFY
{
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0; // the control's id
    UINT code = 0; // 100: execute
    CXTPControl* pControl = nullptr;
};
