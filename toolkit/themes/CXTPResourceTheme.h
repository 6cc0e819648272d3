#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

// The command-bar theme drawn from the style resource images (theme 5).
// Its own drawing is not built yet: it draws as its base.
class CXTPResourceTheme : public CXTPCommandBarsOffice2003Theme
{
    DECLARE_DYNAMIC(CXTPResourceTheme)
public:
    CXTPResourceTheme();
};
