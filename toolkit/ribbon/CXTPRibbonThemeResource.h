#pragma once
#include <windows.h>

#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"

// The ribbon painter of the resource-image command-bar theme.
// Least form: draws as the default ribbon painter until its style-image drawing lands.
class CXTPRibbonThemeResource : public CXTPRibbonThemeOffice2007System
{
public:
    explicit CXTPRibbonThemeResource(CXTPPaintManager* pPaintManager) : CXTPRibbonThemeOffice2007System(pPaintManager)
    {}
};
