#pragma once
#include <windows.h>

class CXTPCommandBar;

// lParam of the site message 0x2861: a bar asks its site for a popup bar or
// toolbar.
struct DAV_CREATEBAR_REQUEST
{
    CXTPCommandBar* pCommandBar = nullptr; // in: the bar prepared or null; out: the site's bar
    BOOL bPopup = FALSE; // a popup bar is wanted
    BOOL bExpandBar = FALSE; // the popup is a toolbar's expand menu
    BOOL bCustomBar = FALSE; // the user creates a toolbar
    BOOL bTearOffBar = FALSE; // a tear-off toolbar
    LPCWSTR lpcstrCaption = nullptr;
    UINT nID = 0; // command id (bar id)
};
