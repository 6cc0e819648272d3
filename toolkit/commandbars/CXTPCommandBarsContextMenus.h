#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPCommandBarList.h"

// The popup bars registered as context menus of the command bars.
class CXTPCommandBarsContextMenus : public CXTPCommandBarList
{
    DECLARE_DYNAMIC(CXTPCommandBarsContextMenus)
public:
    explicit CXTPCommandBarsContextMenus(CXTPCommandBars* pCommandBars = nullptr) : CXTPCommandBarList(pCommandBars) {}

    // Also marks a popup bar as a context menu.
    CXTPCommandBar* Add(CXTPCommandBar* pBar) override;
};
