#pragma once
#include "toolkit/commandbars/CXTPControl.h"

// A separator row of the backstage view's command column; keyboard
// navigation does not stop on it.
class CXTPRibbonBackstageMenuSeparator : public CXTPControl
{
    DECLARE_SERIAL(CXTPRibbonBackstageMenuSeparator)
public:
    CXTPRibbonBackstageMenuSeparator();

    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
};
