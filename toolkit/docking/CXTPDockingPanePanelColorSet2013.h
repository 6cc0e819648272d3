#pragma once
#include "toolkit/docking/CXTPDockingPanePanelColorSet2012.h"

// The auto-hide tab colours of the Office 2013 pane theme: light grey tabs
// with dark blue selected and lit ones, from "DockingPane.Panel". The
// header keeps the plain base colour.
class CXTPDockingPanePanelColorSet2013 : public CXTPDockingPanePanelColorSet2012
{
public:
    void ReloadMetrics() override;
};
