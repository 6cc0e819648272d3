#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPToolBar.h"

// The frame's menu bar: a toolbar that stretches over its row and holds the
// items of a menu resource. So far loading that resource; MDI menus and
// tracking come with the menu-bar issue.
class CXTPMenuBar : public CXTPToolBar
{
    DECLARE_SERIAL(CXTPMenuBar)
public:
    CXTPMenuBar();

    // The items of menu resource nIDMenu become the controls.
    virtual BOOL LoadMenuBar(UINT nIDMenu);
};
