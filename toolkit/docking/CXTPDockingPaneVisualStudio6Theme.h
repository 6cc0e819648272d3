#pragma once
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"

// Docking theme 13. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneVisualStudio6Theme : public CXTPDockingPaneGripperedTheme
{
public:
    CXTPDockingPaneVisualStudio6Theme() = default;
};
