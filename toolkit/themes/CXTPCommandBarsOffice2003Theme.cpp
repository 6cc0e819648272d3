#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsOffice2003Theme, CXTPCommandBarsOfficeXPTheme)

int CXTPCommandBarsOffice2003Theme::GetThemeFamily()
{
    return 2;
}
