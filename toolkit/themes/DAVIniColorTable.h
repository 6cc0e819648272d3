#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"

// One colour a set refreshes from the style INI: its key and built-in default.
struct DAV_INI_COLOR
{
    CXTPPaintManagerColor* pColor;
    LPCTSTR lpszKey;
    COLORREF clrDefault;
};

// Writes the standard value of each colour from the section of the process's
// style INI: the default while no INI is loaded or the key is missing, none
// for "-1", black for a value that is not three numbers. Custom values stay.
void DAVRefreshIniColors(LPCTSTR lpszSection, const DAV_INI_COLOR* pColors, int nCount);

template <int N>
void DAVRefreshIniColors(LPCTSTR lpszSection, const DAV_INI_COLOR (&colors)[N])
{
    DAVRefreshIniColors(lpszSection, colors, N);
}
