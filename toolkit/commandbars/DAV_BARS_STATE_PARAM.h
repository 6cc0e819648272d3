#pragma once
#include <windows.h>

class CXTPCommandBars;

// The parameter record every exchange of saved bar state carries (the
// exchange's context): what to save and whose actions to bind on load.
struct DAV_BARS_STATE_PARAM
{
    BOOL bSaveOnlyCustomized = FALSE;
    BOOL bLoadSilent = FALSE;
    BOOL bSaveOriginalControls = TRUE;
    CXTPCommandBars* pCommandBars = nullptr;
};
