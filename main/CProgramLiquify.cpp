/*
 * Makes a new liquify dialog on each call and keeps no pointer to it.
 */
#include "main/CProgramLiquify.h"

#include "effects/CLiquifyDlg.h"

CLiquifyPanel* CProgramLiquify::CreateLiquifyPanel()
{
    return new CLiquifyDlg;
}
