/*
 * Lays the 2015 palette, INI values included, over the base refresh.
 */
#include "toolkit/docking/CXTPTabColorSetVisualStudio2015.h"

void CXTPTabColorSetVisualStudio2015::ReloadMetrics()
{
    CXTPTabColorSetVisualStudio2012::ReloadMetrics();
    ApplyPalette(kPaletteVisualStudio2015, TRUE);
}
