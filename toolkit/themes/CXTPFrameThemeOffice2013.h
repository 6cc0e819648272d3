#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"

// The flat frame of the Office 2013 command-bar themes.
// Least form: draws as the default frame theme until its own parts land.
class CXTPFrameThemeOffice2013 : public CXTPFrameThemeOffice2007System
{
public:
    explicit CXTPFrameThemeOffice2013(CXTPPaintManager* pPaintManager) : CXTPFrameThemeOffice2007System(pPaintManager)
    {}
};
