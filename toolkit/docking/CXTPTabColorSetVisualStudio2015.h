#pragma once
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"

// The Visual Studio 2015 tab colours (colour id 4096): the 2012 palette read from the style INI
// section "TabManager" (built-in values without a style).
class CXTPTabColorSetVisualStudio2015 : public CXTPTabColorSetVisualStudio2012
{
public:
    void ReloadMetrics() override;
};
