#include "toolkit/themes/CXTPResourceTheme.h"

IMPLEMENT_DYNAMIC(CXTPResourceTheme, CXTPCommandBarsOffice2003Theme)
