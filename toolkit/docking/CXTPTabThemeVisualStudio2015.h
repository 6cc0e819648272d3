#pragma once
#include "toolkit/docking/CXTPTabThemeOffice2013.h"

// Filled tabs in the Visual Studio 2015 colours (appearance id 15).
class CXTPTabThemeVisualStudio2015 : public CXTPTabThemeOffice2013
{
public:
    int GetDefaultColorSet() const override { return 4096; }
};
