#pragma once
#include <windows.h>

#include "toolkit/ribbon/CXTPRibbonOffice2013Theme.h"

// The ribbon painter of the Visual Studio 2015 command-bar theme: the Office 2013 one under its own name.
// Least form: draws as the Office 2013 ribbon painter's least form until its flat parts land.
class CXTPRibbonThemeVisualStudio2015 : public CXTPRibbonOffice2013Theme
{
public:
    explicit CXTPRibbonThemeVisualStudio2015(CXTPPaintManager* pPaintManager) : CXTPRibbonOffice2013Theme(pPaintManager)
    {}
};
