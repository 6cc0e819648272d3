#pragma once
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"

// The Office 2013 tab colours (colour id 2048): white tabs with a blue selection, each colour read
// from the style INI section "TabManager" (built-in values without a style).
class CXTPTabColorSetOffice2013 : public CXTPTabColorSetVisualStudio2012
{
public:
    void ReloadMetrics() override;
};
