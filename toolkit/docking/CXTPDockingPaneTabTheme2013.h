#pragma once
#include "toolkit/docking/CXTPDockingPaneTabTheme2012.h"

// The pane tabs of the 2013 pane themes: the selected tab stands between
// two side lines under a two-pixel bar in the selected-text colour; the
// others have a line on the page side and a short separator.
class CXTPDockingPaneTabTheme2013 : public CXTPDockingPaneTabTheme2012
{
public:
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
};
