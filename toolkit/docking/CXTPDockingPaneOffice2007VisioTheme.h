#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2003VisioTheme.h"

// Docking theme 18. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneOffice2007VisioTheme : public CXTPDockingPaneOffice2003VisioTheme
{
public:
    CXTPDockingPaneOffice2007VisioTheme() = default;
};
