#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Theme.h"

// Docking theme 15. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneVisualStudio2008Theme : public CXTPDockingPaneVisualStudio2005Theme
{
public:
    CXTPDockingPaneVisualStudio2008Theme() = default;
};
