#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPColorManager.h"

// Makes the process colour manager report a Windows XP colour scheme for
// the scope (0 none, 1 blue, 2 olive, 3 silver, 4 royale, 5 aero); its
// colours are rebuilt on entry and again on exit.
class ForcedColorScheme
{
public:
    explicit ForcedColorScheme(int nScheme) : m_nOld(DAVGetColorManager()->*Setting())
    {
        DAVGetColorManager()->*Setting() = nScheme;
        DAVRefreshSystemColors(FALSE);
    }
    ~ForcedColorScheme()
    {
        DAVGetColorManager()->*Setting() = m_nOld;
        DAVRefreshSystemColors(FALSE);
    }
    ForcedColorScheme(const ForcedColorScheme&) = delete;
    ForcedColorScheme& operator=(const ForcedColorScheme&) = delete;

private:
    struct Access : CXTPColorManager
    {
        using CXTPColorManager::m_nThemeSetting;
    };
    static int CXTPColorManager::*Setting() { return &Access::m_nThemeSetting; }
    int m_nOld;
};
