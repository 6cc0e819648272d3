#pragma once
#include "toolkit/docking/CXTPDockingPaneTabTheme2012.h"

// The pane tabs of the 2015 pane themes: the selected tab is outlined on
// its three sides away from the page, the others get one line on the page
// side.
class CXTPDockingPaneTabTheme2015 : public CXTPDockingPaneTabTheme2012
{
public:
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
};
