/*
 * Lays the dark palette over what the base class refresh sets.
 */
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012Dark.h"

void CXTPTabColorSetVisualStudio2012Dark::ReloadMetrics()
{
    CXTPTabColorSetVisualStudio2012::ReloadMetrics();
    ApplyPalette(kPaletteDark, FALSE);
}
