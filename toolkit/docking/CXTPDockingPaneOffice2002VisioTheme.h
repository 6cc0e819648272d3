#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"

// Docking theme 5. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneOffice2002VisioTheme : public CXTPDockingPaneVisualStudio2003Theme
{
public:
    CXTPDockingPaneOffice2002VisioTheme() = default;
};
