#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2005Theme.h"

// Docking theme 15: the Visual Studio 2005 look whose tabs take the native
// visual-style tabs while the application is themed.
class CXTPDockingPaneVisualStudio2008Theme : public CXTPDockingPaneVisualStudio2005Theme
{
public:
    CXTPDockingPaneVisualStudio2008Theme() = default;

    void RefreshMetrics() override;
};
