#pragma once
#include "toolkit/propertygrid/CXTPComboBoxTheme.h"

// Themes 1 (Flat), 2 (UltraFlat) and 4 (Office XP), told apart by their
// kind: a one-pixel frame and a flat button face behind a separator.
class CXTPComboBoxThemeOfficeXPFlat : public CXTPComboBoxTheme
{
public:
    explicit CXTPComboBoxThemeOfficeXPFlat(int nKind);

    void DrawEdges(CDC* pDC, CXTPComboBox* pCombo) override;
    void DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton) override;
    void RefreshMetrics(CXTPComboBox* pCombo) override;

    int GetKind() const { return m_nKind; }

protected:
    int m_nKind;
};
