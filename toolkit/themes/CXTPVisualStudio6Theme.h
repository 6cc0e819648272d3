#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"

// The Office 2000 theme with a double gripper (theme 8); it keeps the Office
// 2000 runtime class.
// Its own drawing is not built yet: it draws as its base.
class CXTPVisualStudio6Theme : public CXTPCommandBarsOffice2000Theme
{
public:
    CXTPVisualStudio6Theme() = default;
};
