#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPSliderThemeOffice2013.h"

// Visual Studio 2015 draws its sliders as Office 2013 does.
class CXTPSliderThemeVisualStudio2015 : public CXTPSliderThemeOffice2013
{
public:
    explicit CXTPSliderThemeVisualStudio2015(CXTPPaintManager* pPaintManager) : CXTPSliderThemeOffice2013(pPaintManager)
    {}
};
