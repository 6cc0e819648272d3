#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsModernUITheme.h"

// The Office 2013 command-bar theme (themes 12 and 17).
// Its own drawing is not built yet: it draws as its base.
class CXTPCommandBarsOffice2013Theme : public CXTPCommandBarsModernUITheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsOffice2013Theme)
public:
    CXTPCommandBarsOffice2013Theme();
};
