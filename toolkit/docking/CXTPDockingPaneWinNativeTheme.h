#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"

// Docking theme 3. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneWinNativeTheme : public CXTPDockingPaneVisualStudio2003Theme
{
public:
    CXTPDockingPaneWinNativeTheme() = default;
};
