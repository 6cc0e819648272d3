#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2002VisioTheme.h"

// Docking theme 17: the Office 2002 Visio look, unchanged.
class CXTPDockingPaneOffice2003VisioTheme : public CXTPDockingPaneOffice2002VisioTheme
{
public:
    CXTPDockingPaneOffice2003VisioTheme() = default;
};
