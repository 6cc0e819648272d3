/*
 * Lays the Office 2013 palette, which the style INI can override, over the Visual Studio 2012
 * refresh.
 */
#include "toolkit/docking/CXTPTabColorSetOffice2013.h"

void CXTPTabColorSetOffice2013::ReloadMetrics()
{
    CXTPTabColorSetVisualStudio2012::ReloadMetrics();
    // Runs second because the base refresh loads the light palette into the same colours.
    ApplyPalette(kPaletteOffice2013, TRUE);
}
