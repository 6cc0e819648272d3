#pragma once
#include "toolkit/docking/CXTPDockingPanePanelTheme2012.h"

// The auto-hide panel tabs of the 2013 pane themes: as those of 2012, in
// the theme's own colour set.
class CXTPDockingPanePanelTheme2013 : public CXTPDockingPanePanelTheme2012
{};
