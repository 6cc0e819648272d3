#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta2Theme.h"

// Docking theme 9. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneVisualStudio2005Theme : public CXTPDockingPaneVisualStudio2005Beta2Theme
{
public:
    CXTPDockingPaneVisualStudio2005Theme() = default;
};
