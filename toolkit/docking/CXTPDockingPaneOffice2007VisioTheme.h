#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2003VisioTheme.h"

// Docking theme 18: the Office 2002 Visio look, unchanged.
class CXTPDockingPaneOffice2007VisioTheme : public CXTPDockingPaneOffice2003VisioTheme
{
public:
    CXTPDockingPaneOffice2007VisioTheme() = default;
};
