#pragma once
#include "toolkit/docking/CXTPDockingPaneTabColorSet2012.h"

// The pane tab colours of the 2013 pane theme: the 2012 colours on a flat
// header with a separator line under its top.
class CXTPDockingPaneTabColorSet2013 : public CXTPDockingPaneTabColorSet2012
{
public:
    void PaintStripBackground(CDC* pDC, CXTPTabManager*, CRect rc) override { PaintFlatStripWithSeparator(pDC, rc); }
};
