#pragma once
#include "toolkit/commandbars/CXTPControl.h"

// An entry of the backstage view's command column that runs its command
// when chosen.
class CXTPRibbonBackstageCommand : public CXTPControl
{
    DECLARE_SERIAL(CXTPRibbonBackstageCommand)
public:
    CXTPRibbonBackstageCommand() = default;

    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
};
