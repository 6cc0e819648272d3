#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2008Theme.h"

// Docking theme 16. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneVisualStudio2010Theme : public CXTPDockingPaneVisualStudio2008Theme
{
public:
    CXTPDockingPaneVisualStudio2010Theme() = default;
};
