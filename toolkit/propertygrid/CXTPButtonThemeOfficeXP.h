#pragma once
#include "toolkit/propertygrid/CXTPButtonThemeUltraFlat.h"

// Theme 4: the toolkit's Office XP colours; captions do not move when pressed.
class CXTPButtonThemeOfficeXP : public CXTPButtonThemeUltraFlat
{
public:
    CXTPButtonThemeOfficeXP();

    void DrawFace(CDC* pDC, CXTPButton* pButton) override;
    void RefreshMetrics(CXTPButton* pButton) override;
};
