#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

// The base of the flat Modern UI command-bar themes.
// Its own drawing is not built yet: it draws as its base.
class CXTPCommandBarsModernUITheme : public CXTPCommandBarsOfficeXPTheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsModernUITheme)
public:
    CXTPCommandBarsModernUITheme() = default;
};
