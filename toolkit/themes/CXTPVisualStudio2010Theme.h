#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

// The Visual Studio 2010 command-bar theme (theme 9).
// Its own drawing is not built yet: it draws as its base.
class CXTPVisualStudio2010Theme : public CXTPCommandBarsOffice2003Theme
{
    DECLARE_DYNAMIC(CXTPVisualStudio2010Theme)
public:
    CXTPVisualStudio2010Theme() = default;
};
