#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Beta2Theme.h"

// Docking theme 9: the Visual Studio 2005 captions with flat square pane
// tabs on a single-line page frame.
class CXTPDockingPaneVisualStudio2005Theme : public CXTPDockingPaneVisualStudio2005Beta2Theme
{
public:
    CXTPDockingPaneVisualStudio2005Theme();
};
