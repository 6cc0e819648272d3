#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"

class CMenu;
class CXTPCommandBar;
class CXTPControl;

// lParam of the site messages 0x285E (before a control is made from a
// resource; the site may supply one or change its kind) and 0x285F (after).
struct DAV_CREATECONTROL_REQUEST
{
    int nID = 0; // command id, in and out
    CXTPControl* pControl = nullptr; // 0x285E out: the site's control; 0x285F in: the new one
    BOOL bToolBar = FALSE; // made for a bar loaded from a toolbar resource
    int nIndex = 0; // place of the item in its resource
    CMenu* pMenu = nullptr; // the menu it comes from, or null
    CXTPCommandBar* pCommandBar = nullptr; // the bar being filled
    CString strCaption;
    int controlType = 1; // in and out; 1 button
    int buttonStyle = 0; // in and out; 0 default
};
