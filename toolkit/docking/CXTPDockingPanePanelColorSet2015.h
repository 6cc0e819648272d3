#pragma once
#include "toolkit/docking/CXTPDockingPanePanelColorSet2012.h"

// The auto-hide tab colours of the Visual Studio 2015 pane theme: the pane
// tab colours of 2012, header included, read from "DockingPane.Panel".
class CXTPDockingPanePanelColorSet2015 : public CXTPDockingPanePanelColorSet2012
{
public:
    void ReloadMetrics() override;
};
