#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPMessageBarThemeOffice2013.h"

// Visual Studio 2015 draws its message bar as Office 2013 does.
class CXTPMessageBarThemeVisualStudio2015 : public CXTPMessageBarThemeOffice2013
{
public:
    explicit CXTPMessageBarThemeVisualStudio2015(CXTPPaintManager* pPaintManager)
        : CXTPMessageBarThemeOffice2013(pPaintManager)
    {}
};
