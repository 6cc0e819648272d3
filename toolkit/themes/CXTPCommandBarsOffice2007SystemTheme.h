#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"

// The Office 2007 system command-bar theme (theme 11).
// Its own drawing is not built yet: it draws as its base.
class CXTPCommandBarsOffice2007SystemTheme : public CXTPCommandBarsOfficeXPTheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsOffice2007SystemTheme)
public:
    CXTPCommandBarsOffice2007SystemTheme() = default;
};
