#pragma once
#include "toolkit/docking/CXTPTabThemeFlat.h"

// The auto-hide panel tabs of the 2012 to 2015 pane themes: a face in the
// dark end of the auto-hide colour with a gripper bar in the tab colour on
// the page side; its sizes come from the "DockingPane.Panel" style section.
class CXTPDockingPanePanelTheme2012 : public CXTPTabThemeFlat
{
public:
    CXTPDockingPanePanelTheme2012() { m_rcHeaderMargin.SetRect(2, 2, 4, 0); }

    void RefreshMetrics() override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;

    int m_nGripperWidth = 6;
};
