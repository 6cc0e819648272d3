#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

// A combo box on a bar. So far its type and the widths of CXTPControl that the paint manager measures; the combo-box issue builds the rest.
class CXTPControlComboBox : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlComboBox)
public:
    CXTPControlComboBox() { m_nType = xtpControlComboBox; }
};
