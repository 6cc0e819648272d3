#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2012Theme.h"

// Docking theme 21. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneVisualStudio2015Theme : public CXTPDockingPaneVisualStudio2012Theme
{
public:
    CXTPDockingPaneVisualStudio2015Theme() = default;
};
