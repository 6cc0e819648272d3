#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"

// Docking theme 7: Office 2003 captions without grip dots or clipped
// corners, in a large bold caption font, with dark inactive captions.
class CXTPDockingPaneOffice2003OutlookTheme : public CXTPDockingPaneOffice2003Theme
{
public:
    CXTPDockingPaneOffice2003OutlookTheme();

    void RefreshMetrics() override;
};
