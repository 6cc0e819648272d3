#pragma once
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOfficeXP.h"

// The Office 2003 look: the Office XP entries taken from the colour manager's
// system-theme (luna) table where it holds them.
class CXTPColorSelectorCtrlThemeOffice2003 : public CXTPColorSelectorCtrlThemeOfficeXP
{
public:
    CXTPColorSelectorCtrlThemeOffice2003();
    void RefreshMetrics() override;
};
