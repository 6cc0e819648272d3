#pragma once
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio.h"

// Theme 12, the look this program shows: flat frame and button in the
// colours of the style INI section "Controls.ComboBox" (built-in values
// while no style is loaded).
class CXTPComboBoxThemeOffice2013 : public CXTPComboBoxThemeVisualStudio
{
public:
    CXTPComboBoxThemeOffice2013() = default;

    void DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton) override;
    void DrawButtonArrow(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton) override;
    void RefreshMetrics(CXTPComboBox* pCombo) override;

    CXTPPaintManagerColor m_crButtonDisabled;
    CXTPPaintManagerColor m_crArrowDisabled;

protected:
    // Which built-in value column of the colour table a look reads.
    enum { xtpDefaultsOffice2013, xtpDefaultsVisualStudio2015 };
    // The base metrics, every colour from "Controls.ComboBox", gradients and brush.
    void LoadStyleColors(CXTPComboBox* pCombo, int nDefaults);
    COLORREF GetButtonColor(CXTPComboBox* pCombo) const;
};
