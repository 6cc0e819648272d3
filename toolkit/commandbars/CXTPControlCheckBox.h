#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// A check box on a bar. So far its type; the check-box issue builds the rest.
class CXTPControlCheckBox : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlCheckBox)
public:
    CXTPControlCheckBox() { m_nType = xtpControlCheckBox; }
};
