#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"

class CXTPCommandBars;
class CXTPControls;

// One command category of the customize dialog: its name (shown, and the
// key of lookups) and a control list of no bar, bound to the command bars
// being customised. The record holds one reference to the list.
struct DAV_COMMANDBARS_CATEGORYINFO
{
    DAV_COMMANDBARS_CATEGORYINFO(LPCTSTR lpszCategory, CXTPCommandBars* pCommandBars);
    ~DAV_COMMANDBARS_CATEGORYINFO();
    DAV_COMMANDBARS_CATEGORYINFO(const DAV_COMMANDBARS_CATEGORYINFO&) = delete;
    DAV_COMMANDBARS_CATEGORYINFO& operator=(const DAV_COMMANDBARS_CATEGORYINFO&) = delete;

    CString strCategory;
    CXTPControls* pControls;
};
