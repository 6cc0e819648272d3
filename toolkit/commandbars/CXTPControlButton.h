#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

// A plain button or menu item. The rest of its behaviour (clicks, popup menus) comes with the button issue.
class CXTPControlButton : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlButton)
public:
    CXTPControlButton() { m_nType = xtpControlButton; }
};
