#pragma once
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"

// Themes 0 and 6: the combo uses the system's visual style and the system
// draws all of it; asked for the button directly, this draws only the arrow.
class CXTPComboBoxThemeDefault : public CXTPComboBoxTheme
{
public:
    CXTPComboBoxThemeDefault() = default;

    BOOL DrawCombo(CDC* pDC, CXTPComboBox* pCombo) override;
};
