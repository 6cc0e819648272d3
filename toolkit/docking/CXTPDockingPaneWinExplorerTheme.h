#pragma once
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"

// Docking theme 8. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneWinExplorerTheme : public CXTPDockingPaneGripperedTheme
{
public:
    CXTPDockingPaneWinExplorerTheme() = default;
};
