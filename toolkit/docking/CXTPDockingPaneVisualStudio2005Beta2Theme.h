#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta1Theme.h"

// Docking theme 14. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneVisualStudio2005Beta2Theme : public CXTPDockingPaneVisualStudio2005Beta1Theme
{
public:
    CXTPDockingPaneVisualStudio2005Beta2Theme() = default;
};
