#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPopupBar.h"

// A popup bar laid out as a toolbar. So far its bar type; the popup-bar
// issue builds the layout.
class CXTPPopupToolBar : public CXTPPopupBar
{
    DECLARE_SERIAL(CXTPPopupToolBar)
public:
    CXTPPopupToolBar() { m_barType = xtpBarTypeNormal; }
};
