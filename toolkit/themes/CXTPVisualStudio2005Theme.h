#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

// The Visual Studio 2005 command-bar theme (theme 4): the Office 2003
// drawing with single-line separators and its own fixed colours for the
// Windows XP blue, olive and silver schemes. The scheme is read from the
// colour manager itself; the paint manager's own colour setting stays 0 so
// that the Office 2003 refresh always starts from the system colours.
class CXTPVisualStudio2005Theme : public CXTPCommandBarsOffice2003Theme
{
    DECLARE_DYNAMIC(CXTPVisualStudio2005Theme)
public:
    CXTPVisualStudio2005Theme();

    void RefreshMetrics() override;
    int GetThemeFamily() override;

private:
    void ApplyBeigeColors(BOOL bOlive);
    void ApplySilverColors();
};
