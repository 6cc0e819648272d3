#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPVisualStudio2005Theme.h"

// The Visual Studio 2008 command-bar theme (theme 7).
// Its own drawing is not built yet: it draws as its base.
class CXTPVisualStudio2008Theme : public CXTPVisualStudio2005Theme
{
    DECLARE_DYNAMIC(CXTPVisualStudio2008Theme)
public:
    CXTPVisualStudio2008Theme() = default;
};
