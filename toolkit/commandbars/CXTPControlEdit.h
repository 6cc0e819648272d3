#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

// An edit box on a bar. So far its type and the label width of CXTPControl that the paint manager measures; the edit issue builds the rest.
class CXTPControlEdit : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlEdit)
public:
    CXTPControlEdit() { m_nType = xtpControlEdit; }
};
