#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"

// Docking theme 11. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneOffice2007WordTheme : public CXTPDockingPaneOffice2003Theme
{
public:
    CXTPDockingPaneOffice2007WordTheme() = default;
};
