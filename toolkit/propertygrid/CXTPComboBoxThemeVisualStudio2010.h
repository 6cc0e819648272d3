#pragma once
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio.h"

// Theme 10: Visual Studio 2010's fixed colours, a split hot button.
class CXTPComboBoxThemeVisualStudio2010 : public CXTPComboBoxThemeVisualStudio
{
public:
    CXTPComboBoxThemeVisualStudio2010();

    void RefreshMetrics(CXTPComboBox* pCombo) override;
};
