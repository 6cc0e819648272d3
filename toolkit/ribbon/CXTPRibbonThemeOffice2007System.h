#pragma once
#include <windows.h>

#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

// The ribbon painter every command-bar paint manager makes on the first
// request for one. Its markup parts come with the ribbon themes' issue.
class CXTPRibbonThemeOffice2007System : public CXTPRibbonPaintManager
{
public:
    explicit CXTPRibbonThemeOffice2007System(CXTPPaintManager* pPaintManager) : CXTPRibbonPaintManager(pPaintManager) {}
};
