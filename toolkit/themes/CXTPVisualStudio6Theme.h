#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"

// The Office 2000 theme with a double gripper (theme 8). It keeps the Office
// 2000 runtime class and theme family: only the factory's stored id tells
// the two apart.
class CXTPVisualStudio6Theme : public CXTPCommandBarsOffice2000Theme
{
public:
    CXTPVisualStudio6Theme() = default;

    // Two raised bars on docked bars.
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
};
