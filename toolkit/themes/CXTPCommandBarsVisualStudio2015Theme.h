#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"

// The Visual Studio 2015 command-bar theme (theme 16).
// Its own drawing is not built yet: it draws as its base.
class CXTPCommandBarsVisualStudio2015Theme : public CXTPCommandBarsOffice2013Theme
{
    DECLARE_DYNAMIC(CXTPCommandBarsVisualStudio2015Theme)
public:
    CXTPCommandBarsVisualStudio2015Theme();
};
