#pragma once
#include "toolkit/docking/CXTPDockingPanePanelTheme2012.h"

// The auto-hide panel tabs of the 2015 pane themes: as those of 2012, in
// the theme's own colour set.
class CXTPDockingPanePanelTheme2015 : public CXTPDockingPanePanelTheme2012
{};
