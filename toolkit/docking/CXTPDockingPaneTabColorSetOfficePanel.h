#pragma once
#include "toolkit/docking/CXTPDockingPaneTabColorSetVisualStudio2003.h"

// The auto-hide tab colours of the Office-style pane themes: the docking
// Visual Studio 2003 colours without window colours, with dark grey
// captions on the flat appearance.
class CXTPDockingPaneTabColorSetOfficePanel : public CXTPDockingPaneTabColorSetVisualStudio2003
{
public:
    CXTPDockingPaneTabColorSetOfficePanel() : CXTPDockingPaneTabColorSetVisualStudio2003(FALSE) {}

    void ReloadMetrics() override;
};
