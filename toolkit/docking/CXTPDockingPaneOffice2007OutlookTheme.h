#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2007Theme.h"

// Docking theme 12. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneOffice2007OutlookTheme : public CXTPDockingPaneOffice2007Theme
{
public:
    CXTPDockingPaneOffice2007OutlookTheme() = default;
};
