#pragma once
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2003.h"

// Themes 8 and 9: the Office 2003 drawing with Visual Studio's button colours.
class CXTPComboBoxThemeVisualStudio : public CXTPComboBoxThemeOffice2003
{
public:
    CXTPComboBoxThemeVisualStudio() = default;

    void RefreshMetrics(CXTPComboBox* pCombo) override;
};
