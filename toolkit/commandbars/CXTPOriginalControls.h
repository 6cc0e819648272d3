#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControls.h"

// The controls of a bar as first built: what a reset of the bar restores.
class CXTPOriginalControls : public CXTPControls
{
    DECLARE_DYNCREATE(CXTPOriginalControls)
public:
    CXTPOriginalControls() { m_bOriginalControls = TRUE; }
};
