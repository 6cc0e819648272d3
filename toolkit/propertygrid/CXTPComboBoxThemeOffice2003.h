#pragma once
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"

// Theme 5 and the base of the Visual Studio looks: a one-pixel frame and a
// gradient button in the colours of the system theme. With split-hot on, a
// hot button is drawn as two flat halves of the hot gradient's colours.
class CXTPComboBoxThemeOffice2003 : public CXTPComboBoxTheme
{
public:
    CXTPComboBoxThemeOffice2003() = default;

    void DrawEdges(CDC* pDC, CXTPComboBox* pCombo) override;
    void DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton) override;
    void RefreshMetrics(CXTPComboBox* pCombo) override;

    BOOL IsSplitHot() const { return m_bSplitHot; }

protected:
    BOOL m_bSplitHot = FALSE;
};
