#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPResourceTheme.h"

// The ribbon command-bar theme (theme 6). Its own drawing is not built yet:
// it draws as its base.
class CXTPRibbonTheme : public CXTPResourceTheme
{
    DECLARE_DYNAMIC(CXTPRibbonTheme)
public:
    CXTPRibbonTheme() = default;
};
