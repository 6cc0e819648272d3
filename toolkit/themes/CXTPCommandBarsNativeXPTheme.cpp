#include "toolkit/themes/CXTPCommandBarsNativeXPTheme.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsNativeXPTheme, CXTPCommandBarsOffice2000Theme)

int CXTPCommandBarsNativeXPTheme::GetThemeFamily()
{
    return 3;
}
