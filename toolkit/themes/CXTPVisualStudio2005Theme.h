#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

// The Visual Studio 2005 command-bar theme (theme 4).
// Its own drawing is not built yet: it draws as its base.
class CXTPVisualStudio2005Theme : public CXTPCommandBarsOffice2003Theme
{
    DECLARE_DYNAMIC(CXTPVisualStudio2005Theme)
public:
    CXTPVisualStudio2005Theme() = default;
};
