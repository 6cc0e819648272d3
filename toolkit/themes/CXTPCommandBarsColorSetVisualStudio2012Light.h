#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsColorSet.h"

// The light colours of the Visual Studio 2012 theme (themes 13 and 14).
// Edit texts stay none, so edit boxes keep the system colours.
class CXTPCommandBarsColorSetVisualStudio2012Light : public CXTPCommandBarsColorSet
{
public:
    void RefreshColors() override;
};
