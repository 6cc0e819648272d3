#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2007Theme.h"

// Docking theme 12: Office 2007 captions in a large bold caption font,
// outlined in the frame colour with a highlight inside.
class CXTPDockingPaneOffice2007OutlookTheme : public CXTPDockingPaneOffice2007Theme
{
public:
    CXTPDockingPaneOffice2007OutlookTheme();

    void RefreshMetrics() override;
    void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
};
