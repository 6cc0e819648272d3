/*
 * Loads the 2012 panel colours, then lets the shared pane tab reader overwrite its own fields.
 */
#include "toolkit/docking/CXTPDockingPanePanelColorSet2015.h"

#include "toolkit/docking/CXTPDockingPaneTabColorSet2012.h"

void CXTPDockingPanePanelColorSet2015::ReloadMetrics()
{
    CXTPDockingPanePanelColorSet2012::ReloadMetrics();
    CXTPDockingPaneTabColorSet2012::ReadPaneTabColors(*this, L"DockingPane.Panel");
}
