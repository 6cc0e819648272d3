#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2002VisioTheme.h"

// Docking theme 17. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneOffice2003VisioTheme : public CXTPDockingPaneOffice2002VisioTheme
{
public:
    CXTPDockingPaneOffice2003VisioTheme() = default;
};
