#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"

// Docking theme 5 (and, unchanged, 17 and 18): containers filled in the
// highlight colours with four grip lines after the title, Visio tabs above
// the panes and Office caption buttons.
class CXTPDockingPaneOffice2002VisioTheme : public CXTPDockingPaneVisualStudio2003Theme
{
public:
    CXTPDockingPaneOffice2002VisioTheme();

    void RefreshMetrics() override;
    void AdjustCaptionArea(CXTPDockingPaneTabbedContainer* pPane, CRect& rect) override;
    void DrawTabbedContainer(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
    void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
    void DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc) override;

protected:
    // The four grip lines from nStart to nEnd across the middle of rc.
    void DrawGripLines(CDC* pDC, CRect rc, int nStart, int nEnd, BOOL bVertical, BOOL bActive);
};
