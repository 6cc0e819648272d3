#pragma once
#include "toolkit/commandbars/CXTPControls.h"

class CXTPRibbonBar;

// The controls of a ribbon bar: every control it shows, including those of
// all groups and the quick-access controls. Only free controls are saved
// and copied; the ribbon's own parts cannot be removed.
class CXTPRibbonControls : public CXTPControls
{
    DECLARE_DYNCREATE(CXTPRibbonControls)
public:
    void Copy(CXTPControls* pControls, BOOL bRecursive = FALSE) override;
    BOOL IsControlSerializable(CXTPControl* pControl) const override;
    BOOL IsControlLocked(CXTPControl* pControl) const override;
    // A control leaving the bar also leaves its group or the quick-access list.
    void OnControlRemoved(CXTPControl* pControl) override;

    CXTPRibbonBar* GetRibbonBar() const;
};
