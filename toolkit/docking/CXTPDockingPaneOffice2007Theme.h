#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"

// Docking theme 10: plain gradient captions, vertical gradient splitters and
// Office 2007 tabs, coloured from the style resource when one is loaded and
// in the blue Office 2007 colours otherwise.
class CXTPDockingPaneOffice2007Theme : public CXTPDockingPaneOffice2003Theme
{
public:
    CXTPDockingPaneOffice2007Theme();

    void RefreshMetrics() override;
    void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;

protected:
    // Whether a style resource is loaded, apart so that a test can answer it.
    virtual BOOL IsStyleLoaded() const;
};
