#pragma once
#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"

// Docking theme 20. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneVisualStudio2012Theme : public CXTPDockingPaneDefaultTheme
{
public:
    CXTPDockingPaneVisualStudio2012Theme() = default;
};
