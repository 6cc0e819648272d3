#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsModernUITheme.h"

// The Visual Studio 2012 command-bar theme: style 14 light (themes 13 and
// 14), style 15 dark (theme 15). Its own drawing and colour sets are not
// built yet: it draws as its base.
class CXTPCommandBarsVisualStudio2012Theme : public CXTPCommandBarsModernUITheme
{
    DECLARE_DYNAMIC(CXTPCommandBarsVisualStudio2012Theme)
public:
    enum { xtpStyleLight = 14, xtpStyleDark = 15 };

    explicit CXTPCommandBarsVisualStudio2012Theme(int nStyle) : m_nStyle(nStyle) {}

    int GetStyle() const { return m_nStyle; }

private:
    int m_nStyle;
};
