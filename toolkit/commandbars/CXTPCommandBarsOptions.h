#pragma once
#include <windows.h>

#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

// Options of one command-bars object. So far the ones its bars and paint
// manager read; the options issue builds the rest and their exchange.
class CXTPCommandBarsOptions : public CXTPCmdTarget
{
public:
    CXTPCommandBarsOptions() = default;
    ~CXTPCommandBarsOptions() override = default;

    BOOL bAutoScaleDpiToolbarIcons = TRUE;   // "AutoScaleDpiToolbarIcons"
    BOOL bShowTextBelowIcons = FALSE;        // "ShowTextBelowIcons"
    CSize szLargeIcons;                      // "LargeIconsSize", 0 x 0 = automatic
};
