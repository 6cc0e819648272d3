#pragma once
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2013.h"

// Theme 16: the Office 2013 drawing with the Visual Studio 2015 built-in
// colours of "Controls.ComboBox" and its own button face.
class CXTPComboBoxThemeVisualStudio2015 : public CXTPComboBoxThemeOffice2013
{
public:
    CXTPComboBoxThemeVisualStudio2015() = default;

    void DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton) override;
    void RefreshMetrics(CXTPComboBox* pCombo) override;
};
