#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

// The gradient Office 2003 command-bar theme (theme 2).
// Its own drawing is not built yet: it draws as its base.
class CXTPCommandBarsOffice2003Theme : public CXTPCommandBarsOfficeXPTheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsOffice2003Theme)
public:
    CXTPCommandBarsOffice2003Theme() = default;
    int GetThemeFamily() override;
};
