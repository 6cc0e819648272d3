#pragma once
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeOffice2013.h"

// The Office 2013 backstage in the Visual Studio 2015 colours; disabled
// text keeps the Office 2013 colour.
class CXTPRibbonBackstageViewThemeVisualStudio2015 : public CXTPRibbonBackstageViewThemeOffice2013
{
public:
    CXTPRibbonBackstageViewThemeVisualStudio2015();
};
