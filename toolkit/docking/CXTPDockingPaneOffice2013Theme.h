#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2012Theme.h"

// Docking theme 19. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneOffice2013Theme : public CXTPDockingPaneVisualStudio2012Theme
{
public:
    CXTPDockingPaneOffice2013Theme() = default;
};
