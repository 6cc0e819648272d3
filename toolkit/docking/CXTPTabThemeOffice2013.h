#pragma once
#include "toolkit/docking/CXTPTabThemeVisualStudio2012.h"

// Filled tabs in the Office 2013 colours (appearance id 14).
class CXTPTabThemeOffice2013 : public CXTPTabThemeVisualStudio2012
{
public:
    int GetDefaultColorSet() const override { return 2048; }
};
