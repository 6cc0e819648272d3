#pragma once
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"

// The dark Visual Studio 2012 tab colours (colour id 1024): the 2012 look on a near-black header.
class CXTPTabColorSetVisualStudio2012Dark : public CXTPTabColorSetVisualStudio2012
{
public:
    void ReloadMetrics() override;
};
