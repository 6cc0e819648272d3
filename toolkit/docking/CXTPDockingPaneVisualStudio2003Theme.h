#pragma once
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"

// Docking theme 1. For now it draws the look of its base; its own
// captions, buttons and colours come with the pane themes.
class CXTPDockingPaneVisualStudio2003Theme : public CXTPDockingPaneGripperedTheme
{
public:
    CXTPDockingPaneVisualStudio2003Theme() = default;
};
