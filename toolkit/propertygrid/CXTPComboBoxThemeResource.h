#pragma once
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"

// Theme 7: frame and button from the images of the loaded style resource
// ("TOOLBARBUTTONSCOMBODROPDOWN", "TOOLBARBUTTONDROPDOWNGLYPH"); without
// them the system draws the combo.
class CXTPComboBoxThemeResource : public CXTPComboBoxTheme
{
public:
    CXTPComboBoxThemeResource() = default;

    BOOL DrawCombo(CDC* pDC, CXTPComboBox* pCombo) override;
    void RefreshMetrics(CXTPComboBox* pCombo) override;
};
