#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPProgressThemeOffice2013.h"

// Visual Studio 2015 draws its progress bars as Office 2013 does.
class CXTPProgressThemeVisualStudio2015 : public CXTPProgressThemeOffice2013
{
public:
    explicit CXTPProgressThemeVisualStudio2015(CXTPPaintManager* pPaintManager)
        : CXTPProgressThemeOffice2013(pPaintManager)
    {}
};
