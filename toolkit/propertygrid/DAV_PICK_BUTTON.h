#pragma once
#include <windows.h>

// One named colour of the colour selector's tables and caller lists: the
// colour, the string id of its name (0 = none) and the name itself.
struct DAV_PICK_BUTTON
{
    COLORREF clr;
    UINT nIDName;
    WCHAR szName[257];
};
