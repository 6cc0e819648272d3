#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

BOOL CXTPRibbonPaintManager::DrawGroupedControlBackground(CDC*, CXTPControl*)
{
    // Ribbon groups, and with them grouped controls, come with the ribbon bar.
    return FALSE;
}
