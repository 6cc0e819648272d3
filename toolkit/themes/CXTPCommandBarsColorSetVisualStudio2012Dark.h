#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsColorSet.h"

// The dark colours of the Visual Studio 2012 theme (theme 15), with light
// edit texts.
class CXTPCommandBarsColorSetVisualStudio2012Dark : public CXTPCommandBarsColorSet
{
public:
    void RefreshColors() override;
};
