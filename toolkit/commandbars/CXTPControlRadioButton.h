#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

// A radio button on a bar. So far its type; the radio-button issue builds the rest.
class CXTPControlRadioButton : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlRadioButton)
public:
    CXTPControlRadioButton() { m_nType = xtpControlRadioButton; }
};
