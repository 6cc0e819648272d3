#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPopupBar.h"

// A popup bar laid out as a toolbar (a grid of buttons): bar type 1, its
// own borders and the toolbar layout; clones are popup toolbars too.
class CXTPPopupToolBar : public CXTPPopupBar
{
    DECLARE_SERIAL(CXTPPopupToolBar)
public:
    CXTPPopupToolBar() { m_barType = xtpBarTypeNormal; }
};
