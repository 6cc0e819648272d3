#pragma once
#include "toolkit/propertygrid/CXTPColorSelectorCtrlTheme.h"

// The Office XP look: flat popups and the toolkit's highlight colours.
class CXTPColorSelectorCtrlThemeOfficeXP : public CXTPColorSelectorCtrlTheme
{
public:
    CXTPColorSelectorCtrlThemeOfficeXP();
    void RefreshMetrics() override;
};
