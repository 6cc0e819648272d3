#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"

// Docking theme 7. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneOffice2003OutlookTheme : public CXTPDockingPaneOffice2003Theme
{
public:
    CXTPDockingPaneOffice2003OutlookTheme() = default;
};
