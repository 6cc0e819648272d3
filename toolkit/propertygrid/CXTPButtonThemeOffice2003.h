#pragma once
#include "toolkit/propertygrid/CXTPButtonThemeOfficeXP.h"

// Theme 5: Office XP, or under a blue, olive, silver, royale or aero system
// theme ("luna") gradient faces in that theme's colours.
class CXTPButtonThemeOffice2003 : public CXTPButtonThemeOfficeXP
{
public:
    CXTPButtonThemeOffice2003();

    void DrawFace(CDC* pDC, CXTPButton* pButton) override;
    void RefreshMetrics(CXTPButton* pButton) override;

    BOOL IsLuna() const { return m_bLuna; }

protected:
    BOOL m_bLuna = FALSE;
};
