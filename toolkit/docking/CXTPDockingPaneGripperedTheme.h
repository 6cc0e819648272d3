#pragma once
#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"

// Docking theme 4. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneGripperedTheme : public CXTPDockingPaneDefaultTheme
{
public:
    CXTPDockingPaneGripperedTheme() = default;
};
