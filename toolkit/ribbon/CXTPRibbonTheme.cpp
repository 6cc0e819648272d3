#include "toolkit/ribbon/CXTPRibbonTheme.h"

IMPLEMENT_DYNAMIC(CXTPRibbonTheme, CXTPResourceTheme)
