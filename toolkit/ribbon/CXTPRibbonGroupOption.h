#pragma once
#include "toolkit/commandbars/CXTPControlButton.h"

// The option (dialog launcher) button in a group caption's right corner; it
// runs the group id's command like any button.
class CXTPRibbonGroupOption : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPRibbonGroupOption)
public:
    CXTPRibbonGroupOption();

    // Through the ribbon painter when it belongs to a group.
    void Draw(CDC* pDC) override;
    CXTPControl* Clone(BOOL bRecursive = FALSE) override;
};
