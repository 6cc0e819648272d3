#pragma once
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"

// Theme 3: a sunken 3-D frame and a raised (dropped: sunken) button.
class CXTPComboBoxThemeOffice2000 : public CXTPComboBoxTheme
{
public:
    CXTPComboBoxThemeOffice2000() = default;

    void DrawEdges(CDC* pDC, CXTPComboBox* pCombo) override;
    void DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton) override;
};
