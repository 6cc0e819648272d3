#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"

// The command-bar theme drawn with the system's visual styles (theme 3).
// Its own drawing is not built yet: it draws as its base.
class CXTPCommandBarsNativeXPTheme : public CXTPCommandBarsOffice2000Theme
{
    DECLARE_DYNAMIC(CXTPCommandBarsNativeXPTheme)
public:
    CXTPCommandBarsNativeXPTheme() = default;
    int GetThemeFamily() override;
};
