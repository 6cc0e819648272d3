#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

// A caption without a command. So far its type and flags; the label issue builds the rest.
class CXTPControlLabel : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlLabel)
public:
    CXTPControlLabel() { m_nType = xtpControlLabel; m_dwFlags = 0x1A; }
};
