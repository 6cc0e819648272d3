#pragma once
#include "toolkit/propertygrid/CXTPComboBoxThemeVisualStudio.h"

// Themes 14 (light) and 15 (dark): Visual Studio 2012's colours; a hot combo
// marks its button with an accent line. The dark look's background follows
// the hot and focus state at each refresh.
class CXTPComboBoxThemeVisualStudio2012 : public CXTPComboBoxThemeVisualStudio
{
public:
    explicit CXTPComboBoxThemeVisualStudio2012(BOOL bLight);

    void DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton) override;
    void RefreshMetrics(CXTPComboBox* pCombo) override;

    BOOL IsLight() const { return m_bLight; }

protected:
    BOOL m_bLight;
};
