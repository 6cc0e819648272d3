#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"

// Docking theme 6. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneVisualStudio2005Beta1Theme : public CXTPDockingPaneVisualStudio2003Theme
{
public:
    CXTPDockingPaneVisualStudio2005Beta1Theme() = default;
};
