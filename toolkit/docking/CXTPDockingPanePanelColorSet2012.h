#pragma once
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

// The auto-hide tab colours of the Visual Studio 2012 pane theme (and the
// base of the 2013 and 2015 ones): grey tabs lit blue, read as custom values
// from the style INI section "DockingPane.Panel" (built-in values without a
// style). Tabs take their state's colour whatever the per-item option says.
class CXTPDockingPanePanelColorSet2012 : public CXTPTabPaintManagerColorSet
{
public:
    void ReloadMetrics() override;
    COLORREF GetTabFaceColor(CXTPTabManagerItem* pItem) const override;
};
