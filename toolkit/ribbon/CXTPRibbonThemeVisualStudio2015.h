#pragma once
#include <windows.h>

#include "toolkit/ribbon/CXTPRibbonOffice2013Theme.h"

// The ribbon painter of the Visual Studio 2015 command-bar theme: the Office
// 2013 one under its own name; the style module decides the look.
class CXTPRibbonThemeVisualStudio2015 : public CXTPRibbonOffice2013Theme
{
public:
    explicit CXTPRibbonThemeVisualStudio2015(CXTPPaintManager* pPaintManager);
    ~CXTPRibbonThemeVisualStudio2015() override;
};
