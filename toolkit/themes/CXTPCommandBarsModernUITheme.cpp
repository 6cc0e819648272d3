#include "toolkit/themes/CXTPCommandBarsModernUITheme.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsModernUITheme, CXTPCommandBarsOfficeXPTheme)
